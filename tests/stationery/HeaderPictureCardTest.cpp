// Thank You Notes whose header holds the couple's names and a small monogram beside them, and whose
// body ends in a phone photo: as made in View > Headers and Footers, saved and opened again, the
// header keeps its one line, the designer its one page, and the designer's Print, the stationery
// sheet and the print preview each print the card whole, its photo and monogram on every card. A
// piece an earlier build stored with a picture in its header reads the same way.
#include "RealReports.h"
#include "StationeryWindowSteps.h"
#include "ThanksCardSteps.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfWriter.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PdfPictures.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

const QString Names = QStringLiteral("\u00c9lodie & Tomasz ");

// How the designer lays the card out: the header's lines and height, the photo's size, the pages.
struct CardLayout {
    int headerLines = 0;
    double headerHeight = 0;
    QSizeF photo;
    int pages = 0;
};

CardLayout layoutOf(frmStationeryDesign& designer)
{
    CardLayout laid;
    const QTextDocument* header = designer.document().header.get();
    EXPECT_NE(header, nullptr);
    if (header) {
        laid.headerHeight = header->size().height();
        for (QTextBlock block = header->begin(); block.isValid(); block = block.next())
            laid.headerLines += block.layout()->lineCount();
    }
    const std::vector<rtf::StandingPicture> photos = rtf::standingPictures(*designer.document().body);
    if (!photos.empty())
        laid.photo = rtf::pictureSize(*designer.document().body, photos.back().format);
    laid.pages = designer.editor().pageCount();
    return laid;
}

class HeaderPictureCardTest : public ::testing::Test {
protected:
    HeaderPictureCardTest()
    {
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        monogram = dir.filePath(QStringLiteral("monogram.png"));
        photo = dir.filePath(QStringLiteral("IMG_2041.jpg"));
        QFile file(monogram);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testsupport::pngOf(160, 80, Qt::darkMagenta));
        file.close();
        stationerytest::writePhonePhoto(photo);
    }

    std::unique_ptr<frmStationeryDesign> designer(qint64 id)
    {
        auto window = std::make_unique<frmStationeryDesign>();
        window->load(id, 10, 0, QStringLiteral("Dinner"));
        window->resize(1000, 700);
        window->show();
        return window;
    }

    // View > Headers and Footers: the names typed into the header and Insert Picture of the
    // monogram beside them, OK.
    void headerOfNamesAndMonogram(frmStationeryDesign& window)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = true;
            auto* header = testsupport::control<QTextEdit>(*dialog, QStringLiteral("txtHeader"));
            header->setFocus();
            QTest::keyClicks(header, Names);
            dialogs.files = {monogram};
            testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdPicture"))->click();
            testsupport::control<QPushButton>(*dialog, QStringLiteral("cmdButton(0)"))->click();
        });
        window.runCommand(QStringLiteral("btnHeadersAndFooters"));
        EXPECT_TRUE(shown);
    }

    // File > Print of the designer into `file`: the words printed.
    std::vector<pdftext::Word> printedByDesigner(frmStationeryDesign& window, const QString& file)
    {
        window.setPageSinkFactory([file](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return std::make_unique<platform::PagedDeviceSink>(printer);
        });
        dialogs.printAnswers = {true};
        window.runCommand(QStringLiteral("btnPrint"));
        return pdftext::words(file);
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }

    // The stationery window's Print of the Thank You Notes: several to a sheet through the sheet
    // report, or one to a page through the print preview. Its PDF file.
    QString printedFromWindow(bool sheet)
    {
        QFile::remove(pdf);
        pdfError = QStringLiteral("no PDF written");
        const std::unique_ptr<frmStationery> window = stationerytest::openedOn(stationerytest::ThanksEntry);
        if (sheet) {
            window->PrintStationery();
            EXPECT_EQ(pdfError, QString());
        } else {
            stationerytest::printedFromPreview(*window, dialogs, pdf);
        }
        return pdf;
    }

    // What every printing of the card shows: on each of `cards` cards the names, the monogram and
    // the photo, and nothing asked.
    void expectWholeCards(const QString& file, int cards, const char* how)
    {
        SCOPED_TRACE(how);
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        int monograms = 0;
        int photos = 0;
        for (const testsupport::PdfImage& image : testsupport::pdfImages(file))
            (image.width == 160 && image.height == 80 ? monograms : photos) += 1;
        EXPECT_EQ(monograms, cards);
        EXPECT_EQ(photos, cards);
        int names = 0;
        for (const pdftext::Word& word : pdftext::words(file))
            names += word.text == QLatin1String("Tomasz");
        EXPECT_EQ(names, cards);
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    stationerytest::ReportMessagesAsShown reportMessages;
    QTemporaryDir dir;
    QString monogram;
    QString photo;
    QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QString pdfError;
    stationerytest::ReportsPrintedTo printing{pdf, pdfError};
};

bool sameWords(const std::vector<pdftext::Word>& a, const std::vector<pdftext::Word>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].page != b[i].page || std::abs(a[i].top - b[i].top) > 0.5
            || std::abs(a[i].left - b[i].left) > 0.5)
            return false;
    return true;
}

// Before, the monogram stood below the names once the card was opened again: the body went lower,
// the designer counted two pages and the sheet offered to print every card without its photo.
TEST_F(HeaderPictureCardTest, TheNamesAndMonogramKeepTheirLineThroughSaveAndEveryPrinting)
{
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "in German" : "in English");
        const QLocale before;
        if (german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        exec(QStringLiteral("DELETE FROM StationerySetup WHERE StationeryTypeID = 10"));
        const qint64 thanks = stationerytest::storeThanksCard(wedding.db(), wedding.dinner, true);
        CardLayout made;
        std::vector<pdftext::Word> madePrint;
        {
            auto window = designer(thanks);
            headerOfNamesAndMonogram(*window);
            PagedTextEdit& editor = window->editor();
            QTextCursor end(editor.document());
            end.movePosition(QTextCursor::End);
            editor.setTextCursor(end);
            editor.setFocus();
            QTest::keyClick(&editor, Qt::Key_Return);
            dialogs.files = {photo};
            window->runCommand(QStringLiteral("btnAtCaretPosition"));
            made = layoutOf(*window);
            ASSERT_EQ(made.headerLines, 1) << "the monogram beside the names";
            ASSERT_EQ(made.pages, 1);
            ASSERT_FALSE(made.photo.isEmpty());
            madePrint = printedByDesigner(*window, dir.filePath(QStringLiteral("made.pdf")));
            window->runCommand(QStringLiteral("btnSave"));
            ASSERT_FALSE(window->documentChanged());
            window->close();
        }
        {
            SCOPED_TRACE("opened again");
            auto window = designer(thanks);
            const CardLayout reopened = layoutOf(*window);
            EXPECT_EQ(reopened.headerLines, made.headerLines);
            EXPECT_NEAR(reopened.headerHeight, made.headerHeight, 0.01);
            EXPECT_EQ(reopened.pages, made.pages);
            EXPECT_EQ(reopened.photo, made.photo);
            const QString file = dir.filePath(QStringLiteral("reopened.pdf"));
            EXPECT_TRUE(sameWords(printedByDesigner(*window, file), madePrint)) << "printed as before Save";
            expectWholeCards(file, 1, "the designer's Print");
            EXPECT_FALSE(window->documentChanged());
            window->close();
        }
        dialogs.messages.clear();
        expectWholeCards(printedFromWindow(true), 4, "the stationery sheet");
        exec(QStringLiteral("UPDATE StationerySetup SET MultiplePerPage = 0 WHERE StationeryID = :id"),
             {{QStringLiteral(":id"), thanks}});
        dialogs.messages.clear();
        expectWholeCards(printedFromWindow(false), 4, "the print preview, one to a page");
        QLocale::setDefault(before);
    }
}

// The RTF an earlier build stored for a header of names and a monogram: read with the monogram on
// the names' line, the card on one page; a photo added, every card prints with it.
TEST_F(HeaderPictureCardTest, AHeaderPictureStoredByAnEarlierBuildReadsOnItsLine)
{
    const qint64 thanks = stationerytest::storeThanksCard(wedding.db(), wedding.dinner, true);
    // The header as that build wrote it: the names and the monogram in one paragraph, the
    // monogram 1.26 by 0.63 in.
    QFile file(monogram);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString header = QStringLiteral("{\\header\n\\pard {\\f0\\fs18 \\u201?lodie & Tomasz }{\\pict\\pngblip\\picw160\\pich80"
                                          "\\picwgoal1816\\pichgoal908\n%1}\n}\n")
                               .arg(QString::fromLatin1(file.readAll().toHex()));
    QString stored = wedding.db()
                         .value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :id"),
                                {{QStringLiteral(":id"), thanks}})
                         .toString();
    ASSERT_FALSE(stored.contains(QLatin1String("{\\header")));
    const qsizetype tables = stored.indexOf(QLatin1String("{\\colortbl"));
    ASSERT_GE(tables, 0);
    stored.insert(stored.indexOf(QLatin1String("}\n"), tables) + 2, header);
    exec(QStringLiteral("UPDATE StationerySetup SET Document = :document WHERE StationeryID = :id"),
         {{QStringLiteral(":document"), stored}, {QStringLiteral(":id"), thanks}});
    {
        auto window = designer(thanks);
        const CardLayout read = layoutOf(*window);
        EXPECT_EQ(read.headerLines, 1);
        EXPECT_EQ(read.pages, 1);
        EXPECT_TRUE(window->document().header->toPlainText().startsWith(Names));
        // The photo added below the card's words, fitted to the room the header leaves.
        PagedTextEdit& editor = window->editor();
        QTextCursor end(editor.document());
        end.movePosition(QTextCursor::End);
        editor.setTextCursor(end);
        QTest::keyClick(&editor, Qt::Key_Return);
        dialogs.files = {photo};
        window->runCommand(QStringLiteral("btnAtCaretPosition"));
        EXPECT_EQ(layoutOf(*window).pages, 1);
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
    }
    dialogs.messages.clear();
    expectWholeCards(printedFromWindow(true), 4, "the stationery sheet");
}

} // namespace
