// The stationery print preview on the small wedding (see WeddingFixture.h): a Dinner piece whose
// name rows are merged into copies in memory, the views, and printing through the page sink.
#include "DesignerFixture.h"
#include "platform/DbValues.h"
#include "stationery/frmPrintPreview.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/InsertedPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/MergeSubstitution.h"
#include "rtf/ParagraphSpacing.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/WeddingFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using designertest::PrintingDialogs;
using designertest::RecordingSink;
using designertest::pdfSink;
using platform::MsgAnswer;
using testsupport::control;

const QString EmptyQuestion = QStringLiteral("You are printing a document that contains merge fields, but you have not selected "
                                             "any names from the Merge Fields.  Would you like to continue?");

void check(const DbResult& result) { ASSERT_TRUE(result) << qPrintable(result.message()); }

// The text of each page of the copies, in order, paragraphs joined by "|".
QStringList pageTexts(stationery::MergedCopies& copies)
{
    QStringList pages;
    for (int copy = 0; copy < copies.copyCount(); ++copy) {
        QTextDocument& document = copies.copy(copy);
        QStringList copyPages(document.pageCount());
        const double height = document.pageSize().height();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const int page = int(document.documentLayout()->blockBoundingRect(block).top() / height);
            if (page >= 0 && page < copyPages.size())
                copyPages[page] += block.text() + QLatin1Char('|');
        }
        pages += copyPages;
    }
    return pages;
}

// A letter page with inch margins showing `document`.
void show(PagedTextEdit& control, QTextDocument& document)
{
    control.attach(&document);
    control.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
}

// A one-page invitation: the guest's name twice, the meal, the table and the seat.
std::unique_ptr<QTextDocument> invitation()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertText(QStringLiteral(", we hope "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertText(QStringLiteral(" can come."));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Meal: "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::MenuSelection);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Table "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::TableName);
    cursor.insertText(QStringLiteral(" seat "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::SeatNumber);
    return document;
}

// The invitation with a green picture fixed on its page at (50, 50), 120 x 60 points.
rtf::Document picturedInvitation()
{
    rtf::Document pictured;
    pictured.body = invitation();
    rtf::FixedPicture fixed;
    fixed.position = {50, 50};
    fixed.size = {120, 60};
    fixed.name = rtf::addPicture(*pictured.body, testsupport::pngOf(160, 80, QColor(0, 128, 0)), fixed.size).name();
    pictured.fixedPictures.push_back(fixed);
    return pictured;
}

// Where the preview's current page shows green, in the page box.
QRect greenOnPage(const frmPrintPreview& preview)
{
    return testsupport::boundsOf(preview.pageBox(1).grab().toImage(), testsupport::isGreen);
}

// The Dinner's table "Rose" with Anna in seat 3 and Al in seat 4; a Dinner invitation printed one
// to a page, landscape, named for Anna; Anna and Al; Amy; and Ben, not ticked.
class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDBConnection& db = wedding.db();
        check(db.exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, 1, 'Rose', 8)"),
                      {{QStringLiteral(":p"), wedding.dinner}}));
        seat("Anna", 3);
        seat("Al", 4);
        check(db.exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, MultiplePerPage, Orientation) VALUES (:p, 1, 0, 2)"),
                      {{QStringLiteral(":p"), wedding.dinner}}));
        piece = db.lastInsertId();
        const QString anna = guest("Anna"), al = guest("Al");
        // The names order the copies, not the order the rows were written in: by the guest each row
        // names first (Amy before Anna), rows of one guest by their Lookup.
        name(QStringLiteral("b"), anna + QLatin1Char(';') + al, QStringLiteral("Anna and Al Abbott"), true);
        name(QStringLiteral("a"), anna, QStringLiteral("Anna Abbott"), true);
        name(QStringLiteral("c"), guest("Amy"), QStringLiteral("Amy Abbott"), true);
        name(QStringLiteral("d"), guest("Ben"), QStringLiteral("Ben Baker"), false);
        show(editor, *source);
    }

    QString guest(const char* firstName)
    {
        return wedding.db()
            .value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GFName = :f"), {{QStringLiteral(":f"), QString::fromLatin1(firstName)}})
            .toString();
    }
    void seat(const char* firstName, int number)
    {
        check(wedding.db().exec(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = :s WHERE PartyID = :p AND GuestID = :g"),
                                {{QStringLiteral(":s"), number}, {QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":g"), guest(firstName)}}));
    }
    void name(const QString& lookup, const QString& guests, const QString& label, bool print)
    {
        check(wedding.db().exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Lookup, Label, Print) VALUES (:s, :g, :k, :l, :p)"),
                                {{QStringLiteral(":s"), piece}, {QStringLiteral(":g"), guests}, {QStringLiteral(":k"), lookup},
                                 {QStringLiteral(":l"), label}, {QStringLiteral(":p"), db::yesNo(print)}}));
    }
    // Prints every page of `preview` into the PDF file `pdf`, as the print dialog's OK does.
    void printToPdf(frmPrintPreview& preview, const QString& pdf)
    {
        preview.setPageSinkFactory(pdfSink(pdf));
        dialogs.printAnswers = {true};
        control<QPushButton>(preview, "btnPrint")->click();
    }
    QStringList folderFiles() const { return QFileInfo(wedding.connectionString()).absoluteDir().entryList(QDir::Files); }

    WeddingFixture wedding;
    qint64 piece = 0;
    std::unique_ptr<QTextDocument> source = invitation();
    PagedTextEdit editor;
    PrintingDialogs dialogs;
};

TEST_F(PrintPreviewTest, OneCopyPerTickedRowInNameOrderFilledInMemory)
{
    const QStringList before = folderFiles();
    const QString original = source->toPlainText();
    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(editor, piece, true));
    EXPECT_EQ(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 1 of 3"));
    ASSERT_EQ(preview.pages().pageCount(), 3);
    const QStringList pages = pageTexts(preview.pages());
    ASSERT_EQ(pages.size(), 3);
    // Every guest-name field gets the name; table and seat are looked up as the sheet report does.
    // Amy has no seat: the placeholders are emptied, not printed.
    EXPECT_EQ(pages[0], QStringLiteral("Dear Amy Abbott, we hope Amy Abbott can come.|Meal: Fish||"));
    EXPECT_EQ(pages[1], QStringLiteral("Dear Anna Abbott, we hope Anna Abbott can come.|Meal: Fish|Table Rose seat 3|"));
    EXPECT_EQ(pages[2], QStringLiteral("Dear Anna and Al Abbott, we hope Anna and Al Abbott can come.|Meal: Fish, Beef|Table Rose seat 3, 4|"));
    // Each copy starts at the top margin of its own page.
    for (int copy = 0; copy < preview.pages().copyCount(); ++copy) {
        QTextDocument& merged = preview.pages().copy(copy);
        EXPECT_EQ(merged.rootFrame()->frameFormat().topMargin(), source->rootFrame()->frameFormat().topMargin());
        for (QTextBlock block = merged.begin(); block.isValid(); block = block.next()) {
            if (block.text().startsWith(QStringLiteral("Dear "))) {
                EXPECT_NEAR(std::fmod(merged.documentLayout()->blockBoundingRect(block).top(), 792.0), 72.0, 1.0) << qPrintable(block.text());
            }
        }
    }
    EXPECT_EQ(source->toPlainText(), original);
    EXPECT_EQ(folderFiles(), before);
}

TEST_F(PrintPreviewTest, NoTickedNameAsksAndYesShowsTheDocumentUnmerged)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0")));
    for (const auto& [answer, shown] : {std::pair{MsgAnswer::No, false}, std::pair{MsgAnswer::Yes, true}}) {
        dialogs.answers = {answer};
        dialogs.messages.clear();
        frmPrintPreview preview;
        EXPECT_EQ(preview.prepare(editor, piece, true), shown);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, EmptyQuestion);
        EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
        if (shown) {
            EXPECT_EQ(preview.pages().copy(0).toPlainText(), source->toPlainText());
            EXPECT_EQ(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 1 of 1"));
        }
    }
}

TEST_F(PrintPreviewTest, ShowPreviewDeclinedReturnsWithoutShowing)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0")));
    dialogs.answers = {MsgAnswer::No};
    frmPrintPreview::ShowPreview(editor, piece, true);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Shown modally, the window closes from inside its own loop.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmPrintPreview") && top->isVisible())
                control<QPushButton>(*top, "btnClose")->click();
    });
    frmPrintPreview::ShowPreview(editor, piece, false);
}

TEST(PrintPreviewAlone, WithoutMergeTheDocumentIsShownAsItIsAndNoDatabaseIsOpened)
{
    // No program folder: any read of the database would fail and say so.
    platform::ScriptedDialogs dialogs;
    const std::unique_ptr<QTextDocument> source = invitation();
    PagedTextEdit editor;
    show(editor, *source);
    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(editor, 1, false));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(preview.pages().copyCount(), 1);
    EXPECT_EQ(preview.pages().copy(0).toPlainText(), source->toPlainText());
    EXPECT_EQ(preview.pages().pageCount(), 1);
}

class PreviewViewTest : public ::testing::Test {
protected:
    void open(int pages)
    {
        document = designertest::pagedDocument(pages);
        show(editor, *document);
        ASSERT_TRUE(preview.prepare(editor, 1, false));
        preview.resize(1000, 700);
        preview.show();
    }
    QPushButton* button(const char* name) { return control<QPushButton>(preview, name); }
    QScrollBar* bar(const char* name) { return control<QScrollBar>(preview, name); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<QTextDocument> document;
    PagedTextEdit editor;
    frmPrintPreview preview;
};

TEST_F(PreviewViewTest, OpensOnOnePageFittedWithoutScrollBars)
{
    open(1);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 1 of 1"));
    for (const char* name : {"btnPrevious", "btnZoomOut", "btnNext", "btnPages"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("btnZoomIn")->isEnabled());
    EXPECT_FALSE(bar("scrollH")->isVisible());
    EXPECT_FALSE(bar("scrollV")->isVisible());
    EXPECT_FALSE(preview.pageBox(2).isVisible());
    // Fitted: the page's proportions, inside the page area.
    const QWidget& page = preview.pageBox(1);
    EXPECT_NEAR(double(page.width()) / page.height(), 612.0 / 792.0, 0.01);
    EXPECT_LE(page.geometry().bottom(), control<QWidget>(preview, "picMain")->height());
}

// Restored from maximised and shrunk as far as it goes, the window keeps its whole tool row and a
// page the eye can read; before it had no minimum and shrank to its buttons.
TEST_F(PreviewViewTest, ShrunkAsFarAsItGoesTheToolRowAndAReadablePageStay)
{
    open(1);
    preview.resize(1, 1);
    QApplication::processEvents();
    for (const char* name : {"btnPrint", "btnNext", "btnPrevious", "btnPages", "btnZoomIn", "btnZoomOut", "btnClose"}) {
        const QPushButton* shown = button(name);
        EXPECT_LE(shown->mapTo(&preview, QPoint(shown->width(), 0)).x(), preview.width()) << name;
    }
    const QWidget& lblPage = *control<QLabel>(preview, "lblPage");
    EXPECT_LE(lblPage.geometry().right(), preview.width());
    EXPECT_GE(preview.pageBox(1).height(), 380);
    EXPECT_LE(preview.pageBox(1).geometry().bottom(), control<QWidget>(preview, "picMain")->height());
}

TEST_F(PreviewViewTest, TwoPagesToggleAndSurviveZooming)
{
    open(3);
    EXPECT_TRUE(button("btnNext")->isEnabled());
    button("btnPages")->click();
    EXPECT_TRUE(preview.twoPages());
    EXPECT_EQ(button("btnPages")->text(), QStringLiteral("One Page"));
    EXPECT_TRUE(preview.pageBox(2).isVisible());
    EXPECT_EQ(preview.pageBox(1).size(), preview.pageBox(2).size());
    EXPECT_LT(preview.pageBox(1).geometry().right(), preview.pageBox(2).x());

    button("btnZoomIn")->click();
    EXPECT_EQ(preview.zoomMode(), 1);
    EXPECT_FALSE(preview.pageBox(2).isVisible());
    EXPECT_FALSE(button("btnPages")->isEnabled());
    EXPECT_TRUE(bar("scrollV")->isVisible());
    EXPECT_EQ(preview.pageBox(1).size(), QSize(612, 792)); // 75 % of 816 x 1056 screen pixels
    button("btnZoomIn")->click();
    EXPECT_EQ(preview.zoomMode(), 2);
    EXPECT_FALSE(button("btnZoomIn")->isEnabled());
    EXPECT_EQ(preview.pageBox(1).size(), QSize(816, 1056));
    button("btnZoomOut")->click();
    button("btnZoomOut")->click();
    EXPECT_EQ(preview.zoomMode(), 0);
    EXPECT_TRUE(preview.pageBox(2).isVisible());
    EXPECT_FALSE(button("btnZoomOut")->isEnabled());

    button("btnPages")->click();
    EXPECT_EQ(button("btnPages")->text(), QStringLiteral("Two Pages"));
    EXPECT_FALSE(preview.pageBox(2).isVisible());
}

TEST_F(PreviewViewTest, ClicksZoomAndTheRightBoxMovesOnAPage)
{
    open(10);
    for (int i = 0; i < 3; ++i)
        button("btnNext")->click();
    button("btnPages")->click();
    ASSERT_EQ(preview.currentPage(), 4);
    // With Shift held on the left page at the fitted view nothing changes.
    QTest::mouseClick(&preview.pageBox(1), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_EQ(preview.zoomMode(), 0);
    QWidget& right = preview.pageBox(2);
    QTest::mouseClick(&right, Qt::LeftButton, Qt::NoModifier, QPoint(right.width() / 2, right.height() - 2));
    EXPECT_EQ(preview.currentPage(), 5);
    EXPECT_EQ(preview.zoomMode(), 1);
    EXPECT_EQ(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 5 of 10"));
    EXPECT_EQ(preview.pageBox(1).size(), QSize(612, 792));
    EXPECT_FALSE(preview.pageBox(2).isVisible());
    // Scrolled towards the foot of the page that was clicked.
    EXPECT_GT(bar("scrollV")->value(), bar("scrollV")->maximum() * 9 / 10);
    // At 100 % a plain click changes nothing; with Shift it zooms out.
    button("btnZoomIn")->click();
    QTest::mouseClick(&preview.pageBox(1), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(preview.zoomMode(), 2);
    QTest::mouseClick(&preview.pageBox(1), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_EQ(preview.zoomMode(), 1);
}

TEST_F(PreviewViewTest, ATinyWindowLeavesPagesBlankWithoutFailing)
{
    open(2);
    preview.resize(60, 40);
    QApplication::processEvents();
    QImage picture(preview.pageBox(1).size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    preview.pageBox(1).render(&picture);
    EXPECT_GE(preview.pageBox(1).height(), 0);
}

// Hands the preview a sink the test keeps, so the sheets can be read after the job.
class LentSink : public platform::PageSink {
public:
    explicit LentSink(RecordingSink& sink) : m_sink(sink) {}
    bool newPage() override { return m_sink.newPage(); }
    QPainter& painter() override { return m_sink.painter(); }
    bool finish() override { return m_sink.finish(); }
    void abort() override { m_sink.abort(); }
    QString error() const override { return m_sink.error(); }

private:
    RecordingSink& m_sink;
};

TEST_F(PrintPreviewTest, PrintsTheRangeInCopiesOnTheLandscapePiece)
{
    const std::unique_ptr<QTextDocument> pages = designertest::pagedDocument(4);
    show(editor, *pages);
    // Laid out wider than tall, as a landscape piece is.
    editor.setPage(QSizeF(792, 612), QMarginsF(72, 72, 72, 72));
    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(editor, piece, false));
    RecordingSink sink;
    int jobs = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    preview.setPageSinkFactory([&](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
        ++jobs;
        orientation = printer.pageLayout().orientation();
        return std::make_unique<LentSink>(sink);
    });
    // Cancel prints nothing, silently.
    control<QPushButton>(preview, "btnPrint")->click();
    EXPECT_EQ(jobs, 0);
    EXPECT_EQ(dialogs.printRequests, 1);

    dialogs.printAnswers = {true};
    dialogs.copies = 2;
    dialogs.from = 2;
    dialogs.to = 3;
    control<QPushButton>(preview, "btnPrint")->click();
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(designertest::pagesOf(sink, preview.pages().copy(0)), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_TRUE(sink.finished);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintPreviewTest, APrintFailureStopsTheJobAndSaysSo)
{
    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(editor, piece, true));
    dialogs.printAnswers = {true};
    RecordingSink sink(2);
    preview.setPageSinkFactory([&](QPrinter&) -> std::unique_ptr<platform::PageSink> { return std::make_unique<LentSink>(sink); });
    control<QPushButton>(preview, "btnPrint")->click();
    EXPECT_TRUE(sink.aborted);
    EXPECT_EQ(sink.sheets.size(), 1u);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("The document could not be printed; the print job was stopped.  The printer refused a new sheet."));
}


// A piece with a picture fixed on its page, merged for two names: each copy shows the picture at
// its place in the preview and prints it on its own sheet.
TEST_F(PrintPreviewTest, AFixedPictureShowsAndPrintsOnEveryCopy)
{
    using testsupport::isGreen;
    check(wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET Orientation = 1")));
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0 WHERE Label = 'Amy Abbott'")));
    rtf::Document pictured = picturedInvitation();
    PagedTextEdit view;
    show(view, *pictured.body);
    view.setFixedPictures(&pictured);

    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(view, piece, true));
    ASSERT_EQ(preview.pages().pageCount(), 2);
    preview.resize(1000, 700);
    preview.show();
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        if (page == 2)
            control<QPushButton>(preview, "btnNext")->click();
        const QRect green = greenOnPage(preview);
        const double scale = preview.pageBox(1).width() / 612.0;
        EXPECT_NEAR(green.left(), 50 * scale, 2);
        EXPECT_NEAR(green.top(), 50 * scale, 2);
        EXPECT_NEAR(green.width(), 120 * scale, 2);
        EXPECT_NEAR(green.height(), 60 * scale, 2);
    }

    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("copies.pdf"));
    printToPdf(preview, pdf);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 2u);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(images[size_t(page - 1)].page, page);
        EXPECT_EQ(images[size_t(page - 1)].width, 160);
        EXPECT_EQ(images[size_t(page - 1)].height, 80);
        // At 72 to the inch a pixel is a point: green from (50, 50) to (170, 110) and nowhere else.
        const QImage sheet = testsupport::pdfPage(pdf, page);
        ASSERT_EQ(sheet.size(), QSize(612, 792));
        const QRect green = testsupport::boundsOf(sheet, isGreen);
        EXPECT_NEAR(green.left(), 50, 1);
        EXPECT_NEAR(green.top(), 50, 1);
        EXPECT_NEAR(green.right() + 1, 170, 1);
        EXPECT_NEAR(green.bottom() + 1, 110, 1);
    }
}

// A picture of 1200 x 600 pixels printed 90 x 45 points in the text of a piece merged for three
// names: the copies share one decoding of it, at 300 to the inch (375 x 188 pixels), shown and
// printed alike, and each sheet holds it 90 x 45 points large at that resolution.
TEST_F(PrintPreviewTest, MergedCopiesPrintAPictureDecodedOnceAtItsSize)
{
    using testsupport::isGreen;
    check(wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET Orientation = 1")));
    QTextCursor(source.get()).insertImage(rtf::addPicture(*source, testsupport::pngOf(1200, 600, QColor(0, 128, 0)), QSizeF(90, 45)));
    rtf::forgetDecodedPictures();
    const int before = rtf::pictureDecodings();

    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(editor, piece, true));
    ASSERT_EQ(preview.pages().pageCount(), 3);
    preview.resize(1000, 700);
    preview.show();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 1)
            control<QPushButton>(preview, "btnNext")->click();
        const double scale = preview.pageBox(1).width() / 612.0;
        const QRect green = greenOnPage(preview);
        EXPECT_NEAR(green.width(), 90 * scale, 2);
        EXPECT_NEAR(green.height(), 45 * scale, 2);
    }
    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("copies.pdf"));
    printToPdf(preview, pdf);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(rtf::pictureDecodings() - before, 1);

    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const testsupport::PdfImage& image = images[size_t(page - 1)];
        EXPECT_EQ(image.page, page);
        EXPECT_EQ(QSize(image.width, image.height), QSize(375, 188));
        EXPECT_GE(image.xPpi, 300);
        EXPECT_GE(image.yPpi, 300);
        // At 72 to the inch a pixel is a point.
        const QRect green = testsupport::boundsOf(testsupport::pdfPage(pdf, page), isGreen);
        EXPECT_NEAR(green.width(), 90, 1);
        EXPECT_NEAR(green.height(), 45, 1);
    }
}

// A name long enough to carry its copy onto a second page: the picture of the piece's one page
// shows on each copy's first page only, not on the page the long copy runs onto.
TEST_F(PrintPreviewTest, ACopyThatRunsLongerKeepsThePictureOnItsFirstPage)
{
    QString longName = QStringLiteral("Anna Abbott");
    for (int line = 0; line < 40; ++line)
        longName += QStringLiteral("\r\nand friend %1").arg(line);
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Label = :l WHERE Lookup = 'a'"), {{QStringLiteral(":l"), longName}}));
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0 WHERE Lookup = 'c'")));
    rtf::Document pictured = picturedInvitation();
    PagedTextEdit view;
    show(view, *pictured.body);
    view.setFixedPictures(&pictured);
    dialogs.answers = {MsgAnswer::Yes};
    frmPrintPreview preview;
    ASSERT_TRUE(preview.prepare(view, piece, true));
    ASSERT_EQ(preview.pages().pageCount(), 3);
    preview.resize(1000, 700);
    preview.show();
    for (const bool pictureShown : {true, false, true}) {
        EXPECT_EQ(!greenOnPage(preview).isEmpty(), pictureShown) << preview.currentPage();
        control<QPushButton>(preview, "btnNext")->click();
    }
}

// A Letter piece "Dear <Name>", then a portrait photo placed 6.50 x 8.67 in.: one page as designed.
// Merged for a family whose name runs to three lines the photo moves to a second sheet. Before the
// preview shows any page the copies longer than the piece are named, each with its pages, No the
// default: No shows and prints nothing; Yes previews and prints the pages the copies run to.
TEST_F(PrintPreviewTest, CopiesThatRunPastThePiecesPageAreAskedBeforeAnyPage)
{
    auto letter = std::make_unique<QTextDocument>();
    QTextCursor cursor(letter.get());
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertBlock();
    const rtf::InsertedPicture photo = rtf::insertedPicture(testsupport::photoJpeg(900, 1200), QSizeF(468, 648));
    ASSERT_EQ(photo.error, QString());
    EXPECT_NEAR(photo.points.width(), 468, 0.5);
    EXPECT_NEAR(photo.points.height(), 624, 0.5);
    cursor.insertImage(rtf::addPicture(*letter, photo.bytes, photo.points));
    show(editor, *letter);
    const QString ask = QStringLiteral("  Do you want to print anyway?");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> longNames; // lookups given names of three lines
        QString said;                       // empty: nothing asked
        int pages;
    } cases[] = {
        {"one family", {{"b", "The Abbott-Lees\r\nAnna and Al\r\nand their family"}},
         QStringLiteral("The piece \"Letter\" runs past its page in the copy of \"The Abbott-Lees\": that copy would print on 2 "
                        "pages.") + ask, 4},
        {"two families",
         {{"a", "The Abbotts\r\nof Elm Street\r\nand family"}, {"b", "The Abbott-Lees\r\nAnna and Al\r\nand their family"}},
         QStringLiteral("The piece \"Letter\" runs past its page in 2 of its copies: \"The Abbotts\" on 2 pages, \"The "
                        "Abbott-Lees\" on 2 pages.") + ask, 5},
        {"none", {}, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Label = CASE Lookup WHEN 'a' THEN 'Anna Abbott' "
                                               "WHEN 'b' THEN 'Anna and Al Abbott' ELSE Label END")));
        for (const auto& [lookup, label] : c.longNames)
            check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Label = :l WHERE Lookup = :k"),
                                    {{QStringLiteral(":l"), QString::fromLatin1(label)}, {QStringLiteral(":k"), QString::fromLatin1(lookup)}}));
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            dialogs.messages.clear();
            dialogs.answers = {answer};
            dialogs.printRequests = 0;
            frmPrintPreview preview;
            preview.setPieceName(QStringLiteral("Letter"));
            const bool shown = preview.prepare(editor, piece, true);
            if (c.said.isEmpty()) {
                EXPECT_TRUE(shown);
                EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
                EXPECT_EQ(preview.pages().pageCount(), c.pages);
                break;
            }
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, c.said);
            EXPECT_EQ(dialogs.messages[0].defaultButton, platform::NoButton);
            EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(shown, answer == MsgAnswer::Yes);
            if (!shown) {
                EXPECT_EQ(dialogs.printRequests, 0);
                continue;
            }
            EXPECT_EQ(control<QLabel>(preview, "lblPage")->text(), QStringLiteral("Page 1 of %1").arg(c.pages));
            // Printed, the sheets are the preview's: the photo on the last page of each copy.
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("letters.pdf"));
            printToPdf(preview, pdf);
            std::vector<int> photoPages;
            for (const testsupport::PdfImage& image : testsupport::pdfImages(pdf))
                photoPages.push_back(image.page);
            std::vector<int> expected;
            for (int copy = 0, first = 1; copy < preview.pages().copyCount(); first += preview.pages().copyPages(copy), ++copy)
                expected.push_back(first + preview.pages().copyPages(copy) - 1);
            EXPECT_EQ(photoPages, expected);
            EXPECT_EQ(expected.back(), c.pages);
        }
    }
}

// A copy that a name's many lines carry past the pages a piece may take (the lines of one paragraph,
// a few a page) is refused in words, naming the copy, before any page is shown or printed; nothing
// is asked about copies running long.
TEST_F(PrintPreviewTest, ACopyPastThePagesIsRefusedInWordsBeforeAnyPage)
{
    auto letter = std::make_unique<QTextDocument>();
    QTextCursor cursor(letter.get());
    QTextBlockFormat pageEach; // a paragraph a page
    rtf::setSpaceBefore(pageEach, Length::points(580));
    cursor.setBlockFormat(pageEach);
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    show(editor, *letter);
    const int most = int(rtf::Limits()[rtf::Limit::Pages]);
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Label = :l WHERE Lookup = 'a'"),
                            {{QStringLiteral(":l"), QStringLiteral("Anna Abbott") + QStringLiteral("\r\nline").repeated(most * 10)}}));
    frmPrintPreview preview;
    EXPECT_FALSE(preview.prepare(editor, piece, true));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("The copy of \"Anna Abbott\" cannot be printed.  The document takes ")))
        << qPrintable(dialogs.lastText());
    EXPECT_TRUE(dialogs.lastText().endsWith(QStringLiteral(" pages, more than the %1 a stationery document may have.").arg(most)))
        << qPrintable(dialogs.lastText());
    EXPECT_EQ(dialogs.printRequests, 0);
}

// The copies of a two-page piece for five names, their pages reached out of order and back again,
// more copies apart than are kept laid out: each page is its own copy's, as that copy alone draws it.
TEST(MergedCopiesTest, PagesReachedInAnyOrderDrawTheirOwnCopy)
{
    const std::unique_ptr<QTextDocument> piece = designertest::pagedDocument(2);
    QTextCursor end(piece.get());
    end.movePosition(QTextCursor::End);
    rtf::insertPlaceholder(end, rtf::Placeholder::GuestName);
    std::vector<rtf::MergeValues> names;
    for (const char* name : {"Ann", "Bob", "Cy", "Di", "Ed"})
        names.push_back({{rtf::Placeholder::GuestName, QString::fromLatin1(name)}});
    stationery::MergedCopies copies(*piece, names);
    ASSERT_EQ(copies.copyCount(), 5);
    ASSERT_EQ(copies.pageCount(), 10);
    for (const int index : {0, 9, 3, 4, 8, 1, 5, 2, 7, 6, 0, 9}) {
        SCOPED_TRACE(index);
        const stationery::MergedCopies::Place place = copies.place(index);
        EXPECT_EQ(place.copy, index / 2);
        EXPECT_EQ(place.page, index % 2);
        stationery::MergedCopies alone(*piece, {names[size_t(place.copy)]});
        RecordingSink drawn;
        ASSERT_TRUE(drawn.newPage());
        copies.drawPage(drawn.painter(), index);
        drawn.finish();
        EXPECT_EQ(drawn.sheets.front(), designertest::pagePicture(alone.copy(0), place.page));
        EXPECT_TRUE(copies.copy(place.copy).toPlainText().endsWith(names[size_t(place.copy)].at(rtf::Placeholder::GuestName)));
    }
}

// A piece or a copy whose layout passes the pages a piece may take, or runs past the lengths the
// layout holds (a paragraph spaced farther than any page), is refused with the limit's sentence
// before any count of its pages sizes a buffer; a copy within them is laid out as ever.
TEST(MergedCopiesTest, ACopyPastThePagesOrBeyondCountingIsRefusedInWords)
{
    const rtf::Limits limits;
    // Paragraphs spaced by `before`; past a page, as an earlier build read RTF's largest numbers,
    // every length of the paragraph is that far.
    const auto spaced = [](double before) {
        std::unique_ptr<QTextDocument> piece = designertest::pagedDocument(1);
        QTextCursor whole(piece.get());
        QTextBlockFormat format;
        rtf::setSpaceBefore(format, Length::points(before));
        if (before > 792) {
            rtf::setSpaceAfter(format, Length::points(before));
            format.setLeftMargin(before);
            format.setRightMargin(-before);
            format.setTextIndent(-before);
            rtf::setLineLength(format, Length::points(before), QTextBlockFormat::FixedHeight);
        }
        whole.setBlockFormat(format);
        whole.movePosition(QTextCursor::End);
        whole.insertText(QStringLiteral(" for "));
        rtf::insertPlaceholder(whole, rtf::Placeholder::GuestName);
        return piece;
    };
    const QString lines = QStringLiteral("line\n").repeated(int(limits[rtf::Limit::Pages]) * 2);
    const struct {
        const char* what;
        double before;
        QString name;
        QString refusal; // how the sentence begins
        std::optional<int> refusedCopy; // none where a layout past its lengths counts anything
    } cases[] = {
        {"a short name", 580, QStringLiteral("Ann"), QString(), -1},
        {"a name of a line a page past the pages", 580, lines, QStringLiteral("The document takes "), 1},
        {"a paragraph spaced past the layout's lengths", Length::twips(std::numeric_limits<int>::max()).toPoints(), QStringLiteral("Ann"), rtf::refusal(rtf::Limit::Pages), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QTextDocument> piece = spaced(c.before);
        stationery::MergedCopies copies(*piece, {{{rtf::Placeholder::GuestName, QStringLiteral("Bob")}},
                                                 {{rtf::Placeholder::GuestName, c.name}}});
        EXPECT_TRUE(c.refusal.isEmpty() ? copies.refusal().isEmpty() : copies.refusal().startsWith(c.refusal))
            << qPrintable(copies.refusal());
        if (c.refusedCopy) {
            EXPECT_EQ(copies.refusedCopy(), *c.refusedCopy);
        }
        EXPECT_EQ(copies.copyCount(), 2);
        EXPECT_GE(copies.pageCount(), 2);
    }
}

} // namespace
