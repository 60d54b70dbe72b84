/*
 * Collects the file name, the two delimiters and the blank-line choice for a text export, and is
 * left only by OK or Cancel. OK stays disabled while the name is blank. confirm asks before
 * replacing an existing file unless "..." chose that name, and leave records whether the dialog
 * was cancelled, which Cancelled() reports once exec() returns.
 */
#include "reports/frmTextExportOptions.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmTextExportOptions::frmTextExportOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTextExportOptions"));
    setWindowTitle(tr("Text Export Options"));
    // The title bar has no close button, and Escape is swallowed below, so the buttons are the
    // ways out; any other close goes through reject() with m_cancelled still true.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* layout = new QGridLayout(this);
    const auto tag = [this, layout](int index, const QString& caption, int row) {
        auto* label = platform::named<QLabel>(this, platform::indexed("lblTag", index), caption);
        layout->addWidget(label, row, 0);
        return label;
    };
    tag(2, tr("File Name"), 0);
    txtFileName = platform::named<QLineEdit>(this, QStringLiteral("txtFileName"));
    QPushButton* btnOpen = platform::named<QPushButton>(this, QStringLiteral("btnOpen"), tr("..."));
    btnOpen->setFixedWidth(28);
    auto* file = new QHBoxLayout;
    file->setSpacing(0);
    file->addWidget(txtFileName);
    file->addWidget(btnOpen);
    layout->addLayout(file, 0, 1);
    tag(1, tr("Field Delimiter"), 1);
    txtFieldDelimiter = platform::named<QLineEdit>(this, QStringLiteral("txtFieldDelimiter"));
    layout->addWidget(txtFieldDelimiter, 1, 1);
    tag(0, tr("Page Delimiter"), 2);
    txtPageDelimiter = platform::named<QLineEdit>(this, QStringLiteral("txtPageDelimiter"));
    layout->addWidget(txtPageDelimiter, 2, 1);
    chkSuppressBlank = platform::named<QCheckBox>(this, QStringLiteral("chkSuppressBlank"), tr("Suppress Blank Lines"));
    layout->addWidget(chkSuppressBlank, 3, 1);

    QPushButton* btnOK = platform::named<QPushButton>(this, QStringLiteral("btnOK"), tr("&OK"));
    QPushButton* btnCancel = platform::named<QPushButton>(this, QStringLiteral("btnCancel"), tr("&Cancel"));
    // Enter presses OK, whichever box has the focus; Escape means nothing here.
    for (QPushButton* button : {btnOK, btnCancel, btnOpen})
        button->setAutoDefault(false);
    btnOK->setDefault(true);
    // Disabled until the name holds more than blanks. The setText from "..." fires textChanged
    // too, which turns it on.
    btnOK->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 4, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(1, 260);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtFileName, &QLineEdit::textChanged, this,
            [btnOK](const QString& text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnOpen, &QPushButton::clicked, this, &frmTextExportOptions::chooseFile);
    connect(btnOK, &QPushButton::clicked, this, &frmTextExportOptions::confirm);
    connect(btnCancel, &QPushButton::clicked, this, [this] { leave(true); });
}

// Trimmed, as the OK check trims; the delimiters below are not.
QString frmTextExportOptions::fileName() const { return txtFileName->text().trimmed(); }
QString frmTextExportOptions::fieldDelimiter() const { return txtFieldDelimiter->text(); }
QString frmTextExportOptions::pageDelimiter() const { return txtPageDelimiter->text(); }
bool frmTextExportOptions::suppressBlankLines() const { return chkSuppressBlank->isChecked(); }

void frmTextExportOptions::chooseFile()
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Save;
    request.caption = tr("Export to Text");
    request.filter = tr("Text Files (*.txt);;All Files (*)");
    const QString chosen = platform::dialogs().fileName(this, request);
    // An empty result means the save dialog was cancelled, so the typed name stays.
    if (chosen.isEmpty())
        return;
    // The save dialog has asked already whether an existing file may go.
    m_confirmedName = chosen;
    txtFileName->setText(chosen);
}

void frmTextExportOptions::confirm()
{
    const QString name = fileName();
    // No question for the very name "..." returned, nor when nothing, or something other than a
    // file, stands under the name. After "..." picks report.txt, editing it to an existing old.txt
    // asks; editing back to report.txt does not.
    if (name != m_confirmedName && QFileInfo(name).isFile()) {
        platform::MessageRequest question;
        question.text = tr("The file %1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name));
        question.title = edition::productName();
        question.icon = platform::MsgIcon::Exclamation;
        question.buttons = platform::MsgButtons::YesNo;
        // Enter keeps the file.
        question.defaultButton = 1;
        // Any answer but Yes keeps the dialog open, with the name selected for retyping.
        if (platform::dialogs().message(this, question) != platform::MsgAnswer::Yes) {
            txtFileName->setFocus();
            txtFileName->selectAll();
            return;
        }
    }
    leave(false);
}

void frmTextExportOptions::leave(bool cancelled)
{
    // Cancel passes true and OK false; reject() or accept() then ends exec().
    m_cancelled = cancelled;
    if (cancelled)
        reject();
    else
        accept();
}

void frmTextExportOptions::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Escape is taken here so that QDialog does not reject on it. Every other key, Enter included,
    // goes to QDialog, which presses the default OK button when it is enabled.
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

#include "moc_frmTextExportOptions.cpp"
