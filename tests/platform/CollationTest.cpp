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
