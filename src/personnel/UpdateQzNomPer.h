#pragma once
// UpdateQzNomPer: the employee form (GlobalRequest 1 insert, 2 change, 3 delete, 6 view;
// the employee of a change, deletion or view in the PER buffer). GlobalResponse 1 when
// the row was written, 2 otherwise.
namespace qz::personnel {

void UpdateQzNomPer();

} // namespace qz::personnel
