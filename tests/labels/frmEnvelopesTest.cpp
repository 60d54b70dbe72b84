#include "LabelsFixture.h"

#include "labels/frmEnvelopes.h"
#include "platform/PrinterSeam.h"
#include "reports/ReportLoader.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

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
         "Envelope Dimensions:\n105 mm x 241 mm\nLabel Postion:\n   Top Margin: 13 mm\n   Left Margin: 25 mm\n"
         "Return Address Position:\n   Top Margin: 6 mm\n   Left Margin: 6 mm\n",
         "Envelope Dimensions:\n   105 mm.  x 241 mm.\nLabel Postion:\n   Top Margin: 13mm.\n   Left Margin: 25mm.\n"
         "Return Address Position:\n   Top Margin: 6mm.\n   Left Margin: 6mm.\nOrientation: Landscape"},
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

} // namespace
