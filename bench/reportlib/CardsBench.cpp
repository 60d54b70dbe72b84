// 500 place cards of a generated wedding, each with the guest's name, meal, table and seat merged,
// on the shipped escort cards' sheet (2 x 3-1/2 in., ten a Letter sheet: a smaller card has no
// room for the three lines within its inner space), from the database to a PDF file. Target:
// under 2 s. Beside it, what the check before a print job reads of their sheets (cardsPageItems).
#include "guests/GeneratedWedding.h"
#include "platform/DbValues.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfWriter.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include "support/RunOnce.h"

namespace {

const int Cards = benchsupport::sized(500, 20);

void checkCardSetup(const DbResult& result)
{
    if (!result)
        qFatal("cannot prepare the cards: %s", qPrintable(result.message()));
}

// A place card with all four placeholders, as the designer writes it.
QString placeCard()
{
    rtf::Document document;
    QTextCursor cursor(document.body.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat name;
    name.setFontPointSize(16);
    name.setFontWeight(QFont::Bold);
    cursor.setCharFormat(name);
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Table "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::TableName);
    cursor.insertText(QStringLiteral(", seat "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::SeatNumber);
    cursor.insertBlock(centred, QTextCharFormat());
    rtf::insertPlaceholder(cursor, rtf::Placeholder::MenuSelection);
    return rtf::writeStored(document);
}

// A stationery piece of the primary party whose name rows are its first 500 seated guests with a
// meal, all ticked.
qint64 cardPiece()
{
    static const qint64 piece = [] {
        (void)benchmarkWedding(3000);
        CDBConnection db;
        checkCardSetup(db.exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, MultiplePerPage) "
                                     "SELECT PartyID, 99, -1 FROM Parties WHERE PrimaryFlag <> 0 LIMIT 1")));
        const qint64 id = db.lastInsertId();
        checkCardSetup(db.exec(QStringLiteral("INSERT INTO StationeryText (StationeryID, GuestID, Label, Print) "
                                     "SELECT :piece, Invitees.GuestID, GuestNames.GFName || ' ' || GuestNames.GLName, :yes "
                                     "FROM Invitees INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                                     "WHERE Invitees.PartyID = (SELECT PartyID FROM StationerySetup WHERE StationeryID = :piece) "
                                     "AND Invitees.Seat <> 0 AND Invitees.MenuID IS NOT NULL ORDER BY Invitees.GuestID LIMIT :cards"),
                      {{QStringLiteral(":piece"), id}, {QStringLiteral(":yes"), db::yesNo(true)}, {QStringLiteral(":cards"), Cards}}));
        if (db.value(QStringLiteral("SELECT Count(1) FROM StationeryText WHERE StationeryID = :piece"), {{QStringLiteral(":piece"), id}}).toInt() != Cards)
            qFatal("the wedding has fewer than %d seated guests with a meal", Cards);
        return id;
    }();
    return piece;
}

// The cards' report, made and given the piece and its sheet, not yet run.
std::unique_ptr<reportlib::ReportBase> cardsReport(const QString& text, qint64 piece)
{
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("Stationery"))));
    const std::pair<const char*, QVariant> properties[] = {
        {"StationeryID", piece}, {"ConnectionString", edition::databasePath()}, {"Text", text}, {"MultiplePerPage", true},
        {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TopMargin", 720}, {"LeftMargin", 1080}, {"NumberAcross", 2},
        {"NumberDown", 5}, {"LabelWidth", 5040}, {"LabelHeight", 2880}, {"HPitch", 5040}, {"VPitch", 2880}};
    for (const auto& [name, value] : properties)
        reportlib::contract::setPropertyByName(report.get(), QString::fromLatin1(name), value);
    return report;
}

void cardsToPdf(benchmark::State& state)
{
    const QString text = placeCard();
    const qint64 piece = cardPiece();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<reportlib::ReportBase> report = cardsReport(text, piece);
        QString error = report->Run();
        if (error.isEmpty())
            error = report->writePdf(pdf);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        pages = report->pageCount();
    }
    state.counters["pages"] = pages;
}

// What the check before a print job reads of every sheet of the cards first: each card's lines
// where they print, from the layout each card already has.
void cardsPageItems(benchmark::State& state)
{
    std::unique_ptr<reportlib::ReportBase> report = cardsReport(placeCard(), cardPiece());
    if (const QString error = report->Run(); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    qsizetype items = 0;
    for (auto _ : state) {
        items = 0;
        for (int page = 0; page < report->pageCount(); ++page)
            items += reportlib::contract::pageItemsOf(report.get(), page).size();
    }
    state.counters["items"] = double(items);
}

} // namespace

BENCHMARK(cardsToPdf)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
BENCHMARK(cardsPageItems)->Unit(benchmark::kMillisecond)->Iterations(benchsupport::iterations(3));
