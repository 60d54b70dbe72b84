/*
 * A window that either copies the database into a backup file or restores it from one, chosen by
 * two radio buttons, plus an offer to back up when the program exits. Switching mode relabels the
 * file row and refills the path; Browse opens a save or an open dialog to match the mode, and OK
 * runs the backup or the restore. A backup passes through the protected-path check, an overwrite
 * question and a free-space check before it is written under a wait cursor, and a successful one
 * is remembered as the last backup. A successful restore emits databaseRestored. The exit offer
 * reuses the same save-dialog loop.
 */
#include "shell/frmBackupAndRestore.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "shell/BackupRestore.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

using platform::WaitCursor;

QString backupFilter() { return QObject::tr("Backup (*.bak);;All Files (*.*)"); }

// A save dialog titled with the product name that adds ".bak" when the user types no suffix and
// starts at `startAt`.
platform::FileRequest backupRequest(const QString& startAt, const QString& filter)
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Save;
    request.caption = QObject::tr("%1 Backup").arg(edition::productName());
    request.defaultSuffix = QStringLiteral("bak");
    request.directory = startAt;
    request.filter = filter;
    return request;
}

// The save dialog until the user picks a file with room for the backup, or gives up. Each pick
// is handed to `picked` at once; a refused pick or a shortfall opens the dialog again at the
// last name chosen when the user wants to try another disk.
QString chooseBackupTarget(QWidget* parent, platform::FileRequest request,
                           const std::function<void(const QString&)>& picked = {})
{
    const QString databasePath = edition::databasePath();
    for (;;) {
        const QString chosen = platform::dialogs().fileName(parent, request);
        if (chosen.isEmpty())
            return {};
        // The callback runs before any check, so a caller sees even a pick that is then refused.
        if (picked)
            picked(chosen);
        // The next round opens at the name just chosen.
        request.directory = chosen;
        const QString refusal = shell::protectedPathText(chosen, databasePath);
        if (!refusal.isEmpty()) {
            platform::msgBox(parent, refusal, MsgButtons::Ok, MsgIcon::Exclamation);
            continue;
        }
        const shell::FreeSpace space = shell::checkFreeSpace(chosen, databasePath);
        if (space.enough())
            return chosen;
        const QString text = shell::shortfallText(space, shell::ShortfallEnding::OfferAnotherDisk);
        // Any answer but Yes ends the loop with an empty name.
        if (platform::msgBox(parent, text, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return {};
    }
}

} // namespace

frmBackupAndRestore::frmBackupAndRestore(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmBackupAndRestore"), tr("Backup and Restore"))
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Backup and Restore"));
    QLabel* Label1 = platform::named<QLabel>(this, QStringLiteral("Label1"),
                                             tr("Please indicate what you would like to do:"));
    optBackupAndRestore[0] = new QRadioButton(tr("Backup my data"), this);
    optBackupAndRestore[1] = new QRadioButton(tr("Restore my data from a backup file"), this);
    lblFile = platform::named<QLabel>(this, QStringLiteral("lblFile"));
    txtFile = platform::named<QLineEdit>(this, QStringLiteral("txtFile"));
    QPushButton* cmdBrowse = platform::named<QPushButton>(this, QStringLiteral("cmdBrowse"), tr("&Browse..."));
    cmdOK = platform::named<QPushButton>(this, QStringLiteral("cmdOK"));

    auto* rows = new QVBoxLayout;
    rows->addWidget(Label1);
    for (int index = 0; index < 2; ++index) {
        // The buttons are named "optBackupAndRestore(0)" and "optBackupAndRestore(1)".
        optBackupAndRestore[index]->setObjectName(QStringLiteral("optBackupAndRestore(%1)").arg(index));
        rows->addWidget(optBackupAndRestore[index]);
        // clicked fires only on user action, so a change made in code does not reach switchMode.
        connect(optBackupAndRestore[index], &QRadioButton::clicked, this, &frmBackupAndRestore::switchMode);
    }
    auto* fileRow = new QGridLayout;
    fileRow->addWidget(lblFile, 0, 0, 1, 2);
    fileRow->addWidget(txtFile, 1, 0);
    fileRow->addWidget(cmdBrowse, 1, 1);
    fileRow->addWidget(cmdOK, 2, 1);
    rows->addLayout(fileRow);
    rows->addStretch(1);
    frame.setBody(rows);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmBackupAndRestore::browse);
    connect(cmdOK, &QPushButton::clicked, this, &frmBackupAndRestore::backupOrRestore);

    // setChecked does not emit clicked, so switchMode is called directly to label the row for
    // backup mode.
    optBackupAndRestore[0]->setChecked(true);
    switchMode();
}

// Restore only while the second button is checked; backup otherwise.
bool frmBackupAndRestore::restoreMode() const { return optBackupAndRestore[1]->isChecked(); }

void frmBackupAndRestore::switchMode()
{
    lblFile->setText(restoreMode() ? tr("Restore data from file:") : tr("Backup data to file:"));
    cmdOK->setText(restoreMode() ? tr("Restore &Data") : tr("Backup &Data"));
    // Every switch replaces whatever path was typed with the last backup, looked up with the
    // default backup path.
    txtFile->setText(shell::lastBackup(shell::defaultBackupPath(edition::databasePath())));
}

void frmBackupAndRestore::browse()
{
    if (!restoreMode()) {
        platform::FileRequest request =
            backupRequest(shell::lastBackup(shell::defaultBackupPath(edition::databasePath())), backupFilter());
        // The backup asks before replacing a file; the dialog does not ask as well.
        request.confirmOverwrite = false;
        // The chosen name is returned but not needed, since the callback has already put it in the
        // text box.
        chooseBackupTarget(this, request, [this](const QString& chosen) { txtFile->setText(chosen); });
        return;
    }
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = tr("%1 Restore").arg(edition::productName());
    request.defaultSuffix = QStringLiteral("bak");
    // The open dialog starts at the last backup with no default path supplied.
    request.directory = shell::lastBackup(QString());
    request.filter = backupFilter();
    const QString chosen = platform::dialogs().fileName(this, request);
    if (!chosen.isEmpty())
        txtFile->setText(chosen);
}

void frmBackupAndRestore::backupOrRestore()
{
    if (restoreMode())
        restore();
    else
        backup();
}

void frmBackupAndRestore::backup()
{
    const QString target = txtFile->text();
    const QString databasePath = edition::databasePath();
    // The text box can be edited by hand, so the typed path is checked here as well as in the
    // dialog loop.
    const QString refusal = shell::protectedPathText(target, databasePath);
    if (!refusal.isEmpty()) {
        platform::msgBox(this, refusal, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The old file stays until the new copy is complete; the question only asks for leave.
    if (QFileInfo::exists(target)
        && platform::msgBox(this, tr("The file %1 already exists.  Do you want to over write it?").arg(target),
                            MsgButtons::YesNo, MsgIcon::Question)
            != MsgAnswer::Yes)
        return;

    // Unlike the dialog loop, a shortfall here only gives notice and offers no other disk.
    const shell::FreeSpace space = shell::checkFreeSpace(target, databasePath);
    if (!space.enough()) {
        platform::msgBox(this, shell::shortfallText(space, shell::ShortfallEnding::Notice), MsgButtons::Ok,
                         MsgIcon::Question);
        return;
    }
    DbResult result;
    {
        // The wait cursor lives only inside this block, so it is gone before any message box
        // appears.
        WaitCursor wait;
        result = shell::writeBackup(target, databasePath);
    }
    // Only a successful backup is remembered, by its absolute path.
    if (result)
        shell::setLastBackup(QFileInfo(target).absoluteFilePath());
    if (!result) {
        platform::msgBox(this, result.message(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    platform::msgBox(this, tr("Your data has been succesfully backed up!"), MsgButtons::Ok, MsgIcon::Information);
}

void frmBackupAndRestore::restore()
{
    DbResult result;
    {
        WaitCursor wait;
        // The restore runs on the typed path without a confirming question.
        result = shell::restoreBackup(txtFile->text(), edition::databasePath());
    }
    if (!result) {
        platform::msgBox(this, result.message(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Emitted only after a successful restore, before the success message.
    emit databaseRestored();
    platform::msgBox(this, tr("Your data has been succesfully restored!"), MsgButtons::Ok, MsgIcon::Information);
}

namespace shell {

void offerBackupOnExit(QWidget* parent)
{
    // The offer is made only while the backup prompt setting is on.
    if (!promptForBackup())
        return;
    if (platform::msgBox(parent,
                         QObject::tr("You should occasionally backup your information.  "
                                     "Would you like to backup your data now?"),
                         MsgButtons::YesNo, MsgIcon::Question)
        != MsgAnswer::Yes)
        return;
    const QString databasePath = edition::databasePath();
    // chopped(4) drops the last four characters, so "data.mdb" becomes "data.bak".
    const QString startName = edition::databaseFileName().chopped(4) + QLatin1String(".bak");
    // No callback is passed because this offer has no text box to fill, and the filter lists
    // backups only.
    const QString target = chooseBackupTarget(parent, backupRequest(startName, QObject::tr("Backup (*.bak)")));
    if (target.isEmpty())
        return;
    DbResult result;
    {
        WaitCursor wait;
        result = writeBackup(target, databasePath);
    }
    // Only a failure is reported; a successful backup at exit shows no message.
    if (!result)
        platform::msgBox(parent, result.message(), MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace shell

#include "moc_frmBackupAndRestore.cpp"
