#include "joining/FramedBox.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"

namespace cope {

bool boxIn(const AcDb3dSolid& body, const AcGeMatrix3d& toOwn, FramedBox& box) {
    AcDb3dSolid moved(body);
    AcDbExtents extents;
    if (moved.transformBy(toOwn) != Acad::eOk || moved.getGeomExtents(extents) != Acad::eOk) return false;
    box = {toOwn, extents.minPoint(), extents.maxPoint()};
    return true;
}

FramedBox grownBy(const FramedBox& box, double by) {
    const AcGeVector3d outward(by, by, by);
    return {box.toOwn, box.low - outward, box.high + outward};
}

bool boxSolid(const FramedBox& box, AcDb3dSolid& solid) {
    const AcGeVector3d size = box.high - box.low;
    AcDbExtents made;
    if (solid.createBox(size.x, size.y, size.z) != Acad::eOk || solid.getGeomExtents(made) != Acad::eOk) return false;
    return solid.transformBy(box.toOwn.inverse() * AcGeMatrix3d::translation(box.low - made.minPoint())) == Acad::eOk;
}

namespace {

/// A box as the world sees it: its axes, its middle and its half sizes along the axes.
struct PlacedBox {
    std::array<AcGeVector3d, 3> axes;
    std::array<double, 3> half;
    AcGePoint3d middle;

    explicit PlacedBox(const FramedBox& box) {
        for (int i = 0; i < 3; ++i) {
            axes[i] = AcGeVector3d(box.toOwn(i, 0), box.toOwn(i, 1), box.toOwn(i, 2));
            half[i] = (box.high[i] - box.low[i]) / 2;
        }
        middle = box.toOwn.inverse() * (box.low + (box.high - box.low) / 2);
    }

    /// How far the box reaches either way from its middle along the unit axis.
    double reachAlong(const AcGeVector3d& axis) const {
        double reach = 0;
        for (int i = 0; i < 3; ++i) reach += half[i] * std::abs(axes[i].dotProduct(axis));
        return reach;
    }
};

/// Ten times the modeler's widest fuzz, and more far from the origin, where the boxes' corners round coarser.
double clearMargin(const FramedBox& one, const FramedBox& other) {
    double size = 1.0;
    for (const FramedBox* box : {&one, &other}) {
        for (int i = 0; i < 3; ++i) size = std::max({size, std::abs(box->low[i]), std::abs(box->high[i])});
    }
    return 1e-4 + 1e-10 * size;
}

/// Whether some axis parts the boxes by more than the margin, or every axis shows them sharing more than enough that
/// both boxes shrunk by the margin still meet: an axis of either, or one square to an axis of each, decides whether
/// two boxes meet. Shrinking a box by the margin brings it in by at most the margin times the root of 3 along any
/// axis, and two boxes so shrunk that meet share a ball of that radius.
BoxesMeet meetAlongAxes(const PlacedBox& one, const PlacedBox& other, double margin) {
    const AcGeVector3d between = other.middle - one.middle;
    const double deep = 2 * std::sqrt(3.0) * margin;
    bool overlap = true;
    const auto parts = [&](const AcGeVector3d& axis) {
        const double apart = std::abs(between.dotProduct(axis)) - one.reachAlong(axis) - other.reachAlong(axis);
        if (!(apart < -deep)) overlap = false;
        return apart > margin;
    };
    for (int i = 0; i < 3; ++i) {
        if (parts(one.axes[i]) || parts(other.axes[i])) return BoxesMeet::kApart;
    }
    for (const AcGeVector3d& first : one.axes) {
        for (const AcGeVector3d& second : other.axes) {
            const AcGeVector3d across = first.crossProduct(second);
            const double sine = across.length();
            // Parallel axes add nothing that the axes of the boxes do not show. Axes all but parallel give a
            // direction too rough to tell that the boxes meet, though it may still show them apart.
            if (sine <= 1e-12) continue;
            if (parts(across / sine)) return BoxesMeet::kApart;
            if (sine < 1e-6) overlap = false;
        }
    }
    return overlap ? BoxesMeet::kOverlap : BoxesMeet::kUnknown;
}

}  // namespace

BoxesMeet boxesMeet(const FramedBox& one, const FramedBox& other) {
    return meetAlongAxes(PlacedBox(one), PlacedBox(other), clearMargin(one, other));
}

}  // namespace cope
