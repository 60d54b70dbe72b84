#pragma once
#include "labels/PrintedPieceWindow.h"

class QPlainTextEdit;

// "Envelopes for the:" a party's envelope pieces: the envelope's description with its page setup,
// the return address, the name rows and the text format, printed one envelope a page through the
// label report on the envelope's printer.
class frmEnvelopes : public PrintedPieceWindow {
    Q_OBJECT
public:
    explicit frmEnvelopes(QWidget* parent = nullptr);
    ~frmEnvelopes() override;

    // The text shown while the party has no envelope.
    static QString noEnvelopesText();

public slots:
    void PrintEnvelope();

protected:
    void buildOwnPanel(QGroupBox& panel) override;
    QWidget* buildExtraPanel() override;
    void setOwnEnabled(bool enabled) override;
    std::optional<PieceFormat> readPiece() override;
    void clearOwnPanel() override;

private:
    void editSetup();

    QPlainTextEdit *txtEnvelopeDescription{}, *txtReturn{};
    QPushButton *cmdSetup{};
    QGroupBox *vseReturn{};
};
