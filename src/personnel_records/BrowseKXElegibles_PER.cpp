// The five curriculum lists of the person in the PER buffer: the rows of one table
// whose identity number is the person's, in key order, with the person above the list.
// A person without identity number has no curriculum: the list stays empty and takes
// no new row.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel_records/Curriculo.h"
#include "personnel_records/CurriculoRow.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Images.h"
#include "ui/ListWindow.h"
#include "ui/Message.h"
#include "ui/Procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

namespace qz::personnel_records {

namespace {

struct Lista {
    QString procedure, form;
    const data::TableDef *def;
    void *(*record)();
    int cedula, key, locator; // locator: the key's part a typed character steps on
    QString header, tab, status;
    std::vector<ui::BrowseColumn> columns;
    bool detail = false; // the experience list's fields under the list
};

QLayout *personHeader(QWidget *parent)
{
    auto *h = new QHBoxLayout;
    const auto add = [&](const QString &prompt, const char *name, const QString &value) {
        h->addWidget(new QLabel(prompt, parent));
        auto *l = new QLabel(clip(value), parent);
        l->setObjectName(QString::fromLatin1(name));
        h->addWidget(l);
    };
    add(QStringLiteral("Doc.Identidad:"), "CEDULA", PER.CEDULA);
    add(QStringLiteral("Nombres:"), "NOMBRES", PER.NOMBRES);
    add(QStringLiteral("Apellidos:"), "APELLIDOS", PER.APELLIDOS);
    h->addStretch(1);
    return h;
}

class CurriculoList : public ui::ListWindow {
public:
    explicit CurriculoList(const Lista &l)
        : ui::ListWindow(l.procedure, *l.def, l.record(), personHeader(nullptr)), l_(l), cedula_(clip(PER.CEDULA))
    {
        setWindowTitle(l.header);
        setHeading(l.header);
        for (const ui::BrowseColumn &c : l.columns)
            browse()->addColumn(c);
        const QString column = table().col(l.cedula);
        browse()->addTab({l.tab, l.key,
                          [this, column](QVariantList &b) {
                              if (cedula_.isEmpty())
                                  return QStringLiteral("1 = 0");
                              b << cedula_;
                              return column + QStringLiteral(" = ?");
                          },
                          -1, l.locator});
        browse()->setStatusTip(l.status);
        addUpdateButtons([this] { callForm(); });
        button(QStringLiteral("&Agregar"))->setIcon(ui::standardIcon(QStyle::SP_FileIcon));
        button(QStringLiteral("&Modificar"))->setIcon(ui::standardIcon(QStyle::SP_FileDialogDetailedView));
        button(QStringLiteral("&Borrar"))->setIcon(ui::standardIcon(QStyle::SP_TrashIcon));
        if (l.detail)
            connect(browse(), &ui::Browse::currentRowChanged, this, [this] { showDetail(); });
        if (l.detail)
            buildDetail();
    }

protected:
    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        ui::ListWindow::init();
        showDetail();
        return true;
    }

private:
    // The table's form for the request runUpdate() set: the highlighted row, or a new
    // row of the person (none without an identity number).
    void callForm()
    {
        GlobalResponse = NoResponse;
        if (GlobalRequest == InsertRecord) {
            if (cedula_.isEmpty()) {
                ui::warningMessage(QStringLiteral("No ha indicado el documento de identidad."));
                GlobalResponse = RequestCancelled;
                return;
            }
            l_.def->set(l_.record(), l_.cedula, cedula_);
            filaCurriculoId = 0;
        } else {
            filaCurriculoId = browse()->currentId();
        }
        ui::callProcedureOrNotice(l_.form);
        if (GlobalResponse == NoResponse)
            GlobalResponse = RequestCancelled;
        showDetail();
    }

    void buildDetail()
    {
        auto *box = new QWidget(this);
        auto *f = new QFormLayout(box);
        const auto label = [&](const QString &prompt, const char *name) {
            auto *l = new QLabel(box);
            l->setObjectName(QString::fromLatin1(name));
            f->addRow(prompt, l);
            return l;
        };
        cargo_ = label(QStringLiteral("Ult.cargo:"), "ULTIMOCARGO");
        resumen_ = new QPlainTextEdit(box);
        resumen_->setObjectName(QStringLiteral("RESUMEN_EXPERI"));
        resumen_->setReadOnly(true);
        resumen_->setMaximumHeight(80);
        f->addRow(QStringLiteral("Experiencia"), resumen_);
        ingreso_ = label(QStringLiteral("F.ingreso:"), "FECHAINGRESO");
        egreso_ = label(QStringLiteral("F.egreso:"), "FECHAEGRESO");
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->count() - 1, box);
    }

    // The experience list's detail follows the highlighted row.
    void showDetail()
    {
        if (!l_.detail)
            return;
        const bool row = browse()->loadSelected();
        cargo_->setText(row ? clip(KXEXP.ULTIMOCARGO) : QString());
        ui::showText(resumen_, row ? clip(KXEXP.RESUMEN_EXPERI) : QString());
        ingreso_->setText(row ? formatDate(KXEXP.FECHAINGRESO) : QString());
        egreso_->setText(row ? formatDate(KXEXP.FECHAEGRESO) : QString());
    }

    const Lista &l_;
    QString cedula_;
    QLabel *cargo_ = nullptr, *ingreso_ = nullptr, *egreso_ = nullptr;
    QPlainTextEdit *resumen_ = nullptr;
};

template <class R>
void *buffer();
template <> void *buffer<KXELEGIBLESEST>() { return &KXES; }
template <> void *buffer<KXELEGIBLESLEN>() { return &KXELE; }
template <> void *buffer<KXELEGIBLESEXP>() { return &KXEXP; }
template <> void *buffer<KXELEGIBLESOTR>() { return &KXOTR; }
template <> void *buffer<KXELEGIBLESINT>() { return &KXELI; }

const Lista &lista(int n)
{
    using ES = KXELEGIBLESEST;
    using LE = KXELEGIBLESLEN;
    using EX = KXELEGIBLESEXP;
    using OT = KXELEGIBLESOTR;
    using IN = KXELEGIBLESINT;
    static const Lista l[] = {
        {QStringLiteral("BrowseKXElegiblesestudios_PER"), QStringLiteral("UpdateKXElegiblesest_PER"), &ES::def(),
         &buffer<ES>, ES::F_CEDULA, ES::KEYKXES01, ES::F_CONTROL, QStringLiteral("Estudios CV"),
         QStringLiteral("&Detalle de estudios"), QStringLiteral("Browsing the KXElegiblesest file"),
         {{QStringLiteral("Nivel academico"), ES::F_NIVELACADEMICO, QStringLiteral("s20"), 20},
          {QStringLiteral("Carrera o especialidad"), ES::F_CARRERA, QStringLiteral("s40"), 40},
          {QStringLiteral("Instituto"), ES::F_INSTIUNI, QStringLiteral("s40"), 40},
          {QStringLiteral("Pais"), ES::F_PAIS, QStringLiteral("s20"), 20},
          {QStringLiteral("Condición"), ES::F_CONDICION, QStringLiteral("s19"), 19},
          {.heading = QStringLiteral("Años aprobados"), .field = ES::F_ANIOSAPROBADOS, .picture = QStringLiteral("n2b"),
           .width = 2, .alignment = Qt::AlignHCenter},
          {QStringLiteral("Año final"), ES::F_ANIOFIN, QStringLiteral("n4b"), 4}}},
        {QStringLiteral("BrowseKXElegibleslenguages_PER"), QStringLiteral("UpdateKXElegibleslen_PER"), &LE::def(),
         &buffer<LE>, LE::F_CEDULA, LE::KEYKXELI01, LE::F_LENGUA, QStringLiteral("Conocimientos CV"),
         QStringLiteral("Detalle de leguajes"), QStringLiteral("Browsing the KXElegibleslen file"),
         {{QStringLiteral("Lengua"), LE::F_LENGUA, QStringLiteral("s20"), 20},
          {QStringLiteral("Lectura"), LE::F_LECTURA, QStringLiteral("s19"), 19},
          {QStringLiteral("Escritura"), LE::F_ESCRITURA, QStringLiteral("s19"), 19},
          {QStringLiteral("Comunicación oral"), LE::F_ORAL, QStringLiteral("s19"), 19}}},
        {QStringLiteral("BrowseKXElegiblesexperiencia_PER"), QStringLiteral("UpdateKXElegiblesexp_PER"), &EX::def(),
         &buffer<EX>, EX::F_CEDULA, EX::KEYKXEXP01, EX::F_NOM_EMP, QStringLiteral("Experiencia CV"),
         QStringLiteral("Detalle experiencia"), QStringLiteral("Browsing the KXElegiblesexp file"),
         {{QStringLiteral("Empresa"), EX::F_NOM_EMP, QStringLiteral("s60"), 60},
          {QStringLiteral("Area interes"), EX::F_AREAINTERES, QStringLiteral("s40"), 40},
          {QStringLiteral("País"), EX::F_PAIS, QStringLiteral("s20"), 20}},
         true},
        {QStringLiteral("BrowseKXElegiblesotros_PER"), QStringLiteral("UpdateBrowseKXElegiblesotros_PER"), &OT::def(),
         &buffer<OT>, OT::F_CEDULA, OT::KEYKXOR01, OT::F_DEPORTESHOBB, QStringLiteral("Otros CV"),
         QStringLiteral("Detalle de otros"), QStringLiteral("Browsing the KXElegiblesotr file"),
         {{QStringLiteral("Otros"), OT::F_DEPORTESHOBB, QStringLiteral("s40"), 40}}},
        {QStringLiteral("BrowseKXElegiblesinteres_PER"), QStringLiteral("UpdateKXElegiblesint_PER"), &IN::def(),
         &buffer<IN>, IN::F_CEDULA, IN::KEYKXELI01, IN::F_AREAINTERES, QStringLiteral("Areas de interés CV"),
         QStringLiteral("Detalle de interés"), QStringLiteral("Browsing the KXElegiblesint file"),
         {{QStringLiteral("Area de interés"), IN::F_AREAINTERES, QStringLiteral("s40"), 40}}},
    };
    return l[n];
}

} // namespace

void BrowseKXElegiblesestudios_PER() { ui::runListWindow<CurriculoList>(lista(0)); }
void BrowseKXElegibleslenguages_PER() { ui::runListWindow<CurriculoList>(lista(1)); }
void BrowseKXElegiblesexperiencia_PER() { ui::runListWindow<CurriculoList>(lista(2)); }
void BrowseKXElegiblesotros_PER() { ui::runListWindow<CurriculoList>(lista(3)); }
void BrowseKXElegiblesinteres_PER() { ui::runListWindow<CurriculoList>(lista(4)); }

} // namespace qz::personnel_records
