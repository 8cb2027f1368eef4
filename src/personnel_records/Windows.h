#pragma once
// The window procedures of the side records, works and crews (registered by name in
// Register.cpp). Each follows the calling convention: GlobalRequest in, GlobalResponse out.
namespace qz::personnel_records {

// Suspensions and permissions of one employee; the form keeps the employee's state in step.
void Suspensiones_Brw();
void UpdateQzNomPpe();

// Salary and position changes: the browse processes and reverts them; the form enters them.
void Aumentos_Br();
void UpdateQzNomPlo();
void SelectQzNomLog();

// Active employees whose contract is due.
void VerContratos();

// Companies for works, works with their phases, the phases of one work.
void EmpresasObras_Brw();
void EmpresasObras_Frm();
void ObrasFases_Brw();
void ObrasFases_Frm();
void BrowseQzNomObrFByOBRF_KeyOBRF01(); // "BrowseQzNomObrFByOBRF:KeyOBRF01"
void UpdateQzNomObrF();
void SelectQzNomObr();
void SelectQzNomObrF();

// Crews (also the crew lookup, with GlobalRequest 4) and their form.
void Cuadrillas_Brw();
void Cuadrillas_Frm();

} // namespace qz::personnel_records
