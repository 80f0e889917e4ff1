/*
 * Models a flat polyline of straight and arc segments. Vertices are 2D points in the frame built
 * from the normal, with one elevation for all; toWorld lifts them into space and Frame::toLocal
 * brings them back. A vertex's bulge and widths describe the segment that leaves it, so the last
 * vertex has a segment only when the polyline is closed. Geometry work turns the vertices into
 * pieces, handles those, and writes vertices again. Curve parameters count vertices: 2.5 is
 * halfway along the segment after vertex 2.
 */
#include "host/curves/AcDbPolyline.h"

#include <algorithm>

#include "curves/Build.h"
#include "curves/Polyline.h"
#include "curves/Shape.h"
#include "curves/SplineBuild.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, 0, 0, 0, LWPOLYLINE, Host)
HOST_REGISTER_CLASS(AcDbPolyline);

AcDbPolyline::AcDbPolyline() = default;
AcDbPolyline::AcDbPolyline(unsigned int reservedVertices) {
    // The hint is capped so that a huge count does not allocate memory up front; the vector still
    // grows past it as vertices are added.
    vertices_.reserve(std::min(reservedVertices, 4096u));
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& point) const {
    return toPoint(Frame(toVec(normal_)).toWorld(point.x, point.y, elevation_));
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth, Adesk::Int32 vertexIdentifier) {
    assertWriteEnabled();
    // An index beyond the end appends: 9 on a polyline of 3 vertices inserts at position 3.
    const auto at = vertices_.begin() + std::min<size_t>(index, vertices_.size());
    vertices_.insert(at, Vertex{point, bulge, startWidth, endWidth, vertexIdentifier});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index) {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    vertices_.erase(vertices_.begin() + index);
    return Acad::eOk;
}

// Without reuse every vertex goes. With it, the first numVerts are kept and the list never grows:
// 5 vertices become 3 for numVerts 3, but stay 5 for 8.
void AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
    assertWriteEnabled();
    if (!reuse) {
        vertices_.clear();
    } else if (numVerts < vertices_.size()) {
        vertices_.resize(numVerts);
    }
}

// Gives the point in the polyline's own plane, without elevation; the 3D overload gives it in
// world coordinates.
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    point = vertices_[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    point = toWorld(vertices_[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point) {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    vertices_[index].point = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    bulge = vertices_[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    vertices_[index].bulge = bulge;
    return Acad::eOk;
}

// Negative widths can be stored by setWidthsAt, and read back here as zero.
Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    startWidth = std::max(0.0, vertices_[index].startWidth);
    endWidth = std::max(0.0, vertices_[index].endWidth);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    vertices_[index].startWidth = startWidth;
    vertices_[index].endWidth = endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getVertexIdentifierAt(unsigned int index, Adesk::Int32& identifier) const {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    identifier = vertices_[index].identifier;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setVertexIdentifierAt(unsigned int index, Adesk::Int32 identifier) {
    if (!validIndex(index)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    vertices_[index].identifier = identifier;
    return Acad::eOk;
}

// Succeeds only when both widths at every vertex agree exactly, with negatives counted as zero.
// The last vertex of an open polyline counts too, though no segment leaves it. On failure width is
// left untouched.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const {
    if (vertices_.empty()) return Acad::eInvalidInput;
    const double first = std::max(0.0, vertices_.front().startWidth);
    for (const Vertex& vertex : vertices_) {
        if (std::max(0.0, vertex.startWidth) != first || std::max(0.0, vertex.endWidth) != first) {
            return Acad::eInvalidInput;
        }
    }
    width = first;
    return Acad::eOk;
}

// The width is written into each present vertex rather than kept once, so vertices added later
// bring their own.
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width) {
    if (width < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    for (Vertex& vertex : vertices_) vertex.startWidth = vertex.endWidth = width;
    return Acad::eOk;
}

// A bad index yields kEmpty, which lets the segment getters below use this as their index check.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const {
    if (vertices_.empty()) return kEmpty;
    if (!validIndex(index)) return kEmpty;
    const size_t count = vertices_.size();
    // The last vertex of an open polyline starts no segment, and a single vertex has none even
    // when closed.
    if (count == 1 || (!closed_ && index + 1 == count)) return kPoint;
    // The remainder wraps a closed polyline round: with 4 vertices, index 3 leads to vertex 0.
    const AcGePoint2d& next = vertices_[(index + 1) % count].point;
    // Tested before the bulge, because an arc between two equal points has no defined circle.
    if (vertices_[index].point.isEqualTo(next)) return kCoincident;
    return std::fabs(vertices_[index].bulge) > kZero ? kArc : kLine;
}

// Coincident vertices are accepted and give a segment of zero length.
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& segment) const {
    const SegType type = segType(index);
    if (type != kLine && type != kCoincident) return Acad::eNotApplicable;
    const AcGePoint2d& next = vertices_[(index + 1) % vertices_.size()].point;
    segment.set(toWorld(vertices_[index].point), toWorld(next));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const {
    if (segType(index) != kArc) return Acad::eNotApplicable;
    const AcGePoint2d& next = vertices_[(index + 1) % vertices_.size()].point;
    const Piece piece = makeBulged(toVec(toWorld(vertices_[index].point)), toVec(toWorld(next)), vertices_[index].bulge,
                                   toVec(normal_));
    // Angles are measured from the piece's own x axis, so the arc begins at 0 and ends at its
    // sweep.
    arc = AcGeCircArc3d(toPoint(piece.center), toVector(piece.normal), toVector(piece.xAxis), piece.radius, 0,
                        piece.sweep);
    return Acad::eOk;
}

// Finds the closest place on the segment, then accepts it only if it lies within kOnCurve of the
// point. A hit midway along segment 2 sets param to 2.5; a miss leaves param alone.
bool AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const {
    const SegType type = segType(index);
    if (type != kLine && type != kArc) return false;
    const Piece piece = polylinePiece(*this, index);
    const Vec target = toVec(toWorld(point));
    const double fraction = piece.nearestFraction(target, 0, 1);
    if (distance(piece.pointAt(fraction), target) > kOnCurve) return false;
    param = index + fraction;
    return true;
}

// Looks at every vertex, including the last of an open polyline, whose bulge shapes no segment. An
// empty polyline counts as lines only.
bool AcDbPolyline::isOnlyLines() const {
    return std::all_of(vertices_.begin(), vertices_.end(), [](const Vertex& v) { return std::fabs(v.bulge) <= kZero; });
}

void AcDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    closed_ = closed;
}

void AcDbPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    elevation_ = elevation;
}

// A zero vector is ignored without notice, as there is no status to return. The stored 2D points
// do not change, so a new normal turns the polyline in space.
void AcDbPolyline::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return;
    assertWriteEnabled();
    normal_ = normal.normal();
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    thickness_ = thickness;
    return Acad::eOk;
}

// The origin stays at the world origin, so the elevation appears as the z coordinate in this
// system and is not part of the matrix.
void AcDbPolyline::getEcs(AcGeMatrix3d& ecs) const {
    const Frame frame(toVec(normal_));
    ecs.setCoordSystem(AcGePoint3d(0, 0, 0), toVector(frame.xAxis), toVector(frame.yAxis), toVector(frame.normal));
}

std::unique_ptr<Shape> AcDbPolyline::shape() const {
    const std::vector<Piece> pieces = polylinePieces(*this);
    if (pieces.empty()) return nullptr;
    Chain chain;
    chain.closed = closed_;
    // Each span has parameter length 1 whatever its real length, so whole parameters fall on
    // vertices: 4 vertices run from 0 to 3 when open and 0 to 4 when closed.
    for (size_t i = 0; i < pieces.size(); ++i) chain.spans.push_back(Span{pieces[i], static_cast<double>(i), 1});
    return std::make_unique<ChainShape>(std::move(chain));
}

Acad::ErrorStatus AcDbPolyline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                AcDbVoidPtrArray& offsetCurves) const {
    // The normal may point either way along the polyline's own. The zero check is needed as well,
    // since a cross product with a zero vector would pass as parallel.
    if (norm(cross(unit(toVec(normal)), toVec(normal_))) > 1e-9 || normal.isZeroLength()) {
        return Acad::eInvalidInput;
    }
    if (vertices_.size() < 2) return Acad::eDegenerateGeometry;
    // A zero distance bypasses the offset calculation and hands on the pieces as they are.
    const std::optional<std::vector<Piece>> moved =
        offsetDist == 0 ? polylinePieces(*this)
                        : offsetPieces(polylinePieces(*this), closed_, toVec(normal), offsetDist);
    if (!moved) return Acad::eDegenerateGeometry;
    auto result = like<AcDbPolyline>(*this);
    copyPolylineSettings(*this, *result);
    setPolylinePieces(*result, *moved, closed_, vertices_);
    offsetCurves.append(result.release());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

// Gives a polyline when its segments can survive the projection, and a spline otherwise. The
// caller must therefore not assume the class of the result.
Acad::ErrorStatus AcDbPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                  AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    // The cross product also vanishes for opposite normals, so a plane facing the other way counts
    // as parallel.
    const bool parallel = norm(cross(toVec(normal_), onto.normal)) <= 1e-12;
    if (!parallel && !isOnlyLines()) {
        // Arcs seen at a slant are elliptical: the class cannot hold them, the exact rational spline can.
        if (vertices_.size() < 2) return Acad::eDegenerateGeometry;
        projected = projectedSpline(*this, polylinePieces(*this), [&](const Vec& p) { return onto.point(p); });
        return Acad::eOk;
    }
    auto result = like<AcDbPolyline>(*this);
    copyPolylineSettings(*this, *result);
    result->closed_ = closed_;
    // A parallel plane only moves the polyline; any other keeps straight segments straight.
    result->normal_ = parallel ? normal_ : toVector(onto.normal);
    const Frame frame(toVec(result->normal_));
    result->vertices_ = vertices_;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        // Each vertex goes to world space in the old frame, is projected, and is then expressed in
        // the result's frame, so the new normal must be set first. All projected points share one
        // plane, so each pass writes the same elevation apart from rounding.
        const Vec local = frame.toLocal(onto.point(toVec(toWorld(vertices_[i].point))));
        result->vertices_[i].point = AcGePoint2d(local.x, local.y);
        result->elevation_ = local.z;
    }
    projected = result.release();
    return Acad::eOk;
}

// The pieces are made open even when the polyline is closed, so cutting a closed one at a single
// inner parameter gives two pieces that meet at its first vertex.
Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eDegenerateGeometry;
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    cuts.insert(cuts.begin(), chain.startParam());
    cuts.push_back(chain.endParam());
    for (const std::vector<Piece>& pieces : splitChain(chain, cuts)) {
        auto piece = like<AcDbPolyline>(*this);
        copyPolylineSettings(*this, *piece);
        setPolylinePieces(*piece, pieces, false, {});
        curveSegments.append(piece.release());
    }
    return Acad::eOk;
}

// Lengthens the first or last segment of an open polyline along its own line or circle, moving the
// end vertex instead of adding one. Whole parameters still fall on the vertices afterwards.
Acad::ErrorStatus AcDbPolyline::extend(double newParam) {
    // The size is converted before 1 is taken away, so an empty polyline gives -1 here rather than
    // a wrapped unsigned value.
    const double last = closed_ ? static_cast<double>(vertices_.size()) : static_cast<double>(vertices_.size()) - 1;
    if (vertices_.size() < 2) return Acad::eDegenerateGeometry;
    constexpr double kSlack = 1e-12;
    if (std::fabs(newParam) <= kSlack || std::fabs(newParam - last) <= kSlack) return Acad::eOk;
    if (closed_) return Acad::eNotApplicable;
    if (newParam > 0 && newParam < last) return Acad::eInvalidInput;
    const bool atStart = newParam < 0;
    const unsigned int segment = atStart ? 0 : static_cast<unsigned int>(vertices_.size()) - 2;
    const Piece piece = polylinePiece(*this, segment);
    // The range is in fractions of the segment. With 4 vertices and newParam 3.5, segment 2 runs
    // from 0 to 1.5; with -0.5, segment 0 runs from -0.5 to 1.
    const double from = atStart ? newParam : 0, to = atStart ? 1 : newParam - segment;
    // An arc may not reach a full circle: a half circle can be stretched to less than twice its
    // sweep.
    if (piece.arc && piece.sweep * (to - from) >= kTwoPi) return Acad::eInvalidInput;
    const Piece longer = piece.trimmed(from, to);
    assertWriteEnabled();
    const Vec local = Frame(toVec(normal_)).toLocal(atStart ? longer.start : longer.end);
    // The point that moves is vertex 0 or the last one, while the bulge below belongs to the
    // vertex where the segment starts. A longer arc between new end points needs a new bulge.
    vertices_[atStart ? 0 : segment + 1].point = AcGePoint2d(local.x, local.y);
    vertices_[segment].bulge = bulgeOf(longer, toVec(normal_));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve() {
    assertWriteEnabled();
    // Bulges and widths belong to the segment after their vertex, so turning the list round is not
    // enough. Whether a segment joins the last vertex to the first matters as well, hence closed_.
    vertices_ = reversedVertices(vertices_, closed_);
    return Acad::eOk;
}

// Builds the new vertices in a copy while normal_ and elevation_ still hold their old values,
// which toWorld needs for every vertex. Only then are the members replaced together.
Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    const std::optional<double> scale = uniformScale(xform);
    // Uneven scaling would turn circular arcs into elliptical ones, which a bulge cannot express.
    if (!scale) return Acad::eCannotScaleNonUniformly;
    const Vec normal = unit(transformVector(xform, toVec(normal_)));
    const Frame frame(normal);
    std::vector<Vertex> moved = vertices_;
    // Starts from the present value so that a polyline without vertices keeps its elevation.
    double elevation = elevation_;
    const bool mirrored = xform.det() < 0;
    for (Vertex& vertex : moved) {
        const Vec local = frame.toLocal(transformPoint(xform, toVec(toWorld(vertex.point))));
        vertex.point = AcGePoint2d(local.x, local.y);
        elevation = local.z;
        // A mirror turns every arc round as seen from the new normal.
        if (mirrored) vertex.bulge = -vertex.bulge;
        // Only positive widths are scaled: 0.5 becomes 1 at scale 2, while zero and negative
        // values stay as stored.
        if (vertex.startWidth > 0) vertex.startWidth *= *scale;
        if (vertex.endWidth > 0) vertex.endWidth *= *scale;
    }
    assertWriteEnabled();
    vertices_ = std::move(moved);
    normal_ = toVector(normal);
    elevation_ = elevation;
    thickness_ *= *scale;
    return Acad::eOk;
}

// Yields one entity per segment, passing over those without length. The polyline itself is not
// altered.
Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entities) const {
    const std::vector<Piece> pieces = polylinePieces(*this);
    if (pieces.empty()) return Acad::eDegenerateGeometry;
    for (const Piece& piece : pieces) {
        if (piece.degenerate()) continue;
        entities.append(explodedPiece(*this, piece, normal_));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    // Grips come in vertex order, so a grip index is also a vertex index.
    for (const Vertex& vertex : vertices_) gripPoints.append(toWorld(vertex.point));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    for (int index : indices) {
        // The sign is tested first, as a negative index would become a large unsigned number in
        // the cast.
        if (index < 0 || !validIndex(static_cast<unsigned int>(index))) return Acad::eInvalidIndex;
    }
    assertWriteEnabled();
    const Frame frame(toVec(normal_));
    for (int index : indices) {
        // The offset is added in world space and the result brought back to the frame. Its part
        // along the normal ends up in local.z and is dropped, so a single vertex cannot leave the
        // common plane.
        const Vec local = frame.toLocal(toVec(toWorld(vertices_[index].point)) + toVec(offset));
        vertices_[index].point = AcGePoint2d(local.x, local.y);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // The count goes first because the reader needs it to know how many vertices follow.
    filer->writeInt32(static_cast<Adesk::Int32>(vertices_.size()));
    for (const Vertex& vertex : vertices_) {
        filer->writePoint2d(vertex.point);
        filer->writeDouble(vertex.bulge);
        filer->writeDouble(vertex.startWidth);
        filer->writeDouble(vertex.endWidth);
        filer->writeInt32(vertex.identifier);
    }
    filer->writeVector3d(normal_);
    filer->writeDouble(elevation_);
    filer->writeDouble(thickness_);
    filer->writeBool(closed_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    // A count of zero or less reads no vertices, and the loop leaves the list empty.
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    std::vector<Vertex> vertices;
    // The count comes from the file: nothing is reserved by it, and the loop stops at the first error.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        Vertex vertex;
        filer->readPoint2d(&vertex.point);
        filer->readDouble(&vertex.bulge);
        filer->readDouble(&vertex.startWidth);
        filer->readDouble(&vertex.endWidth);
        filer->readInt32(&vertex.identifier);
        vertices.push_back(vertex);
    }
    AcGeVector3d normal;
    double elevation = 0, thickness = 0;
    Adesk::Boolean closed = false;
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readBool(&closed);
    // A failure in any read so far ends here, before the members are touched, so vertices, normal
    // and flags are replaced together or not at all.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    assertWriteEnabled();
    vertices_ = std::move(vertices);
    normal_ = normal;
    elevation_ = elevation;
    thickness_ = thickness;
    closed_ = closed;
    return Acad::eOk;
}
