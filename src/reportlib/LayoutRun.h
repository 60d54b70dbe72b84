#pragma once
#include "reportlib/LayoutEngine.h"
#include "reportlib/Section.h"
#include "reportlib/SummaryTotal.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace reportlib {

// One run of the engine over a report, or over a sub-report into one band. Its work is cut by
// concern: LayoutRun.cpp the run with its groups and totals, LayoutPages.cpp pages and columns,
// LayoutKeep.cpp groups kept together, LayoutPlacement.cpp sections placed, LayoutSplit.cpp
// sections continued on the next page. Only the engine's own files include this header.
class LayoutRun {
public:
    LayoutRun(RunHooks& hooks, bool bandMode, Length bandWidth);
    void layout(PageModel* model, Band* band);

private:
    enum class Role { Normal, Repeat, PageFrame };

    struct Placement {
        Length shift;  // how far the control moved down, pushed by growing controls above it
        Length height; // its height on the page
    };

    struct Measured {
        Length height;
        std::unordered_map<const Control*, Placement> moved;
        std::unordered_map<const Control*, Band> subReports;
    };

    // A group held together: where its header was placed, so that what it placed can move on.
    struct KeepMark {
        bool active = false;
        bool placed = false;
        size_t group = 0;
        bool firstDetailOnly = false;
        size_t page = 0;
        size_t item = 0;
        Length y;
        int column = 0;
        size_t openBefore = 0;
        size_t contents = 0;
        int firstRow = -1;
        int lastRowBefore = -1;
        Length columnMaxBefore; // the longest column as it stood before the group began
    };

    // A group of a sub-report held together: the band has no pages, so the group's stretch is
    // handed to the parent, which keeps it on one page where it fits.
    struct BandKeep {
        size_t group = 0;
        Length top;
        bool firstDetailPending = true;
        bool whole = false;
    };

    // The run, its groups and their totals.
    void setUp();
    void finishRun();
    void collectSummaryFields();
    // The outermost group whose key differs between `row` and the row before it, or the number of
    // groups when none does. Leaves no row current that the caller relies on.
    size_t changedLevel(int row);
    void accumulate();
    void resetSums(const QString& group);
    void openGroup(size_t g, int row);
    void holdOpeningHeaders(size_t level, int row);
    void holdGroup(size_t g, int row, Length above);
    void closeGroups(size_t level);
    // In a band: marks group `g` as held together from `top` on, its headers opening with it.
    void holdBandGroup(size_t g, Length top);
    // In a band: records the stretch of a section just printed, and closes the first-row stretch
    // of the groups it completes.
    void recordBandSpans(const Section& s, Length top, Length height);
    // The height a group takes from `row` on, by the sections' stored heights.
    Length estimateGroup(size_t g, int row, bool firstDetailOnly);

    // Pages and columns.
    bool usesColumns(const Section& s) const;
    bool acrossDetail(const Section& s) const;
    Length columnPitch() const { return m_columnWidth + m_columnSpacing; }
    Length bodyBottom() const;
    void startPage();
    void printReportHeader();
    void finishPage();
    void breakPage();
    // Moves on to the next column, or to a new page after the last one. A group held together
    // that has begun where it no longer fits moves along with it.
    void advance(bool inColumns);
    void nextColumnOrPage(bool inColumns);
    void repeatHeaders(Repeat when);
    void flushAcrossRow();

    // Groups kept together.
    // Whether the held group began below other content of this page (or column): only then does
    // moving it gain room.
    bool movable(bool inColumns) const;
    void moveKeptGroup(bool inColumns);
    // A page number that moved on with its group shows the page it now stands on.
    void renumber(PageItem& item);

    // Sections placed.
    void bindFields(Section& s);
    // The section's height and its controls' places once texts have grown and sub-reports have
    // run: a control that grows pushes down everything that lies wholly below it, and the
    // section grows to hold what moved.
    Measured measure(Section& s);
    void printSection(Section& s, Role role = Role::Normal);
    std::vector<PageItem>& target();
    void place(Section& s, Measured& m, Length x, Role role);

    // Sections continued on the next page.
    // A text that crosses `bottom` (a page position) leaves the lines that fit in `item` and returns
    // the rest as an item of its own, placed where those lines would have printed.
    std::optional<PageItem> splitText(PageItem& item, Length bottom) const;
    // A section continued on the next page runs in lanes: its own controls, and each of its
    // sub-reports (with the controls below it), which continues on its own so that what one keeps
    // together does not cut another.
    struct Lane {
        std::vector<PageItem> items;
        std::vector<KeptSpan> keeps;
        Length shift; // how far above their place in the section the lane's items now print
    };
    // Places a section's items from the current position on, continuing on new pages (under the
    // headings that repeat there) wherever the page ends; a text is cut between its lines, and
    // what a lane keeps together moves on whole where it fits a page. The position is left where
    // the section's height ends it on the last page.
    void splitAcrossPages(std::vector<Lane> lanes);
    // Places what of `lane` this page holds above `bottom`, leaving the rest in it.
    void placeLanePart(Lane& lane, Length bottom);
    // The line above which this page keeps a lane's items: the page's foot, raised to the top of
    // each kept span that would cross it, fits a page, and begins below the lane's first item on
    // the page (`firstTop`). Spans are in section coordinates, `shift` below the page's.
    Length keptCut(const Lane& lane, Length firstTop, Length bottom) const;

    RunHooks& m_hooks;
    LayoutView m_layout;
    bool m_bandMode;
    Length m_bandWidth;
    PageModel* m_model = nullptr;
    Band* m_band = nullptr;
    std::shared_ptr<const platform::TextMeasure> m_measure;

    Length m_pageWidth;
    Length m_pageHeight;
    bool m_landscape = false;
    Length m_left;
    Length m_top;
    Length m_bottomMargin;
    Length m_printWidth;

    Section *m_reportHeader{}, *m_reportFooter{}, *m_pageHeader{}, *m_pageFooter{}, *m_detail{};
    std::vector<Section*> m_headers;
    std::vector<Section*> m_footers;
    std::vector<size_t> m_open;
    // Only the groups opened before a moving group repeat above it on the next page.
    size_t m_repeatLimit = std::numeric_limits<size_t>::max();

    Length m_y;
    Length m_bodyTop;
    bool m_pageHasContent = false;
    bool m_pendingBreak = false;
    bool m_reportHeaderPrinted = false;
    int m_lastRowOnPage = -1;
    bool m_pageHeaderAtEnd = false;
    Length m_pageHeaderTop;
    KeepMark m_keep;
    std::vector<BandKeep> m_bandKeeps;
    // Where the headers opening at the current row began.
    Length m_openingTop;

    int m_columns = 1;
    Length m_columnWidth;
    Length m_columnSpacing;
    ColumnDirection m_direction = ColumnDirection::DownAcross;
    int m_column = 0;
    Length m_columnTop;
    Length m_columnMax;
    int m_acrossColumn = 0;
    Length m_acrossRowHeight;
    // Across-then-down rows begun on the current page.
    int m_acrossRows = 0;

    std::unordered_map<Field*, SummaryTotal> m_sums;
    std::vector<std::pair<QString, Field*>> m_pageCountFields;
    // By section and control name, as the page items name them.
    std::map<std::pair<QString, QString>, Field*> m_pageNumberFields;
};

} // namespace reportlib
