// Previews a sheet of address labels and an envelope of a generated wedding as the labels and
// envelopes windows hand them to the preview, through the report library the program loads, and
// saves a picture of each preview: labels_pictures <labels.png> <envelope.png>. Run under Xvfb.
#include "guests/GeneratedWedding.h"
#include "platform/DbValues.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"
#include "support/PictureProgram.h"

#include <QEventLoop>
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

// Makes rptLabels through the library, sets `properties`, and shows it in the preview, whose picture
// goes to `file`.
void preview(QObject& factory, const std::vector<std::pair<const char*, QVariant>>& properties, qint32 paperId, const QString& file)
{
    std::unique_ptr<QObject> report = reports::getNewReport(factory, QStringLiteral("rptLabels"));
    if (!report)
        qFatal("the library made no rptLabels");
    for (const auto& [name, value] : properties) {
        const QString error = reports::setReportProperty(report.get(), QString::fromLatin1(name), value);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
    }
    frmPreview window;
    if (!window.RunReport(std::move(report), paperId))
        qFatal("the preview did not open");
    benchsupport::PictureProgram::show(window, QSize(1024, 720));
    settle(600);
    window.grab().save(file);
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PictureProgram program(argc, argv, "labels_pictures <labels.png> <envelope.png>", 2);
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
    preview(*factory, sheet, 0, program.argument(0));
    // The envelope as a new party stores it: #10, landscape, address and return address placed
    // automatically, centred.
    std::vector<std::pair<const char*, QVariant>> piece = {
        {"Envelopes", true}, {"PaperSetupID", envelope}, {"ConnectionString", connection}, {"PaperWidth", 13680},
        {"PaperHeight", 5940}, {"Width", 13680}, {"Height", 5940}, {"NumberAcross", 1}, {"LAlignment", 2},
        {"TextAngle", 0}, {"Orientation", 2}, {"PrinterName", QString()}, {"PaperSize", 20}, {"AutoPositionContent", true},
        {"ContentTopPosition", 2880}, {"ContentLeftPosition", 5760}, {"AutoPositionReturn", true}, {"ReturnTopPosition", 360},
        {"ReturnLeftPosition", 360}, {"ReturnAddress", QStringLiteral("Anna Smith\r\n12 Harbour Road\r\nPortland, ME 04101")}};
    piece.insert(piece.end(), std::begin(font), std::end(font));
    preview(*factory, piece, qint32(envelope), program.argument(1));
    return 0;
}
