/*
 * Reads and writes name configurations: the option bits, the separator and the children text. Each
 * reader returns a NameConfigRead whose result holds the first failure met, in this order: the
 * query's own failure, a missing row, then a needed column without a value. readPieceConfig maps
 * the paper type to a kind with paperKindOf. It then reads an envelope, label or stationery setup
 * row through readConfigRow, or passes the party kind to readPartyConfig. readPieceSetup and
 * writePieceSetup serve the name-configuration dialog on the same setup tables and turn a
 * separator or children text without a value into empty text.
 */
#include "names/NameConfig.h"

#include "names/NameErrors.h"
#include "platform/DbOutcome.h"

#include <QObject>

namespace names {

std::optional<PaperKind> paperKindOf(qint32 paperType)
{
    // The kinds are tried in this order, so paperType 0 gives Envelope, because 0 == (0 & 1). For
    // paperType 2, 2 & 1 is 0, but 2 & 2 is 2, so Label is returned. For paperType 3, no kind
    // keeps both bits, so the result is none.
    for (const PaperKind kind : {PaperKind::Envelope, PaperKind::Label, PaperKind::Stationery, PaperKind::Party}) {
        // This test holds only when every set bit of paperType lies inside the kind's single bit.
        if (paperType == (paperType & static_cast<qint32>(kind)))
            return kind;
    }
    return std::nullopt;
}

namespace {

// Reads one row of (options, separator, children text); `fixedOptions` replaces the first column.
NameConfigRead readConfigRow(const CDBConnection& db, const QString& sql, const SqlParams& params,
                             const QString& what, std::optional<qint32> fixedOptions = std::nullopt)
{
    struct Row {
        QVariant options;
        QVariant separator;
        QVariant children;
    };
    NameConfigRead read;
    // The columns are kept as QVariants so their nulls can be checked after the row is read.
    const DbRow<Row> found = db.readRow(sql, params, [](const QSqlQuery& row) {
        return Row{row.value(0), row.value(1), row.value(2)};
    });
    if (!found.result) {
        read.result = found.result;
        return read;
    }
    if (!found.row) {
        read.result = noRowError(QObject::tr("The name settings of %1 were not found.").arg(what));
        return read;
    }
    const Row& row = *found.row;
    // With fixedOptions, the stored options column is never looked at, so a null value there is no
    // failure.
    if (!fixedOptions && row.options.isNull()) {
        read.result = nullValueError(QObject::tr("The name options of %1 hold no value.").arg(what));
        return read;
    }
    if (row.separator.isNull()) {
        read.result = nullValueError(QObject::tr("The separator of %1 holds no value.").arg(what));
        return read;
    }
    if (row.children.isNull()) {
        read.result = nullValueError(QObject::tr("The children's text of %1 holds no value.").arg(what));
        return read;
    }
    // The stored number is read as 64 bits and narrowed to qint32.
    read.config.options = fixedOptions ? *fixedOptions : static_cast<qint32>(row.options.toLongLong());
    read.config.separator = row.separator.toString();
    read.config.showChildNamesAs = row.children.toString();
    return read;
}

// The setup table of a piece and its key column; none for the party kind.
struct SetupTable {
    QString table;
    QString key;
    QString what;
};

// paperId goes only into the description used by messages. The party kind gives none:
// readPieceConfig takes that as a party, while readPieceSetup and writePieceSetup report it as a
// failure.
std::optional<SetupTable> setupTableOf(PaperKind kind, qint64 paperId)
{
    switch (kind) {
    case PaperKind::Envelope:
        return SetupTable{QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeID"),
                          QObject::tr("envelope %1").arg(paperId)};
    case PaperKind::Label:
        return SetupTable{QStringLiteral("LabelSetup"), QStringLiteral("LabelSetupID"),
                          QObject::tr("label %1").arg(paperId)};
    case PaperKind::Stationery:
        return SetupTable{QStringLiteral("StationerySetup"), QStringLiteral("StationeryID"),
                          QObject::tr("stationery %1").arg(paperId)};
    case PaperKind::Party:
        break;
    }
    return std::nullopt;
}

// A QString without a value binds as NULL; the program stores empty text instead.
QString emptyIfNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

DbResult notAPieceError()
{
    return DbResult::failure(QObject::tr("Only envelopes, labels and stationery have a name configuration of their own."));
}

} // namespace

NameConfigRead readPieceSetup(const CDBConnection& db, PaperKind kind, qint64 paperId)
{
    NameConfigRead read;
    const std::optional<SetupTable> setup = setupTableOf(kind, paperId);
    if (!setup) {
        read.result = notAPieceError();
        return read;
    }
    // The table and key names come from the fixed list above; the id is bound.
    const DbRow<std::pair<QVariant, NameConfig>> found =
        db.readRow(QStringLiteral("SELECT LabelConfiguration, Separator, ShowChildNamesAs FROM %1 WHERE %2 = :id")
                       .arg(setup->table, setup->key),
                   {{QStringLiteral(":id"), paperId}}, [](const QSqlQuery& row) {
                       // Unlike readConfigRow, a null separator or children text becomes a null
                       // QString here, not a failure. The raw option value is kept beside the
                       // config, so that a null can be told apart from a stored 0.
                       const NameConfig config{static_cast<qint32>(row.value(0).toLongLong()),
                                               row.value(1).isNull() ? QString() : row.value(1).toString(),
                                               row.value(2).isNull() ? QString() : row.value(2).toString()};
                       return std::pair{row.value(0), config};
                   });
    if (!found.result) {
        read.result = found.result;
        return read;
    }
    if (!found.row) {
        read.result = noRowError(QObject::tr("The name settings of %1 were not found.").arg(setup->what));
        return read;
    }
    // Here only the option column can fail; a stored 0 passes.
    if (found.row->first.isNull()) {
        read.result = nullValueError(QObject::tr("The name options of %1 hold no value.").arg(setup->what));
        return read;
    }
    read.config = found.row->second;
    return read;
}

DbResult writePieceSetup(CDBConnection& db, PaperKind kind, qint64 paperId, const NameConfig& config)
{
    const std::optional<SetupTable> setup = setupTableOf(kind, paperId);
    if (!setup)
        return notAPieceError();
    // The last argument is the failure prepared for a setup row that is not found.
    return platform::execOnRow(db,
                               QStringLiteral("UPDATE %1 SET LabelConfiguration = :options, Separator = :separator, "
                                              "ShowChildNamesAs = :children WHERE %2 = :id")
                                   .arg(setup->table, setup->key),
                               {{QStringLiteral(":options"), config.options},
                                {QStringLiteral(":separator"), emptyIfNull(config.separator)},
                                {QStringLiteral(":children"), emptyIfNull(config.showChildNamesAs)},
                                {QStringLiteral(":id"), paperId}},
                               noRowError(QObject::tr("The name settings of %1 were not found.").arg(setup->what)));
}

NameConfigRead readPartyConfig(const CDBConnection& db, qint64 partyId, qint64 paperId)
{
    const QString sql = QStringLiteral(
        "SELECT LabelConfiguration2, Separator, ShowChildNamesAs FROM Parties WHERE PartyID = :partyId");
    // For PaperID 1, the options are always FormalPartyOptions, and LabelConfiguration2 is ignored
    // even when it holds no value. For any other id, the stored column must hold one. The
    // separator and children text must hold values in both cases.
    const std::optional<qint32> fixed
        = paperId == FormalPaperId ? std::optional<qint32>(FormalPartyOptions) : std::nullopt;
    return readConfigRow(db, sql, {{QStringLiteral(":partyId"), partyId}},
                         QObject::tr("party %1").arg(partyId), fixed);
}

NameConfigRead readPieceConfig(const CDBConnection& db, qint32 paperType, qint64 paperId, qint64 partyId)
{
    const std::optional<PaperKind> kind = paperKindOf(paperType);
    if (!kind) {
        NameConfigRead read;
        read.result = DbResult::failure(QObject::tr("The kind of printed piece %1 is not known.").arg(paperType));
        return read;
    }
    const std::optional<SetupTable> setup = setupTableOf(*kind, paperId);
    // Only the party kind has no setup table. For example, paperType 16 reaches readPartyConfig,
    // with paperId choosing formal or casual names.
    if (!setup)
        return readPartyConfig(db, partyId, paperId);
    return readConfigRow(db,
                         QStringLiteral("SELECT LabelConfiguration, Separator, ShowChildNamesAs FROM %1 WHERE %2 = :id")
                             .arg(setup->table, setup->key),
                         {{QStringLiteral(":id"), paperId}}, setup->what);
}

NameConfigRead readEventConfig(const CDBConnection& db, qint64 eventId)
{
    // Every column is checked, so an event whose default options hold no value is a failure.
    return readConfigRow(db,
                         QStringLiteral("SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs "
                                        "FROM Events WHERE EventID = :eventId"),
                         {{QStringLiteral(":eventId"), eventId}}, QObject::tr("event %1").arg(eventId));
}

} // namespace names
