#pragma once
// The client billing sheets of one payroll run: per employee the days, hours and
// amounts that the run's lines carry for the export's concept codes, each code
// feeding fixed columns.
#include "data/Tables.h"
#include "exports/Export.h"

#include <vector>

namespace qz::exports {

// Columns 5 to 18 of a billing sheet.
struct BillingColumn {
    enum class Kind { Quantity, Amount, Total } kind;
    QString title;
    int width;                  // 0: none set
    std::vector<qint32> codes;  // the concepts it adds (none for the total)
};

struct BillingDesign {
    std::vector<BillingColumn> columns; // from column 5 on
    int widthCedula;                    // column 2 ("Doc.Identidad")
};

const BillingDesign &quincenalDesign();
const BillingDesign &semanalDesign();

// One employee's counters and sums, column by column (index 0 is column 5).
struct BillingLine {
    explicit BillingLine(const BillingDesign &d) : design(&d), quantities(d.columns.size()), amounts(d.columns.size()) {}
    // Adds a line of concept `code` (quantity truncated at each addition, amount exact).
    void add(qint32 code, const Decimal &quantity, const Decimal &amount);
    // The value shown in column `index` (quantities and the total as whole numbers).
    Decimal value(size_t index) const;
    bool counts(qint32 code) const;
    void clear();

    const BillingDesign *design;
    std::vector<qint32> quantities;
    std::vector<Decimal> amounts;
};

class BillingWindow : public ExportWindow {
public:
    BillingWindow(const QString &procedure, const QString &caption, const BillingDesign &design);

protected:
    bool init() override;
    bool runExport() override;

private:
    const BillingDesign &design_;
    Decimal factor_;
    data::Table hmv_{HMV}, tip_{TIP};
};

} // namespace qz::exports
