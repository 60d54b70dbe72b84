// The designer's commands: the dispatcher, the menu refresh, save, print, page setup, the edit,
// view and format commands and the table commands.
#include "stationery/frmStationeryDesign.h"

#include "paper/CDocument.h"
#include "labels/PieceReport.h"
#include "labels/PieceRules.h"
#include "paper/frmPageSetup.h"
#include "platform/DialogSeam.h"
#include "platform/HelpSeam.h"
#include "platform/PageSink.h"
#include "stationery/DesignerBars.h"
#include "stationery/DesignerPanels.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/StationeryDesignRules.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmDesignerDialogs.h"
#include "stationery/frmTableDlg.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/MergeFields.h"
#include "rtf/PictureLines.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "rtf/TableFormats.h"
#include "rtf/TextFonts.h"

#include <QAction>
#include <QMarginsF>
#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPageSize>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QToolBar>
#include <algorithm>

using Kind = PagedTextEdit::EditKind;

namespace {
// The help file's contents page, which Help > Contents opens.
constexpr int DesignerHelpContents = 0;
} // namespace

// Builds the table that runCommand searches, pairing each tool name with what it runs. Names must
// match the tools exactly, because runCommand compares them letter for letter and stops at the
// first match, so a later duplicate would never run.
void frmStationeryDesign::buildCommands()
{
    // Wraps an editing step so the editor records its undo step under `kind` (Deletion for Cut,
    // Formatting for Paragraph), which refreshMenu shows as "Undo Deletion" and the like. The kind
    // goes back to Input afterwards, so later typing is recorded as input again.
    const auto edit = [this](Kind kind, auto step) {
        return [this, kind, step] {
            txcText->setNextEditKind(kind);
            step();
            txcText->setNextEditKind(Kind::Input);
        };
    };
    m_commands = {
        {QStringLiteral("btnSave"), [this] { save(); }},
        {QStringLiteral("btnPrint"), [this] { print(); }},
        {QStringLiteral("btnPageSetup"), [this] { pageSetup(); }},
        {QStringLiteral("btnExit"), [this] { close(); }},
        {QStringLiteral("btnUndo"), [this] { txcText->undo(); }},
        {QStringLiteral("btnRedo"), [this] { txcText->redo(); }},
        {QStringLiteral("btnCut"), edit(Kind::Deletion, [this] { txcText->cut(); })},
        {QStringLiteral("btnCopy"), [this] { txcText->copy(); }},
        {QStringLiteral("btnPaste"), edit(Kind::Input, [this] { txcText->paste(); })},
        {QStringLiteral("btnDelete"), [this] {
             // Delete reaches the editor as a key press, so it removes the selection or the next
             // character through the editor's own key handling, just as the key itself would.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
             QCoreApplication::sendEvent(txcText, &press);
         }},
        {QStringLiteral("btnSelectAll"), [this] { txcText->selectAll(); }},
        {QStringLiteral("btnFind"), [this] { findOrReplace(frmFindReplace::Mode::Find); }},
        {QStringLiteral("btnFindNext"), [this] { findNext(); }},
        {QStringLiteral("btnReplace"), [this] { findOrReplace(frmFindReplace::Mode::Replace); }},
        {QStringLiteral("btnNormal"), [this] { setViewMode(0); }},
        {QStringLiteral("btnPageLayout"), [this] { setViewMode(1); }},
        {QStringLiteral("btnCenteredPageLayout"), [this] { setViewMode(2); }},
        {QStringLiteral("btnHeadersAndFooters"), [this] { headersAndFooters(); }},
        {QStringLiteral("btnToolBar"), [this] {
             // A tool bar is shown exactly when it is hidden, so each run flips it. runCommand
             // then refreshes mnuView so that its tick follows.
             QToolBar* bar = m_bars->toolBar(QStringLiteral("barStandard"));
             bar->setVisible(bar->isHidden());
         }},
        {QStringLiteral("btnParagraphBar"), [this] {
             QToolBar* bar = m_bars->toolBar(QStringLiteral("barFormat"));
             bar->setVisible(bar->isHidden());
         }},
        {QStringLiteral("btnStatusBar"), [this] { bndStatus->setVisible(bndStatus->isHidden()); }},
        {QStringLiteral("btnRuler"), [this] { txrRuler->setVisible(txrRuler->isHidden()); }},
        {QStringLiteral("btnControlCharacters"), [this] {
             // Control characters shows or hides tabs, spaces and line and paragraph ends
             // together. The XOR flips both flags at once, and refreshMenu reads ShowTabsAndSpaces
             // alone for the tick.
             QTextOption option = txcText->document()->defaultTextOption();
             const auto shown = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
             option.setFlags(option.flags() ^ shown);
             txcText->document()->setDefaultTextOption(option);
         }},
        {QStringLiteral("btn30%"), [this] { setZoom(30); }},
        {QStringLiteral("btn50%"), [this] { setZoom(50); }},
        {QStringLiteral("btn75%"), [this] { setZoom(75); }},
        {QStringLiteral("btn100%"), [this] { setZoom(100); }},
        {QStringLiteral("btn200%"), [this] { setZoom(200); }},
        {QStringLiteral("btnName"), [this] { insertPlaceholder(0); }},
        {QStringLiteral("btnMenuSelection"), [this] { insertPlaceholder(1); }},
        {QStringLiteral("btnTableName"), [this] { insertPlaceholder(2); }},
        {QStringLiteral("btnSeatNumber"), [this] { insertPlaceholder(3); }},
        {QStringLiteral("btnFont"), [this] { chooseFont(); }},
        {QStringLiteral("btnColor"), [this] { chooseColour(); }},
        {QStringLiteral("btnParagraph"), edit(Kind::Formatting, [this] { frmParagraphFormat(*txcText, this).exec(); })},
        {QStringLiteral("btnText"), [this] { InsertTextFile(); }},
        {QStringLiteral("btnAtCaretPosition"), [this] { InsertImage(true, 0, 0); }},
        // The tool bar's Picture inserts as the menu's first picture entry does.
        {QStringLiteral("btnInsertPicture"), [this] { InsertImage(true, 0, 0); }},
        {QStringLiteral("btnContents"), [this] { platform::showHelp(this, DesignerHelpContents); }},
        {QStringLiteral("btnHelpContents"), [this] { platform::showHelp(this, DesignerHelpContents); }},
        {QStringLiteral("btnAsFixedObject"), [this] { InsertImage(false, 1000, 1000); }},
        {QStringLiteral("btnGridlines"), [this] { txcText->setShowGridLines(!txcText->showGridLines()); }},
    };
    // The table commands all go through tableCommand, which tells them apart by name. Each entry
    // captures its own copy of the name, so the loop variable is not referred to after the loop
    // ends.
    for (const char* table : {"btnTableProperties", "btnInsertTable", "btnInsertColLeft", "btnInsertColRight",
                              "btnInsertRowAbove", "btnInsertRowBelow", "btnDeleteTable", "btnDeleteColumn",
                              "btnDeleteRows", "btnSelectTable", "btnSelectRow", "btnSelectCell"}) {
        const QString name = QString::fromLatin1(table);
        m_commands.emplace_back(name, [this, name] { tableCommand(name); });
    }
}

void frmStationeryDesign::findOrReplace(frmFindReplace::Mode mode)
{
    // The modal dialog is given the editor itself and returns only once the user closes it.
    frmFindReplace dialog(*txcText, mode, this);
    dialog.exec();
    // Only a search with text is kept, so closing the dialog without searching leaves Find Next
    // repeating the previous search.
    if (!dialog.search().text.isEmpty())
        m_lastSearch = dialog.search();
}

void frmStationeryDesign::findNext()
{
    // With nothing searched yet, Find Next opens the Find dialog instead.
    if (m_lastSearch.text.isEmpty()) {
        findOrReplace(frmFindReplace::Mode::Find);
        return;
    }
    // Repeats the kept search through a dialog that is never shown: setSearch loads it and
    // findNext searches once.
    frmFindReplace repeat(*txcText, frmFindReplace::Mode::Find, this);
    repeat.setSearch(m_lastSearch);
    repeat.findNext();
}

void frmStationeryDesign::runCommand(const QString& name)
{
    // Runs the first command whose name matches. A name with no entry runs nothing, but the
    // refreshes below still happen.
    for (const auto& [command, run] : m_commands) {
        if (command == name) { // exact, letter case included
            run();
            break;
        }
    }
    // The tool bar's copies of a ticked entry follow the menu's state, never their own click.
    if (QAction* view = m_bars->tool(QStringLiteral("mnuView"), name); view && view->isCheckable())
        refreshMenu(QStringLiteral("mnuView"));
    // Gridlines carries its tick on the Table menu, so that menu is refreshed after it toggles.
    if (name == QLatin1String("btnGridlines"))
        refreshMenu(QStringLiteral("mnuTable"));
    // Cut, Copy, Undo and Redo on the standard bar follow the selection and the undo history after
    // every command.
    refreshEditTools();
}

void frmStationeryDesign::refreshEditTools()
{
    // Only barStandard's copies are refreshed here; the Edit menu's copies are set by refreshMenu
    // with "mnuEdit".
    const auto standard = [this](const char* name) { return m_bars->tool(QStringLiteral("barStandard"), QLatin1String(name)); };
    const bool selection = txcText->textCursor().hasSelection();
    standard("btnCut")->setEnabled(selection);
    standard("btnCopy")->setEnabled(selection);
    standard("btnUndo")->setEnabled(txcText->undoKind() != Kind::None);
    standard("btnRedo")->setEnabled(txcText->redoKind() != Kind::None);
}

void frmStationeryDesign::refreshMenu(const QString& band)
{
    const auto tool = [this](const QString& onBand, const char* name) {
        return m_bars->tool(onBand, QLatin1String(name));
    };
    // Each branch refreshes one menu by name, and any other band name changes nothing.
    if (band == QLatin1String("mnuEdit")) {
        // Captions are picked by the edit kind's numeric value, so these four entries must stay in
        // the order of PagedTextEdit::EditKind's values.
        static const char* const undoCaptions[] = {"&Undo", "Undo Input", "Undo Deletion", "Undo Formatting"};
        static const char* const redoCaptions[] = {"&Redo", "Redo Input", "Redo Deletion", "Redo Formatting"};
        const Kind undo = txcText->undoKind();
        const Kind redo = txcText->redoKind();
        tool(band, "btnUndo")->setText(tr(undoCaptions[static_cast<int>(undo)]));
        tool(band, "btnUndo")->setEnabled(undo != Kind::None);
        tool(band, "btnRedo")->setText(tr(redoCaptions[static_cast<int>(redo)]));
        tool(band, "btnRedo")->setEnabled(redo != Kind::None);
        const bool selection = txcText->textCursor().hasSelection();
        tool(band, "btnCut")->setEnabled(selection);
        tool(band, "btnCopy")->setEnabled(selection);
    } else if (band == QLatin1String("mnuView")) {
        tool(band, "btnStatusBar")->setChecked(!bndStatus->isHidden());
        tool(band, "btnToolBar")->setChecked(!m_bars->toolBar(QStringLiteral("barStandard"))->isHidden());
        tool(band, "btnParagraphBar")->setChecked(!m_bars->toolBar(QStringLiteral("barFormat"))->isHidden());
        tool(band, "btnControlCharacters")
            ->setChecked(txcText->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
        tool(band, "btnRuler")->setChecked(!txrRuler->isHidden());
        // Headers and footers can be opened only in a page layout view, never in Normal.
        tool(band, "btnHeadersAndFooters")->setEnabled(txcText->viewMode() != PagedTextEdit::ViewMode::Normal);
        // The ticks use the same numbers 0, 1 and 2 that buildCommands passes to setViewMode for
        // btnNormal, btnPageLayout and btnCenteredPageLayout.
        const int mode = static_cast<int>(txcText->viewMode());
        tool(band, "btnNormal")->setChecked(mode == 0);
        tool(band, "btnPageLayout")->setChecked(mode == 1);
        tool(band, "btnCenteredPageLayout")->setChecked(mode == 2);
    } else if (band == QLatin1String("smnuZoom")) {
        // Builds each tool name from its percent (75 gives "btn75%") and ticks only the one equal
        // to the editor's zoom. A zoom not in the list ticks none.
        for (int percent : {30, 50, 75, 100, 200})
            tool(band, QStringLiteral("btn%1%").arg(percent).toLatin1().constData())->setChecked(txcText->zoom() == percent);
    } else if (band == QLatin1String("mnuTable")) {
        // Inserting a table needs only an editable document; every command on an existing table
        // needs the caret inside one.
        const bool inTable = tableAtCaret() != nullptr;
        const bool canInsert = !txcText->isReadOnly();
        tool(band, "btnInsert")->setEnabled(canInsert);
        for (const char* name : {"btnDelete", "btnSelect", "btnTableProperties"})
            tool(band, name)->setEnabled(inTable);
        tool(band, "btnGridlines")->setChecked(txcText->showGridLines());
        const QString insert = QStringLiteral("smnuTableInsert");
        tool(insert, "btnInsertTable")->setEnabled(canInsert);
        for (const char* name : {"btnInsertColLeft", "btnInsertColRight", "btnInsertRowAbove", "btnInsertRowBelow"})
            tool(insert, name)->setEnabled(inTable);
        for (const char* name : {"btnDeleteTable", "btnDeleteRows", "btnDeleteColumn"})
            tool(QStringLiteral("smnuTableDelete"), name)->setEnabled(inTable);
        for (const char* name : {"btnSelectTable", "btnSelectRow", "btnSelectCell"})
            tool(QStringLiteral("smnuTableSelect"), name)->setEnabled(inTable);
    }
}

void frmStationeryDesign::save()
{
    // rowId is 0 when there is neither a piece nor a template row. In that case nothing is
    // written, but the work is still marked saved below.
    const qint64 id = rowId();
    // A row whose stored document could not be opened is never overwritten. storable with empty
    // text shows the refusal, and nothing is saved or marked saved.
    if (!m_refused.isEmpty()) {
        storable(QString()); // says why nothing is saved
        return;
    }
    // Writes only when something differs from the last save. The text is checked first, then the
    // document and the page go to the row in one call.
    if (documentChanged() && id != 0 && m_db) {
        // The page settings are what the row keeps, also for a piece several to a sheet, whose
        // editor shows only one label.
        const QString text = storedText();
        if (!storable(text))
            return;
        const DbResult saved = stationery::saveDocumentAndPage(*m_db, rowTable(), id, text, *m_page);
        // On failure the work stays marked changed and the window keeps it.
        if (!saved) {
            showDbFailure(saved);
            return;
        }
    }
    // Also reached when nothing changed or there is no row, so the changed mark clears after any
    // save that did not fail.
    markSaved();
}

void frmStationeryDesign::print()
{
    // The job is named after the party and the piece's type, or after the window title when that
    // name comes back empty.
    const QString jobName = labels::pieceJobName(m_party, m_typeDescription);
    // The overlay draws what the editor paints over page `index` onto each printed page, and
    // reports that page's lines that fall outside the sheet.
    stationery::PageOverlay overlay;
    overlay.draw = [this](QPainter& painter, int index) { txcText->drawPageOverlay(painter, index); };
    overlay.linesOutside = [this](int index, const QRectF& sheet) { return txcText->overlayLinesOutside(index, sheet); };
    // A piece printed several to a sheet uses the card-alone terms, and any other piece the sheet
    // terms, both in the page's units of measure.
    stationery::printDocument(this, *txcText->document(), jobName.isEmpty() ? windowTitle() : jobName, m_page->PaperBin,
                              m_sinkFactory, overlay,
                              m_page->MultiplePerPage ? labels::cardAloneTerms(m_page->UnitsOfMeasure)
                                                      : labels::sheetTerms(m_page->UnitsOfMeasure));
}

void frmStationeryDesign::pageSetup()
{
    // Without a connection page setup does nothing, because its result is written to the row at
    // once.
    if (!m_db)
        return;
    // A row whose document could not be opened keeps its page too: the refusal is shown and the
    // dialog never opens.
    if (!m_refused.isEmpty()) {
        storable(QString()); // the row is left as it is
        return;
    }
    qint64 paperId = m_page->DocID;
    QString description;
    frmPageSetup dialog(this);
    // Setup_Paper is handed m_page itself; a false return ends here before the editor's page is
    // touched.
    if (!dialog.Setup_Paper(paperId, 0, description, 8, m_page.get()))
        return;
    // The editor takes the new page at once: one label of the sheet, or the page itself.
    showPageOf(*m_page);
    const qint64 id = rowId();
    // The page is written to the row straight away, apart from Save. If that write fails, the
    // failure is shown, but the new page stays in the editor and is marked changed, so the next
    // Save writes it along with the document.
    if (id != 0) {
        const DbResult saved = stationery::savePageSetup(*m_db, rowTable(), id, *m_page);
        if (!saved)
            showDbFailure(saved);
    }
    markChanged();
}

void frmStationeryDesign::chooseColour()
{
    // The selection's one colour, or none when it holds several.
    QTextCursor caret = txcText->textCursor();
    // Starts from the colour of the caret's character format. With a selection, this becomes the
    // one colour all selected fragments share, or nothing when they differ.
    std::optional<QColor> current = caret.charFormat().foreground().color();
    if (caret.hasSelection()) {
        const int from = caret.selectionStart();
        const int to = caret.selectionEnd();
        std::optional<QColor> seen;
        // Walks every block that touches the selection and every fragment in it, skipping
        // fragments that end at or before `from` or start at or after `to`.
        for (QTextBlock block = txcText->document()->findBlock(from); block.isValid() && block.position() < to;
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                    continue;
                const QColor colour = fragment.charFormat().foreground().color();
                // For fragments red then red, seen is red and current becomes red. For red then
                // blue, current is reset and stays reset, so the dialog opens on black and any
                // colour chosen is applied.
                if (seen && *seen != colour)
                    current.reset();
                else
                    seen = colour;
            }
        // A selection of one colour opens the dialog on that colour, not on the caret's.
        if (current && seen)
            current = seen;
    }
    const std::optional<QColor> chosen = platform::dialogs().color(this, current.value_or(QColor(Qt::black)));
    // Cancel changes nothing, whatever the selection holds.
    if (!chosen || (current && *chosen == *current))
        return;
    // The change carries only the foreground colour.
    QTextCharFormat change;
    change.setForeground(*chosen);
    txcText->applyCharFormat(change);
}

void frmStationeryDesign::chooseFont()
{
    // The dialog opens on the font the text is drawn in, its style named as its family names it,
    // and only what the couple changed there changes in the text.
    const QFont shown = rtf::drawnFont(txcText->typingFormat(), txcText->document()->defaultFont());
    const std::optional<QFont> chosen = platform::dialogs().font(this, shown);
    if (!chosen)
        return;
    // fontChange keeps only what differs between the font shown and the one chosen. When nothing
    // differs, the text is not touched.
    const QTextCharFormat change = rtf::fontChange(shown, *chosen);
    if (!change.properties().isEmpty())
        txcText->applyCharFormat(change);
}

void frmStationeryDesign::insertPlaceholder(int which)
{
    // `which` indexes rtf::AllPlaceholders; buildCommands passes 0 to 3 from btnName,
    // btnMenuSelection, btnTableName and btnSeatNumber, in that order.
    const rtf::Placeholder placeholder = rtf::AllPlaceholders[static_cast<std::size_t>(which)];
    // Its text goes in as typed text would.
    if (txcText->isReadOnly() || !txcText->admitsTyping(rtf::placeholderText(placeholder).size(), 0))
        return;
    // Beside a picture it stands as typed text stands, on a line of its own, so that what is saved
    // reads back as it stands.
    const auto put = [placeholder](QTextCursor& at, int* inserted) {
        // The id returned by rtf::insertPlaceholder is passed out only when `inserted` is given,
        // so the trial run can pass null.
        rtf::putInAsTyped(at, [&](QTextCursor& caret) {
            const int id = rtf::insertPlaceholder(caret, placeholder);
            if (inserted)
                *inserted = id;
        });
    };
    // Refused on a copy, it leaves the steps to redo as they were.
    const QString past = txcText->refusalBeforeEdit([&put](QTextCursor& at) { put(at, nullptr); });
    // A refusal found on the trial copy is shown, and the document itself is never edited.
    if (!past.isEmpty()) {
        platform::msgBox(this, past, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    QTextCursor caret = txcText->textCursor();
    int inserted = 0;
    // A field is a run of its own: it may pass the bound of runs or carry a line to a new page.
    const QString refused = txcText->limitedEdit([&caret, &inserted, &put] {
        caret.beginEditBlock();
        put(caret, &inserted);
        caret.endEditBlock();
    });
    if (!refused.isEmpty())
        platform::msgBox(this, refused, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // Only a placeholder that went in and was not refused hands its cursor to the editor.
    if (inserted == 0 || !refused.isEmpty())
        return; // refused: nothing changes
    txcText->setTextCursor(caret);
    txcText->setCurrentField(0);
}

void frmStationeryDesign::setViewMode(int mode)
{
    // `mode` is cast straight to ViewMode, so the meaningful values are the ones buildCommands
    // passes, 0 to 2.
    txcText->setViewMode(static_cast<PagedTextEdit::ViewMode>(mode));
    txrRuler->update();
}

void frmStationeryDesign::setZoom(int percent)
{
    // Zoom changes what the ruler and the status bar show, and the Zoom menu's tick moves to the
    // new percent.
    txcText->setZoom(percent);
    txrRuler->update();
    txsStatus->refresh();
    refreshMenu(QStringLiteral("smnuZoom"));
}

void frmStationeryDesign::headersAndFooters()
{
    // The document gets a header and a footer when it has neither; they print on every page.
    if (!m_doc->header)
        m_doc->header = std::make_unique<QTextDocument>();
    if (!m_doc->footer)
        m_doc->footer = std::make_unique<QTextDocument>();
    // The editor shows the parts being edited. Page size and margins are read now, before the
    // dialog, for both the paste door and the OK check.
    txcText->setHeaderFooter(m_doc->header.get(), m_doc->footer.get());
    const QSizeF page = txcText->pageSize();
    const QMarginsF margins = txcText->pageMargins();
    // `shown` is set only after the dialog is built and before exec. The door reads it, so it must
    // not run before then.
    frmHeadersFooters* shown = nullptr;
    // A picture comes in through the designer's own door, fitted to the room the header or the
    // footer has on the page, and counted with the body and the other part as the dialog holds them.
    const auto door = [this, &shown, page, margins](QTextEdit& part, const QMimeData& source) {
        // Counts the piece with the body and both parts as they stand in the dialog's editors at
        // the moment of the paste.
        const std::unique_ptr<rtf::Document> counted =
            withParts(*shown->headerEditor()->document(), *shown->footerEditor()->document());
        // The room is the header's when the paste goes into the header's editor, and the footer's
        // otherwise.
        return pastePicturesInto(part, source, rtf::headerFooterRoom(page, margins, &part == shown->headerEditor()), *counted);
    };
    // At OK: a header or footer the card has no room for is said, not shrunk; nor does the piece
    // pass a limit counted over its body, header and footer together.
    const rtf::Counts before = txcText->counts();
    const auto accepts = [this, &before, page, margins](QTextDocument& header, QTextDocument& footer) {
        // Counts body, header and footer together, but copies the page count from before, so
        // growth in pages is never refused here; room on the page is judged by
        // headerFooterRoomRefusal instead.
        rtf::Counts after = rtf::countsOf({txcText->document(), &header, &footer});
        after[rtf::Limit::Pages] = before[rtf::Limit::Pages];
        // The first refusal wins: limits grown past, then pictures over the whole piece's limits,
        // then parts too tall for the card.
        if (QString refused = rtf::growthRefusal(before, after); !refused.isEmpty())
            return refused;
        // Zero new pixels and bytes means only the pictures already in the body and parts are
        // weighed.
        if (QString refused = admitPictures(0, 0, *withParts(header, footer)); !refused.isEmpty())
            return refused;
        // Measured on copies: the dialog's editors keep their own width.
        const auto laidOut = [](const QTextDocument& part) {
            // The clone gets the pictures carried over, loses its document margin and is laid out
            // in points, so its height is measured as it would stand on the page.
            std::unique_ptr<QTextDocument> copy(part.clone());
            rtf::carryPictures(part, *copy);
            copy->setDocumentMargin(0);
            rtf::layOutInPoints(*copy);
            return copy;
        };
        return rtf::headerFooterRoomRefusal(page, margins, laidOut(header).get(), laidOut(footer).get(),
                                            m_page->MultiplePerPage);
    };
    frmHeadersFooters dialog(*m_doc->header, *m_doc->footer, door, accepts, this);
    shown = &dialog;
    // Only OK marks the piece changed.
    if (dialog.exec() == QDialog::Accepted)
        markChanged();
    // An empty header or footer is none: the document is written without it.
    if (m_doc->header->isEmpty())
        m_doc->header.reset();
    if (m_doc->footer->isEmpty())
        m_doc->footer.reset();
    // Runs after either button, so the editor is given the parts as they now stand, with null for
    // a part just removed.
    txcText->setHeaderFooter(m_doc->header.get(), m_doc->footer.get());
}

QTextTable* frmStationeryDesign::tableAtCaret() const
{
    return txcText->textCursor().currentTable();
}

void frmStationeryDesign::tableCommand(const QString& name)
{
    // The stand-in for a document that could not be opened takes no table.
    if (txcText->isReadOnly() && !name.startsWith(QLatin1String("btnSelect")))
        return;
    QTextCursor caret = txcText->textCursor();
    // A table or a row or column that would carry the document past a limit is taken back.
    const auto limited = [this](const std::function<void()>& edit) {
        const QString refused = txcText->limitedEdit(edit);
        if (!refused.isEmpty())
            platform::msgBox(this, refused, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    };
    if (name == QLatin1String("btnInsertTable")) {
        // A table in a cell would be lost at Save: refused before the dialog asks for its size.
        if (caret.currentTable()) {
            platform::msgBox(this, rtf::refusal(rtf::Limit::TablesInCells), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return;
        }
        limited([this] { frmTableDlg(this).Edit(*txcText); });
        return;
    }
    QTextTable* table = caret.currentTable();
    // Every remaining command needs the caret in a table.
    if (!table)
        return;
    const QTextTableCell cell = table->cellAt(caret);
    // Selects from the first position of one cell to the last position of another, so a whole row
    // or table becomes one selection.
    const auto select = [this, table](int firstRow, int firstColumn, int lastRow, int lastColumn) {
        QTextCursor selection = table->cellAt(firstRow, firstColumn).firstCursorPosition();
        selection.setPosition(table->cellAt(lastRow, lastColumn).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        txcText->setTextCursor(selection);
    };
    // The kind names the undo step: Delete commands record Deletion, the others Input, with
    // Properties switching to Formatting. The kind returns to Input at the end.
    txcText->setNextEditKind(name.startsWith(QLatin1String("btnDelete")) ? Kind::Deletion : Kind::Input);
    if (name == QLatin1String("btnTableProperties")) {
        txcText->setNextEditKind(Kind::Formatting);
        frmTableAttributes(*table, this).exec();
    } else if (name == QLatin1String("btnInsertColLeft")) {
        limited([&] { rtf::insertCellsBeside(*table, cell, rtf::Along::Column, cell.column()); });
    } else if (name == QLatin1String("btnInsertColRight")) {
        limited([&] { rtf::insertCellsBeside(*table, cell, rtf::Along::Column, cell.column() + 1); });
    } else if (name == QLatin1String("btnInsertRowAbove")) {
        limited([&] { rtf::insertCellsBeside(*table, cell, rtf::Along::Row, cell.row()); });
    } else if (name == QLatin1String("btnInsertRowBelow")) {
        limited([&] { rtf::insertCellsBeside(*table, cell, rtf::Along::Row, cell.row() + 1); });
    } else if (name == QLatin1String("btnDeleteColumn")) {
        // Removals run without the limit check.
        table->removeColumns(cell.column(), 1);
    } else if (name == QLatin1String("btnDeleteRows")) {
        // With several cells selected, the selection's rows go; for example, a selection over rows
        // 2 to 4 gives firstRow 2 and rows 3. Otherwise only the caret's row is removed.
        int firstRow = cell.row(), rows = 1, firstColumn = 0, columns = 0;
        if (caret.hasComplexSelection())
            caret.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        table->removeRows(firstRow, rows);
    } else if (name == QLatin1String("btnDeleteTable")) {
        // Removing every row removes the table itself.
        table->removeRows(0, table->rows());
    } else if (name == QLatin1String("btnSelectCell")) {
        select(cell.row(), cell.column(), cell.row(), cell.column());
    } else if (name == QLatin1String("btnSelectRow")) {
        // A row runs from column 0 to the last column, and the table from cell (0,0) to the last
        // row's last column.
        select(cell.row(), 0, cell.row(), table->columns() - 1);
    } else if (name == QLatin1String("btnSelectTable")) {
        select(0, 0, table->rows() - 1, table->columns() - 1);
    }
    txcText->setNextEditKind(Kind::Input);
}
