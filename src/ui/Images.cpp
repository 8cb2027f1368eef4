#include "ui/Images.h"

#include "ui/Window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QLabel>

#include <utility>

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

QIcon standardIcon(QStyle::StandardPixmap which)
{
    // By style too: a style set later gives its own icons.
    static QHash<std::pair<const QStyle *, int>, QIcon> made;
    QStyle *style = QApplication::style();
    auto it = made.find({style, int(which)});
    if (it == made.end())
        it = made.insert({style, int(which)}, style->standardIcon(which));
    return *it;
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
