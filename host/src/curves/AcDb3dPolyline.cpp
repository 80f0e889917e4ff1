/*
 * Implements a polyline of straight segments through points in space, held as vertex objects in
 * world coordinates, so no normal or elevation is involved. Geometry methods read the points with
 * positions, work on straight pieces or on the points, and build results through polylineLike.
 * Edits change the vertex objects in place through editVertex, directly or by way of setPoints,
 * which keeps their ids. The polyline owns its vertices until enterVertices hands them to the
 * database, after which the destructor leaves them alone.
 */
#include "host/curves/AcDb3dPolyline.h"

#include "curves/Build.h"
#include "curves/Polyline.h"
#include "curves/Shape.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, Host)
HOST_REGISTER_CLASS(AcDb3dPolyline);

namespace {

std::vector<Vec> positions(const std::vector<AcDb3dPolylineVertex*>& vertices) {
    std::vector<Vec> result;
    for (const AcDb3dPolylineVertex* vertex : vertices) result.push_back(toVec(vertex->position()));
    return result;
}

// Makes a polyline of the source's type and properties through other points. The closed flag is
// passed separately because parts cut from a closed polyline are open.
std::unique_ptr<AcDb3dPolyline> polylineLike(const AcDb3dPolyline& source, const std::vector<Vec>& points,
                                             bool closed) {
    AcGePoint3dArray array;
    for (const Vec& p : points) array.append(toPoint(p));
    auto result = std::make_unique<AcDb3dPolyline>(source.polyType(), array, closed);
    result->setPropertiesFrom(&source);
    return result;
}

// Turns a run of pieces back into vertex points. Three pieces give four points when open, but
// three when closed, as the last end is then the first start again.
std::vector<Vec> piecePoints(const std::vector<Piece>& pieces, bool closed) {
    std::vector<Vec> points;
    for (const Piece& piece : pieces) points.push_back(piece.start);
    if (!closed && !pieces.empty()) points.push_back(pieces.back().end);
    return points;
}

}  // namespace

AcDb3dPolyline::AcDb3dPolyline() = default;

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : type_(type), closed_(closed) {
    for (const AcGePoint3d& point : vertices) vertices_.push_back(new AcDb3dPolylineVertex(point));
}

AcDb3dPolyline::~AcDb3dPolyline() {
    // Vertices that a database holds are the database's.
    if (verticesInDatabase_) return;
    for (AcDb3dPolylineVertex* vertex : vertices_) {
        if (vertex->database() == nullptr) delete vertex;
    }
}

// Runs on demand when ids are needed, and has no effect without a database or after it has
// succeeded once. It is const because iterating a polyline must be able to trigger it.
void AcDb3dPolyline::enterVertices() const {
    if (verticesInDatabase_ || database() == nullptr) return;
    verticesInDatabase_ = enterIntoDatabase(*this, {vertices_.begin(), vertices_.end()});
}

// Success passes ownership of the vertex to the polyline; any refusal leaves it with the caller. A
// pointer already in the list is refused, as it would otherwise be freed twice.
Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
    if (vertex == nullptr) return Acad::eNullObjectPointer;
    if (vertex->database() != nullptr) return Acad::eAlreadyInDb;
    for (const AcDb3dPolylineVertex* known : vertices_) {
        if (known == vertex) return Acad::eAlreadyInDb;
    }
    assertWriteEnabled();
    vertices_.push_back(vertex);
    // enterVertices does nothing once the flag is set, so a late vertex has to be entered here.
    if (verticesInDatabase_) enterIntoDatabase(*this, {vertex});
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex) {
    const Acad::ErrorStatus status = appendVertex(vertex);
    if (status != Acad::eOk) return status;
    // Has to come before the id is read, since it brings the vertex into the database.
    enterVertices();
    id = vertex->objectId();
    return Acad::eOk;
}

// Returns a new iterator that the caller must delete, after making sure the vertices are in the
// polyline's database if it has one.
AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const {
    enterVertices();
    return new AcDbObjectIterator({vertices_.begin(), vertices_.end()});
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
    assertWriteEnabled();
    type_ = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed() {
    assertWriteEnabled();
    closed_ = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen() {
    assertWriteEnabled();
    closed_ = false;
    return Acad::eOk;
}

AcGePoint3dArray AcDb3dPolyline::vertexPoints() const {
    AcGePoint3dArray result;
    for (const AcDb3dPolylineVertex* vertex : vertices_) result.append(vertex->position());
    return result;
}

// Matches the vertices to the points, removing surplus ones from the end and adding missing ones.
// It does not ask for write access itself; callers do so before calling. Vertices that stay keep
// their type, as only the position is set.
void AcDb3dPolyline::setPoints(const std::vector<AcGePoint3d>& points) {
    // Vertices are kept where the count allows, so their ids stay.
    while (vertices_.size() > points.size()) {
        AcDb3dPolylineVertex* vertex = vertices_.back();
        vertices_.pop_back();
        // Only a vertex outside any database may be deleted here; one inside is erased and its
        // memory left to the database.
        if (vertex->database() == nullptr) {
            delete vertex;
        } else {
            editVertex(vertex, [](AcDb3dPolylineVertex& v) { v.erase(); });
        }
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (i < vertices_.size()) {
            editVertex(vertices_[i], [&](AcDb3dPolylineVertex& v) { v.setPosition(points[i]); });
        } else {
            vertices_.push_back(new AcDb3dPolylineVertex(points[i]));
            if (verticesInDatabase_) enterIntoDatabase(*this, {vertices_.back()});
        }
    }
}

// Gives each segment one unit of parameter, so parameter 2 is the third vertex. Closing adds a
// segment from the last vertex back to the first.
std::unique_ptr<Shape> AcDb3dPolyline::shape() const {
    const std::vector<Piece> pieces = straightPieces(positions(vertices_), closed_);
    if (pieces.empty()) return nullptr;
    Chain chain;
    chain.closed = closed_;
    for (size_t i = 0; i < pieces.size(); ++i) chain.spans.push_back(Span{pieces[i], static_cast<double>(i), 1});
    return std::make_unique<ChainShape>(std::move(chain));
}

// Finds a plane for the offset and leaves the work to getOffsetCurvesGivenPlaneNormal. When the
// points fix no normal, getPlane tells a straight polyline, which may still be offset, from other
// failures, which are returned.
Acad::ErrorStatus AcDb3dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    const std::vector<Vec> points = positions(vertices_);
    std::optional<Vec> normal = planeNormal(points);
    if (!normal) {
        AcGePlane plane;
        const Acad::ErrorStatus planar = getPlane(plane);
        if (planar != Acad::eDegenerateGeometry) return planar == Acad::eOk ? Acad::eDegenerateGeometry : planar;
        // A straight polyline is offset in the plane of the Z axis when it runs across it.
        const Vec along = points.back() - points.front();
        // A polyline along Z has no sideways direction in the XY plane and is refused here. One
        // that merely climbs, such as from (0,0,0) to (1,0,1), passes this test but then fails as
        // non-planar, its points lying at different heights.
        if (std::fabs(unit(along).z) > 1 - 1e-9) return Acad::eDegenerateGeometry;
        normal = Vec{0, 0, 1};
    }
    return getOffsetCurvesGivenPlaneNormal(toVector(*normal), offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDb3dPolyline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                  AcDbVoidPtrArray& offsetCurves) const {
    const Vec up = unit(toVec(normal));
    const std::vector<Vec> points = positions(vertices_);
    // The length is tested after normalising, so a zero normal is caught here, along with
    // polylines that have no segment.
    if (norm(up) <= kZero || points.size() < 2) return Acad::eInvalidInput;
    // Each point's distance from the plane through the first vertex is measured along the normal,
    // so a normal that does not fit the polyline is refused too.
    for (const Vec& p : points) {
        if (std::fabs(dot(p - points.front(), up)) > kOnCurve) return Acad::eNonPlanarEntity;
    }
    const std::vector<Piece> pieces = straightPieces(points, closed_);
    const std::optional<std::vector<Piece>> moved =
        offsetDist == 0 ? pieces : offsetPieces(pieces, closed_, up, offsetDist);
    if (!moved) return Acad::eDegenerateGeometry;
    offsetCurves.append(polylineLike(*this, piecePoints(*moved, closed_), closed_).release());
    return Acad::eOk;
}

// Works for any valid plane and direction, because a parallel projection keeps straight segments
// straight, so moving the vertices is enough.
Acad::ErrorStatus AcDb3dPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                    AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    std::vector<Vec> points = positions(vertices_);
    for (Vec& p : points) p = onto.point(p);
    projected = polylineLike(*this, points, closed_).release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                                 AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eDegenerateGeometry;
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    // cutParams supplies the inner cuts, and the ends are added so that the parts together cover
    // the whole curve.
    cuts.insert(cuts.begin(), chain.startParam());
    cuts.push_back(chain.endParam());
    for (const std::vector<Piece>& pieces : splitChain(chain, cuts)) {
        curveSegments.append(polylineLike(*this, piecePoints(pieces, false), false).release());
    }
    return Acad::eOk;
}

// Moves the first or last vertex along its own segment to reach a parameter outside the range.
// Either end value succeeds without a change, values between them are invalid, and a closed
// polyline has no end to extend.
Acad::ErrorStatus AcDb3dPolyline::extend(double newParam) {
    if (vertices_.size() < 2) return Acad::eDegenerateGeometry;
    const double last = static_cast<double>(closed_ ? vertices_.size() : vertices_.size() - 1);
    constexpr double kSlack = 1e-12;
    if (std::fabs(newParam) <= kSlack || std::fabs(newParam - last) <= kSlack) return Acad::eOk;
    if (closed_) return Acad::eNotApplicable;
    if (newParam > 0 && newParam < last) return Acad::eInvalidInput;
    const bool atStart = newParam < 0;
    const size_t segment = atStart ? 0 : vertices_.size() - 2;
    const Piece piece = makeLine(toVec(vertices_[segment]->position()), toVec(vertices_[segment + 1]->position()));
    // A segment without length has no direction to extend along.
    if (piece.degenerate()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    AcDb3dPolylineVertex* moved = atStart ? vertices_.front() : vertices_.back();
    // The segment's own parameter runs from 0 to 1 and is carried past that. With three vertices,
    // 2.5 becomes 1.5 on the last segment, so a segment from (0,0,0) to (2,0,0) moves its end to
    // (3,0,0).
    const Vec target = piece.pointAt(atStart ? newParam : newParam - static_cast<double>(segment));
    editVertex(moved, [&](AcDb3dPolylineVertex& v) { v.setPosition(toPoint(target)); });
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::reverseCurve() {
    std::vector<AcGePoint3d> points;
    for (const AcDb3dPolylineVertex* vertex : vertices_) points.push_back(vertex->position());
    if (closed_ && !points.empty()) {
        // A closed polyline keeps its first vertex, so that it still starts at the same point: A B
        // C D becomes A D C B. An open one is turned round completely, to D C B A.
        std::reverse(points.begin() + 1, points.end());
    } else {
        std::reverse(points.begin(), points.end());
    }
    assertWriteEnabled();
    setPoints(points);
    return Acad::eOk;
}

// Takes any matrix, uneven scaling included, since straight segments stay straight and each vertex
// can be transformed by itself.
Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (AcDb3dPolylineVertex* vertex : vertices_) {
        editVertex(vertex, [&](AcDb3dPolylineVertex& v) { v.setPosition(xform * v.position()); });
    }
    return Acad::eOk;
}

// Makes one line per segment with the polyline's properties, skipping those without length. The
// lines belong to whoever holds the array.
Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entities) const {
    const std::vector<Piece> pieces = straightPieces(positions(vertices_), closed_);
    if (pieces.empty()) return Acad::eDegenerateGeometry;
    for (const Piece& piece : pieces) {
        if (piece.degenerate()) continue;
        auto line = like<AcDbLine>(*this);
        line->setStartPoint(toPoint(piece.start));
        line->setEndPoint(toPoint(piece.end));
        entities.append(line.release());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    for (const AcDb3dPolylineVertex* vertex : vertices_) gripPoints.append(vertex->position());
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    // Checking all indices first means a bad one moves nothing.
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) return Acad::eInvalidIndex;
    }
    assertWriteEnabled();
    for (int index : indices) {
        // Vertices are in world coordinates, so the offset is added directly. An index listed
        // twice moves its vertex twice.
        editVertex(vertices_[index], [&](AcDb3dPolylineVertex& v) { v.setPosition(v.position() + offset); });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDb3dPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

// The sequence of type, closed flag, count and vertices is what dwgInFields expects; change one
// only with the other.
Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt32(type_);
    filer->writeBool(closed_);
    filer->writeInt32(static_cast<Adesk::Int32>(vertices_.size()));
    for (const AcDb3dPolylineVertex* vertex : vertices_) {
        filer->writePoint3d(vertex->position());
        filer->writeInt32(vertex->vertexType());
    }
    return filer->filerStatus();
}

// Collects the data in locals and changes this class's members only after the filer's status and
// the polyline type have been checked.
Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::Int32 type = 0, count = 0;
    Adesk::Boolean closed = false;
    filer->readInt32(&type);
    filer->readBool(&closed);
    filer->readInt32(&count);
    std::vector<AcGePoint3d> points;
    std::vector<Adesk::Int32> types;
    // Testing the status each time ends the loop as soon as the data runs out, even if the count
    // promises more.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d point;
        Adesk::Int32 vertexType = 0;
        filer->readPoint3d(&point);
        filer->readInt32(&vertexType);
        points.push_back(point);
        types.push_back(vertexType);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly) return Acad::eInvalidInput;
    assertWriteEnabled();
    type_ = static_cast<AcDb::Poly3dType>(type);
    closed_ = closed;
    setPoints(points);
    // The types are set after setPoints, which has made the vertex list as long as this one.
    // Values outside the known range become simple vertices.
    for (size_t i = 0; i < types.size(); ++i) {
        const bool known = types[i] >= AcDb::k3dSimpleVertex && types[i] <= AcDb::k3dFitVertex;
        const auto vertexType = known ? static_cast<AcDb::Vertex3dType>(types[i]) : AcDb::k3dSimpleVertex;
        editVertex(vertices_[i], [&](AcDb3dPolylineVertex& v) { v.setVertexType(vertexType); });
    }
    return Acad::eOk;
}
