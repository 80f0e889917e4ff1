#pragma once

// Section outlines whose area and centre of area are known in closed form, and regions made from them.

#include <memory>
#include <string>
#include <vector>

#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "host/modeler/AcDbRegion.h"
#include "trials/Trials.h"

namespace trials {

struct Point2 {
    double u = 0;
    double v = 0;
};

/// A closed loop: a polygon through its corners, or a circle when `radius` is positive.
struct Loop {
    std::vector<Point2> corners;
    Point2 centre;
    double radius = 0;

    bool isCircle() const { return radius > 0; }
    /// The area enclosed, always positive.
    double area() const;
    /// The centre of the enclosed area.
    Point2 centroid() const;
};

/// An outer loop and holes wholly inside it, apart from each other.
struct Outline {
    std::string name;
    Loop outer;
    std::vector<Loop> holes;

    double area() const;
    Point2 centroid() const;
    /// The same outline moved by (du, dv).
    Outline moved(double du, double dv) const;
    /// The same outline with its centre of area at the origin.
    Outline centred() const;
    /// The farthest any point of the outline lies from the origin.
    double reach() const;
};

Outline rectangle(double width, double height);
/// Flanges of the width and thickness, a web of the thickness between them, the whole as deep as given.
Outline iSection(double depth, double width, double flange, double web);
/// A U: a web of thickness `web` along the left, flanges of thickness `flange` reaching right to the width.
Outline channel(double depth, double width, double flange, double web);
/// An L with legs along u and v, both of the thickness.
Outline angle(double uLeg, double vLeg, double thickness);
/// A T: the flange on top, the stem below it.
Outline tee(double depth, double width, double flange, double stem);
/// A plus of two bars of the width and thickness.
Outline plus(double width, double thickness);
Outline circle(double radius);
Outline ring(double radius, double inner);
/// A rectangle with a rectangular and a round hole.
Outline withHoles(double width, double height);

/// One of the outlines above with random proportions, its size about `size`; thin parts are as thin as size/40.
Outline randomOutline(Random& random, double size);
/// Only polygons with no holes: rectangles, I, U, L, T and plus outlines.
Outline randomPolygon(Random& random, double size);

/// A plane frame: (u, v) stands at origin + x·u + y·v. x and y are unit and square to each other.
struct Frame {
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;

    AcGePoint3d at(const Point2& point) const { return origin + x * point.u + y * point.v; }
    AcGeVector3d normal() const { return x.crossProduct(y); }
};

/// A frame at the origin square to the unit normal, turned by a random angle about it.
Frame randomFrame(Random& random, const AcGePoint3d& origin, const AcGeVector3d& normal);

/// The outline as one region in the frame, holes cut out; null when the host refuses it.
std::unique_ptr<AcDbRegion> makeRegion(const Outline& outline, const Frame& frame);

/// The outline's loops as a text for a trial's notes.
std::string describe(const Outline& outline);

}  // namespace trials
