#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "host/database/AcDbRecordingFiler.h"

// Records written out by hand, item by item.
namespace records {

using Item = AcDbFilerItem;
using Items = std::vector<AcDbFilerItem>;

inline Item text(const wchar_t* value) {
    return Item::string(value);
}
inline Item int32(Adesk::Int32 value) {
    return Item::int32(value);
}
inline Item real(double value) {
    return Item::real(value);
}
inline Item boolean(bool value) {
    return Item::boolean(value);
}
inline Item point(double x, double y, double z) {
    return Item::point3d(x, y, z);
}
inline Item point2d(double x, double y) {
    return Item::point2d(x, y);
}
inline Item vector(double x, double y, double z) {
    return Item::vector3d(x, y, z);
}
inline Item softId(const AcDbObjectId& id) {
    return Item::id(Item::kSoftPointerId, id);
}

inline Items operator+(Items left, const Items& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

/// A filer holding the items, ready to be read from the start.
inline void fill(AcDbRecordingFiler& filer, const Items& items) {
    filer.clear();
    for (const Item& item : items) filer.append(item);
}

}  // namespace records

/// An item as its text, so that a mismatch shows which item differs.
inline void PrintTo(const AcDbFilerItem& item, std::ostream* out) {
    *out << testing::PrintToString(item.text());
}
