// The questions asked before a job, through the real print dialog and real message boxes on the
// test's own queue: envelopes whose addresses touch and cards that run past themselves are asked
// before any preview, No (the default, given by Enter) leaves no preview and no job, Yes prints as
// the question said and is not asked again; a landscape report on portrait paper names exactly the
// headings its sheets then lack.
#include "PieceQueueFixture.h"
#include "labels/frmEnvelopes.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "stationery/frmStationery.h"
#include "support/WindowControls.h"

#include <QListWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testsupport::ModalMessageBoxes;
using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

class PrintAnywayQueueTest : public stationerytest::PieceQueueTest {
protected:
    stationerytest::ReportMessagesAsShown reportMessages;
};

// The Dinner's #10 envelopes with a return address of three lines placed automatically, and the
// delivery address placed by hand half an inch in, over it, or 4.1 in. down, running off the
// envelope's foot. Yes prints the four envelopes, the one running off without the sheet check
// asking once more about the edge the question named.
TEST_F(PrintAnywayQueueTest, EnvelopesAskedAboutBeforeAnyPreviewPrintAsSaid)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    exec("UPDATE EnvelopeSetup SET ReturnAddress = 'Rosa Quint' || char(13, 10) || 'Quill House' || char(13, 10) || "
         "'RSVP: elodie@example.org', ReturnAddressPosition = 0, ContentPosition = 1, ContentLeftMargin = 720 "
         "WHERE PartyID = :party");
    auto envelopes = open<frmEnvelopes>();
    const QStringList names = {QStringLiteral("Anna and Al Abbott"), QStringLiteral("Ben and Bea Baker"),
                               QStringLiteral("Carl Clark"), QStringLiteral("Dan and Dora Dixon")};
    QString listed;
    for (const QString& name : names)
        listed += (listed.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1Char('"') + name + QLatin1Char('"');
    const struct {
        const char* name;
        int top;
        bool onPaper; // whether the delivery addresses' first lines print
        QString question;
    } cases[] = {
        {"over the return address", 720, true,
         QStringLiteral("The delivery addresses of 4 envelopes print over or too close to the return address: %1.  Place "
                        "the two addresses at least a line apart in Page Setup.  Do you want to print anyway?")
             .arg(listed)},
        {"running off the envelope's foot", 5904, false,
         QStringLiteral("The delivery addresses of 4 envelopes run off the envelope and would be cut at its edge: %1.  "
                        "Place them further from the edge in Page Setup.  Do you want to print anyway?")
             .arg(listed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentTopMargin = %1").arg(c.top).toUtf8().constData());
        for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
            const int before = queue.jobCount();
            RealPrintDialog dialogs;
            answerWith(dialogs, answer);
            envelopes->PrintEnvelope();
            EXPECT_EQ(dialogs.messageTexts().join(QLatin1Char('|')).toStdString(), c.question.toStdString())
                << "asked once, before the preview";
            if (answer == platform::MsgAnswer::No) {
                EXPECT_EQ(dialogs.printRequests, 0) << "a preview printed after No";
                EXPECT_EQ(queue.jobCount(), before) << "a job after No";
                continue;
            }
            // Yes: every envelope named, each with the return address on it and its first line as said.
            queue.sheetsWritten();
            const QStringList sheets = queue.sheetTexts();
            ASSERT_EQ(sheets.size(), 4) << queue.log().toStdString();
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                const QString sheet = sheets[i].simplified();
                EXPECT_TRUE(sheet.contains(QStringLiteral("RSVP: elodie@example.org"))) << sheet.toStdString();
                EXPECT_EQ(sheet.contains(names[i]), c.onPaper) << sheet.toStdString();
            }
        }
    }
}

// Escort cards of twelve lines on the seeded sheet of 3.5 by 2 in. cards: asked before the preview.
TEST_F(PrintAnywayQueueTest, CardsThatRunPastThemselvesAreAskedAndNoPrintsNothing)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 ");
    for (int line = 1; line <= 12; ++line)
        rtf += QStringLiteral("Line %1\\par ").arg(line);
    const DbResult stored = wedding.db().exec(
        QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                       "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES (:party, 8, 9, :document, "
                       "720, 720, 720, 720, 15840, 12240, -1, 15)"),
        {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":document"), rtf + QLatin1Char('}')}});
    ASSERT_TRUE(stored) << qPrintable(stored.message());
    auto window = open<frmStationery>();
    auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
    const auto found = list->findItems(QStringLiteral("Escort Cards (Escort Card)"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    const int before = queue.jobCount();
    RealPrintDialog dialogs;
    answerWith(dialogs, platform::MsgAnswer::No);
    window->PrintStationery();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().endsWith(QStringLiteral("would not print.  Do you want to print anyway?")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(dialogs.printRequests, 0) << "a preview printed after No";
    EXPECT_EQ(queue.jobCount(), before) << "a job after No";
}

// "Guest Party Attendance" of fifteen parties, landscape, printed on portrait Letter: each heading
// past the sheet's edge named on its own, and after Yes the sheets hold every other heading.
TEST_F(PrintAnywayQueueTest, ALandscapeReportOnPortraitLetterNamesTheHeadingsItLoses)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    QStringList parties = {QStringLiteral("Brunch"), QStringLiteral("Dinner")};
    for (int party = 1; party <= 13; ++party) {
        const QString name = QStringLiteral("Party %1").arg(party, 2, 10, QLatin1Char('0'));
        parties << name;
        const DbResult added = wedding.db().exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, :name)"),
                                                 {{QStringLiteral(":name"), name}});
        ASSERT_TRUE(added) << qPrintable(added.message());
        const DbResult invited = wedding.db().exec(
            QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :party, GuestID, -1 FROM GuestNames"),
            {{QStringLiteral(":party"), wedding.db().lastInsertId()}});
        ASSERT_TRUE(invited) << qPrintable(invited.message());
    }
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        const int before = queue.jobCount();
        RealPrintDialog dialogs;
        dialogs.paper = QStringLiteral("Letter");
        dialogs.orientation = QStringLiteral("portrait");
        // The report's own notice of the fifteenth party, then the question.
        dialogs.answers = {platform::MsgAnswer::Ok, answer};
        reportlib::Report factory;
        std::unique_ptr<QObject> report =
            eventReport(factory, QStringLiteral("Guest Party Attendance"), QStringLiteral("Guest Party Attendance"));
        ASSERT_NE(report, nullptr);
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::move(report), 0));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        const QStringList said = dialogs.messageTexts();
        ASSERT_EQ(said.size(), 2) << said.join(QLatin1Char('|')).toStdString();
        const QString& question = said[1];
        EXPECT_EQ(question.toStdString(), "Page 1 does not fit on Letter paper: \"Party 10\", \"Party 11\", \"Party 12\" "
                                          "would be cut off at the edge of the sheet.  Do you want to print anyway?");
        // Each name is one heading as printed, never a row of them.
        QStringList named;
        static const QRegularExpression quotedText(QStringLiteral("\"([^\"]*)\""));
        for (auto it = quotedText.globalMatch(question); it.hasNext();)
            named << it.next().captured(1);
        ASSERT_FALSE(named.isEmpty()) << question.toStdString();
        for (const QString& name : named)
            EXPECT_TRUE(parties.contains(name)) << name.toStdString() << " in " << question.toStdString();
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(queue.jobCount(), before) << "a job after No";
            continue;
        }
        queue.sheetsWritten();
        const QString printed = queue.text().simplified();
        // The fifteenth party has no column; every other heading is on paper unless it was named.
        for (const QString& party : parties.mid(0, 14))
            EXPECT_EQ(printed.contains(party), !named.contains(party)) << party.toStdString();
    }
}

} // namespace
