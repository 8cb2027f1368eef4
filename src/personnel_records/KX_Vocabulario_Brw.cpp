// The browse of a curriculum vocabulary, also its lookup: the whole list in key order
// (case and accents ignored), "&Buscar:" positions on the first value not before the
// typed text; add, change and delete go through the vocabulary's form.
#include "personnel_records/Vocabularios.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPushButton>

namespace qz::personnel_records {

namespace {

class VocabularioBrowse : public ui::ListWindow {
public:
    explicit VocabularioBrowse(const Vocabulario &v) : ui::ListWindow(v.browse, *v.def, v.record())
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
        addUpdateButtons([&v] { Vocabulario_Upd(v); });
        button(QStringLiteral("&Agregar"))->setToolTip(QStringLiteral("Insert a Record"));
        button(QStringLiteral("&Modificar"))->setToolTip(QStringLiteral("Change the Record"));
        button(QStringLiteral("&Borrar"))->setToolTip(QStringLiteral("Delete the Record"));
    }
};

} // namespace

void Vocabulario_Brw(const Vocabulario &v) { ui::runListWindow<VocabularioBrowse>(v); }

} // namespace qz::personnel_records
