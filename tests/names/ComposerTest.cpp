/*
 * Table-driven GoogleTest checks of how composeFamily turns a family record and its person records
 * into a name text, a sort key and an id list under a bit mask of options. It also checks the
 * single-person helpers personName, listedName, formalFirstName and composePerson, the
 * room-checked name writers, and paperKindOf. Small builders make PersonRecord and FamilyRecord
 * fixtures. Each Case row carries a composition, options, persons in reading order, a family and
 * the expected text. composed() runs one row with the separator "and" and the children text
 * "Family". Each table loops under SCOPED_TRACE, so a failing row reports its own description.
 */
#include "names/NameComposer.h"
#include "names/NameConfig.h"
#include "names/NameErrors.h"
#include "names/PersonName.h"

#include "support/WriterRoom.h"

#include <gtest/gtest.h>

using namespace names;

namespace {

// The formal mask most tables start from. Rows derive variants from it with "& ~flag" or "| flag",
// so changing a bit here changes the expectation of every such row.
constexpr qint32 TitlesFirstOmitLastSuffix = option::Titles | option::FirstNames | option::OmitPartnerFirstName
    | option::LastNames | option::Suffixes | option::FormalNames;
// The same name parts without Titles and OmitPartnerFirstName. Rows using it never print a title
// and never shorten a couple to "Mr. and Mrs.".
constexpr qint32 FirstLastSuffix = option::FirstNames | option::LastNames | option::Suffixes | option::FormalNames;
// Both bits are needed to list children by name. IncludeChildren alone reads the children but
// prints none ("children read but not shown"). ChildNamesWhereEntered alone prints none either
// ("children options without reading children").
constexpr qint32 KidsByName = option::IncludeChildren | option::ChildNamesWhereEntered;

// Gives every optional part a value, using an empty QString where nothing was entered. The tables
// tell these blanks apart from a reset optional: a reset part of an adult makes the composition
// fail with NullValueCode. In the fixtures, type 0 is the family's primary person and type 1 the
// partner.
PersonRecord adult(qint64 id, int type, const QString& title, const QString& first, const QString& last,
                   const QString& suffix = {}, const QString& casual = {})
{
    PersonRecord p;
    p.guestId = id;
    p.type = type;
    p.title = title;
    p.firstName = first;
    p.casualName = casual;
    p.lastName = last;
    p.suffix = suffix;
    p.guestOf = false;
    return p;
}

PersonRecord placeholder(qint64 id, const QString& first, const QString& last)
{
    // A partner whose casual name "Guest" is what prints: JohnS with this placeholder composes to
    // "Mr. John Smith and Guest". The guestOf flag lets ExcludeGuestOf and FormalPartyOptions drop
    // the placeholder.
    PersonRecord p = adult(id, 1, QString(), first, last, QString(), QStringLiteral("Guest"));
    p.guestOf = true;
    return p;
}

// Type 2 marks a child, and the last name is always "Smith". The first name is taken as
// std::optional so a row can pass std::nullopt. Both nullopt and an empty string print as "?".
PersonRecord child(qint64 id, const std::optional<QString>& first)
{
    PersonRecord p;
    p.guestId = id;
    p.type = 2;
    p.title = QString();
    p.firstName = first;
    p.casualName = QString();
    p.lastName = QStringLiteral("Smith");
    p.suffix = QString();
    p.guestOf = false;
    return p;
}

// childFlag true means the children were entered by name. With false, a KidsByName row prints the
// children text ("John Smith and Family"), and the guest-id walk stops at the first child. These
// address parts render as "12 Elm St\r\nSpringfield,  IL  62701", with two spaces before the state
// and before the postal code.
FamilyRecord family(bool childrenByName = true)
{
    FamilyRecord f;
    f.address = QStringLiteral("12 Elm St");
    f.city = QStringLiteral("Springfield");
    f.state = QStringLiteral("IL");
    f.postalCode = QStringLiteral("62701");
    f.country = QStringLiteral("USA");
    f.childFlag = childrenByName;
    return f;
}

// JohnS has id 12 and type 0. MaryS and MaryJ share id 13 and type 1, and differ only in title and
// last name. So swapping one for the other turns a shared-surname row into a different-surname
// row.
const PersonRecord JohnS = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"));
const PersonRecord MaryS = adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Smith"));
const PersonRecord MaryJ = adult(13, 1, QStringLiteral("Ms."), QStringLiteral("Mary"), QStringLiteral("Jones"));
const PersonRecord GuestOfJohn = placeholder(14, QStringLiteral("Guest Of Mr. John"), QStringLiteral("Smith"));
// Three named children with ids 20 to 22, appended after the adults, so guestIds reads
// "12;13;20;21;22".
const std::vector<PersonRecord> ThreeKids{child(20, QStringLiteral("Amy")), child(21, QStringLiteral("Ben")),
                                          child(22, QStringLiteral("Cal"))};

// Takes the first list by value so a braced adult list can be extended in place. It appends in
// order, which keeps the adults ahead of the children as the composer reads them.
std::vector<PersonRecord> with(std::vector<PersonRecord> persons, const std::vector<PersonRecord>& more)
{
    persons.insert(persons.end(), more.begin(), more.end());
    return persons;
}

// One table row. An expected "" means the composition succeeded with an empty name text.
// "<nothing>" means it produced no names at all.
struct Case {
    const char* what;
    Composition composition;
    qint32 options;
    std::vector<PersonRecord> persons;
    FamilyRecord family;
    const char* expected;
};

// Short aliases that keep the table rows on fewer lines.
constexpr Composition FamilyLabel = Composition::FamilyLabel;
constexpr Composition PartyNames = Composition::PartyNames;

// Fills NameConfig in its field order: options, separator, children text. Several rows rely on
// these exact words, such as "and Family" and "Amy, Ben and Cal".
std::string composed(const Case& c)
{
    const Composed out = composeFamily(c.family, c.persons, {c.options, QStringLiteral("and"), QStringLiteral("Family")},
                                       c.composition);
    // EXPECT rather than ASSERT, so a failed composition still reports its message and the row
    // goes on to compare its text.
    EXPECT_TRUE(out.result.ok()) << out.result.message().toStdString();
    // Collapses "no names" into a sentinel string. A row can then tell an absent result apart from
    // an empty one.
    return out.names ? out.names->name.toStdString() : std::string("<nothing>");
}

TEST(ComposerTable, ComposesEveryFormOfTheNameLines)
{
    // Local fixtures reuse ids 12 and 13 with the same types as JohnS and MaryS, so only the
    // varied part changes between rows.
    const PersonRecord JohnJr = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"),
                                      QStringLiteral("Jr."));
    const PersonRecord MaryIII = adult(13, 1, QStringLiteral("Ms."), QStringLiteral("Mary"), QStringLiteral("Jones"),
                                       QStringLiteral("III"));
    const PersonRecord Johnny = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"),
                                      QString(), QStringLiteral("Johnny"));
    const PersonRecord Molly = adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Smith"),
                                     QString(), QStringLiteral("Molly"));
    // A casual name of blanks only counts as no casual name: John Smith with "  " composes to
    // "John Smith".
    const PersonRecord BlankCasual = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"),
                                           QString(), QStringLiteral("  "));
    const PersonRecord BlankCasualMary = adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("Mary"),
                                               QStringLiteral("Smith"), QString(), QString());
    const PersonRecord BlankCasualMaryJones = adult(13, 1, QStringLiteral("Ms."), QStringLiteral("Mary"),
                                                    QStringLiteral("Jones"), QString(), QString());
    // With an empty last name, a lone person is never treated as a couple: the rows expect "John"
    // or "Mr. John".
    const PersonRecord NoLastName = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QString());
    const PersonRecord UntitledJohn = adult(12, 0, QString(), QStringLiteral("John"), QStringLiteral("Smith"));
    const PersonRecord UntitledMary = adult(13, 1, QString(), QStringLiteral("Mary"), QStringLiteral("Smith"));
    // Every part is padded, yet the row expects "Dr. John Smith", so each part is trimmed before
    // joining.
    const PersonRecord Padded = adult(12, 0, QStringLiteral(" Dr. "), QStringLiteral(" John "), QStringLiteral(" Smith "));

    // Patterns these rows pin down. Lines are joined with "\r\n". SeparateLines splits a couple
    // only when their last names differ. The country line appears only for PartyNames. An address
    // part that holds no value leaves just the name and a line break. On its own line, children
    // start with "and" in the family label but not in party names. When titles and first names are
    // both off, the name part is empty, yet children and address still follow with their leading "
    // and " or "\r\n".
    const Case cases[] = {
        // Titles with the partner's first name left out for a shared last name.
        {"shared surname with titles", FamilyLabel, TitlesFirstOmitLastSuffix, {JohnS, MaryS}, family(), "Mr. and Mrs. John Smith"},
        {"shared surname with suffix", FamilyLabel, TitlesFirstOmitLastSuffix,
         {JohnJr, adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Smith"))}, family(),
         "Mr. and Mrs. John Smith Jr."},
        {"shared surname, titles only", FamilyLabel, option::Titles | option::OmitPartnerFirstName, {JohnS, MaryS}, family(),
         "Mr. and Mrs."},
        {"shared surname, both titles empty (label)", FamilyLabel, TitlesFirstOmitLastSuffix, {UntitledJohn, UntitledMary},
         family(), "John and Mary Smith"},
        {"shared surname, both titles empty (party)", PartyNames, TitlesFirstOmitLastSuffix, {UntitledJohn, UntitledMary},
         family(), "John and Mary Smith"},
        {"different last names on separate lines", FamilyLabel, TitlesFirstOmitLastSuffix | option::SeparateLines,
         {JohnS, MaryJ}, family(), "Mr. John Smith\r\nMs. Mary Jones"},
        {"different last names on one line", FamilyLabel, TitlesFirstOmitLastSuffix, {JohnS, MaryJ}, family(),
         "Mr. John Smith and Ms. Mary Jones"},
        {"different last names with both suffixes", FamilyLabel, TitlesFirstOmitLastSuffix, {JohnJr, MaryIII}, family(),
         "Mr. John Smith Jr. and Ms. Mary Jones III"},
        {"titles without leaving out the partner's first name", FamilyLabel,
         TitlesFirstOmitLastSuffix & ~option::OmitPartnerFirstName, {JohnS, MaryS}, family(),
         "Mr. John Smith and Mrs. Mary Smith"},
        {"titles, shared surname and separate lines stay on one line", FamilyLabel,
         (TitlesFirstOmitLastSuffix & ~option::OmitPartnerFirstName) | option::SeparateLines, {JohnS, MaryS}, family(),
         "Mr. John Smith and Mrs. Mary Smith"},
        {"placeholder partner", FamilyLabel, TitlesFirstOmitLastSuffix, {JohnS, GuestOfJohn}, family(),
         "Mr. John Smith and Guest"},
        {"placeholder left out", FamilyLabel, TitlesFirstOmitLastSuffix | option::ExcludeGuestOf, {JohnS, GuestOfJohn},
         family(), "Mr. John Smith"},
        {"one person with titles", FamilyLabel, TitlesFirstOmitLastSuffix, {JohnS}, family(), "Mr. John Smith"},
        {"one person, parts trimmed", FamilyLabel, TitlesFirstOmitLastSuffix, {Padded}, family(), "Dr. John Smith"},
        {"no titles, shared surname", FamilyLabel, FirstLastSuffix, {JohnS, MaryS}, family(), "John and Mary Smith"},
        {"no titles, different last names", FamilyLabel, FirstLastSuffix | option::SeparateLines, {JohnS, MaryJ}, family(),
         "John Smith\r\nMary Jones"},
        {"no titles, first names only", FamilyLabel, option::FirstNames | option::FormalNames, {JohnS, MaryJ}, family(),
         "John and Mary"},
        {"no titles nor first names: nothing, whatever last names and suffixes say", FamilyLabel,
         option::LastNames | option::Suffixes, {JohnS, MaryJ}, family(), ""},
        // A person alone with an empty last name is not a couple.
        {"one person without last name, no titles", FamilyLabel, FirstLastSuffix, {NoLastName}, family(), "John"},
        {"one person without last name, titles", FamilyLabel, TitlesFirstOmitLastSuffix, {NoLastName}, family(), "Mr. John"},
        {"one person without last name, party names", PartyNames, TitlesFirstOmitLastSuffix, {NoLastName}, family(),
         "Mr. John"},
        // Casual names.
        {"casual names", FamilyLabel, option::FirstNames | option::LastNames, {Johnny, Molly}, family(),
         "Johnny and Molly Smith"},
        {"casual names flag alone is casual", FamilyLabel, option::CasualNames | option::FirstNames, {Johnny}, family(),
         "Johnny"},
        {"formal and casual flags together are formal", FamilyLabel,
         option::CasualNames | option::FormalNames | option::FirstNames, {Johnny}, family(), "John"},
        {"blank casual name falls back to the first name (label)", FamilyLabel, option::FirstNames | option::LastNames,
         {BlankCasual}, family(), "John Smith"},
        {"blank casual name falls back to the first name (party)", PartyNames, option::FirstNames | option::LastNames,
         {BlankCasual}, family(), "John Smith"},
        // An imported partner keeps a blank casual name: the couple reads by both first names.
        {"couple, partner's casual name blank (label)", FamilyLabel, option::FirstNames | option::LastNames,
         {Johnny, BlankCasualMary}, family(), "Johnny and Mary Smith"},
        {"couple, partner's casual name blank (party)", PartyNames, option::FirstNames | option::LastNames,
         {Johnny, BlankCasualMary}, family(), "Johnny and Mary Smith"},
        {"couple of two last names, both casual names blank (party)", PartyNames,
         option::FirstNames | option::LastNames | option::SeparateLines, {BlankCasual, BlankCasualMaryJones}, family(),
         "John Smith\r\nMary Jones"},
        {"couple with children, partner's casual name blank (party)", PartyNames,
         option::FirstNames | option::LastNames | KidsByName | option::ChildrenOwnLine,
         with({Johnny, BlankCasualMary}, ThreeKids), family(), "Johnny and Mary Smith\r\nAmy, Ben and Cal"},
        // Children.
        {"children by name on their own line (label)", FamilyLabel, FirstLastSuffix | KidsByName | option::ChildrenOwnLine,
         with({JohnS}, ThreeKids), family(), "John Smith\r\nand Amy, Ben and Cal"},
        {"children by name on their own line (party)", PartyNames, FirstLastSuffix | KidsByName | option::ChildrenOwnLine,
         with({JohnS}, ThreeKids), family(), "John Smith\r\nAmy, Ben and Cal"},
        {"children by name on the same line", FamilyLabel, FirstLastSuffix | KidsByName, with({JohnS}, ThreeKids), family(),
         "John Smith and Amy, Ben and Cal"},
        {"two children by name", FamilyLabel, FirstLastSuffix | KidsByName,
         {JohnS, child(20, QStringLiteral("Amy")), child(21, QStringLiteral("Ben"))}, family(), "John Smith and Amy and Ben"},
        {"one child by name after a couple", FamilyLabel, TitlesFirstOmitLastSuffix | KidsByName,
         {JohnS, MaryS, child(20, QStringLiteral("Amy"))}, family(), "Mr. and Mrs. John Smith and Amy"},
        {"children always by the format, own line (label)", FamilyLabel,
         FirstLastSuffix | option::IncludeChildren | option::ChildrenAsFormat | option::ChildrenOwnLine,
         with({JohnS}, ThreeKids), family(), "John Smith\r\nand Family"},
        {"children always by the format, own line (party)", PartyNames,
         FirstLastSuffix | option::IncludeChildren | option::ChildrenAsFormat | option::ChildrenOwnLine,
         with({JohnS}, ThreeKids), family(), "John Smith\r\nFamily"},
        {"names win over the format", FamilyLabel,
         FirstLastSuffix | KidsByName | option::ChildrenAsFormat, with({JohnS}, ThreeKids), family(),
         "John Smith and Amy, Ben and Cal"},
        {"children entered by number only", FamilyLabel, FirstLastSuffix | KidsByName, with({JohnS}, ThreeKids),
         family(false), "John Smith and Family"},
        {"a child without a first name", FamilyLabel, FirstLastSuffix | KidsByName, {JohnS, child(20, QString())}, family(),
         "John Smith and ?"},
        {"a child whose first name holds no value", FamilyLabel, FirstLastSuffix | KidsByName, {JohnS, child(20, std::nullopt)},
         family(), "John Smith and ?"},
        {"children read but not shown", FamilyLabel, FirstLastSuffix | option::IncludeChildren, with({JohnS}, ThreeKids),
         family(), "John Smith"},
        {"children options without reading children", FamilyLabel, FirstLastSuffix | option::ChildNamesWhereEntered,
         with({JohnS}, ThreeKids), family(), "John Smith"},
        {"no titles nor first names, children on the same line", FamilyLabel, option::LastNames | KidsByName,
         with({JohnS}, ThreeKids), family(), " and Amy, Ben and Cal"},
        {"no titles nor first names, children on their own line", FamilyLabel,
         option::LastNames | KidsByName | option::ChildrenOwnLine, with({JohnS}, ThreeKids), family(),
         "\r\nand Amy, Ben and Cal"},
        // Address and country.
        {"address block", FamilyLabel, FirstLastSuffix | option::IncludeAddress, {JohnS}, family(),
         "John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        {"no titles nor first names, address only", FamilyLabel, option::IncludeAddress, {JohnS}, family(),
         "\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        {"address with a field that holds no value ends with the line break", FamilyLabel,
         FirstLastSuffix | option::IncludeAddress, {JohnS},
         [] { FamilyRecord f = family(); f.city.reset(); return f; }(), "John Smith\r\n"},
        {"the family label never adds the country", FamilyLabel,
         FirstLastSuffix | option::IncludeAddress | option::IncludeCountry, {JohnS}, family(),
         "John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        {"party names add the country", PartyNames, FirstLastSuffix | option::IncludeAddress | option::IncludeCountry,
         {JohnS}, family(), "John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701\r\nUSA"},
        {"country without address adds nothing", PartyNames, FirstLastSuffix | option::IncludeCountry, {JohnS}, family(),
         "John Smith"},
        {"blank country adds nothing", PartyNames, FirstLastSuffix | option::IncludeAddress | option::IncludeCountry,
         {JohnS}, [] { FamilyRecord f = family(); f.country = QStringLiteral("  "); return f; }(),
         "John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        {"country that holds no value adds nothing", PartyNames,
         FirstLastSuffix | option::IncludeAddress | option::IncludeCountry, {JohnS},
         [] { FamilyRecord f = family(); f.country.reset(); return f; }(),
         "John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        // The fixed sets.
        {"formal party names of a couple", PartyNames, FormalPartyOptions, with({JohnS, MaryS}, ThreeKids), family(),
         "Mr. and Mrs. John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701\r\nUSA"},
        {"formal party names, different last names", PartyNames, FormalPartyOptions, {JohnS, MaryJ}, family(),
         "Mr. John Smith\r\nMs. Mary Jones\r\n12 Elm St\r\nSpringfield,  IL  62701\r\nUSA"},
        {"formal party names leave the placeholder out", PartyNames, FormalPartyOptions, {JohnS, GuestOfJohn}, family(),
         "Mr. John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701\r\nUSA"},
        {"families window label", FamilyLabel, FamilyWindowLabelOptions,
         with({Johnny, Molly, GuestOfJohn}, ThreeKids), family(),
         "Johnny and Molly Smith\r\nand Amy, Ben and Cal\r\n12 Elm St\r\nSpringfield,  IL  62701"},
        // The partner is the party's primary invitee and the primary person is invited too.
        {"partner first, primary person second, both named", PartyNames, FormalPartyOptions,
         {adult(13, 1, QStringLiteral("Ms."), QStringLiteral("Mary"), QStringLiteral("Jones")),
          adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"))},
         family(), "Ms. Mary Jones\r\nMr. John Smith\r\n12 Elm St\r\nSpringfield,  IL  62701\r\nUSA"},
        {"partner alone", PartyNames, FirstLastSuffix, {MaryJ}, family(), "Mary Jones"},
        {"a second primary person is passed over", FamilyLabel, FirstLastSuffix,
         {JohnS, adult(15, 0, QString(), QStringLiteral("Jim"), QStringLiteral("Smith"))}, family(), "John Smith"},
    };
    // Every row runs even after one fails, because composed() and EXPECT_EQ do not abort.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composed(c), c.expected);
    }
}

// A couple's name must never give one adult the other's first name, whoever of the two is read
// first (the family's primary person for the label, the party's primary invitee for party names).
TEST(ComposerTable, CoupleNamesInEveryOrder)
{
    // The id follows the type: 12 for type 0 and 13 otherwise. So MaryPrimary gets 12 and
    // JohnPartner 13, while the vector order decides who is read first.
    const auto person = [](int type, const char* title, const char* first, const char* last) {
        return adult(type == 0 ? 12 : 13, type, QString::fromUtf8(title), QString::fromUtf8(first),
                     QString::fromUtf8(last));
    };
    // John is the family's primary person and Mary his partner; or the other way round.
    const PersonRecord JohnPrimary = person(0, "Mr.", "John", "Smith");
    const PersonRecord MaryPartner = person(1, "Mrs.", "Mary", "Smith");
    // The same people with roles swapped. Together with the vector order, this covers every
    // pairing of primary person and first-read person.
    const PersonRecord MaryPrimary = person(0, "Mrs.", "Mary", "Smith");
    const PersonRecord JohnPartner = person(1, "Mr.", "John", "Smith");
    const PersonRecord MaryJones = person(1, "Ms.", "Mary", "Jones");
    const PersonRecord UntitledJohn = person(0, "", "John", "Smith");
    const PersonRecord UntitledMary = person(1, "", "Mary", "Smith");
    const PersonRecord DrJohn = person(0, "Dr.", "John", "Smith");
    // A second man with the same last name. In these rows, only a first-read "Mr." followed by a
    // "Mrs." gives the short "Mr. and Mrs. John Smith". Pairs such as Mr./Mr. or Dr./Mr. keep both
    // first names ("Dr. John and Mr. Paul Smith").
    const PersonRecord MrPaul = person(1, "Mr.", "Paul", "Smith");
    constexpr qint32 Titles = TitlesFirstOmitLastSuffix;
    constexpr qint32 NoTitles = FirstLastSuffix;

    // The partner-first rows show the short form does not depend on who is primary. {JohnPartner,
    // MaryPrimary} still reads "Mr. and Mrs. John Smith", while {MaryPartner, JohnPrimary} reads
    // "Mrs. Mary and Mr. John Smith".
    const Case cases[] = {
        // Same last name, with titles.
        {"husband primary", FamilyLabel, Titles, {JohnPrimary, MaryPartner}, family(), "Mr. and Mrs. John Smith"},
        {"husband primary invitee", PartyNames, Titles, {JohnPrimary, MaryPartner}, family(), "Mr. and Mrs. John Smith"},
        {"partner is the primary invitee", PartyNames, Titles, {MaryPartner, JohnPrimary}, family(),
         "Mrs. Mary and Mr. John Smith"},
        {"wife is the family's primary person", FamilyLabel, Titles, {MaryPrimary, JohnPartner}, family(),
         "Mrs. Mary and Mr. John Smith"},
        {"wife primary, husband the primary invitee", PartyNames, Titles, {JohnPartner, MaryPrimary}, family(),
         "Mr. and Mrs. John Smith"},
        {"two men", FamilyLabel, Titles, {JohnPrimary, MrPaul}, family(), "Mr. John and Mr. Paul Smith"},
        {"doctor and Mr.", FamilyLabel, Titles, {DrJohn, MrPaul}, family(), "Dr. John and Mr. Paul Smith"},
        {"partner without title", FamilyLabel, Titles, {JohnPrimary, UntitledMary}, family(), "Mr. John and Mary Smith"},
        {"primary without title", PartyNames, Titles, {UntitledJohn, MaryPartner}, family(), "John and Mrs. Mary Smith"},
        {"no titles entered (label)", FamilyLabel, Titles, {UntitledJohn, UntitledMary}, family(), "John and Mary Smith"},
        {"no titles entered (party)", PartyNames, Titles, {UntitledMary, UntitledJohn}, family(), "Mary and John Smith"},
        {"first names left out", FamilyLabel, Titles & ~option::FirstNames, {MaryPrimary, JohnPartner}, family(),
         "Mrs. and Mr. Smith"},
        // Same last name, titles not asked for.
        {"no titles, husband first", FamilyLabel, NoTitles, {JohnPrimary, MaryPartner}, family(), "John and Mary Smith"},
        {"no titles, wife first", PartyNames, NoTitles, {MaryPartner, JohnPrimary}, family(), "Mary and John Smith"},
        // Different last names, in both orders.
        {"different names, primary first", FamilyLabel, Titles, {JohnPrimary, MaryJones}, family(),
         "Mr. John Smith and Ms. Mary Jones"},
        {"different names, partner first", PartyNames, Titles, {MaryJones, JohnPrimary}, family(),
         "Ms. Mary Jones and Mr. John Smith"},
        {"different names, no titles", PartyNames, NoTitles, {MaryJones, JohnPrimary}, family(), "Mary Jones and John Smith"},
        {"different names, separate lines", PartyNames, Titles | option::SeparateLines, {MaryJones, JohnPrimary}, family(),
         "Ms. Mary Jones\r\nMr. John Smith"},
    };
    // Same loop as the first table, so a failing pairing is named by its row description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composed(c), c.expected);
    }
}

// A person with neither a first nor a casual name (a partner split off "Mr. and Mrs." by the
// import, a row "Dr.,,Smith") is named by what is stored: never a bare last name where the
// person's name belongs while a title is known, never an "and" beside nothing.
TEST(ComposerTable, APersonWithoutAFirstNameIsNamedByTitleAndLastName)
{
    // The adults here hold a title and a last name but an empty first name. BareSmith has neither
    // title nor first name, which leaves the last name alone.
    const PersonRecord MrsNoFirst = adult(13, 1, QStringLiteral("Mrs."), QString(), QStringLiteral("Smith"));
    const PersonRecord MrNoFirst = adult(12, 0, QStringLiteral("Mr."), QString(), QStringLiteral("Smith"));
    const PersonRecord DrNoFirst = adult(12, 0, QStringLiteral("Dr."), QString(), QStringLiteral("Smith"));
    const PersonRecord BareSmith = adult(13, 1, QString(), QString(), QStringLiteral("Smith"));
    const PersonRecord LeeChan = adult(12, 0, QString(), QStringLiteral("Lee"), QStringLiteral("Chan"));
    const PersonRecord MsWong = adult(13, 1, QStringLiteral("Ms."), QString(), QStringLiteral("Wong"));
    constexpr qint32 Formal = TitlesFirstOmitLastSuffix;
    // Clearing FormalNames switches the name parts to casual names. CasualFirstOnly keeps only
    // FirstNames, which is casual too.
    constexpr qint32 Casual = FirstLastSuffix & ~option::FormalNames;
    constexpr qint32 CasualFirstOnly = option::FirstNames;

    // Under the formal mask, a titled partner without a first name still joins the "Mr. and Mrs.
    // John Smith" short form. Casual masks instead print her by title and last name ("John and
    // Mrs. Smith"). When she is read first, the last name is repeated for John ("Mrs. Smith and
    // John Smith").
    const Case cases[] = {
        {"Mr. and Mrs., formal", PartyNames, Formal, {JohnS, MrsNoFirst}, family(), "Mr. and Mrs. John Smith"},
        {"Mr. and Mrs., family label", FamilyLabel, Casual, {JohnS, MrsNoFirst}, family(), "John and Mrs. Smith"},
        {"Mr. and Mrs., casual party names", PartyNames, Casual, {JohnS, MrsNoFirst}, family(), "John and Mrs. Smith"},
        {"Mr. and Mrs., first names only", PartyNames, CasualFirstOnly, {JohnS, MrsNoFirst}, family(), "John and Mrs. Smith"},
        {"Mr. and Mrs., the partner the primary invitee", PartyNames, Casual, {MrsNoFirst, JohnS}, family(),
         "Mrs. Smith and John Smith"},
        {"Mr. and Mrs., the partner the primary invitee, formal", PartyNames, Formal, {MrsNoFirst, JohnS}, family(),
         "Mrs. Smith and Mr. John Smith"},
        {"both without first names, formal", PartyNames, Formal, {MrNoFirst, MrsNoFirst}, family(), "Mr. and Mrs. Smith"},
        {"both without first names, casual", FamilyLabel, Casual, {MrNoFirst, MrsNoFirst}, family(), "Mr. and Mrs. Smith"},
        {"title and last name only, casual", FamilyLabel, Casual, {DrNoFirst}, family(), "Dr. Smith"},
        {"title and last name only, first names only", PartyNames, CasualFirstOnly, {DrNoFirst}, family(), "Dr. Smith"},
        {"title and last name only, formal", PartyNames, Formal, {DrNoFirst}, family(), "Dr. Smith"},
        {"partner by title and another last name", FamilyLabel, Casual | option::SeparateLines, {LeeChan, MsWong}, family(),
         "Lee Chan\r\nMs. Wong"},
        {"partner by title and another last name, one line", PartyNames, Casual, {LeeChan, MsWong}, family(),
         "Lee Chan and Ms. Wong"},
        {"partner by the last name alone", PartyNames, Casual, {JohnS, BareSmith}, family(), "John Smith and Smith"},
    };
    // Each row fails on its own without stopping the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composed(c), c.expected);
    }

    // The sort key lists the person as the lists do: "Smith, Dr.", never "Smith, ".
    const Composed dr = composeFamily(family(), {DrNoFirst}, {Casual, QStringLiteral("and"), QStringLiteral("Family")},
                                      PartyNames);
    // ASSERT stops the test before dereferencing names when the composition produced none.
    ASSERT_TRUE(dr.names);
    EXPECT_EQ(dr.names->lookup, QStringLiteral("Smith, Dr."));
}

// A person known by a casual name alone ("Jamie", no title, no first name) is named by it in the
// formal texts too; a title keeps the formal form.
TEST(ComposerTable, APersonKnownOnlyByACasualNameIsNeverABareLastName)
{
    // Jamie has only a casual name, while MrJamie adds a title. Under Formal options, the title
    // wins and the casual name is dropped ("Mr. Taylor"). Under Casual options, MrJamie prints as
    // "Jamie Taylor".
    const PersonRecord Jamie = adult(12, 0, QString(), QString(), QStringLiteral("Taylor"), QString(), QStringLiteral("Jamie"));
    const PersonRecord MrJamie = adult(12, 0, QStringLiteral("Mr."), QString(), QStringLiteral("Taylor"), QString(),
                                       QStringLiteral("Jamie"));
    // Both partners are titled Mr. The shared-surname row therefore keeps the partner's first
    // name: "Jamie and Mr. Lee Taylor".
    const PersonRecord MrLee = adult(13, 1, QStringLiteral("Mr."), QStringLiteral("Lee"), QStringLiteral("Taylor"));
    const PersonRecord MrLeeMoss = adult(13, 1, QStringLiteral("Mr."), QStringLiteral("Lee"), QStringLiteral("Moss"));
    constexpr qint32 Formal = TitlesFirstOmitLastSuffix;
    constexpr qint32 Casual = FirstLastSuffix & ~option::FormalNames;

    // Jamie reads the same under formal, plain and casual masks, because no title forces the
    // formal form.
    const Case cases[] = {
        {"formal party name", PartyNames, Formal, {Jamie}, family(), "Jamie Taylor"},
        {"formal, first and last names", PartyNames, FirstLastSuffix, {Jamie}, family(), "Jamie Taylor"},
        {"casual party name", PartyNames, Casual, {Jamie}, family(), "Jamie Taylor"},
        {"formal with a partner of the same last name", PartyNames, Formal, {Jamie, MrLee}, family(),
         "Jamie and Mr. Lee Taylor"},
        {"formal with a partner of another last name", PartyNames, Formal, {Jamie, MrLeeMoss}, family(),
         "Jamie Taylor and Mr. Lee Moss"},
        {"a title keeps the formal form", PartyNames, Formal, {MrJamie}, family(), "Mr. Taylor"},
        {"a title, casual names", PartyNames, Casual, {MrJamie}, family(), "Jamie Taylor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composed(c), c.expected);
    }

    // The per-person rows of printed pieces and their sort keys name the person alike.
    const PersonLine row = composePerson(family(), Jamie, Formal);
    EXPECT_EQ(row.label, QStringLiteral("Jamie Taylor"));
    EXPECT_EQ(row.lookup, QStringLiteral("Taylor, Jamie"));
    EXPECT_EQ(composePerson(family(), MrJamie, Formal).label, QStringLiteral("Mr. Taylor"));
    // The family label's sort key uses the casual name too, matching the person row's lookup.
    const Composed label = composeFamily(family(), {Jamie}, {Formal, QStringLiteral("and"), QStringLiteral("Family")},
                                         Composition::FamilyLabel);
    ASSERT_TRUE(label.names);
    EXPECT_EQ(label.names->lookup, QStringLiteral("Taylor, Jamie"));
}

// One person's name in grids, trees and captions, and a family's entry in every list.
TEST(PersonNameTable, NamesAPersonByWhatIsKnownWithSingleBlanks)
{
    // Plain C strings let rows write blank and whitespace-only parts directly. The last row is all
    // empty and expects empty results. Other rows show the rules. A suffix sticks to the last name
    // in the listed form ("Lee PhD, Ann"). Without a last name there is no comma ("John"). A title
    // with no first name fills the place after the comma ("Smith, Dr.").
    const struct {
        const char* title;
        const char* first;
        const char* casual;
        const char* last;
        const char* suffix;
        const char* person; // personName
        const char* listed; // listedName of the formal first name
    } cases[] = {
        {"Dr.", "Ann", "Annie", "Lee", "PhD", "Dr. Ann Lee PhD", "Lee PhD, Ann"},
        {"Dr.", "", "", "Smith", "", "Dr. Smith", "Smith, Dr."},
        {" Mrs. ", "", "", " \u00c5ngstr\u00f6m ", "", "Mrs. \u00c5ngstr\u00f6m", "\u00c5ngstr\u00f6m, Mrs."},
        {"", "", "", "Taylor", "", "Taylor", "Taylor"},
        {"", "", "Jamie", "Taylor", "", "Jamie Taylor", "Taylor, Jamie"},
        {"", " ", " Jamie ", "Taylor", "", "Jamie Taylor", "Taylor, Jamie"},
        {"Mr.", "", "Jamie", "Taylor", "", "Mr. Taylor", "Taylor, Mr."},
        {"", "John", "Johnny", "Smith", "Jr.", "John Smith Jr.", "Smith Jr., John"},
        {"", " John ", "", " Smith ", "  ", "John Smith", "Smith, John"},
        {"Mr.", "John", "", "Smith", " Jr. ", "Mr. John Smith Jr.", "Smith Jr., John"},
        {"Mr.", "John", "", "", "", "Mr. John", "John"},
        {"", "Ann", "", "", "III", "Ann III", "III, Ann"},
        {"", "", "", "", "", "", ""},
    };
    // Each part is converted from UTF-8 per row, so non-ASCII letters reach the functions intact.
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const QString first = QString::fromUtf8(c.first);
        const QString casual = QString::fromUtf8(c.casual);
        const QString last = QString::fromUtf8(c.last);
        const QString suffix = QString::fromUtf8(c.suffix);
        // The trace uses the expected person name. For the all-empty row that trace is empty.
        SCOPED_TRACE(c.person);
        // personName prefers the first name over the casual one. "Ann" with casual "Annie" prints
        // "Dr. Ann Lee PhD".
        EXPECT_EQ(personName(title, first, casual, last, suffix), QString::fromUtf8(c.person));
        // formalFirstName falls back to the casual name only without a title. ("", "", "Jamie")
        // lists as "Taylor, Jamie", but ("Mr.", "", "Jamie") lists as "Taylor, Mr.".
        EXPECT_EQ(listedName(title, formalFirstName(title, first, casual), last, suffix), QString::fromUtf8(c.listed));
    }
}

// Every blank a part can be stored with (space, no-break space, tab, U+3000, line breaks), at both
// ends of every address part and inside: each part goes through the one trim, a run inside a line
// prints as one space, the street keeps its own line break; a name's U+3000 is a space as in every
// other text naming the person, and no name line ends in the blank an empty suffix leaves.
TEST(ComposerTable, EveryPartOfACompositionGetsTheOneTrim)
{
    const QString ends = QStringLiteral(" \u00a0\t\u3000\r\n");
    // Wraps a part in the same blanks on both sides, so every part tests leading and trailing
    // trims together.
    const auto padded = [&](const char* part) { return ends + QString::fromUtf8(part) + ends; };
    FamilyRecord blanks = family();
    // Inside the street there is a tab, a no-break space before a space, a CR LF pair and a
    // U+3000. The expected "12 Elm St\r\nApt 4" shows each run becomes one space, the line break
    // stays, and the blank after it is dropped.
    blanks.address = padded("12 Elm\tSt\u00a0 \r\n Apt\u30004 ");
    blanks.city = padded("Spring\tfield");
    blanks.state = padded("IL");
    blanks.postalCode = padded("62701");
    blanks.country = padded("U S\u3000A");
    // City, state and postal code join with a comma and two spaces and with two spaces, as in the
    // unpadded family.
    const QString block = QStringLiteral("12 Elm St\r\nApt 4\r\nSpring field,  IL  62701");
    // The suffix is only U+3000, so it is blank. The name must end at "Yamada" with no trailing
    // space, and the inner U+3000 of the first name prints as a space.
    const PersonRecord yamada = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("Taro\u3000Ichiro"),
                                      QStringLiteral("\tYamada\u00a0"), QStringLiteral("\u3000"));
    const PersonRecord hanako = adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("Hanako"), QStringLiteral("Yamada"));
    // A local Case that drops the family field, since all rows share the padded family, and holds
    // a QString expectation built by concatenation.
    struct Case {
        const char* name;
        Composition composition;
        qint32 options;
        std::vector<PersonRecord> persons;
        QString expected;
    };
    // The second child's name is only blanks and prints as "?", just as an empty or valueless
    // child name does.
    const Case cases[] = {
        {"formal party names", PartyNames, FormalPartyOptions, {yamada, hanako},
         QStringLiteral("Mr. and Mrs. Taro Ichiro Yamada\r\n") + block + QStringLiteral("\r\nU S A")},
        {"the family label", FamilyLabel, option::Titles | FirstLastSuffix | option::IncludeAddress, {yamada},
         QStringLiteral("Mr. Taro Ichiro Yamada\r\n") + block},
        {"a couple without address", PartyNames, option::Titles | FirstLastSuffix, {yamada, hanako},
         QStringLiteral("Mr. Taro Ichiro Yamada and Mrs. Hanako Yamada")},
        {"children by name", PartyNames, FirstLastSuffix | KidsByName | option::ChildrenOwnLine,
         with({yamada}, {child(20, QStringLiteral("\tAmi\u3000Rose ")), child(21, QStringLiteral(" \t "))}),
         QStringLiteral("Taro Ichiro Yamada\r\nAmi Rose and ?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT on names first, so the comparison never dereferences an empty result.
        const Composed out = composeFamily(blanks, c.persons, {c.options, QStringLiteral("and"), QStringLiteral("Family")},
                                           c.composition);
        ASSERT_TRUE(out.names);
        EXPECT_EQ(out.names->name, c.expected);
    }
    // For the per-person label, IncludeCountry adds the trimmed country line under the address
    // block.
    EXPECT_EQ(composePerson(blanks, yamada, option::Titles | FirstLastSuffix | option::IncludeAddress | option::IncludeCountry).label,
              QStringLiteral("Mr. Taro Ichiro Yamada\r\n") + block + QStringLiteral("\r\nU S A"));
    // With IncludeAddress alone, composePerson still prints the last name "Yamada" above the
    // block. composeFamily, in the main table's "address only" row, leaves the name line empty.
    EXPECT_EQ(composePerson(blanks, yamada, option::IncludeAddress).label, QStringLiteral("Yamada\r\n") + block);
}

// The name writers check the room their caller counted, whatever the names turn out to take: one
// counted 8 short stops the program inside a QVarLengthArray's inline characters too.
TEST(PersonNameRoomDeathTest, AWriterStopsWhereItsRoomIsCountedShort)
{
    // Padded parts make the trimmed text shorter than the raw parts, so a room counted from raw
    // lengths is larger than what is written.
    const QString title = QStringLiteral(" Dr.\u00a0");
    const QString first = QStringLiteral("\tAnn\u3000Marie ");
    const QString last = QStringLiteral(" Lee\r\n");
    const QString suffix = QStringLiteral("\u3000");
    // Each row gives a description, the room its caller counts, a writer that fills the range from
    // out to end, and the text that writer must produce. The room comes from text::joinedRoom for
    // the formal writer and from listedRoom for the listed one, matching the writer it is paired
    // with.
    writerroom::expectRoomsHeld({
        {"formal", text::joinedRoom({title, first, last, suffix}),
         [&](QChar* out, const QChar* end) { return writeFormalName(out, end, title, first, last, suffix); },
         QStringLiteral("Dr. Ann Marie Lee")},
        {"listed", listedRoom(title, first, last, suffix),
         [&](QChar* out, const QChar* end) { return writeListedName(out, end, title, first, last, suffix); },
         QStringLiteral("Lee, Ann Marie")},
        {"listed by title", listedRoom(title, {}, last, suffix),
         [&](QChar* out, const QChar* end) { return writeListedName(out, end, title, {}, last, suffix); },
         QStringLiteral("Lee, Dr.")},
        {"listed, without a blank to spare", listedRoom({}, u"Ann", u"Lee", u"Jr."),
         [&](QChar* out, const QChar* end) { return writeListedName(out, end, {}, u"Ann", u"Lee", u"Jr."); },
         QStringLiteral("Lee Jr., Ann")},
    });
}

// A name is text, never a pattern: "%1" typed into a name stays as typed in every composition and
// in the composer's own messages.
TEST(Composer, APercentSignInANameIsNeverReadAsAPlaceholder)
{
    // Percent patterns sit in every part, including the casual "%L1". The couple shares the last
    // name "Smith %1", but the titles "%2" and "Mrs." do not form the short form. So both first
    // names print, and the first person's suffix "%3" ends the line.
    const PersonRecord odd = adult(12, 0, QStringLiteral("%2"), QStringLiteral("%1"), QStringLiteral("Smith %1"),
                                   QStringLiteral("%3"), QStringLiteral("%L1"));
    const PersonRecord partner = adult(13, 1, QStringLiteral("Mrs."), QStringLiteral("%2 Mary"), QStringLiteral("Smith %1"));
    const Composed out = composeFamily(family(), {odd, partner},
                                       {TitlesFirstOmitLastSuffix, QStringLiteral("and"), QStringLiteral("Family")},
                                       Composition::PartyNames);
    ASSERT_TRUE(out.names);
    EXPECT_EQ(out.names->name, QStringLiteral("%2 %1 and Mrs. %2 Mary Smith %1 %3"));
    // The sort key takes the primary person's last name, suffix and first name: "Smith %1 %3, %1".
    EXPECT_EQ(out.names->lookup, QStringLiteral("Smith %1 %3, %1"));
    EXPECT_EQ(composePerson(family(), odd, TitlesFirstOmitLastSuffix).label, QStringLiteral("%2 %1 Smith %1 %3"));
    // With a title and no first name, the casual name is ignored, so the output is the title and
    // last name: "%2 %1".
    EXPECT_EQ(personName(odd.title.value(), QString(), odd.casualName.value(), QStringLiteral("%1"), QString()),
              QStringLiteral("%2 %1"));

    // Resetting the title of an adult makes the composition fail, so its message can be checked.
    PersonRecord untitled = odd;
    untitled.title.reset();
    const Composed failed = composeFamily(family(), {untitled}, {TitlesFirstOmitLastSuffix, QStringLiteral("and"),
                                                                 QStringLiteral("Family")}, Composition::PartyNames);
    // The message names the person by first and last name plus the guest id. The typed "%1" must
    // appear verbatim instead of being substituted.
    EXPECT_EQ(failed.result.message(), QStringLiteral("The title of %1 Smith %1 (person 12) holds no value."));
}

TEST(Composer, LookupAndIdsFollowTheFirstPersonAndTheWalk)
{
    // Names the children so the id walk covers every child.
    const NameConfig config{FirstLastSuffix | KidsByName, QStringLiteral("and"), QStringLiteral("Family")};
    const PersonRecord JohnJr = adult(12, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"),
                                      QStringLiteral("Jr."));
    // guestIds joins the ids of every person walked, in vector order, with ";". The lookup comes
    // from the first person, with the suffix attached to the last name.
    Composed out = composeFamily(family(), with({JohnJr, MaryS}, ThreeKids), config, Composition::PartyNames);
    ASSERT_TRUE(out.names);
    EXPECT_EQ(out.names->lookup, QStringLiteral("Smith Jr., John"));
    EXPECT_EQ(out.names->guestIds, QStringLiteral("12;13;20;21;22"));

    // Children entered by number: the walk stops at the first child, the others are not listed.
    out = composeFamily(family(false), with({JohnS, MaryS}, ThreeKids), config, Composition::PartyNames);
    ASSERT_TRUE(out.names);
    // With childFlag false, only the first child's id 20 is listed after the adults.
    EXPECT_EQ(out.names->guestIds, QStringLiteral("12;13;20"));
    EXPECT_EQ(out.names->lookup, QStringLiteral("Smith, John"));
}

TEST(Composer, NoPersonLeftByTheFiltersComposesNothing)
{
    // FormalPartyOptions leaves placeholders out, as the fixed-set rows of the main table show.
    const NameConfig config{FormalPartyOptions, QStringLiteral("and"), QStringLiteral("Family")};
    // An empty person list gives no names rather than an empty text.
    EXPECT_FALSE(composeFamily(family(), {}, config, Composition::FamilyLabel).names);
    // Children alone, with no adult, also give no names.
    EXPECT_FALSE(composeFamily(family(), ThreeKids, config, Composition::PartyNames).names);
    // The only person is a placeholder that these options drop, so no one is left.
    EXPECT_FALSE(composeFamily(family(), {GuestOfJohn}, config, Composition::PartyNames).names);
}

TEST(Composer, AnAdultNamePartWithoutValueFailsAndAChildOrPlaceholderDoesNot)
{
    // KidsByName is on, so the null checks run with the children options active as well.
    const NameConfig config{TitlesFirstOmitLastSuffix | KidsByName, QStringLiteral("and"), QStringLiteral("Family")};
    struct NullCase {
        const char* what;
        // A member pointer lets one loop reset each optional part in turn.
        std::optional<QString> PersonRecord::*field;
        qint32 options;
    };
    const NullCase cases[] = {
        {"title", &PersonRecord::title, config.options},
        {"first name", &PersonRecord::firstName, config.options},
        {"first name under casual names without a casual name", &PersonRecord::firstName, config.options & ~option::FormalNames},
        {"last name", &PersonRecord::lastName, config.options},
        {"suffix", &PersonRecord::suffix, config.options},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both adults are tried, so the check holds for the primary person and for the partner
        // alike.
        for (int who = 0; who < 2; ++who) {
            std::vector<PersonRecord> persons{JohnS, MaryS};
            (persons[who].*c.field).reset();
            // Each row's own options go in, so the casual row tests the first-name check without
            // FormalNames.
            const Composed out = composeFamily(family(), persons, {c.options, config.separator, config.showChildNamesAs},
                                               Composition::FamilyLabel);
            EXPECT_FALSE(out.result.ok());
            // A valueless part of an adult fails with NullValueCode and yields no names. That
            // includes the first name under casual options when the casual name is empty, because
            // the first name would stand in.
            EXPECT_EQ(out.result.nativeCode(), QString::fromLatin1(NullValueCode));
            EXPECT_FALSE(out.names);
        }
    }

    // A casual name without a value counts as a blank one: the first name stands in.
    PersonRecord noCasual = MaryS;
    noCasual.casualName.reset();
    // Only the casual name is reset; the first name "Mary" still stands in.
    const Composed casual = composeFamily(family(), {JohnS, noCasual}, {FirstLastSuffix & ~option::FormalNames,
                                          config.separator, config.showChildNamesAs}, Composition::PartyNames);
    ASSERT_TRUE(casual.names);
    EXPECT_EQ(casual.names->name, QStringLiteral("John and Mary Smith"));

    // A placeholder with title, last name and suffix reset still composes. The reset-part failure
    // only applies to adults that are not placeholders.
    PersonRecord bare = GuestOfJohn;
    bare.title.reset();
    bare.lastName.reset();
    bare.suffix.reset();
    EXPECT_TRUE(composeFamily(family(), {JohnS, bare}, config, Composition::FamilyLabel).result.ok());

    // A family whose childFlag holds no value makes the composition fail, with children options
    // on.
    FamilyRecord noFlag = family();
    noFlag.childFlag.reset();
    const Composed out = composeFamily(noFlag, {JohnS}, config, Composition::FamilyLabel);
    EXPECT_FALSE(out.result.ok());
    // composerErrorText starts with a numeric code followed by " : ". Only the first five
    // characters are compared, so the rest of the text may change.
    EXPECT_EQ(composerErrorText(out.result).left(5), QStringLiteral("94 : "));
}

TEST(Composer, SeparatorAndChildrenTextAreUsedExactlyAsGiven)
{
    // The separator's own blanks are kept. Together with the single spaces the composer puts
    // around it, they give "John  &  Mary" with two spaces on each side.
    const NameConfig config{FirstLastSuffix | option::IncludeChildren | option::ChildrenAsFormat,
                            QStringLiteral(" & "), QStringLiteral(" Kids ")};
    const Composed out = composeFamily(family(), with({JohnS, MaryS}, ThreeKids), config, Composition::FamilyLabel);
    ASSERT_TRUE(out.names);
    EXPECT_EQ(out.names->name, QStringLiteral("John  &  Mary Smith  &  Kids"));
}

TEST(NameConfig, KindTestPicksTheFirstMatchingKind)
{
    // Inputs 0 and 1 both give Envelope, 2 gives Label, 4 gives Stationery and 16 gives Party.
    EXPECT_EQ(paperKindOf(0), PaperKind::Envelope);
    EXPECT_EQ(paperKindOf(1), PaperKind::Envelope);
    EXPECT_EQ(paperKindOf(2), PaperKind::Label);
    EXPECT_EQ(paperKindOf(4), PaperKind::Stationery);
    EXPECT_EQ(paperKindOf(16), PaperKind::Party);
    // Values outside that set, including mixes such as 3, 5 and 17 and the negative -1, give no
    // kind. The streamed value names the failing input.
    for (const qint32 none : {3, 5, 8, 17, -1})
        EXPECT_FALSE(paperKindOf(none)) << none;
}

} // namespace
