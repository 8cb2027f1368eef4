#include "zundaril/Lookups.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/Form.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qz::zundaril {

namespace {

QPushButton *addButton(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

// A select list over one table: "&Seleccionar" leaves the highlighted row in the
// record buffer with GlobalResponse 1; "&Cerrar" closes with 2 in select mode.
class ListWindow : public ui::Window {
public:
    ListWindow(const QString &procedure, const data::TableDef &def, void *record)
        : ui::Window(procedure), table_(def, record)
    {
        setWindowTitle(procedure);
        layout_ = new QVBoxLayout(this);
        browse_ = new ui::Browse(table_, this);
        browse_->setObjectName(QStringLiteral("lista"));
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        browse_->setCurrentTab(0);
        browse_->refresh();
        return true;
    }

    void finishLayout(const QString &heading)
    {
        auto *h = new QLabel(heading, this);
        h->setObjectName(QStringLiteral("heading"));
        layout_->insertWidget(0, h);
        layout_->addWidget(browse_, 1);
        buttons_ = new QHBoxLayout;
        select_ = addButton(this, buttons_, QStringLiteral("&Seleccionar"));
        select_->setVisible(request_ == SelectRecord);
        connect(select_, &QPushButton::clicked, this, [this] { selectPressed(); });
        connect(browse_, &ui::Browse::rowActivated, this, [this] {
            if (request_ == SelectRecord)
                selectPressed();
        });
    }

    void addCloseButton()
    {
        buttons_->addStretch(1);
        auto *close = addButton(this, buttons_, QStringLiteral("&Cerrar"));
        connect(close, &QPushButton::clicked, this, [this] {
            response_ = request_ == SelectRecord ? RequestCancelled : RequestCompleted;
            response_ == RequestCompleted ? accept() : reject();
        });
        layout_->addLayout(buttons_);
    }

    void selectPressed()
    {
        if (!browse_->loadSelected()) {
            browse_->view()->setFocus(Qt::OtherFocusReason);
            return;
        }
        response_ = RequestCompleted;
        accept();
    }

    data::Table table_;
    ui::Browse *browse_ = nullptr;
    QVBoxLayout *layout_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QPushButton *select_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

// ---- SELECTQZNOMTIP ----------------------------------------------------------------

class TipLookup : public ListWindow {
public:
    TipLookup() : ListWindow(QStringLiteral("SELECTQZNOMTIP"), QZNOMTIP::def(), &TIP)
    {
        browse_->addColumn({QStringLiteral("Código"), QZNOMTIP::F_CODTIP, QStringLiteral("n06b"), 6});
        browse_->addColumn({QStringLiteral("Descripción"), QZNOMTIP::F_DESCRIP, QStringLiteral("s60"), 60});
        browse_->addTab({QStringLiteral("Por &Código"), QZNOMTIP::KEYTIP01, {}, QZNOMTIP::F_CODTIP});
        browse_->addTab({QStringLiteral("Por &Descripción"), QZNOMTIP::KEYTIP02, {}, QZNOMTIP::F_DESCRIP});
        finishLayout(QStringLiteral("Nominas / Planillas disponibles"));
        addCloseButton();
    }
};

// ---- NACIONALIDADES_BRW --------------------------------------------------------------

class NacionalidadesBrowse : public ListWindow {
public:
    NacionalidadesBrowse() : ListWindow(QStringLiteral("NACIONALIDADES_BRW"), NACIONALIDADES::def(), &NAC)
    {
        browse_->addColumn({QStringLiteral("Nacionalidad"), NACIONALIDADES::F_NACIONALIDAD, QStringLiteral("s40"), 40});
        browse_->addTab({QStringLiteral("Por &Nacionalidad"), NACIONALIDADES::KEYNAC01, {},
                         NACIONALIDADES::F_NACIONALIDAD});
        finishLayout(QStringLiteral("Nacionalidades"));
        auto *add = addButton(this, buttons_, QStringLiteral("&Agregar"));
        auto *change = addButton(this, buttons_, QStringLiteral("&Modificar"));
        auto *remove = addButton(this, buttons_, QStringLiteral("&Borrar"));
        connect(add, &QPushButton::clicked, this, [this] { update(InsertRecord); });
        connect(change, &QPushButton::clicked, this, [this] { update(ChangeRecord); });
        connect(remove, &QPushButton::clicked, this, [this] { update(DeleteRecord); });
        addCloseButton();
    }

private:
    void update(int request)
    {
        if (request == InsertRecord)
            NAC.clear();
        else if (!browse_->loadSelected())
            return; // nothing highlighted
        const int savedRequest = GlobalRequest;
        GlobalRequest = request;
        UpdateNacionalidades();
        const bool written = GlobalResponse == RequestCompleted;
        GlobalRequest = savedRequest;
        if (written && request != DeleteRecord)
            browse_->locateFromBuffer();
        else
            browse_->refresh();
        browse_->view()->setFocus(Qt::OtherFocusReason);
    }
};

class NacionalidadForm : public ui::Form {
public:
    NacionalidadForm() : ui::Form(QStringLiteral("UpdateNacionalidades")), nac_(NAC)
    {
        setWindowTitle(QStringLiteral("Nacionalidades"));
        auto *layout = new QVBoxLayout(this);
        setActionLineFor(request_, QStringLiteral("Agregando Nacionalidad"), QStringLiteral("Modificando Nacionalidad"));
        layout->addWidget(actionLine());
        auto *row = new QHBoxLayout;
        auto *prompt = new QLabel(QStringLiteral("&Nacionalidad:"), this);
        entry_ = new QLineEdit(this);
        entry_->setObjectName(QStringLiteral("nacionalidad"));
        entry_->setMaxLength(40);
        prompt->setBuddy(entry_);
        row->addWidget(prompt);
        row->addWidget(entry_, 1);
        layout->addLayout(row);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *ok = addButton(this, buttons, QStringLiteral("&Aceptar"));
        auto *cancel = addButton(this, buttons, QStringLiteral("&Cancelar"));
        layout->addLayout(buttons);

        // Required: checked by "&Aceptar", so "&Cancelar" still leaves a blank form.
        addField(entry_, [this](bool inAcceptAll) {
            if (inAcceptAll && request_ != DeleteRecord && clip(entry_->text()).isEmpty()) {
                ui::warningMessage(QStringLiteral("Debe indicar la nacionalidad."));
                return false;
            }
            return true;
        });
        setOkButton(ok);
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    }

    int response() const { return response_; }

protected:
    bool init() override
    {
        if (request_ != InsertRecord && request_ != ChangeRecord && request_ != DeleteRecord)
            return false;
        if (request_ != InsertRecord) {
            // The row to change or delete is the one in the buffer: make it current.
            if (!nac_.fetch(NACIONALIDADES::KEYNAC01)) {
                ui::errorMessage(QStringLiteral("Error: Leyendo Nacionalidades ") + nac_.errorText());
                return false;
            }
            original_ = NAC.NACIONALIDAD;
        }
        entry_->setText(NAC.NACIONALIDAD);
        entry_->setReadOnly(request_ == DeleteRecord);
        return true;
    }

    bool completed() override
    {
        bool ok = false;
        QString step;
        if (request_ == DeleteRecord) {
            ok = nac_.remove();
            step = QStringLiteral("Error: Borrando Nacionalidad ");
        } else {
            NAC.NACIONALIDAD = clip(entry_->text());
            if (request_ == InsertRecord) {
                ok = nac_.add();
                step = QStringLiteral("Error: Agregando Nacionalidad ");
            } else {
                ok = nac_.put();
                step = QStringLiteral("Error: Modificando Nacionalidad ");
            }
        }
        if (!ok) {
            ui::errorMessage(step + nac_.errorText());
            if (request_ == ChangeRecord)
                NAC.NACIONALIDAD = original_;
            return false;
        }
        saveHistory();
        response_ = RequestCompleted;
        return true;
    }

private:
    data::Table nac_;
    QLineEdit *entry_ = nullptr;
    QString original_;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
};

template <class W>
void runList()
{
    W w;
    w.run();
    GlobalResponse = w.response();
}

} // namespace

void SELECTQZNOMTIP() { runList<TipLookup>(); }

void NACIONALIDADES_BRW() { runList<NacionalidadesBrowse>(); }

void UpdateNacionalidades() { runList<NacionalidadForm>(); }

void registerLookupProcedures()
{
    ui::registerProcedure(QStringLiteral("SELECTQZNOMTIP"), &SELECTQZNOMTIP);
    ui::registerProcedure(QStringLiteral("NACIONALIDADES_BRW"), &NACIONALIDADES_BRW);
}

} // namespace qz::zundaril
