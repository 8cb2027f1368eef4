// A PostgreSQL session that cannot be opened: the clerk reads one Spanish sentence
// naming what happened, libpq's words after it for the administrator, wherever the
// failure shows (the start's check, a list's read, a batch).
#include "data/Database.h"
#include "data/Rows.h"
#include "data/Transaction.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

using qz::data::ConnectionSettings;
using qz::data::Database;
using qz::data::Engine;

// A free TCP port on 127.0.0.1 that nothing listens on (bound, then let go).
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// A stand-in server on 127.0.0.1 that answers every session's start with one error of
// its own (SQLSTATE and text), as a server does that is shutting down or refuses a user.
class RefusingServer {
public:
    RefusingServer(const char *sqlstate, const char *message)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        // ErrorResponse: severity, SQLSTATE, text.
        QByteArray fields;
        for (const auto &[tag, value] : {std::pair{'S', "FATAL"}, {'V', "FATAL"}, {'C', sqlstate}, {'M', message}})
            fields += tag + QByteArray(value) + '\0';
        fields += '\0';
        reply_ = QByteArray(1, 'E') + be32(quint32(fields.size() + 4)) + fields;
        thread_ = std::thread([this] { serve(); });
    }
    ~RefusingServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    static QByteArray be32(quint32 v)
    {
        const quint32 n = htonl(v);
        return QByteArray(reinterpret_cast<const char *>(&n), 4);
    }
    static bool readAll(int fd, char *to, size_t n)
    {
        while (n > 0) {
            const ssize_t got = ::recv(fd, to, n, 0);
            if (got <= 0)
                return false;
            to += got;
            n -= size_t(got);
        }
        return true;
    }
    void serve()
    {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                continue;
            // An encryption request (SSL, GSS) is declined with 'N' and the start
            // follows; the start is read whole, then refused.
            for (;;) {
                char head[8];
                if (!readAll(client, head, sizeof head))
                    break;
                quint32 length, code;
                std::memcpy(&length, head, 4);
                std::memcpy(&code, head + 4, 4);
                length = ntohl(length);
                code = ntohl(code);
                if (code == 80877103 || code == 80877104) {
                    ::send(client, "N", 1, MSG_NOSIGNAL);
                    continue;
                }
                QByteArray rest(qsizetype(length > 8 ? length - 8 : 0), '\0');
                if (readAll(client, rest.data(), size_t(rest.size())))
                    ::send(client, reply_.constData(), size_t(reply_.size()), MSG_NOSIGNAL);
                break;
            }
            ::close(client);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    QByteArray reply_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The server gone (no socket, nothing on the port), shutting down, or refusing the user:
// the start's check, a list's read and a batch's start say so in one Spanish sentence,
// and give libpq's words after it on one line.
TEST(ServerSession, ASessionThatCannotOpenSaysWhyInSpanish)
{
    if (!qz::test::usingPostgres())
        GTEST_SKIP() << "PostgreSQL's sessions";
    const QTemporaryDir noServer; // a socket folder with no server in it
    const int port = closedPort();
    const RefusingServer stopping("57P03", "the database system is shutting down");
    const RefusingServer refusing("28000", "no pg_hba.conf entry for host \"127.0.0.1\", user \"qzprueba\"");
    ASSERT_NE(port, 0);
    ASSERT_NE(stopping.port(), 0);
    ASSERT_NE(refusing.port(), 0);
    const QString tcp = QStringLiteral("127.0.0.1:");
    // Which server, and what is to be done about it.
    const QString stopped = QStringLiteral(": está detenido, o no se llega a él desde esta estación. El administrador debe "
                                           "iniciarlo (o revisar la red hasta él); luego intente de nuevo.");
    const struct {
        const char *what;
        QString host;
        int port;
        QString sentence;
        const char *detail; // in libpq's words, when they are the server's
    } cases[] = {
        {"no server in the socket folder", noServer.path(), 5432,
         QStringLiteral("No hay respuesta del servidor de base de datos ") + noServer.path() + QStringLiteral(":5432")
             + stopped,
         nullptr},
        {"nothing on the port", QStringLiteral("127.0.0.1"), port,
         QStringLiteral("No hay respuesta del servidor de base de datos ") + tcp + QString::number(port) + stopped,
         nullptr},
        {"a server shutting down", QStringLiteral("127.0.0.1"), stopping.port(),
         QStringLiteral("El servidor de base de datos ") + tcp + QString::number(stopping.port())
             + QStringLiteral(" no acepta conexiones en este momento (se está deteniendo o iniciando); intente de "
                              "nuevo en unos minutos."),
         "the database system is shutting down"},
        {"a server that refuses the user", QStringLiteral("127.0.0.1"), refusing.port(),
         QStringLiteral("El servidor de base de datos ") + tcp + QString::number(refusing.port())
             + QStringLiteral(" no aceptó la entrada del usuario qzprueba a la base de datos qznomina. Revise Usuario y "
                              "BaseDatos en Sistemas.ini [BaseDatos], o pida al administrador que le dé acceso desde esta "
                              "estación."),
         "no pg_hba.conf entry"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ConnectionSettings s;
        s.engine = Engine::PostgreSQL;
        s.dataFolder = folder.path();
        s.pgHost = c.host;
        s.pgPort = c.port;
        s.pgDatabase = QStringLiteral("qznomina");
        s.pgUser = QStringLiteral("qzprueba");
        Database::configure(s);

        QString problem;
        EXPECT_FALSE(qz::data::checkInstallation(&problem));
        ASSERT_TRUE(problem.startsWith(c.sentence + QLatin1Char('|'))) << qPrintable(problem);
        const QString detail = problem.mid(c.sentence.size() + 1);
        EXPECT_FALSE(detail.isEmpty());
        EXPECT_FALSE(detail.contains(QLatin1Char('\n')) || detail.contains(QLatin1Char('\t'))) << qPrintable(detail);
        if (c.detail) {
            EXPECT_TRUE(detail.contains(QLatin1String(c.detail))) << qPrintable(detail);
        }

        // The same words where a list or a batch meets the failure.
        QSqlError error;
        EXPECT_FALSE(qz::data::readRows(QStringLiteral("SELECT 1"), {}, [](const qz::data::RowValues &) {}, &error));
        EXPECT_TRUE(Database::errorText(error).startsWith(c.sentence)) << qPrintable(Database::errorText(error));
        qz::data::Transaction tx;
        EXPECT_FALSE(tx.started());
        EXPECT_TRUE(tx.errorText().startsWith(c.sentence)) << qPrintable(tx.errorText());
    }
    Database::closeThreadConnection();
}

} // namespace
