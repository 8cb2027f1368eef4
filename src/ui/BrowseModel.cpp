#include "ui/BrowseImpl.h"

#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <vector>

namespace qz::ui {

namespace detail {

// Column `c`'s shown text.
QStringView cellOf(const Row &r, qsizetype c)
{
    if (c < 0 || c >= r.ends.size())
        return {};
    const int *ends = r.ends.constData();
    const int from = c == 0 ? 0 : ends[c - 1];
    return QStringView(r.shown.constData() + from, ends[c] - from);
}

namespace {

// Numbers stand right-aligned; their picture's padding is no part of what they show.
bool isNumber(const Picture &p) { return p.kind == u'n'; }

} // namespace

QStringView shownView(const Picture &p, QStringView cell)
{
    return isNumber(p) ? cell.trimmed() : cell;
}

QVariant PageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.row() >= shown_)
        return {};
    const Row &r = rows_[size_t(index.row())];
    const int c = index.column();
    const auto colour = [&](QColor CellColours::*which) -> QVariant {
        if (c < r.colours.size() && (r.colours[c].*which).isValid())
            return r.colours[c].*which;
        return {};
    };
    if (columns_[c].mark) {
        // A mark's field is always read (the list reads its columns' fields).
        const bool on = r.raw.integer(r.slot(columns_[c].field)) == 1;
        if (role == Qt::CheckStateRole)
            return on ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return on ? QStringLiteral("Marcado") : QStringLiteral("No marcado");
    }
    switch (role) {
    case Qt::DisplayRole: return shownView(pictures_[size_t(c)], cellOf(r, c)).toString();
    case Qt::ForegroundRole: return colour(&CellColours::text);
    case Qt::BackgroundRole: return colour(&CellColours::background);
    case kSelectedTextRole: return colour(&CellColours::selectedText);
    case kSelectedBackgroundRole: return colour(&CellColours::selectedBackground);
    case Qt::TextAlignmentRole: {
        // Asked for every cell at every paint: each column's, made once.
        if (aligned_.size() != size_t(columns_.size())) {
            aligned_.clear();
            for (qsizetype k = 0; k < columns_.size(); ++k) {
                const Qt::Alignment across = columns_[k].alignment ? columns_[k].alignment
                    : isNumber(pictures_[size_t(k)])               ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
                aligned_.push_back(QVariant::fromValue(Qt::Alignment(across | Qt::AlignVCenter)));
            }
        }
        return aligned_[size_t(c)];
    }
    default: return {};
    }
}

QVariant PageModel::headerData(int section, Qt::Orientation o, int role) const
{
    // A heading cut for its column's sake shows whole in its tip.
    if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section < columns_.size())
        return columns_[section].heading;
    return {};
}

// Tells the view about the page now in rows_, without a reset (column widths stay).
void PageModel::pageChanged()
{
    const int now = int(rows_.size());
    if (now < shown_) {
        beginRemoveRows({}, now, shown_ - 1);
        shown_ = now;
        endRemoveRows();
    } else if (now > shown_) {
        beginInsertRows({}, shown_, now - 1);
        shown_ = now;
        endInsertRows();
    }
    if (now > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(now - 1, int(columns_.size()) - 1));
}

void PageModel::columnsChanged()
{
    aligned_.clear();
    beginResetModel();
    shown_ = int(rows_.size());
    endResetModel();
}

void ColourDelegate::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(o, index);
    if (!(o->state & QStyle::State_Selected))
        return;
    const QVariant t = index.data(kSelectedTextRole);
    const QVariant b = index.data(kSelectedBackgroundRole);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (t.isValid())
            o->palette.setColor(g, QPalette::HighlightedText, t.value<QColor>());
        if (b.isValid())
            o->palette.setColor(g, QPalette::Highlight, b.value<QColor>());
    }
}

void CutHeadings::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painting_ = true;
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painting_ = false;
}

QSize CutHeadings::sectionSizeFromContents(int logicalIndex) const
{
    ensurePolished(); // as Qt's own measure: a style sheet may change the font
    QAbstractItemModel *m = model();
    const Qt::Orientation o = orientation();
    // A heading with a size, font or image of its own is measured as Qt measures it.
    if (!m || logicalIndex < 0 || m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid()
        || m->headerData(logicalIndex, o, Qt::FontRole).isValid()
        || m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // What else Qt's measure reads: the font at this screen's resolution, the style, the
    // orientation and whether the sort mark takes room (in its own section, or in all).
    struct Basis {
        QFont font;
        int dpi;
        const QStyle *style;
        Qt::Orientation orientation;
        bool sortShown;
        QHash<QString, QSize> sizes; // by heading
    };
    static std::vector<Basis> bases;
    const QFont f = font();
    const int dpi = logicalDpiY();
    const QStyle *s = style();
    const bool sortShown = isSortIndicatorShown();
    auto b = std::find_if(bases.begin(), bases.end(), [&](const Basis &x) {
        return x.style == s && x.dpi == dpi && x.orientation == o && x.sortShown == sortShown && x.font == f;
    });
    if (b == bases.end())
        b = bases.insert(bases.end(), Basis{f, dpi, s, o, sortShown, {}});
    QString heading = m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
    if (sortShown && sortIndicatorSection() == logicalIndex)
        heading += QChar(0x1f); // the mark's own section, apart
    auto it = b->sizes.constFind(heading);
    if (it == b->sizes.cend())
        it = b->sizes.insert(heading, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *it;
}

void CutHeadings::initStyleOptionForIndex(QStyleOptionHeader *o, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(o, logicalIndex);
    if (!painting_) // measuring: the heading whole
        return;
    int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, o, this);
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, o, this);
    room = std::max(0, room);
    // The headings are painted again with every page; cut again only when they change.
    if (logicalIndex >= int(cut_.size()))
        cut_.resize(size_t(logicalIndex) + 1);
    Cut &c = cut_[size_t(logicalIndex)];
    if (c.room != room || c.text != o->text || c.metrics != o->fontMetrics)
        c = {o->text, room, o->fontMetrics, o->fontMetrics.elidedText(o->text, Qt::ElideRight, room)};
    o->text = c.shown;
}

} // namespace detail

QStyledItemDelegate *selectedColourDelegate(QObject *parent) { return new detail::ColourDelegate(parent); }

} // namespace qz::ui
