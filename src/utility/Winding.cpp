/*
 * Finds the direction in which a closed outline runs and uses it to offset outlines. The signed
 * sweeps of the arcs and the turns at the corners are added up; a simple loop makes one whole
 * turn, positive for anticlockwise and negative for clockwise. Plain points are first made into a
 * flat polyline, so the same count serves both. Offsetting puts the points into anticlockwise
 * order before it shifts the edges.
 */
#include <cmath>
#include <vector>

#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeCircArc3d.h"
#include "host/geometry/AcGePoint2d.h"
#include "utility/Internal.h"

namespace {

// The winding test divides by this rounded value, not by the full-precision 2 pi.
constexpr double kTurn = 6.28318530718;
// Angles carry rounding errors, so a sum this close to a whole number of turns is taken as whole.
constexpr double kWholeTurnTolerance = 1e-6;

struct Tangents {
    AcGeVector3d start;
    AcGeVector3d end;
};

AcGeVector3d arcTangent(const AcGeCircArc3d& arc, double angle) {
    const AcGeVector3d ref = arc.refVec().normal();
    const AcGeVector3d side = arc.normal().normal().crossProduct(ref);
    // This is the derivative of the arc's point by its angle, so it points the way the arc runs as
    // the angle grows.
    return (ref * -std::sin(angle) + side * std::cos(angle)) * arc.radius();
}

/// The segments' tangents in vertex order; the arcs' signed sweeps are added to `total`.
std::vector<Tangents> segmentTangents(const AcDbPolyline& polyline, double& total) {
    std::vector<Tangents> tangents;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        const AcDbPolyline::SegType type = polyline.segType(i);
        if (type == AcDbPolyline::kLine) {
            AcGeLineSeg3d segment;
            if (polyline.getLineSegAt(i, segment) != Acad::eOk) continue;
            AcGeVector3d along = segment.endPoint() - segment.startPoint();
            // Only the turn seen from above counts, so height differences are dropped.
            along.z = 0;
            tangents.push_back({along, along});
        } else if (type == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            if (polyline.getArcSegAt(i, arc) != Acad::eOk) continue;
            const double sweep = arc.endAng() - arc.startAng();
            // A normal pointing down means that the arc runs clockwise seen from above, so its
            // sweep counts as negative.
            total += arc.normal().z < 0 ? -sweep : sweep;
            tangents.push_back({arcTangent(arc, arc.startAng()), arcTangent(arc, arc.endAng())});
        }
    }
    return tangents;
}

/// The angle from the end tangent of each segment to the start tangent of the next, positive when turning left.
double cornerTurns(const std::vector<Tangents>& tangents) {
    double total = 0;
    for (std::size_t k = 0; k < tangents.size(); ++k) {
        const AcGeVector3d& from = tangents[k].end;
        const AcGeVector3d& to = tangents[(k + 1) % tangents.size()].start;
        const double angle = from.angleTo(to);
        // angleTo yields 0 to pi without a sign; the z of the cross product supplies it. Four left
        // corners of a square add up to 2 pi.
        total += from.crossProduct(to).z > 0 ? angle : -angle;
    }
    return total;
}

}  // namespace

std::unique_ptr<AcDbPolyline> utility::planPolyline(const AcGePoint3dArray& points, bool closed) {
    auto polyline = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i) {
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0, -1.0);
    }
    polyline->setClosed(closed);
    return polyline;
}

// Returns 1 and sets the direction only when the sum is a whole number of turns; otherwise it
// returns 0 and leaves `direction` alone. A quotient just under 1 floors to 0, and the second test
// brings it up to 1. A figure of eight gives 0 turns.
int zorvUtils::PointsAreClockWise(AcDbPolyline* polyline, int& direction) {
    if (polyline == nullptr || !polyline->isClosed()) return 0;
    double total = 0;
    const std::vector<Tangents> tangents = segmentTangents(*polyline, total);
    total += cornerTurns(tangents);
    const double turns = total / kTurn;
    const double whole = std::floor(turns);
    if (turns - whole < kWholeTurnTolerance) {
        direction = static_cast<int>(whole);
    } else if (whole + 1 - turns < kWholeTurnTolerance) {
        direction = static_cast<int>(whole + 1);
    } else {
        return 0;
    }
    return 1;
}

// Only a definite single clockwise turn yields false; an outline whose direction can't be told
// passes as anticlockwise.
bool zorvUtils::CheckAntiClockWisePoints(const AcGePoint3dArray& points) {
    const std::unique_ptr<AcDbPolyline> polyline = utility::planPolyline(points, true);
    int direction = 0;
    return !(PointsAreClockWise(polyline.get(), direction) == 1 && direction == -1);
}

// Shifts each edge sideways by the size of d and rebuilds the corners where neighbouring edges
// meet. The open start of the first edge and the end of the last complete the list, so 4 points
// give at most 5. Neighbours that do not meet add no corner. The points are replaced even when
// fewer than 3 remain and the result is false.
bool zorvUtils::OffsetExactPoints(AcGePoint3dArray& points, double d) {
    const int count = points.length();
    if (count < 2) return false;
    if (!CheckAntiClockWisePoints(points)) points.reverse();
    AcGeLineSeg3dArray edges;
    for (int i = 0; i < count; ++i) {
        AcGePoint3d start = points[i], end = points[(i + 1) % count];
        const AcGeVector3d inward = (end - start).perpVector().normal() * std::fabs(d);
        ExpandLine(start, end, d);
        edges.append(AcGeLineSeg3d(start + inward, end + inward));
    }
    AcGePoint3dArray result;
    utility::addIfNew(result, edges[0].startPoint());
    for (int i = 0; i + 1 < edges.length(); ++i) {
        AcGePoint3d corner;
        if (edges[i].intersectWith(edges[i + 1], corner)) result.append(corner);
    }
    utility::addIfNew(result, edges.last().endPoint());
    points = result;
    return points.length() > 2;
}
