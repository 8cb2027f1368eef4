// The browse of a curriculum vocabulary, also its lookup: the whole list in key order
// (case and accents ignored), "&Buscar:" positions on the first value not before the
// typed text; add, change and delete go through the vocabulary's form.
#include "data/Globals.h"
#include "personnel_records/Vocabularios.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"
#include "ui/Procedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qz::personnel_records {

namespace {

class VocabularioBrowse : public ui::ListWindow {
public:
    explicit VocabularioBrowse(const Vocabulario &v) : ui::ListWindow(v.browse, *v.def, v.record()), v_(v)
    {
        setWindowTitle(v.heading);
        setHeading(v.heading);
        browse()->setObjectName(QStringLiteral("lista"));
        browse()->addColumn({v.column, v.field, QStringLiteral("s%1").arg(v.chars), v.chars});
        browse()->addTab({v.tab, v.key, {}, v.field});
        browse()->setStatusTip(QStringLiteral("Browsing the KXCarreras file"));
        QLabel *prompt = addLocatorPrompt(v.hint);
        prompt->setText(QStringLiteral("&Buscar:"));
        browse()->locator()->setMaxLength(v.chars);
        selectButton()->setToolTip(QStringLiteral("Select the Record"));
        closeButton()->setToolTip(QStringLiteral("Close Window"));
        const struct {
            const char *text, *tip;
            int request;
        } buttons[] = {{"&Agregar", "Insert a Record", InsertRecord},
                       {"&Modificar", "Change the Record", ChangeRecord},
                       {"&Borrar", "Delete the Record", DeleteRecord}};
        for (const auto &b : buttons) {
            QPushButton *p = addButton(QString::fromUtf8(b.text));
            p->setToolTip(QString::fromUtf8(b.tip));
            const int request = b.request;
            connect(p, &QPushButton::clicked, this, [this, request] { update(request); });
        }
    }

private:
    // Run(1, request): the form; after a completed change the list shows the row.
    void update(int request)
    {
        if (this->request() == ViewRecord)
            return; // a view binds no update buttons
        if (request == InsertRecord)
            table().clearRecord();
        else if (!browse()->loadSelected())
            return; // an empty list: nothing to change or delete
        const int saved = GlobalRequest;
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        Vocabulario_Upd(v_);
        const bool written = GlobalResponse == RequestCompleted;
        GlobalRequest = saved;
        if (written && request != DeleteRecord)
            browse()->locateFromBuffer();
        else
            browse()->refresh();
        focusList();
    }

    const Vocabulario &v_;
};

} // namespace

void Vocabulario_Brw(const Vocabulario &v) { ui::runListWindow<VocabularioBrowse>(v); }

} // namespace qz::personnel_records
