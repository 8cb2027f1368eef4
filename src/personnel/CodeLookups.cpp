#include "personnel/CodeLookups.h"

#include "data/Tables.h"
#include "ui/Procedures.h"
#include "zundaril/CodeLookup.h"

namespace qz::personnel {

namespace {

using zundaril::CodeLookupSpec;

const QString kCodigo = QStringLiteral("Código");
const QString kDescripcion = QStringLiteral("Descripción");
const QString kPorCodigo = QStringLiteral("Por código");
const QString kPorDescripcion = QStringLiteral("Por descripción");

// The code column of most lookups stands centred.
ui::BrowseColumn centred(ui::BrowseColumn c)
{
    c.alignment = Qt::AlignHCenter;
    return c;
}

template <class T>
CodeLookupSpec spec(const QString &procedure, const QString &heading, T &record)
{
    CodeLookupSpec s;
    s.procedure = procedure;
    s.heading = heading;
    s.def = &T::def();
    s.record = &record;
    return s;
}

} // namespace

void SelectQzNomCar()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomCar"), QStringLiteral("Seleccionando Cargos Disponibles"), CAR);
    s.tabs = {{kPorCodigo, QZNOMCAR::KEYCAR01, QZNOMCAR::F_COD_CAR, QStringLiteral("Código del Cargo")},
              {kPorDescripcion, QZNOMCAR::KEYCAR02, QZNOMCAR::F_DES_CAR, kDescripcion}};
    s.columns = {centred({kCodigo, QZNOMCAR::F_COD_CAR, QStringLiteral("s8"), 8}),
                 {kDescripcion, QZNOMCAR::F_DES_CAR, QStringLiteral("s60"), 60}};
    s.searchField = QZNOMCAR::F_DES_CAR;
    s.f2Searches = true;
    zundaril::runCodeLookup(s);
}

void SelectQzNomCat()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomCat"), QStringLiteral("Seleccionando Categorías Disponibles"), CAT);
    s.tabs = {{kPorCodigo, QZNOMCAT::KEYCAT01, QZNOMCAT::F_CODORG, kCodigo},
              {kPorDescripcion, QZNOMCAT::KEYCAT02, QZNOMCAT::F_DESCRIP, kDescripcion}};
    s.columns = {centred({kCodigo, QZNOMCAT::F_CODORG, QStringLiteral("s6"), 6}),
                 {kDescripcion, QZNOMCAT::F_DESCRIP, QStringLiteral("s60"), 60},
                 {QStringLiteral("Tabulador"), QZNOMCAT::F_GR, QStringLiteral("s6"), 6}};
    s.searchField = QZNOMCAT::F_DESCRIP;
    zundaril::runCodeLookup(s);
}

void SelectQzNomPro()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomPro"), QStringLiteral("Seleccionando Profesiones Disponibles"), PRO);
    s.tabs = {{kPorCodigo, QZNOMPRO::KEYPRO01, QZNOMPRO::F_CODORG, kCodigo},
              {kPorDescripcion, QZNOMPRO::KEYPRO02, QZNOMPRO::F_DESCRIP, kDescripcion}};
    s.columns = {centred({kCodigo, QZNOMPRO::F_CODORG, QStringLiteral("n06"), 6}),
                 {kDescripcion, QZNOMPRO::F_DESCRIP, QStringLiteral("s60"), 60}};
    s.searchField = QZNOMPRO::F_DESCRIP;
    zundaril::runCodeLookup(s);
}

void SelectQzNomMpe()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomMpe"), QStringLiteral("Seleccionar suspensión o permisos Disponibles"), MPE);
    s.tabs = {{kPorCodigo, QZNOMMPE::KEYMPE01, QZNOMMPE::F_CODIGO, kCodigo},
              {kPorDescripcion, QZNOMMPE::KEYMPE02, QZNOMMPE::F_DESCRIP, kDescripcion}};
    s.columns = {centred({kCodigo, QZNOMMPE::F_CODIGO, QStringLiteral("n06b"), 6}),
                 {kDescripcion, QZNOMMPE::F_DESCRIP, QStringLiteral("s60"), 60},
                 {QStringLiteral("Tipo"), QZNOMMPE::F_TIPOSUSPER, QStringLiteral("s20"), 20}};
    zundaril::runCodeLookup(s);
}

void SelectQzNomMct()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomMct"), QStringLiteral("Seleccionando Contratos"), MCT);
    s.tabs = {{kPorCodigo, QZNOMMCT::KEYMCT01, QZNOMMCT::F_CONTRATO, QStringLiteral("Nro. Contrato")},
              {kPorDescripcion, QZNOMMCT::KEYMCT02, QZNOMMCT::F_DESCRIP, kDescripcion}};
    s.columns = {{QStringLiteral("Contrato / ODS"), QZNOMMCT::F_CONTRATO, QStringLiteral("s20"), 20},
                 {kDescripcion, QZNOMMCT::F_DESCRIP, QStringLiteral("s60"), 60}};
    zundaril::runCodeLookup(s);
}

void SelectTipoLiqPER()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectTipoLiqPER"), QStringLiteral("Seleccionando Tipos de terminación de relación de trabajo"), TLI);
    s.tabs = {{kPorCodigo, QZNOMTLI::KEYTAC01, QZNOMTLI::F_COD_TLI, QStringLiteral("Código de Tipo de Liquidacion")}};
    s.columns = {{QStringLiteral("Tipo"), QZNOMTLI::F_COD_TLI, QStringLiteral("s6"), 6},
                 {kDescripcion, QZNOMTLI::F_DES_TLI, QStringLiteral("s60"), 60}};
    s.exitIcon = true;
    zundaril::runCodeLookup(s);
}

void SelectQzNomGua()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomGua"), QStringLiteral("Seleccionando Guarderías Disponibles"), GUA);
    s.tabs = {{kPorCodigo, QZNOMGUA::KEYGUA01, QZNOMGUA::F_CODORG, kCodigo},
              {kPorDescripcion, QZNOMGUA::KEYGUA02, QZNOMGUA::F_DESCRIP, kDescripcion}};
    s.columns = {centred({kCodigo, QZNOMGUA::F_CODORG, QStringLiteral("n06"), 6}),
                 {kDescripcion, QZNOMGUA::F_DESCRIP, QStringLiteral("s60"), 60}};
    zundaril::runCodeLookup(s);
}

void SelectQzNomPat()
{
    CodeLookupSpec s = spec(QStringLiteral("SelectQzNomPat"), QStringLiteral("Seleccionando Parentescos Disponibles"), PAT);
    s.tabs = {{kPorCodigo, QZNOMPAT::KEYPAR01, QZNOMPAT::F_CODORG, kCodigo},
              {kPorDescripcion, QZNOMPAT::KEYPAR02, QZNOMPAT::F_DESCRIP, kDescripcion}};
    s.columns = {{kCodigo, QZNOMPAT::F_CODORG, QStringLiteral("s6"), 6},
                 {kDescripcion, QZNOMPAT::F_DESCRIP, QStringLiteral("s60"), 60}};
    zundaril::runCodeLookup(s);
}

void registerCodeLookups()
{
    ui::registerProcedure(QStringLiteral("SelectQzNomCar"), &SelectQzNomCar);
    ui::registerProcedure(QStringLiteral("SelectQzNomCat"), &SelectQzNomCat);
    ui::registerProcedure(QStringLiteral("SelectQzNomMpe"), &SelectQzNomMpe);
    ui::registerProcedure(QStringLiteral("SelectQzNomPro"), &SelectQzNomPro);
    ui::registerProcedure(QStringLiteral("SelectQzNomMct"), &SelectQzNomMct);
    ui::registerProcedure(QStringLiteral("SelectTipoLiqPER"), &SelectTipoLiqPER);
    ui::registerProcedure(QStringLiteral("SelectQzNomGua"), &SelectQzNomGua);
    ui::registerProcedure(QStringLiteral("SelectQzNomPat"), &SelectQzNomPat);
}

} // namespace qz::personnel
