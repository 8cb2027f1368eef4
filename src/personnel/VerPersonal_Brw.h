#pragma once
// The consolidated employee viewer: the employees browse without add, change, delete
// or transfer; only the highlighted employee's additional-field values can be changed.
namespace qz::personnel {

// Window procedure.
void VerPersonal_Brw();

} // namespace qz::personnel
