#include "personnel_records/Vocabularios.h"

#include "data/Table.h"
#include "data/Tables.h"
#include "platform/Strings.h"

namespace qz::personnel_records {

namespace {

template <class R>
const data::TableDef *defOf()
{
    return &R::def();
}

// The row holding `value` (case and accents ignored), now in the buffer, and its id
// (0 when there is none).
data::Found rowOf(const Vocabulario &v, const QString &value, qint64 *id = nullptr)
{
    data::Table t(*v.def, v.record());
    t.clearRecord();
    v.def->set(v.record(), v.field, vocabloNormalizado(v, value));
    const data::Found found = t.lookup(v.key);
    if (id)
        *id = found.yes() ? t.currentId() : 0;
    return found;
}

} // namespace

const std::vector<Vocabulario> &vocabularios()
{
    static const std::vector<Vocabulario> v = {
        {QStringLiteral("Kx_Lugares_Brw"), QStringLiteral("KX_Lugares_Upd"), defOf<KXLUGARES>(),
         [] { return static_cast<void *>(&KXLU); }, KXLUGARES::F_LUGAR, KXLUGARES::KEYKXLU01, 20,
         QStringLiteral("Lugares"), QStringLiteral("&1) Por Lugar"), QStringLiteral("Nombre"), 80,
         QStringLiteral("Lugar:"), QStringLiteral("Lugrar"), QStringLiteral("el lugar")},
        {QStringLiteral("KX_Interes_Brw"), QStringLiteral("KX_Interes_Upd"), defOf<KXINTERES>(),
         [] { return static_cast<void *>(&KXIN); }, KXINTERES::F_AREAINTERES, KXINTERES::KEYKXIN01, 40,
         QStringLiteral("Área de interés"), QStringLiteral("&1) Por Área"), QStringLiteral("Nombre"), 160,
         QStringLiteral("Área de interés:"), QStringLiteral("Area de Interes"), QStringLiteral("el área de interés")},
        {QStringLiteral("KX_Carreras_Brw"), QStringLiteral("KX_Carreras_Upd"), defOf<KXCARRERAS>(),
         [] { return static_cast<void *>(&KXCA); }, KXCARRERAS::F_CARRERA, KXCARRERAS::KEYKXCA01, 40,
         QStringLiteral("Carreras"), QStringLiteral("&1) Por Carrera o especialidad"), QStringLiteral("Carrera"), 80,
         QStringLiteral("Nombre carrera o especialidad:"), QStringLiteral("Carrera o Especialidad"),
         QStringLiteral("la carrera o especialidad")},
        {QStringLiteral("KX_Institutos_Brw"), QStringLiteral("KX_Institutos_Upd"), defOf<KXINSTITUTOS>(),
         [] { return static_cast<void *>(&KXUNI); }, KXINSTITUTOS::F_INSTIUNI, KXINSTITUTOS::KEYKXUNI01, 40,
         QStringLiteral("Institutos"), QStringLiteral("&1) Por Instituto"), QStringLiteral("Nombre"), 160,
         QStringLiteral("Instituto o universidad:"), QStringLiteral("Instituto o Universidad"),
         QStringLiteral("el instituto o universidad")},
        {QStringLiteral("KX_Lenguas_Brw"), QStringLiteral("KX_Lenguas_Upd"), defOf<KXLENGUAS>(),
         [] { return static_cast<void *>(&KXLE); }, KXLENGUAS::F_LENGUA, KXLENGUAS::KEYKXLE01, 20,
         QStringLiteral("Lenguas (Idiomas)"), QStringLiteral("&1) Por Lengua (Idioma)"), QStringLiteral("Nombre"), 80,
         QStringLiteral("Lengua:"), QStringLiteral("Lengua (idioma)"), QStringLiteral("la lengua")},
        {QStringLiteral("KX_Otros_Brw"), QStringLiteral("KX_Otros_Upd"), defOf<KXOTROS>(),
         [] { return static_cast<void *>(&KXDEP); }, KXOTROS::F_DEPORTESHOBB, KXOTROS::KEYKXDEP01, 40,
         QStringLiteral("Otros (Deportes o Hobbies)"), QStringLiteral("&1) Por Otros"), QStringLiteral("Nombre"), 160,
         QStringLiteral("Otros (Deporte-Hobbies):"), QStringLiteral("Deporte o Hobbie"),
         QStringLiteral("el deporte o hobbie")},
        {QStringLiteral("KX_Paises_Brw"), QStringLiteral("KX_Paises_Upd"), defOf<KXPAISES>(),
         [] { return static_cast<void *>(&KXPA); }, KXPAISES::F_PAIS, KXPAISES::KEYKXPA01, 20,
         QStringLiteral("Paises"), QStringLiteral("&1) Por Pais"), QStringLiteral("Nombre"), 80,
         QStringLiteral("País:"), QStringLiteral("Pais"), QStringLiteral("el país")},
    };
    return v;
}

const Vocabulario *vocabularioNamed(const QString &procedure)
{
    for (const Vocabulario &v : vocabularios())
        if (v.browse == procedure || v.update == procedure)
            return &v;
    return nullptr;
}

QString vocabloNormalizado(const Vocabulario &v, const QString &typed) { return clip(typed.left(v.chars)); }

data::Found buscarVocablo(const Vocabulario &v, const QString &value) { return rowOf(v, value); }

bool esMarcadorVocabulario(const QString &value)
{
    return value.trimmed().compare(QLatin1String("SELECCIONAR"), Qt::CaseInsensitive) == 0;
}

QString objecionVocablo(const Vocabulario &v, const QString &typed, qint64 ownId)
{
    const QString value = vocabloNormalizado(v, typed);
    if (value.trimmed().isEmpty())
        return QStringLiteral("Debe indicar ") + v.noun + QLatin1Char('.');
    // The buffer is the form's row: what the user typed stays in it.
    QVariantList kept;
    for (int i = 0; i < int(v.def->fields.size()); ++i)
        kept << v.def->get(v.record(), i);
    qint64 id = 0;
    rowOf(v, value, &id); // one that cannot be read is refused by the save itself
    const QString existing = clip(v.def->get(v.record(), v.field).toString());
    for (int i = 0; i < int(kept.size()); ++i)
        v.def->set(v.record(), i, kept.at(i));
    if (id != 0 && id != ownId)
        return QStringLiteral("Ya existe ") + v.noun + QStringLiteral(" \"") + existing
            + QStringLiteral("\" en la lista.|No se puede repetir, tampoco con otras mayúsculas o acentos.");
    return {};
}

} // namespace qz::personnel_records
