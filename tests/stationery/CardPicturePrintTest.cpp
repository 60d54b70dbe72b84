// The seeded wedding's Escort Cards, made in the designer with a picture before the centred name,
// printed several to a sheet through the real sheet report: every card's name stays centred.
#include "RealReports.h"
#include "names/NameConfig.h"
#include "platform/DialogSeam.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reports/frmPreview.h"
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

namespace {

// Escort Cards of the seeded "Escort Card" template for Dinner, on a landscape Letter sheet of
// cards 2 across and 5 down, each card 3.5 by 2 inches.
class CardPicturePrintTest : public ::testing::Test {
protected:
    CardPicturePrintTest()
    {
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, "
                            "VPitch, NumberAcross, NumberDown, Height, Width, Orientation) VALUES "
                            "(900, 2880, 5040, 720, 360, 5760, 2880, 2, 5, 15840, 12240, 2)"));
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, "
                            "BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID) SELECT :party, 8, "
                            "9, Document, 720, 720, 720, 720, 15840, 12240, -1, 900 FROM StationeryTemplates WHERE "
                            "TemplateID = 9"),
             {{QStringLiteral(":party"), wedding.dinner}});
        cards = wedding.db().lastInsertId();
        // One name a person: first and last name.
        exec(QStringLiteral("UPDATE StationerySetup SET LabelConfiguration = :options"),
             {{QStringLiteral(":options"), names::option::PerPerson | names::option::FormalNames | names::option::FirstNames |
                                               names::option::LastNames}});
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        labels::setReportMaker(stationerytest::realReport);
        labels::setPreviewShow([this](frmPreview& preview) {
            if (auto* report = qobject_cast<reportlib::ReportBase*>(preview.report()))
                pdfError = report->writePdf(pdf);
        });
    }
    ~CardPicturePrintTest() override
    {
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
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
};

// The middle of each guest's name printed, first and last name, in the order printed.
std::vector<double> nameMiddles(const std::vector<pdftext::Word>& words, const QStringList& lastNames)
{
    std::vector<double> middles;
    for (size_t at = 0; at + 1 < words.size(); ++at)
        if (lastNames.contains(words[at + 1].text) && words[at + 1].top == words[at].top)
            middles.push_back((words[at].left + words[at + 1].right) / 2);
    return middles;
}

// A picture put in before the name, where the card's document begins: saved, every card on the
// sheet prints its name where it printed without the picture, in the middle of the card.
TEST_F(CardPicturePrintTest, EveryCardKeepsItsNameCentredAfterAPictureBeforeIt)
{
    const QStringList lastNames = {QStringLiteral("Abbott"), QStringLiteral("Baker"), QStringLiteral("Clark"),
                                     QStringLiteral("Dixon")};
    const std::vector<double> before = nameMiddles(printedSheet(), lastNames);
    ASSERT_GE(before.size(), 2u);
    for (size_t card = 0; card < before.size(); ++card) {
        // Cards 3.5 inches wide, a pitch of 4 apart from 0.25 inch in.
        const double middle = 18 + (card % 2) * 288 + 126;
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
    const std::vector<double> after = nameMiddles(printedSheet(), lastNames);
    ASSERT_EQ(after.size(), before.size());
    for (size_t card = 0; card < after.size(); ++card)
        EXPECT_NEAR(after[card], before[card], 0.5) << card;
}

} // namespace
