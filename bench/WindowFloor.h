#pragma once
// The visible half of a window's floor: what a window showed, taken down as plain data
// (ShownWindow: each visible control's kind, place, text and font, each list's rows as
// texts), and a bare window of plain Qt widgets that shows the same (BareWindow), painted
// once per step. Set beside bench::Replay (the reads), it is the work the clerk sees done
// with nothing of the program: no Window, no Browse, no delegate of ours, no data layer.
//
// A window's step is keys sent as a clerk's (QTest's key clicks, through the
// application's shortcuts and event filters) followed by settle(): the layout and paint
// events the step posted run before the step is over, as they do before the clerk's next
// key.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "EngineFloor.h"

#include <map>
#include <memory>
#include <vector>

namespace bench {

// Runs what the last step posted (layout requests, updates, the paint of every widget
// marked dirty): the window as the clerk next sees it.
inline void settle() { QCoreApplication::processEvents(); }

// A clerk's key: a key with its modifiers, or a character typed (its key is the
// character's own).
struct Key {
    int key = 0;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    char text = 0;
};
using Keys = std::vector<Key>;

// `text` typed, character by character.
inline Keys typed(const QString &text)
{
    Keys out;
    for (const QChar c : text)
        out.push_back({0, Qt::NoModifier, c.toLatin1()});
    return out;
}

// `k` on the widget with the focus, as from the keyboard (the application's shortcuts
// and event filters see it), then settle().
inline void press(const Key &k)
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    if (w) {
        if (k.text)
            QTest::keyClick(w, k.text, k.mods);
        else
            QTest::keyClick(w, Qt::Key(k.key), k.mods);
    }
    settle();
}

// Counts the paint events of the widgets it watches (a list's viewport): how many times
// a step painted them.
class PaintCounter : public QObject {
public:
    void watch(QWidget *w) { w->installEventFilter(this); }
    int take()
    {
        const int n = count_;
        count_ = 0;
        return n;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// One cell as a list showed it.
struct ShownCell {
    QString text;
    QVariant foreground, background, check;
    bool operator==(const ShownCell &) const = default;
};

// A list as shown: its size, its columns' widths, its rows' texts and colours.
struct ShownTable {
    QSize viewport;
    QFont font;
    bool fontSet = false;
    int rowHeight = 0;
    bool horizontalHeader = true, verticalHeader = false, grid = true, wordWrap = false, stretchLast = false;
    Qt::ScrollBarPolicy vPolicy = Qt::ScrollBarAsNeeded, hPolicy = Qt::ScrollBarAsNeeded;
    std::vector<int> widths;
    std::vector<bool> hidden;
    QStringList headings;
    std::vector<QVariant> alignment; // by column
    std::vector<std::vector<ShownCell>> rows;
    int current = -1;
};

inline ShownTable shownTable(const QTableView *v)
{
    ShownTable t;
    const QAbstractItemModel *m = v->model();
    t.viewport = v->viewport()->size();
    t.font = v->font();
    t.fontSet = v->testAttribute(Qt::WA_SetFont);
    t.rowHeight = v->verticalHeader()->defaultSectionSize();
    t.horizontalHeader = !v->horizontalHeader()->isHidden();
    t.verticalHeader = !v->verticalHeader()->isHidden();
    t.grid = v->showGrid();
    t.wordWrap = v->wordWrap();
    t.stretchLast = v->horizontalHeader()->stretchLastSection();
    t.vPolicy = v->verticalScrollBarPolicy();
    t.hPolicy = v->horizontalScrollBarPolicy();
    if (!m)
        return t;
    const int columns = m->columnCount(), rows = m->rowCount();
    for (int c = 0; c < columns; ++c) {
        t.widths.push_back(v->columnWidth(c));
        t.hidden.push_back(v->isColumnHidden(c));
        t.headings << m->headerData(c, Qt::Horizontal).toString();
        t.alignment.push_back(rows > 0 ? m->data(m->index(0, c), Qt::TextAlignmentRole) : QVariant());
    }
    for (int r = 0; r < rows; ++r) {
        std::vector<ShownCell> row;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex i = m->index(r, c);
            row.push_back({m->data(i).toString(), m->data(i, Qt::ForegroundRole), m->data(i, Qt::BackgroundRole),
                           m->data(i, Qt::CheckStateRole)});
        }
        t.rows.push_back(std::move(row));
    }
    t.current = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
    return t;
}

// One visible control of a window, as plain data.
struct ShownWidget {
    enum Kind { Label, Button, ToolButton, Check, Radio, LineEdit, PlainText, Combo, GroupBox, TabBar, TabWidget,
                ScrollBar, Table, Frame };
    quintptr id = 0; // the control it was, to follow it from step to step
    Kind kind = Frame;
    QRect geometry; // in the window
    QString text;
    QStringList items; // a combo's, a tab bar's
    int current = -1;
    bool checked = false, enabled = true;
    QFont font;
    bool fontSet = false;
    QColor colour; // of a control styled by a style sheet: its text's colour
    QPixmap pixmap;
    QIcon icon;
    QSize iconSize;
    ShownTable table;
};

// What a window showed: its size and every visible control, in creation order.
struct ShownWindow {
    QSize size;
    QString title;
    std::vector<ShownWidget> widgets;
    // The widget shown as kind Table whose rows are the window's list (-1 when none).
    int tableIndex(quintptr id) const
    {
        for (size_t i = 0; i < widgets.size(); ++i)
            if (widgets[i].id == id)
                return int(i);
        return -1;
    }
};

// Takes down what `window` shows now. The parts of a composite control (a list's
// headers and scroll bars, a combo's line, a spin box's line, a tab sheet's bar) are
// its own, not counted apart.
inline ShownWindow shownWindow(QWidget *window)
{
    ShownWindow out;
    out.size = window->size();
    out.title = window->windowTitle();
    const auto insideComposite = [window](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p)
                || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p))
                return true;
        return qobject_cast<const QTabWidget *>(w->parentWidget()) && qobject_cast<const QTabBar *>(w);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || insideComposite(w))
            continue;
        ShownWidget s;
        s.id = quintptr(w);
        s.geometry = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        s.enabled = w->isEnabled();
        s.font = w->font();
        s.fontSet = w->testAttribute(Qt::WA_SetFont);
        if (!w->styleSheet().isEmpty())
            s.colour = w->palette().color(w->foregroundRole());
        if (auto *v = qobject_cast<QTableView *>(w)) {
            s.kind = ShownWidget::Table;
            s.table = shownTable(v);
        } else if (qobject_cast<QAbstractItemView *>(w)) {
            continue; // no other kind of list in these windows
        } else if (auto *t = qobject_cast<QTabWidget *>(w)) {
            s.kind = ShownWidget::TabWidget;
            for (int i = 0; i < t->count(); ++i)
                s.items << t->tabText(i);
            s.current = t->currentIndex();
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            s.kind = ShownWidget::TabBar;
            for (int i = 0; i < t->count(); ++i)
                s.items << t->tabText(i);
            s.current = t->currentIndex();
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            s.kind = ShownWidget::LineEdit;
            s.text = e->text();
        } else if (auto *e = qobject_cast<QAbstractSpinBox *>(w)) {
            s.kind = ShownWidget::LineEdit;
            s.text = e->text();
        } else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) {
            s.kind = ShownWidget::PlainText;
            s.text = e->toPlainText();
        } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
            s.kind = ShownWidget::PlainText;
            s.text = e->toPlainText();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            s.kind = ShownWidget::Combo;
            for (int i = 0; i < c->count(); ++i)
                s.items << c->itemText(i);
            s.current = c->currentIndex();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            s.kind = qobject_cast<QCheckBox *>(w)      ? ShownWidget::Check
                : qobject_cast<QRadioButton *>(w)      ? ShownWidget::Radio
                : qobject_cast<QToolButton *>(w)       ? ShownWidget::ToolButton
                                                       : ShownWidget::Button;
            s.text = b->text();
            s.checked = b->isChecked();
            s.icon = b->icon();
            s.iconSize = b->iconSize();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            s.kind = ShownWidget::GroupBox;
            s.text = g->title();
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            s.kind = ShownWidget::Label;
            s.text = l->text();
            s.pixmap = l->pixmap();
        } else if (auto *b = qobject_cast<QScrollBar *>(w)) {
            s.kind = ShownWidget::ScrollBar;
            s.current = b->value();
        } else if (auto *f = qobject_cast<QFrame *>(w); f && f->frameShape() != QFrame::NoFrame) {
            s.kind = ShownWidget::Frame;
        } else {
            continue; // a bare container paints nothing
        }
        out.widgets.push_back(std::move(s));
    }
    return out;
}

// "31 labels, 12 buttons, ...": the kinds and numbers of the controls `w` shows.
inline QString describe(const ShownWindow &w)
{
    static const char *const names[] = {"labels", "buttons", "tool buttons", "check boxes", "radio buttons",
                                        "line edits", "text boxes", "combo boxes", "group boxes", "tab bars",
                                        "tab sheets", "scroll bars", "lists", "frames"};
    std::map<int, int> count;
    for (const ShownWidget &s : w.widgets)
        ++count[s.kind];
    QStringList parts;
    for (const auto &[kind, n] : count)
        parts << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(names[kind]));
    int rows = 0;
    for (const ShownWidget &s : w.widgets)
        if (s.kind == ShownWidget::Table)
            rows += int(s.table.rows.size());
    return QStringLiteral("%1x%2: %3 (%4 rows listed)").arg(w.size.width()).arg(w.size.height()).arg(parts.join(QStringLiteral(", "))).arg(rows);
}

// A plain model of strings (and the cells' colours), as a list's rows were shown.
class PlainTableModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(headings_.size());
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        const ShownCell &c = rows_[size_t(i.row())][size_t(i.column())];
        switch (role) {
        case Qt::DisplayRole: return c.text;
        case Qt::ForegroundRole: return c.foreground;
        case Qt::BackgroundRole: return c.background;
        case Qt::CheckStateRole: return c.check;
        case Qt::TextAlignmentRole: return alignment_[size_t(i.column())];
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < headings_.size())
            return headings_[section];
        return QAbstractTableModel::headerData(section, o, role);
    }
    // The rows of `t`: rows added or removed as the count changed, every cell told changed.
    void show(const ShownTable &t)
    {
        if (headings_ != t.headings) {
            beginResetModel();
            headings_ = t.headings;
            alignment_ = t.alignment;
            rows_ = t.rows;
            endResetModel();
            return;
        }
        if (rows_ == t.rows)
            return;
        const int had = int(rows_.size()), has = int(t.rows.size());
        if (has > had) {
            beginInsertRows({}, had, has - 1);
            rows_ = t.rows;
            endInsertRows();
        } else if (has < had) {
            beginRemoveRows({}, has, had - 1);
            rows_.resize(size_t(has));
            endRemoveRows();
        }
        rows_ = t.rows;
        alignment_ = t.alignment;
        if (has > 0)
            emit dataChanged(index(0, 0), index(has - 1, columnCount() - 1));
    }

private:
    QStringList headings_;
    std::vector<QVariant> alignment_;
    std::vector<std::vector<ShownCell>> rows_;
};

// A bare QTableView over a PlainTableModel, at a list's size, showing its rows.
class BareTable {
public:
    explicit BareTable(QWidget *parent) : view(new QTableView(parent))
    {
        view->setModel(&model);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setMinimumSectionSize(1);
    }
    void show(const ShownTable &t)
    {
        if (t.fontSet && view->font() != t.font) {
            QFont f;
            f.fromString(t.font.toString()); // a font of its own, not the program's
            view->setFont(f);
        }
        view->verticalHeader()->setDefaultSectionSize(t.rowHeight);
        view->horizontalHeader()->setVisible(t.horizontalHeader);
        view->verticalHeader()->setVisible(t.verticalHeader);
        view->setShowGrid(t.grid);
        view->setWordWrap(t.wordWrap);
        view->horizontalHeader()->setStretchLastSection(t.stretchLast);
        view->setVerticalScrollBarPolicy(t.vPolicy);
        view->setHorizontalScrollBarPolicy(t.hPolicy);
        model.show(t);
        for (size_t c = 0; c < t.widths.size(); ++c) {
            view->setColumnHidden(int(c), t.hidden[c]);
            if (!t.hidden[c] && view->columnWidth(int(c)) != t.widths[c])
                view->setColumnWidth(int(c), t.widths[c]);
        }
        const QModelIndex current = t.current >= 0 ? model.index(t.current, 0) : QModelIndex();
        if (view->currentIndex() != current) {
            if (current.isValid())
                view->selectionModel()->setCurrentIndex(
                    current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                view->selectionModel()->clear();
        }
    }
    PlainTableModel model;
    QTableView *view;
};

// A window of plain Qt widgets showing what a ShownWindow showed: each control of the
// same kind at the same place (no layouts: the places are the window's), with the same
// texts, fonts and lists.
class BareWindow {
public:
    explicit BareWindow(const ShownWindow &w)
    {
        dialog.setWindowTitle(w.title);
        dialog.resize(w.size);
        show(w);
    }
    // Brings every control to what `w` shows: a control that showed nothing new is left alone.
    void show(const ShownWindow &w)
    {
        std::map<quintptr, bool> seen;
        for (const ShownWidget &s : w.widgets) {
            seen[s.id] = true;
            auto it = controls_.find(s.id);
            if (it == controls_.end())
                it = controls_.emplace(s.id, make(s)).first;
            apply(*it->second, s);
        }
        for (auto &[id, c] : controls_)
            if (!seen.count(id) && c->widget && c->widget->isVisible())
                c->widget->hide();
        shown_ = true;
    }
    // Its list's viewport (the one control of kind Table with id `id`).
    QWidget *viewport(quintptr id) const
    {
        const auto it = controls_.find(id);
        return it != controls_.end() && it->second->table ? it->second->table->view->viewport() : nullptr;
    }
    // Where a list's viewport is not the size the window's was: at the same size and
    // settings the two should match, and a floor painting a smaller list is no floor.
    QString sizeMismatch(const ShownWindow &w) const
    {
        for (const ShownWidget &s : w.widgets)
            if (QWidget *v = s.kind == ShownWidget::Table ? viewport(s.id) : nullptr; v && v->size() != s.table.viewport)
                return QStringLiteral("a bare list's viewport is %1x%2, the window's %3x%4")
                    .arg(v->width()).arg(v->height()).arg(s.table.viewport.width()).arg(s.table.viewport.height());
        return {};
    }

private:
    struct Control {
        QWidget *widget = nullptr;
        std::unique_ptr<BareTable> table;
        ShownWidget last;
        bool fresh = true;
    };

    std::unique_ptr<Control> make(const ShownWidget &s)
    {
        auto c = std::make_unique<Control>();
        QWidget *p = &dialog;
        switch (s.kind) {
        case ShownWidget::Label: c->widget = new QLabel(p); break;
        case ShownWidget::Button: c->widget = new QPushButton(p); break;
        case ShownWidget::ToolButton: c->widget = new QToolButton(p); break;
        case ShownWidget::Check: c->widget = new QCheckBox(p); break;
        case ShownWidget::Radio: c->widget = new QRadioButton(p); break;
        case ShownWidget::LineEdit: c->widget = new QLineEdit(p); break;
        case ShownWidget::PlainText: c->widget = new QPlainTextEdit(p); break;
        case ShownWidget::Combo: c->widget = new QComboBox(p); break;
        case ShownWidget::GroupBox: c->widget = new QGroupBox(p); break;
        case ShownWidget::TabBar: c->widget = new QTabBar(p); break;
        case ShownWidget::TabWidget: c->widget = new QTabWidget(p); break;
        case ShownWidget::ScrollBar: c->widget = new QScrollBar(Qt::Vertical, p); break;
        case ShownWidget::Frame: c->widget = new QFrame(p); static_cast<QFrame *>(c->widget)->setFrameShape(QFrame::Box); break;
        case ShownWidget::Table:
            c->table = std::make_unique<BareTable>(p);
            c->widget = c->table->view;
            break;
        }
        if (s.kind == ShownWidget::Check || s.kind == ShownWidget::Radio)
            static_cast<QAbstractButton *>(c->widget)->setAutoExclusive(false);
        if (s.kind == ShownWidget::ScrollBar)
            static_cast<QScrollBar *>(c->widget)->setRange(0, 100);
        return c;
    }

    void apply(Control &c, const ShownWidget &s)
    {
        const ShownWidget &was = c.last;
        const bool all = c.fresh;
        QWidget *w = c.widget;
        if (all || was.geometry != s.geometry)
            w->setGeometry(s.geometry);
        if (all || was.enabled != s.enabled)
            w->setEnabled(s.enabled);
        if (s.fontSet && (all || was.font != s.font)) {
            QFont f;
            f.fromString(s.font.toString()); // a font of its own, not the program's
            w->setFont(f);
        }
        if (s.colour.isValid() && (all || was.colour != s.colour)) {
            QPalette pal = w->palette();
            pal.setColor(w->foregroundRole(), s.colour);
            w->setPalette(pal);
        }
        const bool textChanged = all || was.text != s.text;
        const bool itemsChanged = all || was.items != s.items;
        switch (s.kind) {
        case ShownWidget::Label:
            if (!s.pixmap.isNull() && (all || was.pixmap.cacheKey() != s.pixmap.cacheKey()))
                static_cast<QLabel *>(w)->setPixmap(s.pixmap);
            else if (s.pixmap.isNull() && textChanged)
                static_cast<QLabel *>(w)->setText(s.text);
            break;
        case ShownWidget::Button:
        case ShownWidget::ToolButton:
        case ShownWidget::Check:
        case ShownWidget::Radio: {
            auto *b = static_cast<QAbstractButton *>(w);
            if (textChanged)
                b->setText(s.text);
            if (all && !s.icon.isNull()) {
                b->setIcon(s.icon);
                b->setIconSize(s.iconSize);
            }
            if (s.kind == ShownWidget::Check || s.kind == ShownWidget::Radio) {
                b->setCheckable(true);
                if (all || was.checked != s.checked)
                    b->setChecked(s.checked);
            }
            break;
        }
        case ShownWidget::LineEdit:
            if (textChanged)
                static_cast<QLineEdit *>(w)->setText(s.text);
            break;
        case ShownWidget::PlainText:
            if (textChanged)
                static_cast<QPlainTextEdit *>(w)->setPlainText(s.text);
            break;
        case ShownWidget::Combo: {
            auto *cb = static_cast<QComboBox *>(w);
            if (itemsChanged) {
                cb->clear();
                cb->addItems(s.items);
            }
            if (cb->currentIndex() != s.current)
                cb->setCurrentIndex(s.current);
            break;
        }
        case ShownWidget::GroupBox:
            if (textChanged)
                static_cast<QGroupBox *>(w)->setTitle(s.text);
            break;
        case ShownWidget::TabBar: {
            auto *t = static_cast<QTabBar *>(w);
            if (itemsChanged) {
                while (t->count())
                    t->removeTab(0);
                for (const QString &i : s.items)
                    t->addTab(i);
            }
            if (t->currentIndex() != s.current)
                t->setCurrentIndex(s.current);
            break;
        }
        case ShownWidget::TabWidget: {
            auto *t = static_cast<QTabWidget *>(w);
            if (itemsChanged) {
                t->clear();
                for (const QString &i : s.items)
                    t->addTab(new QWidget, i);
            }
            if (t->currentIndex() != s.current)
                t->setCurrentIndex(s.current);
            break;
        }
        case ShownWidget::ScrollBar:
            static_cast<QScrollBar *>(w)->setValue(s.current);
            break;
        case ShownWidget::Table:
            c.table->show(s.table);
            break;
        case ShownWidget::Frame: break;
        }
        if (shown_ && w->isHidden())
            w->show(); // hidden at an earlier step, or made after the window showed
        c.last = s;
        c.fresh = false;
    }

    std::map<quintptr, std::unique_ptr<Control>> controls_; // the models outlive their views

public:
    QDialog dialog;

private:
    bool shown_ = false;
};

} // namespace bench

namespace bench {

// What one key did in a window: the reads it sent, and what the window showed once its
// events had run.
struct KeySeen {
    std::vector<Statement> reads;
    ShownWindow shown;
};
using StepSeen = std::vector<KeySeen>;

// A clerk's step in `window`, key by key, taken down.
inline StepSeen recordStep(QWidget *window, const Keys &keys)
{
    StepSeen out;
    for (const Key &k : keys) {
        KeySeen s;
        s.reads = recordReads([&] { press(k); });
        s.shown = shownWindow(window);
        out.push_back(std::move(s));
    }
    return out;
}

// The floor of a window's steps: per key, the reads it sent through the engine's own
// client (Replay), then a bare window of plain widgets (shown once, before the steps)
// brought to what the window showed after that key, and its events run: the list's
// rows repainted by a bare QTableView over a plain model.
class StepFloor {
public:
    // `before`: what the window showed before the first step; `list`: its list's id.
    StepFloor(const EngineSetup &e, const QStringList &types, const ShownWindow &before, quintptr list)
        : bare_(before)
    {
        replay_.open(e, types);
        bare_.dialog.show();
        settle();
        if (const QString m = bare_.sizeMismatch(before); !m.isEmpty())
            die(m);
        if (QWidget *v = bare_.viewport(list))
            paints_.watch(v);
    }
    int run(const StepSeen &step)
    {
        int rows = 0;
        for (const KeySeen &k : step) {
            rows += replay_.run(k.reads);
            bare_.show(k.shown);
            settle();
        }
        return rows;
    }
    // Paints of the list since the last call.
    int paints() { return paints_.take(); }

private:
    Replay replay_;
    BareWindow bare_;
    PaintCounter paints_;
};

// The floor of opening a window: its reads through the engine's own client, then a bare
// window of plain widgets showing what it showed made, shown, painted and destroyed.
inline int openFloor(Replay &replay, const std::vector<Statement> &reads, const ShownWindow &shown)
{
    const int rows = replay.run(reads);
    BareWindow bare(shown);
    bare.dialog.show();
    settle();
    return rows;
}

} // namespace bench
