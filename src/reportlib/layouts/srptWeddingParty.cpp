#include "reportlib/layouts/srptWeddingParty.h"

#include "names/NameComposer.h"
#include "reportlib/LayoutKit.h"

#include <QStringList>

namespace reportlib {

using kit::twips;

srptWeddingParty::srptWeddingParty(QObject* parent) : DataReport(parent)
{
    setObjectName(QStringLiteral("srptWeddingParty"));
    PageSettings& p = page();
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length::twips(1440);

    // One heading per role: a typed role written in other capitals than its picklist entry
    // still comes under one heading.
    auto [role, roleEnd] = addGroup(QStringLiteral("ghRole"), Length::twips(360), QStringLiteral("gfRole"), Length());
    role->setGroupExpression([](const ReportBase& r) { return QVariant(text::singleBlanked(r.value(QStringLiteral("Role")).toString()).toLower()); });
    role->setKeepTogether(KeepTogether::All);
    role->addField(QStringLiteral("txtRole"), twips(0, 45, 4680, 270), QStringLiteral("Role")).setFont(kit::arial(10, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(900));
    // The two blocks share the side's 4950 twips; the contact block takes what the name block
    // leaves, so that an e-mail address has the most room the column gives.
    Field& name = detail.addField(QStringLiteral("txtName"), twips(72, 0, 2520, 270));
    Field& contact = detail.addField(QStringLiteral("txtContact"), twips(2640, 0, 2310, 270));
    for (Field* f : {&name, &contact}) {
        f->setFont(kit::arial(9));
        f->setCanGrow(true);
    }
    // Nothing to print: it lies below both blocks, so it moves down as they grow and keeps the next
    // holder's name a line's room below the longer of the two.
    detail.addLabel(QStringLiteral("lblBlockSpacing"), twips(72, 270, 2520, 180), QString());
    detail.onFormat([this, &name, &contact] {
        if (!hasRow())
            return;
        const auto text = [this](const char* column) { return value(QString::fromLatin1(column)).toString().trimmed(); };
        name.setText(formats::format(nameBlock({text("GTitle"), text("GFName"), text("GCName"), text("GLName"), text("GSuffix")}, text("Address"),
                                               text("City"), text("State"), text("PostalCode"), text("Country")),
                                     ValueKind::NameBlock, {}));
        contact.setText(contactBlock(text("HPhone"), text("WPhone"), text("E-Mail")));
    });
    (void)roleEnd;
}

QString srptWeddingParty::nameBlock(const Holder& holder, const QString& address,
                                    const QString& city, const QString& state, const QString& postalCode, const QString& country)
{
    // The holder is named as the party's formal names name a person: an empty title or first name
    // leaves no blank in front of the name, which would set it off its block's left edge.
    names::PersonRecord person;
    person.type = 0;
    person.guestOf = false;
    person.title = holder.title;
    person.firstName = holder.firstName;
    person.casualName = holder.casualName;
    person.lastName = holder.lastName;
    person.suffix = holder.suffix;
    names::FamilyRecord family;
    family.childFlag = false;
    const names::NameConfig formal{names::FormalPartyOptions & ~(names::option::IncludeAddress | names::option::IncludeCountry), {}, {}};
    const names::Composed composed = names::composeFamily(family, {person}, formal, names::Composition::PartyNames);
    const QString name = composed.names ? composed.names->name : QString();
    QStringList block{name, text::addressBlock({address, city, state, postalCode}, text::PrintedAddress), text::singleBlanked(country)};
    block.removeAll(QString());
    return block.join(QLatin1Char('\n'));
}

QString srptWeddingParty::contactBlock(const QString& homePhone, const QString& workPhone, const QString& email)
{
    QString block;
    if (!homePhone.isEmpty())
        block += homePhone + QStringLiteral("  (H)\n");
    if (!workPhone.isEmpty())
        block += workPhone + QStringLiteral("  (W)\n");
    return block + email + QLatin1Char('\n') + QString(15, QLatin1Char(' '));
}

void srptWeddingParty::reportStart()
{
    // Roles come by their picklist rank, highest first (the bride and the groom open their
    // sides), then roles without a picklist entry, then by name.
    QString side;
    if (m_selection == 0)
        side = QStringLiteral(" WHERE (Roles.Role IS NOT NULL AND Picklists.ReportCol <> 2) OR (Roles.Role <> '' AND Picklists.ReportCol IS NULL)");
    else
        side = QStringLiteral(" WHERE Roles.Role <> '' AND Picklists.ReportCol = 2");
    setSource(QStringLiteral("SELECT Roles.Role AS Role, GuestNames.GTitle AS GTitle, GuestNames.GFName AS GFName, GuestNames.GCName AS GCName, "
                             "GuestNames.GLName AS GLName, GuestNames.GSuffix AS GSuffix, GroupIDs.Address AS Address, GroupIDs.City AS City, GroupIDs.State AS State, "
                             "GroupIDs.PostalCode AS PostalCode, GroupIDs.Country AS Country, GroupIDs.HPhone AS HPhone, "
                             "GroupIDs.WPhone AS WPhone, GroupIDs.\"E-Mail\" AS \"E-Mail\", Picklists.SortOrder AS SortOrder "
                             "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                             "INNER JOIN Roles ON GuestNames.GuestID = Roles.GuestID "
                             "LEFT JOIN (SELECT \"Value\", Max(SortOrder) AS SortOrder, Max(ReportCol) AS ReportCol FROM Picklists "
                             "WHERE ListType = 'Role' GROUP BY \"Value\") AS Picklists ON Roles.Role = Picklists.\"Value\"")
                  + side + QStringLiteral(" ORDER BY Picklists.SortOrder DESC, Roles.Role COLLATE LOCALE, GuestNames.GuestID"));
}

} // namespace reportlib

#include "moc_srptWeddingParty.cpp"
