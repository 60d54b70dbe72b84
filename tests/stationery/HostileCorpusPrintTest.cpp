// Every document of the hostile corpus stored as a piece and printed: one to a page through the
// print preview into a PDF, several to a sheet through the sheet report, and merged for names. Each
// either prints on a positive count of pages or is refused in a sentence, and no path changes the
// stored piece.
#include "StationeryWindowSteps.h"
#include "RealReports.h"
#include "labels/PieceReport.h"
#include "reportlib/ReportBase.h"
#include "reports/frmPreview.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfReader.h"
#include "stationery/MergedCopies.h"
#include "support/ModalMessageBoxes.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <gtest/gtest.h>

#include <string>

namespace {

// The corpus in slices, each run as a ctest entry of its own.
constexpr int CorpusSlices = 8;

std::vector<stationerytest::HostileDocument> corpusWithFiles()
{
    std::vector<stationerytest::HostileDocument> all = stationerytest::hostileCorpus();
    for (const char* folder : {ORV_RTF_FIXTURES, ORV_RTF_WORDPROCESSOR})
        for (stationerytest::HostileDocument& file : stationerytest::rtfFilesIn(QString::fromUtf8(folder)))
            all.push_back(std::move(file));
    return all;
}

// A refusal the user reads: a whole sentence, never a figure below one page.
bool refusalInWords(const QString& text)
{
    static const QRegularExpression belowOne(QStringLiteral("(-\\d|\\b0 pages)"));
    return text.size() > 20 && text.front().isUpper() && (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('?')))
           && !text.contains(belowOne);
}

// Dinner's invitation one to a page on Letter, and its place cards on a sheet of ten.
class HostileCorpusPrintTest : public ::testing::TestWithParam<int> {
protected:
    HostileCorpusPrintTest()
    {
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, "
                            "NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(900, 2880, 5040, 720, 360, 5760, 2880, 2, 5, 15840, 12240, 2)"));
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                            "LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES "
                            "(:party, 7, NULL, '', 720, 720, 720, 720, 15840, 12240, -1, 900)"),
             {{QStringLiteral(":party"), wedding.dinner}});
        cards = wedding.db().lastInsertId();
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                            "LeftMargin, RightMargin, Height, Width, MultiplePerPage) VALUES "
                            "(:party, 1, NULL, '', 1440, 1440, 1440, 1440, 15840, 12240, 0)"),
             {{QStringLiteral(":party"), wedding.dinner}});
        invitations = wedding.db().lastInsertId();
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        labels::setReportMaker(stationerytest::realReport);
        labels::setPreviewShow([this](frmPreview& preview) {
            ++sheetPreviews;
            if (auto* report = qobject_cast<reportlib::ReportBase*>(preview.report())) {
                QMetaObject::invokeMethod(report, "pageCount", Qt::DirectConnection, Q_RETURN_ARG(int, sheetPages));
                pdfError = report->writePdf(dir.filePath(QStringLiteral("sheet.pdf")));
            }
        });
    }
    ~HostileCorpusPrintTest() override
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }
    QString stored(qint64 piece)
    {
        return wedding.db()
            .value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :id"), {{QStringLiteral(":id"), piece}})
            .toString();
    }

    // The piece one to a page: refused in words at Print, or printed from the preview into a PDF,
    // on the pages the preview counted.
    void printedOneToAPage(const QString& document)
    {
        dialogs.messages.clear();
        auto window = stationerytest::openedOn(QStringLiteral("Wedding Invitations (Custom)"));
        int pages = 0;
        QTimer watch; // gone with this document, never closing a later one's preview
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<frmPrintPreview*>(top); preview && preview->isVisible()) {
                    pages = preview->pages().pageCount();
                    preview->setPageSinkFactory([&](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
                        printer.setOutputFormat(QPrinter::PdfFormat);
                        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
                        return std::make_unique<platform::PagedDeviceSink>(printer);
                    });
                    dialogs.printAnswers = {true};
                    testsupport::control<QPushButton>(*preview, QStringLiteral("btnPrint"))->click();
                    preview->close();
                }
        });
        watch.start(0);
        const std::size_t said = dialogs.messages.size();
        window->PrintStationery();
        if (pages == 0) {
            // Refused: said again at Print, in words.
            ASSERT_GT(dialogs.messages.size(), said);
        } else {
            EXPECT_GE(pages, 1);
            EXPECT_LE(pages, rtf::Limits()[rtf::Limit::Pages]);
            EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), 0);
            QFile::remove(dir.filePath(QStringLiteral("page.pdf")));
        }
        for (const platform::MessageRequest& message : dialogs.messages)
            EXPECT_TRUE(refusalInWords(message.text)) << qPrintable(message.text);
        EXPECT_EQ(stored(invitations), document);
    }

    // The piece several to a sheet: the sheet report's preview of a positive count of pages, or a
    // sentence.
    void printedOnASheet(const QString& document)
    {
        dialogs.messages.clear();
        sheetPreviews = 0;
        sheetPages = 0;
        auto window = stationerytest::openedOn(QStringLiteral("Place Cards (Custom)"));
        window->PrintStationery();
        if (sheetPreviews > 0) {
            EXPECT_GE(sheetPages, 1);
            EXPECT_EQ(pdfError, QString());
        } else {
            ASSERT_FALSE(dialogs.messages.empty());
        }
        for (const platform::MessageRequest& message : dialogs.messages)
            EXPECT_TRUE(refusalInWords(message.text)) << qPrintable(message.text);
        EXPECT_EQ(stored(cards), document);
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    stationerytest::ReportMessagesAsShown reportMessages;
    QTemporaryDir dir;
    qint64 cards = 0;
    qint64 invitations = 0;
    int sheetPreviews = 0;
    int sheetPages = 0;
    QString pdfError;
};

} // namespace

TEST_P(HostileCorpusPrintTest, EachDocumentPrintsOnItsPagesOrIsRefusedInWordsAndStaysStored)
{
    const std::vector<stationerytest::HostileDocument> all = corpusWithFiles();
    for (size_t index = size_t(GetParam()); index < all.size(); index += CorpusSlices) {
        const stationerytest::HostileDocument& hostile = all[index];
        SCOPED_TRACE(hostile.what);
        const QString document = QString::fromLatin1(hostile.rtf);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = :doc WHERE StationeryID IN (:cards, :invitations)"),
             {{QStringLiteral(":doc"), document}, {QStringLiteral(":cards"), cards}, {QStringLiteral(":invitations"), invitations}});
        try {
            printedOneToAPage(document);
            printedOnASheet(document);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "uncaught: " << error.what();
        }
    }
}

// Merged for two names, each copy laid out on the invitation's page: a positive count of pages for
// every copy, or a refusal in words before any page is counted.
TEST_P(HostileCorpusPrintTest, EachDocumentMergedForNamesLaysOutOrIsRefusedInWords)
{
    const std::vector<stationerytest::HostileDocument> all = corpusWithFiles();
    for (size_t index = size_t(GetParam()); index < all.size(); index += CorpusSlices) {
        const stationerytest::HostileDocument& hostile = all[index];
        SCOPED_TRACE(hostile.what);
        rtf::Document document;
        if (!rtf::readStored(QString::fromLatin1(hostile.rtf), document).ok())
            continue; // refused as it is read, which the paths above say
        QTextDocument& body = *document.body;
        QTextFrameFormat page = body.rootFrame()->frameFormat();
        page.setMargin(72);
        body.rootFrame()->setFrameFormat(page);
        rtf::layOutInPoints(body);
        body.setPageSize(QSizeF(612, 792));
        const rtf::MergeValues values{{rtf::Placeholder::GuestName, QStringLiteral("Anna Abbott")}};
        try {
            stationery::MergedCopies copies(body, {values, values});
            if (!copies.refusal().isEmpty()) {
                EXPECT_TRUE(refusalInWords(copies.refusal())) << qPrintable(copies.refusal());
                continue;
            }
            ASSERT_EQ(copies.copyCount(), 2);
            for (int copy = 0; copy < 2; ++copy) {
                EXPECT_GE(copies.copyPages(copy), 1);
                EXPECT_LE(copies.copyPages(copy), rtf::Limits()[rtf::Limit::Pages]);
            }
            EXPECT_EQ(copies.pageCount(), copies.copyPages(0) + copies.copyPages(1));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "uncaught: " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slice, HostileCorpusPrintTest, ::testing::Range(0, CorpusSlices),
                         [](const ::testing::TestParamInfo<int>& info) { return "Slice" + std::to_string(info.param); });
