// The question's advice followed as written: on a queue whose printer cannot print within half an
// inch of the paper's edge, a card sheet and a label sheet placed at the paper's corner, an envelope
// whose address is placed by hand low, and a report laid out to margins of a tenth of an inch are
// each asked about; the length the advice names is set where it names it, and the same print then
// asks nothing and prints every word where the printer prints. A full-width sheet, which no margin
// keeps, gets no advice.
#include "PieceQueueFixture.h"
#include "ThanksCardSteps.h"
#include "platform/CardSpace.h"
#include "stationery/frmPrintPreview.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"
#include "names/NameConfig.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"

#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using stationerytest::PieceQueueTest;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

constexpr double Clear = 36; // points the printer keeps clear all round

class AdviceFollowedQueueTest : public PieceQueueTest {
protected:
    // The words of the sheets last written that stand where the printer cannot print.
    QStringList wordsAtTheEdge() const
    {
        QStringList near;
        for (const PrintQueue::SheetWord& word : queue.words())
            if (!QRectF(QPointF(), word.sheetSize).adjusted(Clear - 0.5, Clear - 0.5, 0.5 - Clear, 0.5 - Clear).contains(word.box))
                near << word.text;
        return near;
    }
    // A sheet of 3.5 x 2 in. cards from the paper's corner, `across` by `down` on paper of `width`
    // by `height` twips turned as `orientation` says, and the Dinner's place cards set on it, a
    // card a guest.
    void setPlaceCardsOnSheet(int labelId, int across, int down, int width, int height, int orientation)
    {
        ASSERT_TRUE(wedding.db().exec(
            QStringLiteral("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, LabelHeight, "
                           "LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, "
                           "Orientation, PaperSize, UnitsOfMeasure) SELECT :label, MIN(ManufacturerID), 0, 'Cards', 2880, "
                           "5040, 0, 0, 5040, 2880, :across, :down, :height, :width, :orientation, 1, 0 FROM LabelManufacturers"),
            {{QStringLiteral(":label"), labelId},
             {QStringLiteral(":across"), across},
             {QStringLiteral(":down"), down},
             {QStringLiteral(":height"), height},
             {QStringLiteral(":width"), width},
             {QStringLiteral(":orientation"), orientation}}));
        const QString card = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 Card for <Guest's Name Here>\\par }");
        ASSERT_TRUE(wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, "
                           "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, LabelConfiguration) VALUES "
                           "(:party, 7, :document, 0, 0, 0, 0, :height, :width, -1, :label, :options)"),
            {{QStringLiteral(":party"), wedding.dinner},
             {QStringLiteral(":document"), card},
             {QStringLiteral(":height"), height},
             {QStringLiteral(":width"), width},
             {QStringLiteral(":label"), labelId},
             {QStringLiteral(":options"), names::option::PerPerson | names::option::FormalNames | names::option::FirstNames |
                                              names::option::LastNames}}));
    }
    // The place cards printed from the stationery window.
    void printPlaceCards()
    {
        auto window = open<frmStationery>();
        auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(QStringLiteral("Place Cards"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        window->PrintStationery();
    }
    // Prints with `print`, answering No; the question asked, if any.
    QString asked(const std::function<void()>& print)
    {
        RealPrintDialog dialogs;
        answerWith(dialogs, platform::MsgAnswer::No);
        print();
        return dialogs.messageTexts().join(QLatin1Char('|'));
    }
};

// The lengths the advice names, in inches, by what it sets ("top margin", "left margin", "its top").
std::map<QString, double> advisedInches(const QString& question)
{
    std::map<QString, double> advised;
    const QRegularExpression length(QStringLiteral("(top margin|left margin|its top|its left) (?:to )?at (?:least|most) ([0-9.]+) in\\."));
    for (auto found = length.globalMatch(question); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        advised[match.captured(1)] = match.captured(2).toDouble();
    }
    return advised;
}

// The page's margins the advice widens ("top", "left"), each to the length it names, in inches.
std::map<QString, double> widenedInches(const QString& question)
{
    std::map<QString, double> widened;
    const QRegularExpression margins(QStringLiteral("the ([a-z, ]+?) margins? to at least ([0-9.]+) in\\."));
    const QRegularExpression edge(QStringLiteral("top|bottom|left|right"));
    for (auto found = margins.globalMatch(question); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        for (auto named = edge.globalMatch(match.captured(1)); named.hasNext();)
            widened[named.next().captured()] = match.captured(2).toDouble();
    }
    return widened;
}

TEST_F(AdviceFollowedQueueTest, EachPieceFollowingTheAdvicePrintsEveryWordWithNothingAsked)
{
    startQueue(PrintQueue::Offer::AnySize, Clear);
    if (IsSkipped())
        return;
    // A card sheet of two across and three down from the paper's corner, a card a guest.
    setPlaceCardsOnSheet(904, 2, 3, 12240, 15840, 1);
    const auto printCards = [this] { printPlaceCards(); };
    // The label sheet from the paper's corner too.
    exec("UPDATE LabelDefinitions SET TopMargin = 0, LeftMargin = 0 WHERE LabelID = 901");
    auto labels = open<frmLabels>();
    exec("UPDATE EnvelopeSetup SET FontName = 'Arial', FontSize = 10, ReturnAddress = '', ContentPosition = 1, "
         "ContentTopMargin = 4968, ContentLeftMargin = 4320 WHERE PartyID = :party");
    auto envelopes = open<frmEnvelopes>();
    const auto setInches = [&](const char* sql, double inches) {
        ASSERT_TRUE(wedding.db().exec(QString::fromLatin1(sql), {{QStringLiteral(":party"), wedding.dinner},
                                                                 {QStringLiteral(":twips"), Length::inches(inches).wholeTwips()}}));
    };
    // A sheet's margins in Label Setup, each the advice names set to its length.
    const auto followSheet = [&](int sheet, const std::map<QString, double>& advised) {
        for (const auto& [what, column] : {std::pair{QStringLiteral("top margin"), "TopMargin"}, {QStringLiteral("left margin"), "LeftMargin"}})
            if (advised.count(what)) {
                ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE LabelDefinitions SET %1 = :twips WHERE LabelID = :sheet").arg(QLatin1String(column)),
                                              {{QStringLiteral(":twips"), Length::inches(advised.at(what)).wholeTwips()},
                                               {QStringLiteral(":sheet"), sheet}}));
            }
    };
    QMarginsF reportMargins(0.1, 0.1, 0.1, 0.1); // inches
    const auto printReport = [&] {
        reportlib::Report factory;
        std::unique_ptr<QObject> report =
            eventReport(factory, QStringLiteral("Guest List - without notes"), QStringLiteral("Guest List"));
        ASSERT_NE(report, nullptr);
        reportlib::PageSettings& page = qobject_cast<reportlib::ReportBase*>(report.get())->page();
        page.leftMargin = Length::inches(reportMargins.left());
        page.topMargin = Length::inches(reportMargins.top());
        page.rightMargin = Length::inches(reportMargins.right());
        page.bottomMargin = Length::inches(reportMargins.bottom());
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::move(report), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
    };
    const struct {
        const char* name;
        std::function<void()> print;
        const char* advice; // how the advice starts
        // Sets what the advice names to the lengths it names.
        std::function<void(const std::map<QString, double>&)> follow;
    } cases[] = {
        {"a card sheet", printCards, "Set the left margin to at least ", [&](const auto& advised) { followSheet(904, advised); }},
        {"a label sheet", [&] { labels->PrintLabels(); }, "Set the ", [&](const auto& advised) { followSheet(901, advised); }},
        {"an envelope placed low", [&] { envelopes->Load(); envelopes->PrintEnvelope(); }, "Place the address with its top at most ",
         [&](const std::map<QString, double>& advised) {
             setInches("UPDATE EnvelopeSetup SET ContentTopMargin = :twips WHERE PartyID = :party", advised.at(QStringLiteral("its top")));
         }},
        {"a report", printReport, "Widen the ",
         [&](const std::map<QString, double>& advised) {
             // Only the margins it names, each to its length.
             for (const auto& [edge, inches] : advised) {
                 if (edge == QStringLiteral("top"))
                     reportMargins.setTop(inches);
                 else if (edge == QStringLiteral("bottom"))
                     reportMargins.setBottom(inches);
                 else if (edge == QStringLiteral("left"))
                     reportMargins.setLeft(inches);
                 else if (edge == QStringLiteral("right"))
                     reportMargins.setRight(inches);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString question = asked(c.print);
        ASSERT_TRUE(question.contains(QStringLiteral("would be cut off.  ") + QLatin1String(c.advice))) << question.toStdString();
        const std::map<QString, double> advised =
            std::string(c.name) == "a report" ? widenedInches(question) : advisedInches(question);
        ASSERT_FALSE(advised.empty()) << question.toStdString();
        c.follow(advised);
        RealPrintDialog dialogs;
        c.print();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        EXPECT_FALSE(queue.words().empty());
        EXPECT_EQ(wordsAtTheEdge(), QStringList());
    }
}

// A sheet whose labels span the paper's width from edge to edge: no margin keeps its words, so the
// question names them and gives no advice.
TEST_F(AdviceFollowedQueueTest, AFullWidthSheetGetsNoAdvice)
{
    startQueue(PrintQueue::Offer::AnySize, Clear);
    if (IsSkipped())
        return;
    exec("UPDATE LabelDefinitions SET TopMargin = 720, LeftMargin = 0, LabelWidth = 12240, HPitch = 12240 WHERE LabelID = 901");
    auto labels = open<frmLabels>();
    const QString question = asked([&] { labels->PrintLabels(); });
    EXPECT_TRUE(question.endsWith(QStringLiteral("would be cut off.  Do you want to print anyway?"))) << question.toStdString();
}

// The landscape Thank You card printed alone, from the designer and merged for two guests (one a
// German family) in the preview, on a printer that keeps half an inch clear at the paper's top and
// bottom and a quarter at its sides: fed turned, the card's sides lie along those edges. On paper
// of the card's own size no margin the couple can set keeps its words, so the question names the
// paper that would; printed again on Letter, as it says, the card is placed clear of the edges and
// nothing is asked.
TEST_F(AdviceFollowedQueueTest, ACardPrintedAloneIsPlacedClearOfThePrintersEdgeOnLargerPaper)
{
    const QMarginsF unprintable(18, 36, 18, 36); // as the paper feeds, upright
    startQueue(PrintQueue::Offer::AnySize, unprintable);
    if (IsSkipped())
        return;
    const qint64 piece = stationerytest::storeThanksCard(wedding.db(), wedding.dinner, true);
    frmStationeryDesign designer;
    designer.load(piece, 10, 0, QStringLiteral("Dinner"));
    designer.show();
    // Two guests ticked for the merge.
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES "
                                                 "(:piece, '', 'Amy Abbott', -1), (:piece, '', 'Familie M\u00fcller', -1)"),
                                  {{QStringLiteral(":piece"), piece}}));
    const struct {
        const char* door;
        std::function<void()> print;
        int sheets;
    } doors[] = {
        {"the designer's Print", [&] { designer.runCommand(QStringLiteral("btnPrint")); }, 1},
        {"the merged preview", [&] {
             frmPrintPreview preview;
             ASSERT_TRUE(preview.prepare(designer.editor(), piece, true));
             preview.findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
         }, 2},
    };
    const QRegularExpression paper(QStringLiteral("  Choose landscape paper of at least ([0-9.]+) x ([0-9.]+) in\\. in the print "
                                                  "dialog to keep them\\.  Do you want to print anyway\\?$"));
    for (const auto& door : doors) {
        SCOPED_TRACE(door.door);
        const QString question = asked(door.print);
        EXPECT_TRUE(question.contains(QStringLiteral("\"[Bride's name] & [Groom's name]\""))) << question.toStdString();
        EXPECT_FALSE(question.contains(QStringLiteral("margin"))) << question.toStdString();
        const QRegularExpressionMatch named = paper.match(question);
        ASSERT_TRUE(named.hasMatch()) << question.toStdString();
        // Landscape Letter is at least as large as the paper named.
        EXPECT_LE(named.captured(1).toDouble(), 11.0);
        EXPECT_LE(named.captured(2).toDouble(), 8.5);
        EXPECT_GT(named.captured(1).toDouble(), 8.5) << "wider than the card";

        RealPrintDialog dialogs;
        dialogs.paper = QStringLiteral("Letter");
        answerWith(dialogs, platform::MsgAnswer::No);
        door.print();
        EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
        queue.sheetsWritten();
        ASSERT_EQ(queue.sheetCount(), door.sheets);
        const std::vector<PrintQueue::SheetWord> words = queue.words();
        ASSERT_GT(words.size(), 20u);
        QStringList near;
        QRectF ink;
        for (const PrintQueue::SheetWord& word : words) {
            ink |= word.box;
            if (!QRectF(QPointF(), word.sheetSize).marginsRemoved(unprintable).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                near << word.text;
        }
        EXPECT_EQ(near.join(QLatin1Char(' ')).toStdString(), "");
        // Letter as it feeds, the card's lines running up it from the paper's foot.
        EXPECT_EQ(queue.sheetSizes().value(0), QStringLiteral("612 x 792"));
        // Moved no further than its words need: its last word's end at the printer's edge, its
        // top's words at the card's inner space from the paper's side.
        EXPECT_NEAR(ink.bottom(), 792 - 36, 1.5);
        EXPECT_NEAR(ink.left(), platform::cardInnerSpace().top.toPoints(), 1.5);
    }
}

// A landscape card sheet as Label Setup keeps it, its width and height as it prints (11 x 8.5 in.):
// three 3.5-in. cards across from the paper's corner, which only the turned paper holds. Every card
// prints whole on landscape Letter; the question advises the sheet's left margin, within the room
// the turned paper leaves, and followed, the same print asks nothing.
TEST_F(AdviceFollowedQueueTest, ALandscapeCardSheetIsLaidOutAndAdvisedAsItPrints)
{
    startQueue(PrintQueue::Offer::AnySize, Clear);
    if (IsSkipped())
        return;
    setPlaceCardsOnSheet(905, 3, 4, 15840, 12240, 2);
    const auto printCards = [this] { printPlaceCards(); };
    const QString question = asked(printCards);
    EXPECT_FALSE(question.contains(QStringLiteral("cut off at the edge of the sheet"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("landscape Letter paper"))) << question.toStdString();
    const std::map<QString, double> advised = advisedInches(question);
    ASSERT_EQ(advised.size(), 1u) << question.toStdString();
    // The cards' side space (0.3 in.) short of the printer's half inch; the turned paper leaves
    // half an inch beside the row.
    EXPECT_DOUBLE_EQ(advised.count(QStringLiteral("left margin")) ? advised.at(QStringLiteral("left margin")) : 0, 0.2);
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE LabelDefinitions SET LeftMargin = :twips WHERE LabelID = 905"),
                                  {{QStringLiteral(":twips"), Length::inches(0.2).wholeTwips()}}));
    RealPrintDialog dialogs;
    printCards();
    EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), "");
    queue.sheetsWritten();
    EXPECT_EQ(queue.sheetSizes().value(0), QStringLiteral("612 x 792"));
    EXPECT_TRUE(queue.wordsOffTheSheet().isEmpty()) << queue.wordsOffTheSheet().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(wordsAtTheEdge(), QStringList());
    // Every guest's card, the third of a row too.
    EXPECT_EQ(queue.text().count(QStringLiteral("Card for")), 7) << queue.text().toStdString();
}

} // namespace
