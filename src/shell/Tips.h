#pragma once
#include <QString>
#include <QStringList>

// The tip-of-the-day texts, kept by their resource numbers, and the stepping through them.
namespace shell {

inline constexpr int FirstShownTip = 101;
inline constexpr int LastShownTip = 132;

// The text of tip `id` (101 to 134); empty for any other number. 133 and 134 are kept with the
// others but never shown.
QString tipText(int id);
// The tips the window steps through: 101 to 132 in this order.
QStringList startupTips();

// A 1-based position in a list of `count` tips.
class TipCycle {
public:
    explicit TipCycle(int count) : m_count(count) {}
    int current() const { return m_current; }
    int count() const { return m_count; }
    // The following position; after the last comes the first.
    void next();
    // A position drawn from `r` (0 <= r < 1), each position equally likely.
    void draw(double r);

private:
    int m_count = 0;
    int m_current = 0;
};

} // namespace shell
