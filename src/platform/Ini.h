#pragma once
// INI files with the system's rules: a missing key reads its default,
// numbers are stored as text and a blank reads as 0.
#include <QString>

namespace qz {

class IniFile {
public:
    explicit IniFile(QString path);
    const QString &path() const { return path_; }
    QString read(const QString &section, const QString &key, const QString &def = QStringLiteral(" ")) const;
    // Text read with a blank default, converted to a number (blank or non-numeric: 0).
    qint64 readNumber(const QString &section, const QString &key, qint64 def = 0) const;
    bool write(const QString &section, const QString &key, const QString &value);
    bool contains(const QString &section, const QString &key) const;

private:
    QString path_;
};

// Sistemas.ini in the start-up folder GLO.RUTAPROG.
IniFile sistemasIni();
extern const QString kSeccionSistemas;   // "Sistemas"
extern const QString kSeccionBaseDatos;  // "BaseDatos"
extern const QString kSeccionInstalacion;// "Instalacion"

} // namespace qz
