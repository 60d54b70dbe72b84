#pragma once
#include "budget/WeddingPros.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <memory>

// "Wedding Professionals": the categories priced by quotes with their professionals in a tree; for
// a category, the chosen professional and the quotes compared line by line; for a professional, the
// signed contract and the contact data, each field written when it is left. Nodes are keyed "C" or
// "V" and the id, so a professional is found by its VendorID, never by its company name.
class frmWedPros : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmWedPros(QWidget* parent = nullptr);

    // Adds the nodes the tree lacks (it never removes or renames one) and shows a node: the last
    // professional added now named `companyName`, else the selected node, else the first category.
    void FillTree(const QString& companyName);
    void ShowNode(QTreeWidgetItem* node);
    void RefreshSummary(qint64 categoryId);
    void EnableDetails(bool enabled);

public slots:
    void Load();
    void Add();
    void Delete();
    void email();
    void Details();
    void VisitWebSite();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildSummaryTab();
    QWidget* buildCompanyTab();
    void connectFields();
    void fillPickLists();
    void showProfessional(const budget::Professional& professional);
    void clearSummary();
    void updateTools();
    void tabSwitched(int index);
    QTreeWidgetItem* node(const QString& key) const;
    enum class NodeKind { Category, Professional };
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, NodeKind kind);
    void removeNode(QTreeWidgetItem* node);

    bool leaveSelection();
    void contractClicked(bool checked);
    bool leaveField(budget::ContactField field, const QString& text);
    bool leaveCompanyName();
    void companyNameTyped(const QString& text);
    void reportFailure(const DbResult& result);

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_vendorId = 0; // the professional on the company-information tab; 0 when none
    QHash<QString, QTreeWidgetItem*> m_nodes;

    QTreeWidget *tvwVendors{};
    QTabWidget *vstWeddingPros{};
    QComboBox *cboSelect{};
    QTableWidget *vsfCompare{};
    QCheckBox *chkContractSigned{};
    QLineEdit *txtCoName{};
    std::array<QWidget*, 11> txtSPInfo{}; // Address ... Notes; 0 and 10 have several lines
    std::array<QComboBox*, 2> cboSPInfo{}; // City, State
};
