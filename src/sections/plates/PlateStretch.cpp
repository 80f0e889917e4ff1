// The stretch of a plate's outline vertices or of its path.

#include <memory>

#include "datamodel/StretchRollback.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbPolyline.h"
#include "sections/plates/PlateOutline.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/PlateSection.h"

namespace {

void moveWhole(VantrelSteelComponent& member, const AcGeVector3d& offset) {
    AcGeMatrix3d move;
    member.transformBy(move.setToTranslation(offset));
}

/// The segments of the stretched polyline, in order; the caller owns them.
plate::Curves segmentsOf(const AcDbPolyline& polyline) {
    AcDbVoidPtrArray pieces;
    plate::Curves segments;
    // Exploding makes new entities that belong to this function: curves pass to the result, the
    // rest are deleted.
    if (polyline.explode(pieces) != Acad::eOk) return segments;
    for (void* piece : pieces) {
        auto* entity = static_cast<AcDbEntity*>(piece);
        if (AcDbCurve* curve = AcDbCurve::cast(entity)) {
            segments.emplace_back(curve);
        } else {
            delete entity;
        }
    }
    return segments;
}

/// The ends of every segment, first occurrences only, in segment order.
AcGePoint3dArray endsOf(const plate::Curves& segments) {
    AcGePoint3dArray points;
    for (const auto& segment : segments) {
        AcGePoint3d start, end;
        segment->getStartPoint(start);
        segment->getEndPoint(end);
        points.append(start);
        points.append(end);
    }
    // Each vertex between two segments comes in twice, as an end and as the next start. Four
    // segments of a closed outline give eight ends, of which four points remain.
    DbxUtils::eliminateDuplicatePointsFromAcGePoint3dArray(points, DbxUtils::m_tol);
    return points;
}

int stretchPointCount(const AcDbCurve& path) {
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(&path)) return static_cast<int>(polyline->numVerts());
    // A path that is not a polyline counts as having two stretch points, its start and its end.
    return 2;
}

}  // namespace

// Stretches the extrusion path of a thickness-by-depth plate, or else the outline of a plate made
// from points or curves. An entity that is not a steel component, or a plate without a usable path
// or outline, is left alone with eOk.
Acad::ErrorStatus PlateSection::moveStretchPointsAt(AcDbObject* entity, const AcArray<int>& indices,
                                                    const AcGeVector3d& offset) {
    VantrelSteelComponent* member = VantrelSteelComponent::cast(entity);
    if (member == nullptr) return Acad::eOk;

    if (create_type == kPlateThicknessByDepth) {
        AcDbCurve* path = member->getExtrudePath();
        if (path == nullptr) return Acad::eOk;
        const int count = stretchPointCount(*path);
        // Selecting every stretch point, or one index more than there are, moves the whole member:
        // for a two-point path that is two or three indices.
        if (indices.length() == count || indices.length() == count + 1) {
            moveWhole(*member, offset);
            return Acad::eOk;
        }
        StretchRollback rollback(*member);
        const Acad::ErrorStatus status = path->moveStretchPointsAt(indices, offset);
        if (status != Acad::eOk) return status;
        member->setExtrudePath(path);
        return member->updateSolid() ? Acad::eOk : rollback.restore();
    }

    // The stretch is done on new curves, so a failed join or a refused stretch returns with the
    // plate's stored outline unchanged.
    plate::Curves working = plate::outlineCurves(*this);
    if (working.empty()) return Acad::eOk;
    const std::unique_ptr<AcDbPolyline> outline = plate::joinOutline(working);
    if (!outline) return Acad::eOk;
    const int vertices = static_cast<int>(outline->numVerts());
    if (indices.length() == vertices || indices.length() == vertices + 1) {
        moveWhole(*member, offset);
        return Acad::eOk;
    }
    const Acad::ErrorStatus status = outline->moveStretchPointsAt(indices, offset);
    if (status != Acad::eOk) return status;
    plate::Curves segments = segmentsOf(*outline);
    StretchRollback rollback(*member);

    if (create_type == kPlateFromCurves) {
        // Without segments the former curves stay, since there is nothing to replace them with.
        if (!segments.empty()) {
            AcArray<AcDbCurve*> adopted;
            // Ownership goes from the segments to the plate, which deletes its former curves when
            // it adopts these.
            for (auto& segment : segments) adopted.append(segment.release());
            setPlateCurve(adopted);
        }
    } else {
        // The point form keeps corners only, joined by straight lines. Fewer than three points are
        // ignored by the setter, so the old outline then stays.
        setPlatePointList(endsOf(segments));
    }
    return member->updateSolid() ? Acad::eOk : rollback.restore();
}
