// The browse list over a small table of its own: paging both ways through the keyset
// reader, tab orders (duplicates, descending components), the locator, named second
// filters with the user's own wildcard characters, and the column-header sort.
#include "UiTest.h"

#include "data/StatementHook.h"
#include "data/Table.h"
#include "platform/Fecha.h"
#include "support/TestDb.h"
#include "ui/Browse.h"
#include "ui/Window.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace qz::uitest {

#define QZTSTBRW_FIELDS(F)   \
    F(CODIGO, Text, 10, 0)   \
    F(NOMBRE, Text, 40, 0)   \
    F(GRUPO, Text, 4, 0)     \
    F(ORDEN, Long, 0, 0)     \
    F(MONTO, Decimal, 11, 2) \
    F(FECHA, Date, 0, 0)
#define QZTSTBRW_KEYS(K)              \
    K(KEYBRW01, Unique, "CODIGO")     \
    K(KEYBRW02, Dup, "NOMBRE")        \
    K(KEYBRW03, Dup, "GRUPO,-ORDEN")  \
    K(KEYBRW04, Unique, "ORDEN")
QZ_DECLARE_TABLE(QZTSTBRW, TBR, Company)
QZ_DEFINE_TABLE(QZTSTBRW, TBR, Company)

} // namespace qz::uitest

namespace {

using namespace qz::ui;
using qz::uitest::QZTSTBRW;
using qz::uitest::TBR;
using qz::data::Table;

struct Rec {
    qint64 id;
    QString codigo, nombre, grupo;
    int orden;
};

// Twelve names, each used about eight times: upper and lower case, and the user's
// wildcard characters that must match only themselves.
const QStringList kNames = {"alfa", "Beta", "GAMMA", "delta", "Epsilon", "zeta",
                            "Omega", "beta2", "50% desc", "50x desc", "a_b", "axb"};
constexpr int kRows = 100;
constexpr int kPage = 10;

// Columns: 0 CODIGO, 1 NOMBRE, 2 GRUPO, 3 ORDEN, 4 MONTO, 5 FECHA.
enum Tab { PorCodigo, PorNombre, SoloG2, PorOrden, NombreSinLocalizador };

class BrowseTest : public qz::test::SeamTest {
protected:
    void SetUp() override
    {
        SeamTest::SetUp();
        QZ_REQUIRE_DB();
        db = std::make_unique<qz::test::TestDatabase>();
        Table t(TBR);
        for (int i = 0; i < kRows; ++i) {
            TBR.clear();
            TBR.CODIGO = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            TBR.NOMBRE = kNames[i % kNames.size()];
            TBR.GRUPO = i % 3 == 0 ? QStringLiteral("G2") : QStringLiteral("G1");
            TBR.ORDEN = (i * 37) % 100; // every number once
            TBR.MONTO = qz::Decimal::fromUnits(i * 150, 2);
            TBR.FECHA = 4 + i;
            ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
            recs.push_back({t.currentId(), TBR.CODIGO, TBR.NOMBRE, TBR.GRUPO, TBR.ORDEN});
        }
        TBR.clear();
    }

    void TearDown() override
    {
        browse.reset();
        table.reset();
        db.reset();
        SeamTest::TearDown();
    }

    Browse &make()
    {
        table = std::make_unique<Table>(TBR);
        browse = std::make_unique<Browse>(*table);
        Browse &b = *browse;
        b.setPageSize(kPage);
        b.addColumn({QStringLiteral("Código"), QZTSTBRW::F_CODIGO, QStringLiteral("s10")});
        b.addColumn({QStringLiteral("Nombre"), QZTSTBRW::F_NOMBRE, QString()});
        b.addColumn({QStringLiteral("Grupo"), QZTSTBRW::F_GRUPO, QString()});
        b.addColumn({QStringLiteral("Orden"), QZTSTBRW::F_ORDEN, QStringLiteral("n03")});
        b.addColumn({QStringLiteral("Monto"), QZTSTBRW::F_MONTO, QStringLiteral("n10.2")});
        b.addColumn({QStringLiteral("Fecha"), QZTSTBRW::F_FECHA, QStringLiteral("d06b")});
        b.addTab({QStringLiteral("Por &Código"), QZTSTBRW::KEYBRW01, {}, QZTSTBRW::F_CODIGO});
        b.addTab({QStringLiteral("Por &Nombre"), QZTSTBRW::KEYBRW02, {}, QZTSTBRW::F_NOMBRE});
        Table *t = table.get();
        b.addTab({QStringLiteral("Grupo G2"), QZTSTBRW::KEYBRW03,
                  [t](QVariantList &binds) {
                      binds << QStringLiteral("G2");
                      return t->col(QZTSTBRW::F_GRUPO) + QStringLiteral(" = ?");
                  },
                  -1});
        b.addTab({QStringLiteral("Por &Orden"), QZTSTBRW::KEYBRW04, {}, QZTSTBRW::F_ORDEN});
        b.addTab({QStringLiteral("Nombre"), QZTSTBRW::KEYBRW02, {}, -1});
        b.resize(600, 400);
        b.show();
        return b;
    }

    // Expected codes, in an order, of the records passing `keep`.
    QStringList expected(std::function<bool(const Rec &, const Rec &)> less,
                         std::function<bool(const Rec &)> keep = {}) const
    {
        std::vector<Rec> v;
        for (const Rec &r : recs)
            if (!keep || keep(r))
                v.push_back(r);
        std::stable_sort(v.begin(), v.end(), less);
        QStringList codes;
        for (const Rec &r : v)
            codes << r.codigo;
        return codes;
    }

    static QString highlighted(Browse &b) { return b.cell(b.view()->currentIndex().row(), 0); }

    static void press(Browse &b, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(b.view(), &e);
    }

    // Arrows down through the whole list and back up, checking every highlighted row.
    void walk(Browse &b, const QStringList &codes)
    {
        ASSERT_FALSE(codes.isEmpty());
        for (int i = 0; i < codes.size(); ++i) {
            ASSERT_EQ(highlighted(b), codes[i]) << "down, row " << i;
            ASSERT_LE(b.rowCount(), kPage);
            press(b, Qt::Key_Down);
        }
        ASSERT_EQ(highlighted(b), codes.last()) << "the last row stays";
        for (int i = int(codes.size()) - 1; i >= 0; --i) {
            ASSERT_EQ(highlighted(b), codes[i]) << "up, row " << i;
            press(b, Qt::Key_Up);
        }
        ASSERT_EQ(highlighted(b), codes.first());
    }

    std::unique_ptr<qz::test::TestDatabase> db;
    std::vector<Rec> recs;
    std::unique_ptr<Table> table;
    std::unique_ptr<Browse> browse;
};

bool byCodigo(const Rec &a, const Rec &b) { return a.codigo < b.codigo; }
bool byNombre(const Rec &a, const Rec &b) { return a.nombre != b.nombre ? a.nombre < b.nombre : a.id < b.id; }

TEST_F(BrowseTest, PagesThroughMoreThanThreePagesBothWays)
{
    Browse &b = make();
    const QStringList codes = expected(byCodigo);
    EXPECT_EQ(b.rowCount(), kPage);
    EXPECT_EQ(b.cell(0, 0), QStringLiteral("C000"));
    EXPECT_EQ(b.records(), kRows);
    walk(b, codes);

    // Page keys move a page and keep the line; at the ends the line goes the rest.
    for (int p = 1; p <= 9; ++p) {
        press(b, Qt::Key_PageDown);
        ASSERT_EQ(highlighted(b), codes[p * kPage]);
        ASSERT_EQ(b.cell(0, 0), codes[p * kPage]);
    }
    press(b, Qt::Key_PageDown);
    EXPECT_EQ(highlighted(b), codes.last());
    EXPECT_EQ(b.findChild<QScrollBar *>(QStringLiteral("browseThumb"))->value(), 100);
    for (int p = 8; p >= 0; --p) {
        press(b, Qt::Key_PageUp);
        ASSERT_EQ(highlighted(b), codes[p * kPage + kPage - 1]);
    }
    press(b, Qt::Key_PageUp);
    EXPECT_EQ(highlighted(b), codes.first());
    EXPECT_EQ(b.findChild<QScrollBar *>(QStringLiteral("browseThumb"))->value(), 0);

    press(b, Qt::Key_End);
    EXPECT_EQ(highlighted(b), QStringLiteral("C099"));
    EXPECT_EQ(b.cell(0, 0), QStringLiteral("C090"));
    press(b, Qt::Key_Home);
    EXPECT_EQ(highlighted(b), QStringLiteral("C000"));
    EXPECT_EQ(b.cell(0, 3), QStringLiteral("000"));
    EXPECT_EQ(b.cell(1, 4).trimmed(), QStringLiteral("1.50"));
}

TEST_F(BrowseTest, TabsChooseOrderAndFilterThroughDuplicatesAndDescendingParts)
{
    Browse &b = make();
    b.setCurrentTab(PorNombre);
    press(b, Qt::Key_Home);
    {
        SCOPED_TRACE("duplicate names, told apart by the row id");
        walk(b, expected(byNombre));
    }
    EXPECT_EQ(b.cell(0, 1), QStringLiteral("50% desc")) << "byte order";

    b.setCurrentTab(SoloG2);
    press(b, Qt::Key_Home);
    {
        SCOPED_TRACE("GRUPO, then ORDEN descending, only G2");
        const QStringList codes = expected([](const Rec &x, const Rec &y) { return x.orden > y.orden; },
                                           [](const Rec &r) { return r.grupo == QLatin1String("G2"); });
        EXPECT_EQ(b.records(), codes.size());
        walk(b, codes);
    }
}

TEST_F(BrowseTest, TabChangeKeepsTheHighlightedRowWhenItPasses)
{
    Browse &b = make();
    b.locate(QStringLiteral("C003")); // a G2 row
    EXPECT_EQ(highlighted(b), QStringLiteral("C003"));
    b.setCurrentTab(SoloG2);
    EXPECT_EQ(highlighted(b), QStringLiteral("C003"));
    b.setCurrentTab(PorCodigo);
    b.locate(QStringLiteral("C004")); // G1: not in the G2 tab
    b.setCurrentTab(SoloG2);
    EXPECT_EQ(b.cell(b.view()->currentIndex().row(), 2), QStringLiteral("G2"));
}

TEST_F(BrowseTest, LocatorFindsTheFirstRowAtOrAfterTheTextInAnyCase)
{
    Browse &b = make();
    struct Case {
        Tab tab;
        QString text;
        QString nombre; // of the row expected, or the code when the tab is by code
    };
    // Byte order of the names: "50% desc" "50x desc" "Beta" "Epsilon" "GAMMA" "Omega"
    // "a_b" "alfa" "axb" "beta2" "delta" "zeta".
    const Case cases[] = {
        {PorNombre, "be", "Beta"},      // begins with it, in any case: the first such row
        {PorNombre, "BETA2", "beta2"},  // although "Epsilon" follows "BETA2" in byte order
        {PorNombre, "omega", "Omega"},
        {PorNombre, "DELTA", "delta"},
        {PorNombre, "50%", "50% desc"}, // the user's % is a plain character
        {PorNombre, "bz", "Epsilon"},   // none begins with it: the next in upper case
        {PorCodigo, "c05", "C050"},
        {PorOrden, "42", "042"},
        {PorOrden, "7x", "007"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        b.setCurrentTab(c.tab);
        b.locate(c.text);
        const int row = b.view()->currentIndex().row();
        const int column = c.tab == PorNombre ? 1 : c.tab == PorOrden ? 3 : 0;
        EXPECT_EQ(b.cell(row, column), c.nombre);
    }
    // Past the last row: the last row; empty: the first.
    b.setCurrentTab(PorNombre);
    b.locate(QStringLiteral("zz"));
    EXPECT_EQ(highlighted(b), expected(byNombre).last());
    b.locate(QString());
    EXPECT_EQ(highlighted(b), expected(byNombre).first());

    // Typing into the locator entry locates as the text grows.
    b.locator()->setFocus();
    Window::setControlText(b.locator(), QStringLiteral("GA"));
    EXPECT_EQ(b.cell(b.view()->currentIndex().row(), 1), QStringLiteral("GAMMA"));
}

TEST_F(BrowseTest, AListWithoutLocatorMovesToTheFirstRowBeginningWithATypedCharacter)
{
    Browse &b = make();
    b.setCurrentTab(NombreSinLocalizador);
    press(b, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    EXPECT_EQ(b.cell(b.view()->currentIndex().row(), 1), QStringLiteral("Omega"));
    press(b, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(b.cell(b.view()->currentIndex().row(), 1), QStringLiteral("delta"));
    press(b, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")); // no name begins with it
    EXPECT_EQ(b.cell(b.view()->currentIndex().row(), 1), QStringLiteral("delta"));
}

TEST_F(BrowseTest, NamedFiltersHoldBesideTheTabsAndEscapeTheUsersWildcards)
{
    Browse &b = make();
    const auto match = [this](const QString &pattern) {
        QVariantList binds;
        const QString sql = Table::matchCondition(table->col(QZTSTBRW::F_NOMBRE), binds, pattern);
        browse->setNamedFilter(QStringLiteral("9DOS"), sql, binds);
        return browse->records();
    };
    const auto count = [this](std::function<bool(const Rec &)> keep) {
        return qint64(std::count_if(recs.begin(), recs.end(), keep));
    };
    const auto named = [](const char *n) { return [n](const Rec &r) { return r.nombre == QLatin1String(n); }; };
    EXPECT_EQ(match(QStringLiteral("50%*")), count(named("50% desc"))) << "% is the user's own character";
    EXPECT_EQ(match(QStringLiteral("a_b")), count(named("a_b"))) << "so is _";
    EXPECT_EQ(match(QStringLiteral("ALF?")), count(named("alfa"))) << "? is one character, any case";
    EXPECT_EQ(match(QStringLiteral("*ET*")), count([](const Rec &r) { return r.nombre.toUpper().contains("ET"); }));
    for (int i = 0; i < b.rowCount(); ++i)
        EXPECT_TRUE(b.cell(i, 1).toUpper().contains(QStringLiteral("ET"))) << qPrintable(b.cell(i, 1));

    b.setCurrentTab(SoloG2); // both filters hold
    EXPECT_EQ(b.records(), count([](const Rec &r) {
                  return r.grupo == QLatin1String("G2") && r.nombre.toUpper().contains("ET");
              }));
    b.setNamedFilter(QStringLiteral("9DOS"), QString(), {});
    EXPECT_EQ(b.records(), count([](const Rec &r) { return r.grupo == QLatin1String("G2"); }));

    // A filter of one tab only.
    QVariantList binds;
    const QString sql = Table::matchCondition(table->col(QZTSTBRW::F_NOMBRE), binds, QStringLiteral("omega"));
    b.setTabNamedFilter(PorNombre, QStringLiteral("9DOS"), sql, binds);
    b.setCurrentTab(PorNombre);
    EXPECT_EQ(b.records(), count(named("Omega")));
    EXPECT_EQ(b.rowCount(), int(count(named("Omega"))));
    b.setCurrentTab(PorCodigo);
    EXPECT_EQ(b.records(), kRows);
}

TEST_F(BrowseTest, HeaderSortClickReversesCtrlAddsShiftReturns)
{
    Browse &b = make();
    const auto grupoDesc = [](const Rec &x, const Rec &y) { return x.grupo != y.grupo ? x.grupo > y.grupo : x.id < y.id; };

    b.locate(QStringLiteral("C050"));
    b.sortByColumn(2); // Grupo ascending, keeping the highlighted row
    EXPECT_EQ(highlighted(b), QStringLiteral("C050"));
    EXPECT_EQ(b.view()->horizontalHeader()->sortIndicatorSection(), 2);
    press(b, Qt::Key_Home);
    EXPECT_EQ(b.cell(0, 2), QStringLiteral("G1"));
    EXPECT_EQ(b.cell(0, 0), QStringLiteral("C001"));

    b.sortByColumn(2); // again: reversed
    {
        SCOPED_TRACE("Grupo descending");
        press(b, Qt::Key_Home);
        walk(b, expected(grupoDesc));
    }
    b.sortByColumn(3, Qt::ControlModifier); // Grupo descending, then Orden
    {
        SCOPED_TRACE("Grupo descending, Orden ascending");
        press(b, Qt::Key_Home);
        walk(b, expected([](const Rec &x, const Rec &y) {
                 return x.grupo != y.grupo ? x.grupo > y.grupo : x.orden < y.orden;
             }));
    }
    b.sortByColumn(3, Qt::ControlModifier); // Ctrl on a column already there reverses it
    press(b, Qt::Key_Home);
    EXPECT_EQ(b.cell(0, 3), QStringLiteral("099"));

    b.sortByColumn(0, Qt::ShiftModifier); // back to the tab's order
    EXPECT_FALSE(b.view()->horizontalHeader()->isSortIndicatorShown());
    press(b, Qt::Key_Home);
    EXPECT_EQ(b.cell(0, 0), QStringLiteral("C000"));

    b.sortByColumn(1); // a header sort is dropped by a tab change
    b.setCurrentTab(PorOrden);
    press(b, Qt::Key_Home);
    EXPECT_EQ(b.cell(0, 3), QStringLiteral("000"));
    b.setCurrentTab(PorCodigo);
    press(b, Qt::Key_Home);
    EXPECT_EQ(b.cell(0, 0), QStringLiteral("C000"));
}

// The headings' sizes are kept between measures and windows: each still comes out as
// the header itself measures it once the sort mark shows, moves or goes, and in
// another font.
TEST_F(BrowseTest, HeadingsMeasureAsTheHeaderItselfThroughSortsAndFonts)
{
    Browse &b = make();
    QHeaderView *h = b.view()->horizontalHeader();
    const auto sameAsQt = [&](const char *when) {
        QHeaderView plain(Qt::Horizontal);
        plain.setModel(b.view()->model());
        plain.setFont(h->font());
        plain.setSortIndicatorShown(h->isSortIndicatorShown());
        plain.setSortIndicator(h->sortIndicatorSection(), h->sortIndicatorOrder());
        for (int c = 0; c < h->count(); ++c)
            EXPECT_EQ(h->sectionSizeHint(c), plain.sectionSizeHint(c)) << when << ", column " << c;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"sorted by Grupo", [&] { b.sortByColumn(2); }},
        {"then by Orden too", [&] { b.sortByColumn(3, Qt::ControlModifier); }},
        {"in a larger font", [&] {
             QFont f = h->font();
             f.setPointSizeF(f.pointSizeF() * 1.5);
             h->setFont(f);
         }},
        {"back to the tab's order", [&] { b.sortByColumn(0, Qt::ShiftModifier); }},
    };
    for (const auto &[when, step] : steps) {
        step();
        sameAsQt(when);
    }
    // A second list with the same headings measures them alike.
    Table other(TBR);
    Browse second(other);
    second.addColumn({QStringLiteral("Código"), QZTSTBRW::F_CODIGO, QStringLiteral("s10")});
    second.view()->horizontalHeader()->setFont(h->font());
    EXPECT_EQ(second.view()->horizontalHeader()->sectionSizeHint(0), h->sectionSizeHint(0));
}

TEST_F(BrowseTest, RecordBufferIsOnlyWrittenByLoadSelected)
{
    Browse &b = make();
    b.setRowColour([](const BrowseRow &row) {
        return row.text(QZTSTBRW::F_GRUPO) == QLatin1String("G2") ? QColor(255, 0, 0) : QColor();
    });
    TBR.CODIGO = QStringLiteral("C042"); // the caller primes the key
    b.locateFromBuffer();
    EXPECT_EQ(highlighted(b), QStringLiteral("C042"));
    EXPECT_EQ(TBR.CODIGO, QStringLiteral("C042"));
    EXPECT_TRUE(TBR.NOMBRE.isEmpty()) << "colours read the row, not the buffer";

    const QModelIndex g2 = b.view()->model()->index(b.view()->currentIndex().row(), 0); // C042: 42 % 3 == 0
    EXPECT_EQ(g2.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(b.view()->model()->index(g2.row() + 1, 0).data(Qt::ForegroundRole).isValid());

    ASSERT_TRUE(b.loadSelected());
    EXPECT_EQ(TBR.NOMBRE, kNames[42 % kNames.size()]);
    EXPECT_EQ(table->currentId(), b.currentId());

    // The highlighted row deleted elsewhere: a refresh shows the row now at its place.
    ASSERT_TRUE(table->remove());
    b.refresh();
    EXPECT_EQ(highlighted(b), QStringLiteral("C043"));

    int activated = 0;
    QObject::connect(&b, &Browse::rowActivated, [&] { ++activated; });
    press(b, Qt::Key_Return);
    EXPECT_EQ(activated, 1);
}

// Columns computed from the row: each reads the row's stored values typed (a text, a
// decimal at its places, a whole number, a date's day), the buffer is left alone, and a
// column that names no field ignores header clicks while one that names a field sorts by it.
TEST_F(BrowseTest, ComputedColumnsReadTheRowAndLeaveTheBufferAlone)
{
    Browse &b = make();
    int calls = 0;
    b.addColumn({QStringLiteral("Negado"), QZTSTBRW::F_MONTO, QStringLiteral("n-10.2"), 0, [&](const BrowseRow &row) {
                     ++calls;
                     return qz::formatNumber(-row.decimal(QZTSTBRW::F_MONTO), QStringLiteral("n-10.2"));
                 }});
    b.addColumn({QStringLiteral("Código y grupo"), -1, QString(), 20, [](const BrowseRow &row) {
                     return row.text(QZTSTBRW::F_CODIGO) + QLatin1Char('/') + row.text(QZTSTBRW::F_GRUPO)
                         + QLatin1Char('/') + row.decimal(QZTSTBRW::F_MONTO).toString(2) + QLatin1Char('/')
                         + QString::number(row.number(QZTSTBRW::F_ORDEN)) + QLatin1Char('/')
                         + QString::number(row.number(QZTSTBRW::F_FECHA));
                 }});
    TBR.clear();
    TBR.NOMBRE = QStringLiteral("buffer");
    b.setCurrentTab(PorCodigo);
    b.refresh();
    ASSERT_GT(b.rowCount(), 3);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(b.cell(2, 6).trimmed(), QStringLiteral("-3.00"));
    EXPECT_EQ(b.cell(2, 7), QStringLiteral("C002/G1/3.00/74/6"));
    EXPECT_EQ(TBR.NOMBRE, QStringLiteral("buffer"));
    EXPECT_TRUE(TBR.CODIGO.isEmpty());

    b.sortByColumn(7); // nothing to order by: the tab's order stays
    EXPECT_EQ(b.cell(0, 0).trimmed(), QStringLiteral("C000"));
    b.sortByColumn(6);
    b.sortByColumn(6); // by the amount, descending
    ASSERT_GT(b.rowCount(), 1);
    EXPECT_GT(b.cell(0, 0).trimmed(), b.cell(1, 0).trimmed());
}

// A list reads the fields it shows, orders and locates by and those its window names,
// not the whole row. A field it was not given is never taken for an empty one: in the
// tests that stops the run; in the program the list reads its rows whole from then on
// and answers with the stored value.
TEST_F(BrowseTest, AListReadsWhatItShowsAndNamesAndReadsWholeRowsForAnyOtherField)
{
    const auto list = [this](std::function<QString(const BrowseRow &)> computed, std::initializer_list<int> named) {
        auto b = std::make_unique<Browse>(*table);
        b->setPageSize(kPage);
        b->addColumn({QStringLiteral("Código"), QZTSTBRW::F_CODIGO, QStringLiteral("s10")});
        b->addColumn({QStringLiteral("Calculada"), -1, QString(), 10, std::move(computed)});
        b->alsoRead(named);
        b->addTab({QStringLiteral("Por &Código"), QZTSTBRW::KEYBRW01, {}, QZTSTBRW::F_CODIGO});
        return b;
    };
    table = std::make_unique<Table>(TBR);
    std::unique_ptr<Browse> b =
        list([](const BrowseRow &row) { return (-row.decimal(QZTSTBRW::F_MONTO)).toString(2); }, {QZTSTBRW::F_MONTO});
    QStringList selects;
    qz::data::statementObserver() = [&selects](const QString &sql, const QVariantList &) { selects << sql; };
    b->showFirst();
    qz::data::statementObserver() = {};
    ASSERT_EQ(selects.size(), 1);
    EXPECT_TRUE(selects[0].contains(QStringLiteral("\"CODIGO\"")) && selects[0].contains(QStringLiteral("\"MONTO\"")))
        << qPrintable(selects[0]);
    for (const char *unread : {"\"NOMBRE\"", "\"GRUPO\"", "\"ORDEN\"", "\"FECHA\""})
        EXPECT_FALSE(selects[0].contains(QLatin1String(unread))) << qPrintable(selects[0]);
    ASSERT_EQ(b->cell(2, 0), QStringLiteral("C002"));
    EXPECT_EQ(b->cell(2, 1), QStringLiteral("-3.00"));
    b->selectRow(2);
    EXPECT_EQ(b->selectedValue(QZTSTBRW::F_MONTO).value<qz::Decimal>().toString(2), QStringLiteral("3.00"));

    // As in the program: asked for fields no one named, the list answers with their values.
    qz::ui::setUnreadFieldsFatal(false);
    EXPECT_EQ(b->selectedValue(QZTSTBRW::F_NOMBRE).toString(), recs[2].nombre);
    std::unique_ptr<Browse> grupos = list([](const BrowseRow &row) { return row.text(QZTSTBRW::F_GRUPO); }, {});
    grupos->showFirst();
    qz::ui::setUnreadFieldsFatal(true);
    ASSERT_EQ(grupos->rowCount(), kPage);
    for (int r = 0; r < kPage; ++r)
        EXPECT_EQ(grupos->cell(r, 1), recs[size_t(r)].grupo) << r;
}

// A lookup column shows the other row's field read with the page (empty when there is
// none), and a colour rule beside it still reads the row's own fields; a list read whole
// hands over a field's values, one that holds only part of its rows or whose read failed
// does not.
TEST_F(BrowseTest, LookupColumnsAndTheWholeColumnOfAShortList)
{
    Browse &b = make();
    // Row i's date (4 + i) against the orders (every number 0-99 once): the last four find none.
    BrowseColumn nombre{QStringLiteral("Nombre por fecha"), QZTSTBRW::F_FECHA, QStringLiteral("s3"), 3};
    nombre.lookup = {&QZTSTBRW::def(), QZTSTBRW::F_ORDEN, QZTSTBRW::F_NOMBRE, QZTSTBRW::F_FECHA};
    b.addColumn(nombre);
    b.setCellColours([](const BrowseRow &row, int column) {
        CellColours c;
        if (column == 6 && row.number(QZTSTBRW::F_FECHA) > 99) // the rows whose lookup finds none
            c.text = QColor(255, 0, 0);
        return c;
    });
    const auto colourOf = [&b](int row, int column) {
        return b.view()->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    };
    const auto nameOfOrden = [this](int orden) {
        return std::find_if(recs.begin(), recs.end(), [orden](const Rec &r) { return r.orden == orden; })->nombre;
    };
    b.setCurrentTab(PorCodigo);
    b.showFirst();
    ASSERT_EQ(b.cell(0, 0), QStringLiteral("C000"));
    EXPECT_EQ(b.cell(0, 6), nameOfOrden(4).left(3));
    EXPECT_FALSE(colourOf(0, 6).isValid());
    EXPECT_EQ(b.cell(5, 6), nameOfOrden(9).left(3));
    EXPECT_FALSE(b.wholeColumn(QZTSTBRW::F_ORDEN)) << "a page of a hundred rows";
    press(b, Qt::Key_End);
    ASSERT_EQ(b.cell(b.rowCount() - 1, 0), QStringLiteral("C099"));
    EXPECT_EQ(b.cell(b.rowCount() - 1, 6), QString()) << "no order 103";
    EXPECT_EQ(colourOf(b.rowCount() - 1, 6), QColor(255, 0, 0));
    EXPECT_FALSE(colourOf(b.rowCount() - 1, 5).isValid());
    ASSERT_EQ(b.cell(b.rowCount() - 5, 0), QStringLiteral("C095"));
    EXPECT_FALSE(colourOf(b.rowCount() - 5, 6).isValid()) << "order 99 is there";

    Table *t = table.get();
    b.setNamedFilter(QStringLiteral("9DOS"), t->col(QZTSTBRW::F_CODIGO) + QStringLiteral(" < ?"), {QStringLiteral("C005")});
    b.showFirst();
    const std::optional<QVariantList> orden = b.wholeColumn(QZTSTBRW::F_ORDEN);
    ASSERT_TRUE(orden);
    EXPECT_EQ(*orden, QVariantList({0, 37, 74, 11, 48}));
    b.selectRow(2);
    EXPECT_EQ(b.selectedValue(QZTSTBRW::F_NOMBRE).toString(), recs[2].nombre);

    b.setNamedFilter(QStringLiteral("9DOS"), QStringLiteral("NO_SUCH_COLUMN = 1"), {});
    EXPECT_EQ(b.rowCount(), 0);
    EXPECT_FALSE(b.wholeColumn(QZTSTBRW::F_ORDEN)) << "a failed read is no empty list";
    EXPECT_FALSE(b.selectedValue(QZTSTBRW::F_NOMBRE).isValid());
}

// Each cell as its picture shows the stored value: texts decoded whole (accents after an
// ASCII start, letters beyond Latin-1) and cut at characters, numbers and dates laid out.
TEST_F(BrowseTest, CellsShowTheStoredValuesThroughTheirPictures)
{
    Table t(TBR);
    TBR.clear();
    TBR.CODIGO = QStringLiteral("A00"); // before every C code
    TBR.NOMBRE = QStringLiteral("Pérez Ñandú €uro");
    TBR.GRUPO = QStringLiteral("G1");
    TBR.ORDEN = 1000;
    TBR.MONTO = qz::Decimal::fromUnits(-123456, 2);
    TBR.FECHA = qz::dayOf(2024, 2, 29);
    ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    Browse &b = make();
    b.addColumn({QStringLiteral("Corto"), QZTSTBRW::F_NOMBRE, QStringLiteral("s7"), 7});
    b.setCurrentTab(PorCodigo);
    b.showFirst();
    ASSERT_EQ(b.cell(0, 0), QStringLiteral("A00"));
    EXPECT_EQ(b.cell(0, 1), QStringLiteral("Pérez Ñandú €uro"));
    EXPECT_EQ(b.cell(0, 6), QStringLiteral("Pérez Ñ"));
    EXPECT_EQ(b.cell(0, 3), QStringLiteral("###")) << "1000 does not fit n03";
    EXPECT_EQ(b.cell(0, 4), QStringLiteral(" -1,234.56"));
    EXPECT_EQ(b.cell(0, 5), QStringLiteral("29/02/2024"));
    EXPECT_EQ(b.view()->model()->index(0, 4).data().toString(), QStringLiteral("-1,234.56")) << "shown without padding";
    EXPECT_EQ(b.cell(1, 6), recs[0].nombre.left(7));
}

// A stored number its field cannot hold, left by another program, shows "###" in its
// cell and in a column computed from it, never another number; the row stays in the list
// with its other cells, hands over no value, and opening it says which value and where.
TEST_F(BrowseTest, NumbersAFieldCannotHoldShowAsMarksNotAsOtherNumbers)
{
    using qz::data::Database;
    const bool pg = Database::engine() == qz::data::Engine::PostgreSQL;
    const QString name = Database::sqlName(QZTSTBRW::def());
    QString error;
    // PostgreSQL's NUMERIC(11,2) takes nothing wider: the column widened first, as another client could.
    if (pg) {
        ASSERT_TRUE(Database::exec(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ALTER COLUMN \"MONTO\" TYPE NUMERIC"),
                                   {}, &error))
            << qPrintable(error);
    }
    ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET \"MONTO\" = ")
                                   + (pg ? QStringLiteral("1000000000.00") : QStringLiteral("100000000000"))
                                   + QStringLiteral(" WHERE \"CODIGO\" = 'C001'"),
                               {}, &error))
        << qPrintable(error);
    if (!pg) {
        ASSERT_TRUE(Database::exec(QStringLiteral("UPDATE ") + name
                                       + QStringLiteral(" SET \"ORDEN\" = '12abc', \"FECHA\" = 3.7 WHERE \"CODIGO\" = 'C002'"),
                                   {}, &error))
            << qPrintable(error);
    }
    Browse &b = make();
    b.addColumn({QStringLiteral("Negado"), QZTSTBRW::F_MONTO, QStringLiteral("n-10.2"), 0, [](const BrowseRow &row) {
                     return qz::formatNumber(-row.decimal(QZTSTBRW::F_MONTO), QStringLiteral("n-10.2"));
                 }});
    b.setCurrentTab(PorCodigo);
    b.showFirst();
    ASSERT_EQ(b.cell(1, 0), QStringLiteral("C001"));
    EXPECT_EQ(b.cell(1, 1), recs[1].nombre);
    EXPECT_EQ(b.cell(1, 3), QStringLiteral("037"));
    EXPECT_EQ(b.cell(1, 4), QStringLiteral("###"));
    EXPECT_EQ(b.cell(1, 6), QStringLiteral("###"));
    EXPECT_EQ(b.cell(2, 4).trimmed(), QStringLiteral("3.00"));
    EXPECT_EQ(b.cell(2, 6).trimmed(), QStringLiteral("-3.00"));
    if (!pg) {
        EXPECT_EQ(b.cell(2, 3), QStringLiteral("###"));
        EXPECT_EQ(b.cell(2, 5), QStringLiteral("###"));
    }

    b.selectRow(1);
    EXPECT_FALSE(b.selectedValue(QZTSTBRW::F_MONTO).isValid());
    EXPECT_EQ(b.selectedValue(QZTSTBRW::F_CODIGO).toString(), QStringLiteral("C001"));
    TBR.clear();
    TBR.CODIGO = QStringLiteral("TECLEADO");
    TestSeam::clear();
    EXPECT_FALSE(b.loadSelected());
    EXPECT_EQ(TBR.CODIGO, QStringLiteral("TECLEADO"));
    const QList<ShownMessage> shown = TestSeam::messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("El valor guardado en QZTSTBRW.MONTO de la fila %1 (CODIGO C001) no cabe")
                                      .arg(recs[1].id)))
        << qPrintable(shown[0].text);
}

} // namespace

// Columns are as wide as what they show and their headings. In a list too narrow for
// them a heading wider than its column's cells gives way first, then text from the last
// column back down to its heading; numbers, dates and the key column are never cut, and
// what does not fit at all lies beyond the list's edge.
TEST_F(BrowseTest, ColumnsGiveWayHeadingsFirstThenTextNeverNumbersNorTheKey)
{
    Table t(TBR);
    TBR.clear();
    TBR.CODIGO = QStringLiteral("C000A"); // the second row: not the first one shown
    TBR.NOMBRE = QStringLiteral("CASTELLANOS BETANCOURT, MARIA ALEJANDRA");
    TBR.ORDEN = kRows;
    ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    Browse &b = make();
    // Codes of two characters under a long heading.
    b.addColumn({QStringLiteral("Grupo de Nómina / Planilla"), QZTSTBRW::F_GRUPO, QStringLiteral("s4")});
    QTableView *v = b.view();
    const QHeaderView *h = v->horizontalHeader();
    v->setColumnHidden(2, true);
    enum { Codigo = 0, Nombre = 1, Orden = 3, Monto = 4, Fecha = 5, Grupo = 6 };
    const QString longest = TBR.NOMBRE;
    const auto shownWidth = [&] {
        int sum = 0;
        for (int c = 0; c < h->count(); ++c)
            sum += v->isColumnHidden(c) ? 0 : v->columnWidth(c);
        return sum;
    };
    // The widest text the column shows on the page.
    const auto content = [&](int c) {
        int widest = 0;
        for (int r = 0; r < b.rowCount(); ++r)
            widest = std::max(widest, v->fontMetrics().horizontalAdvance(v->model()->index(r, c).data().toString()));
        return widest;
    };
    const auto wholeCells = [&](int c) { return v->columnWidth(c) > content(c); };
    const auto wholeHeading = [&](int c) { return v->columnWidth(c) >= h->sectionSizeHint(c); };
    const auto setViewport = [&](int width) {
        b.resize(b.width() + width - v->viewport()->width(), 400);
        QApplication::processEvents();
    };

    setViewport(1200);
    ASSERT_EQ(b.cell(1, Nombre), longest);
    ASSERT_LT(content(Grupo) + 20, h->sectionSizeHint(Grupo)) << "the heading is wider than the codes";
    ASSERT_EQ(b.keyColumns(), QList<int>{Codigo});
    // What the columns ask for together (the last one, the long heading's, stretches).
    const int wide = shownWidth() - v->columnWidth(Grupo) + h->sectionSizeHint(Grupo);
    const int headingExcess = h->sectionSizeHint(Grupo) - content(Grupo);

    struct Case {
        const char *what;
        int viewport;
        bool nameWhole, groupHeadingWhole, inView;
    };
    const Case cases[] = {
        {"wide: every cell and heading whole", 1200, true, true, true},
        {"a little narrow: the long heading gives way, the name stays whole", wide - headingExcess / 2, true, false, true},
        {"narrow: the name gives way down to its heading", 420, false, false, true},
        {"too narrow for the headings: the rest lies beyond the edge", 200, false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        setViewport(k.viewport);
        EXPECT_EQ(wholeCells(Nombre), k.nameWhole);
        EXPECT_GE(v->columnWidth(Nombre), std::min(content(Nombre), h->sectionSizeHint(Nombre))) << "text cut below its heading";
        EXPECT_EQ(wholeHeading(Grupo), k.groupHeadingWhole);
        EXPECT_TRUE(wholeCells(Grupo)) << "the codes under the long heading";
        for (int c : {Codigo, Orden, Monto, Fecha})
            EXPECT_TRUE(wholeCells(c)) << "key, number or date cut, column " << c;
        EXPECT_EQ(shownWidth() <= v->viewport()->width(), k.inView);
        for (int r = 0; r < b.rowCount(); ++r) // numbers show without their picture's padding
            EXPECT_EQ(v->model()->index(r, Monto).data().toString(), b.cell(r, Monto).trimmed());
    }
    EXPECT_EQ(h->model()->headerData(Grupo, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Grupo de Nómina / Planilla"))
        << "a cut heading shows whole in its tip";

    // Another tab orders by the name: it is the key now, and the code gives way instead.
    b.setCurrentTab(PorNombre);
    setViewport(420);
    EXPECT_EQ(b.keyColumns(), QList<int>{Nombre});
    EXPECT_TRUE(wholeCells(Nombre));

    // Sized by content, not by the field's forty characters; the hidden column asks nothing.
    setViewport(1200);
    EXPECT_LE(v->columnWidth(Nombre), v->fontMetrics().horizontalAdvance(longest) + 16);
    EXPECT_LE(b.columnsWidth(), shownWidth() + 2 * v->frameWidth() + 40);
}

// Paging moves no column: a longer text on a later page shows cut rather than widen its
// column and move the others; a wider amount still shows whole (numbers are never cut),
// its column widening alone. Read anew, the list fits the columns to all they showed.
TEST_F(BrowseTest, PagingKeepsTheColumnWidthsAndNeverCutsANumber)
{
    Table t(TBR);
    TBR.clear();
    TBR.CODIGO = QStringLiteral("C090A"); // on the last page only
    TBR.NOMBRE = QStringLiteral("CASTELLANOS BETANCOURT, MARIA ALEJANDRA");
    TBR.MONTO = qz::Decimal::fromUnits(99999999, 2); // 999,999.99: wider than any other amount
    TBR.ORDEN = kRows;
    ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
    Browse &b = make();
    b.setCurrentTab(PorCodigo);
    QTableView *v = b.view();
    b.resize(b.width() + 900 - v->viewport()->width(), 400);
    QApplication::processEvents();
    enum { Nombre = 1, Monto = 4 };
    const auto widths = [v] {
        QList<int> out;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            out << v->columnWidth(c);
        return out;
    };
    const auto cellsFit = [v](int c) {
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (v->fontMetrics().horizontalAdvance(v->model()->index(r, c).data().toString()) >= v->columnWidth(c))
                return false;
        return true;
    };
    const QList<int> first = widths();
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        press(b, Qt::Key_PageDown);
        QList<int> now = widths();
        EXPECT_TRUE(cellsFit(Monto)) << "an amount cut";
        now[Monto] = first[Monto];
        now.last() = first.last(); // the last column fills what the others leave
        EXPECT_EQ(now, first) << "a column other than the amounts' moved";
    }
    ASSERT_EQ(b.cell(b.rowCount() - 1, 0), QStringLiteral("C099"));
    EXPECT_FALSE(cellsFit(Nombre)) << "the long name shows cut while paging";
    press(b, Qt::Key_Home);
    EXPECT_EQ(widths()[Nombre], first[Nombre]);

    // Read anew, the columns take in all they have shown.
    b.refresh();
    EXPECT_GT(widths()[Nombre], first[Nombre]);
    press(b, Qt::Key_End);
    EXPECT_TRUE(cellsFit(Nombre));
}
