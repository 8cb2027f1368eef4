#include "personnel/EmployeePhoto.h"

#include "data/Globals.h"
#include "platform/Strings.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextStream>

namespace qz::personnel {

namespace {

PhotoChooser &chooser()
{
    static PhotoChooser c;
    return c;
}

const QString kProgram = QStringLiteral("Velmiro.exe");

} // namespace

QString photoFolder()
{
    return QDir(clip(GLO.RUTA)).filePath(QStringLiteral("FOTOS")) + QLatin1Char('/');
}

std::optional<QString> photoFileFor(const QString &ficha, const QString &folder)
{
    const QString number = clip(ficha);
    for (const QChar c : number)
        if (c == u'/' || c == u'\\' || c == u':' || c == u',' || c.category() == QChar::Other_Control)
            return std::nullopt;
    if (number.isEmpty() || number.contains(QStringLiteral("..")))
        return std::nullopt;
    const QString path = QDir(folder).filePath(QStringLiteral("I") + number + QStringLiteral(".bmp"));
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QDir(folder).absolutePath()))
        return std::nullopt;
    return path;
}

TomarFotoResult tomarFoto(const QString &ficha)
{
    TomarFotoResult r;
    const QString folder = photoFolder();
    const std::optional<QString> file = photoFileFor(ficha, folder);
    if (!file) {
        r.outcome = TomarFotoResult::BadNumber;
        return r;
    }
    QDir().mkpath(folder);
    const QString resultFile = QDir(clip(GLO.RUTAPROG)).filePath(QStringLiteral("NewFoto.txt"));
    QFile::remove(resultFile);
    // One argument: "I", the number, a comma and the folder with one more separator.
    const QString argument = QStringLiteral("I") + clip(ficha) + QLatin1Char(',') + folder + QLatin1Char('/');
    if (!ExternalPrograms::run(kProgram, {argument}, &r.error)) {
        r.outcome = TomarFotoResult::NotStarted;
        return r;
    }
    QFile f(resultFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return r; // no result: the photo stays as it was
    const QString line = clip(QTextStream(&f).readLine().left(255));
    r.outcome = TomarFotoResult::Taken;
    r.foto = line.left(7) == QLatin1String("SinFoto") ? QStringLiteral("NoFoto.bmp") : QFileInfo(*file).fileName();
    return r;
}

std::optional<QString> storedPhoto(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo chosen(path);
    if (QDir::cleanPath(chosen.absolutePath()) == QDir::cleanPath(QDir(photoFolder()).absolutePath())
        && chosen.fileName().size() <= kFotoChars)
        return chosen.fileName();
    if (path.size() > kFotoChars)
        return std::nullopt;
    return path;
}

QString fotoDemasiadoLargaTexto(const QString &path)
{
    return QStringLiteral("La ruta de la imagen tiene más de %1 caracteres y no puede guardarse:|%2|Copie la imagen a la "
                          "carpeta de fotos (%3) y selecciónela allí.")
        .arg(kFotoChars)
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(photoFolder()));
}

QString choosePhotoFile(const QString &startFolder)
{
    if (chooser())
        return chooser()(startFolder);
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Seleccionar Foto Empleado"), startFolder,
                                        QStringLiteral("Mapa de Bits (*.BMP *.bmp);;Archivos PCX (*.Pcx *.pcx);;"
                                                       "Archvios Gif (*.Gif *.gif);;Archivos Wmf (*.Wmf *.wmf);;"
                                                       "Archivos Jpg (*.Jpg *.jpg);;Todos (*.*)"));
}

void setPhotoChooser(PhotoChooser c) { chooser() = std::move(c); }

} // namespace qz::personnel
