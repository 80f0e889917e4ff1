#pragma once

#include <string>
#include <vector>

#include "host/database/AcDbObject.h"
#include "host/database/AcDbObjectId.h"

class AcDbDictionaryIterator;

/// Objects by key, which the dictionary owns. Keys are compared exactly, letter case included, and kept in the
/// order they were set; an entry whose object was erased is passed over. A key is not empty.
class HOST_API AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);

    /// `eKeyNotFound` when no live entry has the key, `eInvalidInput` for a null key; `id` is left alone then.
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObjectId& id) const;
    /// Opens the object of the key; `object` is null on failure.
    Acad::ErrorStatus getAt(const ACHAR* key, AcDbObject*& object, AcDb::OpenMode mode) const;
    bool has(const ACHAR* key) const;
    bool has(AcDbObjectId id) const;
    /// The key of the object; `eKeyNotFound` when the object is not in the dictionary.
    Acad::ErrorStatus nameAt(AcDbObjectId id, std::wstring& key) const;
    int numEntries() const;

    /// Puts the object under the key, adding it to the dictionary's database when it is new there; the object that
    /// held the key before is erased. The dictionary must be in a database and open for write. The object stays
    /// open for the caller to close and belongs to the database once set; on failure it stays the caller's.
    Acad::ErrorStatus setAt(const ACHAR* key, AcDbObject* object, AcDbObjectId& id);
    /// Takes the entry out without erasing its object, which is left without an owner; `eKeyNotFound` when there
    /// is none.
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& id);

    /// A new iterator over the live entries as they stand now; the caller deletes it.
    AcDbDictionaryIterator* newIterator() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    struct Entry {
        std::wstring key;
        AcDbObjectId id;
    };

private:
    friend class AcDbDatabase;
    friend class AcDbLayout;
    const Entry* find(const ACHAR* key) const;
    /// Gives the entry of the object a new key; `eDuplicateKey` when another live entry holds it.
    Acad::ErrorStatus renameEntry(AcDbObjectId id, const ACHAR* key);

    std::vector<Entry> entries_;
};

class HOST_API AcDbDictionaryIterator {
public:
    explicit AcDbDictionaryIterator(std::vector<AcDbDictionary::Entry> entries);

    bool done() const;
    bool next();
    const ACHAR* name() const;
    AcDbObjectId objectId() const;
    Acad::ErrorStatus getObject(AcDbObject*& object, AcDb::OpenMode mode) const;

private:
    std::vector<AcDbDictionary::Entry> entries_;
    std::size_t index_ = 0;
};
