/*
 * Draws curves and answers object snaps from the geometry that shape() supplies. A dynamic_cast
 * divides the work: a ChainShape is handled span by span through its lines and arcs, while other
 * shapes go through sampled or queried parameters. Without a shape, drawing falls back to the base
 * class and snapping returns eOk with no points. Snap points are appended to the caller's array,
 * which is not cleared first.
 */
#include "curves/Convert.h"
#include "curves/EllipseMath.h"
#include "curves/Shape.h"
#include "host/curves/AcDbCurve.h"
#include "host/graphics/AcGiWorldDraw.h"

using namespace curves;

namespace {

constexpr int kSmoothSteps = 32;

// A run of one point draws nothing. Clearing the buffer here lets the caller start the next run at
// once.
void drawRun(AcGiWorldGeometry& geometry, std::vector<AcGePoint3d>& run) {
    if (run.size() >= 2) geometry.polyline(static_cast<Adesk::UInt32>(run.size()), run.data());
    run.clear();
}

// Joins successive straight pieces into one polyline. An arc ends the run, so the next straight
// piece finds the buffer empty and adds its own start; the last run has to be flushed after the
// loop.
void drawChain(AcGiWorldGeometry& geometry, const Chain& chain) {
    std::vector<AcGePoint3d> run;
    for (const Span& span : chain.spans) {
        const Piece& piece = span.piece;
        if (piece.degenerate()) continue;
        if (!piece.arc) {
            if (run.empty()) run.push_back(toPoint(piece.start));
            run.push_back(toPoint(piece.end));
            continue;
        }
        drawRun(geometry, run);
        // A full turn starts and ends at the same point, so it goes out as a circle; the tolerance
        // absorbs rounding in the sweep.
        if (piece.sweep >= kTwoPi - 1e-12) {
            geometry.circle(toPoint(piece.center), piece.radius, toVector(piece.normal));
        } else {
            geometry.circularArc(toPoint(piece.center), piece.radius, toVector(piece.normal),
                                 toVector(piece.start - piece.center), piece.sweep);
        }
    }
    drawRun(geometry, run);
}

}  // namespace

Adesk::Boolean AcDbCurve::subWorldDraw(AcGiWorldDraw* mode) {
    const auto geometry = shape();
    if (!geometry || mode == nullptr) return AcDbEntity::subWorldDraw(mode);
    if (const auto* chain = dynamic_cast<const ChainShape*>(geometry.get())) {
        drawChain(mode->geometry(), chain->chain());
        return Adesk::kTrue;
    }
    std::vector<AcGePoint3d> points;
    for (double param : geometry->sampleParams(kSmoothSteps)) points.push_back(toPoint(geometry->pointAt(param)));
    drawRun(mode->geometry(), points);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geometryIds,
                                               const AcGeMatrix3d& insertionTransform) const {
    // Collects into a local array so that the insertion transform reaches the new points only, not
    // those the caller already had in snapPoints.
    AcGePoint3dArray points;
    const Acad::ErrorStatus status =
        subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, points, geometryIds);
    for (AcGePoint3d& point : points) snapPoints.append(point.transformBy(insertionTransform));
    return status;
}

Acad::ErrorStatus AcDbCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                               const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                               AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eOk;
    const auto* chain = dynamic_cast<const ChainShape*>(geometry.get());
    switch (mode) {
        case AcDb::kOsModeEnd:
            if (chain != nullptr) {
                // Span starts cover all vertices but the last; an open curve adds that one below,
                // while on a closed curve it is the first start again.
                for (const Span& span : chain->chain().spans) snapPoints.append(toPoint(span.piece.start));
            } else {
                snapPoints.append(toPoint(geometry->startPoint()));
            }
            if (!geometry->closed()) snapPoints.append(toPoint(geometry->endPoint()));
            break;
        case AcDb::kOsModeMid:
            if (chain != nullptr) {
                for (const Span& span : chain->chain().spans) {
                    // Fraction 0.5 is half the piece's length, on an arc as well as on a line.
                    if (!span.piece.degenerate()) snapPoints.append(toPoint(span.piece.pointAt(0.5)));
                }
            } else if (std::optional<double> middle = geometry->paramAtDist(geometry->length() / 2)) {
                snapPoints.append(toPoint(geometry->pointAt(*middle)));
            }
            break;
        case AcDb::kOsModeCen:
            if (chain != nullptr) {
                for (const Span& span : chain->chain().spans) {
                    if (span.piece.arc) snapPoints.append(toPoint(span.piece.center));
                }
            } else if (dynamic_cast<const EllipseShape*>(geometry.get()) != nullptr) {
                const double a = geometry->startParam();
                // Two points half a turn apart lie opposite each other on the ellipse, so their
                // mean is the centre, even when only an arc of it is present.
                snapPoints.append(toPoint((geometry->pointAt(a) + geometry->pointAt(a + kPi)) * 0.5));
            }
            break;
        case AcDb::kOsModeNear:
            snapPoints.append(toPoint(geometry->pointAt(geometry->nearestParam(toVec(pickPoint), false))));
            break;
        case AcDb::kOsModePerp:
            snapPoints.append(toPoint(geometry->pointAt(geometry->nearestParam(toVec(lastPoint), false))));
            break;
        default: break;
    }
    return Acad::eOk;
}
