#pragma once
#include "platform/MainWindowHost.h"
#include "platform/WindowParts.h"
#include "shell/WeddingRules.h"

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolBox;

// The main window: the page bar (bndSlider) whose buttons open one maximised child window at a
// time, the shared tool bar (bndToolBar) whose buttons call the open child's operations, and the
// status bar (bndStatus). It keeps what every window reads for the whole run: the wedding event,
// its name, the date and time formats, the edition's file names and the party picked last.
class frmMDI : public QMainWindow, public platform::MainWindowHost {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // Loads the window's state in order: the edition's file names, the wedding row (the setup
    // wizard first when there is none), the formats, the first child window, the days left, the tip
    // of the day. A failing step is reported with its step number and stops the load; false then.
    bool loadMainWindow();
    // Reads the wedding again (after a restore replaced the database): event, name, its stored names
    // brought up to date, days left, caption.
    void reloadEvent();

    qint64 EventTypeID() const override { return m_eventTypeId; }
    void setEventTypeID(qint64 value) { m_eventTypeId = value; }
    qint64 EventID() const override { return m_eventId; }
    void setEventID(qint64 value) { m_eventId = value; }
    qint32 EventFlag() const { return m_eventFlag; }
    void setEventFlag(qint32 value) { m_eventFlag = value; }
    QString EventName() const override { return m_eventName; }
    void setEventName(const QString& value) { m_eventName = value; }
    QString CurrentParty() const override { return m_currentParty; }
    void setCurrentParty(const QString& party) override { m_currentParty = party; }
    QString DateFormat() const override { return m_dateFormat; }
    QString TimeFormat() const override { return m_timeFormat; }
    QString GridTimeFormat() const override { return m_gridTimeFormat; }
    QString HelpFileName() const override { return m_helpFileName; }
    QString DBName() const override { return m_dbName; }

    void DisplayBanner(int ImageIndex) override;
    void ChangeEventName() override;
    void EnableTool(const QString& ToolName) override;
    void DisableTool(const QString& ToolName) override;
    void ClickSlider(const QString& strToolName) override;
    void showStatusNote(const QString& text) override;

    // A click on any tool of the three bars, by the tool's name.
    void toolClick(const QString& toolName);
    // The open child window, or nullptr.
    QWidget* activeChild() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPageBar();
    void showDaysLeft(const CDBConnection& db);
    // Takes the wedding of the database file in place for the whole program: its event, and its
    // stored names composed by today's rules before any window reads them. Start-up and every path
    // that puts another file in place (a restore) come through here.
    void adoptWedding(CDBConnection& db, const std::optional<shell::WeddingRow>& wedding);
    void buildToolBar();
    void buildStatusBar();
    void pageChosen(int index);
    void showBannerTool(const QPixmap& banner);
    void setSliderCaption(const QString& page, const QString& button, const QString& caption);
    void setToolTip(const QString& tool, const QString& tip);
    void showTools(quint32 mask);
    QAction* tool(const QString& name) const;
    bool closeChild();
    void openChild(const QString& button);
    void callChildOperation(QWidget& child, const QString& toolName);
    void activated();

    QMdiArea *m_mdiArea{};
    QToolBar *m_slider{}, *m_toolBar{};
    QToolBox *m_pages{};
    QLabel *m_daysLeft{};
    QPointer<QMdiSubWindow> m_child;

    qint64 m_eventTypeId = 0;
    qint64 m_eventId = 0;
    qint32 m_eventFlag = 0;
    QString m_eventName;
    QString m_currentParty;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_gridTimeFormat;
    QString m_helpFileName;
    QString m_dbName;
    bool m_startHelp = false;
    bool m_switchingPage = false;
};
