#include "personnel_records/Notas.h"

#include "data/Database.h"
#include "data/Tables.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace qz::personnel_records {

bool notaPendiente(qint16 notificar, qint32 apartir, qint32 today)
{
    return notificar == 1 && apartir <= today;
}

QString condicionNotaPendiente(const data::Table &nta, QVariantList &binds, qint32 today)
{
    binds << today;
    return QStringLiteral("(%1 = 1 AND %2 <= ?)").arg(nta.col(QZNOMNOT::F_NOTIFICAR), nta.col(QZNOMNOT::F_APARTIR));
}

bool agregarNota(QString *error)
{
    using data::Database;
    // Two users adding at once on the server may read the same highest number; the
    // unique number key refuses the second, which takes the next one.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        data::Transaction tr(data::Transaction::Kind::ShortStep);
        if (!tr.started()) {
            *error = tr.errorText();
            return false;
        }
        QSqlQuery q;
        if (!Database::exec(q, QStringLiteral("SELECT COALESCE(MAX(\"NRONOTA\"), 0) + 1 FROM ") + Database::sqlName(QZNOMNOT::def()),
                            {}, error)
            || !q.next())
            return false;
        NTA.NRONOTA = q.value(0).toInt();
        q.finish();
        data::Table nta(NTA);
        if (!nta.add()) {
            *error = nta.errorText();
            if (nta.errorCode() == 40)
                continue;
            return false;
        }
        if (tr.commit())
            return true;
        *error = tr.errorText();
    }
    return false;
}

} // namespace qz::personnel_records
