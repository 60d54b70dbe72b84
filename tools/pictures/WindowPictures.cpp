// Pictures of the whole main window with each page-bar window open, as a user sees them, on a
// generated wedding. Run under Xvfb with a window manager:
//   window_pictures <folder> [lumisca|new] [<width>x<height>]
// writes <folder>/<window>[-lumisca]-<width>x<height>.png, one per page button whose window is
// built, and main-window[-lumisca]-<width>x<height>.png as the program opens. With "new" the
// wedding is a new couple's (NewWedding.h) in place of the generated one.
#include "platform/Edition.h"
#include "shell/ChildWindowTable.h"
#include "shell/MainWindowHooks.h"
#include "shell/PictureLibrary.h"
#include "shell/frmMDI.h"
#include "NewWedding.h"
#include "PictureProgram.h"
#include "support/PristineDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int SettleMs = 700;

struct Shot {
    QString button;
    QString file;
};

QString fileStem(const QString& windowName)
{
    // "frmTablesAssign" -> "tables-assign"
    QString stem = windowName.mid(3);
    stem.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1-\\2"));
    return stem.toLower();
}

// Windows about one party open on the wedding's main one, where the seating, meals and
// answers a user fills in are; the first in the list is a small party without tables.
void showMainParty(QWidget* child)
{
    if (!child)
        return;
    for (const char* name : {"cboParties", "cboParty"}) {
        auto* parties = child->findChild<QComboBox*>(QLatin1String(name));
        if (!parties)
            continue;
        const int main = parties->findText(QStringLiteral("Ceremony and Reception"));
        if (main >= 0 && main != parties->currentIndex()) {
            parties->setCurrentIndex(main);
            emit parties->activated(main);
        }
    }
}

// The families window on a family whose first name is as long as names come (20 characters).
void showLongName(QWidget* child)
{
    auto* families = child ? child->findChild<QListWidget*>(QStringLiteral("lstPGuests")) : nullptr;
    if (!families)
        return;
    const QList<QListWidgetItem*> found = families->findItems(QStringLiteral("Maximiliana-Josefina"), Qt::MatchContains);
    if (!found.isEmpty())
        families->setCurrentItem(found.front());
}

// The stationery window on the invitations' merged names rather than its preview.
void showMailMerge(QWidget* child)
{
    auto* pieces = child ? child->findChild<QListWidget*>(QStringLiteral("lstStationery")) : nullptr;
    auto* tabs = child ? child->findChild<QTabWidget*>(QStringLiteral("tabPreview")) : nullptr;
    if (!pieces || !tabs)
        return;
    if (const QList<QListWidgetItem*> found = pieces->findItems(QStringLiteral("Wedding Invitations"), Qt::MatchStartsWith);
        !found.isEmpty())
        pieces->setCurrentItem(found.front());
    tabs->setCurrentIndex(tabs->count() - 1);
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "window_pictures <folder> [lumisca|new] [<width>x<height>]", 1, 2);
    if (!program.argumentsOk())
        return program.refuseArguments();
    const QString folder = program.argument(0);
    bool privateLabel = false;
    bool newWedding = false;
    QSize size(1024, 768);
    for (int i = 1; i <= 2; ++i) {
        const QString word = program.argument(i);
        if (word == QLatin1String("lumisca"))
            privateLabel = true;
        else if (word == QLatin1String("new"))
            newWedding = true;
        else if (const QStringList parts = word.split(QLatin1Char('x')); parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }

    shell::setPictureLibraryPath(QStringLiteral(ORV_GRAPHICS_LIBRARY));
    QTemporaryDir programFolder;
    if (!benchsupport::installPristineDatabase(programFolder.path(),
                                               privateLabel ? edition::PrivateLabelProduct : edition::MainProduct))
        return 1;
    if (newWedding) {
        CDBConnection db;
        if (const DbResult made = pictures::makeNewWedding(db); !made) {
            qWarning("cannot make the new wedding: %s", qPrintable(made.message()));
            return 1;
        }
    } else {
        CDBConnection db;
        weddinggen::Options options;
        options.families = 60;
        options.weddingDate = QDate::currentDate().addDays(120);
        if (const DbResult generated = weddinggen::generate(db, options); !generated) {
            qWarning("cannot generate the wedding: %s", qPrintable(generated.message()));
            return 1;
        }
        if (!weddinggen::emptyUnusedNameParts(db))
            return 1;
    }

    const QString suffix = QStringLiteral("%1-%2x%3.png")
                               .arg(privateLabel ? QStringLiteral("-lumisca") : QString())
                               .arg(size.width())
                               .arg(size.height());
    // The banners as the program shows them: the private label's from its picture library.
    shell::mainWindowHooks().loadPicture = [](int kind) -> std::optional<QPixmap> {
        if (!edition::isPrivateLabel())
            return std::nullopt;
        const shell::PictureAnswer answer = shell::loadPicture(kind);
        if (!answer.ok() || !answer.picture)
            return std::nullopt;
        return QPixmap::fromImage(*answer.picture);
    };
    shell::registerBuiltInChildWindows();
    std::vector<Shot> shots;
    for (const shell::ChildWindowRow& row : shell::childWindowRows())
        if (!row.button.isEmpty() && shell::childRegistration(row.windowName))
            shots.push_back({row.button, QDir(folder).filePath(fileStem(row.windowName) + suffix)});

    frmMDI window;
    if (!window.loadMainWindow())
        return 1;
    pictures::PictureProgram::show(window, size);
    QDir().mkpath(folder);

    std::size_t next = 0;
    std::function<void()> step;
    step = [&] {
        if (next == shots.size()) {
            program.app().quit();
            return;
        }
        const Shot& shot = shots[next++];
        window.ClickSlider(shot.button);
        showMainParty(window.activeChild());
        showLongName(window.activeChild());
        if (newWedding)
            showMailMerge(window.activeChild());
        QTimer::singleShot(SettleMs, &program.app(), [&, file = shot.file] {
            window.grab().save(file);
            step();
        });
    };
    QTimer::singleShot(SettleMs, &program.app(), [&] {
        window.grab().save(QDir(folder).filePath(QStringLiteral("main-window") + suffix));
        step();
    });
    return program.run();
}
