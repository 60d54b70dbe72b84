/*
 * Runs the "Add Wedding Professional" dialog. Add stores the caller's connection and category,
 * shows the dialog modally and returns what accept stored. accept does the write through
 * budget::addProfessional, so a refused or failed name leaves the dialog open. m_db is cleared
 * once exec returns.
 */
#include "budget/frmAddSP.h"

#include "budget/BudgetDialogSupport.h"
#include "budget/BudgetEdits.h"
#include "platform/CDBConnection.h"
#include "platform/WindowKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::indexed;
using platform::named;

frmAddSP::frmAddSP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAddSP"));

    QLabel* lblCaption = named<QLabel>(this, QStringLiteral("lblCaption"), tr("Company Name:"));
    txtCompany = named<QLineEdit>(this, QStringLiteral("txtCompany"));
    txtCompany->setMaxLength(budget::CompanyNameLength);
    txtCompany->setMinimumWidth(320);
    const platform::OkCancelRow buttons = platform::nameDialogLayout(*this, lblCaption, txtCompany);
    cmdOk = buttons.ok;
    // OK follows the text: it is enabled only while the name is not blank after trimming.
    connect(txtCompany, &QLineEdit::textChanged, this, &frmAddSP::nameEdited);
}

QString frmAddSP::Add(qint64 lngCategoryID, const QString& strCategory, CDBConnection& cnnOrvelle)
{
    m_db = &cnnOrvelle;
    m_categoryId = lngCategoryID;
    m_category = strCategory;
    // m_result stays empty unless accept succeeds, so closing the dialog any other way returns an
    // empty text.
    m_result.clear();
    setWindowTitle(tr("Add Wedding Professional for %1").arg(strCategory));
    txtCompany->clear();
    cmdOk->setEnabled(false);
    txtCompany->setFocus();
    exec();
    m_db = nullptr;
    return m_result;
}

void frmAddSP::nameEdited(const QString& text)
{
    cmdOk->setEnabled(!text.trimmed().isEmpty());
}

// The quote and its copied lines are one transaction: a refusal or a failed write keeps the
// dialog open with the name as typed and leaves nothing behind.
void frmAddSP::accept()
{
    // Nothing is written once Add has returned, nor for a blank name, whichever way accept is
    // reached.
    if (!m_db || !cmdOk->isEnabled())
        return;
    const budget::ProfessionalAdded added = budget::addProfessional(*m_db, m_categoryId, m_category, txtCompany->text());
    if (!added.check.accepted()) {
        budget::showNotice(this, *added.check.notice);
        txtCompany->setFocus();
        return;
    }
    // The name as the check reports it, not the raw text typed.
    m_result = added.check.name;
    QDialog::accept();
}

#include "moc_frmAddSP.cpp"
