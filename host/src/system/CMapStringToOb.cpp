#include "host/system/CMapStringToOb.h"

#include <functional>

IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)

namespace {

constexpr UINT kDefaultHashSize = 17;

}  // namespace

struct CMapStringToOb::Entry {
    CString key;
    CObject* value = nullptr;
    std::size_t bucket = 0;
    std::unique_ptr<Entry> next;
};

CMapStringToOb::CMapStringToOb() = default;

CMapStringToOb::~CMapStringToOb() {
    RemoveAll();
}

std::size_t CMapStringToOb::bucketOf(const CString& key) const {
    return std::hash<std::wstring>{}(key.str()) % buckets_.size();
}

void CMapStringToOb::InitHashTable(UINT hashSize, BOOL /*allocateNow*/) {
    if (hashSize == 0) return;
    std::vector<std::unique_ptr<Entry>> old = std::move(buckets_);
    buckets_.clear();
    buckets_.resize(hashSize);
    for (std::unique_ptr<Entry>& chain : old) {
        while (chain) {
            std::unique_ptr<Entry> entry = std::move(chain);
            chain = std::move(entry->next);
            entry->bucket = bucketOf(entry->key);
            entry->next = std::move(buckets_[entry->bucket]);
            buckets_[entry->bucket] = std::move(entry);
        }
    }
}

CMapStringToOb::Entry* CMapStringToOb::find(const CString& key) const {
    if (buckets_.empty()) return nullptr;
    for (Entry* entry = buckets_[bucketOf(key)].get(); entry; entry = entry->next.get()) {
        if (entry->key == key) return entry;
    }
    return nullptr;
}

BOOL CMapStringToOb::Lookup(LPCTSTR key, CObject*& value) const {
    return Lookup(CString(key), value);
}

BOOL CMapStringToOb::Lookup(const CString& key, CObject*& value) const {
    const Entry* entry = find(key);
    if (!entry) return FALSE;
    value = entry->value;
    return TRUE;
}

CObject*& CMapStringToOb::operator[](const CString& key) {
    if (Entry* entry = find(key)) return entry->value;
    if (buckets_.empty()) InitHashTable(kDefaultHashSize);
    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->bucket = bucketOf(key);
    entry->next = std::move(buckets_[entry->bucket]);
    buckets_[entry->bucket] = std::move(entry);
    ++count_;
    return buckets_[bucketOf(key)]->value;
}

BOOL CMapStringToOb::RemoveKey(const CString& key) {
    if (buckets_.empty()) return FALSE;
    for (std::unique_ptr<Entry>* link = &buckets_[bucketOf(key)]; *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            std::unique_ptr<Entry> removed = std::move(*link);
            *link = std::move(removed->next);
            --count_;
            return TRUE;
        }
    }
    return FALSE;
}

void CMapStringToOb::RemoveAll() {
    // Chains are unlinked one entry at a time so that a long chain does not recurse.
    for (std::unique_ptr<Entry>& chain : buckets_) {
        while (chain) chain = std::move(chain->next);
    }
    count_ = 0;
}

CMapStringToOb::Entry* CMapStringToOb::firstFrom(std::size_t bucket) const {
    for (; bucket < buckets_.size(); ++bucket) {
        if (buckets_[bucket]) return buckets_[bucket].get();
    }
    return nullptr;
}

POSITION CMapStringToOb::GetStartPosition() const {
    return reinterpret_cast<POSITION>(firstFrom(0));
}

void CMapStringToOb::GetNextAssoc(POSITION& position, CString& key, CObject*& value) const {
    const Entry* entry = reinterpret_cast<const Entry*>(position);
    if (!entry) return;
    key = entry->key;
    value = entry->value;
    Entry* next = entry->next ? entry->next.get() : firstFrom(entry->bucket + 1);
    position = reinterpret_cast<POSITION>(next);
}
