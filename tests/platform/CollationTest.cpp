#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/SortedInsert.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The collator's locale is given in each case, so the result does not depend on the locale the
// tests run under (ctest runs them with LC_ALL=C.UTF-8).
namespace {

QStringList sorted(QStringList texts, const QLocale& locale)
{
    platform::sortTexts(texts, platform::listCollator(locale));
    return texts;
}

} // namespace

TEST(Collation, AccentsAndLetterCaseSortWithTheirLetters)
{
    const QStringList families{QStringLiteral("Smith, John"), QStringLiteral("Ångström, Anders"),
                               QStringLiteral("adams, Amy"), QStringLiteral("Zola, Émile"),
                               QStringLiteral("Ávila, Teresa"), QStringLiteral("Baker, ")};
    const QStringList expected{QStringLiteral("adams, Amy"), QStringLiteral("Ångström, Anders"),
                               QStringLiteral("Ávila, Teresa"), QStringLiteral("Baker, "),
                               QStringLiteral("Smith, John"), QStringLiteral("Zola, Émile")};
    // The C locale names no language: the Unicode default order stands in, not character codes.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French),
                                  QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(sorted(families, locale), expected);
    }
    // The user's language decides where its own letters go: Swedish puts Å after Z.
    EXPECT_EQ(sorted({QStringLiteral("Ångström"), QStringLiteral("Smith"), QStringLiteral("Zola")},
                     QLocale(QLocale::Swedish, QLocale::Sweden)),
              (QStringList{QStringLiteral("Smith"), QStringLiteral("Zola"), QStringLiteral("Ångström")}));
}

TEST(SortedInsert, ListsAndComboBoxesTakeEachEntryInItsPlace)
{
    const platform::ListCollator english = platform::listCollator(QLocale(QLocale::English));
    QListWidget list;
    QComboBox combo;
    const QStringList arriving{QStringLiteral("Smith"), QStringLiteral("Ångström"), QStringLiteral("adams"),
                               QStringLiteral("Adams"), QStringLiteral("Zola")};
    int id = 0;
    for (const QString& text : arriving) {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, ++id);
        platform::insertSorted(list, item, english);
        platform::insertSorted(combo, text, id, english);
    }
    QStringList listed;
    QStringList offered;
    for (int i = 0; i < list.count(); ++i) {
        listed << list.item(i)->text();
        offered << combo.itemText(i);
        EXPECT_EQ(list.item(i)->data(Qt::UserRole), combo.itemData(i));
    }
    // Equal entries keep the order they came in.
    const QStringList expected{QStringLiteral("adams"), QStringLiteral("Adams"), QStringLiteral("Ångström"),
                               QStringLiteral("Smith"), QStringLiteral("Zola")};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(offered, expected);
}

// The key-based sort gives exactly the order of a sort comparing the texts, equal texts in the order
// they came: on names that trip a cheap letter order (punctuation, digits, accents, case, letters a
// language sorts apart) and on a large list in no order at all.
TEST(Collation, ComparedSortMatchesSortByKeys)
{
    QStringList tricky{QStringLiteral("Smith-Jones, Al"), QStringLiteral("Smith, Bob"), QStringLiteral("Smith Jr., Cy"),
                       QStringLiteral("smith, bob"), QStringLiteral("O'Brien, Dan"), QStringLiteral("Oakes, Eve"),
                       QStringLiteral("Van Buren, Fay"), QStringLiteral("Vance, Gus"), QStringLiteral("Émile, Hal"),
                       QStringLiteral("Emile, Ida"), QStringLiteral("emile, Ida"), QStringLiteral("Ångström, Jo"),
                       QStringLiteral("Zola, Kim"), QStringLiteral("Chávez, Lu"), QStringLiteral("Cuthbert, Mo"),
                       QStringLiteral("Hill, Ned"), QStringLiteral("Ch, Oz"), QStringLiteral("2nd Family, "),
                       QStringLiteral("_Under, Pat"), QStringLiteral("[Bracket], Q"), QStringLiteral("{Brace}, R"),
                       QStringLiteral("Smith, Bob"), QStringLiteral(""), QStringLiteral(", "), QStringLiteral("Æsir, Sol"),
                       QStringLiteral("Straße, Tom"), QStringLiteral("Strasse, Ulf"), QStringLiteral("Łukasz, Vi")};
    // A large list in no order: every text met several times in differing case and accents.
    QStringList large;
    for (int i = 0; i < 3000; ++i) {
        QString text = tricky.at((i * 7919) % tricky.size());
        if (i % 3 == 0)
            text = text.toUpper();
        text += QString::number((i * 104729) % 97);
        large << text;
    }
    struct Row {
        QString text;
        int id = 0;
    };
    for (const QStringList& texts : {tricky, large}) {
        std::vector<Row> rows;
        for (int i = 0; i < texts.size(); ++i)
            rows.push_back({texts.at(i), i});
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                      QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Czech),
                                      QLocale(QLocale::Spanish, QLocale::Spain)}) {
            SCOPED_TRACE(locale.name().toStdString());
            const platform::ListCollator collator = platform::listCollator(locale);
            std::vector<Row> byKeys = rows;
            std::vector<Row> compared = rows;
            platform::sortRowsByText(byKeys, [](const Row& row) { return row.text; }, collator);
            std::stable_sort(compared.begin(), compared.end(),
                             [&collator](const Row& a, const Row& b) { return collator.compare(a.text, b.text) < 0; });
            ASSERT_EQ(byKeys.size(), compared.size());
            for (std::size_t i = 0; i < byKeys.size(); ++i)
                ASSERT_EQ(byKeys[i].id, compared[i].id) << i << ": " << byKeys[i].text.toStdString() << " / "
                                                        << compared[i].text.toStdString();
        }
    }
}

// A query's "COLLATE LOCALE" orders as the lists do, whatever the letters: accents, other scripts,
// letters outside the basic plane, and values longer than the comparison's buffer on the stack.
TEST(Collation, QueriesSortAsTheListsDo)
{
    const QStringList names{QStringLiteral("Zoë"), QStringLiteral("Åsa"), QStringLiteral("adams"), QStringLiteral("Baker"),
                            QStringLiteral("Łukasz"), QStringLiteral("東京"), QStringLiteral("\U0001F600 smile"), QString(),
                            QStringLiteral("Émile"), QStringLiteral("Ebert"), QStringLiteral("zeta"), QString(300, QLatin1Char('m')),
                            QString(299, QLatin1Char('m')) + QStringLiteral("é"), QStringLiteral("Ölund")};
    CDBConnection db(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Names (Name TEXT)")));
    for (const QString& name : names)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Names (Name) VALUES (:name)"), {{QStringLiteral(":name"), name}}));
    const DbTable table = db.readTable(QStringLiteral("SELECT Name FROM Names ORDER BY Name COLLATE LOCALE"));
    ASSERT_TRUE(table.result);
    QStringList ordered;
    for (const QVariantList& row : table.rows)
        ordered << row.value(0).toString();
    QStringList expected = names;
    platform::sortTexts(expected);
    EXPECT_EQ(ordered, expected);
}

namespace {

int collatorSign(int compared) { return (compared > 0) - (compared < 0); }

// Names that trip an order of plain characters: case, accents, letters that are no ASCII letter
// with an accent, digits, spaces, punctuation, prefixes, the empty text (not NULL).
const QStringList hardCollationNames{QStringLiteral(""), QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a "),
                            QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("a b"), QStringLiteral("a-b"),
                            QStringLiteral("a_b"), QStringLiteral("a'b"), QStringLiteral("ab-"), QStringLiteral("b"),
                            QStringLiteral("Łukasz"), QStringLiteral("Lukasz"), QStringLiteral("Ludwig"), QStringLiteral("Øst"),
                            QStringLiteral("Ost"), QStringLiteral("Oslo"), QStringLiteral("Émile"), QStringLiteral("emile"),
                            QStringLiteral("Emile"), QStringLiteral("Ebert"), QStringLiteral("0"), QStringLiteral("9"),
                            QStringLiteral("10"), QStringLiteral("2nd"), QStringLiteral("O'Brien"), QStringLiteral("OBrien"),
                            QStringLiteral("O Brien"), QStringLiteral("Van Buren"), QStringLiteral("VanBuren"), QStringLiteral("Vance"),
                            QStringLiteral("McDonald"), QStringLiteral("Mc Donald"), QStringLiteral("Chávez"), QStringLiteral("Chavez"),
                            QStringLiteral("Cuthbert"), QStringLiteral("Hill"), QStringLiteral("Aaberg"), QStringLiteral("Zola"),
                            QStringLiteral("co-op"), QStringLiteral("coop"), QStringLiteral("co op"), QStringLiteral("~"),
                            QStringLiteral("{x}"), QStringLiteral("[x]"), QStringLiteral("`x"), QStringLiteral("!x"),
                            QStringLiteral("Smith, Bob"), QStringLiteral("Smith Jr., Cy"), QStringLiteral("Smith-Jones")};

} // namespace

// Plain ASCII names compare by weights read off the collator, never against its order: on every
// pair of hard names and on every text of up to three characters from a mixed alphabet. A
// language that sorts two letters as one (Czech "ch", Danish "aa") is left to the collator.
TEST(Collation, AsciiOrderIsTheCollatorsOrder)
{
    QStringList shortTexts{QString()};
    const QString alphabet = QStringLiteral(" -'.09aAbchHzZ_~");
    for (int length = 1; length <= 3; ++length) {
        QStringList longer;
        for (const QString& text : shortTexts)
            if (text.size() == length - 1)
                for (const QChar c : alphabet)
                    longer << text + c;
        shortTexts += longer;
    }
    // Told apart by its letter case first, a text is no longer weighed letter by letter.
    const platform::ListCollator caseSensitive(QLocale(QLocale::English), Qt::CaseSensitive);
    const struct Case {
        const char* what;
        platform::ListCollator collator;
        bool holds;
    } cases[] = {{"English", platform::listCollator(QLocale(QLocale::English, QLocale::UnitedStates)), true},
                 {"C", platform::listCollator(QLocale::c()), true},
                 {"French", platform::listCollator(QLocale(QLocale::French)), true},
                 {"Czech", platform::listCollator(QLocale(QLocale::Czech)), false},
                 {"Danish", platform::listCollator(QLocale(QLocale::Danish)), false},
                 {"English by case", caseSensitive, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::ListCollator& collator = c.collator;
        const platform::AsciiOrder& ascii = platform::AsciiOrder::of(collator);
        EXPECT_EQ(ascii.holds(), c.holds);
        const auto compared = [&](const QString& a, const QString& b) {
            return ascii.compare(a.toStdString(), b.toStdString());
        };
        for (const QString& a : hardCollationNames)
            for (const QString& b : hardCollationNames) {
                const std::optional<int> fast = compared(a, b);
                const bool plain = a.toLatin1() == a.toUtf8() && b.toLatin1() == b.toUtf8();
                EXPECT_EQ(fast.has_value(), c.holds && plain) << a.toStdString() << " / " << b.toStdString();
                if (fast) {
                    EXPECT_EQ(*fast, collatorSign(collator.compare(a, b))) << a.toStdString() << " / " << b.toStdString();
                }
            }
        // In the collator's order, each text compares to the next as the collator says.
        QStringList sortedTexts = shortTexts;
        platform::sortTexts(sortedTexts, collator);
        for (qsizetype i = 1; c.holds && i < sortedTexts.size(); ++i) {
            ASSERT_EQ(compared(sortedTexts.at(i - 1), sortedTexts.at(i)), collatorSign(collator.compare(sortedTexts.at(i - 1), sortedTexts.at(i))))
                << sortedTexts.at(i - 1).toStdString() << " / " << sortedTexts.at(i).toStdString();
        }
    }
}

// A directory of names in each language: sorted by the language's collator, each name under its
// letter, every letter one band, the bands in the language's order. Ø and Ö are one letter in
// Swedish, "Aa" is an Å in Danish and Norwegian; English, German and Turkish file Ñ under N, Ø
// under O and Š under S.
TEST(Collation, aDirectoryPrintsEachLetterOnceInTheLanguagesOrder)
{
    const QStringList names = {
        QStringLiteral("Zimmer"), QStringLiteral("Öberg"),  QStringLiteral("Aagaard"),   QStringLiteral("Šimek"),
        QStringLiteral("Olsen"),  QStringLiteral("Øberg"),  QStringLiteral("von Trapp"), QStringLiteral("Åberg"),
        QStringLiteral("Nadal"),  QStringLiteral("Østen"),  QStringLiteral("Ñandú"),     QStringLiteral("Aberg"),
        QStringLiteral("Ödman"),  QStringLiteral("Sorensen"),
    };
    struct Case {
        QLocale::Language language;
        const char* bands;
    };
    const Case cases[] = {
        {QLocale::English, "A: Aagaard Aberg Åberg / N: Nadal Ñandú / O: Öberg Øberg Ödman Olsen Østen / S: Šimek Sorensen / "
                           "V: von Trapp / Z: Zimmer"},
        {QLocale::German, "A: Aagaard Aberg Åberg / N: Nadal Ñandú / O: Öberg Øberg Ödman Olsen Østen / S: Šimek Sorensen / "
                          "V: von Trapp / Z: Zimmer"},
        {QLocale::Turkish, "A: Aagaard Aberg Åberg / N: Nadal Ñandú / O: Øberg Olsen Østen / Ö: Öberg Ödman / "
                           "S: Šimek Sorensen / V: von Trapp / Z: Zimmer"},
        {QLocale::Swedish, "A: Aagaard Aberg / N: Nadal Ñandú / O: Olsen / S: Šimek Sorensen / V: von Trapp / Z: Zimmer / "
                           "Å: Åberg / Ö: Öberg Øberg Ödman Østen"},
        {QLocale::Danish, "A: Aberg / N: Nadal Ñandú / O: Olsen / S: Šimek Sorensen / V: von Trapp / Z: Zimmer / "
                          "Ø: Øberg Öberg Ödman Østen / Å: Åberg Aagaard"},
        {QLocale::NorwegianBokmal, "A: Aberg / N: Nadal Ñandú / O: Olsen / S: Šimek Sorensen / V: von Trapp / Z: Zimmer / "
                                   "Ø: Øberg Öberg Ödman Østen / Å: Åberg Aagaard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        const platform::ListCollator collator = platform::listCollator(QLocale(c.language));
        QStringList sorted = names;
        platform::sortTexts(sorted, collator);
        platform::IndexLetters letters(collator);
        QStringList bands;
        QStringList seen;
        for (const QString& name : sorted) {
            const QString letter = letters.of(name);
            if (seen.isEmpty() || seen.last() != letter) {
                EXPECT_FALSE(seen.contains(letter)) << "band " << letter.toStdString() << " again at " << name.toStdString();
                seen << letter;
                bands << letter + QLatin1Char(':');
            }
            bands.last() += QLatin1Char(' ') + name;
        }
        EXPECT_EQ(bands.join(QStringLiteral(" / ")).toStdString(), std::string(c.bands));
    }
}

// Names by last name, then first name, then suffix, each part on its own: a last name beginning
// another comes first, though in the text "last name, first name" the comma would be passed over.
// The query's order is the same.
TEST(Collation, namesGoByLastNameThenFirstNameInListsAndQueries)
{
    const std::vector<platform::PersonName> expected = {
        {QStringLiteral("Ólafsdóttir"), QStringLiteral("Sigrún"), {}},
        {QStringLiteral("Ólafsdóttir-Straßer"), QStringLiteral("Maximiliana-Josefina"), {}},
        {QStringLiteral("Smith"), QStringLiteral("Al"), {}},
        {QStringLiteral("Smith"), QStringLiteral("Al"), QStringLiteral("Jr.")},
        {QStringLiteral("smith"), QStringLiteral("Bo"), {}},
        {QStringLiteral("Smithers"), QStringLiteral("Al"), {}},
        {QStringLiteral("Smith-Jones"), QStringLiteral("Al"), {}},
    };
    std::vector<platform::PersonName> names(expected.rbegin(), expected.rend());
    platform::sortRowsByName(names, [](const platform::PersonName& name) { return name; });
    const auto text = [](const std::vector<platform::PersonName>& list) {
        QStringList out;
        for (const platform::PersonName& name : list)
            out << QStringLiteral("%1 %2, %3").arg(name.last, name.suffix, name.first);
        return out.join(QStringLiteral(" / ")).toStdString();
    };
    EXPECT_EQ(text(names), text(expected));

    CDBConnection db(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE GuestNames (GuestID INTEGER PRIMARY KEY, GFName TEXT, GLName TEXT, GSuffix TEXT)")));
    for (auto name = expected.rbegin(); name != expected.rend(); ++name)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO GuestNames (GFName, GLName, GSuffix) VALUES (:f, :l, :s)"),
                            {{QStringLiteral(":f"), name->first}, {QStringLiteral(":l"), name->last}, {QStringLiteral(":s"), name->suffix}}));
    const DbTable read = db.statement(QStringLiteral("SELECT GLName, GFName, GSuffix FROM GuestNames AS g ORDER BY ")
                                      + platform::nameOrderBy(QStringLiteral("g")))
                             .readTable({});
    ASSERT_TRUE(read.result) << read.result.message().toStdString();
    std::vector<platform::PersonName> queried;
    for (const auto& row : read.rows)
        queried.push_back({row.at(0).toString(), row.at(1).toString(), row.at(2).toString()});
    EXPECT_EQ(text(queried), text(expected));
}

// "COLLATE LOCALE" in a query compares every pair of hard names as the lists' collator does.
TEST(Collation, QueriesCompareEveryPairAsTheCollator)
{
    CDBConnection db(QStringLiteral(":memory:"));
    DbStatement compare = db.statement(QStringLiteral("SELECT CASE WHEN :a COLLATE LOCALE < :b THEN -1 "
                                                      "WHEN :a COLLATE LOCALE = :b THEN 0 ELSE 1 END"));
    const platform::ListCollator collator = platform::listCollator();
    for (const QString& a : hardCollationNames)
        for (const QString& b : hardCollationNames) {
            const DbTable compared = compare.readTable({{QStringLiteral(":a"), a}, {QStringLiteral(":b"), b}});
            ASSERT_TRUE(compared.result) << compared.result.message().toStdString();
            EXPECT_EQ(compared.rows.at(0).at(0).toInt(), collatorSign(collator.compare(a, b))) << a.toStdString() << " / " << b.toStdString();
        }
}

// A directory's letter bands: a name comes under the letter its reader looks it up under, which
// the language decides (Ł is an L in English, a letter of its own in Polish; Å follows Z in Swedish).
TEST(Collation, eachNameComesUnderTheLetterItsReaderLooksItUpUnder)
{
    struct Case {
        QLocale::Language language;
        const char* name;
        const char* letter;
    };
    const Case cases[] = {
        {QLocale::English, "Çelik", "C"},  {QLocale::English, "Łukasz", "L"},  {QLocale::English, "Øberg", "O"},
        {QLocale::English, "åberg", "A"},  {QLocale::English, "Straße", "S"},  {QLocale::English, "de Vries", "D"},
        {QLocale::English, "Zúñiga", "Z"}, {QLocale::English, "Æthelred", "A"}, {QLocale::English, "2nd Family", "2"},
        {QLocale::English, "Жуков", "Ж"},  {QLocale::English, "", ""},           {QLocale::Swedish, "Åberg", "Å"},
        {QLocale::Swedish, "Öberg", "Ö"},  {QLocale::Swedish, "Zimmer", "Z"},   {QLocale::Danish, "Øberg", "Ø"},
        {QLocale::Polish, "Łukasz", "Ł"},  {QLocale::Spanish, "Ñandú", "Ñ"},    {QLocale::Spanish, "Nadal", "N"},
        {QLocale::Swedish, "Øberg", "Ö"},  {QLocale::Danish, "Aagaard", "Å"},   {QLocale::NorwegianBokmal, "Aagaard", "Å"},
        {QLocale::Danish, "Öberg", "Ø"},   {QLocale::English, " Smith", "S"},  {QLocale::English, "'t Hooft", "T"},
        {QLocale::English, "O'Brien", "O"}, {QLocale::German, "de la Cruz", "D"}, {QLocale::Swedish, "Ö'Berg", "Ö"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString() + " " + c.name);
        platform::IndexLetters letters(platform::listCollator(QLocale(c.language)));
        EXPECT_EQ(letters.of(QString::fromUtf8(c.name)), QString::fromUtf8(c.letter));
    }
}

// Blanks and punctuation count only where the letters are alike: a reader finds "O'Brien" beside
// "Obrien" and "de la Cruz" beside "DeLaCruz", in each language, in lists, sort keys and queries;
// between names alike in their letters the order is still fixed (the blank or mark first).
TEST(Collation, blanksAndPunctuationCountOnlyBetweenNamesAlikeInTheirLetters)
{
    struct Case {
        QLocale::Language language;
        QStringList order;
    };
    const Case cases[] = {
        {QLocale::English,
         {"De Lacey", "de la Cruz", "DeLaCruz", "De Luca", "de Vries", "Ó Briain", "O'Brien", "Obrien", "Ochs", "O'Neil", "Smith",
          "Smithers", "Smith-Jones", "Zimmer", "Åberg"}},
        {QLocale::German,
         {"De Lacey", "de la Cruz", "DeLaCruz", "De Luca", "de Vries", "Ó Briain", "O'Brien", "Obrien", "Ochs", "O'Neil", "Smith",
          "Smithers", "Smith-Jones", "Zimmer", "Åberg"}},
        {QLocale::Swedish,
         {"De Lacey", "de la Cruz", "DeLaCruz", "De Luca", "de Vries", "Ó Briain", "O'Brien", "Obrien", "Ochs", "O'Neil", "Smith",
          "Smithers", "Smith-Jones", "Zimmer", "Åberg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        const platform::ListCollator collator = platform::listCollator(QLocale(c.language));
        QStringList expected;
        for (const QString& name : c.order)
            expected << name;
        // German and English file Å under A.
        if (c.language != QLocale::Swedish)
            expected.move(expected.indexOf(QStringLiteral("Åberg")), 0);
        QStringList texts(expected.rbegin(), expected.rend());
        platform::sortTexts(texts, collator);
        EXPECT_EQ(texts, expected);

        struct Row {
            QString text;
        };
        std::vector<Row> rows;
        for (auto name = expected.rbegin(); name != expected.rend(); ++name)
            rows.push_back({*name});
        platform::sortRowsByText(rows, [](const Row& row) { return row.text; }, collator);
        QStringList byKeys;
        for (const Row& row : rows)
            byKeys << row.text;
        EXPECT_EQ(byKeys, expected);

        for (qsizetype i = 1; i < expected.size(); ++i) {
            EXPECT_EQ(collator.compare(expected.at(i - 1), expected.at(i)), -1) << expected.at(i - 1).toStdString();
            EXPECT_EQ(collator.compare(expected.at(i), expected.at(i - 1)), 1) << expected.at(i).toStdString();
        }
    }
    // Letter case alone still leaves two names equal.
    EXPECT_EQ(platform::listCollator(QLocale(QLocale::English)).compare(u"o'brien", u"O'Brien"), 0);
}

// A composed name read word by word: a first name beginning another goes first, whatever follows
// it ("Ann Smithers" before "Anna Smith"), where its letters alone would read "annsmithers".
TEST(Collation, aComposedNameReadWordByWordPutsAWordBeginningAnotherFirst)
{
    const QStringList expected{QStringLiteral("Ann Smith"), QStringLiteral("Ann Smithers"), QStringLiteral("Anna Smith"),
                               QStringLiteral("Ann-Marie Smith"), QStringLiteral("Åsa Smith")};
    for (const QLocale::Language language : {QLocale::English, QLocale::German}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        const platform::ListCollator collator = platform::listCollator(QLocale(language));
        for (qsizetype i = 1; i < expected.size(); ++i) {
            EXPECT_LT(collator.wordsSortKey(expected.at(i - 1)).compare(collator.wordsSortKey(expected.at(i))), 0)
                << expected.at(i - 1).toStdString() << " / " << expected.at(i).toStdString();
            EXPECT_GT(collator.wordsSortKey(expected.at(i)).compare(collator.wordsSortKey(expected.at(i - 1))), 0);
        }
    }
}

// Names that read the same are one: a tab, a wide space, an em space, a zero-width space or a run
// of blanks inside is the one space the name shows, blanks at the ends nothing, a name of blanks
// only the empty one; in the collator, its keys, the lists made from them and the queries alike.
TEST(Collation, namesThatReadTheSameAreOne)
{
    struct Case {
        const char* what;
        QLocale::Language language;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {"two blanks", QLocale::English, u"Work  friends"_s, u"Work friends"_s},
        {"a tab", QLocale::English, u"Van\tDyke family"_s, u"Van Dyke family"_s},
        {"an ideographic space", QLocale::English, u"Bo\u3000Berg family"_s, u"Bo Berg family"_s},
        {"an em space", QLocale::English, u"Aaron\u2003Lund Catering"_s, u"Aaron Lund Catering"_s},
        {"a zero-width space inside", QLocale::English, u"Hal\u200BIves family"_s, u"Hal Ives family"_s},
        {"a zero-width space first", QLocale::English, u"\u200BMary"_s, u"Mary"_s},
        {"blanks at the ends", QLocale::English, u" \tSmith\u3000"_s, u"Smith"_s},
        {"a tab alone", QLocale::English, u"\t"_s, QString()},
        {"a wide space alone", QLocale::English, u"\u3000"_s, QString()},
        {"German", QLocale::German, u"Müller\t\tFreunde"_s, u"Müller Freunde"_s},
        {"Danish", QLocale::Danish, u"Aagaard\u3000familie"_s, u"Aagaard familie"_s},
        {"letter case too", QLocale::English, u"work\u2003FRIENDS"_s, u"Work friends"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::ListCollator collator = platform::listCollator(QLocale(c.language));
        EXPECT_EQ(collator.compare(c.stored, c.shown), 0);
        EXPECT_EQ(collator.compare(c.shown, c.stored), 0);
        EXPECT_EQ(collator.sortKey(c.stored).bytes(), collator.sortKey(c.shown).bytes());
        // Still apart from a name that reads otherwise.
        EXPECT_NE(collator.compare(c.stored, c.shown + QStringLiteral("s")), 0);
        EXPECT_NE(collator.compare(c.stored, QStringLiteral("x") + c.shown), 0);
    }
    // Where the letters are alike, the blanks between words still count: they are no blanks at all.
    const platform::ListCollator english = platform::listCollator(QLocale(QLocale::English));
    EXPECT_NE(english.compare(u"Van\tDyke", u"VanDyke"), 0);
    EXPECT_NE(english.compare(u"Hal\u200BIves", u"HalIves"), 0);

    // The queries' plain ASCII shortcut reads spaces doubled or at an end as the collator does.
    CDBConnection db(QStringLiteral(":memory:"));
    DbStatement compare = db.statement(QStringLiteral("SELECT :a = :b COLLATE LOCALE, :a COLLATE LOCALE < :b"));
    const struct {
        QString a;
        QString b;
        int equal;
        int before;
    } pairs[] = {{u"Work  friends"_s, u"Work friends"_s, 1, 0}, {u" Smith"_s, u"Smith"_s, 1, 0}, {u"Smith  "_s, u"Smith"_s, 1, 0},
                 {u"\t"_s, u""_s, 1, 0}, {u"a  b"_s, u"a c"_s, 0, 1}};
    for (const auto& pair : pairs) {
        const DbTable row = compare.readTable({{QStringLiteral(":a"), pair.a}, {QStringLiteral(":b"), pair.b}});
        ASSERT_TRUE(row.result);
        EXPECT_EQ(row.rows.at(0).at(0).toInt(), pair.equal) << pair.a.toStdString();
        EXPECT_EQ(row.rows.at(0).at(1).toInt(), pair.before) << pair.a.toStdString();
    }
}

// A list of stored names offers each once, as stored where one twin is stored plainly; GROUP BY
// and DISTINCT over "COLLATE LOCALE" make the same groups.
TEST(Collation, aListOfStoredNamesOffersTwinsOnce)
{
    QStringList texts{u"Work\tfriends"_s, u"Bo\u3000Berg family"_s, u"Work friends"_s, u"work  friends"_s,
                      u"\t"_s, QString(u""_s), u"Zoë"_s, u"Bo Berg family"_s, u"\u200BZoë"_s};
    platform::sortDistinctTexts(texts, platform::listCollator(QLocale(QLocale::English)));
    EXPECT_EQ(texts, (QStringList{u""_s, u"Bo Berg family"_s, u"Work friends"_s, u"Zoë"_s}));

    CDBConnection db(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Families (Category TEXT COLLATE NOCASE)")));
    for (const QString& category : {u"Work\tfriends"_s, u"Work friends"_s, u"Work  Friends"_s, u"\u3000"_s, u""_s, u"Bo Berg"_s})
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Families (Category) VALUES (:c)"), {{QStringLiteral(":c"), category}}));
    const DbTable groups = db.readTable(
        QStringLiteral("SELECT count(*) FROM Families GROUP BY Category COLLATE LOCALE ORDER BY Category COLLATE LOCALE"));
    ASSERT_TRUE(groups.result);
    ASSERT_EQ(groups.rows.size(), 3u);
    EXPECT_EQ(groups.rows.at(0).at(0).toInt(), 2); // the empty one and the one of a wide space
    EXPECT_EQ(groups.rows.at(1).at(0).toInt(), 1);
    EXPECT_EQ(groups.rows.at(2).at(0).toInt(), 3);
    const QVariant found = db.value(QStringLiteral("SELECT count(*) FROM Families WHERE Category = :c COLLATE LOCALE"),
                                    {{QStringLiteral(":c"), u"Work friends"_s}});
    EXPECT_EQ(found.toInt(), 3);
}
