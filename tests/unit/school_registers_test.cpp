// Morendil's people tables: the teachers now at the school, the staff register
// of teachers and the enrolment register of pupils.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/tables.h"
#include "store/store.h"

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Writes a table's fields as one string, such as "Code:30,Date_nais:date", so a single comparison
// covers names, order, types and text widths.
QString layout(const store::TableDef& t) {
    QStringList out;
    for (const store::FieldDef& f : t.fields) {
        switch (f.type) {
            case store::FieldType::Text:
                out << f.name + ':' + QString::number(f.width);
                break;
            case store::FieldType::Date:
                out << f.name + ":date";
                break;
            case store::FieldType::Integer:
                out << f.name + ":int";
                break;
            // A type not handled above shows as a question mark, which makes the comparison fail
            // visibly instead of dropping the field.
            default:
                out << f.name + ":?";
                break;
        }
    }
    return out.join(',');
}

// Opens a new store for each test, so the codes added by one cannot clash with those of another.
class Registers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = store::Store::open(dir.filePath("morendil.sqlite"), school::schema());
    }
    // Adds one row in a transaction of its own. A refused write leaves as an exception, which the
    // duplicate test relies on; fields not listed are left unset.
    void add(const QString& table, const QList<std::pair<QString, QVariant>>& values) {
        store::Cursor c(*store, table);
        store::Transaction t(*store);
        c.insert();
        for (const auto& [field, value] : values) c.setValue(field, value);
        c.post();
        t.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<store::Store> store;
};

// Pins the whole layout, so a field that is moved, renamed or resized fails here. The table is
// asked for in lower case and then in upper case, and both spellings must find it.
TEST_F(Registers, TeacherFieldsInOrderWithTheirWidths) {
    EXPECT_EQ(layout(store->table("enseignant.db")),
              "Code:30,Nom:30,Prenom:30,Date_nais:date,Lieu_nais:50,Pere:30,Sexe:5,Nationalite:20,Mere:60,"
              "Adresse:70,Tele:25,Langue:20,Cadre:30,Etat:20,Etat_civil:12,N_enfant:3,Femme:60,"
              "Femme_travail:30,Ccp:25,Cle:3,Assurance:25,Date_1:date,Date_conf:date,Date_entree:date,"
              "Diplome:40,Ech:3,Date_ech:date,Note_ins:5,Date_ins:date,Lieu_ins:50,Note_admi:5,"
              "Date_admi:date,Cooperatif:25,N_desi:20,Date_desi:date,Jujement:20");
    EXPECT_EQ(store->table("ENSEIGNANT.DB").primaryKey, QStringList{"Code"});
}

// Compares the definitions only, without writing rows. A narrower register column would cut a
// value that fits in the source table, so widening a source field means widening its copy too.
TEST_F(Registers, RegisterCopiesAreAsWideAsWhatTheyCopy) {
    // Every field a register shares with its source table holds the source's whole value.
    const struct {
        const char* reg;
        const char* source;
    } pairs[] = {{"kaid_enseignant.db", "ENSEIGNANT.DB"}, {"kaid.db", "ELEVE.DB"}};
    for (const auto& p : pairs) {
        const store::TableDef& reg = store->table(p.reg);
        const store::TableDef& src = store->table(p.source);
        EXPECT_EQ(reg.primaryKey, QStringList{"Code"}) << p.reg;
        for (const store::FieldDef& f : reg.fields) {
            for (const store::FieldDef& s : src.fields) {
                // Field names are matched without regard to case. A field found only in the
                // register, such as Date_sortie for the staff, matches nothing and is not checked.
                if (s.name.compare(f.name, Qt::CaseInsensitive) != 0) continue;
                EXPECT_EQ(f.type, s.type) << p.reg << " " << f.name.toStdString();
                if (f.type == store::FieldType::Text) {
                    // The register may be wider but not narrower: a source surname of 30
                    // characters needs at least 30 here.
                    EXPECT_GE(f.width, s.width) << p.reg << " " << f.name.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(store->table("kaid_enseignant.db").fields.size(), 13);
    const QString staff = layout(store->table("kaid_enseignant.db"));
    EXPECT_TRUE(staff.startsWith("Code:30,Nom:30,Prenom:30,Date_nais:date,")) << staff.toStdString();
    EXPECT_TRUE(staff.contains("Date_sortie:date,Jujement:20")) << staff.toStdString();
    const QString pupils = layout(store->table("kaid.db"));
    EXPECT_TRUE(pupils.startsWith("Code:20,Nom:30,Prenom:30,Date_nais:date,")) << pupils.toStdString();
    // The width of the last field is left open here; the test of leaving fields reads it from the
    // definition.
    EXPECT_TRUE(pupils.contains("Date_entree:date,Date_sotie:date,Annee_scolaire:10,Cause_sortie:"))
        << pupils.toStdString();
}

// Runs the same steps on three tables: a first row, a second with the same code that must be
// refused, and a third whose code differs only in letter case.
TEST_F(Registers, OneRowPerCodeInEachTable) {
    for (const char* table : {"ENSEIGNANT.DB", "kaid_enseignant.db", "kaid.db"}) {
        add(table, {{"Code", "A17"}, {"Nom", u("بن علي")}});
        EXPECT_THROW(add(table, {{"Code", "A17"}, {"Nom", u("سعدي")}}), store::StoreError) << table;
        add(table, {{"Code", "a17"}, {"Nom", u("سعدي")}});  // codes are compared exactly
        store::Cursor c(*store, table);
        // The rows A17 and a17; the refused one left nothing behind.
        EXPECT_EQ(c.recordCount(), 2) << table;
        ASSERT_TRUE(c.findKey({"A17"})) << table;
        // Still the first name, so the second write was turned away and did not replace the row.
        EXPECT_EQ(c.text("Nom"), u("بن علي")) << table;
    }
}

// Covers a pupil and a teacher who have not left: the leaving date is absent from the values given
// and must read as null, not as some default date.
TEST_F(Registers, LeavingFieldsStartBlankAndCutToWidth) {
    // The reason for leaving is 300 letters long, more than its column holds, and must be
    // shortened without the write being refused.
    add("kaid.db", {{"Code", "12"},
                    {"Nom", u("عمراني")},
                    {"Date_nais", QDate(2005, 3, 14)},
                    {"Annee_scolaire", "2012/2011"},
                    {"Cause_sortie", QString(300, QChar(0x0633))}});
    store::Cursor c(*store, "kaid.db");
    ASSERT_TRUE(c.findKey({"12"}));
    EXPECT_TRUE(c.isNull("Date_sotie"));
    EXPECT_EQ(c.date("Date_nais"), QDate(2005, 3, 14));
    EXPECT_EQ(c.text("Annee_scolaire"), "2012/2011");
    // Takes the width from the table's last field, so this holds only while Cause_sortie stays
    // last in the definition.
    EXPECT_EQ(c.text("Cause_sortie").size(), store->table("kaid.db").fields.last().width);
    // A row with little more than its code is accepted, even with an empty text among its values.
    add("kaid_enseignant.db", {{"Code", "T1"}, {"Jujement", ""}});
    store::Cursor s(*store, "kaid_enseignant.db");
    ASSERT_TRUE(s.findKey({"T1"}));
    EXPECT_TRUE(s.isNull("Date_sortie"));
}

}  // namespace
