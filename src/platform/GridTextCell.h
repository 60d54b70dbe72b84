#pragma once
#include <QString>
#include <QTableWidgetItem>
#include <QVariant>
#include <cstddef>

namespace grid {

// A cell that keeps its text beside the roles it shares with the cell it was copied from
// (alignment, flags, colours), so that thousands of copies of one pattern need no role list of
// their own. A text set later (an edit, setText) goes to the roles as on any cell.
class TextCell : public QTableWidgetItem {
public:
    // Own: the cell keeps the text it is given itself; InRoles: everything stays in its roles, as
    // on any cell (a check box's cell).
    enum class Text { Own, InRoles };
    explicit TextCell(Text text = Text::Own) : m_own(text == Text::Own) {}
    TextCell(const TextCell&) = default;
    TextCell& operator=(const TextCell&) = delete;
    ~TextCell() override = default;

    // A copy of `pattern` showing `text` (for cells that keep more of their own).
    TextCell(const TextCell& pattern, const QString& text);

    // A copy of this cell showing `text`.
    TextCell* withText(const QString& text) const;

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    QTableWidgetItem* clone() const override;

    // Every fill makes and every close drops thousands of cells: their memory comes in blocks from
    // larger chunks, taken and given back without the heap's bookkeeping for each, and the chunks
    // go back to the heap once no cell is left. Cells live on the GUI thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

private:
    QString m_text;
    bool m_own = true;
};

} // namespace grid
