#pragma once
#include "platform/WindowParts.h"
#include <QDialog>
#include <functional>

class QMimeData;
class QPushButton;
class QTextDocument;
class QTextTable;

// The designer's own dialogs over its editor: find and replace, the paragraph format and the
// attributes of a table.

namespace platform {
struct FileRequest;
}

// The Insert Image dialog: the picture formats Qt reads.
platform::FileRequest pictureFileRequest();

// "Find" or "Replace": finds the typed text from the caret on, wrapping at the end, and replaces it.
// Merge fields are never found inside or replaced, so a placeholder stays whole.
class frmFindReplace : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Find = 1, Replace = 2 };
    frmFindReplace(QTextEdit& editor, Mode mode, QWidget* parent = nullptr);

    // What the dialog looks for, kept by the designer so that Find Next repeats the last search.
    struct Search {
        QString text;
        bool matchCase = false;
        bool wholeWord = false;
    };
    Search search() const;
    void setSearch(const Search& search);

    // Selects the next match; false (said in a message) when there is none.
    bool findNext();
    // Replaces the selected match and finds the next.
    void replaceOne();
    // Replaces every match; the number replaced.
    int replaceAll();

private:
    bool matchOk(const class QTextCursor& match) const;
    class QTextCursor nextMatch(int from) const;

    QTextEdit& m_editor;
    QLineEdit *txtFind{}, *txtReplace{};
    QCheckBox *chkMatchCase{}, *chkWholeWord{};
};

// "Paragraph": alignment, indents, spacing and line spacing of the paragraphs in the selection,
// lengths in points.
class frmParagraphFormat : public QDialog {
    Q_OBJECT
public:
    frmParagraphFormat(QTextEdit& editor, QWidget* parent = nullptr);
    // Writes the dialog's values to the paragraphs of the selection, as one undo step.
    void apply();

private:
    QTextEdit& m_editor;
    QComboBox *cboAlignment{}, *cboLineSpacing{};
    QDoubleSpinBox *spnLeft{}, *spnRight{}, *spnFirstLine{}, *spnBefore{}, *spnAfter{};
    int m_lengthSpacingShownAs = -1; // the choice shown for a line spacing of a length, if any
};

// "Table Attributes": border, cell padding and spacing, and width of one table, in points.
class frmTableAttributes : public QDialog {
    Q_OBJECT
public:
    frmTableAttributes(QTextTable& table, QWidget* parent = nullptr);
    void apply();

private:
    QTextTable& m_table;
    QDoubleSpinBox *spnBorder{}, *spnPadding{}, *spnSpacing{};
    QDoubleSpinBox* spnWidth = nullptr; // percent of the text width; 0 as wide as its text
};

// "Headers and Footers": the header and the footer every page shows, each edited as rich text.
class frmHeadersFooters : public QDialog {
    Q_OBJECT
public:
    // What a paste or a drop into `editor` that brings a picture goes through: true when it took
    // `source` (put in, or refused and said); false to paste it as text.
    using PictureDoor = std::function<bool(QTextEdit& editor, const QMimeData& source)>;
    // Why the edited `header` and `footer` cannot stand (said at OK, the dialog kept open); empty
    // when they may.
    using Acceptance = std::function<QString(QTextDocument& header, QTextDocument& footer)>;

    // Edits copies of `header` and `footer`; OK writes the copies back where `accepts` lets them.
    // "Insert Picture" hands `door` the picture file the user chooses, for the part with the caret.
    frmHeadersFooters(QTextDocument& header, QTextDocument& footer, PictureDoor door, Acceptance accepts,
                      QWidget* parent = nullptr);
    // Writes the copies back; false, said, where they cannot stand.
    bool apply();
    QTextEdit* headerEditor() const { return txtHeader; }
    QTextEdit* footerEditor() const { return txtFooter; }

private:
    QTextDocument& m_header;
    QTextDocument& m_footer;
    Acceptance m_accepts;
    QTextEdit *txtHeader{}, *txtFooter{};
    QPushButton* cmdPicture{};
    QTextEdit* m_current = nullptr; // the part Insert Picture puts a picture in
};
