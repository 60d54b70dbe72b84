/*
 * Keeps two parallel vectors, the criteria and their keys, which every change touches at the same
 * index. Add checks the key before appending to both vectors, and Item and Remove turn a 1-based
 * position or a key into an index through indexOf, which throws CriteriaError when there is none.
 */
#include "platform/CCriterias.h"

std::shared_ptr<CCriteria> CCriterias::Add(const QString& strField, const QString& strOperation, const QVariant& Value,
                                           qint16 DataType, const QString& sKey)
{
    if (!sKey.isEmpty()) {
        for (const QString& key : m_keys)
            if (key.compare(sKey, Qt::CaseInsensitive) == 0)
                throw CriteriaError("This key is already associated with an element of this collection");
    }
    auto criterion = std::make_shared<CCriteria>();
    criterion->strField = strField;
    criterion->strOperation = strOperation;
    criterion->Value = Value;
    criterion->DataType = DataType;
    m_items.push_back(criterion);
    m_keys.push_back(sKey);
    return criterion;
}

std::size_t CCriterias::indexOf(int position) const
{
    // Three criteria accept positions 1 to 3, which give indexes 0 to 2. An empty collection
    // refuses every position.
    if (position < 1 || position > Count())
        throw CriteriaError("Invalid procedure call or argument");
    return static_cast<std::size_t>(position - 1);
}

std::size_t CCriterias::indexOf(const QString& key) const
{
    // An empty key never matches, even though criteria added without a key store an empty string.
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (!key.isEmpty() && m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    throw CriteriaError("Invalid procedure call or argument");
}

std::shared_ptr<CCriteria> CCriterias::Item(int position) const { return m_items[indexOf(position)]; }

std::shared_ptr<CCriteria> CCriterias::Item(const QString& key) const { return m_items[indexOf(key)]; }

void CCriterias::Remove(int position)
{
    const auto index = static_cast<std::ptrdiff_t>(indexOf(position));
    m_items.erase(m_items.begin() + index);
    m_keys.erase(m_keys.begin() + index);
}

void CCriterias::Remove(const QString& key)
{
    const auto index = static_cast<std::ptrdiff_t>(indexOf(key));
    m_items.erase(m_items.begin() + index);
    m_keys.erase(m_keys.begin() + index);
}
