#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPointer>

namespace qz::ui {

namespace {

const char *const kListButtonsName = "qzListButtons";

struct ListButtons : QObject {
    using QObject::QObject;
    QPointer<QAbstractButton> insert, change, remove;
};

QString captionFor(int key)
{
    switch (key) {
    case Qt::Key_Insert: return QStringLiteral("Agregar");
    case Qt::Key_Delete: return QStringLiteral("Borrar");
    default: return QStringLiteral("Modificar");
    }
}

bool isUpdateCaption(const QString &text)
{
    const QString t = Window::withoutAmpersand(text).trimmed();
    for (int key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return})
        if (t.compare(captionFor(key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The nearest container around the list holding update buttons, and its button of
// that caption (the visible one when it holds several).
QAbstractButton *nearestButton(QAbstractItemView *list, const QString &caption)
{
    for (QWidget *level = list->parentWidget(); level; level = level->parentWidget()) {
        QList<QAbstractButton *> found;
        bool holdsUpdates = false;
        for (QAbstractButton *b : level->findChildren<QAbstractButton *>()) {
            if (list->isAncestorOf(b) || !isUpdateCaption(b->text()))
                continue;
            holdsUpdates = true;
            if (Window::withoutAmpersand(b->text()).trimmed().compare(caption, Qt::CaseInsensitive) == 0)
                found << b;
        }
        if (holdsUpdates) {
            if (found.size() > 1)
                found.removeIf([](QAbstractButton *b) { return !b->isVisible(); });
            return found.size() == 1 ? found.first() : nullptr;
        }
        if (level->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void bindListButtons(QAbstractItemView *list, QAbstractButton *insert, QAbstractButton *change,
                     QAbstractButton *remove)
{
    auto *b = list->findChild<ListButtons *>(QLatin1String(kListButtonsName), Qt::FindDirectChildrenOnly);
    if (!b) {
        b = new ListButtons(list);
        b->setObjectName(QLatin1String(kListButtonsName));
    }
    b->insert = insert;
    b->change = change;
    b->remove = remove;
}

QAbstractButton *listButton(QAbstractItemView *list, int key)
{
    if (auto *b = list->findChild<ListButtons *>(QLatin1String(kListButtonsName), Qt::FindDirectChildrenOnly))
        return key == Qt::Key_Insert ? b->insert.data() : key == Qt::Key_Delete ? b->remove.data() : b->change.data();
    return nearestButton(list, captionFor(key));
}

} // namespace qz::ui
