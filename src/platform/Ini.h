#pragma once
// INI files with the system's rules: a missing key reads its default,
// numbers are stored as text and a blank reads as 0.
// Windows rules: section and key names ignore case, the value is trimmed and one
// pair of enclosing quotes is dropped, ';' starts a comment line, the first of
// duplicate keys counts. Backslashes are plain characters (Windows paths).
// Files are read as UTF-8, or as Windows-1252 when they are not valid UTF-8, and
// written back in the same encoding and line ends; a write replaces the file
// atomically (readable by its owner only) and keeps every other line as it was.
#include <QString>

namespace qz {

class IniFile {
public:
    explicit IniFile(QString path);
    const QString &path() const { return path_; }
    QString read(const QString &section, const QString &key, const QString &def = QStringLiteral(" ")) const;
    // Text read with a blank default, converted to a number (blank or non-numeric: 0).
    qint64 readNumber(const QString &section, const QString &key, qint64 def = 0) const;
    // false when the file cannot be written, or when the key or value would break the
    // file's lines (line breaks; '=' or '[' in the key).
    bool write(const QString &section, const QString &key, const QString &value);
    bool contains(const QString &section, const QString &key) const;
    // Removes the key's line (true when it is gone, also when it was never there).
    bool remove(const QString &section, const QString &key);

private:
    QString path_;
};

// Sistemas.ini in the start-up folder GLO.RUTAPROG.
IniFile sistemasIni();
// The start-up folder sistemasIni() looks in; the program sets it together with
// GLO.RUTAPROG. Until set, the current folder.
void setStartupFolder(const QString &folder);
QString startupFolder();
extern const QString kSeccionSistemas;   // "Sistemas"
extern const QString kSeccionBaseDatos;  // "BaseDatos"
extern const QString kSeccionInstalacion;// "Instalacion"

} // namespace qz
