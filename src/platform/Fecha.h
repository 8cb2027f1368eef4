#pragma once
// Day numbers and clock times as the program stores them, and the display pictures.
//  - date: LONG day number, 1 Jan 1801 is day 4, 0 is "no date"; weekday = day % 7 (0 Sunday).
//  - time: hundredths of a second since midnight plus 1, 0 is "no time".
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/Decimal.h"

namespace qz {

constexpr qint64 kJulianOffset = 2378858; // QDate::fromJulianDay(day + offset)

// Dates run from 1 Jan 1801 (day 4) to 31 Dec 9999; outside that range there is no date.
QDate dateFromDay(int day);        // invalid QDate for 0 (and outside the range)
int dayFromDate(const QDate &d);   // 0 for an invalid date (and outside the range)
int today();                       // today's day number
// Month and day beyond their range carry over (month 13 is January of the next
// year, day 0 the last day of the month before); 0 when the result has no date.
int dayOf(int year, int month, int dayOfMonth);
int yearOf(int day);
int monthOf(int day);
int dayOfMonth(int day);

QTime timeFromClock(int clock);    // invalid QTime for 0
int clockFromTime(const QTime &t);
int clockNow();

// Display pictures used by the windows:
//  "d06b" / "D6": dd/MM/yyyy ("b": blank when 0; D6 is blank for 0 too)
//  "T3": hh:mm AM/PM
//  "nNN" / "n0NN" / "nNNb" / "n0NNb": integer of width NN, leading zeros with 0, blank when 0 with b
//  "nP.Sb", "n-P.S": decimal with S places (given as a Decimal text or number)
//  "sNN": text of at most NN characters
// Numbers: the result is right-aligned in the picture's width; without zero fill the
// whole part is grouped by thousands ("1,234.56") when that fits the width; a negative
// value always shows its "-"; a value that does not fit shows the width in "#".
// Dates and times of 0 show blank with every picture.
QString formatDate(int day, const QString &picture = QStringLiteral("d06b"));
QString formatTime(int clock, const QString &picture = QStringLiteral("T3"));
QString formatNumber(qint64 value, const QString &picture);
QString formatNumber(const Decimal &value, const QString &picture); // rounded half away from zero
QString formatText(const QString &text, const QString &picture);    // "s50": cut to 50 characters

// A display picture read once: a list formats every cell of a column by the same one.
struct Picture {
    char16_t kind = 0; // its letter in lower case ('d', 't', 'n', 's'...); 0 for none
    int number = -1;   // the digits after the letter: a date's or time's style, a text's length
    // A number picture's parts; `numberValid` when the whole picture reads as one.
    bool numberValid = false;
    bool zeroFill = false;
    bool blankWhenZero = false;
    int width = 0;
    int places = 0;
};
Picture readPicture(const QString &picture);
// As the functions above, by a picture read once; the append forms write at the end of
// `out` (a list builds each row's texts in one string).
void appendDate(QString &out, int day, const Picture &picture);
QString formatTime(int clock, const Picture &picture);
void appendNumber(QString &out, qint64 value, const Picture &picture);
void appendNumber(QString &out, const Decimal &value, const Picture &picture);
QStringView pictureText(QStringView text, const Picture &picture);
// Parses dd/MM/yyyy (also d/M/yyyy and ddMMyyyy); returns 0 and ok=false on anything else, 0 and ok=true for blank.
int parseDate(const QString &text, bool *ok = nullptr);

// Month names of the Spanish locale texts.
QString monthName(int month);      // "Enero"...
QString monthShortName(int month); // "Ene"...

} // namespace qz
