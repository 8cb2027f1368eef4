#pragma once
// The lookups of the employee record's vocabularies (positions, categories,
// suspension and permission types, professions, contracts, kinds of termination)
// and of the family form's (nurseries, relationships). One window pattern serves all
// eight; each is called with GlobalRequest 4 and, on GlobalResponse 1, leaves the
// chosen row in its table's record buffer.
namespace qz::personnel {

void SelectQzNomCar();
void SelectQzNomCat();
void SelectQzNomMpe();
void SelectQzNomPro();
void SelectQzNomMct();
void SelectTipoLiqPER();
void SelectQzNomGua();
void SelectQzNomPat();

void registerCodeLookups();

} // namespace qz::personnel
