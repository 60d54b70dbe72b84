// The names' keys order exactly as the names compare: every list, report and query sorts by keys
// made once a name, so that a key ordering one pair otherwise than compareNames would put that pair
// out of the one order. Held on the names of the order tests (prefixes, punctuation, blanks,
// accents, letter case, letters a language sorts apart, names alike but for case), combined into
// several hundred persons, in every language the order tests read them in.
#include "platform/CDBConnection.h"
#include "platform/Collation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// The last names of the order tests: the families list, the reading order of every list, report
// and merge, the directory's letters, the families of one name.
const char* const lastNames[] = {
    "Aberg", "Åberg", "Aagaard", "Adams", "adams", "Ångström", "Ávila", "Bäcker", "Baker", "Brontë", "Celik", "Çelik", "Chávez",
    "Chavez", "Ch", "Cuthbert", "de la Cruz", "DeLaCruz", "De Luca", "de la Torre", "de Vries", "Dubois", "Ebert", "Éluard",
    "Émile", "Emile", "emile", "Hill", "Łukasz", "Lukasz", "Lund", "Nadal", "Ñandú", "Øberg", "Öberg", "O'Brien", "Obrien",
    "OBrien", "O Brien", "Ödman", "Ólafsdóttir", "Ólafsdóttir-Straßer", "Olsen", "O'Neil", "Østen", "Šimek", "Smith",
    "smith", "SMITH", "Smithers", "Smith-Jones", "Smith Jones", "Sorensen", "Strasse", "Straße", "'t Hooft", "Van Buren",
    "VanBuren", "Vance", "von Trapp", "Zeller", "Zimmer", "Zola", "Zúñiga", "Æsir", "Æthelred", "Жуков", "東京",
    "2nd Family", "10", "9", "_Under", "[Bracket]", "{Brace}", "co-op", "coop", "co op", "~", "-", "", " Smith ",
    "Quarry", "Quarry\u00A0", "\tQuarry", "\u3000Quarry\u3000", "Quarry\u202F\u2003", "\u1680Quarry \u205F",
};
const char* const firstNames[] = {"Ann", "Anna", "ann", " Ann", "Åsa", "Al", "Zed", "Zoë", "Émile", "adam", "Bob", "Mary-Jo", "Mary Jo", "",
                                  "Ann\u00A0", "\tAnn\t", "\u3000Anna"};
const char* const suffixes[] = {"", "Jr.", "jr", "III", " Jr. "};

struct Person {
    platform::PersonName name;
    int id = 0;
};

// Every last name with every first name, a suffix in turn, each in twice to show that names
// alike keep the order they came in.
std::vector<Person> orderTestPersons()
{
    std::vector<Person> persons;
    int id = 0;
    for (const char* last : lastNames)
        for (const char* first : firstNames) {
            const char* suffix = suffixes[std::size_t(id) % std::size(suffixes)];
            persons.push_back({{QString::fromUtf8(last), QString::fromUtf8(first), QString::fromUtf8(suffix)}, id++});
        }
    // Shuffled, then a few names again further on.
    std::vector<Person> shuffled;
    for (std::size_t i = 0; i < persons.size(); ++i)
        shuffled.push_back(persons[(i * 7919) % persons.size()]);
    for (std::size_t i = 0; i < persons.size(); i += 37)
        shuffled.push_back({persons[i].name, id++});
    return shuffled;
}

// Every language the order tests sort in; the C locale sorts as English.
const QLocale languages[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(), QLocale(QLocale::French),
                             QLocale(QLocale::German),  QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Danish),
                             QLocale(QLocale::NorwegianBokmal), QLocale(QLocale::Turkish), QLocale(QLocale::Czech),
                             QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::Polish)};

std::string ids(const std::vector<Person>& persons)
{
    std::string text;
    for (const Person& person : persons)
        text += std::to_string(person.id) + ' ';
    return text;
}

std::string shown(const platform::PersonName& name)
{
    return QStringLiteral("[%1|%2|%3]").arg(name.last, name.first, name.suffix).toStdString();
}

int sign(int compared) { return (compared > 0) - (compared < 0); }

} // namespace

// The keyed sort gives the very order of a sort comparing the names with compareNames, equal names
// in the order they came; neighbours' keys compare as their names do.
TEST(NameKeys, sortByKeysIsTheOrderOfCompareNamesInEveryLanguage)
{
    std::vector<Person> persons = orderTestPersons();
    ASSERT_GT(persons.size(), 1000u);
    // A partner's text after most names (the rest a families-list entry is ordered by last): keyed
    // only where the names before it are alike, it must order those as the whole key would.
    const char* const rests[] = {"", "Mary", "mary", "Mary Jones", " \u00c5sa ", "", "Bob", "\u00a0Bob", "Dr. Smith"};
    for (Person& person : persons)
        person.name.rest = QString::fromUtf8(rests[std::size_t(person.id) % std::size(rests)]);
    for (const QLocale& language : languages) {
        SCOPED_TRACE(language.name().toStdString());
        const platform::ListCollator collator = platform::listCollator(language);
        std::vector<Person> compared = persons;
        std::stable_sort(compared.begin(), compared.end(), [&collator](const Person& a, const Person& b) {
            return platform::compareNames(collator, a.name, b.name) < 0;
        });
        std::vector<Person> keyed = persons;
        platform::sortRowsByName(keyed, [](const Person& person) -> const platform::PersonName& { return person.name; }, collator);
        ASSERT_EQ(ids(keyed), ids(compared));
        for (std::size_t i = 1; i < keyed.size(); ++i) {
            const platform::PersonName& a = keyed[i - 1].name;
            const platform::PersonName& b = keyed[i].name;
            ASSERT_EQ(sign(platform::nameKey(collator, a).compare(platform::nameKey(collator, b))),
                      platform::compareNames(collator, a, b))
                << shown(a) << " " << shown(b);
        }
    }
}

// Each text's key against every other's, as the collator compares the two texts: the part keys a
// name's key is made of, the keys the lists of texts sort by, the keys of names read word by word.
TEST(NameKeys, everyPairOfTextsComparesByKeysAsByTheCollator)
{
    QStringList texts;
    for (const char* last : lastNames)
        texts << QString::fromUtf8(last);
    for (const char* first : firstNames)
        texts << QString::fromUtf8(first);
    texts << QStringLiteral(" ") << QStringLiteral("a b") << QStringLiteral("a_b") << QStringLiteral("ab-")
          << QStringLiteral("Ann Smith") << QStringLiteral("Anna Smith") << QString(300, QLatin1Char('m'));
    for (const QLocale& language : languages) {
        SCOPED_TRACE(language.name().toStdString());
        const platform::ListCollator collator = platform::listCollator(language);
        std::vector<std::string> keys;
        for (const QString& text : std::as_const(texts)) {
            std::string key;
            collator.appendKey(key, text);
            keys.push_back(key);
            EXPECT_EQ(collator.sortKey(text).bytes(), key);
        }
        for (qsizetype a = 0; a < texts.size(); ++a)
            for (qsizetype b = 0; b < texts.size(); ++b)
                ASSERT_EQ(sign(keys[std::size_t(a)].compare(keys[std::size_t(b)])), collator.compare(texts[a], texts[b]))
                    << texts[a].toStdString() << " / " << texts[b].toStdString();
        QStringList sorted = texts;
        platform::sortTexts(sorted, collator);
        QStringList compared = texts;
        std::stable_sort(compared.begin(), compared.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        EXPECT_EQ(sorted, compared);
    }
}

// In SQL, "ORDER BY" the names' key gives the order of the three parts each "COLLATE LOCALE" and of
// the lists, a NULL part before an empty one, in the language the connection was opened in.
TEST(NameKeys, queriesOrderByKeysAsByTheCollationAndAsTheLists)
{
    const std::vector<Person> persons = orderTestPersons();
    const QLocale previous;
    for (const QLocale& language : languages) {
        SCOPED_TRACE(language.name().toStdString());
        QLocale::setDefault(language);
        CDBConnection db(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE GuestNames (GuestID INTEGER PRIMARY KEY, GFName TEXT, GLName TEXT, GSuffix TEXT)")));
        DbTransaction writing(db);
        for (const Person& person : persons) {
            // Now and then a NULL in place of an empty part.
            const auto value = [&person](const QString& part) { return part.isEmpty() && person.id % 2 ? QVariant() : QVariant(part); };
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GFName, GLName, GSuffix) VALUES (:id, :f, :l, :s)"),
                                {{QStringLiteral(":id"), person.id}, {QStringLiteral(":f"), value(person.name.first)},
                                 {QStringLiteral(":l"), value(person.name.last)}, {QStringLiteral(":s"), value(person.name.suffix)}}));
        }
        ASSERT_TRUE(writing.commit());
        const auto order = [&db](const QString& orderBy) {
            std::vector<Person> read;
            const DbTable table = db.readTable(QStringLiteral("SELECT GuestID FROM GuestNames AS g ORDER BY ") + orderBy + QStringLiteral(", g.rowid"));
            EXPECT_TRUE(table.result) << table.result.message().toStdString();
            for (const QVariantList& row : table.rows)
                read.push_back({{}, row.at(0).toInt()});
            return ids(read);
        };
        const std::string keyed = order(platform::nameOrderBy(QStringLiteral("g")));
        EXPECT_EQ(keyed, order(QStringLiteral("trim(g.GLName) COLLATE LOCALE, trim(g.GFName) COLLATE LOCALE, trim(g.GSuffix) COLLATE LOCALE")));
        // The lists hold no NULL: an empty part.
        const std::string withoutNulls = order(QStringLiteral("%1(trim(ifnull(g.GLName, '')), trim(ifnull(g.GFName, '')), "
                                                              "trim(ifnull(g.GSuffix, '')))")
                                                   .arg(QLatin1String(platform::NameKeyFunction)));
        std::vector<Person> listed = persons;
        std::sort(listed.begin(), listed.end(), [](const Person& a, const Person& b) { return a.id < b.id; });
        platform::sortRowsByName(listed, [](const Person& person) -> const platform::PersonName& { return person.name; });
        EXPECT_EQ(withoutNulls, ids(listed));
    }
    QLocale::setDefault(previous);
}

// SQL's trim() and the keys take the same blanks off a text's ends, every kind of them
// (text::isBlank), where SQLite's own trim() takes the space alone; inside a text they stay.
TEST(NameKeys, sqlTrimTakesEveryKindOfBlankAsTheKeysDo)
{
    CDBConnection db(QStringLiteral(":memory:"));
    const char* const texts[] = {"Quarry", " Quarry ", "Quarry\u00A0", "\tQuarry\n", "\u3000Quarry\u3000", "\u2000\u200AQuarry\u202F",
                                 "\u205F\u1680Quarry\u0085", "\u2028Quarry\u2029", "\u00A0", "\t \u3000", "Ann\u00A0Marie",
                                 "\u00A0Ann\tMarie\u00A0", "", "\u200BQuarry\uFEFF", "Łukasz\u00A0", "\u00A0東京"};
    const auto one = [&db](const char* sql, const QVariant& text) {
        return db.value(QString::fromLatin1(sql), {{QStringLiteral(":t"), text}});
    };
    for (const char* text : texts) {
        const QString value = QString::fromUtf8(text);
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(one("SELECT trim(:t)", value).toString(), value.trimmed());
        EXPECT_EQ(one("SELECT NAMEKEY(:t) = NAMEKEY(trim(:t))", value).toInt(), 1);
        std::string key;
        platform::listCollator().appendKey(key, QStringView(value).trimmed());
        EXPECT_EQ(one("SELECT NAMEKEY(:t)", value).toByteArray().toStdString(), key);
    }
    // Zero-width characters are no blanks: they stay, as QString::trimmed keeps them.
    EXPECT_EQ(one("SELECT length(trim(:t))", QString::fromUtf8("\u200BQuarry\uFEFF")).toInt(), 8);
    EXPECT_TRUE(one("SELECT trim(:t) IS NULL", QVariant()).toBool());
    EXPECT_EQ(db.value(QStringLiteral("SELECT trim(12)")).toString(), QStringLiteral("12"));
}
