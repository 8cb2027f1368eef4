#include "ui/BrowseImpl.h"

#include "data/Rows.h"
#include "platform/Fecha.h"

#include <QStringDecoder>

namespace qz::ui {

using namespace detail;

namespace {

bool isDefault(const CellColours &c)
{
    return !c.text.isValid() && !c.background.isValid() && !c.selectedText.isValid() && !c.selectedBackground.isValid();
}

// What a cell shows for a stored number its field cannot hold (opening the row names it),
// as a number its picture has no room for.
const QString kMisread = QStringLiteral("###");

// A stored text's characters at the end of `out`, decoded straight from its bytes.
// A text under a number picture (an identity number): the number its digits make,
// 0 (blank under a "b" picture) for a text that is not all digits, on both engines.
qint64 wholeNumberOfText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return 0;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return t.toLongLong();
}

void appendText(QString &out, const data::StoredRow &v, int i, QStringDecoder &utf8)
{
    const std::optional<QByteArrayView> bytes = v.utf8(i);
    if (!bytes) {
        out += v.text(i);
        return;
    }
    const qsizetype at = out.size();
    const qsizetype n = bytes->size();
    out.resize(at + n); // UTF-8 never takes more UTF-16 units than bytes
    // Most stored texts are ASCII: widened in place; the decoder takes the rest.
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + at;
    const char *from = bytes->data();
    qsizetype k = 0;
    for (; k < n && uchar(from[k]) < 0x80; ++k)
        to[k] = char16_t(uchar(from[k]));
    if (k < n) {
        const QChar *end = utf8.appendToBuffer(reinterpret_cast<QChar *>(to + k), bytes->sliced(k));
        out.truncate(end - out.constData());
    }
}

// What the picture shows of the text written at `at` onwards.
void keepShown(QString &out, qsizetype at, const Picture &p)
{
    out.truncate(at + pictureText(QStringView(out).mid(at), p).size());
}

} // namespace

// A column's text at the end of `out`, from the driver's value read as the field's
// type. A number its field cannot hold shows kMisread, never another number; a text
// shows as it stands.
void Browse::Impl::appendCell(QString &out, const Row &r, const BrowseColumn &c, const Picture &p,
                              QStringDecoder &utf8) const
{
    // The pictures a date or a time shows by when its column gives none.
    static const Picture dates = readPicture(QStringLiteral("d06b")), times = readPicture(QStringLiteral("T3"));
    const FieldDef &f = def.fields[size_t(c.field)];
    const data::StoredRow &v = r.raw;
    const int i = r.slot(c.field); // a column's field is always read
    data::StoredValue held;
    if (!isText(f.type) && !data::storedFits(f, v, i, &held)) {
        out += kMisread;
        return;
    }
    const qint64 n = held.number;
    switch (p.kind) {
    case u'd': appendDate(out, int(n), p); return;
    case u't': out += formatTime(int(n), p); return;
    case u'n':
        if (f.type == FieldType::Decimal)
            appendNumber(out, qz::Decimal::fromUnits(n, f.scale), p);
        else if (isText(f.type))
            appendNumber(out, wholeNumberOfText(v.text(i)), p);
        else
            appendNumber(out, n, p);
        return;
    case u's': {
        const qsizetype at = out.size();
        appendText(out, v, i, utf8);
        keepShown(out, at, p);
        return;
    }
    default: break;
    }
    switch (f.type) {
    case FieldType::Date: appendDate(out, int(n), dates); return;
    case FieldType::Time: out += formatTime(int(n), times); return;
    case FieldType::Decimal: out += qz::Decimal::fromUnits(n, f.scale).toString(); return;
    case FieldType::Text:
    case FieldType::FixedText: appendText(out, v, i, utf8); return;
    default: out += QString::number(n); return;
    }
}

// The rows' shown texts and colours; false when a callback asked for a field the list
// did not read (the rows are then to be read again, whole).
bool Browse::Impl::decorate(std::vector<Row> &out)
{
    const auto wasRead = [this](const BrowseRow &row, const char *what) {
        if (row.unread_ < 0)
            return true;
        unread(row.unread_, what);
        return false;
    };
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype room = 0; // a row's texts, as wide as their columns mostly
    for (const BrowseColumn &c : columns)
        room += c.width > 0 ? c.width : 16;
    for (Row &r : out) {
        r.shown.clear();
        r.shown.reserve(room);
        r.ends.resize(columns.size());
        const BrowseRow row(def, r.raw, &r.layout->places);
        int lookup = r.layout->fields;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const BrowseColumn &c = columns.at(k);
            if (isLookup(c)) {
                const FieldDef &f = c.lookup.table->fields[size_t(c.lookup.shown)];
                const int i = lookup++;
                data::StoredValue unused;
                if (!isText(f.type) && !data::storedFits(f, r.raw, i, &unused)) {
                    r.shown += kMisread;
                } else if (!r.raw.isNull(i)) {
                    const qsizetype at = r.shown.size();
                    if (isText(f.type))
                        appendText(r.shown, r.raw, i, utf8);
                    else
                        r.shown += data::fromStorage(f, r.raw.value(i)).toString();
                    keepShown(r.shown, at, pictures[size_t(k)]);
                }
            } else if (c.compute) {
                const BrowseRow cell(def, r.raw, &r.layout->places);
                const QString shown = c.compute(cell);
                if (!wasRead(cell, "a computed column"))
                    return false;
                r.shown += cell.misread() ? kMisread : shown;
            } else if (!c.mark && c.field >= 0) {
                appendCell(r.shown, r, c, pictures[size_t(k)], utf8);
            }
            r.ends[k] = int(r.shown.size());
        }
        r.colours.clear();
        if (!rowColour && !cellColours)
            continue;
        const QColor rc = rowColour ? rowColour(row) : QColor();
        for (int c = 0; c < columns.size(); ++c) {
            const CellColours cc = cellColours ? cellColours(row, c) : CellColours{rc, {}, {}, {}};
            if (isDefault(cc))
                continue; // most cells keep the list's colours: nothing kept for them
            r.colours.resize(columns.size());
            r.colours[c] = cc;
        }
        if (!wasRead(row, "a colour rule"))
            return false;
    }
    return true;
}

} // namespace qz::ui
