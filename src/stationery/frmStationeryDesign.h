#pragma once
#include "stationery/DocumentPrintJob.h"
#include "stationery/frmDesignerDialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct CDocument;
class CDBConnection;
class DbResult;
class Length;
class PagedTextEdit;
class QLabel;
class QMimeData;
class QPrinter;
class QSizeF;
class QTableWidget;
class QTextEdit;
class QTextDocument;
class QTextImageFormat;
class QTextTable;

namespace stationery {
struct DocumentRow;
enum class DocumentTable;
class DesignerBars;
class DesignerRuler;
class DesignerStatusBar;
} // namespace stationery
namespace rtf {
struct BroughtPictures;
struct Document;
struct StandingPicture;
}
namespace platform {
struct FileRequest;
}

// "Stationery Designer": edits the document of one stationery piece on its page (edit mode 0), or
// shows the templates of the piece's type beside the editor and lets the user pick the one the
// piece takes (edit mode 1). Modal, with its own connection; every save is one transaction, and a
// save that fails keeps the window open with the user's work.
class frmStationeryDesign : public QDialog {
    Q_OBJECT
public:
    explicit frmStationeryDesign(QWidget* parent = nullptr);
    ~frmStationeryDesign() override;

    // Opens the designer on piece `StationeryID` of type `StationeryTypeID` for party `Party` and
    // waits until it closes; what the user chose to save is stored by then.
    void EditStationery(qint64 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString& Party);
    // Loads the piece without waiting (EditStationery's first half).
    void load(qint64 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString& Party);

    // Insert > Text...: a text or RTF file at the caret, in place of the selection.
    void InsertTextFile();
    // Insert > Picture: a picture file in the line at the caret (`bInsertAsCharacter`), or fixed on
    // the page `nLeft` and `nTop` twips from the top-left corner of the part in view.
    void InsertImage(bool bInsertAsCharacter, qint16 nLeft, qint16 nTop);
    // Fixes `picture` (one of the document's) on the page in view, `nLeft` and `nTop` twips from
    // its corner, at the picture's size, and selects it.
    void fixPicture(const QTextImageFormat& picture, qint16 nLeft, qint16 nTop);

    // Runs the command of tool `name` (compared exactly); a name without a command does nothing.
    void runCommand(const QString& name);
    // Whether the piece differs from what was opened or last saved: its text as the editor's undo
    // history tells (undone back to it, it is unchanged), its page and fixed pictures as marked.
    bool documentChanged() const;
    const CDocument& pageSettings() const { return *m_page; }
    qint64 chosenTemplate() const { return m_chosenTemplate; }
    PagedTextEdit& editor() const { return *txcText; }
    const rtf::Document& document() const { return *m_doc; }
    stationery::DesignerBars& bars() const { return *m_bars; }

    // Where printing sends its sheets; by default the printer the print dialog set up.
    using PageSinkFactory = stationery::PageSinkFactory;
    void setPageSinkFactory(PageSinkFactory factory) { m_sinkFactory = std::move(factory); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildCommands();
    // Puts the picture of the file at `path` in at the caret or fixed on the page (InsertImage),
    // placed within the page's text area; the sentence that refuses it, else empty.
    // `pages`: set to the pages the piece now takes when the picture added one that could not be
    // kept off (an in-line picture too large for the room left on its page).
    QString insertPicture(const QString& path, bool asCharacter, qint16 nLeft, qint16 nTop, int* pages = nullptr);
    QString addedPagesSentence(int pages) const;
    // "Cannot Insert image: ..." naming the picture and why.
    QString pictureRefusal(const QString& name, QString why) const;
    // The sentence refusing pictures of `pixels` and `bytes` (stored) added to the piece as
    // `counted` stands: past the pixels of all its pictures or its length; empty when they fit.
    QString admitPictures(qint64 pixels, qint64 bytes, const rtf::Document& counted) const;
    // Brought text put in at the caret, its pictures through the door every picture takes
    // (rtf::bringPictures): the sentence that refuses it and the picture it names, the pictures
    // left out, and the pages the piece now takes when a picture added one.
    struct Brought {
        QString refusal;
        bool textRefused = false; // the refusal is the text's, not a picture's
        QString refusedName;
        QStringList refusedFiles; // a sentence for each file or picture of a file refused while the rest went in
        QStringList leftOut;
        QString noRoom; // the sentence naming the files left out as the piece had no room for them
        int pages = 0;
    };
    // `file`: the name of the file whose text brings the pictures (Insert Text), empty for a paste.
    Brought bringIn(QTextDocument& brought, const QString& file = {});
    // What the door made of the pictures of `brought` (`asBrought`, as they stood before it), with
    // the piece as `counted` stands.
    Brought judgeBrought(rtf::BroughtPictures pictures, const QTextDocument& brought,
                         const std::vector<rtf::StandingPicture>& asBrought, const QString& file,
                         const rtf::Document& counted) const;
    // Says what the bringing came to, in messages over `parent`.
    void sayBrought(QWidget* parent, const Brought& in) const;
    // A paste or a drop that brings a picture (PagedTextEdit::PictureDoor).
    bool pastePictures(const QMimeData& source);
    // The same into the header's or the footer's editor `part`, its pictures fitted to `room`
    // points and counted with the piece as `counted` stands (frmHeadersFooters::PictureDoor).
    bool pastePicturesInto(QTextEdit& part, const QMimeData& source, QSizeF room, const rtf::Document& counted);
    // The piece with `header` and `footer` for its own, for counting it as it would be stored.
    std::unique_ptr<rtf::Document> withParts(const QTextDocument& header, const QTextDocument& footer) const;
    // Where an inserted picture must fit (points): the page's text area, or a cell's width there.
    QSizeF pictureArea(bool asCharacter) const;
    // The document row: the piece, or the template shown; id 0 when there is none.
    stationery::DocumentTable rowTable() const;
    qint64 rowId() const;

    // Replaces the editor's document with `stored` without marking it changed. A document that
    // cannot be opened (`refusal`, or the reader's) is said and stands read-only as an empty one,
    // which nothing stores in its place.
    void showStored(const QString& stored, const QString& refusal = {});
    // True when `text` may be stored: it opens again, takes no more pages than a piece may (the
    // editor's `pages` on the piece's own page, -1: as it shows now), and the row's own document
    // did open; otherwise the sentence that refuses it is shown.
    bool storable(const QString& text, qsizetype pages = -1);
    // After the editor's page is set: a document that takes more pages than a piece may is said
    // and stands read-only as an empty one, as one the reader refuses.
    void refuseLongDocument();
    // Names the stored pictures of the piece that do not decode whole, and what to do, once.
    void sayDamagedPictures();
    // Sets the editor's page from the page settings: one label of the sheet, or the page itself.
    void showPageOf(const CDocument& page);
    void setEditorPage(Length width, Length height, Length left, Length top, Length right, Length bottom);
    QString storedText() const;
    void setRulerUnit(qint32 unitsOfMeasure);

    void fillTemplates();
    void showTemplate(int row);
    void templateClicked(int row, int column);

    bool closing();
    bool saveOnClosing();
    void markChanged();
    // What is shown is what is stored.
    void markSaved();

    void save();
    void print();
    void pageSetup();
    void chooseColour();
    void chooseFont();
    void insertPlaceholder(int which);
    void refreshMenu(const QString& band);
    void refreshEditTools();
    void setViewMode(int mode);
    void setZoom(int percent);
    void headersAndFooters();
    void findOrReplace(frmFindReplace::Mode mode);
    void findNext();
    QTextTable* tableAtCaret() const;
    void tableCommand(const QString& name);
    void showDbFailure(const DbResult& result);

    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<CDocument> m_page;
    std::unique_ptr<rtf::Document> m_doc;
    std::vector<stationery::DocumentRow> m_templates;
    int m_shownTemplate = -1; // index into m_templates
    qint32 m_editMode = 0;
    QString m_party;
    QString m_typeDescription;
    qint64 m_storedTemplate = 0;
    qint64 m_chosenTemplate = 0;
    bool m_changed = false; // beside the text, whose document keeps its own mark
    QString m_refused; // why the row's stored document could not be opened; empty when it was
    int m_foldMark = 0; // how the opened card folds (rtf::foldMark), for its page as a card again
    bool m_loading = false;
    bool m_hasRow = false;
    bool m_closed = false;
    PageSinkFactory m_sinkFactory;
    QString m_textFileName; // the name the next Insert Text proposes, without its folder
    frmFindReplace::Search m_lastSearch; // what Find or Replace looked for last, for Find Next
    std::vector<std::pair<QString, std::function<void()>>> m_commands;

    std::unique_ptr<stationery::DesignerBars> m_bars;
    QWidget *vseDocument{}, *txbFormat{}, *bndStatus{};
    QTableWidget *vsfTemplates{};
    QLabel *lblHeader{};
    stationery::DesignerRuler *txrRuler{};
    PagedTextEdit *txcText{};
    stationery::DesignerStatusBar *txsStatus{};
};
