/*
 * Builds the options page-bar window with two check boxes: index 0 shows tips at start-up and
 * index 1 prompts for a backup on exit. Each box writes "1" or "0" to the options section of the
 * settings the moment it is clicked.
 */
#include "shell/frmOptions.h"

#include "platform/Edition.h"
#include "platform/WindowKit.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Index 0 gives the tips key; every other index, here only 1, gives the backup key.
const char* keyOf(int index) { return index == 0 ? shell::ShowTipsKey : shell::PromptForBackupKey; }
} // namespace

frmOptions::frmOptions(QWidget* parent) : platform::EventWindow(parent, QStringLiteral("frmOptions"), tr("Options"))
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr(" Options"));
    chkOptions[0] = new QCheckBox(tr("Show tips at startup"), this);
    chkOptions[1] = new QCheckBox(tr("Prompt to backup data when exiting %1").arg(edition::productName()), this);

    auto* rows = new QVBoxLayout;
    for (int index = 0; index < 2; ++index) {
        chkOptions[index]->setObjectName(QStringLiteral("chkOptions(%1)").arg(index));
        rows->addWidget(chkOptions[index]);
        // Each lambda keeps its own copy of index, so a click stores only that box's key.
        connect(chkOptions[index], &QCheckBox::clicked, this, [this, index](bool checked) { storeOption(index, checked); });
    }
    rows->addStretch(1);
    frame.setBody(rows);

    // A box that loads ticked stores its "1" at once, so an absent key is written on the first
    // opening; a stored "0" is left as it is.
    for (int index = 0; index < 2; ++index) {
        // An absent key reads as the default 1. Any number of 1 or more ticks the box, so a stored
        // 2 is rewritten as 1.
        const bool on = shell::getSettingNumber(QString::fromLatin1(shell::OptionsSection),
                                                QString::fromLatin1(keyOf(index)), 1) >= 1;
        chkOptions[index]->setChecked(on);
        if (on)
            storeOption(index, on);
    }
}

void frmOptions::storeOption(int index, bool checked)
{
    shell::saveSetting(QString::fromLatin1(shell::OptionsSection), QString::fromLatin1(keyOf(index)),
                       checked ? QStringLiteral("1") : QStringLiteral("0"));
}

#include "moc_frmOptions.cpp"
