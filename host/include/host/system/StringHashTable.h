#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/system/CString.h"
#include "host/system/Types.h"

namespace host {

/// The chained hash table behind the class library's maps from texts. Keys are compared exactly, letter case and
/// NULs included. It has no buckets (hash size 0) until `initHashTable` or the first insertion, which makes 17. A
/// position is the address of an entry and stays valid until that entry is removed.
template <class Value>
class StringHashTable {
public:
    static constexpr unsigned kDefaultHashSize = 17;

    INT_PTR count() const { return count_; }
    UINT hashSize() const { return static_cast<UINT>(buckets_.size()); }

    /// Sets the number of buckets (0 is ignored), keeping every entry.
    void initHashTable(UINT hashSize) {
        if (hashSize == 0) return;
        std::vector<std::unique_ptr<Entry>> old = std::move(buckets_);
        buckets_.clear();
        buckets_.resize(hashSize);
        for (std::unique_ptr<Entry>& chain : old) {
            while (chain) {
                std::unique_ptr<Entry> entry = std::move(chain);
                chain = std::move(entry->next);
                link(std::move(entry));
            }
        }
    }

    const Value* find(const CString& key) const {
        const Entry* entry = findEntry(key);
        return entry ? &entry->value : nullptr;
    }

    /// The value slot of the key, made with a value-initialised value when the key is new.
    Value& at(const CString& key) {
        if (Entry* entry = findEntry(key)) return entry->value;
        if (buckets_.empty()) initHashTable(kDefaultHashSize);
        auto entry = std::make_unique<Entry>();
        entry->key = key;
        Entry& made = link(std::move(entry));
        ++count_;
        return made.value;
    }

    bool remove(const CString& key) {
        if (buckets_.empty()) return false;
        for (std::unique_ptr<Entry>* slot = &buckets_[bucketOf(key)]; *slot; slot = &(*slot)->next) {
            if ((*slot)->key == key) {
                std::unique_ptr<Entry> removed = std::move(*slot);
                *slot = std::move(removed->next);
                --count_;
                return true;
            }
        }
        return false;
    }

    void clear() {
        // Chains are unlinked one entry at a time so that a long chain does not recurse.
        for (std::unique_ptr<Entry>& chain : buckets_) {
            while (chain) chain = std::move(chain->next);
        }
        count_ = 0;
    }

    POSITION start() const { return toPosition(firstFrom(0)); }

    /// Hands out the entry at `position` and moves it to the next entry, or to null after the last.
    void next(POSITION& position, CString& key, Value& value) const {
        const Entry* entry = fromPosition(position);
        if (!entry) return;
        key = entry->key;
        value = entry->value;
        position = toPosition(entry->next ? entry->next.get() : firstFrom(entry->bucket + 1));
    }

    ~StringHashTable() { clear(); }
    StringHashTable() = default;
    StringHashTable(const StringHashTable&) = delete;
    StringHashTable& operator=(const StringHashTable&) = delete;

private:
    struct Entry {
        CString key;
        Value value{};
        std::size_t bucket = 0;
        std::unique_ptr<Entry> next;
    };

    static POSITION toPosition(const Entry* entry) { return reinterpret_cast<POSITION>(const_cast<Entry*>(entry)); }
    static const Entry* fromPosition(POSITION position) { return reinterpret_cast<const Entry*>(position); }

    std::size_t bucketOf(const CString& key) const { return std::hash<std::wstring>{}(key.str()) % buckets_.size(); }

    Entry& link(std::unique_ptr<Entry> entry) {
        entry->bucket = bucketOf(entry->key);
        std::unique_ptr<Entry>& head = buckets_[entry->bucket];
        entry->next = std::move(head);
        head = std::move(entry);
        return *head;
    }

    Entry* findEntry(const CString& key) const {
        if (buckets_.empty()) return nullptr;
        for (Entry* entry = buckets_[bucketOf(key)].get(); entry; entry = entry->next.get()) {
            if (entry->key == key) return entry;
        }
        return nullptr;
    }

    const Entry* firstFrom(std::size_t bucket) const {
        for (; bucket < buckets_.size(); ++bucket) {
            if (buckets_[bucket]) return buckets_[bucket].get();
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Entry>> buckets_;
    INT_PTR count_ = 0;
};

}  // namespace host
