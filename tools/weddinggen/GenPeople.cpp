// The event, its pick lists, the families with their persons, and the roles of the wedding party.
#include "weddinggen/GenParts.h"

#include "platform/DbValues.h"

#include <QStringList>

namespace weddinggen {
namespace {

// One Role picklist row. `sortOrder` is two-digit text, so text order matches number order, and
// `valueId` is nonzero only for Bride (1) and Groom (2).
struct RoleRow {
    const char* value;
    const char* sortOrder;
    int reportCol;
    int valueId;
};

// The setup wizard's role rows, in its order.
const RoleRow RoleRows[] = {
    {"Officiant", "01", 1, 0},          {"Soloist", "02", 2, 0},
    {"Lector", "03", 1, 0},             {"Grandmother of Groom", "04", 2, 0},
    {"Grandmother of Bride", "05", 1, 0}, {"Grandfather of Groom", "06", 2, 0},
    {"Grandfather of Bride", "07", 1, 0}, {"Mother of Groom", "08", 2, 0},
    {"Mother of Bride", "09", 1, 0},    {"Father of Groom", "10", 2, 0},
    {"Father of Bride", "11", 1, 0},    {"Ring Bearer", "12", 2, 0},
    {"Flower Girl", "13", 1, 0},        {"Usher", "14", 2, 0},
    {"Assistant", "15", 1, 0},          {"Groomsman", "16", 2, 0},
    {"Bridesmaid", "17", 1, 0},         {"Best Man", "18", 2, 0},
    {"Maid of Honor", "19", 1, 0},      {"Groom", "20", 2, 2},
    {"Bride", "21", 1, 1},
};

// Roles handed to the primary persons of the wedding-party families, in order, with whether the
// role is a woman's (1), a man's (0) or either (-1).
struct AttendantRole {
    const char* role;
    // 1 for a woman's role, 0 for a man's, -1 for either.
    int female;
};

// Entry i goes to family i + 2, so at most the first 20 families after the couple are covered. Its
// `female` fixes the sex of that family's primary person, who then gets the role in
// addEventAndFamilies.
const AttendantRole AttendantRoles[] = {
    {"Maid of Honor", 1}, {"Best Man", 0},        {"Bridesmaid", 1},       {"Groomsman", 0},
    {"Bridesmaid", 1},    {"Groomsman", 0},       {"Bridesmaid", 1},       {"Groomsman", 0},
    {"Mother of Bride", 1}, {"Father of Bride", 0}, {"Mother of Groom", 1}, {"Father of Groom", 0},
    {"Usher", 0},         {"Usher", 0},           {"Officiant", -1},       {"Soloist", -1},
    {"Lector", -1},       {"Grandmother of Bride", 1}, {"Grandfather of Groom", 0}, {"Assistant", -1},
};

// Maps a first name to the casual name it gets; "Sam" serves both Samantha and Samuel.
const char* const Nicknames[][2] = {
    {"Alexander", "Alex"}, {"Andrew", "Drew"},     {"Benjamin", "Ben"},   {"Catherine", "Cathy"},
    {"Christopher", "Chris"}, {"Daniel", "Dan"},   {"Edward", "Ted"},     {"Elizabeth", "Liz"},
    {"Jennifer", "Jen"},   {"Jonathan", "Jon"},    {"Katherine", "Kate"}, {"Margaret", "Peggy"},
    {"Matthew", "Matt"},   {"Michael", "Mike"},    {"Nicholas", "Nick"},  {"Rebecca", "Becky"},
    {"Richard", "Rick"},   {"Robert", "Bob"},      {"Samantha", "Sam"},   {"Samuel", "Sam"},
    {"Susan", "Sue"},      {"Thomas", "Tom"},      {"Victoria", "Tori"},  {"William", "Will"},
    {"Josephine", "Jo"},   {"Frederick", "Fred"},  {"Gabriela", "Gabi"},  {"Magdalena", "Magda"},
};

// Attached to about 6 percent of families.
const char* const Notes[] = {
    "Vegetarian.", "Needs wheelchair access.", "Allergic to nuts.", "Flying in from overseas.",
    "Call before 9 p.m.", "Send the invitation to the work address.", "Bringing the baby's high chair.",
};

// The domains of generated mail addresses.
const char* const MailDomains[] = {"example.com", "example.org", "mail.example.net"};

// Matches exactly and case-sensitively against the first column; an unknown name gets an empty
// casual name.
QString nicknameOf(const QString& first)
{
    for (const auto& pair : Nicknames)
        if (first == QLatin1String(pair[0]))
            return QString::fromUtf8(pair[1]);
    return {};
}

// Area code 201 to 989, exchange 200 to 999, and a line number padded to four digits, so 42 gives
// e.g. "(312) 480-0042".
QString phone(Random& rng)
{
    return QStringLiteral("(%1) %2-%3")
        .arg(rng.between(201, 989))
        .arg(rng.between(200, 999))
        .arg(rng.between(0, 9999), 4, 10, QLatin1Char('0'));
}

// E-mail addresses keep to ASCII: accents are dropped, other letters left out.
QString mailbox(const QString& text)
{
    QString result;
    // Decomposition splits "é" into "e" plus a combining accent, and the accent is dropped as
    // non-ASCII. So "Renée" gives "renee", and "O'Malley" gives "omalley".
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetterOrNumber())
            result += c.toLower();
    return result;
}

// Age stays 0, and the casual name is set only for 60 percent of persons whose first name is in
// Nicknames.
Person newPerson(Random& rng, PersonType type, bool female, const QString& last)
{
    Person p;
    p.type = type;
    p.female = female;
    p.first = female ? femaleName(rng) : maleName(rng);
    p.last = last;
    if (rng.chance(60))
        p.casual = nicknameOf(p.first);
    if (female) {
        // Women are Ms. 40, Mrs. 35, Miss 15 and Dr. 10 percent of the time.
        const int t = rng.below(100);
        p.title = t < 40 ? QStringLiteral("Ms.") : t < 75 ? QStringLiteral("Mrs.") : t < 90 ? QStringLiteral("Miss") : QStringLiteral("Dr.");
    } else {
        p.title = rng.chance(92) ? QStringLiteral("Mr.") : QStringLiteral("Dr.");
        // Men get Jr. 5, Sr. 2 and III 1 percent of the time, and no suffix otherwise.
        const int s = rng.below(100);
        p.suffix = s < 5 ? QStringLiteral("Jr.") : s < 7 ? QStringLiteral("Sr.") : s < 8 ? QStringLiteral("III") : QString();
    }
    return p;
}

// Joins title, first name, last name and suffix with single spaces; empty parts are removed, so a
// missing last name leaves no double space.
QString fullName(const Person& p, bool withTitle)
{
    QStringList parts;
    if (withTitle && !p.title.isEmpty())
        parts << p.title;
    parts << p.first << p.last;
    if (!p.suffix.isEmpty())
        parts << p.suffix;
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// {"Ann", "Ben", "Cy"} gives "Ann, Ben and Cy"; a single name is returned as it is, and no names
// give an empty string.
QString joinedNames(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// Simple formal and casual names; the program's own composer rewrites them when a family changes.
void composeNames(Family& f)
{
    // front() is the primary person, so the family needs at least one person.
    const Person& primary = f.persons.front();
    const Person* partner = nullptr;
    QStringList children;
    for (const Person& p : f.persons) {
        if (p.type == PersonType::Partner)
            partner = &p;
        else if (p.type == PersonType::Child)
            children << p.first;
    }
    if (!partner) {
        f.formalNames = fullName(primary, true);
        f.casualNames = primary.casual.isEmpty() ? primary.first : primary.casual;
    } else if (partner->guestOf) {
        f.formalNames = fullName(primary, true) + QStringLiteral(" and Guest");
        f.casualNames = (primary.casual.isEmpty() ? primary.first : primary.casual) + QStringLiteral(" and Guest");
    } else {
        // In a mixed couple the man is named first, whichever of the two is the primary; otherwise
        // the primary leads.
        const Person& first = primary.female && !partner->female ? *partner : primary;
        const Person& second = &first == &primary ? *partner : primary;
        // A shared surname gives one line with both titles; different surnames put each full name
        // on its own CRLF line.
        if (first.last == second.last)
            f.formalNames = QStringLiteral("%1 and %2 %3").arg(first.title, second.title, fullName(first, false));
        else
            f.formalNames = fullName(first, true) + QStringLiteral("\r\n") + fullName(second, true);
        f.casualNames = QStringLiteral("%1 and %2").arg(first.casual.isEmpty() ? first.first : first.casual,
                                                        second.casual.isEmpty() ? second.first : second.casual);
    }
    // The children's first names follow on a line of their own.
    if (!children.isEmpty())
        f.formalNames += QStringLiteral("\r\n") + joinedNames(children);
}

// Builds a label address: the street, then "city, state  postal" with two spaces before the code,
// then the country if there is one, with lines joined by CRLF.
QString addressBlock(const Address& a)
{
    QString block = a.street + QStringLiteral("\r\n") + a.city;
    if (!a.state.isEmpty())
        block += QStringLiteral(", ") + a.state;
    block += QStringLiteral("  ") + a.postalCode;
    if (!a.country.isEmpty())
        block += QStringLiteral("\r\n") + a.country;
    return block;
}

// `female` -1 leaves the primary person's sex to chance.
Family newFamily(Random& rng, const QString& category, bool weddingParty, int female = -1)
{
    // Every call draws a fresh address and surname; the primary person's sex comes from `female`
    // (1 or 0) or is drawn when it is negative.
    Family f;
    f.category = category;
    f.weddingParty = weddingParty;
    f.address = randomAddress(rng);
    const QString last = lastName(rng);
    const bool primaryFemale = female < 0 ? rng.chance(50) : female == 1;
    f.persons.push_back(newPerson(rng, PersonType::Primary, primaryFemale, last));
    // A copy, so the push_backs below cannot leave it dangling.
    const Person primary = f.persons.front();
    // 55 percent get a partner and 8 percent a "Guest Of" placeholder; the remaining 37 percent
    // stay single.
    const int kind = rng.below(100);
    if (kind < 55) {
        // Nine partners in ten are of the other sex, and 70 percent share the family surname.
        const bool female = rng.chance(90) ? !primary.female : primary.female;
        Person partner = newPerson(rng, PersonType::Partner, female, rng.chance(70) ? last : lastName(rng));
        f.persons.push_back(partner);
        // A married couple sharing a last name: the wife is "Mrs." unless she is a doctor.
        if (partner.last == last && partner.female != primary.female) {
            // Changes the stored wife in f.persons, not the local copy `partner`.
            Person& wife = partner.female ? f.persons.back() : f.persons.front();
            if (wife.title != QLatin1String("Dr."))
                wife.title = QStringLiteral("Mrs.");
        }
        // About a third of couples get one to three children aged 1 to 17, each with the family
        // surname and no title or suffix.
        if (rng.chance(35)) {
            const int count = rng.between(1, 3);
            for (int i = 0; i < count; ++i) {
                Person child = newPerson(rng, PersonType::Child, rng.chance(50), last);
                child.title.clear();
                child.suffix.clear();
                child.age = rng.between(1, 17);
                f.persons.push_back(child);
            }
        }
    } else if (kind < 63) {
        Person guest;
        guest.type = PersonType::Partner;
        guest.guestOf = true;
        // The placeholder has no title or surname; its first name is "Guest Of" plus the primary's
        // name without title, cut to 50 characters.
        guest.first = (QStringLiteral("Guest Of ") + fullName(primary, false)).left(50);
        guest.casual = QStringLiteral("Guest");
        f.persons.push_back(guest);
    }
    // Composed only after every person is in place, because partners and children change the
    // names.
    composeNames(f);
    return f;
}

} // namespace

// Sets w.eventId and fills w.families, writing the person keys back into it; the parties,
// invitations and roles all use these. Families 0 and 1 are the bride and groom, one person each.
void addEventAndFamilies(Wedding& w)
{
    Random& rng = w.rng;
    const int familyCount = w.options.families;

    // newFamily is still called for the couple, giving them an address and surname from the random
    // sequence. Their persons are then cut to one, and the primary is drawn again with a fixed
    // sex.
    Family bride = newFamily(rng, QString(), false);
    Family groom = newFamily(rng, QString(), false);
    // The couple are families of their own, one person each.
    bride.persons.resize(1);
    groom.persons.resize(1);
    bride.persons[0] = newPerson(rng, PersonType::Primary, true, bride.persons[0].last);
    // The bride is always "Ms.", and the groom never has a suffix.
    bride.persons[0].title = QStringLiteral("Ms.");
    groom.persons[0] = newPerson(rng, PersonType::Primary, false, groom.persons[0].last);
    groom.persons[0].suffix.clear();
    composeNames(bride);
    composeNames(groom);
    const QString brideLast = bride.persons[0].last;
    const QString groomLast = groom.persons[0].last;

    Statement event(w.db, QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) "
                                         "VALUES (1, 'Wedding', :name, 0)"));
    w.eventId = event.insert({{":name", brideLast + QStringLiteral(" \\ ") + groomLast + QStringLiteral(" Wedding")}});

    Statement pick(w.db, QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", SortOrder, ReportCol, "
                                        "ValueID) VALUES (1, :type, :value, :sort, :col, :id)"));
    for (const RoleRow& r : RoleRows)
        pick.run({{":type", QStringLiteral("Role")}, {":value", QString::fromUtf8(r.value)},
                  {":sort", QString::fromUtf8(r.sortOrder)}, {":col", r.reportCol}, {":id", r.valueId}});
    // Seven categories in a fixed order. Index 0 and 1 go to the couple, and `weight` below must
    // hold one weight per entry.
    const QStringList categories = {
        brideLast + QStringLiteral(" family"),          groomLast + QStringLiteral(" family"),
        brideLast + QStringLiteral(" family friend"),   groomLast + QStringLiteral(" family friend"),
        bride.persons[0].first + QStringLiteral("'s friend"), groom.persons[0].first + QStringLiteral("'s friend"),
        QStringLiteral("Mutual Friend"),
    };
    Statement category(w.db, QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") "
                                            "VALUES (1, 'Category', :value)"));
    for (const QString& c : categories)
        category.run({{":value", c}});

    bride.category = categories[0];
    groom.category = categories[1];
    w.families.reserve(familyCount);
    w.families.push_back(bride);
    w.families.push_back(groom);
    // Percent weights of the categories for the other families, summing to 100.
    const int weight[] = {20, 20, 12, 12, 13, 13, 10};
    // Only the first 20 families after the couple join the wedding party, or fewer when there are
    // fewer families.
    const int attendants = std::min(familyCount - 2, static_cast<int>(std::size(AttendantRoles)));
    for (int i = 2; i < familyCount; ++i) {
        // Walks the weights: a roll of 45 passes 20 (leaving 25), then 20 (leaving 5), and stops
        // at 12, so it takes category 2, the bride's family friends.
        int roll = rng.below(100);
        int c = 0;
        while (roll >= weight[c]) {
            roll -= weight[c];
            ++c;
        }
        const bool attendant = i - 2 < attendants;
        w.families.push_back(newFamily(rng, categories[c], attendant, attendant ? AttendantRoles[i - 2].female : -1));
    }

    Statement group(w.db, QStringLiteral(
        "INSERT INTO GroupIDs (Address, City, State, PostalCode, Country, Category, HPhone, WPhone, MPhone, FPhone, "
        "\"E-Mail\", ChildFlag, Notes, Label) VALUES (:address, :city, :state, :postal, :country, :category, :home, "
        ":work, :mobile, :fax, :mail, :childFlag, :notes, :label)"));
    Statement person(w.db, QStringLiteral(
        "INSERT INTO GuestNames (GroupID, \"Type\", GuestOf, GTitle, GFName, GLName, GCName, GSuffix, Age) "
        "VALUES (:group, :type, :guestOf, :title, :first, :last, :casual, :suffix, :age)"));
    for (Family& f : w.families) {
        const Person& primary = f.persons.front();
        bool hasChildren = false;
        for (const Person& p : f.persons)
            hasChildren = hasChildren || p.type == PersonType::Child;
        // Four families in five get "first.last@domain" from the primary person's names, cut to 75
        // characters below.
        const QString mail = rng.chance(80) ? QStringLiteral("%1.%2@%3")
                                                  .arg(mailbox(primary.first), mailbox(primary.last),
                                                       QString::fromUtf8(rng.pick(MailDomains)))
                                            : QString();
        // ChildFlag is 1 when any person is a child; the label puts the formal names above the
        // address block.
        f.id = group.insert({
            {":address", f.address.street}, {":city", f.address.city}, {":state", f.address.state},
            {":postal", f.address.postalCode}, {":country", f.address.country}, {":category", f.category},
            {":home", phone(rng)}, {":work", rng.chance(30) ? phone(rng) : QString()},
            {":mobile", rng.chance(70) ? phone(rng) : QString()}, {":fax", rng.chance(5) ? phone(rng) : QString()},
            {":mail", mail.left(75)}, {":childFlag", hasChildren ? 1 : 0},
            {":notes", rng.chance(6) ? QString::fromUtf8(rng.pick(Notes)) : QString()},
            {":label", f.formalNames + QStringLiteral("\r\n") + addressBlock(f.address)},
        });
        for (Person& p : f.persons) {
            // Person keys are stored back into w.families, where invitations and roles read them.
            p.id = person.insert({
                {":group", f.id}, {":type", static_cast<int>(p.type)}, {":guestOf", db::yesNo(p.guestOf)},
                {":title", p.title}, {":first", p.first}, {":last", p.last}, {":casual", p.casual},
                {":suffix", p.suffix}, {":age", p.age},
            });
        }
    }

    Statement role(w.db, QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:event, :guest, :role)"));
    role.run({{":event", w.eventId}, {":guest", w.families[0].persons[0].id}, {":role", QStringLiteral("Bride")}});
    role.run({{":event", w.eventId}, {":guest", w.families[1].persons[0].id}, {":role", QStringLiteral("Groom")}});
    bool flowerGirl = false;
    bool ringBearer = false;
    // Each attendant family's primary person gets the role of its AttendantRoles entry.
    for (int i = 0; i < attendants; ++i) {
        const Family& f = w.families[2 + i];
        role.run({{":event", w.eventId}, {":guest", f.persons[0].id}, {":role", QString::fromUtf8(AttendantRoles[i].role)}});
        // Across the attendant families in order, the first girl and the first boy aged 8 or under
        // become the only flower girl and ring bearer.
        for (const Person& p : f.persons) {
            if (p.type != PersonType::Child || p.age > 8)
                continue;
            if (p.female && !flowerGirl) {
                role.run({{":event", w.eventId}, {":guest", p.id}, {":role", QStringLiteral("Flower Girl")}});
                flowerGirl = true;
            } else if (!p.female && !ringBearer) {
                role.run({{":event", w.eventId}, {":guest", p.id}, {":role", QStringLiteral("Ring Bearer")}});
                ringBearer = true;
            }
        }
    }
}

} // namespace weddinggen
