#include "invitations/InvitationRules.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "support/PlainSqlite.h"
#include "weddinggen/WeddingGen.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"
#include <map>
#include <memory>
#include <vector>

namespace {

const int Families = benchsupport::sized(5000, 200);

// The generated wedding of 5,000 families in a copy of the shipped database, made once for all benchmarks.
struct Wedding {
    QTemporaryDir dir;
    std::unique_ptr<CDBConnection> db;
    qint64 eventId = 0;
    std::vector<qint64> groupIds;
    qint64 partyId = 0;         // the party with the most invited families
    qint64 familyLabels = 0;    // a label piece of that party, one row per family
    qint64 personLabels = 0;    // and one with a row per person

    QString path = dir.filePath(QStringLiteral("wedding.mdb"));

    Wedding()
    {
        QString pristine = qEnvironmentVariable("ORV_PRISTINE_DB");
        if (pristine.isEmpty())
            pristine = QStringLiteral(ORV_PRISTINE_DB_DEFAULT);
        if (!QFile::copy(pristine, path))
            qFatal("cannot copy %s", qPrintable(pristine));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_unique<CDBConnection>(path);
        fill();
    }

    void fill()
    {
        weddinggen::Options options;
        options.families = Families;
        const DbResult generated = weddinggen::generate(*db, options);
        if (!generated)
            qFatal("cannot generate the wedding: %s", qPrintable(generated.message()));
        // The program writes an emptied name as empty text, never as Null; the generator leaves
        // unused name parts Null, which the composer rightly refuses.
        const DbResult emptied = db->exec(QStringLiteral(
            "UPDATE GuestNames SET GTitle = coalesce(GTitle, ''), GFName = coalesce(GFName, ''), "
            "GLName = coalesce(GLName, ''), GCName = coalesce(GCName, ''), GSuffix = coalesce(GSuffix, '')"));
        if (!emptied)
            qFatal("cannot empty the names: %s", qPrintable(emptied.message()));
        eventId = db->value(QStringLiteral("SELECT EventID FROM Events WHERE EventTypeID = 1")).toLongLong();
        db->forEachRow(QStringLiteral("SELECT GroupID FROM GroupIDs ORDER BY GroupID"), {},
                       [&](const QSqlQuery& row) { groupIds.push_back(row.value(0).toLongLong()); });
        partyId = db->value(QStringLiteral("SELECT PartyID FROM PartyDetails GROUP BY PartyID "
                                           "ORDER BY count(*) DESC, PartyID LIMIT 1"))
                      .toLongLong();
        familyLabels = addLabelPiece(901, 113653);
        personLabels = addLabelPiece(902, names::option::PerPerson | names::option::FormalNames | names::option::Titles
                                              | names::option::FirstNames | names::option::LastNames
                                              | names::option::Suffixes | names::option::IncludeAddress
                                              | names::option::IncludeCountry);
    }

    qint64 addLabelPiece(int labelType, qint32 options)
    {
        const DbResult added = db->exec(
            QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (:p, :t, :o)"),
            {{QStringLiteral(":p"), partyId}, {QStringLiteral(":t"), labelType}, {QStringLiteral(":o"), options}});
        if (!added)
            qFatal("cannot add a label piece: %s", qPrintable(added.message()));
        return db->lastInsertId();
    }
};

Wedding& wedding()
{
    static Wedding w;
    return w;
}

// Every family's label composed and stored, in one transaction as the setup wizard and import run it.
void BM_CreateLabelForEveryFamily(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    for (auto _ : state) {
        DbTransaction transaction(*w.db);
        for (const qint64 group : w.groupIds) {
            const DbResult r = functions.CreateLabelForGroup(group, names::FamilyWindowLabelOptions,
                                                             QStringLiteral("and"), QStringLiteral("Family"), *w.db);
            if (!r) {
                state.SkipWithError(qPrintable(r.message()));
                break;
            }
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_CreateLabelForEveryFamily)->Unit(benchmark::kMillisecond);

// The same through the batch that reads the families in one pass.
void BM_CreateLabelsForGroups(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    for (auto _ : state) {
        const DbResult r = functions.CreateLabelsForGroups(w.groupIds, names::FamilyWindowLabelOptions,
                                                           QStringLiteral("and"), QStringLiteral("Family"), *w.db);
        if (!r)
            state.SkipWithError(qPrintable(r.message()));
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_CreateLabelsForGroups)->Unit(benchmark::kMillisecond);

// Every family's formal names at each party of the wedding where it is invited.
void BM_UpdateFamilyNamesForEveryFamily(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    const qint64 paperId = state.range(0);
    for (auto _ : state) {
        DbTransaction transaction(*w.db);
        for (const qint64 group : w.groupIds) {
            const DbResult r = functions.UpdateFamilyNames(group, paperId, w.eventId, *w.db);
            if (!r) {
                state.SkipWithError(qPrintable(r.message()));
                break;
            }
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * Families);
}
BENCHMARK(BM_UpdateFamilyNamesForEveryFamily)->Arg(names::FormalPaperId)->Arg(names::CasualPaperId)->Unit(benchmark::kMillisecond);

// The names of every family, the program's own way: the formal and casual names of each party's
// families recomposed as the invitations window does on leaving a changed party, for every party
// of the wedding. Beside it the statements that path runs in plain SQLite over the same file: each
// party's configuration and its two passes over the invited families and persons for each of the
// two names, and each name written as the program stored it.
void BM_RenameEveryFamilyBesidePlainSqlite(benchmark::State& state)
{
    using benchsupport::PlainStatement;
    Wedding& w = wedding();
    benchsupport::PlainDb plain(w.path);
    benchsupport::RatioClock clock;
    std::vector<qint64> parties;
    w.db->forEachRow(QStringLiteral("SELECT PartyID FROM Parties WHERE EventID = :e ORDER BY PartyID"),
                     {{QStringLiteral(":e"), w.eventId}},
                     [&](const QSqlQuery& row) { parties.push_back(row.value(0).toLongLong()); });
    std::vector<invitations::FamilyRow> changed(1);
    changed.front().changed = true;
    struct Names {
        QString formal;
        QString casual;
    };
    std::map<qint64, Names> stored;
    for (auto _ : state) {
        clock.program([&] {
            for (const qint64 party : parties) {
                if (const DbResult r = invitations::RefreshMergeNames(*w.db, party, changed); !r)
                    qFatal("the names failed: %s", qPrintable(r.message()));
            }
        });
        stored.clear();
        w.db->forEachRow(QStringLiteral("SELECT PartyDetails.PartyGroupID, PartyDetails.FormalLabel, PartyDetails.CasualLabel "
                                        "FROM PartyDetails INNER JOIN Parties ON Parties.PartyID = PartyDetails.PartyID "
                                        "WHERE Parties.EventID = :e"),
                         {{QStringLiteral(":e"), w.eventId}}, [&](const QSqlQuery& row) {
                             stored.emplace(row.value(0).toLongLong(), Names{row.value(1).toString(), row.value(2).toString()});
                         });
        clock.plain([&] {
            PlainStatement config(plain, "SELECT LabelConfiguration2, Separator, ShowChildNamesAs FROM Parties WHERE PartyID = ?1");
            PlainStatement families(plain,
                "SELECT PartyDetails.PartyGroupID, PartyDetails.GroupID, GroupIDs.Address, GroupIDs.City, "
                "GroupIDs.State, GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.ChildFlag "
                "FROM GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID "
                "WHERE PartyDetails.PartyID = ?1 ORDER BY GroupIDs.GroupID, PartyDetails.PartyGroupID");
            PlainStatement persons(plain,
                "SELECT GuestNames.GuestID, GuestNames.\"Type\", GuestNames.GTitle, GuestNames.GFName, "
                "GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GuestOf, GuestNames.GroupID "
                "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                "WHERE Invitees.PartyID = ?3 AND (?1 <> 0 OR GuestNames.\"Type\" <> 2) "
                "AND (?2 = 0 OR GuestNames.GuestOf = 0) "
                "ORDER BY GuestNames.GroupID, CASE WHEN Invitees.\"Primary\" <> 0 THEN 0 ELSE 1 END, "
                "GuestNames.\"Type\", GuestNames.Age DESC, GuestNames.GuestID");
            PlainStatement formal(plain, "UPDATE PartyDetails SET FormalLabel = ?1 WHERE PartyGroupID = ?2");
            PlainStatement casual(plain, "UPDATE PartyDetails SET CasualLabel = ?1 WHERE PartyGroupID = ?2");
            for (const qint64 party : parties) {
                plain.exec("BEGIN IMMEDIATE");
                qint64 casualOptions = 0;
                config.bind(1, party).run([&](sqlite3_stmt* row) { casualOptions = sqlite3_column_int64(row, 0); });
                for (const bool isFormal : {true, false}) {
                    const qint64 options = isFormal ? qint64{names::FormalPartyOptions} : casualOptions;
                    std::vector<qint64> entries;
                    families.bind(1, party).run([&](sqlite3_stmt* row) { entries.push_back(sqlite3_column_int64(row, 0)); });
                    persons.bind(1, qint64{(options & names::option::IncludeChildren) ? 1 : 0})
                        .bind(2, qint64{(options & names::option::ExcludeGuestOf) ? 1 : 0})
                        .bind(3, party)
                        .run();
                    PlainStatement& update = isFormal ? formal : casual;
                    for (const qint64 entry : entries) {
                        if (const auto name = stored.find(entry); name != stored.end())
                            update.bind(1, isFormal ? name->second.formal : name->second.casual).bind(2, entry).run();
                    }
                }
                plain.exec("COMMIT");
            }
        });
        clock.iterationDone(state);
    }
    clock.report(state);
    state.counters["families"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_RenameEveryFamilyBesidePlainSqlite)->Iterations(3)->Apply(benchsupport::ratioRuns);

// The label rows of the party with the most invited families regenerated, as the labels window
// does when it loads a piece: per family with the shipped default configuration, and per person.
void BM_GetMergeNamesOfALabelPiece(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    const qint64 piece = state.range(0) == 1 ? w.familyLabels : w.personLabels;
    for (auto _ : state) {
        const DbResult r = functions.GetMergeNames(w.partyId, piece, static_cast<qint32>(names::PaperKind::Label), *w.db);
        if (!r)
            state.SkipWithError(qPrintable(r.message()));
    }
    state.counters["rows"] = w.db->value(QStringLiteral("SELECT count(*) FROM LabelText WHERE LabelSetupID = :id"),
                                         {{QStringLiteral(":id"), piece}})
                                 .toDouble();
}
BENCHMARK(BM_GetMergeNamesOfALabelPiece)->ArgName("perFamily1_perPerson2")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The formal names of every family invited to that party, as the invitations window asks for them.
void BM_GetMergeNamesOfThePartysFormalNames(benchmark::State& state)
{
    Wedding& w = wedding();
    const names::COrvFunctions functions;
    for (auto _ : state) {
        const DbResult r = functions.GetMergeNames(w.partyId, names::FormalPaperId,
                                                   static_cast<qint32>(names::PaperKind::Party), *w.db);
        if (!r)
            state.SkipWithError(qPrintable(r.message()));
    }
}
BENCHMARK(BM_GetMergeNamesOfThePartysFormalNames)->Unit(benchmark::kMillisecond);

} // namespace
