#pragma once
// A colleague's lock: another connection (a thread of its own) runs `sql` inside a
// batch and keeps the batch open until the object goes. SQLite: the colleague holds
// the database's write lock; PostgreSQL: the locks `sql` took (the rows it wrote).
#include "data/Database.h"
#include "data/Transaction.h"
#include "support/Wait.h"

#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace qz::test {

class ColleagueLock {
public:
    explicit ColleagueLock(const QString &sql, const QVariantList &binds = {})
    {
        std::future<QString> held = holding_.get_future();
        thread_ = std::thread([this, sql, binds] {
            {
                data::Transaction t;
                QString error = t.errorText();
                if (t.started() && !data::Database::exec(sql, binds, &error))
                    t.rollback();
                holding_.set_value(t.started() ? error : QStringLiteral("no se inició: ") + error);
                release_.get_future().wait();
            }
            data::Database::closeThreadConnection();
        });
        const std::optional<QString> error = await(std::move(held), "the colleague to take the lock");
        EXPECT_EQ(error.value_or(QStringLiteral("sin respuesta")), QString()) << error.value_or(QString()).toStdString();
    }
    ~ColleagueLock()
    {
        release_.set_value();
        thread_.join();
    }
    ColleagueLock(const ColleagueLock &) = delete;
    ColleagueLock &operator=(const ColleagueLock &) = delete;

private:
    std::promise<QString> holding_;
    std::promise<void> release_;
    std::thread thread_;
};

} // namespace qz::test
