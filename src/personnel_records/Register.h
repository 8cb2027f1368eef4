#pragma once
// Employee side records: suspensions, salary changes, contracts due, works, phases, crews, curriculum.
namespace qz::personnel_records {

// Registers this folder's window procedures by name (ui/Procedures.h).
void registerPersonnelRecordsProcedures();

} // namespace qz::personnel_records
