#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <array>
#include <vector>

// The wedding professionals of the categories priced by quotes: the categories and quotes the
// window's tree shows, a professional's contact data, the choice of a category's professional and
// the deletions. A professional is always reached by its VendorID: two may share a company name.
namespace budget {

struct ProCategory {
    qint64 categoryId = 0;
    QString category;
};

// The categories that require professionals, by name.
DbRows<ProCategory> loadProCategories(const CDBConnection& db);

// The contact columns of a quote, in the order the window lists them.
enum class ContactField { Address, City, State, PostalCode, Country, Contact, EMail, WWW, Phone, Fax, Mobile, Pager, Notes };
inline constexpr int ContactFieldCount = 13;

// The longest text each column takes; 0 for no limit.
int contactLength(ContactField field);

struct Professional {
    qint64 vendorId = 0;
    qint64 categoryId = 0;
    QString companyName;
    std::array<QString, ContactFieldCount> contact; // by ContactField
    bool selected = false;

    const QString& field(ContactField f) const { return contact[static_cast<std::size_t>(f)]; }
};

struct ProNode {
    qint64 vendorId = 0;
    qint64 categoryId = 0;
    QString companyName;
};

// Every quote, by company name in the one order of names (Collation.h), alike names as entered.
DbRows<ProNode> loadProNodes(const CDBConnection& db);

// One quote with its contact data; no row when it is gone.
DbRow<Professional> loadProfessional(const CDBConnection& db, qint64 vendorId);

// Stores the text trimmed.
DbResult saveContactField(CDBConnection& db, qint64 vendorId, ContactField field, const QString& text);

// Stores the company name exactly as typed, blanks and all.
DbResult renameProfessional(CDBConnection& db, qint64 vendorId, const QString& name);

// The distinct non-blank cities (or states) of every worksheet, in order, for the pick lists.
DbRows<QString> contactValues(const CDBConnection& db, ContactField field);

struct QuoteChoice {
    qint64 vendorId = 0;
    QString companyName;
    bool selected = false;
};

// The category's quotes, by company name as the tree lists them.
DbRows<QuoteChoice> loadQuoteChoices(const CDBConnection& db, qint64 categoryId);

// The quote shown as chosen: the last one marked, should the data hold two; 0 for none.
qint64 chosenQuote(const std::vector<QuoteChoice>& quotes);

// Makes `vendorId` the category's only chosen quote, or leaves none chosen for 0, and rewrites the
// category's Actual and PaymentsMade from it; all or nothing. A quote that is not the category's
// (deleted meanwhile) changes nothing and fails.
DbResult chooseProfessional(CDBConnection& db, qint64 categoryId, qint64 vendorId);

struct ProfessionalDeleted {
    DbResult result;
    bool wasChosen = false;
};

// Deletes the quote with its lines; when it was the chosen one, the category's Actual and
// PaymentsMade go to 0 in the same transaction.
ProfessionalDeleted deleteProfessional(CDBConnection& db, qint64 vendorId);

} // namespace budget
