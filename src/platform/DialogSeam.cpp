#include "platform/DialogSeam.h"

#include "platform/Edition.h"
#include "platform/FontStyles.h"
#include "platform/PageFit.h"
#include "platform/PrinterSeamSystem.h"
#include "platform/WaitCursor.h"

#include <QChildEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace platform {
namespace {

QMessageBox::StandardButton buttonOf(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

std::vector<QMessageBox::StandardButton> buttonsOf(MsgButtons buttons)
{
    std::vector<QMessageBox::StandardButton> out;
    for (const MsgAnswer answer : answersOf(buttons))
        out.push_back(buttonOf(answer));
    return out;
}

MsgAnswer answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Ok;
    }
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A short message under a longer title makes a narrow box, whose title the window manager cuts
// short; the box is made wide enough for its title and the title bar's buttons.
void keepTitleWhole(QMessageBox& box, const QString& title)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(title) + 120;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// A family picked in the font dialog shows the first style of its list, italic as often as not:
// the weight and slant shown before stand instead, by the new family's name for them.
void keepStyleAcrossFamilies(QFontDialog& dialog, const QFont& initial)
{
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                     [&dialog, kept = initial, settling = false](const QFont& now) mutable {
                         if (settling)
                             return;
                         if (now.family() == kept.family()) {
                             kept = now;
                             return;
                         }
                         QFont same = now;
                         same.setWeight(kept.weight());
                         same.setItalic(kept.italic());
                         same.setStyleName(styleNameOf(now.family(), kept.weight(), kept.italic()));
                         kept = same;
                         settling = true;
                         dialog.setCurrentFont(same);
                         settling = false;
                     });
}

// Keeps to the caller's choices what the print dialog would show otherwise: its page properties,
// which show the printer's own paper, are shown the caller's paper, turned as the caller turns it,
// and a "Pages:" text the printer carries is put back in its box, where the dialog would show one
// range from its first page to its last. Notes whether the properties were accepted. The dialog names neither box in its interface; where they are not found, it shows its own.
class PrintDialogWatch final : public QObject {
public:
    PrintDialogWatch(QPrintDialog& dialog, const QPageLayout& paper, const QPageRanges& pages)
        : m_dialog(dialog), m_paper(paper), m_pages(pages)
    {
        dialog.installEventFilter(this);
    }
    ~PrintDialogWatch() override { m_dialog.removeEventFilter(this); }
    PrintDialogWatch(const PrintDialogWatch&) = delete;
    PrintDialogWatch& operator=(const PrintDialogWatch&) = delete;

    bool propertiesAccepted() const { return m_accepted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_dialog)
            return false;
        if (event->type() == QEvent::Show)
            showPages();
        // A dialog of the print dialog's own is polished as it is first shown, after it was made.
        if (event->type() == QEvent::ChildPolished)
            if (auto* inner = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                showPaper(*inner);
        return false;
    }

private:
    // Shows the caller's paper, turned as the caller turns it: its entry in the list, or the custom
    // size where the list has none. What the properties show when they are accepted is the user's
    // choice, also the printer's own paper where the caller's could not be shown.
    void showPaper(QDialog& properties)
    {
        auto* sizes = properties.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        if (!sizes)
            return;
        connect(&properties, &QDialog::finished, this, [this](int result) { m_accepted = result == QDialog::Accepted; });
        const bool landscape = m_paper.orientation() == QPageLayout::Landscape;
        if (auto* turn = properties.findChild<QRadioButton*>(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")))
            turn->click();
        for (int i = 0; i < sizes->count(); ++i) {
            const QVariant size = sizes->itemData(i);
            if (size.metaType() == QMetaType::fromType<QPageSize>() && size.value<QPageSize>().isEquivalentTo(m_paper.pageSize())) {
                sizes->setCurrentIndex(i);
                return;
            }
        }
        showOwnSize(properties, *sizes);
    }

    // A size of the job's own has no entry in the list: the properties show it as their custom size.
    void showOwnSize(QDialog& properties, QComboBox& sizes) const
    {
        auto* units = properties.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        auto* width = properties.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
        auto* height = properties.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
        int custom = -1;
        for (int i = 0; i < sizes.count(); ++i)
            if (!sizes.itemData(i).isValid())
                custom = i;
        if (!units || !width || !height || custom < 0)
            return;
        sizes.setCurrentIndex(custom);
        const QSizeF size = m_paper.fullRect(units->currentData().value<QPageLayout::Unit>()).size();
        width->setValue(size.width());
        height->setValue(size.height());
    }

    void showPages()
    {
        if (m_pages.isEmpty())
            return;
        auto* choice = m_dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* text = m_dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (!choice || !text || !choice->isEnabled())
            return;
        choice->setChecked(true);
        text->setText(m_pages.toString());
    }

    QPrintDialog& m_dialog;
    QPageLayout m_paper;
    QPageRanges m_pages;
    bool m_accepted = false;
};

// The paper of the job whose print dialog is being shown, when its caller named it.
std::optional<QPageLayout>& paperAsked()
{
    static std::optional<QPageLayout> paper;
    return paper;
}

class RealDialogs final : public DialogSeam {
public:
    MsgAnswer message(QWidget* parent, const MessageRequest& request) override
    {
        const QString title = request.title.isEmpty() ? edition::productName() : request.title;
        QMessageBox box(iconOf(request.icon), title, request.text, QMessageBox::NoButton, parent);
        const auto buttons = buttonsOf(request.buttons);
        for (auto b : buttons)
            box.addButton(b);
        const auto index = static_cast<size_t>(request.defaultButton);
        box.setDefaultButton(buttons[index < buttons.size() ? index : 0]);
        // The close box answers Cancel where there is one, else the only button.
        if (buttons.size() == 1)
            box.setEscapeButton(buttons.front());
        // After the buttons: adding one rebuilds the box's layout.
        box.setWindowTitle(title);
        keepTitleWhole(box, title);
        const NormalPointer pointer;
        box.exec();
        auto* clicked = box.clickedButton();
        if (!clicked)
            return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
        return answerOf(box.standardButton(clicked));
    }

    QString fileName(QWidget* parent, const FileRequest& request) override
    {
        QFileDialog dialog(parent, request.caption, request.directory, request.filter);
        if (request.kind == FileRequest::Kind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        const NormalPointer pointer;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QFont> font(QWidget* parent, const QFont& initial) override
    {
        QFontDialog dialog(initial, parent);
        keepStyleAcrossFamilies(dialog, initial);
        const NormalPointer pointer;
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    }

    std::optional<QColor> color(QWidget* parent, const QColor& initial) override
    {
        const NormalPointer pointer;
        const QColor chosen = QColorDialog::getColor(initial, parent);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    }

    bool print(QWidget* parent, QPrinter& printer) override
    {
        const QPageLayout asked = paperAsked().value_or(printer.pageLayout());
        QPrintDialog dialog(&printer, parent);
        const PrintDialogWatch watch(dialog, asked,
                                     printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges());
        const NormalPointer pointer;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (!takePagesTyped(parent, dialog, printer))
            return false;
        setPaper(printer, paperChosen(asked, printer, watch) ? printer.pageLayout() : asked);
        return true;
    }

private:
    // The dialog takes a "Pages:" text it cannot read for no choice and leaves the printer's earlier
    // pages standing; the pages typed are read here, and a text that names none is said.
    static bool takePagesTyped(QWidget* parent, QPrintDialog& dialog, QPrinter& printer)
    {
        auto* choice = dialog.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (!choice || !text || !choice->isChecked())
            return true;
        const std::optional<QPageRanges> ranges = readPageRanges(text->text());
        if (!ranges) {
            sayPagesUnreadable(parent, text->text());
            return false;
        }
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(*ranges);
        return true;
    }

    // The dialog hands back the printer's own paper in place of the caller's, also when the user
    // never opened its page properties. Other paper than the caller's is the user's choice when the
    // user accepted the properties, which showed the caller's paper where they could, or when it is
    // not the printer's own paper either, which the dialog never puts in on its own.
    static bool paperChosen(const QPageLayout& asked, const QPrinter& printer, const PrintDialogWatch& watch)
    {
        const QPageLayout returned = printer.pageLayout();
        if (returned.pageSize().isEquivalentTo(asked.pageSize()) && returned.orientation() == asked.orientation())
            return false;
        if (watch.propertiesAccepted())
            return true;
        const QPageSize own = QPrinterInfo::printerInfo(printer.printerName()).defaultPageSize();
        return !returned.pageSize().isEquivalentTo(own);
    }
};

RealDialogs& realDialogs()
{
    static RealDialogs real;
    return real;
}

DialogSeam*& installedDialogs()
{
    static DialogSeam* seam = nullptr;
    return seam;
}

} // namespace

DialogSeam& dialogs()
{
    DialogSeam* seam = installedDialogs();
    return seam ? *seam : realDialogs();
}

void setDialogs(DialogSeam* seam) { installedDialogs() = seam; }

DialogSeam& realDialogSeam() { return realDialogs(); }

bool printOnPaper(QWidget* parent, QPrinter& printer, const QPageLayout& paper)
{
    setPaper(printer, paper);
    paperAsked() = paper;
    const bool chosen = dialogs().print(parent, printer);
    paperAsked().reset();
    return chosen;
}

MsgAnswer msgBox(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? edition::productName() : title;
    request.icon = icon;
    request.buttons = buttons;
    return dialogs().message(parent, request);
}

bool confirmDelete(QWidget* parent, const QString& text, MsgIcon icon, const QString& title)
{
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? edition::productName() : title;
    request.icon = icon;
    request.buttons = MsgButtons::YesNo;
    request.defaultButton = NoButton;
    return dialogs().message(parent, request) == MsgAnswer::Yes;
}

namespace {

// The next scripted answer, taken from the queue; `otherwise` when the script has run out.
template <typename T>
T takeNext(std::deque<T>& queue, T otherwise)
{
    if (queue.empty())
        return otherwise;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() : ScopedSeam(installedDialogs(), setDialogs) {}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const auto& m : messages)
        texts << m.text;
    return texts;
}

QString ScriptedDialogs::lastText() const { return messages.empty() ? QString() : messages.back().text; }

MsgAnswer ScriptedDialogs::message(QWidget*, const MessageRequest& request)
{
    messages.push_back(request);
    return takeNext(answers, defaultAnswer(request.buttons, request.defaultButton));
}

QString ScriptedDialogs::fileName(QWidget*, const FileRequest& request)
{
    fileRequests.push_back(request);
    return takeNext(files, QString());
}

std::optional<QFont> ScriptedDialogs::font(QWidget*, const QFont&)
{
    return takeNext(fonts, std::optional<QFont>());
}

std::optional<QColor> ScriptedDialogs::color(QWidget*, const QColor&)
{
    return takeNext(colors, std::optional<QColor>());
}

bool ScriptedDialogs::print(QWidget*, QPrinter&)
{
    ++printRequests;
    return takeNext(printAnswers, false);
}

} // namespace platform
