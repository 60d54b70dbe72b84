/*
 * Builds a wedding the way a new couple would: seeds it through the setup rules, imports generated
 * families through the import grid with a column mapping, then invites every family loaded for the
 * primary party. Each step stops the chain by returning its failing DbResult, so the caller sees
 * the first failure, and success is the invitation step's result. The order matters: the import
 * needs the seeded eventId, and the invitations need the imported guests and the seeded
 * primaryPartyId.
 */
#pragma once
#include "events/WeddingSeed.h"
#include "guests/ImportGrid.h"
#include "guests/ImportRules.h"
#include "invitations/InviteRows.h"
#include "platform/CDBConnection.h"

#include <QDate>
#include <QStringList>
#include <iterator>

// A wedding as a new couple makes it: the setup wizard's rules write the wedding, 40 families come
// in through the import with the names a real list holds (accents, a double first name, a last
// name of several words), and every family is invited to the ceremony and reception.
namespace pictures {

inline DbResult makeNewWedding(CDBConnection& db, int families = 40)
{
    events::WeddingSetup setup;
    setup.brideTitle = QStringLiteral("Miss");
    setup.brideFirstName = QStringLiteral("Jane");
    setup.brideLastName = QStringLiteral("Smith");
    setup.groomTitle = QStringLiteral("Mr.");
    setup.groomFirstName = QStringLiteral("John");
    setup.groomLastName = QStringLiteral("Jones");
    setup.weddingDate = QDate::currentDate().addDays(200);
    events::SeededWedding seeded;
    // seedWedding fills `seeded`, whose eventId and primaryPartyId the later steps use, so nothing
    // after this runs if it fails.
    if (DbResult result = events::seedWedding(db, setup, events::SeedHooks{}, &seeded); !result)
        return result;

    static const char* const firstNames[] = {"Maximiliana-Josefina", "Ana", "Søren", "Zoë", "Émile", "Björn", "Lucía",
                                             "Marek", "Chloé", "Åsa"};
    static const char* const lastNames[] = {"de la Torre", "Zúñiga", "Åberg", "Ångström", "Bäcker", "Brontë", "Adams",
                                            "Çelik", "Dubois", "Öberg", "Olsen", "Nguyễn", "O'Brien", "García"};
    guests::DelimitedRows rows{{QStringLiteral("First"), QStringLiteral("Last"), QStringLiteral("Street"),
                                QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip")}};
    // First names cycle every 10 families and last names every 14, through (i * 3) % 14. For
    // example, i = 5 gives "Björn" "Zúñiga" at "135 Lakeview Drive", zip "62705". The zip reuses i
    // % 100, so families past 100 repeat zips.
    for (int i = 0; i < families; ++i)
        rows.push_back({QString::fromUtf8(firstNames[i % std::size(firstNames)]),
                        QString::fromUtf8(lastNames[(i * 3) % std::size(lastNames)]),
                        QStringLiteral("%1 Lakeview Drive").arg(100 + 7 * i), QStringLiteral("Springfield"),
                        QStringLiteral("IL"), QStringLiteral("627%1").arg(i % 100, 2, 10, QLatin1Char('0'))});
    guests::ImportGrid grid;
    grid.load(rows);
    // Each mapping name goes in the grid's mapping row, one column after its index, telling the
    // import which field each data column fills.
    const char* const mapping[] = {"First Name", "Last Name", "Address (Line 1)", "City", "State", "Postal Code"};
    for (int column = 0; column < int(std::size(mapping)); ++column)
        grid.setCell(guests::MappingRow, column + 1, QString::fromLatin1(mapping[column]));
    // The same FirstRow setting goes to the import, so the header row is treated as column names
    // in both places and is not imported as a family.
    grid.numberRows(guests::FirstRow::ColumnNames);
    const guests::ImportOutcome imported =
        guests::importMappedRows(db, seeded.eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
    // A Failed import returns its own failure, and any other non-imported status is reported as
    // unmapped columns.
    if (imported.status != guests::ImportOutcome::Status::Imported)
        return imported.status == guests::ImportOutcome::Status::Failed
            ? imported.failure
            : DbResult::failure(QStringLiteral("The import's columns are not mapped."));

    // All families and friends of the primary party are loaded, and InviteAll invites every row of
    // that view.
    invitations::InviteView view =
        invitations::loadInviteRows(db, seeded.primaryPartyId, invitations::allFamiliesAndFriends());
    if (!view.result)
        return view.result;
    return invitations::InviteAll(db, seeded.primaryPartyId, view.rows, view.counts).result;
}

} // namespace pictures
