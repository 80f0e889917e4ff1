/*
 * Wraps a std::vector in the host's array interface, with `int` in place of the vector's unsigned
 * sizes. The calls that change the array as a whole answer the array itself, so they can be
 * chained. Growth, insertion and removal follow the vector's rules: they can invalidate iterators,
 * references and the pointer from asArrayPtr.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

/// The host's growable array. Lengths and indices are `int`; an index must lie inside the array.
template <class T>
class AcArray {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    AcArray() = default;
    AcArray(std::initializer_list<T> items) : items_(items) {}

    int length() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    bool isValid(int index) const { return index >= 0 && index < length(); }

    // The index is not checked; isValid tells beforehand whether it may be used. first() and
    // last() likewise need at least one item.
    T& operator[](int index) { return items_[index]; }
    const T& operator[](int index) const { return items_[index]; }
    T& first() { return items_.front(); }
    const T& first() const { return items_.front(); }
    T& last() { return items_.back(); }
    const T& last() const { return items_.back(); }
    T* asArrayPtr() { return items_.data(); }
    const T* asArrayPtr() const { return items_.data(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    /// Answers the index of the new item.
    int append(const T& item) {
        items_.push_back(item);
        return length() - 1;
    }
    AcArray& append(const AcArray& other) {
        // The count is fixed before the loop: an array of 3 appended to itself ends with 6 items,
        // whereas a length read anew in each round would keep growing.
        const int count = other.length();  // `other` may be this array
        for (int i = 0; i < count; ++i) items_.push_back(other[i]);
        return *this;
    }
    // The index may equal length(), which puts the item at the end.
    AcArray& insertAt(int index, const T& item) {
        items_.insert(begin() + index, item);
        return *this;
    }

    AcArray& removeAt(int index) {
        items_.erase(begin() + index);
        return *this;
    }
    AcArray& removeFirst() { return removeAt(0); }
    // Needs a non-empty array, as does removeFirst: with no items the index would be -1.
    AcArray& removeLast() { return removeAt(length() - 1); }
    AcArray& removeAll() { return setLogicalLength(0); }
    /// Removes the first occurrence; false when there is none.
    bool remove(const T& item) {
        const int index = find(item);
        if (index >= 0) removeAt(index);
        return index >= 0;
    }
    // Shrinking drops items from the end; growing adds default-valued ones, so T needs a default
    // constructor, for removeAll as well.
    AcArray& setLogicalLength(int length) {
        items_.resize(length);
        return *this;
    }

    AcArray& reverse() {
        std::reverse(begin(), end());
        return *this;
    }
    AcArray& swap(int first, int second) {
        std::swap(items_[first], items_[second]);
        return *this;
    }

    /// The index of the first occurrence, or -1.
    int find(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool contains(const T& item) const { return find(item) >= 0; }

    bool operator==(const AcArray& other) const { return items_ == other.items_; }

private:
    std::vector<T> items_;
};

using AcDbVoidPtrArray = AcArray<void*>;
using AcDbIntArray = AcArray<int>;
using AcGeIntArray = AcArray<int>;
using AcGeDoubleArray = AcArray<double>;
