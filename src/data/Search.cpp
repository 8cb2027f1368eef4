#include "data/Search.h"

#include "data/Database.h"

#include <QByteArray>
#include <sqlite3.h>

#include <array>

namespace qz::data {

namespace {

constexpr char16_t kFirstMapped = 0x00C0;
constexpr char16_t kLastMapped = 0x024F;
constexpr char16_t kFirstMark = 0x0300;
constexpr char16_t kLastMark = 0x036F;
constexpr char16_t kDropped = 0xFFFF;

// What each character up to the end of the combining marks folds to (kDropped: removed).
struct FoldTable {
    std::array<char16_t, kLastMark + 1> to{};

    FoldTable()
    {
        for (char16_t c = 0; c <= kLastMark; ++c)
            to[c] = c;
        for (char16_t c = u'a'; c <= u'z'; ++c)
            to[c] = char16_t(c - u'a' + u'A');
        for (char16_t c = kFirstMapped; c <= kLastMapped; ++c) {
            QString base = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            base.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
            if (base.size() == 1)
                to[c] = base.at(0).toUpper().unicode();
        }
        for (char16_t c = kFirstMark; c <= kLastMark; ++c)
            to[c] = kDropped;
    }
};

const FoldTable &table()
{
    static const FoldTable t;
    return t;
}

// Appends the UTF-8 of a character below U+0800.
void appendUtf8(QByteArray &out, char16_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
}

// qz_fold(text) on SQLite, straight on the UTF-8 bytes: only two-byte sequences can
// fold (the table ends below U+0800); everything else is copied as it is.
void foldSqlite(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char *text = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const FoldTable &t = table();
    QByteArray out;
    out.reserve(n);
    for (int i = 0; i < n;) {
        const unsigned char b = text[i];
        if (b < 0x80) {
            out += char(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < n) {
            const char16_t c = char16_t(((b & 0x1F) << 6) | (text[i + 1] & 0x3F));
            const char16_t f = c <= kLastMark ? t.to[c] : c;
            if (f != kDropped)
                appendUtf8(out, f);
            i += 2;
        } else {
            out += char(b);
            ++i;
        }
    }
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// PostgreSQL regular expression of a wildcard pattern: anchored; each letter the class
// of every character that folds to it, followed by any combining accents.
QString postgresRegex(const QString &pattern)
{
    const FoldTable &t = table();
    const QString marks = QLatin1Char('[') + QChar(kFirstMark) + QLatin1Char('-') + QChar(kLastMark)
        + QStringLiteral("]*");
    QString re = QStringLiteral("^");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch.isHighSurrogate() && i + 1 < pattern.size() && pattern.at(i + 1).isLowSurrogate()) {
            // A character beyond the basic plane (an emoji) is one character, matched
            // as it is: its two halves never go apart.
            re += ch;
            re += pattern.at(++i);
            re += marks;
            continue;
        }
        if (ch == QLatin1Char('*')) {
            re += QStringLiteral(".*");
            continue;
        }
        if (ch == QLatin1Char('?')) {
            re += QLatin1Char('.') + marks;
            continue;
        }
        const QString folded = foldSearchText(QString(ch));
        if (folded.isEmpty())
            continue; // a combining accent of the pattern: folded away
        const QChar f = folded.at(0);
        QString members(f);
        for (char16_t c = 0; c <= kLastMark; ++c)
            if (t.to[c] == f.unicode() && c != f.unicode())
                members += QChar(c);
        if (members.size() > 1)
            re += QLatin1Char('[') + members + QLatin1Char(']');
        else if (f.unicode() < 0x80 && !f.isLetterOrNumber())
            re += QLatin1Char('\\') + f; // a backslash makes any symbol literal
        else
            re += f;
        re += marks;
    }
    return re + QLatin1Char('$');
}

} // namespace

QString foldSearchText(const QString &text)
{
    const FoldTable &t = table();
    QString out = QStringLiteral("");
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c > kLastMark) {
            out += ch;
            continue;
        }
        const char16_t f = t.to[c];
        if (f != kDropped)
            out += QChar(f);
    }
    return out;
}

QString foldedMatch(const QString &column, const QString &pattern, QVariantList &binds)
{
    if (Database::engine() == Engine::PostgreSQL) {
        binds << QVariant(postgresRegex(pattern));
        return column + QStringLiteral(" ~ ?");
    }
    // '!' escapes the user's own LIKE characters; "*" and "?" are the wildcards.
    QString like = QStringLiteral("");
    like.reserve(pattern.size() + 8);
    for (const QChar c : foldSearchText(pattern)) {
        if (c == QLatin1Char('*'))
            like += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            like += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            like += QLatin1Char('!') + c;
        else
            like += c;
    }
    binds << QVariant(like);
    return QStringLiteral("qz_fold(") + column + QStringLiteral(") LIKE ? ESCAPE '!'");
}

bool registerSqliteFold(sqlite3 *handle)
{
    if (!handle)
        return false;
    return sqlite3_create_function_v2(handle, "qz_fold", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      &foldSqlite, nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace qz::data
