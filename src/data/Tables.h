#pragma once
// Every table of the program, declared once (see Dictionary.h for the notation).
//   F(name, Type, size, scale): Text/FixedText size = characters, Decimal size.scale;
//   a Date field carries its "<name>_D" DATE companion, filled by the data layer.
//   K(KEYNAME, Unique|Dup, "FIELD1,FIELD2,-FIELD3").
// Company tables live in the main database; PerType tables in the active payroll
// type's database (the 35 tables that get a per-type SQL name). Declaration order is
// the dictionary order: the creation scripts split the per-type tables in this order.
#include "data/Dictionary.h"

namespace qz {

// ==== Company, payroll types and users ============================================

// The company record; only row 1 (CODEMP = 1) is ever read or written.
#define QZNOMPAR_FIELDS(F)                                                            \
    F(CODEMP, Long, 0, 0)                                                             \
    F(NOM_EMP, Text, 60, 0)                                                           \
    F(DIRECCION, Text, 120, 0)                                                        \
    F(DIRECCION2, Text, 25, 0)                                                        \
    F(DIRECCION3, Text, 28, 0)                                                        \
    F(TELEFONOS, Text, 25, 0)                                                         \
    F(FAX, Text, 20, 0)                                                               \
    F(RIF, Text, 20, 0)                                                               \
    F(EDADMAXGUARDERIA, Long, 0, 0)                                                   \
    F(TIPOPRES, Byte, 0, 0)                                                           \
    F(USANIVEL1, Short, 0, 0)                                                         \
    F(USANIVEL2, Short, 0, 0)                                                         \
    F(USANIVEL3, Short, 0, 0)                                                         \
    F(USANIVEL4, Short, 0, 0)                                                         \
    F(USANIVEL5, Short, 0, 0)                                                         \
    F(RUTACONTAB, Text, 254, 0)                                                       \
    F(RUTADATOSCONTAB, Text, 254, 0)                                                  \
    F(MANEJACON, Byte, 0, 0)                                                          \
    F(NOMNIV1, Text, 20, 0)                                                           \
    F(NOMNIV2, Text, 20, 0)                                                           \
    F(NOMNIV3, Text, 20, 0)                                                           \
    F(NOMNIV4, Text, 20, 0)                                                           \
    F(NOMNIV5, Text, 20, 0)                                                           \
    F(REPORTDIFF, Byte, 0, 0)                                                         \
    F(PORCDIFF, Decimal, 7, 2)                                                        \
    F(NETONEG, Byte, 0, 0)                                                            \
    F(SELECTOR, Byte, 0, 0)                                                           \
    F(NOSUELDOCERO, Byte, 0, 0)                                                       \
    F(MEDIAJORNADA, Byte, 0, 0)                                                       \
    F(NUEVASSITUACIONES, Byte, 0, 0)                                                  \
    F(TIPOFICHA, Byte, 0, 0)                                                          \
    F(CONTADOR, Long, 0, 0)                                                           \
    F(PROXFAMILIAR, Long, 0, 0)                                                       \
    F(PROXFICHA, Long, 0, 0)                                                          \
    F(NOMCAMPO1, Text, 20, 0)                                                         \
    F(NOMCAMPO2, Text, 20, 0)                                                         \
    F(NOMCAMPO3, Text, 20, 0)                                                         \
    F(MARCACONTAB, Byte, 0, 0)                                                        \
    F(RECONVERSION, Byte, 0, 0)                                                       \
    F(FACTORCONVERSION, Decimal, 8, 4)                                                \
    F(NOMBREMONEDA, Text, 19, 0)                                                      \
    F(DIASVENCCONTRATOS, Byte, 0, 0)                                                  \
    F(ORIGENSUELDO, Byte, 0, 0)
#define QZNOMPAR_KEYS(K) K(KEYEMP01, Unique, "CODEMP")
QZ_DECLARE_TABLE(QZNOMPAR, PAR, Company)

// Company data for third parties: only its code is kept here.
#define QZNOMPART_FIELDS(F) F(CODEMP, Long, 0, 0)
#define QZNOMPART_KEYS(K) K(KEYPART01, Unique, "CODEMP")
QZ_DECLARE_TABLE(QZNOMPART, PART, Company)

// Payroll types; 999999 is the consolidated pseudo type. BDGENERADA is 1 while the
// type's own database is still to be created.
#define QZNOMTIP_FIELDS(F)                                                            \
    F(CODTIP, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(MARKAR, Byte, 0, 0)                                                             \
    F(CLASE, Long, 0, 0)                                                              \
    F(DENOMINACIONES, Text, 255, 0)                                                   \
    F(CODGRUPO, Text, 6, 0)                                                           \
    F(OWNER, Text, 254, 0)                                                            \
    F(BDGENERADA, Byte, 0, 0)                                                         \
    F(CONCEPTOSGLO, Text, 1, 0)
#define QZNOMTIP_KEYS(K)                                                              \
    K(KEYTIP01, Unique, "CODTIP")                                                     \
    K(KEYTIP02, Dup, "DESCRIP,CODTIP")                                                \
    K(KEYTIP03, Dup, "CODGRUPO,CODTIP")                                               \
    K(KEYTIP04, Dup, "BDGENERADA,CODTIP")
QZ_DECLARE_TABLE(QZNOMTIP, TIP, Company)

// Payroll-type groups (read only here).
#define QZNOMGTI_FIELDS(F)                                                            \
    F(CODGRUPO, Text, 6, 0)                                                           \
    F(DESCRIP, Text, 60, 0)
#define QZNOMGTI_KEYS(K) K(KEYGTI01, Unique, "CODGRUPO")
QZ_DECLARE_TABLE(QZNOMGTI, GTI, Company)

// Users. CLAVE, CLAVEANT and RESPUESTA hold argon2id hash strings, never the secret;
// the name and the question keep the reversible scrambling (ENCRIPTADO = 1).
#define QZNOMSEC_FIELDS(F)                                                            \
    F(CODUSER, Text, 8, 0)                                                            \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(NIVEL, Short, 0, 0)                                                             \
    F(FECHACREACION, Date, 0, 0)                                                      \
    F(CLAVE, Text, 128, 0)                                                            \
    F(ACCUSU, Short, 0, 0)                                                            \
    F(PERMISOFOTO, Short, 0, 0)                                                       \
    F(ACCEDISENIO, Short, 0, 0)                                                       \
    F(OPCIONADIC, Short, 0, 0)                                                        \
    F(PERMISOS, FixedText, 100, 0)                                                    \
    F(CLAVEANT, Text, 128, 0)                                                         \
    F(EXPIRA, Short, 0, 0)                                                            \
    F(DIASVALIDEZ, Short, 0, 0)                                                       \
    F(POSTERGACIONES, Short, 0, 0)                                                    \
    F(FECHACAMBIO, Date, 0, 0)                                                        \
    F(ENCRIPTADO, Short, 0, 0)                                                        \
    F(PREGUNTA, Text, 500, 0)                                                         \
    F(RESPUESTA, Text, 200, 0)                                                        \
    F(BORRAPER, Short, 0, 0)                                                          \
    F(FLAG01, Byte, 0, 0)                                                             \
    F(FLAG02, Byte, 0, 0)                                                             \
    F(FLAG03, Byte, 0, 0)                                                             \
    F(FLAG04, Byte, 0, 0)                                                             \
    F(FLAG05, Byte, 0, 0)                                                             \
    F(FLAG06, Byte, 0, 0)                                                             \
    F(FLAG07, Byte, 0, 0)                                                             \
    F(FLAG08, Byte, 0, 0)                                                             \
    F(FLAG09, Byte, 0, 0)                                                             \
    F(FLAG10, Byte, 0, 0)                                                             \
    F(FLAG11, Byte, 0, 0)                                                             \
    F(FLAG12, Byte, 0, 0)                                                             \
    F(FLAG13, Byte, 0, 0)                                                             \
    F(FLAG14, Byte, 0, 0)                                                             \
    F(FLAG15, Byte, 0, 0)                                                             \
    F(FLAG16, Byte, 0, 0)                                                             \
    F(FLAG17, Byte, 0, 0)                                                             \
    F(FLAG18, Byte, 0, 0)                                                             \
    F(FLAG19, Byte, 0, 0)                                                             \
    F(FLAG20, Byte, 0, 0)                                                             \
    F(FLAG21, Byte, 0, 0)
#define QZNOMSEC_KEYS(K) K(KEYSEC01, Unique, "CODUSER")
QZ_DECLARE_TABLE(QZNOMSEC, SEC, Company)

// Which payroll types each user may make the active one.
#define QZNOMCSE_FIELDS(F)                                                            \
    F(CODUSER, Text, 8, 0)                                                            \
    F(CODTIP, Long, 0, 0)
#define QZNOMCSE_KEYS(K)                                                              \
    K(KEYCSE01, Unique, "CODUSER,CODTIP")                                             \
    K(KEYCSE02, Dup, "CODTIP,CODUSER")
QZ_DECLARE_TABLE(QZNOMCSE, CSE, Company)

// One row (ID 1): the last control number handed out by GETNUMCONTROL.
#define QZNOMNUMCTL_FIELDS(F)                                                         \
    F(ID, Long, 0, 0)                                                                 \
    F(VALOR, Long, 0, 0)
#define QZNOMNUMCTL_KEYS(K) K(KEYNCT01, Unique, "ID")
QZ_DECLARE_TABLE(QZNOMNUMCTL, NCT, Company)

// Audit rows of all payroll types: employee changes and deletions.
#define QZNOMAUD_FIELDS(F)                                                            \
    F(NUMCONTROL, Text, 15, 0)                                                        \
    F(CODUSER, Text, 8, 0)                                                            \
    F(FECHAAUDI, Date, 0, 0)                                                          \
    F(HORAAUDI, Time, 0, 0)                                                           \
    F(EQUIPOAUDI, Text, 60, 0)                                                        \
    F(CASOAUDI, Text, 60, 0)                                                          \
    F(VALORANTERIOR, Text, 60, 0)                                                     \
    F(VALORACTUAL, Text, 60, 0)                                                       \
    F(FICHA, Text, 10, 0)
#define QZNOMAUD_KEYS(K)                                                              \
    K(KEYAUD01, Unique, "NUMCONTROL")                                                 \
    K(KEYAUD02, Dup, "CODUSER,FECHAAUDI")                                             \
    K(KEYAUD03, Dup, "FICHA,FECHAAUDI")
QZ_DECLARE_TABLE(QZNOMAUD, AUD, Company)

// Special-report definitions: a blank TIPO marks a group (submenu), any other a report.
#define QZNOMRPT_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(NUMREPORTE, Text, 20, 0)                                                        \
    F(DESCRIPCION, Text, 64, 0)                                                       \
    F(TIPO, Text, 13, 0)                                                              \
    F(ARCHIVO, Text, 255, 0)                                                          \
    F(ADICIONAL, Text, 32, 0)
#define QZNOMRPT_KEYS(K) K(KEYRPT01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZNOMRPT, RPT, Company)

// Report dictionary: the tables of each payroll type's database, one row per table
// and database (sp_qznominsertdicc registers a new database's tables here).
#define QZNOMDICC_FIELDS(F)                                                           \
    F(TABLA, Text, 60, 0)                                                             \
    F(BASEDATOS, Text, 30, 0)
#define QZNOMDICC_KEYS(K) K(KEYDICC01, Unique, "TABLA,BASEDATOS")
QZ_DECLARE_TABLE(QZNOMDICC, DICC, Company)

// Connection lines; only records 1 and 2 mean anything. No password is kept here.
#define SQLCONNECT_FIELDS(F)                                                          \
    F(REGISTRO, Long, 0, 0)                                                           \
    F(CONECTIVIDAD, Text, 200, 0)
#define SQLCONNECT_KEYS(K) K(KEYSQLC01, Unique, "REGISTRO")
QZ_DECLARE_TABLE(SQLCONNECT, SQLC, Company)

// Nationalities; the first row is the default asked for on the first start.
#define NACIONALIDADES_FIELDS(F) F(NACIONALIDAD, Text, 40, 0)
#define NACIONALIDADES_KEYS(K) K(KEYNAC01, Unique, "NACIONALIDAD")
QZ_DECLARE_TABLE(NACIONALIDADES, NAC, Company)

// Pass-through: statements are sent through it; it returns no rows.
#define DUMMY_FIELDS(F) F(COL01, Text, 200, 0)
#define DUMMY_KEYS(K) K(PK, Dup, "COL01")
QZ_DECLARE_TABLE(DUMMY, DUM, Company)

// Pass-through with a one-row result of fourteen text columns (the dashboard count).
#define DUMMYES_FIELDS(F)                                                             \
    F(COL01, Text, 200, 0)                                                            \
    F(COL02, Text, 200, 0)                                                            \
    F(COL03, Text, 200, 0)                                                            \
    F(COL04, Text, 200, 0)                                                            \
    F(COL05, Text, 200, 0)                                                            \
    F(COL06, Text, 200, 0)                                                            \
    F(COL07, Text, 200, 0)                                                            \
    F(COL08, Text, 200, 0)                                                            \
    F(COL09, Text, 200, 0)                                                            \
    F(COL10, Text, 200, 0)                                                            \
    F(COL11, Text, 200, 0)                                                            \
    F(COL12, Text, 200, 0)                                                            \
    F(COL13, Text, 200, 0)                                                            \
    F(COL14, Text, 200, 0)
#define DUMMYES_KEYS(K) K(PK, Dup, "COL01")
QZ_DECLARE_TABLE(DUMMYES, DUMES, Company)

// ==== Places, health placeholders =================================================

// Geographic regions of three levels; each lower level names its parent.
#define ENTIDADGEO1_FIELDS(F) F(NOMBREEGEO1, Text, 40, 0)
#define ENTIDADGEO1_KEYS(K) K(KEYENG101, Unique, "NOMBREEGEO1")
QZ_DECLARE_TABLE(ENTIDADGEO1, ENG1, Company)

#define ENTIDADGEO2_FIELDS(F)                                                         \
    F(NOMBREEGEO1, Text, 40, 0)                                                       \
    F(NOMBREEGEO2, Text, 40, 0)
#define ENTIDADGEO2_KEYS(K)                                                           \
    K(KEYENG201, Dup, "NOMBREEGEO1,NOMBREEGEO2")                                      \
    K(KEYENG202, Dup, "NOMBREEGEO2")
QZ_DECLARE_TABLE(ENTIDADGEO2, ENG2, Company)

#define ENTIDADGEO3_FIELDS(F)                                                         \
    F(NOMBREEGEO2, Text, 40, 0)                                                       \
    F(NOMBREEGEO3, Text, 40, 0)
#define ENTIDADGEO3_KEYS(K)                                                           \
    K(KEYENG301, Dup, "NOMBREEGEO2,NOMBREEGEO3")                                      \
    K(KEYENG302, Dup, "NOMBREEGEO3")
QZ_DECLARE_TABLE(ENTIDADGEO3, ENG3, Company)

// Diagnoses; " SELECCIONE" is the placeholder that suspensions point at.
#define HCMDIAGNOSTICOS_FIELDS(F) F(DIAGNOSTICO, Text, 60, 0)
#define HCMDIAGNOSTICOS_KEYS(K) K(KEYDIAG01, Unique, "DIAGNOSTICO")
QZ_DECLARE_TABLE(HCMDIAGNOSTICOS, DIAG, Company)

// Health directory; code 1 " SELECCIONE" is the placeholder of suspensions.
#define HCMDIRECTORIO_FIELDS(F)                                                       \
    F(CODIGO, Long, 0, 0)                                                             \
    F(NOMBRE, Text, 60, 0)
#define HCMDIRECTORIO_KEYS(K) K(KEYSICLI01, Unique, "CODIGO")
QZ_DECLARE_TABLE(HCMDIRECTORIO, HDIR, Company)

// ==== Organisation levels 1 to 5 ==================================================

#define QZNOMSUC_FIELDS(F)                                                            \
    F(CODSUC, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMSUC_KEYS(K) K(KEYSUC01, Unique, "CODSUC")
QZ_DECLARE_TABLE(QZNOMSUC, SUC, Company)

#define QZNOMDIR_FIELDS(F)                                                            \
    F(CODDIR, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMDIR_KEYS(K) K(KEYDIR01, Unique, "CODDIR")
QZ_DECLARE_TABLE(QZNOMDIR, DIR, Company)

#define QZNOMVIP_FIELDS(F)                                                            \
    F(CODVIP, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMVIP_KEYS(K) K(KEYVIP01, Unique, "CODVIP")
QZ_DECLARE_TABLE(QZNOMVIP, VIP, Company)

#define QZNOMGER_FIELDS(F)                                                            \
    F(CODGER, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMGER_KEYS(K) K(KEYGER01, Unique, "CODGER")
QZ_DECLARE_TABLE(QZNOMGER, GER, Company)

#define QZNOMDEP_FIELDS(F)                                                            \
    F(CODDEP, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMDEP_KEYS(K) K(KEYDEP01, Unique, "CODDEP")
QZ_DECLARE_TABLE(QZNOMDEP, DEP, Company)

// ==== Vocabularies of the employee record =========================================

// Pay frequencies; MARKAR is the consolidation mark.
#define QZNOMFRE_FIELDS(F)                                                            \
    F(CODFRE, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(MARKAR, Short, 0, 0)
#define QZNOMFRE_KEYS(K) K(KEYFRE01, Unique, "CODFRE")
QZ_DECLARE_TABLE(QZNOMFRE, FRE, Company)

// Categories; GR names the category's salary group in QZNOMGRU.
#define QZNOMCAT_FIELDS(F)                                                            \
    F(CODORG, Text, 6, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(GR, Text, 6, 0)                                                                 \
    F(CLASE, Text, 1, 0)
#define QZNOMCAT_KEYS(K)                                                              \
    K(KEYCAT01, Unique, "CODORG")                                                     \
    K(KEYCAT02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMCAT, CAT, Company)

// Category salary groups: the salary offered when a category is chosen.
#define QZNOMGRU_FIELDS(F)                                                            \
    F(GR, Text, 7, 0)                                                                 \
    F(SUELDO, Decimal, 17, 2)
#define QZNOMGRU_KEYS(K) K(KEYGRU01, Unique, "GR")
QZ_DECLARE_TABLE(QZNOMGRU, GRU, Company)

// Professions.
#define QZNOMPRO_FIELDS(F)                                                            \
    F(CODORG, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMPRO_KEYS(K)                                                              \
    K(KEYPRO01, Unique, "CODORG")                                                     \
    K(KEYPRO02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMPRO, PRO, Company)

// Positions; CODGRUPO links the position's salary group in GRUPOCAR.
#define QZNOMCAR_FIELDS(F)                                                            \
    F(COD_CAR, Text, 8, 0)                                                            \
    F(DES_CAR, Text, 60, 0)                                                           \
    F(CODGRUPO, Text, 20, 0)
#define QZNOMCAR_KEYS(K)                                                              \
    K(KEYCAR01, Unique, "COD_CAR")                                                    \
    K(KEYCAR02, Dup, "DES_CAR")
QZ_DECLARE_TABLE(QZNOMCAR, CAR, Company)

// Position groups with the salary offered when a position is chosen.
#define GRUPOCAR_FIELDS(F)                                                            \
    F(CODGRUPO, Text, 20, 0)                                                          \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(SUELDO, Decimal, 17, 2)
#define GRUPOCAR_KEYS(K) K(KEYGCA01, Unique, "CODGRUPO")
QZ_DECLARE_TABLE(GRUPOCAR, GCA, Company)

// Bank groups and banks.
#define QZNOMGBA_FIELDS(F)                                                            \
    F(CODGBA, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMGBA_KEYS(K) K(KEYGBA01, Unique, "CODGBA")
QZ_DECLARE_TABLE(QZNOMGBA, GBA, Company)

#define QZNOMBAN_FIELDS(F)                                                            \
    F(CODBAN, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(CODGBA, Long, 0, 0)
#define QZNOMBAN_KEYS(K) K(KEYBAN01, Unique, "CODBAN")
QZ_DECLARE_TABLE(QZNOMBAN, BAN, Company)

// Accumulator types ("CON" is the by-concept type).
#define QZNOMTAC_FIELDS(F)                                                            \
    F(COD_TAC, Text, 6, 0)                                                            \
    F(DES_TAC, Text, 60, 0)
#define QZNOMTAC_KEYS(K) K(KEYTAC01, Unique, "COD_TAC")
QZ_DECLARE_TABLE(QZNOMTAC, TAC, Company)

// Pay concepts, as far as the accumulators read them.
#define QZNOMCON_FIELDS(F)                                                            \
    F(CODCON, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPCON, Text, 1, 0)                                                             \
    F(UNIDAD, Text, 10, 0)
#define QZNOMCON_KEYS(K)                                                              \
    K(KEYCON01, Unique, "CODCON")                                                     \
    K(KEYCON02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMCON, CON, Company)

// Which accumulator types a concept feeds, and with which operation ("S"/"R").
#define QZNOMCTA_FIELDS(F)                                                            \
    F(CODCON, Long, 0, 0)                                                             \
    F(COD_TAC, Text, 6, 0)                                                            \
    F(OPERACION, Text, 1, 0)                                                          \
    F(EE, Short, 0, 0)
#define QZNOMCTA_KEYS(K)                                                              \
    K(KEYCTA01, Unique, "CODCON,COD_TAC")                                             \
    K(KEYCTA04, Dup, "EE,CODCON,COD_TAC")
QZ_DECLARE_TABLE(QZNOMCTA, CTA, Company)

// Kinds of termination of employment (the key carries this name).
#define QZNOMTLI_FIELDS(F)                                                            \
    F(COD_TLI, Text, 19, 0)                                                           \
    F(DES_TLI, Text, 60, 0)
#define QZNOMTLI_KEYS(K) K(KEYTAC01, Unique, "COD_TLI")
QZ_DECLARE_TABLE(QZNOMTLI, TLI, Company)

// Suspension and permission types.
#define QZNOMMPE_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPOSUSPER, Text, 20, 0)
#define QZNOMMPE_KEYS(K)                                                              \
    K(KEYMPE01, Unique, "CODIGO")                                                     \
    K(KEYMPE02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMMPE, MPE, Company)

// Loan types.
#define QZNOMTPR_FIELDS(F)                                                            \
    F(COD_TPR, Text, 6, 0)                                                            \
    F(DES_TPR, Text, 60, 0)
#define QZNOMTPR_KEYS(K) K(KEYTPR01, Unique, "COD_TPR")
QZ_DECLARE_TABLE(QZNOMTPR, TPR, Company)

// Contracts and service orders the employees work under.
#define QZNOMMCT_FIELDS(F)                                                            \
    F(CONTRATO, Text, 20, 0)                                                          \
    F(DESCRIP, Text, 60, 0)
#define QZNOMMCT_KEYS(K)                                                              \
    K(KEYMCT01, Unique, "CONTRATO")                                                   \
    K(KEYMCT02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMMCT, MCT, Company)

// Change types of salary and position changes.
#define QZNOMLOG_FIELDS(F)                                                            \
    F(CODLOGRO, Long, 0, 0)                                                           \
    F(DESCRIP, Text, 60, 0)
#define QZNOMLOG_KEYS(K)                                                              \
    K(KEYLOG01, Unique, "CODLOGRO")                                                   \
    K(KEYLOG02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMLOG, LOG, Company)

// Relationship kinds of family members.
#define QZNOMPAT_FIELDS(F)                                                            \
    F(CODORG, Text, 6, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMPAT_KEYS(K)                                                              \
    K(KEYPAR01, Unique, "CODORG")                                                     \
    K(KEYPAR02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMPAT, PAT, Company)

// Nurseries with their unit cost.
#define QZNOMGUA_FIELDS(F)                                                            \
    F(CODORG, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(COSTO, Decimal, 17, 2)
#define QZNOMGUA_KEYS(K)                                                              \
    K(KEYGUA01, Unique, "CODORG")                                                     \
    K(KEYGUA02, Dup, "DESCRIP")
QZ_DECLARE_TABLE(QZNOMGUA, GUA, Company)

// Situations (employee states) by name; one row per name.
#define QZNOMSIT_FIELDS(F)                                                            \
    F(SITUACION, FixedText, 20, 0)                                                    \
    F(MARKAR, Byte, 0, 0)
#define QZNOMSIT_KEYS(K) K(KEYSIT01, Unique, "SITUACION")
QZ_DECLARE_TABLE(QZNOMSIT, SIT, Company)

// Definitions of the company's additional fields; employee fields carry TABLA "QzNomPer".
#define QZNOMCAM_FIELDS(F)                                                            \
    F(TABLA, Text, 15, 0)                                                             \
    F(ID, Long, 0, 0)                                                                 \
    F(DESCRIP, Text, 40, 0)                                                           \
    F(ETIQUETA, Text, 40, 0)                                                          \
    F(TIPO, Text, 1, 0)                                                               \
    F(CODORGH, Text, 10, 0)
#define QZNOMCAM_KEYS(K)                                                              \
    K(KEYCAM01, Unique, "ID")                                                         \
    K(KEYCAM02, Dup, "TABLA,ID")
QZ_DECLARE_TABLE(QZNOMCAM, CAM, Company)

// Rows of the auxiliary tables that "T" additional fields choose from.
#define QZNOMDTA_FIELDS(F)                                                            \
    F(CODORGH, Text, 10, 0)                                                           \
    F(CODORGD, Text, 10, 0)                                                           \
    F(DESCRIP, Text, 60, 0)
#define QZNOMDTA_KEYS(K)                                                              \
    K(KEYDTA01, Unique, "CODORGH,CODORGD")                                            \
    K(KEYDTA03, Dup, "CODORGD,CODORGH")
QZ_DECLARE_TABLE(QZNOMDTA, DTA, Company)

// Tables of the sibling libraries that this program only opens: the smallest row that
// lets them be opened and listed.
#define QZNOMCMO_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMCMO_KEYS(K) K(KEYCMO01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZNOMCMO, CMO, Company)

#define QZNOMEXP_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMEXP_KEYS(K) K(KEYEXP01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZNOMEXP, EXP, Company)

#define QZNOMMOT_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMMOT_KEYS(K) K(KEYMOT01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZNOMMOT, MOT, Company)

#define QZNOMCTR_FIELDS(F)                                                            \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMCTR_KEYS(K) K(KEYCTR01, Unique, "CODIGO")
QZ_DECLARE_TABLE(QZNOMCTR, CTR, Company)

#define QZNOMCCP_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMCCP_KEYS(K) K(KEYCCP01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(QZNOMCCP, CCP, Company)

#define QZNOMHTA_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMHTA_KEYS(K) K(KEYHTA01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(QZNOMHTA, HTA, Company)

#define QZNOMCES_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define QZNOMCES_KEYS(K) K(KEYCES01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(QZNOMCES, CES, Company)

// Company calendar (day kinds: 0 working, 1 non-working, 2 half day, 3 holiday).
#define QZNOMFIE_FIELDS(F)                                                            \
    F(FECHA, Date, 0, 0)                                                              \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPODIA, Short, 0, 0)
#define QZNOMFIE_KEYS(K) K(KEYFIE01, Unique, "FECHA")
QZ_DECLARE_TABLE(QZNOMFIE, FIE, Company)

// Factors of a level-1 unit for ranges of amounts. A copied row repeats its unit and
// lower limit, so the key admits duplicates.
#define QZNOMFACTORES_FIELDS(F)                                                       \
    F(CODSUC, Long, 0, 0)                                                             \
    F(LIMMENOR, Decimal, 13, 2)                                                       \
    F(LIMMAYOR, Decimal, 13, 2)                                                       \
    F(MONTO, Decimal, 13, 4)                                                          \
    F(FACCONTROL, Long, 0, 0)
#define QZNOMFACTORES_KEYS(K) K(KEYFACT01, Dup, "CODSUC,LIMMENOR")
QZ_DECLARE_TABLE(QZNOMFACTORES, FACT, Company)

// ==== Curriculum ==================================================================
// Vocabularies: one text field each, " SELECCIONAR" seeded when empty. The seven the
// curriculum chooses from are keyed without regard to case and accents: "Perú" and
// "PERU" are one value, found by either and never stored twice.

#define KXCARRERAS_FIELDS(F) F(CARRERA, Text, 40, 0)
#define KXCARRERAS_KEYS(K) K(KEYKXCA01, Unique, "~CARRERA")
QZ_DECLARE_TABLE(KXCARRERAS, KXCA, Company)

// Kinds of document or test kept for a candidate.
#define KXDOCUMENTOS_FIELDS(F) F(DOCUMENTO, Text, 60, 0)
#define KXDOCUMENTOS_KEYS(K) K(KEYKXDO01, Unique, "DOCUMENTO")
QZ_DECLARE_TABLE(KXDOCUMENTOS, KXDO, Company)

#define KXINSTITUTOS_FIELDS(F) F(INSTIUNI, Text, 40, 0)
#define KXINSTITUTOS_KEYS(K) K(KEYKXUNI01, Unique, "~INSTIUNI")
QZ_DECLARE_TABLE(KXINSTITUTOS, KXUNI, Company)

#define KXINTERES_FIELDS(F) F(AREAINTERES, Text, 40, 0)
#define KXINTERES_KEYS(K) K(KEYKXIN01, Unique, "~AREAINTERES")
QZ_DECLARE_TABLE(KXINTERES, KXIN, Company)

#define KXLENGUAS_FIELDS(F) F(LENGUA, Text, 20, 0)
#define KXLENGUAS_KEYS(K) K(KEYKXLE01, Unique, "~LENGUA")
QZ_DECLARE_TABLE(KXLENGUAS, KXLE, Company)

#define KXLUGARES_FIELDS(F) F(LUGAR, Text, 20, 0)
#define KXLUGARES_KEYS(K) K(KEYKXLU01, Unique, "~LUGAR")
QZ_DECLARE_TABLE(KXLUGARES, KXLU, Company)

#define KXOTROS_FIELDS(F) F(DEPORTESHOBB, Text, 40, 0)
#define KXOTROS_KEYS(K) K(KEYKXDEP01, Unique, "~DEPORTESHOBB")
QZ_DECLARE_TABLE(KXOTROS, KXDEP, Company)

#define KXPAISES_FIELDS(F) F(PAIS, Text, 20, 0)
#define KXPAISES_KEYS(K) K(KEYKXPA01, Unique, "~PAIS")
QZ_DECLARE_TABLE(KXPAISES, KXPA, Company)

// A person's curriculum, by identity number (the same from every payroll type).

// Documents and tests handed in.
#define KXELEGIBLESDOC_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(DOCUMENTO, Text, 60, 0)                                                         \
    F(FECHA, Date, 0, 0)
#define KXELEGIBLESDOC_KEYS(K) K(KEYKXEDO01, Dup, "CEDULA,DOCUMENTO")
QZ_DECLARE_TABLE(KXELEGIBLESDOC, KXEDO, Company)

// Studies; CONTROL is given by GETNUMCONTROL when the row is added.
#define KXELEGIBLESEST_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(CONTROL, Text, 21, 0)                                                           \
    F(PAIS, Text, 20, 0)                                                              \
    F(NIVELACADEMICO, Text, 20, 0)                                                    \
    F(CARRERA, Text, 40, 0)                                                           \
    F(INSTIUNI, Text, 40, 0)                                                          \
    F(CONDICION, Text, 19, 0)                                                         \
    F(ANIOFIN, Long, 0, 0)                                                            \
    F(ANIOSAPROBADOS, Long, 0, 0)
#define KXELEGIBLESEST_KEYS(K) K(KEYKXES01, Dup, "CEDULA,CONTROL")
QZ_DECLARE_TABLE(KXELEGIBLESEST, KXES, Company)

// Examinations taken.
#define KXELEGIBLESEXA_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(EXAMEN, Text, 60, 0)                                                            \
    F(FECHA, Date, 0, 0)                                                              \
    F(RESULTADO, Text, 60, 0)
#define KXELEGIBLESEXA_KEYS(K) K(KEYKXEXA01, Dup, "CEDULA,EXAMEN")
QZ_DECLARE_TABLE(KXELEGIBLESEXA, KXEXA, Company)

// Work experience.
#define KXELEGIBLESEXP_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(NOM_EMP, Text, 60, 0)                                                           \
    F(PAIS, Text, 20, 0)                                                              \
    F(TELCODPAIS, Text, 4, 0)                                                         \
    F(TELCODAREA, Text, 4, 0)                                                         \
    F(TELNUMERO, Text, 10, 0)                                                         \
    F(ULTIMOCARGO, Text, 30, 0)                                                       \
    F(AREAINTERES, Text, 40, 0)                                                       \
    F(RESUMEN_EXPERI, Text, 255, 0)                                                   \
    F(FECHAINGRESO, Date, 0, 0)                                                       \
    F(FECHAEGRESO, Date, 0, 0)
#define KXELEGIBLESEXP_KEYS(K) K(KEYKXEXP01, Dup, "CEDULA,NOM_EMP")
QZ_DECLARE_TABLE(KXELEGIBLESEXP, KXEXP, Company)

// Areas of interest.
#define KXELEGIBLESINT_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(AREAINTERES, Text, 40, 0)
#define KXELEGIBLESINT_KEYS(K) K(KEYKXELI01, Dup, "CEDULA,AREAINTERES")
QZ_DECLARE_TABLE(KXELEGIBLESINT, KXELI, Company)

// Languages; levels "No domina" ... "Domina totalmente".
#define KXELEGIBLESLEN_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(LENGUA, Text, 20, 0)                                                            \
    F(LECTURA, Text, 19, 0)                                                           \
    F(ESCRITURA, Text, 19, 0)                                                         \
    F(ORAL, Text, 19, 0)
#define KXELEGIBLESLEN_KEYS(K) K(KEYKXELI01, Dup, "CEDULA,LENGUA")
QZ_DECLARE_TABLE(KXELEGIBLESLEN, KXELE, Company)

// Sports, hobbies and other activities.
#define KXELEGIBLESOTR_FIELDS(F)                                                      \
    F(CEDULA, Text, 20, 0)                                                            \
    F(DEPORTESHOBB, Text, 40, 0)
#define KXELEGIBLESOTR_KEYS(K) K(KEYKXOR01, Dup, "CEDULA,DEPORTESHOBB")
QZ_DECLARE_TABLE(KXELEGIBLESOTR, KXOTR, Company)

// ==== Scratch tables of the spreadsheet exports ===================================
// Each is emptied and refilled by one export run inside its transaction; the rows of
// the last run stay until the next one.

// Earnings lines of the runs paid in a period, for the concept summaries.
#define QZNOMDET_FIELDS(F)                                                            \
    F(CODTIP, Long, 0, 0)                                                             \
    F(CODCON, Long, 0, 0)                                                             \
    F(ANIO, Long, 0, 0)                                                               \
    F(MES, Long, 0, 0)                                                                \
    F(MONTO, Decimal, 17, 2)
#define QZNOMDET_KEYS(K) K(KEYRES01, Dup, "CODTIP,CODCON")
QZ_DECLARE_TABLE(QZNOMDET, DET, Company)

// The active staff list: employees with their unit and position names. Namesakes of
// the same units and state are all listed, so the key admits duplicates.
#define TMNOMPER_FIELDS(F)                                                            \
    F(CEDULA, Text, 20, 0)                                                            \
    F(APENOM, Text, 60, 0)                                                            \
    F(SEXO, Text, 20, 0)                                                              \
    F(FECNAC, Date, 0, 0)                                                             \
    F(RESERVA, Text, 20, 0)                                                           \
    F(CODSUC, Long, 0, 0)                                                             \
    F(CODDIR, Long, 0, 0)                                                             \
    F(CODVP, Long, 0, 0)                                                              \
    F(CODGER, Long, 0, 0)                                                             \
    F(CODDEP, Long, 0, 0)                                                             \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECING, Date, 0, 0)                                                             \
    F(ESTADO, Text, 20, 0)                                                            \
    F(SUESAL, Decimal, 17, 2)                                                         \
    F(DESSUC, Text, 44, 0)                                                            \
    F(DESDIR, Text, 44, 0)                                                            \
    F(DESVP, Text, 44, 0)                                                             \
    F(DESGER, Text, 44, 0)                                                            \
    F(DESDEP, Text, 44, 0)                                                            \
    F(CODCARGO, Text, 8, 0)                                                           \
    F(DES_CAR, Text, 44, 0)
#define TMNOMPER_KEYS(K) K(KEYTPER01, Dup, "CODSUC,CODVP,ESTADO,APENOM")
QZ_DECLARE_TABLE(TMNOMPER, TPER, Company)

// ==== Tables of each payroll type's own database ==================================
// In the order the frame names them; the creation scripts follow this order.

// One-row result of the procedures sent through DUMMY.
#define DUMMYLOC_FIELDS(F) F(RESULTADO, Text, 200, 0)
#define DUMMYLOC_KEYS(K) K(PK, Dup, "RESULTADO")
QZ_DECLARE_TABLE(DUMMYLOC, DUML, PerType)

// Per-employee amounts by concept, kept by the payroll library (its smallest row).
#define QZNOMDES_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODCON, Long, 0, 0)                                                             \
    F(MONTO, Decimal, 17, 2)
#define QZNOMDES_KEYS(K) K(KEYDES01, Dup, "FICHA,CODCON")
QZ_DECLARE_TABLE(QZNOMDES, DES, PerType)

// Loan instalments, kept by the loans library (its smallest row).
#define QZNOMDPR_FIELDS(F)                                                            \
    F(NUMPRESTAMO, Long, 0, 0)                                                        \
    F(NUMCUOTA, Short, 0, 0)                                                          \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(MONTO, Decimal, 17, 2)
#define QZNOMDPR_KEYS(K) K(KEYDPR01, Dup, "NUMPRESTAMO,NUMCUOTA")
QZ_DECLARE_TABLE(QZNOMDPR, DPR, PerType)

// Family members; CONTROL comes from the company's family-member counter.
#define QZNOMFAM_FIELDS(F)                                                            \
    F(CED_PER, Text, 20, 0)                                                           \
    F(CED_FAM, Text, 20, 0)                                                           \
    F(FICHA, Text, 10, 0)                                                             \
    F(NOM_FAM, Text, 60, 0)                                                           \
    F(COD_PAR, Text, 6, 0)                                                            \
    F(SEX_FAM, Text, 20, 0)                                                           \
    F(FEC_NAC, Date, 0, 0)                                                            \
    F(CODGUA, Long, 0, 0)                                                             \
    F(COSTO, Decimal, 17, 2)                                                          \
    F(NACIONALIDAD, Text, 40, 0)                                                      \
    F(AFILIADO, Text, 1, 0)                                                           \
    F(GRADOESC, Text, 19, 0)                                                          \
    F(CONTROL, Long, 0, 0)
#define QZNOMFAM_KEYS(K)                                                              \
    K(KEYDFA00, Unique, "CONTROL")                                                    \
    K(KEYDFA04, Dup, "FICHA,COD_PAR")
QZ_DECLARE_TABLE(QZNOMFAM, DFA, PerType)

// Personal calendar: one row per employee and day.
#define QZNOMFIP_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPODIA, Short, 0, 0)
#define QZNOMFIP_KEYS(K) K(KEYFIP01, Unique, "FICHA,FECHA")
QZ_DECLARE_TABLE(QZNOMFIP, FIP, PerType)

// Payroll-type calendar.
#define QZNOMFIT_FIELDS(F)                                                            \
    F(CODTIP, Long, 0, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPODIA, Short, 0, 0)
#define QZNOMFIT_KEYS(K) K(KEYFIT01, Unique, "CODTIP,FECHA")
QZ_DECLARE_TABLE(QZNOMFIT, FIT, PerType)

// Second payroll-type calendar, kept by the parameter library (its smallest row).
#define QZNOMVFIT_FIELDS(F)                                                           \
    F(CODTIP, Long, 0, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(TIPODIA, Short, 0, 0)
#define QZNOMVFIT_KEYS(K) K(KEYVFIT01, Dup, "CODTIP,FECHA")
QZ_DECLARE_TABLE(QZNOMVFIT, VFIT, PerType)

// Payroll runs moved to history by the payroll library (its smallest row).
#define QZNOMHHM_FIELDS(F)                                                            \
    F(CODNOM, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(FECHAPAGO, Date, 0, 0)                                                          \
    F(STATUS, Text, 1, 0)
#define QZNOMHHM_KEYS(K) K(KEYHHM01, Dup, "CODNOM")
QZ_DECLARE_TABLE(QZNOMHHM, HHM, PerType)

// Lines of the runs moved to history (its smallest row).
#define QZNOMHMD_FIELDS(F)                                                            \
    F(CODNOM, Long, 0, 0)                                                             \
    F(CODCON, Long, 0, 0)                                                             \
    F(FICHA, Text, 10, 0)                                                             \
    F(MONTO, Decimal, 17, 2)
#define QZNOMHMD_KEYS(K) K(KEYHMD01, Dup, "CODNOM,CODCON,FICHA")
QZ_DECLARE_TABLE(QZNOMHMD, HMD, PerType)

// Payroll runs, written by the payroll library. STATUS "A" open, "C" closed;
// TIPONOM "N" regular, "V" vacaciones, "E" egresos, "P" prestaciones (the dashboard
// counts them by kind); MARKAR keeps a run from the deletion of unmarked runs.
// CODFRE is the run's pay frequency. In the consolidated type 999999 a run is a copy
// of run CODNOMORI of type CODTIP, numbered anew (run numbers repeat across types).
#define QZNOMHMV_FIELDS(F)                                                            \
    F(CODNOM, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(FECHAPAGO, Date, 0, 0)                                                          \
    F(PERIODO_INI, Date, 0, 0)                                                        \
    F(PERIODO_FIN, Date, 0, 0)                                                        \
    F(CODTIP, Long, 0, 0)                                                             \
    F(TIPONOM, Text, 1, 0)                                                            \
    F(STATUS, Text, 1, 0)                                                             \
    F(MARKAR, Short, 0, 0)                                                            \
    F(CODFRE, Long, 0, 0)                                                             \
    F(CODNOMORI, Long, 0, 0)
#define QZNOMHMV_KEYS(K)                                                              \
    K(KEYHMV01, Unique, "CODNOM")                                                     \
    K(KEYHMV05, Dup, "MARKAR,CODNOM")                                                 \
    K(KEYHMV10, Dup, "CODNOM,FECHAPAGO")                                              \
    K(KEYHMV11, Dup, "STATUS,CODNOM")
QZ_DECLARE_TABLE(QZNOMHMV, HMV, PerType)

// Loans, kept by the loans library (its smallest row).
#define QZNOMHPR_FIELDS(F)                                                            \
    F(NUMPRESTAMO, Long, 0, 0)                                                        \
    F(FICHA, Text, 10, 0)                                                             \
    F(COD_TPR, Text, 6, 0)                                                            \
    F(FECHA, Date, 0, 0)                                                              \
    F(MONTO, Decimal, 17, 2)                                                          \
    F(SALDO, Decimal, 17, 2)
#define QZNOMHPR_KEYS(K)                                                              \
    K(KEYHPR01, Dup, "NUMPRESTAMO")                                                   \
    K(KEYHPR02, Dup, "FICHA,NUMPRESTAMO")
QZ_DECLARE_TABLE(QZNOMHPR, HPR, PerType)

// Time-sheet lines, one per employee of a sheet.
#define QZNOMHTD_FIELDS(F)                                                            \
    F(NUMHOJA, Long, 0, 0)                                                            \
    F(FICHA, Text, 10, 0)
#define QZNOMHTD_KEYS(K) K(KEYHTD01, Dup, "NUMHOJA,FICHA")
QZ_DECLARE_TABLE(QZNOMHTD, HTD, PerType)

// Time-sheet headers.
#define QZNOMHTH_FIELDS(F)                                                            \
    F(NUMHOJA, Long, 0, 0)                                                            \
    F(CODTIP, Long, 0, 0)                                                             \
    F(FECHA, Date, 0, 0)
#define QZNOMHTH_KEYS(K) K(KEYHTH01, Dup, "NUMHOJA")
QZ_DECLARE_TABLE(QZNOMHTH, HTH, PerType)

// Vacation history, kept by the vacations library (its smallest row).
#define QZNOMHVA_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(PERIODO, Long, 0, 0)                                                            \
    F(FECHASAL, Date, 0, 0)                                                           \
    F(FECHAREI, Date, 0, 0)                                                           \
    F(DIAS, Short, 0, 0)
#define QZNOMHVA_KEYS(K) K(KEYHVA01, Dup, "FICHA,PERIODO")
QZ_DECLARE_TABLE(QZNOMHVA, HVA, PerType)

// Lines of the payroll runs: one per run, employee and concept.
#define QZNOMMDT_FIELDS(F)                                                            \
    F(CODNOM, Long, 0, 0)                                                             \
    F(CODCON, Long, 0, 0)                                                             \
    F(FICHA, Text, 10, 0)                                                             \
    F(TIPO, Text, 1, 0)                                                               \
    F(CANTIDAD, Decimal, 17, 2)                                                       \
    F(MONTO, Decimal, 17, 2)                                                          \
    F(UNIDAD, Text, 20, 0)                                                            \
    F(MONTOBASE, Decimal, 17, 2)                                                      \
    F(MONTOTOTAL, Decimal, 17, 2)                                                     \
    F(MONTOOTROS, Decimal, 17, 2)                                                     \
    F(REF1, Decimal, 13, 2)                                                           \
    F(REF2, Decimal, 13, 2)                                                           \
    F(REF3, Decimal, 13, 2)                                                           \
    F(REF4, Decimal, 13, 2)                                                           \
    F(REF5, Decimal, 13, 2)                                                           \
    F(REF6, Decimal, 13, 2)                                                           \
    F(REF7, Decimal, 13, 2)
#define QZNOMMDT_KEYS(K)                                                              \
    K(KEYMDT01, Dup, "CODNOM,CODCON,FICHA")                                           \
    K(KEYMDT02, Dup, "CODNOM,FICHA,CODCON")                                           \
    K(KEYMDT09, Dup, "CODNOM,FICHA,TIPO,CODCON")
QZ_DECLARE_TABLE(QZNOMMDT, MDT, PerType)

// Movements kept by the payroll library (its smallest row).
#define QZNOMMHD_FIELDS(F)                                                            \
    F(CODNOM, Long, 0, 0)                                                             \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODCON, Long, 0, 0)                                                             \
    F(MONTO, Decimal, 17, 2)
#define QZNOMMHD_KEYS(K) K(KEYMHD01, Dup, "CODNOM,FICHA,CODCON")
QZ_DECLARE_TABLE(QZNOMMHD, MHD, PerType)

// Employee notes; a note with NOTIFICAR 1 is pending from APARTIR on
// (APARTIR_D is the note's FECHAAPARTIR).
#define QZNOMNOT_FIELDS(F)                                                            \
    F(NRONOTA, Long, 0, 0)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(DESNOTA, Text, 254, 0)                                                          \
    F(NOTIFICAR, Short, 0, 0)                                                         \
    F(APARTIR, Date, 0, 0)
#define QZNOMNOT_KEYS(K)                                                              \
    K(KEYNTA01, Unique, "NRONOTA")                                                    \
    K(KEYNTA02, Dup, "FICHA,NRONOTA")                                                 \
    K(KEYNTA03, Dup, "NOTIFICAR,FICHA")
QZ_DECLARE_TABLE(QZNOMNOT, NTA, PerType)

// Values of the additional fields, one row per employee and definition, stored as
// normalised text.
#define QZNOMPCA_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(ID, Long, 0, 0)                                                                 \
    F(VALOR, Text, 80, 0)                                                             \
    F(AUXILIAR, Text, 9, 0)                                                           \
    F(TIPO, Text, 1, 0)                                                               \
    F(CODORGD, Text, 10, 0)                                                           \
    F(CODORGH, Text, 10, 0)
#define QZNOMPCA_KEYS(K) K(KEYPCA01, Unique, "FICHA,ID")
QZ_DECLARE_TABLE(QZNOMPCA, PCA, PerType)

// Employees ("integrantes") of the payroll type. PERALIAS (APE) is a second buffer.
#define QZNOMPER_FIELDS(F)                                                            \
    F(CEDULA, Text, 20, 0)                                                            \
    F(DOC_FISCAL, Text, 20, 0)                                                        \
    F(FICHA, Text, 10, 0)                                                             \
    F(APELLIDOS, Text, 30, 0)                                                         \
    F(NOMBRES, Text, 30, 0)                                                           \
    F(APENOM, Text, 60, 0)                                                            \
    F(NOMBRESF, Text, 60, 0)                                                          \
    F(SEXO, Text, 20, 0)                                                              \
    F(FECNAC, Date, 0, 0)                                                             \
    F(CUMPLE, Text, 5, 0)                                                             \
    F(LUGARNAC, Text, 20, 0)                                                          \
    F(NACIONALIDAD, Text, 40, 0)                                                      \
    F(EDOCIVIL, Text, 20, 0)                                                          \
    F(NROHIJOS, Byte, 0, 0)                                                           \
    F(LICENCIACOND, Text, 2, 0)                                                       \
    F(VEHICULO, Text, 2, 0)                                                           \
    F(FOTO, Text, 80, 0)                                                              \
    F(DIRECCION, Text, 100, 0)                                                        \
    F(NOMBREEGEO1, Text, 40, 0)                                                       \
    F(NOMBREEGEO2, Text, 40, 0)                                                       \
    F(NOMBREEGEO3, Text, 40, 0)                                                       \
    F(CODAREATEL, Text, 9, 0)                                                         \
    F(TELEFONOS, Text, 20, 0)                                                         \
    F(CODAREATEL1, Text, 9, 0)                                                        \
    F(TELEFONOS1, Text, 20, 0)                                                        \
    F(CODAREATEL2, Text, 9, 0)                                                        \
    F(TELEFONOS2, Text, 20, 0)                                                        \
    F(EMAIL, Text, 40, 0)                                                             \
    F(TIPNOM, Long, 0, 0)                                                             \
    F(FECING, Date, 0, 0)                                                             \
    F(TIPEMP, Text, 20, 0)                                                            \
    F(DIASCONTRATO, Long, 0, 0)                                                       \
    F(FECFIN, Date, 0, 0)                                                             \
    F(ESTADO, Text, 20, 0)                                                            \
    F(CODSUC, Long, 0, 0)                                                             \
    F(CODDIR, Long, 0, 0)                                                             \
    F(CODVP, Long, 0, 0)                                                              \
    F(CODGER, Long, 0, 0)                                                             \
    F(CODDEP, Long, 0, 0)                                                             \
    F(CODCAT, Text, 6, 0)                                                             \
    F(CODCARGO, Text, 8, 0)                                                           \
    F(CODPRO, Long, 0, 0)                                                             \
    F(CONTRATO, Text, 20, 0)                                                          \
    F(NROCUADRILLA, Text, 10, 0)                                                      \
    F(SUESAL, Decimal, 17, 2)                                                         \
    F(SUELDOPRO, Decimal, 17, 2)                                                      \
    F(FECSUELDOPRO, Date, 0, 0)                                                       \
    F(APLICALOGRO, Short, 0, 0)                                                       \
    F(TIPOPRES, Short, 0, 0)                                                          \
    F(FORCOB, Text, 39, 0)                                                            \
    F(CODBANCOB, Long, 0, 0)                                                          \
    F(CUENTACOB, Text, 20, 0)                                                         \
    F(CODBANLPH, Long, 0, 0)                                                          \
    F(CUENTALPH, Text, 20, 0)                                                         \
    F(SUSPENDIDO, Short, 0, 0)                                                        \
    F(FECHASUS, Date, 0, 0)                                                           \
    F(FECHAREISUS, Date, 0, 0)                                                        \
    F(CODIDI, Long, 0, 0)                                                             \
    F(FECHAVAC, Date, 0, 0)                                                           \
    F(FECHAREIVAC, Date, 0, 0)                                                        \
    F(PERIODO, Long, 0, 0)                                                            \
    F(FECHARETIRO, Date, 0, 0)                                                        \
    F(COD_TLI, Text, 19, 0)                                                           \
    F(MONTOLIQ, Decimal, 17, 2)                                                       \
    F(AREAINTERES, Text, 40, 0)                                                       \
    F(RESUMEN_ESPECIAL, Text, 100, 0)                                                 \
    F(RESUMEN_NIVELACA, Text, 100, 0)                                                 \
    F(RESUMEN_CONOC, Text, 100, 0)                                                    \
    F(RESUMEN_EXPERI, Text, 255, 0)
// KEYPER19 keeps a type's rows in employee-number order (the per-type numbering
// takes the last row of a type as its greatest number); KEYPER21 its digits-only
// numbers in numeric order, for the highest one ("10" above "9").
#define QZNOMPER_KEYS(K)                                                              \
    K(KEYPER01, Dup, "CEDULA")                                                        \
    K(KEYPER02, Dup, "APENOM")                                                        \
    K(KEYPER03, Unique, "FICHA")                                                      \
    K(KEYPER06, Dup, "FECFIN,FICHA")                                                  \
    K(KEYPER16, Dup, "TIPEMP,FECFIN")                                                 \
    K(KEYPER19, Dup, "TIPNOM,FICHA")                                                  \
    K(KEYPER20, Dup, "NROCUADRILLA,FICHA")                                            \
    K(KEYPER21, Dup, "TIPNOM,#FICHA")
QZ_DECLARE_TABLE(QZNOMPER, PER, PerType)
extern thread_local QZNOMPER APE; // PERALIAS

// Salary and position changes: proposed ("_N") and former ("_O") values.
#define QZNOMPLO_FIELDS(F)                                                            \
    F(CEDULA, Text, 20, 0)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(CODLOGRO, Long, 0, 0)                                                           \
    F(TIPNOM_N, Long, 0, 0)                                                           \
    F(SUC_N, Long, 0, 0)                                                              \
    F(DIR_N, Long, 0, 0)                                                              \
    F(VPR_N, Long, 0, 0)                                                              \
    F(GER_N, Long, 0, 0)                                                              \
    F(DEP_N, Long, 0, 0)                                                              \
    F(CAR_N, Text, 8, 0)                                                              \
    F(SUE_N, Decimal, 17, 2)                                                          \
    F(TIPNOM_O, Long, 0, 0)                                                           \
    F(SUC_O, Long, 0, 0)                                                              \
    F(DIR_O, Long, 0, 0)                                                              \
    F(VPR_O, Long, 0, 0)                                                              \
    F(GER_O, Long, 0, 0)                                                              \
    F(DEP_O, Long, 0, 0)                                                              \
    F(CAR_O, Text, 8, 0)                                                              \
    F(SUE_O, Decimal, 17, 2)                                                          \
    F(ESTADO, Text, 20, 0)                                                            \
    F(NUMCONTROL, Text, 15, 0)                                                        \
    F(DETLOGRO, Text, 80, 0)                                                          \
    F(REPORTENOV, Byte, 0, 0)                                                         \
    F(CODCAT_N, Text, 6, 0)                                                           \
    F(CODCAT_O, Text, 6, 0)
#define QZNOMPLO_KEYS(K)                                                              \
    K(KEYPLO01, Dup, "FICHA,FECHA,CODLOGRO")                                          \
    K(KEYPLO02, Dup, "FECHA,FICHA")                                                   \
    K(KEYPLO05, Dup, "NUMCONTROL,FICHA")
QZ_DECLARE_TABLE(QZNOMPLO, PLO, PerType)

// Suspensions and permissions (the identity field is spelled CEDUDA).
#define QZNOMPPE_FIELDS(F)                                                            \
    F(CEDUDA, Text, 20, 0)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(CODIGO, Long, 0, 0)                                                             \
    F(JUSTIFICADO, Text, 2, 0)                                                        \
    F(FECHAREI, Date, 0, 0)                                                           \
    F(SUSPENDE, Text, 2, 0)                                                           \
    F(DETALLE, FixedText, 1000, 0)                                                    \
    F(REPORTENOV, Byte, 0, 0)                                                         \
    F(DIAGNOSTICO, Text, 60, 0)                                                       \
    F(CODDIRECTORIO, Long, 0, 0)                                                      \
    F(DISCAPACIDAD, Text, 69, 0)                                                      \
    F(CANHORAS, Long, 0, 0)
#define QZNOMPPE_KEYS(K)                                                              \
    K(KEYPPE02, Dup, "FECHA,FICHA")                                                   \
    K(KEYPPE03, Dup, "FICHA,FECHA")
QZ_DECLARE_TABLE(QZNOMPPE, PPE, PerType)

// Accumulator rows: one per movement and accumulator type (FECHA_D is FECHASQL).
// PTAALIAS (APT) is a second buffer. KEYPTA08/09 let the browses' step to the next
// employee with a concept's (a type's) rows in a year jump there instead of reading
// every row of the employees in between.
#define QZNOMPTA_FIELDS(F)                                                            \
    F(CEDULA, Text, 20, 0)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(FECHA, Date, 0, 0)                                                              \
    F(ANIOA, Long, 0, 0)                                                              \
    F(MESA, Short, 0, 0)                                                              \
    F(DIAA, Short, 0, 0)                                                              \
    F(COD_TAC, Text, 6, 0)                                                            \
    F(MONTOTOTAL, Decimal, 17, 2)                                                     \
    F(MONTOBASE, Decimal, 17, 2)                                                      \
    F(REFER, Decimal, 17, 2)                                                          \
    F(MONTORESUL, Decimal, 17, 2)                                                     \
    F(CODNOM, Long, 0, 0)                                                             \
    F(OPERACION, Text, 1, 0)                                                          \
    F(CODCON, Long, 0, 0)                                                             \
    F(UNIDAD, Text, 10, 0)                                                            \
    F(TIPCON, Text, 1, 0)                                                             \
    F(MONTOOTROS, Decimal, 17, 2)                                                     \
    F(CONTROL, Text, 15, 0)                                                           \
    F(REF1, Decimal, 13, 2)                                                           \
    F(REF2, Decimal, 13, 2)                                                           \
    F(REF3, Decimal, 13, 2)                                                           \
    F(REF4, Decimal, 13, 2)                                                           \
    F(REF5, Decimal, 13, 2)                                                           \
    F(REF6, Decimal, 13, 2)                                                           \
    F(REF7, Decimal, 13, 2)
#define QZNOMPTA_KEYS(K)                                                              \
    K(KEYPAT01, Dup, "FICHA,COD_TAC,CODCON,FECHA")                                    \
    K(KEYPTA02, Dup, "FICHA,ANIOA,COD_TAC,FECHA")                                     \
    K(KEYPTA04, Dup, "FICHA,ANIOA,CODCON,FECHA")                                      \
    K(KEYPTA05, Dup, "CODCON,CEDULA,FECHA")                                           \
    K(KEYPTA07, Dup, "CONTROL")                                                       \
    K(KEYPTA08, Dup, "CODCON,ANIOA,FICHA")                                            \
    K(KEYPTA09, Dup, "COD_TAC,ANIOA,FICHA")
QZ_DECLARE_TABLE(QZNOMPTA, PTA, PerType)
extern thread_local QZNOMPTA APT; // PTAALIAS

// Payroll runs as the payroll library keeps a second copy of them (its smallest row).
#define QZNOMRHMV_FIELDS(F)                                                           \
    F(CODNOM, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)                                                           \
    F(FECHAPAGO, Date, 0, 0)                                                          \
    F(STATUS, Text, 1, 0)
#define QZNOMRHMV_KEYS(K) K(KEYRHMV01, Dup, "CODNOM")
QZ_DECLARE_TABLE(QZNOMRHMV, RHMV, PerType)

// Employees as the payroll library keeps a second copy of them (its smallest row).
#define QZNOMRPER_FIELDS(F)                                                           \
    F(FICHA, Text, 10, 0)                                                             \
    F(APENOM, Text, 60, 0)                                                            \
    F(SUESAL, Decimal, 17, 2)
#define QZNOMRPER_KEYS(K) K(KEYRPER01, Dup, "FICHA")
QZ_DECLARE_TABLE(QZNOMRPER, RPER, PerType)

// Works; a work names its client company by the company's name.
#define QZNOMOBR_FIELDS(F)                                                            \
    F(NROOBRA, Text, 10, 0)                                                           \
    F(NOMOBRA, Text, 180, 0)                                                          \
    F(NROCONTRATO, Text, 20, 0)                                                       \
    F(NROORDSERV, Text, 20, 0)                                                        \
    F(NOMEMPRESA, Text, 40, 0)                                                        \
    F(NOMDIR, Text, 40, 0)                                                            \
    F(NOMCOO, Text, 40, 0)                                                            \
    F(NOMING, Text, 40, 0)                                                            \
    F(NOMINS, Text, 40, 0)
#define QZNOMOBR_KEYS(K)                                                              \
    K(KEYOBR01, Unique, "NROOBRA")                                                    \
    K(KEYOBR02, Dup, "NOMEMPRESA,NROOBRA")
QZ_DECLARE_TABLE(QZNOMOBR, OBR, PerType)

// Client companies of the works.
#define QZNOMCIA_FIELDS(F) F(NOMEMPRESA, Text, 40, 0)
#define QZNOMCIA_KEYS(K) K(KEYCIA01, Unique, "NOMEMPRESA")
QZ_DECLARE_TABLE(QZNOMCIA, CIA, PerType)

// Phases of a work; the same phase number may stand in several works.
#define QZNOMOBRF_FIELDS(F)                                                           \
    F(NROOBRA, Text, 10, 0)                                                           \
    F(NROFASE, Text, 10, 0)                                                           \
    F(NOMFASE, Text, 60, 0)
#define QZNOMOBRF_KEYS(K)                                                             \
    K(KEYOBRF01, Unique, "NROOBRA,NROFASE")                                           \
    K(KEYOBRF02, Dup, "NROFASE")
QZ_DECLARE_TABLE(QZNOMOBRF, OBRF, PerType)

// Crews; employees join one through PER.NROCUADRILLA.
#define QZNOMCUA_FIELDS(F)                                                            \
    F(NROCUADRILLA, Text, 10, 0)                                                      \
    F(NOMCUADRILLA, Text, 60, 0)                                                      \
    F(NROOBRA, Text, 10, 0)                                                           \
    F(NROFASE, Text, 10, 0)                                                           \
    F(NOMSUP, Text, 40, 0)                                                            \
    F(NOMINS, Text, 40, 0)                                                            \
    F(CUADRILLAACT, Byte, 0, 0)
#define QZNOMCUA_KEYS(K)                                                              \
    K(KEYCUA01, Unique, "NROCUADRILLA")                                               \
    K(KEYCUA02, Dup, "NROOBRA,NROCUADRILLA")                                          \
    K(KEYCUA03, Dup, "NROFASE,NROCUADRILLA")
QZ_DECLARE_TABLE(QZNOMCUA, CUA, PerType)

// Concepts of the time sheets, kept by the payroll library (its smallest row).
#define QZNOMHTC_FIELDS(F)                                                            \
    F(NUMHOJA, Long, 0, 0)                                                            \
    F(CODCON, Long, 0, 0)
#define QZNOMHTC_KEYS(K) K(KEYHTC01, Dup, "NUMHOJA,CODCON")
QZ_DECLARE_TABLE(QZNOMHTC, HTC, PerType)

// Employee groups of the payroll library: headers and members (their smallest rows).
#define QZNOMGNOH_FIELDS(F)                                                           \
    F(CODGRUPO, Long, 0, 0)                                                           \
    F(DESCRIP, Text, 60, 0)
#define QZNOMGNOH_KEYS(K) K(KEYGNOH01, Dup, "CODGRUPO")
QZ_DECLARE_TABLE(QZNOMGNOH, GNOH, PerType)

#define QZNOMGNOD_FIELDS(F)                                                           \
    F(CODGRUPO, Long, 0, 0)                                                           \
    F(FICHA, Text, 10, 0)
#define QZNOMGNOD_KEYS(K) K(KEYGNOD01, Dup, "CODGRUPO,FICHA")
QZ_DECLARE_TABLE(QZNOMGNOD, GNOD, PerType)

// Work tables of the payroll library (their smallest row).
#define RVNOMCPM_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define RVNOMCPM_KEYS(K) K(KEYCPM01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(RVNOMCPM, CPM, PerType)

#define RVNOMANE_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define RVNOMANE_KEYS(K) K(KEYANE01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(RVNOMANE, ANE, PerType)

#define RVNOMBNE_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define RVNOMBNE_KEYS(K) K(KEYBNE01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(RVNOMBNE, BNE, PerType)

#define RVNOMCNE_FIELDS(F)                                                            \
    F(FICHA, Text, 10, 0)                                                             \
    F(CODIGO, Long, 0, 0)                                                             \
    F(DESCRIP, Text, 60, 0)
#define RVNOMCNE_KEYS(K) K(KEYCNE01, Dup, "FICHA,CODIGO")
QZ_DECLARE_TABLE(RVNOMCNE, CNE, PerType)

} // namespace qz
