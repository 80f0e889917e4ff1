/*
 * Lengthens path curves past their ends, relates sections along a path to its start, and lofts a
 * solid between two loops along a path. The functions keep no state between calls and work on the
 * curve or points they are given. A straight line takes a short cut in the searches and motions,
 * since its section never turns. When a curve query fails, the result is a neutral value, such as
 * the identity, the segment's middle or false, so a caller cannot tell a failed motion from one
 * that was not needed.
 */
#include "joining/CopePaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/PathTravel.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"

namespace cope {
namespace {

/// The parameter step that covers the length d at one end of the curve.
struct ParameterSteps {
    // The unit depends on the curve: length on a line, radians on an arc, segments on a polyline.
    double atStart = 0.0;
    double atEnd = 0.0;
};

// Zero also stands for a failed query; stepsFor refuses both, as it divides by this length.
double segmentLength(const AcDbCurve& curve, double from, double to) {
    double a = 0.0, b = 0.0;
    if (curve.getDistAtParam(from, a) != Acad::eOk || curve.getDistAtParam(to, b) != Acad::eOk) return 0.0;
    return std::abs(b - a);
}

bool stepsFor(const AcDbCurve& curve, double d, ParameterSteps& steps) {
    if (AcDbLine::cast(&curve) != nullptr) {
        steps = {d, d};
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(&curve)) {
        if (arc->radius() <= 0.0) return false;
        double from = 0.0, to = 0.0;
        arc->getStartParam(from);
        arc->getEndParam(to);
        // Both ends together stay short of a full turn.
        const double room = (2 * std::numbers::pi - (to - from)) / 2 * (1 - 1e-9);
        // An arc from 0 to 270 degrees leaves 90 open, so each end gets just under 45: with radius
        // 100 and d = 100 the step is about 0.785, not 1.
        const double angle = std::min(d / arc->radius(), room);
        steps = {angle, angle};
        return true;
    }
    if (AcDbPolyline::cast(&curve) != nullptr || AcDb3dPolyline::cast(&curve) != nullptr) {
        double from = 0.0, to = 0.0;
        if (curve.getStartParam(from) != Acad::eOk || curve.getEndParam(to) != Acad::eOk || to - from < 1) {
            return false;
        }
        // A polyline's parameter grows by one per segment, so d is scaled by the end segment's own
        // length: d = 50 on a segment of 200 gives a step of 0.25.
        const double first = segmentLength(curve, from, from + 1), last = segmentLength(curve, to - 1, to);
        if (first <= 0.0 || last <= 0.0) return false;
        steps = {d / first, d / last};
        return true;
    }
    steps = {d, d};
    return true;
}

}  // namespace

// Changes the curve in place and returns true if at least one end was lengthened; a failure at one
// end does not undo the other.
bool extendByLength(AcDbCurve* curve, double d, bool atStart, bool atEnd) {
    if (curve == nullptr || (!atStart && !atEnd)) return false;
    // The steps are worked out again for the end: lengthening the start also lengthens a lone segment.
    bool extended = false;
    ParameterSteps steps;
    double param = 0.0;
    if (atStart && stepsFor(*curve, d, steps) && curve->getStartParam(param) == Acad::eOk) {
        extended = curve->extend(param - steps.atStart) == Acad::eOk;
    }
    // A lone segment of 100 with d = 50 steps by 0.5 at the start; it is then 150 long, so the end
    // steps by 1/3.
    if (atEnd && stepsFor(*curve, d, steps) && curve->getEndParam(param) == Acad::eOk &&
        curve->extend(param + steps.atEnd) == Acad::eOk) {
        extended = true;
    }
    return extended;
}

// The result lies on the segment, not on the path.
AcGePoint3d nearestOnSegment(const AcDbCurve& path, const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGePoint3d middle = from + (to - from) * 0.5;
    if (AcDbLine::cast(&path) != nullptr) return middle;
    // A negative value marks a failed query, as a real distance cannot be below zero.
    const auto distance = [&](double t) {
        const AcGePoint3d point = from + (to - from) * t;
        AcGePoint3d onPath;
        if (path.getClosestPointTo(point, onPath) != Acad::eOk) return -1.0;
        return point.distanceTo(onPath);
    };
    // The nearest of the samples, then the least between its neighbours by golden sections.
    constexpr int kSamples = 64;
    int best = 0;
    double least = -1.0;
    for (int i = 0; i <= kSamples; ++i) {
        const double d = distance(static_cast<double>(i) / kSamples);
        if (d < 0.0) return middle;
        if (least < 0.0 || d < least) {
            least = d;
            best = i;
        }
    }
    // The bracket is clamped to the segment: best = 10 gives 9/64 to 11/64, best = 0 gives 0 to
    // 1/64.
    double low = std::max(best - 1, 0) / static_cast<double>(kSamples);
    double high = std::min(best + 1, kSamples) / static_cast<double>(kSamples);
    // With this ratio one inner point of the old bracket falls on an inner point of the new one,
    // so each step measures only one new distance.
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double left = high - golden * (high - low), right = low + golden * (high - low);
    double atLeft = distance(left), atRight = distance(right);
    // Forty steps shrink the bracket by about 4e-9, far below the sample spacing.
    for (int step = 0; step < 40; ++step) {
        if (atLeft <= atRight) {
            high = right;
            right = left;
            atRight = atLeft;
            left = high - golden * (high - low);
            atLeft = distance(left);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + golden * (high - low);
            atRight = distance(right);
        }
    }
    return from + (to - from) * ((low + high) / 2);
}

AcGeMatrix3d sectionToStart(const AcDbCurve& path, const AcGePoint3d& near) {
    if (AcDbLine::cast(&path) != nullptr) return AcGeMatrix3d::kIdentity;
    AcGePoint3d onPath, start;
    double param = 0.0, startParam = 0.0;
    AcGeVector3d tangent, startTangent;
    if (path.getClosestPointTo(near, onPath) != Acad::eOk || path.getParamAtPoint(onPath, param) != Acad::eOk ||
        path.getFirstDeriv(param, tangent) != Acad::eOk || path.getStartParam(startParam) != Acad::eOk ||
        path.getFirstDeriv(startParam, startTangent) != Acad::eOk || path.getStartPoint(start) != Acad::eOk) {
        return AcGeMatrix3d::kIdentity;
    }
    const AcDbArc* arc = AcDbArc::cast(&path);
    // An arc supplies its own normal as the axis, because opposite tangents half a turn apart do
    // not fix one.
    const AcGeMatrix3d turn = tangent.rotateTo(startTangent, arc != nullptr ? arc->normal() : AcGeVector3d());
    // Read from the right: the path point goes to the origin, the tangent is turned there, and the
    // result moves to the start.
    return AcGeMatrix3d::translation(start.asVector()) * turn * AcGeMatrix3d::translation(-onPath.asVector());
}

// Not simply the inverse of sectionToStart: the motion follows the path by distance, then is
// corrected to the given section normal. A zero normal skips that correction.
AcGeMatrix3d startToSection(const AcDbCurve& path, const AcGePoint3d& near, const AcGeVector3d& sectionNormal) {
    if (AcDbLine::cast(&path) != nullptr) return AcGeMatrix3d::kIdentity;
    AcGePoint3d onPath;
    double startParam = 0.0, distance = 0.0;
    AcGeVector3d startTangent;
    AcGeMatrix3d motion;
    if (path.getClosestPointTo(near, onPath) != Acad::eOk || path.getDistAtPoint(onPath, distance) != Acad::eOk ||
        path.getStartParam(startParam) != Acad::eOk || path.getFirstDeriv(startParam, startTangent) != Acad::eOk ||
        startTangent.isZeroLength() || !path_travel::motionTo(path, distance, motion)) {
        return AcGeMatrix3d::kIdentity;
    }
    const AcGeVector3d carried = AcGeVector3d(startTangent.normal()).transformBy(motion).normal();
    AcGeVector3d normal = sectionNormal.normal();
    if (normal.isZeroLength()) return motion;
    // Either sign of the normal describes the same section; taking the one on the tangent's side
    // keeps the correction within a quarter turn instead of flipping the section over.
    if (normal.dotProduct(carried) < 0) normal = -normal;
    return path_travel::turnOnto(carried, normal, onPath) * motion;
}

// Averages the vertices, not the area, so crowded vertices pull the result toward them. An empty
// array gives the origin.
AcGePoint3d meanOfPoints(const AcGePoint3dArray& points) {
    AcGeVector3d sum;
    for (const AcGePoint3d& point : points) sum += point.asVector();
    return AcGePoint3d::kOrigin + (points.isEmpty() ? sum : sum / points.length());
}

// Sums cross products around the closed loop, so one collinear corner does not spoil the result.
// The sign follows the point order: a counterclockwise square of side 2 in XY sums to 8 along +Z,
// twice its area.
AcGeVector3d normalOfPoints(const AcGePoint3dArray& points) {
    const AcGePoint3d mean = meanOfPoints(points);
    AcGeVector3d normal;
    for (int i = 0; i < points.length(); ++i) {
        normal += (points[i] - mean).crossProduct(points[(i + 1) % points.length()] - mean);
    }
    return normal.normal();
}

// Both loops are closed by the polylines themselves. These live on the stack and the arrays only
// point to them, so they must outlast the loft call. The caller owns the solid; null means the
// loft failed.
std::unique_ptr<AcDb3dSolid> loftAlong(const AcGePoint3dArray& first, const AcGePoint3dArray& second, AcDbCurve* path) {
    AcDb3dPolyline from(AcDb::k3dSimplePoly, first, true), to(AcDb::k3dSimplePoly, second, true);
    AcArray<AcDbEntity*> sections, guides;
    sections.append(&from);
    sections.append(&to);
    AcDbLoftOptions options;
    options.setNormal(AcDbLoftOptions::kNoNormal);
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->createLoftedSolid(sections, guides, path, options) != Acad::eOk) return nullptr;
    return solid;
}

}  // namespace cope
