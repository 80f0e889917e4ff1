#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

namespace textlayout {

/// The fixed font: a character is as wide as the text is tall, times the width factor.
inline double lineWidth(std::size_t characters, double height, double widthFactor) {
    return static_cast<double>(characters) * height * widthFactor;
}

/// The in-plane direction at the rotation, measured about the normal from the plane's own x axis.
inline AcGeVector3d directionAt(const AcGeVector3d& normal, double rotation) {
    AcGeVector3d direction = normal.normal().perpVector();
    direction.rotateBy(rotation, normal.normal());
    return direction;
}

/// The rotation of a direction about the normal from the plane's own x axis, or false when the direction has no
/// part in the plane.
inline bool rotationOf(const AcGeVector3d& normal, const AcGeVector3d& direction, double& rotation) {
    const AcGeVector3d unitNormal = normal.normal();
    const AcGeVector3d inPlane = direction.orthoProject(unitNormal);
    if (inPlane.isZeroLength() || unitNormal.isZeroLength()) return false;
    rotation = unitNormal.perpVector().angleTo(inPlane, unitNormal);
    return true;
}

/// The frame of a text line: its lower-left corner, its unit direction and its unit upward vector.
struct Frame {
    AcGePoint3d corner;
    AcGeVector3d along;
    AcGeVector3d up;
    double width = 0;
    double height = 0;

    std::array<AcGePoint3d, 4> corners() const {
        return {corner, corner + along * width, corner + along * width + up * height, corner + up * height};
    }
};

inline Frame frameAt(const AcGePoint3d& corner, const AcGeVector3d& normal, const AcGeVector3d& direction, double width,
                     double height) {
    const AcGeVector3d along = direction.normal();
    return {corner, along, normal.normal().crossProduct(along), width, height};
}

/// The frame of a text whose attachment point (1 top left to 9 bottom right, row by row) lies at the location.
inline Frame attachedFrame(const AcGePoint3d& location, int attachment, const AcGeVector3d& normal,
                           const AcGeVector3d& direction, double width, double height) {
    const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
    Frame frame = frameAt(location, normal, direction, width, height);
    frame.corner = location - frame.along * (width * 0.5 * column) - frame.up * (height * 0.5 * (2 - row));
    return frame;
}

}  // namespace textlayout

#include "host/geometry/AcGeMatrix3d.h"

namespace textlayout {

/// Where a text stands and how it is turned, as a transform changes it.
struct Placement {
    AcGePoint3d point;
    AcGeVector3d normal;
    double rotation = 0;
    /// How much the transform stretched the text along its lines and across them.
    double alongScale = 1;
    double upScale = 1;
};

/// The placement moved by the transform; false, with the placement untouched, when the transform collapses the
/// text's plane.
inline bool transformPlacement(const AcGeMatrix3d& transform, Placement& placement) {
    const AcGeVector3d along = directionAt(placement.normal, placement.rotation);
    const AcGeVector3d up = placement.normal.normal().crossProduct(along);
    const AcGeVector3d newAlong = transform * along, newUp = transform * up;
    const AcGeVector3d newNormal = newAlong.crossProduct(newUp).normal();
    if (newAlong.isZeroLength() || newUp.isZeroLength() || newNormal.isZeroLength()) return false;
    double rotation = 0;
    if (!rotationOf(newNormal, newAlong, rotation)) return false;
    const double upScale = std::abs(newUp.dotProduct(newNormal.crossProduct(newAlong.normal())));
    if (!(upScale > 0)) return false;
    placement.point = transform * placement.point;
    placement.normal = newNormal;
    placement.rotation = rotation;
    placement.alongScale = newAlong.length();
    placement.upScale = upScale;
    return true;
}

}  // namespace textlayout
