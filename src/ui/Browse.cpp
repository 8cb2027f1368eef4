#include "ui/BrowseImpl.h"

#include "ui/Window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace qz::ui {

namespace detail {

bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::FixedText; }

#ifdef QT_NO_DEBUG
bool unreadFatal = false;
#else
bool unreadFatal = true;
#endif

} // namespace detail

using namespace detail;

void setUnreadFieldsFatal(bool fatal) { unreadFatal = fatal; }

int BrowseRow::slot(int field) const
{
    if (!places_ || field < 0 || field >= int(places_->size()))
        return field;
    const int at = (*places_)[size_t(field)];
    if (at < 0)
        unread_ = field;
    return at;
}

QString BrowseRow::text(int field) const
{
    const int at = slot(field);
    return at < 0 ? QString() : stored_.text(at);
}

qint64 BrowseRow::number(int field) const
{
    if (field < 0 || field >= int(def_.fields.size()))
        return 0;
    const int at = slot(field);
    if (at < 0)
        return 0;
    const FieldDef &f = def_.fields[size_t(field)];
    if (isText(f.type))
        return stored_.integer(at); // the number a text of digits holds
    data::StoredValue v;
    if (!data::storedFits(f, stored_, at, &v))
        misread_ = true;
    return v.number;
}

qz::Decimal BrowseRow::decimal(int field) const
{
    if (field < 0 || field >= int(def_.fields.size()))
        return {};
    const int at = slot(field);
    if (at < 0)
        return {};
    const FieldDef &f = def_.fields[size_t(field)];
    data::StoredValue v;
    if (!data::storedFits(f, stored_, at, &v))
        misread_ = true;
    return qz::Decimal::fromUnits(v.number, f.scale);
}

Browse::Browse(data::Table &table, QWidget *parent) : QWidget(parent), d(new Impl(this, table))
{
    d->tabBar = new QTabBar(this);
    d->tabBar->setObjectName(QStringLiteral("browseTabs"));
    d->locator = new QLineEdit(this);
    d->locator->setObjectName(QStringLiteral("locator"));
    d->locator->setAccessibleName(QStringLiteral("Localizar")); // the name of its prompt, where none shows
    d->view = new QTableView(this);
    d->view->setObjectName(QStringLiteral("browseList"));
    d->view->setHorizontalHeader(new CutHeadings(Qt::Horizontal, d->view));
    d->thumb = new QScrollBar(Qt::Vertical, this);
    d->thumb->setObjectName(QStringLiteral("browseThumb"));
    d->thumb->setRange(0, 100);
    d->thumb->setPageStep(10);

    d->model = new PageModel(d->rows, d->columns, d->pictures, this);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new ColourDelegate(d->view));
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setTabKeyNavigation(false);
    d->view->setWordWrap(false);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->verticalHeader()->hide();
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lines as close as the text allows: a list shows as many rows as it can.
    d->view->verticalHeader()->setMinimumSectionSize(1);
    d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 8);
    d->view->horizontalHeader()->setSectionsClickable(true);
    d->view->horizontalHeader()->setHighlightSections(false);
    d->view->horizontalHeader()->setStretchLastSection(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(d->tabBar);
    d->locatorBar = new QWidget(this);
    d->locatorBar->setObjectName(QStringLiteral("locatorBar"));
    auto *locatorRow = new QHBoxLayout(d->locatorBar);
    locatorRow->setObjectName(QStringLiteral("locatorRow"));
    locatorRow->setContentsMargins(0, 0, 0, 0);
    locatorRow->addWidget(d->locator, 1);
    v->addWidget(d->locatorBar);
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(d->view);
    h->addWidget(d->thumb);
    v->addLayout(h);
    setFocusProxy(d->view);
    setTabAfter(d->locatorBar, d->view);

    d->view->installEventFilter(this);
    d->view->viewport()->installEventFilter(this);
    d->locator->installEventFilter(this);

    connect(d->tabBar, &QTabBar::currentChanged, this, [this](int) {
        d->sort.clear();
        d->updateSortIndicator();
        d->locator->clear();
        d->showLocator();
        if (d->loaded)
            d->reload();
    });
    connect(d->locator, &QLineEdit::textEdited, this, [this](const QString &text) { d->navigate([&] { locate(text); }); });
    connect(d->view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column, QGuiApplication::keyboardModifiers()); });
    connect(d->view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() < d->columns.size() && d->columns[index.column()].mark
            && !d->columns[index.column()].markShownOnly)
            return; // a quick second click on a mark is a second switch, not a choice
        emit rowActivated();
    });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() < d->columns.size() && d->columns[index.column()].mark
            && !d->columns[index.column()].markShownOnly && (QGuiApplication::mouseButtons() & Qt::RightButton) == 0)
            toggleMark(index.row(), index.column());
    });
    connect(d->model, &QAbstractItemModel::dataChanged, this, [this] { d->measure(); });
    connect(d->view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (d->syncing || !now.isValid())
                    return;
                d->current = now.row();
                d->updateThumb();
                const qint64 id = d->currentId();
                if (id != d->announcedId) {
                    d->announcedId = id;
                    emit currentRowChanged();
                }
            });
    connect(d->thumb, &QScrollBar::actionTriggered, this, [this](int action) {
        d->navigate([this, action] {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: d->moveBy(1); break;
            case QAbstractSlider::SliderSingleStepSub: d->moveBy(-1); break;
            case QAbstractSlider::SliderPageStepAdd: d->pageBy(true); break;
            case QAbstractSlider::SliderPageStepSub: d->pageBy(false); break;
            case QAbstractSlider::SliderToMinimum: d->loadTop(); break;
            case QAbstractSlider::SliderToMaximum: d->loadBottom(); break;
            default: break;
            }
        });
        QMetaObject::invokeMethod(this, [this] { d->updateThumb(); }, Qt::QueuedConnection);
    });
    connect(d->thumb, &QScrollBar::sliderReleased, this, [this] {
        // The thumb is approximate: dragged to an end it goes there, elsewhere it stays.
        d->navigate([this] {
            if (d->thumb->value() <= 10)
                d->loadTop();
            else if (d->thumb->value() >= 90)
                d->loadBottom();
            else
                d->updateThumb();
        });
    });
}

Browse::~Browse()
{
    // The filter reads the view and what is kept here: no event of a child being torn
    // down may reach it.
    d->view->viewport()->removeEventFilter(this);
    d->view->removeEventFilter(this);
    d->locator->removeEventFilter(this);
    // The view still asks the model for its headers while the widget is torn down, and the
    // model reads the columns kept here: the view goes first.
    delete d->view;
    delete d;
}

void Browse::addColumn(const BrowseColumn &c)
{
    d->columns.append(c);
    d->fieldsChanged();
    d->pictures.push_back(readPicture(c.picture));
    d->model->columnsChanged();
    d->measured = false; // the rows are read again with the new column
    d->seen.clear();
    d->widestText.clear();
    d->narrower.clear();
    d->fitColumns();
    updateGeometry();
    if (d->loaded)
        d->reload();
}

void Browse::addTab(const BrowseTab &t)
{
    d->tabs.append(t);
    d->fieldsChanged();
    d->tabBar->addTab(t.caption);
    d->showLocator();
}

void Browse::alsoRead(std::initializer_list<int> fields)
{
    d->declared.insert(d->declared.end(), fields.begin(), fields.end());
    d->fieldsChanged();
    if (d->loaded)
        d->reload();
}

void Browse::setNamedFilter(const QString &id, const QString &sql, const QVariantList &binds)
{
    if (sql.trimmed().isEmpty())
        d->named.remove(id);
    else
        d->named.insert(id, Filter{sql, binds});
    if (d->loaded)
        d->reload();
}

void Browse::setTabNamedFilter(int tab, const QString &id, const QString &sql, const QVariantList &binds)
{
    if (sql.trimmed().isEmpty())
        d->tabNamed[tab].remove(id);
    else
        d->tabNamed[tab].insert(id, Filter{sql, binds});
    if (d->loaded && tab == d->tab())
        d->reload();
}

void Browse::setOrderFields(const std::vector<data::KeyPart> &parts)
{
    std::vector<OrderPart> o;
    for (const data::KeyPart &p : parts)
        o.push_back(p);
    d->tabOrder[d->tab()] = o;
    d->fieldsChanged();
    d->sort.clear();
    d->updateSortIndicator();
    if (d->loaded)
        d->reload();
}

void Browse::setRowColour(std::function<QColor(const BrowseRow &)> fn)
{
    d->rowColour = std::move(fn);
    if (d->loaded)
        d->reload();
}

void Browse::setCellColours(std::function<CellColours(const BrowseRow &, int)> fn)
{
    d->cellColours = std::move(fn);
    if (d->loaded)
        d->reload();
}

void Browse::sortByColumn(int column, Qt::KeyboardModifiers modifiers)
{
    if (column < 0 || column >= d->columns.size())
        return;
    const int field = d->columns[column].field;
    if (field < 0)
        return; // a computed column with nothing to order by
    auto &sort = d->sort;
    if (modifiers & Qt::ShiftModifier) {
        sort.clear();
    } else if (modifiers & Qt::ControlModifier) {
        auto it = std::find_if(sort.begin(), sort.end(), [field](const OrderPart &p) { return p.field == field; });
        if (it != sort.end())
            it->descending = !it->descending;
        else
            sort.push_back({field, false});
    } else if (sort.size() == 1 && sort.front().field == field) {
        sort.front().descending = !sort.front().descending;
    } else {
        sort = {{field, false}};
    }
    d->fieldsChanged(); // a column's field, read already; the layout follows the order anyway
    d->updateSortIndicator();
    d->reload();
}

void Browse::locate(const QString &text)
{
    d->loaded = true;
    d->locate(text);
}

qint64 Browse::records()
{
    const QString name = data::Database::sqlName(d->def);
    if (name.isEmpty())
        return 0;
    QStringList where;
    QVariantList binds;
    d->filters(where, binds);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QSqlQuery q;
    QString error;
    if (!data::Database::exec(q, sql, binds, &error)) {
        d->report(error);
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

void Browse::setPageSize(int rows)
{
    d->fixedPage = rows > 0;
    if (rows > 0 && rows != d->pageRows) {
        d->pageRows = rows;
        if (d->loaded)
            d->reload();
    } else if (rows <= 0) {
        d->fitPageToView();
    }
}

int Browse::pageSize() const { return d->pageRows; }

qint64 Browse::currentId() const { return d->currentId(); }

int Browse::currentTab() const { return d->tab(); }

void Browse::setCurrentTab(int i)
{
    if (i == d->tab())
        d->ensureLoaded();
    else
        d->tabBar->setCurrentIndex(i); // re-reads through currentChanged
    d->ensureLoaded();
}

void Browse::refresh()
{
    d->reload();
}

void Browse::showFirst()
{
    if (!d->tabs.isEmpty())
        d->loadTop();
}

void Browse::showFor(const QVariant &owner)
{
    if (d->owner == owner) {
        refresh();
        return;
    }
    d->owner = owner;
    showFirst();
}

void Browse::locateFromBuffer()
{
    if (d->tabs.isEmpty())
        return;
    d->positionAt(d->positionFromBuffer(), 0);
}

void Browse::showAdded()
{
    if (d->tabs.isEmpty())
        return;
    const Position fromBuffer = d->positionFromBuffer();
    // Ids grow as rows are added: the last row at the buffer's key is the one just added.
    Position newest = fromBuffer;
    newest.id = std::numeric_limits<qint64>::max();
    newest.hasId = true;
    const std::vector<Row> r = d->read(&newest, false, true, 1);
    if (!r.empty() && d->positionOf(r.front()).values == fromBuffer.values)
        d->positionAt(d->positionOf(r.front()), std::max(d->current, 0));
    else
        d->reload();
}

bool Browse::loadSelected()
{
    d->ensureLoaded();
    const qint64 id = d->currentId();
    if (id == 0)
        return false;
    if (d->table.fetchId(id))
        return true;
    // Callers take a false for an empty list: a row that is there but could not be read
    // (a value its field cannot hold, a failed read) says why; one gone meanwhile does not.
    if (d->table.found(false).failed())
        d->report(d->table.errorText());
    return false;
}

int Browse::rowCount() const
{
    d->ensureLoaded();
    return int(d->rows.size());
}

QString Browse::cell(int row, int column) const
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()))
        return {};
    return cellOf(d->rows[size_t(row)], column).toString();
}

QVariant Browse::selectedValue(int field) const
{
    d->ensureLoaded();
    const int row = d->current;
    if (row < 0 || row >= int(d->rows.size()) || field < 0 || field >= int(d->def.fields.size()))
        return {};
    const FieldDef &f = d->def.fields[size_t(field)];
    const Row *r = &d->rows[size_t(row)];
    std::optional<Row> whole;
    if (r->slot(field) < 0) {
        // Not read with the list: the row read again, whole.
        d->unread(field, "selectedValue");
        whole = d->readById(r->id);
        if (!whole || whole->slot(field) < 0)
            return {};
        r = &*whole;
    }
    const int at = r->slot(field);
    data::StoredValue unused;
    if (!isText(f.type) && !data::storedFits(f, r->raw, at, &unused))
        return {}; // a number its field cannot hold: no value rather than another one
    return data::fromStorage(f, r->raw.value(at));
}

std::optional<QVariantList> Browse::wholeColumn(int field) const
{
    d->ensureLoaded();
    if (!d->loaded || d->readFailed || !d->endAhead || !d->endBehind || field < 0
        || field >= int(d->def.fields.size()))
        return std::nullopt;
    // A value its field cannot hold: the caller asks the database instead.
    const FieldDef &f = d->def.fields[size_t(field)];
    bool held = true;
    const auto value = [&](const Row &r) {
        const int at = r.slot(field);
        data::StoredValue unused;
        held = held && at >= 0 && (isText(f.type) || data::storedFits(f, r.raw, at, &unused));
        return r.raw.value(at);
    };
    const auto isRead = [field](const Row &r) { return r.slot(field) >= 0; };
    if (!std::all_of(d->behind.cbegin(), d->behind.cend(), isRead) || !std::all_of(d->rows.cbegin(), d->rows.cend(), isRead)
        || !std::all_of(d->ahead.cbegin(), d->ahead.cend(), isRead)) {
        d->unread(field, "wholeColumn"); // read whole from now on; this time the caller asks the database
        return std::nullopt;
    }
    QVariantList values;
    values.reserve(qsizetype(d->behind.size() + d->rows.size() + d->ahead.size()));
    for (auto r = d->behind.crbegin(); r != d->behind.crend(); ++r) // nearest first: reversed
        values << value(*r);
    for (const std::deque<Row> *part : {&d->rows, &d->ahead})
        for (const Row &r : *part)
            values << value(r);
    if (!held)
        return std::nullopt;
    return values;
}

void Browse::selectRow(int row)
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()))
        return;
    d->current = row;
    d->sync();
}

bool Browse::toggleMark(int row, int column)
{
    d->ensureLoaded();
    if (row < 0 || row >= int(d->rows.size()) || column < 0 || column >= d->columns.size() || !d->columns[column].mark
        || d->columns[column].markShownOnly)
        return false;
    const int field = d->columns[column].field;
    const qint64 id = d->rows[size_t(row)].id;
    d->current = row;
    d->sync();
    if (!d->table.fetchId(id)) {
        d->report(d->table.errorText());
        d->reload();
        return false;
    }
    const bool on = d->def.get(d->table.record(), field).toLongLong() == 1;
    d->def.set(d->table.record(), field, on ? 0 : 1);
    const bool ok = d->table.put();
    if (!ok)
        d->report(d->table.errorText());
    d->reload();
    return ok;
}

QTabBar *Browse::tabBar() const { return d->tabBar; }

QTableView *Browse::view() const { return d->view; }

QLineEdit *Browse::locator() const { return d->locator; }

void Browse::setLocatorPrompt(QWidget *prompt)
{
    if (auto *row = findChild<QHBoxLayout *>(QStringLiteral("locatorRow")))
        row->insertWidget(0, prompt);
    d->prompted = true;
    d->showLocator();
}

int Browse::columnsWidth() const
{
    int w = 2 * d->view->frameWidth() + d->thumb->sizeHint().width() + 4;
    for (int c = 0; c < d->columns.size(); ++c)
        w += d->wantedWidth(c);
    if (d->view->verticalHeader()->isVisible())
        w += d->view->verticalHeader()->sizeHint().width();
    return w;
}

QList<int> Browse::keyColumns() const { return d->keyColumns(); }

void Browse::ensureRead() { d->ensureLoaded(); }

void Browse::setShownRows(int rows)
{
    d->shownRows = std::max(1, rows);
    updateGeometry();
}

QSize Browse::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    const QTableView *v = d->view;
    const int list = 2 * v->frameWidth() + v->horizontalHeader()->sizeHint().height()
        + d->shownRows * v->verticalHeader()->defaultSectionSize();
    s.setHeight(s.height() - v->sizeHint().height() + list);
    s.setWidth(std::max(s.width(), columnsWidth()));
    return s;
}

void Browse::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    d->ensureLoaded();
}

} // namespace qz::ui
