#include "zundaril/Passwords.h"

#include "platform/Strings.h"

#include <QByteArray>
#include <sodium.h>

#include <atomic>
#include <mutex>

namespace qz {

namespace {

std::atomic<bool> fastHashing{false};

bool sodiumReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

bool fast()
{
    return fastHashing.load();
}

} // namespace

QString normaliseSecret(const QString &plain)
{
    return clip(plain.toUpper());
}

QString hashSecret(const QString &plain)
{
    if (!sodiumReady())
        return {};
    QByteArray secret = normaliseSecret(plain).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = fast() ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast() ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const int rc = crypto_pwhash_str(out, secret.constData(), size_t(secret.size()), ops, mem);
    sodium_memzero(secret.data(), size_t(secret.size()));
    if (rc != 0)
        return {};
    return QString::fromLatin1(out);
}

bool verifySecret(const QString &hash, const QString &typed)
{
    if (hash.isEmpty() || !sodiumReady())
        return false;
    const QByteArray stored = hash.trimmed().toLatin1();
    if (stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    QByteArray secret = normaliseSecret(typed).toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), secret.constData(), size_t(secret.size())) == 0;
    sodium_memzero(secret.data(), size_t(secret.size()));
    return ok;
}

void setFastSecretHashing(bool on) { fastHashing.store(on); }

} // namespace qz
