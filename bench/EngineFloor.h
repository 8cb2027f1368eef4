#pragma once
// The engine's own cost of a benchmark's statements, measured in the same run: the same
// SQL text through SQLite's C API or libpq on a connection of its own, each statement
// prepared once, every column of every row read, and nothing of Qt SQL or the program
// around it. A benchmark prints its figure over this floor: near 1 means the program
// adds little to what the engine must do anyway.
#include "BenchSupport.h"
#include "data/Rows.h"
#include "data/StatementHook.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bench {

// A statement's value: a whole number or a text.
using FloorValue = std::variant<qint64, std::string>;

// One row of a floor statement's result, read in place.
class FloorRow {
public:
    int columns() const { return columns_; }
    qint64 number(int column) const
    {
        if (stmt_)
            return sqlite3_column_int64(stmt_, column);
        return std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10);
    }
    std::string text(int column) const
    {
        if (stmt_)
            return std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column)),
                               size_t(sqlite3_column_bytes(stmt_, column)));
        return std::string(PQgetvalue(result_, row_, column), size_t(PQgetlength(result_, row_, column)));
    }

private:
    friend class EngineFloor;
    sqlite3_stmt *stmt_ = nullptr;
    PGresult *result_ = nullptr;
    int row_ = 0;
    int columns_ = 0;
};

class EngineFloor {
public:
    EngineFloor() = default;
    EngineFloor(const EngineFloor &) = delete;
    EngineFloor &operator=(const EngineFloor &) = delete;
    ~EngineFloor() { close(); }

    // Connects to `e`'s engine as the program does; on SQLite the payroll types'
    // databases `types` are attached under their names, so the program's statement
    // texts name the same tables.
    void open(const EngineSetup &e, const QStringList &types)
    {
        close();
        if (e.settings.engine == qz::data::Engine::SQLite) {
            const QDir folder(e.settings.dataFolder);
            const QByteArray main = QFile::encodeName(folder.absoluteFilePath(QStringLiteral("QZNOMMSSQL.db")));
            // Qt's driver opens its connections without SQLite's per-connection mutex.
            if (sqlite3_open_v2(main.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                != SQLITE_OK)
                die(QStringLiteral("floor: ") + QString::fromUtf8(sqlite3_errmsg(db_)));
            for (const QString &t : types) {
                sqlite3_stmt *attach = nullptr;
                const QByteArray file = QFile::encodeName(folder.absoluteFilePath(t + QStringLiteral(".db")));
                const QByteArray sql = "ATTACH DATABASE ? AS \"" + t.toUtf8() + '"';
                if (sqlite3_prepare_v2(db_, sql.constData(), -1, &attach, nullptr) != SQLITE_OK)
                    die(QStringLiteral("floor: ") + QString::fromUtf8(sqlite3_errmsg(db_)));
                sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(attach);
                sqlite3_finalize(attach);
                if (rc != SQLITE_DONE)
                    die(QStringLiteral("floor: ") + QString::fromUtf8(sqlite3_errmsg(db_)));
            }
            return;
        }
        const std::string info = "host='" + pgHost().toStdString() + "' port=" + std::to_string(pgPort())
            + " user='" + pgUser().toStdString() + "' dbname='" + e.settings.pgDatabase.toStdString() + "'";
        pg_ = PQconnectdb(info.c_str());
        if (PQstatus(pg_) != CONNECTION_OK)
            die(QStringLiteral("floor: ") + QString::fromUtf8(PQerrorMessage(pg_)));
        PQclear(PQexec(pg_, "SET client_encoding TO 'UTF8'"));
    }

    void close()
    {
        for (sqlite3_stmt *s : sqliteStatements_)
            sqlite3_finalize(s);
        sqliteStatements_.clear();
        pgStatements_.clear();
        if (db_)
            sqlite3_close(db_);
        db_ = nullptr;
        if (pg_)
            PQfinish(pg_);
        pg_ = nullptr;
    }

    // Prepares `sql` (values as '?') once; the number to run it by.
    int prepare(const QString &sql)
    {
        if (db_) {
            sqlite3_stmt *s = nullptr;
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr)
                != SQLITE_OK)
                die(QStringLiteral("floor: ") + QString::fromUtf8(sqlite3_errmsg(db_)) + QStringLiteral(": ") + sql);
            sqliteStatements_.push_back(s);
            return int(sqliteStatements_.size()) - 1;
        }
        const std::string name = "floor" + std::to_string(pgStatements_.size());
        PGresult *r = PQprepare(pg_, name.c_str(), qz::data::numberedPlaceholders(sql).constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            die(QStringLiteral("floor: ") + QString::fromUtf8(PQerrorMessage(pg_)) + QStringLiteral(": ") + sql);
        pgStatements_.push_back(name);
        return int(pgStatements_.size()) - 1;
    }

    // Runs statement `id` with `values`, reads every column of every row and hands each
    // row to `onRow`; the number of rows.
    template <class OnRow>
    int run(int id, const std::vector<FloorValue> &values, OnRow &&onRow)
    {
        FloorRow row;
        int rows = 0;
        if (db_) {
            sqlite3_stmt *s = sqliteStatements_[size_t(id)];
            for (size_t i = 0; i < values.size(); ++i) {
                if (const qint64 *n = std::get_if<qint64>(&values[i]))
                    sqlite3_bind_int64(s, int(i) + 1, *n);
                else {
                    const std::string &t = std::get<std::string>(values[i]);
                    sqlite3_bind_text(s, int(i) + 1, t.data(), int(t.size()), SQLITE_STATIC);
                }
            }
            row.stmt_ = s;
            row.columns_ = sqlite3_column_count(s);
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                readAll(row);
                onRow(row);
                ++rows;
            }
            sqlite3_reset(s);
            if (rc != SQLITE_DONE)
                die(QStringLiteral("floor: ") + QString::fromUtf8(sqlite3_errmsg(db_)));
            return rows;
        }
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const FloorValue &v : values)
            texts.push_back(std::holds_alternative<qint64>(v) ? std::to_string(std::get<qint64>(v))
                                                              : std::get<std::string>(v));
        std::vector<const char *> params;
        for (const std::string &t : texts)
            params.push_back(t.c_str());
        PGresult *r = PQexecPrepared(pg_, pgStatements_[size_t(id)].c_str(), int(params.size()), params.data(),
                                     nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const QString error = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            die(QStringLiteral("floor: ") + error);
        }
        row.result_ = r;
        row.columns_ = PQnfields(r);
        rows = PQntuples(r);
        for (row.row_ = 0; row.row_ < rows; ++row.row_) {
            readAll(row);
            onRow(row);
        }
        PQclear(r);
        return rows;
    }

private:
    // Every value as the engine hands it over: a number as a number, a text as its bytes.
    void readAll(const FloorRow &row)
    {
        std::uint64_t sum = 0;
        for (int c = 0; c < row.columns_; ++c) {
            if (row.stmt_) {
                if (sqlite3_column_type(row.stmt_, c) == SQLITE_INTEGER)
                    sum += std::uint64_t(sqlite3_column_int64(row.stmt_, c));
                else
                    sum += std::uint64_t(sqlite3_column_bytes(row.stmt_, c))
                        + (sqlite3_column_text(row.stmt_, c) ? 1 : 0);
            } else {
                sum += std::uint64_t(PQgetlength(row.result_, row.row_, c))
                    + std::uint64_t(PQgetvalue(row.result_, row.row_, c)[0]);
            }
        }
        benchmark::DoNotOptimize(sum);
    }

    sqlite3 *db_ = nullptr;
    PGconn *pg_ = nullptr;
    std::vector<sqlite3_stmt *> sqliteStatements_;
    std::vector<std::string> pgStatements_;
};

// A read a window sent, as the data layer ran it: its text and its values.
struct Statement {
    QString sql;
    std::vector<FloorValue> values;
};

// The reads (SELECT) `action` runs on the calling thread, in order.
inline std::vector<Statement> recordReads(const std::function<void()> &action)
{
    std::vector<Statement> out;
    qz::data::statementObserver() = [&out](const QString &sql, const QVariantList &binds) {
        if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            return;
        Statement s{sql, {}};
        for (const QVariant &v : binds) {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Bool: s.values.emplace_back(qint64(v.toLongLong())); break;
            default: s.values.emplace_back(v.toString().toStdString());
            }
        }
        out.push_back(std::move(s));
    };
    action();
    qz::data::statementObserver() = nullptr;
    return out;
}

// The floor of a window's work: the reads it was seen to send (recordReads), each
// prepared once through the engine's own client and run again with the same values,
// every column of every row read.
class Replay {
public:
    void open(const EngineSetup &e, const QStringList &types) { floor_.open(e, types); }
    // Runs `reads` in order; the rows they gave.
    int run(const std::vector<Statement> &reads)
    {
        int rows = 0;
        for (const Statement &s : reads) {
            auto it = ids_.find(s.sql);
            if (it == ids_.end())
                it = ids_.emplace(s.sql, floor_.prepare(s.sql)).first;
            rows += floor_.run(it->second, s.values, [](const FloorRow &) {});
        }
        return rows;
    }

private:
    EngineFloor floor_;
    std::map<QString, int> ids_;
};

} // namespace bench
