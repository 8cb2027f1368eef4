// Every window procedure of the program, opened on the 1366x768 screen the tests run
// on: the window lies on the screen with the frame a window manager adds, and so does
// every button of every tab page; every column of its lists shows where they fit, its
// values stand beside their prompts, and no unnamed, disabled bar takes its width; it
// opens on a field under a Spanish title, and each of its entries is named by its prompt;
// a screen reader finds every control under a name of its own, and Tab reaches what a
// clerk types in (each list's locator from its list) and passes over what is only shown.
#include "UiTest.h"

#include "app/AppFixture.h"
#include "app/Program.h"
#include "ui/Browse.h"
#include "ui/Procedures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <functional>

namespace {

using qz::ui::TestSeam;
using qz::ui::Window;

QString nameOf(const QAbstractButton *b)
{
    if (!b->text().isEmpty())
        return Window::withoutAmpersand(b->text());
    return b->objectName().isEmpty() ? b->toolTip() : b->objectName();
}

// What `check` finds on the window, every page of its tab sheets shown in turn.
QStringList everyPage(Window &w, const std::function<QStringList()> &check)
{
    QStringList out;
    const auto add = [&] {
        for (const QString &p : check())
            if (!out.contains(p))
                out << p;
    };
    add();
    for (QTabWidget *sheet : w.findChildren<QTabWidget *>()) {
        if (!sheet->isVisible())
            continue;
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            add();
        }
    }
    return out;
}

// What of the window lies outside the screen.
QStringList outside(Window &w)
{
    QStringList out;
    const QRect screen = w.screen()->geometry();
    if (!screen.contains(w.frameGeometry()))
        out << QStringLiteral("la ventana %1x%2").arg(w.frameGeometry().width()).arg(w.frameGeometry().height());
    // Under a window manager its frame comes around the window (openbox: some 30 px of
    // title bar and borders), which the offscreen platform does not draw.
    const QSize framed = w.size() + QSize(Window::kFrameWidth, Window::kFrameHeight);
    if (framed.width() > screen.width() || framed.height() > screen.height())
        out << QStringLiteral("la ventana con su marco %1x%2").arg(framed.width()).arg(framed.height());
    return out + everyPage(w, [&] {
        QStringList off;
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (!b->isVisible())
                continue;
            // A button inside a scrolled area is reached by scrolling: the area must show.
            const QWidget *shown = b;
            for (const QWidget *p = b->parentWidget(); p && p != &w; p = p->parentWidget())
                if (qobject_cast<const QAbstractScrollArea *>(p))
                    shown = p;
            const QRect r(shown->mapToGlobal(QPoint(0, 0)), shown->size());
            if (!screen.contains(r))
                off << nameOf(b);
        }
        return off;
    });
}

// Lists that show fewer than five rows; in the program's lists, key columns (the list's
// order, its locator) cut or out of view, a column wider than its cells for its
// heading's sake while another column's text is cut, and columns beyond the list's
// edge where every column's cells would fit in it.
QStringList crampedLists(Window &w)
{
    QStringList out;
    for (QAbstractItemView *v : w.findChildren<QAbstractItemView *>()) {
        if (!v->isVisible() || qobject_cast<const QHeaderView *>(v) || v->window() != &w)
            continue;
        const auto *table = qobject_cast<const QTableView *>(v);
        const int line = table ? table->verticalHeader()->defaultSectionSize() : v->sizeHintForRow(0);
        const int rows = v->viewport()->height() / std::max(1, line);
        const QString name = v->objectName() == QLatin1String("browseList") ? v->parentWidget()->objectName()
                                                                           : v->objectName();
        if (rows < 5)
            out << QStringLiteral("lista de %1 filas (%2)").arg(rows).arg(name);
    }
    for (qz::ui::Browse *b : w.findChildren<qz::ui::Browse *>()) {
        if (!b->isVisible() || b->rowCount() == 0)
            continue;
        const QTableView *v = b->view();
        const QHeaderView *h = v->horizontalHeader();
        const int room = v->viewport()->width();
        const auto heading = [&](int c) { return v->model()->headerData(c, Qt::Horizontal).toString(); };
        const QAbstractItemView *items = v; // the view answers its cells' width as any item view
        const auto cells = [&](int c) { return items->sizeHintForColumn(c) - 3; }; // with its margins, less the grid
        const auto cut = [&](int c) { return h->sectionSize(c) < cells(c); };
        const auto inView = [&](int c) {
            return h->sectionViewportPosition(c) >= 0 && h->sectionViewportPosition(c) + h->sectionSize(c) <= room + 1;
        };
        int allCells = 0, last = -1;
        QStringList cutText;
        for (int c = 0; c < h->count(); ++c) {
            if (v->isColumnHidden(c))
                continue;
            last = c;
            allCells += std::max(cells(c) + 3, h->minimumSectionSize());
            if (cut(c))
                cutText << heading(c);
        }
        for (int c : b->keyColumns())
            if (!v->isColumnHidden(c) && (cut(c) || !inView(c)))
                out << QStringLiteral("columna clave \"%1\" (%2)").arg(heading(c), b->objectName());
        for (int c = 0; c < h->count() && !cutText.isEmpty(); ++c)
            if (!v->isColumnHidden(c) && c != last && h->sectionSize(c) > std::max(cells(c) + 6, h->minimumSectionSize())
                && h->sectionSizeHint(c) > cells(c) + 6)
                out << QStringLiteral("columna \"%1\" más ancha que lo que muestra, con \"%2\" cortada (%3)")
                           .arg(heading(c), cutText.join(QStringLiteral("\", \"")), b->objectName());
        for (int c = 0; c < h->count() && allCells <= room; ++c)
            if (!v->isColumnHidden(c) && !inView(c))
                out << QStringLiteral("columna \"%1\" fuera de la lista (%2)").arg(heading(c), b->objectName());
    }
    return out;
}

// Disabled, empty entries that nothing names (no prompt, no tip saying what they take,
// not off with a titled group around them) and that take half the window's width: a
// bar that does nothing.
QStringList deadControls(Window &w)
{
    QStringList out;
    QSet<const QWidget *> named;
    for (const QLabel *l : w.findChildren<QLabel *>())
        if (l->buddy())
            named << l->buddy();
    const auto inTitledGroup = [&w](const QWidget *c) {
        for (const QWidget *p = c->parentWidget(); p && p != &w; p = p->parentWidget())
            if (const auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().isEmpty() && !g->isEnabled())
                return true;
        return false;
    };
    for (QWidget *c : w.findChildren<QWidget *>()) {
        if (!c->isVisible() || c->isEnabled() || named.contains(c) || !c->toolTip().isEmpty()
            || c->width() < w.width() / 2 || inTitledGroup(c))
            continue;
        const auto *entry = qobject_cast<const QLineEdit *>(c);
        const auto *box = qobject_cast<const QComboBox *>(c);
        if (entry && qobject_cast<const QComboBox *>(entry->parentWidget()))
            continue; // a drop list's own entry: the drop list counts
        if ((entry && entry->text().isEmpty()) || (box && box->currentText().isEmpty()))
            out << QStringLiteral("control inútil %1 (%2 px)").arg(c->objectName()).arg(c->width());
    }
    return out;
}

// Prompts ("Sueldo:") whose column of a grid is much wider than what it holds: the
// value stands far from its prompt.
QStringList farValues(Window &w)
{
    QStringList out;
    for (QGridLayout *g : w.findChildren<QGridLayout *>()) {
        if (!g->parentWidget() || !g->parentWidget()->isVisible())
            continue;
        for (int i = 0; i < g->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            g->getItemPosition(i, &row, &column, &rows, &columns);
            const auto *prompt = qobject_cast<const QLabel *>(g->itemAt(i)->widget());
            if (columns != 1 || !prompt || !prompt->isVisible() || !prompt->text().trimmed().endsWith(QLatin1Char(':')))
                continue;
            int widest = 0;
            for (int k = 0; k < g->count(); ++k) {
                int r = 0, c = 0, rs = 0, cs = 0;
                g->getItemPosition(k, &r, &c, &rs, &cs);
                const QWidget *in = g->itemAt(k)->widget();
                if (c == column && cs == 1 && (!in || in->isVisible()))
                    widest = std::max(widest, g->itemAt(k)->sizeHint().width());
            }
            const int gap = g->cellRect(row, column).width() - widest;
            if (gap > 40)
                out << QStringLiteral("\"%1\" a %2 px de su valor").arg(prompt->text()).arg(gap);
        }
    }
    return out;
}

// Required marks that show no picture: the program's images must be found wherever it runs.
QStringList blankMarks(Window &w)
{
    QStringList out;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->toolTip() == QStringLiteral("Requerido") && l->pixmap().isNull())
            out << (l->objectName().isEmpty() ? QStringLiteral("Requerido") : l->objectName());
    return out;
}

// The captions the program's own windows carry although they read like a procedure's
// name: they are the system's texts.
const QStringList kOwnCaptions = {
    QStringLiteral("SelectTipoNomina"), QStringLiteral("SelectQzNomGti"), QStringLiteral("Auditoria_Brw"),
    QStringLiteral("BrowseSQLConnect"), QStringLiteral("UpdateSQLConnect"), QStringLiteral("SelectQzNomCar"),
    QStringLiteral("SelectQzNomCat"), QStringLiteral("SelectQzNomPro"), QStringLiteral("SelectQzNomMpe"),
    QStringLiteral("SelectQzNomNac"), QStringLiteral("SelectTipoLiq"), QStringLiteral("SelectQzNomGua"),
    QStringLiteral("SelectQzNomPat"),
};

// A title that is a procedure's name rather than a caption ("SELECCIONARPERSONAL",
// "ADVSEARCH", "ExcelSelecNom").
bool procedureLike(const QString &title)
{
    if (kOwnCaptions.contains(title))
        return false;
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_:]+$"));
    static const QRegularExpression joined(QStringLiteral("[a-z][A-Z]|[_:]"));
    return qz::ui::hasProcedure(title)
        || (word.match(title).hasMatch() && (joined.match(title).hasMatch() || (title.size() > 1 && title == title.toUpper())));
}

// The controls a clerk types or chooses a value in.
bool isEntry(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    const bool part = qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p);
    return (w->focusPolicy() & Qt::TabFocus)
        && ((qobject_cast<const QLineEdit *>(w) && !part) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QTextEdit *>(w));
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// A value shown to be read, not typed over.
bool isReadOnlyValue(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    return false;
}

// A prompt's name, or where several entries share it the prompt with their number
// ("Concepto 3:").
bool namedBy(const QString &name, const QString &prompt)
{
    if (name == prompt)
        return true;
    const bool closes = prompt.endsWith(QLatin1Char(':')) || prompt.endsWith(QLatin1Char('?'));
    const QString stem = closes ? prompt.chopped(1) : prompt;
    const QRegularExpression numbered(QLatin1Char('^') + QRegularExpression::escape(stem) + QStringLiteral(" [0-9]+")
                                      + QRegularExpression::escape(closes ? prompt.right(1) : QString())
                                      + QLatin1Char('$'));
    return numbered.match(name).hasMatch();
}

bool saysSomething(const QString &t)
{
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// What a screen reader meets on the window: a button named by its own text (a choice
// may have its row's prompt before it), a value shown beside a prompt read as the value,
// no control that takes the focus or shows a value without a name, no two entries or
// choices of one window named alike, a drop list's own line named as the drop list, and
// a Tab chain that passes over the values shown read-only and goes from each list to its
// locator, whose prompt has an Alt letter.
QStringList unreadable(Window &w)
{
    QStringList out;
    QSet<QWidget *> shown;
    out += everyPage(w, [&] {
        QStringList found;
        for (QWidget *c : w.findChildren<QWidget *>())
            if (c->isVisible())
                shown.insert(c);
        const QList<QWidget *> chain = w.tabChain();
        for (QWidget *c : chain)
            if (isReadOnlyValue(c))
                found << QStringLiteral("valor de solo lectura en la cadena de Tab: ") + c->objectName();
        for (qz::ui::Browse *b : w.findChildren<qz::ui::Browse *>()) {
            QLineEdit *locator = b->locator();
            if (!locator->isVisible() || !locator->isEnabled() || locator->isReadOnly())
                continue;
            const qsizetype list = chain.indexOf(b->view());
            if (list < 0 || chain.value(list + 1) != locator)
                found << QStringLiteral("localizador fuera de Tab desde su lista (%1)").arg(b->objectName());
            for (QLabel *l : w.findChildren<QLabel *>())
                if (l->buddy() == locator && Window::withoutAmpersand(l->text()) == l->text())
                    found << QStringLiteral("\"%1\" sin letra Alt").arg(l->text());
        }
        return found;
    });
    QHash<QString, QWidget *> entries;
    for (QWidget *c : std::as_const(shown)) {
        const QString name = accessibleName(c);
        const QString where = QStringLiteral("%1 (%2)").arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()));
        auto *b = qobject_cast<QAbstractButton *>(c);
        const QString text = b ? Window::withoutAmpersand(b->text()).trimmed() : QString();
        if (b && saysSomething(text) && name != text && !(b->isCheckable() && name.endsWith(QLatin1Char(' ') + text)))
            out << QStringLiteral("botón \"%1\" llamado \"%2\"").arg(text, name);
        if (auto *l = qobject_cast<QLabel *>(c))
            if (auto *value = qobject_cast<QLabel *>(l->buddy());
                value && saysSomething(value->text()) && accessibleName(value) != value->text())
                out << QStringLiteral("valor \"%1\" junto a \"%2\" llamado \"%3\"")
                           .arg(value->text(), l->text(), accessibleName(value));
        if (auto *box = qobject_cast<QComboBox *>(c); box && box->lineEdit() && accessibleName(box->lineEdit()) != name)
            out << QStringLiteral("texto de %1 llamado \"%2\"").arg(where, accessibleName(box->lineEdit()));
        const QWidget *p = c->parentWidget();
        const bool part = qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractScrollArea *>(p) || (p && qobject_cast<const QAbstractScrollArea *>(p->parentWidget()));
        const bool value = isReadOnlyValue(c);
        // A control whose focus goes to another (a tab sheet to its strip) is named there.
        if (part || c->focusProxy() || !((c->focusPolicy() & Qt::TabFocus) || value))
            continue;
        if (name.trimmed().isEmpty() && c->isEnabled())
            out << QStringLiteral("sin nombre: ") + where;
        if (value || !(isEntry(c) || (b && b->isCheckable())))
            continue;
        if (QWidget *twin = entries.value(name); twin && !name.isEmpty())
            out << QStringLiteral("\"%1\" nombra a %2 y a %3").arg(name, twin->objectName(), c->objectName());
        entries.insert(name, c);
    }
    return out;
}

class ScreenFitTest : public apptest::FrameTest {
protected:
    // Opens every window procedure of the program on a database with one employee;
    // `inspect` looks at each window that opens (also those a procedure opens as it
    // starts) before it is closed. The windows opened, in order.
    QStringList openEveryWindow(const std::function<void(Window &)> &inspect)
    {
        prepare(1);
        apptest::useType(1);
        apptest::addEmployee(QStringLiteral("1"), QStringLiteral("Fijo"), QStringLiteral("Activo"), 0);
        {
            // A name as long as clerks meet: the lists' name columns must show it.
            qz::data::Table per(qz::PER);
            qz::PER.clear();
            qz::PER.FICHA = QStringLiteral("1");
            EXPECT_TRUE(per.fetch(qz::QZNOMPER::KEYPER03));
            qz::PER.APELLIDOS = QStringLiteral("Rodríguez de la Santísima Trinidad");
            qz::PER.NOMBRES = QStringLiteral("Luisa Fernanda del Carmen");
            qz::PER.APENOM = qz::PER.APELLIDOS + QStringLiteral(", ") + qz::PER.NOMBRES;
            EXPECT_TRUE(per.put()) << per.errorText().toStdString();
        }
        qz::app::registerAppProcedures();
        QStringList names = qz::ui::registeredProcedures();
        names.sort();
        // The frame is the program itself; the splash windows close on their own.
        for (const char *skip : {"Main_Personal"})
            names.removeAll(QLatin1String(skip));
        QStringList opened;
        for (const QString &name : names) {
            TestSeam::clear();
            for (int i = 0; i < 8; ++i)
                TestSeam::onOpen(QStringLiteral("*"), [&](Window &w) {
                    inspect(w);
                    w.reject();
                });
            qz::GLO.CODUSER = QStringLiteral("TEST");
            qz::GLO.CODTIP = 1;
            qz::GLO.NOMTIP = QStringLiteral("Semanal");
            qz::GlobalRequest = qz::InsertRecord;
            qz::GlobalResponse = qz::NoResponse;
            qz::ui::callProcedure(name);
            opened << TestSeam::openedWindows();
        }
        TestSeam::clear();
        return opened;
    }
};

// The suite runs it on the laptop screen (1366x768) and once more on the smallest
// screen the program is made for (--qz-screen=1024x768).
TEST_F(ScreenFitTest, EveryWindowFitsTheScreenWithItsColumnsPromptsAndRequiredMarksShown)
{
    const QByteArray size = qEnvironmentVariableIsSet("QZ_TEST_SCREEN") ? qgetenv("QZ_TEST_SCREEN") : "1366x768";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()), size);
    std::cout << "screen " << size.toStdString() << "\n";
    QStringList failing, unmarked, misplaced;
    const QStringList opened = openEveryWindow([&](Window &w) {
        for (const QString &p : outside(w))
            failing << w.procedureName() + QStringLiteral(": ") + p;
        for (const QString &p : everyPage(w, [&] { return crampedLists(w) + deadControls(w) + farValues(w); }))
            misplaced << w.procedureName() + QStringLiteral(": ") + p;
        if (!blankMarks(w).isEmpty())
            unmarked << w.procedureName();
    });
    std::cout << "windows opened: " << opened.size() << "\n";
    EXPECT_TRUE(failing.isEmpty()) << "outside the screen:\n  " << failing.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(misplaced.isEmpty()) << "lists, prompts and bars:\n  " << misplaced.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << "required marks without their picture: " << unmarked.join(QStringLiteral(", ")).toStdString();
}

// What a clerk meets as a window opens, from the keyboard or through a screen reader:
// the cursor in a field (never on a tab strip), a Spanish title (no procedure's name),
// and each entry named by its prompt: the label tied to it, or where it has none a
// name of its own (its tip), never the value it holds.
TEST_F(ScreenFitTest, EveryWindowOpensOnAFieldUnderASpanishTitleWithItsEntriesNamedByTheirPrompts)
{
    QStringList onStrip, untitled, unnamed;
    const QStringList opened = openEveryWindow([&](Window &w) {
        const QString where = w.procedureName() + QStringLiteral(": ");
        QWidget *focus = QApplication::focusWidget();
        if (qobject_cast<QTabBar *>(focus) && qobject_cast<QTabWidget *>(focus->parentWidget()))
            onStrip << w.procedureName();
        const QString title = w.windowTitle().trimmed();
        const bool framed = !(w.windowFlags() & Qt::FramelessWindowHint);
        if (framed && (title.isEmpty() || title.contains(QLatin1Char('&')) || procedureLike(title)))
            untitled << where + QLatin1Char('"') + title + QLatin1Char('"');
        QHash<const QWidget *, QString> prompts;
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy())
                prompts.insert(l->buddy(), Window::withoutAmpersand(l->text()).trimmed());
        for (QWidget *e : w.findChildren<QWidget *>()) {
            if (!isEntry(e))
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(e);
            const QString name = a ? a->text(QAccessible::Name) : QString();
            const QString value = a ? a->text(QAccessible::Value) : QString();
            const auto prompt = prompts.constFind(e);
            if (prompt != prompts.cend() ? !namedBy(name, *prompt) : name.isEmpty() || name == value)
                unnamed << where + e->objectName() + QStringLiteral(" named \"") + name + QStringLiteral("\" (prompt \"")
                        + prompts.value(e) + QStringLiteral("\")");
        }
    });
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(onStrip.isEmpty()) << "open on a tab strip: " << onStrip.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(untitled.isEmpty()) << "titles:\n  " << untitled.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(unnamed.isEmpty()) << "entries:\n  " << unnamed.join(QStringLiteral("\n  ")).toStdString();
}

TEST_F(ScreenFitTest, EveryWindowNamesEachControlOnceAndTabPassesOverValuesToRead)
{
    QStringList faults;
    const QStringList opened = openEveryWindow([&](Window &w) {
        for (const QString &p : unreadable(w))
            faults << w.procedureName() + QStringLiteral(": ") + p;
    });
    ASSERT_FALSE(opened.isEmpty());
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
