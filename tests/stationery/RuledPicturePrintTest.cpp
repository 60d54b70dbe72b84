// A word processor's table with half-point rules and a 120 x 60 pixel picture of 90 x 45 points,
// inserted in the designer, saved, and printed from the designer, the print preview and the sheet
// report: on each sheet the rules show at their width and the picture measures 90 x 45 points.
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/PageSink.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PdfPictures.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;
using testsupport::control;

// The document as LibreOffice writes it: a bordered table of two rows, each cell ruled
// \brdrw10 (half a point), then the picture 120 x 60 pixels with its goal of 1800 x 900 twips.
QByteArray writtenAsLibreOfficeWritesIt(const QByteArray& png)
{
    QByteArray cells;
    for (const char* right : {"\\cellx2880", "\\cellx5760"}) {
        for (const char* side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"})
            cells += QByteArray(side) + "\\brdrs\\brdrw10\\brdrcf1";
        cells += "\\clvertalc" + QByteArray(right);
    }
    const QByteArray row = "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0" + cells;
    const QByteArray cell = "\\pard\\plain \\s20\\loch\\sb0\\sa283\\intbl\\ql\\ltrpar{\\loch ";
    const QByteArray picture = "{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv }}}\\picscalex100\\picscaley100\\piccropl0\\piccropr0"
                               "\\piccropt0\\piccropb0\\picw120\\pich60\\picwgoal1800\\pichgoal900";
    return "{\\rtf1\\ansi\\deff4\\adeflang1025{\\fonttbl{\\f4\\fswiss\\fprq2\\fcharset0 DejaVu Sans;}}"
           "{\\colortbl;\\red0\\green0\\blue0;}\\paperh15840\\paperw12240\\margl1134\\margr1134\\margt1134\\margb1134\n"
           + row + "\n" + cell + "Seat}\\cell" + cell + "Name}\\cell\\row\\pard" + row + "\n" + cell + "1}\\cell" + cell
           + "Anna}\\cell\\row\\pard\\pard\\plain \\s27\\loch\\sb0\\sa283\\ql\\ltrpar{\\loch Crest: }{\\loch {\\*\\shppict"
           + picture + "\\pngblip\n" + png.toHex() + "}}{\\nonshppict" + picture + "\\wmetafile8\n0}}}\n\\par }";
}

// The same document written by LibreOffice from a web page, where soffice is installed; otherwise
// as LibreOffice writes it.
QByteArray gridDocument(const QString& folder)
{
    const QByteArray png = testsupport::pngOf(120, 60, QColor(0, 128, 0));
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return writtenAsLibreOfficeWritesIt(png);
    const QString rule = QStringLiteral("border:0.5pt solid #000000");
    QFile page(QDir(folder).filePath(QStringLiteral("grid.html")));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                              "<table style=\"border-collapse:collapse\" cellpadding=\"4\">"
                              "<tr><td style=\"%1\" width=\"192\">Seat</td><td style=\"%1\" width=\"192\">Name</td></tr>"
                              "<tr><td style=\"%1\">1</td><td style=\"%1\">Anna</td></tr></table>"
                              "<p>Crest: <img src=\"data:image/png;base64,%2\"/></p></body></html>")
                   .arg(rule, QString::fromLatin1(png.toBase64()))
                   .toUtf8());
    page.close();
    QProcess convert;
    convert.start(office, {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(folder), QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"), QStringLiteral("rtf:Rich Text Format"), QStringLiteral("--outdir"),
                           folder, page.fileName()});
    EXPECT_TRUE(convert.waitForFinished(180000));
    QFile written(QDir(folder).filePath(QStringLiteral("grid.rtf")));
    EXPECT_TRUE(written.open(QIODevice::ReadOnly)) << "LibreOffice wrote nothing: " << convert.readAllStandardError().toStdString();
    return written.readAll();
}

// Sheets are rendered fine enough to measure a half-point rule: four dots to the point.
constexpr double RenderedDotsPerInch = 288;
constexpr double DotsPerPoint = Length::pixelsPerPoint(RenderedDotsPerInch);

// The lines of at least `least` points a page shows, rendered at RenderedDotsPerInch: each
// line's thickness in points, across the page (horizontal) or down it.
std::vector<double> rulesOn(const QImage& page, double least, bool horizontal)
{
    const int along = horizontal ? page.width() : page.height();
    const int across = horizontal ? page.height() : page.width();
    std::vector<double> rules;
    int thickness = 0;
    for (int at = 0; at <= across; ++at) {
        int longest = 0;
        for (int run = 0, step = 0; at < across && step < along; ++step) {
            const QColor c = horizontal ? page.pixelColor(step, at) : page.pixelColor(at, step);
            run = c.lightness() < 160 && !testsupport::isGreen(c) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= least * DotsPerPoint) {
            ++thickness;
        } else if (thickness > 0) {
            rules.push_back(thickness / DotsPerPoint);
            thickness = 0;
        }
    }
    return rules;
}

QImage renderedFirstPage(const QString& pdf)
{
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(RenderedDotsPerInch), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, stem});
    render.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".png"));
}

// The first sheet of `pdf`: the table's three rules across and three down, each half a point
// thick, and the picture placed from its 120 x 60 pixels, drawn 90 x 45 points.
void expectRulesAndPicture(const QString& pdf)
{
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_FALSE(images.empty()) << qPrintable(pdf);
    EXPECT_EQ(images.front().page, 1);
    EXPECT_EQ(images.front().width, 120);
    EXPECT_EQ(images.front().height, 60);
    const QRect green = testsupport::boundsOf(testsupport::pdfPage(pdf, 1), testsupport::isGreen);
    EXPECT_NEAR(green.width(), 90, 1);
    EXPECT_NEAR(green.height(), 45, 1);

    const QImage page = renderedFirstPage(pdf);
    ASSERT_FALSE(page.isNull());
    // Across: top, between the rows, bottom; down: left, between the cells, right.
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "across" : "down");
        const std::vector<double> rules = rulesOn(page, horizontal ? 25 : 30, horizontal);
        ASSERT_EQ(rules.size(), 3u);
        for (const double thickness : rules)
            EXPECT_NEAR(thickness, 0.5, 0.26);
    }
}

// Dinner's invitation one to a page and its place cards on a sheet of 7 by 5 inch cards, both
// for Anna alone.
class RuledPicturePrintTest : public ::testing::Test {
protected:
    RuledPicturePrintTest()
    {
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                            "NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(901, 7200, 10080, 720, 720, 10080, 7200, 1, 1, 15840, 12240, 1)"));
        for (const auto& [type, several] : {std::pair{1, 0}, std::pair{7, -1}}) {
            exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, LeftMargin, "
                                "RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation) VALUES "
                                "(:party, :type, '', 720, 720, 720, 720, 15840, 12240, :several, 901, 1)"),
                 {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":type"), type}, {QStringLiteral(":several"), several}});
            (several ? cards : letter) = wedding.db().lastInsertId();
            exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Lookup, Label, Print) SELECT :piece, GuestID, "
                                "GFName, GFName || ' Abbott', -1 FROM GuestNames WHERE GFName = 'Anna'"),
                 {{QStringLiteral(":piece"), several ? cards : letter}});
        }
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }

    std::unique_ptr<frmStationeryDesign> design(qint64 piece)
    {
        auto window = std::make_unique<frmStationeryDesign>();
        window->load(piece, 1, 0, QStringLiteral("Dinner"));
        window->resize(1000, 700);
        window->show();
        return window;
    }

    // Printing from a window of the designer's kind goes to `pdf`.
    template <typename Window> void printsTo(Window& window, const QString& pdf)
    {
        window.setPageSinkFactory([pdf](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return std::make_unique<platform::PagedDeviceSink>(printer);
        });
        dialogs.printAnswers = {true};
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    qint64 letter = 0;
    qint64 cards = 0;
};

TEST_F(RuledPicturePrintTest, HalfPointRulesAndThePicturesSizeReachEverySheet)
{
    QFile file(dir.filePath(QStringLiteral("grid.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gridDocument(dir.path()));
    file.close();

    // Inserted and saved, the rules and the picture's goal are written as they came.
    {
        auto window = design(letter);
        dialogs.files = {file.fileName()};
        window->runCommand(QStringLiteral("btnText"));
        ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        dialogs.answers = {MsgAnswer::Yes};
        ASSERT_TRUE(window->close());
    }
    const QString stored = wedding.db()
                               .value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :piece"),
                                      {{QStringLiteral(":piece"), letter}})
                               .toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("\\clbrdrt\\brdrs\\brdrw10")));
    // LibreOffice rounds the goal through its own units: 1799 or 1800 twips across.
    const QRegularExpressionMatch goal = QRegularExpression(QStringLiteral("\\\\picwgoal(\\d+)\\\\pichgoal(\\d+)")).match(stored);
    ASSERT_TRUE(goal.hasMatch());
    EXPECT_NEAR(goal.captured(1).toInt(), 1800, 1);
    EXPECT_NEAR(goal.captured(2).toInt(), 900, 1);

    auto window = design(letter);
    {
        SCOPED_TRACE("designer");
        const QString pdf = dir.filePath(QStringLiteral("designer.pdf"));
        printsTo(*window, pdf);
        window->runCommand(QStringLiteral("btnPrint"));
        expectRulesAndPicture(pdf);
    }
    {
        SCOPED_TRACE("print preview");
        frmPrintPreview preview;
        ASSERT_TRUE(preview.prepare(window->editor(), letter, false));
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        printsTo(preview, pdf);
        control<QPushButton>(preview, "btnPrint")->click();
        expectRulesAndPicture(pdf);
    }
    {
        SCOPED_TRACE("sheet report");
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID = :cards"),
             {{QStringLiteral(":doc"), stored}, {QStringLiteral(":cards"), cards}});
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QString written = QStringLiteral("no PDF written");
        const stationerytest::ReportsPrintedTo printing(pdf, written);
        frmStationery stationery;
        stationery.setEventID(1);
        stationery.show();
        stationery.Load();
        auto* list = control<QListWidget>(stationery, QStringLiteral("lstStationery"));
        const auto found = list->findItems(QStringLiteral("Place Cards (Custom)"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        stationery.PrintStationery();
        ASSERT_EQ(written, QString());
        expectRulesAndPicture(pdf);
    }
    dialogs.answers = {MsgAnswer::No};
}

} // namespace
