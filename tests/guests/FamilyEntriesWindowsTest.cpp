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
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <functional>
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

// Four families filed under categories that read the same, "Work friends", stored with two blanks,
// a tab, an em space and plainly; two under one of blanks only. The families window's filter and
// Category box, the invitations and the RSVP windows' filters each offer "Work friends" once, which
// shows all four families, and no entry of blanks only beside "All".
TEST_P(FamilyEntriesWindows, CategoriesThatReadTheSameAreOneEntryFindingAllTheirFamilies)
{
    import();
    if (HasFatalFailure())
        return;
    const struct {
        const char* last;
        QString category;
    } filed[] = {{"Baker", QStringLiteral("Work  friends")}, {"Taylor", QStringLiteral("Work\tfriends")},
                 {"Quarry", QString::fromUtf16(u"work\u2003Friends")}, {"", QStringLiteral("Work friends")}};
    for (const auto& family : filed)
        ensure(db->exec(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID IN (SELECT GroupID FROM GuestNames "
                                       "WHERE coalesce(trim(GLName), '') = :l AND \"Type\" = 0)"),
                        {{QStringLiteral(":c"), family.category}, {QStringLiteral(":l"), QString::fromUtf8(family.last)}}));
    ensure(db->exec(QStringLiteral("UPDATE GroupIDs SET Category = char(12288) WHERE Category = '' AND GroupID IN "
                                   "(SELECT GroupID FROM GuestNames WHERE GLName = 'Smith' AND GTitle LIKE 'Dr.%')")));
    const QStringList workFriends = {QStringLiteral("Baker"), QStringLiteral("Nora"), QStringLiteral("Quarry, Niels"),
                                     QStringLiteral("Taylor, Jamie")};
    const auto entries = [](const QComboBox& combo) {
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        return shown;
    };
    const auto pick = [](QComboBox& combo, const QString& text) {
        const int index = combo.findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    };
    const auto offeredOnce = [&entries](const QComboBox& combo) {
        const QStringList shown = entries(combo);
        EXPECT_EQ(shown.count(QStringLiteral("Work friends")), 1) << qPrintable(combo.objectName() + QStringLiteral(": ") + shown.join(u'|'));
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const QString& t) { return t.simplified().compare(QStringLiteral("work friends"), Qt::CaseInsensitive) == 0; }),
                  1)
            << qPrintable(shown.join(u'|'));
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(u'\t') || text.contains(QChar(0x2003)) || text.contains(QStringLiteral("  "))) << qPrintable(text);
    };
    {
        auto guests = std::make_unique<frmGuests>();
        guests->setEventTypeID(1);
        guests->setEventID(static_cast<qint32>(eventId));
        guests->Load();
        guests->show();
        QComboBox& filter = *testsupport::control<QComboBox>(*guests, QStringLiteral("cboShowCtgry"));
        offeredOnce(filter);
        offeredOnce(*testsupport::control<QComboBox>(*guests, QStringLiteral("cboCategory")));
        pick(filter, QStringLiteral("Work friends"));
        EXPECT_EQ(texts(*testsupport::control<QListView>(*guests, QStringLiteral("lstPGuests"))->model()), workFriends);
    }
    {
        auto invite = open<frmInvite>();
        QComboBox& filter = *testsupport::control<QComboBox>(*invite, QStringLiteral("cboShow"));
        offeredOnce(filter);
        EXPECT_EQ(entries(filter).count(QString()), 0);
        pick(filter, QStringLiteral("Work friends"));
        invite->InviteAll();
        EXPECT_EQ(gridtest::rowCount(*testsupport::control<QTableView>(*invite, QStringLiteral("vsfInvite"))), workFriends.size());
    }
    {
        auto rsvps = open<frmRSVPs>();
        QComboBox& filter = *testsupport::control<QComboBox>(*rsvps, QStringLiteral("cboShowCtgry"));
        offeredOnce(filter);
        pick(filter, QStringLiteral("Work friends"));
        EXPECT_EQ(texts(*testsupport::control<QListWidget>(*rsvps, QStringLiteral("lstInvitees"))->model()), workFriends);
    }
    // Nothing the families hold was rewritten.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), QStringLiteral("Work\tfriends")}})
                  .toInt(),
              1);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

// Last names with marks above their capitals and below the line.
const char* const MarkedNames[] = {"\u00c5ngstr\u00f6m", "\u00c9vora", "\u00dcnal", "\u00c7ak\u0131r", "\u00c5ngel", "Gj\u00f8a"};

// The rows of `image` within `rect` holding ink: a pixel unlike the rect's background, taken at its
// right end where no text reaches.
int inkRows(const QImage& image, const QRect& rect)
{
    const int background = qGray(image.pixel(rect.right() - 1, rect.center().y()));
    int rows = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        bool ink = false;
        for (int x = rect.left(); x < rect.right() - 1 && !ink; ++x)
            ink = std::abs(qGray(image.pixel(x, y)) - background) > 60;
        rows += ink ? 1 : 0;
    }
    return rows;
}

// The rows of ink `text` takes in `font` drawn with room all round.
int inkRowsUnclipped(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, metrics.height() * 2), text);
    painter.end();
    return inkRows(image, image.rect());
}

// Each row of `view` whose `column` shows one of the marked names, as it shows on the screen: as
// many rows of ink as the text drawn unclipped takes, so no mark above a capital or below the line
// is cut off by its row or covered by its neighbour's. Returns how many rows were looked at.
int expectMarkedRowsWhole(QAbstractItemView& view, int column)
{
    view.selectionModel()->clearSelection();
    const QImage shot = view.viewport()->grab().toImage();
    int seen = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < view.model()->rowCount(parent); ++row) {
            const QModelIndex index = view.model()->index(row, column, parent);
            const QString text = index.data().toString();
            const bool marked = std::any_of(std::begin(MarkedNames), std::end(MarkedNames),
                                            [&](const char* name) { return text.contains(QString::fromUtf8(name)); });
            QRect rect = view.visualRect(index);
            // A person's or a family's picture before the text is no ink of the text.
            if (index.data(Qt::DecorationRole).isValid())
                rect.setLeft(rect.left() + std::max(view.iconSize().width(), view.style()->pixelMetric(QStyle::PM_SmallIconSize)) + 4);
            if (marked && !rect.isEmpty() && view.viewport()->rect().contains(rect)) {
                SCOPED_TRACE(qPrintable(view.objectName() + QStringLiteral(": ") + text));
                EXPECT_EQ(inkRows(shot, rect), inkRowsUnclipped(text, view.font())) << "row height " << rect.height();
                ++seen;
            }
            walk(view.model()->index(row, 0, parent));
        }
    };
    walk(QModelIndex());
    return seen;
}

// The lists and grids of families and guests show each row whole, accents on capitals included, at
// the default font and at a larger one a couple sets on their system, in a window of 1024 x 720.
TEST_P(FamilyEntriesWindows, EveryListShowsItsRowsWholeWithTheMarksOfCapitals)
{
    for (const char* last : MarkedNames)
        ensure(guests::addFamily(*db, {{}, {{}, QStringLiteral("Ida"), QString::fromUtf8(last), {}}, {}, {}, {}}).result);
    const QFont previousFont = QApplication::font();
    for (const int points : {0, 13}) {
        SCOPED_TRACE(points);
        if (points > 0) {
            QFont larger = previousFont;
            larger.setPointSize(points);
            QApplication::setFont(larger);
        }
        const int families = int(std::size(MarkedNames));
        {
            auto guests = std::make_unique<frmGuests>();
            guests->setEventTypeID(1);
            guests->setEventID(static_cast<qint32>(eventId));
            guests->Load();
            guests->resize(1024, 720);
            guests->show();
            EXPECT_EQ(expectMarkedRowsWhole(*testsupport::control<QListView>(*guests, QStringLiteral("lstPGuests")), 0), families);
        }
        {
            auto invite = open<frmInvite>();
            invite->InviteAll();
            EXPECT_EQ(expectMarkedRowsWhole(*testsupport::control<QTableView>(*invite, QStringLiteral("vsfInvite")),
                                            invitations::LastNameColumn),
                      families);
        }
        ensure(db->exec(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE PartyID = :p"), {{QStringLiteral(":p"), party}}));
        {
            auto rsvps = open<frmRSVPs>();
            EXPECT_EQ(expectMarkedRowsWhole(*testsupport::control<QListWidget>(*rsvps, QStringLiteral("lstInvitees")), 0), families);
        }
        {
            auto gifts = open<frmGifts>();
            EXPECT_EQ(expectMarkedRowsWhole(*testsupport::control<QListWidget>(*gifts, QStringLiteral("lstInvitees")), 0), families);
        }
        {
            auto seating = open<frmTablesAssign>();
            EXPECT_GE(expectMarkedRowsWhole(*testsupport::control<SeatingTree>(*seating, QStringLiteral("tvwGuests(0)")), 0),
                      families);
            seating->close();
        }
        QApplication::setFont(previousFont);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

INSTANTIATE_TEST_SUITE_P(Languages, FamilyEntriesWindows, ::testing::Values("en_US", "de_DE", "tr_TR"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
