/*
 * Shows the help pages built into the program in a browser widget and a window that moves through
 * them. HelpBrowser loads page and style-sheet requests for qrc addresses itself, putting the
 * edition's product name in place of a placeholder, and leaves every other kind of resource to
 * QTextBrowser. frmHelp never lets the browser follow a link by itself: anchorClicked goes to
 * followLink, which sends web and mail links to the URL opener and opens an internal link only
 * when its page exists. The back and forward buttons track the browser's history through
 * historyChanged.
 */
#include "shell/frmHelp.h"

#include "platform/Edition.h"
#include "platform/OpenURL.h"
#include "platform/WindowKit.h"
#include "shell/ChildWindowTable.h"
#include "shell/Help.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// Builds one named, flat tool button for the help bar, taking its icon from the parent's style so
// that no images have to ship with it.
QToolButton* helpToolButton(const QString& name, const QString& text, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = platform::named<QToolButton>(parent, name);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

bool isWebLink(const QUrl& link)
{
    // The scheme is compared in lower case, so HTTP and https count alike; mailto links go out as
    // well, to be handled outside the help.
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links are followed by the window, so that web addresses never load in here.
    setOpenLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Images and other resource kinds load the way QTextBrowser loads them.
    if (type != QTextDocument::HtmlResource && type != QTextDocument::StyleSheetResource)
        return QTextBrowser::loadResource(type, name);
    // The qrc address's path with a leading colon is the form QFile opens a built-in resource by:
    // qrc:/help/12.htm becomes :/help/12.htm.
    QFile page(QLatin1Char(':') + name.path());
    // Any other scheme, or a page that is not built in, gives an empty variant, so nothing is read
    // from disk or the web.
    if (name.scheme() != QLatin1String("qrc") || !page.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(page.readAll());
    // The pages are shared by the editions and name the product through a placeholder.
    text.replace(QStringLiteral("{product}"), edition::productName().toHtmlEscaped());
    return text;
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("%1 Help").arg(edition::productName()));
    // The help stays open beside the program, but never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* buttons = new QHBoxLayout;
    QToolButton* cmdContents =
        helpToolButton(QStringLiteral("cmdContents"), tr("&Contents"), QStyle::SP_DirHomeIcon, this);
    cmdBack = helpToolButton(QStringLiteral("cmdBack"), tr("&Back"), QStyle::SP_ArrowBack, this);
    cmdForward = helpToolButton(QStringLiteral("cmdForward"), tr("&Forward"), QStyle::SP_ArrowForward, this);
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addStretch(1);

    txtTopic = new HelpBrowser(this);
    txtTopic->setObjectName(QStringLiteral("txtTopic"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtTopic, 1);

    // The contents go through showTopic like any other topic, so they enter the history and Back
    // returns from them.
    connect(cmdContents, &QToolButton::clicked, this, [this] { showTopic(HelpContentsTopic); });
    connect(cmdBack, &QToolButton::clicked, txtTopic, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, txtTopic, &QTextBrowser::forward);
    connect(txtTopic, &QTextBrowser::anchorClicked, this, &frmHelp::followLink);
    connect(txtTopic, &QTextBrowser::historyChanged, this, &frmHelp::updateButtons);
    // Sets the buttons once for the empty history; after that, historyChanged keeps them in step.
    updateButtons();
    resize(720, 600);
    // Esc closes the help as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

bool frmHelp::showTopic(int topic)
{
    // An unknown topic gives an empty URL; the page shown and the history stay as they are, and
    // the caller learns of it from false.
    const QUrl page = helpPageUrl(topic);
    if (page.isEmpty())
        return false;
    txtTopic->setSource(page, QTextDocument::HtmlResource);
    return true;
}

int frmHelp::currentTopic() const
{
    // Reads the topic back from the file name: 12.htm gives 12, index.htm the contents, and a name
    // that is not a number, or no page at all, gives -1.
    const QString name = QFileInfo(txtTopic->source().path()).completeBaseName();
    if (name.isEmpty())
        return -1;
    if (name == QLatin1String("index"))
        return HelpContentsTopic;
    bool number = false;
    const int topic = name.toInt(&number);
    return number ? topic : -1;
}

void frmHelp::followLink(const QUrl& link)
{
    if (isWebLink(link)) {
        platform::OpenURL(this, link.toString());
        return;
    }
    // A relative link resolves against the page shown, so 13.htm clicked on qrc:/help/12.htm gives
    // qrc:/help/13.htm.
    const QUrl target = txtTopic->source().resolved(link);
    // A link to a page that is not built in is ignored, leaving the page and the history
    // unchanged.
    if (target.scheme() == QLatin1String("qrc") && QFile::exists(QLatin1Char(':') + target.path()))
        txtTopic->setSource(target, QTextDocument::HtmlResource);
}

void frmHelp::updateButtons()
{
    cmdBack->setEnabled(txtTopic->isBackwardAvailable());
    cmdForward->setEnabled(txtTopic->isForwardAvailable());
}

} // namespace shell

#include "moc_frmHelp.cpp"
