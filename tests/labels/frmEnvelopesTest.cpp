#include "LabelsFixture.h"

#include "labels/frmEnvelopes.h"
#include "platform/PrinterSeam.h"
#include "platform/SheetGeometry.h"
#include "reports/ReportLoader.h"
#include "platform/TextMeasure.h"
#include "platform/TextValues.h"
#include "support/ModalMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <cmath>

namespace {

using namespace labelstest;

// Dinner has the invitation envelope; Brunch has none.
class frmEnvelopesTest : public LabelsFixture {
protected:
    frmEnvelopesTest()
    {
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, ReturnAddress) VALUES (:party, 1, NULL)"),
             {{QStringLiteral(":party"), wedding.dinner}});
        printers.names = {QStringLiteral("Office Laser")};
        printers.defaultName = QStringLiteral("Office Laser");
    }

    std::unique_ptr<frmEnvelopes> openEnvelopes()
    {
        auto window = std::make_unique<frmEnvelopes>();
        window->setEventID(1);
        window->resize(1000, 760);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->Load();
        return window;
    }
    QVariant receivedValue(const char* name) const
    {
        for (const auto& [key, value] : received)
            if (key == QLatin1String(name))
                return value;
        return {};
    }
    void typeReturn(frmEnvelopes& window, const QString& text)
    {
        auto* box = control<QPlainTextEdit>(window, QStringLiteral("txtReturn"));
        box->setFocus();
        box->setPlainText(text);
    }

    // Opens the page setup from the window's "Edit" button and runs `steps` on it from inside its
    // own event loop once it is the active window; a dialog still open after them is cancelled.
    void inPageSetup(frmEnvelopes& window, const std::function<void(QDialog&)>& steps)
    {
        QTimer::singleShot(0, [&steps] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QApplication::setActiveWindow(dialog);
            (void)QTest::qWaitForWindowActive(dialog);
            steps(*dialog);
            if (dialog->isVisible())
                control<QPushButton>(*dialog, QStringLiteral("cmdButton(1)"))->click();
        });
        control<QPushButton>(window, QStringLiteral("cmdSetup"))->click();
    }

    // The envelopes print through the real report into `pdf` rather than a shown preview, on a #10
    // envelope the printer offers, lying 9.5 in. wide.
    void previewIntoPdfOnEnvelope10(const QString& pdf)
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow([this, pdf](frmPreview& preview) {
            ++previews;
            reports::writePdf(*preview.report(), pdf);
        });
        printers.papers[QStringLiteral("Office Laser")] = {platform::FakePaper::standard(20, QStringLiteral("Envelope #10"))};
    }

    platform::FakePrinters printers;
};

TEST_F(frmEnvelopesTest, APartyWithoutEnvelopesSaysSoAndAddLoadsTheNewPiece)
{
    host.currentParty = QStringLiteral("Brunch");
    auto window = openEnvelopes();
    EXPECT_EQ(control<QPlainTextEdit>(*window, QStringLiteral("txtEnvelopeDescription"))->toPlainText(),
              frmEnvelopes::noEnvelopesText());
    EXPECT_EQ(frmEnvelopes::noEnvelopesText(),
              QStringLiteral("No envelopes exist.  To add an envelope, select the add button on the tool bar."));
    EXPECT_FALSE(host.tools[QStringLiteral("btnDelete")]);
    EXPECT_FALSE(control<QGroupBox>(*window, QStringLiteral("vseFormat(0)"))->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(*window, QStringLiteral("vseReturn"))->isEnabled());
    window->Delete();
    EXPECT_TRUE(dialogs.messages.empty());

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        control<QComboBox>(*dialog, QStringLiteral("cboPaperNames"))->setEditText(QStringLiteral("Inner Envelope"));
        control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
    });
    window->Add();
    EXPECT_EQ(window->pieceTypeId(), 2);
    EXPECT_NE(window->pieceId(), 0);
    EXPECT_EQ(window->names().rowCount(), 1);
    EXPECT_TRUE(host.tools[QStringLiteral("btnDelete")]);
    EXPECT_TRUE(control<QGroupBox>(*window, QStringLiteral("vseFormat(0)"))->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(*window, QStringLiteral("vseReturn"))->isEnabled());
    EXPECT_TRUE(control<QPlainTextEdit>(*window, QStringLiteral("txtEnvelopeDescription"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Envelope Dimensions:\n4.125 in. x 9.5 in.\n")));
}

// A #10 envelope (5940 by 13680 twips): on loading the piece the window describes it in six lines of
// its own, the unit after a blank; after the page setup's OK it shows the page setup's seven lines.
// The page setup's Cancel leaves the window's text.
TEST_F(frmEnvelopesTest, TheWindowDescribesTheEnvelopeItselfAndShowsThePageSetupsTextAfterEdit)
{
    struct Case {
        const char* what;
        const char* setup;
        const char* loaded;
        const char* edited;
    };
    const Case cases[] = {
        {"inches, both placed automatically", "UnitsOfMeasure = 0",
         "Envelope Dimensions:\n4.125 in. x 9.5 in.\nLabel Postion:\n   Auto Position (Centered)\n"
         "Return Address Position:\n   Auto Position (Top Left)",
         "Envelope Dimensions:\n   4.125 in.  x 9.5 in.\nLabel Postion:\n   Auto Position (Centered)\n"
         "Return Address Position:\n   Auto Position (Top Left)\nOrientation: Landscape"},
        {"millimetres, both placed by hand",
         "UnitsOfMeasure = 1, ContentPosition = 1, ContentTopMargin = 720, ContentLeftMargin = 1440, "
         "ReturnAddressPosition = 1",
         "Envelope Dimensions:\n104.76 mm x 241.27 mm\nLabel Postion:\n   Top Margin: 12.7 mm\n   Left Margin: 25.4 mm\n"
         "Return Address Position:\n   Top Margin: 6.35 mm\n   Left Margin: 6.35 mm\n",
         "Envelope Dimensions:\n   104.76 mm.  x 241.27 mm.\nLabel Postion:\n   Top Margin: 12.7mm.\n   Left Margin: 25.4mm.\n"
         "Return Address Position:\n   Top Margin: 6.35mm.\n   Left Margin: 6.35mm.\nOrientation: Landscape"},
    };
    const auto answerPageSetup = [](const char* button) {
        QTimer::singleShot(0, [button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            control<QPushButton>(*dialog, QLatin1String(button))->click();
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET %1").arg(QLatin1String(c.setup)));
        auto window = openEnvelopes();
        auto* description = control<QPlainTextEdit>(*window, QStringLiteral("txtEnvelopeDescription"));
        EXPECT_EQ(description->toPlainText(), QLatin1String(c.loaded));

        answerPageSetup("cmdButton(1)");
        control<QPushButton>(*window, QStringLiteral("cmdSetup"))->click();
        EXPECT_EQ(description->toPlainText(), QLatin1String(c.loaded));

        answerPageSetup("cmdButton(0)");
        control<QPushButton>(*window, QStringLiteral("cmdSetup"))->click();
        EXPECT_EQ(description->toPlainText(), QLatin1String(c.edited));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    }
}

TEST_F(frmEnvelopesTest, TheReturnAddressIsStoredWithItsBlanksWhenLeft)
{
    auto window = openEnvelopes();
    typeReturn(*window, QStringLiteral("  Ann  "));
    control<QPushButton>(*window, QStringLiteral("cmdFonts"))->setFocus();
    EXPECT_EQ(rows(QStringLiteral("SELECT '[' || ReturnAddress || ']' FROM EnvelopeSetup WHERE PartyID = :p"),
                   {{QStringLiteral(":p"), wedding.dinner}}),
              QStringList{QStringLiteral("[  Ann  ]")});
}

TEST_F(frmEnvelopesTest, PrintHandsTheTwentyThreePropertiesWithTheDefaultPrinterAndTheTypedReturn)
{
    exec(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = NULL, ContentJustification = 1, ContentPosition = 1, "
                        "FontSize = 10.5"));
    auto window = openEnvelopes();
    typeReturn(*window, QStringLiteral("Ann Abbott\n1 Oak Lane"));
    window->PrintEnvelope();
    ASSERT_EQ(previews, 1);
    QStringList order;
    for (const auto& [name, value] : received)
        order << name;
    EXPECT_EQ(order, (QStringList{"Envelopes", "TextAngle", "Orientation", "PaperSetupID", "ConnectionString",
                                  "PrinterName", "PaperSize", "PaperWidth", "PaperHeight", "NumberAcross", "LAlignment",
                                  "AutoPositionContent", "ContentTopPosition", "ContentLeftPosition",
                                  "AutoPositionReturn", "ReturnTopPosition", "ReturnLeftPosition", "ReturnAddress",
                                  "FontName", "FontBold", "FontItalic", "FontSize", "FontColor"}));
    EXPECT_EQ(receivedValue("Envelopes"), QVariant(true));
    EXPECT_EQ(receivedValue("PrinterName"), QVariant(QStringLiteral("Office Laser")));
    EXPECT_EQ(receivedValue("LAlignment"), QVariant(qint32(2)));
    EXPECT_EQ(receivedValue("AutoPositionContent"), QVariant(false));
    EXPECT_EQ(receivedValue("AutoPositionReturn"), QVariant(true));
    EXPECT_EQ(receivedValue("FontSize"), QVariant(10.5));
    EXPECT_EQ(receivedValue("FontName"), QVariant(QStringLiteral("Arial")));
    // Typed but not left: saved before the print, and printed.
    EXPECT_EQ(receivedValue("ReturnAddress"), QVariant(QStringLiteral("Ann Abbott\r\n1 Oak Lane")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ReturnAddress FROM EnvelopeSetup")), QStringList{QStringLiteral("Ann Abbott\r\n1 Oak Lane")});
    EXPECT_EQ(receivedValue("PaperSetupID").toLongLong(), window->pieceId());

    // A named printer is the row's own.
    exec(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'Envelope Feeder', ContentJustification = 0"));
    received.clear();
    window->PrintEnvelope();
    EXPECT_EQ(receivedValue("PrinterName"), QVariant(QStringLiteral("Envelope Feeder")));
    EXPECT_EQ(receivedValue("LAlignment"), QVariant(qint32(0)));
}

TEST_F(frmEnvelopesTest, AFailingReportLibraryLeavesTheWindowEditable)
{
    auto window = openEnvelopes();
    refuseReport = true;
    window->PrintEnvelope();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The report \"rptLabels\" could not be made."));
    EXPECT_TRUE(control<QGroupBox>(*window, QStringLiteral("vseFormat(2)"))->isEnabled());
    typeReturn(*window, QStringLiteral("After"));
    control<QPushButton>(*window, QStringLiteral("cmdFonts"))->setFocus();
    EXPECT_EQ(rows(QStringLiteral("SELECT ReturnAddress FROM EnvelopeSetup")), QStringList{QStringLiteral("After")});
}

// The real label report: portrait and landscape envelopes, turned 0 and 90 degrees, with a
// return address; and nothing ticked makes no page.
TEST_F(frmEnvelopesTest, TheRealReportPrintsTheEnvelopeTheWayTheRowTurnsIt)
{
    labels::setReportMaker(nullptr);
    QStringList pageSizes;
    int printed = 0;
    labels::setPreviewShow([&](frmPreview& preview) {
        QObject& report = *preview.report();
        const int pages = reports::pageCount(report);
        const QSizeF size = pages > 0 ? reports::pageSizePoints(report, 0) : QSizeF();
        pageSizes << QStringLiteral("%1x%2:%3").arg(size.width()).arg(size.height()).arg(pages);
        const QString pdf = qEnvironmentVariable("ORV_ENVELOPE_PDF_DIR");
        if (!pdf.isEmpty())
            reports::writePdf(report, pdf + QStringLiteral("/envelope-%1.pdf").arg(++printed));
    });
    struct Case {
        int orientation;
        int angle;
        const char* size;
    };
    // A #10 envelope (code 20), four families ticked: one page each.
    const Case cases[] = {{1, 0, "297x684:4"}, {2, 90, "684x297:4"}, {2, 0, "684x297:4"}, {1, 90, "297x684:4"}};
    auto window = openEnvelopes();
    typeReturn(*window, QStringLiteral("The Abbotts\n1 Oak Lane"));
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE EnvelopeSetup SET Orientation = :o, TextAngle = :a, PaperSize = 20"),
             {{QStringLiteral(":o"), c.orientation}, {QStringLiteral(":a"), c.angle}});
        pageSizes.clear();
        window->PrintEnvelope();
        EXPECT_EQ(pageSizes, QStringList{QString::fromLatin1(c.size)}) << c.orientation << " " << c.angle;
    }

    window->UnSelectAll();
    pageSizes.clear();
    dialogs.messages.clear();
    window->PrintEnvelope();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("You have not selected any guests."));
    // No page: the preview is not shown, or shows nothing.
    EXPECT_TRUE(pageSizes.isEmpty() || (pageSizes.size() == 1 && pageSizes[0].endsWith(QStringLiteral(":0"))))
        << pageSizes.join(',').toStdString();
}

// The words pdftotext -bbox finds on each page of `pdf`: the page's height and each word's bottom, in points.
struct PrintedPage {
    double height = 0;
    std::vector<std::pair<QString, double>> wordBottoms;
};
std::vector<PrintedPage> printedPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished();
    std::vector<PrintedPage> pages;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="[0-9.]+" height="([0-9.]+)">|<word xMin="[0-9.]+" yMin="[0-9.]+" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            pages.push_back({m.captured(1).toDouble(), {}});
        else if (!pages.empty()) {
            QString word = m.captured(3);
            word.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            word.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
            pages.back().wordBottoms.emplace_back(word.replace(QStringLiteral("&amp;"), QStringLiteral("&")), m.captured(2).toDouble());
        }
    }
    return pages;
}

// An address stored by an earlier version off the #10 envelope (21.99 in. or 5 in. down a 4.125 in.
// envelope) is said on Print, with no empty preview. In the page setup the stored position is
// refused at OK, "Auto Position (Centered)" is then chosen over it, through the real message box,
// and the envelopes print.
TEST_F(frmEnvelopesTest, AnAddressStoredOffTheEnvelopeIsSaidAndAutoPositionPutsItRight)
{
    labels::setReportMaker(nullptr);
    int pages = -1;
    labels::setPreviewShow([&](frmPreview& preview) {
        ++previews;
        pages = reports::pageCount(*preview.report());
    });
    auto window = openEnvelopes();
    for (const int top : {31666, 7200}) {
        SCOPED_TRACE(top);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentTopMargin = :top"), {{QStringLiteral(":top"), top}});
        dialogs.messages.clear();
        window->PrintEnvelope();
        EXPECT_EQ(previews, 0);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.lastText(),
                  QStringLiteral("The delivery address is placed off the envelope. Place it on the envelope in Page Setup."));
    }

    exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentTopMargin = 31666, ContentLeftMargin = 1440"));
    QString refusedAtOk;
    bool autoChosen = false;
    {
        testsupport::ModalMessageBoxes boxes;
        inPageSetup(*window, [&](QDialog& dialog) {
            auto* ok = control<QPushButton>(dialog, QStringLiteral("cmdButton(0)"));
            auto* top = control<QLineEdit>(dialog, QStringLiteral("sngContentTopMargin"));
            QTest::mouseClick(ok, Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return !boxes.messages.empty() && top->hasFocus(); }, 2000);
            QCoreApplication::processEvents();
            refusedAtOk = boxes.lastText();
            auto* automatic = control<QRadioButton>(dialog, QStringLiteral("optContentPosition(0)"));
            QTest::mouseClick(automatic, Qt::LeftButton);
            autoChosen = automatic->isChecked();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(boxes.messages.size(), 1u) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
    }
    EXPECT_TRUE(refusedAtOk.contains(QStringLiteral("in the box \"From top edge of envelope\": the envelope is "))) << qPrintable(refusedAtOk);
    EXPECT_TRUE(autoChosen);
    EXPECT_EQ(rows(QStringLiteral("SELECT ContentPosition FROM EnvelopeSetup")), QStringList{QStringLiteral("0")});
    dialogs.messages.clear();
    window->PrintEnvelope();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 4);
}

// Placed by hand near the bottom edge of the #10 envelope, as far down as the longest address has
// room in the box it prints in, every copy prints on the envelope (its words read back from the PDF lie above the edge) and
// nothing is said. Placed 4.1 in. down, as an earlier version took it, the copies still print but
// the sentence names each one whose address runs off.
TEST_F(frmEnvelopesTest, AnAddressNearTheEdgePrintsOnTheEnvelopeAndOneRunningOffIsNamed)
{
    labels::setReportMaker(nullptr);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("envelopes.pdf"));
    int pages = -1;
    labels::setPreviewShow([&](frmPreview& preview) {
        ++previews;
        pages = reports::pageCount(*preview.report());
        reports::writePdf(*preview.report(), pdf);
    });
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSizeF(8);
    const Length line = Length::points(platform::TextMeasure::standard()->lineHeight(arial));
    auto window = openEnvelopes();
    QStringList firstLines;
    QStringList addressWords;
    int mostLines = 0;
    for (const QString& label : rows(QStringLiteral("SELECT Label FROM EnvelopeText WHERE Print = -1"))) {
        const QStringList lines = label.split(QStringLiteral("\r\n"));
        firstLines << lines.front().trimmed();
        mostLines = std::max(mostLines, int(lines.size()));
        // As printed: a line left with only the separator of an empty city and state prints nothing.
        addressWords << text::printedLines(label).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    ASSERT_EQ(firstLines.size(), 4);
    // The address's box stops a line and 10 twips short of the bottom edge.
    const auto lowest = static_cast<qint64>(std::floor((Length::twips(5940 - 10) - line * (mostLines + 1)).toTwips()));

    exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentTopMargin = :top, ContentLeftMargin = 1440"),
         {{QStringLiteral(":top"), lowest}});
    window->PrintEnvelope();
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    ASSERT_EQ(previews, 1);
    const std::vector<PrintedPage> printed = printedPages(pdf);
    ASSERT_EQ(printed.size(), 4u);
    QStringList wordsPrinted;
    for (const PrintedPage& page : printed) {
        EXPECT_NEAR(page.height, 297, 0.5);
        for (const auto& [word, bottom] : page.wordBottoms) {
            EXPECT_LE(bottom, page.height) << qPrintable(word);
            wordsPrinted << word;
        }
    }
    // Every word of every address, its last lines too, is on the paper.
    wordsPrinted.sort();
    addressWords.sort();
    EXPECT_EQ(wordsPrinted, addressWords) << qPrintable(wordsPrinted.join(QLatin1Char(' '))) << "\n"
                                          << qPrintable(addressWords.join(QLatin1Char(' ')));

    // Asked before any preview: No (the default) shows none, Yes the four envelopes.
    exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentTopMargin = 5904"));
    for (const auto answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == platform::MsgAnswer::Yes ? "Yes" : "No");
        dialogs.messages.clear();
        dialogs.answers = {answer};
        window->PrintEnvelope();
        EXPECT_EQ(previews, answer == platform::MsgAnswer::Yes ? 2 : 1);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.front().buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(platform::defaultAnswer(dialogs.messages.front().buttons, dialogs.messages.front().defaultButton),
                  platform::MsgAnswer::No);
        const QString said = dialogs.lastText();
        EXPECT_TRUE(said.startsWith(QStringLiteral("The delivery addresses of 4 envelopes run off the envelope and would be cut "
                                                   "at its edge: \"")))
            << qPrintable(said);
        EXPECT_TRUE(said.endsWith(QStringLiteral("\".  Place them further from the edge in Page Setup.  Do you want to print "
                                                 "anyway?")))
            << qPrintable(said);
        for (const QString& name : firstLines)
            EXPECT_TRUE(said.contains(QLatin1Char('"') + name + QLatin1Char('"'))) << qPrintable(name);
    }
    EXPECT_EQ(pages, 4);
}

// The page setup and the printed envelopes judge alike where a delivery address meets the return
// address: by every line of every address the envelope holds, in its font, placed automatically or
// by hand. Typed over the return address placed automatically, with later lines or a long line
// over it (an inch of its first line clear), turned, the return address typed over the centred
// delivery address, or a long return address and the centred one both placed automatically: OK
// refuses through the real message box, naming the address, the place to change given the focus;
// printed as stored, the same envelopes are named. Placed directly below or beside it, with no line
// between, it is refused alike; a line clear, OK takes it and the envelopes print with nothing said.
TEST_F(frmEnvelopesTest, ThePageSetupRefusesAtOkWhatWouldPrintOverTheReturnAddress)
{
    labels::setReportMaker(nullptr);
    // A #10 envelope the printer offers, lying 9.5 in. wide, in Arial 12, where the longest address
    // line runs well past an inch.
    printers.papers[QStringLiteral("Office Laser")] = {platform::FakePaper::standard(20, QStringLiteral("Envelope #10"))};
    exec(QStringLiteral("UPDATE EnvelopeSetup SET FontName = 'Arial', FontSize = 12"));
    auto window = openEnvelopes();
    const QString threeLines = QStringLiteral("The Abbotts\n1 Oak Lane\nSpringfield, IL 62701");
    // Ten lines, the first over four inches long: placed automatically, it reaches the centred address.
    const QString tenLines = QStringLiteral("The Abbott Family of Springfield County, Illinois, United States\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    const auto& measure = platform::TextMeasure::standard();
    const double line = Length::points(measure->lineHeight(arial)).toTwips();
    // How deep three lines print, the gaps between them included.
    const double threeDeep = measure->textHeight(threeLines, arial, platform::LongestPaperLength, false).toTwips();
    // Each address's first line and its longest line's width in whole twips.
    std::vector<std::pair<QString, qint64>> addresses;
    for (const QString& label : rows(QStringLiteral("SELECT Label FROM EnvelopeText"))) {
        const QString printed = text::printedLines(label);
        addresses.emplace_back(printed.section(QLatin1Char('\n'), 0, 0).trimmed(),
                               measure->textWidth(printed, arial).wholeTwips());
    }
    ASSERT_EQ(addresses.size(), 4u);
    const qint64 longest = std::max_element(addresses.begin(), addresses.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->second;
    ASSERT_GT(longest, 1440 + 100) << "an address line longer than an inch";
    // The addresses at 720 twips whose longest line ends less than a line before `left`.
    const auto reaching = [&](double left) {
        QStringList near;
        for (const auto& [name, width] : addresses)
            if (720 + width > left - line)
                near << name;
        return near;
    };
    const QStringList reachingFar = reaching(720 + longest - 100);
    QStringList all;
    for (const auto& address : addresses)
        all << address.first;
    const auto whole = [](double twips) { return static_cast<qint64>(std::ceil(twips)); };
    struct Case {
        const char* name;
        int angle;
        int content; // 0 automatic, 1 by hand
        qint64 top, left;
        int sender;
        qint64 senderTop, senderLeft;
        QStringList over; // the addresses printing over the return address; none: accepted
        const char* focus;
        const QString* returnAddress = nullptr; // none: three lines
    };
    const Case cases[] = {
        {"typed over the return address placed automatically", 0, 1, 720, 720, 0, 0, 0, all, "sngContentTopMargin"},
        {"its later lines over it, its first line clear", 0, 1, 720, 720, 1, whole(720 + 1.5 * line), 720, all,
         "sngContentTopMargin"},
        {"its long line over it, an inch of it clear", 0, 1, 720, 720, 1, 720, 720 + longest - 100, reachingFar,
         "sngContentTopMargin"},
        {"turned, over the return address placed automatically", 90, 1, 300, 360, 0, 0, 0, all, "sngContentTopMargin"},
        {"the return address typed over the centred delivery address", 0, 0, 0, 0, 1, 2970 - whole(line), 6640, all,
         "sngReturnTopMargin"},
        {"directly below the return address's three lines", 0, 1, whole(360 + threeDeep), 360, 1, 360, 360, all,
         "sngContentTopMargin"},
        {"a line below the return address's three lines", 0, 1, whole(360 + threeDeep + line), 360, 1, 360, 360, {},
         nullptr},
        {"directly beside its longest line", 0, 1, 720, 720, 1, 720, 720 + longest, reaching(720 + longest),
         "sngContentTopMargin"},
        {"a line beside its longest line", 0, 1, 720, 720, 1, 720, 720 + longest + whole(line), {}, nullptr},
        {"a long return address and the centred address, both placed automatically", 0, 0, 0, 0, 0, 0, 0, all,
         "optContentPosition(1)", &tenLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Typed in the window, and stored as the box is left.
        QApplication::setActiveWindow(window.get());
        typeReturn(*window, c.returnAddress ? *c.returnAddress : threeLines);
        control<QPushButton>(*window, QStringLiteral("cmdFonts"))->setFocus();
        exec(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20, TextAngle = :angle, ContentPosition = :content, "
                            "ContentTopMargin = :top, ContentLeftMargin = :left, ReturnAddressPosition = :sender, "
                            "ReturnTopMargin = :senderTop, ReturnLeftMargin = :senderLeft"),
             {{QStringLiteral(":angle"), c.angle},
              {QStringLiteral(":content"), c.content},
              {QStringLiteral(":top"), c.top},
              {QStringLiteral(":left"), c.left},
              {QStringLiteral(":sender"), c.sender},
              {QStringLiteral(":senderTop"), c.senderTop},
              {QStringLiteral(":senderLeft"), c.senderLeft}});
        QString focused;
        bool accepted = false;
        QStringList said;
        {
            testsupport::ModalMessageBoxes boxes;
            inPageSetup(*window, [&](QDialog& dialog) {
                QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
                accepted = !dialog.isVisible();
                QCoreApplication::processEvents();
                if (!accepted && QApplication::focusWidget())
                    focused = QApplication::focusWidget()->objectName();
            });
            said = boxes.messageTexts();
        }
        QString sentence;
        if (c.over.size() == 1)
            sentence = QStringLiteral("The delivery address of \"%1\" prints over or too close to the return address.  "
                                      "Please place the two addresses at least a line apart.")
                           .arg(c.over[0]);
        else if (!c.over.isEmpty())
            sentence = QStringLiteral("The delivery addresses of %1 envelopes, the first \"%2\", print over or too close "
                                      "to the return address.  Please place the two addresses at least a line apart.")
                           .arg(c.over.size())
                           .arg(c.over[0]);
        EXPECT_EQ(said.join(QLatin1Char('/')).toStdString(), sentence.toStdString());
        EXPECT_EQ(accepted, c.over.isEmpty());
        if (c.focus) {
            EXPECT_EQ(focused.toStdString(), c.focus);
        }
        // Printed as stored: the same envelopes named over the return address, or nothing said.
        dialogs.messages.clear();
        window->PrintEnvelope();
        if (c.over.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const QString printSaid = dialogs.lastText();
        EXPECT_TRUE(printSaid.contains(QStringLiteral("over or too close to the return address"))) << qPrintable(printSaid);
        for (const QString& name : all)
            EXPECT_EQ(printSaid.contains(QLatin1Char('"') + name + QLatin1Char('"')), c.over.contains(name)) << qPrintable(name);
    }
}

// The return address grown line by line towards the delivery address on a #10 in Arial 12: both by
// hand at the same left edge, or the delivery address centred (the return address placed
// automatically or by hand, its first line reaching across the envelope). The print check, which
// measures the return address the window holds at Print, and the page setup say alike the same
// envelopes once its last line touches the delivery address and once it runs over it; with a line
// of room both take it, and on paper the return address's last line and the delivery address's
// first lie two lines apart at least.
TEST_F(frmEnvelopesTest, AReturnAddressGrownToTheDeliveryAddressIsSaidAlikeUntilALineApart)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("envelopes.pdf"));
    previewIntoPdfOnEnvelope10(pdf);
    exec(QStringLiteral("UPDATE EnvelopeSetup SET FontName = 'Arial', FontSize = 12, PaperSize = 20, TextAngle = 0"));
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    const double line = Length::points(platform::TextMeasure::standard()->lineHeight(arial)).toTwips();
    const QStringList sender = {QStringLiteral("Rosa Quint"),  QStringLiteral("Quill House"),   QStringLiteral("Wrenfold"),
                                QStringLiteral("Please reply"), QStringLiteral("before Mayday"), QStringLiteral("Kindly yours"),
                                QStringLiteral("Zephyr Quay"),  QStringLiteral("Quorra Vale"),   QStringLiteral("Velvet Rue"),
                                QStringLiteral("Xyst Yard"),    QStringLiteral("Umber Knoll"),   QStringLiteral("Ivory Fen")};
    const QString wide = QStringLiteral("Rosa Quint, Quill House Trust, Wrenfold Zephyr Quay, Quorra Vale");
    // How deep the first `lines` lines print, the gaps the font puts between them included.
    const auto deep = [&](int lines) {
        return platform::TextMeasure::standard()
            ->textHeight(sender.mid(0, lines).join(QLatin1Char('\n')), arial, platform::LongestPaperLength, false)
            .toTwips();
    };
    auto window = openEnvelopes();
    QStringList all;
    QStringList deliveryWords;
    for (const QString& label : rows(QStringLiteral("SELECT Label FROM EnvelopeText"))) {
        const QString printed = text::printedLines(label);
        all << printed.section(QLatin1Char('\n'), 0, 0).trimmed();
        deliveryWords << printed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    ASSERT_EQ(all.size(), 4);
    for (const QString& each : sender + QStringList{wide})
        for (const QString& word : each.split(QLatin1Char(' ')))
            ASSERT_FALSE(deliveryWords.contains(word)) << qPrintable(word);
    const auto down = [](double twips) { return static_cast<qint64>(std::floor(twips)); };
    // By hand the delivery address lies five lines of the return address below its top; centred,
    // a line above the envelope's middle, and the return address placed automatically has room for
    // `fits` lines a line above it.
    const qint64 byHand = static_cast<qint64>(std::ceil(360 + deep(5)));
    const double centred = 2970 - line;
    int fits = 1;
    while (360 + deep(fits + 1) + line <= centred)
        ++fits;
    ASSERT_LE(fits + 2, sender.size());
    struct Case {
        const char* name;
        int content; // 0 centred, 1 by hand at byHand, 360
        int sender;  // 0 automatic, 1 by hand
        qint64 senderTop;
        int lines;
        bool wideFirst;
        bool said;
    };
    const Case cases[] = {
        {"by hand, a line of room", 1, 1, 360, 4, false, false},
        {"by hand, its last line touching", 1, 1, 360, 5, false, true},
        {"by hand, over it", 1, 1, 360, 6, false, true},
        {"centred, a line of room", 0, 0, 0, fits, true, false},
        {"centred, less than a line", 0, 0, 0, fits + 1, true, true},
        {"centred, its last line touching", 0, 1, down(centred - deep(3)), 3, true, true},
        {"centred, over it", 0, 0, 0, fits + 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = :content, ContentTopMargin = :top, "
                            "ContentLeftMargin = 360, ReturnAddressPosition = :sender, ReturnTopMargin = :senderTop, "
                            "ReturnLeftMargin = 360"),
             {{QStringLiteral(":content"), c.content},
              {QStringLiteral(":top"), byHand},
              {QStringLiteral(":sender"), c.sender},
              {QStringLiteral(":senderTop"), c.senderTop}});
        QStringList lines = sender.mid(0, c.lines);
        if (c.wideFirst)
            lines[0] = wide;
        // Typed and printed at once, the box not left.
        QApplication::setActiveWindow(window.get());
        typeReturn(*window, lines.join(QLatin1Char('\n')));
        dialogs.messages.clear();
        previews = 0;
        window->PrintEnvelope();
        // Asked, No (the default) shows no preview.
        ASSERT_EQ(previews, c.said ? 0 : 1);
        const QString printSaid = dialogs.messages.empty() ? QString() : dialogs.lastText();
        EXPECT_EQ(printSaid.contains(QStringLiteral("print over or too close to the return address")), c.said)
            << qPrintable(printSaid);
        for (const QString& name : all)
            EXPECT_EQ(printSaid.contains(QLatin1Char('"') + name + QLatin1Char('"')), c.said) << qPrintable(name);

        bool accepted = false;
        QStringList setupSaid;
        {
            testsupport::ModalMessageBoxes boxes;
            inPageSetup(*window, [&](QDialog& dialog) {
                QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
                accepted = !dialog.isVisible();
            });
            setupSaid = boxes.messageTexts();
        }
        EXPECT_EQ(accepted, !c.said);
        EXPECT_EQ(setupSaid, c.said ? QStringList{QStringLiteral("The delivery addresses of 4 envelopes, the first \"%1\", "
                                                                 "print over or too close to the return address.  Please "
                                                                 "place the two addresses at least a line apart.")
                                                      .arg(all[0])}
                                    : QStringList{});
        if (c.said)
            continue;
        // On paper: the return address's last line and the delivery address's first, by the bottoms of their words.
        const QStringList senderWords = lines.join(QLatin1Char(' ')).split(QLatin1Char(' '));
        const std::vector<PrintedPage> pages = printedPages(pdf);
        ASSERT_EQ(pages.size(), 4u);
        for (const PrintedPage& page : pages) {
            double senderBottom = 0;
            double deliveryBottom = page.height;
            for (const auto& [word, bottom] : page.wordBottoms) {
                if (senderWords.contains(word))
                    senderBottom = std::max(senderBottom, bottom);
                else
                    deliveryBottom = std::min(deliveryBottom, bottom);
            }
            EXPECT_GT(senderBottom, 0);
            EXPECT_GE(deliveryBottom - senderBottom, 2 * line / 20 - 0.5);
        }
    }
}

// Dinner's four addresses of three and four lines set at 6 to 24 points and placed by hand low on
// the #10 envelope (3.19, 3.40 and 3.47 in. down, and 3.9 and 4 in., where no size holds them): the page setup takes at OK
// exactly the places where every address prints whole once fitted, and printed there every word of
// every address lies on the envelope with nothing said; where it refuses, the print names the
// envelopes.
TEST_F(frmEnvelopesTest, AnAddressSetLargeAndPlacedLowPrintsWholeWhereTheSetupTakesIt)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("envelopes.pdf"));
    previewIntoPdfOnEnvelope10(pdf);
    auto window = openEnvelopes();
    // Each family's name with a street and a city line, kept as typed.
    exec(QStringLiteral("UPDATE EnvelopeText SET Label = Label || char(13, 10) || '12 Oak Lane' || char(13, 10) || "
                        "'Springfield, IL 62701', Freeze = -1"));
    const struct {
        double inches;
        bool whole;
    } places[] = {{3.19, true}, {3.40, true}, {3.47, true}, {3.9, false}, {4.0, false}};
    // At 6 points a line of the address would fit 3.9 in. down, its three lines do not.
    for (const double points : {6.0, 12.0, 18.0, 24.0})
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << points << " pt, " << place.inches << " in. down");
            exec(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20, Orientation = 2, FontName = 'Arial', FontSize = :size, "
                                "ContentPosition = 1, ContentTopMargin = :top, ContentLeftMargin = 1440"),
                 {{QStringLiteral(":size"), points}, {QStringLiteral(":top"), Length::inches(place.inches).wholeTwips()}});
            window->Load();
            QStringList addressWords;
            for (const QString& label : rows(QStringLiteral("SELECT Label FROM EnvelopeText WHERE Print = -1")))
                addressWords << text::printedLines(label).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            addressWords.sort();
            ASSERT_TRUE(addressWords.contains(QStringLiteral("Springfield,")));
            bool accepted = false;
            QStringList refusals;
            {
                testsupport::ModalMessageBoxes boxes;
                inPageSetup(*window, [&](QDialog& dialog) {
                    QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")), Qt::LeftButton);
                    accepted = !dialog.isVisible();
                });
                refusals = boxes.messageTexts();
            }
            EXPECT_EQ(refusals.isEmpty(), accepted);
            EXPECT_EQ(accepted, place.whole) << qPrintable(refusals.join(QLatin1Char('/')));
            dialogs.messages.clear();
            dialogs.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
            QFile::remove(pdf);
            window->PrintEnvelope();
            EXPECT_EQ(dialogs.messages.empty(), place.whole) << qPrintable(dialogs.lastText());
            QStringList onEnvelope;
            for (const PrintedPage& page : printedPages(pdf)) {
                EXPECT_NEAR(page.height, 297, 0.5);
                for (const auto& [word, bottom] : page.wordBottoms)
                    if (bottom <= page.height + 0.5)
                        onEnvelope << word;
            }
            onEnvelope.sort();
            EXPECT_EQ(onEnvelope == addressWords, place.whole) << qPrintable(onEnvelope.join(QLatin1Char(' ')));
        }
}

} // namespace
