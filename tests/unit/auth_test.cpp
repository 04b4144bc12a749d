// The password row: salted hashes, exact comparison, and the change's checks in order.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "auth/password.h"
#include "store/store.h"

namespace {
// One table with a single text field is all the password row needs, so the test store carries none
// of the program's other tables.
store::Schema passwordSchema() { return {{"PASSE.DB", {{"passe", store::FieldType::Text, 255}}, {}, {}}}; }
}  // namespace

TEST(Password, HashIsSaltedAndChecksExactly) {
    const QString a = auth::hashPassword("Secret7");
    const QString b = auth::hashPassword("Secret7");
    EXPECT_NE(a, b);  // a fresh salt every time
    EXPECT_FALSE(a.contains("Secret7"));
    EXPECT_TRUE(auth::verifyPassword(a, "Secret7"));
    EXPECT_TRUE(auth::verifyPassword(b, "Secret7"));
    // Near misses on "Secret7": another case, a trailing blank, nothing at all and a prefix. Each
    // must fail, so the check may neither trim nor fold case.
    for (const char* wrong : {"secret7", "Secret7 ", "", "Secret"})
        EXPECT_FALSE(auth::verifyPassword(a, wrong)) << wrong;
    EXPECT_TRUE(auth::verifyPassword(auth::hashPassword("كلمة"), "كلمة"));
    EXPECT_FALSE(auth::verifyPassword("", ""));
    EXPECT_FALSE(auth::verifyPassword("not a hash", "x"));
}

TEST(Password, ChangeChecksInOrderAndWritesOnlyWhenAllPass) {
    QTemporaryDir dir;
    auto s = store::Store::open(dir.filePath("p.sqlite"), passwordSchema());
    auth::PasswordRow row(*s);
    EXPECT_FALSE(row.exists());
    row.set("old1");
    ASSERT_TRUE(row.exists());
    // Five distinct texts, so the returned string tells which check stopped the change.
    const auth::ChangeRefusals r{"1", "2", "3", "4", "5"};
    // "wrong" with "n" and "m" breaks two rules, the current password and the repeat, and must
    // give "4": the current password is checked before the repeat is compared.
    const struct {
        const char *current, *fresh, *repeat, *refusal;
    } cases[] = {
        {"", "", "", "1"},        {"x", "", "", "2"},        {"x", "n", "", "3"},
        {"wrong", "n", "m", "4"}, {"old1", "n1", "n2", "5"}, {"", "n", "n", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(auth::changePassword(row, c.current, c.fresh, c.repeat, r), QString(c.refusal))
            << c.current;
        EXPECT_TRUE(row.matches("old1"));
    }
    // An empty string means the change was made.
    EXPECT_EQ(auth::changePassword(row, "old1", "new2", "new2", r), QString());
    EXPECT_FALSE(row.matches("old1"));
    EXPECT_TRUE(row.matches("new2"));
}
