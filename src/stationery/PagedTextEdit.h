#pragma once
#include "platform/LostTexts.h"

#include <QMarginsF>
#include <QMouseEvent>
#include <QSizeF>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <vector>

class QMimeData;
class QTextDocumentFragment;
namespace rtf {
struct Document;
struct Counts;
}

// The designer's editor: a rich-text editor laid out in points on pages of the piece's size, its
// margins on the root frame, drawn as page boxes at a zoom. Merge fields are kept whole: typing,
// pasting, dropping or composing inside one is refused, a deletion that touches one takes the
// whole field, and text typed or pasted beside one never becomes part of it.
class PagedTextEdit : public QTextEdit {
    Q_OBJECT
public:
    enum class ViewMode { Normal = 0, PageLayout = 1, CenteredPageLayout = 2 };
    // The kind of edit an undo or redo step reverses, as the Edit menu names it.
    enum class EditKind { None = 0, Input = 1, Deletion = 2, Formatting = 3 };
    explicit PagedTextEdit(QWidget* parent = nullptr);

    // Shows `document` (not owned), laid out in points on the current page.
    void attach(QTextDocument* document);
    // Page size and margins in points.
    void setPage(QSizeF size, QMarginsF margins);
    QSizeF pageSize() const { return m_pageSize; }
    QMarginsF pageMargins() const { return m_margins; }
    // The margins the text is laid out within: the page's, grown where the header or the footer
    // reaches into them (rtf::pageParts).
    QMarginsF textMargins() const;
    // The pages shown: at least one.
    int pageCount() const;
    // The pages the text takes as the limits count them: rtf::UncountedPages where its layout ran
    // past what it can hold, which the pages shown never say.
    qsizetype laidOutPages() const;
    // The header and footer drawn at the top and the foot of every page, the text kept clear of them
    // (not owned; null: none).
    void setHeaderFooter(QTextDocument* header, QTextDocument* footer);
    // Draws them on page `index` of a painter in points, as the view and printing show them.
    void drawHeaderFooter(QPainter& painter, int index) const;
    // Their lines of text that fall outside `sheet` on page `index` (points from the page's corner).
    std::vector<platform::PrintedLine> overlayLinesOutside(int index, const QRectF& sheet) const;

    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_viewMode; }
    void setShowGridLines(bool show);
    bool showGridLines() const { return m_gridLines; }

    EditKind undoKind() const;
    EditKind redoKind() const;
    // The kind the next undo step the document adds is recorded as; back to input afterwards.
    void setNextEditKind(EditKind kind) { m_nextKind = kind; }

    // The field the user clicked and has not left since; 0 when none.
    int currentField() const { return m_currentField; }
    void setCurrentField(int id) { m_currentField = id; }
    // Removes the current field whole; false when there is none.
    bool removeCurrentField();

    // Puts `fragment` at the caret, in place of the selection, as pasted text goes: refused (false)
    // inside a field, and never a field itself. Past a limit (when limited) it is refused too, its
    // sentence in `refused` when given, else shown.
    bool insertFragment(const QTextDocumentFragment& fragment, QString* refused = nullptr);

    // What a paste or a drop that brings a picture goes through (the designer's door for every
    // picture): true when it took `source`, put in or refused and said; false to paste it as text.
    using PictureDoor = std::function<bool(const QMimeData& source)>;
    void setPictureDoor(PictureDoor door) { m_pictureDoor = std::move(door); }

    // Keeps what the editor holds within the limits a stored document has: typing, a paste or an
    // insertion that would carry the document past one is refused with the limit's sentence. Off
    // where the editor only shows a document.
    void setLimited(bool limited) { m_limited = limited; }
    // What the body, header and footer hold, as the reader counts them.
    rtf::Counts counts() const;
    // Runs `edit`, one undo step, and takes it back when, limited, it carried the document past a
    // limit: then the sentence that refuses it, else empty.
    QString limitedEdit(const std::function<void()>& edit);
    // Runs `typing`, keys or composed text, and takes it back when, limited, it carried the document
    // past a limit counted only once the text is in (formatting runs, paragraphs, pages): false
    // then, and the limit's sentence shown. `letters` when it types letters only (no paragraph end):
    // typed on from where the typing before ended, they are one undo step with it.
    bool typeWithin(const std::function<void()>& typing, bool letters = false);
    // False, and the limit's sentence shown, when typing `characters` letters or `paragraphs`
    // paragraph ends in place of the selection would carry the document past a limit.
    bool admitsTyping(qsizetype characters, qsizetype paragraphs);
    // An edit taken back takes the redo steps with it: where there are some to keep (limited), the
    // edit is tried first on a copy of the document, at the caret with its selection grown to hold
    // whole every field it touches. The sentence that refuses it there; empty when it passes, or
    // when there is nothing to redo and the edit itself is judged.
    QString refusalBeforeEdit(const std::function<void(QTextCursor&)>& edit) const;

    // Merges `change` into the format of the selection, or of what is typed next, as one step of
    // formatting; refused and taken back, with the limit's sentence shown, when it would carry the
    // document past a limit (a format a letter makes a run a letter). False then.
    bool applyCharFormat(const QTextCharFormat& change);

    // The format what is typed at the caret takes, as the formatting tools show it: a picture
    // before the caret lends none, the text of its paragraph does.
    QTextCharFormat typingFormat() const;

    // Aligns the paragraphs of the selection, as one step of formatting; none where they all have
    // that alignment already.
    void applyAlignment(Qt::Alignment alignment);

    // The pictures fixed on the pages of `document` (not owned; its body is the attached one; null:
    // none), drawn over the text. A click selects one, a drag moves it on its page, Delete removes
    // it; read-only, they are only shown.
    void setFixedPictures(rtf::Document* document);
    const rtf::Document* fixedPictures() const { return m_fixed; }
    int selectedPicture() const { return m_selectedPicture; }
    void selectPicture(int index);
    // Removes the selected fixed picture; false when none is selected.
    bool deleteSelectedPicture();
    // Draws the fixed pictures of page `index` on a painter in document points, as view and print show them.
    void drawFixedPictures(QPainter& painter, int index) const;
    // What prints over the text of page `index`: header, footer and the page's fixed pictures, on
    // a painter whose origin is that page's top-left corner (a printed or previewed sheet).
    void drawPageOverlay(QPainter& painter, int index) const;
    // The page at the top of the view (0-based).
    int pageInView() const;

    // Where a point of the document (points) shows in the viewport, and back.
    QPointF documentToView(QPointF point) const;
    QPointF viewToDocument(QPointF point) const;

signals:
    // A field was removed whole by Backspace or Delete.
    void fieldRemoved();
    // The Insert key without a modifier switched between inserting and overwriting.
    void overwriteToggled(bool overwrite);
    // A fixed picture was moved or removed.
    void fixedPicturesChanged();
    // The attached document changed, and the change stands: an edit taken back as past a limit
    // is none.
    void contentsEdited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A copy or a cut carries the selection's pictures, for this program and for others.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    double scale() const;
    double pageGap() const;
    double pageLeft() const;
    double pageStride() const;
    QSizeF viewSize() const;
    void applyPage();
    // Puts the page margins on `document`'s root frame, unless it has them already.
    void setRootMargins(QTextDocument& document) const;
    // The page's top and the first paragraph's space before, after an edit.
    void keepFirstSpaceBefore();
    void keepPage() const;
    void adjustScrollBars();
    // Puts back the range the pages need on a bar something else set.
    void keepScrollRange();
    // After an edit: the range and the caret once it is laid out.
    void followEdit();
    void ensureCaretVisible();
    void recordUndoStep();
    // `cursor`'s selection grown to hold whole every field it touches, in whichever document it is.
    QTextCursor wholeFields(QTextCursor cursor) const;
    // Whether text may go in at the caret: not inside a field, nor where only shown.
    bool admitsText() const;
    // Typing `text` (a paragraph end as one) refused on a copy of the document where a refused
    // edit would take the steps to redo with it; the sentence shown then, and false.
    bool typingPassesOnACopy(const QString& text, bool paragraphEnd);
    // True when typing at the caret would land inside a field.
    bool insideField(const QTextCursor& cursor) const;
    // Prepares the caret for text that is not a field: refused inside one, a selection that
    // touches one grown to hold it whole, the field's properties off the typing format.
    bool prepareTyping();
    // Where the caret would lend what is typed a picture's format, it lends its paragraph's text's.
    void takeTypingFormat();
    // Whether every letter of the selection has `change` already; false without a selection.
    bool selectionHolds(const QTextCharFormat& change) const;
    // Puts `fragment` in at the caret in place of the selection, as pasted text goes: refused
    // (nullopt) inside a field, and never a field itself; what goes in where a paragraph begins
    // takes that paragraph's format, a picture taller than two lines of its text or that the line
    // wraps below what stands before it stands on a line of its own, and a table inside a pasted
    // table's cell comes in as its cells' paragraphs. Taken back past a limit: the limit's sentence, else empty.
    std::optional<QString> insertAtCaret(const QTextDocumentFragment& fragment);
    // What a paste of `source` puts in, as the text layer reads it; nullopt: nothing it reads.
    std::optional<QTextDocumentFragment> pastedFragment(const QMimeData* source) const;

    // Shows a limit's sentence.
    void refuse(const QString& sentence);
    // An edit a limit may refuse, whole or in steps (a selection touching a field deleted, then the
    // key typed), for as long as it is in scope: begun, it marks nothing changed; ended refused (as
    // it ends unless stand() was called), the document, its undo steps and its changed mark are as
    // they were when it began. The outermost that stands marks the change.
    class RefusableEdit {
    public:
        explicit RefusableEdit(PagedTextEdit& editor);
        ~RefusableEdit();
        RefusableEdit(const RefusableEdit&) = delete;
        RefusableEdit& operator=(const RefusableEdit&) = delete;
        // The edit stands when `stands`, and is taken back at the end of the scope otherwise.
        void stand(bool stands = true) { m_stands = stands; }

    private:
        PagedTextEdit& m_editor;
        bool m_stands = false;
        int m_undoSteps = 0;
        bool m_modified = false;
        bool m_edited = false; // an enclosing edit had changed the document already
        int m_revision = 0;
        EditKind m_kind = EditKind::None; // of the last undo step
    };
    // Text typed from `from` to the caret beside a picture taller than two of its lines goes on a
    // line of its own, above or below the picture, in the typing's undo step.
    void standPicturesAloneFrom(int from);
    // Puts the `length` letters just typed at `from`, a step of their own, into the undo step before.
    void joinTypingBefore(int from, int length);
    // Near enough a limit counted after an edit that typing must be counted after it too.
    bool nearCountedAfterwards() const;
    // Backspace (`forward` false) or Delete on a line break that keeps a picture standing alone apart
    // from its text moves the caret over it instead: the text would not join the picture's line.
    bool stepOverPictureBreak(bool forward);
    // Tab (`backward` false) or Shift+Tab in a table: the caret goes to the next or the cell before,
    // its text selected; Tab in the last cell adds a row where the limits allow. False outside a table.
    bool moveAcrossCells(bool backward);
    // Deletes for Backspace (`forward` false) or Delete when the deletion touches a field.
    bool deleteTouchingField(bool forward);
    // Deletes [from, to) as a deletion of its own and leaves the caret there.
    void deleteRange(int from, int to);
    // What is typed next takes the format of the text just deleted, without its field marks.
    void continueInFormatOf(const QTextCharFormat& deleted);
    // Runs the base class's `baseHandler` on `event` moved into the document's coordinates.
    void passMapped(QMouseEvent* event, const std::function<void(QMouseEvent*)>& baseHandler);
    void paintGridLines(QPainter& painter, QTextFrame* frame) const;
    // The fixed-picture side of the mouse: true when the event was a picture's.
    bool pressPicture(const QMouseEvent& event);
    bool dragPicture(const QMouseEvent& event);
    bool releasePicture();

    QSizeF m_pageSize{612, 792};
    QMarginsF m_margins{72, 72, 72, 72};
    int m_zoom = 100;
    ViewMode m_viewMode = ViewMode::CenteredPageLayout;
    bool m_gridLines = true;
    bool m_fullRepaint = false;
    QSize m_scrollRange; // the bars' maxima the pages need at the zoom, in view pixels
    bool m_keepingRange = false;
    bool m_followPending = false;
    EditKind m_nextKind = EditKind::Input;
    std::vector<EditKind> m_kinds; // one per undo step of the document, undone ones included
    int m_currentField = 0;
    bool m_limited = false;
    int m_typedTo = -1;    // where the last letters typed end; -1: other typing last
    int m_typedSteps = -1; // the undo steps then
    int m_limitedEdits = 0;     // limited edits under way
    bool m_editedWithin = false; // the document changed during them
    QTextDocument* m_header = nullptr;
    QTextDocument* m_footer = nullptr;
    rtf::Document* m_fixed = nullptr;
    PictureDoor m_pictureDoor;
    int m_selectedPicture = -1;
    bool m_dragging = false;
    bool m_dragged = false;
    QPointF m_dragFrom; // the document point the drag last reached
};
