#pragma once
// The concept summaries (by quarter and between dates): QZNOMDET rebuilt from the
// earnings lines of the runs paid in the period, then one block of concept lines per
// payroll type, all in one transaction.
#include <QString>

namespace qz::exports {

struct SummaryPeriod {
    int from = 0, to = 0;      // day numbers, both included
    int quarter = 0;           // 1..4 for the quarter export, 0 for the date export
    int year = 0;
};

// The quarter export's period: from the first day of its first month to the last day
// of its third.
SummaryPeriod quarterPeriod(int quarter, int year);
// "1er. Trimestre Año " ... "4er. Trimestre Año ".
QString quarterTitle(int quarter);
// "Enero " ... "Diciembre ", the month of column 0..2 of the quarter.
QString quarterMonthTitle(int quarter, int column);

// Rebuilds QZNOMDET and writes the workbook; false when nothing was written (the
// reason was shown).
bool runConceptSummary(const QString &procedure, const SummaryPeriod &period);

} // namespace qz::exports
