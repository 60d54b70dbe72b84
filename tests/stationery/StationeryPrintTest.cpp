// The stationery window's print command on the seeded wedding's Dinner: a place card several to
// a sheet through the real sheet report, and an invitation one to a page through the print preview.
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reports/frmPreview.h"
#include "stationery/frmStationery.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using testsupport::control;

// "Card for <Guest's Name Here>, table <Table#>" as the designer stores it.
QString placeCard()
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    cursor.insertText(QStringLiteral("Card for "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertText(QStringLiteral(", table "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::TableName);
    return rtf::writeStored(document);
}

// Dinner's place cards on a landscape Letter sheet of cards 2 across and 5 down, and its invitation
// on the "Classic" template printed one to a page; Anna and Al ticked on both.
class StationeryPrintTest : public ::testing::Test {
protected:
    StationeryPrintTest()
    {
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                            "NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(900, 2880, 5040, 720, 360, 5760, 2880, 2, 5, 15840, 12240, 2)"));
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                            "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES "
                            "(:party, 7, NULL, :doc, 720, 720, 720, 720, 15840, 12240, -1, 900)"),
             {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":doc"), placeCard()}});
        cards = wedding.db().lastInsertId();
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                            "LeftMargin, RightMargin, Height, Width, MultiplePerPage) SELECT :party, 1, 1, Document, 2160, 1440, "
                            "1080, 720, 15840, 12240, 0 FROM StationeryTemplates WHERE TemplateID = 1"),
             {{QStringLiteral(":party"), wedding.dinner}});
        invitations = wedding.db().lastInsertId();
        for (const qint64 piece : {cards, invitations})
            exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Lookup, Label, Print) "
                                "SELECT :piece, GuestID, GFName, GFName || ' Abbott', -1 FROM GuestNames WHERE GFName IN ('Anna', 'Al')"),
                 {{QStringLiteral(":piece"), piece}});
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        labels::setReportMaker(stationerytest::realReport);
        labels::setPreviewShow([this](frmPreview& preview) {
            QObject* report = preview.report();
            ASSERT_NE(report, nullptr);
            ++previews;
            int pages = 0;
            QMetaObject::invokeMethod(report, "pageCount", Qt::DirectConnection, Q_RETURN_ARG(int, pages));
            reportPages = pages;
            if (auto* base = qobject_cast<reportlib::ReportBase*>(report))
                pdfError = base->writePdf(pdf);
            for (const char* name : {"StationeryID", "NumberAcross", "NumberDown", "PaperWidth", "HPitch", "Orientation", "Text"})
                reportValues[QLatin1String(name)] = report->property(name);
        });
    }
    ~StationeryPrintTest() override
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }
    std::unique_ptr<frmStationery> open(const QString& entry)
    {
        auto window = std::make_unique<frmStationery>();
        window->setEventID(1);
        window->resize(1000, 700);
        window->show();
        window->Load();
        auto* list = control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(entry, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << qPrintable(entry);
        if (!found.empty())
            list->setCurrentItem(found.front());
        return window;
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    qint64 cards = 0;
    qint64 invitations = 0;
    int previews = 0;
    int reportPages = 0;
    std::map<QString, QVariant> reportValues;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QString pdfError = QStringLiteral("no PDF written");
};

TEST_F(StationeryPrintTest, SeveralToASheetRunTheSheetReportWithTheSheetsValues)
{
    auto window = open(QStringLiteral("Place Cards (Custom)"));
    window->PrintStationery();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    ASSERT_EQ(previews, 1);
    // Two names, two across: one page.
    EXPECT_EQ(reportPages, 1);
    EXPECT_EQ(reportValues[QStringLiteral("StationeryID")].toLongLong(), cards);
    EXPECT_EQ(reportValues[QStringLiteral("NumberAcross")].toInt(), 2);
    EXPECT_EQ(reportValues[QStringLiteral("NumberDown")].toInt(), 5);
    EXPECT_EQ(reportValues[QStringLiteral("PaperWidth")].toDouble(), 12240);
    EXPECT_EQ(reportValues[QStringLiteral("HPitch")].toDouble(), 5760);
    EXPECT_EQ(reportValues[QStringLiteral("Orientation")].toInt(), 2);
    // The stored document, not the preview's.
    EXPECT_EQ(reportValues[QStringLiteral("Text")].toString(), placeCard());
    // On paper: the two cards side by side in the sheet's first row, one pitch apart.
    ASSERT_EQ(pdfError, QString());
    const auto words = pdftext::words(pdf);
    const pdftext::Word* anna = pdftext::find(words, QStringLiteral("Anna"));
    const pdftext::Word* al = pdftext::find(words, QStringLiteral("Al"));
    ASSERT_TRUE(anna && al);
    EXPECT_EQ(anna->page, 0);
    EXPECT_EQ(al->page, 0);
    EXPECT_NEAR(anna->top, al->top, 0.5);
    const pdftext::Word* cardWords[2] = {nullptr, nullptr};
    int found = 0;
    for (const pdftext::Word& word : words)
        if (word.text == QLatin1String("Card") && found < 2)
            cardWords[found++] = &word;
    ASSERT_EQ(found, 2);
    EXPECT_NEAR(std::abs(cardWords[1]->left - cardWords[0]->left), 5760 / 20.0, 0.5);
}

TEST_F(StationeryPrintTest, SeveralToASheetWithoutNamesPrintsOneCardEmptied)
{
    exec(QStringLiteral("UPDATE StationeryText SET Print = 0"));
    auto window = open(QStringLiteral("Place Cards (Custom)"));
    window->PrintStationery();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(reportPages, 1);
    ASSERT_EQ(pdfError, QString());
    const QString text = pdftext::layoutText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Card for")), 1) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Card for , table"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QLatin1Char('<'))) << qPrintable(text);
}

TEST_F(StationeryPrintTest, AMissingSheetSaysSoAndPrintsNothing)
{
    exec(QStringLiteral("DELETE FROM LabelDefinitions WHERE LabelID = 900"));
    auto window = open(QStringLiteral("Place Cards (Custom)"));
    window->PrintStationery();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The label sheet of Place Cards (Custom) no longer exists."));
}

TEST_F(StationeryPrintTest, OneToAPageMergesInThePrintPreview)
{
    auto window = open(QStringLiteral("Wedding Invitations (Classic)"));
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frmPrintPreview") && top->isVisible()) {
                shown = control<QLabel>(*top, QStringLiteral("lblPage"))->text();
                control<QPushButton>(*top, QStringLiteral("btnClose"))->click();
            }
        }
    });
    window->PrintStationery();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(shown, QStringLiteral("Page 1 of 2"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

// A piece never merged, printed before its Mail Merge tab was opened, merges the names the tab
// would show, every one ticked: one invitation a name, nothing asked.
TEST_F(StationeryPrintTest, ANewPiecePrintedBeforeItsNamesWereShownMergesThem)
{
    exec(QStringLiteral("DELETE FROM StationeryText WHERE StationeryID = :piece"), {{QStringLiteral(":piece"), invitations}});
    auto window = open(QStringLiteral("Wedding Invitations (Classic)"));
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frmPrintPreview") && top->isVisible()) {
                shown = control<QLabel>(*top, QStringLiteral("lblPage"))->text();
                control<QPushButton>(*top, QStringLiteral("btnClose"))->click();
            }
        }
    });
    window->PrintStationery();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const QVariant names = wedding.db().value(QStringLiteral("SELECT count(*) FROM StationeryText WHERE StationeryID = :piece "
                                                             "AND Print = -1"),
                                              {{QStringLiteral(":piece"), invitations}});
    EXPECT_GT(names.toInt(), 2);
    EXPECT_EQ(shown, QStringLiteral("Page 1 of %1").arg(names.toInt()));
}

} // namespace
