// Words where the printer cannot print, through the real print dialog on the test's own queues: a
// Thank You card stored as the card was once shipped, its words from the card's very edge, two to a
// Letter sheet, names the lines a printer that cannot print within 12 points of the edge would cut,
// the first ten and a count; No leaves no job, Yes prints them as they are; a queue printing to the
// edge and a PDF file ask nothing. A report laid out to margins of 0.1 in. the same.
#include "PieceQueueFixture.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"
#include "rtf/MergeFields.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PdfPictures.h"
#include "support/PrintQueue.h"
#include "platform/CardSpace.h"
#include "platform/TextMeasure.h"
#include "platform/TextValues.h"
#include "support/WindowControls.h"

#include <QFile>
#include <QFont>
#include <QSqlQuery>
#include <QLocale>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using testsupport::ModalMessageBoxes;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

// The Thank You card as it was shipped before its words were kept off the card's edge: no margin,
// no indent, the greeting at the card's top-left corner.
const char* const EdgeThanksCard = R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\sa240 {\f0\fs26 Dear }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}{\f0\fs26 ,}\par
\pard\sa240 {\f0\fs26 Thank you so much for [the gift]. [A line about how you will use it, or what it meant to you.]}\par
\pard\sa240 {\f0\fs26 It meant a great deal to have you with us on our day.}\par
\pard {\f0\fs26\i With love,}\par
\pard {\f0\fs26 [Bride's name] & [Groom's name]}
})";

// The texts a question quotes, in order.
QStringList quoted(const QString& question)
{
    QStringList named;
    static const QRegularExpression quotedText(QStringLiteral("\"([^\"]*)\""));
    for (auto it = quotedText.globalMatch(question); it.hasNext();)
        named << it.next().captured(1);
    return named;
}

class PrinterEdgeQueueTest : public stationerytest::PieceQueueTest {
protected:
    // Dinner's Thank You Notes on the sheet of two half-page cards, as stored before.
    void storeEdgeCard()
    {
        const DbResult stored = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                           "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES (:party, "
                           "10, 11, :document, 0, 0, 0, 0, 7920, 12240, -1, 18)"),
            {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":document"), QString::fromUtf8(EdgeThanksCard)}});
        ASSERT_TRUE(stored) << qPrintable(stored.message());
    }

    // Dinner's Thank You Notes, the shipped card with a header of two words over a small picture
    // (45 x 30 pt) and a footer line, as a piece of an earlier build stores them; `atEdge` sets the
    // header's words out a quarter inch into the card's inner space, 3.6 pt from its edge. Its id.
    qint64 storeCardWithParts(bool atEdge)
    {
        exec("DELETE FROM StationerySetup WHERE StationeryTypeID = 10");
        const QString parts =
            QStringLiteral("{\\header \\pard%1 {\\f0\\fs20 Smith wedding}\\par\\pard {\\pict\\pngblip\\picwgoal900"
                           "\\pichgoal600 %2}\\par}{\\footer \\pard\\qr {\\f0\\fs18 With thanks from Ann}\\par}")
                .arg(atEdge ? QStringLiteral("\\fi-360") : QString(),
                     QString::fromLatin1(testsupport::pngOf(60, 40, Qt::darkGreen).toHex()));
        const DbResult stored = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                           "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) SELECT :party, "
                           "10, 11, replace(Document, '{\\colortbl;}', '{\\colortbl;}' || :parts), 0, 0, 0, 0, 7920, "
                           "12240, -1, 18 FROM StationeryTemplates WHERE TemplateID = 11"),
            {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":parts"), parts}});
        EXPECT_TRUE(stored) << qPrintable(stored.message());
        return wedding.db().lastInsertId();
    }
};

// The words of the sheets last read that lie within `margin` points of their sheet's edge.
QStringList wordsNearTheEdge(const PrintQueue& queue, double margin)
{
    QStringList near;
    for (const PrintQueue::SheetWord& word : queue.words())
        if (!QRectF(QPointF(), word.sheetSize).adjusted(margin, margin, -margin, -margin).contains(word.box))
            near << word.text;
    return near;
}

TEST_F(PrinterEdgeQueueTest, CardWordsWhereThePrinterCannotPrintAreNamedBeforeTheJob)
{
    // A printer whose edge (a third of an inch) is wider than the card keeps at its sides.
    const double edge = 24;
    ASSERT_GT(edge, platform::cardInnerMargins().left());
    startQueue(PrintQueue::Offer::AnySize, edge);
    if (IsSkipped())
        return;
    // Six more families, "Pat Guest1" to "Pat Guest6": ten cards, more lines than a question quotes.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
         "INSERT INTO GroupIDs (Label) SELECT 'Guest' || i FROM n");
    exec("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) "
         "SELECT GroupID, 0, 'Pat', Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9]'");
    exec("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel) "
         "SELECT :party, GroupID, 0, 'Pat ' || Label, 'Pat ' || Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9]'");
    exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) "
         "SELECT :party, g.GuestID, -1, -1 FROM GuestNames g INNER JOIN GroupIDs f ON f.GroupID = g.GroupID "
         "WHERE f.Label GLOB 'Guest[0-9]'");
    storeEdgeCard();
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        answerWith(dialogs, answer);
        printThankYouNotes();
        const QStringList said = dialogs.messageTexts();
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        const QString& question = said.front();
        // Each line once with its pages, the first ten and how many more.
        EXPECT_EQ(question.toStdString(),
                  "Pages 1-5 print words where the printer \"OrvelleTestQueue\" cannot print, within 0.33 in. of the edge "
                  "of Letter paper: \"Dear Anna and Al Abbott\" on page 1, \"Family,\" on pages 1-2, \"Thank you so much "
                  "for [the gift]. [A line about how you will use it, or what it meant to\" on pages 1-5, \"you.]\" on pages "
                  "1-5, \"It meant a great deal to have you with us on our day.\" on pages 1-5, \"With love,\" on pages 1-5, "
                  "\"[Bride's name] & [Groom's name]\" on pages 1-5, \"Dear Ben and Bea Baker,\" on page 1, \"Dear Carl "
                  "Clark\" on page 2, \"Dear Dan and Dora Dixon,\" on page 2 and 6 more would be cut off.  Do you want to "
                  "print anyway?");
        const QStringList named = quoted(question);
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
            continue;
        }
        queue.sheetsWritten();
        ASSERT_EQ(queue.sheetCount(), 5) << queue.log().toStdString();
        // Printed as they are: every line named has a word within the printer's edge on paper.
        const QStringList near = wordsNearTheEdge(queue, edge);
        for (const QString& line : named.mid(1)) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const QString& word) { return near.contains(word); }))
                << line.toStdString() << " is clear of the edge";
        }
    }
}

// The queues and the file that print the card's every word ask nothing; the file keeps every word.
TEST_F(PrinterEdgeQueueTest, APrinterThatPrintsToTheEdgeOrAFileAsksNothing)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    storeEdgeCard();
    QTemporaryDir files;
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "a PDF file" : "a queue printing to the edge");
        RealPrintDialog dialogs;
        if (toFile)
            dialogs.file = files.filePath(QStringLiteral("cards.pdf"));
        printThankYouNotes();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        if (toFile) {
            EXPECT_TRUE(QFile::exists(dialogs.file));
            continue;
        }
        queue.sheetsWritten();
        EXPECT_EQ(queue.sheetCount(), 2) << queue.log().toStdString();
        EXPECT_TRUE(queue.text().contains(QStringLiteral("Dear"))) << queue.text().toStdString();
    }
}

// "Guest List - without notes" laid out to margins of 0.1 in.: its heading and its rows' first words
// stand where the printer cannot print, and are named. At its own inch only the one category that
// runs past the right margin to 4.5 points from the edge is, and no wider margin is advised: it
// already clears the printer's edge.
TEST_F(PrinterEdgeQueueTest, AReportWithMarginsOfATenthOfAnInchIsAskedAbout)
{
    startQueue(PrintQueue::Offer::AnySize, PrintQueue::HomePrinterMargin);
    if (IsSkipped())
        return;
    const struct {
        double margin; // inches
        const char* said;
        QStringList onPaper; // words the sheets print within the printer's edge
    } cases[] = {
        {0.1,
         "Page 1 prints words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge of Letter "
         "paper: \"Anna & Ben\", \"Guest\", \"Mr. and Mrs. Abbott\", \"1 Oak Lane\", \"Springfield, IL 62701\", \"Mr. "
         "Ben Baker\", \"Mr. Carl Clark\", \"The Dixons\" would be cut off.  Widen the top and left margins to at least 0.17 "
         "in. to keep them.  Do you want to print anyway?",
         {QStringLiteral("Anna"), QStringLiteral("Guest"), QStringLiteral("Mr."), QStringLiteral("1"),
          QStringLiteral("Springfield,"), QStringLiteral("The")}},
        {1.0,
         "Page 1 prints words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge of Letter "
         "paper: \"Mom's \"Book Club\"\" would be cut off.  Do you want to print anyway?",
         {QStringLiteral("Club\"")}},
    };
    for (const auto& c : cases) {
        for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            SCOPED_TRACE(testing::Message() << c.margin << " in., " << (answer == platform::MsgAnswer::Yes ? "Yes" : "No"));
            const int before = queue.jobCount();
            RealPrintDialog dialogs;
            answerWith(dialogs, answer);
            reportlib::Report factory;
            std::unique_ptr<QObject> report =
                eventReport(factory, QStringLiteral("Guest List - without notes"), QStringLiteral("Guest List"));
            ASSERT_NE(report, nullptr);
            auto* laidOut = qobject_cast<reportlib::ReportBase*>(report.get());
            ASSERT_NE(laidOut, nullptr);
            reportlib::PageSettings& page = laidOut->page();
            page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = Length::inches(c.margin);
            frmPreview preview;
            ASSERT_TRUE(preview.RunReport(std::move(report), 0));
            preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
            const QStringList said = dialogs.messageTexts();
            EXPECT_EQ(said.join(QLatin1Char('|')).toStdString(), c.said);
            if (answer == platform::MsgAnswer::No) {
                EXPECT_EQ(queue.jobCount(), before) << "a job after No";
                continue;
            }
            queue.sheetsWritten();
            // Printed as they are.
            const QStringList near = wordsNearTheEdge(queue, PrintQueue::HomePrinterMargin);
            for (const QString& word : c.onPaper)
                EXPECT_TRUE(near.contains(word)) << word.toStdString() << " is clear of the edge";
        }
    }
}

// One step aside, on the queue that cannot print within 12 points of the edge: an envelope whose
// address is placed by hand a tenth of an inch from its edge, labels from the sheet's very edge (on
// a sheet given in millimetres too, said in millimetres, and in German, its lengths in German
// numbers), a piece one a page printed from the designer and from the merged preview: each asks
// once before the job; No leaves no job, Yes prints as asked. The cards on both sides and in
// German keep their words inside their inner space, clear of this printer's edge: nothing asked.
TEST_F(PrinterEdgeQueueTest, EveryPieceNearThePaperEdgeIsAskedAboutBeforeTheJob)
{
    startQueue(PrintQueue::Offer::AnySize, PrintQueue::HomePrinterMargin);
    if (IsSkipped())
        return;
    storeEdgeCard();
    exec("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentLeftMargin = 144, ContentTopMargin = 2160 WHERE PartyID = :party");
    exec("UPDATE LabelDefinitions SET LeftMargin = 0, TopMargin = 0 WHERE LabelID = 901");
    storePiece(73, 3, 12240, 15840, 1, 3, 0);
    exec("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TopMargin, BottomMargin, LeftMargin, "
         "RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, PaperBin) VALUES "
         "(80, :party, 1, 0, 0, 0, 0, 15840, 12240, 0, 1, 1, 0)");
    exec("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES (80, '', 'Amy Abbott', -1), "
         "(80, '', 'Ben Baker', -1)");
    auto envelopes = open<frmEnvelopes>();
    auto labels = open<frmLabels>();
    QTextDocument letter;
    QTextCursor cursor(&letter);
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    PagedTextEdit editor;
    editor.attach(&letter);
    editor.setPage(QSizeF(612, 792), QMarginsF(0, 0, 0, 0));
    // The lengths in the locale's numbers: 0.17 in. and 0.05 in., in German 0,17 in. and 0,05 in.
    const auto labelsSaid = [](const char* edge, const char* margin) {
        return QStringLiteral(
        "Pages 1-2 print words where the printer \"OrvelleTestQueue\" cannot print, within %1 in. of the edge of Letter paper: \"Ben and "
        "Bea Baker\" on page 1, \"Carl Clark\" on page 1, \"Family\" on pages 1-2, \"Dan and Dora Dixon\" on page 1, "
        "\"Anna and Al Abbott\" on page 2 would be cut off.  Set the left margin to at least %2 in. in Label Setup to keep "
        "them.  Do you want to print anyway?").arg(QLatin1String(edge), QLatin1String(margin)).toStdString();
    };
    const QLocale before;
    const struct {
        const char* name;
        std::function<void()> print;
        QString sides;
        bool german;
        std::string said;
        platform::MsgAnswer answer;
        const char* printed; // a text on the sheets after Yes
    } cases[] = {
        {"an envelope placed by hand", [&] { envelopes->PrintEnvelope(); }, {}, false,
         "Pages 1-4 print words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge of "
         "landscape Envelope #10 paper: \"Ben and Bea Baker\" on page 1, \"Carl Clark\" on page 2, \"Family\" on pages 2, "
         "4, \"Dan and Dora Dixon\" on page 3, \"Anna and Al Abbott\" on page 4 would be cut off.  Place the address with its "
         "left at least 0.17 in. from the left edge in Page Setup to keep them.  Do you want to print anyway?",
         platform::MsgAnswer::No, ""},
        {"labels from the sheet's edge", [&] { labels->PrintLabels(); }, {}, false, labelsSaid("0.17", "0.05"),
         platform::MsgAnswer::No, ""},
        {"labels in German", [&] { labels->PrintLabels(); }, {}, true, labelsSaid("0,17", "0,05"), platform::MsgAnswer::No, ""},
        {"labels on a sheet given in millimetres", [&] {
             exec("UPDATE LabelDefinitions SET UnitsOfMeasure = 1 WHERE LabelID = 901");
             labels->PrintLabels();
             exec("UPDATE LabelDefinitions SET UnitsOfMeasure = 0 WHERE LabelID = 901");
         }, {}, false,
         "Pages 1-2 print words where the printer \"OrvelleTestQueue\" cannot print, within 4.2 mm. of the edge of Letter paper: "
         "\"Ben and Bea Baker\" on page 1, \"Carl Clark\" on page 1, \"Family\" on pages 1-2, \"Dan and Dora Dixon\" on page 1, "
         "\"Anna and Al Abbott\" on page 2 would be cut off.  Set the left margin to at least 1.1 mm. in Label Setup to keep "
         "them.  Do you want to print anyway?",
         platform::MsgAnswer::No, ""},
        {"the designer's Print", [] {
             frmStationeryDesign designer;
             designer.load(73, 3, 0, QStringLiteral("Dinner"));
             designer.runCommand(QStringLiteral("btnPrint"));
         }, {}, false,
         "Page 1 prints words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge of Letter "
         "paper: \"Line 1\", \"Line 2\", \"Line 3\" would be cut off.  Widen the top and left margins to at least 0.17 in. in "
         "Page Setup to keep them.  Do you want to print anyway?",
         platform::MsgAnswer::No, ""},
        {"the merged preview's Print", [&] {
             frmPrintPreview preview;
             preview.setPieceName(QStringLiteral("Letter"));
             if (preview.prepare(editor, 80, true))
                 preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
         }, {}, false,
         "Pages 1-2 print words where the printer \"OrvelleTestQueue\" cannot print, within 0.17 in. of the edge of Letter paper: \"Dear Amy "
         "Abbott\" on page 1, \"Dear Ben Baker\" on page 2 would be cut off.  Widen the top and left margins to at least 0.17 "
         "in. in Page Setup to keep them.  Do you want to print anyway?",
         platform::MsgAnswer::Yes, "Dear Ben Baker"},
        // The card keeps its words its inner space (0.3 in. and more) from its edges, clear of this
        // printer's: nothing to ask, however the card was stored.
        {"the cards on both sides", [this] { printThankYouNotes(); }, QStringLiteral("duplexLong"), false, "",
         platform::MsgAnswer::Yes, "Dear"},
        {"the cards in German", [this] { printThankYouNotes(); }, {}, true, "", platform::MsgAnswer::Yes, "Müller"},
    };
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE GuestNames SET GLName = 'Müller' WHERE GLName = 'Abbott'")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int jobs = queue.jobCount();
        RealPrintDialog dialogs;
        answerWith(dialogs, c.answer);
        dialogs.sides = c.sides;
        if (c.german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        c.print();
        QLocale::setDefault(before);
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), c.said);
        if (c.answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), jobs) << "a job after No";
            continue;
        }
        queue.sheetsWritten();
        EXPECT_TRUE(queue.text().contains(QString::fromUtf8(c.printed))) << queue.text().toStdString();
        if (!c.sides.isEmpty()) {
            EXPECT_EQ(queue.lastJobAttributes()[QStringLiteral("sides")].toStdString(), "two-sided-long-edge");
        }
    }
}

// A queue whose printer keeps the edges of the paper as it feeds clear by 6, 6, 12 and 36 points
// (left, top, right, bottom), the #10 envelopes printed landscape, their addresses placed by hand
// 20 points from the left edge, then with the longest ending 20 points from the right edge: the
// question names exactly the lines that have a word where the printer cannot print on the sheet
// it writes, and says which margin would keep them; where none has, nothing is asked.
TEST_F(PrinterEdgeQueueTest, EachEdgeOfALandscapeSheetIsJudgedByItsOwnMargin)
{
    const QMarginsF uneven(6, 6, 12, 36);
    startQueue(PrintQueue::Offer::AnySize, uneven);
    if (IsSkipped())
        return;
    auto envelopes = open<frmEnvelopes>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    double longest = 0;
    QStringList lines;
    const DbRows<QString> labels = wedding.db().readRows(QStringLiteral("SELECT Label FROM EnvelopeText WHERE Print = -1"), {},
                                                         [](const QSqlQuery& row) { return row.value(0).toString(); });
    for (const QString& label : labels.rows) {
        const QString printed = text::printedLines(label);
        longest = std::max(longest, platform::textWidth(printed, font).toPoints());
        lines << printed.split(QLatin1Char('\n'));
    }
    ASSERT_FALSE(lines.isEmpty());
    const struct {
        const char* name;
        double left; // points
    } cases[] = {{"20 points from the left", 20}, {"20 points from the right", 684 - 20 - longest}};
    int named = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET FontName = 'Arial', FontSize = 8, ContentPosition = 1, "
                            "ContentTopMargin = 2160, ContentLeftMargin = %1 WHERE PartyID = :party")
                 .arg(std::round(c.left * 20))
                 .toUtf8()
                 .constData());
        envelopes->Load();
        RealPrintDialog dialogs;
        answerWith(dialogs, platform::MsgAnswer::Yes);
        envelopes->PrintEnvelope();
        const QStringList said = dialogs.messageTexts();
        ASSERT_LE(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        const QStringList quotedLines = quoted(said.value(0));
        named += int(quotedLines.size());
        queue.sheetsWritten();
        // Where the printer cannot print on each sheet as it feeds.
        QStringList lost;
        for (const PrintQueue::SheetWord& word : queue.words())
            if (!QRectF(QPointF(), word.sheetSize).marginsRemoved(uneven).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                lost << word.text;
        for (const QString& line : lines) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const bool onPaperLost = std::any_of(words.begin(), words.end(), [&](const QString& word) { return lost.contains(word); });
            EXPECT_EQ(quotedLines.contains(line.trimmed()), onPaperLost) << line.toStdString() << " in: " << said.value(0).toStdString();
        }
        if (!quotedLines.isEmpty()) {
            EXPECT_TRUE(said.front().endsWith(QStringLiteral("would be cut off.  Place the address with its left at least 0.5 in. "
                                                             "from the left edge in Page Setup to keep them.  Do you want to "
                                                             "print anyway?")))
                << said.front().toStdString();
        }
    }
    EXPECT_GT(named, 0) << "the table holds lines lost";
}

// Where a card's header and footer printed, card by card (612 points wide and `cardHeight` high,
// stacked on the sheet, or one a sheet turned to landscape): each within the card's inner space,
// the header above the greeting and the footer below the card's last line. How many cards printed
// them.
int cardsWithPartsInside(const PrintQueue& queue, double cardHeight)
{
    struct Card {
        QRectF header, greeting, lastLine, footer;
    };
    std::map<std::pair<int, int>, Card> cards;
    for (const PrintQueue::SheetWord& word : queue.words()) {
        // A landscape sheet reads as it was fed, its page turned a quarter: the card's top at its left.
        const bool turned = word.sheetSize.width() < word.sheetSize.height() && cardHeight < 612 && word.sheetSize.height() < 700;
        const QRectF read = turned ? QRectF(612 - word.box.bottom(), word.box.left(), word.box.height(), word.box.width()) : word.box;
        const int card = int(read.center().y() / cardHeight);
        Card& on = cards[{word.sheet, card}];
        const QRectF box = read.translated(0, -card * cardHeight);
        if (word.text == QLatin1String("Smith") || word.text == QLatin1String("wedding"))
            on.header |= box;
        else if (word.text == QLatin1String("Dear"))
            on.greeting |= box;
        else if (word.text == QLatin1String("name]"))
            on.lastLine |= box;
        else if (word.text == QLatin1String("thanks") || word.text == QLatin1String("Ann"))
            on.footer |= box;
    }
    int whole = 0;
    for (const auto& [where, card] : cards) {
        SCOPED_TRACE(QStringLiteral("sheet %1, card %2").arg(where.first + 1).arg(where.second + 1).toStdString());
        if (card.header.isNull() || card.footer.isNull())
            continue;
        const QRectF inside = QRectF(0, 0, 612, cardHeight).adjusted(21.1, 21.1, -21.1, -21.1);
        EXPECT_TRUE(inside.contains(card.header)) << card.header.top() << " " << card.header.left();
        EXPECT_TRUE(inside.contains(card.footer)) << card.footer.bottom() << " " << card.footer.right();
        EXPECT_LE(card.header.bottom(), card.greeting.top()) << "the header over the greeting";
        EXPECT_LE(card.lastLine.bottom(), card.footer.top()) << "the footer over the card's last line";
        ++whole;
    }
    return whole;
}

// A card's header and footer, with the header's picture, print inside the card wherever the card
// prints (the sheet, the designer's Print, the merged preview) and nothing is asked; the header's
// words set out into the card's inner space where the printer cannot print are named before the
// job like the card's own words, and No leaves no job.
TEST_F(PrinterEdgeQueueTest, ACardsHeaderAndFooterPrintInsideItAndAreJudgedAtThePrintersEdge)
{
    startQueue(PrintQueue::Offer::AnySize, PrintQueue::HomePrinterMargin);
    if (IsSkipped())
        return;
    const auto designerPrint = [this](qint64 id) {
        frmStationeryDesign designer;
        designer.load(id, 10, 0, QStringLiteral("Dinner"));
        designer.show();
        designer.runCommand(QStringLiteral("btnPrint"));
        designer.close();
    };
    const auto previewPrint = [this](qint64 id) {
        // Four names ticked in Mail Merge.
        const DbResult named = wedding.db().exec(
            QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES (:id, '', 'Amy Abbott', "
                           "-1), (:id, '', 'Ben Baker', -1), (:id, '', 'Carl Clark', -1), (:id, '', 'Dan Dixon', -1)"),
            {{QStringLiteral(":id"), id}});
        ASSERT_TRUE(named) << qPrintable(named.message());
        frmStationeryDesign designer;
        designer.load(id, 10, 0, QStringLiteral("Dinner"));
        frmPrintPreview preview;
        preview.setPieceName(QStringLiteral("Thank You"));
        ASSERT_TRUE(preview.prepare(designer.editor(), id, true));
        preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        designer.close();
    };
    const struct {
        const char* name;
        std::function<void(qint64)> print;
        int sheets;
        int cards;
        double cardHeight;
    } doors[] = {
        {"the stationery window's sheet", [this](qint64) { printThankYouNotes(); }, 2, 4, 396},
        {"the designer's Print", designerPrint, 1, 1, 396},
        {"the merged preview", previewPrint, 4, 4, 396},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.name);
        {
            SCOPED_TRACE("inside the card");
            const qint64 id = storeCardWithParts(false);
            RealPrintDialog dialogs;
            door.print(id);
            EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
            queue.sheetsWritten();
            ASSERT_EQ(queue.sheetCount(), door.sheets) << queue.log().toStdString();
            EXPECT_EQ(cardsWithPartsInside(queue, door.cardHeight), door.cards);
            EXPECT_EQ(queue.pictureCount(), door.cards) << "the header's picture on every card";
        }
        {
            SCOPED_TRACE("the header's words at the printer's edge");
            const qint64 id = storeCardWithParts(true);
            const int before = queue.jobCount();
            RealPrintDialog dialogs;
            answerWith(dialogs, platform::MsgAnswer::No);
            door.print(id);
            const QStringList said = dialogs.messageTexts();
            ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(quoted(said.front()).contains(QStringLiteral("Smith wedding"))) << said.front().toStdString();
            EXPECT_FALSE(quoted(said.front()).contains(QStringLiteral("With thanks from Ann"))) << said.front().toStdString();
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
        }
    }
}

} // namespace
