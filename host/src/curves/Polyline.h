#pragma once

#include <vector>

#include "curves/CurveMath.h"
#include "host/curves/AcDbPolyline.h"

namespace curves {

/// The segments of a lightweight polyline in world coordinates, the closing one last; empty below two vertices.
std::vector<Piece> polylinePieces(const AcDbPolyline& polyline);
/// The segment that starts at a vertex.
Piece polylinePiece(const AcDbPolyline& polyline, unsigned int index);
/// Normal, elevation and thickness.
void copyPolylineSettings(const AcDbPolyline& from, AcDbPolyline& to);
/// Replaces the vertices by the starts of the pieces (and the end of the last unless closed), with bulges seen from
/// the polyline's normal; widths are taken from `widths` where it has the vertex.
void setPolylinePieces(AcDbPolyline& polyline, const std::vector<Piece>& pieces, bool closed,
                       const std::vector<AcDbPolyline::Vertex>& widths);
/// The vertices in the other direction; a closed list keeps its first vertex.
std::vector<AcDbPolyline::Vertex> reversedVertices(const std::vector<AcDbPolyline::Vertex>& vertices, bool closed);
/// A new line or arc along the piece with the properties of `source`, owned by the caller.
AcDbEntity* explodedPiece(const AcDbEntity& source, const Piece& piece, const AcGeVector3d& lineNormal);

}  // namespace curves

namespace curves {

/// Gives every vertex without an id one in the owner's database, the owner owning it; false outside a database.
bool enterIntoDatabase(const AcDbObject& owner, const std::vector<AcDbEntity*>& vertices);
/// The world points of a polyline's vertices with the segments between them, the closing one last when `closed`.
std::vector<Piece> straightPieces(const std::vector<Vec>& points, bool closed);

}  // namespace curves

#include "host/database/AcDbOpen.h"

namespace curves {

/// Runs `edit` on a vertex, opening it for write first when a database holds it; false when it cannot be opened.
template <class T, class F>
bool editVertex(T* vertex, F edit) {
    if (vertex->database() == nullptr) {
        edit(*vertex);
        return true;
    }
    AcDbObject* opened = nullptr;
    if (acdbOpenObject(opened, vertex->objectId(), AcDb::kForWrite) != Acad::eOk) return false;
    edit(*vertex);
    opened->close();
    return true;
}

}  // namespace curves
