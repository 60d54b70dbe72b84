/*
 * Checks two lighter ways to fill views: a grid::TextCell used as a pattern, whose withText gives
 * a table cell with the pattern's settings and its own text, and platform::fillList, which fills a
 * QListWidget with texts and optional values. Both must read like ordinary items through the item
 * and model interfaces, report later changes to their views, and stay silent when a text is set to
 * what it already holds.
 */
#include "platform/GridTextCell.h"
#include "platform/ListNavigation.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

// Cells and list entries that keep their own text (and value) read as plain ones, and a change made
// later is kept and told to the views as on a plain one; the same text again tells nobody.
TEST(LightEntries, GridCellsKeepTheirTextAndTellLaterChanges)
{
    QTableWidget table(2, 2);
    grid::TextCell number;
    number.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both cells come from one pattern; each keeps its own text and takes the pattern's right
    // alignment.
    table.setItem(0, 0, number.withText(QStringLiteral("12")));
    table.setItem(1, 0, number.withText(QStringLiteral("7")));
    QTableWidgetItem* cell = table.item(0, 0);
    EXPECT_EQ(cell->text(), QStringLiteral("12"));
    EXPECT_EQ(cell->data(Qt::EditRole).toString(), QStringLiteral("12"));
    EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(cell->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
    // The same text is no change and emits no dataChanged; each of the next two writes emits one.
    cell->setText(QStringLiteral("12"));
    EXPECT_EQ(changed.count(), 0);
    cell->setData(Qt::EditRole, QStringLiteral("15"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cell->text(), QStringLiteral("15"));
    cell->setText(QStringLiteral("16"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(table.model()->data(table.model()->index(0, 0)).toString(), QStringLiteral("16"));
    // The pattern's roles stay shared: the other copy is untouched.
    EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(table.item(1, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST(LightEntries, ListEntriesKeepTextAndValueAndTellLaterChanges)
{
    QListWidget list;
    list.addItem(QStringLiteral("old"));
    // The list already holds one entry, yet three texts leave a count of 3, so fillList replaces
    // what was there; only two values are given, so the third entry has no UserRole value.
    platform::fillList(list, {QStringLiteral("Adams, Amy"), QStringLiteral("Baker, Bo"), QStringLiteral("Cole, Cy")},
                       Qt::UserRole, {qint64(11), qint64(22)});
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Baker, Bo"));
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toLongLong(), 22);
    EXPECT_FALSE(list.item(2)->data(Qt::UserRole).isValid());
    EXPECT_EQ(list.findItems(QStringLiteral("Cole, Cy"), Qt::MatchExactly).size(), 1);
    list.setCurrentRow(2);
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Cole, Cy"));

    QSignalSpy changed(&list, &QListWidget::itemChanged);
    list.item(0)->setText(QStringLiteral("Adams, Amy"));
    EXPECT_EQ(changed.count(), 0);
    // A new text and a new value each emit itemChanged once, two in all.
    list.item(0)->setText(QStringLiteral("Abbott, Al"));
    list.item(0)->setData(Qt::UserRole, qint64(33));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), QStringLiteral("Abbott, Al"));
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toLongLong(), 33);
}
