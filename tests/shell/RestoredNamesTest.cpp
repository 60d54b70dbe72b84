// A backup written by an earlier build, restored through the Backup and Restore window of the running
// program: its names are composed by today's rules before anything prints them, without a restart. A
// failure of that leaves the restored file whole and is said.
#include "names/StoredNames.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "shell/BackupRestore.h"
#include "shell/MainWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

const QString Restored = QStringLiteral("Your data has been succesfully restored!");

class RestoredNames : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        offerAll();
        // The real Backup and Restore window, told to the main window as the program tells it.
        shell::unregisterChildWindow(QStringLiteral("frmBackupAndRestore"));
        shell::registerBuiltInChildWindows();
        seedNewWedding();
        // As the earlier build left the file: a first name pasted with a no-break space, the names
        // composed by its rules, no mark.
        exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Janet' || char(160) WHERE GFName = 'Jane'"));
        exec(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'Janet and ', FormalLabel = 'Miss and '"));
        exec(QStringLiteral("UPDATE GroupIDs SET Label = 'Janet and '"));
        exec(QStringLiteral("PRAGMA user_version = 0"));
        ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
        backupNames = storedNames(backup);
        // Changed since: the program of today opens its own file, which the restore replaces.
        exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Jane' WHERE GFName = 'Janet' || char(160)"));
        db.reset();
    }

    void exec(const QString& sql) { ASSERT_TRUE(db->exec(sql)) << qPrintable(sql); }

    // Every composed and typed name the file stores, with its mark.
    static QString storedNames(const QString& path)
    {
        const CDBConnection file(path, DbOpenMode::ReadOnly);
        return file.value(QStringLiteral("SELECT (SELECT group_concat(GFName || '/' || GLName, '|') FROM GuestNames) || '#' || "
                                         "(SELECT group_concat(Label, '|') FROM GroupIDs) || '#' || "
                                         "(SELECT group_concat(CasualLabel || '/' || FormalLabel, '|') FROM PartyDetails)"))
                   .toString()
            + u'#' + file.value(QStringLiteral("PRAGMA user_version")).toString();
    }

    // Restores the backup through the window the page bar opens.
    void restoreInTheWindow()
    {
        window->ClickSlider(QStringLiteral("btnBackupAndRestore"));
        QWidget* page = window->activeChild();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->objectName(), QStringLiteral("frmBackupAndRestore"));
        page->findChild<QRadioButton*>(QStringLiteral("optBackupAndRestore(1)"))->click();
        page->findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(backup);
        page->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    }

    // The guest list as it prints, read off the PDF.
    QString guestListOnPaper()
    {
        auto report = cataloguerun::ran("Guest List - without notes", folder.databasePath());
        if (!report)
            return QStringLiteral("no report");
        const QString pdf = pdfDir.filePath(QStringLiteral("guest-list.pdf"));
        const QString failure = report->writePdf(pdf);
        return failure.isEmpty() ? pdftext::layoutText(pdf) : failure;
    }

    QTemporaryDir pdfDir;
    QString backup = folder.filePath(QStringLiteral("earlier build.bak"));
    QString backupNames;
};

} // namespace

TEST_F(RestoredNames, ABackupOfAnEarlierBuildPrintsItsNamesComposedAnewWithoutARestart)
{
    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    ASSERT_TRUE(backupNames.contains(QStringLiteral("Janet and "))) << qPrintable(backupNames);
    restoreInTheWindow();
    EXPECT_EQ(dialogs.lastText(), Restored);
    EXPECT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.lastText());

    const QString paper = guestListOnPaper();
    EXPECT_FALSE(pdftext::lineWith(paper, QStringLiteral("Janet Smith")).isEmpty()) << qPrintable(paper);
    EXPECT_FALSE(pdftext::lineWith(paper, QStringLiteral("John Jones")).isEmpty()) << qPrintable(paper);
    for (const char* old : {"Janet and", "Miss and"})
        EXPECT_TRUE(pdftext::lineWith(paper, QString::fromLatin1(old)).isEmpty()) << old << "\n" << qPrintable(paper);
    const QString stored = storedNames(folder.databasePath());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Janet/Smith|"))) << qPrintable(stored);
    EXPECT_TRUE(stored.endsWith(QStringLiteral("#%1").arg(names::ComposedNamesVersion))) << qPrintable(stored);
}

TEST_F(RestoredNames, AFailureOfTheRecompositionAfterARestoreLeavesTheRestoredFileWholeAndIsSaid)
{
    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    // The disk gives out at the last step, the name rows of the printed pieces.
    shell::mainWindowHooks().recomposeStep = [](names::RecomposeStep done) {
        return done == names::RecomposeStep::NameRows ? DbResult::failure(QStringLiteral("disk I/O error")) : DbResult{};
    };
    restoreInTheWindow();
    ASSERT_EQ(dialogs.messages.size(), 2u) << qPrintable(dialogs.lastText());
    EXPECT_EQ(dialogs.messages.front().text,
              QStringLiteral("The names of your family and friends could not be brought up to date. They are shown as they "
                             "were stored, and the program tries again when the wedding is next opened.\ndisk I/O error"));
    EXPECT_EQ(dialogs.messages.front().icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.lastText(), Restored);
    EXPECT_EQ(storedNames(folder.databasePath()), backupNames);
    {
        const CDBConnection file(folder.databasePath(), DbOpenMode::ReadOnly);
        EXPECT_EQ(file.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The next opening brings them up to date.
    shell::mainWindowHooks().recomposeStep = {};
    window.reset();
    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    EXPECT_FALSE(pdftext::lineWith(guestListOnPaper(), QStringLiteral("Janet Smith")).isEmpty());
}

// A backup of the build before this one's names (its mark one lower): the persons' names as another
// program wrote them, a title, a first and a last name with blanks of every kind at their ends and
// inside. Restored through the window, the file is composed again, and every report that names a
// person prints the names with single blanks.
TEST_F(RestoredNames, TheReportsNamingPersonsPrintABackupOfTheBuildBeforeSingleBlanked)
{
    db = folder.connect();
    const qint64 party = db->value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1")).toLongLong();
    ASSERT_NE(party, 0);
    exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (%1, 'Filet Mignon')").arg(party));
    exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (%1, 1, '1', 8)").arg(party));
    exec(QStringLiteral("UPDATE Invitees SET Attending = -1, TableID = 1, Seat = GuestID, "
                        "MenuID = (SELECT MenuID FROM Menu) WHERE PartyID = %1").arg(party));
    const QString blanks = QStringLiteral("' ' || char(160) || char(9) || char(12288)");
    exec(QStringLiteral("UPDATE GuestNames SET GTitle = %1 || 'Ms.' || %1, GFName = %1 || 'Jane' || char(12288) || 'Ann' || %1, "
                        "GLName = %1 || 'Smith' || char(9) || char(160) || 'Carter' || %1 WHERE GFName = 'Jane'")
             .arg(blanks));
    exec(QStringLiteral("UPDATE GuestNames SET GFName = 'John' || char(9) || char(9) || 'Paul', GSuffix = %1 || 'Jr.' || %1 "
                        "WHERE GFName = 'John'")
             .arg(blanks));
    exec(QStringLiteral("PRAGMA user_version = %1").arg(names::ComposedNamesVersion - 1));
    backup = folder.filePath(QStringLiteral("build before.bak"));
    ASSERT_TRUE(shell::writeBackup(backup, folder.databasePath()));
    exec(QStringLiteral("PRAGMA user_version = %1").arg(names::ComposedNamesVersion));
    db.reset();

    ASSERT_TRUE(makeWindow().loadMainWindow()) << qPrintable(dialogs.lastText());
    restoreInTheWindow();
    EXPECT_EQ(dialogs.lastText(), Restored);
    EXPECT_EQ(dialogs.messages.size(), 1u) << qPrintable(dialogs.lastText());
    {
        const CDBConnection file(folder.databasePath(), DbOpenMode::ReadOnly);
        EXPECT_EQ(file.value(QStringLiteral("PRAGMA user_version")).toInt(), names::ComposedNamesVersion);
        EXPECT_EQ(file.value(QStringLiteral("SELECT group_concat(GTitle || '|' || GFName || '|' || GLName || '|' || GSuffix, '/') "
                                            "FROM GuestNames WHERE GLName LIKE '%Smith%' OR GFName LIKE 'John%'"))
                      .toString(),
                  QStringLiteral("Ms.|Jane\u3000Ann|Smith\t\u00a0Carter|/|John\t\tPaul|Jones|Jr."));
    }
    const struct {
        const char* report;
        bool wholeWedding;
    } reports[] = {{"Guest Party Attendance", true}, {"Table Assignments By Table", false}, {"Table Assignments By Guest", false},
                   {"Guest Menu Selections", false}, {"RSVPs - Detailed", false}, {"Wedding Party", true},
                   // The families' names as the restore composed and stored them.
                   {"RSVPs - One-line", false}, {"Guest List - without notes", false}};
    for (const auto& c : reports) {
        SCOPED_TRACE(c.report);
        auto report = cataloguerun::ran(c.report, folder.databasePath(),
                                        c.wholeWedding ? QList<reportlib::contract::Condition>()
                                                       : QList<reportlib::contract::Condition>{{QStringLiteral("Parties.PartyID ="), party}});
        ASSERT_NE(report, nullptr);
        const QString pdf = pdfDir.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const QString paper = pdftext::layoutText(pdf);
        for (const char* name : {"Ms. Jane Ann Smith Carter", "John Paul Jones Jr."})
            EXPECT_FALSE(pdftext::lineWith(paper, QString::fromLatin1(name)).isEmpty()) << name << "\n" << qPrintable(paper);
        EXPECT_FALSE(paper.contains(QChar(0x3000)) || paper.contains(QChar(0x00A0)) || paper.contains(u'\t')) << qPrintable(paper);
    }
}
