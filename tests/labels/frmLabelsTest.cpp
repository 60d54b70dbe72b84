/*
 * Drives the label window through its public calls, its named child controls and its grid model,
 * then checks what reaches the database, what the fake dialogs were asked and what Print handed to
 * the report. Every test calls open(), which loads a current piece whose rows the model lists;
 * choosePiece switches pieces and count reads the totals the window shows. rows() runs a query and
 * returns one string per result row with its columns joined by '|', and stored ticks read back as
 * -1. Modal dialogs are answered through the fixture's queued answers and fonts, or by zero-delay
 * timers queued before the call that opens them.
 */
#include "LabelsFixture.h"

#include "paper/frmAddPaperName.h"
#include "platform/PrinterSeam.h"
#include "reports/ReportLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using namespace labelstest;

// Adds lookups over the grid model and over received, the list of name and value pairs the window
// hands to the report on Print.
class frmLabelsTest : public LabelsFixture {
protected:
    static NameGridModel& model(frmLabels& window) { return window.names(); }
    // Addresses a column by its key through columnOf, so the tests do not depend on the column
    // order.
    static QModelIndex cell(frmLabels& window, int row, const char* key)
    {
        return model(window).index(row, NameGridModel::columnOf(QString::fromLatin1(key)));
    }
    // Keeps the order the properties arrived in, so a test can compare the whole sequence.
    QStringList receivedNames() const
    {
        QStringList names;
        for (const auto& [name, value] : received)
            names << name;
        return names;
    }
    // Returns the first value recorded under that name, or an invalid QVariant when none was set,
    // which fails any comparison with a real value.
    QVariant receivedValue(const char* name) const
    {
        for (const auto& [key, value] : received)
            if (key == QLatin1String(name))
                return value;
        return {};
    }
};

TEST_F(frmLabelsTest, OpensOnTheCurrentPartyWithItsRowsCountedAndTicksWrittenByRowid)
{
    auto window = open();
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboParties"))->currentText(), QStringLiteral("Dinner"));
    EXPECT_EQ(window->pieceId(), setupId(1));
    // The piece loads with four rows: count index 0 stays at the row total while index 1 follows
    // the ticks.
    ASSERT_EQ(model(*window).rowCount(), 4);
    // New rows are ticked by the column's default: counted on load.
    EXPECT_EQ(count(*window, 0), QStringLiteral("4"));
    EXPECT_EQ(count(*window, 1), QStringLiteral("4"));
    // host.tools holds the enabled state the window asks for each tool; Print is on once a piece
    // is loaded.
    EXPECT_TRUE(host.tools[QStringLiteral("btnPrint")]);

    // Unticking one row writes that row alone and lowers the count.
    const QString lookup = model(*window).rows()[1].lookup;
    // Setting CheckStateRole on the model is enough to write the tick: afterwards only that row's
    // Lookup has Print = 0.
    ASSERT_TRUE(model(*window).setData(cell(*window, 1, "Print"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(count(*window, 1), QStringLiteral("3"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Lookup FROM LabelText WHERE LabelSetupID = :id AND Print = 0"),
                   {{QStringLiteral(":id"), setupId(1)}}),
              QStringList{lookup});

    // A frozen row keeps its text and its tick through a load, and is counted then.
    ASSERT_TRUE(model(*window).setData(cell(*window, 1, "Freeze"), Qt::Checked, Qt::CheckStateRole));
    // The newline set in the model is stored as CRLF, and Freeze reads back as -1, as 'Dear
    // Friends\r\nHere|-1' shows.
    ASSERT_TRUE(model(*window).setData(cell(*window, 1, "Text"), QStringLiteral("Dear Friends\nHere"), Qt::EditRole));
    EXPECT_EQ(rows(QStringLiteral("SELECT Label, Freeze FROM LabelText WHERE LabelSetupID = :id AND Print = 0"),
                   {{QStringLiteral(":id"), setupId(1)}}),
              QStringList{QStringLiteral("Dear Friends\r\nHere|-1")});
    // Choosing another piece and then this one again reloads the rows from the database, so the
    // counts below come from what was stored: four rows, three of them ticked.
    choosePiece(*window, QStringLiteral("Guest Labels"));
    choosePiece(*window, QStringLiteral("Invitation Labels"));
    EXPECT_EQ(count(*window, 0), QStringLiteral("4"));
    EXPECT_EQ(count(*window, 1), QStringLiteral("3"));

    // SelectAll ticks every row in the database, not only the count: all four rows end with Print
    // = -1.
    window->SelectAll();
    EXPECT_EQ(count(*window, 1), QStringLiteral("4"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelText WHERE LabelSetupID = :id AND Print = -1"),
                   {{QStringLiteral(":id"), setupId(1)}}),
              QStringList{QStringLiteral("4")});
    // UnSelectAll is the reverse: no row keeps Print = -1 and the ticked total drops to 0.
    window->UnSelectAll();
    EXPECT_EQ(count(*window, 1), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelText WHERE LabelSetupID = :id AND Print = -1"),
                   {{QStringLiteral(":id"), setupId(1)}}),
              QStringList{QStringLiteral("0")});
}

TEST_F(frmLabelsTest, SearchRefusesEveryEditWhileTextAndTicksAreEditable)
{
    auto window = open();
    auto* grid = control<QTableView>(*window, QStringLiteral("vsfContents"));
    const QModelIndex search = cell(*window, 0, "Search");
    const QString before = search.data().toString();
    // Search is locked at both levels: its flags omit ItemIsEditable and setData returns false, so
    // neither an editor nor a direct write can change it.
    EXPECT_FALSE(model(*window).flags(search) & Qt::ItemIsEditable);
    EXPECT_FALSE(model(*window).setData(search, QStringLiteral("Zed"), Qt::EditRole));
    grid->setCurrentIndex(search);
    grid->setFocus();
    // F2, typing and Return is the keyboard path; with the cell not editable the value stays and
    // no stored Lookup starts with Zed.
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, QStringLiteral("Zed"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(search.data().toString(), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelText WHERE Lookup LIKE 'Zed%'")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(model(*window).flags(cell(*window, 0, "Text")) & Qt::ItemIsEditable);
    // Text takes edits and Print takes checkbox toggles, so Search is the one column locked of
    // these three.
    EXPECT_TRUE(model(*window).flags(cell(*window, 0, "Print")) & Qt::ItemIsUserCheckable);
    // The marker follows the current row.
    EXPECT_EQ(model(*window).index(0, 0).data().toString(), QStringLiteral(">"));
}

TEST_F(frmLabelsTest, SheetInfoOfTheLoadedPieceAndTheSheetListWithItsEmptyLine)
{
    // Adds a sheet whose PartNumber is empty before the window opens, so the sheet list is built
    // with it present.
    exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, Description, LabelHeight, "
                        "LabelWidth, Width, Height) VALUES (90, 1, '', 'No part number', 720, 720, 12240, 15840)"));
    auto window = open();
    // The three boxes show the loaded sheet's sizes formatted in inches with the unit.
    EXPECT_EQ(control<QLineEdit>(*window, QStringLiteral("txtLabel(0)"))->text(), QStringLiteral("1 in."));
    EXPECT_EQ(control<QLineEdit>(*window, QStringLiteral("txtLabel(1)"))->text(), QStringLiteral("2.625 in."));
    EXPECT_EQ(control<QLineEdit>(*window, QStringLiteral("txtLabel(2)"))->text(), QStringLiteral("8.5 x 11 in."));
    auto* sheets = control<QListWidget>(*window, QStringLiteral("lstLabels"));
    // The first entry of the list is blank, while the current entry is the loaded piece's sheet,
    // shown as part number, ' - ' and description.
    EXPECT_EQ(sheets->item(0)->text(), QString());
    EXPECT_EQ(sheets->currentItem()->text(), QStringLiteral("ADDR-30 - Address labels, 1\" x 2-5/8\", 30 per sheet"));
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboLabelSetup"))->currentText(), QStringLiteral("Generic"));
}

TEST_F(frmLabelsTest, DeleteAsksThenRemovesThePieceAndItsRowsAndClearsTheWindowAfterTheLast)
{
    // Removes the type 1 piece, so open() lands on the type 50 piece, as the ASSERT checks.
    exec(QStringLiteral("DELETE FROM LabelSetup WHERE LabelTypeID = 1"));
    auto window = open();
    ASSERT_EQ(window->pieceTypeId(), 50);
    const qint64 guestLabels = setupId(50);
    ASSERT_EQ(model(*window).rowCount(), 4);

    // dialogs.answers queues the reply to the next message box; No must leave all four LabelText
    // rows in place.
    dialogs.answers.push_back(platform::MsgAnswer::No);
    window->Delete();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Are you sure that you want to delete the label named Guest Labels?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelText")), QStringList{QStringLiteral("4")});

    dialogs.answers.push_back(platform::MsgAnswer::Yes);
    // Yes removes the LabelSetup row and its LabelText rows, while the LabelTypes entry with the
    // piece's name stays.
    window->Delete();
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM LabelSetup WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), guestLabels}}).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM LabelText WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), guestLabels}}).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Description FROM LabelTypes WHERE LabelTypeID = 50")), QStringList{QStringLiteral("Guest Labels")});

    // Nothing of the deleted piece is left to edit.
    EXPECT_EQ(window->pieceId(), 0);
    // With the last piece gone, the window empties the model and sets both totals to 0.
    EXPECT_EQ(model(*window).rowCount(), 0);
    EXPECT_EQ(count(*window, 0), QStringLiteral("0"));
    EXPECT_EQ(count(*window, 1), QStringLiteral("0"));
    // Each of the four tools is checked by name, so a failure names the tool still enabled.
    for (const char* tool : {"btnPrint", "btnDelete", "btnInviteAll", "btnUnInviteAll"})
        EXPECT_FALSE(host.tools[QString::fromLatin1(tool)]) << tool;
    EXPECT_FALSE(control<QPushButton>(*window, QStringLiteral("cmdConfigure"))->isEnabled());
    // The four format groups vseFormat(0) to vseFormat(3) are disabled as well.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(control<QGroupBox>(*window, QStringLiteral("vseFormat(%1)").arg(i))->isEnabled()) << i;

    // Delete, Select All and Print with no piece do nothing.
    const size_t asked = dialogs.messages.size();
    // With pieceId 0 these three calls return without effect: no message box is added and no
    // report is asked for.
    window->Delete();
    window->SelectAll();
    window->PrintLabels();
    EXPECT_EQ(dialogs.messages.size(), asked);
    EXPECT_TRUE(reportNames.isEmpty());
}

TEST_F(frmLabelsTest, AddSelectsTheNewPieceEvenWhenTypedInOtherLetterCase)
{
    // Removes the Guest Labels piece so that Add can make it again.
    exec(QStringLiteral("DELETE FROM LabelSetup WHERE LabelTypeID = 50"));
    auto window = open();
    ASSERT_EQ(window->pieceTypeId(), 1);
    // The timer fires once Add() has opened its modal dialog and entered its event loop; it types
    // the name in capitals and presses cmdButton(0), so the test runs without input.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QComboBox>(*dialog, QStringLiteral("cboPaperNames"))->setEditText(QStringLiteral("GUEST LABELS"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    // The typed name matches the existing type 50 in any letter case: the window selects it with
    // its stored spelling and loads its four rows.
    EXPECT_EQ(window->pieceTypeId(), 50);
    EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboPaperNames"))->currentText(), QStringLiteral("Guest Labels"));
    EXPECT_EQ(window->pieceId(), setupId(50));
    EXPECT_EQ(model(*window).rowCount(), 4);
}

TEST_F(frmLabelsTest, PrintHandsTheNineteenPropertiesInOrderWithTheShownFont)
{
    auto window = open();
    choosePiece(*window, QStringLiteral("Guest Labels"));
    // Print hands the properties to the report one at a time; received records each name and value
    // in order.
    window->PrintLabels();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(reportNames, QStringList{QStringLiteral("rptLabels")});
    const QStringList order = {"Envelopes", "PaperSetupID", "ConnectionString", "PaperWidth", "PaperHeight",
                               "TMargin", "LMargin", "NumberAcross", "NumberDown", "LabelWidth", "LabelHeight", "HPitch",
                               "VPitch", "LAlignment", "FontName", "FontBold", "FontItalic", "FontSize", "FontColor"};
    // All nineteen must arrive, in exactly this order.
    EXPECT_EQ(receivedNames(), order);
    EXPECT_EQ(receivedValue("Envelopes"), QVariant(false));
    // PaperSetupID carries the LabelSetup id of the piece, and ConnectionString the wedding
    // database's.
    EXPECT_EQ(receivedValue("PaperSetupID").toLongLong(), setupId(50));
    EXPECT_EQ(receivedValue("ConnectionString").toString(), wedding.connectionString());
    EXPECT_EQ(receivedValue("LAlignment"), QVariant(qint32(2)));
    EXPECT_EQ(receivedValue("FontName"), QVariant(QStringLiteral("Arial")));
    EXPECT_EQ(receivedValue("FontSize").toDouble(), 8.0);
    // Sheet 3: 1" x 4", two across.
    EXPECT_EQ(receivedValue("LabelWidth").toDouble(), 5760.0);
    EXPECT_EQ(receivedValue("NumberAcross").toInt(), 2);
    EXPECT_EQ(receivedValue("NumberDown").toInt(), 10);
    // HPitch exceeds LabelWidth by 6030 - 5760 = 270, the space between two labels of a row.
    EXPECT_EQ(receivedValue("HPitch").toDouble(), 6030.0);
    EXPECT_EQ(receivedValue("PaperWidth").toDouble(), 12240.0);
}

TEST_F(frmLabelsTest, PrintTakesASheetChosenButNotLeftAndAHalfPointFont)
{
    auto window = open();
    // Making the window active lets setFocus take effect, which the writes on leaving a control
    // depend on.
    QApplication::setActiveWindow(window.get());
    // dialogs.fonts queues the font the fake font dialog returns; the front entry is then replaced
    // by a 10.5 pt italic font, to check that a fractional size survives.
    dialogs.fonts.push_back(QFont(QStringLiteral("Liberation Serif"), 10));
    {
        QFont half(QStringLiteral("Liberation Serif"));
        half.setPointSizeF(10.5);
        half.setItalic(true);
        dialogs.fonts.front() = half;
    }
    // cmdFonts writes the font to LabelSetup at once: size 10.5, italic stored as -1, and the
    // boxes show the same.
    control<QPushButton>(*window, QStringLiteral("cmdFonts"))->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT FontName, FontSize, FontItalic FROM LabelSetup WHERE LabelTypeID = 1")),
              QStringList{QStringLiteral("Liberation Serif|10.5|-1")});
    EXPECT_EQ(control<QLineEdit>(*window, QStringLiteral("txtFont(2)"))->text(), QStringLiteral("10.5"));
    EXPECT_EQ(control<QLineEdit>(*window, QStringLiteral("txtFont(1)"))->text(), QStringLiteral("Italic"));

    // The second sheet of the maker is chosen; the list keeps the focus.
    auto* sheets = control<QListWidget>(*window, QStringLiteral("lstLabels"));
    sheets->setFocus();
    ASSERT_TRUE(sheets->hasFocus());
    // The list still has focus when Print runs, so Print itself must store the current sheet.
    sheets->setCurrentRow(1);
    const qint64 chosen = sheets->currentItem()->data(Qt::UserRole).toLongLong();
    ASSERT_NE(chosen, 1);
    window->PrintLabels();
    // The piece's LabelID now holds the sheet from row 1 of the list, read from its UserRole data.
    EXPECT_EQ(rows(QStringLiteral("SELECT LabelID FROM LabelSetup WHERE LabelTypeID = 1")), QStringList{QString::number(chosen)});
    EXPECT_EQ(receivedValue("FontSize"), QVariant(10.5));
    EXPECT_EQ(receivedValue("FontItalic"), QVariant(true));
    // LabelHeight must be the chosen sheet's, read straight from LabelDefinitions.
    EXPECT_EQ(receivedValue("LAlignment"), QVariant(qint32(0)));
    EXPECT_EQ(receivedValue("LabelHeight").toDouble(),
              wedding.db().value(QStringLiteral("SELECT LabelHeight FROM LabelDefinitions WHERE LabelID = :id"),
                                 {{QStringLiteral(":id"), chosen}}).toDouble());
}

TEST_F(frmLabelsTest, AMissingReportOrAnUnknownPropertyIsSaidAndNothingIsPreviewed)
{
    auto window = open();
    // refuseReport makes the report fail to be made, so Print says so by name and opens no
    // preview.
    refuseReport = true;
    window->PrintLabels();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The report \"rptLabels\" could not be made."));

    // A report without the label report's properties refuses the first one set.
    refuseReport = false;
    // A maker returning a bare FakeReport succeeds, but setting Envelopes, the first of the
    // nineteen, is refused, and the message names the report type and the property.
    labels::setReportMaker([](const QString&) {
        labels::MadeReport made;
        made.report = std::make_unique<FakeReport>();
        return made;
    });
    window->PrintLabels();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The report FakeReport has no property \"Envelopes\"."));
    // The window stays usable.
    EXPECT_TRUE(control<QGroupBox>(*window, QStringLiteral("vseFormat(0)"))->isEnabled());
}

// A sheet stored before sheets running past their paper were refused (a top margin of 12 in., or
// twelve across) says so on Print through the real label report, and no preview opens; put right,
// it prints.
TEST_F(frmLabelsTest, AStoredSheetRunningPastItsPaperIsSaidAndNotPreviewed)
{
    // nullptr puts back the real label report; the preview hook counts previews and reads the page
    // count instead of showing anything.
    labels::setReportMaker(nullptr);
    int pages = -1;
    labels::setPreviewShow([&](frmPreview& preview) {
        ++previews;
        pages = reports::pageCount(*preview.report());
    });
    auto window = open();
    // SelectAll ticks every row, so the final Print has labels to lay out.
    window->SelectAll();
    // The sheet of the type 1 piece; its four layout values are saved as one '|' string so
    // restore() can put them back.
    const QString sheet = rows(QStringLiteral("SELECT LabelID FROM LabelSetup WHERE LabelTypeID = 1")).value(0);
    const QString stored =
        rows(QStringLiteral("SELECT TopMargin || '|' || NumberAcross || '|' || VPitch || '|' || NumberDown FROM LabelDefinitions "
                            "WHERE LabelID = :id"),
             {{QStringLiteral(":id"), sheet}})
            .value(0);
    const auto restore = [&] {
        exec(QStringLiteral("UPDATE LabelDefinitions SET TopMargin = :top, NumberAcross = :across, VPitch = :pitch, NumberDown = :down "
                            "WHERE LabelID = :id"),
             {{QStringLiteral(":top"), stored.section(QLatin1Char('|'), 0, 0)},
              {QStringLiteral(":across"), stored.section(QLatin1Char('|'), 1, 1)},
              {QStringLiteral(":pitch"), stored.section(QLatin1Char('|'), 2, 2)},
              {QStringLiteral(":down"), stored.section(QLatin1Char('|'), 3, 3)},
              {QStringLiteral(":id"), sheet}});
    };
    // Rows past the bottom, though the window hands the report no count of rows: two rows 12 in.
    // apart would print one a sheet; a hundred rows only those the paper holds.
    const char* rowsPast = "The rows of labels of the sheet run past the bottom of its paper.";
    // Each case breaks one or both directions of a sound sheet; TopMargin 17280 is the 12 in. the
    // heading names.
    const struct {
        const char* set;
        const char* said;
    } cases[] = {
        {"TopMargin = 17280", "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        {"NumberAcross = 12", "The labels of a row of the sheet run past the right edge of its paper."},
        {"NumberDown = 2, VPitch = 17280", rowsPast},
        {"NumberDown = 100", rowsPast},
        // Both ways at once: one sentence, nothing printed.
        {"NumberAcross = 12, NumberDown = 2, VPitch = 17280",
         "The rows of labels of the sheet run past the bottom of its paper, and the labels of a row of the sheet run past "
         "the right edge of its paper."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Restoring first makes each case start from the stored sheet, not from the case before.
        restore();
        exec(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = :id").arg(QLatin1String(c.set)), {{QStringLiteral(":id"), sheet}});
        previews = 0;
        dialogs.messages.clear();
        window->PrintLabels();
        EXPECT_EQ(previews, 0);
        // Exactly one message each time, even when both faults apply, and every text ends with the
        // same advice.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), QLatin1String(c.said) + QStringLiteral(" Correct the sheet in Page Setup."));
    }
    restore();
    previews = 0;
    dialogs.messages.clear();
    // Once restored, the sheet prints with no message, on one page.
    window->PrintLabels();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 1);
}

// With no printer installed, "&New Label..." still makes a sheet: the page setup gives it the paper
// its size names (Letter) rather than one of no size, OK stores it and the window chooses it; the
// piece prints on it through the real label report, every ticked family on a Letter page.
TEST_F(frmLabelsTest, WithoutAPrinterANewSheetIsMadeAndPrinted)
{
    // While none is in scope the window finds no printer, which is why the page setup shows the
    // warning checked below.
    platform::FakePrinters none;
    labels::setReportMaker(nullptr);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    int pages = -1;
    // The hook also writes the built report to a PDF in the temporary folder, for pdfinfo and
    // pdftotext to read below.
    labels::setPreviewShow([&](frmPreview& preview) {
        ++previews;
        pages = reports::pageCount(*preview.report());
        reports::writePdf(*preview.report(), pdf);
    });
    auto window = open();
    choosePiece(*window, QStringLiteral("Guest Labels"));
    window->SelectAll();
    bool confirmed = false;
    // The timer runs inside the page setup's modal loop, turns to tab 2 and fills the label sizes,
    // counts, part number and description.
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        // Each box gets focus before its text is set, as typing into it would.
        const auto type = [&](const char* name, const char* text) {
            auto* box = control<QLineEdit>(*setup, QLatin1String(name));
            box->setFocus();
            box->setText(QLatin1String(text));
        };
        control<QTabWidget>(*setup, QStringLiteral("tabSetup"))->setCurrentIndex(2);
        for (const auto& [name, text] : {std::pair{"sngLabelDim(0)", "1"}, {"sngLabelDim(1)", "2.625"}, {"sngLabelDim(4)", "2.75"},
                                         {"sngLabelDim(5)", "1"}, {"lngLabelDim(0)", "3"}, {"lngLabelDim(1)", "10"},
                                         {"txtPartNumber", "NP-30"}, {"txtDescription", "Made without a printer"}})
            type(name, text);
        // Moving focus to txtPartNumber takes it off the last box filled before cmdButton(0) is
        // pressed.
        control<QLineEdit>(*setup, QStringLiteral("txtPartNumber"))->setFocus();
        control<QPushButton>(*setup, QStringLiteral("cmdButton(0)"))->click();
        // confirmed records whether cmdButton(0) closed the dialog; if it is still open,
        // cmdButton(1) closes it so the modal loop ends and the test cannot hang.
        confirmed = !setup->isVisible();
        if (setup->isVisible())
            control<QPushButton>(*setup, QStringLiteral("cmdButton(1)"))->click();
    });
    // cmdEditLabels(1) opens the page setup for a new sheet; the timer queued above answers it.
    control<QPushButton>(*window, QStringLiteral("cmdEditLabels(1)"))->click();
    // On failure the message texts show why the dialog did not close.
    ASSERT_TRUE(confirmed) << qPrintable(dialogs.messageTexts().join(QLatin1Char('/')));
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("You do not have any printers installed.  Please install a printer before proceeding.")});
    // PaperSize 1 with 12240 by 15840 is stored, the same paper size as the 8.5 x 11 in. sheet
    // above.
    EXPECT_EQ(rows(QStringLiteral("SELECT PaperSize, Width, Height FROM LabelDefinitions WHERE PartNumber = 'NP-30'")),
              QStringList{QStringLiteral("1|12240|15840")});
    auto* sheets = control<QListWidget>(*window, QStringLiteral("lstLabels"));
    ASSERT_NE(sheets->currentItem(), nullptr);
    EXPECT_EQ(sheets->currentItem()->text(), QStringLiteral("NP-30 - Made without a printer"));

    // The sheet chosen is the piece's once the list is left, as Print leaves it.
    sheets->setFocus();
    dialogs.messages.clear();
    // Print takes the list's current sheet for the piece, as the comment above says, and then
    // builds the real report.
    window->PrintLabels();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(pages, 1);
    // pdfinfo and pdftotext are run as outside tools; 612 x 792 pts is the Letter page size.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("612 x 792 pts")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished();
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList labels = rows(QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = :id AND Print = -1"),
                                    {{QStringLiteral(":id"), setupId(50)}});
    ASSERT_FALSE(labels.isEmpty());
    // Each ticked label is matched by its first line only, cut at CRLF and trimmed.
    for (const QString& label : labels)
        EXPECT_TRUE(printed.contains(label.section(QStringLiteral("\r\n"), 0, 0).trimmed())) << qPrintable(label);
}

TEST_F(frmLabelsTest, SettingsAreWrittenWhenTheirControlIsLeft)
{
    auto window = open();
    // Making the window active lets setFocus move focus, which the writes below depend on.
    QApplication::setActiveWindow(window.get());
    auto* centred = control<QRadioButton>(*window, QStringLiteral("optJust(1)"));
    auto* firstLine = control<QCheckBox>(*window, QStringLiteral("chkGridSettings(1)"));
    centred->setFocus();
    // Each setting is written when its control loses focus: focusing firstLine leaves optJust(1),
    // and focusing chkGridSettings(0) leaves firstLine.
    centred->click();
    firstLine->setFocus();
    firstLine->click();
    control<QCheckBox>(*window, QStringLiteral("chkGridSettings(0)"))->setFocus();
    // ContentJustification 1 and ViewOneLine -1 both reached the piece's LabelSetup row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ContentJustification, ViewOneLine FROM LabelSetup WHERE LabelTypeID = 1")),
              QStringList{QStringLiteral("1|-1")});
}

} // namespace

namespace {

using namespace labelstest;

// Same fixture under its own name, for tests of loading and layout.
class frmLabelsLoadTest : public LabelsFixture {};

TEST_F(frmLabelsLoadTest, RowsShowTheWholeLabelOrItsFirstLine)
{
    auto window = open();
    auto* grid = control<QTableView>(*window, QStringLiteral("vsfContents"));
    auto* firstLine = control<QCheckBox>(*window, QStringLiteral("chkGridSettings(1)"));
    // A label of four lines and one of a single line.
    const int abbott = 0;
    const int baker = 1;
    NameGridModel& names = window->names();
    const int text = NameGridModel::columnOf(QStringLiteral("Text"));
    // Row 0 gets a four-line label and row 1 a single line, stored through the Text column.
    ASSERT_TRUE(names.setData(names.index(abbott, text), QStringLiteral("The Abbotts\n1 Oak Lane\nSpringfield\nIL"), Qt::EditRole));
    ASSERT_TRUE(names.setData(names.index(baker, text), QStringLiteral("The Bakers"), Qt::EditRole));
    // In first-line mode both rows have one height; turned off, the four-line row is more than
    // three times as tall.
    firstLine->click();
    EXPECT_EQ(grid->rowHeight(abbott), grid->rowHeight(baker));
    firstLine->click();
    EXPECT_GT(grid->rowHeight(abbott), 3 * grid->rowHeight(baker));
}

// A family with a long name makes a long look-up; the label's text is still shown whole, on screen
// at once, and the look-up column gives way as far as its heading.
TEST_F(frmLabelsLoadTest, TheLabelTextIsOnScreenWholeBesideALongLookUp)
{
    // Lengthens one guest's names, so one row's Lookup grows far longer than before.
    exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Maximiliana-Josefina', GLName = 'de la Torre y Fernández de Córdoba' "
                        "WHERE GFName = 'Anna'"));
    auto window = open();
    auto* grid = control<QTableView>(*window, QStringLiteral("vsfContents"));
    // processEvents lets the grid lay out its columns before any width is measured.
    QCoreApplication::processEvents();
    const NameGridModel& names = window->names();
    const int text = NameGridModel::columnOf(QStringLiteral("Text"));
    const int search = NameGridModel::columnOf(QStringLiteral("Search"));
    int widest = 0;
    QString longestLookup;
    // widest is the widest single line of any label in the grid's font, splitting on the CRLF the
    // labels are stored with.
    for (const labels::NameRow& row : names.rows()) {
        for (const QString& line : row.label.split(QStringLiteral("\r\n")))
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(line));
        if (row.lookup.size() > longestLookup.size())
            longestLookup = row.lookup;
    }
    ASSERT_TRUE(longestLookup.contains(QStringLiteral("Maximiliana-Josefina")));
    // The precondition makes the case real: the longest lookup and widest text together exceed the
    // room from the Search column to the viewport's right edge, so the columns must share it.
    ASSERT_GT(grid->fontMetrics().horizontalAdvance(longestLookup) + widest,
              grid->viewport()->width() - grid->columnViewportPosition(search))
        << "both fit whole: nothing to share";
    // No horizontal scrolling: everything fits in the viewport.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    // cellMargins counts the style's focus frame margin plus one on each side of a cell.
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    EXPECT_LE(grid->columnViewportPosition(text) + cellMargins + widest, grid->viewport()->width()) << "the text is cut";
    // Search is narrowed no further than its heading's size hint.
    EXPECT_GE(grid->columnWidth(search), grid->horizontalHeader()->sectionSizeHint(search));

    // Made wide, the look-up takes what its values need.
    window->resize(1600, 700);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(search), grid->fontMetrics().horizontalAdvance(longestLookup));
}

TEST_F(frmLabelsLoadTest, APieceWhoseSheetIsGoneIsSaidAndThePreviousPieceStays)
{
    // Deletes sheet 3 before opening, so a piece that uses it cannot load.
    exec(QStringLiteral("DELETE FROM LabelDefinitions WHERE LabelID = 3"));
    auto window = open();
    const qint64 loaded = window->pieceId();
    ASSERT_EQ(loaded, setupId(1));
    // Choosing Guest Labels shows a message naming it, and the loaded piece keeps its id and four
    // rows.
    choosePiece(*window, QStringLiteral("Guest Labels"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The label sheet of Guest Labels no longer exists."));
    EXPECT_EQ(window->pieceId(), loaded);
    EXPECT_EQ(window->names().rowCount(), 4);
    // Still usable: a tick is written to the piece shown.
    ASSERT_TRUE(window->names().setData(window->names().index(0, NameGridModel::columnOf(QStringLiteral("Print"))),
                                        Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM LabelText WHERE LabelSetupID = :id AND Print = 0"),
                   {{QStringLiteral(":id"), loaded}}),
              QStringList{QStringLiteral("1")});
}

} // namespace
