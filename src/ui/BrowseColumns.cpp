#include "ui/BrowseImpl.h"

#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace qz::ui {

using namespace detail;

// A column is as wide as the widest cell the list has shown in it (before it shows
// any row: its declared width) and its heading; while the clerk moves through the
// rows listed the widths stay (navigate()). When the columns are wider together
// than the list, they give way in this order:
// 1. a heading wider than what its column shows: the column narrows to what it shows
//    (the heading cut, whole in its tip), the widest headings first;
// 2. text, from the last column back (a list puts first what tells its rows apart),
//    each down to its heading;
// and what still does not fit lies beyond the list's edge, reached by scrolling.
// Numbers, dates, marks and the columns the list is ordered or located by are never
// cut (before the list shows a row its widths are only declared: they all give way).

namespace {

constexpr qsizetype kNarrowerKept = 1024; // texts kept, by column, as shaped no wider (see measure())

// Narrows `width` by `excess` at most, each column down to its `least`, the widest
// first (a common cap). Returns what is still too much.
qint64 giveWayAlike(QList<int> &width, const QList<int> &least, qint64 excess)
{
    qint64 before = 0;
    int widest = 0;
    for (qsizetype c = 0; c < width.size(); ++c) {
        before += width[c];
        widest = std::max(widest, width[c]);
    }
    const auto sumAt = [&](int cap) {
        qint64 sum = 0;
        for (qsizetype c = 0; c < width.size(); ++c)
            sum += std::max(least[c], std::min(width[c], cap));
        return sum;
    };
    int low = 0, high = widest; // the largest cap that gives the excess back
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (before - sumAt(mid) < excess)
            high = mid - 1;
        else
            low = mid;
    }
    if (before - sumAt(low) < excess)
        low = 0; // not even everything at its least does it
    for (qsizetype c = 0; c < width.size(); ++c)
        width[c] = std::max(least[c], std::min(width[c], low));
    return std::max<qint64>(0, excess - (before - sumAt(low)));
}

} // namespace

void Browse::Impl::updateSortIndicator()
{
    QHeaderView *h = view->horizontalHeader();
    int at = -1;
    for (int c = 0; c < columns.size() && at < 0 && !sort.empty(); ++c)
        if (columns[c].field == sort.front().field)
            at = c;
    h->setSortIndicatorShown(at >= 0);
    if (at >= 0)
        h->setSortIndicator(at, sort.front().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The headings take the indicator's room, and the order's columns are kept whole.
    fitColumns();
}

// The width of a column's declared characters (its picture's, its field's), before
// the list shows a row.
int Browse::Impl::declaredWidth(int column) const
{
    const BrowseColumn &c = columns.at(column);
    int chars = c.width;
    if (chars <= 0) {
        QString digits;
        for (const QChar ch : c.picture)
            if (ch.isDigit())
                digits += ch;
            else if (!digits.isEmpty())
                break;
        const FieldDef *f = c.field >= 0 ? &def.fields[size_t(c.field)] : nullptr;
        if (pictures[size_t(column)].kind == u'd' || (f && f->type == FieldType::Date))
            chars = 10;
        else if (!digits.isEmpty())
            chars = digits.toInt();
        else
            chars = f && isText(f->type) ? f->size : 10;
    }
    chars = std::clamp(chars, 2, 60);
    // Digits are wider than the font's average character: size by the wider of the two.
    const QFontMetrics fm = view->fontMetrics();
    return chars * std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0'))) + 16;
}

int Browse::Impl::headingWidth(int c) const { return view->horizontalHeader()->sectionSizeHint(c); }

int Browse::Impl::contentWidth(int c) const
{
    return !measured ? declaredWidth(c) : size_t(c) < seen.size() ? seen[size_t(c)] : 0;
}

int Browse::Impl::wantedWidth(int c) const
{
    if (view->isColumnHidden(c))
        return 0;
    return std::max(contentWidth(c), headingWidth(c));
}

// The columns of the list's order and of its locator.
QList<int> Browse::Impl::keyColumns() const
{
    std::vector<int> fields;
    for (const OrderPart &o : order())
        fields.push_back(o.field);
    fields.push_back(locatorField());
    QList<int> out;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field >= 0 && std::find(fields.cbegin(), fields.cend(), columns[c].field) != fields.cend())
            out << c;
    return out;
}

// A column whose text may be shown cut.
bool Browse::Impl::textColumn(int c) const
{
    const BrowseColumn &col = columns.at(c);
    if (col.mark)
        return false;
    const char16_t kind = pictures[size_t(c)].kind;
    if (kind == u'n' || kind == u'd' || kind == u't')
        return false;
    if (kind == u's' || col.compute || isLookup(col) || col.field < 0)
        return true;
    return isText(def.fields[size_t(col.field)].type);
}

void Browse::Impl::fitColumns()
{
    widthsBehind = false;
    const int n = int(columns.size());
    QList<int> width(n), content(n), heading(n);
    qint64 total = 0;
    for (int c = 0; c < n; ++c) {
        if (view->isColumnHidden(c))
            continue;
        content[c] = contentWidth(c);
        heading[c] = headingWidth(c);
        width[c] = std::max(content[c], heading[c]);
        total += width[c];
    }
    // Before the window shows, it takes the size the columns ask for.
    const int room = q->window()->isVisible() ? view->viewport()->width() : int(total);
    qint64 excess = total - room;
    if (excess > 0) {
        QList<int> least(n);
        const int narrowest = view->horizontalHeader()->minimumSectionSize();
        for (int c = 0; c < n; ++c)
            least[c] = std::min(width[c], std::max(content[c], narrowest));
        excess = giveWayAlike(width, least, excess);
    }
    // Before the list shows a row the widths are only declared: any column gives way.
    const QList<int> keys = keyColumns();
    for (int c = n - 1; c >= 0 && excess > 0; --c) {
        if (view->isColumnHidden(c) || (measured && (!textColumn(c) || keys.contains(c))))
            continue;
        const int cut = int(std::min<qint64>(excess, std::max(0, width[c] - heading[c])));
        width[c] -= cut;
        excess -= cut;
    }
    for (int c = 0; c < n; ++c)
        if (!view->isColumnHidden(c) && view->columnWidth(c) != width[c])
            view->setColumnWidth(c, width[c]);
}

// The widest cell of the page in each column, kept when wider than the ones before.
// The columns are fitted again only when one grew: a width the clerk dragged stays.
// Shaping a text costs more than reading its row, so a cell is shaped only when the
// sum of its characters' advances says it might be wider than the column already is,
// and is not the very text that made the column that wide, nor one shaped before.
void Browse::Impl::measure()
{
    if (rows.empty())
        return;
    const QFontMetrics fm = view->fontMetrics();
    const int pad = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
    const int mark = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + pad;
    if (!advancesFont || *advancesFont != view->font()) {
        advancesFont = view->font();
        latinAdvances.fill(-1); // each taken when first met: a list shows few characters
        widestText.clear();     // measured in another font
        narrower.clear();
    }
    std::optional<QFontMetricsF> fmf; // as the view's own metrics (its screen), made when an advance is missing
    // Kerning mostly narrows Latin text, so the sum bounds the shaped width (rounded
    // as the shaped one is); a rare widening pair still fits in the two pixels `pad`
    // keeps beyond the cell's margins.
    const auto cannotWiden = [&](QStringView text, int widest) {
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() >= latinAdvances.size())
                return false;
            qreal &advance = latinAdvances[ch.unicode()];
            if (advance < 0) {
                if (!fmf)
                    fmf.emplace(*advancesFont, view);
                advance = fmf->horizontalAdvance(ch);
            }
            sum += advance;
        }
        return qRound(sum) + pad <= widest;
    };
    bool grew = !measured;
    seen.resize(size_t(columns.size()));
    widestText.resize(size_t(columns.size()));
    narrower.resize(size_t(columns.size()));
    for (const Row &r : rows)
        for (int c = 0; c < columns.size(); ++c) {
            if (columns.at(c).mark) {
                if (mark > seen[size_t(c)]) {
                    seen[size_t(c)] = mark;
                    grew = true;
                }
                continue;
            }
            const QStringView text = shownView(pictures[size_t(c)], cellOf(r, c));
            if (cannotWiden(text, seen[size_t(c)]) || text == widestText[size_t(c)])
                continue;
            const QString shown = text.toString();
            QSet<QString> &known = narrower[size_t(c)];
            if (known.contains(shown))
                continue;
            const int w = fm.horizontalAdvance(shown) + pad;
            if (w > seen[size_t(c)]) {
                seen[size_t(c)] = w;
                widestText[size_t(c)] = shown;
                grew = true;
            } else {
                if (known.size() >= kNarrowerKept)
                    known.clear(); // a long walk through the table keeps memory bounded
                known.insert(shown);
            }
        }
    const bool fitted = measured;
    measured = true;
    if (navigating && fitted) {
        if (grew) {
            widenUncut();
            widthsBehind = true;
        }
    } else if (grew || widthsBehind) {
        fitColumns();
    }
}

void Browse::Impl::widenUncut()
{
    const QList<int> keys = keyColumns();
    for (int c = 0; c < int(columns.size()); ++c)
        if (!view->isColumnHidden(c) && (!textColumn(c) || keys.contains(c)) && size_t(c) < seen.size()
            && seen[size_t(c)] > view->columnWidth(c))
            view->setColumnWidth(c, seen[size_t(c)]);
}

} // namespace qz::ui
