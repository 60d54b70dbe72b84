#pragma once
#include <QHash>
#include <QString>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace seating {

// Members found by a text key or by their 1-based position, iterated in the order they were added.
// Members live on the heap, so a pointer to one stays valid until it is removed.
template <typename T>
class KeyedCollection {
    struct Entry {
        std::unique_ptr<T> member;
        QString key;
    };
    using Entries = std::vector<Entry>;

public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        iterator() = default;
        explicit iterator(typename Entries::const_iterator at) : m_at(at) {}
        T& operator*() const { return *m_at->member; }
        T* operator->() const { return m_at->member.get(); }
        iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        typename Entries::const_iterator m_at;
    };

    KeyedCollection() = default;
    KeyedCollection(KeyedCollection&&) noexcept = default;
    KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

    // The member under `key`, or null when no member has that key.
    T* Item(const QString& key) const { return m_byKey.value(key, nullptr); }
    // The member at `position`, counted from 1, or null when there is none.
    T* Item(int position) const
    {
        if (position < 1 || position > Count())
            return nullptr;
        return m_entries[static_cast<std::size_t>(position - 1)].member.get();
    }
    // The key of the member at `position`, counted from 1 (empty for a member added without one).
    const QString& keyAt(int position) const { return m_entries[static_cast<std::size_t>(position - 1)].key; }
    bool contains(const QString& key) const { return m_byKey.contains(key); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // False when no member has that key or position; the others keep their order.
    bool Remove(const QString& key)
    {
        T* member = Item(key);
        if (!member)
            return false;
        for (auto at = m_entries.begin(); at != m_entries.end(); ++at) {
            if (at->member.get() == member) {
                eraseAt(at);
                return true;
            }
        }
        return false;
    }
    bool Remove(int position)
    {
        if (position < 1 || position > Count())
            return false;
        eraseAt(m_entries.begin() + (position - 1));
        return true;
    }
    // Room for `count` members, so that a collection filled at once does not grow step by step.
    void reserve(int count)
    {
        m_entries.reserve(static_cast<std::size_t>(count));
        m_byKey.reserve(count);
    }
    void clear()
    {
        m_entries.clear();
        m_byKey.clear();
    }

    iterator begin() const { return iterator(m_entries.cbegin()); }
    iterator end() const { return iterator(m_entries.cend()); }

protected:
    // Adds `member` under `key`, or without a key when `key` is empty. A key already taken is
    // refused: the member is dropped and null comes back.
    T* insert(std::unique_ptr<T> member, const QString& key)
    {
        T* added = member.get();
        if (!key.isEmpty()) {
            // Found or made in one step: a party's seats and guests are added by the thousand.
            T*& slot = m_byKey[key];
            if (slot)
                return nullptr;
            slot = added;
        }
        m_entries.push_back({std::move(member), key});
        return added;
    }

private:
    void eraseAt(typename Entries::iterator at)
    {
        if (!at->key.isEmpty())
            m_byKey.remove(at->key);
        m_entries.erase(at);
    }

    Entries m_entries;
    QHash<QString, T*> m_byKey;
};

} // namespace seating
