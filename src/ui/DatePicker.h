#pragma once
// SelectCalendarDate: the modal month calendar opened from the date buttons of the forms.
// Edits the caller's day number in place (see CalendarState for the rules).
#include <QtGlobal>
#include <QString>
#include <array>

namespace qz::ui {

// The picker's state and rules without a window, so they can be tested directly.
struct CalendarState {
    qint32 date = 0;       // the caller's variable
    qint32 opening = 0;    // put back on Esc / right click
    int month = 1, year = 1801;
    bool fullRedraw = true;
    bool monthNav = false;         // set by Up/Down/PageUp/PageDown until the key is handled
    std::array<int, 37> cells{};   // day number shown in cell 1..37 (index 0..36), 0 = blank
    int framedCell = 0;            // 1..37, 0 none
    int blueCell = 0;              // cell of the opening date's day when shown, 0 none

    void open(qint32 given);       // 0 -> today
    // Returns true when the key closes the picker.
    enum class Key { Left, Right, Up, Down, PageUp, PageDown, Enter, Esc, RightClick };
    bool key(Key k);
    void setMonth(int m);          // month spin box
    void setYear(int y);           // year spin box
    void jumpToToday();
    bool clickCell(int cell);      // true when it closes the picker
    void refresh();                // applies the refresh rules; may raise the 1801 message
    QString caption() const;       // "March 2019"
    static int daysInMonth(int month, int year);
    // The month in 37 cells, Monday first: the 1st in its weekday's column of the first
    // row, blank (0) cells before and after.
    static std::array<int, 37> monthCells(int month, int year);
    // The cell (1..37) showing `day` among `cells`; 0 when none does.
    static int cellOf(const std::array<int, 37> &cells, int day);
};

// Opens the picker (procedure name "SelectCalendarDate" for the test seam; English
// texts; cells are controls "cell1".."cell37", spin boxes "month" and "year", the
// jump-to-today button "today"). Placement: > 0 puts the window's left edge at
// placement + 30, < 0 its right edge 5 left of |placement|, 0 leaves it where designed.
void SelectCalendarDate(qint32 &date, int placement, quint8 flag = 0);

} // namespace qz::ui
