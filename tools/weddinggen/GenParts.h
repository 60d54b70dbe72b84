#pragma once
// The pieces the generator is made of; not part of the library's interface.
#include "platform/CDBConnection.h"
#include "weddinggen/WeddingGen.h"

#include <QString>
#include <cstdint>
#include <random>
#include <vector>

namespace weddinggen {

// A fixed, platform-independent sequence: the engine is specified by the standard, and the
// mapping to ranges is ours (the standard distributions differ between libraries).
class Random {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<quint32>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, size_t N>
    const T& pick(const T (&items)[N]) { return items[below(static_cast<int>(N))]; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[below(static_cast<int>(items.size()))]; }

private:
    std::mt19937 m_engine;
};

// Thrown inside the generator on the first failed statement; generate() turns it into its result.
struct Failure {
    DbResult result;
    QString statement;
};

// One prepared statement run many times with fresh values.
class Statement {
public:
    Statement(CDBConnection& db, const QString& sql);
    void run(const SqlParams& params);
    // Runs an INSERT and gives the new row's key.
    qint64 insert(const SqlParams& params);

private:
    CDBConnection& m_db;
    QString m_sql;
    DbStatement m_statement;
};

struct Address {
    QString street;
    QString city;
    QString state;
    QString postalCode;
    QString country;
};

QString femaleName(Random& rng);
QString maleName(Random& rng);
QString lastName(Random& rng);
Address randomAddress(Random& rng);

enum class PersonType { Primary = 0, Partner = 1, Child = 2 };

struct Person {
    qint64 id = 0;
    PersonType type = PersonType::Primary;
    bool female = false;
    bool guestOf = false;
    QString title;
    QString first;
    QString last;
    QString casual;
    QString suffix;
    int age = 0;
};

struct Family {
    qint64 id = 0;
    QString category;
    Address address;
    std::vector<Person> persons; // primary first, then the partner, then children
    bool weddingParty = false;   // bride's or groom's attendants and parents
    QString formalNames;         // "Mr. and Mrs. John Smith"
    QString casualNames;         // "John and Mary"
};

struct Party {
    qint64 id = 0;
    QString name;
    std::vector<qint64> meals; // real meal choices; empty when none is asked
    qint64 undecidedMeal = 0;
};

// A family's invitation to a party (its PartyDetails row).
struct Invitation {
    qint64 partyGroupId = 0;
    size_t family = 0;
    const Party* party = nullptr;
    bool answered = false;
    int attending = 0;
};

// Everything the parts share while the wedding is written.
struct Wedding {
    Wedding(CDBConnection& connection, const Options& opts) : db(connection), options(opts), rng(opts.seed) {}

    CDBConnection& db;
    Options options;
    Random rng;
    qint64 eventId = 0;
    std::vector<Family> families; // [0] the bride's, [1] the groom's
    Party ceremony;               // "Ceremony and Reception", the primary party
    Party rehearsal;
    Party shower;
    std::vector<Invitation> invitations;
};

void addEventAndFamilies(Wedding& w);
void addPartiesAndInvitations(Wedding& w);
void addRegistryAndGifts(Wedding& w);
void addBudget(Wedding& w);
void addChecklists(Wedding& w);

} // namespace weddinggen
