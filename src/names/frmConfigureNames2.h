#pragma once
#include "names/NameConfig.h"
#include "platform/CDBConnection.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <array>

// Edits the name configuration of one envelope, label or stationery piece: the option bits, the
// separator and the children text of its setup row. OK stores the three at once; Cancel, Escape
// and the close box store nothing.
class frmConfigureNames2 : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally for the piece `PaperID` of kind `PaperType` (1 envelope, 2 label,
    // 4 stationery) on a connection of its own. True when OK stored the configuration, so the
    // caller regenerates the piece's name rows; false otherwise. `Description` is neither read
    // nor changed. A piece whose setup cannot be read is reported and gives false.
    static bool Edit(qint64 PaperID, QString& Description, qint32 PaperType, QWidget* parent = nullptr);

    // The dialog over an open connection, showing `config`; Edit builds it this way.
    frmConfigureNames2(CDBConnection& db, names::PaperKind kind, qint64 paperId, const names::NameConfig& config,
                       QWidget* parent = nullptr);
    ~frmConfigureNames2() override;

    // True once OK has stored the configuration.
    bool stored() const { return m_stored; }

private:
    void buildControls();
    void showConfiguration(const names::NameConfig& config);
    qint32 optionsShown() const;

    void applyEachFamily(bool selected);
    void applyEachIndividual(bool selected);
    void titlesClicked(bool ticked);
    void firstNamesClicked(bool ticked);
    void omitPartnerFirstNameClicked(bool ticked);
    void includeChildrenClicked(bool ticked);
    void setChildControlsEnabled(bool enabled);
    void updateOkEnabled();
    void saveAndClose();

    std::array<QRadioButton*, 2> optGenerate{};
    QComboBox *cboNameFormat{};
    std::array<QCheckBox*, 7> chkAdult{};
    QLabel *lblChildFormat{};
    QLineEdit *txtSeperator{}, *txtChildren{};
    std::array<QCheckBox*, 2> chkChildren{};
    std::array<QRadioButton*, 2> optChildren{};
    std::array<QCheckBox*, 2> chkAddress{};
    std::array<QPushButton*, 2> cmdButton{};
    QButtonGroup* m_generateGroup = nullptr;
    QButtonGroup* m_childrenGroup = nullptr;

    CDBConnection& m_db;
    names::PaperKind m_kind;
    qint64 m_paperId = 0;
    bool m_stored = false;
};
