#pragma once

// The one lookup of the program's fixed tables (windows by button or name, import targets by
// mapping name): the first row whose `key` member equals `value`, or nullptr.
namespace platform {

template <typename Range, typename Row, typename Key, typename Value>
const Row* findRow(const Range& rows, Key Row::*key, const Value& value)
{
    for (const Row& row : rows)
        if (row.*key == value)
            return &row;
    return nullptr;
}

} // namespace platform
