#pragma once

#include <memory>
#include <vector>

#include "host/Export.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"

/// A hash table from texts to object pointers; keys are compared exactly, letter case and NULs included. The map
/// never owns the objects. A new map has no table (hash size 0) until `InitHashTable` or the first insertion, which
/// makes one of 17 buckets. A position stays valid until its entry is removed.
class HOST_API CMapStringToOb : public CObject {
    DECLARE_DYNAMIC(CMapStringToOb)

public:
    CMapStringToOb();
    ~CMapStringToOb() override;
    CMapStringToOb(const CMapStringToOb&) = delete;
    CMapStringToOb& operator=(const CMapStringToOb&) = delete;

    INT_PTR GetCount() const { return count_; }
    INT_PTR GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    UINT GetHashTableSize() const { return static_cast<UINT>(buckets_.size()); }
    /// Sets the number of buckets (0 is ignored); entries already held are kept. `allocateNow` is accepted for
    /// the system's signature: the table is always made at once.
    void InitHashTable(UINT hashSize, BOOL allocateNow = TRUE);

    /// True, with the value, when the key is held; `value` is untouched otherwise.
    BOOL Lookup(LPCTSTR key, CObject*& value) const;
    BOOL Lookup(const CString& key, CObject*& value) const;
    /// The value slot of the key, made (holding null) when the key is new.
    CObject*& operator[](const CString& key);
    void SetAt(const CString& key, CObject* value) { (*this)[key] = value; }
    /// True when the key was held. The object is not deleted.
    BOOL RemoveKey(const CString& key);
    void RemoveAll();

    /// The first entry, or null for an empty map. `GetNextAssoc` gives the entry at `position` and moves it on,
    /// to null after the last entry.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, CString& key, CObject*& value) const;

private:
    struct Entry;
    Entry* find(const CString& key) const;
    std::size_t bucketOf(const CString& key) const;
    Entry* firstFrom(std::size_t bucket) const;

    std::vector<std::unique_ptr<Entry>> buckets_;  // each bucket is a chain of entries
    INT_PTR count_ = 0;
};
