// The enlarged photo of the employee in the PER buffer: the image named by PER.FOTO,
// or the photo folder's "NoFoto.bmp" when there is none or it cannot be read.
#include "data/Globals.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Window.h"
#include "zundaril/Lookups.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::zundaril {

namespace {

QString photoFolder()
{
    return clip(RutaFotos).isEmpty() ? clip(GLO.RUTA) + QStringLiteral("/FOTOS/") : clip(RutaFotos);
}

} // namespace

QString photoFilePath(const QString &foto)
{
    const QString f = clip(foto);
    if (f.isEmpty() || f.contains(QLatin1Char('/')) || f.contains(QLatin1Char('\\')))
        return f;
    if (f == QLatin1String(".") || f == QLatin1String(".."))
        return {}; // names no file inside the folder
    return QDir(photoFolder()).filePath(f);
}

QPixmap employeePhoto(const QString &foto)
{
    QPixmap p;
    if (!clip(foto).isEmpty())
        p.load(photoFilePath(foto));
    if (p.isNull())
        p.load(QDir(photoFolder()).filePath(QStringLiteral("NoFoto.bmp")));
    return p;
}

namespace {

class PhotoWindow : public ui::Window {
public:
    PhotoWindow() : ui::Window(QStringLiteral("MUESTRAFOTO"))
    {
        setWindowTitle(QStringLiteral("Foto del integrante"));
        auto *layout = new QVBoxLayout(this);
        auto *name = new QLabel(clip(PER.FICHA) + QStringLiteral("  ") + clip(PER.APENOM), this);
        name->setObjectName(QStringLiteral("integrante"));
        layout->addWidget(name);
        image_ = new QLabel(this);
        image_->setObjectName(QStringLiteral("foto"));
        image_->setToolTip(QStringLiteral("Foto del integrante"));
        image_->setAccessibleName(image_->toolTip());
        image_->setAlignment(Qt::AlignCenter);
        image_->setMinimumSize(320, 320);
        const QPixmap p = employeePhoto(PER.FOTO);
        if (!p.isNull())
            image_->setPixmap(p.scaled(480, 480, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(image_, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *close = new QPushButton(QStringLiteral("&Cerrar"), this);
        close->setAutoDefault(false);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }

private:
    QLabel *image_ = nullptr;
};

} // namespace

void MUESTRAFOTO()
{
    // A view: it reads the buffer and changes nothing; the caller's request stays.
    const int savedRequest = GlobalRequest;
    GlobalRequest = NoRequest;
    PhotoWindow w;
    w.run();
    GlobalRequest = savedRequest;
    GlobalResponse = RequestCompleted;
}

} // namespace qz::zundaril
