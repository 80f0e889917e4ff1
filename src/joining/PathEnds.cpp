#include "PathEnds.h"

#include <cmath>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/geometry/AcGePlane.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace joining {

namespace {

constexpr double kFullTurn = 6.283185307179586;

/// The parameter span that one unit of length covers at the given end; 0 when it cannot be had.
double paramPerLength(const AcDbCurve& curve, bool atStart) {
    if (AcDbLine::cast(&curve) != nullptr) return 1.0;
    if (const AcDbArc* arc = AcDbArc::cast(&curve)) return arc->radius() > 0 ? 1.0 / arc->radius() : 0.0;
    if (AcDbPolyline::cast(&curve) == nullptr && AcDb3dPolyline::cast(&curve) == nullptr) return 1.0;
    double startParam = 0, endParam = 0;
    if (curve.getStartParam(startParam) != Acad::eOk || curve.getEndParam(endParam) != Acad::eOk) return 0.0;
    if (endParam - startParam < 1.0) return 0.0;
    double from = 0, to = 0;
    const double a = atStart ? startParam : endParam - 1.0, b = atStart ? startParam + 1.0 : endParam;
    if (curve.getDistAtParam(a, from) != Acad::eOk || curve.getDistAtParam(b, to) != Acad::eOk) return 0.0;
    return to - from > 0 ? 1.0 / (to - from) : 0.0;
}

bool extendEnd(AcDbCurve& curve, double d, bool atStart) {
    const double ratio = paramPerLength(curve, atStart);
    if (ratio <= 0) return false;
    const double delta = d * ratio;
    if (const AcDbArc* arc = AcDbArc::cast(&curve)) {
        double startParam = 0, endParam = 0;
        arc->getStartParam(startParam);
        arc->getEndParam(endParam);
        if (endParam - startParam + delta >= kFullTurn) return false;
    }
    double param = 0;
    if (atStart) {
        return curve.getStartParam(param) == Acad::eOk && curve.extend(param - delta) == Acad::eOk;
    }
    return curve.getEndParam(param) == Acad::eOk && curve.extend(param + delta) == Acad::eOk;
}

}  // namespace

AcGeTol jointTolerance() {
    AcGeTol tol;
    tol.setEqualPoint(0.01);
    tol.setEqualVector(0.01);
    return tol;
}

std::unique_ptr<AcDbCurve> copyCurve(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    if (AcDbCurve::cast(copy.get()) == nullptr) return nullptr;
    return std::unique_ptr<AcDbCurve>(AcDbCurve::cast(copy.release()));
}

bool extendByLength(AcDbCurve* curve, double d, bool atStart, bool atEnd) {
    if (curve == nullptr) return false;
    bool extended = false;
    if (atStart) extended = extendEnd(*curve, d, true);
    if (atEnd && extendEnd(*curve, d, false)) extended = true;
    return extended;
}

AcGeVector3d startTangent(const AcDbCurve& curve) {
    double param = 0;
    AcGeVector3d tangent;
    if (curve.getStartParam(param) != Acad::eOk || curve.getFirstDeriv(param, tangent) != Acad::eOk) return {};
    return tangent.normal();
}

void adoptPath(VantrelSteelComponent& member, std::unique_ptr<AcDbCurve> path, bool startMoved) {
    if (!path) return;
    AcGePoint3d start;
    path->getStartPoint(start);
    const bool curved = AcDbLine::cast(path.get()) == nullptr;
    const AcGeVector3d tangent = startTangent(*path);
    const AcDbCurve* old = member.GetPathExtrude();
    const AcGeVector3d oldTangent = old != nullptr ? startTangent(*old) : AcGeVector3d();
    const AcGeVector3d oldDirection = member.getDirection();
    member.setExtrudePath(path.release());
    if (!startMoved) return;
    member.setInsertionPoint(start);
    if (!curved || tangent.isZeroLength()) return;
    const bool wall = DbxUtils::IsGroupWall(member.getSectionType());
    const AcGeVector3d normal = wall ? DbxUtils::projectVectorToPlane(tangent, AcGePlane::kXYPlane) : tangent;
    if (normal.isZeroLength()) return;
    member.setNormal(normal);
    if (wall || oldTangent.isZeroLength()) return;
    // The section is carried back to the new start as the body carries it along the path, turned with the tangent
    // and not twisted about it; the frame that the new tangent alone gives matches that only where the path lies
    // level.
    const AcDbArc* arc = AcDbArc::cast(member.GetPathExtrude());
    // The old normal can lean off the old tangent by a hair (a normal taken along a short chord): the carried
    // direction is measured square to the new tangent, and the turn is the shorter one, so that a level path keeps
    // its rotation angle as it was.
    const AcGeVector3d carried =
        AcGeVector3d(oldDirection)
            .transformBy(oldTangent.rotateTo(tangent, arc != nullptr ? arc->normal() : AcGeVector3d()))
            .orthoProject(tangent);
    if (carried.isZeroLength()) return;
    double twist = member.getDirection().angleTo(carried, tangent);
    if (twist > kFullTurn / 2) twist -= kFullTurn;
    constexpr double kLevel = 1e-9;
    if (std::abs(twist) > kLevel) member.setRotateAngle(member.getRotateAngle() + twist);
}

std::unique_ptr<AcDb3dSolid> solidLike(const VantrelSteelComponent& member) {
    auto solid = std::make_unique<AcDb3dSolid>();
    solid->setLayer(member.layerId());
    solid->setColorIndex(member.colorIndex());
    return solid;
}

}  // namespace joining
