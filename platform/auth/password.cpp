/*
 * Keeps a program's password as a salted hash in the first row of PASSE.DB, using libsodium.
 * hashPassword and verifyPassword handle strings only; PasswordRow moves the hash to and from the
 * row, opening a new cursor on each call; changePassword runs its checks before it writes.
 */
#include "auth/password.h"

#include <sodium.h>

#include <stdexcept>

#include "store/store.h"

namespace auth {

namespace {
void ensureSodium() {
    // Runs once; a failed start is remembered, so later calls throw too.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

QString hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    // Has room for the closing NUL, at which fromLatin1 stops reading.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing the password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& password) {
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // A row with a blank hash admits no password, not even an empty one.
    if (hash.isEmpty()) return false;
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

PasswordRow::PasswordRow(store::Store& store) : store_(store) {}

bool PasswordRow::exists() const {
    store::Cursor c(store_, "PASSE.DB");
    c.first();
    return !c.eof() && !c.text("passe").isEmpty();
}

bool PasswordRow::matches(const QString& password) const {
    store::Cursor c(store_, "PASSE.DB");
    c.first();
    return !c.eof() && verifyPassword(c.text("passe"), password);
}

void PasswordRow::set(const QString& password) {
    // Hashed before the transaction opens: it is slow by design and can throw.
    const QString hash = hashPassword(password);
    store::Cursor c(store_, "PASSE.DB");
    c.first();
    store::Transaction t(store_);
    // Overwriting the first row keeps the table from gaining one per change.
    if (c.eof())
        c.insert();
    else
        c.edit();
    c.setValue("passe", hash);
    c.post();
    t.commit();
}

QString changePassword(PasswordRow& row, const QString& current, const QString& fresh, const QString& repeat,
                       const ChangeRefusals& refusals) {
    if (current.isEmpty()) return refusals.noCurrent;
    if (fresh.isEmpty()) return refusals.noNew;
    if (repeat.isEmpty()) return refusals.noRepeat;
    if (!row.matches(current)) return refusals.wrongCurrent;
    if (fresh != repeat) return refusals.mismatch;
    row.set(repeat);
    return {};
}

}  // namespace auth
