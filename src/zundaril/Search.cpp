#include "zundaril/Search.h"

#include "data/Globals.h"
#include "platform/Strings.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qz::zundaril {

namespace {
constexpr int kSearchWidth = 30; // GLO.CAMPOINFO
}

QString searchPattern(const QString &typed)
{
    QString t = clip(typed.left(kSearchWidth));
    if (t.isEmpty())
        return QStringLiteral("*");
    if (t.contains(QLatin1Char('*')))
        return t;
    qsizetype lead = 0;
    while (lead < t.size() && t.at(lead) == QLatin1Char(' '))
        ++lead;
    t = t.mid(lead);
    if (t.size() < kSearchWidth)
        t += QLatin1Char('*');
    return t;
}

SearchBox::SearchBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumContentsLength(kSearchWidth);
    lineEdit()->setMaxLength(kSearchWidth);
    // The box keeps the focus and hands keys to its entry: watch both.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (armed_)
            run();
    });
}

void SearchBox::reload()
{
    clear();
    addItems(GLO.COLABUSCAR);
    setCurrentIndex(-1);
    setEditText(QString());
}

void SearchBox::run()
{
    armed_ = false;
    const QString pattern = searchPattern(currentText());
    GLO.CAMPOINFO = pattern;
    GLO.COLABUSCAR.append(pattern);
    clear();
    addItems(GLO.COLABUSCAR);
    setCurrentIndex(-1);
    setEditText(pattern);
    emit searched(pattern);
}

bool SearchBox::eventFilter(QObject *o, QEvent *e)
{
    if (o == this || o == lineEdit()) {
        if (e->type() == QEvent::FocusIn) {
            armed_ = true;
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Escape) {
                armed_ = false;
                emit escaped();
                return true;
            }
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && armed_) {
                run();
                return true;
            }
        }
    }
    return QComboBox::eventFilter(o, e);
}

} // namespace qz::zundaril
