#pragma once
// The printing tests' seeded wedding on the test's own print queue.
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "reportlib/ReportContract.h"
#include "reports/frmPreview.h"
#include "stationery/frmStationery.h"
#include "support/PrintQueue.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QListWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace stationerytest {

using testsupport::PrintQueue;

// The words of `words` nearer the edge of their sheet than a quarter inch (18 pt), where a home
// printer may lose them, each with its sheet and its distance from the nearest edge; one text.
inline QString wordsNearTheEdge(const std::vector<PrintQueue::SheetWord>& words)
{
    QStringList near;
    for (const PrintQueue::SheetWord& word : words) {
        const double fromEdge = std::min({word.box.left(), word.box.top(), word.sheetSize.width() - word.box.right(),
                                          word.sheetSize.height() - word.box.bottom()});
        if (fromEdge < 18)
            near << QStringLiteral("%1 (sheet %2, %3 pt)").arg(word.text).arg(word.sheet + 1).arg(fromEdge, 0, 'f', 1);
    }
    return near.join(QStringLiteral(", "));
}

// The seeded wedding's Dinner (four invited families) with its "Invitation Labels" on a sheet of
// the case's own and its "Invitation Envelope", a #10 envelope that names the test's queue. A piece
// printed from the labels or envelopes window is previewed by the real label report and printed
// from the preview at once; the queue offers the paper the fixture asks for.
class PieceQueueTest : public ::testing::Test {
protected:
    // A question answered `answer`: No by Enter on the box, as its default; Yes by a click.
    static void answerWith(testsupport::RealPrintDialog& dialogs, platform::MsgAnswer answer)
    {
        dialogs.answers = {answer};
        dialogs.by = answer == platform::MsgAnswer::No ? testsupport::ModalMessageBoxes::Answer::Enter
                                                       : testsupport::ModalMessageBoxes::Answer::Click;
    }
    // The queue's printer cannot print within `unprintable` points of the paper's edges.
    void startQueue(PrintQueue::Offer offer, double unprintable = 0)
    {
        startQueue(offer, QMarginsF(unprintable, unprintable, unprintable, unprintable));
    }
    // A queue whose printer keeps each edge of the paper as it feeds clear by its own margin.
    void startQueue(PrintQueue::Offer offer, const QMarginsF& unprintable)
    {
        if (const QString cannot = queue.start(offer, unprintable); !cannot.isEmpty())
            GTEST_SKIP() << cannot.toStdString();
        platform::useSystemPrinters();
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        // Letter, one label across and three down, 4 names on two sheets; Legal, two across.
        exec("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, LabelHeight, LabelWidth, TopMargin, "
             "LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation) "
             "SELECT 901, MIN(ManufacturerID), 'Letter 3', 4320, 10080, 720, 720, 10080, 4320, 1, 3, 15840, 12240, 1 "
             "FROM LabelManufacturers UNION ALL "
             "SELECT 902, MIN(ManufacturerID), 'Legal 26', 1440, 5040, 720, 720, 5760, 1440, 2, 13, 20160, 12240, 1 "
             "FROM LabelManufacturers");
        exec("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) VALUES (:party, 1, 901)");
        exec("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, PaperSize, PaperBin, Height, Width, Orientation, PrinterName) "
             "VALUES (:party, 1, 20, 0, 5940, 13680, 2, 'OrvelleTestQueue')");
        labels::setReportMaker(stationerytest::realReport);
        labels::setPreviewShow([](frmPreview& preview) { preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger(); });
    }
    void TearDown() override
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
        platform::setPrinters(nullptr);
    }

    void exec(const char* sql)
    {
        const QString text = QLatin1String(sql);
        const DbResult done = text.contains(QLatin1String(":party"))
                                  ? wedding.db().exec(text, {{QStringLiteral(":party"), wedding.dinner}})
                                  : wedding.db().exec(text);
        ASSERT_TRUE(done) << qPrintable(done.message()) << " in " << sql;
    }
    // Dinner invites `count` families of one person each, "Pat Guest001" onwards, in place of its own.
    void inviteFamilies(int count)
    {
        exec("DELETE FROM Invitees WHERE PartyID = :party");
        exec("DELETE FROM PartyDetails WHERE PartyID = :party");
        const DbResult made = wedding.db().exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :count) "
                           "INSERT INTO GroupIDs (Label) SELECT printf('Guest%03d', i) FROM n"),
            {{QStringLiteral(":count"), count}});
        ASSERT_TRUE(made) << qPrintable(made.message());
        exec("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) "
             "SELECT GroupID, 0, 'Pat', Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9][0-9][0-9]'");
        exec("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel) "
             "SELECT :party, GroupID, 0, Label, Label FROM GroupIDs WHERE Label GLOB 'Guest[0-9][0-9][0-9]'");
        exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) "
             "SELECT :party, g.GuestID, -1, -1 FROM GuestNames g INNER JOIN GroupIDs f ON f.GroupID = g.GroupID "
             "WHERE f.Label GLOB 'Guest[0-9][0-9][0-9]'");
    }
    // The report `name` from the library's `factory`, set as the Reports window sets it for the first
    // event, headed `heading`; none where the factory has no such report or a property is refused.
    std::unique_ptr<QObject> eventReport(reportlib::Report& factory, const QString& name, const QString& heading)
    {
        std::unique_ptr<QObject> report(factory.GetNewReport(name));
        if (!report)
            return report;
        for (const auto& [property, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"EventID", 1}, {"DateFormat", QStringLiteral("mm/dd/yyyy")}, {"Title", QStringLiteral("Anna & Ben")},
                 {"ConnectionString", wedding.connectionString()}, {"ReportName", heading}}) {
            const QString refused = reportlib::contract::setPropertyByName(report.get(), QLatin1String(property), value);
            EXPECT_EQ(refused, QString()) << property;
            if (!refused.isEmpty())
                return nullptr;
        }
        return report;
    }
    template <class Window>
    std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>();
        window->setEventID(1);
        window->resize(1000, 760);
        window->show();
        window->Load();
        return window;
    }
    // Prints Dinner's Thank You Notes as the stationery window's Print prints them.
    void printThankYouNotes()
    {
        auto window = open<frmStationery>();
        auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(QStringLiteral("Thank You Notes (Thank You)"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        window->PrintStationery();
    }
    // Dinner's piece `id` of stationery type `type` on paper `width` x `height` (twips), of `lines`
    // numbered lines ("Line n") with `margin` (twips) all round.
    void storePiece(qint64 id, int type, int width, int height, int paperSize, int lines = 1, int margin = 360)
    {
        QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 ");
        for (int line = 1; line <= lines; ++line)
            rtf += QStringLiteral("Line %1\\par ").arg(line);
        const DbResult done = wedding.db().exec(
            QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, Document, TopMargin, "
                           "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, Orientation, PaperSize, "
                           "PaperBin) VALUES (:id, :party, :type, :document, :margin, :margin, :margin, :margin, :height, "
                           ":width, 0, 1, :size, 0)"),
            {{QStringLiteral(":id"), id},
             {QStringLiteral(":party"), wedding.dinner},
             {QStringLiteral(":type"), type},
             {QStringLiteral(":document"), rtf + QLatin1Char('}')},
             {QStringLiteral(":height"), height},
             {QStringLiteral(":width"), width},
             {QStringLiteral(":size"), paperSize},
             {QStringLiteral(":margin"), margin}});
        ASSERT_TRUE(done) << qPrintable(done.message());
    }

    PrintQueue queue;
    WeddingFixture wedding;
    RecordingHost host;
};

} // namespace stationerytest
