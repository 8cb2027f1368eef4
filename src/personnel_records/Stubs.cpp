#include "personnel_records/Windows.h"
namespace qz::personnel_records {
void EmpresasObras_Brw() {}
void EmpresasObras_Frm() {}
void ObrasFases_Brw() {}
void ObrasFases_Frm() {}
void BrowseQzNomObrFByOBRF_KeyOBRF01() {}
void UpdateQzNomObrF() {}
void SelectQzNomObr() {}
void SelectQzNomObrF() {}
void Cuadrillas_Brw() {}
void Cuadrillas_Frm() {}
}
