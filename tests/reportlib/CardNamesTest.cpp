// Thirty place cards and thirty escort cards of generated names, as the stationery window prints the
// shipped templates on their own sheets: every line of every name inside its card with the card's
// inner space at each side, centred across the card, a place card's name below its fold. Names of
// one line, of two families on two lines, of three, German and Polish ones, and names too long for
// one line of the card. In both editions.
#include "platform/CardSpace.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"
#include "support/EditionFirst.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/layouts/rptStationery.h"
#include "support/DbCheck.h"
#include "support/WeddingFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace reportlib;

namespace {

using testsupport::check;

// A sheet of cards, in twips, as LabelDefinitions holds it.
struct CardSheet {
    // The sheet's name labels the scoped trace and names its PDF file.
    const char* name;
    // The TemplateID whose StationeryTemplates row is copied into the dinner's StationerySetup.
    int templateId;
    // Each card is width × height twips, at 20 twips to a point. For example, 5040 × 5760 gives a
    // 252 × 288 point card. Across × down cards fill a sheet: 4 for PLACE-4, so 30 names take 8
    // sheets; 10 for CARD-10, so 30 names take 3 sheets.
    int top, left, width, height, across, down;
    double fold; // points below the card's top where its front begins; 0: flat
};

const CardSheet sheets[] = {
    {"PLACE-4", 8, 1440, 1080, 5040, 5760, 2, 2, 144},
    {"CARD-10", 9, 720, 1080, 5040, 2880, 2, 5, 0},
};

// Thirty names: one line, two families on two lines, a family of three lines, long ones.
QStringList generatedNames()
{
    // The surname and the switch case both come from i % 5, so each of the five shapes always
    // carries the same surname, while the first names rotate through all six.
    const QStringList firsts = {QStringLiteral("Luis"), QStringLiteral("Se\u00e1n"), QStringLiteral("J\u00f6rg"),
                                QStringLiteral("Ilse"), QStringLiteral("Scarlett"), QStringLiteral("\u0141ukasz")};
    const QStringList lasts = {QStringLiteral("Adeyemi"), QStringLiteral("Baker"), QStringLiteral("M\u00fcller"),
                               QStringLiteral("Wei\u00df"), QStringLiteral("Nguy\u1ec5n")};
    QStringList names;
    for (int i = 0; i < 30; ++i) {
        // Worked case: i = 7 gives firsts[1] "Seán", lasts[2] "Müller" and case 2, so the name is
        // "Mrs. Seán and Mr. Isaac Müller".
        const QString first = firsts[i % firsts.size()], last = lasts[i % lasts.size()];
        switch (i % 5) {
        case 0: names << QStringLiteral("Mr. %1 %2").arg(first, last); break;
        // The "\r\n" inside a label splits a name over lines of the card.
        case 1: names << QStringLiteral("Mr. and Mrs. %1\r\nJoanna and %2").arg(last, first); break;
        case 2: names << QStringLiteral("Mrs. %1 and Mr. Isaac %2").arg(first, last); break;
        // Here %2 is the surname and %1 the first name, because arg fills placeholders by their
        // number, not by their order in the call.
        case 3: names << QStringLiteral("Familie %2\r\n%1, Grete\r\nund \u00c4nne").arg(first, last); break;
        default: names << QStringLiteral("Dr. %1 %2-Oppenheimer").arg(first, last); break;
        }
    }
    return names;
}

using testsupport::EditionFirst;

// EditionFirst is a base, so it is built from the parameter before the `wedding` member. The
// edition is therefore in place before WeddingFixture is constructed.
class CardNames : public ::testing::TestWithParam<const char*>, private EditionFirst {
protected:
    CardNames() : EditionFirst(GetParam()) {}

    // The Dinner's piece of the shipped template, ticked for every generated name; the sheet's PDF.
    QString printed(const CardSheet& sheet, const QTemporaryDir& dir)
    {
        CDBConnection& db = wedding.db();
        check(db.exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, MultiplePerPage, "
                                     "LabelID) SELECT :p, StationeryTypeID, TemplateID, Document, -1, LabelID "
                                     "FROM StationeryTemplates WHERE TemplateID = :t"),
                      {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":t"), sheet.templateId}}));
        const qint64 piece = db.lastInsertId();
        for (const QString& label : generatedNames())
            check(db.exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, Label, Print) VALUES (:s, :l, -1)"),
                          {{QStringLiteral(":s"), piece}, {QStringLiteral(":l"), label}}));
        const QString text = db.value(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = :s"),
                                      {{QStringLiteral(":s"), piece}})
                                 .toString();
        Report factory;
        std::unique_ptr<QObject> made(factory.GetNewReport(QStringLiteral("Stationery")));
        // This is EXPECT, not ASSERT, because gtest's ASSERT macros can only return from a void
        // function, and this one returns the PDF path.
        EXPECT_NE(made, nullptr);
        // The paper is 12240 × 15840 twips, or 8.5 × 11 inches. The pitches equal the card size,
        // so cards abut, matching the step the test uses for its card rectangles.
        const std::pair<const char*, QVariant> properties[] = {
            {"StationeryID", piece},          {"ConnectionString", wedding.connectionString()},
            {"Text", text},                   {"MultiplePerPage", true},
            {"PaperWidth", 12240},            {"PaperHeight", 15840},
            {"TopMargin", sheet.top},         {"LeftMargin", sheet.left},
            {"NumberAcross", sheet.across},   {"NumberDown", sheet.down},
            {"LabelWidth", sheet.width},      {"LabelHeight", sheet.height},
            {"HPitch", sheet.width},          {"VPitch", sheet.height}};
        // An empty string from setPropertyByName means success; any text is reported with the
        // property's name.
        for (const auto& [property, value] : properties)
            EXPECT_EQ(contract::setPropertyByName(made.get(), QString::fromLatin1(property), value), QString()) << property;
        auto* run = static_cast<rptStationery*>(made.get());
        EXPECT_EQ(run->Run(), QString());
        EXPECT_EQ(run->cardsCutQuestion(), QString()) << "every name keeps to its card";
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(sheet.name)));
        EXPECT_EQ(run->writePdf(pdf), QString());
        return pdf;
    }

    WeddingFixture wedding;
};

TEST_P(CardNames, EveryLineOfThirtyNamesStandsInsideItsCardCentredAcrossIt)
{
    const QMarginsF space = platform::cardInnerMargins();
    QTemporaryDir dir;
    for (const CardSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const std::vector<pdftext::Word> words = pdftext::words(printed(sheet, dir));
        ASSERT_FALSE(words.empty());
        const int perSheet = sheet.across * sheet.down;
        int cardsWithWords = 0;
        // The page count comes from the 30 names: PLACE-4 visits pages 0–7 (32 slots, two left
        // blank) and CARD-10 visits pages 0–2.
        for (int page = 0; page * perSheet < 30; ++page)
            for (int at = 0; at < perSheet; ++at) {
                // For example, slot 3 of PLACE-4 is column 1, row 1: left is 1080 + 5040 = 6120
                // twips, or 306 pt, and top is 1440 + 5760 = 7200 twips, or 360 pt.
                const QRectF card(Length::twips(sheet.left + (at % sheet.across) * sheet.width).toPoints(),
                                  Length::twips(sheet.top + (at / sheet.across) * sheet.height).toPoints(),
                                  Length::twips(sheet.width).toPoints(), Length::twips(sheet.height).toPoints());
                // The card's words by line, top down.
                std::vector<std::pair<QRectF, QString>> lines;
                for (const pdftext::Word& word : words) {
                    const QRectF box(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
                    // A word belongs to the card holding its centre, so a word that spills over an
                    // edge is still checked against its own card's bounds.
                    if (word.page != page || !card.contains(box.center()))
                        continue;
                    SCOPED_TRACE(word.text.toStdString());
                    EXPECT_GE(box.left() - card.left(), space.left() - 0.5);
                    EXPECT_GE(card.right() - box.right(), space.right() - 0.5);
                    // The top bound is the larger of the inner space and the fold, so a place
                    // card's name must sit below its fold, while a flat card (fold 0) needs only
                    // the inner space. Each bound allows half a point of slack.
                    EXPECT_GE(box.top() - card.top(), std::max(space.top(), sheet.fold) - 0.5);
                    EXPECT_GE(card.bottom() - box.bottom(), space.bottom() - 0.5);
                    // Words whose vertical centres lie within 2 points share a line. Their boxes
                    // are united so the line's whole extent is tested for centring.
                    const auto same = std::find_if(lines.begin(), lines.end(),
                                                   [&](const auto& line) { return std::abs(line.first.center().y() - box.center().y()) < 2; });
                    if (same == lines.end())
                        lines.emplace_back(box, word.text);
                    else
                        same->first |= box, same->second += QLatin1Char(' ') + word.text;
                }
                if (lines.empty())
                    continue;
                ++cardsWithWords;
                for (const auto& [box, text] : lines)
                    EXPECT_NEAR(box.center().x(), card.center().x(), 2) << text.toStdString() << ": centred across the card";
            }
        // Exactly 30 cards with words means each name got its own card, and the blank slots after
        // the last name stayed blank.
        EXPECT_EQ(cardsWithWords, 30);
    }
}

// Each instance is named from the first three characters of its edition string, so the two
// editions run under distinct, readable test names.
INSTANTIATE_TEST_SUITE_P(Editions, CardNames, ::testing::Values(edition::MainProduct, edition::PrivateLabelProduct),
                         [](const auto& info) { return std::string(QByteArray(info.param).left(3) == "Orv" ? "Orvelle" : "Lumisca"); });

} // namespace
