/*
 * Builds the dialogs the stationery designer opens over its rich-text editors: find and replace,
 * paragraph format, table attributes, and headers and footers. The format dialogs read their
 * starting values from the editor, table or documents they are given and write back only from
 * apply, which layOutWithOkCancel runs on OK. Find and replace pass over any match that touches a
 * merge field. The headers and footers dialog edits clones of its two documents and copies them
 * back on OK. Every picture it brings in, whether pasted, dropped or chosen, goes through the
 * PictureDoor it is handed.
 */
#include "stationery/frmDesignerDialogs.h"

#include "platform/DialogSeam.h"
#include "platform/TableRules.h"
#include "platform/TextMeasure.h"
#include "platform/WindowKit.h"
#include "rtf/BroughtPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/ParagraphSpacing.h"
#include "rtf/PastedParagraphs.h"
#include "stationery/ClipboardForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QImageReader>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QFocusEvent>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>


namespace {

// Makes a spin box in points from 0 to `maximum` with one decimal. Callers that need finer steps
// raise the decimals afterwards.
QDoubleSpinBox* pointBox(QWidget* parent, const QString& name, double maximum = 720)
{
    auto* box = platform::named<QDoubleSpinBox>(parent, name);
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" pt"));
    return box;
}

// Lowers the floor to -720 so a first line can hang left of the paragraph's indent; the ceiling
// stays at 720.
QDoubleSpinBox* signedPointBox(QWidget* parent, const QString& name)
{
    QDoubleSpinBox* box = pointBox(parent, name);
    box->setMinimum(-720);
    return box;
}

// Lays `dialog` out as `form` above an OK/Cancel row; OK runs `apply`, then accepts.
// OK applies the dialog and closes it; where `apply` refuses (false), the dialog stays open.
void layOutWithOkCancel(QDialog& dialog, QLayout* form, std::function<bool()> apply)
{
    // The OK handler keeps the dialog by reference and takes ownership of `apply`. It is bound to
    // the dialog as its context, so it goes when the dialog does. Cancel rejects without calling
    // apply.
    const platform::OkCancelRow buttons = platform::okCancelRow(&dialog);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, [&dialog, apply = std::move(apply)] {
        if (apply())
            dialog.accept();
    });
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The layout is parented to the dialog, so the form and the button row belong to the dialog
    // from here on.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
}

} // namespace

// The filter lists every format QImageReader reports. For example, the formats png and jpg give
// "Pictures (*.png *.jpg)".
platform::FileRequest pictureFileRequest()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = QCoreApplication::translate("frmStationeryDesign", "Insert Image");
    request.filter = QCoreApplication::translate("frmStationeryDesign", "Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
    return request;
}

// In Find mode the replacement field and its caption are built but hidden, and only Find Next and
// Close are added. Replace mode puts Replace and Replace All between them.
frmFindReplace::frmFindReplace(QTextEdit& editor, Mode mode, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmFindReplace"));
    setWindowTitle(mode == Mode::Find ? tr("Find") : tr("Replace"));
    auto* form = platform::captionedForm();
    txtFind = platform::lineEdit(this, QStringLiteral("txtFind"));
    platform::addCaptioned(*form, txtFind, tr("Fi&nd what:"));
    txtReplace = platform::lineEdit(this, QStringLiteral("txtReplace"));
    QLabel* replaceCaption = platform::addCaptioned(*form, txtReplace, tr("Re&place with:"));
    chkMatchCase = platform::named<QCheckBox>(this, QStringLiteral("chkMatchCase"), tr("Match &case"));
    chkWholeWord = platform::named<QCheckBox>(this, QStringLiteral("chkWholeWord"), tr("Find &whole words only"));
    form->addRow(chkMatchCase);
    form->addRow(chkWholeWord);
    txtReplace->setVisible(mode == Mode::Replace);
    replaceCaption->setVisible(mode == Mode::Replace);

    auto* buttons = new QVBoxLayout;
    auto* next = platform::named<QPushButton>(this, QStringLiteral("cmdFindNext"), tr("&Find Next"));
    // As the default button, Find Next runs when Enter is pressed in the find field.
    next->setDefault(true);
    buttons->addWidget(next);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    if (mode == Mode::Replace) {
        auto* one = platform::named<QPushButton>(this, QStringLiteral("cmdReplace"), tr("&Replace"));
        auto* all = platform::named<QPushButton>(this, QStringLiteral("cmdReplaceAll"), tr("Replace &All"));
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, &frmFindReplace::replaceOne);
        connect(all, &QPushButton::clicked, this, [this] { replaceAll(); });
    }
    auto* close = platform::named<QPushButton>(this, QStringLiteral("cmdClose"), tr("Close"));
    buttons->addWidget(close);
    buttons->addStretch();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    // The selection seeds the find field unless it crosses a paragraph, which selectedText marks
    // with U+2029 and a one-line field cannot show.
    const QString selected = editor.textCursor().selectedText();
    if (!selected.contains(QChar::ParagraphSeparator))
        txtFind->setText(selected);
}

// Returns the three search settings as one value that setSearch can put back.
frmFindReplace::Search frmFindReplace::search() const
{
    return {txtFind->text(), chkMatchCase->isChecked(), chkWholeWord->isChecked()};
}

void frmFindReplace::setSearch(const Search& search)
{
    txtFind->setText(search.text);
    chkMatchCase->setChecked(search.matchCase);
    chkWholeWord->setChecked(search.wholeWord);
}

// Both ranges are treated as ending just before their end position. With a field from 10 to 20, a
// match from 18 to 22 overlaps (10 < 22 and 20 > 18) and is refused, while a match from 20 to 25
// is kept.
bool frmFindReplace::matchOk(const QTextCursor& match) const
{
    // A match that takes in part of a field, or a field whole, is passed over.
    for (const rtf::FieldRange& field : rtf::fields(*m_editor.document()))
        if (field.start < match.selectionEnd() && field.end > match.selectionStart())
            return false;
    return true;
}

// Searches from `from` to the end, then once from the start, stopping short of matches at `from`
// or later; a refused match resumes the search at its end. With matches at 10 and 60 and `from`
// 50, the first pass returns 60. With only the match at 10, the first pass fails, the search
// wraps, and 10 is returned.
QTextCursor frmFindReplace::nextMatch(int from) const
{
    QTextDocument::FindFlags flags;
    if (chkMatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (chkWholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    const QString text = txtFind->text();
    QTextDocument* document = m_editor.document();
    bool wrapped = false;
    int position = from;
    for (;;) {
        QTextCursor match = document->find(text, position, flags);
        if (match.isNull()) {
            // Starting from 0, the first pass has already covered the whole document, so there is
            // no second pass.
            if (wrapped || from == 0)
                return {};
            wrapped = true;
            position = 0;
            continue;
        }
        // On the second pass, a match at or past `from` was already seen in the first, so the
        // search ends with none.
        if (wrapped && match.selectionStart() >= from)
            return {};
        if (matchOk(match))
            return match;
        position = match.selectionEnd();
    }
}

bool frmFindReplace::findNext()
{
    // An empty find text neither searches nor shows the not-found message.
    if (txtFind->text().isEmpty())
        return false;
    // Searching from the selection's end skips the match now selected, so repeated Find Next steps
    // through the matches in turn.
    const QTextCursor match = nextMatch(m_editor.textCursor().selectionEnd());
    if (match.isNull()) {
        platform::msgBox(this, tr("The text \"%1\" was not found.").arg(txtFind->text()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
        return false;
    }
    m_editor.setTextCursor(match);
    return true;
}

void frmFindReplace::replaceOne()
{
    QTextCursor selected = m_editor.textCursor();
    const Qt::CaseSensitivity sensitivity = chkMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a selection that equals the find text (under the case setting) and touches no field is
    // replaced; that is what findNext leaves selected. Any other selection stays, and the next
    // match is selected instead.
    if (selected.hasSelection() && selected.selectedText().compare(txtFind->text(), sensitivity) == 0 &&
        matchOk(selected)) {
        selected.insertText(txtReplace->text());
        m_editor.setTextCursor(selected);
    }
    findNext();
}

int frmFindReplace::replaceAll()
{
    if (txtFind->text().isEmpty())
        return 0;
    // All replacements share one edit block, so a single undo takes them all back.
    QTextCursor block(m_editor.document());
    block.beginEditBlock();
    int replaced = 0;
    int position = 0;
    QTextDocument::FindFlags flags;
    if (chkMatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (chkWholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    for (;;) {
        // Unlike nextMatch, this pass starts at 0 and does not wrap.
        QTextCursor match = m_editor.document()->find(txtFind->text(), position, flags);
        if (match.isNull())
            break;
        position = match.selectionEnd();
        if (!matchOk(match))
            continue;
        match.insertText(txtReplace->text());
        // After insertText the cursor sits at the end of the replacement. Searching on from there
        // never finds text the replacement itself brought in.
        position = match.position();
        ++replaced;
    }
    block.endEditBlock();
    // The count is shown even when it is 0, worded through %n's plural forms.
    platform::msgBox(this, tr("%n occurrence(s) replaced.", nullptr, replaced), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information);
    return replaced;
}

frmParagraphFormat::frmParagraphFormat(QTextEdit& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("frmParagraphFormat"));
    setWindowTitle(tr("Paragraph"));
    auto* form = platform::captionedForm();
    cboAlignment = platform::named<QComboBox>(this, QStringLiteral("cboAlignment"));
    // Each choice carries its alignment flag as data, which apply hands back to setAlignment.
    cboAlignment->addItem(tr("Left"), int(Qt::AlignLeft));
    cboAlignment->addItem(tr("Centered"), int(Qt::AlignHCenter));
    cboAlignment->addItem(tr("Right"), int(Qt::AlignRight));
    cboAlignment->addItem(tr("Justified"), int(Qt::AlignJustify));
    platform::addCaptioned(*form, cboAlignment, tr("&Alignment:"));
    spnLeft = pointBox(this, QStringLiteral("spnLeft"));
    platform::addCaptioned(*form, spnLeft, tr("&Left indent:"));
    spnRight = pointBox(this, QStringLiteral("spnRight"));
    platform::addCaptioned(*form, spnRight, tr("&Right indent:"));
    spnFirstLine = signedPointBox(this, QStringLiteral("spnFirstLine"));
    platform::addCaptioned(*form, spnFirstLine, tr("&First line:"));
    spnBefore = pointBox(this, QStringLiteral("spnBefore"));
    platform::addCaptioned(*form, spnBefore, tr("Space &before:"));
    spnAfter = pointBox(this, QStringLiteral("spnAfter"));
    platform::addCaptioned(*form, spnAfter, tr("Space a&fter:"));
    // Stored spaces come in twentieths of a point (6.75 pt on the Menu card): shown whole, OK
    // leaves them as they were.
    spnBefore->setDecimals(2);
    spnAfter->setDecimals(2);
    cboLineSpacing = platform::named<QComboBox>(this, QStringLiteral("cboLineSpacing"));
    // Each spacing choice carries the percentage that apply sets as a proportional line height.
    cboLineSpacing->addItem(tr("Single"), 100);
    cboLineSpacing->addItem(tr("1.5 lines"), 150);
    cboLineSpacing->addItem(tr("Double"), 200);
    platform::addCaptioned(*form, cboLineSpacing, tr("Line &spacing:"));

    const QTextBlockFormat current = editor.textCursor().blockFormat();
    // Only the horizontal bits are kept. An alignment matching none of the four choices leaves
    // Left selected, because findData's -1 is raised to 0.
    const int alignment = int(current.alignment() & Qt::AlignHorizontal_Mask);
    cboAlignment->setCurrentIndex(std::max(0, cboAlignment->findData(alignment == int(Qt::AlignCenter) ? int(Qt::AlignHCenter) : alignment)));
    spnLeft->setValue(current.leftMargin());
    spnRight->setValue(current.rightMargin());
    spnFirstLine->setValue(current.textIndent());
    spnBefore->setValue(rtf::spaceBefore(current).toPoints());
    spnAfter->setValue(rtf::spaceAfter(current).toPoints());
    // Only a proportional height is matched against the choices. Any other kind, or a percentage
    // not offered, leaves Single shown.
    if (current.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        cboLineSpacing->setCurrentIndex(std::max(0, cboLineSpacing->findData(int(current.lineHeight()))));
    // A line spacing of a length, brought in a word processor's file, is none of the choices: it
    // stays unless another is chosen.
    if (!rtf::lineLength(current).isZero())
        m_lengthSpacingShownAs = cboLineSpacing->currentIndex();

    // apply cannot refuse here, so OK closes this dialog every time.
    layOutWithOkCancel(*this, form, [this] {
        apply();
        return true;
    });
}

void frmParagraphFormat::apply()
{
    // A fresh format holding only these properties is merged, so the other properties of the
    // paragraphs stay as they were. mergeBlockFormat changes every block the selection touches, or
    // just the caret's block.
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(cboAlignment->currentData().toInt()));
    format.setLeftMargin(spnLeft->value());
    format.setRightMargin(spnRight->value());
    format.setTextIndent(spnFirstLine->value());
    // The spaces go back through the rtf helpers as lengths, matching how the constructor read
    // them with spaceBefore and spaceAfter.
    rtf::setSpaceBefore(format, Length::points(spnBefore->value()));
    rtf::setSpaceAfter(format, Length::points(spnAfter->value()));
    // Compared with the index recorded for a length spacing, the shown choice writes a line height
    // only once the user picks another.
    if (cboLineSpacing->currentIndex() != m_lengthSpacingShownAs)
        format.setLineHeight(cboLineSpacing->currentData().toInt(), QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor = m_editor.textCursor();
    cursor.mergeBlockFormat(format);
}

frmTableAttributes::frmTableAttributes(QTextTable& table, QWidget* parent) : QDialog(parent), m_table(table)
{
    setObjectName(QStringLiteral("frmTableAttributes"));
    setWindowTitle(tr("Table Attributes"));
    auto* form = platform::captionedForm();
    spnBorder = pointBox(this, QStringLiteral("spnBorder"), 20);
    spnBorder->setDecimals(2); // a half point and a quarter are the common thin rules
    platform::addCaptioned(*form, spnBorder, tr("&Border width:"));
    spnPadding = pointBox(this, QStringLiteral("spnPadding"), 72);
    platform::addCaptioned(*form, spnPadding, tr("Cell &padding:"));
    spnSpacing = pointBox(this, QStringLiteral("spnSpacing"), 72);
    platform::addCaptioned(*form, spnSpacing, tr("Cell &spacing:"));
    spnWidth = platform::named<QDoubleSpinBox>(this, QStringLiteral("spnWidth"));
    spnWidth->setRange(0, 100);
    spnWidth->setDecimals(0);
    spnWidth->setSuffix(QStringLiteral(" %"));
    platform::addCaptioned(*form, spnWidth, tr("&Width:"));

    const QTextTableFormat current = table.format();
    // The box shows the larger of the table's rule width and its own border, so a width set either
    // way is shown.
    spnBorder->setValue(std::max(platform::tableRuleWidth(current), current.border()));
    // Padding and spacing are held in layout units and shown in points.
    spnPadding->setValue(platform::fromLayoutUnits(current.cellPadding()).toPoints());
    spnSpacing->setValue(platform::fromLayoutUnits(current.cellSpacing()).toPoints());
    // A width that is not a percentage leaves the box at 0, which apply turns into no set width.
    if (current.width().type() == QTextLength::PercentageLength)
        spnWidth->setValue(current.width().rawValue());

    layOutWithOkCancel(*this, form, [this] {
        apply();
        return true;
    });
    setMinimumWidth(platform::titleBarWidth(*this)); // the title whole
}

void frmTableAttributes::apply()
{
    // Starting from the table's current format keeps its other settings. The border goes through
    // setTableRules, not setBorder.
    QTextTableFormat format = m_table.format();
    platform::setTableRules(format, spnBorder->value());
    format.setCellPadding(platform::layoutUnits(Length::points(spnPadding->value())));
    format.setCellSpacing(platform::layoutUnits(Length::points(spnSpacing->value())));
    // A width of 0 writes an empty QTextLength, so the table gets no set width rather than a width
    // of zero.
    format.setWidth(spnWidth->value() > 0 ? QTextLength(QTextLength::PercentageLength, spnWidth->value())
                                          : QTextLength());
    m_table.setFormat(format);
}

namespace {

// A header's or footer's editor. A picture pasted or dropped in goes through the door the
// designer gives it, the one every brought picture goes through; what pasted text names (a
// picture's file, a background, a style sheet) is never fetched by Qt's own loader.
class HeaderFooterEdit : public QTextEdit {
public:
    HeaderFooterEdit(frmHeadersFooters::PictureDoor door, QWidget* parent) : QTextEdit(parent), m_door(std::move(door)) {}
    // Called as the part takes the focus: a click into an empty part moves no caret.
    std::function<void()> entered;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The base handler runs first, so the part holds the focus before `entered` records it.
        QTextEdit::focusInEvent(event);
        if (entered)
            entered();
    }

    // Any one of the four tests is enough for a paste or drop to be offered to insertFromMimeData.
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        // Another program's clipboard, or its drag, is read by the paste or the drop alone, within
        // its one bound.
        return ClipboardForms::as(source) || ClipboardForms::of(*source) || QTextEdit::canInsertFromMimeData(source)
               || rtf::bringsPictures(*source);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Each drag event goes through ClipboardForms::passDrop, which is given the base handler
        // to run on the event it passes on.
        ClipboardForms::passDrop(*event, event->position(), [this](QDropEvent& passed) {
            QTextEdit::dragEnterEvent(static_cast<QDragEnterEvent*>(&passed));
        });
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        ClipboardForms::passDrop(*event, event->position(), [this](QDropEvent& passed) {
            QTextEdit::dragMoveEvent(static_cast<QDragMoveEvent*>(&passed));
        });
    }

    void dropEvent(QDropEvent* event) override
    {
        ClipboardForms::passDrop(*event, event->position(),
                                 [this](QDropEvent& passed) { QTextEdit::dropEvent(&passed); });
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        // Nothing is inserted from a null source or into a read-only part.
        if (!source || isReadOnly())
            return;
        // Another program's clipboard on X: every form it is asked for counts against one bound; its
        // drag came read so already.
        const std::unique_ptr<ClipboardForms> fromX = ClipboardForms::of(*source);
        const QMimeData& forms = fromX ? *fromX : *source;
        const ClipboardForms* const bounded = ClipboardForms::as(&forms);
        // The door is asked first. When it reports true, it has taken the data and no text is
        // pasted.
        if (m_door && m_door(*this, forms))
            return;
        const std::optional<QTextDocumentFragment> fragment = rtf::pastedText(forms, *document(), acceptRichText());
        // Nothing is inserted when waitEnded reports true for this window or when pastedText
        // yields no fragment.
        if ((bounded && bounded->waitEnded(window())) || !fragment)
            return;
        // The fragment goes in at the caret, replacing any selection, and the view scrolls to keep
        // the caret in sight.
        QTextCursor caret = textCursor();
        caret.insertFragment(*fragment);
        setTextCursor(caret);
        ensureCursorVisible();
    }

private:
    frmHeadersFooters::PictureDoor m_door;
};

} // namespace

// The dialog works on clones of `header` and `footer`; the originals change only in apply.
frmHeadersFooters::frmHeadersFooters(QTextDocument& header, QTextDocument& footer, PictureDoor door, Acceptance accepts,
                                     QWidget* parent)
    : QDialog(parent), m_header(header), m_footer(footer), m_accepts(std::move(accepts))
{
    setObjectName(QStringLiteral("frmHeadersFooters"));
    setWindowTitle(tr("Headers and Footers"));
    auto* headerEdit = platform::named<HeaderFooterEdit>(this, QStringLiteral("txtHeader"), door);
    auto* footerEdit = platform::named<HeaderFooterEdit>(this, QStringLiteral("txtFooter"), door);
    txtHeader = headerEdit;
    txtFooter = footerEdit;
    // Each pair couples a part's editor with the document it copies.
    for (auto [editor, source] : {std::pair{txtHeader, &header}, std::pair{txtFooter, &footer}}) {
        // The copy asks a document that fetches nothing for what it does not hold.
        auto* unfetched = new rtf::BroughtDocument;
        // The fetching document is parented to the editor and the clone to it, so both go with the
        // editor.
        unfetched->setParent(editor);
        QTextDocument* copy = source->clone(unfetched);
        // Its pictures' bytes go with it: a clone holds only their names.
        rtf::carryPictures(*source, *copy);
        editor->setDocument(copy);
        editor->setMinimumHeight(90);
    }
    auto* form = platform::captionedForm();
    platform::addCaptioned(*form, txtHeader, tr("&Header:"));
    platform::addCaptioned(*form, txtFooter, tr("&Footer:"));
    // The picture goes where the caret is: the button takes no focus from the part being edited.
    cmdPicture = platform::named<QPushButton>(this, QStringLiteral("cmdPicture"));
    cmdPicture->setText(tr("Insert &Picture..."));
    cmdPicture->setFocusPolicy(Qt::NoFocus);
    form->addRow(QString(), cmdPicture);
    // The part with the caret: the one last clicked, tabbed or typed in, the header at first.
    for (HeaderFooterEdit* part : {headerEdit, footerEdit}) {
        // `entered` catches focus gained without a caret move, and cursorPositionChanged catches a
        // caret moved within the part.
        part->entered = [this, part] { m_current = part; };
        connect(part, &QTextEdit::cursorPositionChanged, this, [this, part] { m_current = part; });
    }
    m_current = txtHeader;
    // The door is captured by copy because the constructor's parameter is gone by the time the
    // button is clicked.
    connect(cmdPicture, &QPushButton::clicked, this, [this, door] {
        QTextEdit& part = *m_current;
        const QString path = platform::dialogs().fileName(this, pictureFileRequest());
        // Cancelling the file dialog gives an empty path and inserts nothing; so does a missing
        // door.
        if (path.isEmpty() || !door)
            return;
        // The file comes in as a file list pasted in: the door every brought picture takes.
        QMimeData chosen;
        chosen.setUrls({QUrl::fromLocalFile(path)});
        door(part, chosen);
    });
    // Here apply can refuse, which keeps the dialog open with its edits.
    layOutWithOkCancel(*this, form, [this] { return apply(); });
    resize(520, 300);
    txtHeader->setFocus();
}

bool frmHeadersFooters::apply()
{
    // The acceptance check sees both edited copies before either original changes, so a refusal
    // leaves header and footer as they were.
    if (m_accepts) {
        if (const QString refused = m_accepts(*txtHeader->document(), *txtFooter->document()); !refused.isEmpty()) {
            platform::msgBox(this, refused, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return false;
        }
    }
    for (auto [editor, target] : {std::pair{txtHeader, &m_header}, std::pair{txtFooter, &m_footer}}) {
        // Each original is emptied and refilled from a fragment of its edited copy, header first.
        // The copy stays with its editor.
        target->clear();
        QTextCursor(target).insertFragment(QTextDocumentFragment(editor->document()));
        // Clearing let go of the pictures' bytes: the copy holds them.
        rtf::carryPictures(*editor->document(), *target);
    }
    return true;
}

#include "moc_frmDesignerDialogs.cpp"
