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

// The refusals of a password change, in the order they are checked.
struct ChangeRefusals {
    QString noCurrent, noNew, noRepeat, wrongCurrent, mismatch;
};

// Checks in order: current, new and repeated password given; current one right;
// new one repeated exactly. When all pass the repeated password is stored with a
// fresh salt and the result is empty; otherwise it is the first refusal and
// nothing is written.
QString changePassword(PasswordRow& row, const QString& current, const QString& fresh, const QString& repeat,
                       const ChangeRefusals& refusals);

}  // namespace auth
