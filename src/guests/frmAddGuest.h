#pragma once
#include "guests/FamilyWrites.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <array>

class CDBConnection;
class QAbstractItemView;

// "Add  Family or Friend": the primary person of a new family, optionally a significant other, and
// the family's category when the families window shows all categories. The rows are written after
// the dialog closed with OK, in one transaction. The new entry (item data Qt::UserRole = GroupID)
// is inserted sorted into the caller's list and made current, which loads it.
class frmAddGuest : public QDialog {
    Q_OBJECT
public:
    // `categoryId` is 1 when the window shows all categories (the category is then chosen here),
    // 0 when it shows the one category `category`, which the new family gets.
    frmAddGuest(const CDBConnection& cnnOrvelle, const QString& category, qint64 categoryId, QWidget* parent = nullptr);

    // Shows the dialog; on OK writes the family and adds and selects its entry in the family list
    // `lstPGuests` shows. False when cancelled or when the rows could not be written (the reason is
    // shown; nothing stays).
    static bool Add(QAbstractItemView& lstPGuests, CDBConnection& cnnOrvelle, const QString& Category,
                    qint64 CategoryID, QWidget* owner = nullptr);

    // The values taken on OK, each trimmed.
    const guests::NewFamily& values() const { return m_values; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildBoxes();
    void layOutBoxes(QHBoxLayout* buttonRow);
    void fillLists(const CDBConnection& db, const QString& category, qint64 categoryId);
    void firstNameChanged(const QString& text);
    void lastNameChanged();
    void updateOk();
    bool partnerTitleLeft();
    void accept() override;

    guests::NewFamily m_values;
    bool m_partnerTitleChanged = false;

    std::array<QComboBox*, 2> cboTitle{};
    QLineEdit *txtGFName{}, *txtGCName{};
    QComboBox *cboGLName{}, *cboCategory{};
    std::array<QComboBox*, 2> cboSuffix{};
    QGroupBox *szrSignificantOther{};
    std::array<QLineEdit*, 3> txtSOName{};
    std::array<QPushButton*, 2> cmdButton{};
};
