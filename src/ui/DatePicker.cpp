#include "ui/DatePicker.h"

#include "platform/Fecha.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qz::ui {

namespace {

constexpr int kFirstDay = 4; // 1 January 1801

int dayNumber(int year, int month, int day)
{
    const QDate d(year, month, day);
    return d.isValid() ? int(d.toJulianDay() - kJulianOffset) : 0;
}

QDate toDate(qint32 day) { return QDate::fromJulianDay(day + kJulianOffset); }

// A month stepped past December or before January goes on in the next or previous year.
void wrapMonth(int &month, int &year)
{
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 12;
        --year;
    }
}

} // namespace

int CalendarState::daysInMonth(int month, int year)
{
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default: return 31;
    }
}

std::array<int, 37> CalendarState::monthCells(int month, int year)
{
    std::array<int, 37> cells{};
    const int w = dayNumber(year, month, 1) % 7; // 0 Sunday .. 6 Saturday
    const int first = w == 0 ? 7 : w;            // the week starts on Monday
    const int days = daysInMonth(month, year);
    for (int d = 1; d <= days; ++d)
        cells[size_t(first - 1 + d - 1)] = d;
    return cells;
}

int CalendarState::cellOf(const std::array<int, 37> &cells, int day)
{
    const auto at = std::find(cells.begin(), cells.end(), day);
    return day > 0 && at != cells.end() ? int(at - cells.begin()) + 1 : 0;
}

QString CalendarState::caption() const
{
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return QStringLiteral("%1 %2").arg(QLatin1String(names[qBound(1, month, 12) - 1])).arg(year);
}

void CalendarState::open(qint32 given)
{
    date = given == 0 ? qz::today() : given;
    opening = date;
    const QDate d = toDate(date);
    month = d.month();
    year = d.year();
    fullRedraw = true;
    monthNav = false;
    refresh();
}

void CalendarState::refresh()
{
    if (year < 1801) {
        date = kFirstDay;
        month = 1;
        year = 1801;
        fullRedraw = true;
        beep();
        message(QStringLiteral("You can not use the calendar for|dates before the year 1801"),
                QStringLiteral("Ilegal date"), Icon::Information, BtnOk, BtnOk);
    }
    framedCell = 0;
    if (fullRedraw) {
        cells = monthCells(month, year);
        blueCell = 0;
        const int first = int(std::find(cells.begin(), cells.end(), 1) - cells.begin()) + 1;
        const QDate o = toDate(opening);
        if (o.month() == month && o.year() == year)
            blueCell = first + o.day() - 1;
    }
    const QDate d = toDate(date);
    if (d.month() == month && d.year() == year)
        framedCell = cellOf(cells, d.day());
    fullRedraw = false;
}

bool CalendarState::key(Key k)
{
    switch (k) {
    case Key::Left:
    case Key::Right: {
        date += k == Key::Left ? -1 : 1;
        const QDate d = toDate(date);
        if (d.month() != month || d.year() != year) {
            month = d.month();
            year = d.year();
            fullRedraw = true;
        }
        break;
    }
    case Key::Up: --month; monthNav = true; break;
    case Key::Down: ++month; monthNav = true; break;
    case Key::PageUp: --year; monthNav = true; break;
    case Key::PageDown: ++year; monthNav = true; break;
    case Key::Enter: return true;
    case Key::Esc:
    case Key::RightClick: date = opening; return true;
    }
    wrapMonth(month, year);
    if (monthNav) {
        monthNav = false;
        date = dayNumber(year, month, 1);
        fullRedraw = true;
    }
    refresh();
    return false;
}

void CalendarState::setMonth(int m)
{
    month = m;
    wrapMonth(month, year);
    date = dayNumber(year, month, 1);
    fullRedraw = true;
    refresh();
}

void CalendarState::setYear(int y)
{
    year = y;
    date = dayNumber(year, month, 1);
    fullRedraw = true;
    refresh();
}

void CalendarState::jumpToToday()
{
    date = qz::today();
    const QDate d = toDate(date);
    month = d.month();
    year = d.year();
    fullRedraw = true;
    refresh();
}

bool CalendarState::clickCell(int cell)
{
    if (cell < 1 || cell > 37 || cells[size_t(cell - 1)] == 0)
        return false;
    date = dayNumber(year, month, cells[size_t(cell - 1)]);
    return true;
}

// ---- the window -------------------------------------------------------------------

namespace {

// A day cell; the window takes its left clicks (eventFilter).
class DayCell : public QLabel {
public:
    DayCell(int n, QWidget *parent) : QLabel(parent), n(n)
    {
        setObjectName(QStringLiteral("cell%1").arg(n));
        setAlignment(Qt::AlignCenter);
        setMinimumSize(26, 20);
        setFocusPolicy(Qt::NoFocus);
    }
    const int n;
};

class CalendarWindow : public Window {
public:
    CalendarWindow(qint32 &date, QWidget *parent) : Window(QStringLiteral("SelectCalendarDate"), parent), date_(date)
    {
        setWindowTitle(QStringLiteral("Caption"));
        setEnterAsTab(false); // Enter closes the picker
        auto *top = new QVBoxLayout(this);

        auto *bar = new QHBoxLayout;
        today_ = new QToolButton(this);
        today_->setObjectName(QStringLiteral("today"));
        today_->setIcon(programIcon(QStringLiteral("DATE.ICO")));
        setImageTip(today_, QStringLiteral("Jump to today"));
        bar->addWidget(today_);
        bar->addWidget(new QLabel(QStringLiteral("Month"), this));
        month_ = new QSpinBox(this);
        month_->setObjectName(QStringLiteral("month"));
        month_->setRange(0, 13); // one step past either end wraps into the next or previous year
        month_->setKeyboardTracking(false);
        month_->setToolTip(QStringLiteral("Change month"));
        bar->addWidget(month_);
        bar->addWidget(new QLabel(QStringLiteral("Year"), this));
        year_ = new QSpinBox(this);
        year_->setObjectName(QStringLiteral("year"));
        year_->setRange(1, 9999);
        year_->setKeyboardTracking(false);
        year_->setToolTip(QStringLiteral("Change year"));
        bar->addWidget(year_);
        top->addLayout(bar);

        auto *grid = new QGridLayout;
        grid->setSpacing(1);
        const char *const headings[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
        for (int c = 0; c < 7; ++c) {
            auto *h = new QLabel(QLatin1String(headings[c]), this);
            h->setAlignment(Qt::AlignCenter);
            grid->addWidget(h, 0, c);
        }
        for (int n = 1; n <= 37; ++n) {
            cells_[n - 1] = new DayCell(n, this);
            grid->addWidget(cells_[n - 1], 1 + (n - 1) / 7, (n - 1) % 7);
        }
        top->addLayout(grid);

        connect(today_, &QToolButton::clicked, this, [this] {
            state_.jumpToToday();
            sync();
        });
        connect(month_, &QSpinBox::valueChanged, this, [this](int m) {
            state_.setMonth(m);
            sync();
        });
        connect(year_, &QSpinBox::valueChanged, this, [this](int y) {
            state_.setYear(y);
            sync();
        });

        state_.open(date_);
        sync();
    }

    const CalendarState &state() const { return state_; }

    void place(int placement)
    {
        adjustSize();
        adjustPosition(parentWidget()); // the designed position
        if (placement > 0)
            move(placement + 30, y());
        else if (placement < 0)
            move(-placement - width() - 5, y());
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::MouseButtonPress)
            return Window::eventFilter(o, e);
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->window() != this || QApplication::activePopupWidget())
            return Window::eventFilter(o, e);
        if (e->type() == QEvent::KeyPress
            && (o == QApplication::focusWidget() || (o == this && !QApplication::focusWidget()))) {
            auto *k = static_cast<QKeyEvent *>(e);
            CalendarState::Key key;
            switch (k->key()) {
            case Qt::Key_Left: key = CalendarState::Key::Left; break;
            case Qt::Key_Right: key = CalendarState::Key::Right; break;
            case Qt::Key_Up: key = CalendarState::Key::Up; break;
            case Qt::Key_Down: key = CalendarState::Key::Down; break;
            case Qt::Key_PageUp: key = CalendarState::Key::PageUp; break;
            case Qt::Key_PageDown: key = CalendarState::Key::PageDown; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: key = CalendarState::Key::Enter; break;
            case Qt::Key_Escape: key = CalendarState::Key::Esc; break;
            default: return Window::eventFilter(o, e);
            }
            handle(key);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            handle(CalendarState::Key::RightClick);
            return true;
        }
        // Taken here, before a year still typed lays out the month anew under the click.
        auto *cell = dynamic_cast<DayCell *>(w);
        if (cell && e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
            cellClicked(cell->n);
            return true;
        }
        return Window::eventFilter(o, e);
    }

private:
    void handle(CalendarState::Key k)
    {
        // Every key but a cancel acts on the month and year shown, typed ones too.
        const bool cancel = k == CalendarState::Key::Esc || k == CalendarState::Key::RightClick;
        if (!cancel && !takeTypedNumbers())
            return;
        const bool closes = state_.key(k);
        sync();
        if (closes)
            accept();
    }

    void cellClicked(int cell)
    {
        // The day clicked as shown, in the month and year on screen: a year typed just
        // before lays the month out anew, where that day may sit in another cell.
        const int day = state_.cells[size_t(cell - 1)];
        if (day == 0 || !takeTypedNumbers())
            return;
        if (state_.clickCell(CalendarState::cellOf(state_.cells, day))) {
            sync();
            accept();
        }
    }

    // Shows the state and hands the date to the caller at once.
    void sync()
    {
        date_ = state_.date;
        setWindowTitle(state_.caption());
        {
            const QSignalBlocker b1(month_), b2(year_);
            month_->setValue(state_.month);
            year_->setValue(state_.year);
        }
        for (int i = 0; i < 37; ++i) {
            QLabel *c = cells_[i];
            const int n = state_.cells[size_t(i)];
            c->setText(n ? QString::number(n) : QString());
            const bool blue = i + 1 == state_.blueCell;
            QFont f = c->font();
            f.setWeight(blue ? QFont::Bold : QFont::Normal);
            c->setFont(f);
            QPalette p = c->palette();
            p.setColor(QPalette::WindowText, blue ? QColor(0, 0, 255) : QColor(0, 0, 0));
            c->setPalette(p);
            if (i + 1 == state_.framedCell) {
                c->setFrameStyle(QFrame::Box | QFrame::Raised); // raised outside, sunken inside
                c->setLineWidth(1);
                c->setMidLineWidth(1);
            } else {
                c->setFrameStyle(QFrame::NoFrame);
            }
        }
    }

    qint32 &date_;
    CalendarState state_;
    QToolButton *today_ = nullptr;
    QSpinBox *month_ = nullptr;
    QSpinBox *year_ = nullptr;
    QLabel *cells_[37] = {};
};

} // namespace

void SelectCalendarDate(qint32 &date, int placement, quint8 /*flag: unused by every caller*/)
{
    CalendarWindow w(date, QApplication::activeWindow());
    w.place(placement);
    w.exec(); // its own event loop; the date is already in the caller's variable
}

} // namespace qz::ui
