#pragma once
// The seven curriculum vocabularies (places, areas of interest, careers, institutes,
// languages, sports and hobbies, countries): one text field per table, one browse that
// is also the lookup and one form for all seven; they differ only in what this table
// of members says. Their keys ignore case and accents (data/Tables.h).
#include "data/Dictionary.h"
#include "data/Table.h"

#include <QString>
#include <vector>

namespace qz::personnel_records {

struct Vocabulario {
    QString browse;            // "Kx_Lugares_Brw"
    QString update;            // "KX_Lugares_Upd"
    const data::TableDef *def;
    void *(*record)();         // the calling thread's record buffer (KXLU...)
    int field;                 // the one field
    int key;                   // its key
    int chars;                 // 20 or 40
    QString heading, tab, column;
    int columnWidth;           // dialog units
    QString prompt, hint;      // the form's entry prompt; the tip of the entries
    QString noun;              // "el lugar": named in the form's messages
};

const std::vector<Vocabulario> &vocabularios();
// By browse or update procedure name; nullptr when none has it.
const Vocabulario *vocabularioNamed(const QString &procedure);

// The value as the vocabulary keeps it: trailing blanks off, cut to the field's
// characters (never bytes).
QString vocabloNormalizado(const Vocabulario &v, const QString &typed);

// The vocabulary's entry for `value` (case and accents ignored) into its record
// buffer when found.
data::Found buscarVocablo(const Vocabulario &v, const QString &value);

// The word an empty vocabulary is given (" SELECCIONAR"): it asks for a choice and is
// no value a record keeps.
bool esMarcadorVocabulario(const QString &value);

// What keeps `typed` from being saved as an entry (empty when nothing): an empty
// value, or one the vocabulary already holds in another row (`ownId`, the row being
// changed, 0 for a new one), by case and accents too. The message names the entry.
QString objecionVocablo(const Vocabulario &v, const QString &typed, qint64 ownId);

void Vocabulario_Brw(const Vocabulario &v);
void Vocabulario_Upd(const Vocabulario &v);

} // namespace qz::personnel_records
