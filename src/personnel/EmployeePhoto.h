#pragma once
// The employee's photo: the photo folder, the photo program's run and its result
// file, and the choice of an image file.
#include <QString>
#include <functional>
#include <optional>

namespace qz::personnel {

// The photo folder: the data folder followed by "FOTOS" and a separator (RutaFotos).
QString photoFolder();

// "I" + employee number + ".bmp" in the photo folder; nullopt when the number would
// name a file outside it (a separator, "..", a drive or a control character) or would
// split the photo program's argument (a comma).
std::optional<QString> photoFileFor(const QString &ficha, const QString &folder);

// PER.FOTO holds what fits its 80 characters, never a cut path: a photo in the photo
// folder is stored as its file name (zundaril::photoFilePath finds it again, wherever
// the data folder lies); another file by its full path.
constexpr int kFotoChars = 80;
// What to store for a chosen file (empty for none); nullopt when its path does not fit.
std::optional<QString> storedPhoto(const QString &path);
QString fotoDemasiadoLargaTexto(const QString &path);

struct TomarFotoResult {
    enum Outcome { Taken, NotStarted, NoResult, BadNumber } outcome = NoResult;
    QString foto;  // what to store when Taken: the photo's file name in the photo folder
    QString error; // why the program could not be started
};

// Runs the photo program for the employee and waits for it; reads its result file,
// which is removed before the run so that an earlier run's result is never taken for
// this one. "SinFoto" gives the placeholder "NoFoto.bmp" of the folder.
TomarFotoResult tomarFoto(const QString &ficha);

// The file dialog of "Seleccionar Foto Empleado"; empty when cancelled. Tests replace it.
using PhotoChooser = std::function<QString(const QString &startFolder)>;
QString choosePhotoFile(const QString &startFolder);
void setPhotoChooser(PhotoChooser chooser); // nullptr restores the dialog

} // namespace qz::personnel
