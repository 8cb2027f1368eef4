#include "ui/BrowseImpl.h"

#include "data/Search.h"
#include "platform/Fecha.h"

#include <QLineEdit>

namespace qz::ui {

using namespace detail;

namespace {

// Letters in upper case the way both engines' UPPER() sees them under byte order.
QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

} // namespace

// A tab that locates on nothing shows no locator, unless a prompt names it: a
// disabled entry without a caption would only take room from the rows.
void Browse::Impl::showLocator()
{
    locator->setEnabled(locatorField() >= 0);
    locatorBar->setVisible(locatorField() >= 0 || prompted);
}

void Browse::Impl::locate(const QString &text)
{
    const int field = locatorField();
    if (field < 0)
        return;
    if (text.isEmpty()) {
        loadTop();
        return;
    }
    const FieldDef &f = def.fields[size_t(field)];
    const QString col = table.col(field);
    QVariant value;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::FixedText: {
        const std::vector<OrderPart> parts = order();
        if (!parts.empty() && parts.front().field == field && parts.front().folded) {
            // An order that ignores case and accents: the first row at or after the text.
            positionFirst(table.keyCol(parts.front()) + QStringLiteral(" >= ?"), {data::foldSearchText(text)});
            return;
        }
        // Keys are in byte order, where upper and lower case lie apart: first the
        // first row that begins with the text in any case, else the first row at or
        // after it compared in upper case, else the last row.
        const QString upper = asciiUpper(text);
        QString like;
        for (const QChar c : upper) {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
                like += QLatin1Char('!');
            like += c;
        }
        like += QLatin1Char('%');
        // Bounds every such row keeps, so that a list in this field's order seeks its
        // index instead of reading it from the top: upper case sorts before lower case
        // and UPPER never raises a text, so a row found is at or after the text in upper
        // case; one that begins with the text in any case is also before the text in
        // lower case with its last character raised by one.
        QString seek, range;
        QVariantList seekBinds, rangeBinds;
        if (!parts.empty() && parts.front().field == field && !parts.front().descending) {
            seek = col + QStringLiteral(" >= ? AND ");
            seekBinds << upper;
            rangeBinds << upper;
            range = seek;
            QString lower = upper;
            for (QChar &c : lower)
                if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                    c = QChar(c.unicode() + 0x20);
            if (lower.back().unicode() < 0x7f) {
                lower.back() = QChar(lower.back().unicode() + 1);
                range += col + QStringLiteral(" < ? AND ");
                rangeBinds << lower;
            }
        }
        std::vector<Row> r = read(nullptr, true, true, 1,
                                  range + QStringLiteral("UPPER(") + col + QStringLiteral(") LIKE ? ESCAPE '!'"),
                                  rangeBinds + QVariantList{like});
        if (!r.empty()) {
            positionAt(positionOf(r.front()), 0);
            return;
        }
        positionFirst(seek + QStringLiteral("UPPER(") + col + QStringLiteral(") >= ?"), seekBinds + QVariantList{upper});
        return;
    }
    case FieldType::Date: {
        bool ok = false;
        const int day = parseDate(text, &ok);
        if (!ok)
            return; // a date still being typed
        value = day;
        break;
    }
    case FieldType::Decimal: {
        bool ok = false;
        const qz::Decimal d = qz::Decimal::fromString(text, &ok);
        if (!ok)
            return;
        value = QVariant::fromValue(d);
        break;
    }
    default: {
        QString digits;
        for (const QChar c : text.trimmed()) {
            if (!c.isDigit() && !(digits.isEmpty() && c == QLatin1Char('-')))
                break;
            digits += c;
        }
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        if (!ok)
            return;
        value = n;
        break;
    }
    }
    positionFirst(col + QStringLiteral(" >= ?"), {data::toStorage(f, value)});
}

// A list without a locator: the first row whose leading order field begins with `c`.
void Browse::Impl::jumpToInitial(const QString &c)
{
    const std::vector<OrderPart> parts = order();
    if (parts.empty())
        return;
    const int t = tab();
    const int step = t >= 0 && t < tabs.size() && tabs[t].stepField >= 0 ? tabs[t].stepField : parts.front().field;
    const FieldDef &f = def.fields[size_t(step)];
    const QString col = table.col(step);
    const QString cond = isText(f.type)
        ? QStringLiteral("UPPER(SUBSTR(") + col + QStringLiteral(", 1, 1)) = ?")
        : QStringLiteral("SUBSTR(CAST(") + col + QStringLiteral(" AS TEXT), 1, 1) = ?");
    std::vector<Row> r = read(nullptr, true, true, 1, cond, {asciiUpper(c.left(1))});
    if (!r.empty())
        positionAt(positionOf(r.front()), 0);
}

} // namespace qz::ui
