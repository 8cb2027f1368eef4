#pragma once
// Values of the company's additional employee fields, kept as normalised text:
// numbers with two decimals and digit grouping ("1,234.50"), dates as dd/mm/yyyy,
// auxiliary-table values as the chosen row's description. The grouping mark is always
// "," and the decimal mark always ".", on storing and on reading back, so opening and
// saving a value never changes it. A typed value that gives no number or no date is
// refused with a message, never stored empty or cut.
#include <QString>
#include <QtGlobal>

namespace qz::personnel_records {

// A typed value read: its stored form, or the message that refuses it.
struct ValorLeido {
    QString valor;
    QString rechazo; // empty when read
    bool ok() const { return rechazo.isEmpty(); }
};

// The text the user typed for a value of type `tipo` ("N", "F", "A", "T"), in its
// stored form; `today` (a day number) completes short dates. 0 and a blank give an
// empty value.
ValorLeido leerValor(const QString &tipo, const QString &texto, qint32 today);

// What the user edits of a stored "N" or "F" value: its digits, decimal point and
// sign only ("1,234.56" -> "1234.56", "15/03/1985" -> "15031985"); other types unchanged.
QString valorParaEditar(const QString &tipo, const QString &valor);

// The data type's name shown in the form ("Numérico"...); empty for an unknown type.
QString nombreTipoDato(const QString &tipo);

// The window procedures.
void UpdateQzNomPca(); // one value: GlobalRequest 2 change, 6 view
void SelectQzNomDta(); // rows of the auxiliary table named by PCA.CODORGH

} // namespace qz::personnel_records
