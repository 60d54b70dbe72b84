#pragma once
#include "events/MusicRules.h"
#include "events/PartyRowsDialog.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <QPixmap>
#include <memory>
#include <optional>

// "Music Selections for the ...": the music programme of one party, the moments in order with a
// time, a song and its performer. The editor works on the caller's connection inside one
// transaction that lives as long as it: every edit, time, picked song, addition and deletion is
// written at once within it; OK commits, Cancel and the close box roll everything back.
class frmMusic : public PartyRowsDialog {
    Q_OBJECT
public:
    explicit frmMusic(QWidget* parent = nullptr);
    ~frmMusic() override;

    // The main window's formats: TimeFormat for typing a time, GridTimeFormat for showing it.
    void setTimeFormat(const QString& format);
    void setGridTimeFormat(const QString& format);

    // Begins the transaction, fills the grid and shows the editor modally.
    void Edit(qint64 partyId, const QString& partyName, CDBConnection& db);
    // The same without showing the editor; false (after a message) when nothing could be loaded.
    bool load(qint64 partyId, const QString& partyName, CDBConnection& db);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItem();
    void deleteItem();
    void showHelp();
    void itemEdited(QTableWidgetItem* item);
    void pickSong(int row);
    void appendRow(const events::MusicRow& row);
    void setSongButton(int row, const QPixmap& picture);
    void raiseSongButtons();
    void refuseNumber();
    bool storeOrder(QTableWidgetItem& item, qint64 rowId);
    bool storeTime(QTableWidgetItem& item, qint64 rowId);
    QString gridTime(const std::optional<QTime>& time) const;
    qint64 rowIdOf(int row) const;
    void setCell(int row, int column, const QString& text);

    QString m_timeFormat = QStringLiteral("h:nn AP");
    QString m_gridTimeFormat;
    bool m_filling = false;
    QPixmap m_buttonUp;
    QPixmap m_buttonDown;

    QTableWidget *vsfMusic{};
    QPushButton *cmdDelete{}; // cmdButtons(1)
};
