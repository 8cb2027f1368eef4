#pragma once
// Day numbers and clock times as the program stores them, and the display pictures.
//  - date: LONG day number, 1 Jan 1801 is day 4, 0 is "no date"; weekday = day % 7 (0 Sunday).
//  - time: hundredths of a second since midnight plus 1, 0 is "no time".
#include <QDate>
#include <QString>
#include <QTime>

namespace qz {

constexpr qint64 kJulianOffset = 2378858; // QDate::fromJulianDay(day + offset)

QDate dateFromDay(int day);        // invalid QDate for 0
int dayFromDate(const QDate &d);   // 0 for an invalid date
int today();                       // today's day number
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
QString formatDate(int day, const QString &picture = QStringLiteral("d06b"));
QString formatTime(int clock, const QString &picture = QStringLiteral("T3"));
QString formatNumber(qint64 value, const QString &picture);
// Parses dd/MM/yyyy (also d/M/yyyy); returns 0 and ok=false on anything else, 0 and ok=true for blank.
int parseDate(const QString &text, bool *ok = nullptr);

// Month names of the Spanish locale texts.
QString monthName(int month);      // "Enero"...
QString monthShortName(int month); // "Ene"...

} // namespace qz
