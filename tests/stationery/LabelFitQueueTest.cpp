// Labels too small for their addresses, printed from the labels window through the real print
// dialog on the test's own queue, on one side and on both: asked before the preview, No leaves no
// job, Yes prints the sheets with the named labels cut as said.
#include "PieceQueueFixture.h"
#include "labels/frmLabels.h"
#include "support/PrintQueue.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

class LabelFitQueueTest : public stationerytest::PieceQueueTest {};

TEST_F(LabelFitQueueTest, LabelsTooSmallForTheirAddressesAreAskedAboutBeforeTheJob)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    // Every family a three-line address; the sheet's labels 0.28 in. high, 3.5 in. apart,
    // three to a Letter sheet.
    exec("UPDATE GroupIDs SET Address = '12 Oak Lane', City = 'Springfield', State = 'IL', PostalCode = '62701'");
    exec("UPDATE LabelDefinitions SET LabelHeight = 403.2, VPitch = 5040 WHERE LabelID = 901");
    auto labels = open<frmLabels>();
    const stationerytest::ReportMessagesAsShown shown;
    const DbTable rows = wedding.db().readTable(QStringLiteral("SELECT Label FROM LabelText WHERE Print = -1"));
    ASSERT_TRUE(rows.result);
    ASSERT_EQ(rows.rows.size(), 4u);
    for (const char* sides : {"noDuplex", "duplexLong"})
        for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            SCOPED_TRACE(testing::Message() << sides << (answer == platform::MsgAnswer::Yes ? ", Yes" : ", No"));
            const int before = queue.jobCount();
            RealPrintDialog dialogs;
            dialogs.sides = QLatin1String(sides);
            dialogs.answers = {answer};
            labels->PrintLabels();
            const QStringList said = dialogs.messageTexts();
            ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
            const QString& question = said.front();
            EXPECT_TRUE(question.startsWith(QStringLiteral("4 labels are too small for their addresses: those of ")))
                << question.toStdString();
            EXPECT_TRUE(question.endsWith(QStringLiteral(" would lose a line or a word.  Do you want to print anyway?")))
                << question.toStdString();
            EXPECT_EQ(question.count(QStringLiteral(" on page 1")), 3) << question.toStdString();
            EXPECT_EQ(question.count(QStringLiteral(" on page 2")), 1) << question.toStdString();
            for (const QVariantList& row : rows.rows) {
                const QString firstLine = row.value(0).toString().section(QLatin1Char('\n'), 0, 0).trimmed();
                EXPECT_TRUE(question.contains(QLatin1Char('"') + firstLine + QLatin1Char('"'))) << firstLine.toStdString();
            }
            if (answer == platform::MsgAnswer::No) {
                EXPECT_EQ(dialogs.printRequests, 0) << "a preview or print dialog after No";
                EXPECT_EQ(queue.jobCount(), before) << "a job after No";
                continue;
            }
            queue.sheetsWritten();
            EXPECT_EQ(queue.sheetCount(), 2);
            EXPECT_EQ(queue.lastJobAttributes()[QStringLiteral("sides")].toStdString(),
                      QLatin1String(sides) == QLatin1String("noDuplex") ? "one-sided" : "two-sided-long-edge");
            // Each label keeps its first line and loses its city line, as the question said.
            for (const QVariantList& row : rows.rows)
                EXPECT_TRUE(queue.text().contains(row.value(0).toString().section(QLatin1Char('\n'), 0, 0).trimmed()));
            EXPECT_FALSE(queue.text().contains(QStringLiteral("62701"))) << queue.text().toStdString();
        }
}

} // namespace
