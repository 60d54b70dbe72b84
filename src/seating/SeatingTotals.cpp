/*
 * Derives the seating window's counts and captions from the guests and tables in memory, walking
 * each collection once per call. It produces free seats per table, the table and seat totals, the
 * unseated count, and the categories and node keys that a highlight makes bold. No state is kept
 * between calls.
 */
#include "seating/SeatingTotals.h"

#include <QObject>
#include <QSet>

namespace seating {

int seatsAvailable(const CTable& table)
{
    // A seat is free when its GuestID is 0. For example, a table of 6 seats with guests in 4 gives
    // 2.
    int free = 0;
    for (const Seat& seat : table.Seats)
        free += seat.GuestID == 0 ? 1 : 0;
    return free;
}

TableTotals tableTotals(const CTables& tables)
{
    TableTotals totals;
    for (const CTable& table : tables) {
        ++totals.tables;
        totals.seats += table.NumSeats;
        totals.availableSeats += seatsAvailable(table);
    }
    return totals;
}

GuestCounts guestCounts(const CGuests& guests)
{
    GuestCounts counts;
    // Only the attending and unseated counts are stored. With 40 attending and 7 waiting, seated()
    // gives 33.
    counts.attending = guests.Count();
    for (const CGuest& guest : guests)
        counts.unseated += guest.seated() ? 0 : 1;
    return counts;
}

QString unseatedCaption(const GuestCounts& counts)
{
    return QObject::tr("Un-Seated Guests (%1)").arg(counts.unseated);
}

QString seatedCaption(const GuestCounts& counts)
{
    return QObject::tr("Seated Guests (%1)").arg(counts.seated());
}

QStringList highlightCategories(const CGuests& guests)
{
    QStringList categories;
    // The set folds a category shared by several guests into one entry, while the list keeps the
    // order in which each was first seen.
    QSet<QString> seen;
    for (const CGuest& guest : guests) {
        if (!seen.contains(guest.Category)) {
            seen.insert(guest.Category);
            categories.append(guest.Category);
        }
    }
    return categories;
}

QStringList highlightKeys(const CGuests& guests, const QString& category)
{
    QStringList keys;
    for (const CGuest& guest : guests) {
        if (guest.Category.compare(category, Qt::CaseSensitive) != 0)
            continue;
        if (guest.seated()) {
            keys.append(tableKey(guest.TableID));
            keys.append(seatKey(guest.TableID, guest.Seat));
        } else {
            keys.append(guestKey(guest.GuestID));
            keys.append(familyKey(guest.GroupID));
        }
    }
    return keys;
}

} // namespace seating
