#pragma once
#include "checklists/CreateCheckLists.h"
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Seeding a new wedding: everything the setup wizard writes on Finish, in one transaction.
namespace events {

enum class Tracking { OneEvent, TwoEvents };

// The further parties the wizard offers, in the order of its check boxes.
inline constexpr int ExtraPartyCount = 5;
QStringList extraPartyNames();

// What the wizard collected. Names are taken as typed, blanks included.
struct WeddingSetup {
    QString brideTitle;
    QString brideFirstName;
    QString brideLastName;
    QString groomTitle;
    QString groomFirstName;
    QString groomLastName;
    QString groomSuffix;
    QDate weddingDate;
    Tracking tracking = Tracking::OneEvent;
    std::array<bool, ExtraPartyCount> extraParties{};
};

// The keys of what was written, for the caller and for tests.
struct SeededWedding {
    qint64 eventId = 0;
    qint64 primaryPartyId = 0;
    qint64 receptionPartyId = 0; // 0 when ceremony and reception are one party
    qint64 brideGroupId = 0;
    qint64 groomGroupId = 0;
    qint64 brideGuestId = 0;
    qint64 groomGuestId = 0;
};

struct SeedHooks {
    // The checklist generator's questions (it asks none in a database without checklists).
    checklists::Prompts prompts;
    // A family label that could not be composed: shown to the user, and seeding goes on.
    std::function<void(const DbResult&)> labelFailed;
    QDate today = QDate::currentDate();
};

// "Smith \ Jones Wedding", from the last names as typed.
QString weddingEventName(const WeddingSetup& setup);
// The seven guest categories, named from the couple's names.
QStringList guestCategories(const WeddingSetup& setup);

// Writes the whole wedding on `db` in one transaction: the event, its categories and roles, the
// parties with their setups, the registry, the couple with their roles, invitations and answers,
// the music programme, the budget, the checklists and the couple's family labels. On failure
// nothing of it is kept and the result says why.
DbResult seedWedding(CDBConnection& db, const WeddingSetup& setup, const SeedHooks& hooks,
                     SeededWedding* seeded = nullptr);

} // namespace events
