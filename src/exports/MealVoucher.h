#pragma once
// The meal-voucher lists: for one concept and a date range, each employee's voucher
// days summed from the accumulator rows of that concept, with the voucher's value and
// the product, ending with the employee's level-3 unit or position.
#include "data/Tables.h"
#include "exports/Export.h"

namespace qz::exports {

// The text of an amount as a plain number: no thousands separator, no trailing zeros
// ("12.5", "12", "-3.25").
QString plainNumber(const Decimal &v);

class MealVoucherWindow : public ExportWindow {
public:
    enum class By { Unit, Position };
    MealVoucherWindow(const QString &procedure, By by);

protected:
    bool init() override;
    bool runExport() override;

private:
    // The employee's (PER buffer) voucher days; false when the export failed.
    bool days(Sheet &s, qint32 &out);
    By by_;
    Decimal valorTiket_;
    data::Table con_{CON}, per_{PER}, pta_{PTA}, vip_{VIP}, car_{CAR};
};

} // namespace qz::exports
