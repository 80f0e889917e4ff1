/*
 * Translates lightweight polylines into world-space pieces and back, and turns pieces into
 * separate line and arc entities. Reading and writing both go through the polyline's normal, so a
 * target must have its normal set before `setPolylinePieces` fills it, which is what
 * `copyPolylineSettings` can do. The later functions serve polylines whose vertices are entities
 * of their own: they give such vertices a database and join plain points by straight pieces.
 */
#include "curves/Polyline.h"

#include "curves/Build.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"

namespace curves {

// The modulus sends the last vertex's segment back to vertex 0: with four vertices, index 3 runs
// from 3 to 0. For an open polyline the caller has to stop one vertex earlier.
Piece polylinePiece(const AcDbPolyline& polyline, unsigned int index) {
    const unsigned int count = polyline.numVerts();
    AcGePoint3d start, end;
    double bulge = 0;
    polyline.getPointAt(index, start);
    polyline.getPointAt((index + 1) % count, end);
    polyline.getBulgeAt(index, bulge);
    return makeBulged(toVec(start), toVec(end), bulge, toVec(polyline.normal()));
}

std::vector<Piece> polylinePieces(const AcDbPolyline& polyline) {
    const unsigned int count = polyline.numVerts();
    std::vector<Piece> pieces;
    if (count < 2) return pieces;
    const unsigned int segments = polyline.isClosed() ? count : count - 1;
    for (unsigned int i = 0; i < segments; ++i) pieces.push_back(polylinePiece(polyline, i));
    return pieces;
}

void copyPolylineSettings(const AcDbPolyline& from, AcDbPolyline& to) {
    to.setNormal(from.normal());
    to.setElevation(from.elevation());
    to.setThickness(from.thickness());
}

void setPolylinePieces(AcDbPolyline& polyline, const std::vector<Piece>& pieces, bool closed,
                       const std::vector<AcDbPolyline::Vertex>& widths) {
    const Vec normal = toVec(polyline.normal());
    const Frame frame(normal);
    polyline.reset(false, 0);
    // Appends a vertex in the plane coordinates of the normal. The local z becomes the elevation
    // of the whole polyline, so the last point added decides it and the pieces need to lie in one
    // plane across the normal. Vertices beyond the end of `widths` get -1 for both widths and 0 as
    // identifier.
    auto add = [&](const Vec& point, double bulge) {
        const unsigned int index = polyline.numVerts();
        const Vec local = frame.toLocal(point);
        const bool known = index < widths.size();
        polyline.addVertexAt(index, AcGePoint2d(local.x, local.y), bulge, known ? widths[index].startWidth : -1,
                             known ? widths[index].endWidth : -1, known ? widths[index].identifier : 0);
        polyline.setElevation(local.z);
    };
    for (const Piece& piece : pieces) add(piece.start, bulgeOf(piece, normal));
    // An open run has one more vertex than it has pieces; its bulge is 0 because no segment leaves
    // it. A closed run already has that point as its first vertex.
    if (!closed && !pieces.empty()) add(pieces.back().end, 0);
    polyline.setClosed(closed);
}

std::vector<AcDbPolyline::Vertex> reversedVertices(const std::vector<AcDbPolyline::Vertex>& vertices, bool closed) {
    const size_t count = vertices.size();
    std::vector<AcDbPolyline::Vertex> result(count);
    for (size_t k = 0; k < count; ++k) {
        // New vertex k is old vertex `from`; the segment leaving it is the old segment that arrived there.
        const size_t from = closed ? (count - k) % count : count - 1 - k;
        // For four vertices, new vertex 1 is old 3 when closed and takes segment 2; when open it
        // is old 2 and takes segment 1. The guard stops the unsigned index from wrapping at old
        // vertex 0, whose segment values are not used in an open list.
        const size_t segment = closed ? (from + count - 1) % count : from - (from > 0 ? 1 : 0);
        result[k] = vertices[from];
        const bool hasSegment = closed || k + 1 < count;
        // Travelled the other way, a segment bends to the opposite side, so its bulge changes sign
        // and its start and end widths swap.
        result[k].bulge = hasSegment ? -vertices[segment].bulge : 0;
        result[k].startWidth = hasSegment ? vertices[segment].endWidth : -1;
        result[k].endWidth = hasSegment ? vertices[segment].startWidth : -1;
    }
    return result;
}

AcDbEntity* explodedPiece(const AcDbEntity& source, const Piece& piece, const AcGeVector3d& lineNormal) {
    if (!piece.arc) {
        auto line = like<AcDbLine>(source);
        line->setStartPoint(toPoint(piece.start));
        line->setEndPoint(toPoint(piece.end));
        line->setNormal(lineNormal);
        return line.release();
    }
    // The angles are measured in the frame of the same normal the arc receives, so they agree with
    // the direction in which the piece sweeps.
    const Frame frame(piece.normal);
    auto arc = like<AcDbArc>(source);
    arc->setCenter(toPoint(piece.center));
    arc->setNormal(toVector(piece.normal));
    arc->setRadius(piece.radius);
    arc->setStartAngle(frame.angleOf(piece.start - piece.center));
    arc->setEndAngle(frame.angleOf(piece.end - piece.center));
    return arc.release();
}

}  // namespace curves

#include "host/database/AcDbDatabase.h"

namespace curves {

// Vertices that already belong to a database are left alone, and one that cannot be added is
// passed over while the rest go on. The owner is set before `close`, while the vertex is still
// open from being added.
bool enterIntoDatabase(const AcDbObject& owner, const std::vector<AcDbEntity*>& vertices) {
    AcDbDatabase* database = owner.database();
    if (database == nullptr) return false;
    for (AcDbEntity* vertex : vertices) {
        if (vertex->database() != nullptr) continue;
        if (database->addAcDbObject(vertex) != Acad::eOk) continue;
        vertex->setOwnerId(owner.objectId());
        vertex->close();
    }
    return true;
}

// Repeated points still produce a piece, of no length, so piece i starts at point i throughout.
std::vector<Piece> straightPieces(const std::vector<Vec>& points, bool closed) {
    std::vector<Piece> pieces;
    const size_t count = points.size();
    if (count < 2) return pieces;
    for (size_t i = 0; i + 1 < count; ++i) pieces.push_back(makeLine(points[i], points[i + 1]));
    if (closed) pieces.push_back(makeLine(points.back(), points.front()));
    return pieces;
}

}  // namespace curves
