// The seeded wedding's Escort Cards, made in the designer with a picture before the centred name,
// printed several to a sheet through the real sheet report: every card's name stays centred.
#include "RealReports.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationery.h"
#include "stationery/frmStationeryDesign.h"
#include "support/PhotoFiles.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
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

    // The sheet as printed: each card's name words, as pdftotext -bbox reads them.
    std::vector<pdftext::Word> printedSheet()
    {
        QFile::remove(pdf);
        frmStationery window;
        window.setEventID(1);
        window.resize(1000, 700);
        window.show();
        window.Load();
        auto* list = testsupport::control<QListWidget>(window, QStringLiteral("lstStationery"));
        const auto found = list->findItems(QStringLiteral("Escort Cards (Escort Card)"), Qt::MatchExactly);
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

} // namespace
