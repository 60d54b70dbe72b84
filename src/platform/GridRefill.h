#pragma once

class QTableWidget;

namespace grid {

// For as long as it lives, `table` is being filled anew: an edit in progress is dropped, the rows
// are replaced by `rows` empty ones, painting waits and `filling` is set, so that the window's
// change handlers stand aside. Painting and `filling` come back when it goes.
class Refill {
public:
    Refill(QTableWidget& table, bool& filling, int rows);
    ~Refill();
    Refill(const Refill&) = delete;
    Refill& operator=(const Refill&) = delete;

private:
    QTableWidget& m_table;
    bool& m_filling;
};

} // namespace grid
