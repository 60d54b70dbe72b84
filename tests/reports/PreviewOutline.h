/*
 * Runs a report in a preview window and flattens its contents tree into lines of "heading: child,
 * child".
 */
#pragma once
#include "platform/DialogSeam.h"
#include "reportlib/ReportBase.h"
#include "reports/frmPreview.h"

#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// The contents tree the preview shows for a report, as "heading: child, child" lines.
inline QStringList previewOutline(std::unique_ptr<reportlib::ReportBase> report)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    EXPECT_TRUE(preview.RunReport(std::move(report), 0));
    auto* tree = preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    EXPECT_NE(tree, nullptr);
    QStringList lines;
    // The tree check keeps a missing tree from crashing: the failed expectation is recorded and an
    // empty list is returned.
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = tree->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < top->childCount(); ++c)
            children << top->child(c)->text(0);
        // For example "Brunch: Prelude, Dance"; a heading with no children gives "Heading: ".
        lines << top->text(0) + QStringLiteral(": ") + children.join(QStringLiteral(", "));
    }
    return lines;
}
