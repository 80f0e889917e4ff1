#pragma once

#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/Export.h"

/// An entity's colour: one of the 255 indexed colours, or "by layer" (index 256) or "by block" (index 0).
class HOST_API AcCmColor {
public:
    enum ColorMethod : Adesk::UInt8 {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByACI = 0xC3,
    };
    static constexpr Adesk::UInt16 kIndexByBlock = 0;
    static constexpr Adesk::UInt16 kIndexByLayer = 256;

    AcCmColor() = default;

    ColorMethod colorMethod() const { return method_; }
    /// 256 by layer, 0 by block, else the indexed colour.
    Adesk::UInt16 colorIndex() const;
    /// Takes 0 to 256; any other index is `eInvalidInput` and leaves the colour.
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setColorMethod(ColorMethod method);

    bool isByLayer() const { return method_ == kByLayer; }
    bool isByBlock() const { return method_ == kByBlock; }
    bool isByACI() const { return method_ == kByACI; }

    bool operator==(const AcCmColor& other) const { return colorIndex() == other.colorIndex(); }
    bool operator!=(const AcCmColor& other) const { return !(*this == other); }

private:
    ColorMethod method_ = kByLayer;
    Adesk::UInt8 index_ = 7;
};
