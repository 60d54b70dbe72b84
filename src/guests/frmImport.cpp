/*
 * Loads a delimited text file into an editable grid whose mapping row ties each column to a guest
 * field, then imports the mapped rows into the database or writes the grid back to a file. Browse
 * picks a path, reads the file once to guess its delimiter and whether the first row holds column
 * names, offers to set those options and then calls loadFile. loadFile reads and parses the file
 * with the chosen delimiter and either shows the rows or reports the failure and clears the grid.
 * m_grid is shared by the model and the view, so each change to it is followed by gridChanged.
 * Editing a cell runs couple splitting later through a queued signal, and m_splitFlags carries its
 * state across edits until the next load or clear.
 */
#include "guests/frmImport.h"

#include "guests/ImportGridView.h"
#include "guests/ImportRules.h"
#include "names/NameErrorMessage.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>

using guests::DelimitedRows;
using guests::FirstRow;
using guests::ImportGrid;
using guests::TextFailure;

namespace {

using platform::WaitCursor;

// Indices into cmdButton; buildControls gives captions in this order, so the caption list and the
// connections must follow it.
enum Button { Browse = 0, Load = 1, Import = 2, Save = 3 };
// Indices into optDelimiter, matching the caption order in buildControls; Custom is the only one
// that enables txtDelimiter and disables Load.
enum Delimiter { Tab = 0, Comma = 1, Semicolon = 2, Custom = 3 };

// A delimiter a file can be found to use, and the question offering its option.
struct KnownDelimiter {
    QLatin1String text;
    Delimiter option;
    const char* question;
};
// browse compares the guessed delimiter with each entry's text exactly; a guess not listed here
// takes the Custom path. Each question gets the product name in %1.
const KnownDelimiter KnownDelimiters[] = {
    {QLatin1String("\t"), Tab,
     QT_TRANSLATE_NOOP("frmImport", "%1 has determined that your file is Tab delimited. Would you like Orvelle to set "
                                    "the delimiter option to Tab?")},
    {QLatin1String(","), Comma,
     QT_TRANSLATE_NOOP("frmImport", "%1 has determined that your file is comma delimited. Would you like Orvelle to "
                                    "set the delimiter option to comma?")},
    {QLatin1String(";"), Semicolon,
     QT_TRANSLATE_NOOP("frmImport", "%1 has determined that your file is semicolon delimited. Would you like %1 to set "
                                    "the delimiter option to semicolon?")},
};

using platform::indexed;

// Used by both the open dialog in browse and the save dialog in saveGrid.
const QString FileFilter =
    QStringLiteral("Text File (*.txt);;CSV (Comma delimited) (*.csv);;All Files (*)");

} // namespace

frmImport::frmImport(QWidget* parent) : platform::EventWindow(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    // The model is built over m_grid before buildControls, because buildControls creates the view
    // from *m_model.
    m_model = new guests::ImportGridModel(m_grid, this);
    // The connections below use the pointers that buildControls fills, so they must come after it.
    buildControls();

    connect(cmdButton[Browse], &QPushButton::clicked, this, &frmImport::browse);
    connect(cmdButton[Load], &QPushButton::clicked, this, &frmImport::loadFile);
    connect(cmdButton[Import], &QPushButton::clicked, this, &frmImport::importFile);
    connect(cmdButton[Save], &QPushButton::clicked, this, &frmImport::saveGrid);
    connect(cmdDelete[0], &QPushButton::clicked, this, &frmImport::deleteRows);
    connect(cmdDelete[1], &QPushButton::clicked, this, &frmImport::deleteColumns);
    // Each lambda captures its own index. Only the checked side acts, because switching options
    // also emits toggled(false) for the option that was on before.
    for (int i = 0; i < 4; ++i)
        connect(optDelimiter[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                delimiterChosen(i);
        });
    connect(txtDelimiter, &QLineEdit::textChanged, this, &frmImport::customDelimiterChanged);
    connect(txtFile, &QLineEdit::textChanged, this, &frmImport::fileChanged);
    connect(chkFirstRow, &QCheckBox::toggled, this, &frmImport::firstRowClicked);
    // Queued: the splitting runs, and asks its questions, once the view has closed the cell's editor.
    connect(m_model, &guests::ImportGridModel::cellEdited, this, &frmImport::cellEdited, Qt::QueuedConnection);

    // No split questions have been asked yet for any grid.
    m_splitFlags = {};
}

frmImport::~frmImport() = default;

// Creates and lays out every control, then sets the opening state. It runs before the
// constructor's connections, so setting these states calls none of the slots.
void frmImport::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, platform::headerBand(this, tr(" Import")));
    auto* layout = new QVBoxLayout;

    auto* fileRow = new QHBoxLayout;
    txtFile = platform::named<QLineEdit>(this, QStringLiteral("txtFile"));
    auto* lblFile = platform::named<QLabel>(this, QStringLiteral("lblFile"), tr("&File to Import:"));
    lblFile->setBuddy(txtFile);
    // Marked for translation only and translated in the loop, so the order must match the Button
    // enum.
    const char* captions[] = {QT_TR_NOOP("&Browse..."), QT_TR_NOOP("&Load File in Grid"), QT_TR_NOOP("&Import File"),
                              QT_TR_NOOP("&Save Grid to File")};
    for (int i = 0; i < 4; ++i) {
        cmdButton[static_cast<size_t>(i)] = platform::named<QPushButton>(this, indexed("cmdButton", i),
                                                                         tr(captions[i]));
    }
    fileRow->addWidget(lblFile);
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(cmdButton[Browse]);
    fileRow->addWidget(cmdButton[Load]);
    layout->addLayout(fileRow);

    auto* optionsRow = new QHBoxLayout;
    auto* szrDelimeters = platform::named<QGroupBox>(this, QStringLiteral("szrDelimeters"), tr("Delimiters"));
    auto* delimiterLayout = new QGridLayout(szrDelimeters);
    auto* lblDelimiter = platform::named<QLabel>(szrDelimeters, indexed("lblDelimiter", 0),
                                                 tr("Please select the delimiter that is used to separate each column:"));
    lblDelimiter->setWordWrap(true);
    delimiterLayout->addWidget(lblDelimiter, 0, 0, 1, 4);
    const char* delimiterCaptions[] = {QT_TR_NOOP("Tab"), QT_TR_NOOP("Comma"), QT_TR_NOOP("Semicolon"),
                                       QT_TR_NOOP("Custom:")};
    // Two rows of options, so that the window fits a 1024-pixel screen beside the page bar.
    for (int i = 0; i < 4; ++i) {
        auto* option = platform::named<QRadioButton>(szrDelimeters, indexed("optDelimiter", i),
                                                     tr(delimiterCaptions[i]));
        optDelimiter[static_cast<size_t>(i)] = option;
        // i / 2 and i % 2 place Tab at (1,0), Comma at (1,1), Semicolon at (2,0) and Custom at
        // (2,1), so txtDelimiter at (2,2) sits beside Custom.
        delimiterLayout->addWidget(option, 1 + i / 2, i % 2);
    }
    txtDelimiter = platform::named<QLineEdit>(szrDelimeters, QStringLiteral("txtDelimiter"));
    txtDelimiter->setMaximumWidth(80);
    delimiterLayout->addWidget(txtDelimiter, 2, 2);
    // The empty stretching column keeps the options packed to the left.
    delimiterLayout->setColumnStretch(3, 1);
    // The delimiters and the progress share a column beside the options, so that the window fits
    // the work area at a larger font.
    auto* delimiterColumn = new QVBoxLayout;
    delimiterColumn->addWidget(szrDelimeters, 1);
    optionsRow->addLayout(delimiterColumn, 2);

    auto* szrOptions = platform::named<QGroupBox>(this, QStringLiteral("szrOptions"), tr("Import Options"));
    auto* optionsLayout = new QVBoxLayout(szrOptions);
    const char* importCaptions[] = {QT_TR_NOOP("Add to list of Family and Friends"),
                                    QT_TR_NOOP("Delete existing Family and Friends before importing")};
    for (int i = 0; i < 2; ++i) {
        optImport[static_cast<size_t>(i)] = platform::named<QRadioButton>(szrOptions, indexed("optImport", i),
                                                                          tr(importCaptions[i]));
        optionsLayout->addWidget(optImport[static_cast<size_t>(i)]);
    }
    chkFirstRow = platform::named<QCheckBox>(szrOptions, QStringLiteral("chkFirstRow"),
                                             tr("First &row in file are the  column names"));
    optionsLayout->addWidget(chkFirstRow);
    optionsRow->addWidget(szrOptions, 2);

    szrStatus = platform::named<QGroupBox>(this, QStringLiteral("szrStatus"), tr("Import Progress"));
    auto* statusLayout = new QVBoxLayout(szrStatus);
    m_progress = platform::named<QProgressBar>(szrStatus, QStringLiteral("prgImport"));
    // The range matches the percentages that the import's progress callback passes.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    statusLayout->addWidget(m_progress);
    delimiterColumn->addWidget(szrStatus);
    layout->addLayout(optionsRow);

    auto* szrImport = platform::named<QGroupBox>(this, QStringLiteral("szrImport"), tr("Mappings"));
    auto* importLayout = new QVBoxLayout(szrImport);
    auto* lblInstructions = new QLabel(tr("Instructions: After selecting your file to import, and the grid is loaded, on "
                                          "the first row, select the appropriate name for each column."),
                                       szrImport);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    importLayout->addWidget(lblInstructions);
    auto* buttonRow = new QHBoxLayout;
    // Index 0 is the caption and index 1 the count that loads and clears rewrite.
    lblRowCount[0] = new QLabel(tr("# Rows:"), szrImport);
    lblRowCount[1] = new QLabel(QStringLiteral("0"), szrImport);
    for (int i = 0; i < 2; ++i) {
        lblRowCount[static_cast<size_t>(i)]->setObjectName(indexed("lblRowCount", i));
        buttonRow->addWidget(lblRowCount[static_cast<size_t>(i)]);
    }
    buttonRow->addStretch(1);
    cmdDelete[0] = new QPushButton(tr("Delete &Row"), szrImport);
    cmdDelete[1] = new QPushButton(tr("Delete &Column"), szrImport);
    for (int i = 0; i < 2; ++i) {
        cmdDelete[static_cast<size_t>(i)]->setObjectName(indexed("cmdDelete", i));
        buttonRow->addWidget(cmdDelete[static_cast<size_t>(i)]);
    }
    buttonRow->addWidget(cmdButton[Import]);
    buttonRow->addWidget(cmdButton[Save]);
    importLayout->addLayout(buttonRow);
    m_view = new guests::ImportGridView(*m_model, szrImport);
    importLayout->addWidget(m_view, 1);
    layout->addWidget(szrImport, 1);
    frame.setBody(layout);

    // The state at opening: Tab, add to the list, no file, the grid's buttons off until a load.
    optDelimiter[Tab]->setChecked(true);
    optImport[0]->setChecked(true);
    // delimiterChosen is not connected yet, so checking Tab above did not run it; its effect is
    // set here by hand. Load stays off until fileChanged sees an existing file.
    txtDelimiter->setEnabled(false);
    cmdButton[Load]->setEnabled(false);
    for (QPushButton* button : {cmdButton[Import], cmdButton[Save], cmdDelete[0], cmdDelete[1]})
        button->setEnabled(false);
}

// Maps the checkbox to the mode that numbering, importing and splitting take.
FirstRow frmImport::firstRow() const { return chkFirstRow->isChecked() ? FirstRow::ColumnNames : FirstRow::Data; }

// Returns false and shows nothing for None; otherwise shows one box and returns true. Unreadable
// shows the operating system's message with a warning icon, and the other cases show informational
// text naming the file. line is used only for an unclosed quote.
bool frmImport::reportFileFailure(int failure, const QString& osMessage, int line)
{
    const QString path = txtFile->text();
    QString text;
    platform::MsgIcon icon = platform::MsgIcon::Information;
    switch (static_cast<TextFailure>(failure)) {
    case TextFailure::None:
        return false;
    case TextFailure::NotFound:
        text = tr("The file %1 was not found.").arg(path);
        break;
    case TextFailure::Unreadable:
        text = osMessage;
        icon = platform::MsgIcon::Exclamation;
        break;
    case TextFailure::Empty:
        text = tr("The file %1 is empty.  There is nothing to load; please choose a file that holds your family and "
                  "friends.")
                   .arg(path);
        break;
    case TextFailure::Binary:
        text = tr("The file %1 is not a text file.  Please choose a delimited text file, such as one saved as \"Text "
                  "(Tab delimited)\" or \"CSV (Comma delimited)\".")
                   .arg(path);
        break;
    case TextFailure::OpenQuote:
        text = tr("The file %1 has a field in quotation marks that begins on line %2 and is never closed.  Please "
                  "correct the file and load it again.")
                   .arg(path, QString::number(line));
        break;
    }
    platform::msgBox(this, text, platform::MsgButtons::Ok, icon);
    return true;
}

// Reads the whole file under a wait cursor. On success it fills both outputs from guessDelimiter
// and returns true. On failure the outputs are left untouched and the failure is reported after
// the cursor's scope has ended, so the box does not appear under a busy cursor.
bool frmImport::DetectDelimiter(const QString& path, QString& delimiter, bool& firstRowNames)
{
    // Declared outside the block so that the failure outlives the wait cursor.
    guests::TextFileRead read;
    {
        const WaitCursor wait;
        read = guests::readTextFile(path);
        if (read.failure == TextFailure::None) {
            const guests::DelimiterGuess guess = guests::guessDelimiter(read.text);
            delimiter = guess.delimiter;
            firstRowNames = guess.firstRowNames;
            return true;
        }
    }
    reportFileFailure(static_cast<int>(read.failure), read.osMessage);
    return false;
}

void frmImport::browse()
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = tr("%1 Import").arg(edition::productName());
    request.directory = txtFile->text();
    request.filter = FileFilter;
    const QString path = platform::dialogs().fileName(this, request);
    // An empty path means the dialog was cancelled, and the file box and grid are left as they
    // were.
    if (path.isEmpty())
        return;
    // Setting the text runs fileChanged, which enables Load only when the path names an existing
    // file.
    txtFile->setText(path);

    QString delimiter;
    bool firstRowNames = false;
    // A file that cannot be read is reported before anything is asked; the grid then no longer holds
    // the previous file, which the file box no longer names.
    if (!DetectDelimiter(txtFile->text(), delimiter, firstRowNames)) {
        clearGrid();
        return;
    }

    const QString product = edition::productName();
    const auto ask = [this](const QString& text) {
        return platform::msgBox(this, text, platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            == platform::MsgAnswer::Yes;
    };
    bool stop = false;
    const auto found = std::find_if(std::begin(KnownDelimiters), std::end(KnownDelimiters),
                                    [&](const KnownDelimiter& known) { return delimiter == known.text; });
    if (found != std::end(KnownDelimiters)) {
        // The question is asked only when that option is not already on. Answering No keeps the
        // current option, and loading still goes ahead with it.
        if (!optDelimiter[found->option]->isChecked() && ask(tr(found->question).arg(product)))
            optDelimiter[found->option]->setChecked(true);
    } else if (!optDelimiter[Custom]->isChecked()) {
        // An unknown delimiter with Custom not yet chosen switches to Custom and stops before
        // loading, so the user can type the character. If Custom is already on, loading goes ahead
        // with txtDelimiter's text.
        platform::msgBox(this,
                         tr("%1 cannot determined the delimiter in your file. Please set the delimeter option to the "
                            "proper character and then select Load File in Grid.")
                             .arg(product),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        // This runs delimiterChosen, which enables txtDelimiter and disables Load until text is
        // typed.
        optDelimiter[Custom]->setChecked(true);
        stop = true;
    }
    // The first-row question is still asked when loading has been stopped, so both options are set
    // before the user loads.
    if (firstRowNames && !chkFirstRow->isChecked()
        && ask(tr("%1 suspects that the first row in your file contains the column names. Would you like %1 to set "
                  "the \"First row in file are the column names\" option?")
                   .arg(product)))
        chkFirstRow->setChecked(true);
    if (!stop)
        loadFile();
}

// The delimiter comes from the first checked option in Tab, Comma, Semicolon, Custom order. A
// custom entry is tested after trimming but used as typed, so "|" is accepted and a single space
// counts as blank.
void frmImport::loadFile()
{
    QString delimiter;
    if (optDelimiter[Tab]->isChecked()) {
        delimiter = QStringLiteral("\t");
    } else if (optDelimiter[Comma]->isChecked()) {
        delimiter = QStringLiteral(",");
    } else if (optDelimiter[Semicolon]->isChecked()) {
        delimiter = QStringLiteral(";");
        m_columnSeparator = delimiter;
    } else if (!txtDelimiter->text().trimmed().isEmpty()) {
        delimiter = txtDelimiter->text();
        m_columnSeparator = delimiter;
    } else {
        platform::msgBox(this, tr("Please enter a delimeter and then press \"Load File in Grid\""),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        // With no delimiter the grid keeps its rows and is only renumbered.
        NumberImportRows();
        return;
    }

    // A file that cannot be read clears the grid: what the grid, the file box and Import show must
    // be one file, and Import must never bring in the previous one again.
    guests::TextFileRead read;
    guests::DelimitedParse parse;
    {
        const WaitCursor wait;
        read = guests::readTextFile(txtFile->text());
        // A read failure is copied into parse.failure, so one test below covers both reading and
        // parsing.
        if (read.failure == TextFailure::None)
            parse = guests::parseDelimited(read.text, delimiter);
        else
            parse.failure = read.failure;
        if (parse.failure == TextFailure::None) {
            showLoadedRows(parse.rows);
            return;
        }
    }
    // failureLine is shown only for an unclosed quote.
    reportFileFailure(static_cast<int>(parse.failure), read.osMessage, parse.failureLine);
    clearGrid();
}

// Leaves a one-by-one grid, a row count of 0 and the grid's four buttons off, so Import cannot
// bring in rows from a file no longer shown.
void frmImport::clearGrid()
{
    m_splitFlags = {};
    m_grid.clear(1, 1);
    m_model->gridChanged();
    lblRowCount[1]->setText(QStringLiteral("0"));
    for (QPushButton* button : {cmdButton[Import], cmdButton[Save], cmdDelete[0], cmdDelete[1]})
        button->setEnabled(false);
    m_view->setFrozenRows(1);
}

void frmImport::showLoadedRows(const DelimitedRows& rows)
{
    // Split answers from the previous file do not carry over to the new rows.
    m_splitFlags = {};
    m_grid.load(rows);
    // Numbering follows the first-row option that is set when the file loads.
    m_grid.numberRows(firstRow());
    refreshGrid();
    m_view->fitColumns(platform::designPixels(Length::twips(100)));
    lblRowCount[1]->setText(QString::number(m_grid.loadedRowCount()));
    // All four buttons come on only when the grid has more than two rows. Otherwise only Import is
    // turned off, and the other three keep their state.
    if (m_grid.rowCount() > 2) {
        for (QPushButton* button : {cmdButton[Import], cmdButton[Save], cmdDelete[0], cmdDelete[1]})
            button->setEnabled(true);
    } else {
        cmdButton[Import]->setEnabled(false);
    }
    // With column names on, the names row stays frozen beside the mapping row.
    m_view->setFrozenRows(chkFirstRow->isChecked() ? 2 : 1);
}

// Reapplies row numbering for the current first-row option without reloading the file.
void frmImport::NumberImportRows()
{
    m_grid.numberRows(firstRow());
    refreshGrid();
}

// Keeps the current cell across a model reset when it still exists. For example, a current row of
// 10 after the grid shrinks to 8 rows is not restored.
void frmImport::refreshGrid()
{
    const int row = m_view->currentRow();
    const int column = m_view->currentColumn();
    m_model->gridChanged();
    if (row < m_grid.rowCount() && column < m_grid.columnCount())
        m_view->setCurrentCell(row, column);
}

// Replace mode needs an explicit confirmation; declining imports nothing.
void frmImport::importFile()
{
    if (optImport[1]->isChecked()) {
        const QString question =
            tr("You have indicated that you want to delete all existing family and friends before importing your "
               "data.  All information about the family and friends that you have entered into %1 will be lost.  Do "
               "you want to continue?")
                .arg(edition::productName());
        if (!platform::confirmDelete(this, question))
            return;
    }
    ImportMappedRows();
}

// Stops with a warning when two columns share a mapping, then when the first and last name are not
// both mapped; only after both checks does it touch the database.
void frmImport::ImportMappedRows()
{
    if (const std::optional<guests::MappedTwice> twice = guests::columnsMappedTwice(m_grid)) {
        platform::msgBox(this, guests::mappedTwiceText(*twice), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    if (!guests::firstAndLastMapped(m_grid)) {
        platform::msgBox(this, guests::namesNotMappedText(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // Held in an optional so that the cursor can be released before the result box appears.
    std::optional<WaitCursor> wait(std::in_place);
    // Event id 0 is passed when there is no main window.
    const qint64 eventId = platform::mainWindow() ? platform::mainWindow()->EventID() : 0;
    guests::ImportOutcome outcome;
    std::vector<DbResult> labelFailures;
    try {
        CDBConnection db;
        guests::ImportCallbacks callbacks;
        callbacks.progress = [this](int percent) {
            m_progress->setValue(percent);
            // Repainting at once shows the bar moving while the import runs without returning to
            // the event loop.
            szrStatus->repaint();
        };
        callbacks.labelFailed = [this](const DbResult& failure) { names::reportComposerError(this, failure); };
        outcome = guests::importMappedRows(db, eventId, m_grid, firstRow(),
                                           optImport[1]->isChecked() ? guests::ImportMode::Replace
                                                                     : guests::ImportMode::Add,
                                           callbacks);
    } catch (const DbOpenError& failure) {
        // A failure to open the database becomes a Failed outcome with its message; other
        // exceptions are not caught here.
        outcome.status = guests::ImportOutcome::Status::Failed;
        outcome.failure = DbResult::failure(failure.message());
    }
    // The bar is reset before the result box, so the next import starts from 0.
    m_progress->setValue(0);
    wait.reset();
    if (outcome.status == guests::ImportOutcome::Status::Failed)
        platform::msgBox(this, guests::importFailureText(outcome), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
    else
        platform::msgBox(this, guests::importReportText(outcome.counts), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
}

// Writes the grid's file rows as UTF-8 with m_columnSeparator between fields. The dialog is told
// not to ask about overwriting.
void frmImport::saveGrid()
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Save;
    request.caption = tr("%1 Import").arg(edition::productName());
    request.filter = FileFilter;
    request.confirmOverwrite = false;
    const QString path = platform::dialogs().fileName(this, request);
    if (path.isEmpty())
        return;
    const QByteArray bytes = guests::writeDelimited(m_grid.fileRows(), m_columnSeparator).toUtf8();
    // Written whole or not at all: a full disk leaves any former file as it was, and the user
    // decides whether to try again.
    for (;;) {
        QString reason;
        {
            const WaitCursor wait;
            QSaveFile file(path);
            // A short write counts as a failure. QSaveFile replaces the target only on commit, so
            // a failed attempt leaves any existing file whole.
            if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
                return;
            reason = file.errorString();
        }
        const QString text = tr("The grid could not be saved to %1.  %2\nMake room on the disk or choose another "
                                "file, then press Retry; Cancel leaves the file as it was.")
                                 .arg(path, reason);
        // Any answer but Retry ends the loop without saving.
        if (platform::msgBox(this, text, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation)
            != platform::MsgAnswer::Retry)
            return;
    }
}

// Each pass removes row r again, because the rows below move up. For example, a block over rows 3
// to 5 removes row 3 three times. A block starting at the mapping row removes nothing and shows
// the message once per row in the block.
void frmImport::deleteRows()
{
    const QRect block = m_view->currentBlock();
    const int r = block.top();
    // A block starting at grid row 2 while the names option is on unchecks it first, which
    // renumbers the rows through firstRowClicked.
    if (chkFirstRow->isChecked() && r == 2)
        chkFirstRow->setChecked(false);
    for (int i = 0; i < block.bottom() - r + 1; ++i) {
        if (r == guests::MappingRow) {
            platform::msgBox(this,
                             tr("You cannot delete the first row. This is used for mapping your columns to %1 columns.")
                                 .arg(edition::productName()),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            continue;
        }
        // Stops when the block reaches past the rows that remain.
        if (r >= m_grid.rowCount())
            break;
        m_grid.removeRow(r);
    }
    m_grid.numberRows(firstRow());
    m_model->gridChanged();
    // The cursor stays on row r if it still exists. Otherwise it goes to the last row when more
    // than two rows remain, and to the mapping row when they do not. The column is clamped to at
    // least 1 and at most the last column.
    const int row = r < m_grid.rowCount() ? r : (m_grid.rowCount() > 2 ? m_grid.lastRow() : guests::MappingRow);
    m_view->setCurrentCell(row, std::max(1, std::min(block.left(), m_grid.lastColumn())));
}

void frmImport::deleteColumns()
{
    const QRect block = m_view->currentBlock();
    // Column 0 is never removed. For example, a block over columns 2 to 4 removes column 2 three
    // times, and removal stops once c reaches the column count.
    const int c = std::max(1, block.left());
    for (int i = 0; i < block.right() - c + 1 && c < m_grid.columnCount(); ++i)
        m_grid.removeColumn(c);
    // Captions are renumbered after removal so that they follow the new column positions.
    m_grid.renumberCaptions();
    refreshGrid();
}

void frmImport::delimiterChosen(int index)
{
    // Only Custom takes typed text. Choosing it turns Load off until customDelimiterChanged sees
    // non-blank text.
    txtDelimiter->setEnabled(index == Custom);
    cmdButton[Load]->setEnabled(index != Custom);
}

void frmImport::customDelimiterChanged()
{
    // Typing while another option is chosen leaves Load as it is.
    if (optDelimiter[Custom]->isChecked())
        cmdButton[Load]->setEnabled(!txtDelimiter->text().trimmed().isEmpty());
}

// Load is on only while the path names an existing regular file; a directory or an empty path
// leaves it off.
void frmImport::fileChanged() { cmdButton[Load]->setEnabled(QFileInfo(txtFile->text()).isFile()); }

// Two rows stay frozen when the first row holds names: the mapping row and the names row.
void frmImport::firstRowClicked()
{
    m_view->setFrozenRows(chkFirstRow->isChecked() ? 2 : 1);
    NumberImportRows();
}

// Runs through the queued connection after an edit. splitCouples may ask yes/no questions through
// ask and records the answers in m_splitFlags for later edits. The grid is redrawn only when the
// run changed it, and columns are refitted only when the run asks for it.
void frmImport::cellEdited(int row, int column)
{
    const auto ask = [this](guests::SplitQuestion question) {
        return platform::msgBox(this, guests::splitQuestionText(question), platform::MsgButtons::YesNo,
                                platform::MsgIcon::Question)
            == platform::MsgAnswer::Yes;
    };
    const guests::SplitRun run = guests::splitCouples(m_grid, m_splitFlags, firstRow(), row, column, ask);
    if (!run.changed)
        return;
    refreshGrid();
    if (run.fitColumns)
        m_view->fitColumns(platform::designPixels(Length::twips(40)));
}

#include "moc_frmImport.cpp"
