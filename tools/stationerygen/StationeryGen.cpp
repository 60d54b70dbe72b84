// Writes the SQL of the shipped stationery templates and the program's table of the templates it
// renews in older wedding files, or checks that the files hold exactly that.
//   stationerygen --write SQL HEADER
//   stationerygen --check SQL HEADER     exit status 1 when a file differs
#include "stationerygen/ShippedTemplates.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace stationerygen;

namespace {

// Wraps text in single quotes as an SQL string literal, doubling each quote inside it, so
// "O'Malley" becomes 'O''Malley'.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Builds the whole seed script: a fixed comment header, one INSERT of the kinds and one INSERT of
// the templates. --check compares the result byte for byte, so any change to this text makes
// checked files differ.
QString seedSql()
{
    QString sql = QStringLiteral(
        "-- The shipped stationery templates, one default per kind, and the two kinds they add to the paper\n"
        "-- seed. Written by tools/stationerygen with the program's RTF writer: change the templates there\n"
        "-- and write this file again. New parties take the default template of each kind that suits them\n"
        "-- (the setup of a new party copies it).\n"
        "--\n"
        "-- A card printed several to a sheet names its sheet (LabelID) and is itself one card of it:\n"
        "-- Height and Width are the card's, the margins 0. Lengths are twips.\n\n");
    sql += QStringLiteral("INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID) VALUES\n");
    QStringList kinds;
    for (const ShippedKind& kind : shippedKinds())
        kinds << QStringLiteral("  (%1, %2, %3)").arg(kind.id).arg(quoted(kind.description)).arg(kind.eventTypeId);
    sql += kinds.join(QStringLiteral(",\n")) + QStringLiteral(";\n\n");

    sql += QStringLiteral(
        "INSERT INTO StationeryTemplates (TemplateID, StationeryTypeID, Style, \"Default\", TopMargin, BottomMargin,\n"
        "    LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, PaperBin,\n"
        "    UnitsOfMeasure, PrinterName, Document) VALUES\n");
    QStringList rows;
    // TemplateIDs are numbered from 1 in the order shippedTemplates() returns them; renewedHeader
    // relies on that order when it looks a template up by templateId - 1.
    int id = 0;
    for (const ShippedTemplate& t : shippedTemplates()) {
        // Default and MultiplePerPage are written as -1 for true and 0 for false. LabelID is NULL
        // when labelId is 0. The five literal columns are the same in every row. The document goes
        // on its own line, trimmed of surrounding whitespace.
        rows << QStringLiteral("  (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 1, 1, 7, 0, '',\n%13)")
                    .arg(++id)
                    .arg(t.kind)
                    .arg(quoted(t.style))
                    .arg(t.isDefault ? -1 : 0)
                    .arg(t.topMargin)
                    .arg(t.bottomMargin)
                    .arg(t.leftMargin)
                    .arg(t.rightMargin)
                    .arg(t.height)
                    .arg(t.width)
                    .arg(t.labelId != 0 ? -1 : 0)
                    .arg(t.labelId != 0 ? QString::number(t.labelId) : QStringLiteral("NULL"))
                    .arg(quoted(t.document.trimmed()));
    }
    sql += rows.join(QStringLiteral(",\n")) + QStringLiteral(";\n");
    return sql;
}

// Groups the former SHA-1s by template id. std::map emits the rows in ascending id order. Each
// row's array is padded with nullptr to the largest group's size, because every entry of the
// generated struct has the same array length.
QString renewedHeader()
{
    const std::vector<ShippedTemplate> templates = shippedTemplates();
    std::map<int, QStringList> formers;
    for (const FormerDocument& former : formerDocuments())
        formers[former.templateId] << QStringLiteral("\"%1\"").arg(QLatin1String(former.sha1));
    // Starts at 1 so the generated array length is never zero, even when formerDocuments() is
    // empty. For example, two hashes for template 3 and one for template 5 give 2, and row 5
    // becomes {"…", nullptr}.
    qsizetype most = 1;
    for (const auto& former : formers)
        most = std::max(most, former.second.size());
    QString text = QStringLiteral(
        "#pragma once\n"
        "// Written by tools/stationerygen from the shipped templates: change them there and write this file\n"
        "// again. The shipped templates whose documents an earlier build shipped otherwise: a wedding file\n"
        "// that still holds the former document, unchanged, is given the one shipped now.\n\n"
        "namespace stationery {\n\n"
        "struct RenewedTemplate {\n"
        "    int templateId;\n"
        "    const char* formerSha1s[%1]; // of the former documents' texts (UTF-8); some may be null\n"
        "    const char* document;\n"
        "};\n\n"
        "inline constexpr RenewedTemplate RenewedTemplates[] = {\n").arg(most);
    for (auto& [templateId, sha1s] : formers) {
        while (sha1s.size() < most)
            sha1s << QStringLiteral("nullptr");
        // templateId is 1-based, matching seedSql's numbering. at() throws when an id is larger
        // than the number of shipped templates.
        const QString document = templates.at(size_t(templateId - 1)).document.trimmed();
        // The document goes into a raw string delimited by rtf, so it must not contain )rtf". The
        // two-argument arg() fills %2 and %3 in one pass, so a '%' in the document is not
        // substituted again.
        text += QStringLiteral("    {%1, {%2}, R\"rtf(%3)rtf\"},\n").arg(templateId).arg(sha1s.join(QStringLiteral(", ")), document);
    }
    return text + QStringLiteral("};\n\n} // namespace stationery\n");
}

// Prints the message with the tool's prefix on stderr. Returning 1 lets main return it directly as
// the exit status.
int fail(const QString& message)
{
    std::fprintf(stderr, "stationerygen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // QGuiApplication needs a platform plugin. Choosing offscreen when the caller set none lets
    // the tool run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 || (args[0] != QLatin1String("--write") && args[0] != QLatin1String("--check")))
        return fail(QStringLiteral("usage: stationerygen --write SQL HEADER | --check SQL HEADER"));
    // Both texts are built before any file is touched. In --check mode the loop stops at the first
    // file that cannot be opened or differs, so the second file is only examined when the first
    // matches.
    const QByteArray contents[] = {seedSql().toUtf8(), renewedHeader().toUtf8()};
    for (int which = 0; which < 2; ++which) {
        const QString path = args[which + 1];
        const QByteArray& wanted = contents[which];
        if (args[0] == QLatin1String("--check")) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return fail(file.errorString());
            if (file.readAll() != wanted)
                return fail(QStringLiteral("%1 is not what the generator writes; run stationerygen --write").arg(path));
            continue;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed or short write leaves the existing file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(wanted) != wanted.size() || !file.commit())
            return fail(file.errorString());
    }
    return 0;
}
