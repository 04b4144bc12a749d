#pragma once
// The program password: one row of PASSE.DB whose `passe` holds an argon2id
// string (salt and digest together). The password itself is never stored.
#include <QString>

namespace store {
class Store;
}

namespace auth {

// Salted one-way hash of `password` with a fresh salt.
QString hashPassword(const QString& password);
// True when `password`, hashed with the salt kept in `stored`, gives its digest.
bool verifyPassword(const QString& stored, const QString& password);

// The password row of a program's store (table "PASSE.DB", field `passe`).
class PasswordRow {
public:
    explicit PasswordRow(store::Store& store);
    bool exists() const;
    bool matches(const QString& password) const;
    // Writes a new hash (fresh salt) into the row, inserting it when missing.
    void set(const QString& password);

private:
    store::Store& store_;
};

}  // namespace auth
