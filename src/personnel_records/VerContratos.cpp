// "Datos Básicos del Personal con Contrato Vencido": the active employees whose contract
// is due, with search, the employee form and the employee deletion.
#include "data/Tables.h"
#include "personnel/EmployeeBrowse.h"
#include "personnel/TransferDelete.h"
#include "personnel_records/Contratos.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Windows.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "zundaril/Search.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

struct SearchField {
    const char *caption;
    const char *letter;
    int field;
};

const SearchField kFields[] = {
    {"Ficha", "F", QZNOMPER::F_FICHA},
    {"Doc.Ident.", "C", QZNOMPER::F_CEDULA},
    {"Contrato", "T", QZNOMPER::F_CONTRATO},
    {"Apellidos y Nombres", "N", QZNOMPER::F_APENOM},
    {"Nombres", "Y", QZNOMPER::F_NOMBRES},
    {"Apellidos", "X", QZNOMPER::F_APELLIDOS},
};

class ContratosViewer : public ui::ListWindow {
public:
    ContratosViewer() : ui::ListWindow(QStringLiteral("VerContratos"), QZNOMPER::def(), &PER, searchRow())
    {
        setHeading(QStringLiteral("Datos Básicos del Personal con Contrato Vencido"));
        buscar_ = findChild<QPushButton *>(QStringLiteral("buscarOrdenar"));
        group_ = findChild<QGroupBox *>(QStringLiteral("busquedas"));
        search_ = findChild<zundaril::SearchBox *>(QStringLiteral("campoinfo"));
        total_ = findChild<QLabel *>(QStringLiteral("totalPersonal"));
        for (QRadioButton *r : group_->findChildren<QRadioButton *>()) {
            radios_ << r;
            connect(r, &QRadioButton::toggled, this, [r](bool on) {
                if (on)
                    GLO.SELINFO = r->property("letra").toString();
            });
        }

        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Ficha"), QZNOMPER::F_FICHA, QStringLiteral("s10"), 10});
        // The identity number as a number, right-aligned: one that is no number shows blank.
        list->addColumn({QStringLiteral("Doc.Identidad"), QZNOMPER::F_CEDULA, QStringLiteral("n14b"), 14,
                         [](const ui::BrowseRow &row) { return cedulaComoNumero(row.text(QZNOMPER::F_CEDULA)); }});
        list->addColumn({QStringLiteral("Apellidos y Nombres"), QZNOMPER::F_APENOM, QStringLiteral("s60"), 60});
        list->addColumn({QStringLiteral("Tipo Contrato"), QZNOMPER::F_TIPEMP, QStringLiteral("s20"), 20});
        list->addColumn({QStringLiteral("Fec.Vencimiento"), QZNOMPER::F_FECFIN, QStringLiteral("d06b"), 10});
        const qint32 hoy = today();
        const int dias = PAR.DIASVENCCONTRATOS;
        list->addTab({QStringLiteral("Integrantes"), QZNOMPER::KEYPER06, [this, hoy, dias](QVariantList &binds) {
                          return contratosVencidosCondition(table(), binds, hoy, dias);
                      }});

        auto *agregar = addButton(QStringLiteral("&Agregar"));
        auto *modificar = addButton(QStringLiteral("&Modificar"));
        borrar_ = addButton(QStringLiteral("&Borrar"));
        // Only a user who may delete employees sees it; it deletes through the
        // employee deletion with its checks and audit row, never a bare row delete.
        borrar_->setVisible(DCT.BORRAPER != 0);
        connect(agregar, &QPushButton::clicked, this, [this] { openForm(InsertRecord); });
        connect(modificar, &QPushButton::clicked, this, [this] { openForm(ChangeRecord); });
        connect(borrar_, &QPushButton::clicked, this, [this] { borrar(); });
        connect(buscar_, &QPushButton::clicked, this, [this] { startSearch(); });
        personnel::searchOnEnterOnly(search_);
        connect(search_, &zundaril::SearchBox::searched, this, [this] { runSearch(); });
        connect(search_, &zundaril::SearchBox::escaped, this, [this] { focusList(); });
        list->view()->installEventFilter(this);
        connect(list->tabBar(), &QTabBar::tabBarClicked, this, [this] { focusList(); });
    }

protected:
    bool init() override
    {
        GLO.SELINFO = QStringLiteral("F");
        GLO.CAMPOINFO.clear();
        search_->reload();
        group_->setEnabled(false);
        ui::ListWindow::init();
        showTotal();
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Enter and Esc in the search box are the box's own (search, back to the list).
        if (personnel::enterForSearchBox(search_, o, e))
            return false;
        if (o == browse()->view() && e->type() == QEvent::FocusIn)
            group_->setEnabled(false);
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2
            && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this) {
            startSearch();
            return true;
        }
        return ui::ListWindow::eventFilter(o, e);
    }

public:
    // "Buscary ordenar" (F2).
    void startSearch()
    {
        GLO.CAMPOINFO.clear();
        search_->setEditText(QString());
        GLO.SELINFO = QStringLiteral("F");
        group_->setEnabled(true);
        radios_.front()->setChecked(true);
        focusControl(radios_.front());
    }

    // Enter in the search box (the box has taken its text into GLO.CAMPOINFO and the
    // list of texts searched): the "9DOS" filter on the chosen field, ordered by it.
    void runSearch()
    {
        int field = QZNOMPER::F_FICHA;
        for (const SearchField &f : kFields)
            if (GLO.SELINFO == QLatin1String(f.letter))
                field = f.field;
        QVariantList binds;
        const QString sql = data::Table::matchCondition(table().col(field), binds, GLO.CAMPOINFO);
        browse()->setOrderFields({{field, false}});
        browse()->setNamedFilter(QStringLiteral("9DOS"), sql, binds);
        showTotal();
        focusList();
    }

private:
    static QLayout *searchRow()
    {
        auto *row = new QHBoxLayout;
        auto *buscar = new QPushButton(QStringLiteral("Buscary ordenar"));
        buscar->setObjectName(QStringLiteral("buscarOrdenar"));
        buscar->setToolTip(QStringLiteral("Activa opciones de buscar y ordenar."));
        buscar->setAutoDefault(false);
        auto *group = new QGroupBox(QStringLiteral("Busquedas"));
        group->setObjectName(QStringLiteral("busquedas"));
        // The choices on one line and the 30-character box beneath: side by side they
        // would not fit a 1024x768 screen.
        auto *box = new QVBoxLayout(group);
        auto *g = new QHBoxLayout;
        box->addLayout(g);
        auto *choice = new QButtonGroup(group);
        for (const SearchField &f : kFields) {
            auto *r = new QRadioButton(QString::fromUtf8(f.caption), group);
            r->setProperty("letra", QString::fromLatin1(f.letter));
            choice->addButton(r);
            g->addWidget(r);
        }
        auto *search = new zundaril::SearchBox(group);
        search->setObjectName(QStringLiteral("campoinfo"));
        search->setToolTip(QStringLiteral("Indique el valor a buscar."));
        box->addWidget(search);
        auto *totalLabel = new QLabel(QStringLiteral("Total Personal :"));
        auto *total = new QLabel(QStringLiteral("0"));
        total->setObjectName(QStringLiteral("totalPersonal"));
        row->addWidget(buscar);
        row->addWidget(group, 1);
        row->addWidget(totalLabel);
        row->addWidget(total);
        return row;
    }

    void showTotal() { total_->setText(QString::number(browse()->records())); }

    void openForm(int request)
    {
        if (request == InsertRecord)
            PER.clear();
        else if (!browse()->loadSelected()) {
            focusList();
            return;
        }
        callWithRequest(QStringLiteral("UpdateQzNomPer"), request);
        browse()->refresh(); // an employee no longer due leaves the list
        showTotal();
        focusList();
    }

    void borrar()
    {
        if (DCT.BORRAPER == 0 || !browse()->loadSelected()) {
            focusList();
            return;
        }
        personnel::EliminarIntegrante();
        browse()->refresh();
        showTotal();
        focusList();
    }

    QPushButton *buscar_ = nullptr;
    QPushButton *borrar_ = nullptr;
    QGroupBox *group_ = nullptr;
    zundaril::SearchBox *search_ = nullptr;
    QLabel *total_ = nullptr;
    QList<QRadioButton *> radios_;
};

} // namespace

void VerContratos()
{
    ContratosViewer w;
    w.run();
    GlobalResponse = RequestCompleted;
}

} // namespace qz::personnel_records
