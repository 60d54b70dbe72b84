// Pictures fixed on the page in the designer: inserted on the page in view, moved by dragging,
// removed with Delete, kept through save and reload, and printed at their place.
#include "DesignerFixture.h"
#include "platform/PageSink.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfDocument.h"
#include "support/PdfPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

using namespace designertest;
using rtf::FixedPicture;

// Adds to the designer fixture a folder of its own for the picture file and the printed PDFs, plus
// helpers that place one fixed picture and read it back; the folder goes when the test ends.
class FixedPictureTest : public DesignerTest {
protected:
    // A 160 by 80 pixel picture in one colour: 120 by 60 points at 96 to the inch.
    QString picture()
    {
        // The colour (0, 128, 0) passes the print test's green check (green above 100, red and
        // blue below 40).
        QImage image(160, 80, QImage::Format_RGB32);
        image.fill(QColor(0, 128, 0));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Every call writes the same crest.png, so a second call overwrites the first file before
        // it is picked.
        const QString path = QDir(files.path()).filePath(QStringLiteral("crest.png"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(buffer.data());
        return path;
    }

    // Inserts the picture fixed on the page in view of piece 50's designer.
    std::unique_ptr<frmStationeryDesign> withFixedPicture()
    {
        auto window = open(50, 1, 0);
        // menuTool emits the menu's aboutToShow first, so the tool's enabled state is the one the
        // menu would show.
        EXPECT_TRUE(menuTool(*window, "smnuPicture", "btnAsFixedObject")->isEnabled());
        // Typing text first lets the tests check afterwards that the picture did not go into the
        // text.
        type(*window, QStringLiteral("Dear"));
        // The scripted file dialog answers the next open-file request with this path.
        dialogs.files = {picture()};
        window->runCommand(QStringLiteral("btnAsFixedObject"));
        // lastText is printed on failure, so any refusal the designer showed appears in the test
        // output.
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        return window;
    }

    // Expects exactly one fixed picture; when there is none it returns a default-constructed
    // static, so callers can still read fields after the failed expectation.
    static const FixedPicture& only(const frmStationeryDesign& window)
    {
        static const FixedPicture none;
        const auto& all = window.document().fixedPictures;
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? none : all.front();
    }

    QTemporaryDir files;
};

TEST_F(FixedPictureTest, AFixedPictureGoesOnThePageInViewAndSurvivesSaveAndReload)
{
    auto window = withFixedPicture();
    // 1000 twips across and down from the page's corner, at its own size, not in the text.
    const FixedPicture placed = only(*window);
    // Position and size are in points: 1000 twips / 20 = 50, and the shape's left and top are
    // written as 50 × 20 = 1000 below.
    EXPECT_EQ(placed.page, 0);
    EXPECT_EQ(placed.position, QPointF(50, 50));
    EXPECT_EQ(placed.size, QSizeF(120, 60));
    EXPECT_EQ(window->editor().toPlainText(), QStringLiteral("Dear"));
    EXPECT_TRUE(window->documentChanged());
    EXPECT_EQ(window->editor().selectedPicture(), 0);
    // Yes answers the save question that close raises, so the piece is stored before it is
    // reopened.
    dialogs.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(piece(50).value(1).contains(QStringLiteral("{\\shp{\\*\\shpinst\\shpleft1000\\shptop1000")));

    auto again = open(50, 1, 0);
    const FixedPicture read = only(*again);
    EXPECT_EQ(read.page, 0);
    EXPECT_EQ(read.position, QPointF(50, 50));
    EXPECT_EQ(read.size, QSizeF(120, 60));
    QTextImageFormat format;
    format.setName(read.name);
    // The picture is looked up by its name in the reloaded document, and its bytes still decode to
    // the original 160 by 80 pixels, so the image itself was saved and not only its placement.
    EXPECT_EQ(QImage::fromData(rtf::pictureBytes(*again->editor().document(), format)).size(), QSize(160, 80));
    EXPECT_FALSE(again->documentChanged());

    // Scrolled to the third page, the next one goes there.
    std::unique_ptr<QTextDocument> pages = designertest::pagedDocument(3);
    // The three-page document is inserted at the start of the text, so the piece has several pages
    // and can be scrolled past the first.
    QTextCursor(again->editor().document()).insertFragment(QTextDocumentFragment(pages.get()));
    ASSERT_EQ(again->editor().pageCount(), 3);
    QScrollBar* vertical = again->editor().verticalScrollBar();
    vertical->setValue(vertical->maximum());
    const int inView = again->editor().pageInView();
    // A page above 0 means the view has left the first page, so the next check can tell the page
    // in view from the first.
    EXPECT_GT(inView, 0);
    dialogs.files = {picture()};
    again->runCommand(QStringLiteral("btnAsFixedObject"));
    ASSERT_EQ(again->document().fixedPictures.size(), 2u);
    EXPECT_EQ(again->document().fixedPictures[1].page, inView);
    dialogs.answers = {MsgAnswer::No};
}

TEST_F(FixedPictureTest, DraggingMovesThePictureAndDeleteRemovesIt)
{
    // Saving and reopening first means the documentChanged check below can only be set by the
    // drag.
    auto window = withFixedPicture();
    dialogs.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(window->close());
    auto again = open(50, 1, 0);
    PagedTextEdit& editor = again->editor();
    QWidget* view = editor.viewport();
    // (110, 80) is the picture's centre: 50 + 120 / 2 and 50 + 60 / 2.
    const QPoint from = editor.documentToView(QPointF(110, 80)).toPoint();
    const QPoint to = from + QPoint(40, 20);
    // The same move in points, whatever the zoom makes of a pixel.
    const QPointF moved = editor.viewToDocument(to) - editor.viewToDocument(from);

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(editor.selectedPicture(), 0);
    // A move in between, before the release, makes this a drag rather than a single jump.
    QTest::mouseMove(view, from + QPoint(20, 10));
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
    const FixedPicture after = only(*again);
    EXPECT_NEAR(after.position.x(), 50 + moved.x(), 0.01);
    EXPECT_NEAR(after.position.y(), 50 + moved.y(), 0.01);
    EXPECT_TRUE(again->documentChanged());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear")) << "the drag reached the text";

    // A click beside it leaves it alone; a click on it and Delete removes it, and the text stays.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, editor.documentToView(QPointF(400, 400)).toPoint());
    // (400, 400) lies outside the picture, which ends at (170, 110), so nothing is selected (-1).
    EXPECT_EQ(editor.selectedPicture(), -1);
    // Delete with no picture selected must leave the picture in place.
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(again->document().fixedPictures.size(), 1u);
    // The centre now sits at `to`, so this click selects the moved picture.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, to);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_TRUE(again->document().fixedPictures.empty());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear"));
    dialogs.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(again->close());
    // Once saved, no shape group is left in the stored document.
    EXPECT_FALSE(piece(50).value(1).contains(QStringLiteral("\\shp")));
}

// Printed to a PDF through the page sink: the picture is on the sheet, whole, at its place.
TEST_F(FixedPictureTest, AFixedPicturePrintsAtItsPlace)
{
    auto window = withFixedPicture();
    const QString pdf = QDir(files.path()).filePath(QStringLiteral("printed.pdf"));
    // The factory captures `pdf` by reference; it is only called during the print below, while
    // `pdf` is still in scope.
    window->setPageSinkFactory([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return std::make_unique<platform::PagedDeviceSink>(printer);
    });
    dialogs.printAnswers = {true};
    window->runCommand(QStringLiteral("btnPrint"));
    ASSERT_TRUE(QFile::exists(pdf)) << qPrintable(dialogs.lastText());

    QProcess images;
    // pdfimages -list prints two heading lines, then one row per image, whose columns start with
    // page, number, type, width and height.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << qPrintable(lines.join(QLatin1Char('\n'))); // two heading lines and the picture
    // simplified collapses runs of spaces, so a split on single spaces gives one entry per column.
    const QStringList columns = lines[2].simplified().split(QLatin1Char(' '));
    EXPECT_EQ(columns.value(0), QStringLiteral("1")); // on page 1
    // 160 by 80 means the image was embedded at its pixel size and not resampled.
    EXPECT_EQ(columns.value(3), QStringLiteral("160"));
    EXPECT_EQ(columns.value(4), QStringLiteral("80"));

    // Rendered at 72 to the inch a pixel is a point: green from (50, 50) to (170, 110).
    const QString stem = QDir(files.path()).filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, stem});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(stem + QStringLiteral(".png"));
    // 612 by 792 is a letter sheet, 8.5 by 11 inches at 72 dots to the inch.
    ASSERT_EQ(page.size(), QSize(612, 792));
    const auto green = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.green() > 100 && c.red() < 40 && c.blue() < 40;
    };
    // The inside points are 2 points within two corners, plus the centre; the outside points are 3
    // points past each edge (47 and 173 across, 47 and 113 down).
    for (const QPoint inside : {QPoint(52, 52), QPoint(168, 108), QPoint(110, 80)})
        EXPECT_TRUE(green(inside.x(), inside.y())) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(47, 80), QPoint(173, 80), QPoint(110, 47), QPoint(110, 113)})
        EXPECT_FALSE(green(outside.x(), outside.y())) << outside.x() << "," << outside.y();
    dialogs.answers = {MsgAnswer::No};
}

// A picture on a later page prints on that page's sheet, at its place there as on the first.
TEST_F(FixedPictureTest, APictureOnALaterPagePrintsOnItsOwnSheet)
{
    // A fresh piece, so the only picture is the one placed on the later page.
    auto window = open(50, 1, 0);
    std::unique_ptr<QTextDocument> pages = designertest::pagedDocument(3);
    QTextCursor(window->editor().document()).insertFragment(QTextDocumentFragment(pages.get()));
    ASSERT_EQ(window->editor().pageCount(), 3);
    QScrollBar* vertical = window->editor().verticalScrollBar();
    vertical->setValue(vertical->maximum());
    const int inView = window->editor().pageInView();
    ASSERT_GT(inView, 0);
    dialogs.files = {picture()};
    window->runCommand(QStringLiteral("btnAsFixedObject"));
    ASSERT_EQ(only(*window).page, inView);

    const QString pdf = QDir(files.path()).filePath(QStringLiteral("later.pdf"));
    window->setPageSinkFactory([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return std::make_unique<platform::PagedDeviceSink>(printer);
    });
    dialogs.printAnswers = {true};
    window->runCommand(QStringLiteral("btnPrint"));
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    // Pages in the PDF count from 1, while the designer's pages count from 0.
    EXPECT_EQ(images[0].page, inView + 1);
    const QRect green = testsupport::boundsOf(testsupport::pdfPage(pdf, inView + 1), testsupport::isGreen);
    EXPECT_NEAR(green.left(), 50, 1);
    EXPECT_NEAR(green.top(), 50, 1);
    // QRect's right and bottom are inclusive: 50 + 120 − 1 = 169, plus 1 gives 170.
    EXPECT_NEAR(green.right() + 1, 170, 1);
    EXPECT_NEAR(green.bottom() + 1, 110, 1);
    dialogs.answers = {MsgAnswer::No};
}

} // namespace
