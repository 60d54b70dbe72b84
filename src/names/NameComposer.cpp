#include "names/NameComposer.h"

#include "names/NameErrors.h"
#include "names/PersonName.h"

#include <QObject>

namespace names {

std::optional<QString> addressBlock(const FamilyRecord& family)
{
    if (!family.address || !family.city || !family.state || !family.postalCode)
        return std::nullopt;
    return text::addressBlock({*family.address, *family.city, *family.state, *family.postalCode}, text::StoredAddress);
}

namespace {

struct AdultNames {
    QString title;
    QString first;  // what stands where the first name belongs (givenName)
    QString last;
    QString suffix;
    QString chosen; // the chosen first name itself, for the sort key
};

QString personDescription(const PersonRecord& person)
{
    const QString first = trimBlanks(person.firstName.value_or(QString()));
    const QString last = trimBlanks(person.lastName.value_or(QString()));
    const QString known = trimBlanks(first + u' ' + last);
    return known.isEmpty() ? QObject::tr("person %1").arg(person.guestId)
                           : QObject::tr("%1 (person %2)").arg(known, QString::number(person.guestId));
}

// An adult's name parts, trimmed; a part that the composition uses and that holds no value fails.
DbResult readAdult(const PersonRecord& person, qint32 options, AdultNames& out)
{
    const std::optional<QString> first = chosenFirstName(person.title, person.firstName, person.casualName, options & option::FormalNames);
    // Described only for a failure: every adult of thousands of families is read here.
    const auto who = [&person] { return personDescription(person); };
    if (!person.title)
        return nullValueError(QObject::tr("The title of %1 holds no value.").arg(who()));
    // A casual name without a value gives way to the first name; only that one can fail.
    if (!first)
        return nullValueError(QObject::tr("The first name of %1 holds no value.").arg(who()));
    if (!person.lastName)
        return nullValueError(QObject::tr("The last name of %1 holds no value.").arg(who()));
    if (!person.suffix)
        return nullValueError(QObject::tr("The suffix of %1 holds no value.").arg(who()));
    // A blank inside a part prints as one space, as in every other text naming the person.
    out.title = text::singleBlanked(*person.title);
    out.chosen = text::singleBlanked(*first);
    out.last = text::singleBlanked(*person.lastName);
    out.suffix = text::singleBlanked(*person.suffix);
    out.first = givenName(out.title, out.chosen, out.last, options & option::Titles, options & option::LastNames);
    return {};
}

// The persons the composition reads, as the query of each caller filters them.
std::vector<const PersonRecord*> personsRead(const std::vector<PersonRecord>& persons, qint32 options)
{
    std::vector<const PersonRecord*> rows;
    for (const PersonRecord& person : persons) {
        if (!(options & option::IncludeChildren) && !(person.type && *person.type != 2))
            continue;
        if ((options & option::ExcludeGuestOf) && !(person.guestOf && !*person.guestOf))
            continue;
        rows.push_back(&person);
    }
    return rows;
}

// "Mr. and Mrs." with the husband's first name: the one pair of titles whose shared form names the
// partner by the first person's first name by custom.
bool traditionalCouple(const AdultNames& one, const AdultNames& two)
{
    return one.title == QLatin1String("Mr.") && two.title == QLatin1String("Mrs.");
}

// Appending a part always puts one blank before it, even when the part is empty.
void appendPart(QString& text, const QString& part)
{
    text = trimBlanksKeepingLineBreaks(text) + u' ' + part;
}

// The composed lines without the blank an empty part appended last leaves at a line's end.
QString withoutTrailingBlanks(QString lines)
{
    // Most often only the last line ends in one (an empty suffix): taken off in place.
    qsizetype end = lines.size();
    while (end > 0 && text::isBlank(lines[end - 1].unicode()))
        --end;
    lines.truncate(end);
    const auto blankBeforeBreak = [&lines](qsizetype i) {
        return lines[i + 1] == u'\r' && lines[i] != u'\n' && text::isBlank(lines[i].unicode());
    };
    qsizetype at = 0;
    while (at + 1 < lines.size() && !blankBeforeBreak(at))
        ++at;
    if (at + 1 >= lines.size())
        return lines;
    QString kept;
    kept.reserve(lines.size());
    bool firstLine = true;
    for (QStringView line : QStringView(lines).split(Crlf)) {
        while (!line.isEmpty() && text::isBlank(line.back().unicode()))
            line.chop(1);
        if (!firstLine)
            kept += Crlf;
        kept += line;
        firstLine = false;
    }
    return kept;
}

} // namespace

Composed composeFamily(const FamilyRecord& family, const std::vector<PersonRecord>& persons,
                       const NameConfig& config, Composition composition)
{
    Composed out;
    const qint32 o = config.options;
    const QString& sep = config.separator;
    if (!family.childFlag) {
        out.result = nullValueError(QObject::tr("The children setting of the family holds no value."));
        return out;
    }
    const std::vector<const PersonRecord*> rows = personsRead(persons, o);
    if (rows.empty())
        return out;

    AdultNames one;
    if (DbResult read = readAdult(*rows.front(), o, one); !read) {
        out.result = read;
        return out;
    }
    AdultNames two;
    bool hasPartner = false;
    bool isGuestOf = false;
    int childCount = 0;
    QString childText;
    QString guestIds = QString::number(rows.front()->guestId);
    // When the significant other is the party's primary invitee, the primary person read after
    // it is the partner, so that both invited adults are named.
    const bool firstIsPartner = rows.front()->type == 1 && !rows.front()->guestOf.value_or(false);

    const std::size_t last = rows.size() - 1;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PersonRecord& person = *rows[i];
        guestIds += u';' + QString::number(person.guestId);
        const int type = person.type.value_or(-1);
        if (type == 1 || (type == 0 && firstIsPartner)) {
            hasPartner = true;
            if (type == 1 && person.guestOf.value_or(false)) {
                isGuestOf = true;
                two = AdultNames{QString(), QString(), sep + QStringLiteral(" Guest"), QString(), QString()};
            } else if (DbResult read = readAdult(person, o, two); !read) {
                out.result = read;
                return out;
            }
        } else if (type == 2) {
            if (!(o & option::ChildNamesWhereEntered) || !*family.childFlag) {
                // Only the number of children counts here: the rest of them are not visited.
                ++childCount;
                childText = config.showChildNamesAs;
                break;
            }
            QString childName = text::singleBlanked(person.firstName.value_or(QString()));
            if (childName.isEmpty())
                childName = QStringLiteral("?");
            ++childCount;
            if (i == last)
                childText = childCount == 1 ? childName : childText + u' ' + sep + u' ' + childName;
            else
                childText = trimBlanks(childText).isEmpty() ? childName : childText + QStringLiteral(", ") + childName;
        }
    }

    const bool titles = o & option::Titles;
    const bool firstNames = o & option::FirstNames;
    const bool omitPartnerFirst = o & option::OmitPartnerFirstName;
    const bool lastNames = o & option::LastNames;
    const bool suffixes = o & option::Suffixes;
    const bool separateLines = o & option::SeparateLines;
    const bool equalLastNames = one.last == two.last;
    // What names an adult before the last name in this composition; the shared-surname forms
    // need it of both, or "and" would stand next to nothing.
    const auto namedBeforeLast = [&](const AdultNames& adult) {
        return !formalName(titles ? adult.title : QString(), firstNames ? adult.first : QString(), QString(), QString())
                    .isEmpty();
    };
    // The shared-surname forms name two adults; a person alone with an empty last name is not a couple.
    // A title standing for a missing first name opens the shared form only beside another such
    // title ("Mr. and Mrs. Smith"): "Mrs. and John Smith" would read as John's title.
    const bool titleOpens = firstNames && one.chosen.isEmpty() && !two.chosen.isEmpty();
    const bool sharedSurname = equalLastNames && hasPartner && !isGuestOf && namedBeforeLast(one) && namedBeforeLast(two)
        && !titleOpens;

    QString name;
    QString partner;
    const auto joinPartner = [&] {
        if (!hasPartner)
            name = trimBlanksKeepingLineBreaks(name);
        else if (isGuestOf)
            name = trimBlanksKeepingLineBreaks(name) + u' ' + sep + QStringLiteral(" Guest");
        else if (separateLines && !equalLastNames)
            name = trimBlanksKeepingLineBreaks(name) + Crlf + trimBlanksKeepingLineBreaks(partner);
        else
            name = trimBlanksKeepingLineBreaks(name) + u' ' + sep + u' ' + trimBlanksKeepingLineBreaks(partner);
    };
    // One last name and suffix after both first names.
    const auto sharedLastName = [&] {
        if (lastNames)
            appendPart(name, one.last);
        if (suffixes)
            appendPart(name, one.suffix);
    };
    // Last names and suffixes of both adults, then the join; the first names are already there.
    const auto lastNamesAndJoin = [&] {
        if (lastNames) {
            appendPart(name, one.last);
            appendPart(partner, two.last);
        }
        if (suffixes) {
            appendPart(name, one.suffix);
            appendPart(partner, two.suffix);
        }
        joinPartner();
    };

    if (titles && omitPartnerFirst && sharedSurname) {
        name = one.title + u' ' + sep + u' ' + two.title;
        if (firstNames) {
            // Only "Mr. and Mrs. John Smith" may give the partner the first person's first name;
            // any other pair ("Mrs. and Mr. Mary Smith", an empty title) would misname the partner,
            // so each adult keeps their own title and first name before the shared last name.
            if (traditionalCouple(one, two))
                appendPart(name, one.first);
            else
                name = trimBlanks(one.title + u' ' + one.first) + u' ' + sep + u' ' + trimBlanks(two.title + u' ' + two.first);
        }
        sharedLastName();
    } else if (titles) {
        name = one.title;
        partner = two.title;
        if (firstNames) {
            appendPart(name, one.first);
            appendPart(partner, two.first);
        }
        lastNamesAndJoin();
    } else if (firstNames && sharedSurname) {
        name = one.first + u' ' + sep + u' ' + two.first;
        sharedLastName();
    } else if (firstNames) {
        name = one.first;
        partner = two.first;
        lastNamesAndJoin();
    }

    if ((o & (option::ChildNamesWhereEntered | option::ChildrenAsFormat)) && childCount > 0) {
        if (o & option::ChildrenOwnLine) {
            if (composition == Composition::PartyNames && !childText.isEmpty())
                name = trimBlanksKeepingLineBreaks(name) + Crlf + childText;
            else
                name = trimBlanksKeepingLineBreaks(name) + Crlf + sep + u' ' + (childText.isEmpty() ? config.showChildNamesAs : childText);
        } else {
            name = trimBlanksKeepingLineBreaks(name) + u' ' + sep + u' ' + trimBlanksKeepingLineBreaks(childText);
        }
    }

    name = withoutTrailingBlanks(std::move(name));
    if (o & option::IncludeAddress) {
        // A family whose address is stored empty adds no line; one with a part of no value adds
        // the line break alone, as it always has (it prints as no line).
        if (const std::optional<QString> block = addressBlock(family); !block || !block->isEmpty())
            name += Crlf + block.value_or(QString());
        if (composition == Composition::PartyNames && (o & option::IncludeCountry)) {
            const QString country = text::singleBlanked(family.country.value_or(QString()));
            if (!country.isEmpty())
                name += Crlf + country;
        }
    }

    out.names = ComposedNames{name, listedName(one.title, one.chosen, one.last, one.suffix), guestIds};
    return out;
}

PersonLine composePerson(const FamilyRecord& family, const PersonRecord& person, qint32 options)
{
    // Text that is there but empty is stored as such, never as no value.
    const auto stored = [](const QString& text) { return text.isNull() ? QStringLiteral("") : text; };
    PersonLine line;
    const std::optional<QString> formalFirst = chosenFirstName(person.title, person.firstName, person.casualName, true);
    if (formalFirst && person.lastName && person.suffix)
        line.lookup = stored(listedName(person.title.value_or(QString()), *formalFirst, *person.lastName, *person.suffix));

    const bool titles = options & option::Titles;
    const bool firstNames = options & option::FirstNames;
    const bool lastNames = options & option::LastNames;
    const bool suffixes = options & option::Suffixes;
    const std::optional<QString> first =
        chosenFirstName(person.title, person.firstName, person.casualName, options & option::FormalNames);
    std::optional<QString> name;
    if (!titles && !firstNames && !lastNames && !suffixes) {
        if (person.lastName)
            name = text::singleBlanked(*person.lastName);
    } else if ((!titles || person.title) && (!firstNames || first) && (!lastNames || person.lastName)
               && (!suffixes || person.suffix)) {
        const QString title = person.title.value_or(QString());
        const QString last = person.lastName.value_or(QString());
        const QString given = firstNames ? givenName(title, *first, last, titles, lastNames) : QString();
        name = formalName(titles ? title : QString(), given, lastNames ? last : QString(),
                          suffixes ? person.suffix.value_or(QString()) : QString());
    }
    if (name && (options & option::IncludeAddress)) {
        const std::optional<QString> address = addressBlock(family);
        if (!address)
            return line;
        if (!address->isEmpty())
            *name += Crlf + *address;
        const QString country = text::singleBlanked(family.country.value_or(QString()));
        if ((options & option::IncludeCountry) && !country.isEmpty())
            *name += Crlf + country;
    }
    if (name)
        line.label = stored(*name);
    return line;
}

} // namespace names
