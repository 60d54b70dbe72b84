#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/SortedInsert.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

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
    const QCollator english = platform::listCollator(QLocale(QLocale::English));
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

// The compare-based sort gives exactly the key-based sort's order, equal texts in the order they
// came: on names that trip a cheap letter order (punctuation, digits, accents, case, letters a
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
            const QCollator collator = platform::listCollator(locale);
            std::vector<Row> byKeys = rows;
            std::vector<Row> compared = rows;
            platform::sortRowsByText(byKeys, [](const Row& row) { return row.text; }, collator);
            platform::sortRowsByTextCompared(compared, [](const Row& row) { return row.text; }, collator);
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
