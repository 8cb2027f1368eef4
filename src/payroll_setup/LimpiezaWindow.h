#pragma once
// The frame both cleaning windows share: heading, the two required dates bound to
// GLO.FECHADESDE and GLO.FECHAHASTA, "&Procesar" (warning, confirmation, please-wait
// window, the cleaning) and "&Cancelar". The window closes after "&Procesar" in every case.
#include "data/Globals.h"
#include "ui/Form.h"

class QGridLayout;

namespace qz::ui {
class DateEntry;
}

namespace qz::payroll_setup {

class LimpiezaWindow : public ui::Form {
public:
    LimpiezaWindow(const QString &procedureName, const QString &heading);

    int response = RequestCancelled;

protected:
    // The grid of the fields: the dates take its first two rows.
    QGridLayout *grid() const { return grid_; }
    // Call once the window's own fields are in place: adds the buttons.
    void addButtons();
    // The refusal of the window's values (empty: go on) and the cleaning itself.
    virtual QString aviso() = 0;
    virtual void limpiar() = 0;

    bool init() override;
    bool completed() override;

private:
    ui::DateEntry *dateRow(int row, const QString &prompt, const QString &name, qint32 *binding);

    QGridLayout *grid_ = nullptr;
    ui::DateEntry *desde_ = nullptr;
    ui::DateEntry *hasta_ = nullptr;
};

// Runs a cleaning window and hands back its response.
template <class W>
void runLimpieza()
{
    W w;
    w.run();
    GlobalResponse = w.response;
}

} // namespace qz::payroll_setup
