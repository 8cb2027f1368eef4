// The personal calendar browse: one employee's days of one year; it creates a missing
// year and opens the month editor and the weekday toggle.
#include "payroll_setup/Calendario.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/Lookups.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

const QString kSinFicha = QStringLiteral("No a seleccionado la ficha.");
const QString kSinAnio = QStringLiteral("No ha seleccionado el año a procesar.");
constexpr int kFirstYear = 1801;
constexpr int kLastYear = 2099;

class CalendarBrowse : public ui::Form {
public:
    CalendarBrowse() : ui::Form(QStringLiteral("Calendario_Br")), fip_(FIP)
    {
        setWindowTitle(QStringLiteral("Personalizando Calendario"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(QStringLiteral("Personalizando Calendario"), this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        auto *row = new QHBoxLayout;
        auto *fichaPrompt = new QLabel(QStringLiteral("&Ficha:"), this);
        ficha_ = ui::entryFor<ui::TextEntry>(QZNOMPER::def(), QZNOMPER::F_FICHA, QStringLiteral("ficha"), this);
        ficha_->setToolTip(QStringLiteral("Indique el numero de la ficha."));
        fichaPrompt->setBuddy(ficha_);
        auto *lookup = new QToolButton(this);
        lookup->setObjectName(QStringLiteral("buscarFicha"));
        lookup->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
        lookup->setToolTip(QStringLiteral("Muestra ventana con los datos disponibles."));
        lookup->setAccessibleName(lookup->toolTip());
        nombre_ = new QLabel(this);
        nombre_->setObjectName(QStringLiteral("nombre"));
        foto_ = new QLabel(this);
        foto_->setObjectName(QStringLiteral("foto"));
        foto_->setFixedSize(64, 64);
        foto_->setToolTip(QStringLiteral("Foto del integrante"));
        foto_->setAccessibleName(foto_->toolTip());
        row->addWidget(fichaPrompt);
        row->addWidget(ficha_);
        row->addWidget(lookup);
        // The name beside the number; the photo, blank for most, at the row's end.
        row->addWidget(nombre_, 1);
        row->addWidget(foto_);
        layout->addLayout(row);

        auto *yearRow = new QHBoxLayout;
        auto *anioPrompt = new QLabel(QStringLiteral("Año:"), this);
        anio_ = new ui::WholeEntry(0, 9999, this);
        anio_->setObjectName(QStringLiteral("anio"));
        anio_->setToolTip(QStringLiteral("Indique el año"));
        anioPrompt->setBuddy(anio_);
        auto *required = ui::requiredMark(this);
        yearRow->addWidget(anioPrompt);
        yearRow->addWidget(anio_);
        yearRow->addWidget(required);
        yearRow->addStretch(1);
        layout->addLayout(yearRow);

        browse_ = new ui::Browse(fip_, this);
        browse_->setObjectName(QStringLiteral("lista"));
        // Each day shows the program's marked sign when it is a non-working day.
        ui::BrowseColumn noLaborable{QString(), QZNOMFIP::F_TIPODIA};
        noLaborable.mark = true;
        noLaborable.markShownOnly = true;
        browse_->addColumn(noLaborable);
        ui::BrowseColumn fecha{QStringLiteral("Fecha"), QZNOMFIP::F_FECHA, QStringLiteral("d06b"), 10};
        fecha.alignment = Qt::AlignHCenter;
        browse_->addColumn(fecha);
        browse_->addTab({QString(), QZNOMFIP::KEYFIP01, [this](QVariantList &binds) {
                             binds << clip(GLO.CODFICHA) << dayOf(year(), 1, 1) << dayOf(year(), 12, 31);
                             return fip_.col(QZNOMFIP::F_FICHA) + QStringLiteral(" = ? AND ")
                                 + fip_.col(QZNOMFIP::F_FECHA) + QStringLiteral(" BETWEEN ? AND ?");
                         },
                         QZNOMFIP::F_FECHA});
        // One order only: no tab strip; the locator takes a date.
        browse_->tabBar()->hide();
        auto *localizar = new QLabel(QStringLiteral("&Localizar:"), browse_);
        localizar->setBuddy(browse_->locator());
        browse_->setLocatorPrompt(localizar);
        browse_->locator()->setToolTip(QStringLiteral("Fecha"));
        // Non-working days: red text and a red selection bar.
        browse_->setCellColours([](const ui::BrowseRow &row, int) {
            ui::CellColours c;
            if (row.number(QZNOMFIP::F_TIPODIA) == DiaNoLaborable) {
                c.text = Qt::red;
                c.selectedText = Qt::white;
                c.selectedBackground = Qt::red;
            }
            return c;
        });
        layout->addWidget(browse_, 1);

        auto *buttons = new QHBoxLayout;
        auto *ver = button(QStringLiteral("Ver C&alendario"), buttons);
        ver->setToolTip(QStringLiteral("Llama calendario para actualización."));
        auto *feriados = button(QStringLiteral("&Feriados"), buttons);
        feriados->setToolTip(QStringLiteral("Genera días feriados"));
        auto *anterior = button(QStringLiteral("Ant&erior"), buttons);
        auto *proximo = button(QStringLiteral("P&róximo"), buttons);
        buttons->addStretch(1);
        auto *cerrar = button(QStringLiteral("&Cerrar"), buttons);
        layout->addLayout(buttons);

        ui::Form::Lookup l;
        l.button = lookup;
        l.find = [](const QString &v) { return readEmployee(clip(v)); };
        l.choose = [this] { return chooseEmployee(); };
        addLookup(ficha_, l, [this](bool) {
            employeeChosen();
            return true;
        });
        addField(anio_, [this](bool) {
            browse_->showFirst();
            return true;
        });
        onFocusIn(anio_, [this] { enterYear(); });

        connect(ver, &QPushButton::clicked, this, [this] { verCalendario(); });
        connect(feriados, &QPushButton::clicked, this, [this] { verFeriados(); });
        connect(proximo, &QPushButton::clicked, this, [this] { step(true); });
        connect(anterior, &QPushButton::clicked, this, [this] { step(false); });
        connect(cerrar, &QPushButton::clicked, this, [this] { reject(); });
        shortcut(Qt::Key_F3, ver);
        shortcut(Qt::Key_F4, feriados);
        shortcut(Qt::Key_F5, anterior);
        shortcut(Qt::Key_F6, proximo);
    }

protected:
    bool init() override
    {
        PER.clear();
        read_ = false;
        ficha_->setText(GLO.CODFICHA);
        anio_->setValue(yearOf(today()));
        showEmployee();
        browse_->showFor(GLO.CODFICHA);
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && o == anio_ && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            focusControl(ficha_);
            return true;
        }
        return ui::Form::eventFilter(o, e);
    }

private:
    QPushButton *button(const QString &text, QHBoxLayout *row)
    {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    }

    void shortcut(Qt::Key key, QPushButton *b)
    {
        auto *s = new QShortcut(QKeySequence(key), this);
        connect(s, &QShortcut::activated, b, &QPushButton::click);
    }

    int year() const { return int(anio_->value()); }

    static data::Found readEmployee(const QString &ficha, QString *error = nullptr)
    {
        data::Table per(PER);
        PER.FICHA = ficha;
        const data::Found found = per.lookup(QZNOMPER::KEYPER03);
        if (!found.yes() && error)
            *error = per.errorText();
        return found;
    }

    bool chooseEmployee()
    {
        PER.FICHA = clip(ficha_->text());
        const int saved = GlobalRequest;
        GlobalRequest = SelectRecord;
        GlobalResponse = RequestCancelled;
        const bool ran = ui::callProcedureOrNotice(QStringLiteral("SELECCIONARPERSONAL"));
        GlobalRequest = saved;
        if (!ran || GlobalResponse != RequestCompleted)
            return false;
        ficha_->setText(PER.FICHA);
        return true;
    }

    void showEmployee()
    {
        nombre_->setText(PER.APENOM);
        const QPixmap photo(zundaril::photoFilePath(PER.FOTO));
        if (clip(PER.FOTO).isEmpty() || photo.isNull())
            foto_->clear();
        else
            foto_->setPixmap(photo.scaled(foto_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // After a number was accepted: the list and the photo of the employee in the buffer.
    void employeeChosen()
    {
        GLO.CODFICHA = clip(ficha_->text());
        read_ = !GLO.CODFICHA.isEmpty();
        if (GLO.CODFICHA.isEmpty())
            PER.clear();
        showEmployee();
        browse_->showFor(GLO.CODFICHA);
    }

    void enterYear()
    {
        if (clip(ficha_->text()).isEmpty())
            return;
        if (!readEmployee(clip(ficha_->text())).yes()) {
            foto_->clear();
            focusControl(ficha_);
            return;
        }
        showEmployee();
    }

    // The employee of the number field, read (or chosen) once since the window opened.
    bool ensureEmployee()
    {
        GLO.CODFICHA = clip(ficha_->text());
        if (read_ && clip(PER.FICHA) == GLO.CODFICHA)
            return true;
        const data::Found found = readEmployee(GLO.CODFICHA);
        if (found.failed())
            ui::readError(found);
        if (found.failed() || (found.no() && !chooseEmployee())) {
            focusControl(ficha_);
            return false;
        }
        employeeChosen();
        return true;
    }

    bool checkParameters()
    {
        if (clip(ficha_->text()).isEmpty()) {
            ui::warningMessage(kSinFicha);
            focusControl(ficha_);
            return false;
        }
        if (!ui::entryAccepted(anio_))
            return false;
        // The years a calendar can hold: a typo such as 3024 creates nothing.
        QString refusal;
        if (year() == 0)
            refusal = kSinAnio;
        else if (year() < kFirstYear)
            refusal = QStringLiteral("No puede usar este calendario para|fechas antes del año 1801");
        else if (year() > kLastYear)
            refusal = QStringLiteral("No puede usar este calendario para|fechas después del año 2099");
        if (!refusal.isEmpty()) {
            ui::warningMessage(refusal);
            focusControl(anio_);
            return false;
        }
        return ensureEmployee();
    }

    void verCalendario()
    {
        if (!checkParameters())
            return;
        GLO.ANIOCALEN = year();
        const data::Found year = yearExists(PER.FICHA, GLO.ANIOCALEN);
        if (year.failed()) {
            ui::readError(year);
            focusControl(anio_);
            return;
        }
        if (year.no()) {
            if (!ui::confirm(QStringLiteral(" ¿Los días para año ") + QString::number(GLO.ANIOCALEN)
                                 + QStringLiteral(" no existen, desea Ud. crearlos ?"),
                             false)) {
                focusControl(anio_);
                return;
            }
            YearBase base = YearBase::WorkingDays;
            if (ui::confirm(QStringLiteral(" ¿Desea Generar los días del calendario para este año, usando como base "
                                           "el de la empresa (General) ?"),
                            false))
                base = YearBase::Company;
            else if (ui::confirm(QStringLiteral(" ¿Desea Generar los días del calendario para este año, usando como "
                                                "base el del tipo de nómina / planilla del trabajador ?"),
                                 false))
                base = YearBase::PayrollType;
            if (!CrearAnioPersonal(PER.FICHA, PER.TIPNOM, GLO.ANIOCALEN, base)) {
                browse_->refresh();
                return;
            }
        }
        ui::callProcedureOrNotice(QStringLiteral("CalendarioPersonal"));
        browse_->refresh();
        focusControl(ficha_);
    }

    void verFeriados()
    {
        if (!checkParameters())
            return;
        GLO.ANIOCALEN = year();
        ui::callProcedureOrNotice(QStringLiteral("GenDiaFerPer"));
        browse_->refresh();
        focusControl(ficha_);
    }

    // "P&róximo" / "Ant&erior": the employee after or before the chosen number.
    void step(bool forward)
    {
        QZNOMPER r;
        data::Table per(r);
        const QString current = clip(ficha_->text());
        r.FICHA = current;
        per.set(QZNOMPER::KEYPER03);
        bool found = forward ? per.next() : per.previous();
        if (found && r.FICHA == current)
            found = forward ? per.next() : per.previous();
        if (!found) {
            ui::warningMessage(QStringLiteral("No hay mas que mostrar"));
            focusControl(ficha_);
            return;
        }
        QString error;
        if (!readEmployee(r.FICHA, &error).yes()) {
            ui::errorMessage(QStringLiteral("Leyendo personal. Error: ") + error);
            return;
        }
        ficha_->setText(PER.FICHA);
        employeeChosen();
        focusControl(ficha_);
    }

    data::Table fip_;
    ui::Browse *browse_ = nullptr;
    ui::TextEntry *ficha_ = nullptr;
    ui::WholeEntry *anio_ = nullptr;
    QLabel *nombre_ = nullptr;
    QLabel *foto_ = nullptr;
    bool read_ = false;
};

} // namespace

void Calendario_Br()
{
    CalendarBrowse w;
    w.run();
    GlobalResponse = RequestCompleted;
}

} // namespace qz::payroll_setup
