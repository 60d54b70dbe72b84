// Names, places, shops and makers in the order their reader looks them up, wherever a list, a pick
// list, a report or a merged copy shows them: one wedding whose every such text is one of
// twenty-three names, accented and plain, some beginning others, some alike but for a blank or an
// apostrophe.
//
// ctest runs the tests with LC_ALL=C.UTF-8. The C locale names no language, so the lists' collator
// (platform::listCollator) and the database's LOCALE collation are English's there: the order below
// is an English reader's, accents and capitals only breaking ties.
#include "budget/frmWedPros.h"
#include "checklists/CheckListEdits.h"
#include "gifts/GiftRules.h"
#include "gifts/RegistryRules.h"
#include "gifts/frmGiftStores.h"
#include "guests/GuestRules.h"
#include "invitations/InviteRows.h"
#include "invitations/RsvpRules.h"
#include "invitations/frmInvite.h"
#include "labels/frmLabels.h"
#include "labels/PieceRules.h"
#include "platform/Collation.h"
#include "platform/DialogSeam.h"
#include "reportlib/CatalogueRun.h"
#include "rtf/GuestMerge.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfWriter.h"
#include "stationery/StationeryListRules.h"
#include "support/DbCheck.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace reportlib;

namespace {

// A name that begins another goes first: "Smith" before "Smithers", wherever the name is shown
// alone or as "last name, first name". Blanks and punctuation count only between names alike in
// their letters: "O'Brien" beside "Obrien", "de la Cruz" beside "DeLaCruz", "Smith-Jones" read as
// "SmithJones".
const QStringList readersOrder = {
    QStringLiteral("Aberg"),   QStringLiteral("Åberg"),    QStringLiteral("Celik"),       QStringLiteral("Çelik"),
    QStringLiteral("de la Cruz"), QStringLiteral("DeLaCruz"), QStringLiteral("De Luca"),   QStringLiteral("Łukasz"),
    QStringLiteral("Lund"),    QStringLiteral("Øberg"),    QStringLiteral("O'Brien"),     QStringLiteral("Obrien"),
    QStringLiteral("Ólafsdóttir"), QStringLiteral("Ólafsdóttir-Straßer"), QStringLiteral("Olsen"), QStringLiteral("O'Neil"),
    QStringLiteral("Smith"),   QStringLiteral("Smithers"), QStringLiteral("Smith-Jones"), QStringLiteral("Strasse"),
    QStringLiteral("Straße"),  QStringLiteral("Zimmer"),   QStringLiteral("Zúñiga"),
};

// The directory's letter bands, each with the names under it.
const QString readersBands = QStringLiteral("A: Aberg Åberg / C: Celik Çelik / D: de la Cruz DeLaCruz De Luca / L: Łukasz Lund / "
                                            "O: Øberg O'Brien Obrien Ólafsdóttir Ólafsdóttir-Straßer Olsen O'Neil / "
                                            "S: Smith Smithers Smith-Jones Strasse Straße / Z: Zimmer Zúñiga");

// The wedding's names in the order the texts show them, each whole ("Smith-Jones" is not a
// "Smith"); a text showing none of them (a seeded value, a heading) is passed over.
QString wordsIn(const QStringList& texts)
{
    static const QRegularExpression names = [] {
        QStringList longestFirst = readersOrder;
        std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (QString& name : longestFirst)
            name = QRegularExpression::escape(name);
        return QRegularExpression(QStringLiteral("(?<!\\p{L})(%1)(?!\\p{L})").arg(longestFirst.join(QLatin1Char('|'))),
                                  QRegularExpression::UseUnicodePropertiesOption);
    }();
    QStringList found;
    for (const QString& text : texts)
        for (auto match = names.globalMatch(text); match.hasNext();)
            found << match.next().captured(1);
    return found.join(QStringLiteral(" / "));
}

using testsupport::check;

// The text each row of a read shows; a read that failed fails the case.
template <typename Read, typename Text>
QStringList textsOf(const Read& read, Text text)
{
    EXPECT_TRUE(read.result) << qPrintable(read.result.message());
    QStringList texts;
    for (const auto& row : read.rows)
        texts << text(row);
    return texts;
}

// The wedding: event 1 with its "Reception", and for each word, stored from the last to the first:
// a family "Ann <word>" of that category and city, invited, attending, with a role and a gift
// bought at the store of that name, on the party's label, envelope and ticked stationery rows; a
// party, a professional's city, a store, a registry item's maker and a label maker of that name.
class ReadingOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Ann & Ben')"));
        event = db->lastInsertId();
        host.eventId = event;
        exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)"), {{QStringLiteral(":e"), event}});
        party = db->lastInsertId();
        labelSetup = insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"));
        envelope = insert(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"));
        stationery = insert(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, MultiplePerPage) VALUES (:p, 1, -1)"));
        exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (:e, 'Flowers', -1)"), {{QStringLiteral(":e"), event}});
        category = db->lastInsertId();
        exec(QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (:e, 'Kitchen')"), {{QStringLiteral(":e"), event}});
        registryCategory = db->lastInsertId();
        for (auto word = readersOrder.crbegin(); word != readersOrder.crend(); ++word)
            addWord(*word);
    }

    void exec(const QString& sql, const SqlParams& params = {}) { check(db->exec(sql, params)); }
    qint64 insert(const QString& sql)
    {
        exec(sql, {{QStringLiteral(":p"), party}});
        return db->lastInsertId();
    }

    void addWord(const QString& word)
    {
        const SqlParams w{{QStringLiteral(":w"), word}, {QStringLiteral(":label"), QStringLiteral("Ann ") + word},
                          {QStringLiteral(":e"), event}, {QStringLiteral(":p"), party}};
        const auto with = [&w](std::initializer_list<std::pair<QString, QVariant>> more) {
            SqlParams all = w;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };
        exec(QStringLiteral("INSERT INTO GroupIDs (Category, City, Label) VALUES (:w, :w, :label)"), w);
        const qint64 family = db->lastInsertId();
        exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:f, 0, 'Ann', :w)"),
             with({{QStringLiteral(":f"), family}}));
        const qint64 guest = db->lastInsertId();
        exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel, GStore, GDescription) "
                            "VALUES (:p, :f, :label, :label, :w, 'Vase')"),
             with({{QStringLiteral(":f"), family}}));
        const qint64 partyGroup = db->lastInsertId();
        exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, -1, -1)"),
             with({{QStringLiteral(":g"), guest}}));
        exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, 'Usher')"), with({{QStringLiteral(":g"), guest}}));
        const std::pair<const char*, qint64> pieces[] = {
            {"LabelText (LabelSetupID", labelSetup}, {"EnvelopeText (EnvelopeID", envelope}, {"StationeryText (StationeryID", stationery}};
        for (const auto& [table, id] : pieces)
            exec(QStringLiteral("INSERT INTO %1, PartyGroupID, GuestID, Lookup, Label, Print) VALUES (:id, :pg, :g, :lookup, :label, -1)")
                     .arg(QLatin1String(table)),
                 with({{QStringLiteral(":id"), id}, {QStringLiteral(":pg"), partyGroup}, {QStringLiteral(":g"), QString::number(guest)},
                       {QStringLiteral(":lookup"), word + QStringLiteral(", Ann")}}));
        exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :w)"), w);
        exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, City) VALUES (:c, 2, :label, :w)"),
             with({{QStringLiteral(":c"), category}}));
        exec(QStringLiteral("INSERT INTO Stores (Store, City) VALUES (:w, :w)"), w);
        exec(QStringLiteral("INSERT INTO Registry (CategoryID, Item, Manufacturer) VALUES (:c, :label, :w)"),
             with({{QStringLiteral(":c"), registryCategory}}));
        exec(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES (:w)"), w);
    }

    // A report of the catalogue run on the wedding under the sort chosen: the texts `control` printed.
    QStringList printed(const char* entry, const char* control, const QString& sort = {})
    {
        auto report = cataloguerun::ran(entry, folder.databasePath(), {}, sort.isEmpty() ? QVariant() : QVariant(QStringList{sort}));
        return report ? cataloguerun::texts(*report, QString::fromLatin1(control)) : QStringList{QStringLiteral("no report")};
    }

    // The directory's letter bands as printed: each band once, with the cards under it.
    QString printedBands()
    {
        auto report = cataloguerun::ran("Family And Friends", folder.databasePath());
        if (!report)
            return QStringLiteral("no report");
        QStringList bands;
        QString band;
        for (const Page& page : report->pageModel().pages)
            for (const PageItem& item : page.items) {
                if (item.control == QLatin1String("txtNameChar") && item.text != band) {
                    band = item.text;
                    bands << band + QLatin1Char(':');
                } else if (item.control == QLatin1String("txtLabel") && !bands.isEmpty()) {
                    bands.last() += QLatin1Char(' ') + wordsIn({item.text});
                }
            }
        return bands.join(QStringLiteral(" / "));
    }

    // Every text the report printed, page by page, in the order it printed them.
    static QStringList everyText(const std::unique_ptr<ReportBase>& report)
    {
        if (!report)
            return {QStringLiteral("no report")};
        QStringList texts;
        for (const Page& page : report->pageModel().pages)
            for (const PageItem& item : page.items)
                texts << (item.document ? item.document->toPlainText() : item.text);
        return texts;
    }

    // The ticked stationery merged by the sheet report, one card a name, two across.
    QStringList mergedOnSheets()
    {
        rtf::Document document;
        QTextCursor cursor(document.body.get());
        cursor.insertText(QStringLiteral("Card for "));
        rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
        return everyText(cataloguerun::ranWith(
            "Stationery", {{"ConnectionString", folder.databasePath()}, {"StationeryID", stationery}, {"EventID", event},
                           {"Text", rtf::writeStored(document)}, {"MultiplePerPage", true}, {"PaperWidth", 12240.0},
                           {"PaperHeight", 15840.0}, {"TopMargin", 720.0}, {"LeftMargin", 360.0}, {"NumberAcross", 2},
                           {"NumberDown", 5}, {"LabelWidth", 5040.0}, {"LabelHeight", 2880.0}, {"HPitch", 5760.0},
                           {"VPitch", 2880.0}}));
    }

    // The entries of the combo box `box` of a window as it opens on the wedding.
    template <typename Window>
    QStringList boxOf(const char* box)
    {
        Window window;
        if constexpr (requires { window.setEventID(1); })
            window.setEventID(static_cast<qint32>(event));
        window.Load();
        window.resize(1024, 720);
        window.show();
        QStringList entries;
        if (auto* combo = testsupport::control<QComboBox>(window, QString::fromLatin1(box)))
            for (int i = 0; i < combo->count(); ++i)
                entries << combo->itemText(i);
        return entries;
    }

    TestProgramFolder folder;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<CDBConnection> db;
    qint64 event = 0;
    qint64 party = 0;
    qint64 labelSetup = 0;
    qint64 envelope = 0;
    qint64 stationery = 0;
    qint64 category = 0;
    qint64 registryCategory = 0;
};

TEST_F(ReadingOrder, everyListPickListReportAndMergedCopyShowsTheReadersOrder)
{
    const auto name = [](const auto& row) { return row.name; };
    const auto same = [](const QString& text) { return text; };
    const std::pair<const char*, std::function<QStringList()>> cases[] = {
        // Windows' lists and pick lists, as their rules fill them.
        {"the families window's list", [&] {
             const guests::GuestList list = guests::FillGuestList(*db, guests::AllCategories);
             EXPECT_TRUE(list.result) << qPrintable(list.result.message());
             QStringList texts;
             for (const guests::GuestListEntry& entry : list.entries)
                 texts << entry.text;
             return texts;
         }},
        {"the families window's Category box", [&] { return guests::categoryChoices(*db).values; }},
        {"the families window's City box", [&] { return guests::citiesInUse(*db).values; }},
        {"the add-family Last Name box", [&] { return guests::lastNamesInUse(*db).values; }},
        {"the invite window's Show Guest Category box", [&] { return boxOf<frmInvite>("cboShow"); }},
        {"the invite grid", [&] {
             return textsOf(invitations::loadInviteRows(*db, party, invitations::allFamiliesAndFriends()), [](const auto& r) { return r.lastName; });
         }},
        {"the RSVP list", [&] { return textsOf(invitations::partyInvitees(*db, party, invitations::FamilyFilter::all()), [](const auto& e) { return e.text; }); }},
        {"the invite window's party box", [&] { return textsOf(invitations::partyChoices(*db, event), name); }},
        {"the gifts window's party box", [&] { return textsOf(gifts::eventParties(*db, event), name); }},
        {"the gifts window's family list", [&] { return textsOf(gifts::partyFamilies(*db, party), [](const auto& f) { return f.label; }); }},
        {"the labels window's party box", [&] { return textsOf(labels::eventParties(*db, event), name); }},
        {"the checklist's Assigned To list", [&] { return textsOf(checklists::assigneeNames(*db, event), same); }},
        {"the professionals window's City list", [&] { return boxOf<frmWedPros>("cboSPInfo(0)"); }},
        {"the gift stores window's City list", [&] { return boxOf<frmGiftStores>("cboInfo(0)"); }},
        {"the gift-store pick lists", [&] { return textsOf(gifts::storeNames(*db), name); }},
        {"the gift-maker pick lists", [&] { return textsOf(gifts::registryManufacturers(*db), same); }},
        {"the labels window's maker box", [&] { return boxOf<frmLabels>("cboLabelSetup"); }},
        {"the labels window", [&] { return textsOf(labels::nameRows(*db, labels::labelTables(), labelSetup), [](const auto& r) { return r.lookup; }); }},
        {"the envelopes window", [&] { return textsOf(labels::nameRows(*db, labels::envelopeTables(), envelope), [](const auto& r) { return r.lookup; }); }},
        {"the Mail Merge grid", [&] { return textsOf(stationery::pieceNames(*db, stationery, party, false), [](const auto& r) { return r.lookup; }); }},
        // Merged copies, one per ticked name, on both ways to print.
        {"the print preview's merged copies", [&] { return textsOf(rtf::tickedNames(*db, stationery), [](const auto& r) { return r.label; }); }},
        {"the sheet report's merged copies", [&] { return mergedOnSheets(); }},
        {"the printed labels", [&] { return everyText(cataloguerun::ranLabels(folder.databasePath(), false, labelSetup)); }},
        {"the printed envelopes", [&] { return everyText(cataloguerun::ranLabels(folder.databasePath(), true, envelope)); }},
        // Reports.
        {"Family And Friends", [&] { return printed("Family And Friends", "txtLabel"); }},
        {"Gifts by Guests", [&] { return printed("Gifts by Guests", "txtGroup"); }},
        {"Gifts by Party", [&] { return printed("Gifts by Party", "txtPartyDetails_Address"); }},
        {"Guest List - with notes by last name", [&] { return printed("Guest List - with notes", "txtGAddress", QStringLiteral("GuestNames.GLName")); }},
        {"Guest List - with notes by category", [&] { return printed("Guest List - with notes", "txtGAddress", QStringLiteral("GroupIDs.Category")); }},
        {"Gifts by Store by party", [&] { return printed("Gifts by Store", "txtStore", QStringLiteral("Parties.PartyName")); }},
    };
    // The order expected is an English reader's: the lists' collation is English's under ctest's locale.
    ASSERT_EQ(platform::listCollator().locale().language(), QLocale::English) << qPrintable(QLocale().name());
    const QString expected = readersOrder.join(QStringLiteral(" / "));
    for (const auto& [where, read] : cases) {
        SCOPED_TRACE(where);
        EXPECT_EQ(wordsIn(read()).toStdString(), expected.toStdString());
    }
    SCOPED_TRACE("Family And Friends' letter bands");
    EXPECT_EQ(printedBands().toStdString(), readersBands.toStdString());
}

} // namespace
