// Every window that lists families names each family alike, as the families list does, in the order
// of the entries' text, and every grid and tree names a person with single blanks: on a wedding
// brought in by the import from an address-book file whose rows lack first names, with families
// added in the add dialog's way (one without a last name) and one written by another program with
// blanks other than spaces around its names.
#include "gifts/frmGifts.h"
#include "guests/DelimitedText.h"
#include "guests/FamilyWrites.h"
#include "guests/ImportRules.h"
#include "guests/ImportSplitting.h"
#include "guests/frmGuests.h"
#include "invitations/InviteRows.h"
#include "invitations/frmInvite.h"
#include "invitations/frmRSVPs.h"
#include "platform/DialogSeam.h"
#include "platform/GridTestSupport.h"
#include "seating/SeatingModel.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// As a couple exports it: two titles in one field, rows without a first name, one known by a
// casual name alone.
const char* const AddressBook = "Title,First Name,Last Name,Casual Name\n"
                                "Dr.,,Smith,\n"
                                "Dr. and Mrs.,,Smith,\n"
                                "Mr. and Dr.,,Smith,\n"
                                "Mr. and Mrs.,,Smith,\n"
                                "Mr. and Mrs.,John,Smith,\n"
                                ",,Baker,\n"
                                ",,Taylor,Jamie\n"
                                "Mrs.,,\u00c5ngstr\u00f6m,\n";

// The families list's entries, in the order of their text: the last name, then what follows its
// comma; a family without a last name among the others by its text.
const QStringList Entries = {QString::fromUtf8("\u00c5ngstr\u00f6m, Mrs."),
                             QStringLiteral("Baker"),
                             QStringLiteral("Nora"),
                             QStringLiteral("Quarry, Niels"),
                             QStringLiteral("Smith, Ann"),
                             QStringLiteral("Smith, Dr."),
                             QStringLiteral("Smith, Dr. and Mrs. Smith"),
                             QStringLiteral("Smith, John and Mrs. Smith"),
                             QStringLiteral("Smith, Mr. and Dr. Smith"),
                             QStringLiteral("Smith, Mr. and Mrs. Smith"),
                             QStringLiteral("Taylor, Jamie")};

// Each family's persons as grids and trees name them, in the families list's order: the "Guest Of"
// companion of a person without a title with one blank, as every name.
const QStringList Persons = {QString::fromUtf8("Mrs. \u00c5ngstr\u00f6m|Guest Of Mrs. \u00c5ngstr\u00f6m"),
                             QStringLiteral("Baker"),
                             QStringLiteral("Nora|Guest Of Nora"),
                             QStringLiteral("Niels Quarry"),
                             QStringLiteral("Ann Smith|Guest Of Ann Smith"),
                             QStringLiteral("Dr. Smith"),
                             QStringLiteral("Dr. Smith|Mrs. Smith"),
                             QStringLiteral("Mr. John Smith|Mrs. Smith"),
                             QStringLiteral("Mr. Smith|Dr. Smith"),
                             QStringLiteral("Mr. Smith|Mrs. Smith"),
                             QStringLiteral("Jamie Taylor")};

class FamilyEntriesWindows : public ::testing::TestWithParam<const char*> {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    QLocale previousLocale;
    qint64 eventId = 0;
    qint64 party = 0;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        ensure(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'W')")));
        eventId = db->lastInsertId();
        host.eventId = eventId;
        ensure(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)"),
                        {{QStringLiteral(":e"), eventId}}));
        party = db->lastInsertId();
        host.currentParty = QStringLiteral("Reception");
        ensure(db->exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, 1, 'Table 01', 8)"),
                        {{QStringLiteral(":p"), party}}));
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    static void ensure(const DbResult& result) { ASSERT_TRUE(result) << qPrintable(result.message()); }

    // The import's steps: load, name the columns, split the two-title cells (Yes to its question).
    void import()
    {
        const guests::DelimitedParse parsed = guests::parseDelimited(QString::fromUtf8(AddressBook), QStringLiteral(","));
        ASSERT_EQ(parsed.failure, guests::TextFailure::None);
        guests::ImportGrid grid;
        grid.load(parsed.rows);
        guests::SplitFlags flags;
        const QStringList columns = {QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                                     QStringLiteral("Casual Name")};
        for (const int column : {3, 1, 2, 4}) {
            grid.setCell(guests::MappingRow, column, columns[column - 1]);
            guests::splitCouples(grid, flags, guests::FirstRow::ColumnNames, guests::MappingRow, column,
                                 [](guests::SplitQuestion) { return true; });
        }
        const guests::ImportOutcome outcome =
            guests::importMappedRows(*db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
        ASSERT_EQ(outcome.status, guests::ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
        // As the add dialog writes them: a first name alone and without a title, each with its
        // "Guest Of" placeholder ("Guest Of  Nora" as stored).
        for (const auto& [first, last] : {std::pair{"Nora", ""}, std::pair{"Ann", "Smith"}})
            ensure(guests::addFamily(*db, {{}, {{}, QString::fromLatin1(first), QString::fromLatin1(last), {}}, {}, {}, {}}).result);
        // As another program writes names, blanks other than spaces around them.
        ensure(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('')")));
        ensure(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, GSuffix, GCName) "
                                       "VALUES (:g, 0, '', :first, :last, '', '')"),
                        {{QStringLiteral(":g"), db->lastInsertId()}, {QStringLiteral(":first"), QStringLiteral("\tNiels\u3000")},
                         {QStringLiteral(":last"), QStringLiteral("\u00A0Quarry\t")}}));
    }

    template <typename Window>
    std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>();
        window->setEventID(static_cast<qint32>(eventId));
        window->Load();
        window->resize(1024, 720);
        window->show();
        return window;
    }

    static QStringList texts(const QAbstractItemModel& model)
    {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString();
        return shown;
    }
};

TEST_P(FamilyEntriesWindows, EveryListNamesAFamilyAsTheFamiliesListAndEveryGridAPersonWithSingleBlanks)
{
    import();
    if (HasFatalFailure())
        return;

    {
        auto guests = std::make_unique<frmGuests>();
        guests->setEventTypeID(1);
        guests->setEventID(static_cast<qint32>(eventId));
        guests->Load();
        guests->show();
        EXPECT_EQ(texts(*testsupport::control<QListView>(*guests, QStringLiteral("lstPGuests"))->model()), Entries);
    }

    // The invitations window: every person invited, each family's row naming its persons.
    {
        auto invite = open<frmInvite>();
        invite->InviteAll();
        QTableView& grid = *testsupport::control<QTableView>(*invite, QStringLiteral("vsfInvite"));
        QStringList rows;
        for (int r = 0; r < gridtest::rowCount(grid); ++r) {
            QStringList persons;
            for (int c = invitations::FirstPersonColumn; c < grid.model()->columnCount(); ++c)
                if (const QString name = gridtest::cell(grid, r, c).data().toString(); !name.isEmpty())
                    persons << name;
            rows << persons.join(u'|');
        }
        rows.sort();
        QStringList expected = Persons;
        expected.sort();
        EXPECT_EQ(rows, expected);
    }
    ensure(db->exec(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE PartyID = :p"), {{QStringLiteral(":p"), party}}));

    // The RSVP window's list, and each family's persons in its grid under "Guest's name".
    {
        auto rsvps = open<frmRSVPs>();
        QListWidget& list = *testsupport::control<QListWidget>(*rsvps, QStringLiteral("lstInvitees"));
        EXPECT_EQ(texts(*list.model()), Entries);
        QTableWidget& grid = *testsupport::control<QTableWidget>(*rsvps, QStringLiteral("vsfRSVPDetail"));
        QStringList persons;
        for (int i = 0; i < list.count(); ++i) {
            list.setCurrentRow(i);
            QStringList names;
            for (int r = 0; r < grid.rowCount(); ++r)
                names << grid.item(r, 2)->text();
            persons << names.join(u'|');
        }
        EXPECT_EQ(persons, Persons);
        // The caption of the last family, Jamie's, names Jamie too.
        EXPECT_EQ(testsupport::control<QLabel>(*rsvps, QStringLiteral("lblInvitees"))->text(), QStringLiteral("Jamie Taylor"));
        list.setCurrentRow(int(Entries.indexOf(QStringLiteral("Nora"))));
        EXPECT_EQ(testsupport::control<QLabel>(*rsvps, QStringLiteral("lblInvitees"))->text(), QStringLiteral("Nora and Guest Of Nora"));
    }

    {
        auto gifts = open<frmGifts>();
        QListWidget& list = *testsupport::control<QListWidget>(*gifts, QStringLiteral("lstInvitees"));
        EXPECT_EQ(texts(*list.model()), Entries);
        list.setCurrentRow(list.count() - 1);
        EXPECT_EQ(testsupport::control<QLabel>(*gifts, QStringLiteral("lblInvitees"))->text(), QStringLiteral("Jamie Taylor"));
    }

    // The seating: every family waits unseated under its entry; a seat shows its guest's name.
    {
        ensure(db->exec(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 1 WHERE PartyID = :p AND GuestID = "
                                       "(SELECT GuestID FROM GuestNames WHERE GCName = 'Jamie')"),
                        {{QStringLiteral(":p"), party}}));
        auto seating = open<frmTablesAssign>();
        const SeatingTree& waiting = *testsupport::control<SeatingTree>(*seating, QStringLiteral("tvwGuests(0)"));
        const QModelIndex root = waiting.root();
        QStringList families;
        QStringList persons;
        for (int i = 0; i < waiting.childCount(root); ++i) {
            const QModelIndex family = waiting.model()->index(i, 0, root);
            families << family.data().toString();
            QStringList names;
            for (int j = 0; j < waiting.childCount(family); ++j)
                names << waiting.model()->index(j, 0, family).data().toString();
            persons << names.join(u'|');
        }
        EXPECT_EQ(families, Entries.mid(0, Entries.size() - 1));
        EXPECT_EQ(persons, Persons.mid(0, Persons.size() - 1));
        const SeatingTree& seated = *testsupport::control<SeatingTree>(*seating, QStringLiteral("tvwGuests(1)"));
        EXPECT_EQ(seated.node(seating::seatKey(1, 1)).data().toString(), QStringLiteral("01:Jamie Taylor"));
        seating->close();
    }
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

INSTANTIATE_TEST_SUITE_P(Languages, FamilyEntriesWindows, ::testing::Values("en_US", "de_DE", "tr_TR"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
