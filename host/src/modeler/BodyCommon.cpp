/*
 * Holds the operations that modeler entities share: converting planes and matrices to the geometry
 * kernel's types, and drawing, filing, transforming, measuring and splitting a body. Kernel shapes
 * are taken out of a ModelerBody with shapeOf and wrapped again with bodyOf. Functions that hand
 * back a body or extents assign them after the work has succeeded, so callers keep their old value
 * on failure. writeBody and readBody mirror one another and must change together.
 */
#include <BRepBuilderAPI_Copy.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <vector>

#include "graphics/BodySink.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "modeler/Shape.h"

namespace modeler {

namespace {
/// Bodies are filed in pieces of at most this many bytes, so that a damaged length cannot make a reader
/// reserve more than this.
constexpr Adesk::UInt32 kChunk = 1 << 16;
/// Stored bodies hold this format number first.
constexpr Adesk::Int32 kBodyFormat = 1;
}  // namespace

std::optional<gp_Pln> toPln(const AcGePlane& plane) {
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    const AcGeVector3d normal = plane.normal();
    // These cases are turned away first because building a direction from a zero vector throws in
    // the kernel.
    if (normal.isZeroLength() || u.isZeroLength() || !isFinite(toPnt(origin))) return std::nullopt;
    const gp_Vec x = toVec(u);
    const gp_Vec z = toVec(normal);
    // Removes from u its part along the normal, since the plane's u axis need not be square to it.
    // With normal (0, 0, 1), u = (1, 0, 0.5) becomes (1, 0, 0). If almost nothing is left, u was
    // parallel to the normal and no x direction can be had.
    const gp_Vec squared = x - z * x.Dot(z);
    if (squared.Magnitude() < 1e-12) return std::nullopt;
    return gp_Pln(gp_Ax3(toPnt(origin), gp_Dir(z), gp_Dir(squared)));
}

std::optional<gp_Trsf> toTrsf(const AcGeMatrix3d& matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Must come before the comparisons below: a NaN makes each of them false and would
            // pass as a good value.
            if (!std::isfinite(matrix(row, column))) return std::nullopt;
        }
    }
    // A gp_Trsf holds rotation, translation and one uniform scale, so the bottom row must be 0 0 0
    // 1 and the axes square and equally scaled.
    if (std::abs(matrix(3, 0)) > 1e-12 || std::abs(matrix(3, 1)) > 1e-12 || std::abs(matrix(3, 2)) > 1e-12 ||
        std::abs(matrix(3, 3) - 1) > 1e-12 || !matrix.isUniScaledOrtho() || matrix.isSingular())
        return std::nullopt;
    try {
        gp_Trsf motion;
        motion.SetValues(matrix(0, 0), matrix(0, 1), matrix(0, 2), matrix(0, 3), matrix(1, 0), matrix(1, 1),
                         matrix(1, 2), matrix(1, 3), matrix(2, 0), matrix(2, 1), matrix(2, 2), matrix(2, 3));
        return motion;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

// Returns true on all paths, even when no edges can be made, so one bad body does not report a
// failed draw.
bool drawBody(const ModelerBody& body, AcGiWorldDraw* mode) {
    if (mode == nullptr || body.isNull()) return true;
    // A geometry that is also a BodySink is offered the whole body first. If it declines, the
    // edges are drawn as for any other geometry.
    if (auto* sink = dynamic_cast<graphics::BodySink*>(&mode->geometry()); sink != nullptr && sink->takeBody(body))
        return true;
    std::vector<std::vector<gp_Pnt>> polylines;
    if (edgePolylines(shapeOf(body), polylines) != Acad::eOk) return true;
    for (const std::vector<gp_Pnt>& polyline : polylines) {
        std::vector<AcGePoint3d> points;
        for (const gp_Pnt& point : polyline) points.push_back(toPoint(point));
        mode->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
    }
    return true;
}

Acad::ErrorStatus writeBody(AcDbDwgFiler* filer, const ModelerBody& body) {
    const std::string bytes = toBytes(shapeOf(body));
    // A null body may be filed with no bytes, but a body that has a shape and gives none could not
    // be written out.
    if (!body.isNull() && bytes.empty()) return filer->setFilerStatus(Acad::eFilerError), Acad::eFilerError;
    filer->writeInt32(kBodyFormat);
    filer->writeUInt32(static_cast<Adesk::UInt32>(bytes.size()));
    // The total size goes ahead of the pieces, so the reader can work out the same lengths: 150000
    // bytes are filed as 65536, 65536 and 18928.
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t length = std::min<size_t>(kChunk, bytes.size() - at);
        filer->writeBytes(bytes.data() + at, length);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus readBody(AcDbDwgFiler* filer, ModelerBody& body) {
    Adesk::Int32 format = 0;
    Adesk::UInt32 size = 0;
    if (filer->readInt32(&format) != Acad::eOk || filer->readUInt32(&size) != Acad::eOk) return filer->filerStatus();
    if (format != kBodyFormat) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    std::string bytes;
    std::vector<char> chunk;
    // Memory grows with the data that really arrives, not with the size claimed; a false size
    // fails at the first piece that cannot be read.
    while (bytes.size() < size) {
        chunk.resize(std::min<size_t>(kChunk, size - bytes.size()));
        if (filer->readBytes(chunk.data(), chunk.size()) != Acad::eOk) return filer->filerStatus();
        bytes.append(chunk.data(), chunk.size());
    }
    TopoDS_Shape shape;
    if (fromBytes(bytes, shape) != Acad::eOk) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    body = bodyOf(shape);
    return Acad::eOk;
}

Acad::ErrorStatus transformBody(const ModelerBody& body, const AcGeMatrix3d& matrix, ModelerBody& result) {
    const std::optional<gp_Trsf> motion = toTrsf(matrix);
    // Every matrix that toTrsf refuses gets this status, including singular ones and those with
    // values that are not finite.
    if (!motion) return Acad::eCannotScaleNonUniformly;
    TopoDS_Shape moved;
    const Acad::ErrorStatus status = transform(shapeOf(body), *motion, moved);
    if (status == Acad::eOk) result = bodyOf(moved);
    return status;
}

Acad::ErrorStatus bodyExtents(const ModelerBody& body, AcDbExtents& extents) {
    gp_Pnt low, high;
    const Acad::ErrorStatus status = bounds(shapeOf(body), low, high);
    if (status != Acad::eOk) return Acad::eInvalidExtents;
    extents = AcDbExtents(toPoint(low), toPoint(high));
    return Acad::eOk;
}

// Appends one new entity per face: a region for a flat face, a surface for any other. A plain
// cylinder gives two regions and one surface. Colour, layer and the like come from the entity
// passed as like.
void appendFaceEntities(const ModelerBody& body, const AcDbEntity& like, AcDbVoidPtrArray& entities) {
    const Shape& shape = body.shape();
    // Faces that are the origin's own stand in its solid; a copy of them does not.
    const TopoDS_Shape solid = !shape.origin.faces.IsNull() && shape.origin.faces.IsSame(shape.value)
                                   ? shape.origin.solid
                               : TopExp_Explorer(shape.value, TopAbs_SOLID).More() ? shape.value
                                                                                   : TopoDS_Shape();
    for (TopExp_Explorer it(shape.value, TopAbs_FACE); it.More(); it.Next()) {
        const TopoDS_Face face = TopoDS::Face(it.Current());
        // The face remembers the solid it came from, so later work on it can find its neighbours;
        // without a solid the origin stays empty.
        const ModelerBody faceBody = bodyOf(face, solid.IsNull() ? FacesOfSolid{} : FacesOfSolid{solid, face});
        gp_Pln plane;
        if (facePlane(face, plane)) {
            auto region = std::make_unique<AcDbRegion>();
            region->setPropertiesFrom(&like);
            region->setBody(faceBody);
            // The array holds bare pointers, so from here the caller owns the entity. Until this
            // point the unique_ptr frees it if a step throws.
            entities.append(region.release());
        } else {
            auto surface = std::make_unique<AcDbSurface>();
            surface->setPropertiesFrom(&like);
            surface->setBody(faceBody);
            entities.append(surface.release());
        }
    }
}

}  // namespace modeler
