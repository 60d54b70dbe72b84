#pragma once
#include <QString>
#include <QTableWidgetItem>
#include <QVariant>

namespace grid {

// A cell that keeps its text beside the roles it shares with the cell it was copied from
// (alignment, flags, colours), so that thousands of copies of one pattern need no role list of
// their own. A text set later (an edit, setText) goes to the roles as on any cell.
class TextCell : public QTableWidgetItem {
public:
    TextCell() = default;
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

private:
    QString m_text;
    bool m_own = true;
};

} // namespace grid
