/*
 * Draws random sections, paths and lofted members, and works out by plain geometry the volume each
 * body should have. A Section carries its keys, area and overall size; the size scales the path
 * that randomPath draws, and the Trip filled in along the way holds the legs, turns or sweep that
 * centroidLength needs afterwards. memberAlong joins section and path into a component,
 * placedCentroid measures where its section lies, and judgeBody holds the finished body against an
 * expected volume. Lofted members have no single area, so randomLofted integrates theirs. Random
 * choices come from the generators passed in, so the order of draws decides what a seed produces.
 */
#include "MemberTrials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "MemberFixture.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint2d.h"
#include "trials/Haunch.h"
#include "trials/KernelCheck.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace membertrials {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// Values are printed with 17 significant digits, enough to read the same double back, so a failing
// section can be rebuilt from its text.
std::string describe(const Section& section) {
    std::string text = section.name;
    char buffer[64];
    for (const Key& key : section.keys) {
        std::snprintf(buffer, sizeof buffer, " %ls=%.17g", key.name, key.value);
        text += buffer;
    }
    return text;
}

// Proportions follow the published ranges of rolled and cold-formed shapes: flanges a thirtieth to an eighth of
// their width, webs about half to four fifths of the flange, and so on.

Section wideFlange(trials::Random& r) {
    // The declarators run left to right, and so do their draws; swapping two of them changes the
    // section a given seed produces.
    const double d = r.uniform(100, 1100), bf = std::min(r.uniform(0.3, 1.0) * d, 460.0);
    const double tf = bf * r.uniform(1.0 / 35, 1.0 / 8), tw = tf * r.uniform(0.45, 0.85);
    // The web runs only between the flanges, so no area is counted twice. With d = 300, bf = 150,
    // tf = 10 and tw = 6 the area is 2 * 150 * 10 + 280 * 6 = 4680.
    return {"wide flange",
            kWideFlange,
            {{L"DEPTH", d}, {L"WIDTH", bf}, {L"TF", tf}, {L"TW", tw}},
            2 * bf * tf + (d - 2 * tf) * tw,
            std::max(d, bf)};
}

Section channel(trials::Random& r) {
    const double d = r.uniform(75, 400), bf = std::max(30.0, d * r.uniform(0.25, 0.5));
    const double tf = bf * r.uniform(1.0 / 15, 1.0 / 6), tw = tf * r.uniform(0.4, 0.9);
    const double area = 2 * bf * tf + (d - 2 * tf) * tw;
    // Distance of the centroid from the back of the web: both flanges act at bf / 2 and the web at
    // tw / 2. With d = 200, bf = 60, tf = 10 and tw = 5 that is (1200 * 30 + 900 * 2.5) / 2100,
    // about 18.2.
    const double xbar = (2 * bf * tf * bf / 2 + (d - 2 * tf) * tw * tw / 2) / area;
    return {"channel",
            kChannel,
            {{L"DEPTH", d}, {L"BF", bf}, {L"TF", tf}, {L"TW", tw}, {L"XBAR", xbar}},
            area,
            std::max(d, bf)};
}

Section angle(trials::Random& r) {
    const double d = r.uniform(25, 250), w = d * r.uniform(0.5, 1.0), t = d * r.uniform(1.0 / 30, 1.0 / 8);
    // The corner square belongs to the upright leg, so the other leg counts only w - t, with its
    // middle at (w + t) / 2. With d = 100, w = 80 and t = 10 the area is 1700, xbar about 21.5 and
    // ybar about 31.5.
    const double area = t * (d + w - t);
    const double xbar = (t * d * t / 2 + (w - t) * t * (w + t) / 2) / area;
    const double ybar = (t * d * d / 2 + (w - t) * t * t / 2) / area;
    return {"angle",
            kAngle,
            {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", t}, {L"XBAR", xbar}, {L"YBAR ", ybar}},
            area,
            std::max(d, w)};
}

Section tee(trials::Random& r) {
    const double d = r.uniform(50, 600), w = std::min(d * r.uniform(0.5, 1.5), 460.0);
    const double tf = w * r.uniform(1.0 / 35, 1.0 / 8), tw = tf * r.uniform(0.45, 0.85);
    const double area = w * tf + (d - tf) * tw;
    // Measured from the outer face of the flange: the stem starts at tf and ends at d, so its
    // middle is at (d + tf) / 2.
    const double ybar = (w * tf * tf / 2 + (d - tf) * tw * (d + tf) / 2) / area;
    return {
        "tee", kTee, {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", tf}, {L"TW", tw}, {L"YBAR ", ybar}}, area, std::max(d, w)};
}

Section zShape(trials::Random& r) {
    const double d = r.uniform(100, 350), t = r.uniform(1.5, 4);
    // The top leg is at least 25 and the bottom one at most 15 shorter, so the bottom leg is never
    // under 10 and stays longer than the thickest wall of 4.
    const double top = d * r.uniform(0.25, 0.45), bottom = top - r.uniform(0, 15);
    // Each bend is a sharp corner counted once, hence the 2 * t taken off. The size adds both legs
    // to the depth, a generous bound compared with the larger-side rule of the channel.
    return {"Z",
            kZShape,
            {{L"DEPTH", d}, {L"TDES", t}, {L"LEG1", top}, {L"LEG2", bottom}},
            t * (top + bottom + d - 2 * t),
            d + top + bottom};
}

Section lippedChannel(trials::Random& r) {
    const double d = r.uniform(100, 350), w = r.uniform(40, 100), t = r.uniform(1.2, 4);
    // The range cannot turn inside out: its lower end is at most 12 and its upper end at least 40
    // / 2 - 2 = 18. Lips stay under 48, so two of them cannot meet across a depth of 100 or more.
    const double lip = r.uniform(std::max(12.0, 3 * t), w / 2 - 2);
    return {"lipped channel",
            kChannelLip,
            {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", t}, {L"LIP1", lip}},
            t * (d + 2 * (w - t) + 2 * (lip - t)),
            std::max(d, w)};
}

Section lippedAngle(trials::Random& r) {
    const double d = r.uniform(50, 200), w = r.uniform(40, d), t = r.uniform(1.2, 4);
    // As with the lipped channel, the lower end of the range is at most 12 and the upper end at
    // least 18.
    const double lip = r.uniform(std::max(10.0, 3 * t), w / 2 - 2);
    // XBAR and YBAR are set to a third of each leg instead of being worked out from the area, so
    // they are not the exact centroid of this shape.
    return {"lipped angle",
            kAngleLip,
            {{L"DEPTH", d}, {L"WIDTH", w}, {L"TDES", t}, {L"LIP1", lip}, {L"XBAR", w / 3}, {L"YBAR ", d / 3}},
            t * (d + (w - t) + 2 * (lip - t)),
            std::max(d, w)};
}

Section doubleAngle(trials::Random& r) {
    const double d = r.uniform(25, 200), w = d * r.uniform(0.5, 1.0), t = d * r.uniform(1.0 / 30, 1.0 / 8);
    // One pair in ten touches back to back. The gap is drawn only for the others, so the number of
    // draws differs between the two cases.
    const double gap = r.chance(0.1) ? 0 : r.uniform(6, 25);
    return {"double angle",
            kDoubleAngle,
            {{L"DEPTH", d}, {L"WIDTH", w}, {L"TF", t}, {L"S", gap}},
            2 * t * (w + d - t),
            std::max(d, 2 * w + gap)};
}

// The area is the outer rectangle less the inner one, with sharp corners. The width never exceeds
// the depth, so the depth alone is the size.
Section tube(trials::Random& r) {
    const double d = r.uniform(25, 500), w = d * r.uniform(0.5, 1.0), t = w * r.uniform(1.0 / 40, 1.0 / 8);
    return {
        "tube", kStructuralTubing, {{L"DEPTH", d}, {L"WIDTH", w}, {L"TDES", t}}, d * w - (d - 2 * t) * (w - 2 * t), d};
}

// The wall is at most an eighth of the diameter, a quarter of the radius, so the bore never
// closes.
Section pipe(trials::Random& r) {
    const double diameter = r.uniform(20, 1000), t = diameter * r.uniform(1.0 / 60, 1.0 / 8), outer = diameter / 2;
    return {"pipe",
            kStructuralPipe,
            {{L"DEPTH", diameter}, {L"TDES", t}},
            kPi * (outer * outer - (outer - t) * (outer - t)),
            diameter};
}

Section roundBar(trials::Random& r) {
    const double diameter = r.uniform(6, 200);
    return {"round bar", kRoundBar, {{L"DEPTH", diameter}}, kPi * diameter * diameter / 4, diameter};
}

Section flatBar(trials::Random& r) {
    // The upper limit is at least 5 because the width is at least 10, which keeps it above the
    // lower limit of 3.
    const double w = r.uniform(10, 400), t = r.uniform(3, std::min(50.0, w / 2));
    return {"flat bar", kFlatBar, {{L"WIDTH", w}, {L"TDES", t}}, w * t, w};
}

Section concreteRectangle(trials::Random& r) {
    const double d = r.uniform(200, 1200), w = r.uniform(200, 1000);
    return {"concrete rectangle", kConcreteRectangular, {{L"DEPTH", d}, {L"WIDTH", w}}, d * w, std::max(d, w)};
}

Section concreteCircle(trials::Random& r) {
    const double diameter = r.uniform(200, 1200);
    return {"concrete circle", kConcreteCircular, {{L"DEPTH", diameter}}, kPi * diameter * diameter / 4, diameter};
}

// Finds the area and centroid of the section from its mesh loops, by the shoelace sums taken in
// the section's own axes about the insertion point. A loop that cannot be read or has fewer than
// three points ends the work early, with ok not set here, so callers must look at ok before using
// the centroid.
Placed placedCentroid(SteelComponentData& data) {
    Placed placed;
    const AcGePoint3d origin = data.get_insertion_point();
    const AcGeVector3d x = data.getDirection(), y = data.getVertical();
    double area = 0, momentU = 0, momentV = 0;
    const int loops = data.getNumberCollectionMesh();
    for (int i = 0; i < loops; ++i) {
        AcGePoint3dArray points;
        if (data.getCollectionMeshAt(i, points) < 0 || points.length() < 3) return placed;
        double twice = 0, cu = 0, cv = 0;
        for (int k = 0; k < points.length(); ++k) {
            // The modulo joins the last point to the first, so loops need not repeat their
            // starting point.
            const AcGeVector3d a = points[k] - origin, b = points[(k + 1) % points.length()] - origin;
            const double au = a.dotProduct(x), av = a.dotProduct(y), bu = b.dotProduct(x), bv = b.dotProduct(y);
            // Twice the signed area of the triangle from the origin to this edge. Its centroid
            // lies at a third of a + b, which is why the area is divided by 2 below and the
            // moments by 6.
            const double cross = au * bv - bu * av;
            twice += cross;
            cu += (au + bu) * cross;
            cv += (av + bv) * cross;
        }
        // Outer loops add and holes subtract, whatever their winding.
        const double sign = (i == 0 || data.get_section_type() == kDoubleAngle) == (twice > 0) ? 1 : -1;
        area += sign * twice / 2;
        momentU += sign * cu / 6;
        momentV += sign * cv / 6;
    }
    // Written as a negated comparison so that an area that is not a number is turned away along
    // with zero, before the division.
    if (!(std::fabs(area) > 0)) return placed;
    placed.polygonArea = area;
    placed.centroid = origin + x * (momentU / area) + y * (momentV / area);
    placed.ok = true;
    return placed;
}

// The axes x, y and normal form a right-handed set, so an anticlockwise turn from x to y is
// positive about the normal. The path builders rely on this for the signs of turns and bulges.
Plane randomPlane(trials::Random& r) {
    const AcGeVector3d normal = r.direction();
    const AcGeVector3d x = r.squareTo(normal);
    return {r.point(3000), x, normal.crossProduct(x).normal()};
}

// Length of the way the section's centroid travels along the path; the section's area times this
// length is the volume of the swept body. The trip must be the one filled in while this path was
// made, and the centroid that of the section standing at path.start.
double centroidLength(const Trip& trip, const Path& path, const AcGePoint3d& centroid) {
    switch (trip.kind) {
        case PathKind::line: return trip.length;
        case PathKind::arc: {
            // Pappus: the centroid turns about the arc's axis at its distance from that axis.
            const AcGeVector3d fromAxis = centroid - trip.centre;
            // Taking away the part along the axis leaves the distance from the axis. A centroid
            // 1000 from it swept through a quarter turn travels about 1570.8.
            const AcGeVector3d radial = fromAxis - trip.arcNormal * fromAxis.dotProduct(trip.arcNormal);
            return radial.length() * trip.sweep;
        }
        default: break;
    }
    if (trip.fillet > 0) {
        // Tangent arcs: the straight parts keep their length and the centroid runs each arc at the fillet radius
        // less its offset towards the arc's centre, to the left of travel for a turn anticlockwise about the plane.
        const AcGeVector3d normal = trip.directions[0].crossProduct(trip.directions[1]).normal();
        const double left = (centroid - path.start).dotProduct(normal.crossProduct(path.tangent));
        double length = 0;
        for (size_t k = 0; k < trip.legs.size(); ++k) {
            // Each rounded corner takes radius * tan(turn / 2) off both legs that meet there. A
            // leg of 1000 between two right-angled corners of radius 200 keeps 1000 - 200 * (1 +
            // 1) = 600 of straight; the first and last legs lose length at one end only.
            const double before = k > 0 ? std::tan(trip.directions[k - 1].angleTo(trip.directions[k]) / 2) : 0;
            const double after =
                k + 1 < trip.legs.size() ? std::tan(trip.directions[k].angleTo(trip.directions[k + 1]) / 2) : 0;
            length += trip.legs[k] - trip.fillet * (before + after);
        }
        for (size_t k = 0; k + 1 < trip.directions.size(); ++k) {
            const AcGeVector3d& in = trip.directions[k];
            const AcGeVector3d& out = trip.directions[k + 1];
            const double turn = in.angleTo(out), side = in.crossProduct(out).dotProduct(normal) > 0 ? 1 : -1;
            // With a radius of 300, a centroid 20 to the left and a left turn of 90 degrees, the
            // arc travelled has radius 280 and is about 439.8 long. For a right turn the radius
            // would be 320.
            length += (trip.fillet - side * left) * turn;
        }
        return length;
    }
    // Between mitre planes a leg's centroid line is shorter by s tan(turn / 2) at each corner, s being the
    // centroid's offset towards the inside of the turn. The section turns, untwisted, about the corner's binormal.
    AcGeVector3d offset = centroid - path.start;
    double length = 0;
    for (double leg : trip.legs) length += leg;
    // A closed path also has a corner where its last leg meets the first; an open one has one
    // corner fewer than legs.
    const size_t corners = trip.directions.size() - (trip.closed ? 0 : 1);
    for (size_t k = 0; k < corners; ++k) {
        const AcGeVector3d& in = trip.directions[k];
        const AcGeVector3d& out = trip.directions[(k + 1) % trip.directions.size()];
        const AcGeVector3d binormal = in.crossProduct(out).normal();
        const double turn = in.angleTo(out);
        // The cross product points to the inside of the turn, and the factor 2 covers the loss on
        // both legs at the corner. An offset of 10 inwards at a right angle shortens the way by 2
        // * 10 * 1 = 20; an outward offset is negative and lengthens it.
        length -= 2 * offset.dotProduct(binormal.crossProduct(in)) * std::tan(turn / 2);
        // This must follow the subtraction: the offset has to be square to the incoming leg there,
        // and square to the outgoing leg when the next corner is reached.
        offset.rotateBy(turn, binormal);
    }
    return length;
}

namespace {

/// The next leg's direction, turned from `heading` by 10 to 110 degrees, within 60 degrees of the first leg so
/// that no leg comes back on another; in the plane of `normal` unless it is zero.
AcGeVector3d nextDirection(trials::Random& r, const AcGeVector3d& first, const AcGeVector3d& heading,
                           const AcGeVector3d& normal) {
    const double turn = r.uniform(10, 110) * kPi / 180;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Without a given plane the axis may be any direction square to the heading. In a plane
        // only its normal will do, and the sign chooses a left or a right turn.
        const AcGeVector3d axis = normal.isZeroLength() ? r.squareTo(heading) : normal * (r.chance(0.5) ? 1 : -1);
        // rotateBy changes the vector it is called on, so a copy of the heading is turned.
        const AcGeVector3d next = AcGeVector3d(heading).rotateBy(turn, axis).normal();
        // Both vectors have unit length, so a product above 0.5 means an angle below 60 degrees
        // from the first leg.
        if (next.dotProduct(first) > 0.5) return next;
    }
    // Turning back towards the first leg by no more than the way back, and at least 10 degrees.
    const double back = std::max(heading.angleTo(first), 10 * kPi / 180);
    AcGeVector3d axis = heading.crossProduct(first);
    // A heading that still runs along the first leg gives no cross product, so another axis has to
    // be found before it is normalised.
    if (axis.isZeroLength()) axis = normal.isZeroLength() ? r.squareTo(heading) : normal;
    // With 55 degrees of way back and a drawn turn of 80, the turn is cut to 55 and lands on the
    // first direction. When the heading already is the first direction, the turn is exactly 10
    // degrees.
    return AcGeVector3d(heading).rotateBy(std::min(turn, back), axis.normal()).normal();
}

}  // namespace

namespace {

/// A closed convex polygon of four to six corners in the plane, each leg long enough for its mitres.
Path closedPath(trials::Random& r, double size, const Plane& plane, Trip& trip) {
    trip.closed = true;
    const int count = r.integer(4, 6);
    std::vector<double> angles;
    // Each corner strays by at most 0.3 of a step, so neighbours stay between 0.4 and 1.6 steps
    // apart and keep their order. For four corners that is 36 to 144 degrees.
    for (int i = 0; i < count; ++i) angles.push_back((i + r.uniform(-0.3, 0.3)) * 2 * kPi / count);
    const double across = size * r.uniform(12, 30), stretch = r.uniform(0.7, 1.0);
    AcGePoint3dArray points;
    // The corners lie in order on an ellipse, which is what makes the polygon convex.
    for (double angle : angles)
        points.append(plane.origin + plane.x * (across * std::cos(angle)) +
                      plane.y * (across * stretch * std::sin(angle)));
    // There are as many legs as corners, the last one leading back to the first point.
    // centroidLength counts on this when it wraps round a closed trip.
    for (int i = 0; i < count; ++i) {
        const AcGeVector3d leg = points[(i + 1) % count] - points[i];
        trip.legs.push_back(leg.length());
        trip.directions.push_back(leg.normal());
    }
    Path path;
    path.start = points[0];
    path.tangent = trip.directions[0];
    path.text = trip.kind == PathKind::lightweight ? "closed lightweight polyline:" : "closed 3-D polyline:";
    char buffer[128];
    for (const AcGePoint3d& point : points) {
        std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g, %.17g)", point.x, point.y, point.z);
        path.text += buffer;
    }
    if (trip.kind == PathKind::lightweight) {
        auto polyline = std::make_unique<AcDbPolyline>();
        for (int i = 0; i < count; ++i) {
            const AcGeVector3d at = points[i] - plane.origin;
            polyline->addVertexAt(static_cast<unsigned int>(i),
                                  AcGePoint2d(at.dotProduct(plane.x), at.dotProduct(plane.y)));
        }
        polyline->setClosed(true);
        AcGeMatrix3d place;
        // The vertices were given as flat coordinates about the plane's origin; this carries the
        // world axes onto the plane's axes and so puts each vertex back on the point it came from.
        place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 plane.origin, plane.x, plane.y, plane.normal());
        polyline->transformBy(place);
        path.curve = std::move(polyline);
    } else {
        path.curve = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points, true);
    }
    return path;
}

}  // namespace

Path arcPath(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, double startAngle, double sweep,
             Trip& trip) {
    Path path;
    trip.kind = PathKind::arc;
    trip.radius = radius;
    trip.sweep = sweep;
    trip.centre = centre;
    trip.arcNormal = normal;
    auto arc = std::make_unique<AcDbArc>(centre, normal, radius, startAngle, startAngle + sweep);
    // Start point and tangent are read from the arc itself, so nothing here depends on the
    // direction from which the arc measures its angles.
    arc->getStartPoint(path.start);
    double startParam = 0;
    arc->getStartParam(startParam);
    arc->getFirstDeriv(startParam, path.tangent);
    // The derivative's length depends on the radius, while path.tangent is used as a unit vector
    // elsewhere.
    path.tangent = path.tangent.normal();
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "arc about %.17g %.17g %.17g, normal %.17g %.17g %.17g, radius %.17g, from %.17g by %.17g", centre.x,
                  centre.y, centre.z, normal.x, normal.y, normal.z, radius, startAngle, sweep);
    path.text = buffer;
    path.curve = std::move(arc);
    return path;
}

// Draws a line or an arc three times in ten each, and otherwise a polyline, whose legs are made
// long enough for the corners at their ends. It fills in trip as it goes and expects an empty one,
// since legs and directions are appended.
Path randomPath(trials::Random& r, double size, Trip& trip) {
    Path path;
    const Plane plane = randomPlane(r);
    const double which = r.uniform(0, 1);
    char buffer[256];
    if (which < 0.3) {
        trip.kind = PathKind::line;
        trip.length = size * r.uniform(0.3, 20);
        path.start = plane.origin;
        path.tangent = plane.x;
        path.curve = std::make_unique<AcDbLine>(path.start, path.start + plane.x * trip.length);
        std::snprintf(buffer, sizeof buffer, "line from %.17g %.17g %.17g along %.17g %.17g %.17g, %.17g long",
                      path.start.x, path.start.y, path.start.z, plane.x.x, plane.x.y, plane.x.z, trip.length);
        path.text = buffer;
        return path;
    }
    if (which < 0.6) {
        // Now and then an arc of nearly a whole turn.
        const double radius = size * r.uniform(3, 30);
        const double sweep = r.chance(0.2) ? r.uniform(1.5 * kPi, 1.98 * kPi) : r.uniform(0.05, 1.5 * kPi);
        return arcPath(plane.origin, plane.normal(), radius, r.uniform(0, 2 * kPi), sweep, trip);
    }
    // The remaining 0.4 is shared out as 0.15 lightweight, 0.10 flat 3-D and 0.15 twisted. Only
    // the first two can become closed polygons, since closedPath works in one plane.
    trip.kind = which < 0.75 ? PathKind::lightweight : which < 0.85 ? PathKind::polyline3d : PathKind::twisted3d;
    if (trip.kind != PathKind::twisted3d && r.chance(0.15)) return closedPath(r, size, plane, trip);
    // The zero vector stands for no fixed plane, so each turn of a twisted path may pick an axis
    // of its own.
    const AcGeVector3d normal = trip.kind == PathKind::twisted3d ? AcGeVector3d::kIdentity : plane.normal();
    trip.directions.push_back(plane.x);
    // A sharp corner, of 110 to 150 degrees, comes alone between two legs, which cannot come back on each other.
    const bool sharp = r.chance(0.15);
    const int legs = sharp ? 2 : r.integer(2, 4);
    if (sharp) {
        const AcGeVector3d axis = normal.isZeroLength() ? r.squareTo(plane.x) : normal * (r.chance(0.5) ? 1 : -1);
        trip.directions.push_back(AcGeVector3d(plane.x).rotateBy(r.uniform(110, 150) * kPi / 180, axis).normal());
    }
    while (static_cast<int>(trip.directions.size()) < legs)
        trip.directions.push_back(nextDirection(r, plane.x, trip.directions.back(), normal));
    // A mitre reaches along a leg by at most 1.5 size tan(turn / 2) from its corner, a fillet of radius R by
    // R tan(turn / 2); fillets are kept wider than the section so that its inside does not fold.
    if (trip.kind == PathKind::lightweight && legs > 2 && r.chance(0.4)) trip.fillet = size * r.uniform(1.5, 2.5);
    const double margin = std::max(1.5 * size, trip.fillet);
    const auto reach = [&](size_t a, size_t b) { return std::tan(trip.directions[a].angleTo(trip.directions[b]) / 2); };
    AcGePoint3dArray points;
    points.append(plane.origin);
    for (size_t i = 0; i < trip.directions.size(); ++i) {
        const double before = i > 0 ? reach(i - 1, i) : 0;
        const double after = i + 1 < trip.directions.size() ? reach(i, i + 1) : 0;
        // With a size of 200, no fillet and right angles at both ends, the corners take 300 * (1 +
        // 1) = 600 and the draw adds 300 to 2200, so some straight length is always left between
        // them.
        const double leg = margin * (before + after) + size * r.uniform(1.5, 11);
        trip.legs.push_back(leg);
        points.append(points.last() + trip.directions[i] * leg);
    }
    path.text = trip.kind == PathKind::lightweight ? "lightweight polyline:" : "3-D polyline:";
    if (trip.fillet > 0) {
        std::snprintf(buffer, sizeof buffer, " corners rounded at radius %.17g,", trip.fillet);
        path.text += buffer;
    }
    for (const AcGePoint3d& point : points) {
        std::snprintf(buffer, sizeof buffer, " (%.17g, %.17g, %.17g)", point.x, point.y, point.z);
        path.text += buffer;
    }
    path.start = plane.origin;
    path.tangent = plane.x;
    if (trip.kind == PathKind::lightweight) {
        // Laid out in its own plane and moved into place, as a drawn polyline is.
        auto polyline = std::make_unique<AcDbPolyline>();
        const auto add = [&](const AcGePoint3d& point, double bulge) {
            const AcGeVector3d at = point - plane.origin;
            polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(at.dotProduct(plane.x), at.dotProduct(plane.y)),
                                  bulge);
        };
        for (int i = 0; i < points.length(); ++i) {
            const bool corner = i > 0 && i + 1 < points.length();
            // The two end points have no turn, and without a fillet each corner remains a single
            // sharp vertex.
            if (!corner || trip.fillet <= 0) {
                add(points[i], 0);
                continue;
            }
            const AcGeVector3d& in = trip.directions[static_cast<size_t>(i - 1)];
            const AcGeVector3d& out = trip.directions[static_cast<size_t>(i)];
            const double turn = in.angleTo(out), cut = trip.fillet * std::tan(turn / 2);
            const double side = in.crossProduct(out).dotProduct(plane.normal()) > 0 ? 1 : -1;
            // A rounded corner becomes two vertices where the arc touches the legs. The bulge, tan
            // of a quarter of the arc's angle and positive for anticlockwise, sits on the first;
            // the second has 0 so that the next leg is straight. For a right angle the cut equals
            // the radius and the bulge is about 0.414.
            add(points[i] - in * cut, side * std::tan(turn / 4));
            add(points[i] + out * cut, 0);
        }
        AcGeMatrix3d place;
        place.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 plane.origin, plane.x, plane.y, plane.normal());
        polyline->transformBy(place);
        path.curve = std::move(polyline);
    } else {
        path.curve = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points);
    }
    return path;
}

// Moves the section from the path's start to a point further along and records it in the path.
// Returns false, leaving the path as it was, for closed paths, single legs and first legs without
// room, so callers must be ready to go on without the move.
bool placeAway(trials::Random& r, Path& path, const Trip& trip, double size) {
    // Drawn before the cases part, so the generator moves on equally whether or not the section is
    // placed.
    const double share = r.uniform(0.05, 0.95);
    switch (trip.kind) {
        case PathKind::line:
            path.at = path.start + path.tangent * (share * trip.length);
            path.along = path.tangent;
            break;
        case PathKind::arc:
            // Point and tangent turn through the same angle, which keeps the tangent true to the
            // arc; copies are turned so that the start stays unchanged.
            path.at = AcGePoint3d(path.start).rotateBy(share * trip.sweep, trip.arcNormal, trip.centre);
            path.along = AcGeVector3d(path.tangent).rotateBy(share * trip.sweep, trip.arcNormal);
            break;
        default: {
            if (trip.closed || trip.directions.size() < 2) return false;
            const double reach = std::tan(trip.directions[0].angleTo(trip.directions[1]) / 2);
            // Only the straight part of the first leg is used, short of what the corner takes and
            // one more size. A leg of 2000 with a size of 200 and a right-angled sharp corner
            // leaves 2000 - 300 - 200 = 1500, so the section lands between 75 and 1425 from the
            // start.
            const double room = trip.legs[0] - std::max(1.5 * size, trip.fillet) * reach - size;
            if (room <= 0) return false;
            path.at = path.start + path.tangent * (share * room);
            path.along = path.tangent;
        }
    }
    path.away = true;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, ", the section at %.17g %.17g %.17g along %.17g %.17g %.17g", path.at.x,
                  path.at.y, path.at.z, path.along.x, path.along.y, path.along.z);
    path.text += buffer;
    return true;
}

std::unique_ptr<VantrelSteelComponent> memberAlong(const Section& section, const Path& path, double rotation,
                                                   bool mirror, int pick) {
    auto member = std::make_unique<VantrelSteelComponent>(section.type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    // Without data to write to, the member comes back with neither keys nor path set.
    if (data == nullptr) return member;
    for (const Key& key : section.keys) data->SetDoubleValueAtField(key.name, key.value);
    data->set_normal(path.sectionNormal());
    data->set_rotate_angle(rotation);
    data->set_is_mirror(mirror);
    data->set_insertion_point(path.sectionPoint());
    data->set_pick_location(pick);
    // The member gets a clone while the path keeps its own curve, so one Path can serve several
    // members.
    data->set_path_extrude(static_cast<AcDbCurve*>(path.curve->clone()));
    return member;
}

bool sameExtents(const AcDbExtents& a, const AcDbExtents& b) {
    return a.minPoint() == b.minPoint() && a.maxPoint() == b.maxPoint();
}

// Reports the first failure only, going from the basic to the fine: a valid body, the right number
// of solids, then the volumes. The host's volume is held against the kernel's before the expected
// one, so the message tells a disagreement between the two measurements from a body of the wrong
// volume.
trials::Verdict judgeBody(const VantrelSteelComponent& member, int pieces, double expected, double tolerance) {
    const Mass mass = massOf(member);
    if (!trials::kernelValid(member.body())) return trials::Verdict::wrong("the body is not valid");
    if (const int solids = trials::kernelSolids(member.body()); solids != pieces)
        return trials::Verdict::wrong("%d solids", solids);
    const double kernel = trials::kernelVolume(member.body());
    if (trials::relative(mass.volume, kernel) > tolerance)
        return trials::Verdict::wrong("host volume %.17g, kernel volume %.17g", mass.volume, kernel);
    if (trials::relative(mass.volume, expected) > tolerance)
        return trials::Verdict::wrong("volume %.17g, expected %.17g", mass.volume, expected);
    return trials::Verdict::right();
}

// Characters outside ASCII become question marks, so the result is for messages and not for
// comparing texts.
std::string narrow(const std::wstring& text) {
    std::string made;
    for (const wchar_t c : text) made += c < 128 ? static_cast<char>(c) : '?';
    return made;
}

// Numbers and coordinates may differ by a rounding error, while items of other types must match
// exactly. Kinds are compared first, so equal values of different kinds are still different items.
bool sameItem(const AcDbFilerItem& first, const AcDbFilerItem& second) {
    if (first.kind != second.kind) return false;
    const auto near = [](double a, double b) {
        // The allowance is absolute up to a magnitude of 1 and relative beyond it: 1e-13 for 0.5,
        // but 3e-10 for 3000.
        return std::abs(a - b) <= 1e-13 * std::max({1.0, std::abs(a), std::abs(b)});
    };
    if (const auto* a = std::get_if<double>(&first.value)) {
        const auto* b = std::get_if<double>(&second.value);
        return b != nullptr && near(*a, *b);
    }
    if (const auto* a = std::get_if<AcDbFilerItem::Coordinates>(&first.value)) {
        const auto* b = std::get_if<AcDbFilerItem::Coordinates>(&second.value);
        return b != nullptr && near(a->x, b->x) && near(a->y, b->y) && near(a->z, b->z);
    }
    return first == second;
}

// Writes the member out again and compares the items in order with those first written. An empty
// string means that the records agree; otherwise the text names the first difference.
std::string recordsApart(const AcDbRecordingFiler& written, const VantrelSteelComponent& read) {
    AcDbRecordingFiler again(AcDb::kFileFiler);
    if (read.dwgOutFields(&again) != Acad::eOk) return "the record read back was not written";
    const std::vector<AcDbFilerItem>& first = written.items();
    const std::vector<AcDbFilerItem>& second = again.items();
    // The common part is compared before the counts, so an item added or lost midway is usually
    // reported at the place where the records part.
    for (size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
        if (!sameItem(first[i], second[i]))
            return "record item " + std::to_string(i) + " was " + narrow(first[i].text()) + ", is " +
                   narrow(second[i].text());
    }
    if (first.size() != second.size())
        return "the record had " + std::to_string(first.size()) + " items, has " + std::to_string(second.size());
    return {};
}

namespace {

/// A stretch of a lofted member between two stations, its size running linearly from `from` to `to`.
struct Stretch {
    double start, end, from, to;
};

}  // namespace

namespace {

/// The volume of stations joined by ruled lofts whose corners run linearly, so that the area is a quadratic in the
/// distance and Simpson's rule is exact.
double loftVolume(const std::vector<Stretch>& stretches, double (*area)(double, const std::vector<double>&),
                  const std::vector<double>& shape) {
    double volume = 0;
    for (const Stretch& piece : stretches) {
        const double middle = (piece.from + piece.to) / 2;
        // For a disc whose radius runs from 10 to 20 over a length of 30 this gives 30 / 6 * (100
        // + 4 * 225 + 400) * pi = 7000 pi, the exact volume of the cone frustum. Where both ends
        // are equal it comes down to area times length.
        volume +=
            (piece.end - piece.start) / 6 * (area(piece.from, shape) + 4 * area(middle, shape) + area(piece.to, shape));
    }
    return volume;
}

}  // namespace

namespace {

/// An I of depth d: top flange shape[0] x shape[1], bottom flange shape[2] x shape[3], web shape[4].
double iArea(double d, const std::vector<double>& shape) {
    // Only the web grows with the depth, so d must be at least the two flange thicknesses
    // together. The order of shape has to match the list built in randomLofted.
    return shape[0] * shape[1] + shape[2] * shape[3] + shape[4] * (d - shape[1] - shape[3]);
}

}  // namespace

namespace {

/// A ring of outer radius r and wall shape[0], or a disc when the wall is 0.
double ringArea(double r, const std::vector<double>& shape) {
    // The wall is the same at every station, so the inner radius runs linearly too, as loftVolume
    // requires.
    const double inner = shape[0] > 0 ? r - shape[0] : 0;
    return kPi * (r * r - inner * inner);
}

}  // namespace

trials::Random laterDraws(const trials::Trial& trial) {
    // A second generator, fixed by the trial's seed but separate from the first, so extra draws
    // can be made without shifting those of the main one.
    return trials::Random(trial.seed() ^ 0x9e3779b97f4a7c15ull);
}

namespace {

/// A hollow section's wall as a share of its least diameter: as rolled, or a fifth of the time as thin as 1e-4, drawn
/// evenly on a log scale, where the circles of a station lie closer than the kernel's polygons of them sag.
double wallShare(trials::Random& r, trials::Random* later) {
    // Drawn from the main generator even when a thin wall replaces it, so later draws from r are
    // the same with or without the second generator.
    const double rolled = r.uniform(1.0 / 60, 1.0 / 10);
    if (later == nullptr || !later->chance(0.2)) return rolled;
    // An exponent of -3 makes the wall a thousandth of the diameter, 0.5 for a diameter of 500.
    const double exponent = later->uniform(-4, -2);
    return std::pow(10.0, exponent);
}

}  // namespace

Lofted randomLofted(trials::Random& r, trials::Random* later, double length) {
    Lofted lofted;
    Section& s = lofted.section;
    const int kind = r.integer(0, 3);
    if (kind == 0 || kind == 2) {
        const double top = r.uniform(100, 400), bottom = top * r.uniform(0.6, 1.0);
        const double topFlange = top * r.uniform(1.0 / 35, 1.0 / 10),
                     bottomFlange = bottom * r.uniform(1.0 / 35, 1.0 / 10);
        const double web = std::min(topFlange, bottomFlange) * r.uniform(0.45, 0.85);
        // The least depth leaves 50 of web between the flanges. It is at most 40 + 40 + 50 = 130,
        // well below the upper limits of the depths.
        const double least = topFlange + bottomFlange + 50;
        const std::vector<double> shape = {top, topFlange, bottom, bottomFlange, web};
        s.size = std::max(top, 1500.0);
        if (kind == 0) {
            const double start = r.uniform(least, 1500), end = r.uniform(least, 1500);
            s = {"tapered wide flange",
                 kTaperedWideFlange,
                 {{L"DEPTHST", start},
                  {L"DEPTHEND", end},
                  {L"BF_TOP", top},
                  {L"TF_TOP", topFlange},
                  {L"BF_BOTTOM", bottom},
                  {L"TF_BOTOM", bottomFlange},
                  {L"TW", web}},
                 0,
                 std::max(top, std::max(start, end))};
            lofted.volume = loftVolume({{0, length, start, end}}, iArea, shape);
            return lofted;
        }
        const trials::Haunch h = trials::randomHaunch(r, least, 1200, length);
        s = {"haunched wide flange", kHaunchWideFlange,
             trials::haunchedWideFlangeKeys<std::vector<Key>>(h, top, topFlange, bottom, bottomFlange, web), 0,
             std::max(top, std::max(h.startDepth, std::max(h.haunchDepth, h.endDepth)))};
        // The end part and its slope are measured back from the far end. The five stretches below
        // meet end to end and cover the whole length, with depth changing only in the two slopes.
        const double slopeEnd = length - h.endLength - h.endSlope;
        lofted.volume = loftVolume({{0, h.startLength, h.startDepth, h.startDepth},
                                    {h.startLength, h.startLength + h.startSlope, h.startDepth, h.haunchDepth},
                                    {h.startLength + h.startSlope, slopeEnd, h.haunchDepth, h.haunchDepth},
                                    {slopeEnd, length - h.endLength, h.haunchDepth, h.endDepth},
                                    {length - h.endLength, length, h.endDepth, h.endDepth}},
                                   iArea, shape);
        return lofted;
    }
    if (kind == 1) {
        const double start = r.uniform(100, 1200), end = r.uniform(100, 1200);
        // One member in five is solid. Otherwise the wall is at most a tenth of the smaller
        // diameter, so the bore stays open at both ends.
        const double wall = r.chance(0.2) ? 0 : std::min(start, end) * wallShare(r, later);
        s = {"tapered circular", kTaperedCircular, {{L"DIAS", start}, {L"DIAE", end}}, 0, std::max(start, end)};
        // A solid member carries no wall key at all, not a key with the value 0.
        if (wall > 0) s.keys.push_back({L"THK_CONE", wall});
        // The keys hold diameters but ringArea takes radii, hence the halves.
        lofted.volume = loftVolume({{0, length, start / 2, end / 2}}, ringArea, {wall});
        return lofted;
    }
    const double start = r.uniform(100, 1200), middle = r.uniform(100, 1200), end = r.uniform(100, 1200);
    const double wall = r.chance(0.2) ? 0 : std::min(start, std::min(middle, end)) * wallShare(r, later);
    // Each cone takes at most 0.45 of the length, so at least a tenth remains for the middle. For
    // a length of 6000 and shares of 0.2 and 0.3, the straight part runs from 1200 to 4200.
    const double coneStart = length * r.uniform(0.05, 0.45), coneEnd = length * r.uniform(0.05, 0.45);
    s = {"haunched circular",
         kHaunchCircular,
         {{L"DIA_START", start},
          {L"DIA_MIDDLE", middle},
          {L"DIA_END", end},
          {L"CONE_LENGTH_START", coneStart},
          {L"CONE_LENGTH_END", coneEnd}},
         0,
         std::max(start, std::max(middle, end))};
    if (wall > 0) s.keys.push_back({L"THK", wall});
    lofted.volume = loftVolume({{0, coneStart, start / 2, middle / 2},
                                {coneStart, length - coneEnd, middle / 2, middle / 2},
                                {length - coneEnd, length, middle / 2, end / 2}},
                               ringArea, {wall});
    return lofted;
}

}  // namespace membertrials
