// The five curriculum forms: one row of a person's curriculum. A vocabulary field takes
// only a name its vocabulary holds (other capitals or accents find it too, and the
// vocabulary's spelling is kept); any other value opens the vocabulary's list, and the
// row is not written until every such field holds a name. The person shown above is
// read through the employee alias, so the employee form's own buffer is left alone.
#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "personnel_records/Curriculo.h"
#include "personnel_records/CurriculoRow.h"
#include "personnel_records/RecordsUi.h"
#include "personnel_records/Vocabularios.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

thread_local qint64 filaCurriculoId = 0;

namespace {

const Vocabulario &vocabulario(const char *browse)
{
    const Vocabulario *v = vocabularioNamed(QLatin1String(browse));
    Q_ASSERT(v);
    return *v;
}

class CurriculoForm : public ui::Form {
public:
    CurriculoForm(const QString &procedure, const data::TableDef &def, void *record, int cedulaField,
                  const QString &tab, const QString &insert, const QString &change)
        : ui::Form(procedure), def_(def), record_(record), table_(def, record), cedula_(cedulaField)
    {
        setWindowTitle(tab);
        setHistoryKeyCtrlH();
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, insert, change, QString(), QStringLiteral("View Record"));
        layout->addWidget(actionLine());
        auto *group = new QGroupBox(tab, this);
        auto *g = new QVBoxLayout(group);
        auto *header = new QHBoxLayout;
        const auto show = [&](const QString &prompt, QLabel *&value, const char *name) {
            header->addWidget(new QLabel(prompt, group));
            value = new QLabel(group);
            value->setObjectName(QString::fromLatin1(name));
            header->addWidget(value);
        };
        show(QStringLiteral("Doc.identidad:"), headCedula_, "CEDULA");
        show(QStringLiteral("Nombres:"), headNombres_, "NOMBRES");
        show(QStringLiteral("Apellidos:"), headApellidos_, "APELLIDOS");
        header->addStretch(1);
        g->addLayout(header);
        fields_ = new QFormLayout;
        g->addLayout(fields_);
        layout->addWidget(group);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        ok_ = new QPushButton(QStringLiteral("&Aceptar"), this);
        auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        for (QPushButton *b : {ok_, cancel}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        layout->addLayout(buttons);
        setCancelButton(cancel);
    }

    int response() const { return response_; }

protected:
    // ---- fields -----------------------------------------------------------------------

    // A text entry of the field's width.
    ui::TextEntry *text(const QString &prompt, const char *name, int field, bool required = false)
    {
        auto *e = ui::entryFor<ui::TextEntry>(def_, field, QString::fromLatin1(name), this);
        addRow(prompt, e, required);
        bind(e, field);
        addField(e);
        return e;
    }

    // A year or a count of years: four digits, blank for 0.
    ui::WholeEntry *year(const QString &prompt, const char *name, int field)
    {
        auto *e = new ui::WholeEntry(0, 9999, this);
        e->setObjectName(QString::fromLatin1(name));
        addRow(prompt, e, false);
        bind(e, field);
        addField(e);
        return e;
    }

    // A day/month/year date, or blank.
    ui::DateEntry *date(const QString &prompt, const char *name, int field)
    {
        auto *e = ui::entryFor<ui::DateEntry>(def_, field, QString::fromLatin1(name), this);
        addRow(prompt, e, false);
        bind(e, field);
        addField(e);
        return e;
    }

    // A multi-line text: typing stops at the field's width.
    ui::TextBox *memo(const QString &prompt, const char *name, int field, bool required)
    {
        auto *e = new ui::TextBox(def_.fields[size_t(field)].size, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaximumHeight(90);
        addRow(prompt, e, required);
        memos_ << std::pair{e, field};
        addField(e);
        return e;
    }

    // An option group: one radio button per value, each storing its own text; four to a
    // row, so the form stays low.
    QGroupBox *options(const QString &prompt, const char *name, int field, const QStringList &values)
    {
        auto *g = new QGroupBox(prompt, this);
        g->setObjectName(QString::fromLatin1(name));
        auto *grid = new QGridLayout(g);
        for (int i = 0; i < values.size(); ++i) {
            auto *r = new QRadioButton(values.at(i), g);
            r->setAccessibleName(prompt + QStringLiteral(": ") + values.at(i)); // the same levels stand in three groups
            grid->addWidget(r, i / 4, i % 4);
        }
        fields_->addRow(g);
        options_ << std::pair{g, field};
        addField(g);
        return g;
    }

    // A field that holds a name of a vocabulary, with its lookup button (F2 presses it).
    ui::TextEntry *vocablo(const QString &prompt, const char *name, int field, const Vocabulario &v)
    {
        auto *e = ui::entryFor<ui::TextEntry>(def_, field, QString::fromLatin1(name), this);
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Buscar"));
        const QIcon icon = ui::programIcon(QStringLiteral("buscar.ico"));
        button->setIcon(icon.isNull() ? ui::standardIcon(QStyle::SP_FileDialogContentsView) : icon);
        button->setToolTip(QStringLiteral("Buscar"));
        button->setAccessibleName(QStringLiteral("Buscar"));
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(button);
        row->addWidget(ui::requiredMark(this));
        fields_->addRow(prompt, row);
        bind(e, field);
        lookupButtons_ << button;
        Lookup lk;
        lk.button = button;
        lk.required = true; // the empty value opens the list too
        // The vocabulary's placeholder is no name: it opens the list like an unknown one.
        lk.find = [&v, e](const QString &value) {
            if (esMarcadorVocabulario(value))
                return data::Found(data::Found::No);
            const data::Found found = buscarVocablo(v, value);
            if (found.yes())
                e->setText(clip(v.def->get(v.record(), v.field).toString()));
            return found;
        };
        lk.choose = [this, &v, e] {
            if (request_ == ViewRecord)
                return false;
            v.def->clear(v.record());
            v.def->set(v.record(), v.field, vocabloNormalizado(v, e->text()));
            const int saved = GlobalRequest;
            GlobalRequest = SelectRecord;
            GlobalResponse = NoResponse;
            ui::callProcedureOrNotice(v.browse);
            GlobalRequest = saved;
            const QString chosen = clip(v.def->get(v.record(), v.field).toString());
            if (GlobalResponse != RequestCompleted || esMarcadorVocabulario(chosen))
                return false;
            e->setText(chosen);
            return true;
        };
        addLookup(e, lk);
        return e;
    }

    // ---- opening ------------------------------------------------------------------------

    bool init() override
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != ViewRecord)
            return false;
        if (request_ != InsertRecord && !currentRow())
            return false;
        if (request_ == InsertRecord && !prime())
            return false;
        if (request_ == ViewRecord) {
            for (QLineEdit *e : findChildren<QLineEdit *>())
                e->setReadOnly(true);
            for (auto &[m, f] : memos_)
                m->setReadOnly(true);
            for (QToolButton *b : lookupButtons_)
                b->setEnabled(false);
            connect(ok_, &QPushButton::clicked, this, [this] { reject(); });
        } else {
            setOkButton(ok_);
        }
        fromRecord();
        showPerson();
        return true;
    }

    // The priming of a new row of the form's own (the studies' control number).
    virtual bool prime() { return true; }

    bool completed() override
    {
        toRecord();
        const bool ok = request_ == InsertRecord ? table_.add() : table_.put();
        if (!ok) {
            ui::errorMessage((request_ == InsertRecord ? QStringLiteral("Error agregando registro| Error: ")
                                                       : QStringLiteral("Error modificando registro| Error: "))
                             + table_.errorText());
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

    const data::TableDef &def_;
    void *record_;
    data::Table table_;
    int request_ = GlobalRequest;

private:
    void addRow(const QString &prompt, QWidget *w, bool required)
    {
        if (!required) {
            fields_->addRow(prompt, w);
            return;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(w, 1);
        row->addWidget(ui::requiredMark(this));
        fields_->addRow(prompt, row);
    }

    void bind(QLineEdit *e, int field) { entries_ << std::pair{e, field}; }

    // The row the list handed over, current in the form's table object.
    bool currentRow()
    {
        const bool ok = filaCurriculoId != 0 ? table_.fetchId(filaCurriculoId) : false;
        if (!ok) {
            ui::errorMessage(QStringLiteral("Error leyendo el registro| Error: ") + table_.errorText());
            return false;
        }
        return true;
    }

    // The person whose identity number the row carries, read into the alias buffer:
    // an employee not saved yet is not found, and the form then shows the one the
    // employee form holds.
    void showPerson()
    {
        const QString cedula = clip(def_.get(record_, cedula_).toString());
        APE.clear();
        APE.CEDULA = cedula;
        data::Table ape(QZNOMPER::def(), &APE);
        const bool found = !cedula.isEmpty() && ape.fetch(QZNOMPER::KEYPER01);
        headCedula_->setText(cedula);
        headNombres_->setText(clip(found ? APE.NOMBRES : PER.NOMBRES));
        headApellidos_->setText(clip(found ? APE.APELLIDOS : PER.APELLIDOS));
    }

    void fromRecord()
    {
        for (auto &[e, f] : entries_) {
            const QVariant v = def_.get(record_, f);
            if (auto *date = qobject_cast<ui::DateEntry *>(e))
                date->setValue(v.toInt());
            else if (auto *whole = qobject_cast<ui::WholeEntry *>(e))
                whole->setText(v.toInt() == 0 ? QString() : QString::number(v.toInt())); // blank for 0
            else
                e->setText(clip(v.toString()));
        }
        for (auto &[m, f] : memos_)
            m->setValue(clip(def_.get(record_, f).toString()));
        for (auto &[g, f] : options_)
            setValueOf(g, clip(def_.get(record_, f).toString()));
    }

    void toRecord()
    {
        for (auto &[e, f] : entries_) {
            if (auto *date = qobject_cast<ui::DateEntry *>(e))
                def_.set(record_, f, date->value());
            else if (auto *whole = qobject_cast<ui::WholeEntry *>(e))
                def_.set(record_, f, qint32(whole->value()));
            else
                def_.set(record_, f, clip(e->text()));
        }
        for (auto &[m, f] : memos_)
            def_.set(record_, f, clip(m->value()));
        for (auto &[g, f] : options_)
            def_.set(record_, f, valueOf(g).toString());
    }

    int cedula_;
    int response_ = RequestCancelled;
    QFormLayout *fields_ = nullptr;
    QPushButton *ok_ = nullptr;
    QLabel *headCedula_ = nullptr, *headNombres_ = nullptr, *headApellidos_ = nullptr;
    QList<std::pair<QLineEdit *, int>> entries_;
    QList<std::pair<ui::TextBox *, int>> memos_;
    QList<std::pair<QGroupBox *, int>> options_;
    QList<QToolButton *> lookupButtons_;
};

const QStringList kDominio = {QStringLiteral("No domina"), QStringLiteral("Domina poco"), QStringLiteral("Domina bien"),
                              QStringLiteral("Domina totalmente")};

class EstudiosForm : public CurriculoForm {
public:
    EstudiosForm()
        : CurriculoForm(QStringLiteral("UpdateKXElegiblesest_PER"), KXELEGIBLESEST::def(), &KXES,
                        KXELEGIBLESEST::F_CEDULA, QStringLiteral("Detalle de estudios realizados"),
                        QStringLiteral("Agregando estudios CV"), QStringLiteral("Modificando estudios CV"))
    {
        using F = KXELEGIBLESEST;
        vocablo(QStringLiteral("País:"), "pais", F::F_PAIS, vocabulario("KX_Paises_Brw"));
        options(QStringLiteral("Nivel academico"), "nivelAcademico", F::F_NIVELACADEMICO,
                {QStringLiteral("Primaria"), QStringLiteral("Secundaria"), QStringLiteral("Tecnico"),
                 QStringLiteral("Tecnico superior"), QStringLiteral("Universitario"), QStringLiteral("Maestria"),
                 QStringLiteral("Doctorado"), QStringLiteral("Curso especial")});
        vocablo(QStringLiteral("Carrera o especialidad:"), "carrera", F::F_CARRERA, vocabulario("KX_Carreras_Brw"));
        vocablo(QStringLiteral("Instituto o universidad:"), "instituto", F::F_INSTIUNI,
                vocabulario("KX_Institutos_Brw"));
        options(QStringLiteral("Condición"), "condicion", F::F_CONDICION,
                {QStringLiteral("Titulado"), QStringLiteral("En curso"), QStringLiteral("Abandonado")});
        year(QStringLiteral("Año de finalización:"), "anioFin", F::F_ANIOFIN);
        year(QStringLiteral("Años aprobados:"), "aniosAprobados", F::F_ANIOSAPROBADOS);
    }

protected:
    // A new study gets its control number before anything is typed.
    bool prime() override
    {
        const QString control = zundaril::GETNUMCONTROL();
        if (control.isEmpty()) {
            ui::errorMessage(QStringLiteral("Error obteniendo el número de control| Error: ") + zundaril::lastError());
            return false;
        }
        KXES.CONTROL = control.left(21);
        return true;
    }
};

class LenguasForm : public CurriculoForm {
public:
    LenguasForm()
        : CurriculoForm(QStringLiteral("UpdateKXElegibleslen_PER"), KXELEGIBLESLEN::def(), &KXELE,
                        KXELEGIBLESLEN::F_CEDULA, QStringLiteral("Detalle de lenguajes"),
                        QStringLiteral("Agregando lenguaje CV"), QStringLiteral("Modificando lenguaje CV"))
    {
        using F = KXELEGIBLESLEN;
        vocablo(QStringLiteral("Lengua:"), "lengua", F::F_LENGUA, vocabulario("KX_Lenguas_Brw"));
        options(QStringLiteral("Lectura"), "lectura", F::F_LECTURA, kDominio);
        options(QStringLiteral("Escritura"), "escritura", F::F_ESCRITURA, kDominio);
        options(QStringLiteral("Comunicación oral"), "oral", F::F_ORAL, kDominio);
    }
};

class ExperienciaForm : public CurriculoForm {
public:
    ExperienciaForm()
        : CurriculoForm(QStringLiteral("UpdateKXElegiblesexp_PER"), KXELEGIBLESEXP::def(), &KXEXP,
                        KXELEGIBLESEXP::F_CEDULA, QStringLiteral("Detalle experiencia"),
                        QStringLiteral("Agregando experiencia CV"), QStringLiteral("Modificando experiencia CV"))
    {
        using F = KXELEGIBLESEXP;
        text(QStringLiteral("&Empresa:"), "empresa", F::F_NOM_EMP, true);
        vocablo(QStringLiteral("País:"), "pais", F::F_PAIS, vocabulario("KX_Paises_Brw"));
        text(QStringLiteral("Código país:"), "telCodPais", F::F_TELCODPAIS);
        text(QStringLiteral("Area:"), "telCodArea", F::F_TELCODAREA);
        text(QStringLiteral("Telefono:"), "telNumero", F::F_TELNUMERO);
        text(QStringLiteral("Ultimo cargo:"), "ultimoCargo", F::F_ULTIMOCARGO);
        vocablo(QStringLiteral("Area de interés:"), "areaInteres", F::F_AREAINTERES, vocabulario("KX_Interes_Brw"));
        memo(QStringLiteral("Experiencia:"), "resumen", F::F_RESUMEN_EXPERI, true);
        date(QStringLiteral("F.ingreso:"), "fechaIngreso", F::F_FECHAINGRESO);
        date(QStringLiteral("F.egreso:"), "fechaEgreso", F::F_FECHAEGRESO);
    }
};

class OtrosForm : public CurriculoForm {
public:
    OtrosForm()
        : CurriculoForm(QStringLiteral("UpdateBrowseKXElegiblesotros_PER"), KXELEGIBLESOTR::def(), &KXOTR,
                        KXELEGIBLESOTR::F_CEDULA, QStringLiteral("Detalle de otros"),
                        QStringLiteral("Agregando Otros CV"), QStringLiteral("Modificando Otros CV"))
    {
        vocablo(QStringLiteral("Otros (Deportes-Hobbies-etc.):"), "otros", KXELEGIBLESOTR::F_DEPORTESHOBB,
                vocabulario("KX_Otros_Brw"));
    }
};

class InteresForm : public CurriculoForm {
public:
    InteresForm()
        : CurriculoForm(QStringLiteral("UpdateKXElegiblesint_PER"), KXELEGIBLESINT::def(), &KXELI,
                        KXELEGIBLESINT::F_CEDULA, QStringLiteral("&1) General"),
                        QStringLiteral("Agregando Areas interés CV"), QStringLiteral("Modificando Areas interés CV"))
    {
        setWindowTitle(QStringLiteral("Detalle de áreas de interés")); // its tab's caption says nothing
        vocablo(QStringLiteral("Area:"), "area", KXELEGIBLESINT::F_AREAINTERES, vocabulario("KX_Interes_Brw"));
    }
};

// A delete: the standard question, then the row the list handed over goes.
void borrar(const data::TableDef &def, void *record)
{
    GlobalRequest = NoRequest;
    GlobalResponse = RequestCancelled;
    if (!ui::confirm(QStringLiteral("¿Está seguro de borrar este registro?"), false))
        return;
    data::Table t(def, record);
    if (filaCurriculoId == 0 || !t.fetchId(filaCurriculoId) || !t.remove()) {
        ui::errorMessage(QStringLiteral("Error borrando registro| Error: ") + t.errorText());
        return;
    }
    GlobalResponse = RequestCompleted;
}

template <class FormClass, class R>
void runForm(R &record)
{
    if (GlobalRequest == DeleteRecord) {
        borrar(R::def(), &record);
        return;
    }
    FormClass f;
    f.run();
    GlobalResponse = f.response();
}

} // namespace

void UpdateKXElegiblesest_PER() { runForm<EstudiosForm>(KXES); }
void UpdateKXElegibleslen_PER() { runForm<LenguasForm>(KXELE); }
void UpdateKXElegiblesexp_PER() { runForm<ExperienciaForm>(KXEXP); }
void UpdateBrowseKXElegiblesotros_PER() { runForm<OtrosForm>(KXOTR); }
void UpdateKXElegiblesint_PER() { runForm<InteresForm>(KXELI); }

} // namespace qz::personnel_records
