#pragma once

#include "host/system/CArray.h"
#include "vantrel/Export.h"

/// An array of flags. Copies carry the elements.
class VANTREL_API zorvBoolArray : public CArray<bool, bool> {
public:
    zorvBoolArray() = default;
    zorvBoolArray(const zorvBoolArray& other) = default;
    zorvBoolArray& operator=(const zorvBoolArray& other) = default;
    ~zorvBoolArray() override = default;

    /// Equal counts and equal elements index by index.
    bool operator==(const zorvBoolArray& other) const;
    bool operator!=(const zorvBoolArray& other) const { return !(*this == other); }
};
