#pragma once
#include "platform/CDBConnection.h"
#include "seating/SeatingModel.h"

#include <memory>

namespace seating {

// The seating of one party as the seating window holds it: read once, rearranged in memory, and
// written back as a whole on the connection it was read on. A party whose reading did not complete
// is never written, so a half-read party cannot replace the stored one.
class PartySeating {
public:
    // `db` is held until the object goes; the window's own connection stays apart from it.
    explicit PartySeating(std::unique_ptr<CDBConnection> db);

    // Reads the party's attending guests and its tables, then seats the guests (placeGuests). On a
    // failure the collections are emptied, the party counts as not loaded, and the message says
    // that its seating will not be saved. A second call fails: an object serves one party.
    DbResult Load(qint64 partyId);
    // Writes the tables, then the guests' seats, in one transaction. On a failure nothing is
    // written, the collections are kept and the message says so; the save can be tried again.
    // A party that was never loaded, or whose load failed, writes nothing and succeeds.
    DbResult Unload();

    bool loaded() const { return m_state == State::Loaded; }
    qint64 partyId() const { return m_partyId; }
    CGuests& guests() { return m_guests; }
    const CGuests& guests() const { return m_guests; }
    CTables& tables() { return m_tables; }
    const CTables& tables() const { return m_tables; }
    const CDBConnection& connection() const { return *m_db; }

private:
    enum class State { Empty, Loaded, LoadFailed };

    std::unique_ptr<CDBConnection> m_db;
    State m_state = State::Empty;
    qint64 m_partyId = 0;
    CGuests m_guests;
    CTables m_tables;
};

} // namespace seating
