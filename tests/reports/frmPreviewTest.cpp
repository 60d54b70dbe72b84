#include "reports/frmPreview.h"

#include "platform/DialogSeam.h"
#include "reports/CatalogueFixture.h"
#include "reports/FakeReport.h"
#include "reports/PrinterSeam.h"
#include "reports/ReportViewer.h"

#include <QAction>
#include <QPageSize>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<FakeReport> threePages()
{
    return std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"one"}}, {{"two"}}, {{"three"}}});
}

QAction* action(const frmPreview& preview, const char* name)
{
    return preview.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

TEST(frmPreview, cancelDuringALongRunSaysSoAndShowsNoPreview)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    report->runRounds = 100000;
    FakeReport* running = report.get();
    QTimer::singleShot(20, &preview, [&preview] { preview.findChild<QToolButton*>(QStringLiteral("cmdCancel"))->click(); });
    EXPECT_FALSE(preview.RunReport(std::move(report), 0));
    EXPECT_TRUE(running->stopped);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Report Canceled")});
}

TEST(frmPreview, cancelAfterTheRunClosesThePreview)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(threePages(), 0));
    preview.show();
    preview.findChild<QToolButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Report Canceled"));
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

TEST(frmPreview, aFailedRunSaysWhyAndOpensNothing)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    report->failure = QStringLiteral("No such column: Nope");
    EXPECT_FALSE(preview.RunReport(std::move(report), 0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("An unexpected error has occurred:\nNo such column: Nope"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(preview.report(), nullptr);
}

TEST(frmPreview, zoomCaptionContentsAndViewTicks)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    report->contents = {QVariantMap{{"entry", "Guests\\Smith"}, {"page", 0}}, QVariantMap{{"entry", "Guests\\Jones"}, {"page", 2}},
                        QVariantMap{{"entry", "Totals"}, {"page", 1}}};
    ASSERT_TRUE(preview.RunReport(std::move(report), 0));
    preview.show();
    EXPECT_EQ(preview.viewer().zoom(), 75);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(preview.viewer().pageCount(), 3);

    auto* contents = preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    QTreeWidgetItem* guests = contents->topLevelItem(0);
    ASSERT_EQ(guests->childCount(), 2);
    EXPECT_EQ(guests->child(1)->text(0), QStringLiteral("Jones"));
    const QRect jones = contents->visualItemRect(guests->child(1));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, jones.center());
    EXPECT_EQ(preview.viewer().currentPage(), 2);

    QAction* toolbar = action(preview, "miVToolbar");
    QAction* toc = action(preview, "miVTOC");
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(toc->isChecked());
    toolbar->trigger();
    toc->trigger();
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(preview.viewer().toolBar()->isVisible());
    EXPECT_FALSE(contents->isVisible());
    toolbar->trigger();
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(preview.viewer().toolBar()->isVisible());
}

TEST(frmPreview, envelopePaper)
{
    CatalogueFixture fixture;
    fixture.exec("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 7, 'Wedding');"
                 "INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PaperSize, PaperBin, Height, Width, "
                 "Orientation, PrinterName) VALUES (1, 1, 1, 20, 5, 5940, 13680, 1, ''),"
                 " (2, 1, 2, 256, 7, 2880, 8640, 1, ''), (3, 1, 3, 20, 7, 5940, 13680, 1, 'Gone Printer')");
    reports::FakePrinters printers;
    printers.names = {QStringLiteral("Office")};
    printers.defaultName = QStringLiteral("Office");

    {
        SCOPED_TRACE("code 20: an envelope No. 10 from the envelope bin, landscape");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 1));
        EXPECT_EQ(preview.printer().pageLayout().pageSize().id(), QPageSize::Envelope10);
        EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(preview.printer().paperSource(), QPrinter::Envelope);
        EXPECT_TRUE(dialogs.messages.empty());
    }
    {
        SCOPED_TRACE("code 256: the piece's own size");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 2));
        const QSizeF size = preview.printer().pageLayout().pageSize().size(QPageSize::Point);
        EXPECT_NEAR(size.width(), 144, 0.5);
        EXPECT_NEAR(size.height(), 432, 0.5);
        EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    }
    {
        SCOPED_TRACE("a printer that has gone: one message, the name forgotten, the default used");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 3));
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Gone Printer")));
        EXPECT_EQ(fixture.db().value(QStringLiteral("SELECT PrinterName FROM EnvelopeSetup WHERE EnvelopeID = 3")).toString(),
                  QString());
    }
    {
        SCOPED_TRACE("neither the piece's printer nor the default: stop after saying so");
        printers.defaultName = QStringLiteral("Also Gone");
        fixture.exec("UPDATE EnvelopeSetup SET PrinterName = 'Gone Printer' WHERE EnvelopeID = 3");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        EXPECT_FALSE(preview.RunReport(threePages(), 3));
        EXPECT_EQ(dialogs.messages.size(), 2u);
    }
}
