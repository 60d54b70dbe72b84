// Thank You cards with a photo that Insert > Picture shrank to keep the card, printed from the
// stationery window through the real print dialog on the test's own queue, in the German program
// for a German wedding whose names take two lines on some cards: every card its photo and caption,
// and no word, the caption under the photo neither, within a quarter inch of the paper's edge.
#include "PieceQueueFixture.h"
#include "ThanksCardSteps.h"
#include "stationery/frmStationery.h"
#include "support/PrintQueue.h"
#include "support/WindowControls.h"

#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using CardPhotoQueueTest = stationerytest::PieceQueueTest;
using testsupport::PrintQueue;

TEST_F(CardPhotoQueueTest, EveryThankYouCardPrintsItsPhotoThroughTheRealPrintDialogInGerman)
{
    startQueue(PrintQueue::Offer::AnySize);
    if (IsSkipped())
        return;
    ASSERT_TRUE(wedding.db().exec(QStringLiteral("UPDATE GuestNames SET GLName = CASE GLName WHEN 'Abbott' THEN "
                                                 "'Müller-Lüdenscheidt' WHEN 'Baker' THEN 'Bäcker' ELSE GLName END")));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir files;
    const QString photo = QDir(files.path()).filePath(QStringLiteral("IMG_2041.jpg"));
    stationerytest::writePhonePhoto(photo);
    const qint64 thanks = stationerytest::storeThanksCard(wedding.db(), wedding.dinner, true);
    testsupport::RealPrintDialog dialogs;
    EXPECT_EQ(stationerytest::designThanksCard(thanks, QStringLiteral("Dinner"), photo, dialogs, false, false).pages, 1);

    auto window = open<frmStationery>();
    auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
    const auto found = list->findItems(stationerytest::ThanksEntry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    window->PrintStationery();
    QLocale::setDefault(before);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty()) << qPrintable(dialogs.messageTexts().join(QLatin1Char('|')));
    queue.sheetsWritten();
    const int cards = wedding.db()
                          .value(QStringLiteral("SELECT COUNT(*) FROM StationeryText WHERE StationeryID = :piece AND Print = -1 "
                                                "AND instr(Label, char(10)) > 0"),
                                 {{QStringLiteral(":piece"), thanks}})
                          .toInt();
    ASSERT_EQ(cards, 2) << "two of the four names take two lines";
    EXPECT_EQ(queue.sheetCount(), 2);
    EXPECT_EQ(queue.pictureCount(), 4);
    EXPECT_EQ(queue.text().count(QStringLiteral("Our day")), 4) << queue.text().toStdString();
    EXPECT_EQ(queue.text().count(QStringLiteral("Müller-Lüdenscheidt")), 1) << queue.text().toStdString();
    // The shipped card keeps its words, the caption under the photo too, off the paper's edge.
    EXPECT_EQ(stationerytest::wordsNearTheEdge(queue.words()).toStdString(), "");
}

} // namespace
