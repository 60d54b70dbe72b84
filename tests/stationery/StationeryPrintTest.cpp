// The stationery window's print command on the seeded wedding's Dinner: a place card several to
// a sheet through the real sheet report, and an invitation one to a page through the print preview.
#include "StationeryWindowSteps.h"
#include "RealReports.h"
#include "labels/NameGridModel.h"
#include "labels/PieceReport.h"
#include "names/NameConfig.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reports/frmPreview.h"
#include "rtf/GuestMerge.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/HostileDocuments.h"
#include "rtf/RtfWriter.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/StationeryListRules.h"
#include "stationery/StationeryPrintRules.h"
#include "support/PdfPictures.h"
#include "support/ModalMessageBoxes.h"
#include "support/PhotoFiles.h"
#include "support/RecordingHost.h"
#include "support/UprightMarks.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>
#include <variant>

namespace {

using testsupport::control;

const QStringList AnnaAndAl = {QStringLiteral("Anna Abbott"), QStringLiteral("Al Abbott")};

// One paragraph of text and placeholders as the designer stores it.
QString designed(std::initializer_list<std::variant<const char*, rtf::Placeholder>> parts)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    for (const auto& part : parts) {
        if (const auto* text = std::get_if<const char*>(&part))
            cursor.insertText(QString::fromUtf8(*text));
        else
            rtf::insertPlaceholder(cursor, std::get<rtf::Placeholder>(part));
    }
    return rtf::writeStored(document);
}

// "Card for <Guest's Name Here>, table <Table#>".
QString placeCard() { return designed({"Card for ", rtf::Placeholder::GuestName, ", table ", rtf::Placeholder::TableName}); }

// A photo of `photo` points, then "Card for <Guest's Name Here>".
QString photoFirstCard(QSizeF photo)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    cursor.insertImage(rtf::addPicture(*document.body, testsupport::smallPhoto(), photo));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Card for "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    return rtf::writeStored(document);
}

// A piece of three pages, each "Sheet n for <Guest's Name Here>" at its top.
QString threeSheets()
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    for (int sheet = 1; sheet <= 3; ++sheet) {
        if (sheet > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Sheet %1 for ").arg(sheet));
        rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    }
    return rtf::writeStored(document);
}

// A piece of photographs as the designer stores them, each inserted within `area` (points).
struct PhotographPiece {
    const char* what;
    QString document;
    int pictures;
};

// Four phone photographs within the invitation's text area, one after another; forty of 3 million
// pixels, one to a cell of a table four across, each within its cell.
std::vector<PhotographPiece> photographPieces()
{
    const auto inserted = [](QTextCursor& cursor, const QByteArray& file, QSizeF area) {
        const rtf::InsertedPicture picture = rtf::insertedPicture(file, area);
        EXPECT_EQ(picture.error, QString());
        cursor.insertImage(rtf::addPicture(*cursor.document(), picture.bytes, picture.points));
    };
    std::vector<PhotographPiece> pieces;
    {
        rtf::Document document;
        QTextCursor cursor(document.body.get());
        for (int photograph = 0; photograph < 4; ++photograph)
            inserted(cursor, testsupport::phonePhoto(), QSizeF(522, 612));
        pieces.push_back({"four phone photographs", rtf::writeStored(document), 4});
    }
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    QTextTable* table = cursor.insertTable(10, 4);
    for (int cell = 0; cell < 40; ++cell) {
        QTextCursor inCell = table->cellAt(cell / 4, cell % 4).firstCursorPosition();
        inserted(inCell, testsupport::smallPhoto(), QSizeF(120, 612));
    }
    pieces.push_back({"forty photographs in a table", rtf::writeStored(document), 40});
    return pieces;
}

// Dinner's place cards on a landscape Letter sheet of cards 2 across and 5 down, and its invitation
// on the "Classic" template printed one to a page; both name each invited grown-up on a row of its own.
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
        // One name a person: first and last name.
        exec(QStringLiteral("UPDATE StationerySetup SET LabelConfiguration = :options"),
             {{QStringLiteral(":options"), names::option::PerPerson | names::option::FormalNames | names::option::FirstNames |
                                               names::option::LastNames}});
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
            jobName = preview.printer().docName();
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
    std::unique_ptr<frmStationery> open(const QString& entry) { return stationerytest::openedOn(entry); }
    // The piece as the user left it on its Mail Merge tab: the names loaded, all taken away, then
    // those labelled `ticked` ticked.
    std::unique_ptr<frmStationery> openWithTicked(const QString& entry, const QStringList& ticked)
    {
        auto window = open(entry);
        auto* tabs = control<QTabWidget>(*window, QStringLiteral("tabPreview"));
        tabs->setCurrentIndex(1);
        control<QPushButton>(*window, QStringLiteral("cmdSelect(1)"))->click();
        NameGridModel& names = window->names();
        const int print = NameGridModel::columnOf(QStringLiteral("Print"));
        int done = 0;
        for (int row = 0; row < names.rowCount(); ++row)
            if (ticked.contains(names.rows()[size_t(row)].label))
                done += names.setData(names.index(row, print), Qt::Checked, Qt::CheckStateRole) ? 1 : 0;
        EXPECT_EQ(done, ticked.size());
        tabs->setCurrentIndex(0);
        return window;
    }

    // Prints the piece one to a page: the print preview's merged text and its number of pages,
    // read before the preview is closed.
    std::pair<QString, int> printedInPreview(frmStationery& window)
    {
        std::pair<QString, int> shown{QString(), 0};
        QTimer::singleShot(0, [&shown] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<frmPrintPreview*>(top); preview && preview->isVisible()) {
                    QString merged;
                    for (int copy = 0; copy < preview->pages().copyCount(); ++copy)
                        merged += preview->pages().copy(copy).toPlainText();
                    shown = {merged, preview->pages().pageCount()};
                    preview->close();
                }
        });
        window.PrintStationery();
        return shown;
    }

    // Prints the piece one to a page from the print preview into the PDF `file`: the preview's
    // page label, read before it prints.
    QString printedFromPreview(frmStationery& window, const QString& file)
    {
        return stationerytest::printedFromPreview(window, dialogs, file);
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    stationerytest::ReportMessagesAsShown reportMessages;
    qint64 cards = 0;
    qint64 invitations = 0;
    int previews = 0;
    int reportPages = 0;
    std::map<QString, QVariant> reportValues;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QString pdfError = QStringLiteral("no PDF written");
    QString jobName; // of the sheet report's preview
};

TEST_F(StationeryPrintTest, SeveralToASheetRunTheSheetReportWithTheSheetsValues)
{
    auto window = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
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
    // Its jobs carry the party, as the designer's do.
    EXPECT_EQ(jobName, QStringLiteral("Dinner Place Cards"));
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
    auto window = openWithTicked(QStringLiteral("Place Cards (Custom)"), {});
    window->PrintStationery();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(reportPages, 1);
    ASSERT_EQ(pdfError, QString());
    const QString text = pdftext::layoutText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Card for")), 1) << qPrintable(text);
    // No table, no wording of one.
    EXPECT_FALSE(text.contains(QStringLiteral("table"))) << qPrintable(text);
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

// A sheet stored before sheets running past their paper were refused: twelve cards across, or a
// top margin past the paper. Print says so and previews nothing.
TEST_F(StationeryPrintTest, AStoredSheetRunningPastItsPaperIsSaidAndNotPreviewed)
{
    const struct {
        const char* set;
        const char* said;
    } cases[] = {
        {"NumberAcross = 12", "The labels of a row of the sheet run past the right edge of its paper."},
        {"NumberAcross = 2, TopMargin = 17280",
         "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        // Rows past the bottom: five cards 12 in. apart, or twelve down.
        {"TopMargin = 720, VPitch = 17280", "The rows of labels of the sheet run past the bottom of its paper."},
        {"VPitch = 2880, NumberDown = 12", "The rows of labels of the sheet run past the bottom of its paper."},
        // Both ways at once: one sentence, nothing previewed.
        {"NumberAcross = 12, VPitch = 17280",
         "The rows of labels of the sheet run past the bottom of its paper, and the labels of a row of the sheet run past "
         "the right edge of its paper."},
    };
    auto window = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        exec(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = 900").arg(QLatin1String(c.set)));
        dialogs.messages.clear();
        window->PrintStationery();
        EXPECT_EQ(previews, 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), QLatin1String(c.said) + QStringLiteral(" Correct the sheet in Page Setup."));
    }
}

// A piece whose stored document cannot be opened is said when it is chosen and again on Print,
// which then runs neither the sheet report nor the print preview; the row keeps its bytes. The
// sheet report given such a piece refuses it with the same sentence. So for a piece of too many
// paragraphs, formatting runs in a paragraph or in all, page breaks, tables or their cells, or pages
// of huge type, which only their layout counts: on a label and on a page, each of its own number of
// pages.
TEST_F(StationeryPrintTest, APieceThatCannotBeOpenedIsSaidAndNothingPrints)
{
    const QString pagesSaid = QStringLiteral(" pages, more than the %1 a stationery document may have.")
                                  .arg(rtf::Limits()[rtf::Limit::Pages]);
    const struct {
        const char* what;
        QString document;
        QString sentence; // the whole sentence, or how one of pages ends
    } cases[] = {
        {"20,000 paragraphs", QStringLiteral("{\\rtf1 ") + QStringLiteral("word\\par\n").repeated(20000) + QLatin1Char('}'),
         rtf::refusal(rtf::Limit::Paragraphs)},
        {"a paragraph of 5,000 letters, a format each",
         QString::fromLatin1(stationerytest::formattedParagraphs(5000, 5000)), rtf::refusal(rtf::Limit::ParagraphRuns)},
        {"forty paragraphs of 1,000 letters, a format each",
         QString::fromLatin1(stationerytest::formattedParagraphs(40000, 1000)), rtf::refusal(rtf::Limit::ParagraphRuns)},
        {"paragraphs of runs, a run past the limit",
         QString::fromLatin1(stationerytest::formattedParagraphs(rtf::Limits()[rtf::Limit::Runs] + 1, 100)),
         rtf::refusal(rtf::Limit::Runs)},
        {"9,999 page breaks", QString::fromLatin1(stationerytest::pageBreaks(9999)), rtf::refusal(rtf::Limit::PageBreaks)},
        {"a page break past the limit", QString::fromLatin1(stationerytest::pageBreaks(rtf::Limits()[rtf::Limit::PageBreaks] + 1)),
         rtf::refusal(rtf::Limit::PageBreaks)},
        {"2,000 lines of 1,500-point type", QString::fromLatin1(stationerytest::linesOfType(2000, 1500)), pagesSaid},
        {"2,000 tables of a cell", QString::fromLatin1(stationerytest::tablesOf(2000, 1, 1)), rtf::refusal(rtf::Limit::Tables)},
        {"90 tables of ten by ten", QString::fromLatin1(stationerytest::tablesOf(90, 10, 10)), rtf::refusal(rtf::Limit::Cells)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID IN (:cards, :invitations)"),
             {{QStringLiteral(":doc"), test.document}, {QStringLiteral(":cards"), cards}, {QStringLiteral(":invitations"), invitations}});
        const auto said = [&test](const QString& text) {
            return test.sentence.startsWith(QLatin1Char(' '))
                       ? text.startsWith(QLatin1String("The document takes ")) && text.endsWith(test.sentence)
                       : text == test.sentence;
        };
        for (const char* entry : {"Place Cards (Custom)", "Wedding Invitations (Classic)"}) {
            SCOPED_TRACE(entry);
            dialogs.messages.clear();
            auto window = open(QLatin1String(entry));
            EXPECT_TRUE(said(dialogs.lastText())) << qPrintable(dialogs.lastText());
            const std::size_t shownOnce = dialogs.messages.size();
            int shown = 0;
            QTimer watch; // gone with this case, never closing a later test's preview
            watch.setSingleShot(true);
            QObject::connect(&watch, &QTimer::timeout, [&shown] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String("frmPrintPreview") && top->isVisible()) {
                        ++shown;
                        control<QPushButton>(*top, QStringLiteral("btnClose"))->click();
                    }
            });
            watch.start(0);
            window->PrintStationery();
            EXPECT_EQ(dialogs.messages.size(), shownOnce + 1);
            EXPECT_TRUE(said(dialogs.lastText())) << qPrintable(dialogs.lastText());
            EXPECT_EQ(previews, 0);
            EXPECT_EQ(shown, 0);
        }
        // The sheet report handed the piece itself.
        const DbRows<stationery::PieceEntry> pieces = stationery::partyPieces(wedding.db(), wedding.dinner);
        const auto card = std::find_if(pieces.rows.begin(), pieces.rows.end(),
                                       [this](const stationery::PieceEntry& piece) { return piece.stationeryId == cards; });
        const DbRow<stationery::StationerySheet> sheet = stationery::stationerySheet(wedding.db(), 900);
        ASSERT_TRUE(card != pieces.rows.end() && sheet.row);
        labels::MadeReport made = stationerytest::realReport(QStringLiteral("Stationery"));
        for (const auto& [name, value] : stationery::sheetReportProperties(*card, test.document, *sheet.row,
                                                                          wedding.db().connectionString()))
            ASSERT_EQ(reportlib::contract::setPropertyByName(made.report.get(), name, value), QString());
        const QString run = static_cast<reportlib::ReportBase*>(made.report.get())->Run();
        EXPECT_TRUE(said(run)) << qPrintable(run);
        for (const qint64 piece : {cards, invitations})
            EXPECT_EQ(wedding.db().value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :id"),
                                         {{QStringLiteral(":id"), piece}}).toString(),
                      test.document);
    }
}

TEST_F(StationeryPrintTest, OneToAPageMergesInThePrintPreview)
{
    auto window = openWithTicked(QStringLiteral("Wedding Invitations (Classic)"), AnnaAndAl);
    QString shown, title, jobName;
    QTimer::singleShot(0, [&shown, &title, &jobName] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("frmPrintPreview") && top->isVisible()) {
                shown = control<QLabel>(*top, QStringLiteral("lblPage"))->text();
                title = top->windowTitle();
                jobName = static_cast<frmPrintPreview*>(top)->jobName();
                control<QPushButton>(*top, QStringLiteral("btnClose"))->click();
            }
        }
    });
    window->PrintStationery();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(shown, QStringLiteral("Page 1 of 2"));
    // The preview names the piece it shows.
    EXPECT_EQ(title, QStringLiteral("Print Preview - Wedding Invitations (Classic)"));
    // Its jobs are named as the designer names the piece's: the party and the piece.
    EXPECT_EQ(jobName, QStringLiteral("Dinner Wedding Invitations"));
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

// Printed before its Mail Merge tab was opened, a piece merges exactly the names the tab then shows
// ticked: the rows are made again as the tab makes them, so a guest invited since they were stored
// gets a copy and rows come back ticked, while a frozen row keeps its tick.
TEST_F(StationeryPrintTest, PrintedBeforeItsNamesWereShownAPieceMergesTheNamesTheTabShows)
{
    const QStringList everybody = {QStringLiteral("Anna Abbott"), QStringLiteral("Al Abbott"), QStringLiteral("Ben Baker"),
                                   QStringLiteral("Bea Baker"),   QStringLiteral("Carl Clark"), QStringLiteral("Dan Dixon"),
                                   QStringLiteral("Dora Dixon"),  QStringLiteral("Eve Evans")};
    struct Case {
        const char* name;
        QString sinceStored;
        QStringList merged;
    };
    const Case cases[] = {
        {"a guest invited since",
         QStringLiteral("INSERT INTO GroupIDs (GroupID, Label) VALUES (90, 'Ms. Eve Evans'); "
                        "INSERT INTO GuestNames (GuestID, GroupID, \"Type\", GFName, GLName) VALUES (91, 90, 0, 'Eve', 'Evans'); "
                        "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:party, 90); "
                        "INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:party, 91, -1)"),
         everybody},
        // Eve stays invited from the case before.
        {"a frozen row left unticked", QStringLiteral("UPDATE StationeryText SET Freeze = -1 WHERE Label = 'Ben Baker'"),
         everybody.mid(0, 2) + everybody.mid(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier session left Anna and Al alone ticked.
        openWithTicked(QStringLiteral("Wedding Invitations (Classic)"), AnnaAndAl).reset();
        for (const QString& sql : c.sinceStored.split(QStringLiteral("; ")))
            exec(sql, sql.contains(QLatin1String(":party")) ? SqlParams{{QStringLiteral(":party"), wedding.dinner}} : SqlParams{});
        auto window = open(QStringLiteral("Wedding Invitations (Classic)"));
        const auto [merged, pages] = printedInPreview(*window);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        QStringList mergedNames;
        for (const QString& name : everybody)
            if (merged.contains(name))
                mergedNames << name;
        EXPECT_EQ(mergedNames, c.merged) << qPrintable(mergedNames.join(QStringLiteral(", ")));
        EXPECT_EQ(pages, c.merged.size());
        // The tab, opened now, shows those names ticked and no others.
        control<QTabWidget>(*window, QStringLiteral("tabPreview"))->setCurrentIndex(1);
        QStringList shownTicked;
        for (const QString& name : everybody)
            for (const labels::NameRow& row : window->names().rows())
                if (row.label == name && row.print)
                    shownTicked << name;
        EXPECT_EQ(shownTicked, c.merged) << qPrintable(shownTicked.join(QStringLiteral(", ")));
    }
}

// A piece saved by another word processor holds its placeholders as typed text. Read from the
// database, the window offers its Mail Merge tab and its print preview makes one copy a ticked
// name, as the sheet report does with the same document: each name where the placeholder stood.
TEST_F(StationeryPrintTest, PlaceholdersFromAnotherWordProcessorMergeOneToAPageAndSeveralToASheet)
{
    QFile libreOffice(QStringLiteral(ORV_RTF_WORDPROCESSOR "/merge.rtf"));
    ASSERT_TRUE(libreOffice.open(QIODevice::ReadOnly));
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc"), {{QStringLiteral(":doc"), QString::fromLatin1(libreOffice.readAll())}});
    const QStringList dear = {QStringLiteral("Dear Anna Abbott,"), QStringLiteral("Dear Al Abbott,")};

    auto window = openWithTicked(QStringLiteral("Wedding Invitations (Classic)"), AnnaAndAl);
    EXPECT_TRUE(control<QTabWidget>(*window, QStringLiteral("tabPreview"))->isTabEnabled(1));
    const auto [merged, pages] = printedInPreview(*window);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(pages, 2);
    for (const QString& line : dear)
        EXPECT_TRUE(merged.contains(line)) << qPrintable(merged);
    EXPECT_FALSE(merged.contains(QLatin1Char('<'))) << qPrintable(merged);

    window = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
    window->PrintStationery();
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(pdfError, QString());
    const QString text = pdftext::layoutText(pdf);
    for (const QString& line : dear)
        EXPECT_TRUE(text.contains(line)) << qPrintable(text);
    EXPECT_FALSE(text.contains(QLatin1Char('<'))) << qPrintable(text);
}

// A piece of several pages merged for three names prints each copy whole, one after another in the
// order the names are merged, each with its own name on every page and from the same place.
TEST_F(StationeryPrintTest, AMultiPagePieceMergedPrintsEachCopyWholeInOrder)
{
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = :piece"),
         {{QStringLiteral(":doc"), threeSheets()}, {QStringLiteral(":piece"), invitations}});
    auto window = openWithTicked(QStringLiteral("Wedding Invitations (Classic)"),
                                 {QStringLiteral("Anna Abbott"), QStringLiteral("Al Abbott"), QStringLiteral("Ben Baker")});
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    EXPECT_EQ(printedFromPreview(*window, merged), QStringLiteral("Page 1 of 9"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());

    const DbRows<rtf::NameRow> names = rtf::tickedNames(wedding.db(), invitations);
    ASSERT_TRUE(names.result);
    ASSERT_EQ(names.rows.size(), 3u);
    QStringList expected;
    for (const rtf::NameRow& name : names.rows)
        for (int sheet = 1; sheet <= 3; ++sheet)
            expected << QStringLiteral("Sheet %1 for %2").arg(sheet).arg(name.label);
    const std::vector<pdftext::Word> words = pdftext::words(merged);
    QStringList printed;
    for (const pdftext::Word& word : words) {
        while (printed.size() <= word.page)
            printed << QString();
        printed[word.page] += (printed[word.page].isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
    }
    EXPECT_EQ(printed, expected);
    const pdftext::Word* first = pdftext::find(words, QStringLiteral("Sheet"), 0);
    ASSERT_NE(first, nullptr);
    for (int page = 1; page < 9; ++page) {
        const pdftext::Word* sheet = pdftext::find(words, QStringLiteral("Sheet"), page);
        ASSERT_NE(sheet, nullptr) << page;
        EXPECT_NEAR(sheet->top, first->top, 0.5) << page;
        EXPECT_NEAR(sheet->left, first->left, 0.5) << page;
    }
}

// A couple sharing a last name, whose name configuration asks for the empty suffix, is stored
// without a blank at its end; merged, the name meets the punctuation after it, one to a page
// through the print preview and several to a sheet through the sheet report alike, and the name
// row keeps its text.
TEST_F(StationeryPrintTest, AMergedCouplesNamePrintsNoBlankBeforeThePunctuationAfterIt)
{
    const QString couple = QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m");
    exec(QStringLiteral("INSERT INTO GroupIDs (GroupID) VALUES (95)"));
    exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:party, 95)"), {{QStringLiteral(":party"), wedding.dinner}});
    for (const auto& [guest, type, title, first] : {std::tuple(96, 0, "Mr.", "Anders"), std::tuple(97, 1, "Mrs.", "Karin")}) {
        exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GroupID, \"Type\", GTitle, GFName, GLName) "
                            "VALUES (:guest, 95, :type, :title, :first, :last)"),
             {{QStringLiteral(":guest"), guest}, {QStringLiteral(":type"), type}, {QStringLiteral(":title"), QString::fromLatin1(title)},
              {QStringLiteral(":first"), QString::fromLatin1(first)}, {QStringLiteral(":last"), QStringLiteral("\u00c5ngstr\u00f6m")}});
        exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:party, :guest, :primary)"),
             {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":guest"), guest}, {QStringLiteral(":primary"), type == 0 ? -1 : 0}});
    }
    // One name a family, titled, as a new piece has it.
    namespace option = names::option;
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc, LabelConfiguration = :options"),
         {{QStringLiteral(":doc"), designed({"Dear ", rtf::Placeholder::GuestName, ","})},
          {QStringLiteral(":options"), option::PerFamily | option::FormalNames | option::Titles | option::FirstNames |
                                           option::OmitPartnerFirstName | option::LastNames | option::Suffixes}});
    const QString stored = couple;
    const QString dear = QStringLiteral("Dear ") + couple + QLatin1Char(',');

    // One to a page, printed from the preview.
    auto window = openWithTicked(QStringLiteral("Wedding Invitations (Classic)"), {stored});
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    EXPECT_EQ(printedFromPreview(*window, merged), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const QString invitation = pdftext::layoutText(merged);
    EXPECT_EQ(pdftext::lineWith(invitation, QStringLiteral("Dear")).trimmed(), dear) << qPrintable(invitation);

    // Several to a sheet, through the sheet report.
    window = openWithTicked(QStringLiteral("Place Cards (Custom)"), {stored});
    window->PrintStationery();
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(pdfError, QString());
    const QString card = pdftext::layoutText(pdf);
    EXPECT_EQ(pdftext::lineWith(card, QStringLiteral("Dear")).trimmed(), dear) << qPrintable(card);

    window.reset();
    for (const qint64 piece : {invitations, cards})
        EXPECT_EQ(wedding.db().value(QStringLiteral("SELECT Label FROM StationeryText WHERE StationeryID = :piece AND PartyGroupID = "
                                                    "(SELECT PartyGroupID FROM PartyDetails WHERE GroupID = 95)"),
                                     {{QStringLiteral(":piece"), piece}}).toString(),
                  stored) << "the name row keeps its text";
}

// Pieces of photographs as couples make them are shown in the stationery window and printed in
// every path: merged one to a page through the print preview, every picture on paper at 300 to
// the inch, and several to a sheet through the sheet report.
TEST_F(StationeryPrintTest, PiecesOfPhotographsShowAndPrintInEveryPath)
{
    for (const PhotographPiece& piece : photographPieces()) {
        SCOPED_TRACE(piece.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID IN (:cards, :invitations)"),
             {{QStringLiteral(":doc"), piece.document}, {QStringLiteral(":cards"), cards}, {QStringLiteral(":invitations"), invitations}});
        dialogs.messages.clear();
        auto window = openWithTicked(QStringLiteral("Wedding Invitations (Classic)"), AnnaAndAl);
        EXPECT_EQ(window->preview().toPlainText().count(QChar::ObjectReplacementCharacter), piece.pictures);
        const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
        printedFromPreview(*window, merged);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(merged);
        // Each picture at least once (a page draws the pictures beside it too, cut away).
        EXPECT_GE(images.size(), size_t(piece.pictures));
        for (const testsupport::PdfImage& image : images)
            EXPECT_GE(std::min(image.xPpi, image.yPpi), 299);

        // Photographs as large as the invitation's page run past a card: asked, and printed on Yes.
        const int previewsBefore = previews;
        auto sheet = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
        dialogs.answers = {platform::MsgAnswer::Yes};
        sheet->PrintStationery();
        EXPECT_EQ(previews, previewsBefore + 1);
        EXPECT_EQ(pdfError, QString());
        EXPECT_FALSE(testsupport::pdfImages(pdf).empty());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("The piece \"Place Cards\" runs past ")) &&
                    dialogs.lastText().contains(QStringLiteral(" pictures would not print.")))
            << qPrintable(dialogs.lastText());
    }
}

// A photograph as a phone stores it, in each of the eight orientations, inserted or stored as it
// came: upright in the stationery window on the invitation's page and on a place card, and on the
// sheet the sheet report prints.
TEST_F(StationeryPrintTest, EveryOrientationIsShownAndPrintedUprightOnAPageAndASheet)
{
    const QSizeF placed(90, 60); // 120 by 80 pixels at 96 to the inch: within a place card's text area
    const auto window = open(QStringLiteral("Place Cards (Custom)")); // each piece read again as it is chosen
    QStringList sheets; // printed, read together at the end
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray file = testsupport::markedPhoto(QSize(120, 80), orientation);
        for (const testsupport::PictureKept kept : {testsupport::PictureKept::Inserted, testsupport::PictureKept::AsItCame}) {
            SCOPED_TRACE(orientation);
            SCOPED_TRACE(testsupport::describe(kept));
            exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID IN (:cards, :invitations)"),
                 {{QStringLiteral(":doc"), rtf::writeStored(testsupport::markedPiece(file, kept, QSizeF(180, 72)))},
                  {QStringLiteral(":cards"), cards},
                  {QStringLiteral(":invitations"), invitations}});
            for (const QString& entry : {QStringLiteral("Wedding Invitations (Classic)"), QStringLiteral("Place Cards (Custom)")}) {
                SCOPED_TRACE(qPrintable(entry));
                auto* list = control<QListWidget>(*window, QStringLiteral("lstStationery"));
                list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
                const PagedTextEdit& shown = window->preview();
                const QPointF size = shown.documentToView(QPointF(placed.width(), placed.height())) - shown.documentToView({});
                testsupport::expectUpright(testsupport::pictureMarks(shown.viewport()->grab().toImage()), {size.x(), size.y()});
            }
            dialogs.messages.clear();
            const int previewsBefore = previews;
            pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(sheets.size()));
            window->PrintStationery();
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            ASSERT_EQ(previews, previewsBefore + 1);
            ASSERT_EQ(pdfError, QString());
            sheets << pdf;
        }
    }
    const std::vector<QImage> printed = testsupport::singlePages(sheets);
    ASSERT_EQ(printed.size(), size_t(sheets.size()));
    const QRect firstCard(18, 36, 252, 144); // points on the sheet
    for (size_t sheet = 0; sheet < printed.size(); ++sheet) {
        SCOPED_TRACE(testsupport::describe(sheet % 2 == 0 ? testsupport::PictureKept::Inserted : testsupport::PictureKept::AsItCame));
        SCOPED_TRACE(sheet / 2 + 1); // the orientation
        testsupport::expectUpright(testsupport::pictureMarks(printed[sheet].copy(firstCard)), placed);
    }
}

} // namespace

namespace {

// A photo filling the place card (3.5 x 2 in.) pushes the guest's name to a second page of the card,
// which the sheet never prints: Print asks in a real modal box before any preview, naming the piece
// and the lines lost. Enter takes the default, No: no preview. Yes previews the sheet. A small photo
// leaves the name on the card: nothing is asked.
TEST_F(StationeryPrintTest, ACardWhosePhotoPushesTheNameOffIsAskedBeforeThePreview)
{
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = :cards"),
         {{QStringLiteral(":doc"), photoFirstCard(QSizeF(240, 140))}, {QStringLiteral(":cards"), cards}});
    auto window = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
    testsupport::ModalMessageBoxes boxes;
    boxes.by = testsupport::ModalMessageBoxes::Answer::Enter;
    window->PrintStationery();
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(boxes.messageTexts().size(), 1);
    const QString asked = boxes.messageTexts().front();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("The piece \"Place Cards\" runs past 2 of its cards: \"Card for A")))
        << qPrintable(asked);
    EXPECT_TRUE(asked.contains(QStringLiteral("\"Card for Anna Abbott\"")) && asked.contains(QStringLiteral("\"Card for Al Abbott\"")))
        << qPrintable(asked);
    EXPECT_TRUE(asked.endsWith(QStringLiteral(" would not print.  Do you want to print anyway?"))) << qPrintable(asked);

    boxes.by = testsupport::ModalMessageBoxes::Answer::Click;
    boxes.answers = {platform::MsgAnswer::Yes};
    window->PrintStationery();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(reportPages, 1);
    EXPECT_EQ(boxes.messageTexts().size(), 2);

    exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = :cards"),
         {{QStringLiteral(":doc"), photoFirstCard(QSizeF(60, 40))}, {QStringLiteral(":cards"), cards}});
    auto fitting = openWithTicked(QStringLiteral("Place Cards (Custom)"), AnnaAndAl);
    fitting->PrintStationery();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(boxes.messageTexts().size(), 2) << "nothing asked of a card that holds its piece";
    EXPECT_TRUE(pdftext::layoutText(pdf).contains(QStringLiteral("Card for Anna Abbott")));
}

} // namespace
