#pragma once
// The rules between companies, works, phases, crews and employees: a company renamed
// in its works too, deletions refused while something still names the row, a work's
// phases going with it, and whether a phase belongs to a work.
#include "data/Table.h"

#include <QString>

namespace qz::personnel_records {

// Works that name the company / crews on the work / crews on the work's phase /
// employees in the crew.
bool empresaConObras(const QString &empresa);
bool obraConCuadrillas(const QString &obra);
bool faseConCuadrillas(const QString &obra, const QString &fase);
bool cuadrillaConIntegrantes(const QString &cuadrilla);

// The phase of that work exists (loads it into the OBRF buffer).
bool faseDeObra(const QString &obra, const QString &fase);

// The company row `cia` stands on takes the new name in its buffer, and so do the works
// that named it, in one transaction. False with the message shown.
bool renombrarEmpresa(data::Table &cia, const QString &anterior, const QString &nuevo);

// The work with this row id and its phases go, in one transaction.
bool borrarObra(qint64 rowId);

// The refusal messages.
extern const QString kEmpresaConObras;
extern const QString kObraConCuadrillas;
extern const QString kFaseConCuadrillas;
extern const QString kCuadrillaConIntegrantes;

} // namespace qz::personnel_records
