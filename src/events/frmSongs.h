#pragma once
#include "platform/WindowParts.h"

#include <QDialog>
#include <memory>

// "Suggested Songs for the ...": the songs shipped with the program, each with the moment it suits
// and its performer. The chosen song goes back to the music programme as one text, the song and the
// performer with "|" between. "Go" opens the maker's page of song clips in the browser.
class frmSongs : public QDialog {
    Q_OBJECT
public:
    explicit frmSongs(QWidget* parent = nullptr);
    ~frmSongs() override;

    // Shows the picker modally. True with the choice in `song` after Select; otherwise false with
    // `song` as the caller passed it.
    bool SelectSong(const QString& eventName, QString& song);
    // Opens the picker's own connection and fills the list; false (after a message) when the
    // songs cannot be read.
    bool load(const QString& eventName);

    bool selected() const { return m_selected; }
    QString choice() const { return m_choice; }

private:
    void selectSong();
    void openSongClips();

    std::unique_ptr<CDBConnection> m_db;
    bool m_selected = false;
    QString m_choice;

    QTableWidget *vsfSongs{};
};
