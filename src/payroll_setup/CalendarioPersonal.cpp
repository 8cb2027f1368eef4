// The month editor of a personal calendar: 37 day cells, Monday first; each click
// stores the day's kind at once.
#include "payroll_setup/Calendario.h"

#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "ui/DatePicker.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

constexpr int kCells = 37;
constexpr int kFirstYear = 1801;
constexpr int kLastYear = 2099;

// The look of a cell by day kind.
QString cellStyle(qint16 kind)
{
    switch (kind) {
    case DiaNoLaborable: return QStringLiteral("background: red; color: white; font-weight: bold; border: 2px outset gray;");
    case MediaJornada: return QStringLiteral("background: white; color: black; font-weight: bold; border: 2px outset gray;");
    case DiaFeriado: return QStringLiteral("background: yellow; color: black; font-weight: bold; border: 2px outset gray;");
    default: return QStringLiteral("background: transparent; font-weight: normal; border: none;");
    }
}

class MonthEditor : public ui::Window {
public:
    MonthEditor() : ui::Window(QStringLiteral("CalendarioPersonal"))
    {
        setWindowTitle(QStringLiteral("Mes de proceso"));
        // Enter closes the editor from wherever it is pressed, as Esc does.
        setEnterAsTab(false);
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Calendario Personalizado al Trabajador"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        auto *nav = new QHBoxLayout;
        month_ = new QSpinBox(this);
        month_->setObjectName(QStringLiteral("mes"));
        month_->setRange(1, 12); // no wrap into the next or previous year
        month_->setToolTip(QStringLiteral("Cambia el mes"));
        year_ = new QSpinBox(this);
        year_->setObjectName(QStringLiteral("anio"));
        year_->setRange(0, 9999);
        year_->setToolTip(QStringLiteral("Cambia el año"));
        auto *yearLabel = new QLabel(QStringLiteral("Año"), this);
        yearLabel->setBuddy(year_);
        auto *todayButton = new QToolButton(this);
        todayButton->setObjectName(QStringLiteral("hoy"));
        todayButton->setIcon(ui::standardIcon(QStyle::SP_BrowserReload));
        todayButton->setToolTip(QStringLiteral("Seleccionar Hoy"));
        todayButton->setAccessibleName(todayButton->toolTip());
        nav->addWidget(month_);
        nav->addWidget(yearLabel);
        nav->addWidget(year_);
        nav->addWidget(todayButton);
        nav->addStretch(1);
        layout->addLayout(nav);

        auto *grid = new QGridLayout;
        const char *heads[] = {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"};
        for (int c = 0; c < 7; ++c)
            grid->addWidget(new QLabel(QLatin1String(heads[c]), this), 0, c, Qt::AlignCenter);
        for (int i = 0; i < kCells; ++i) {
            auto *cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("cell%1").arg(i + 1));
            cell->setAlignment(Qt::AlignCenter);
            cell->setMinimumSize(32, 24);
            cell->installEventFilter(this);
            cells_[size_t(i)] = cell;
            grid->addWidget(cell, 1 + i / 7, i % 7);
        }
        layout->addLayout(grid);

        const std::pair<qint16, const char *> legend[] = {{DiaNoLaborable, "Día NO laborable."},
                                                          {MediaJornada, "1/2 Jornada"},
                                                          {DiaLaborable, "Día laborable."},
                                                          {DiaFeriado, "Día NO laborable y feriado."}};
        for (const auto &[kind, text] : legend) {
            auto *row = new QHBoxLayout;
            auto *sample = new QLabel(this);
            sample->setFixedSize(16, 16);
            sample->setStyleSheet(cellStyle(kind));
            sample->setAccessibleName(QString::fromUtf8(text));
            row->addWidget(sample);
            row->addWidget(new QLabel(QString::fromUtf8(text), this));
            row->addStretch(1);
            layout->addLayout(row);
        }
        for (const char *note :
             {"Nota: Haga Click en el día que desea actualizar. Para asignar media jornada pulse Botón derecho",
              "Para dia no hábil y a demas feriado (ej.: 1ro mayo - somingo), use [Ctrl] + boton izquierdo", "Use Botones",
              "para cambiar el mes."})
            layout->addWidget(new QLabel(QString::fromUtf8(note), this));

        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *close = new QPushButton(QStringLiteral("&Cerrar"), this);
        close->setAutoDefault(false);
        buttons->addWidget(close);
        layout->addLayout(buttons);

        connect(month_, &QSpinBox::valueChanged, this, [this] { layoutMonth(); });
        // Typed years count when the typing ends (or a click on a day ends it), stepped
        // ones at once.
        year_->setKeyboardTracking(false);
        connect(year_, &QSpinBox::valueChanged, this, [this](int y) { setYear(y); });
        connect(todayButton, &QToolButton::clicked, this, [this] { showMonth(monthOf(today()), yearOf(today())); });
        connect(close, &QPushButton::clicked, this, [this] { accept(); });
    }

    // Test helper: a click on cell 1..37.
    void click(int cell, Click how) { clickCell(cell, how); }

protected:
    bool init() override
    {
        ficha_ = PER.FICHA;
        showMonth(monthOf(today()), GLO.ANIOCALEN);
        return true;
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        // Enter and Esc close: nothing needs saving.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            accept();
            return;
        }
        ui::Window::keyPressEvent(e);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            for (int i = 0; i < kCells; ++i) {
                if (o != cells_[size_t(i)])
                    continue;
                auto *m = static_cast<QMouseEvent *>(e);
                if (m->button() == Qt::RightButton)
                    clickCell(i + 1, Click::Right);
                else if (m->button() == Qt::LeftButton)
                    clickCell(i + 1, (m->modifiers() & Qt::ControlModifier) ? Click::CtrlLeft : Click::Left);
                return true;
            }
        }
        return ui::Window::eventFilter(o, e);
    }

private:
    void setYear(int y)
    {
        if (y < kFirstYear) {
            ui::beep();
            ui::warningMessage(QStringLiteral("No puede usar este calendario para|fechas antes del año 1801"));
            showMonth(1, kFirstYear);
        } else if (y > kLastYear) {
            ui::beep();
            ui::warningMessage(QStringLiteral("No puede usar este calendario para|fechas después del año 2099"));
            showMonth(12, kLastYear);
        } else {
            layoutMonth();
        }
    }

    void showMonth(int month, int year)
    {
        if (year < kFirstYear || year > kLastYear) {
            setYear(year);
            return;
        }
        const QSignalBlocker bm(month_), by(year_);
        month_->setValue(month);
        year_->setValue(year);
        layoutMonth();
    }

    void layoutMonth()
    {
        const int month = month_->value();
        const int year = year_->value();
        setWindowTitle(QLatin1Char(' ') + monthName(month) + QLatin1Char(' ') + QString::number(year));
        days_ = ui::CalendarState::monthCells(month, year);
        for (int i = 0; i < kCells; ++i) {
            const int d = days_[size_t(i)];
            QLabel *cell = cells_[size_t(i)];
            cell->setText(d ? QString::number(d) : QString());
            paint(i, d ? storedKind(ficha_, dayOf(year, month, d)) : qint16(DiaLaborable));
        }
    }

    void paint(int index, qint16 kind)
    {
        kinds_[size_t(index)] = kind;
        cells_[size_t(index)]->setStyleSheet(cellStyle(kind));
        cells_[size_t(index)]->setProperty("kind", int(kind));
    }

    void clickCell(int cell, Click how)
    {
        if (cell < 1 || cell > kCells || days_[size_t(cell - 1)] == 0)
            return;
        // The day clicked as shown, in the month and year on screen: a year typed just
        // before lays the month out anew (or is refused), and the day may move cell.
        const int shown = days_[size_t(cell - 1)];
        if (!takeTypedNumbers())
            return;
        cell = ui::CalendarState::cellOf(days_, shown);
        if (cell == 0)
            return;
        const qint16 kind = kindAfterClick(kinds_[size_t(cell - 1)], how);
        const qint32 day = dayOf(year_->value(), month_->value(), shown);
        // Stored first: the cell shows what the calendar holds.
        if (storeKind(ficha_, day, kind) == StoreResult::Stored)
            paint(cell - 1, kind);
    }

    QString ficha_;
    QSpinBox *month_ = nullptr;
    QSpinBox *year_ = nullptr;
    std::array<QLabel *, kCells> cells_{};
    std::array<int, kCells> days_{};
    std::array<qint16, kCells> kinds_{};
};

} // namespace

void CalendarioPersonal()
{
    MonthEditor w;
    w.run();
    GlobalResponse = RequestCompleted;
}

} // namespace qz::payroll_setup
