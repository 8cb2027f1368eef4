// The window of the incorporation of a concept: the concept list with its search, the
// period of pay dates, the accumulator types the highlighted concept feeds (marked
// with a click on the mark) and "Procesar".
#include "payroll_setup/Incorporacion.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/AcumWidgets.h"
#include "payroll_setup/Common.h"
#include "payroll_setup/Lookups.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/PleaseWait.h"
#include "zundaril/Search.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

struct SearchChoice {
    const char *caption, *letter;
    int field;
};
const SearchChoice kChoices[] = {{"Código", "C", QZNOMCON::F_CODCON},
                                 {"Descripción", "D", QZNOMCON::F_DESCRIP},
                                 {"Tipo", "T", QZNOMCON::F_TIPCON}};

class IncorporarWindow : public ui::ListWindow {
public:
    IncorporarWindow()
        : ui::ListWindow(QStringLiteral("IncorporarConceptoAcum_brw"), QZNOMCON::def(), &CON), cta_(CTA)
    {
        setWindowTitle(QStringLiteral("Incorporar concepto a acumulados"));
        setHeading(QStringLiteral("Conceptos de Nómina / Planilla de pago"));
        browse()->addColumn({QStringLiteral("Concepto"), QZNOMCON::F_CODCON, QStringLiteral("n06b"), 6});
        browse()->addColumn({QStringLiteral("Descripción"), QZNOMCON::F_DESCRIP, QStringLiteral("s60"), 60});
        addConceptTabs(*this);

        auto *v = static_cast<QVBoxLayout *>(layout());
        int at = v->count() - 1; // before the row of buttons
        auto *periodo = new QHBoxLayout;
        desde_ = dateEntry(QStringLiteral("fechaDesde"));
        hasta_ = dateEntry(QStringLiteral("fechaHasta"));
        auto *desdePrompt = new QLabel(QStringLiteral("De las nominas / planillas dentro del periodo desde:"), this);
        desdePrompt->setBuddy(desde_);
        auto *hastaPrompt = new QLabel(QStringLiteral("hasta:"), this);
        hastaPrompt->setBuddy(hasta_);
        periodo->addWidget(desdePrompt);
        periodo->addWidget(desde_);
        periodo->addWidget(new QLabel(QStringLiteral("(fecha de pago)"), this));
        periodo->addWidget(hastaPrompt);
        periodo->addWidget(hasta_);
        periodo->addWidget(new QLabel(QStringLiteral("(fecha de pago)"), this));
        procesar_ = new QPushButton(QStringLiteral("Procesar"), this);
        procesar_->setAutoDefault(false);
        periodo->addWidget(procesar_);
        periodo->addStretch(1);
        v->insertLayout(at++, periodo);

        auto *panel = new QGridLayout;
        panel->addWidget(new QLabel(QStringLiteral("Acumular el monto del concepto:"), this), 0, 0);
        concepto_ = new QLabel(this);
        concepto_->setObjectName(QStringLiteral("conceptoDescrip"));
        panel->addWidget(concepto_, 0, 1);
        panel->addWidget(new QLabel(QStringLiteral("En el acumulado:"), this), 1, 0);
        panel->setColumnStretch(1, 1); // the concept's name beside its prompt
        v->insertLayout(at++, panel);

        v->insertWidget(at++, new QLabel(QStringLiteral("Acumula a...   (marcar con doble click)"), this));
        tipos_ = new ui::Browse(cta_, this);
        tipos_->setObjectName(QStringLiteral("tipos"));
        tipos_->addColumn({QString(), QZNOMCTA::F_EE, QString(), 2, {}, true});
        tipos_->addColumn({QStringLiteral("Tipo"), QZNOMCTA::F_COD_TAC, QStringLiteral("s6"), 6});
        ui::BrowseColumn descripcion{QStringLiteral("Descripción"), -1, QStringLiteral("s60"), 60};
        descripcion.lookup = {&QZNOMTAC::def(), QZNOMTAC::F_COD_TAC, QZNOMTAC::F_DES_TAC, QZNOMCTA::F_COD_TAC};
        tipos_->addColumn(descripcion);
        tipos_->addTab({QString(), QZNOMCTA::KEYCTA01, [this](QVariantList &binds) {
                            binds << codcon_;
                            return cta_.col(QZNOMCTA::F_CODCON) + QStringLiteral(" = ?");
                        }});
        tipos_->tabBar()->hide();
        v->insertWidget(at++, tipos_, 1);
        v->setStretchFactor(browse(), 2);
        v->insertWidget(at++, new QLabel(QStringLiteral("Todos los tipos de acumulados marcados."), this));

        // "&Buscar" right above the search group it enables; "&Cerrar" stays last.
        auto *buscar = new QPushButton(QStringLiteral("&Buscar"), this);
        buscar->setAutoDefault(false);
        buscar->setToolTip(QStringLiteral("Activa las opciones de buscar y ordenar."));
        auto *filaBuscar = new QHBoxLayout;
        filaBuscar->addWidget(buscar);
        filaBuscar->addStretch(1);
        v->insertLayout(at++, filaBuscar);
        grupo_ = new QGroupBox(QStringLiteral("Busquedas"), this);
        grupo_->setObjectName(QStringLiteral("busquedas"));
        auto *g = new QHBoxLayout(grupo_);
        auto *opciones = new QButtonGroup(grupo_);
        for (const SearchChoice &c : kChoices) {
            auto *r = new QRadioButton(QString::fromUtf8(c.caption), grupo_);
            opciones->addButton(r);
            g->addWidget(r);
            radios_ << r;
            connect(r, &QRadioButton::toggled, this, [letter = QString::fromLatin1(c.letter)](bool on) {
                if (on)
                    GLO.SELINFO = letter;
            });
        }
        search_ = new zundaril::SearchBox(grupo_);
        search_->setObjectName(QStringLiteral("campoinfo"));
        search_->setToolTip(QStringLiteral("Indique el valor a buscar."));
        g->addWidget(search_, 1);
        grupo_->setEnabled(false);
        v->insertWidget(at++, grupo_);

        connect(buscar, &QPushButton::clicked, this, [this] { startSearch(); });
        auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
        connect(f2, &QShortcut::activated, this, [this] { startSearch(); });
        connect(search_, &zundaril::SearchBox::escaped, this, [this] { focusList(); });
        connect(search_, &zundaril::SearchBox::searched, this, [this](const QString &pattern) { search(pattern); });
        connect(browse(), &ui::Browse::currentRowChanged, this, [this] { followConcept(); });
        connect(procesar_, &QPushButton::clicked, this, [this] { procesar(); });
        // The period is checked as the user moves to "Procesar"; a check that keeps the
        // focus elsewhere ends the click that brought it there.
        onFocusIn(procesar_, [this] { periodoValido(); });
        onFocusIn(browse()->view(), [this] { grupo_->setEnabled(false); });
    }

protected:
    bool init() override
    {
        GLO.SELINFO = QStringLiteral("C");
        GLO.CAMPOINFO.clear();
        search_->reload();
        desde_->setValue(0);
        hasta_->setValue(0);
        grupo_->setEnabled(false);
        if (!ui::ListWindow::init())
            return false;
        tipos_->setCurrentTab(0);
        followConcept();
        // The concepts are the list the clerk works in: most of the room is theirs.
        fitList(this, browse(), 12);
        return true;
    }

    void kill() override
    {
        // Marks never carry over to the next use of the window.
        QString error;
        if (!limpiarMarcasIncorporacion(0, &error))
            ui::errorMessage(QStringLiteral("Error: Actualizando relación concepto tipo, Error : ") + error);
        ui::ListWindow::kill();
    }

private:
    ui::DateEntry *dateEntry(const QString &name)
    {
        auto *e = new ui::DateEntry(this);
        e->setObjectName(name);
        return e;
    }

    // The highlighted concept's description and relation rows.
    void followConcept()
    {
        if (browse()->loadSelected()) {
            codcon_ = CON.CODCON;
            concepto_->setText(clip(CON.DESCRIP));
        } else {
            codcon_ = 0;
            concepto_->clear();
        }
        tipos_->showFor(codcon_);
    }

    bool periodoValido()
    {
        // A date that cannot be read is told as such, before anything about the period.
        for (ui::DateEntry *e : {desde_, hasta_})
            if (!ui::entryAccepted(e))
                return false;
        const ChequeoPeriodo c = chequeoPeriodo(desde_->value(), hasta_->value());
        if (c.mensaje.isEmpty())
            return true;
        ui::warningMessage(c.mensaje);
        focusControl(c.enHasta ? hasta_ : desde_);
        return false;
    }

    void procesar()
    {
        if (!periodoValido())
            return;
        if (!browse()->loadSelected()) {
            ui::warningMessage(QStringLiteral("No ha indicado el concepto."));
            focusList();
            return;
        }
        const qint32 codcon = CON.CODCON;
        const qint32 desde = desde_->value(), hasta = hasta_->value();
        if (!ui::confirm(QStringLiteral("¿Está Ud. Seguro de ejecutar este Proceso?|Este proceso puede demorar."), true))
            return;
        QString tipo;
        if (tipos_->loadSelected())
            tipo = clip(CTA.COD_TAC);
        GLO.MENSAJE = QStringLiteral("Incorporando concepto ") + QString::number(codcon) + QStringLiteral(" al acumulado ")
            + tipo;
        GLO.MENSAJE2.clear();
        GLO.MENSAJE3.clear();
        bool abierta = false;
        AvancePorFila avance;
        const Incorporacion r = incorporarConcepto(codcon, desde, hasta, [&abierta, &avance] {
            if (!abierta) {
                ui::openWindowMen();
                abierta = true;
            }
            avance(GLO.MENSAJE2, GLO.MENSAJE3);
        });
        if (abierta)
            ui::closeWindowMen();
        // Shown once the batch is over, so no box waits for the user while it holds its locks.
        for (const QString &aviso : r.avisos)
            ui::warningMessage(aviso);
        if (!r.iniciada || r.fallo)
            ui::errorMessage(r.error);
        tipos_->refresh();
        focusList();
    }

    void startSearch()
    {
        GLO.CAMPOINFO.clear();
        GLO.SELINFO = QStringLiteral("C");
        search_->reload();
        grupo_->setEnabled(true);
        radios_.front()->setChecked(true);
        focusControl(radios_.front());
    }

    void search(const QString &pattern)
    {
        int field = QZNOMCON::F_CODCON;
        for (const SearchChoice &c : kChoices)
            if (GLO.SELINFO == QLatin1String(c.letter))
                field = c.field;
        // The code is matched as the digits it shows.
        QString column = table().col(field);
        if (field == QZNOMCON::F_CODCON)
            column = QStringLiteral("CAST(%1 AS TEXT)").arg(column);
        QVariantList binds;
        const QString sql = data::Table::matchCondition(column, binds, pattern);
        browse()->setOrderFields({{field, false}});
        browse()->setTabNamedFilter(browse()->currentTab(), QStringLiteral("9DOS"), sql, binds);
        followConcept();
        focusList();
    }

    data::Table cta_;
    ui::Browse *tipos_ = nullptr;
    ui::DateEntry *desde_ = nullptr;
    ui::DateEntry *hasta_ = nullptr;
    QPushButton *procesar_ = nullptr;
    QLabel *concepto_ = nullptr;
    QGroupBox *grupo_ = nullptr;
    QList<QRadioButton *> radios_;
    zundaril::SearchBox *search_ = nullptr;
    qint32 codcon_ = 0;
};

} // namespace

void IncorporarConceptoAcum_brw() { ui::runListWindow<IncorporarWindow>(); }

} // namespace qz::payroll_setup
