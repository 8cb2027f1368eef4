#include "app/MenuReportes.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "siblings/Libraries.h"

#include <QAction>
#include <QMenu>

namespace qz::app {

namespace {

constexpr int kFirstGroup = -1000;
constexpr int kFirstItem = 2000;

} // namespace

ReportMenuModel buildReportMenuModel(const QList<ReportRow> &rows)
{
    ReportMenuModel m;
    int group = kFirstGroup;
    int item = kFirstItem;
    int lastGroup = 0;
    for (const ReportRow &r : rows) {
        if (clip(r.tipo).isEmpty()) {
            --group;
            m.groups.append({group, r.descripcion});
            lastGroup = group;
            continue;
        }
        ColaReporte e;
        e.item = item++;
        e.codigo = r.codigo;
        e.numero = clip(r.numReporte).toInt();
        e.texto = r.descripcion;
        e.archivo = r.archivo;
        e.adicional = r.adicional;
        e.grupo = lastGroup;
        m.items.append(e);
    }
    return m;
}

QList<ReportRow> readReportRows()
{
    QList<ReportRow> rows;
    data::Table rpt(RPT);
    rpt.setStart(QZNOMRPT::KEYRPT01);
    while (rpt.next())
        rows.append({RPT.CODIGO, RPT.NUMREPORTE, RPT.DESCRIPCION, RPT.TIPO, RPT.ARCHIVO, RPT.ADICIONAL});
    return rows;
}

MenuReportes::MenuReportes(QMenu *host, Chosen chosen) : host_(host), chosen_(std::move(chosen)) {}

void MenuReportes::build()
{
    removeAll();
    const ReportMenuModel m = buildReportMenuModel(readReportRows());
    for (const ReportGroup &g : m.groups) {
        QMenu *sub = host_->addMenu(g.texto);
        sub->setObjectName(QStringLiteral("menu%1").arg(g.number));
        submenus_.append({g.number, sub});
    }
    addItems(m);
}

void MenuReportes::rebuildItems()
{
    removeItems();
    addItems(buildReportMenuModel(readReportRows()));
}

void MenuReportes::addItems(const ReportMenuModel &m)
{
    cola_.clear();
    for (const ColaReporte &e : m.items) {
        // A group the last full build did not create leaves its items on row 192.
        QMenu *target = e.grupo ? submenu(e.grupo) : nullptr;
        QAction *a = (target ? target : host_)->addAction(e.texto);
        const int number = -e.item;
        a->setObjectName(QStringLiteral("item%1").arg(number));
        QObject::connect(a, &QAction::triggered, a, [this, number] { choose(number); });
        items_.append({number, a});
        cola_.append(e);
    }
}

void MenuReportes::removeItems()
{
    for (auto &[number, a] : items_)
        delete a;
    items_.clear();
    cola_.clear();
}

void MenuReportes::removeAll()
{
    removeItems();
    for (auto &[number, m] : submenus_)
        delete m;
    submenus_.clear();
}

QMenu *MenuReportes::submenu(int number) const
{
    for (const auto &[n, m] : submenus_)
        if (n == number)
            return m;
    return nullptr;
}

QAction *MenuReportes::item(int number) const
{
    for (const auto &[n, a] : items_)
        if (n == number)
            return a;
    return nullptr;
}

bool MenuReportes::choose(int number)
{
    const int wanted = number < 0 ? -number : number;
    if (wanted < kFirstItem)
        return false;
    for (const ColaReporte &e : cola_)
        if (e.item == wanted) {
            chosen_(e);
            return true;
        }
    return false;
}

void runSpecialReport(const ColaReporte &entry)
{
    ReportKit::searchPath = GLO.REPORTES;
    ReportKit::reportFile = entry.archivo.left(80);
    ReportKit::editAction = 0;
    siblings::PROCESOS(QString::number(entry.codigo));
}

} // namespace qz::app
