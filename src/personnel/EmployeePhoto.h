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
// name a file outside it (a separator, "..", a drive or a control character).
std::optional<QString> photoFileFor(const QString &ficha, const QString &folder);

struct TomarFotoResult {
    enum Outcome { Taken, NotStarted, NoResult, BadNumber } outcome = NoResult;
    QString foto;  // the new photo path when Taken (cut to 80 characters)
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
