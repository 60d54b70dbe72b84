#pragma once
#include "platform/CDBConnection.h"
#include "reportlib/ReportContract.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// The report catalogue as data: the list of entries under their category headings, which rows the
// list lets become current, the criteria and sort panels of an entry, and what a preview request
// hands the report library. Every value a user picks reaches SQL as a bound parameter.
namespace reports {

// One row of the catalogue list: a category heading (formId 0) or an entry.
struct CatalogueRow {
    QString text;
    qint64 formId = 0;

    bool isHeading() const { return formId == 0; }
};

// Headings in category order, each followed by its entries by name; categories without entries
// are left out.
DbRows<CatalogueRow> loadCatalogue(const CDBConnection& db);

// The row that ends up current when the list moves from `oldRow` to `newRow`; `formIds` holds
// each row's number. Row 0 is never reached, and a move onto a heading lands on the entry next
// to it in the direction of the move.
int rowAfterMove(const std::vector<qint64>& formIds, int oldRow, int newRow);

enum class ParamType { Record = 3, Date = 7, Text = 10, YesNo = 11, Number = 131 };

struct ParamRow {
    QString labelName;
    QString reportFieldName; // a field and its comparison operator: "Parties.PartyID ="
    int usePrevValue = 0;
    QString valueSql;
    int dataType = 0;
    bool addWildCard = false;

    bool isDate() const { return dataType == int(ParamType::Date); }
};

struct SortChoice {
    QString name;
    QString field;
    int defaultOrder = -1;
};

struct EntryPanel {
    QString description;
    std::vector<ParamRow> params; // at most five, top to bottom
    std::vector<SortChoice> sorts; // in the order the database gives them
};

DbRow<EntryPanel> loadEntryPanel(const CDBConnection& db, qint64 formId);

// The text an item of a sort list preselects in list `list` (0 to 2): the last choice whose
// DefaultOrder is that list, or an empty text.
QString defaultSort(const std::vector<SortChoice>& sorts, int list);

inline const QString WildCard = QStringLiteral("*");

struct ValueItem {
    QString text;
    std::optional<qint64> id; // kept with the item when the query gives an id and a text
    std::vector<qint64> twinIds; // the other records whose names read the same as this one's
};

// What a criteria row shows at the moment: its list's text and id, or its date box.
struct RowChoice {
    bool listShown = false;
    QString text;
    std::optional<qint64> id;
    bool dateShown = false;
    std::optional<QDate> date;
    QString dateText; // as the box shows it
    std::vector<qint64> twinIds; // chosen with `id`: its item stands for each of them
};

// The items of list row `row` of `params`: its value query with the event id bound, restricted by
// the choices shown in the `usePrevValue` rows directly above it (`choices` holds every row's
// choice; rows above showing "*" add no restriction). A restriction the database refuses falls
// back to the unrestricted query. The items come in query order; the list sorts them.
DbRows<ValueItem> loadValueItems(const CDBConnection& db, const std::vector<ParamRow>& params, size_t row,
                                 const std::vector<RowChoice>& choices, qint64 eventId);

// The items as a criteria list shows them: in text order, whatever order the query gives, each text
// as names show (single-blanked), and texts that read the same one item (a chosen text finds
// every stored text alike, "COLLATE LOCALE"), a text of blanks only none; items of ids that read
// the same are one item that keeps the first id and the others as its twins.
void listedItems(std::vector<ValueItem>& items);

// The typed value a list row's choice stands for, or nothing when it has none to give: a record
// with twins gives the list of all their ids.
std::optional<QVariant> choiceValue(int dataType, const RowChoice& choice);

struct Composition {
    QList<reportlib::contract::Condition> conditions;
    QString criteria;
    QStringList sortFields;
    QString error; // not empty: the request ends with this description
};

// The conditions, the criteria line and the sort of the panel's choices. `sortTexts` holds the
// three sort lists' texts.
Composition compose(const std::vector<ParamRow>& params, const std::vector<RowChoice>& choices,
                    const std::vector<SortChoice>& sorts, const QStringList& sortTexts);

// One report a preview request makes and the properties it gets, in the order they are set.
struct ReportPlan {
    QString factoryName;
    std::vector<std::pair<QString, QVariant>> properties;
};

struct PreviewRequest {
    QString entryName;
    QString firstParamText; // the text of the first criteria list
    qint64 eventId = 0;
    QString timeFormat;
    QString dateFormat;
    QString eventName;
    QString connectionString;
    Composition composition;
};

// How many expense categories need wedding professionals and how many do not.
struct CategoryCounts {
    int vendorRequired = 0;
    int noVendor = 0;
};

// Which expense categories the request's conditions select: the VendorRequired of the first.
struct SelectedCategory {
    bool found = false;
    bool vendorRequired = false;
};

struct PreviewPlan {
    std::vector<ReportPlan> reports; // previewed one after the other
    bool explainTwoReports = false;  // the information message comes first
    QString error;                   // not empty: nothing is previewed
};

// The reports a request makes and their properties. `counts` and `selected` are used for
// "Actual Worksheets" only (counts without conditions, selected with them).
PreviewPlan planPreview(const PreviewRequest& request, const CategoryCounts& counts, const SelectedCategory& selected);

// The database side of planPreview for "Actual Worksheets".
DbRow<CategoryCounts> countCategories(const CDBConnection& db);
DbRow<SelectedCategory> selectedCategory(const CDBConnection& db,
                                         const QList<reportlib::contract::Condition>& conditions);
// A whole plan, reading the categories when the entry needs them.
PreviewPlan planPreview(const CDBConnection& db, const PreviewRequest& request);

// True for a field expression of the catalogue's plain shape: a column, optionally qualified or
// bracketed, and one comparison operator. Nothing else is ever put into SQL text.
bool isPlainField(const QString& field);

// The envelope piece a preview prints on.
struct EnvelopePaper {
    QString printerName;
    int paperBin = 0;
    int paperSize = 0;
    double height = 0; // twips
    double width = 0;
    int orientation = 0;
};

DbRow<EnvelopePaper> loadEnvelopePaper(const CDBConnection& db, qint64 envelopeId);
// Forgets the piece's printer, after it turned out not to be available.
DbResult clearEnvelopePrinter(const CDBConnection& db, qint64 envelopeId);

} // namespace reports
