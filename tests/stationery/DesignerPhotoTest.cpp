// Photographs as couples insert them: a phone's photograph placed within the page's text area and
// stored no larger than it prints at 300 to the inch, several on a card, and the sentences that
// refuse a picture saying what to do.
#include "DesignerFixture.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/UprightMarks.h"

#include <QRegularExpression>
#include <QTextCursor>
#include "rtf/RtfWriter.h"
#include "rtf/RtfReader.h"
#include "stationery/frmPrintPreview.h"
#include <QTextBlock>
#include <QTextTable>
#include <cmath>

namespace {

using namespace designertest;

// A word on a printed page, as pdftotext -bbox gives it (points).
struct PrintedWord {
    int page = 0; // from 1
    QString text;
    QRectF box;
};

std::vector<PrintedWord> printedWords(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PrintedWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({page, match.captured(5), QRectF(from, to)});
    }
    return words;
}

class PhotoTest : public DesignerTest {
protected:
    // Piece 50 on a page of `width` by `height` twips, its margins as the fixture has them: left
    // 1800, right 720, top 1440, bottom 1080.
    void pageOf(int width, int height)
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Width = %1, Height = %2 WHERE StationeryID = 50").arg(width).arg(height));
    }

    // Inserts the file through Insert > Picture, in the line at the caret.
    void insert(frmStationeryDesign& window, const QString& name, const QByteArray& bytes)
    {
        dialogs.files = {userFile(name, bytes)};
        window.runCommand(QStringLiteral("btnAtCaretPosition"));
    }
};

constexpr int Letter[] = {12240, 15840};
constexpr int A6[] = {5953, 8391}; // 105 by 148 mm

// A phone's photograph, 42 by 31 inches at 96 to the inch, goes in as large as the text area takes
// it in whole points down (its line then as tall as itself), its proportions kept, stored with the pixels it prints at 300 to the inch, and prints whole on
// one page between the lines around it; a small picture keeps its own size and bytes.
TEST_F(PhotoTest, APictureIsPlacedWithinTheTextAreaAndPrintedWholeOnOnePage)
{
    const QByteArray small = testsupport::photoJpeg(240, 180); // 180 by 135 points at 96 to the inch
    const struct {
        const char* what;
        const int* page;
        const QByteArray& file;
        QSizeF placed;  // points
        QSize stored;   // pixels
    } cases[] = {
        {"a phone's photograph on a letter page", Letter, testsupport::phonePhoto(), {485.3, 364}, {2023, 1517}},
        {"a phone's photograph on an A6 card", A6, testsupport::phonePhoto(), {170.65, 128}, {712, 534}},
        {"a small picture on a letter page", Letter, small, {180, 135}, {240, 180}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        dialogs.messages.clear();
        pageOf(test.page[0], test.page[1]);
        auto window = open(50, 1, 0);
        type(*window, QStringLiteral("Before"));
        QTest::keyClick(&window->editor(), Qt::Key_Return);
        insert(*window, QStringLiteral("photo.jpg"), test.file);
        QTest::keyClick(&window->editor(), Qt::Key_Return);
        type(*window, QStringLiteral("After"));
        ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        const std::vector<QTextImageFormat> placed = picturesIn(*window->editor().document());
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed[0].width(), test.placed.width(), 0.01);
        EXPECT_NEAR(placed[0].height(), test.placed.height(), 0.01);
        const QByteArray stored = rtf::pictureBytes(*window->editor().document(), placed[0]);
        EXPECT_EQ(rtf::pictureKind(stored), rtf::PictureKind::Jpeg);
        EXPECT_EQ(rtf::pixelSize(stored), test.stored);
        if (test.stored == rtf::pixelSize(test.file)) {
            EXPECT_EQ(stored, test.file) << "a picture that fits keeps its bytes";
        }

        const QString pdf = printToPdf(*window);
        const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].page, 1);
        EXPECT_GE(images[0].xPpi, std::min(299, int(std::lround(test.stored.width() * 72 / test.placed.width()))));
        const std::vector<PrintedWord> words = printedWords(pdf);
        ASSERT_EQ(words.size(), 2u);
        const double pageHeight = test.page[1] / 20.0;
        for (const PrintedWord& word : words) {
            EXPECT_EQ(word.page, 1) << qPrintable(word.text);
            EXPECT_LE(word.box.bottom(), pageHeight - 54 + 0.5) << qPrintable(word.text); // above the bottom margin
        }
        // The line after the picture stands below all of it.
        EXPECT_GE(words[1].box.top(), words[0].box.bottom() + test.placed.height() - 0.5);
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(window->close());
    }
}

// Fixed on the page, a phone's photograph takes the same size as in the text.
TEST_F(PhotoTest, APhotographFixedOnThePageIsPlacedWithinTheTextArea)
{
    auto window = open(50, 1, 0);
    dialogs.files = {userFile(QStringLiteral("photo.jpg"), testsupport::phonePhoto())};
    window->runCommand(QStringLiteral("btnAsFixedObject"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    ASSERT_EQ(window->document().fixedPictures.size(), 1u);
    EXPECT_NEAR(window->document().fixedPictures[0].size.width(), 486, 0.01);
    EXPECT_NEAR(window->document().fixedPictures[0].size.height(), 364.5, 0.01);
    dialogs.answers = {MsgAnswer::No};
}

// Four phone photographs on one card, each reduced to what it prints at: accepted, saved, and
// opened again with the same pictures.
TEST_F(PhotoTest, FourPhonePhotographsGoOnOneCardAndOpenAgainTheSame)
{
    pageOf(A6[0], A6[1]);
    auto window = open(50, 1, 0);
    for (int photo = 1; photo <= 4; ++photo)
        insert(*window, QStringLiteral("photo%1.jpg").arg(photo), testsupport::phonePhoto());
    ASSERT_TRUE(refusals().empty()) << qPrintable(refusals().join(QLatin1Char('\n')));
    std::vector<QByteArray> before;
    std::vector<double> widths;
    for (const QTextImageFormat& picture : picturesIn(*window->editor().document())) {
        before.push_back(rtf::pictureBytes(*window->editor().document(), picture));
        widths.push_back(picture.width());
        EXPECT_LE(picture.width(), 171.65 + 0.01); // within the text area, smaller where the card has less room
    }
    ASSERT_EQ(before.size(), 4u);
    dialogs.messages.clear();
    dialogs.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(window->close());
    ASSERT_TRUE(dialogs.messages.size() == 1u) << qPrintable(dialogs.lastText()); // only the closing question

    auto again = open(50, 1, 0);
    std::vector<QByteArray> after;
    for (const QTextImageFormat& picture : picturesIn(*again->editor().document())) {
        EXPECT_DOUBLE_EQ(picture.width(), widths[after.size()]);
        after.push_back(rtf::pictureBytes(*again->editor().document(), picture));
    }
    EXPECT_EQ(after, before);
    EXPECT_FALSE(again->documentChanged());
}

// Forty photographs of 3 million pixels, one to a cell of a table four cells across, each as wide
// as its cell: accepted, printed sharp, saved and opened again with the same pictures.
TEST_F(PhotoTest, FortyPhotographsInATableGoInOnePiece)
{
    auto window = open(50, 1, 0);
    QTextTableFormat grid;
    grid.setBorder(0);
    grid.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor caret = window->editor().textCursor();
    QTextTable* table = caret.insertTable(10, 4, grid);
    for (int cell = 0; cell < 40; ++cell) {
        window->editor().setTextCursor(table->cellAt(cell / 4, cell % 4).firstCursorPosition());
        insert(*window, QStringLiteral("photo%1.jpg").arg(cell + 1), testsupport::smallPhoto());
        ASSERT_TRUE(refusals().empty()) << cell << ": " << qPrintable(dialogs.lastText());
    }
    std::vector<QByteArray> before;
    for (const QTextImageFormat& picture : picturesIn(*window->editor().document())) {
        EXPECT_LE(picture.width(), 486.0 / 4);
        before.push_back(rtf::pictureBytes(*window->editor().document(), picture));
    }
    ASSERT_EQ(before.size(), 40u);

    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(printToPdf(*window));
    ASSERT_EQ(images.size(), 40u);
    for (const testsupport::PdfImage& image : images)
        EXPECT_GE(image.xPpi, 299);
    dialogs.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(window->close());

    auto again = open(50, 1, 0);
    std::vector<QByteArray> after;
    for (const QTextImageFormat& picture : picturesIn(*again->editor().document()))
        after.push_back(rtf::pictureBytes(*again->editor().document(), picture));
    EXPECT_EQ(after, before);
}

// A picture Qt decodes to eight bytes a pixel (16 bits a channel) is taken within the limit of one
// picture's pixels, stored at eight bits a channel.
TEST_F(PhotoTest, APngOfSixteenBitsAChannelIsTaken)
{
    QImage deep(3000, 3000, QImage::Format_RGBX64);
    deep.fill(QColor(30, 120, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(deep.save(&buffer, "PNG"));
    auto window = open(50, 1, 0);
    insert(*window, QStringLiteral("a.png"), png);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const std::vector<QTextImageFormat> placed = picturesIn(*window->editor().document());
    ASSERT_EQ(placed.size(), 1u);
    const QByteArray stored = rtf::pictureBytes(*window->editor().document(), placed[0]);
    EXPECT_EQ(rtf::pixelSize(stored), QSize(2025, 2025));
    EXPECT_EQ(QImage::fromData(stored).format(), QImage::Format_RGB32);
    dialogs.answers = {MsgAnswer::No};
}

// Past the pixels of all pictures together, the picture is refused in the Insert Image sentence,
// its figures grouped, saying what to do; the saved piece stays unchanged.
TEST_F(PhotoTest, ThePictureOnePastAllPicturesPixelsIsRefusedSayingWhatToDo)
{
    // Photographs of 3 million pixels fit the text area of a page at their own size: eleven are 33
    // million. Of broad colours, so that eleven stay within the length of a document.
    QImage broad(2000, 1500, QImage::Format_RGB32);
    broad.fill(QColor(90, 130, 170));
    const QByteArray broadPhoto = testsupport::jpegOf(broad, 90);
    auto window = open(50, 1, 0);
    for (int photo = 1; photo <= 11; ++photo) {
        onANewPage(*window);
        insert(*window, QStringLiteral("photo%1.jpg").arg(photo), broadPhoto);
    }
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    onANewPage(*window);
    window->runCommand(QStringLiteral("btnSave"));
    ASSERT_FALSE(window->documentChanged());
    const QString text = window->editor().toPlainText();

    insert(*window, QStringLiteral("photo12.jpg"), broadPhoto);
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Cannot Insert image: photo12.jpg. Error The pictures of the document have 36,000,000 pixels "
                             "together, more than the 33,554,432 pixels a stationery document may have; use fewer or "
                             "smaller pictures."));
    EXPECT_FALSE(window->documentChanged());
    EXPECT_EQ(window->editor().toPlainText(), text);
    EXPECT_TRUE(window->close());
}

// Pictures of few pixels and many bytes (noise does not compress, and one that lets what lies
// beneath show is kept a PNG) are refused when the document would grow past its length, as they are
// inserted or pasted rather than at Save, saying what to do.
TEST_F(PhotoTest, APicturePastTheDocumentsLengthIsRefusedWhenInserted)
{
    const QByteArray png = testsupport::grainPng(1100, testsupport::Grain::SeeThrough);
    ASSERT_GT(png.size(), 4 << 20); // two fit the length, written as hex; three do not
    auto window = open(50, 1, 0);
    for (const char* name : {"a.png", "b.png"}) {
        onANewPage(*window);
        insert(*window, QLatin1String(name), png);
    }
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    onANewPage(*window);
    window->runCommand(QStringLiteral("btnSave"));
    ASSERT_FALSE(window->documentChanged());

    insert(*window, QStringLiteral("c.png"), png);
    const QString said = dialogs.lastText();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Cannot Insert image: c.png. Error The document is "))) << qPrintable(said);
    EXPECT_TRUE(said.endsWith(QStringLiteral(" MB long, more than the 24 MB a stationery document may have; make it "
                                             "shorter or use fewer or smaller pictures.")))
        << qPrintable(said);
    EXPECT_EQ(picturesIn(*window->editor().document()).size(), 2u);
    EXPECT_FALSE(window->documentChanged());

    // The piece's own pictures copied and pasted back are counted as every picture is: the document
    // writes each again where it stands, though it holds it already.
    window->editor().selectAll();
    window->runCommand(QStringLiteral("btnCopy"));
    window->editor().moveCursor(QTextCursor::End);
    dialogs.messages.clear();
    window->runCommand(QStringLiteral("btnPaste"));
    const QString pasted = dialogs.lastText();
    EXPECT_TRUE(pasted.startsWith(QStringLiteral("Cannot Insert image: the pasted picture. Error The document is ")))
        << qPrintable(pasted);
    EXPECT_EQ(picturesIn(*window->editor().document()).size(), 2u);
    EXPECT_FALSE(window->documentChanged());
    EXPECT_TRUE(window->close());
}

// The marked picture on the first page of `pdf`, rendered a point to a pixel.
testsupport::PictureMarks printedMarks(const QString& pdf) { return testsupport::pictureMarks(testsupport::pdfPage(pdf, 1)); }

// A photograph as a phone stores it, in each of the eight orientations, inserted through the
// designer and stored as it came (its own bytes and tag, as pieces made before hold it): placed at
// the upright picture's size and printed upright.
TEST_F(PhotoTest, EveryOrientationIsPlacedAndPrintedUpright)
{
    // A name ticked for the merge.
    exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, Lookup, Label, Print) VALUES (50, 'A', 'Anna', -1)"));
    const QSize upright(240, 160); // 180 by 120 points at 96 to the inch
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QByteArray file = testsupport::markedPhoto(upright, orientation);
        {
            SCOPED_TRACE("inserted");
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
            auto window = open(50, 1, 0);
            insert(*window, QStringLiteral("photo.jpg"), file);
            ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
            const std::vector<QTextImageFormat> placed = picturesIn(*window->editor().document());
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_NEAR(placed[0].width(), 180, 0.01);
            EXPECT_NEAR(placed[0].height(), 120, 0.01);
            testsupport::expectUpright(printedMarks(printToPdf(*window)), QSize(180, 120));
            dialogs.answers = {MsgAnswer::No};
            EXPECT_TRUE(window->close());
        }
        {
            SCOPED_TRACE("stored as it came");
            const rtf::Document stored = testsupport::markedPiece(file, testsupport::PictureKept::AsItCame, {});
            db->exec(QStringLiteral("UPDATE StationerySetup SET Document = :text WHERE StationeryID = 50"),
                     {{QStringLiteral(":text"), QString::fromLatin1(rtf::write(stored))}});
            auto window = open(50, 1, 0);
            testsupport::expectUpright(printedMarks(printToPdf(*window)), QSize(180, 120));
            EXPECT_TRUE(window->close());
        }
        {
            SCOPED_TRACE("stored as it came, merged in the print preview and printed");
            rtf::Document read;
            const QByteArray rtf = db->value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 50")).toString().toLatin1();
            ASSERT_TRUE(rtf::read(rtf, read).ok());
            PagedTextEdit shown;
            shown.attach(read.body.get());
            shown.setPage(QSizeF(612, 792), QMarginsF(90, 72, 36, 54));
            frmPrintPreview preview;
            ASSERT_TRUE(preview.prepare(shown, 50, true));
            const QString pdf = QDir(userFiles.path()).filePath(QStringLiteral("merged.pdf"));
            QFile::remove(pdf);
            preview.setPageSinkFactory(pdfSink(pdf));
            dialogs.printAnswers = {true};
            control<QPushButton>(preview, "btnPrint")->click();
            testsupport::expectUpright(printedMarks(pdf), QSize(180, 120));
        }
        dialogs.messages.clear();
    }
}

// A file cut short (an interrupted download or copy) or damaged is refused in the Insert Image
// sentence, saying what to do: nothing inserted, nothing marked changed. Whole files still go in.
TEST_F(PhotoTest, ADamagedPictureIsRefusedAndChangesNothing)
{
    const QByteArray jpeg = testsupport::photoJpeg(1200, 900);
    const QByteArray png = testsupport::pngOf(400, 300, QColor(30, 140, 60));
    const QString cutShort = QStringLiteral("The picture file ends before its picture does, as a copy or download that "
                                            "was cut short leaves it; copy or download it again.");
    const struct {
        const char* name;
        QByteArray bytes;
        QString error; // empty when it goes in
    } cases[] = {
        {"half.jpg", jpeg.left(jpeg.size() / 2), cutShort},
        {"third.jpg", testsupport::phonePhoto().left(testsupport::phonePhoto().size() / 3), cutShort},
        {"start.jpg", jpeg.left(2000), cutShort},
        {"cut.png", png.chopped(12), cutShort},
        {"phone.heic", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24) + QByteArray(400, '\x11'),
         QStringLiteral("The picture is in a form this program cannot read (such as a phone's HEIC); save it as JPEG "
                        "or PNG and insert that.")},
        {"whole.jpg", jpeg, {}},
        {"whole.png", png, {}},
    };
    auto window = open(50, 1, 0);
    type(*window, QStringLiteral("Dear guest"));
    window->runCommand(QStringLiteral("btnSave"));
    ASSERT_FALSE(window->documentChanged());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        const QByteArray before = rtf::write(window->document());
        const int undoSteps = window->editor().document()->availableUndoSteps();
        insert(*window, QString::fromLatin1(c.name), c.bytes);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(refusals().empty()) << qPrintable(dialogs.lastText());
            EXPECT_TRUE(window->documentChanged());
            window->runCommand(QStringLiteral("btnSave"));
            continue;
        }
        EXPECT_EQ(dialogs.lastText(), QStringLiteral("Cannot Insert image: %1. Error %2").arg(QLatin1String(c.name), c.error));
        EXPECT_EQ(rtf::write(window->document()), before);
        EXPECT_EQ(window->editor().document()->availableUndoSteps(), undoSteps);
        EXPECT_FALSE(window->documentChanged());
    }
    EXPECT_EQ(picturesIn(*window->editor().document()).size(), 2u);
    dialogs.messages.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.messages.empty()) << "closing asks nothing";
}

// A phone's photograph on a card-size piece of its own page and on an Escort Card printed several
// to a sheet, into an empty card, after a line, before a line, and four in a row: each keeps the
// pages the piece had (placed smaller where that fits) or says at insert how many it now takes.
TEST_F(PhotoTest, APhotographAddsNoPageWithoutSayingSo)
{
    pageOf(A6[0], A6[1]);
    const struct {
        const char* what;
        int piece;
        int type;
        const char* unit; // what the sentence counts
    } pieces[] = {{"a card of its own page", 50, 1, "pages"}, {"an Escort Card several to a sheet", 51, 7, "cards"}};
    enum class Where { Empty, AfterALine, BeforeALine, FourInARow };
    for (const auto& piece : pieces) {
        for (const Where where : {Where::Empty, Where::AfterALine, Where::BeforeALine, Where::FourInARow}) {
            SCOPED_TRACE(piece.what);
            SCOPED_TRACE(int(where));
            dialogs.messages.clear();
            exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = %1").arg(piece.piece));
            auto window = open(piece.piece, piece.type, 0);
            if (where == Where::AfterALine) {
                type(*window, QStringLiteral("Thank you"));
                QTest::keyClick(&window->editor(), Qt::Key_Return);
            } else if (where == Where::BeforeALine) {
                type(*window, QStringLiteral("Thank you"));
                window->editor().moveCursor(QTextCursor::Start);
            }
            const int photos = where == Where::FourInARow ? 4 : 1;
            int sentences = 0;
            for (int photo = 0; photo < photos; ++photo) {
                const int before = window->editor().pageCount();
                dialogs.messages.clear();
                insert(*window, QStringLiteral("photo.jpg"), testsupport::phonePhoto());
                const int after = window->editor().pageCount();
                ASSERT_EQ(picturesIn(*window->editor().document()).size(), size_t(photo + 1));
                if (after == before) {
                    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
                    continue;
                }
                ++sentences;
                ASSERT_EQ(dialogs.messages.size(), 1u);
                EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("so the piece now runs to %1 %2")
                                                            .arg(after)
                                                            .arg(QLatin1String(piece.unit))))
                    << qPrintable(dialogs.lastText());
            }
            // One photograph always finds room on an empty card or beside a line.
            if (where != Where::FourInARow) {
                EXPECT_EQ(sentences, 0);
                EXPECT_EQ(window->editor().pageCount(), 1);
            }
            dialogs.answers = {MsgAnswer::No};
            EXPECT_TRUE(window->close());
        }
    }
}

} // namespace
