/*
 * Backs the grid of names printed on labels. A table model over NameRow values has a marker in
 * column 0 and one column per key in Keys, a delegate gives the Text column a multi-line editor,
 * and a helper sizes the columns. Ticks and label edits go through a writer callback first, and a
 * row changes in memory only once that write succeeds; otherwise writeFailed is emitted.
 * connectNameGrid ties the view's current row to the marker, the writer to setNameField and the
 * signals to the window. NameColumnsFit measures in fit and shares the viewport's width again on
 * each resize.
 */
#include "labels/NameGridModel.h"

#include "platform/CDBConnection.h"
#include "platform/GridHelperFit.h"
#include "platform/GridLook.h"
#include "platform/WindowKit.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The keys of the columns after the marker column, in the order shown.
const std::array<const char*, 5> Keys = {"EnvelopeID", "Print", "Search", "Freeze", "Text"};

// Labels are stored with CR LF between lines; the grid shows and edits plain line feeds.
QString shown(const QString& label) { return QString(label).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Line ends are first brought to LF so that existing CR LF pairs are not doubled. For example,
// "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString stored(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

NameGridModel::NameGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Columns are one past the key's index because column 0 is the marker: "EnvelopeID" is 1, "Text"
// is 5, and an unknown key gives -1.
int NameGridModel::columnOf(const QString& key)
{
    for (size_t i = 0; i < Keys.size(); ++i)
        if (key == QLatin1String(Keys[i]))
            return static_cast<int>(i) + 1;
    return -1;
}

// This is the inverse of columnOf. The marker column 0, and any column past the keys, give an
// empty string.
QString NameGridModel::keyOf(int column)
{
    return column >= 1 && column <= static_cast<int>(Keys.size()) ? QString::fromLatin1(Keys[size_t(column - 1)]) : QString();
}

void NameGridModel::setRows(std::vector<labels::NameRow> rows)
{
    // The marker is cleared with the reset, because a row index into the old rows means nothing in
    // the new ones.
    beginResetModel();
    m_rows = std::move(rows);
    m_markedRow = -1;
    endResetModel();
}

// Only the rows held here change: the writer is not called and printEdited is not emitted. A
// single dataChanged covers the whole Print column.
void NameGridModel::setAllPrint(bool print)
{
    for (labels::NameRow& row : m_rows)
        row.print = print;
    if (!m_rows.empty()) {
        const int column = columnOf(QStringLiteral("Print"));
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
}

int NameGridModel::printedCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const labels::NameRow& r) { return r.print; }));
}

// Only the marker cells of the old and new rows are repainted. An index out of range, such as -1
// when no row is current, is stored but repaints nothing.
void NameGridModel::setMarkedRow(int row)
{
    if (row == m_markedRow)
        return;
    const int old = m_markedRow;
    m_markedRow = row;
    if (old >= 0 && old < rowCount())
        emit dataChanged(index(old, 0), index(old, 0));
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, 0));
}

// With no font, the Text column keeps the view's font and colour and is aligned left and
// vertically centred, so the colour and alignment given here go unused. Every cell is repainted.
void NameGridModel::setTextFormat(std::optional<QFont> font, QColor color, Qt::Alignment alignment)
{
    m_textFont = std::move(font);
    m_textColor = color;
    m_alignment = alignment;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int NameGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int NameGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Keys.size()) + 1;
}

QVariant NameGridModel::data(const QModelIndex& index, int role) const
{
    // Only the row is range-checked here; a column outside the keys yields an empty key and
    // therefore no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const labels::NameRow& row = m_rows[size_t(index.row())];
    const QString key = keyOf(index.column());
    const bool checkColumn = key == QLatin1String("Print") || key == QLatin1String("Freeze");
    const bool shaded = index.column() == 0 || key == QLatin1String("Search") || key == QLatin1String("EnvelopeID");
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The marker appears only on the marked row; column 0 is otherwise blank.
        if (index.column() == 0)
            return index.row() == m_markedRow ? grid::markerText() : QString();
        if (key == QLatin1String("EnvelopeID"))
            return row.pieceId;
        if (key == QLatin1String("Search"))
            return row.lookup;
        // The label is given with LF line ends, and this same EditRole value is what the Text
        // editor receives.
        if (key == QLatin1String("Text"))
            return shown(row.label);
        return {};
    case Qt::ToolTipRole:
        // The look-up gives way to the label's text where the grid is narrow: the whole of it
        // is a pointer's rest away.
        return key == QLatin1String("Search") ? QVariant(row.lookup) : QVariant();
    case Qt::CheckStateRole:
        // Print and Freeze answer only as check states taken from the row's flags, never as
        // display text.
        if (checkColumn)
            return (key == QLatin1String("Print") ? row.print : row.freeze) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return shaded ? QVariant(m_shading) : QVariant();
    case Qt::FontRole:
        return key == QLatin1String("Text") && m_textFont ? QVariant(*m_textFont) : QVariant();
    case Qt::ForegroundRole:
        return key == QLatin1String("Text") && m_textFont ? QVariant(m_textColor) : QVariant();
    case Qt::TextAlignmentRole:
        if (key == QLatin1String("Text"))
            return m_textFont ? QVariant(m_alignment) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

// row must be a valid index into m_rows. With no writer set, nothing can be stored, so every edit
// is refused.
bool NameGridModel::write(int row, labels::NameField field, const QVariant& value)
{
    if (!m_writer)
        return false;
    const DbResult result = m_writer(m_rows[size_t(row)].rowId, field, value);
    if (!result) {
        emit writeFailed(result);
        return false;
    }
    return true;
}

bool NameGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags decide what may change, so the marker, id and Search columns are refused before
    // the role is even looked at.
    if (!index.isValid() || index.row() >= rowCount() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    labels::NameRow& row = m_rows[size_t(index.row())];
    const QString key = keyOf(index.column());
    if (role == Qt::CheckStateRole && (key == QLatin1String("Print") || key == QLatin1String("Freeze"))) {
        const bool ticked = value.toInt() == Qt::Checked;
        const bool isPrint = key == QLatin1String("Print");
        // A check box already in the requested state is accepted without any write.
        if ((isPrint ? row.print : row.freeze) == ticked)
            return true;
        // The store comes first: if it fails, the row keeps its old value and the check box shows
        // no change.
        if (!write(index.row(), isPrint ? labels::NameField::Print : labels::NameField::Freeze, ticked))
            return false;
        (isPrint ? row.print : row.freeze) = ticked;
        emit dataChanged(index, index);
        // printEdited fires only for Print and carries the new state.
        if (isPrint)
            emit printEdited(ticked);
        return true;
    }
    if (role == Qt::EditRole && key == QLatin1String("Text")) {
        // The text is compared in its stored CR LF form, so an edit that changes nothing but line
        // ends counts as no change and writes nothing.
        const QString label = stored(value.toString());
        if (label == row.label)
            return true;
        if (!write(index.row(), labels::NameField::Label, label))
            return false;
        row.label = label;
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

Qt::ItemFlags NameGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QString key = keyOf(index.column());
    if (key == QLatin1String("Print") || key == QLatin1String("Freeze"))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (key == QLatin1String("Text"))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // The marker, the hidden id and "Search" refuse every edit.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant NameGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Titles show from section 2 on, which leaves the marker and id columns untitled. UserRole
    // gives each column's key, with an empty one for the marker.
    if (role == Qt::DisplayRole && section > 1)
        return keyOf(section);
    if (role == Qt::UserRole)
        return keyOf(section);
    return {};
}

QWidget* NameTextDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // Columns other than Text keep the default editor.
    if (NameGridModel::keyOf(index.column()) != QLatin1String("Text"))
        return QStyledItemDelegate::createEditor(parent, option, index);
    // A multi-line editor lets a label hold several lines. Its parent is the widget the view
    // passes in.
    auto* editor = new QPlainTextEdit(parent);
    editor->setObjectName(QStringLiteral("txtNameEditor"));
    return editor;
}

void NameTextDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(editor))
        box->setPlainText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void NameTextDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // The edited text goes back through setData, which turns its line feeds into CR LF and writes
    // it before the row changes.
    if (auto* box = qobject_cast<QPlainTextEdit*>(editor))
        model->setData(index, box->toPlainText(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

namespace labels {

void connectNameGrid(QWidget& window, QTableView& view, NameGridModel& model, const std::unique_ptr<CDBConnection>& db,
                     const PieceTables& tables, std::function<void()> printEdited)
{
    // Each connection uses the window as its context, so all of them end with the window. The
    // model, db and tables are captured by reference and must outlive those connections. An
    // invalid current index gives row -1, which clears the marker.
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &window,
                     [&model](const QModelIndex& current) { model.setMarkedRow(current.row()); });
    QObject::connect(&model, &NameGridModel::printEdited, &window, [printEdited = std::move(printEdited)] { printEdited(); });
    QObject::connect(&model, &NameGridModel::writeFailed, &window, [&window](const DbResult& result) {
        platform::showDbError(&window, result, QObject::tr("The name could not be stored: %1"));
    });
    // The writer dereferences db at each call, so it uses whatever connection the pointer holds at
    // that moment, and the pointer must not be empty when a cell is edited.
    model.setWriter([&db, &tables](qint64 rowId, NameField field, const QVariant& value) {
        return setNameField(*db, tables, rowId, field, value);
    });
}

// Parented to the view, the fitter is destroyed along with it; the filter on the viewport is what
// receives the resizes.
NameColumnsFit::NameColumnsFit(QTableView& view, const NameGridModel& model, int spare)
    : QObject(&view), m_view(view), m_viewport(view.viewport()), m_model(model), m_spare(spare)
{
    m_viewport->installEventFilter(this);
}

void NameColumnsFit::fit(const QFont& textFont, bool firstLinesOnly)
{
    // Measured on the longest few cells rather than on every row: a check box is alike in every
    // row, and a search text is about as wide as its characters are many.
    const int search = NameGridModel::columnOf(QStringLiteral("Search"));
    const std::vector<labels::NameRow>& rows = m_model.rows();
    // Only Search reports a length; every other column, Print and Freeze included, reports 0.
    const grid::TextLength length = [&](int row, int column) -> qsizetype {
        return column == search ? rows[std::size_t(row)].lookup.size() : 0;
    };
    for (const char* key : {"Print", "Freeze"}) {
        const int column = NameGridModel::columnOf(QLatin1String(key));
        grid::fitColumns(m_view, column, column, length);
        // m_spare is added to each check column after it has been fitted.
        m_view.setColumnWidth(column, m_view.columnWidth(column) + m_spare);
    }
    grid::fitColumns(m_view, search, search, length);
    // The width Search wants is kept, so that each resize can grant it again, as far as the room
    // left allows.
    m_searchNeeds = m_view.columnWidth(search) + m_spare;
    // A line is as wide as its characters are many, near enough to measure only the longest few.
    std::vector<QStringView> lines;
    for (const NameRow& row : m_model.rows())
        for (const QStringView line : QStringView(row.label).split(u'\n')) {
            // Stored labels end their lines with CR LF, so splitting on LF leaves a CR behind;
            // trimmed removes it along with any surrounding spaces.
            lines.push_back(line.trimmed());
            if (firstLinesOnly)
                break;
        }
    // At most 16 lines are measured. With 40 lines, the 16 longest by character count are sorted
    // to the front; with 5 lines, all 5 are measured.
    constexpr std::size_t Measured = 16;
    const auto longer = [](QStringView a, QStringView b) { return a.size() > b.size(); };
    const std::size_t measured = std::min(lines.size(), Measured);
    std::partial_sort(lines.begin(), lines.begin() + std::ptrdiff_t(measured), lines.end(), longer);
    const QFontMetrics metrics(textFont);
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(lines[i].toString()));
    // The focus frame margin plus one pixel is counted on each side of the cell.
    const int cellMargins = 2 * (m_view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_view) + 1);
    m_textNeeds = widest + cellMargins + m_spare;
    shareWidth();
}

bool NameColumnsFit::eventFilter(QObject* watched, QEvent* event)
{
    // The view's destruction still sends its viewport events before this child goes, and from its
    // start the view may not be called: only a resize of a view still whole is acted on.
    if (event->type() == QEvent::Resize && watched == m_viewport && qobject_cast<const QTableView*>(parent()))
        shareWidth();
    // Events are never consumed here; the base filter's answer is passed on.
    return QObject::eventFilter(watched, event);
}

// Search gets what is left once the Text need and every other visible column's width are set
// aside. It never gets more than it needs and never less than its heading's size hint. With a
// 600-pixel viewport, 450 taken by the rest and 200 needed, Search gets 150; when the room is
// below the heading hint, the hint wins.
void NameColumnsFit::shareWidth()
{
    const int search = NameGridModel::columnOf(QStringLiteral("Search"));
    int others = m_textNeeds;
    for (int column = 0; column < m_model.columnCount(); ++column)
        if (column != search && column != NameGridModel::columnOf(QStringLiteral("Text")) && !m_view.isColumnHidden(column))
            others += m_view.columnWidth(column);
    const int heading = m_view.horizontalHeader()->sectionSizeHint(search);
    const int room = m_view.viewport()->width() - others;
    m_view.setColumnWidth(search, std::max(heading, std::min(m_searchNeeds, room)));
}

} // namespace labels

#include "moc_NameGridModel.cpp"
