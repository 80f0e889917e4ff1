/*
 * Turns a colour method and a stored number into one index and back, with two index values kept
 * for by-layer and by-block.
 */
#include "host/database/AcCmColor.h"

Adesk::UInt16 AcCmColor::colorIndex() const {
    switch (method_) {
        case kByLayer: return kIndexByLayer;
        case kByBlock: return kIndexByBlock;
        case kByACI: return index_;
    }
    return kIndexByLayer;
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index) {
    if (index > kIndexByLayer) return Acad::eInvalidInput;
    if (index == kIndexByLayer) {
        method_ = kByLayer;
    } else if (index == kIndexByBlock) {
        method_ = kByBlock;
    } else {
        method_ = kByACI;
        index_ = static_cast<Adesk::UInt8>(index);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setColorMethod(ColorMethod method) {
    if (method != kByLayer && method != kByBlock && method != kByACI) return Acad::eInvalidInput;
    // index_ stays as it was, so going back to kByACI brings the last stored number into use
    // again.
    method_ = method;
    return Acad::eOk;
}
