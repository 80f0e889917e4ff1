#pragma once

#include "host/database/AcDbEntity.h"
#include "host/graphics/AcGiWorldDraw.h"

/// Puts an annotation entity's own colour, layer, linetype and lineweight in force while it draws, and the traits
/// that were in force back afterwards, so that a temporary text or leader drawn by its owner shows as it was set up.
/// A null layer or linetype id leaves the one in force.
class OwnTraits {
public:
    OwnTraits(const AcDbEntity& entity, AcGiSubEntityTraits& traits)
        : traits_(traits),
          color_(traits.color()),
          hasTrueColor_(traits.hasTrueColor()),
          trueColor_(traits.trueColor()),
          layer_(traits.layerId()),
          lineType_(traits.lineTypeId()),
          lineWeight_(traits.lineWeight()),
          fillType_(traits.fillType()) {
        traits.setColor(entity.colorIndex());
        if (!entity.layerId().isNull()) traits.setLayer(entity.layerId());
        if (!entity.linetypeId().isNull()) traits.setLineType(entity.linetypeId());
        traits.setLineWeight(entity.lineWeight());
    }
    ~OwnTraits() {
        traits_.setColor(color_);
        if (hasTrueColor_) traits_.setTrueColor(trueColor_);
        traits_.setLayer(layer_);
        traits_.setLineType(lineType_);
        traits_.setLineWeight(lineWeight_);
        traits_.setFillType(fillType_);
    }
    OwnTraits(const OwnTraits&) = delete;
    OwnTraits& operator=(const OwnTraits&) = delete;

private:
    AcGiSubEntityTraits& traits_;
    Adesk::UInt16 color_;
    bool hasTrueColor_;
    AcGiTrueColor trueColor_;
    AcDbObjectId layer_;
    AcDbObjectId lineType_;
    AcDb::LineWeight lineWeight_;
    AcGiFillType fillType_;
};
