#include <cmath>

#include "host/curves/AcDbCurve.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kFullTurn = 6.283185307179586;
// Rounding of a few rotations, far below any drawing tolerance.
constexpr double kFrameTolerance = 1e-9;

struct Frame {
    AcGeVector3d direction, vertical;
};

/// The frame rule for the normal, rotation and mirror flag.
Frame frameFor(const AcGeVector3d& normal, double rotation, bool mirror) {
    AcGeVector3d d = -normal.perpVector();
    if (mirror) d = -d;
    d.rotateBy(rotation, normal);
    AcGeVector3d v = d.crossProduct(normal);
    if (mirror) v = -v;
    return {d, v};
}

bool sameUnit(const AcGeVector3d& a, const AcGeVector3d& b) {
    return (a.normal() - b.normal()).length() <= kFrameTolerance;
}

}  // namespace

void SteelComponentData::transformBy(const AcGeMatrix3d& transform) {
    DataTransformBy(transform);
    if (path_extrude != nullptr) path_extrude->transformBy(transform);
    insertion_point.transformBy(transform);
    // Scaling moves the frame but must not stretch it.
    normal = AcGeVector3d(normal).transformBy(transform).normal();
    const AcGeVector3d movedDirection = AcGeVector3d(direction).transformBy(transform).normal();
    const AcGeVector3d movedVertical = AcGeVector3d(vertical).transformBy(transform).normal();
    direction = movedDirection;
    vertical = movedVertical;

    const AcGeTol& tol = DbxUtils::m_tol;
    const Frame ruled = frameFor(normal, rotate_angle, is_mirror);
    const double turn = ruled.direction.angleTo(direction, normal);
    if (ruled.direction.isParallelTo(direction, tol) && !ruled.direction.isCodirectionalTo(direction, tol) &&
        ruled.vertical.isCodirectionalTo(vertical, tol)) {
        is_mirror = !is_mirror;
    } else if (ruled.direction.isPerpendicularTo(direction, tol) && ruled.vertical.isPerpendicularTo(vertical, tol) &&
               !ruled.vertical.crossProduct(ruled.direction).isCodirectionalTo(normal)) {
        is_mirror = !is_mirror;
        CalculatedVectorForComponent();
        rotate_angle = rotate_angle - turn - kFullTurn;
    } else if (ruled.direction.isCodirectionalTo(direction, tol) && ruled.vertical.isParallelTo(vertical, tol) &&
               !ruled.vertical.isCodirectionalTo(vertical, tol)) {
        is_mirror = !is_mirror;
        CalculatedVectorForComponent();
        rotate_angle = kFullTurn - rotate_angle;
    } else {
        rotate_angle += turn;
    }
    CalculatedVectorForComponent();

    // When the rules above do not reproduce the moved frame, the section would change: take the handedness and the
    // turn from the moved frame itself.
    if (!sameUnit(direction, movedDirection) || !sameUnit(vertical, movedVertical)) {
        is_mirror = movedDirection.crossProduct(movedVertical).dotProduct(normal) > 0.0;
        AcGeVector3d start = -normal.perpVector();
        if (is_mirror) start = -start;
        rotate_angle = start.angleTo(movedDirection, normal);
        CalculatedVectorForComponent();
    }
    transformTypeData(transform);
}
