#include "ui/Images.h"

#include "ui/Window.h"

#include <QFileInfo>
#include <QLabel>

namespace qz::ui {

namespace {
QString resourceOf(const QString &name)
{
    return QStringLiteral(":/imagenes/") + QFileInfo(name).completeBaseName() + QStringLiteral(".png");
}
} // namespace

QPixmap programImage(const QString &name) { return QPixmap(resourceOf(name)); }

QIcon programIcon(const QString &name)
{
    const QPixmap p = programImage(name);
    return p.isNull() ? QIcon() : QIcon(p);
}

QLabel *imageLabel(QWidget *parent, const QString &name, const QString &tip, const QString &objectName)
{
    auto *l = new QLabel(parent);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    l->setPixmap(programImage(name));
    Window::setImageTip(l, tip);
    return l;
}

QLabel *requiredMark(QWidget *parent, const QString &objectName)
{
    return imageLabel(parent, QStringLiteral("Requerido.gif"), QStringLiteral("Requerido"), objectName);
}

} // namespace qz::ui
