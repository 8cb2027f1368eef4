#pragma once
// The stored procedures of the database side, one C++ implementation each
// (its own .cpp says what it does on the server). They are reached through
// PassThrough::call by name; tests may call them directly.
#include "server/PassThrough.h"

namespace qz::server {

// "QZNOMMSSQL" + six digits -> the code; -1 when the name is not of that form.
int typeCodeFromDbName(const QString &dbName);
// "QZNOMORA" + six digits -> the code; -1 when the name is not of that form.
int typeCodeFromSchemaName(const QString &schemaName);
// A payroll type code given as a number or as digits (0..999999); -1 otherwise.
int typeCodeArg(const QVariant &arg);
// The one argument of the schema procedures: a schema name "QZNOMORA" + six digits.
// Otherwise empty, with the failure that names `procedure` in `failure`.
QString schemaArg(const QVariantList &args, const QString &procedure, CallResult *failure);

CallResult sp_qznomcontador(const QVariantList &args);
CallResult spu_AsignaNacionalidad(const QVariantList &args);
CallResult sp_qznominsertdicc(const QVariantList &args);
CallResult SP_CREA_USER(const QVariantList &args);
CallResult SP_CREA_TABLASNOM(const QVariantList &args);
CallResult sp_qznombuscaficha(const QVariantList &args);
CallResult sp_qznomconmov(const QVariantList &args);
CallResult sp_qznomconper(const QVariantList &args);
CallResult sp_qznomconperall(const QVariantList &args);
CallResult sp_qznomtransferirficha(const QVariantList &args);
CallResult sp_qznomcambiaficha(const QVariantList &args);
CallResult sp_qznomeliminaficha(const QVariantList &args);

} // namespace qz::server
