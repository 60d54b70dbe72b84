/*
 * Tests that the page setup refuses what it cannot show or store, and that the paper rules write
 * what they are given. The fixture adds envelope 60 (type 1) for each test, and `refused` opens
 * `Setup_Paper` with a zero-delay timer armed first. If the dialog shows, the timer runs inside
 * its modal loop, records that it showed and rejects it, so the call still returns. Each fault
 * must then leave exactly one exclamation message and no confirmation. The last tests call the
 * save rules directly, without the dialog, and check how `paperKindOf` maps paper types to kinds.
 */
#include "PaperTestSupport.h"

#include "paper/PageSetupRules.h"
#include "paper/frmPageSetup.h"

#include <QRadioButton>

namespace {

using namespace papertest;

class PageSetupFaultsTest : public PaperFixture {
protected:
    PageSetupFaultsTest()
    {
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID) VALUES (60, 7, 1)"));
    }

    // Opens the dialog on a piece that must be refused: it says why and never shows. A dialog that
    // does show is closed again, and the test fails.
    bool refused(qint64 paperId, qint32 paperType)
    {
        bool shown = false;
        // The timer fires at the first event-loop pass. That is inside the dialog's `exec` if it
        // showed, or at `processEvents` below if it did not; in the second case no modal widget is
        // found.
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->reject();
            }
        });
        frmPageSetup dialog;
        qint64 id = paperId;
        QString description;
        const bool confirmed = dialog.Setup_Paper(id, PartyId, description, paperType, nullptr);
        // Drains the pending timer now, so that it cannot fire into a dialog opened later.
        QApplication::processEvents();
        EXPECT_FALSE(shown);
        EXPECT_FALSE(confirmed);
        return !shown && !confirmed;
    }
};

TEST_F(PageSetupFaultsTest, APieceThatCannotBeShownIsSaidAndTheDialogStaysClosed)
{
    struct Case {
        const char* name;
        const char* change;
        qint64 paperId;
        qint32 paperType;
        const char* said;
    };
    const Case cases[] = {
        {"a missing envelope", "", 61, 1, "The envelope piece 61 is no longer in the database."},
        {"an orientation of 3", "UPDATE EnvelopeSetup SET Orientation = 3", 60, 1, "orientation 3"},
        {"a unit of 2", "UPDATE EnvelopeSetup SET UnitsOfMeasure = 2", 60, 1, "unit of measure 2"},
        {"a text angle of 45", "UPDATE EnvelopeSetup SET TextAngle = 45", 60, 1, "text angle 45"},
        {"a sheet without any maker", "DELETE FROM LabelManufacturers", 0, 2, "There is no label manufacturer yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case first returns the envelope to valid values (orientation 2, unit 0, angle 0),
        // so that only its own change makes it faulty.
        exec(QStringLiteral("UPDATE EnvelopeSetup SET Orientation = 2, UnitsOfMeasure = 0, TextAngle = 0"));
        // An empty change still faults: case "a missing envelope" asks for piece 61, which the
        // fixture never inserted.
        if (*c.change)
            exec(QLatin1String(c.change));
        const std::size_t before = dialogs.messages.size();
        EXPECT_TRUE(refused(c.paperId, c.paperType));
        // One refusal adds exactly one message; a second message, or none, fails here before the
        // text is read.
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        EXPECT_TRUE(dialogs.lastText().contains(QLatin1String(c.said))) << qPrintable(dialogs.lastText());
        EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
    }
}

// Text that is no number is refused where it was typed and at OK; nothing is stored from it.
TEST_F(PageSetupFaultsTest, ABoxHoldingNoNumberKeepsTheFocusAndStoresNothing)
{
    testsupport::NestedLoopDialogs nested;
    qint64 id = 60;
    QString description;
    bool focusKept = false;
    bool stayedOpen = false;
    whenShown([&](QDialog& d) {
        // Chooses the custom content position, so that the top and left margin boxes are in play.
        control<QRadioButton>(d, QStringLiteral("optContentPosition(1)"))->click();
        auto* top = control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"));
        // The emptied box, left for the left margin, gives the first message. "abc" at OK gives
        // the second and keeps the dialog open. "1" at OK then confirms.
        typeAndLeave(d, QStringLiteral("sngContentTopMargin"), QString(), QStringLiteral("sngContentLeftMargin"));
        focusKept = top->hasFocus();
        top->setText(QStringLiteral("abc"));
        okOf(d)->click();
        stayedOpen = d.isVisible();
        top->setText(QStringLiteral("1"));
        okOf(d)->click();
    });
    frmPageSetup dialog;
    EXPECT_TRUE(dialog.Setup_Paper(id, PartyId, description, 1, nullptr));
    EXPECT_TRUE(focusKept);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(nested.messages.size(), 2u);
    EXPECT_EQ(nested.messages[0].text,
              QStringLiteral("Please enter a number in the box \"From top edge of envelope\": \"\" is no length."));
    EXPECT_EQ(nested.messages[1].icon, platform::MsgIcon::Exclamation);
    // The envelope keeps its fixture unit, so the "1" typed is stored as 1440 twips (1 in. at 1440
    // twips per inch), with position 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT ContentPosition, ContentTopMargin FROM EnvelopeSetup WHERE EnvelopeID = 60")),
              QStringList{QStringLiteral("1|1440")});
}

// The bin and the unit of an envelope, and the bin and orientation of a sheet, were lost before.
TEST_F(PageSetupFaultsTest, TheChosenBinUnitAndOrientationAreWritten)
{
    CDocument envelope;
    paper::EnvelopePositions positions;
    ASSERT_TRUE(paper::loadEnvelope(*db, 60, envelope, positions));
    envelope.PaperBin = 3;
    envelope.UnitsOfMeasure = 1;
    ASSERT_TRUE(paper::saveEnvelope(*db, 60, envelope, positions));
    EXPECT_EQ(rows(QStringLiteral("SELECT PaperBin, UnitsOfMeasure FROM EnvelopeSetup WHERE EnvelopeID = 60")),
              QStringList{QStringLiteral("3|1")});

    CDocument sheet;
    bool isNew = false;
    // Id 0 loads a blank sheet marked new with `LabelID` 0. The save must then give it an id,
    // which the query below compares with the stored row's.
    ASSERT_TRUE(paper::loadLabelSheet(*db, 0, 1, sheet, isNew));
    EXPECT_TRUE(isNew);
    EXPECT_EQ(sheet.LabelID, 0);
    sheet.PartNumber = QStringLiteral("X-1");
    sheet.PaperBin = 4;
    sheet.Orientation = 2;
    ASSERT_TRUE(paper::saveLabelSheet(*db, sheet, isNew));
    EXPECT_EQ(rows(QStringLiteral("SELECT PaperBin, Orientation, LabelID = :id FROM LabelDefinitions WHERE PartNumber = 'X-1'"),
                   {{QStringLiteral(":id"), sheet.LabelID}}),
              QStringList{QStringLiteral("4|2|1")});
}

TEST_F(PageSetupFaultsTest, StationeryOnNoSheetIsRefusedAtOk)
{
    CDocument record;
    record.Orientation = 1;
    record.MultiplePerPage = true;
    // A record with no sheet id and no part number is refused. The `DbResult` reads false and
    // carries the sentence shown to the user.
    const DbResult written = paper::saveSheetForStationery(*db, record);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message(), QStringLiteral("Please choose a label sheet or type the part number of a new one."));
}

TEST(PaperKind, TheFirstOfOneTwoAndEightThatAppliesIsTaken)
{
    using paper::PaperKind;
    // Types 0 and 1 both give an envelope, 2 a label sheet and 8 stationery. Types 3, 4, 9 and -1
    // give `None`.
    const std::pair<qint32, PaperKind> cases[] = {
        {0, PaperKind::Envelope},   {1, PaperKind::Envelope}, {2, PaperKind::LabelSheet}, {8, PaperKind::Stationery},
        {3, PaperKind::None},       {9, PaperKind::None},     {4, PaperKind::None},       {-1, PaperKind::None},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(paper::paperKindOf(type), kind) << type;
}

} // namespace
