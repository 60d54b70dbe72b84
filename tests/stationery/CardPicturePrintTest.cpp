// The seeded wedding's Escort Cards, made in the designer with a picture before the centred name,
// printed several to a sheet through the real sheet report: every card's name stays centred.
#include "RealReports.h"
#include "ThanksCardSteps.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// Escort Cards of the seeded "Escort Card" template for Dinner, on the seeded sheet of escort cards:
// 2 across and 5 down on Letter, each card 3.5 by 2 inches, from 0.75 inch in.
class CardPicturePrintTest : public ::testing::Test {
protected:
    CardPicturePrintTest()
    {
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                            "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) SELECT :party, 8, "
                            "9, Document, 720, 720, 720, 720, 15840, 12240, -1, 15 FROM StationeryTemplates WHERE "
                            "TemplateID = 9"),
             {{QStringLiteral(":party"), wedding.dinner}});
        cards = wedding.db().lastInsertId();
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }

    // The sheet of `entry` as printed: each card's words, as pdftotext -bbox reads them.
    std::vector<pdftext::Word> printedSheet(const QString& entry = QStringLiteral("Escort Cards (Escort Card)"))
    {
        QFile::remove(pdf);
        frmStationery window;
        window.setEventID(1);
        window.resize(1000, 700);
        window.show();
        window.Load();
        auto* list = testsupport::control<QListWidget>(window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(entry, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.empty())
            list->setCurrentItem(found.front());
        window.PrintStationery();
        EXPECT_EQ(pdfError, QString());
        return pdftext::words(pdf);
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    stationerytest::ReportMessagesAsShown reportMessages;
    qint64 cards = 0;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QString pdfError = QStringLiteral("no PDF written");
    stationerytest::ReportsPrintedTo printing{pdf, pdfError};
};

// The middle of each printed line that holds one of `lastNames`, card by card in the order printed:
// a line is the words at one height on one page within one column of cards, which start `pitch`
// apart from `left` in.
std::vector<double> nameMiddles(const std::vector<pdftext::Word>& words, const QStringList& lastNames, double left,
                                double pitch)
{
    std::map<std::tuple<int, long, int>, std::pair<double, double>> lines; // page, top, column: its extent
    std::map<std::tuple<int, long, int>, bool> named;
    for (const pdftext::Word& word : words) {
        const auto key = std::make_tuple(word.page, std::lround(word.top * 2), int((word.left - left) / pitch));
        auto [line, added] = lines.try_emplace(key, word.left, word.right);
        line->second = {std::min(line->second.first, word.left), std::max(line->second.second, word.right)};
        named[key] = named[key] || lastNames.contains(word.text);
    }
    std::vector<double> middles;
    for (const auto& [key, extent] : lines)
        if (named[key])
            middles.push_back((extent.first + extent.second) / 2);
    return middles;
}

// A picture put in before the name, where the card's document begins: saved, every card on the
// sheet prints its name where it printed without the picture, in the middle of the card.
TEST_F(CardPicturePrintTest, EveryCardKeepsItsNameCentredAfterAPictureBeforeIt)
{
    const QStringList lastNames = {QStringLiteral("Abbott"), QStringLiteral("Baker"), QStringLiteral("Clark"),
                                     QStringLiteral("Dixon")};
    const std::vector<double> before = nameMiddles(printedSheet(), lastNames, 54, 252);
    ASSERT_GE(before.size(), 2u);
    for (size_t card = 0; card < before.size(); ++card) {
        const double middle = 54 + (card % 2) * 252 + 126;
        EXPECT_NEAR(before[card], middle, 2) << card;
    }

    QTemporaryDir files;
    const QString photo = QDir(files.path()).filePath(QStringLiteral("photo.jpg"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testsupport::photoJpeg(600, 90));
    }
    frmStationeryDesign designer;
    designer.load(cards, 8, 0, QStringLiteral("Dinner"));
    designer.show();
    designer.editor().setTextCursor(QTextCursor(designer.editor().document()));
    dialogs.files = {photo};
    designer.runCommand(QStringLiteral("btnAtCaretPosition"));
    designer.runCommand(QStringLiteral("btnSave"));
    ASSERT_FALSE(designer.documentChanged());
    designer.close();

    dialogs.answers = {platform::MsgAnswer::Yes}; // print though the picture runs past the card
    const std::vector<double> after = nameMiddles(printedSheet(), lastNames, 54, 252);
    ASSERT_EQ(after.size(), before.size());
    for (size_t card = 0; card < after.size(); ++card)
        EXPECT_NEAR(after[card], before[card], 0.5) << card;
}

// Thank You Notes for Dinner on the seeded sheet of two half-page cards (5.5 by 8.5 in., one across,
// two down), made in the designer with a portrait phone photo, Insert > Picture shrinking it to keep
// the card, and a caption.
struct ThanksCard {
    const char* what;
    bool shipped;      // the shipped card, whose greeting names the guest; else an empty card the
                       // Name Field opens
    bool german;       // the program in German, the families German ones
    bool captionAfter; // the caption typed after the photo, made a little smaller to leave the
                       // caption its line on the card
};

// Two of the Dinner's four names take two lines ("Anna and Al Abbott" / "Family"), one more than
// the designer's placeholder: those cards print whole too, their photo a little smaller, the others'
// photo as the designer placed it, every card its photo and caption and no question. A caption
// typed after the photo, which the couple made smaller for it, stays on the designer's card and
// prints the same way.
TEST_F(CardPicturePrintTest, APhotoShrunkToKeepItsCardPrintsOnEveryCardThoughNamesTakeMoreLines)
{
    QTemporaryDir files;
    const QString photo = QDir(files.path()).filePath(QStringLiteral("IMG_2041.jpg"));
    stationerytest::writePhonePhoto(photo);
    const ThanksCard cases[] = {{"the shipped card", true, false, false},
                                {"an empty card opened by Insert > Name Field", false, false, false},
                                {"the caption typed after the photo", true, false, true},
                                {"a German wedding in the German program", true, true, false}};
    for (const ThanksCard& c : cases) {
        SCOPED_TRACE(c.what);
        const QLocale before;
        if (c.german) {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            exec(QStringLiteral("UPDATE GuestNames SET GLName = CASE GLName WHEN 'Abbott' THEN 'Müller-Lüdenscheidt' "
                                "WHEN 'Baker' THEN 'Bäcker' ELSE GLName END, GFName = replace(GFName, 'Anna', 'Jürgen')"));
        }
        exec(QStringLiteral("DELETE FROM StationerySetup WHERE StationeryTypeID = 10"));
        const qint64 thanks = stationerytest::storeThanksCard(wedding.db(), wedding.dinner, c.shipped);
        const stationerytest::DesignedCard designed =
            stationerytest::designThanksCard(thanks, QStringLiteral("Dinner"), photo, dialogs, !c.shipped, c.captionAfter);
        EXPECT_EQ(designed.pages, 1);

        dialogs.messages.clear();
        dialogs.answers = {platform::MsgAnswer::Yes}; // print, where asked
        const std::vector<pdftext::Word> words = printedSheet(stationerytest::ThanksEntry);
        QLocale::setDefault(before);
        const auto count = [&](const QString& where) {
            return wedding.db()
                .value(QStringLiteral("SELECT COUNT(*) FROM StationeryText WHERE StationeryID = :piece AND Print = -1 ") + where,
                       {{QStringLiteral(":piece"), thanks}})
                .toInt();
        };
        const int cards = count({});
        const int oneLine = count(QStringLiteral("AND instr(Label, char(10)) = 0"));
        ASSERT_EQ(cards, 4);
        ASSERT_EQ(oneLine, 2);
        const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
        EXPECT_TRUE(dialogs.messageTexts().isEmpty()) << qPrintable(dialogs.lastText());
        // Every card its photo, as the designer placed it where the name takes one line.
        ASSERT_EQ(int(images.size()), cards);
        int asPlaced = 0;
        for (const testsupport::PdfImage& image : images) {
            const double height = image.height * 72.0 / image.yPpi;
            // The card keeps a space below its words, so a name's second line takes a larger share
            // of what is left to the photo.
            EXPECT_GE(height, designed.photo.height() * (c.captionAfter ? 0.8 : 0.85));
            EXPECT_LE(height, designed.photo.height() + 1);
            asPlaced += std::abs(height - designed.photo.height()) <= 1;
        }
        EXPECT_EQ(asPlaced, oneLine);
        // Every card its caption, and nothing below its card.
        int captions = 0;
        for (const pdftext::Word& word : words) {
            captions += word.text == QLatin1String("Our");
            // The shipped card's words clear of its foot by the space it keeps, a quarter inch at
            // least, where the second card's foot is the paper's edge; a card of the couple's own
            // on its card.
            const double clear = c.shipped ? 18 : -0.5;
            EXPECT_LE(word.bottom, ((word.top + word.bottom) / 2 < 396 ? 396 : 792) - clear) << qPrintable(word.text);
        }
        EXPECT_EQ(captions, cards);
    }
}

} // namespace
