// Shows the master budget on a generated wedding and saves a picture of it; with more names, the
// budget worksheet of its largest category and the suggested budget as they open from it.
// Run under Xvfb with a window manager:
//   budget_window_screenshot <picture.png> [<worksheet.png> [<suggested.png>]]
#include "budget/frmMasterBudget.h"
#include "budget/frmQuote.h"
#include "budget/frmSuggestedBudget.h"
#include "guests/GeneratedWedding.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int SettleMs = 800;

// Saves the dialog that opens next once it has settled, then closes it with `closeButton`.
void grabNextDialog(const QString& picture, const QString& closeButton)
{
    QTimer::singleShot(SettleMs, [picture, closeButton] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            qWarning("no dialog opened for %s", qPrintable(picture));
            return;
        }
        dialog->grab().save(picture);
        if (auto* close = dialog->findChild<QPushButton*>(closeButton))
            close->click();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc < 2 || argc > 4) {
        qWarning("usage: budget_window_screenshot <picture.png> [<worksheet.png> [<suggested.png>]]");
        return 2;
    }
    GeneratedWedding wedding(60);
    frmMasterBudget window;
    window.setEventID(wedding.eventId);
    window.Load();
    window.resize(840, 680);
    window.show();
    window.activateWindow();
    const QString picture = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(SettleMs, &app, [&] {
        window.grab().save(picture);
        if (argc > 2) {
            CDBConnection db;
            const QVariant largest = db.value(QStringLiteral("SELECT CategoryID FROM SPCategories ORDER BY Budget DESC"));
            const QString category = db.value(QStringLiteral("SELECT Category FROM SPCategories WHERE CategoryID = :c"),
                                              {{":c", largest}})
                                         .toString();
            grabNextDialog(QString::fromLocal8Bit(argv[2]), QStringLiteral("cmdButtons(3)"));
            frmQuote::Edit(category, largest.toLongLong(), 0, QStringLiteral("Budget"), &window);
        }
        if (argc > 3) {
            grabNextDialog(QString::fromLocal8Bit(argv[3]), QStringLiteral("cmdCancel"));
            frmSuggestedBudget::Edit(&window);
        }
        app.quit();
    });
    return app.exec();
}
