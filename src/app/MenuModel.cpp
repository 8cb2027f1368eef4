#include "app/MenuModel.h"

namespace qz::app {

using namespace Qt::StringLiterals;

const QList<FrameItem> &menuRows()
{
    static const QList<FrameItem> rows = [] {
        QList<FrameItem> all = {
        {1, u"&Configurador"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {2, u"&Empresa"_s, RowKind::Item, 1, RowAction::CompanyForm, u"UPDATEQZNOMPAR"_s, u"SEVRANDOLI"_s, false, u""_s, 2, u""_s},
        {3, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {4, u"&Niveles funcionales"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {5, u"&Organización Nivel 1          "_s, RowKind::Item, 4, RowAction::Procedure, u"SUCURSALES_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {6, u"&Organización Nivel 2"_s, RowKind::Item, 4, RowAction::Procedure, u"DIRECCIONES_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {7, u"&Organización Nivel 3"_s, RowKind::Item, 4, RowAction::Procedure, u"VICEPRESIDENCIAS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {8, u"&Organización Nivel 4"_s, RowKind::Item, 4, RowAction::Procedure, u"GERENCIAS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {9, u"&Organización Nivel 5"_s, RowKind::Item, 4, RowAction::Procedure, u"DEPARTAMENTOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {10, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {11, u"&Tipos"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {12, u"Tipos de nómina"_s, RowKind::Submenu, 11, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {13, u"Grupos"_s, RowKind::Item, 12, RowAction::Procedure, u"GRUPOSTIP_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {14, u"Tipos de &nómina"_s, RowKind::Item, 12, RowAction::Procedure, u"TIPOSNOMINA_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {15, u"Tipos de &frecuencias de pago"_s, RowKind::Item, 11, RowAction::Procedure, u"FRECUENCIAS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {16, u"Tipos de &acumulados"_s, RowKind::Item, 11, RowAction::Procedure, u"TIPOSACUMULADOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {17, u"Tipos de egresos (terminación de la relación de trabajo)"_s, RowKind::Item, 11, RowAction::Procedure, u"TIPOLIQUIDACION_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {18, u"Tipos de &suspensiones o permisos"_s, RowKind::Item, 11, RowAction::Procedure, u"PERMISOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {19, u"Tipos de a&umentos"_s, RowKind::Item, 11, RowAction::Procedure, u"LOGROS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {20, u"T&ipos de préstamos o anticipos"_s, RowKind::Item, 11, RowAction::Procedure, u"TIPOPRESTAMOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {21, u"Ti&pos de parentescos"_s, RowKind::Item, 11, RowAction::Procedure, u"PARENTESCOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {22, u"&Tipos de motivos"_s, RowKind::Item, 11, RowAction::Procedure, u"MOTIVOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {23, u"&Situaciones"_s, RowKind::Item, 11, RowAction::Procedure, u"Situaciones_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {24, u"Tipos de &guarderías"_s, RowKind::Item, 11, RowAction::Procedure, u"GUARDERIAS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {25, u"Regiones"_s, RowKind::Item, 11, RowAction::Procedure, u"REGIONES_GEOGRAFICAS_BRW"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {26, u"Nacionalidades"_s, RowKind::Item, 11, RowAction::Procedure, u"NACIONALIDADES_BRW"_s, u"ZUNDARIL"_s, false, u""_s, 0, u""_s},
        {27, u"Tip&o de usuarios"_s, RowKind::Item, 11, RowAction::Procedure, u"USUARIOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {28, u"Auditoria"_s, RowKind::Item, 11, RowAction::Procedure, u"Auditoria_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {29, u"Factores "_s, RowKind::Item, 11, RowAction::Procedure, u"Factores_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {30, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {31, u"&Calendarios"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {32, u"Calendario &general de la empresa"_s, RowKind::Item, 31, RowAction::Procedure, u"DIASDEFIESTA_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {33, u"Calendario por &tipo de nómina"_s, RowKind::Item, 31, RowAction::Procedure, u"CALENDARIOTIP_BR"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {34, u"Calendario por &personal"_s, RowKind::Item, 31, RowAction::Procedure, u"Calendario_Br"_s, u""_s, false, u""_s, 0, u""_s},
        {35, u"Calendario &general de la empresa (otros)"_s, RowKind::Item, 31, RowAction::Procedure, u"DIASDEFIESTAV_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {36, u"Calendario por &tipo de nómina (otros)"_s, RowKind::Item, 31, RowAction::Procedure, u"CALENDARIOTIPV_BR"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {37, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {38, u"C&ontratos"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {39, u"&Mantenimiento de contratos"_s, RowKind::Item, 38, RowAction::Procedure, u"CONTRATOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {40, u"Campos &adicionales contratos (constantes)"_s, RowKind::Item, 38, RowAction::Procedure, u"ADICIONALESCONTRATOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {41, u"Obras"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {42, u"Empresas para obras"_s, RowKind::Item, 41, RowAction::Procedure, u"EmpresasObras_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {43, u"Obras - Fases"_s, RowKind::Item, 41, RowAction::Procedure, u"ObrasFases_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {44, u"Cuadrillas"_s, RowKind::Item, 41, RowAction::Procedure, u"Cuadrillas_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {45, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {46, u"&Bancos"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {47, u"&Grupo bancos"_s, RowKind::Item, 46, RowAction::Procedure, u"GRUPOSBANCOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {48, u"B&ancos"_s, RowKind::Item, 46, RowAction::Procedure, u"BANCOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {49, u"&Tasas de interés"_s, RowKind::Item, 46, RowAction::Procedure, u"TASA_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {50, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {51, u"Pro&fesiones - Cargos - Categorías"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {52, u"&Profesiones u ocupaciones"_s, RowKind::Item, 51, RowAction::Procedure, u"PROFESIONES_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {53, u"Grupo Tabulador para cargos"_s, RowKind::Item, 51, RowAction::Procedure, u"GRUPOSCARGOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {54, u"&Cargos trabajador"_s, RowKind::Item, 51, RowAction::Procedure, u"CARGO_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {55, u"Grupo &Tabulador para categorías"_s, RowKind::Item, 51, RowAction::Procedure, u"GRUPOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {56, u"C&ategorías trabajador"_s, RowKind::Item, 51, RowAction::Procedure, u"CATEGORIA_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {57, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {58, u"&Formulación conceptos"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {59, u"&Baremos (tablas escalares)"_s, RowKind::Item, 58, RowAction::Procedure, u"BAREMASTER"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {60, u"&Tablas auxiliares para constantes"_s, RowKind::Item, 58, RowAction::Procedure, u"SELECTQZNOMHTA"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {61, u"Constantes del  &personal     [F3]"_s, RowKind::Item, 58, RowAction::Procedure, u"ADICIONALES_BRW"_s, u"SEVRANDOLI"_s, false, u"F3"_s, 0, u""_s},
        {62, u"Constantes de  &conceptos"_s, RowKind::Item, 58, RowAction::Procedure, u"ADICIONALESCONCEPTO_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {63, u"Conceptos de &nómina de pago  [F4]"_s, RowKind::Item, 58, RowAction::Procedure, u"CONCEPTOS_BRW"_s, u"SEVRANDOLI"_s, false, u"F4"_s, 0, u""_s},
        {64, u"Constantes de fór&mulas"_s, RowKind::Item, 58, RowAction::Procedure, u"BRCONSTANTESFORMULAS"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u""_s},
        {65, u"&Incorporar concepto a acumulados"_s, RowKind::Item, 58, RowAction::Procedure, u"IncorporarConceptoAcum_brw"_s, u""_s, false, u""_s, 0, u""_s},
        {66, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {67, u"&Diseños especiales"_s, RowKind::Submenu, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {68, u"Diseño de &reportes y formatos especiales"_s, RowKind::Item, 67, RowAction::ReportAdministrator, u"ADMINISTRADORREPORTES_BR"_s, u"QUNDELAR"_s, false, u""_s, 0, u""_s},
        {69, u"Diseño de reportes SQL V.16.02"_s, RowKind::Item, 67, RowAction::ReportGenerator1602, u""_s, u""_s, false, u""_s, 0, u""_s},
        {70, u"Diseño de reportes SQL V.14.04"_s, RowKind::Item, 67, RowAction::ReportDesigner, u"GeneradorDeReportes"_s, u"Tobraxel"_s, false, u""_s, 0, u""_s},
        {71, u"Diseño de reportes SQL V.10.00"_s, RowKind::Item, 67, RowAction::ReportGeneratorDesign, u""_s, u""_s, false, u""_s, 0, u""_s},
        {72, u"Diseño de &archivos texto"_s, RowKind::Item, 67, RowAction::Procedure, u"BRWEXP"_s, u"VASKELDRUN"_s, false, u""_s, 0, u""_s},
        {73, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {74, u"Conectividad SQL"_s, RowKind::Item, 1, RowAction::Procedure, u"BrowseSQLConnect"_s, u""_s, false, u""_s, 0, u""_s},
        {75, u""_s, RowKind::Separator, 1, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {76, u"&Impresora"_s, RowKind::Item, 1, RowAction::Printer, u""_s, u""_s, false, u""_s, 0, u""_s},
        {77, u"&Salir"_s, RowKind::Item, 1, RowAction::Close, u""_s, u""_s, false, u""_s, 0, u""_s},
        {78, u"&Integrantes"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {79, u"&Datos básicos del integrante (personal) [F5]"_s, RowKind::Item, 78, RowAction::Procedure, u"Personal_Brw"_s, u""_s, true, u"F5"_s, 0, u""_s},
        {80, u"Grupos de integrantes"_s, RowKind::Item, 78, RowAction::Procedure, u"GRUPOS_NOMINA_BRW"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {81, u"Integrantes por cuadrilla"_s, RowKind::Item, 78, RowAction::Procedure, u"Personal_Cuadrilla_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {82, u"&Acumulados por conceptos"_s, RowKind::Item, 78, RowAction::Procedure, u"AcumConce_Br"_s, u""_s, false, u""_s, 0, u""_s},
        {83, u"A&cumulados por tipo de acumulado"_s, RowKind::Item, 78, RowAction::Procedure, u"AcumTipo_Br"_s, u""_s, false, u""_s, 0, u""_s},
        {84, u"Ac&umulados vacaciones"_s, RowKind::Item, 78, RowAction::Procedure, u"MOVVAC_BRW"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {85, u"&Suspensiones o permisos"_s, RowKind::Item, 78, RowAction::Procedure, u"Suspensiones_Brw"_s, u""_s, false, u""_s, 0, u""_s},
        {86, u"Ca&mbios sueldo o salarios (logros)"_s, RowKind::Item, 78, RowAction::Procedure, u"Aumentos_Br"_s, u""_s, false, u""_s, 0, u""_s},
        {87, u"&Transacciones"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {88, u"&Nómina de pago"_s, RowKind::Submenu, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {89, u"&Hoja de tiempo                  [F6]"_s, RowKind::Item, 88, RowAction::Procedure, u"HOJATIEMPO"_s, u"PALDORIX"_s, false, u"F6"_s, 0, u""_s},
        {90, u"Hoja de tiempo cuadrilla"_s, RowKind::Item, 88, RowAction::Procedure, u"HTIEMPOCUADRILLA_BR"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {91, u"Nómina de &pago                  [F7]"_s, RowKind::Item, 88, RowAction::Procedure, u"PRENOMINA"_s, u"PALDORIX"_s, true, u"F7"_s, 0, u""_s},
        {92, u"&Carga continua de concepto por ficha"_s, RowKind::Item, 88, RowAction::Procedure, u"CARGACONTINUA_FRM"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {93, u"Consulta nóminas &actuales"_s, RowKind::Item, 88, RowAction::Procedure, u"CONSULTAMOVACT_BRW"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {94, u"Consulta nóminas &históricos"_s, RowKind::Item, 88, RowAction::Procedure, u"CONSULTAMOVHIS_BRW"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {95, u""_s, RowKind::Separator, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {96, u"&Vacaciones"_s, RowKind::Submenu, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {97, u"&Programación de vacaciones"_s, RowKind::Item, 96, RowAction::Procedure, u"PROCVAC_WIN"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {98, u"&Mantenimiento de la programación"_s, RowKind::Item, 96, RowAction::Procedure, u"MOVVAC_BRW"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {99, u"&Nómina de vacaciones        [F8]"_s, RowKind::Item, 96, RowAction::Procedure, u"VACACIONES"_s, u"PALDORIX"_s, true, u"F8"_s, 0, u""_s},
        {100, u""_s, RowKind::Separator, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {101, u"&Egresos (terminación relación de trabajo)"_s, RowKind::Submenu, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {102, u"&Nómina de egresos [F9]"_s, RowKind::Item, 101, RowAction::Procedure, u"LIQUIDACIONES"_s, u"PALDORIX"_s, true, u"F9"_s, 0, u""_s},
        {103, u""_s, RowKind::Separator, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {104, u"&Prestaciones"_s, RowKind::Submenu, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {105, u"&Nómina de prestaciones de antiguedad [F10]"_s, RowKind::Item, 104, RowAction::Procedure, u"PRESTACIONES"_s, u"PALDORIX"_s, true, u"F10"_s, 0, u""_s},
        {106, u"Prést&amo o anticipo"_s, RowKind::Submenu, 87, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {107, u"&Cálculo de préstamo o anticipo"_s, RowKind::Item, 106, RowAction::Procedure, u"AMORTIZA"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {108, u"Cálculo de préstamos o anticipo especial"_s, RowKind::Item, 106, RowAction::Procedure, u"AMORTIZAESPECIALES"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {109, u"&Mantenimiento de préstamos"_s, RowKind::Item, 106, RowAction::Procedure, u"PRESTAMOS_LIBRES"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {110, u"C&ancelar préstamos o cuotas"_s, RowKind::Item, 106, RowAction::Procedure, u"MANTEN_PRESTAMOS"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {111, u"Pr&ocesos"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {112, u"&Genera simulación de aumento sueldos y Salarios"_s, RowKind::Item, 111, RowAction::Procedure, u"ProyeccionSueldos_Src"_s, u""_s, false, u""_s, 0, u""_s},
        {113, u"&Eliminar simulación de aumentos de sueldo"_s, RowKind::Item, 111, RowAction::Procedure, u"ElimSimula_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {114, u"&Pase a históricos nóminas"_s, RowKind::Item, 111, RowAction::Procedure, u"PASEHIS_SRC"_s, u"PALDORIX"_s, false, u""_s, 0, u""_s},
        {115, u"Generar &archivos texto"_s, RowKind::Item, 111, RowAction::Procedure, u"PROCESA_REG_PER"_s, u"VASKELDRUN"_s, false, u""_s, 0, u""_s},
        {116, u"Generar archivo de importación nómina ver. 4.1"_s, RowKind::Item, 111, RowAction::ImportGenerator, u""_s, u""_s, false, u""_s, 0, u""_s},
        {117, u"Importar datos de nómina ver. 4.1."_s, RowKind::Item, 111, RowAction::Procedure, u"MENSAJE_WIN"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {118, u"&Importar datos de otras nóminas"_s, RowKind::Item, 111, RowAction::Procedure, u"IMPORTAR_WIN"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {119, u"Reubicación por lotes de integrantes"_s, RowKind::Item, 111, RowAction::Procedure, u"Cambia_Lotes_Niveles"_s, u""_s, false, u""_s, 0, u""_s},
        {120, u"Importar movimiento de control de &asistencia a nómina"_s, RowKind::Item, 111, RowAction::Procedure, u"QUANTUM_IMPORT"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {121, u"Importar movimiento de control de asistencia a hoja de tiempo"_s, RowKind::Item, 111, RowAction::Procedure, u"IMPORTAR_A_HT"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {122, u"&Mantenimiento de Control de Asistencia"_s, RowKind::Item, 111, RowAction::Procedure, u"MODELOS_BRW"_s, u"MOLTREVANI"_s, false, u""_s, 0, u""_s},
        {123, u"&Limpiar acumulados"_s, RowKind::Item, 111, RowAction::Procedure, u"Limpiar_Acumulados"_s, u""_s, false, u""_s, 0, u""_s},
        {124, u"&Limpiar hojas de tiempo"_s, RowKind::Item, 111, RowAction::Procedure, u"Limpiar_HojasTiempo"_s, u""_s, false, u""_s, 0, u""_s},
        {125, u"Pasar Nómina a Excel (1 concepto)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina1_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {126, u"Pasar Nómina a Excel (10 conceptos)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina8C_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {127, u"Pasar Resumen Conceptos a Excel (por trimestre)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina2_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {128, u"Pasar Resumen Conceptos a Excel (entre fechas)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina5_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {129, u"Pasar Sodexho a Excel (Nivel 3)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina3_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {130, u"Pasar Sodexho a Excel (Cargo)"_s, RowKind::Item, 111, RowAction::Procedure, u"ExcelNomina4_Win"_s, u""_s, false, u""_s, 0, u""_s},
        {131, u"Facturación Tavrel (Quincenal)"_s, RowKind::Item, 111, RowAction::Procedure, u"Excel_Tavrel_Quincenal"_s, u""_s, false, u""_s, 0, u""_s},
        {132, u"Facturación Tavrel (Semanal)"_s, RowKind::Item, 111, RowAction::Procedure, u"Excel_Tavrel_Semanal"_s, u""_s, false, u""_s, 0, u""_s},
        {133, u"Personal Activo a Excel"_s, RowKind::Item, 111, RowAction::Procedure, u"Excel_Tavrel_Activo"_s, u""_s, false, u""_s, 0, u""_s},
        {134, u"Co&ntabilizar"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {135, u"&Parámetros generales de contabilización"_s, RowKind::Item, 134, RowAction::Procedure, u"UPDATEQZNOMPAR1"_s, u"QUILBERANTO"_s, false, u""_s, 2, u""_s},
        {136, u"Cuentas contables (&terceros) personal"_s, RowKind::Item, 134, RowAction::Procedure, u"CTASPERSONAL_BRW"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {137, u"Cuentas contables &bancos de depositos en cuenta."_s, RowKind::Item, 134, RowAction::Procedure, u"CTASBANCOS_BRW"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {138, u"&Cuentas contables y centros de costos conceptos"_s, RowKind::Item, 134, RowAction::Procedure, u"CTASCONCEPTOS_BRW"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {139, u"Contabilizar en Vorna contabilidad"_s, RowKind::Item, 134, RowAction::Procedure, u"OPCIONESCONSOLIDAR_NEW"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {140, u"Genericos de contabilidad"_s, RowKind::Submenu, 134, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {141, u"&Genera TXT genérico de contabilidad (1)"_s, RowKind::Item, 140, RowAction::Procedure, u"OPCIONES_GENERAR_TXT"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {142, u"&Genera TXT genérico de contabilidad (2)"_s, RowKind::Item, 140, RowAction::Procedure, u"OPCIONES_GENERAR_1_TXT"_s, u"QUILBERANTO"_s, false, u""_s, 0, u""_s},
        {143, u"&Reportes"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {144, u"Integrantes (&Personal)"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {145, u"&Trabajadores activos por ubicación organizativo"_s, RowKind::Item, 144, RowAction::Procedure, u"INFORMEGENERALPER_REP"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {146, u"T&rabajadores por cargo"_s, RowKind::Item, 144, RowAction::Procedure, u"INFORMEGENERALPER_REP5"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {147, u"&Ingresos entre fechas"_s, RowKind::Item, 144, RowAction::Procedure, u"INFORMEGENERALPER_REP2"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {148, u"&Egresos entre fechas"_s, RowKind::Item, 144, RowAction::Procedure, u"INFORMEGENERALPER_REP3"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {149, u"&Simulación de sueldos y salarios"_s, RowKind::Item, 144, RowAction::Procedure, u"RPROYECCION_REP"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {150, u"&Grupo familiar por trabajador"_s, RowKind::Item, 144, RowAction::Procedure, u"INFORMECARGASFAMILIARES"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {151, u"&Expediente trabajador"_s, RowKind::Item, 144, RowAction::Procedure, u"REXPEDIENTESPERSONAL_RPT"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {152, u"&Cumpleaños del mes"_s, RowKind::Item, 144, RowAction::Procedure, u"CUMPLEANOSPERSONAL_REP"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {153, u"&Menores en guarderias"_s, RowKind::Item, 144, RowAction::Procedure, u"GUARDERIAS_RPT"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {154, u"&Vencimiento de contratos"_s, RowKind::Item, 144, RowAction::Procedure, u"VENCIMIENTOS_RPT"_s, u"KEMBRILAUT"_s, false, u""_s, 0, u""_s},
        {155, u"&Nómina (Datos del personal actuales)"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {156, u"&Nómina de pago"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_VARIACIONES_DEF"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {157, u"&Resumen de conceptos por ubicación funcional"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_VARIACIONES_RES"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {158, u"&Detalle de conceptos por ubicación funcional"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_VARIACIONES_DET"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {159, u"R&elación detallada de conceptos"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_CON_FICHA_DEF"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {160, u"Re&lación resumida de conceptos"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_CON_FICHA_RES"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {161, u"Rel&ación resumida de conceptos con cuentas"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_CON_FICHA_RES_CONTAB"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {162, u"Rela&ción de dos conceptos"_s, RowKind::Item, 155, RowAction::Procedure, u"REP_DOS_CONCEPTOS"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {163, u"Consolidado de concepto&s y nóminas"_s, RowKind::Item, 155, RowAction::Procedure, u"CONSOLIDADONOMINASCON_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {164, u"&Netos por tipo de cobro y nómina"_s, RowKind::Item, 155, RowAction::Procedure, u"NETOS_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {165, u"&Nómina (Datos del personal al momento de nómina)"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {166, u"&Nómina de pago"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_VARIACIONES_DEFX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {167, u"&Resumen de conceptos por ubicación funcional"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_VARIACIONES_RESX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {168, u"&Detalle de conceptos por ubicación funcional"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_VARIACIONES_DETX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {169, u"R&elación detallada de conceptos"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_CON_FICHA_DEFX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {170, u"Re&lación resumida de conceptos"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_CON_FICHA_RESX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {171, u"Rel&ación resumida de conceptos con cuentas"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_CON_FICHA_RES_CONTABX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {172, u"Rela&ción de dos conceptos"_s, RowKind::Item, 165, RowAction::Procedure, u"REP_DOS_CONCEPTOSX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {173, u"&Netos por tipo de cobro y nómina"_s, RowKind::Item, 165, RowAction::Procedure, u"NETOS_REPX"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {174, u"&Bancos (Datos Variables)"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {175, u"Relación &consolidada de pago bancos"_s, RowKind::Item, 174, RowAction::Procedure, u"CONSOLIDADOBANCOS_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {176, u"&Relación de pago bancos"_s, RowKind::Item, 174, RowAction::Procedure, u"BANCOS_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {177, u"Relación consolidada de pago &bancos - conceptos"_s, RowKind::Item, 174, RowAction::Procedure, u"CONSOLIDADOBANCOSCON_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {178, u"Relación de pago ba&ncos - conceptos"_s, RowKind::Item, 174, RowAction::Procedure, u"BANCOSCON_REP"_s, u"DALVIROSTE"_s, false, u""_s, 0, u""_s},
        {179, u"&Bancos (Datos Fijos)"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {180, u"Relación &consolidada de pago bancos"_s, RowKind::Item, 179, RowAction::Procedure, u"CONSOLIDADOBANCOS_REPY"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {181, u"&Relación de pago bancos"_s, RowKind::Item, 179, RowAction::Procedure, u"BANCOS_REPY"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {182, u"Relación consolidada de pago &bancos - conceptos"_s, RowKind::Item, 179, RowAction::Procedure, u"CONSOLIDADOBANCOSCON_REPY"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {183, u"Relación de pago ba&ncos - conceptos"_s, RowKind::Item, 179, RowAction::Procedure, u"BANCOSCON_REPY"_s, u"DALVIROSTEX"_s, false, u""_s, 0, u""_s},
        {184, u"&Vacaciones"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {185, u"&Relación de programación de vacaciones"_s, RowKind::Item, 184, RowAction::Procedure, u"RELVAC_RPT"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {186, u"Relacion de &vacaciones pendientes por ficha"_s, RowKind::Item, 184, RowAction::Procedure, u"FORMVACFICHA_RPT"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {187, u"&Formatos de programación de vacaciones"_s, RowKind::Item, 184, RowAction::Procedure, u"FORMVAC_RPT"_s, u"FOLDRAVINE"_s, false, u""_s, 0, u""_s},
        {188, u"&Prestamos"_s, RowKind::Submenu, 143, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {189, u"&Estados de cuenta"_s, RowKind::Item, 188, RowAction::Procedure, u"ESTADOCUENTA_REP"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {190, u"Estados de cuenta por tipo"_s, RowKind::Item, 188, RowAction::Procedure, u"ESTADOCUENTATIPO_REP"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        {191, u"&Saldos"_s, RowKind::Item, 188, RowAction::Procedure, u"SALDOS_REP"_s, u"GRUNVELTAK"_s, false, u""_s, 0, u""_s},
        // The menu title is padded with non-breaking blanks, as the window has it.
        {192, u"&Reportes y formatos especiales\u00A0\u00A0\u00A0\u00A0"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {193, u"Emitir Reportes SQL"_s, RowKind::Item, 192, RowAction::ReportGeneratorRun, u""_s, u""_s, false, u""_s, 0, u""_s},
        {194, u"Generar &archivos texto"_s, RowKind::Item, 192, RowAction::Procedure, u"PROCESA_REG_PER"_s, u"VASKELDRUN"_s, false, u""_s, 0, u""_s},
        {195, u"Ed&itar"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {196, u"Cor&tar  "_s, RowKind::Item, 195, RowAction::Cut, u""_s, u""_s, false, u""_s, 0, u""_s},
        {197, u"&Copiar  "_s, RowKind::Item, 195, RowAction::Copy, u""_s, u""_s, false, u""_s, 0, u""_s},
        {198, u"&Pegar   "_s, RowKind::Item, 195, RowAction::Paste, u""_s, u""_s, false, u""_s, 0, u""_s},
        {199, u"&Ventanas"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {200, u"&Horizontal"_s, RowKind::Item, 199, RowAction::Tile, u""_s, u""_s, false, u""_s, 0, u""_s},
        {201, u"&Cascada"_s, RowKind::Item, 199, RowAction::Cascade, u""_s, u""_s, false, u""_s, 0, u""_s},
        {202, u"&Arreglas Iconos"_s, RowKind::Item, 199, RowAction::ArrangeIcons, u""_s, u""_s, false, u""_s, 0, u""_s},
        {212, u"A&yuda"_s, RowKind::Menu, 0, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {213, u"Pre&ferencias"_s, RowKind::Submenu, 212, RowAction::None, u""_s, u""_s, false, u""_s, 0, u""_s},
        {214, u"&Mostrar barra herramientas"_s, RowKind::Item, 213, RowAction::ToggleToolbar, u""_s, u""_s, false, u""_s, 0, u""_s},
        {215, u"&Contenido"_s, RowKind::Item, 212, RowAction::HelpContents, u""_s, u""_s, false, u""_s, 0, u""_s},
        {216, u"&Buscar ayuda sobre"_s, RowKind::Item, 212, RowAction::HelpSearch, u""_s, u""_s, false, u""_s, 0, u""_s},
        {217, u"&Cómo usar la ayuda"_s, RowKind::Item, 212, RowAction::HelpOnHelp, u""_s, u""_s, false, u""_s, 0, u""_s},
        {218, u"&Acerca de..."_s, RowKind::Item, 212, RowAction::Procedure, u"Splashit"_s, u""_s, false, u""_s, 0, u""_s},
        };
        return all;
    }();
    return rows;
}

const QList<FrameItem> &frameButtons()
{
    static const QList<FrameItem> buttons = {
        {264, u""_s, RowKind::Button, 0, RowAction::Procedure, u"Personal_Brw"_s, u""_s, true, u""_s, 0, u"?PERSONAL"_s},
        {265, u"nóminas cosolidadas"_s, RowKind::Button, 0, RowAction::Procedure, u"ElimNom_Brw"_s, u""_s, false, u""_s, 0, u"?BUTTON14"_s},
        {266, u""_s, RowKind::Button, 0, RowAction::Procedure, u"PRENOMINA"_s, u"PALDORIX"_s, true, u""_s, 0, u"?PRENOMINA"_s},
        {267, u""_s, RowKind::Button, 0, RowAction::Procedure, u"VACACIONES"_s, u"PALDORIX"_s, true, u""_s, 0, u"?BUTTON7"_s},
        {268, u""_s, RowKind::Button, 0, RowAction::Procedure, u"LIQUIDACIONES"_s, u"PALDORIX"_s, true, u""_s, 0, u"?BUTTON8"_s},
        {269, u""_s, RowKind::Button, 0, RowAction::Procedure, u"PRESTACIONES"_s, u"PALDORIX"_s, true, u""_s, 0, u"?BUTTON9"_s},
        {273, u""_s, RowKind::Button, 0, RowAction::Procedure, u"Splashit"_s, u""_s, false, u""_s, 0, u"?BUTTON15"_s},
        {299, u"hoja de tiempo"_s, RowKind::Button, 0, RowAction::Procedure, u"HOJATIEMPO"_s, u"PALDORIX"_s, false, u""_s, 0, u"?HTIEMPO"_s},
        {300, u"conceptos"_s, RowKind::Button, 0, RowAction::Procedure, u"CONCEPTOS_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u"?CONCEPTOS"_s},
        {303, u"integrantes consolidades"_s, RowKind::Button, 0, RowAction::Procedure, u"VerPersonal_Brw"_s, u""_s, false, u""_s, 0, u"?VERPERSONAL"_s},
        {304, u"consolidar nóminas"_s, RowKind::Button, 0, RowAction::ConsolidateMovements, u"GeneraConsolidado_Frm"_s, u""_s, false, u""_s, 0, u"?BUTTON13"_s},
        {305, u"constantes del personal"_s, RowKind::Button, 0, RowAction::Procedure, u"ADICIONALES_BRW"_s, u"SEVRANDOLI"_s, false, u""_s, 0, u"?CONSTANTES"_s},
        {306, u""_s, RowKind::Button, 0, RowAction::Close, u""_s, u""_s, false, u""_s, 0, u"?SALIR"_s},
        {307, u"consolidar integrantes"_s, RowKind::Button, 0, RowAction::ConsolidateEmployees, u"Pideparametros"_s, u""_s, false, u""_s, 0, u"?CONSOINTEGRANTES"_s},
    };
    return buttons;
}

const FrameItem *findItem(int number)
{
    static const QHash<int, const FrameItem *> index = [] {
        QHash<int, const FrameItem *> h;
        for (const FrameItem &r : menuRows())
            h.insert(r.number, &r);
        for (const FrameItem &b : frameButtons())
            h.insert(b.number, &b);
        return h;
    }();
    return index.value(number, nullptr);
}

QList<int> childrenOf(int menuRow)
{
    QList<int> out;
    for (const FrameItem &r : menuRows())
        if (r.parent == menuRow)
            out.append(r.number);
    return out;
}

const QHash<int, QString> &planillaWording()
{
    static const QHash<int, QString> texts = {
        {12, u"Tipos de planilla"_s},
        {14, u"Tipos de planilla"_s},
        {33, u"Calendario por &tipo de planilla"_s},
        {36, u"Calendario por &tipo de planilla (otros)"_s},
        {63, u"Conceptos de planilla de pago  [F4]"_s},
        {88, u"Planilla de pago"_s},
        {91, u"Planilla de &pago                  [F7]"_s},
        {93, u"Consulta planillas &actuales"_s},
        {94, u"Consulta planillas &históricos"_s},
        {99, u"&Planilla de vacaciones        [F8]"_s},
        {102, u"&Planilla de egresos [F9]"_s},
        {105, u"&Planilla de prestaciones de antiguedad [F10]"_s},
        {114, u"&Pase a históricos planillas"_s},
        {116, u"Generar archivo de importación planilla ver. 4.1"_s},
        {117, u"Importar datos de planilla ver. 4.1."_s},
        {118, u"&Importar datos de otras planillas"_s},
        {120, u"Importar movimiento de control de &asistencia a planilla"_s},
        {125, u"Pasar Planilla a Excel (1 concepto)"_s},
        {126, u"Pasar Planilla a Excel (10 conceptos)"_s},
        {155, u"&Planilla (Datos del personal actuales)"_s},
        {156, u"&Planilla de pago"_s},
        {166, u"&Planilla de pago"_s},
        {163, u"Consolidado de concepto&s y planillas"_s},
        {164, u"&Netos por tipo de cobro y planilla"_s},
        {173, u"&Netos por tipo de cobro y planilla"_s},
        {165, u"&Nómina (Datos del personal al momento de planilla)"_s},
        {224, u"planilla pago"_s},
        {254, u"planilla pago"_s},
        {257, u"planilla pago"_s},
        {288, u"planilla pago"_s},
        {265, u"planillas cosolidadas"_s},
        {304, u"consolidar planillas"_s},
    };
    return texts;
}

QString textFor(int number, const QString &defaultText, const QString &pais)
{
    if (pais.trimmed() == kPaisPlanilla) {
        auto it = planillaWording().constFind(number);
        if (it != planillaWording().constEnd())
            return it.value();
    }
    return defaultText;
}

} // namespace qz::app
