// The several-per-sheet stationery report as the stationery window runs it, on the small wedding
// (see WeddingFixture.h) with a place card for the Dinner and its guests seated at tables.
#include "platform/CardSpace.h"
#include "platform/DbValues.h"
#include "platform/SheetGeometry.h"
#include "reportlib/EngineFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportContract.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/rptStationery.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "support/DbCheck.h"
#include "support/PdfPictures.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

using namespace reportlib;

namespace {

using testsupport::check;

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A place card as the designer writes it: "Dear " and the guest's name in one bold run, the meal,
// the table and seat, and a look-alike "<table#>" typed in other capitals. With `picture`, a
// small picture heads the card; with `lookups` false it holds the name only.
QString placeCard(bool picture = false, bool lookups = true)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    if (picture) {
        cursor.insertImage(rtf::addPicture(*document.body, pngBytes(40, 30), QSizeF(30, 22.5)));
        cursor.insertBlock();
    }
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Dear "), bold);
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertText(QStringLiteral("!"), bold);
    if (lookups) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Meal: "), QTextCharFormat());
        rtf::insertPlaceholder(cursor, rtf::Placeholder::MenuSelection);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Table "), QTextCharFormat());
        rtf::insertPlaceholder(cursor, rtf::Placeholder::TableName);
        cursor.insertText(QStringLiteral(" seat "));
        rtf::insertPlaceholder(cursor, rtf::Placeholder::SeatNumber);
    }
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Keep <table#>"), QTextCharFormat());
    return rtf::writeStored(document);
}

// The Dinner's tables: "Rose" with Anna in seat 3 and Al in seat 4, "Lily" with Ben in seat 1;
// Amy's invitation names "Rose" without a seat. A place-card piece of the Dinner whose name rows
// are Anna; Anna and Al (two lines); Amy; a typed name of no guest; and Ben, not ticked. They
// print by the name of the guest each names first: the typed name (no guest) first, then Amy,
// Anna, and Anna and Al.
class PlaceCards : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDBConnection& db = wedding.db();
        for (const auto& [id, name] : {std::pair{1, "Rose"}, std::pair{2, "Lily"}})
            check(db.exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, :t, :n, 8)"),
                          {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":t"), id}, {QStringLiteral(":n"), QString::fromLatin1(name)}}));
        seat("Anna", 1, 3);
        seat("Al", 1, 4);
        seat("Amy", 1, 0);
        seat("Ben", 2, 1);
        check(db.exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, MultiplePerPage) VALUES (:p, 1, -1)"),
                      {{QStringLiteral(":p"), wedding.dinner}}));
        piece = db.lastInsertId();
        const QString anna = guest("Anna"), al = guest("Al");
        name(anna, QStringLiteral("Anna Abbott"), true);
        name(anna + QLatin1Char(';') + al, QStringLiteral("Anna and Al\r\nAbbott"), true);
        name(guest("Amy"), QStringLiteral("Amy Abbott"), true);
        name(QString(), QStringLiteral("Ann {Bo} \\b Zo\u00eb"), true);
        name(guest("Ben"), QStringLiteral("Ben Baker"), false);
    }

    QString guest(const char* firstName)
    {
        return wedding.db().value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GFName = :f"), {{QStringLiteral(":f"), QString::fromLatin1(firstName)}}).toString();
    }

    void seat(const char* firstName, int table, int seatNumber)
    {
        check(wedding.db().exec(QStringLiteral("UPDATE Invitees SET TableID = :t, Seat = :s WHERE PartyID = :p AND GuestID = :g"),
                                {{QStringLiteral(":t"), table}, {QStringLiteral(":s"), seatNumber}, {QStringLiteral(":p"), wedding.dinner},
                                 {QStringLiteral(":g"), guest(firstName)}}));
    }

    void name(const QString& guests, const QString& label, bool print)
    {
        check(wedding.db().exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) VALUES (:s, :g, :l, :p)"),
                                {{QStringLiteral(":s"), piece}, {QStringLiteral(":g"), guests}, {QStringLiteral(":l"), label},
                                 {QStringLiteral(":p"), db::yesNo(print)}}));
    }

    // Cards of a sheet three across, 2.5 in. wide at 2.625 in. apart: their height, how far apart
    // down and how many down, in twips.
    struct Cards {
        int height;
        double vPitch;
        int down;
    };
    static constexpr Cards OneAndAHalfInch{2160, 2340, 6};
    // Cards that hold the card's inner space (0.55 in. above and 0.3 in. below their words) and the
    // place card's lines: 2 in., and 2.5 in. with its picture.
    static constexpr Cards TwoInch{2880, 3060, 4};
    static constexpr Cards TwoAndAHalfInch{3600, 3780, 3};

    // rptStationery from the factory, set as the stationery window sets it for a Letter sheet of
    // cards 2.5 x 1.5 inches (or `cards`), three across at 2.625 x 1.625 inches. `text` is a card
    // as this build's designer stores it, its space its own.
    std::unique_ptr<rptStationery> report(const QString& written, Cards cards = OneAndAHalfInch)
    {
        const QString text = rtf::withCardSpaceHeld(written);
        Report factory;
        std::unique_ptr<QObject> made(factory.GetNewReport(QStringLiteral("Stationery")));
        EXPECT_NE(made, nullptr);
        const std::pair<const char*, QVariant> properties[] = {
            {"StationeryID", piece}, {"ConnectionString", wedding.connectionString()}, {"Text", text}, {"MultiplePerPage", true},
            {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TopMargin", 720}, {"LeftMargin", 360}, {"NumberAcross", 3},
            {"NumberDown", cards.down}, {"LabelWidth", 3600}, {"LabelHeight", cards.height}, {"HPitch", HPitch},
            {"VPitch", cards.vPitch}};
        for (const auto& [property, value] : properties)
            EXPECT_EQ(contract::setPropertyByName(made.get(), QString::fromLatin1(property), value), QString()) << property;
        return std::unique_ptr<rptStationery>(static_cast<rptStationery*>(made.release()));
    }

    static constexpr double HPitch = 3780;
    static constexpr double VPitch = 2340;
    WeddingFixture wedding;
    qint64 piece = 0;
};

// A card whose photo of `photo` points comes first or after the guest's name, or, without a
// photo, a menu of `courses` lines under the name.
QString cardWith(QSizeF photo, bool photoFirst, int courses = 0)
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    const auto insertPhoto = [&] {
        if (!photo.isEmpty())
            cursor.insertImage(rtf::addPicture(*document.body, pngBytes(40, 30), photo));
    };
    if (photoFirst) {
        insertPhoto();
        cursor.insertBlock();
    }
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertText(QStringLiteral("!"));
    for (int course = 1; course <= courses; ++course) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Course %1 of the dinner").arg(course));
    }
    if (!photoFirst && !photo.isEmpty()) {
        cursor.insertBlock();
        insertPhoto();
    }
    return rtf::writeStored(document);
}

// The pieces' documents as their text, paragraphs on lines of their own.
QStringList pieces(const ReportBase& report)
{
    QStringList out;
    for (const Page& page : report.pageModel().pages)
        for (const PageItem* item : page.itemsOf(QStringLiteral("rtfDocument")))
            out << item->document->toPlainText();
    return out;
}

// Whether the first occurrence of `text` in the piece's document prints bold.
bool printsBold(const PageItem& piece, const QString& text)
{
    QTextDocument& document = *piece.document;
    QTextCursor found = document.find(text);
    if (found.isNull())
        return false;
    QTextCursor inside(&document);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::Bold;
}

} // namespace

// Every ticked name gets its piece, merged: the name in the bold run it was written in, the meals,
// tables and seats of every guest the row names, nothing for a guest not seated, a two-line name as
// two paragraphs, a typed name with RTF's own characters as typed, and a look-alike in other
// capitals left alone.
TEST_F(PlaceCards, eachTickedNameGetsItsPieceMergedAsText)
{
    auto run = report(placeCard(), TwoInch);
    ASSERT_EQ(run->Run(), QString());
    const QString keep = QStringLiteral("\nKeep <table#>");
    EXPECT_EQ(pieces(*run), QStringList({
                                QStringLiteral("Dear Ann {Bo} \\b Zo\u00eb!\nMeal: \n") + keep,
                                QStringLiteral("Dear Amy Abbott!\nMeal: Fish\n") + keep,
                                QStringLiteral("Dear Anna Abbott!\nMeal: Fish\nTable Rose seat 3") + keep,
                                QStringLiteral("Dear Anna and Al\nAbbott!\nMeal: Fish, Beef\nTable Rose seat 3, 4") + keep,
                            }));
    const auto items = run->pageModel().pages[0].itemsOf(QStringLiteral("rtfDocument"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(printsBold(*items[2], QStringLiteral("Anna Abbott")));
    EXPECT_TRUE(printsBold(*items[0], QStringLiteral("Zo\u00eb")));
    EXPECT_FALSE(printsBold(*items[0], QStringLiteral("Meal"))) << "a typed \\b starts no bold text";
    // Table and seat in one look-up, the meal in another, per guest of the row with a guest.
    EXPECT_EQ(run->lookupCount(), 2 * 4);
}

// A piece without the meal, table and seat placeholders looks nothing up; no ticked name prints
// one piece with every placeholder removed.
TEST_F(PlaceCards, lookUpsOnlyForTheirPlaceholdersAndOnePieceWithoutNames)
{
    auto nameOnly = report(placeCard(false, false));
    ASSERT_EQ(nameOnly->Run(), QString());
    EXPECT_EQ(pieces(*nameOnly).size(), 4);
    EXPECT_EQ(nameOnly->lookupCount(), 0);

    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0")));
    auto none = report(placeCard());
    ASSERT_EQ(none->Run(), QString());
    EXPECT_EQ(pieces(*none), QStringList({QStringLiteral("Dear !\nMeal: \n\nKeep <table#>")}));
}

// On paper: the pieces stand at the sheet's pitches, three across, and a piece's picture prints.
TEST_F(PlaceCards, piecesSitAtTheSheetsPitchOnPaperWithTheirPictures)
{
    const Cards cards = TwoAndAHalfInch;
    const QMarginsF space = platform::cardInnerMargins();
    auto run = report(placeCard(true), cards);
    ASSERT_EQ(run->Run(), QString());
    const auto items = run->pageModel().pages[0].itemsOf(QStringLiteral("rtfDocument"));
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(items[i]->rect.left.toTwips(), 360 + double(i % 3) * HPitch);
        EXPECT_DOUBLE_EQ(items[i]->rect.top.toTwips(), 720 + double(i / 3) * cards.vPitch);
        EXPECT_DOUBLE_EQ(items[i]->rect.width.toTwips(), 3600);
        EXPECT_DOUBLE_EQ(items[i]->rect.height.toTwips(), cards.height);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    ASSERT_EQ(run->writePdf(pdf), QString());
    std::vector<const pdftext::Word*> dears;
    const auto words = pdftext::words(pdf);
    for (const pdftext::Word& word : words)
        if (word.text == QLatin1String("Dear"))
            dears.push_back(&word);
    ASSERT_EQ(dears.size(), 4u);
    // In reading order: by row, then across.
    std::sort(dears.begin(), dears.end(), [](const pdftext::Word* a, const pdftext::Word* b) {
        return a->top + 1 < b->top || (std::abs(a->top - b->top) <= 1 && a->left < b->left);
    });
    for (size_t i = 0; i < dears.size(); ++i) {
        SCOPED_TRACE(i);
        // Within the card's inner space at its side.
        EXPECT_NEAR(dears[i]->left, (360 + double(i % 3) * HPitch) / 20 + space.left(), 0.5);
        EXPECT_NEAR(dears[i]->top - dears[i % 3]->top, double(i / 3) * cards.vPitch / 20, 0.5);
    }
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    images.waitForFinished(60000);
    // A header of two lines, then one line per picture placed: one for each of the four pieces.
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 2 + 4) << qPrintable(lines.join(QLatin1Char('\n')));
}

// Each of the four pieces is a copy read from the stored document; the picture they all print is
// decoded once for the whole sheet.
TEST_F(PlaceCards, ThePiecesOfASheetPrintTheirPictureFromOneDecoding)
{
    auto run = report(placeCard(true), TwoAndAHalfInch);
    rtf::forgetDecodedPictures();
    const int before = rtf::pictureDecodings();
    ASSERT_EQ(run->Run(), QString());
    QTemporaryDir dir;
    ASSERT_EQ(run->writePdf(dir.filePath(QStringLiteral("cards.pdf"))), QString());
    EXPECT_EQ(testsupport::pdfImages(dir.filePath(QStringLiteral("cards.pdf"))).size(), 4u);
    EXPECT_EQ(rtf::pictureDecodings() - before, 1);
}

// Two to a sheet, the piece's first-page fixed picture is each label's background: under the text,
// at its place in the label, cut at the label's edge; a picture of the second page prints nowhere.
TEST_F(PlaceCards, AFixedPicturePrintsBehindEachLabelCutAtItsEdge)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0 WHERE Label NOT IN ('Anna Abbott', 'Amy Abbott')")));
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    for (const char* line : {"Meal and table", "Dinner at eight", "Dancing at ten"}) {
        cursor.insertBlock();
        cursor.insertText(QString::fromLatin1(line));
    }
    // Half of the green picture lies left of the label; the blue one is on page 2.
    for (const auto& [page, colour] : {std::pair{0, QColor(0, 128, 0)}, std::pair{1, QColor(0, 0, 255)}}) {
        rtf::FixedPicture fixed;
        fixed.page = page;
        fixed.position = {-60, 20};
        fixed.size = {120, 60};
        fixed.name = rtf::addPicture(*document.body, testsupport::pngOf(160, 80, colour), fixed.size).name();
        document.fixedPictures.push_back(fixed);
    }
    auto run = report(rtf::writeStored(document));
    ASSERT_EQ(contract::setPropertyByName(run.get(), QStringLiteral("NumberAcross"), 2), QString());
    ASSERT_EQ(run->Run(), QString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    ASSERT_EQ(run->writePdf(pdf), QString());

    // One background per label, as fine as the picture (160 pixels to 120 points).
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 2u);
    for (const testsupport::PdfImage& image : images) {
        EXPECT_EQ(image.page, 1);
        EXPECT_EQ(image.width, 240); // the label's 180 x 108 points
        EXPECT_EQ(image.height, 144);
    }
    // Labels at 18 and 207 points across, 36 down: green over the label's first 60 x 60 points.
    const QImage sheet = testsupport::pdfPage(pdf, 1);
    ASSERT_FALSE(sheet.isNull());
    for (int label = 0; label < 2; ++label) {
        SCOPED_TRACE(label);
        const int left = 18 + label * 189;
        const QRect green = testsupport::boundsOf(sheet.copy(label * 195, 0, 195, sheet.height()), testsupport::isGreen)
                                .translated(label * 195, 0);
        EXPECT_NEAR(green.left(), left, 1);
        EXPECT_NEAR(green.right() + 1, left + 60, 1);
        EXPECT_NEAR(green.top(), 56, 1);
        EXPECT_NEAR(green.bottom() + 1, 116, 1);
        // The text prints over the picture.
        int dark = 0;
        for (int y = green.top(); y <= green.bottom(); ++y)
            for (int x = green.left(); x <= green.right(); ++x)
                dark += qGray(sheet.pixel(x, y)) < 60;
        EXPECT_GT(dark, 20);
    }
    EXPECT_TRUE(testsupport::boundsOf(sheet, [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }).isEmpty());
}

// One piece to a page the piece's page is the paper: the picture stands at its place on the sheet,
// cut where the margins end the piece's area (left 18, top 36 points).
TEST_F(PlaceCards, OneToAPageTheFixedPictureStandsAtItsPlaceOnTheSheet)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = 0 WHERE Label <> 'Anna Abbott'")));
    rtf::Document document;
    QTextCursor(document.body.get()).insertText(QStringLiteral("Dear guest"));
    rtf::FixedPicture fixed;
    fixed.position = {10, 10};
    fixed.size = {120, 60};
    fixed.name = rtf::addPicture(*document.body, testsupport::pngOf(160, 80, QColor(0, 128, 0)), fixed.size).name();
    document.fixedPictures.push_back(fixed);
    auto run = report(rtf::writeStored(document));
    ASSERT_EQ(contract::setPropertyByName(run.get(), QStringLiteral("MultiplePerPage"), false), QString());
    ASSERT_EQ(run->Run(), QString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_EQ(run->writePdf(pdf), QString());
    const QRect green = testsupport::boundsOf(testsupport::pdfPage(pdf, 1), testsupport::isGreen);
    EXPECT_NEAR(green.left(), 18, 1);
    EXPECT_NEAR(green.top(), 36, 1);
    EXPECT_NEAR(green.right() + 1, 130, 1);
    EXPECT_NEAR(green.bottom() + 1, 70, 1);
}

// The shipped CARD-10 sheet, two across and five down, full of place cards: each card stands at the
// sheet geometry's place for it, and every word lands where the piece's layout puts it (to half a
// point), under the card's picture at its full 22.5 points, so the sheet, the designer and the
// print preview draw a piece alike.
TEST_F(PlaceCards, AFullCardSheetPrintsEachWordWhereThePieceSaysWithinItsLabel)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = -1")));
    for (const char* first : {"Bea", "Carl", "Cleo", "Dan", "Dora"})
        name(guest(first), QString::fromLatin1(first) + QStringLiteral(" Guest"), true);
    auto run = report(placeCard(true));
    const std::pair<const char*, QVariant> card10[] = {{"TopMargin", 720},   {"LeftMargin", 1080}, {"NumberAcross", 2},
                                                        {"NumberDown", 5},    {"LabelWidth", 5040}, {"LabelHeight", 2880},
                                                        {"HPitch", 5040},     {"VPitch", 2880}};
    for (const auto& [property, value] : card10)
        ASSERT_EQ(contract::setPropertyByName(run.get(), QString::fromLatin1(property), value), QString()) << property;
    ASSERT_EQ(run->Run(), QString());

    const platform::LabelSheet sheet{Length::twips(720),  Length::twips(1080), Length::twips(5040), Length::twips(2880),
                                     Length::twips(5040), Length::twips(2880), 2,                   5};
    ASSERT_EQ(run->pageModel().pages.size(), 1u);
    const auto cards = run->pageModel().pages[0].itemsOf(QStringLiteral("rtfDocument"));
    ASSERT_EQ(cards.size(), 10u);
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i]->rect, sheet.labelRect(int(i), Length::twips(15840))) << "card " << i;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    ASSERT_EQ(run->writePdf(pdf), QString());
    const std::vector<pdftext::Word> words = pdftext::words(pdf);
    // Seven unseated guests' cards print no table line at all.
    EXPECT_EQ(words.size(), 83u) << "no word lost at a label's edge";
    // Per card: the name after the bold "Dear ", for a seated guest a word after the merged table
    // name, the last line.
    const struct {
        const char* text;
        double left;
        double top;
    } placed[] = {
        {"Zo\u00eb!", 145.89, 59.00}, {"<table#>", 79.52, 92.00},
        {"Amy", 333.19, 59.00},  {"<table#>", 331.52, 92.00},
        {"Anna", 81.19, 203.00}, {"seat", 106.41, 225.01}, {"<table#>", 79.52, 236.01},
        {"Al", 384.17, 203.00},  {"seat", 358.41, 236.01}, {"<table#>", 331.52, 247.01},
        {"Bea", 81.19, 347.00},  {"<table#>", 79.52, 380.00},
        {"Ben", 333.19, 347.00}, {"seat", 351.75, 369.00}, {"<table#>", 331.52, 380.00},
        {"Carl", 81.19, 491.00}, {"<table#>", 79.52, 524.00},
        {"Cleo", 333.19, 491.00}, {"<table#>", 331.52, 524.00},
        {"Dan", 81.19, 635.00},  {"<table#>", 79.52, 668.00},
        {"Dora", 333.19, 635.00}, {"<table#>", 331.52, 668.00},
    };
    // Each where the piece puts it within the card's inner space.
    const QMarginsF space = platform::cardInnerMargins();
    for (const auto& expected : placed) {
        const QString text = QString::fromUtf8(expected.text);
        const double left = expected.left + space.left(), top = expected.top + space.top();
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2, %3").arg(text).arg(left).arg(top)));
        double nearest = 1e9;
        for (const pdftext::Word& word : words)
            if (word.text == text)
                nearest = std::min(nearest, std::max(std::abs(word.left - left), std::abs(word.top - top)));
        EXPECT_LE(nearest, 0.5);
    }
}

// Place cards merged onto a card sheet of CARD-10's cards that has three rows, its bottom margin
// more than two pitches: ten cards print six on the first sheet and four on the next, each at the
// sheet geometry's place, no word below the third row; naming no count of rows (0), the five rows
// that fit take all ten.
TEST_F(PlaceCards, aCardSheetPrintsTheRowsItHasNotTheRowsItsPaperHolds)
{
    check(wedding.db().exec(QStringLiteral("UPDATE StationeryText SET Print = -1")));
    for (const char* first : {"Bea", "Carl", "Cleo", "Dan", "Dora"})
        name(guest(first), QString::fromLatin1(first) + QStringLiteral(" Guest"), true);
    const struct {
        const char* name;
        int down;
        std::vector<size_t> perPage;
    } cases[] = {{"three rows", 3, {6, 4}}, {"no count of rows", 0, {10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = report(placeCard(true));
        const std::pair<const char*, QVariant> sheetValues[] = {
            {"TopMargin", 720},   {"LeftMargin", 1080}, {"NumberAcross", 2}, {"NumberDown", c.down},
            {"LabelWidth", 5040}, {"LabelHeight", 2880}, {"HPitch", 5040},   {"VPitch", 2880}};
        for (const auto& [property, value] : sheetValues)
            ASSERT_EQ(contract::setPropertyByName(run.get(), QString::fromLatin1(property), value), QString()) << property;
        ASSERT_EQ(run->Run(), QString());
        const platform::LabelSheet sheet{Length::twips(720),  Length::twips(1080), Length::twips(5040), Length::twips(2880),
                                         Length::twips(5040), Length::twips(2880), 2,                   c.down};
        const Length paper = Length::twips(15840);
        const auto& pages = run->pageModel().pages;
        ASSERT_EQ(pages.size(), c.perPage.size());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        ASSERT_EQ(run->writePdf(pdf), QString());
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        const double lastRowBottom = (720 + double(sheet.rowsOn(paper)) * 2880) / 20;
        int card = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto cards = pages[p].itemsOf(QStringLiteral("rtfDocument"));
            ASSERT_EQ(cards.size(), c.perPage[p]) << "sheet " << p + 1;
            for (const PageItem* item : cards)
                EXPECT_EQ(item->rect, sheet.labelRect(card++, paper)) << "card " << card;
        }
        for (const pdftext::Word& word : words)
            EXPECT_LE(word.bottom, lastRowBottom + 0.5) << word.text.toStdString() << " on sheet " << word.page + 1;
        EXPECT_EQ(card, 10);
    }
}

// A card prints only the first page of its piece: a photo filling the card pushes the name to a
// page the sheet never prints, a photo after the name falls off the card, a long menu runs past
// it. Each is asked once, before any page is made, naming the piece and what would be lost, No the
// default: No makes no page and asks the caller to show none; Yes lays the sheet out as before. A
// card that holds its piece, a small photo on it included, asks nothing.
TEST_F(PlaceCards, aPieceRunningPastItsCardIsAskedBeforeAnyPage)
{
    CDBConnection& db = wedding.db();
    check(db.exec(QStringLiteral("INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID) VALUES (77, 'Escort Card', 0)")));
    check(db.exec(QStringLiteral("UPDATE StationerySetup SET StationeryTypeID = 77 WHERE StationeryID = :s"), {{QStringLiteral(":s"), piece}}));
    const QSizeF filling(170, 100);
    const QString ask = QStringLiteral("  Do you want to print anyway?");
    const struct {
        const char* name;
        QString text;
        QString starts; // empty: nothing is asked
        QString ends;
    } cases[] = {
        {"the photo first", cardWith(filling, true),
         QStringLiteral("The piece \"Escort Card\" runs past 4 of its cards: \"Dear Ann {Bo} \\b Zo\u00eb!\", \"Dear Amy Abbott!\", "),
         QStringLiteral("would not print.") + ask},
        {"the photo after the name", cardWith(filling, false),
         QStringLiteral("The piece \"Escort Card\" runs past 4 of its cards: 4 pictures would not print.") + ask, {}},
        {"a long menu", cardWith({}, false, 30), QStringLiteral("The piece \"Escort Card\" runs past 4 of its cards: \""),
         QStringLiteral(" more would not print.") + ask},
        {"a small photo", cardWith(QSizeF(30, 22.5), true), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            ScriptedMessages messages;
            messages.answers = {answer};
            auto run = report(c.text);
            ASSERT_EQ(run->Run(), QString());
            if (c.starts.isEmpty()) {
                EXPECT_TRUE(messages.requests.empty());
                EXPECT_FALSE(run->pageModel().pages.empty());
                break;
            }
            ASSERT_EQ(messages.requests.size(), 1u);
            const platform::MessageRequest& asked = messages.requests.front();
            EXPECT_TRUE(asked.text.startsWith(c.starts)) << asked.text.toStdString();
            EXPECT_TRUE(asked.text.endsWith(c.ends)) << asked.text.toStdString();
            EXPECT_EQ(asked.buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(asked.defaultButton, 1) << "No";
            EXPECT_EQ(asked.icon, platform::MsgIcon::Exclamation);
            const bool yes = answer == platform::MsgAnswer::Yes;
            EXPECT_EQ(run->declined(), !yes);
            EXPECT_EQ(run->pageModel().pages.empty(), !yes);
        }
    }
    // One card: its guest is named.
    check(db.exec(QStringLiteral("UPDATE StationeryText SET Print = 0 WHERE StationeryID = :s AND Label <> 'Amy Abbott'"),
                  {{QStringLiteral(":s"), piece}}));
    ScriptedMessages messages;
    auto run = report(cardWith(filling, false));
    ASSERT_EQ(run->Run(), QString());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests.front().text,
              QStringLiteral("The piece \"Escort Card\" runs past the card of \"Amy Abbott\": a picture would not print.") + ask);
    EXPECT_TRUE(run->declined()) << "No by default";
}

namespace {

// Where on the sheet the photo's colour prints, in points (the page rendered at 72 to the inch).
QRect photoOnSheet(const QString& pdf)
{
    return testsupport::boundsOf(testsupport::pdfPage(pdf, 1),
                                 [](QColor c) { return c.red() - c.green() > 40 && c.red() - c.blue() > 25; });
}

} // namespace

// A menu one line longer than a card with a one-line name: that card loses its last course, the
// card of a two-line name two, that of a three-line name three. Each course is named once with the
// cards it is lost on, in the order the cards print, and the rest are counted once each.
TEST_F(PlaceCards, aMenuPastItsCardNamesEachLostCourseOnceWithItsCards)
{
    CDBConnection& db = wedding.db();
    check(db.exec(QStringLiteral("INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID) VALUES (78, 'Menu Cards', 0)")));
    check(db.exec(QStringLiteral("UPDATE StationerySetup SET StationeryTypeID = 78 WHERE StationeryID = :s"), {{QStringLiteral(":s"), piece}}));
    name(QString(), QStringLiteral("Zed\r\nand Zoe\r\nZimmer"), true);
    // The courses a card of a one-line name holds: every line of the card's page.
    int held = 0;
    for (int courses = 1; courses < 20 && held == 0; ++courses) {
        ScriptedMessages messages;
        messages.answers = {platform::MsgAnswer::No};
        auto run = report(cardWith({}, false, courses));
        ASSERT_EQ(run->Run(), QString());
        if (!messages.requests.empty() && messages.requests.front().text.contains(QStringLiteral("\"Course %1 of the dinner\" on 5 cards").arg(courses)))
            held = courses - 1;
    }
    ASSERT_GT(held, 2);
    // The cards print Ann's first, then Zed's (the typed names), then Amy's and Anna's of one line,
    // Anna and Al's of two.
    const auto course = [](int number, const char* cards) {
        return QStringLiteral("\"Course %1 of the dinner\" on %2").arg(number).arg(QLatin1String(cards));
    };
    QStringList manyPast;
    for (int number = held + 1; number <= held + 10; ++number)
        manyPast << course(number, "5 cards");
    const struct {
        const char* name;
        int courses;
        QString said;
    } cases[] = {
        {"one line past the card", held + 1,
         QStringList{course(held + 1, "5 cards"), QStringLiteral("\"Course %1 of the dinner\"").arg(held - 1), course(held, "2 cards")}
             .join(QStringLiteral(", "))},
        {"twelve lines past", held + 12, manyPast.join(QStringLiteral(", ")) + QStringLiteral(" and 4 more")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        auto run = report(cardWith({}, false, c.courses));
        ASSERT_EQ(run->Run(), QString());
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests.front().text.toStdString(),
                  (QStringLiteral("The piece \"Menu Cards\" runs past 5 of its cards: ") + c.said +
                   QStringLiteral(" would not print.  Do you want to print anyway?"))
                      .toStdString());
    }
}

// A photo after the name, named as lost, leaves nothing of it on paper: not a sliver at the card's
// foot, nor past it. A photo that fits prints within its card.
TEST_F(PlaceCards, APictureSaidToBeLostLeavesNothingOnPaper)
{
    // Too tall for the room below the name within the 2 in. card's inner space; small.
    for (const auto& [photo, lost] : {std::pair{QSizeF(120, 75), true}, std::pair{QSizeF(60, 40), false}}) {
        SCOPED_TRACE(lost ? "lost" : "fits");
        ScriptedMessages messages;
        messages.answers = {platform::MsgAnswer::Yes};
        auto run = report(cardWith(photo, false), TwoInch);
        ASSERT_EQ(run->Run(), QString());
        EXPECT_EQ(messages.requests.size(), lost ? 1u : 0u);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        ASSERT_EQ(run->writePdf(pdf), QString());
        const QRect printed = photoOnSheet(pdf);
        if (lost) {
            EXPECT_TRUE(printed.isEmpty()) << printed.x() << "," << printed.y() << " " << printed.width() << "x" << printed.height();
            continue;
        }
        // The cards of the sheet: 180 x 144 points from (18, 36), 189 across and 153 down apart; the
        // photo within the card's inner space.
        const QMarginsF space = platform::cardInnerMargins();
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_GE(printed.left(), 18 + space.left() - 1);
        EXPECT_GE(printed.top(), 36 + space.top() - 1);
        EXPECT_LE(printed.bottom() + 1, 36 + 153 + 144 - space.bottom() + 1);
    }
}
