#include <cmath>

#include "host/database/AcDbExtents.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VTLAxisEntity.h"

namespace {

enum BubbleShape { kCircleBubble = 0, kHexagonBubble = 1, kSquareBubble = 2 };
enum InsertionType { kLabelsAtFarEnds = 0, kLabelsAtNearEnds = 1, kLabelsAtBothEnds = 2 };
/// The bits of the label position mask; each insertion type reads two of them.
enum LabelBit { kNearEndBit = 1, kFarEndBit = 2, kFarStartBit = 4, kNearStartBit = 8 };
constexpr Adesk::UInt16 kColorByLayer = 256;
constexpr double kPi = 3.14159265358979323846;

void drawBubble(AcGiWorldDraw* mode, int shape, const AcGePoint3d& centre, double size, const AcGeVector3d& direction) {
    if (shape == kCircleBubble) {
        mode->geometry().circle(centre, size, AcGeVector3d::kZAxis);
    } else if (shape == kHexagonBubble) {
        AcGeVector3d u = direction.normal();
        AcGePoint3d corners[7];
        for (int i = 0; i < 6; ++i) {
            u.rotateBy(kPi / 3.0, AcGeVector3d::kZAxis);
            corners[i] = centre + u * size;
        }
        corners[6] = corners[0];
        mode->geometry().polyline(7, corners, nullptr, -1);
    } else if (shape == kSquareBubble) {
        const AcGeVector3d v = direction.normal();
        const AcGeVector3d w = v.perpVector();
        AcGePoint3d corners[5] = {centre + v * size + w * size,
                                  centre - v * size + w * size,
                                  centre - v * size - w * size,
                                  centre + v * size - w * size,
                                  {}};
        corners[4] = corners[0];
        mode->geometry().polyline(5, corners, nullptr, -1);
    }
}

/// An empty label has no extents and therefore no height to fit; it is left unscaled, and draws nothing.
void drawLabel(AcGiWorldDraw* mode, int insertionType, const AcGePoint3d& centre, double size, const CString& label,
               const AcGeVector3d& direction) {
    AcDbMText text;
    text.setLocation(centre);
    text.setAttachment(AcDbMText::kMiddleCenter);
    text.setNormal(AcGeVector3d::kZAxis);
    text.setContents(label);
    if (insertionType == kLabelsAtBothEnds) {
        text.setDirection(direction);
        text.setTextHeight(0.8 * size);
    } else {
        text.setDirection(AcGeVector3d::kXAxis);
        text.setTextHeight(1.0);
        AcDbExtents extents;
        if (text.getGeomExtents(extents) == Acad::eOk) {
            const double height = extents.maxPoint().y - extents.minPoint().y;
            if (height > 0.0) text.setTextHeight(0.9 * size / height);
        }
        text.setBackgroundFill(false);
        text.setUseBackgroundColor(false);
    }
    text.setLayer(mode->subEntityTraits().layerId());
    text.setColorIndex(kColorByLayer);
    text.worldDraw(mode);
}

}  // namespace

void VTLAxisEntity::DrawAxisLabel(AcGiWorldDraw* mode, const int& bubbleType, const int& labelPosition,
                                  const int& insertionType, const double& circleSize, const AcGePoint3d& endCentre,
                                  const AcGePoint3d& startCentre, const CString& label, const AcGeVector3d& direction) {
    bool atEnd = false, atStart = false;
    if (insertionType == kLabelsAtFarEnds) {
        atEnd = FindPositionLable(labelPosition, kFarEndBit);
        atStart = FindPositionLable(labelPosition, kFarStartBit);
    } else if (insertionType == kLabelsAtNearEnds) {
        atEnd = FindPositionLable(labelPosition, kNearEndBit);
        atStart = FindPositionLable(labelPosition, kNearStartBit);
    } else if (insertionType == kLabelsAtBothEnds) {
        atEnd = atStart = true;
    }
    if (atEnd) {
        drawBubble(mode, bubbleType, endCentre, circleSize, direction);
        drawLabel(mode, insertionType, endCentre, circleSize, label, direction);
    }
    if (atStart) {
        drawBubble(mode, bubbleType, startCentre, circleSize, direction);
        drawLabel(mode, insertionType, startCentre, circleSize, label, direction);
    }
}

Adesk::Boolean VTLAxisEntity::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    AcGePoint3d line[2] = {start_, end_};
    if (drawAnnotation_) {
        line[0] = extStart_;
        line[1] = extEnd_;
        const AcGeVector3d direction = extEnd_ - (extStart_ + (extEnd_ - extStart_) * 0.5);
        mode->subEntityTraits().setLayer(bubbleLayerId_);
        mode->subEntityTraits().setFillType(kAcGiFillNever);
        DrawAxisLabel(mode, bubbleType_, labelPosition_, insertionType_, circleSize_, endCentre_, startCentre_, label_,
                      direction);
    }
    mode->subEntityTraits().setLayer(layerId());
    mode->subEntityTraits().setColor(kColorByLayer);
    mode->geometry().polyline(2, line, nullptr, -1);
    return Adesk::kTrue;
}
