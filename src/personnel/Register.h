#pragma once
// Employee master file: browse, form, transfer and deletion, viewer, photo, additional fields, family, notes.
namespace qz::personnel {

// Registers this folder's window procedures by name (ui/Procedures.h).
void registerPersonnelProcedures();

} // namespace qz::personnel
