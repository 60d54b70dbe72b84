#pragma once
#include "platform/LostTexts.h"
#include "reportlib/ReportBase.h"
#include "rtf/MergeFields.h"

#include <QSizeF>
#include <QStringList>

#include <vector>

class QTextDocument;

namespace rtf {
struct Document;
}

namespace reportlib {

// One stationery piece (place cards, say) several times on a sheet of labels, across then down,
// once for every ticked name row of the piece, each merged for its guest: name, meal, table and
// seat. The stationery window sets its properties by name; lengths are in twips.
class rptStationery : public ReportBase {
    Q_OBJECT
    Q_PROPERTY(qint64 StationeryID MEMBER m_stationeryId)
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)
    // The piece's document as its row stores it: RTF, one character per byte.
    Q_PROPERTY(QString Text MEMBER m_text)
    Q_PROPERTY(bool MultiplePerPage MEMBER m_multiplePerPage)
    Q_PROPERTY(double PaperWidth MEMBER m_paperWidth)
    Q_PROPERTY(double PaperHeight MEMBER m_paperHeight)
    Q_PROPERTY(double TopMargin MEMBER m_topMargin)
    Q_PROPERTY(double LeftMargin MEMBER m_leftMargin)
    Q_PROPERTY(double BottomMargin MEMBER m_bottomMargin)
    Q_PROPERTY(double RightMargin MEMBER m_rightMargin)
    Q_PROPERTY(int NumberAcross MEMBER m_numberAcross)
    // Held; the rows follow from the number of names.
    Q_PROPERTY(int NumberDown MEMBER m_numberDown)
    Q_PROPERTY(double LabelWidth MEMBER m_labelWidth)
    Q_PROPERTY(double LabelHeight MEMBER m_labelHeight)
    Q_PROPERTY(double HPitch MEMBER m_hPitch)
    Q_PROPERTY(double VPitch MEMBER m_vPitch)
    // Accepted for the callers' sake; they change nothing on paper.
    Q_PROPERTY(qint64 EventID MEMBER m_eventId)
    Q_PROPERTY(QString TimeFormat MEMBER m_timeFormat)
    Q_PROPERTY(QString DateFormat MEMBER m_dateFormat)
    Q_PROPERTY(QString SQL MEMBER m_sqlText)
    Q_PROPERTY(QString PrinterName MEMBER m_printerName)
    Q_PROPERTY(int PaperBin MEMBER m_paperBin)

public:
    explicit rptStationery(QObject* parent = nullptr);

    // How many table, seat and menu look-ups the last run made.
    int lookupCount() const { return m_lookups; }

    // The sentence asking whether to print cards whose piece runs past the card, or an empty text
    // when every card holds its piece.
    QString cardsCutQuestion() const;

protected:
    void reportStart() override;
    void reportEnd() override;

private:
    void startPage();
    void readRows();
    void mergePiece();
    void placeBackground(const rtf::Document& document);
    // A card's header and footer placed on the card as the designer places them, `body`'s text
    // laid out within the card's inner space and kept clear of them.
    void placeHeaderFooter(rtf::Document& document, QTextDocument& body);
    // The size of one card, in points.
    QSizeF cardSize() const;
    void noteWhatRunsPastTheCard(const QTextDocument& piece);

    qint64 m_stationeryId = 0;
    QString m_text;
    bool m_multiplePerPage = false;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_topMargin = 0;
    double m_leftMargin = 0;
    double m_bottomMargin = 0;
    double m_rightMargin = 0;
    int m_numberAcross = 1;
    int m_numberDown = 0;
    double m_labelWidth = 0;
    double m_labelHeight = 0;
    double m_hPitch = 0;
    double m_vPitch = 0;
    qint64 m_eventId = 0;
    QString m_timeFormat;
    QString m_dateFormat;
    QString m_sqlText;
    QString m_printerName;
    int m_paperBin = 0;

    Section *m_detail{}, *m_ghSpace{}, *m_gfSpace{};
    // Behind the text: the piece's first-page fixed pictures, as one picture.
    Image* m_background = nullptr;
    RichText* m_rtfDocument = nullptr;
    // Over the text: the card's header and footer.
    RichText* m_rtfHeader = nullptr;
    RichText* m_rtfFooter = nullptr;
    // Set at report start: the piece's party and the placeholders it holds.
    qint64 m_partyId = 0;
    std::vector<rtf::Placeholder> m_found;
    int m_lookups = 0;
    // The piece as the stationery list names it ("Escort Card").
    QString m_pieceName;
    // The cards whose piece runs past the card (their guests' first lines), and what they lose.
    QStringList m_cardsCut;
    // The last row noted: a piece may be laid out again where its row moves to the next page.
    int m_rowNoted = -1;
    platform::LostTexts m_linesLost;
    int m_picturesLost = 0;
    // The piece's card as the designer lays it out, its placeholders as they stand, holds it all.
    bool m_sampleKeepsCard = false;
};

} // namespace reportlib
