/*
 * Loads the seating of one party, guests before tables, and then seats the guests in the tables
 * that were read. Unload writes the tables and then the guests inside one transaction, and returns
 * any failure with a message that explains it.
 */
#include "seating/PartySeating.h"

#include <QObject>

namespace seating {

namespace {

DbResult withReason(const QString& text, const DbResult& cause)
{
    // The cause's message fills %1 of `text`, and its native code is kept.
    return DbResult::failure(text.arg(cause.message()), cause.nativeCode());
}

} // namespace

PartySeating::PartySeating(std::unique_ptr<CDBConnection> db) : m_db(std::move(db)) {}

DbResult PartySeating::Load(qint64 partyId)
{
    if (m_state != State::Empty)
        return DbResult::failure(QObject::tr("This seating has already been read; open the party again to read it anew."));
    m_partyId = partyId;
    DbResult read = m_guests.Load(*m_db, partyId);
    // Tables are read only when the guests were read.
    if (read)
        read = m_tables.Load(*m_db, partyId);
    if (!read) {
        m_guests.clear();
        m_tables.clear();
        // LoadFailed, not Empty: a later Load is refused and Unload writes nothing.
        m_state = State::LoadFailed;
        return withReason(QObject::tr("The seating of this party could not be read completely, so it will not be "
                                      "saved when you leave the party. Choose the party again to read it anew.\n\n%1"),
                          read);
    }
    placeGuests(m_guests, m_tables);
    m_state = State::Loaded;
    return {};
}

DbResult PartySeating::Unload()
{
    if (m_state != State::Loaded)
        return {};
    DbTransaction transaction(*m_db);
    DbResult saved = transaction.result();
    if (saved)
        saved = m_tables.Unload(*m_db, m_partyId);
    if (saved)
        saved = m_guests.Unload(*m_db, m_partyId);
    if (saved)
        saved = transaction.commit();
    if (!saved) {
        // The state stays Loaded, so a later Unload writes the same collections again.
        transaction.rollback();
        return withReason(QObject::tr("The seating of this party could not be saved. The seating saved before is "
                                      "unchanged, and your changes are still held here, so you can try again.\n\n%1"),
                          saved);
    }
    return {};
}

} // namespace seating
