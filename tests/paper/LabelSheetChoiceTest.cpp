/*
 * Tests the label-sheet part of the page setup dialog against a seeded database. The fixture adds
 * two makers and four sheet definitions. Each test opens frmPageSetup on a record or an id, drives
 * its combo boxes and line edits by keystrokes and focus changes, and then checks the record the
 * dialog edits, the boxes it shows, the messages it raises and the rows it writes. Tests that must
 * check what Setup_Paper returns, or the id it fills, register their steps with whenShown and call
 * Setup_Paper themselves.
 */
#include "PaperTestSupport.h"

#include "paper/frmLabelDimensions.h"
#include "paper/frmPageSetup.h"

#include <QComboBox>
#include <QImage>

namespace {

using namespace papertest;

class LabelSheetChoiceTest : public PaperFixture {
protected:
    // Maker 900 with an address sheet and two card sheets; maker 901 with an address sheet only.
    LabelSheetChoiceTest()
    {
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme'), "
                            "(901, 'Plain')"));
        // Lengths are in twips. Rows with TentCard -1 are the card sheets, and a type 8 page lists
        // only those, which is why maker 901's single address sheet offers nothing there. Sheet
        // 901 shows as 2880/1440 = 2 in. tall and 5040/1440 = 3.5 in. wide.
        exec(QStringLiteral(
            "INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, Description, LabelHeight, "
            "LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation, "
            "PrinterName, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
            "(900, 900, 0, 'A-100', 'Address', 1440, 3780, 720, 270, 3960, 1440, 3, 10, 15840, 12240, 1, '', 1, 7, 0), "
            "(901, 900, -1, 'C-10', 'Place card', 2880, 5040, 1440, 1080, 5040, 2880, 2, 5, 15840, 12240, 1, '', 1, 7, 0), "
            "(902, 900, -1, 'C-20', 'Tent card', 3600, 5760, 720, 360, 5940, 3960, 2, 4, 15840, 12240, 1, '', 1, 7, 0), "
            "(903, 901, 0, 'P-1', 'Plain address', 1440, 3780, 720, 270, 3960, 1440, 3, 10, 15840, 12240, 1, '', 1, 7, 0)"));
    }

    // A stationery page printed several per sheet on sheet `labelId` of maker `makerId`.
    static CDocument cards(qint64 makerId, qint64 labelId)
    {
        CDocument record;
        record.DocID = 33;
        record.PrinterName = QStringLiteral("Office");
        record.Orientation = 1;
        record.PaperSize = 1;
        // With MultiplePerPage set, the dialog opens on this maker and sheet: for cards(900, 901)
        // the part-number box shows C-10 and that sheet's lengths.
        record.MultiplePerPage = true;
        record.ManufacturerID = makerId;
        record.LabelID = labelId;
        return record;
    }

    bool setUp(qint64 paperId, qint32 paperType, CDocument* record, const std::function<void(QDialog&)>& steps)
    {
        // Only reorders the arguments for openPageSetup, which takes the paper type before the id,
        // and returns its result unchanged.
        return openPageSetup(paperType, paperId, record, steps);
    }

    // Counts every maker, so tests compare it with a count taken first rather than with a fixed
    // number.
    qint32 makerRows() const { return db->value(QStringLiteral("SELECT count(*) FROM LabelManufacturers")).toInt(); }
};

// The six lengths and two counts of the label tab, as shown.
QStringList sheetBoxes(const QDialog& d)
{
    // The six lengths come in sheet order: label height, label width, top margin, left margin,
    // horizontal pitch, vertical pitch. Sheet 902 gives 3600, 5760, 720, 360, 5940 and 3960 twips,
    // shown as 2.5, 4, 0.5, 0.25, 4.125 and 2.75.
    QStringList shown;
    for (int i = 0; i < 6; ++i)
        shown << text(d, QStringLiteral("sngLabelDim(%1)").arg(i));
    // Then the number across and the number down, shown as whole numbers.
    for (int i = 0; i < 2; ++i)
        shown << text(d, QStringLiteral("lngLabelDim(%1)").arg(i));
    return shown;
}
// What sheetBoxes reads when no sheet is loaded.
const QStringList Zeros(8, QStringLiteral("0"));

// Types `keys` into the part-number box from empty, key by key as the user does.
void typePartNumber(QDialog& d, const QString& keys)
{
    QLineEdit* edit = box(d, "cboPartNumbers").lineEdit();
    edit->setFocus();
    // Clearing first means each key is judged from an empty box, so "C-2" completes to C-20 rather
    // than adding to the text already there.
    edit->clear();
    QTest::keyClicks(edit, keys);
}

TEST_F(LabelSheetChoiceTest, AMakerWithoutCardSheetsOffersNoneAndOkSaysASheetIsNeeded)
{
    CDocument record = cards(900, 901);
    bool stayedOpen = false;
    setUp(33, 8, &record, [&](QDialog& d) {
        // Changing the maker updates the record at once. The sheet is dropped (LabelID 0), and the
        // counts fall back to one across and one down.
        auto& maker = box(d, "cboManufacturer");
        maker.setCurrentIndex(maker.findText(QStringLiteral("Plain")));
        EXPECT_EQ(record.ManufacturerID, 901);
        EXPECT_EQ(box(d, "cboPartNumbers").count(), 0);
        EXPECT_EQ(record.LabelID, 0);
        EXPECT_EQ(record.NumberAcross, 1);
        EXPECT_EQ(record.NumberDown, 1);
        EXPECT_EQ(sheetBoxes(d), Zeros);
        EXPECT_EQ(text(d, QStringLiteral("txtDescription")), QString());
        okOf(d)->click();
        stayedOpen = d.isVisible();
    });
    // OK without a sheet leaves the dialog open instead of closing it.
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Please choose a label sheet or type the part number of a new one."));
    // Four is the fixture's own count for both makers, so the refused OK wrote no sheet row.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelDefinitions WHERE ManufacturerID IN (900, 901)")),
              QStringList{"4"});
}

// The first letters of a listed part number complete it and load its sheet; letters that begin
// none show no sheet, and leaving them marks a new sheet that OK adds for the maker.
TEST_F(LabelSheetChoiceTest, ATypedPartNumberCompletesOrBecomesANewCardSheet)
{
    // Created before the dialog opens, so it collects the message boxes raised while the dialog
    // runs.
    testsupport::NestedLoopDialogs nested;
    CDocument record = cards(900, 901);
    bool confirmed = false;
    whenShown([&](QDialog& d) {
        EXPECT_EQ(box(d, "cboPartNumbers").currentText(), QStringLiteral("C-10"));
        EXPECT_EQ(sheetBoxes(d), (QStringList{"2", "3.5", "1", "0.75", "3.5", "2", "2", "5"}));

        typePartNumber(d, QStringLiteral("C-2"));
        EXPECT_EQ(box(d, "cboPartNumbers").currentText(), QStringLiteral("C-20"));
        EXPECT_EQ(record.LabelID, 902);
        EXPECT_EQ(text(d, QStringLiteral("txtDescription")), QStringLiteral("Tent card"));
        EXPECT_EQ(sheetBoxes(d), (QStringList{"2.5", "4", "0.5", "0.25", "4.125", "2.75", "2", "4"}));

        // "Z9" begins no listed part number, so the boxes clear. The record becomes a new sheet
        // (LabelID -1) only once the box is left, as checked below.
        typePartNumber(d, QStringLiteral("Z9"));
        EXPECT_EQ(box(d, "cboPartNumbers").currentText(), QStringLiteral("Z9"));
        EXPECT_EQ(text(d, QStringLiteral("txtDescription")), QString());
        EXPECT_EQ(record.Description, QString());
        EXPECT_EQ(sheetBoxes(d), Zeros);
        typeAndLeave(d, QStringLiteral("txtDescription"), QStringLiteral("Menu card"), QStringLiteral("lngLabelDim(0)"));
        EXPECT_EQ(record.LabelID, -1);
        EXPECT_EQ(record.PartNumber, QStringLiteral("Z9"));

        typeAndLeave(d, QStringLiteral("lngLabelDim(0)"), QStringLiteral("3"), QStringLiteral("lngLabelDim(1)"));
        // 101 is past the 1 to 100 range. NumberDown stays 0 and the box keeps the focus. This is
        // the only message the test expects.
        typeAndLeave(d, QStringLiteral("lngLabelDim(1)"), QStringLiteral("101"), QStringLiteral("lngLabelDim(0)"));
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("lngLabelDim(1)"))->hasFocus());
        EXPECT_EQ(record.NumberDown, 0);
        typeAndLeave(d, QStringLiteral("lngLabelDim(1)"), QStringLiteral("7"), QStringLiteral("sngLabelDim(0)"));
        // A new sheet's label needs a width, and its rows a pitch no nearer than the label: seven
        // rows 1.5 in. apart fit the letter paper.
        typeInTurn(d,
                   {{QStringLiteral("sngLabelDim(0)"), QStringLiteral("1.5")},
                    {QStringLiteral("sngLabelDim(1)"), QStringLiteral("2")},
                    {QStringLiteral("sngLabelDim(4)"), QStringLiteral("2")},
                    {QStringLiteral("sngLabelDim(5)"), QStringLiteral("1.5")}},
                   QStringLiteral("sngLabelDim(0)"));
        okOf(d)->click();
        confirmed = !d.isVisible();
    });
    frmPageSetup dialog;
    qint64 id = 33;
    QString description;
    // Runs the dialog on page 33 as a type 8 page; the whenShown steps act inside it.
    dialog.Setup_Paper(id, PartyId, description, 8, &record);
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(nested.messages.size(), 1u);
    EXPECT_EQ(nested.messages[0].text, QStringLiteral("Please enter a whole number from 1 to 100 in the box \"Number Down\"."));
    // 2160 twips is the 1.5 in. typed as the label height. TentCard is -1 because the page is a
    // card page. LabelID = :id gives 1, so OK put the new row's id into the record.
    EXPECT_EQ(rows(QStringLiteral("SELECT ManufacturerID, TentCard, Description, NumberAcross, NumberDown, LabelHeight, "
                                  "LabelID = :id FROM LabelDefinitions WHERE PartNumber = 'Z9'"),
                   {{QStringLiteral(":id"), record.LabelID}}),
              QStringList{QStringLiteral("900|-1|Menu card|3|7|2160|1")});
    // The fixture's three sheets for maker 900 plus the one just added.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelDefinitions WHERE ManufacturerID = 900")), QStringList{"4"});
}

// Leaving the part-number box takes every box; one holding no number is said and keeps the focus.
TEST_F(LabelSheetChoiceTest, LeavingThePartNumberRefusesABoxHoldingNoNumber)
{
    testsupport::NestedLoopDialogs nested;
    CDocument record = cards(900, 901);
    setUp(33, 8, &record, [&](QDialog& d) {
        // The part-number box still has the focus. Moving it to the description box below is what
        // leaves the part-number box and judges every box.
        typePartNumber(d, QStringLiteral("Q"));
        control<QLineEdit>(d, QStringLiteral("sngLabelDim(0)"))->setText(QStringLiteral("abc"));
        control<QLineEdit>(d, QStringLiteral("txtDescription"))->setFocus();
        EXPECT_TRUE(box(d, "cboPartNumbers").lineEdit()->hasFocus());
        // The refusal keeps the earlier sheet: the record does not become a new sheet for "Q".
        EXPECT_EQ(record.LabelID, 901);
        EXPECT_EQ(record.PartNumber, QStringLiteral("C-10"));
    });
    ASSERT_FALSE(nested.messages.empty());
    EXPECT_EQ(nested.messages[0].text, QStringLiteral("Please enter a number in the box \"Label Height\": \"abc\" is no length."));
}

// A typed maker is stored once, whatever its blanks and letter case, and its entry holds its id; an
// empty one is refused. A stored maker stays when the dialog is cancelled.
TEST_F(LabelSheetChoiceTest, ATypedMakerIsStoredOnceAndAnEmptyOneRefused)
{
    testsupport::NestedLoopDialogs nested;
    const qint32 before = makerRows();
    CDocument record;
    // Leaving the maker box by moving the focus is what makes the dialog take the typed name.
    const auto leaveMaker = [](QDialog& d, const QString& typed) {
        auto& maker = box(d, "cboManufacturer");
        maker.setFocus();
        maker.setEditText(typed);
        control<QLineEdit>(d, QStringLiteral("txtDescription"))->setFocus();
    };
    qint32 bolt = 0;
    setUp(0, 2, &record, [&](QDialog& d) {
        auto& maker = box(d, "cboManufacturer");
        ASSERT_FALSE(maker.isHidden());
        // Surrounding blanks are trimmed, and the new maker is stored at once with its id in the
        // combo entry.
        leaveMaker(d, QStringLiteral(" bolt "));
        bolt = db->value(QStringLiteral("SELECT ManufacturerID FROM LabelManufacturers WHERE Manufacturer = 'bolt'")).toInt();
        EXPECT_NE(bolt, 0);
        EXPECT_EQ(record.ManufacturerID, bolt);
        EXPECT_EQ(maker.currentText(), QStringLiteral("bolt"));
        EXPECT_EQ(maker.currentData().toInt(), bolt);

        // Matched without regard to case, so no second row is added and the stored spelling is
        // kept.
        leaveMaker(d, QStringLiteral("BOLT"));
        EXPECT_EQ(record.ManufacturerID, bolt);
        leaveMaker(d, QStringLiteral("ACME"));
        EXPECT_EQ(record.ManufacturerID, 900);
        EXPECT_EQ(record.Manufacturer, QStringLiteral("Acme"));
        EXPECT_EQ(maker.findText(QStringLiteral("ACME"), Qt::MatchFixedString | Qt::MatchCaseSensitive), -1);

        // Blanks alone are refused: the focus stays in the box and the record keeps the previous
        // maker.
        leaveMaker(d, QStringLiteral("   "));
        EXPECT_TRUE(maker.lineEdit()->hasFocus());
        EXPECT_EQ(record.ManufacturerID, 900);
        leaveMaker(d, QStringLiteral("bolt"));
        EXPECT_EQ(record.ManufacturerID, bolt);
    });
    // The steps never press OK, so the dialog is cancelled, yet the maker added while it ran is
    // still stored.
    EXPECT_EQ(makerRows(), before + 1);
    ASSERT_EQ(nested.messages.size(), 1u);
    EXPECT_EQ(nested.messages[0].text, QStringLiteral("Please enter the name of the label manufacturer."));
    // Storing a maker adds no sheet for it.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelDefinitions WHERE ManufacturerID = :id"),
                   {{QStringLiteral(":id"), bolt}}),
              QStringList{"0"});
}

// A new sheet's maker chosen by typing is the one OK writes.
TEST_F(LabelSheetChoiceTest, ANewSheetTakesTheMakerTyped)
{
    CDocument record;
    qint64 id = 0;
    whenShown([](QDialog& d) {
        auto& maker = box(d, "cboManufacturer");
        maker.setFocus();
        // "plain" matches maker 901 regardless of case, so the new sheet goes to that maker.
        maker.setEditText(QStringLiteral("plain"));
        control<QLineEdit>(d, QStringLiteral("txtPartNumber"))->setFocus();
        control<QLineEdit>(d, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("P-2"));
        typeAddressLabel(d, QStringLiteral("txtPartNumber"));
        okOf(d)->click();
    });
    frmPageSetup dialog;
    QString description;
    // On success Setup_Paper fills id, which is then used to look up the stored sheet.
    ASSERT_TRUE(dialog.Setup_Paper(id, PartyId, description, 2, &record));
    EXPECT_EQ(rows(QStringLiteral("SELECT ManufacturerID, PartNumber FROM LabelDefinitions WHERE LabelID = :id"),
                   {{QStringLiteral(":id"), id}}),
              QStringList{QStringLiteral("901|P-2")});
}

TEST_F(LabelSheetChoiceTest, TheDimensionsButtonShowsThePictureUntilOk)
{
    QString title;
    bool okDefault = false;
    QRgb labelColour = 0;
    QRgb deskColour = 0;
    bool closed = false;
    // Opens page 900 as a type 2 page, with no record passed in.
    setUp(900, 2, nullptr, [&](QDialog& d) {
        // Queued before the click, this runs inside the help dialog's modal loop. There it
        // inspects the dialog and closes it with OK, which lets the click return.
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(help, nullptr);
            title = help->windowTitle();
            auto* ok = control<QPushButton>(*help, QStringLiteral("cmdOK"));
            okDefault = ok->isDefault() && ok->text() == QStringLiteral("&OK");
            const QImage picture = control<QWidget>(*help, QStringLiteral("imgDimensions"))->grab().toImage();
            // Two fixed points of the grabbed picture, compared below with fixed colours.
            labelColour = picture.pixel(240, 210);
            deskColour = picture.pixel(5, 470);
            ok->click();
            closed = !help->isVisible();
        });
        control<QPushButton>(d, QStringLiteral("cmdLabelDimensions"))->click();
    });
    EXPECT_EQ(title, QStringLiteral("Label Dimensions"));
    EXPECT_TRUE(okDefault);
    EXPECT_TRUE(closed);
    EXPECT_EQ(labelColour, qRgb(0xfb, 0xf5, 0xe4));
    EXPECT_EQ(deskColour, qRgb(0xd6, 0xd9, 0xdd));
}

} // namespace
