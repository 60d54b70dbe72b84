#pragma once
#include "platform/MainWindowHost.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

// Stands in for the main window in tests of single windows: installs itself for its lifetime,
// answers with the values a test sets, and records what the window asks of it.
class RecordingHost final : public platform::MainWindowHost {
public:
    RecordingHost() { platform::setMainWindow(this); }
    ~RecordingHost() override { platform::setMainWindow(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    qint64 EventTypeID() const override { return 1; }
    qint64 EventID() const override { return eventId; }
    QString EventName() const override { return {}; }
    QString CurrentParty() const override { return currentParty; }
    void setCurrentParty(const QString& party) override { currentParty = party; }
    QString DateFormat() const override { return dateFormat; }
    QString TimeFormat() const override { return timeFormat; }
    QString GridTimeFormat() const override { return {}; }
    QString HelpFileName() const override { return {}; }
    QString DBName() const override { return {}; }
    void DisplayBanner(int ImageIndex) override { banners.push_back(ImageIndex); }
    void ChangeEventName() override
    {
        ++eventNameChanges;
        if (onChangeEventName)
            onChangeEventName();
    }
    void EnableTool(const QString& ToolName) override { tools[ToolName] = true; }
    void DisableTool(const QString& ToolName) override { tools[ToolName] = false; }
    void ClickSlider(const QString&) override {}
    void showStatusNote(const QString& text) override { statusNotes.push_back(text); }

    qint64 eventId = 0;
    QString currentParty;
    QString dateFormat;
    QString timeFormat;
    std::map<QString, bool> tools;
    std::vector<int> banners;
    std::vector<QString> statusNotes;
    int eventNameChanges = 0;
    // Runs when the window asks for the wedding's name to be rebuilt.
    std::function<void()> onChangeEventName;
};
