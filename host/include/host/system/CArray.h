#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "host/system/CArchive.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/Types.h"

/// A growable array of `TYPE`, elements passed in as `ARG_TYPE`. Indices are `INT_PTR`. `GetAt`, `ElementAt` and
/// `operator[]` need an index inside the array; `SetAt` outside it does nothing, and the other operations clip or
/// ignore what lies outside. `TYPE` must be default-constructible: new slots hold a value-initialised element.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject() { Copy(other); }
    CArray& operator=(const CArray& other) {
        if (this != &other) Copy(other);
        return *this;
    }
    ~CArray() override = default;

    INT_PTR GetSize() const { return size_; }
    INT_PTR GetCount() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }
    INT_PTR GetUpperBound() const { return size_ - 1; }

    /// Grows with value-initialised elements or cuts to `size` (a negative size empties the array); a `growBy` of
    /// 0 or more sets how many slots each later growth adds at least.
    void SetSize(INT_PTR size, INT_PTR growBy = -1) {
        if (growBy >= 0) growBy_ = growBy;
        size = std::max<INT_PTR>(size, 0);
        reserve(size);
        for (INT_PTR i = size; i < size_; ++i) data_[i] = TYPE();
        size_ = size;
    }
    void FreeExtra() { reallocate(size_); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR index) const { return data_[index]; }
    TYPE& GetAt(INT_PTR index) { return data_[index]; }
    TYPE& ElementAt(INT_PTR index) { return data_[index]; }
    const TYPE& operator[](INT_PTR index) const { return data_[index]; }
    TYPE& operator[](INT_PTR index) { return data_[index]; }
    void SetAt(INT_PTR index, ARG_TYPE element) {
        if (index >= 0 && index < size_) data_[index] = element;
    }
    /// Sets the element, growing the array first when `index` lies beyond its end; a negative index does nothing.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) {
        if (index < 0) return;
        const TYPE copy = element;  // `element` may live in this array
        if (index >= size_) SetSize(index + 1);
        data_[index] = copy;
    }
    const TYPE* GetData() const { return data_.get(); }
    TYPE* GetData() { return data_.get(); }

    /// Answers the index of the new element.
    INT_PTR Add(ARG_TYPE element) {
        SetAtGrow(size_, element);
        return size_ - 1;
    }
    /// Appends the elements of `other` (which may be this array); answers the index of the first.
    INT_PTR Append(const CArray& other) {
        const INT_PTR first = size_, count = other.size_;
        SetSize(first + count);
        for (INT_PTR i = 0; i < count; ++i) data_[first + i] = other.data_[i];
        return first;
    }
    void Copy(const CArray& other) {
        if (this == &other) return;
        SetSize(other.size_);
        std::copy(other.data_.get(), other.data_.get() + other.size_, data_.get());
    }
    /// Inserts `count` copies before `index`; beyond the end the array grows first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count <= 0) return;
        const TYPE copy = element;
        const INT_PTR oldSize = std::max(size_, index);
        SetSize(oldSize + count);
        std::move_backward(data_.get() + index, data_.get() + oldSize, data_.get() + oldSize + count);
        std::fill(data_.get() + index, data_.get() + index + count, copy);
    }
    /// Removes up to `count` elements from `index`; nothing outside the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || index >= size_ || count <= 0) return;
        const INT_PTR end = std::min(size_, index + count);
        std::move(data_.get() + end, data_.get() + size_, data_.get() + index);
        SetSize(size_ - (end - index));
    }

    /// The element count, then each element: texts as the archive writes them, a `bool` as one byte, anything else as
    /// its bytes.
    void Serialize(CArchive& archive) override {
        if (archive.IsStoring()) {
            archive.WriteCount(static_cast<DWORD_PTR>(size_));
            for (INT_PTR i = 0; i < size_; ++i) storeElement(archive, data_[i]);
            return;
        }
        const DWORD_PTR count = archive.ReadCount();
        CArray loaded;
        for (DWORD_PTR i = 0; i < count && !archive.HasFailed(); ++i) {
            TYPE element{};
            if (loadElement(archive, element)) loaded.Add(element);
        }
        if (!archive.HasFailed()) Copy(loaded);
    }

private:
    static void storeElement(CArchive& archive, const TYPE& element) {
        if constexpr (std::is_same_v<TYPE, CString>) {
            archive << element;
        } else if constexpr (std::is_same_v<TYPE, bool>) {
            archive << static_cast<BYTE>(element ? 1 : 0);
        } else {
            static_assert(std::is_trivially_copyable_v<TYPE>, "archived elements are texts or plain values");
            archive.Write(&element, sizeof(TYPE));
        }
    }
    static bool loadElement(CArchive& archive, TYPE& element) {
        if constexpr (std::is_same_v<TYPE, CString>) {
            return archive.ReadString(element);
        } else if constexpr (std::is_same_v<TYPE, bool>) {
            BYTE stored = 0;
            if (archive.Read(&stored, 1) != 1) return false;
            element = stored != 0;
            return true;
        } else {
            return archive.Read(&element, sizeof(TYPE)) == sizeof(TYPE);
        }
    }

    void reserve(INT_PTR size) {
        if (size <= capacity_) return;
        const INT_PTR step = growBy_ > 0 ? growBy_ : std::clamp<INT_PTR>(size_ / 8, 4, 1024);
        reallocate(std::max(size, capacity_ + step));
    }
    void reallocate(INT_PTR capacity) {
        std::unique_ptr<TYPE[]> data(capacity > 0 ? new TYPE[static_cast<std::size_t>(capacity)]() : nullptr);
        std::move(data_.get(), data_.get() + std::min(size_, capacity), data.get());
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<TYPE[]> data_;
    INT_PTR size_ = 0;
    INT_PTR capacity_ = 0;
    INT_PTR growBy_ = 0;
};
