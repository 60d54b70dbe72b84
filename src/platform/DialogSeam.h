#pragma once
#include "platform/MessageRequest.h"
#include "platform/ScopedSeam.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QPageLayout;
class QWidget;
class QPrinter;

// Every message box and common dialog of the program goes through this seam, so that tests can
// answer them from a script and read back the exact texts, titles and icons.
namespace platform {

struct FileRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString caption;
    QString directory;     // starting folder or file
    QString filter;        // "Text Files (*.txt);;All Files (*)"
    QString defaultSuffix; // added by the save dialog when the user types none
    // Whether the save dialog itself asks before an existing file is chosen; callers that ask
    // on their own turn it off.
    bool confirmOverwrite = true;
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual MsgAnswer message(QWidget* parent, const MessageRequest& request) = 0;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString fileName(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;
    // Shows the print dialog for `printer`; true when the user chose to print.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
};

// The seam in force: the real dialogs unless a test installed its own.
DialogSeam& dialogs();
// Installs `seam` (not owned); nullptr puts the real dialogs back.
void setDialogs(DialogSeam* seam);
// The real dialogs, whatever seam is installed: a test's seam shows a real box through them.
DialogSeam& realDialogSeam();

// Shows the print dialog of the seam in force for a job laid out on `paper`, which the printer is
// given first. A printer refuses paper it does not offer and keeps its own, so the real dialog is
// told the paper here: it keeps it unless the user chose another in the dialog's page properties.
// A "Pages:" text the dialog cannot read is said there and counts as not printing. True when the
// user chose to print; the job (printPages) then checks the pages against the paper.
bool printOnPaper(QWidget* parent, QPrinter& printer, const QPageLayout& paper);

// A message box with the product name as title unless one is given.
MsgAnswer msgBox(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = {});

// A question asked before something is deleted or lost for good: Yes and No, with No the default
// button, so that Enter never deletes. True only when the user answered Yes.
bool confirmDelete(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::Question, const QString& title = {});
// The index of No among Yes, No (and Cancel): the default button of every question that deletes.
inline constexpr int NoButton = 1;

// A seam that answers from queues and records every request, for tests. It installs itself
// on construction and puts the previous seam back on destruction.
class ScriptedDialogs : public ScopedSeam<DialogSeam> {
public:
    ScriptedDialogs();

    std::deque<MsgAnswer> answers;     // used in order; when empty, the default button
    std::deque<QString> files;         // used in order; when empty, cancelled
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::deque<bool> printAnswers;     // when empty, cancelled

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> fileRequests;
    int printRequests = 0;

    QStringList messageTexts() const;
    // The last message's text, or empty when none was shown.
    QString lastText() const;

    MsgAnswer message(QWidget* parent, const MessageRequest& request) override;
    QString fileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};

} // namespace platform
