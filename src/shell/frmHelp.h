#pragma once
#include <QTextBrowser>
#include <QWidget>

class QToolButton;

namespace shell {

// Shows the edition's help pages, which are built into the program, so that help needs no browser.
// Pages link to each other and open here; links to the web go out through the URL opener.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

// The program's help window: back, forward and contents above the page. One window serves the
// whole run; each request shows its topic in it.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page of `topic` (0: the contents); false when there is no such page.
    bool showTopic(int topic);
    // The topic shown: 0 for the contents, -1 for no page.
    int currentTopic() const;

private:
    void followLink(const QUrl& link);
    void updateButtons();

    QToolButton *cmdBack{}, *cmdForward{};
    HelpBrowser *txtTopic{};
};

} // namespace shell
