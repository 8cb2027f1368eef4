#include "platform/Texts.h"

#include <atomic>
#include <utility>

namespace qz {

namespace {

struct Entry {
    const char *key;
    const char *value; // UTF-8
};

// Installed in this order at start-up; each value replaces the runtime's own text.
constexpr Entry kTexts[] = {
    {"CLACHARSET", "WINDOWS"},
    {"CLAMONTH", "Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre"},
    {"CLAMON", "Ene,Feb,Mar,Abr,May,Jun,Jul,Ago,Sep,Oct,Nov,Dic"},
    {"CLABUTTON", "Aceptar,&Si,&No,&Abortar,&Reintentar,&Ignorar,Cancelar,&Help"},
    {"CLAMSG2", "El archivo no existe"},
    {"CLAMSG3", "El path no existe"},
    {"CLAMSG4", "Demasiados archivos abiertos"},
    {"CLAMSG5", "Acceso denegado"},
    {"CLAMSG7", "Corrupcion de la memoria"},
    {"CLAMSG8", "Memoria insuficiente"},
    {"CLAMSG30", "La clave no se encuentra"},
    {"CLAMSG32", "El archivo aun esta LOCKeado"},
    {"CLAMSG33", "El registro no esta disponible"},
    {"CLAMSG35", "El registro no se encuentra"},
    {"CLAMSG36", "Archivo con datos invalidos"},
    {"CLAMSG37", "El archivo no esta abierto"},
    {"CLAMSG38", "Archivo con claves invalidas"},
    {"CLAMSG40", "Cracion de claves duplicadas"},
    {"CLAMSG43", "El registro aun esta HOLDeado"},
    {"CLAMSG45", "Nombre de archivo invalido"},
    {"CLAMSG46", "Se debe reconstruir el archivo de claves"},
    {"CLAMSG47", "El registro no coincide con su definicion"},
    {"CLAMSG48", "Imposible registrar la transaccion"},
    {"CLAMSG52", "El archivo ya esta abierto"},
    {"CLAMSG53", "Archivo DBase con header corrupto"},
    {"CLAMSG54", "El archivo no tiene el atributo CREATE"},
    {"CLAMSG56", "Ya hay una transaccion en progreso"},
    {"CLAMSG57", "Archivo MEMO invalido"},
    {"CLAMSG63", "Se necesita acceso exclusivo"},
    {"CLAMSG64", "Violacion de acceso compartido"},
    {"CLAMSG65", "Imposible hacer un ROLLBACK"},
    {"CLAMSG73", "El archivo MEMO no existe"},
    {"CLAMSG75", "Descriptor de tipo de campo invalido"},
    {"CLAMSG76", "Argumento del BUILD invalido"},
    {"CLAMSG77", "Imposible acceder al indice"},
    {"CLAMSG78", "Cantidad de argumento invalida en EVALUATE"},
    {"CLAMSG79", "Tipo de dato no soportado para este archivo"},
    {"CLAMSG80", "Funcion no soportada para este archivo"},
    {"CLAMSG81", "FileDriver: Error desconocido"},
    {"CLAMSG88", "Longitud invalida de la clave"},
    {"CLAMSG89", "El registro fue modificado desde otra terminal"},
    {"CLAMSG90", "FileDriver: Error"},
    {"CLAMSG800", "Expresion ilegal en el EVALUATE"},
    {"CLAMSG801", "No existe una variable en el EVALUATE"},
};

std::atomic_bool installed{false};

} // namespace

void installRuntimeTexts()
{
    // The table is constant, so installing only marks the start-up step as done.
    installed.store(true);
}

QString runtimeText(const QString &key)
{
    // The runtime here has no texts of its own to fall back on: the program's
    // Spanish table answers from the start.
    for (const Entry &e : kTexts)
        if (key.compare(QLatin1String(e.key), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(e.value);
    return {};
}

QString runtimeErrorMessage(int errorCode)
{
    return runtimeText(QStringLiteral("CLAMSG") + QString::number(errorCode));
}

QStringList installedRuntimeKeys()
{
    QStringList keys;
    if (!installed.load())
        return keys;
    for (const Entry &e : kTexts)
        keys << QLatin1String(e.key);
    return keys;
}

QStringList buttonCaptions()
{
    return runtimeText(QStringLiteral("CLABUTTON")).split(u',');
}

} // namespace qz
