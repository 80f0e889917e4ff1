/*
 * Draws a member's centre line and a light preview of its body while its path is being dragged.
 * `centerLine3D` draws in world space, and `DrawCenterLineInViewPort` breaks the path into
 * viewport primitives through `DrawEntityInViewPort`. Both take a null draw context as a request
 * to append a new curve to the array, which the receiver then has to free. `drawWhenJigging` first
 * turns the member's normal along the dragged line, then chooses by section type between extruded
 * loops, a region outline and a mesh through stations.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "SectionClassKeys.h"
#include "SectionDataShared.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/database/AcDbExtents.h"
#include "host/graphics/AcGiViewportDraw.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CustomSectionData.h"

namespace {

// An offset whose size is not above this counts as no move.
constexpr double kPlateOffsetThreshold = 0.0001;

bool drawsNoCentreLine(int type) {
    return type == kPlate || type == kGussetPlate || type == kWallRectangle || type == kWallTee ||
           type == kWallTaperedTee;
}

/// The path copy of a base or end plate, moved by the plate's offsets across the normal. With `faceUp` the normal
/// is first turned to face world +z.
std::unique_ptr<AcDbCurve> plateCentreLine(const SteelComponentData& data, bool faceUp) {
    // Null when there is no path or it cannot be copied, so callers test the result before
    // drawing.
    std::unique_ptr<AcDbCurve> copy = section::copyOf(data.get_path_extrude());
    if (!copy) return copy;
    AcGeVector3d n = data.get_normal();
    if (faceUp && !n.isCodirectionalTo(AcGeVector3d::kZAxis, DbxUtils::m_tol)) n = -n;
    // n, px and py form a right-handed set: with n = (0,0,1) and px = (1,0,0), py is (0,1,0).
    // Turning n round therefore also changes the axes that the offsets run along.
    const AcGeVector3d px = n.perpVector();
    const AcGeVector3d py = n.crossProduct(px);
    const double ox = data.GetDoubleValueAtField(sectionkey::kBasePlateOffsetX);
    const double oy = data.GetDoubleValueAtField(sectionkey::kBasePlateOffsetY);
    AcGeMatrix3d move;
    // `setToTranslation` overwrites the matrix, so the second move holds the y offset alone. With
    // offsets 3 and 0.00005 the copy moves by 3 along px and the second step is skipped.
    if (std::abs(ox) > kPlateOffsetThreshold) copy->transformBy(move.setToTranslation(px * ox));
    if (std::abs(oy) > kPlateOffsetThreshold) copy->transformBy(move.setToTranslation(py * oy));
    return copy;
}

/// Each loop closed by its first point.
AcGePoint3dArray closed(const AcGePoint3dArray& loop) {
    // `first()` needs at least one point, so callers rule out an empty loop beforehand.
    AcGePoint3dArray points = loop;
    points.append(loop.first());
    return points;
}

bool drawExtrudedMesh(AcGiWorldDraw& draw, const AcGePoint3dArray& loop, const AcGeVector3d& along) {
    AcGePoint3dArray vertices = closed(loop);
    // Fixed before the loop because the array grows inside it. A square of 4 points gives 5
    // columns and 10 vertices: 0 to 4 are the near row, 5 to 9 the same points shifted by `along`.
    const int columns = vertices.length();
    for (int i = 0; i < columns; ++i) vertices.append(vertices[i] + along);
    return draw.geometry().mesh(2, static_cast<Adesk::UInt32>(columns), vertices.asArrayPtr(), true);
}

/// Points along the pieces of an exploded region: each line's start, ten points along each arc, spline or circle.
AcGePoint3dArray outlinePoints(const AcDbEntity& region) {
    AcGePoint3dArray points;
    AcDbVoidPtrArray pieces;
    if (region.explode(pieces) != Acad::eOk) return points;
    for (void* entry : pieces) {
        // Exploding creates new entities that belong to this code; the pointer frees each one,
        // also when the loop moves on early.
        std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(entry));
        if (const AcDbLine* line = AcDbLine::cast(piece.get())) {
            // The end point is left out because the next piece of the outline is expected to start
            // there.
            points.append(line->startPoint());
            continue;
        }
        const auto* curve = AcDbCurve::cast(piece.get());
        if (curve == nullptr || !(curve->isKindOf(AcDbArc::desc()) || curve->isKindOf(AcDbCircle::desc()) ||
                                  curve->isKindOf(AcDbSpline::desc()))) {
            continue;
        }
        double end = 0, length = 0;
        curve->getEndParam(end);
        curve->getDistAtParam(end, length);
        // k stops at 9, so the end of the curve is left to the next piece. A length of 20 gives
        // points at 0, 2, 4 and so on up to 18.
        for (int k = 0; k < 10; ++k) {
            AcGePoint3d point;
            if (curve->getPointAtDist(k * length / 10.0, point) == Acad::eOk) points.append(point);
        }
    }
    return points;
}

}  // namespace

// The answer is 1 on every path, whether or not something was drawn. Members of an assembly and
// spheres get no centre line. Without a draw context the array receives a straight line from the
// insertion point to the end point, even if the path is curved or absent.
int SteelComponentData::centerLine3D(AcGiWorldDraw* draw, AcArray<void*>* curves) {
    if (!assembly_id.isNull() || section_type == kSphere) return 1;
    if (draw == nullptr) {
        if (curves != nullptr) curves->append(new AcDbLine(insertion_point, GetEndPoint()));
        return 1;
    }
    if (path_extrude == nullptr) return 1;
    if (section_type == kBasePlate || section_type == kEndPlate) {
        if (std::unique_ptr<AcDbCurve> copy = plateCentreLine(*this, true)) draw->geometry().draw(copy.get());
        return 1;
    }
    if (drawsNoCentreLine(section_type)) return 1;
    if (AcDbLine::cast(path_extrude) != nullptr) {
        // A user shape gets no centre line on a straight path; on an arc, circle or polyline path
        // it does.
        if (section_type == kUserShape) return 1;
        if (std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude)) draw->geometry().draw(copy.get());
        return 1;
    }
    if (AcDbArc::cast(path_extrude) != nullptr || AcDbCircle::cast(path_extrude) != nullptr) {
        if (std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude)) draw->geometry().draw(copy.get());
        return 1;
    }
    if (AcDbPolyline::cast(path_extrude) != nullptr) {
        std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude);
        if (!copy) return 1;
        const AcGePoint3d base = getBasePointToDrawFromInsertPoint();
        // The helper moves the copy in place and answers it.
        AcDbCurve* centre = DbxUtils::createCenterLineFromPathExtrude(copy.get(), direction, vertical, insertion_point,
                                                                      base, getDepthSteel(), center_line_pos);
        if (centre != nullptr) draw->geometry().draw(centre);
        // `copy` already frees its own curve, so only a different curve returned by the helper is
        // deleted here; deleting the same one would free it twice.
        if (centre != nullptr && centre != copy.get()) delete centre;
    }
    return 1;
}

// Unlike `centerLine3D`, a missing path ends the call before the array is considered, and the
// array receives a copy of the real path instead of a straight line.
int SteelComponentData::DrawCenterLineInViewPort(AcGiViewportDraw* draw, AcArray<void*>* curves) {
    if (!assembly_id.isNull() || section_type == kSphere) return 1;
    if (path_extrude == nullptr) return 1;
    if (draw == nullptr) {
        if (curves != nullptr) {
            if (std::unique_ptr<AcDbCurve> copy = section::copyOf(path_extrude)) curves->append(copy.release());
        }
        return 1;
    }
    if (drawsNoCentreLine(section_type)) return 1;
    if (section_type == kBasePlate || section_type == kEndPlate) {
        if (std::unique_ptr<AcDbCurve> copy = plateCentreLine(*this, false)) DrawEntityInViewPort(draw, copy.get());
        return 1;
    }
    DrawEntityInViewPort(draw, path_extrude);
    return 1;
}

// Gives 0 only for a null curve. A null draw context counts as success with nothing drawn.
int SteelComponentData::DrawEntityInViewPort(AcGiViewportDraw* draw, AcDbCurve* curve) {
    if (curve == nullptr) return 0;
    if (draw == nullptr) return 1;
    AcGiViewportGeometry& geometry = draw->geometry();
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        const AcGePoint3d ends[2] = {line->startPoint(), line->endPoint()};
        geometry.worldLine(ends);
    } else if (AcDbArc::cast(curve) != nullptr) {
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        // The middle point settles which of the two arcs between start and end is meant.
        geometry.circularArc(start, DbxUtils::GetMiddlePointFromCurve(curve), end);
    } else if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        // `polyline` stays in scope for the branches below, so a non-null value there means a
        // polyline without bulges, which can be drawn straight from its vertices.
        geometry.circle(circle->center(), circle->radius(), circle->normal());
    } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve); polyline != nullptr && polyline->hasBulges()) {
        AcDbVoidPtrArray pieces;
        if (polyline->explode(pieces) == Acad::eOk) {
            for (void* entry : pieces) {
                std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(entry));
                // Exploding a polyline yields lines and arcs, which the first two branches handle,
                // so the recursion goes one level deep.
                DrawEntityInViewPort(draw, AcDbCurve::cast(piece.get()));
            }
        }
    } else if (polyline != nullptr || AcDb3dPolyline::cast(curve) != nullptr) {
        const AcGePoint3dArray points = DbxUtils::GetListPointFromPolyLine(curve);
        geometry.polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
    } else {
        geometry.draw(curve);
    }
    return 1;
}

// Works only for a straight path. The normal is changed even when `draw` is null or no preview
// follows.
bool SteelComponentData::drawWhenJigging(AcGiWorldDraw* draw) {
    const AcDbLine* line = AcDbLine::cast(path_extrude);
    if (line == nullptr) return false;
    const AcGeVector3d along = line->endPoint() - line->startPoint();
    // A line of no length has no direction: the member keeps its normal.
    if (!along.isZeroLength()) set_normal(along.normal());
    const double length = along.length();
    if (section_type == kPlate) return false;
    if (section_type == kUserShape || section_type == kCustomSection) return drawShapePreview(draw, length);
    // A range test, so it depends on the order of the section type codes: a type numbered between
    // these two gets the station preview.
    if (section_type >= kTaperedWideFlange && section_type <= kWallTaperedTee) return drawStationPreview(draw);
    if (draw == nullptr) return false;
    const int loops = getNumberCollectionMesh();
    for (int i = 0; i < loops; ++i) {
        AcGePoint3dArray loop;
        // A loop that fails or is empty ends the preview, but the loops before it have already
        // been drawn.
        if (getCollectionMeshAt(i, loop) == -1 || loop.isEmpty()) return false;
        drawExtrudedMesh(*draw, loop, normal * length);
    }
    return true;
}

bool SteelComponentData::drawShapePreview(AcGiWorldDraw* draw, double length) {
    const bool user = section_type == kUserShape;
    const AcDbRegion* stored = GetRegionAtField(user ? sectionkey::kUserShapeRegion : sectionkey::kCustomSectionRegion);
    if (stored == nullptr) return false;
    // The transform and the explode work on this local copy, so the region stored in the field
    // stays where it is.
    AcDbRegion copy(*stored);
    if (user) {
        AcGeVector3d rn;
        if (copy.getNormal(rn) != Acad::eOk) return false;
        // x cross y gives -rn, so this source frame is left-handed. With rn = (0,0,1) and a
        // perpendicular of (1,0,0), x is (-1,0,0) and y is (0,1,0). Changing one of the signs
        // mirrors the preview.
        const AcGeVector3d x = -rn.perpVector();
        const AcGeVector3d y = x.crossProduct(rn);
        // Used without a null test because `drawWhenJigging` has already found the path to be a
        // line.
        const AcDbLine* line = AcDbLine::cast(path_extrude);
        copy.transformBy(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, x, y, rn, line->startPoint(), direction,
                                                     vertical, normal));
    } else {
        const auto* custom = dynamic_cast<const CustomSectionData*>(this);
        if (custom == nullptr) return false;
        copy.transformBy(
            DbxUtils::GetMatrixTransFormRegionToStartCurve(custom->get_start_when_jig(), path_extrude, &copy, this));
    }
    AcDbExtents extents;
    // Only the status counts: a region without extents is not outlined.
    if (copy.getGeomExtents(extents) != Acad::eOk) return false;
    const AcGePoint3dArray points = outlinePoints(copy);
    if (points.length() > 2 && draw != nullptr) drawExtrudedMesh(*draw, points, normal * length);
    return false;
}

// Treats each loop as a cross section at one station and joins them into a single mesh, so a
// section that changes along the member is shown with its changes.
bool SteelComponentData::drawStationPreview(AcGiWorldDraw* draw) {
    const int loops = getNumberCollectionMesh();
    std::vector<AcGePoint3dArray> rows(loops > 0 ? static_cast<std::size_t>(loops) : 0);
    std::vector<bool> answered(rows.size(), false);
    int first = -1, last = -1;
    for (int i = 0; i < loops; ++i) {
        answered[i] = getCollectionMeshAt(i, rows[i]) == 1;
        if (!answered[i]) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0 || rows[first].isEmpty()) return false;
    const int columns = rows[first].length();
    AcGePoint3dArray vertices;
    // Stations missing before the first or after the last answer are left out, but a gap between
    // them or a different point count ends the preview, since the mesh needs equal rows. If loops
    // 1 to 3 of 0 to 4 answer with 4 points each, the mesh has 3 rows of 5 columns, 15 vertices.
    for (int i = first; i <= last; ++i) {
        if (!answered[i] || rows[i].length() != columns) return false;
        vertices.append(closed(rows[i]));
    }
    if (draw == nullptr) return false;
    draw->geometry().mesh(static_cast<Adesk::UInt32>(last - first + 1), static_cast<Adesk::UInt32>(columns + 1),
                          vertices.asArrayPtr(), true);
    return true;
}
