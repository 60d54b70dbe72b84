#pragma once
#include "events/frmSetup.h"
#include "platform/NullableDateTimeEdit.h"
#include "support/WindowControls.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace testsupport {

// The setup wizard driven as a user does: Ann and Bob's last names typed, a date eight months on,
// Next to the end, Finish. What came of it is the wizard's outcome.
inline void finishSetupWizard(frmSetup& wizard, const QString& brideLast, const QString& groomLast)
{
    wizard.show();
    const auto box = [&wizard](const char* name) { return control<QLineEdit>(wizard, QLatin1String(name)); };
    const auto click = [&wizard](int index) {
        control<QPushButton>(wizard, QStringLiteral("cmdInitialize_%1").arg(index))->click();
    };
    click(2);
    box("txtBride_1")->setText(QStringLiteral("Ann"));
    box("txtBride_2")->setText(brideLast);
    box("txtGroom_1")->setText(QStringLiteral("Bob"));
    box("txtGroom_2")->setText(groomLast);
    static_cast<platform::NullableDateEdit*>(box("dtmDate"))->setDate(QDate::currentDate().addMonths(8));
    for (int page = 0; page < 3; ++page)
        click(2);
    click(3);
}

} // namespace testsupport
