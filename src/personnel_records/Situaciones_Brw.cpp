// The list of situations: one tab by name; a typed character moves to the first name
// that begins with it; the entry beside "&Localizar:" shows the highlighted name.
#include "data/Globals.h"
#include "data/Tables.h"
#include "personnel_records/Situaciones.h"
#include "platform/Strings.h"
#include "ui/Browse.h"
#include "ui/ListWindow.h"

#include <QLineEdit>
#include <QPushButton>

namespace qz::personnel_records {

namespace {

class SituacionesBrowse : public ui::ListWindow {
public:
    SituacionesBrowse() : ui::ListWindow(QStringLiteral("Situaciones_Brw"), QZNOMSIT::def(), &SIT)
    {
        setHeading(QStringLiteral("Situaciones"));
        browse()->addColumn({QStringLiteral("Situación"), QZNOMSIT::F_SITUACION, QStringLiteral("s20"), 20});
        browse()->addTab({QStringLiteral("Por código"), QZNOMSIT::KEYSIT01, {}, -1});
        addLocatorPrompt();
        browse()->locator()->setReadOnly(true);
        addUpdateButtons([this] {
            UpdateQzNomSit();
            showHighlighted();
        });
        connect(browse(), &ui::Browse::currentRowChanged, this, [this] { showHighlighted(); });
    }

protected:
    bool init() override
    {
        ui::ListWindow::init();
        showHighlighted();
        return true;
    }

private:
    void showHighlighted()
    {
        const QString name = browse()->loadSelected() ? clip(SIT.SITUACION) : QString();
        browse()->locator()->setText(name);
    }
};

} // namespace

void Situaciones_Brw() { ui::runListWindow<SituacionesBrowse>(); }

} // namespace qz::personnel_records
