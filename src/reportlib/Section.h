#pragma once
#include "reportlib/Controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace reportlib {

class ReportBase;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// Where a group header prints again when its group continues past a column or page break.
enum class Repeat { None, OnPage, OnColumn, All };
// What a group header keeps on one page with it: nothing, its first row, or its whole group
// (where that fits on one page).
enum class KeepTogether { None, FirstDetail, All };
enum class NewPage { None, Before, After, BeforeAndAfter };
// How a multi-column detail fills its columns.
enum class ColumnDirection { DownAcross, AcrossDown };

class Section {
public:
    using Handler = std::function<void()>;
    using GroupKey = std::function<QVariant(const ReportBase&)>;

    Section(SectionKind kind, QString name, Length height);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    SectionKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    Length height() const { return m_height; }
    void setHeight(Length height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    Label& addLabel(const QString& name, const LengthRect& rect, const QString& caption);
    Field& addField(const QString& name, const LengthRect& rect, const QString& dataField = {});
    CheckBox& addCheckBox(const QString& name, const LengthRect& rect, const QString& dataField, const QString& caption = {});
    Line& addLine(const QString& name, Length x1, Length y1, Length x2, Length y2);
    Image& addImage(const QString& name, const LengthRect& rect, const QImage& image);
    SubReport& addSubReport(const QString& name, const LengthRect& rect);
    RichText& addRichText(const QString& name, const LengthRect& rect);
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* control(const QString& name) const;

    // Group headers: the grouping field, or an expression worked out on the current row. A group
    // header without either makes one group that spans its enclosing group (or the report).
    void setGroupField(const QString& field) { m_groupField = field; }
    void setGroupExpression(GroupKey key) { m_groupKey = std::move(key); }
    QVariant groupKey(const ReportBase& report) const;
    bool hasGroupKey() const { return !m_groupField.isEmpty() || bool(m_groupKey); }
    Repeat repeat() const { return m_repeat; }
    void setRepeat(Repeat repeat) { m_repeat = repeat; }
    KeepTogether keepTogether() const { return m_keep; }
    void setKeepTogether(KeepTogether keep) { m_keep = keep; }
    // Whether a group section flows in the detail's columns (true) or spans the print width.
    bool columnLayout() const { return m_columnLayout; }
    void setColumnLayout(bool inColumns) { m_columnLayout = inColumns; }

    // A page header laid out when its page closes, with the page's last row current, so that it
    // can show the last entry of the page. Its stored height is kept free at the top of the page.
    bool printsAtPageEnd() const { return m_atPageEnd; }
    void setPrintsAtPageEnd(bool atEnd) { m_atPageEnd = atEnd; }

    NewPage newPage() const { return m_newPage; }
    void setNewPage(NewPage newPage) { m_newPage = newPage; }

    // Detail: columns across the print width.
    int columnCount() const { return m_columns; }
    void setColumnCount(int columns) { m_columns = columns < 1 ? 1 : columns; }
    Length columnSpacing() const { return m_columnSpacing; }
    void setColumnSpacing(Length spacing) { m_columnSpacing = spacing; }
    ColumnDirection columnDirection() const { return m_direction; }
    void setColumnDirection(ColumnDirection direction) { m_direction = direction; }
    // The width of each column. Zero (the default) shares the print width out among the columns;
    // a width given makes the columns sit at a fixed pitch (width plus spacing) from the left
    // margin, as labels on a sheet do, whatever the print width.
    Length columnWidth() const { return m_columnWidth; }
    void setColumnWidth(Length width) { m_columnWidth = width; }
    // Across-then-down columns: the gap below each row of columns.
    Length rowSpacing() const { return m_rowSpacing; }
    void setRowSpacing(Length spacing) { m_rowSpacing = spacing; }
    // Across-then-down columns: the rows a page holds, as a sheet of labels has them whatever room
    // its paper leaves below them (the caller keeps them on the paper); 0 as many as fit.
    int rowsPerPage() const { return m_rowsPerPage; }
    void setRowsPerPage(int rows) { m_rowsPerPage = rows < 0 ? 0 : rows; }

    // Events: Format (after the row's values are bound, before the section is measured),
    // BeforePrint (placed, about to print) and AfterPrint.
    void onFormat(Handler handler) { m_format.push_back(std::move(handler)); }
    void onBeforePrint(Handler handler) { m_beforePrint.push_back(std::move(handler)); }
    void onAfterPrint(Handler handler) { m_afterPrint.push_back(std::move(handler)); }
    void fireFormat() const { fire(m_format); }
    void fireBeforePrint() const { fire(m_beforePrint); }
    void fireAfterPrint() const { fire(m_afterPrint); }

private:
    template <class T, class... Args> T& add(Args&&... args);
    static void fire(const std::vector<Handler>& handlers)
    {
        for (const Handler& handler : handlers)
            handler();
    }

    SectionKind m_kind;
    QString m_name;
    Length m_height;
    bool m_visible = true;
    std::vector<std::unique_ptr<Control>> m_controls;
    QString m_groupField;
    GroupKey m_groupKey;
    Repeat m_repeat = Repeat::None;
    KeepTogether m_keep = KeepTogether::None;
    bool m_columnLayout = true;
    NewPage m_newPage = NewPage::None;
    int m_columns = 1;
    Length m_columnSpacing;
    ColumnDirection m_direction = ColumnDirection::DownAcross;
    Length m_rowSpacing;
    int m_rowsPerPage = 0;
    Length m_columnWidth;
    bool m_atPageEnd = false;
    std::vector<Handler> m_format;
    std::vector<Handler> m_beforePrint;
    std::vector<Handler> m_afterPrint;
};

} // namespace reportlib
