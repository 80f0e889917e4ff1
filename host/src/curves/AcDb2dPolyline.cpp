/*
 * Implements a planar polyline with straight and arc segments, held as vertex objects in the frame
 * of its normal at one shared elevation. Geometry queries copy the vertices out with vertexData,
 * drop spline control vertices through onCurve and build world-space pieces with bulgedPieces.
 * Offsetting and splitting turn pieces back into vertices with dataOf and put them in a new
 * polyline from polylineLike, while edits of the polyline itself mostly go through setVertexData.
 * The polyline owns its vertices until enterVertices hands them to the database, which
 * verticesInDatabase_ records. The last two functions convert from and to AcDbPolyline.
 */
#include "host/curves/AcDb2dPolyline.h"

#include "curves/Build.h"
#include "curves/Polyline.h"
#include "curves/Shape.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbDwgFiler.h"

using namespace curves;

ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, Host)
HOST_REGISTER_CLASS(AcDb2dPolyline);

namespace {

using VertexData = AcDb2dPolyline::VertexData;

// Spline control vertices shape the curve without lying on it, so they must go before segments are
// built; otherwise the curve would run through them.
std::vector<VertexData> onCurve(const std::vector<VertexData>& data) {
    std::vector<VertexData> result;
    for (const VertexData& vertex : data) {
        if (vertex.type != AcDb::k2dSplineCtlVertex) result.push_back(vertex);
    }
    return result;
}

// Builds one world-space piece per segment. Four vertices give three pieces when open and four
// when closed; fewer than two vertices give none, which callers treat as degenerate geometry.
std::vector<Piece> bulgedPieces(const AcDb2dPolyline& polyline, const std::vector<VertexData>& data) {
    std::vector<Piece> pieces;
    const size_t count = data.size();
    if (count < 2) return pieces;
    const Frame frame(toVec(polyline.normal()));
    // The polyline's elevation is used in place of the vertex's own z, so all pieces lie in one
    // plane whatever z the vertices store.
    auto world = [&](size_t i) { return frame.toWorld(data[i].position.x, data[i].position.y, polyline.elevation()); };
    const size_t segments = polyline.isClosed() ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        // A bulge is the tangent of a quarter of the arc's angle: 0 is straight, 1 a half circle,
        // and the sign gives the turning sense about the normal. The modulo leads the last segment
        // of a closed polyline back to vertex 0.
        pieces.push_back(makeBulged(world(i), world((i + 1) % count), data[i].bulge, frame.normal));
    }
    return pieces;
}

/// Vertex data along the pieces, in the polyline's own coordinates; widths from `widths` where it has the vertex.
std::vector<VertexData> dataOf(const AcDb2dPolyline& polyline, const std::vector<Piece>& pieces, bool closed,
                               const std::vector<VertexData>& widths, double& elevation) {
    const Frame frame(toVec(polyline.normal()));
    std::vector<VertexData> result;
    auto add = [&](const Vec& point, double bulge) {
        const Vec local = frame.toLocal(point);
        VertexData vertex;
        vertex.position = AcGePoint3d(local.x, local.y, local.z);
        vertex.bulge = bulge;
        // Widths are matched by position in the list, so the pieces must come in the order of the
        // vertices that gave the widths. Vertices beyond the end of the list keep the widths a new
        // VertexData has.
        if (result.size() < widths.size()) {
            vertex.startWidth = widths[result.size()].startWidth;
            vertex.endWidth = widths[result.size()].endWidth;
        }
        // The caller's elevation is overwritten by each vertex, which is enough because the pieces
        // share a plane. With no pieces it keeps the value the caller gave it.
        elevation = local.z;
        result.push_back(vertex);
    };
    for (const Piece& piece : pieces) add(piece.start, bulgeOf(piece, frame.normal));
    // Each piece gives only its start, so an open run needs its final end added, with bulge 0 as
    // no segment follows it. In a closed run that end is the first start and would be a duplicate.
    if (!closed && !pieces.empty()) add(pieces.back().end, 0);
    return result;
}

// Copies the settings but neither the vertices nor the closed flag, so callers must fill in both.
// A caller that moves the curve out of its old plane also has to replace the elevation copied
// here.
std::unique_ptr<AcDb2dPolyline> polylineLike(const AcDb2dPolyline& source) {
    auto result = std::make_unique<AcDb2dPolyline>();
    result->setPropertiesFrom(&source);
    result->setPolyType(source.polyType());
    result->setNormal(source.normal());
    result->setElevation(source.elevation());
    result->setThickness(source.thickness());
    result->setDefaultStartWidth(source.defaultStartWidth());
    result->setDefaultEndWidth(source.defaultEndWidth());
    return result;
}

}  // namespace

AcDb2dPolyline::AcDb2dPolyline() = default;

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation, bool closed,
                               double defaultStartWidth, double defaultEndWidth, const AcGeDoubleArray* bulges)
    : type_(type),
      elevation_(elevation),
      defaultStartWidth_(defaultStartWidth),
      defaultEndWidth_(defaultEndWidth),
      closed_(closed) {
    for (int i = 0; i < vertices.length(); ++i) {
        // The bulge list may be null or shorter than the vertex list; vertices without an entry
        // start a straight segment.
        const double bulge = bulges != nullptr && bulges->isValid(i) ? (*bulges)[i] : 0;
        // Only x and y are taken from the given point; its z gives way to the elevation.
        const AcGePoint3d position(vertices[i].x, vertices[i].y, elevation);
        vertices_.push_back(new AcDb2dVertex(position, bulge, defaultStartWidth, defaultEndWidth));
    }
}

// Frees the vertices only while the polyline still owns them. Even then each one is checked, since
// a vertex that has a database is not the polyline's to delete.
AcDb2dPolyline::~AcDb2dPolyline() {
    if (verticesInDatabase_) return;
    for (AcDb2dVertex* vertex : vertices_) {
        if (vertex->database() == nullptr) delete vertex;
    }
}

// Enters the vertices late, on the first call that needs their ids, and does nothing while the
// polyline has no database or once they are in. The flag takes the result, so an attempt that
// answers false is repeated on the next call.
void AcDb2dPolyline::enterVertices() const {
    if (verticesInDatabase_ || database() == nullptr) return;
    verticesInDatabase_ = enterIntoDatabase(*this, {vertices_.begin(), vertices_.end()});
}

// On eOk the polyline takes over the vertex and will delete it unless a database holds it. On
// failure nothing has changed and the vertex stays the caller's.
Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
    if (vertex == nullptr) return Acad::eNullObjectPointer;
    if (vertex->database() != nullptr) return Acad::eAlreadyInDb;
    // Listing the same vertex twice would make the destructor delete it twice, so a known pointer
    // is refused.
    for (const AcDb2dVertex* known : vertices_) {
        if (known == vertex) return Acad::eAlreadyInDb;
    }
    assertWriteEnabled();
    vertices_.push_back(vertex);
    // Once the other vertices are in the database a new one must follow at once, because
    // enterVertices does no more work after the flag is set.
    if (verticesInDatabase_) enterIntoDatabase(*this, {vertex});
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex) {
    const Acad::ErrorStatus status = appendVertex(vertex);
    if (status != Acad::eOk) return status;
    // The id is read only after this call, as it is what brings the vertex into the database. If
    // the polyline has no database the call does nothing.
    enterVertices();
    id = vertex->objectId();
    return Acad::eOk;
}

// The vertices are entered first so that the iterator walks objects the database knows. The
// iterator is newly allocated and the caller has to delete it.
AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
    enterVertices();
    return new AcDbObjectIterator({vertices_.begin(), vertices_.end()});
}

// Gives the world position of a vertex from its x and y and the polyline's elevation, the same
// rule bulgedPieces follows, so grips sit on the drawn curve.
AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
    return toPoint(Frame(toVec(normal_)).toWorld(vertex.position().x, vertex.position().y, elevation_));
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
    assertWriteEnabled();
    type_ = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() {
    assertWriteEnabled();
    closed_ = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen() {
    assertWriteEnabled();
    closed_ = false;
    return Acad::eOk;
}

// Moves the whole curve along its normal without editing a vertex, because positions are worked
// out from this value.
Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    elevation_ = elevation;
    return Acad::eOk;
}

// The normal is stored with unit length, which the cross-product tests for parallel planes rely
// on. Vertex coordinates stay as they are, so a new normal turns the polyline in space.
Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    normal_ = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    thickness_ = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
    assertWriteEnabled();
    defaultStartWidth_ = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
    assertWriteEnabled();
    defaultEndWidth_ = width;
    return Acad::eOk;
}

// Gives the vertices the curve passes through, in order. The pointers are borrowed and hold only
// as long as the vertices themselves.
std::vector<const AcDb2dVertex*> AcDb2dPolyline::curveVertices() const {
    std::vector<const AcDb2dVertex*> result;
    for (const AcDb2dVertex* vertex : vertices_) {
        if (vertex->vertexType() != AcDb::k2dSplineCtlVertex) result.push_back(vertex);
    }
    return result;
}

// Copies out all vertices, control vertices included, so entry i belongs to vertices_[i] and the
// list can be edited and given back to setVertexData without a shift.
std::vector<VertexData> AcDb2dPolyline::vertexData() const {
    std::vector<VertexData> result;
    for (const AcDb2dVertex* vertex : vertices_) {
        result.push_back(VertexData{vertex->position(), vertex->bulge(), vertex->startWidth(), vertex->endWidth(),
                                    vertex->vertexType()});
    }
    return result;
}

// Makes the vertices match the data while reusing the existing objects from the front, so their
// ids survive. Going from five vertices to three drops the last two and rewrites the first three.
void AcDb2dPolyline::setVertexData(const std::vector<VertexData>& data) {
    assertWriteEnabled();
    while (vertices_.size() > data.size()) {
        AcDb2dVertex* vertex = vertices_.back();
        vertices_.pop_back();
        // A vertex in a database is erased there rather than deleted, since the database owns the
        // object.
        if (vertex->database() == nullptr) {
            delete vertex;
        } else {
            editVertex(vertex, [](AcDb2dVertex& v) { v.erase(); });
        }
    }
    for (size_t i = 0; i < data.size(); ++i) {
        if (i == vertices_.size()) {
            vertices_.push_back(new AcDb2dVertex());
            // A new vertex joins the database before it is edited, so that the flag stays true for
            // the whole list.
            if (verticesInDatabase_) enterIntoDatabase(*this, {vertices_.back()});
        }
        editVertex(vertices_[i], [&](AcDb2dVertex& v) {
            v.setPosition(data[i].position);
            v.setBulge(data[i].bulge);
            v.setStartWidth(data[i].startWidth);
            v.setEndWidth(data[i].endWidth);
            v.setVertexType(data[i].type);
        });
    }
}

// Gives each piece one unit of parameter, so whole numbers fall on vertices and 1.5 lies on the
// second segment. The result is null when there are fewer than two vertices on the curve.
std::unique_ptr<Shape> AcDb2dPolyline::shape() const {
    const std::vector<Piece> pieces = bulgedPieces(*this, onCurve(vertexData()));
    if (pieces.empty()) return nullptr;
    Chain chain;
    chain.closed = closed_;
    for (size_t i = 0; i < pieces.size(); ++i) chain.spans.push_back(Span{pieces[i], static_cast<double>(i), 1});
    return std::make_unique<ChainShape>(std::move(chain));
}

Acad::ErrorStatus AcDb2dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal_, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDb2dPolyline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                  AcDbVoidPtrArray& offsetCurves) const {
    // The given normal has to be parallel to the polyline's own, within 1e-9. The opposite
    // direction passes too, and it is the given normal, not normal_, that goes on to offsetPieces.
    if (normal.isZeroLength() || norm(cross(unit(toVec(normal)), toVec(normal_))) > 1e-9) return Acad::eInvalidInput;
    const std::vector<VertexData> data = onCurve(vertexData());
    const std::vector<Piece> pieces = bulgedPieces(*this, data);
    if (pieces.empty()) return Acad::eDegenerateGeometry;
    const std::optional<std::vector<Piece>> moved =
        offsetDist == 0 ? pieces : offsetPieces(pieces, closed_, toVec(normal), offsetDist);
    if (!moved) return Acad::eDegenerateGeometry;
    auto result = polylineLike(*this);
    double elevation = elevation_;
    result->setVertexData(dataOf(*this, *moved, closed_, data, elevation));
    result->setElevation(elevation);
    if (closed_) result->makeClosed();
    // From here the new polyline belongs to whoever holds the array.
    offsetCurves.append(result.release());
    return Acad::eOk;
}

// Handles only planes parallel to the polyline's, where arcs stay arcs of the same size and the
// bulges can be kept. On a tilted plane an arc could become part of an ellipse, which a bulge
// cannot describe.
Acad::ErrorStatus AcDb2dPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                    AcDbCurve*& projected) const {
    const Projector onto(plane, direction);
    if (!onto.valid()) return Acad::eInvalidInput;
    if (norm(cross(toVec(normal_), onto.normal)) > 1e-12) return Acad::eNotApplicable;
    // A parallel plane only moves the polyline.
    const Frame frame(toVec(normal_));
    std::vector<VertexData> data = vertexData();
    double elevation = elevation_;
    for (VertexData& vertex : data) {
        const Vec local = frame.toLocal(onto.point(frame.toWorld(vertex.position.x, vertex.position.y, elevation_)));
        vertex.position = AcGePoint3d(local.x, local.y, local.z);
        // The elevation comes from the projected points: onto a plane 4 along the normal from the
        // origin, each local z is 4 and so is the new elevation.
        elevation = local.z;
    }
    auto result = polylineLike(*this);
    result->setVertexData(data);
    result->setElevation(elevation);
    if (closed_) result->makeClosed();
    projected = result.release();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                                 AcDbVoidPtrArray& curveSegments) const {
    const auto geometry = shape();
    if (!geometry) return Acad::eDegenerateGeometry;
    // The cast holds because shape makes nothing but a ChainShape.
    const Chain& chain = static_cast<const ChainShape&>(*geometry).chain();
    std::vector<double> cuts = cutParams(chain, {params.begin(), params.end()});
    // The two ends are put around the inner cuts so that the first and last parts are covered. On
    // an open polyline of four vertices, a cut at 1.5 gives the list 0, 1.5, 3.
    cuts.insert(cuts.begin(), chain.startParam());
    cuts.push_back(chain.endParam());
    for (const std::vector<Piece>& pieces : splitChain(chain, cuts)) {
        auto piece = polylineLike(*this);
        double elevation = elevation_;
        // Each part is built as open, even when the source is closed, so its last end point is
        // written out as a vertex.
        piece->setVertexData(dataOf(*this, pieces, false, {}, elevation));
        piece->setElevation(elevation);
        curveSegments.append(piece.release());
    }
    return Acad::eOk;
}

// Lengthens the first segment for a negative parameter or the last one for a parameter past the
// end. Values at either end succeed without a change, and values between them are invalid input.
Acad::ErrorStatus AcDb2dPolyline::extend(double newParam) {
    std::vector<VertexData> data = onCurve(vertexData());
    if (data.size() < 2) return Acad::eDegenerateGeometry;
    const double last = static_cast<double>(closed_ ? data.size() : data.size() - 1);
    constexpr double kSlack = 1e-12;
    if (std::fabs(newParam) <= kSlack || std::fabs(newParam - last) <= kSlack) return Acad::eOk;
    if (closed_) return Acad::eNotApplicable;
    if (newParam > 0 && newParam < last) return Acad::eInvalidInput;
    const bool atStart = newParam < 0;
    const size_t segment = atStart ? 0 : data.size() - 2;
    const Piece piece = bulgedPieces(*this, data)[segment];
    // The parameter is made relative to one segment, which runs from 0 to 1. With three vertices,
    // 2.5 picks segment 1 and the range 0 to 1.5, while -0.5 picks segment 0 and the range -0.5 to
    // 1.
    const double from = atStart ? newParam : 0, to = atStart ? 1 : newParam - static_cast<double>(segment);
    // An arc may not grow to a full turn: its ends would meet, and the bulge, tan(90°) there, has
    // no finite value.
    if (piece.arc && piece.sweep * (to - from) >= kTwoPi) return Acad::eInvalidInput;
    const Piece longer = piece.trimmed(from, to);
    const Vec local = Frame(toVec(normal_)).toLocal(atStart ? longer.start : longer.end);
    data[atStart ? 0 : segment + 1].position = AcGePoint3d(local.x, local.y, elevation_);
    // The longer arc has a larger angle, so its bulge must be worked out again; the moved end
    // point alone would describe a different arc.
    data[segment].bulge = bulgeOf(longer, toVec(normal_));
    setVertexData(data);
    return Acad::eOk;
}

// Borrows the reversal of AcDbPolyline by passing the vertices through its vertex form. Negative
// widths in the result are raised to 0.
Acad::ErrorStatus AcDb2dPolyline::reverseCurve() {
    const std::vector<VertexData> data = onCurve(vertexData());
    std::vector<AcDbPolyline::Vertex> plain;
    for (const VertexData& vertex : data) {
        plain.push_back({AcGePoint2d(vertex.position.x, vertex.position.y), vertex.bulge, vertex.startWidth,
                         vertex.endWidth, 0});
    }
    std::vector<VertexData> reversed;
    for (const AcDbPolyline::Vertex& vertex : reversedVertices(plain, closed_)) {
        reversed.push_back(VertexData{AcGePoint3d(vertex.point.x, vertex.point.y, elevation_), vertex.bulge,
                                      std::max(0.0, vertex.startWidth), std::max(0.0, vertex.endWidth)});
    }
    setVertexData(reversed);
    return Acad::eOk;
}

// Accepts only uniform scaling, since an arc stretched unevenly is no longer circular. The
// vertices go to world space in the old frame, through the matrix, and back into the frame of the
// transformed normal.
Acad::ErrorStatus AcDb2dPolyline::subTransformBy(const AcGeMatrix3d& xform) {
    const std::optional<double> scale = uniformScale(xform);
    if (!scale) return Acad::eCannotScaleNonUniformly;
    const Vec normal = unit(transformVector(xform, toVec(normal_)));
    const Frame from(toVec(normal_)), to(normal);
    std::vector<VertexData> data = vertexData();
    double elevation = elevation_;
    for (VertexData& vertex : data) {
        const Vec world = from.toWorld(vertex.position.x, vertex.position.y, elevation_);
        const Vec local = to.toLocal(transformPoint(xform, world));
        vertex.position = AcGePoint3d(local.x, local.y, local.z);
        elevation = local.z;
        // A mirroring matrix has a negative determinant and reverses the turning sense seen along
        // the new normal, so the sign of the bulge flips.
        if (xform.det() < 0) vertex.bulge = -vertex.bulge;
        vertex.startWidth *= *scale;
        vertex.endWidth *= *scale;
    }
    assertWriteEnabled();
    // The members change only after all coordinates are computed, because the loop reads the old
    // elevation. A move by 3 along the normal turns elevation 5 into 8.
    setVertexData(data);
    normal_ = toVector(normal);
    elevation_ = elevation;
    thickness_ *= *scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subExplode(AcDbVoidPtrArray& entities) const {
    const std::vector<Piece> pieces = bulgedPieces(*this, onCurve(vertexData()));
    if (pieces.empty()) return Acad::eDegenerateGeometry;
    for (const Piece& piece : pieces) {
        // Segments without extent are left out, so there can be fewer entities than segments.
        if (!piece.degenerate()) entities.append(explodedPiece(*this, piece, normal_));
    }
    return Acad::eOk;
}

// Gives one grip per vertex, control vertices included, so that a grip's index is also the
// vertex's index in subMoveGripPointsAt.
Acad::ErrorStatus AcDb2dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    for (const AcDb2dVertex* vertex : vertices_) gripPoints.append(vertexPosition(*vertex));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    // All indices are checked before anything moves, so a bad one leaves the polyline unchanged.
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) return Acad::eInvalidIndex;
    }
    assertWriteEnabled();
    const Frame frame(toVec(normal_));
    for (int index : indices) {
        // The offset is in world coordinates, so it is added there and the sum brought back into
        // the frame. Any part of it along the normal is dropped, which keeps the vertex in the
        // plane.
        const Vec local = frame.toLocal(toVec(vertexPosition(*vertices_[index])) + toVec(offset));
        editVertex(vertices_[index],
                   [&](AcDb2dVertex& v) { v.setPosition(AcGePoint3d(local.x, local.y, elevation_)); });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
    AcDbIntArray modes, ids;
    return subGetGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDb2dPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return subMoveGripPointsAt(indices, offset);
}

// The order and types of the writes are the format that dwgInFields reads back, so both must
// change together. The count goes before the vertices to tell the reader how many follow.
Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbCurve::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writeInt32(type_);
    filer->writeBool(closed_);
    filer->writeVector3d(normal_);
    filer->writeDouble(elevation_);
    filer->writeDouble(thickness_);
    filer->writeDouble(defaultStartWidth_);
    filer->writeDouble(defaultEndWidth_);
    filer->writeInt32(static_cast<Adesk::Int32>(vertices_.size()));
    for (const AcDb2dVertex* vertex : vertices_) {
        filer->writePoint3d(vertex->position());
        filer->writeDouble(vertex->bulge());
        filer->writeDouble(vertex->startWidth());
        filer->writeDouble(vertex->endWidth());
        filer->writeInt32(vertex->vertexType());
    }
    return filer->filerStatus();
}

// Reads everything into locals first, so a filer error or an unknown polyline type leaves this
// class's own members untouched.
Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbCurve::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    Adesk::Int32 type = 0, count = 0;
    Adesk::Boolean closed = false;
    AcGeVector3d normal;
    double elevation = 0, thickness = 0, startWidth = 0, endWidth = 0;
    filer->readInt32(&type);
    filer->readBool(&closed);
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readDouble(&startWidth);
    filer->readDouble(&endWidth);
    filer->readInt32(&count);
    std::vector<VertexData> data;
    // The status is tested on each round, so data that ends early stops the loop however large the
    // count is.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        VertexData vertex;
        Adesk::Int32 vertexType = 0;
        filer->readPoint3d(&vertex.position);
        filer->readDouble(&vertex.bulge);
        filer->readDouble(&vertex.startWidth);
        filer->readDouble(&vertex.endWidth);
        filer->readInt32(&vertexType);
        const bool known = vertexType >= AcDb::k2dVertex && vertexType <= AcDb::k2dCurveFitVertex;
        // A vertex type outside the known range is read as a plain vertex, whereas a bad polyline
        // type fails the whole read.
        vertex.type = known ? static_cast<AcDb::Vertex2dType>(vertexType) : AcDb::k2dVertex;
        data.push_back(vertex);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly) return Acad::eInvalidInput;
    assertWriteEnabled();
    type_ = static_cast<AcDb::Poly2dType>(type);
    closed_ = closed;
    normal_ = normal;
    elevation_ = elevation;
    thickness_ = thickness;
    defaultStartWidth_ = startWidth;
    defaultEndWidth_ = endWidth;
    setVertexData(data);
    return Acad::eOk;
}

// Rebuilds this polyline from the source, which is only read and stays the caller's. The refusals
// come before the first change, so a failed conversion leaves this polyline as it was.
Acad::ErrorStatus AcDbPolyline::convertFrom(AcDbEntity*& polyline, bool transferId) {
    const AcDb2dPolyline* source = AcDb2dPolyline::cast(polyline);
    if (source == nullptr) return polyline == nullptr ? Acad::eNullEntityPointer : Acad::eNotThatKindOfClass;
    // In spline types the shape comes from control vertices, which the target has no place for.
    if (source->polyType() == AcDb::k2dQuadSplinePoly || source->polyType() == AcDb::k2dCubicSplinePoly) {
        return Acad::eNotApplicable;
    }
    // Handing the id over would need the database to swap the two objects, which it cannot.
    if (transferId && source->database() != nullptr) return Acad::eNotImplemented;
    assertWriteEnabled();
    reset(false, 0);
    setPropertiesFrom(source);
    setNormal(source->normal());
    setElevation(source->elevation());
    setThickness(source->thickness());
    for (const AcDb2dVertex* vertex : source->curveVertices()) {
        addVertexAt(numVerts(), AcGePoint2d(vertex->position().x, vertex->position().y), vertex->bulge(),
                    vertex->startWidth(), vertex->endWidth());
    }
    setClosed(source->isClosed());
    return Acad::eOk;
}

// Makes a new polyline that the caller owns and leaves this one as it is. The argument is set only
// on success.
Acad::ErrorStatus AcDbPolyline::convertTo(AcDb2dPolyline*& polyline, bool transferId) const {
    if (transferId && database() != nullptr) return Acad::eNotImplemented;
    auto result = std::make_unique<AcDb2dPolyline>();
    result->setPropertiesFrom(this);
    result->setNormal(normal_);
    result->setElevation(elevation_);
    result->setThickness(thickness_);
    std::vector<VertexData> data;
    for (const Vertex& vertex : vertices_) {
        // The vertices carry the elevation as z, matching the value set on the result, and
        // negative widths become 0.
        data.push_back(VertexData{AcGePoint3d(vertex.point.x, vertex.point.y, elevation_), vertex.bulge,
                                  std::max(0.0, vertex.startWidth), std::max(0.0, vertex.endWidth)});
    }
    result->setVertexData(data);
    if (closed_) result->makeClosed();
    polyline = result.release();
    return Acad::eOk;
}
