#include "platform/Ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "platform/PrintQString.h"

#include <gtest/gtest.h>

using qz::IniFile;

namespace {

// A file as the system keeps it on Windows: CRLF, Windows-1252 text, a Windows
// path, a comment, a list-like value, keys in another case and a second section.
const QByteArray kWindowsFile = "; Configuracion\r\n"
                                "[Sistemas]\r\n"
                                "RutaDatos=C:\\nomina\\Datos\r\n"
                                "Reportes=/home/nomina/reportes\r\n"
                                "Empresa=Compa\xF1\xED" "a Tavrel, S.A.\r\n"
                                "rectext=1\r\n"
                                "Herramientas=\r\n"
                                "CanTMenu=   \r\n"
                                "Convertidor=abc\r\n"
                                "Escala=2.7\r\n"
                                "\r\n"
                                "[BaseDatos]\r\n"
                                "Motor=postgresql\r\n";

class Ini : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Sistemas.ini")); }
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Ini, ReadsWindowsFilesAsTheyStand)
{
    writeFile(kWindowsFile);
    IniFile ini(path());
    EXPECT_EQ(ini.read("Sistemas", "RutaDatos"), QStringLiteral("C:\\nomina\\Datos"));
    EXPECT_EQ(ini.read("Sistemas", "Reportes"), QStringLiteral("/home/nomina/reportes"));
    EXPECT_EQ(ini.read("Sistemas", "Empresa"), QStringLiteral("Compañía Tavrel, S.A."));
    EXPECT_EQ(ini.read("SISTEMAS", "Rectext"), QStringLiteral("1"));
    EXPECT_EQ(ini.read("BaseDatos", "Motor"), QStringLiteral("postgresql"));
    EXPECT_EQ(ini.read("Sistemas", "Motor", "x"), QStringLiteral("x")); // keys belong to their section
}

TEST_F(Ini, MissingKeyReadsItsDefaultAndBlankReadsZero)
{
    writeFile(kWindowsFile);
    IniFile ini(path());
    EXPECT_EQ(ini.read("Sistemas", "TipoNomina", "1"), QStringLiteral("1"));
    EXPECT_EQ(ini.read("Sistemas", "TipoNomina"), QStringLiteral(" "));
    EXPECT_FALSE(ini.contains("Sistemas", "TipoNomina"));
    EXPECT_EQ(ini.readNumber("Sistemas", "TipoNomina", 7), 7);
    EXPECT_EQ(ini.readNumber("Sistemas", "Herramientas", 7), 0);
    EXPECT_EQ(ini.readNumber("Sistemas", "CanTMenu", 7), 0);
    EXPECT_EQ(ini.readNumber("Sistemas", "Convertidor", 7), 0);
    EXPECT_EQ(ini.readNumber("Sistemas", "Rectext"), 1);
    EXPECT_EQ(ini.readNumber("Sistemas", "Escala"), 2);
    EXPECT_EQ(IniFile(dir.filePath("nada.ini")).read("Sistemas", "RutaDatos", "d"), QStringLiteral("d"));
}

TEST_F(Ini, WriteChangesOnlyItsKey)
{
    writeFile(kWindowsFile);
    IniFile ini(path());
    ASSERT_TRUE(ini.write("Sistemas", "Herramientas", "1"));
    ASSERT_TRUE(ini.write("sistemas", "TipoNomina", "12"));
    ASSERT_TRUE(ini.write("Sistemas", "Reportes", "D:\\Reportes Año"));
    EXPECT_EQ(ini.readNumber("Sistemas", "Herramientas"), 1);
    EXPECT_EQ(ini.read("Sistemas", "TipoNomina"), QStringLiteral("12"));
    EXPECT_EQ(ini.read("Sistemas", "Reportes"), QStringLiteral("D:\\Reportes Año"));
    EXPECT_FALSE(ini.contains("BaseDatos", "TipoNomina"));

    // Every other line stays byte for byte, in the file's own encoding and line ends;
    // the new key goes at the end of its own section.
    QByteArray expected = kWindowsFile;
    expected.replace("Herramientas=\r\n", "Herramientas=1\r\n");
    expected.replace("Reportes=/home/nomina/reportes", "Reportes=D:\\Reportes A\xF1o");
    expected.replace("Escala=2.7\r\n", "Escala=2.7\r\nTipoNomina=12\r\n");
    EXPECT_EQ(fileBytes(), expected);
}

TEST_F(Ini, TextWindows1252CannotHoldIsNotLost)
{
    writeFile(kWindowsFile);
    IniFile ini(path());
    ASSERT_TRUE(ini.write("Sistemas", "Reportes", "\\\\servidor\\Łódź"));
    EXPECT_EQ(ini.read("Sistemas", "Reportes"), QStringLiteral("\\\\servidor\\Łódź"));
    EXPECT_EQ(ini.read("Sistemas", "Empresa"), QStringLiteral("Compañía Tavrel, S.A."));
    EXPECT_EQ(ini.read("Sistemas", "RutaDatos"), QStringLiteral("C:\\nomina\\Datos"));
}

TEST_F(Ini, WriteCreatesFileAndSectionAndRefusesLineBreaks)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write("Sistemas", "TipoNomina", "3"));
    ASSERT_TRUE(ini.write("Instalacion", "UsuarioInicial", "ADMIN"));
    EXPECT_EQ(ini.read("Sistemas", "TipoNomina"), QStringLiteral("3"));
    EXPECT_EQ(ini.read("Instalacion", "UsuarioInicial"), QStringLiteral("ADMIN"));

    const QByteArray before = fileBytes();
    EXPECT_FALSE(ini.write("Sistemas", "TipoNomina", "1\r\n[BaseDatos]\r\nMotor=x"));
    EXPECT_FALSE(ini.write("Sistemas", "Clave=x", "1"));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Ini, SistemasIniLivesInTheStartupFolder)
{
    qz::setStartupFolder(dir.path());
    EXPECT_EQ(QDir::cleanPath(qz::sistemasIni().path()), QDir::cleanPath(path()));
    qz::setStartupFolder(QString());
    EXPECT_EQ(qz::startupFolder(), QDir::currentPath());
}
