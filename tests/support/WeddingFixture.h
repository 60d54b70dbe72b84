#pragma once
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>

// A small wedding for the guest reports. Parties: Brunch, Dinner and Farewell (nobody invited).
// Families, their category, persons (type) and invitations:
//   Abbott  "Family"              Anna (0), Al (1), Amy (2)
//           Brunch, answered: Anna attends without a meal, Al does not, Amy attends
//           Dinner, answered: Anna Fish, Al Beef, Amy Fish, all attending
//   Baker   "" (empty)            Ben (0), Bea (1)
//           Dinner, answered: Ben attends (Fish), Bea does not (chose Beef before)
//   Clark   Null                  Carl (0), Cleo (2)
//           Dinner, no answer, neither attends
//   Dixon   Mom's "Book Club"     Dan (0), Dora (1), Dot (2)
//           Dinner, answered: Dan attends without a meal, Dora does not; Dot is not invited
// The primary invitee of each family is its person of type 0.
class WeddingFixture {
public:
    explicit WeddingFixture(const QString& productName = QStringLiteral("Orvelle"));

    QString connectionString() const { return m_folder.databasePath(); }
    CDBConnection& db() { return *m_db; }
    qint64 brunch = 0;
    qint64 dinner = 0;
    qint64 farewell = 0;
    static QString dixonCategory() { return QStringLiteral("Mom's \"Book Club\""); }

    // Travel for the reports that list travellers (not made by the constructor, so the guest
    // reports keep their empty travel columns): the Abbotts arrive for the brunch and the dinner
    // and stay at "Grand Hotel" for the dinner in a booked room; Baker departs after the dinner.
    void addTravel();

private:
    qint64 party(const QString& name);
    qint64 family(const QString& label, const QVariant& category, const QString& notes);
    qint64 person(qint64 family, int type, const QString& first, const QString& last);
    qint64 meal(qint64 party, const QString& item);
    void invite(qint64 party, qint64 family, bool answered);
    void invitee(qint64 party, qint64 person, bool primary, bool attending, qint64 menu = 0);

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
};
