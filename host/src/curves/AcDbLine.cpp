/*
 * Models a straight segment by its two end points and a normal that sets the plane for offsets.
 * Its parameter is the distance from the start point, running from 0 to the length, and splitting
 * and extending both rely on that. Operations that derive curves build new lines with like, fill
 * in their members and release them to the caller. Editing methods check their input first, then
 * call assertWriteEnabled before touching a member.
 */
#include "host/curves/AcDbLine.h"

#include "curves/Build.h"
#include "curves/Shape.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, 0, 0, 0, LINE, Host)
HOST_REGISTER_CLASS(AcDbLine);

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    start_ = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    end_ = point;
    return Acad::eOk;
}

// Stored at unit length; a zero vector has no direction and is refused.
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    normal_ = normal.normal();
    return Acad::eOk;
}

// The result is always a ChainShape holding a single span from 0 to the length, which
// getSplitCurves depends on.
std::unique_ptr<Shape> AcDbLine::shape() const {
    Chain chain;
    const Piece piece = makeLine(toVec(start_), toVec(end_));
    chain.spans.push_back(Span{piece, 0, piece.length()});
    return std::make_unique<ChainShape>(std::move(chain));
}

// The line moves sideways along the cross product of its direction and the normal. From (0,0,0) to
// (10,0,0) with normal z and distance 2, the side is -y and the copy lies at y = -2. A negative
// distance goes to the other side.
Acad::ErrorStatus AcDbLine::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const {
    const Vec along = toVec(end_ - start_), up = unit(toVec(normal));
    const Vec side = unit(cross(along, up));
    // A line parallel to the normal has no sideways direction, and neither has one of zero length.
    if (norm(along) <= kZero || norm(side) <= kZero) return Acad::eInvalidInput;
    auto line = like<AcDbLine>(*this);
    line->start_ = toPoint(toVec(start_) + side * offsetDist);
    line->end_ = toPoint(toVec(end_) + side * offsetDist);
    line->normal_ = normal_;
    offsetCurves.append(line.release());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbLine::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const {
    return getProjectedCurve(plane, plane.normal(), projected);
}

Acad::ErrorStatus AcDbLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                              AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    const Vec start = onto.point(toVec(start_)), end = onto.point(toVec(end_));
    // A line running along the projection direction shrinks to a point.
    if (distance(start, end) <= kZero) return Acad::eDegenerateGeometry;
    auto line = like<AcDbLine>(*this);
    line->start_ = toPoint(start);
    line->end_ = toPoint(end);
    line->normal_ = toVector(onto.normal);
    projected = line.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    // The cast needs no check because shape always builds a ChainShape.
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    // The ends are added round the cuts so that the pieces cover the whole line: length 10 cut at
    // 4 gives 0 to 4 and 4 to 10.
    cuts.insert(cuts.begin(), chain.startParam());
    cuts.push_back(chain.endParam());
    for (const std::vector<Piece>& pieces : splitChain(chain, cuts)) {
        auto line = like<AcDbLine>(*this);
        line->start_ = toPoint(pieces.front().start);
        line->end_ = toPoint(pieces.back().end);
        line->normal_ = normal_;
        curveSegments.append(line.release());
    }
    return Acad::eOk;
}

// A negative parameter moves the start back, one beyond the length moves the end on, and one
// inside the line is refused. For a line from (0,0,0) to (10,0,0), -3 puts the start at (-3,0,0)
// and 15 puts the end at (15,0,0). Parameters afterwards count from the new start.
Acad::ErrorStatus AcDbLine::extend(double newParam) {
    const double length = start_.distanceTo(end_);
    if (length <= kZero) return Acad::eDegenerateGeometry;
    // The slack grows with long lines, where rounding is coarser: 1e-6 at length 1000, but never
    // below 1e-9.
    const double slack = 1e-9 * std::max(1.0, length);
    if (std::fabs(newParam) <= slack || std::fabs(newParam - length) <= slack) return Acad::eOk;
    if (newParam > 0 && newParam < length) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Must be taken before either point moves, as it is derived from both.
    const AcGeVector3d along = (end_ - start_) / length;
    if (newParam < 0) {
        start_ = start_ + along * newParam;
    } else {
        end_ = start_ + along * newParam;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::reverseCurve() {
    assertWriteEnabled();
    std::swap(start_, end_);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    start_ = xform * start_;
    end_ = xform * end_;
    const AcGeVector3d normal = (xform * normal_).normal();
    // A matrix can flatten the normal to nothing; the old one is then kept so that the line still
    // has a plane for offsets.
    if (!normal.isZeroLength()) normal_ = normal;
    return Acad::eOk;
}

// The order fixes the grip indices used when moving: 0 is the start, 1 the end.
Acad::ErrorStatus AcDbLine::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    gripPoints.append(start_);
    gripPoints.append(end_);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    // All indices are checked before anything moves, so one bad index leaves the line whole.
    for (int index : indices) {
        if (index != 0 && index != 1) return Acad::eInvalidIndex;
    }
    assertWriteEnabled();
    // Listing both 0 and 1 shifts the entire line without changing its length or direction.
    for (int index : indices) (index == 0 ? start_ : end_) += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

// dwgInFields reads in this same order, so the two must change together.
Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(start_);
    filer->writePoint3d(end_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    AcGePoint3d start, end;
    AcGeVector3d normal;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Reached only after every read has succeeded; until then the points and normal keep their old
    // values.
    assertWriteEnabled();
    start_ = start;
    end_ = end;
    normal_ = normal;
    return Acad::eOk;
}
