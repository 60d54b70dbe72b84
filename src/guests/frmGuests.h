#pragma once
#include "guests/FamilyNames.h"
#include "guests/GuestRules.h"
#include "names/COrvFunctions.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class CDBConnection;
class QListView;

namespace guests {
class ChildrenGrid;
class FamilyListModel;
}

// "Family and Friends": the guest list. On the left a category filter over the list of families;
// on the right the selected family with its primary person, significant other, contact details,
// children and notes. There is no Save button: every field writes itself when it is left, and the
// window remembers whether the family's composed names must be recomposed when the user leaves it.
class frmGuests : public platform::EventWindow {
    Q_OBJECT
    Q_PROPERTY(qint64 EventTypeID READ EventTypeID WRITE setEventTypeID)
public:
    explicit frmGuests(QWidget* parent = nullptr);
    ~frmGuests() override;

    qint64 EventTypeID() const { return m_eventTypeId; }
    void setEventTypeID(qint64 value) { m_eventTypeId = value; }

    // The family shown, 0 when the list is empty.
    qint64 shownFamily() const { return m_groupId; }
    bool formalNamesChanged() const { return m_formalNamesChanged; }
    bool casualNamesChanged() const { return m_casualNamesChanged; }

public slots:
    // Opens the connection, fills the pick lists and shows "All" with its first family. Throws
    // when the database or the wedding's row cannot be read; the main window then reports it.
    void Load();
    // Finishes the family shown, then asks for a new family; the new family is shown and its
    // names are composed when the user leaves it.
    void Add();
    // Asks, then removes the family shown with all its persons and shows its neighbour or, when
    // none is left, the empty state. No to the question keeps everything as it was.
    void Delete();
    // Hands the e-mail address as shown, trimmed, to the mail program.
    void email();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildContactPage(QWidget& page);
    void alignNameRows(QGridLayout& person, QGridLayout& partner);
    void buildChildrenPage(QWidget& page);
    void connectContactFields();

    void fillPickLists(const QStringList& categories);
    void fillFilter(const QStringList& categories);
    void filterChosen();
    void familyChosen();
    // Makes `row` of the family list its current and only selected entry; -1 for none.
    void setCurrentEntry(int row);
    void loadFamily(qint64 groupId);
    void showPartner(const std::optional<guests::PartnerRecord>& partner);
    void fillPrimaryRoles(bool holdsUniqueRole);
    void showEmptyState();
    void setDetailsEnabled(bool enabled);
    void placeFocusAfterLoad(QWidget* focusBefore);

    enum class LabelWhen { FlagsSet, Always };
    // Composes the shown family's label, and its party names as the flags ask; clears the flags.
    // Closing the window composes the label even when no flag is set.
    bool leaveFamily(LabelWhen when = LabelWhen::FlagsSet);

    // The name and role boxes of the primary person and the significant other.
    void connectNameBoxes();
    bool nameBoxEvent(QObject* watched, QEvent* event);
    bool primaryNameLeft(int index);
    bool primaryTitleOrSuffixLeft(guests::NameField field);
    bool partnerTitleLeft();
    bool partnerSuffixLeft();
    bool partnerNameLeft(int index);
    bool partnerNamesEmptied();
    bool roleLeft(int index);
    bool uniqueRoleSelected() const;
    // A failed save is reported; true when the save went through.
    bool saved(const DbResult& result);
    void markNamesChanged();
    // saved(), and a name that `changed` marks the composed names as changed.
    bool namesSaved(const DbResult& result, bool changed);
    void refreshPartner();
    enum class ReplaceEntry { Always, WhenDifferent };
    // Lists the family under its names as now stored and selects it, which loads it again.
    void replaceFamilyEntry(ReplaceEntry when);
    void RebuildCategoryPicklist();
    // The family's category box lists the stored categories as names show.
    void fillCategoryChoices(const QStringList& categories);

    void saveContactField(guests::ContactField field);
    QWidget* contactBox(guests::ContactField field) const;
    QString shownText(guests::ContactField field) const;
    void setShownText(guests::ContactField field, const QString& text);
    void emailTextChanged(const QString& text);

    qint64 m_eventTypeId = 0;
    std::unique_ptr<CDBConnection> m_db;
    names::COrvFunctions m_names;
    guests::EventNameTexts m_labelTexts;
    QStringList m_uniqueRoles;

    qint64 m_groupId = 0;
    std::optional<guests::FamilyRecord> m_family;
    std::optional<guests::PartnerRecord> m_partner;
    bool m_formalNamesChanged = false;
    bool m_casualNamesChanged = false;
    // Set by every change of a box's text, the window's own filling included; a box writes its
    // field when left only while its flag is set.
    QHash<QWidget*, bool> m_changed;
    int m_filterRow = -1;
    // Set while the window itself renews the family list: the current entry moving then loads nothing.
    bool m_listQuiet = false;

    QComboBox *cboShowCtgry{}, *cboCategory{}, *cboCity{}, *cboState{};
    QListView* lstPGuests{};
    guests::FamilyListModel* m_familyList{}; // what lstPGuests shows
    std::array<QComboBox*, 2> cboTitle{};
    std::array<QLineEdit*, 3> txtGName{};
    std::array<QComboBox*, 2> cboSuffix{};
    std::array<QComboBox*, 2> cboRole{};
    QGroupBox *szrSignificantOther{}, *szrPhoneNumbers{};
    std::array<QLineEdit*, 3> txtAGName{};
    QTabWidget *tabGuestInfo{};
    // txtGAddress0 is txtGAddress(0), the street address on several lines.
    QPlainTextEdit *txtGAddress0{}, *txtGNotes{};
    std::array<QLineEdit*, 3> txtGAddress{}; // (1) postal code, (2) country; (0) is txtGAddress0
    QLineEdit *txtEMail{};
    std::array<QLineEdit*, 4> txtPhone{};
    guests::ChildrenGrid* m_children = nullptr; // the children page's controls
};
