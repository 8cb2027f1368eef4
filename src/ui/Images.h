#pragma once
// The program's images (required marks, pictures, icons), shipped inside the program
// as Qt resources. Windows name them as the program always has ("Requerido.gif",
// "Excel.gif", "Qznomina.ico"); the extension is not part of the name.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>

class QLabel;
class QWidget;

namespace qz::ui {

// The image called `name`; a null pixmap when the program has no image of that name.
QPixmap programImage(const QString &name);
QIcon programIcon(const QString &name);

// The style's standard icon `which`, made once for the process: the style reads every
// size of it from its image files each time it is asked, which cost a window showing a
// few of them more than all its other widgets.
QIcon standardIcon(QStyle::StandardPixmap which);

// A label showing image `name`, `tip` as its tip and accessible description, and as its
// accessible name too (it shows nothing else).
QLabel *imageLabel(QWidget *parent, const QString &name, const QString &tip, const QString &objectName = {});

// The mark beside a required field: "Requerido.gif", tip "Requerido". Every window
// marks its required fields with it.
QLabel *requiredMark(QWidget *parent, const QString &objectName = QStringLiteral("requerido"));

} // namespace qz::ui
