/*
 * Drives the page setup dialog through Setup_Paper against a seeded database and checks what it
 * shows, writes and hands back. Each test registers its steps with whenShown and opens the dialog
 * through setUp. The steps inspect and edit controls found by object name, then press OK, Cancel
 * or Esc. Results are read from the returned Outcome, the caller's CDocument and SQL queries on
 * the paper tables. Lengths are stored in twips, 1440 to the inch, and the expected texts below
 * are those twips converted.
 */
#include "PaperTestSupport.h"

#include "paper/frmPageSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <map>
#include <optional>

namespace {

using namespace papertest;

class PageSetupTest : public PaperFixture {
protected:
    // gtest builds a new fixture for every test, so each test starts from the rows seed writes.
    PageSetupTest() { seed(); }

    // The envelope piece 50 and the maker 900 with its sheets 900 and 901 (a place-card sheet).
    void seed()
    {
        // The deletes come first so seed can run again in the middle of a test. NEW-1 is deleted
        // by part number because one case inserts it under whichever maker the combo offers first.
        exec(QStringLiteral("DELETE FROM EnvelopeSetup"));
        exec(QStringLiteral("DELETE FROM LabelDefinitions WHERE ManufacturerID = 900 OR PartNumber = 'NEW-1'"));
        exec(QStringLiteral("DELETE FROM LabelManufacturers WHERE ManufacturerID = 900"));
        // Envelope 50 is 5940 by 13680 twips (4.125 by 9.5 in.). Its recipient is on position 0,
        // with margins of 2880 and 5760 twips still stored. It is landscape (Orientation 2) and in
        // inches (UnitsOfMeasure 0).
        exec(QStringLiteral(
            "INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, UnitsOfMeasure, Height, Width, "
            "ContentPosition, ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, ReturnTopMargin, "
            "ReturnLeftMargin, Orientation, PrinterName, PaperSize, PaperBin, TextAngle) VALUES "
            "(50, 7, 1, 0, 5940, 13680, 0, 2880, 5760, 0, 360, 360, 2, 'Office', 20, 7, 0)"));
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
        // Sheet 900 is three across and ten down on 15840 by 12240 twip paper (11 by 8.5 in.).
        // Sheet 901, with TentCard -1, holds the values stationery(true) copies into its record.
        exec(QStringLiteral(
            "INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, Description, LabelHeight, "
            "LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation, "
            "PrinterName, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
            "(900, 900, 0, 'A-100', 'Address', 1440, 3780, 720, 270, 3960, 1440, 3, 10, 15840, 12240, 1, '', 1, 7, 0), "
            "(901, 900, -1, 'C-10', 'Place card', 2880, 5040, 1440, 1080, 5040, 2880, 2, 5, 15840, 12240, 1, '', 1, 7, 0)"));
    }

    // Opens the page setup on piece `paperId` of `paperType`, runs `steps` in it and tells what came back.
    struct Outcome {
        // True when Setup_Paper returned true, which the tests expect only after OK.
        bool confirmed = false;
        // Passed to Setup_Paper by reference, so it holds any id the dialog hands back, such as a
        // newly inserted sheet's LabelID.
        qint64 paperId = 0;
        // Starts as "stale" so a test can see Cancel clear it to an empty string.
        QString description;
    };
    // The steps are registered before the dialog exists because they run while Setup_Paper has it
    // open; the outcome is read only after Setup_Paper returns. record may be null, as the
    // envelope and label cases pass it.
    Outcome setUp(qint64 paperId, qint32 paperType, CDocument* record, const std::function<void(QDialog&)>& steps)
    {
        Outcome outcome;
        outcome.paperId = paperId;
        outcome.description = QStringLiteral("stale");
        whenShown(steps);
        frmPageSetup dialog;
        outcome.confirmed = dialog.Setup_Paper(outcome.paperId, PartyId, outcome.description, paperType, record);
        return outcome;
    }

    // Record for stationery 33 on letter paper with one-inch margins. With several true it also
    // carries sheet 901's maker, part, label size, pitch and counts, matching the seeded row.
    static CDocument stationery(bool several)
    {
        CDocument record;
        record.DocID = 33;
        record.DocTypeID = 4;
        record.PrinterName = QStringLiteral("Office");
        record.Orientation = 1;
        record.PaperSize = 1;
        record.PaperBin = 7;
        record.Height = Length::twips(15840);
        record.Width = Length::twips(12240);
        record.TopMargin = Length::twips(1440);
        record.BottomMargin = Length::twips(1440);
        record.LeftMargin = Length::twips(1440);
        record.RightMargin = Length::twips(1440);
        record.MultiplePerPage = several;
        if (several) {
            record.ManufacturerID = 900;
            record.LabelID = 901;
            record.PartNumber = QStringLiteral("C-10");
            record.Description = QStringLiteral("Place card");
            record.LabelHeight = Length::twips(2880);
            record.LabelWidth = Length::twips(5040);
            // These overwrite the page margins set above, so LeftMargin ends as 1080 twips (0.75
            // in.).
            record.TopMargin = Length::twips(1440);
            record.LeftMargin = Length::twips(1080);
            record.HPitch = Length::twips(5040);
            record.VPitch = Length::twips(2880);
            record.NumberAcross = 2;
            record.NumberDown = 5;
        }
        return record;
    }
};

QString textOf(const QDialog& d, const char* name) { return control<QLineEdit>(d, QLatin1String(name))->text(); }

// One case per kind of paper: the tabs it shows, what loading fills, what OK writes and that
// Cancel after the same changes leaves every row and the caller's record as they were.
struct KindCase {
    const char* name;
    // Kind handed to Setup_Paper: 0 and 1 for an envelope, 2 for a label sheet, 8 for stationery
    // and 3 for none of these.
    qint32 paperType;
    // Id passed in; 0 for a sheet not yet stored.
    qint64 paperId;
    // The caller's record, or nullopt to pass a null pointer.
    std::optional<CDocument> record;
    // Expected visibility of each of tabSetup's four tabs, in tab order.
    bool tabs[4];
    bool multipleShown;
    // Checks on the freshly loaded dialog, or null to skip.
    std::function<void(QDialog&)> checkLoaded;
    // Edits made in both passes, or null for none.
    std::function<void(QDialog&)> change;
    // After OK: the rows it wrote (a query and its rows), the piece id and description handed back.
    const char* written;
    QStringList writtenRows;
    // -1 means the id is looked up from the inserted NEW-1 row.
    qint32 idBack;
    QString descriptionBack;
    // Check on the caller's record after OK, or null to skip.
    std::function<void(const CDocument&)> checkRecord;
};

TEST_F(PageSetupTest, EachKindShowsItsTabsLoadsItsRowOkWritesItAndCancelLeavesEverything)
{
    // Columns in the order envelopeWritten lists them.
    const QString envelopeRow = QStringLiteral(
        "SELECT UnitsOfMeasure, Height, Width, Orientation, TextAngle, ContentPosition, ContentTopMargin, "
        "ContentLeftMargin, ReturnAddressPosition, PrinterName, PaperSize, PaperBin FROM EnvelopeSetup "
        "WHERE EnvelopeID = 50");
    // Load check for envelope 50: 5940 twips shows as 4.125 and 2880 as 2. The recipient margin
    // box is disabled while position 0 is chosen, and landscape and inches are selected.
    const auto envelopeLoaded = [](QDialog& d) {
        // The printer's size fills the paper boxes to the decimals it needs: 4-1/8 in.
        EXPECT_EQ(textOf(d, "sngHeight"), QStringLiteral("4.125"));
        EXPECT_EQ(textOf(d, "sngWidth"), QStringLiteral("9.5"));
        EXPECT_EQ(textOf(d, "sngContentTopMargin"), QStringLiteral("2"));
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"))->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("sngHeight"))->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("optOrientation(2)"))->isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(0)"))->isChecked());
        EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("optContentPosition(0)"))->isChecked());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("lblUnits(0)"))->text(), QStringLiteral("in."));
    };
    // Choosing position 1 enables the margin box, and 1.5 in. is stored as 2160 twips. Angle index
    // 1 is stored as 90, and portrait swaps the height and width. In millimetres the margin then
    // shows 38.1, which is 1.5 × 25.4.
    const auto envelopeChange = [](QDialog& d) {
        control<QRadioButton>(d, QStringLiteral("optContentPosition(1)"))->click();
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"))->isEnabled());
        typeAndLeave(d, QStringLiteral("sngContentTopMargin"), QStringLiteral("1.5"), QStringLiteral("sngContentLeftMargin"));
        control<QComboBox>(d, QStringLiteral("cboTextAngle"))->setFocus();
        control<QComboBox>(d, QStringLiteral("cboTextAngle"))->setCurrentIndex(1);
        // Portrait turns the #10 envelope upright.
        control<QRadioButton>(d, QStringLiteral("optOrientation(1)"))->click();
        EXPECT_EQ(textOf(d, "sngHeight"), QStringLiteral("9.5"));
        control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(1)"))->click();
        EXPECT_EQ(textOf(d, "sngContentTopMargin"), QStringLiteral("38.1"));
    };
    // The height comes first: 13680 twips is 241.3 mm. and 5940 is 104.775 mm. The custom position
    // brings a top and a left margin line.
    const QString envelopeDescription = QStringLiteral(
        "Envelope Dimensions:\r\n   241.3 mm.  x 104.775 mm.\r\nLabel Postion:\r\n   Top Margin: 38.1mm.\r\n"
        "   Left Margin: 101.59mm.\r\nReturn Address Position:\r\n   Auto Position (Top Left)\r\nOrientation: Portrait");
    // UnitsOfMeasure 1, Height 13680, Width 5940, Orientation 1, TextAngle 90, ContentPosition 1
    // and ContentTopMargin 2160; the other columns stay as seeded.
    const QStringList envelopeWritten{QStringLiteral("1|13680|5940|1|90|1|2160|5760|0|Office|20|7")};

    // Kind 0 must behave exactly as kind 1, so it shares the envelope checks and rows. Kind 3
    // shows all four tabs and chkMultiple, and OK with no edits writes nothing and hands back 50
    // with an empty description.
    const std::vector<KindCase> cases = {
        {"1: an envelope", 1, 50, std::nullopt, {true, true, false, false}, false, envelopeLoaded, envelopeChange,
         "envelope", envelopeWritten, 50, envelopeDescription, nullptr},
        {"0 acts as an envelope", 0, 50, std::nullopt, {true, true, false, false}, false, envelopeLoaded, envelopeChange,
         "envelope", envelopeWritten, 50, envelopeDescription, nullptr},
        {"2: a stored label sheet, its maker fixed", 2, 900, std::nullopt, {true, false, true, false}, false,
         [](QDialog& d) {
             // The stored sheet keeps its maker, so the combo is hidden and a text box shows the
             // maker's name.
             EXPECT_TRUE(control<QComboBox>(d, QStringLiteral("cboManufacturer"))->isHidden());
             EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("txtManufacturer"))->isHidden());
             EXPECT_EQ(textOf(d, "txtManufacturer"), QStringLiteral("Acme"));
             EXPECT_EQ(textOf(d, "txtPartNumber"), QStringLiteral("A-100"));
             // The 3780 twip label width shows as 2.625 in.; lngLabelDim(1) shows NumberDown, 10.
             EXPECT_EQ(textOf(d, "sngLabelDim(1)"), QStringLiteral("2.625"));
             EXPECT_EQ(textOf(d, "lngLabelDim(1)"), QStringLiteral("10"));
         },
         [](QDialog& d) {
             // The width of 2.5 in. is written as 3600 twips, and landscape swaps Height and Width
             // to 12240 and 15840.
             control<QLineEdit>(d, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("A-200"));
             typeAndLeave(d, QStringLiteral("sngLabelDim(1)"), QStringLiteral("2.5"), QStringLiteral("sngLabelDim(2)"));
             // Turned, the letter paper is 8.5 in. tall: seven rows of the ten fit on it.
             typeAndLeave(d, QStringLiteral("lngLabelDim(1)"), QStringLiteral("7"), QStringLiteral("sngLabelDim(2)"));
             control<QRadioButton>(d, QStringLiteral("optOrientation(2)"))->click();
         },
         "sheet 900",
         {QStringLiteral("900|0|A-200|3600|12240|15840|2|7|3")}, 900, QStringLiteral("A-200"), nullptr},
        {"2: a new label sheet on the first maker", 2, 0, CDocument{}, {true, false, true, false}, false,
         [](QDialog& d) {
             // A new sheet lets the maker be chosen, and the combo starts on its first entry.
             EXPECT_FALSE(control<QComboBox>(d, QStringLiteral("cboManufacturer"))->isHidden());
             EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("txtManufacturer"))->isHidden());
             EXPECT_EQ(control<QComboBox>(d, QStringLiteral("cboManufacturer"))->currentIndex(), 0);
         },
         [](QDialog& d) {
             // OK must write the first maker, TentCard 0, NEW-1, Mine, three across, Orientation 1
             // and PaperBin 7. The inserted LabelID comes back as the id, and the record's DocID
             // must equal it.
             control<QLineEdit>(d, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("NEW-1"));
             control<QLineEdit>(d, QStringLiteral("txtDescription"))->setText(QStringLiteral("Mine"));
             typeAddressLabel(d, QStringLiteral("lngLabelDim(0)"));
             typeAndLeave(d, QStringLiteral("lngLabelDim(0)"), QStringLiteral("3"), QStringLiteral("txtPartNumber"));
         },
         "new sheet", {QStringLiteral("first|0|NEW-1|Mine|3|1|7")}, -1, QStringLiteral("NEW-1"),
         [](const CDocument& r) { EXPECT_EQ(r.DocID, r.LabelID); }},
        {"8: stationery one per sheet", 8, 33, stationery(false), {true, false, false, true}, true,
         [](QDialog& d) {
             // One per sheet shows the margins tab; sngMargin(0) is the 1440 twip top margin,
             // shown as 1.
             EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("chkMultiple"))->isChecked());
             EXPECT_EQ(textOf(d, "sngMargin(0)"), QStringLiteral("1"));
         },
         [](QDialog& d) { control<QLineEdit>(d, QStringLiteral("sngMargin(2)"))->setText(QStringLiteral("0.5")); },
         nullptr, {}, 33, QString(), [](const CDocument& r) { EXPECT_EQ(r.LeftMargin.toTwips(), 720); }},
        {"8: stationery several per sheet", 8, 33, stationery(true), {true, false, true, false}, true,
         [](QDialog& d) {
             // Several per sheet shows the sheet tab; sngLabelDim(0) is the 2880 twip label
             // height, shown as 2.
             EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("chkMultiple"))->isChecked());
             EXPECT_EQ(textOf(d, "sngLabelDim(0)"), QStringLiteral("2"));
         },
         [](QDialog& d) {
             // sngLabelDim(2) is the top margin: 0.25 in. becomes 360 twips both in sheet 901 and
             // in the record.
             typeAndLeave(d, QStringLiteral("sngLabelDim(2)"), QStringLiteral("0.25"), QStringLiteral("sngLabelDim(3)"));
         },
         "sheet 901", {QStringLiteral("901|-1|C-10|360|15840|12240|1|7|2")}, 33, QString(),
         [](const CDocument& r) {
             EXPECT_EQ(r.LabelID, 901);
             EXPECT_EQ(r.TopMargin.toTwips(), 360);
         }},
        {"3: no kind", 3, 50, std::nullopt, {true, true, true, true}, true, nullptr, nullptr, nullptr, {}, 50,
         QString(), nullptr},
    };
    // The sheet 900 query ends in ManufacturerID - 897, so its 3 holds only while the maker stays
    // 900. The new sheet query names the maker as 'first' by comparing with the lowest
    // ManufacturerID.
    const std::map<QString, QString> queries{
        {QStringLiteral("envelope"), envelopeRow},
        {QStringLiteral("sheet 900"),
         QStringLiteral("SELECT LabelID, TentCard, PartNumber, LabelWidth, Height, Width, Orientation, PaperBin, "
                        "ManufacturerID - 897 FROM LabelDefinitions WHERE LabelID = 900")},
        {QStringLiteral("sheet 901"),
         QStringLiteral("SELECT LabelID, TentCard, PartNumber, TopMargin, Height, Width, Orientation, PaperBin, "
                        "NumberAcross FROM LabelDefinitions WHERE LabelID = 901")},
        {QStringLiteral("new sheet"),
         QStringLiteral("SELECT CASE WHEN ManufacturerID = (SELECT min(ManufacturerID) FROM LabelManufacturers) "
                        "THEN 'first' ELSE ManufacturerID END, TentCard, PartNumber, Description, NumberAcross, "
                        "Orientation, PaperBin FROM LabelDefinitions WHERE PartNumber = 'NEW-1'")},
    };

    // Each case runs Cancel first and then OK, both from the rows captured in before; seed runs
    // only after both passes.
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = paperRows();
        for (const bool confirm : {false, true}) {
            SCOPED_TRACE(confirm ? "OK" : "Cancel");
            // The record is copied afresh for each pass, so OK starts from the case's record, not
            // from Cancel's leftovers; given stays untouched for comparison.
            std::optional<CDocument> record = c.record;
            const std::optional<CDocument> given = c.record;
            // The checks that hold for every kind run before the case's own: tab visibility,
            // chkMultiple, and OK as the default button.
            const Outcome outcome = setUp(c.paperId, c.paperType, record ? &*record : nullptr, [&](QDialog& d) {
                const auto* tabs = control<QTabWidget>(d, QStringLiteral("tabSetup"));
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(tabs->isTabVisible(i), c.tabs[i]) << "tab " << i;
                EXPECT_EQ(control<QCheckBox>(d, QStringLiteral("chkMultiple"))->isVisible(), c.multipleShown);
                EXPECT_TRUE(okOf(d)->isDefault());
                if (c.checkLoaded)
                    c.checkLoaded(d);
                if (c.change)
                    c.change(d);
                (confirm ? okOf(d) : cancelOf(d))->click();
            });
            // Neither pass may raise a message; the last one's text is printed on failure.
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            if (!confirm) {
                EXPECT_FALSE(outcome.confirmed);
                EXPECT_EQ(paperRows(), before);
                // Cancel must clear the "stale" text, not leave it.
                EXPECT_EQ(outcome.description, QString());
                EXPECT_EQ(outcome.paperId, c.paperId);
                if (record) {
                    EXPECT_TRUE(*record == *given);
                }
                continue;
            }
            EXPECT_TRUE(outcome.confirmed);
            EXPECT_EQ(outcome.description, c.descriptionBack);
            if (c.written) {
                EXPECT_EQ(rows(queries.at(QLatin1String(c.written))), c.writtenRows);
            } else {
                EXPECT_EQ(paperRows(), before);
            }
            // For the new sheet, the expected id is whatever LabelID the NEW-1 row was given.
            const qint32 idBack = c.idBack != -1 ? c.idBack
                                                 : db->value(QStringLiteral("SELECT LabelID FROM LabelDefinitions "
                                                                            "WHERE PartNumber = 'NEW-1'"))
                                                       .toInt();
            EXPECT_EQ(outcome.paperId, idBack);
            if (record && c.checkRecord)
                c.checkRecord(*record);
        }
        // Reseeding undoes OK's writes, including the NEW-1 row, before the next case.
        seed();
    }
}

TEST_F(PageSetupTest, AnAutomaticEnvelopeInInchesIsDescribedInSevenLines)
{
    // Seeded values unchanged: position 0 gives a single centred line, and Orientation 2 gives
    // Landscape.
    const Outcome outcome = setUp(50, 1, nullptr, [](QDialog& d) { okOf(d)->click(); });
    ASSERT_TRUE(outcome.confirmed);
    const QStringList lines = outcome.description.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Envelope Dimensions:"), QStringLiteral("   4.125 in.  x 9.5 in."),
                                  QStringLiteral("Label Postion:"), QStringLiteral("   Auto Position (Centered)"),
                                  QStringLiteral("Return Address Position:"),
                                  QStringLiteral("   Auto Position (Top Left)"), QStringLiteral("Orientation: Landscape")}));
}

TEST_F(PageSetupTest, ACustomRecipientInMillimetresPutsTheUnitRightAfterTheValue)
{
    // With position 1 the auto line becomes a top and a left margin line, giving eight lines. 2880
    // twips is 50.8 mm. and 5940 is 104.775 mm.
    exec(QStringLiteral("UPDATE EnvelopeSetup SET UnitsOfMeasure = 1, ContentPosition = 1 WHERE EnvelopeID = 50"));
    const Outcome outcome = setUp(50, 1, nullptr, [](QDialog& d) { okOf(d)->click(); });
    const QStringList lines = outcome.description.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], QStringLiteral("   104.775 mm.  x 241.3 mm."));
    EXPECT_EQ(lines[3], QStringLiteral("   Top Margin: 50.8mm."));
    EXPECT_EQ(lines[4], QStringLiteral("   Left Margin: 101.59mm."));
}

// A box showed a length rounded (1 in. as 25 mm.), and leaving it unedited stored what it showed:
// each box shows the stored length to the decimals it needs, and a box left as shown keeps it.
TEST_F(PageSetupTest, ABoxLeftUneditedKeepsItsStoredLength)
{
    // 1440 twips is exactly 25.4 mm. Focusing into a box and out again without typing must store
    // 1440 exactly, not a value parsed back from the text.
    exec(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 256, Height = 1440, UnitsOfMeasure = 1 WHERE EnvelopeID = 50"));
    exec(QStringLiteral("UPDATE LabelDefinitions SET LabelHeight = 1440, UnitsOfMeasure = 1 WHERE LabelID = 900"));
    setUp(50, 1, nullptr, [](QDialog& d) {
        EXPECT_EQ(textOf(d, "sngHeight"), QStringLiteral("25.4"));
        control<QWidget>(d, QStringLiteral("sngHeight"))->setFocus();
        control<QWidget>(d, QStringLiteral("sngWidth"))->setFocus();
        okOf(d)->click();
    });
    EXPECT_EQ(db->value(QStringLiteral("SELECT Height FROM EnvelopeSetup WHERE EnvelopeID = 50")).toDouble(), 1440);
    setUp(900, 2, nullptr, [](QDialog& d) {
        EXPECT_EQ(textOf(d, "sngLabelDim(0)"), QStringLiteral("25.4"));
        control<QWidget>(d, QStringLiteral("sngLabelDim(0)"))->setFocus();
        control<QWidget>(d, QStringLiteral("sngLabelDim(1)"))->setFocus();
        okOf(d)->click();
    });
    EXPECT_EQ(db->value(QStringLiteral("SELECT LabelHeight FROM LabelDefinitions WHERE LabelID = 900")).toDouble(), 1440);
    // Typed as shown, 25.4 mm. is taken as typed, to the fraction of a twip.
    setUp(900, 2, nullptr, [](QDialog& d) {
        typeAndLeave(d, QStringLiteral("sngLabelDim(0)"), QStringLiteral("25.40"), QStringLiteral("sngLabelDim(1)"));
        okOf(d)->click();
    });
    // Typed text is converted as typed, so the result is compared to the converted 25.4 mm. within
    // 1e-6 twip.
    EXPECT_NEAR(db->value(QStringLiteral("SELECT LabelHeight FROM LabelDefinitions WHERE LabelID = 900")).toDouble(),
                Length::millimetres(25.4).toTwips(), 1e-6);
}

TEST_F(PageSetupTest, SwitchingUnitsBackAndForthStoresNothing)
{
    CDocument record = stationery(false);
    // 1447.2 twips is 1.005 in. Four unit switches end in inches again and must neither show nor
    // store a rounded value.
    record.TopMargin = Length::twips(1447.2);
    const CDocument given = record;
    setUp(33, 8, &record, [](QDialog& d) {
        for (const char* unit : {"optUnitsOfMeasure(1)", "optUnitsOfMeasure(0)", "optUnitsOfMeasure(1)",
                                 "optUnitsOfMeasure(0)"})
            control<QRadioButton>(d, QLatin1String(unit))->click();
        EXPECT_EQ(textOf(d, "sngMargin(0)"), QStringLiteral("1.005"));
        okOf(d)->click();
    });
    // OK after the switches leaves every field of the record as given.
    EXPECT_TRUE(record == given);
}

TEST_F(PageSetupTest, ClearingSeveralPerSheetShowsTheMarginsAndForgetsTheSheet)
{
    CDocument record = stationery(true);
    setUp(33, 8, &record, [](QDialog& d) {
        // Clearing the box swaps the sheet tab for the margins tab. sngMargin(2) shows 0.75, the
        // 1080 twip left margin stationery(true) set.
        control<QCheckBox>(d, QStringLiteral("chkMultiple"))->click();
        const auto* tabs = control<QTabWidget>(d, QStringLiteral("tabSetup"));
        EXPECT_FALSE(tabs->isTabVisible(2));
        EXPECT_TRUE(tabs->isTabVisible(3));
        EXPECT_EQ(textOf(d, "sngMargin(2)"), QStringLiteral("0.75"));
        okOf(d)->click();
    });
    // OK drops the sheet from the record, zeroing its maker and label ids.
    EXPECT_FALSE(record.MultiplePerPage);
    EXPECT_EQ(record.ManufacturerID, 0);
    EXPECT_EQ(record.LabelID, 0);
}

TEST_F(PageSetupTest, ATypedPartNumberAddsANewSheetForTheStationery)
{
    CDocument record = stationery(true);
    // LabelID -1 with part T-5, not yet stored: OK inserts a T-5 row under maker 900 with TentCard
    // -1. It must also put the new id into record.LabelID, which the expected row reads.
    record.LabelID = -1;
    record.PartNumber = QStringLiteral("T-5");
    const Outcome outcome = setUp(33, 8, &record, [](QDialog& d) { okOf(d)->click(); });
    ASSERT_TRUE(outcome.confirmed) << qPrintable(dialogs.lastText());
    EXPECT_EQ(rows(QStringLiteral("SELECT LabelID, ManufacturerID, TentCard FROM LabelDefinitions WHERE PartNumber = 'T-5'")),
              QStringList{QStringLiteral("%1|900|-1").arg(record.LabelID)});
}

TEST_F(PageSetupTest, ABlankPartNumberDisablesOk)
{
    setUp(900, 2, nullptr, [](QDialog& d) {
        auto* part = control<QLineEdit>(d, QStringLiteral("txtPartNumber"));
        EXPECT_TRUE(okOf(d)->isEnabled());
        // A part number of spaces only counts as blank.
        part->setText(QStringLiteral("   "));
        EXPECT_FALSE(okOf(d)->isEnabled());
        part->setText(QStringLiteral("B"));
        EXPECT_TRUE(okOf(d)->isEnabled());
        cancelOf(d)->click();
    });
}

} // namespace

namespace {

using namespace papertest;

// No seed here: these tests touch only the caller's record.
class PageSetupLeavingTest : public PaperFixture {};

// Esc and the title bar's close leave as Cancel does: the caller's record comes back as it was.
TEST_F(PageSetupLeavingTest, EscAndTheTitleBarActAsCancel)
{
    // Two ways of leaving without OK, each run on a fresh record.
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"title bar", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        CDocument record;
        record.DocID = 5;
        record.Orientation = 1;
        record.PaperSize = 1;
        record.TopMargin = Length::twips(1440);
        const CDocument given = record;
        bool stillOpen = true;
        // The init-capture copies leave, since a structured binding cannot be named in a lambda
        // capture before C++20.
        whenShown([&, leave = leave](QDialog& d) {
            control<QLineEdit>(d, QStringLiteral("sngMargin(0)"))->setText(QStringLiteral("2"));
            control<QRadioButton>(d, QStringLiteral("optOrientation(2)"))->click();
            leave(d);
            // Read after leave, so it tells whether that way of leaving closed the dialog.
            stillOpen = d.isVisible();
        });
        frmPageSetup dialog;
        qint64 id = 5;
        QString description;
        // Stationery kind 8: the margin and orientation edits made before leaving must not reach
        // the record, and Setup_Paper must return false.
        EXPECT_FALSE(dialog.Setup_Paper(id, PartyId, description, 8, &record));
        EXPECT_FALSE(stillOpen);
        EXPECT_TRUE(record == given);
    }
}

} // namespace
