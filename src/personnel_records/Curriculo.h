#pragma once
// A person's curriculum (studies, languages, experience, other activities, areas of
// interest), kept by identity number in the main database: the same from every payroll
// type. Each table has a list of the person in the PER buffer and a form whose
// vocabulary fields take only a name their vocabulary holds.
namespace qz::personnel_records {

// The lists: GlobalRequest 4 makes "&Cerrar" answer cancelled; 6 only shows.
void BrowseKXElegiblesestudios_PER();
void BrowseKXElegibleslenguages_PER();
void BrowseKXElegiblesexperiencia_PER();
void BrowseKXElegiblesotros_PER();
void BrowseKXElegiblesinteres_PER();

// The forms: GlobalRequest 1, 2, 3 or 6 with the row in the table's buffer (a new row
// with its identity number set); GlobalResponse 1 when the row was written or deleted.
void UpdateKXElegiblesest_PER();
void UpdateKXElegibleslen_PER();
void UpdateKXElegiblesexp_PER();
void UpdateBrowseKXElegiblesotros_PER();
void UpdateKXElegiblesint_PER();

} // namespace qz::personnel_records
