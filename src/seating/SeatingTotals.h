#pragma once
#include "seating/SeatingModel.h"

#include <QString>
#include <QStringList>

// What the seating window shows about the party in memory: free seats, totals, the captions of
// its two trees and the nodes a category highlights. Pure functions of the model; nothing here
// reads the database.
namespace seating {

// The seats of `table` that no guest holds.
int seatsAvailable(const CTable& table);

struct TableTotals {
    int tables = 0;
    int seats = 0;
    int availableSeats = 0;
};
TableTotals tableTotals(const CTables& tables);

struct GuestCounts {
    int attending = 0;
    int unseated = 0;
    // Derived, as the captions always were: the attending guests less those waiting unseated.
    int seated() const { return attending - unseated; }
};
GuestCounts guestCounts(const CGuests& guests);

// "Un-Seated Guests (n)" and "Seated Guests (m)", the texts of the two trees' roots.
QString unseatedCaption(const GuestCounts& counts);
QString seatedCaption(const GuestCounts& counts);

// The categories of the attending guests' families, each once in the exact letter case it is
// stored with, in the order the guests come; an empty text stands for families without one.
QStringList highlightCategories(const CGuests& guests);

// The tree nodes that show where the guests of `category` (exact letter case) wait or sit: an
// unseated guest's node and its family's node, a seated guest's table and seat nodes. In guest
// order; a node may come twice when two guests share it.
QStringList highlightKeys(const CGuests& guests, const QString& category);

} // namespace seating
