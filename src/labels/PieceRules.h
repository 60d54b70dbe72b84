#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class QSqlQuery;

// What the labels and envelopes windows share of the database: the parties, a piece kind's name
// rows (written one edit at a time by rowid, since the name tables have no key) and its setup row.
namespace labels {

// One entry of a list: its id and its text.
struct Choice {
    qint64 id = 0;
    QString name;
};

// The tables of one kind of piece.
struct PieceTables {
    QString setupTable; // "LabelSetup"
    QString setupKey;   // "LabelSetupID"
    QString textTable;  // "LabelText"
    QString typeTable;  // "LabelTypes"
    QString typeKey;    // "LabelTypeID"
    qint32 paperType = 0; // the name formatting's kind: 1 envelope, 2 label
};
const PieceTables& labelTables();
const PieceTables& envelopeTables();

DbRows<Choice> eventParties(const CDBConnection& db, qint64 eventId);
// The party's pieces (type id and name), as the database returns them.
DbRows<Choice> partyPieces(const CDBConnection& db, const PieceTables& kind, qint64 partyId);
// The index in `pieces` of the name given by the naming dialog, compared without regard to case as
// the unique index does; the first entry when none matches; -1 when the list is empty.
int pieceIndexOf(const std::vector<Choice>& pieces, const QString& name);
// The name the print system shows for a piece's print jobs: the party's and the piece's ("Reception
// Invitation Labels"), or the piece's alone where there is no party.
QString pieceJobName(const QString& party, const QString& piece);
// The index in `choices` of the entry with `id`; the first entry when none has it; -1 when the list
// is empty.
int choiceIndexOf(const std::vector<Choice>& choices, qint64 id);

// One name row, found again by its rowid.
struct NameRow {
    qint64 rowId = 0;
    qint64 pieceId = 0;
    bool print = false;
    QString lookup;
    bool freeze = false;
    QString label;
};
DbRows<NameRow> nameRows(const CDBConnection& db, const PieceTables& kind, qint64 pieceId);

enum class NameField { Print, Freeze, Label };
DbResult setNameField(const CDBConnection& db, const PieceTables& kind, qint64 rowId, NameField field,
                      const QVariant& value);
// Ticks or unticks every name row of the piece in one statement.
DbResult setAllPrint(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, bool print);

// The settings of a setup row that the windows write one at a time as a control is left.
enum class Setting { Sheet, Justification, ApplySettingsToGrid, ViewOneLine, ReturnAddress };
DbResult setSetting(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, Setting setting,
                    const QVariant& value);

// The font of a piece as stored: an empty name means "Arial", a size of 0 means 8 points.
struct PieceFontValues {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    qint32 color = 0; // 0x00BBGGRR
};
DbResult setFont(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, const PieceFontValues& font);
DbResult setFontColor(const CDBConnection& db, const PieceTables& kind, qint64 pieceId, qint32 color);
// The font as shown and printed: "Arial" for an empty or blank name, 8 for a size of 0.
PieceFontValues effectiveFont(PieceFontValues stored);

// What both kinds of piece read of their setup row for the shared part of the window.
struct PieceFormat {
    qint64 pieceId = 0;
    qint32 justification = 0; // 0 left, 1 centred
    PieceFontValues font;     // as stored
    bool applySettingsToGrid = false;
    bool viewOneLine = false;
};
// The columns of a setup row that hold its format, for a statement that reads them with more of the
// row; `table` names the setup table where the statement joins others ("s"). pieceFormatOf takes
// them from column `first` on.
QString pieceFormatColumns(const PieceTables& kind, const QString& table = {});
constexpr int PieceFormatColumnCount = 9;
PieceFormat pieceFormatOf(const QSqlQuery& row, int first);
// A truth value of the file: -1/0, or the text "True"/"False" an older window stored.
bool truthOf(const QVariant& value);

// The label report's properties of a piece, in the order they are set.
using ReportProperties = std::vector<std::pair<QString, QVariant>>;
// Adds the font's properties, which end the label report's properties of both kinds of piece. The
// size keeps its fraction.
void addFontProperties(ReportProperties& properties, const PieceFontValues& font);

// Deletes the party's piece of type `typeId`; its name rows go with it.
DbResult deletePiece(const CDBConnection& db, const PieceTables& kind, qint64 partyId, qint64 typeId);

} // namespace labels
