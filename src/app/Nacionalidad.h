#pragma once
// The default nationality asked for on the first start of an installation.
#include "ui/Entries.h"
#include "ui/Window.h"

namespace qz::app {

// Pide_Nacionalidad: "Indique la nacionalidad por defecto". Leaves the typed
// nationality in GLO.NACIONALIDAD; it can be left only through "&Aceptar" with a
// nationality typed.
class PideNacionalidad : public ui::Window {
    Q_OBJECT
public:
    explicit PideNacionalidad(QWidget *parent = nullptr);
    void aceptar();

protected:
    bool init() override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    ui::TextEntry *entry_ = nullptr;
};

void Pide_Nacionalidad();

// When NACIONALIDADES is empty: asks for the default nationality, has the server
// give it to the employees without one (spu_AsignaNacionalidad) and, when that
// worked, adds it as the table's first row. When the server step fails the row is
// not added, so the question comes back at the next start.
void AsignarNacionalidad();

} // namespace qz::app
