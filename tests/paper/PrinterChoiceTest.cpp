/*
 * Drives the page setup dialog through Setup_Paper against fake printers and scripted or real
 * message boxes. It checks which printer, paper sizes and bins the dialog offers for a stored
 * record, what it writes back on OK, and what it says when printers are missing or fail. Each test
 * arranges the fixture's printers first, then queues its steps with whenShown or a polling timer
 * before calling Setup_Paper, because that call returns only once the modal dialog closes. Steps
 * move the focus into and out of combo boxes as a user would. confirm presses OK and cancels
 * whatever stays open, so the call can return.
 */
#include "PaperTestSupport.h"

#include "paper/frmPageSetup.h"
#include "support/ModalMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace papertest;
using platform::FakePaper;

// Adds to the shared fixture the records, pages and printers these cases need. The fake printers
// it inherits are changed in place by each test.
class PrinterChoiceTest : public PaperFixture {
protected:
    // Label sheet 900, "A-100" by Acme, stored for the printer "Office".
    void addOfficeSheet()
    {
        // Manufacturer 900 is the one the definition below names.
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
        // The sheet is Letter, 12240 x 15840 twips, with one label of 1440 x 3780 twips (1 x 2.625
        // in.) across and down.
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, PrinterName, PaperSize, "
                            "Height, Width, LabelHeight, LabelWidth, NumberAcross, NumberDown) VALUES (900, 900, 'A-100', "
                            "'Office', 1, 15840, 12240, 1440, 3780, 1, 1)"));
    }

    // A stationery page, one per sheet, on `printer` with paper size `size`.
    static CDocument page(const QString& printer, qint32 size, qint32 units = 0)
    {
        CDocument record;
        record.DocID = 33;
        record.PrinterName = printer;
        record.PaperSize = size;
        // Bin 7 is Office's Automatically Select. The cases show it kept even when the chosen
        // printer has no bin 7.
        record.PaperBin = 7;
        record.Orientation = 1;
        record.UnitsOfMeasure = units;
        // In inches, 7000 x 5000 twips shows as 7000/1440 = 4.861 and 5000/1440 = 3.472, the
        // figures expected wherever this size is kept.
        record.Height = Length::twips(7000);
        record.Width = Length::twips(5000);
        return record;
    }

    // Opens the page setup on `record`, runs `steps` and confirms; true when OK completed.
    bool confirm(CDocument& record, const std::function<void(QDialog&)>& steps)
    {
        // Capturing steps by reference holds, because the queued lambda runs inside Setup_Paper
        // below, before confirm returns. When OK leaves the dialog open, Cancel is pressed so
        // Setup_Paper can return.
        whenShown([&](QDialog& d) {
            steps(d);
            okOf(d)->click();
            if (d.isVisible())
                cancelOf(d)->click();
        });
        frmPageSetup dialog;
        qint64 id = record.DocID;
        QString description;
        // The record is passed by address, and the tests read what the dialog wrote into it after
        // OK.
        return dialog.Setup_Paper(id, PartyId, description, 8, &record);
    }

    // Adds "Plotter", whose driver names sizes of its own from 256 on.
    void addPlotter()
    {
        // Code 257 is above 256, so it is the driver's own 24 x 36 in. size, offered by name. The
        // cases expect no Custom entry on this printer.
        printers.add(QStringLiteral("Plotter"),
                     {FakePaper::standard(9, QStringLiteral("A4")),
                      {QStringLiteral("Roll 24 in."), 257, Length::inches(24), Length::inches(36)}},
                     {{QStringLiteral("Roll"), 7}});
    }
};

// Lists each item as text=data, so Letter with code 1 reads Letter=1, letting whole lists be
// compared at once.
QStringList entries(const QComboBox& combo)
{
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i)
        shown << QStringLiteral("%1=%2").arg(combo.itemText(i)).arg(combo.itemData(i).toInt());
    return shown;
}

bool enabled(const QDialog& d, const char* name) { return control<QWidget>(d, QLatin1String(name))->isEnabled(); }

// Office's four sizes in its own order, with Custom=256 after them.
const QStringList OfficeSizes{QStringLiteral("Letter=1"), QStringLiteral("Legal=5"), QStringLiteral("A4=9"),
                              QStringLiteral("Envelope #10=20"), QStringLiteral("Custom=256")};

// What the dialog shows and the record holds after OK, case by case: printer, size list and
// choice, the paper's height and width, the bins.
TEST_F(PrinterChoiceTest, ThePrinterSizeAndBinFollowTheRecordAndThePrinter)
{
    struct Case {
        const char* name;
        CDocument record;
        std::function<void()> arrange;
        std::function<void(QDialog&)> steps;
        QString printer;
        QStringList sizes;
        QString size;
        QStringList bins;
        bool boxesEnabled;
        QString height;
        QString width;
        // The record after OK: printer, size, bin, height and width in twips.
        QString stored;
    };
    // With Studio as the default and no Letter there, A4 is chosen: 16840 twips tall is 11.6944
    // in., and 11907 wide is 8.269 in. The stored bin stays 7, though Studio offers only 1 and 4.
    const std::vector<Case> cases = {
        {"no printer name: the default", page(QString(), 1), [this] { printers.defaultName = QStringLiteral("Studio"); },
         nullptr, QStringLiteral("Studio"), {QStringLiteral("A4=9"), QStringLiteral("A5=11"), QStringLiteral("Custom=256")},
         QStringLiteral("A4"), {QStringLiteral("Upper=1"), QStringLiteral("Manual Feed=4")}, false, QStringLiteral("11.6944"),
         QStringLiteral("8.269"), QStringLiteral("Studio|9|7|16840|11907")},
        {"a printer no longer installed: the first, without a word", page(QStringLiteral("Gone"), 1), nullptr, nullptr,
         QStringLiteral("Office"), OfficeSizes, QStringLiteral("Letter"),
         {QStringLiteral("Automatically Select=7"), QStringLiteral("Tray 1=257")}, false, QStringLiteral("11"),
         QStringLiteral("8.5"), QStringLiteral("Office|1|7|15840|12240")},
        {"256 selects Custom and keeps its own size", page(QStringLiteral("Office"), 256), nullptr, nullptr,
         QStringLiteral("Office"), OfficeSizes, QStringLiteral("Custom"),
         {QStringLiteral("Automatically Select=7"), QStringLiteral("Tray 1=257")}, true, QStringLiteral("4.861"),
         QStringLiteral("3.472"), QStringLiteral("Office|256|7|7000|5000")},
        {"a driver's own size: no Custom, nothing read", page(QStringLiteral("Plotter"), 257), [this] { addPlotter(); },
         nullptr, QStringLiteral("Plotter"), {QStringLiteral("A4=9"), QStringLiteral("Roll 24 in.=257")},
         QStringLiteral("Roll 24 in."), {QStringLiteral("Roll=7")}, true, QStringLiteral("4.861"), QStringLiteral("3.472"),
         QStringLiteral("Plotter|257|7|7000|5000")},
        {"a size the printer lacks: its first, with its size", page(QStringLiteral("Studio"), 5), nullptr, nullptr,
         QStringLiteral("Studio"), {QStringLiteral("A4=9"), QStringLiteral("A5=11"), QStringLiteral("Custom=256")},
         QStringLiteral("A4"), {QStringLiteral("Upper=1"), QStringLiteral("Manual Feed=4")}, false, QStringLiteral("11.6944"),
         QStringLiteral("8.269"), QStringLiteral("Studio|9|7|16840|11907")},
        {"letter in millimetres", page(QStringLiteral("Office"), 1, 1), nullptr, nullptr, QStringLiteral("Office"),
         OfficeSizes, QStringLiteral("Letter"), {QStringLiteral("Automatically Select=7"), QStringLiteral("Tray 1=257")},
         false, QStringLiteral("279.4"), QStringLiteral("215.9"), QStringLiteral("Office|1|7|15840|12240")},
        {"another printer: only its sizes and bins", page(QStringLiteral("Office"), 9), nullptr,
         [](QDialog& d) {
             // Each combo gets the focus before its change and loses it after, as a user's clicks
             // would. Studio's A5 is 14.8 x 21 cm., stored as 8392 x 11907 twips at 567 to the
             // centimetre and shown as 5.828 by 8.269 in.
             box(d, "cboPrinters").setFocus();
             box(d, "cboPrinters").setCurrentIndex(1);
             box(d, "cboPaperBins").setFocus();
             box(d, "cboPaperBins").setCurrentIndex(1);
             box(d, "cboEnvelopeSizes").setFocus();
             box(d, "cboEnvelopeSizes").setCurrentIndex(1);
             control<QRadioButton>(d, QStringLiteral("optOrientation(1)"))->setFocus();
         },
         QStringLiteral("Studio"), {QStringLiteral("A4=9"), QStringLiteral("A5=11"), QStringLiteral("Custom=256")},
         QStringLiteral("A5"), {QStringLiteral("Upper=1"), QStringLiteral("Manual Feed=4")}, false, QStringLiteral("8.269"),
         QStringLiteral("5.828"), QStringLiteral("Studio|11|4|11907|8392")},
        {"a bin chosen and left", page(QStringLiteral("Office"), 1), nullptr,
         [](QDialog& d) {
             // Tray 1, bin 257, is stored once the focus leaves the bin box.
             box(d, "cboPaperBins").setFocus();
             box(d, "cboPaperBins").setCurrentIndex(1);
             box(d, "cboPrinters").setFocus();
         },
         QStringLiteral("Office"), OfficeSizes, QStringLiteral("Letter"),
         {QStringLiteral("Automatically Select=7"), QStringLiteral("Tray 1=257")}, false, QStringLiteral("11"),
         QStringLiteral("8.5"), QStringLiteral("Office|1|257|15840|12240")},
        {"no bins: an empty list and the bin kept", page(QStringLiteral("Bare"), 1),
         [this] { printers.add(QStringLiteral("Bare"), {FakePaper::standard(1, QStringLiteral("Letter"))}); },
         [](QDialog& d) {
             // The focus passes through the empty bin box, and the record's bin 7 stays.
             box(d, "cboPaperBins").setFocus();
             box(d, "cboPrinters").setFocus();
         },
         QStringLiteral("Bare"), {QStringLiteral("Letter=1"), QStringLiteral("Custom=256")}, QStringLiteral("Letter"), {},
         false, QStringLiteral("11"), QStringLiteral("8.5"), QStringLiteral("Bare|1|7|15840|12240")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's printers, arranged anew for each case.
        printers.names.clear();
        printers.papers.clear();
        printers.bins.clear();
        // officeAndStudio also sets the default back to Office, undoing the first case's change
        // before later cases run.
        officeAndStudio(printers);
        // Arranging after the reset lets a case add Bare or Plotter without leaking it into the
        // cases after it.
        if (c.arrange)
            c.arrange();
        CDocument record = c.record;
        // These checks run inside the dialog after the steps and before OK is pressed.
        const bool confirmed = confirm(record, [&](QDialog& d) {
            if (c.steps)
                c.steps(d);
            EXPECT_EQ(box(d, "cboPrinters").currentText(), c.printer);
            EXPECT_EQ(entries(box(d, "cboEnvelopeSizes")), c.sizes);
            EXPECT_EQ(box(d, "cboEnvelopeSizes").currentText(), c.size);
            EXPECT_EQ(entries(box(d, "cboPaperBins")), c.bins);
            EXPECT_EQ(enabled(d, "sngHeight"), c.boxesEnabled);
            EXPECT_EQ(enabled(d, "sngWidth"), c.boxesEnabled);
            EXPECT_EQ(text(d, "sngHeight"), c.height);
            EXPECT_EQ(text(d, "sngWidth"), c.width);
        });
        EXPECT_TRUE(confirmed);
        // No case says anything, not even the one whose printer Gone is missing.
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        // Height and width print as twips, so values such as 16840 and 11907 must match exactly.
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(record.PrinterName)
                      .arg(record.PaperSize)
                      .arg(record.PaperBin)
                      .arg(record.Height.toTwips())
                      .arg(record.Width.toTwips()),
                  c.stored);
    }
}

// The orientation re-runs the size step for the driver's sizes and Custom, not for a driver's own.
TEST_F(PrinterChoiceTest, LandscapeRerunsTheSizeStepUpTo256)
{
    // Plotter is added once, outside the loop, and stays for all three cases.
    addPlotter();
    struct Case {
        const char* name;
        CDocument record;
        int requests;
        QString height;
        QString width;
    };
    const Case cases[] = {
        {"letter turns", page(QStringLiteral("Office"), 1), 1, QStringLiteral("8.5"), QStringLiteral("11")},
        {"Custom is asked again and keeps its size", page(QStringLiteral("Office"), 256), 1, QStringLiteral("4.861"),
         QStringLiteral("3.472")},
        {"257 is not asked and keeps its size", page(QStringLiteral("Plotter"), 257), 0, QStringLiteral("4.861"),
         QStringLiteral("3.472")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDocument record = c.record;
        confirm(record, [&](QDialog& d) {
            // dimensionRequests counts the size asks made to the fake printers. Only the
            // difference across the click is checked, so asks made while the dialog opened are not
            // counted.
            const int before = printers.dimensionRequests;
            control<QRadioButton>(d, QStringLiteral("optOrientation(2)"))->click();
            // Letter turns to 8.5 tall by 11 wide. Custom is asked once, yet keeps 7000 x 5000
            // twips. Plotter's 257 is not asked at all.
            EXPECT_EQ(printers.dimensionRequests - before, c.requests);
            EXPECT_EQ(text(d, "sngHeight"), c.height);
            EXPECT_EQ(text(d, "sngWidth"), c.width);
        });
        // Whatever the size, the record leaves the dialog in orientation 2.
        EXPECT_EQ(record.Orientation, 2);
    }
}

// Without any printer the dialog says so once and still writes the rest on OK.
TEST_F(PrinterChoiceTest, NoPrinterIsSaidOnceAndOkStillWrites)
{
    addOfficeSheet();
    // Sheet 900 is stored for Office, and these clears then remove every printer along with the
    // default.
    printers.names.clear();
    printers.defaultName.clear();
    whenShown([](QDialog& d) {
        // With no printer, the printer, size and bin lists are empty and the size list is
        // disabled. The other boxes still take changes.
        EXPECT_EQ(box(d, "cboPrinters").count(), 0);
        EXPECT_EQ(box(d, "cboEnvelopeSizes").count(), 0);
        EXPECT_FALSE(enabled(d, "cboEnvelopeSizes"));
        EXPECT_EQ(box(d, "cboPaperBins").count(), 0);
        control<QRadioButton>(d, QStringLiteral("optOrientation(2)"))->click();
        control<QLineEdit>(d, QStringLiteral("txtPartNumber"))->setText(QStringLiteral("A-101"));
        okOf(d)->click();
    });
    frmPageSetup dialog;
    qint64 id = 900;
    QString description;
    // Paper type 2 with no record makes the dialog work on label sheet 900 as stored in the
    // database, where the query below reads the result.
    EXPECT_TRUE(dialog.Setup_Paper(id, PartyId, description, 2, nullptr));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You do not have any printers installed.  Please install a printer before proceeding."));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    // The part number changes, while the printer name Office and the Letter size and lengths stay
    // as stored.
    EXPECT_EQ(rows(QStringLiteral("SELECT PartNumber, PrinterName, PaperSize, Height, Width FROM LabelDefinitions "
                                  "WHERE LabelID = 900")),
              QStringList{QStringLiteral("A-101|Office|1|15840|12240")});
}

// Without any printer a new sheet is still made on a paper: the record's size (Letter, the table's
// own) gives its height and width, shown with the boxes disabled as for any driver's size, and the
// sheet's labels are judged against it, never against a paper of no size. OK stores it.
TEST_F(PrinterChoiceTest, ANewSheetWithoutAPrinterIsMadeOnThePaperOfItsSize)
{
    // Only the manufacturer is stored; the sheet itself is made by this dialog.
    exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
    printers.names.clear();
    printers.defaultName.clear();
    QStringList shown;
    bool sizeBoxesOff = false;
    whenShown([&](QDialog& d) {
        // Height and width are read when the dialog first shows, before anything is typed:
        // Letter's 11 x 8.5 in.
        shown << text(d, "sngHeight") << text(d, "sngWidth");
        sizeBoxesOff = !enabled(d, "sngHeight") && !enabled(d, "sngWidth");
        // Tab index 2 holds the label boxes. The label size is typed first, then 3 across, 10 down
        // and the part number, each box left for the next.
        control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(2);
        typeAddressLabel(d, QStringLiteral("lngLabelDim(0)"));
        typeInTurn(d,
                   {{QStringLiteral("lngLabelDim(0)"), QStringLiteral("3")},
                    {QStringLiteral("lngLabelDim(1)"), QStringLiteral("10")},
                    {QStringLiteral("txtPartNumber"), QStringLiteral("N-30")}},
                   QStringLiteral("txtDescription"));
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        if (d.isVisible())
            cancelOf(d)->click();
    });
    frmPageSetup dialog;
    // Id 0 asks for a new sheet. The query below finds it by the id held here after the call.
    qint64 id = 0;
    QString description;
    EXPECT_TRUE(dialog.Setup_Paper(id, PartyId, description, 2, nullptr)) << qPrintable(dialogs.lastText());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("11"), QStringLiteral("8.5")}));
    EXPECT_TRUE(sizeBoxesOff);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("You do not have any printers installed.  Please install a printer before proceeding.")});
    // The sheet is stored on Letter, 15840 x 12240 twips, with the counts as typed.
    EXPECT_EQ(rows(QStringLiteral("SELECT PartNumber, PaperSize, Height, Width, NumberAcross, NumberDown FROM LabelDefinitions "
                                  "WHERE LabelID = :id"),
                   {{QStringLiteral(":id"), id}}),
              QStringList{QStringLiteral("N-30|1|15840|12240|3|10")});
}

namespace {

// Real message boxes, each noting from inside its own event loop, before it is answered, whether
// the hourglass stands over it.
class PointerWatchingBoxes : public testsupport::ModalMessageBoxes {
public:
    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        // The zero-delay timer fires inside the box's own modal loop, so it sees the cursor while
        // the box is up, not before the box is built.
        QTimer::singleShot(0, [this] { hourglassOverBox.push_back(QApplication::overrideCursor() != nullptr); });
        return ModalMessageBoxes::message(parent, request);
    }
    // One entry per box, true when an override cursor stood over it.
    std::vector<bool> hourglassOverBox;
};

} // namespace

// Without any printer the page setup says so in a real message box under the normal pointer (the
// hourglass of its loading stood over the box), once, and then opens with its other settings.
TEST_F(PrinterChoiceTest, NoPrinterIsSaidOnceUnderTheNormalPointer)
{
    addOfficeSheet();
    printers.names.clear();
    printers.defaultName.clear();
    PointerWatchingBoxes boxes;
    bool setupOpened = false;
    // The page setup opens after the message: answered once it is the active modal window.
    QTimer watch;
    watch.setInterval(5);
    // Every 5 ms the timer looks for the page setup as the active modal window. It acts only on a
    // window named frmPageSetup, so the message box is left to the support class to answer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("frmPageSetup")) {
            setupOpened = true;
            // The tabs are enabled, so the dialog opened with its settings despite the missing
            // printer.
            EXPECT_TRUE(control<QWidget>(*modal, QStringLiteral("tabSetup"))->isEnabled());
            cancelOf(*modal)->click();
        }
    });
    watch.start();
    frmPageSetup dialog;
    qint64 id = 900;
    QString description;
    // The result is not checked, since the timer cancels the dialog.
    dialog.Setup_Paper(id, PartyId, description, 2, nullptr);
    watch.stop();
    ASSERT_EQ(boxes.messages.size(), 1u) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("You do not have any printers installed.  Please install a printer before proceeding."));
    // There is one box, shown under the normal pointer.
    EXPECT_EQ(boxes.hourglassOverBox, std::vector<bool>{false});
    EXPECT_TRUE(setupOpened);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed after the dialog";
}

// A printer the print system refuses leaves the list; other failures are said with their reason.
TEST_F(PrinterChoiceTest, APrinterThatFailsIsSaid)
{
    // Each case makes Office fail in its own way, then checks the one message, its icon, the
    // printers left in the list and the name stored.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString said;
        platform::MsgIcon icon;
        QStringList printersLeft;
        QString stored;
    };
    // A refused Office leaves only Studio listed and stores no printer name. Fault 1001 keeps both
    // printers, shows its number and reason, and keeps Office.
    const Case cases[] = {
        {"refused", [this] { printers.refused = {QStringLiteral("Office")}; },
         QStringLiteral("The printer that was previously selected is no longer available."),
         platform::MsgIcon::Information, {QStringLiteral("Studio")}, QString()},
        {"another fault",
         [this] { printers.faults[QStringLiteral("Office")] = {false, 1001, QStringLiteral("The queue is paused.")}; },
         QStringLiteral("An unexpected error occurred.\n1001 : The queue is paused."), platform::MsgIcon::Exclamation,
         {QStringLiteral("Office"), QStringLiteral("Studio")}, QStringLiteral("Office")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refusals, faults and messages are cleared for each case, since the fixture's printers
        // and dialogs are shared across the loop.
        printers.refused.clear();
        printers.faults.clear();
        c.arrange();
        dialogs.messages.clear();
        CDocument record = page(QStringLiteral("Office"), 1);
        confirm(record, [&](QDialog& d) {
            QStringList left;
            for (int i = 0; i < box(d, "cboPrinters").count(); ++i)
                left << box(d, "cboPrinters").itemText(i);
            EXPECT_EQ(left, c.printersLeft);
            // The printer box is left as it is: a refused printer leaves no name.
            box(d, "cboPrinters").setFocus();
            box(d, "cboPaperBins").setFocus();
        });
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(), c.said);
        EXPECT_EQ(dialogs.messages[0].icon, c.icon);
        EXPECT_EQ(record.PrinterName, c.stored);
    }
}

} // namespace
