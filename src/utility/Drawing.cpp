#include <numbers>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "utility/Internal.h"
#include "vantrel/entities/VTLAxisEntity.h"

namespace {

constexpr Adesk::UInt16 kByLayer = 256;

enum class BubbleShape { kCircle = 0, kHexagon = 1, kSquare = 2 };

struct AxisEnds {
    bool first;
    bool second;
};

AxisEnds markedEnds(int flags, int mode) {
    if (mode == 0) return {zorvUtils::FindPositionLable(flags, 2), zorvUtils::FindPositionLable(flags, 4)};
    if (mode == 1) return {zorvUtils::FindPositionLable(flags, 1), zorvUtils::FindPositionLable(flags, 8)};
    return {mode == 2, mode == 2};
}

AcGePoint3dArray hexagon(const AcGePoint3d& end, const AcGeVector3d& direction, double size) {
    AcGePoint3dArray points;
    AcGeVector3d turned = direction.normal();
    for (int i = 0; i < 6; ++i) {
        turned.rotateBy(std::numbers::pi / 3, AcGeVector3d::kZAxis);
        points.append(end + turned * size);
    }
    points.append(points.first());
    return points;
}

AcGePoint3dArray square(const AcGePoint3d& end, const AcGeVector3d& direction, double size) {
    const AcGeVector3d d = direction.normal() * size, n = direction.normal().perpVector().normal() * size;
    return {end + d + n, end - d + n, end - d - n, end + d - n, end + d + n};
}

void drawOutline(AcGiWorldDraw* draw, const AcGePoint3dArray& points) {
    draw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr(), nullptr, -1);
}

void drawBubbles(AcGiWorldDraw* draw, int shape, const AxisEnds& ends, double size, const AcGePoint3d& p1,
                 const AcGePoint3d& p2, const AcGeVector3d& direction) {
    switch (static_cast<BubbleShape>(shape)) {
        case BubbleShape::kCircle:
            if (ends.first) draw->geometry().circle(p1, size, AcGeVector3d::kZAxis);
            if (ends.second) draw->geometry().circle(p2, size, AcGeVector3d::kZAxis);
            return;
        case BubbleShape::kHexagon:
            if (ends.second) drawOutline(draw, hexagon(p2, direction, size));
            if (ends.first) drawOutline(draw, hexagon(p1, direction, size));
            return;
        case BubbleShape::kSquare:
            if (ends.second) drawOutline(draw, square(p2, direction, size));
            if (ends.first) drawOutline(draw, square(p1, direction, size));
            return;
    }
}

AcDbMText label(const AcGePoint3d& end, const CString& text, const AcGeVector3d& direction) {
    AcDbMText mtext;
    mtext.setLocation(end);
    mtext.setAttachment(AcDbMText::kMiddleCenter);
    mtext.setDirection(direction);
    mtext.setNormal(AcGeVector3d::kZAxis);
    mtext.setContents(text);
    return mtext;
}

/// Fits the label so that its height is nine tenths of the bubble size; a label without height keeps 1.0.
void drawFittedLabel(AcGiWorldDraw* draw, const AcGePoint3d& end, const CString& text, const AcGeVector3d& direction,
                     double size) {
    AcDbMText mtext = label(end, text, direction);
    mtext.setTextHeight(1.0);
    AcDbExtents extents;
    if (mtext.getGeomExtents(extents) == Acad::eOk) {
        const double height = extents.maxPoint().y - extents.minPoint().y;
        if (height > 0) mtext.setTextHeight(0.9 * size / height);
    }
    mtext.setLayer(draw->subEntityTraits().layerId());
    mtext.setBackgroundFill(false);
    mtext.setUseBackgroundColor(false);
    mtext.setColorIndex(kByLayer);
    draw->geometry().draw(&mtext);
}

void drawLabels(AcGiWorldDraw* draw, const AxisEnds& ends, int mode, double size, const AcGePoint3d& p1,
                const AcGePoint3d& p2, const CString& text, const AcGeVector3d& direction) {
    if (mode == 0 || mode == 1) {
        if (ends.first) drawFittedLabel(draw, p1, text, direction, size);
        if (ends.second) drawFittedLabel(draw, p2, text, direction, size);
        return;
    }
    if (mode != 2) return;
    AcDbMText first = label(p1, text, direction);
    first.setTextHeight(0.8 * size);
    first.setLayer(draw->subEntityTraits().layerId());
    first.setColorIndex(kByLayer);
    draw->geometry().draw(&first);
    AcDbMText second = label(p2, text, direction);
    second.setTextHeight(0.8 * size);
    draw->geometry().draw(&second);
}

}  // namespace

void zorvUtils::DrawAcGiText(AcGiWorldDraw* draw, const AcGePoint3d& position, const CString& text,
                             const AcGeVector3d& normal, const AcGeVector3d& direction) {
    if (draw == nullptr) return;
    AcDbMText mtext;
    mtext.setTextStyle(GetTextStyleIdFromName(L"STANDARD"));
    mtext.setLocation(position);
    mtext.setAttachment(AcDbMText::kMiddleCenter);
    mtext.setNormal(normal);
    mtext.setDirection(direction);
    mtext.setContents(text);
    draw->geometry().draw(&mtext);
}

void zorvUtils::DrawAxisCircle(AcGiWorldDraw* draw, const int& shape, const int& flags, const int& mode,
                               const double& size, const AcGePoint3d& p1, const AcGePoint3d& p2, const CString& text,
                               const AcGeVector3d& direction) {
    if (draw == nullptr) return;
    const AxisEnds ends = markedEnds(flags, mode);
    drawBubbles(draw, shape, ends, size, p1, p2, direction);
    drawLabels(draw, ends, mode, size, p1, p2, text, direction);
}

double zorvUtils::GetAxisElevation(const AcDbObject* object) {
    if (object == nullptr) return 0.0;
    const AcDbObjectPointer<VTLAxisEntity> axis(object->objectId(), AcDb::kForRead);
    return axis ? axis->GetElevation() : 0.0;
}
