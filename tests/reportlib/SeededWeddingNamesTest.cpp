// A new wedding set up by the wizard names its couple in the guest list from the first day.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "events/frmSetup.h"
#include "platform/DialogSeam.h"
#include "platform/NullableDateTimeEdit.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SeededWeddingNames, TheGuestListOnPaperNamesTheBrideAndTheGroom)
{
    TestProgramFolder folder;
    platform::ScriptedDialogs dialogs;
    frmSetup wizard(nullptr, {});
    wizard.show();
    const auto box = [&wizard](const char* name) { return testsupport::control<QLineEdit>(wizard, QLatin1String(name)); };
    const auto click = [&wizard](int index) {
        testsupport::control<QPushButton>(wizard, QStringLiteral("cmdInitialize_%1").arg(index))->click();
    };
    click(2);
    box("txtBride_1")->setText(QStringLiteral("Ann"));
    box("txtBride_2")->setText(QStringLiteral("Smith"));
    box("txtGroom_1")->setText(QStringLiteral("Bob"));
    box("txtGroom_2")->setText(QStringLiteral("Jones"));
    static_cast<platform::NullableDateEdit*>(box("dtmDate"))->setDate(QDate::currentDate().addMonths(8));
    for (int page = 0; page < 3; ++page)
        click(2);
    click(3);
    ASSERT_EQ(wizard.outcome().status, frmSetup::Outcome::Status::Finished);
    EXPECT_TRUE(dialogs.messages.empty());

    auto db = folder.connect();
    const qint64 party = db->value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1")).toLongLong();
    auto report = cataloguerun::ran("Guest List - without notes", folder.databasePath(),
                                    {{QStringLiteral("Parties.PartyID ="), party}});
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guest-list.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const QString paper = pdftext::layoutText(pdf);
    // Each row: the formal names under "Guest", the head count, the casual names.
    for (const auto& [formal, casual] : {std::pair{"Miss Ann Smith", "Ann Smith"}, std::pair{"Mr. Bob Jones", "Bob Jones"}}) {
        const QString line = pdftext::lineWith(paper, QString::fromLatin1(formal));
        ASSERT_FALSE(line.isEmpty()) << formal << "\n" << qPrintable(paper);
        EXPECT_EQ(line.count(QString::fromLatin1(casual)), 2) << qPrintable(line);
    }
}

} // namespace
