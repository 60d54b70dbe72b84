#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

// One report selection criterion: a field, an operator, a value and the value's data type code
// (the report catalogue's codes: 3 list id, 7 date, 10 quoted text, 11 yes/no, 131 number).
// A QObject* held in `Value` is a reference shared with the caller; any other value is a copy.
class CCriteria {
public:
    QString strField;
    QString strOperation;
    QVariant Value;
    qint16 DataType = 0;
};

// The collection's own errors: a key already present, or a position or key not present.
class CriteriaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An ordered collection of criteria, each optionally under a key (keys compare without regard
// to case). Positions are 1-based.
class CCriterias {
public:
    // Appends a new criterion under `sKey` (none when empty). A key already present throws
    // CriteriaError and adds nothing.
    std::shared_ptr<CCriteria> Add(const QString& strField, const QString& strOperation, const QVariant& Value,
                                   qint16 DataType, const QString& sKey = {});
    // Throws CriteriaError for a position out of range or a key not present.
    std::shared_ptr<CCriteria> Item(int position) const;
    std::shared_ptr<CCriteria> Item(const QString& key) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    void Remove(int position);
    void Remove(const QString& key);
    // The filter clause of the criteria: always empty, the catalogue builds its own.
    QString CreateWhere() const { return {}; }

    // Walks the criteria in collection order, so a range-for loop visits each one.
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    std::size_t indexOf(int position) const;
    std::size_t indexOf(const QString& key) const;

    std::vector<std::shared_ptr<CCriteria>> m_items;
    std::vector<QString> m_keys; // beside m_items; empty for a criterion without a key
};
