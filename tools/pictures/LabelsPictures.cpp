// Previews a sheet of address labels, an envelope and a sheet of place cards of a generated wedding
// as the labels, envelopes and stationery windows hand them to the preview, through the report
// library the program loads, and saves a picture of each preview:
// labels_pictures <labels.png> <envelope.png> <cards.png>. Run under Xvfb.
#include "guests/GeneratedWedding.h"
#include "platform/DbValues.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"
#include "rtf/MergeFields.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/RtfWriter.h"
#include "PictureProgram.h"

#include <QEventLoop>
#include <QTextCursor>
#include <QTimer>

namespace {

void check(const DbResult& result)
{
    if (!result)
        qFatal("%s", qPrintable(result.message()));
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The ticked name rows of a new label and a new envelope piece of the primary party: every
// family's label, the sixth of them not ticked.
std::pair<qint64, qint64> pieces()
{
    CDBConnection db;
    const qint64 party = db.value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag <> 0 LIMIT 1")).toLongLong();
    check(db.exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 99)"), {{QStringLiteral(":p"), party}}));
    const qint64 label = db.lastInsertId();
    check(db.exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, ReturnAddress) "
                                 "VALUES (:p, 99, :address)"),
                  {{QStringLiteral(":p"), party}, {QStringLiteral(":address"), QStringLiteral("Anna Smith\r\n12 Harbour Road\r\nPortland, ME 04101")}}));
    const qint64 envelope = db.lastInsertId();
    for (const auto& [table, key, id] : {std::tuple{"LabelText", "LabelSetupID", label}, std::tuple{"EnvelopeText", "EnvelopeID", envelope}})
        check(db.exec(QStringLiteral("INSERT INTO %1 (%2, Lookup, Label, Print) "
                                     "SELECT :id, GuestNames.GLName || ', ' || GuestNames.GFName, GroupIDs.Label, "
                                     "CASE WHEN GroupIDs.GroupID % 6 = 0 THEN 0 ELSE -1 END "
                                     "FROM GroupIDs INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID WHERE GuestNames.Type = 0")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
                      {{QStringLiteral(":id"), id}}));
    return {label, envelope};
}

// A place card: the guest's name large and bold, the table's name and seat, and the meal, centred.
QString placeCard()
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    rtf::setSpaceBefore(centred, Length::points(12));
    cursor.setBlockFormat(centred);
    QTextCharFormat name;
    name.setFontFamilies({QStringLiteral("DejaVu Serif")});
    name.setFontPointSize(15);
    name.setFontWeight(QFont::Bold);
    name.setForeground(QColor(0x40, 0x20, 0x60));
    cursor.setCharFormat(name);
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("DejaVu Sans")});
    plain.setFontPointSize(10);
    cursor.insertBlock(centred, plain);
    rtf::insertPlaceholder(cursor, rtf::Placeholder::TableName);
    cursor.insertText(QStringLiteral(", seat "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::SeatNumber);
    cursor.insertBlock(centred, plain);
    rtf::insertPlaceholder(cursor, rtf::Placeholder::MenuSelection);
    return rtf::writeStored(document);
}

// A place-card piece of the primary party for its first seated guests with a meal.
qint64 cardPiece()
{
    CDBConnection db;
    check(db.exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, MultiplePerPage) "
                                 "SELECT PartyID, 99, -1 FROM Parties WHERE PrimaryFlag <> 0 LIMIT 1")));
    const qint64 id = db.lastInsertId();
    check(db.exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) "
                                 "SELECT :piece, Invitees.GuestID, GuestNames.GFName || ' ' || GuestNames.GLName, -1 "
                                 "FROM Invitees INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                 "WHERE Invitees.PartyID = (SELECT PartyID FROM StationerySetup WHERE StationeryID = :piece) "
                                 "AND Invitees.Seat <> 0 AND Invitees.MenuID IS NOT NULL ORDER BY Invitees.TableID, Invitees.Seat LIMIT 18"),
                  {{QStringLiteral(":piece"), id}}));
    return id;
}

// Makes a report through the library, sets `properties`, and shows it in the preview, whose picture
// goes to `file`.
void preview(QObject& factory, const char* name, const std::vector<std::pair<const char*, QVariant>>& properties, qint32 paperId,
             const QString& file)
{
    std::unique_ptr<QObject> report = reports::getNewReport(factory, QString::fromLatin1(name));
    if (!report)
        qFatal("the library made no %s", name);
    for (const auto& [name, value] : properties) {
        const QString error = reports::setReportProperty(report.get(), QString::fromLatin1(name), value);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
    }
    frmPreview window;
    if (!window.RunReport(std::move(report), paperId))
        qFatal("the preview did not open");
    pictures::PictureProgram::show(window, QSize(1024, 720));
    settle(600);
    window.grab().save(file);
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "labels_pictures <labels.png> <envelope.png> <cards.png>", 3);
    if (!program.argumentsOk())
        return program.refuseArguments();
    GeneratedWedding wedding(40);
    const auto [label, envelope] = pieces();
    QString error;
    std::unique_ptr<QObject> factory = reports::ReportLibrary::instance().newFactory(&error);
    if (!factory)
        qFatal("%s", qPrintable(error));
    const QString connection = edition::databasePath();
    const std::pair<const char*, QVariant> font[] = {
        {"FontName", QStringLiteral("Arial")}, {"FontSize", 10.5}, {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0x602010}};
    // A Letter sheet of 3 x 10 address labels, 2.625 x 1 inches.
    std::vector<std::pair<const char*, QVariant>> sheet = {
        {"Envelopes", false}, {"PaperSetupID", label}, {"ConnectionString", connection}, {"PaperWidth", 12240},
        {"PaperHeight", 15840}, {"TMargin", 720}, {"LMargin", 270}, {"NumberAcross", 3}, {"LabelWidth", 3780},
        {"LabelHeight", 1440}, {"HPitch", 3960}, {"VPitch", 1440}, {"LAlignment", 0}};
    sheet.insert(sheet.end(), std::begin(font), std::end(font));
    preview(*factory, "rptLabels", sheet, 0, program.argument(0));
    // The envelope as a new party stores it: #10, landscape, address and return address placed
    // automatically, centred.
    std::vector<std::pair<const char*, QVariant>> piece = {
        {"Envelopes", true}, {"PaperSetupID", envelope}, {"ConnectionString", connection}, {"PaperWidth", 13680},
        {"PaperHeight", 5940}, {"Width", 13680}, {"Height", 5940}, {"NumberAcross", 1}, {"LAlignment", 2},
        {"TextAngle", 0}, {"Orientation", 2}, {"PrinterName", QString()}, {"PaperSize", 20}, {"AutoPositionContent", true},
        {"ContentTopPosition", 2880}, {"ContentLeftPosition", 5760}, {"AutoPositionReturn", true}, {"ReturnTopPosition", 360},
        {"ReturnLeftPosition", 360}, {"ReturnAddress", QStringLiteral("Anna Smith\r\n12 Harbour Road\r\nPortland, ME 04101")}};
    piece.insert(piece.end(), std::begin(font), std::end(font));
    preview(*factory, "rptLabels", piece, qint32(envelope), program.argument(1));
    // Place cards 2.5 x 1.5 inches, three across a Letter sheet.
    const std::vector<std::pair<const char*, QVariant>> cards = {
        {"StationeryID", cardPiece()}, {"ConnectionString", connection}, {"Text", placeCard()}, {"MultiplePerPage", true},
        {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TopMargin", 720}, {"LeftMargin", 360}, {"NumberAcross", 3},
        {"NumberDown", 6}, {"LabelWidth", 3600}, {"LabelHeight", 2160}, {"HPitch", 3780}, {"VPitch", 2340}};
    preview(*factory, "Stationery", cards, 0, program.argument(2));
    return 0;
}
