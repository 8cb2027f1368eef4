#include "platform/Ini.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include "platform/Decimal.h"

namespace qz {

const QString kSeccionSistemas = QStringLiteral("Sistemas");
const QString kSeccionBaseDatos = QStringLiteral("BaseDatos");
const QString kSeccionInstalacion = QStringLiteral("Instalacion");

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F (0 = unassigned; kept as the C1 control).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QString fromCp1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            s += QChar(kCp1252High[b - 0x80]);
        else
            s += QChar(b);
    }
    return s;
}

// false when a character has no Windows-1252 byte
bool toCp1252(const QString &s, QByteArray *out)
{
    out->clear();
    out->reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out->append(static_cast<char>(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u || (kCp1252High[i] == 0 && u == 0x80 + i))
                found = i;
        if (found < 0)
            return false;
        out->append(static_cast<char>(0x80 + found));
    }
    return true;
}

struct Document {
    QStringList lines;
    bool utf8 = true;
    bool bom = false;
    QString eol = QStringLiteral("\r\n");
};

Document load(const QString &path)
{
    Document doc;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return doc;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        doc.utf8 = false;
        text = fromCp1252(bytes);
    }
    doc.eol = text.contains(QLatin1String("\r\n")) || !text.contains(u'\n') ? QStringLiteral("\r\n")
                                                                             : QStringLiteral("\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    doc.lines = text.split(u'\n');
    if (!doc.lines.isEmpty() && doc.lines.last().isEmpty())
        doc.lines.removeLast(); // the final line end
    return doc;
}

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    return close < 0 ? t.mid(1).trimmed() : t.mid(1, close - 1).trimmed();
}

bool isSection(const QString &line) { return line.trimmed().startsWith(u'['); }

// Index of the key's line within the section (the first header of that name), -1 when
// absent. *insertAt: where a new key of that section goes (after its last non-blank
// line), -1 when the section is absent.
int findKey(const Document &doc, const QString &section, const QString &key, int *insertAt = nullptr)
{
    if (insertAt)
        *insertAt = -1;
    int start = -1;
    for (int i = 0; i < doc.lines.size() && start < 0; ++i)
        if (isSection(doc.lines[i]) && sectionName(doc.lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            start = i;
    if (start < 0)
        return -1;
    int found = -1;
    int lastContent = start;
    for (int i = start + 1; i < doc.lines.size() && !isSection(doc.lines[i]); ++i) {
        const QString t = doc.lines[i].trimmed();
        if (t.isEmpty())
            continue;
        lastContent = i;
        if (found >= 0 || t.startsWith(u';'))
            continue;
        const qsizetype eq = t.indexOf(u'=');
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (insertAt)
        *insertAt = lastContent + 1;
    return found;
}

// The key's value; false when the key is absent.
bool lookup(const QString &path, const QString &section, const QString &key, QString *value);

QString valueOf(const QString &line)
{
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

QMutex &fileMutex()
{
    static QMutex m;
    return m;
}

bool lookup(const QString &path, const QString &section, const QString &key, QString *value)
{
    QMutexLocker lock(&fileMutex());
    const Document doc = load(path);
    const int i = findKey(doc, section, key);
    if (i < 0)
        return false;
    *value = valueOf(doc.lines[i]);
    return true;
}

QString &startupFolderRef()
{
    static QString folder;
    return folder;
}

} // namespace

namespace {
bool save(const QString &path, const Document &doc);
} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::read(const QString &section, const QString &key, const QString &def) const
{
    QString v;
    return lookup(path_, section, key, &v) ? v : def;
}

qint64 IniFile::readNumber(const QString &section, const QString &key, qint64 def) const
{
    QString text;
    if (!lookup(path_, section, key, &text))
        return def;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    // "1.5" counts by its whole part; anything else, blank included, is 0.
    const Decimal d = Decimal::fromString(text, &ok);
    if (!ok)
        return 0;
    qint64 unit = 1;
    for (int i = 0; i < d.scale(); ++i)
        unit *= 10;
    return d.units() / unit;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    QString v;
    return lookup(path_, section, key, &v);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value)
{
    const QString k = key.trimmed();
    const QString s = section.trimmed();
    auto breaksLines = [](const QString &t) { return t.contains(u'\n') || t.contains(u'\r'); };
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || breaksLines(k)
        || breaksLines(value) || s.isEmpty() || s.contains(u']') || breaksLines(s))
        return false;

    QMutexLocker lock(&fileMutex());
    Document doc = load(path_);
    int insertAt = -1;
    const int i = findKey(doc, s, k, &insertAt);
    if (i >= 0) {
        const QString &old = doc.lines[i];
        doc.lines[i] = old.left(old.indexOf(u'=')).trimmed() + u'=' + value;
    } else if (insertAt >= 0) {
        doc.lines.insert(insertAt, k + u'=' + value);
    } else {
        if (!doc.lines.isEmpty() && !doc.lines.last().trimmed().isEmpty())
            doc.lines << QString();
        doc.lines << u'[' + s + u']' << k + u'=' + value;
    }

    return save(path_, doc);
}

bool IniFile::remove(const QString &section, const QString &key)
{
    QMutexLocker lock(&fileMutex());
    Document doc = load(path_);
    const int i = findKey(doc, section.trimmed(), key.trimmed());
    if (i < 0)
        return true;
    doc.lines.removeAt(i);
    return save(path_, doc);
}

namespace {

// Writes the document back in its encoding, atomically.
bool save(const QString &path, const Document &doc)
{
    const QString text = doc.lines.join(doc.eol) + doc.eol;
    QByteArray bytes;
    const bool asUtf8 = doc.utf8 || !toCp1252(text, &bytes); // a character Windows-1252 lacks: all UTF-8
    if (asUtf8) {
        bytes = text.toUtf8();
        if (doc.bom)
            bytes.prepend("\xEF\xBB\xBF");
    }

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    // The settings may hold the installation's secrets: the file written is its owner's only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.commit();
}

} // namespace

void setStartupFolder(const QString &folder)
{
    QMutexLocker lock(&fileMutex());
    startupFolderRef() = folder;
}

QString startupFolder()
{
    QMutexLocker lock(&fileMutex());
    return startupFolderRef().isEmpty() ? QDir::currentPath() : startupFolderRef();
}

IniFile sistemasIni()
{
    return IniFile(QDir(startupFolder()).filePath(QStringLiteral("Sistemas.ini")));
}

} // namespace qz
