// A label sheet prints the rows it has, not the rows its paper would hold: 123 families printed
// from the labels window onto RTN-80 (4 x 20, a pitch of margin below its last row) and onto a
// sheet of the user's whose bottom margin is two pitches, shown in the preview and printed through
// the real print dialog on the test's own queue; place cards merged onto a card sheet the same.
#include "PieceQueueFixture.h"
#include "labels/frmLabels.h"
#include "names/NameConfig.h"
#include "stationery/frmStationery.h"
#include "support/WindowControls.h"
#include "reportlib/ReportBase.h"
#include "reports/ReportViewer.h"
#include "support/PrintQueue.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

using testsupport::PrintQueue;
using testsupport::RealPrintDialog;

struct SheetCase {
    const char* name;
    qint64 labelId;
    int perSheet;
    std::vector<int> labelsPerSheet;
    double lastRowBottom; // points from the sheet's top
};

const SheetCase sheets[] = {
    {"RTN-80", 2, 80, {80, 43}, (720 + 20 * 720) / 20.0},
    {"a bottom margin of two pitches", 903, 24, {24, 24, 24, 24, 24, 3}, (1440 + 8 * 1440) / 20.0},
};

class SheetRowsQueueTest : public stationerytest::PieceQueueTest {
protected:
    // Dinner invites 123 families of one person each, "Pat Guest001" to "Pat Guest123", instead of
    // its four; the user's sheet 903 is three across and eight down on Letter, two pitches of
    // margin below its last row.
    void inviteManyFamilies()
    {
        inviteFamilies(123);
        exec("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, LabelHeight, LabelWidth, TopMargin, "
             "LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation, PaperSize, UnitsOfMeasure) "
             "SELECT 903, MIN(ManufacturerID), 'Wide foot 24', 1440, 3780, 1440, 270, 3960, 1440, 3, 8, 15840, 12240, 1, 1, 0 "
             "FROM LabelManufacturers");
    }
    void useSheet(qint64 labelId)
    {
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = :sheet WHERE PartyID = :party"),
                                      {{QStringLiteral(":sheet"), labelId}, {QStringLiteral(":party"), wedding.dinner}}));
    }
};

// The families' numbers ("Guest001") on each sheet, in order.
std::vector<QStringList> guestsBySheet(const QStringList& sheetTexts)
{
    const QRegularExpression guest(QStringLiteral("Guest\\d{3}"));
    std::vector<QStringList> bySheet;
    for (const QString& text : sheetTexts) {
        QStringList guests;
        for (auto found = guest.globalMatch(text); found.hasNext();)
            guests << found.next().captured();
        bySheet.push_back(guests);
    }
    return bySheet;
}

// How far down the page the preview shows ink, in points: the lowest row of its page view not
// white, over the page's height.
double lowestInkShown(reports::ReportViewer& viewer, double pageHeightPoints)
{
    QWidget* view = viewer.findChild<QWidget*>(QStringLiteral("pageView"));
    if (!view || view->height() == 0)
        return -1;
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return (y + 1) * pageHeightPoints / image.height();
    return 0;
}

// What the preview shows, page by page: the pieces (`control`) on each page, its caption and how
// far down its ink reaches.
struct PreviewShown {
    std::vector<int> piecesPerPage;
    QStringList captions;
    std::vector<double> lowestInk;
};
void readPreview(frmPreview& preview, const QString& control, PreviewShown& shown)
{
    auto* report = qobject_cast<reportlib::ReportBase*>(preview.report());
    ASSERT_NE(report, nullptr);
    preview.resize(900, 1200);
    preview.show();
    reports::ReportViewer& viewer = preview.viewer();
    for (int page = 0; page < viewer.pageCount(); ++page) {
        shown.piecesPerPage.push_back(int(report->pageModel().pages[size_t(page)].itemsOf(control).size()));
        shown.captions << viewer.findChild<QLabel*>(QStringLiteral("lblPage"))->text();
        shown.lowestInk.push_back(lowestInkShown(viewer, 792));
        viewer.findChild<QToolButton*>(QStringLiteral("cmdNext"))->click();
    }
}

// The preview shows the sheets the job prints: as many pages, each with the labels of its sheet
// and no ink below the sheet's last row; printed through the real dialog, each sheet holds the
// sheet's count of labels in order, the last sheet the rest, and no word stands below the last row.
TEST_F(SheetRowsQueueTest, ASheetPrintsTheRowsItHasInThePreviewAndOnPaper)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    inviteManyFamilies();
    for (const SheetCase& c : sheets) {
        SCOPED_TRACE(c.name);
        useSheet(c.labelId);
        auto labels = open<frmLabels>();

        // The preview: its pages, the labels on each and where its ink ends.
        PreviewShown shown;
        labels::setPreviewShow([&shown](frmPreview& preview) { readPreview(preview, QStringLiteral("txtLabel"), shown); });
        labels->PrintLabels();
        EXPECT_EQ(shown.piecesPerPage, c.labelsPerSheet);
        ASSERT_EQ(shown.captions.size(), qsizetype(c.labelsPerSheet.size()));
        EXPECT_EQ(shown.captions.front(), QStringLiteral("Page 1 of %1").arg(c.labelsPerSheet.size()));
        for (double ink : shown.lowestInk) {
            EXPECT_GT(ink, 0);
            EXPECT_LE(ink, c.lastRowBottom + 1.5);
        }

        // Printed through the real print dialog, on one side and on both, and in the German program.
        labels::setPreviewShow([](frmPreview& preview) { preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger(); });
        const struct {
            const char* way;
            const char* sides;
            QLocale locale;
        } ways[] = {{"one side", "noDuplex", QLocale::c()},
                    {"both sides", "duplexLong", QLocale::c()},
                    {"in German", "noDuplex", QLocale(QLocale::German, QLocale::Germany)}};
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            const QLocale before;
            QLocale::setDefault(way.locale);
            auto window = open<frmLabels>();
            RealPrintDialog dialogs;
            dialogs.sides = QLatin1String(way.sides);
            window->PrintLabels();
            QLocale::setDefault(before);
            EXPECT_EQ(dialogs.messageTexts(), QStringList());
            queue.sheetsWritten();
            EXPECT_EQ(queue.lastJobAttributes()[QStringLiteral("sides")].toStdString(),
                      QLatin1String(way.sides) == QLatin1String("noDuplex") ? "one-sided" : "two-sided-long-edge");
            const std::vector<QStringList> guests = guestsBySheet(queue.sheetTexts());
            ASSERT_EQ(guests.size(), c.labelsPerSheet.size()) << queue.text().toStdString();
            int next = 1;
            for (size_t sheet = 0; sheet < guests.size(); ++sheet) {
                SCOPED_TRACE(testing::Message() << "sheet " << sheet + 1);
                EXPECT_EQ(guests[sheet].size(), c.labelsPerSheet[sheet]);
                for (const QString& guest : guests[sheet])
                    EXPECT_EQ(guest, QStringLiteral("Guest%1").arg(next++, 3, 10, QLatin1Char('0')));
            }
            for (const PrintQueue::SheetWord& word : queue.words())
                EXPECT_LE(word.box.bottom(), c.lastRowBottom + 0.5)
                    << word.text.toStdString() << " on sheet " << word.sheet + 1;
        }
    }
}

// Place cards merged onto a card sheet of the user's: CARD-10's cards (3.5 x 2 in., two across),
// three rows of them, more than two pitches of margin below. The Dinner's cards print six a sheet
// in the preview and through the real print dialog, no word below the third row; the sheet naming
// no count of rows takes the five rows its paper holds.
TEST_F(SheetRowsQueueTest, PlaceCardsPrintTheRowsTheirSheetHas)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    exec("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, LabelHeight, LabelWidth, TopMargin, "
         "LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, Orientation, PaperSize, UnitsOfMeasure) "
         "SELECT 904, MIN(ManufacturerID), -1, 'Cards 6', 2880, 5040, 720, 1080, 5040, 2880, 2, 3, 15840, 12240, 1, 1, 0 "
         "FROM LabelManufacturers");
    const QString card = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 Card for <Guest's Name Here>\\par }");
    const DbResult stored = wedding.db().exec(
        QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, TopMargin, BottomMargin, LeftMargin, "
                       "RightMargin, Height, Width, MultiplePerPage, LabelID) VALUES (:party, 7, :document, 0, 0, 0, 0, "
                       "15840, 12240, -1, 904)"),
        {{QStringLiteral(":party"), wedding.dinner}, {QStringLiteral(":document"), card}});
    ASSERT_TRUE(stored) << qPrintable(stored.message());
    const qint64 piece = wedding.db().lastInsertId();
    // A card a guest: the Dinner's nine.
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE StationerySetup SET LabelConfiguration = :options WHERE StationeryID = :piece"),
                                  {{QStringLiteral(":options"), names::option::PerPerson | names::option::FormalNames |
                                                                    names::option::FirstNames | names::option::LastNames},
                                   {QStringLiteral(":piece"), piece}}));
    const struct {
        const char* name;
        int down;
        int perSheet;
        double lastRowBottom;
    } cases[] = {{"three rows", 3, 6, (720 + 3 * 2880) / 20.0}, {"no count of rows", 0, 10, (720 + 5 * 2880) / 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE LabelDefinitions SET NumberDown = :down WHERE LabelID = 904"),
                                      {{QStringLiteral(":down"), c.down}}));
        auto window = open<frmStationery>();
        auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(QStringLiteral("Place Cards"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());

        PreviewShown shown;
        labels::setPreviewShow([&shown](frmPreview& preview) {
            readPreview(preview, QStringLiteral("rtfDocument"), shown);
            preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
        });
        RealPrintDialog dialogs;
        window->PrintStationery();
        EXPECT_EQ(dialogs.messageTexts(), QStringList());
        const int cards = wedding.db()
                              .value(QStringLiteral("SELECT COUNT(*) FROM StationeryText WHERE StationeryID = :piece AND Print = -1"),
                                     {{QStringLiteral(":piece"), piece}})
                              .toInt();
        ASSERT_GT(cards, 6);
        std::vector<int> perSheet;
        for (int left = cards; left > 0; left -= c.perSheet)
            perSheet.push_back(std::min(left, c.perSheet));
        EXPECT_EQ(shown.piecesPerPage, perSheet);
        for (double ink : shown.lowestInk) {
            EXPECT_GT(ink, 0);
            EXPECT_LE(ink, c.lastRowBottom + 1.5);
        }
        queue.sheetsWritten();
        std::vector<int> printed;
        for (const QString& sheet : queue.sheetTexts())
            printed.push_back(int(sheet.count(QStringLiteral("Card for"))));
        EXPECT_EQ(printed, perSheet) << queue.text().toStdString();
        for (const PrintQueue::SheetWord& word : queue.words())
            EXPECT_LE(word.box.bottom(), c.lastRowBottom + 0.5) << word.text.toStdString() << " on sheet " << word.sheet + 1;
    }
}

} // namespace
