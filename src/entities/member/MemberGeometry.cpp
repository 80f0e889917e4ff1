// Solids of the member's bounding profile along its path, slices of its body, and its classification.

#include <memory>

#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/AcDbOpen.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGeTol.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "vantrel/entities/StructureFeature.h"
#include "vantrel/entities/VantrelSteelComponent.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kLevelTolerance = 0.0001;
constexpr double kShortestExtension = 0.0001;

/// The profile frame of a member: its bounding corners, direction, vertical, depth and width.
struct ProfileFrame {
    AcGePoint3d lower, upper;
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    AcGeVector3d vertical;
    double depth = 0.0, width = 0.0;
};

ProfileFrame frameOf(SteelComponentData& data) {
    ProfileFrame frame;
    data.getBoundingProfile(frame.lower, frame.upper);
    frame.direction = data.getDirection();
    frame.vertical = data.getVertical();
    frame.depth = data.getDepthSteel();
    frame.width = data.getWidthSteel();
    return frame;
}

AcGePoint3dArray boundaryOutline(const ProfileFrame& f, double ext) {
    const AcGePoint3d corner = f.lower - f.vertical * ext - f.direction * ext;
    const AcGeVector3d up = f.vertical * (2 * ext + f.depth), across = f.direction * (2 * ext + f.width);
    return {corner, corner + up, corner + across + up, corner + across};
}

AcGePoint3dArray profileOutline(const ProfileFrame& f) {
    return {f.lower, f.lower + f.vertical * f.depth, f.upper, f.lower + f.direction * f.width};
}

/// The region of the outline; null when none can be made. The caller owns it.
std::unique_ptr<AcDbRegion> regionOf(const AcGePoint3dArray& outline) {
    AcArray<void*> regions;
    if (!DbxUtils::createRegions(&regions, outline) || regions.isEmpty()) {
        for (void* region : regions) delete static_cast<AcDbRegion*>(region);
        return nullptr;
    }
    std::unique_ptr<AcDbRegion> first(static_cast<AcDbRegion*>(regions[0]));
    for (int i = 1; i < regions.length(); ++i) delete static_cast<AcDbRegion*>(regions[i]);
    return first;
}

std::unique_ptr<AcDbCurve> copyOf(const AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcRxObject> copy(curve->clone());
    if (AcDbCurve::cast(copy.get()) == nullptr) return nullptr;
    return std::unique_ptr<AcDbCurve>(static_cast<AcDbCurve*>(copy.release()));
}

void sweep(AcDb3dSolid& solid, AcDbRegion& region, AcDbCurve& path) {
    AcDbSweepOptions options;
    options.setAlign(AcDbSweepOptions::kNoAlignment);
    options.setBank(false);
    solid.createSweptSolid(&region, &path, options);
}

bool hasBulges(const AcDbCurve& curve) {
    const auto* polyline = AcDbPolyline::cast(&curve);
    return polyline != nullptr && polyline->hasBulges();
}

/// A new open 3-D polyline through the start, the path's vertices and the end; null when the vertices fail.
std::unique_ptr<AcDbCurve> polyline3dThrough(AcDbCurve& path, const AcGePoint3d& start, const AcGePoint3d& end) {
    AcGePoint3dArray vertices;
    if (DbxUtils::MakeVertList(&path, vertices) != DbxUtils::kSuccess) return nullptr;
    AcGePoint3dArray points;
    points.append(start);
    points.append(vertices);
    points.append(end);
    return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points, false);
}

/// The path lengthened by ext at both ends; `joined` tells whether straight pieces were joined to a bend.
std::unique_ptr<AcDbCurve> lengthened(std::unique_ptr<AcDbCurve> path, double ext, bool& joined) {
    AcGePoint3d start, end;
    path->getStartPoint(start);
    path->getEndPoint(end);
    const AcGePoint3d before = start - DbxUtils::getDirVectorAtStartCurve(path.get()) * ext;
    const AcGePoint3d after = end + DbxUtils::getExtendVectoratEnd(path.get()) * ext;
    if (AcDbLine::cast(path.get()) != nullptr) {
        AcDbCurve* curve = path.get();
        if (DbxUtils::ExtendCurve(curve, ext, true, true) && curve != path.get()) path.reset(curve);
        return path;
    }
    if (AcDbArc::cast(path.get()) != nullptr || AcDbPolyline::cast(path.get()) != nullptr) {
        AcDbLine lead(before, start), tail(end, after);
        AcArray<AcDbCurve*> pieces;
        pieces.append(&lead);
        pieces.append(path.get());
        pieces.append(&tail);
        AcDbPolyline* result = nullptr;
        DbxUtils::JointEntitiesToPolyline(result, pieces);
        if (result == nullptr) return path;
        joined = true;
        return std::unique_ptr<AcDbCurve>(result);
    }
    if (AcDb3dPolyline::cast(path.get()) != nullptr) {
        if (auto through = polyline3dThrough(*path, before, after)) return through;
    }
    return path;
}

void extrudeOrSweep(AcDb3dSolid& solid, AcDbRegion& region, AcDbCurve& path, bool joined) {
    const bool straight = AcDbLine::cast(&path) != nullptr || AcDb3dPolyline::cast(&path) != nullptr;
    if (straight || (hasBulges(path) && !joined)) {
        solid.extrudeAlongPath(&region, &path, 0.0);
    } else {
        sweep(solid, region, path);
    }
}

/// The first region among the pieces whose surface holds the point; `allCurves` tells whether no piece was a
/// region. The caller owns the surface.
std::unique_ptr<AcDbSurface> surfaceHolding(const AcDbVoidPtrArray& pieces, const AcGePoint3d& point, bool& allCurves) {
    allCurves = true;
    for (void* piece : pieces) {
        auto* region = AcDbRegion::cast(static_cast<AcRxObject*>(piece));
        if (region == nullptr) continue;
        allCurves = false;
        AcDbSurface* surface = nullptr;
        if (AcDbSurface::createFrom(region, surface) != Acad::eOk || surface == nullptr) continue;
        std::unique_ptr<AcDbSurface> owned(surface);
        if (DbxUtils::IsPointOnSurface(owned.get(), point)) return owned;
    }
    return nullptr;
}

void deletePieces(AcDbVoidPtrArray& pieces) {
    for (void* piece : pieces) delete static_cast<AcRxObject*>(piece);
    pieces.removeAll();
}

/// The plane whose normal is second x first: the side that slices keep.
AcGePlane keptSidePlane(const AcGePoint3d& point, const AcGeVector3d& first, const AcGeVector3d& second) {
    return AcGePlane(point, second, first);
}

}  // namespace

AcDb3dSolid* VantrelSteelComponent::profileSolid(const double& ext, bool boundary) {
    auto solid = std::make_unique<AcDb3dSolid>();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return solid.release();
    const ProfileFrame frame = frameOf(*data_);
    std::unique_ptr<AcDbRegion> region = regionOf(boundary ? boundaryOutline(frame, ext) : profileOutline(frame));
    std::unique_ptr<AcDbCurve> along = copyOf(path);
    if (region == nullptr || along == nullptr) return solid.release();
    if (boundary) {
        extrudeOrSweep(*solid, *region, *along, false);
        return solid.release();
    }
    bool joined = false;
    if (ext > kShortestExtension) along = lengthened(std::move(along), ext, joined);
    extrudeOrSweep(*solid, *region, *along, joined);
    return solid.release();
}

AcDb3dSolid* VantrelSteelComponent::CreateBoundarySolid(const double& ext) {
    assertReadEnabled();
    return profileSolid(ext, true);
}

AcDb3dSolid* VantrelSteelComponent::MakeProfileSolidExtend(const double& ext) {
    assertReadEnabled();
    return profileSolid(ext, false);
}

AcDb3dSolid* VantrelSteelComponent::MakeProfileSolidExtendByPolyline3DSwepSolid(const double& ext) {
    assertReadEnabled();
    return sweptPolyline3dSolid(ext);
}

AcDb3dSolid* VantrelSteelComponent::sweptPolyline3dSolid(const double& ext) {
    auto solid = std::make_unique<AcDb3dSolid>();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (AcDb3dPolyline::cast(path) == nullptr) return solid.release();
    std::unique_ptr<AcDbRegion> region = regionOf(profileOutline(frameOf(*data_)));
    std::unique_ptr<AcDbCurve> along = copyOf(path);
    if (region == nullptr || along == nullptr) return solid.release();
    if (ext > kShortestExtension) {
        AcGePoint3d start, end;
        along->getStartPoint(start);
        along->getEndPoint(end);
        const AcGePoint3d before = start - DbxUtils::getDirVectorAtStartCurve(along.get()) * ext;
        const AcGePoint3d after = end + DbxUtils::getExtendVectoratEnd(along.get()) * ext;
        if (auto through = polyline3dThrough(*along, before, after)) along = std::move(through);
    }
    sweep(*solid, *region, *along);
    return solid.release();
}

Acad::ErrorStatus VantrelSteelComponent::GetSliceBy(const AcGePoint3d& point, const AcGeVector3d& first,
                                                    const AcGeVector3d& second, double ext) {
    assertReadEnabled();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return Acad::eOk;
    const AcGePlane kept = keptSidePlane(point, first, second);
    AcDb3dSolid* noNegativeHalf = nullptr;
    const auto* polyline3d = AcDb3dPolyline::cast(path);
    AcGePoint3dArray vertices;
    if (polyline3d != nullptr) DbxUtils::MakeVertList(path, vertices);
    if (AcDbLine::cast(path) != nullptr || (polyline3d != nullptr && vertices.length() == 2))
        return getSlice(kept, false, noNegativeHalf);

    AcDbRegion* section = nullptr;
    Acad::ErrorStatus status = getSection(AcGePlane(point, first, second), section);
    std::unique_ptr<AcDbRegion> ownSection(section);
    if (status != Acad::eOk || section == nullptr || section->isNull()) return status;

    std::unique_ptr<AcDb3dSolid> tool(MakeProfileSolidExtend(ext));
    AcDbRegion* toolSection = nullptr;
    status = tool->getSection(kept, toolSection);
    std::unique_ptr<AcDbRegion> ownToolSection(toolSection);
    if (status != Acad::eOk || toolSection == nullptr) return status;
    AcDbVoidPtrArray pieces;
    toolSection->explode(pieces);
    for (void* piece : pieces) {
        auto* region = AcDbRegion::cast(static_cast<AcRxObject*>(piece));
        if (region == nullptr) {
            status = getSlice(kept, false, noNegativeHalf);
            break;
        }
        AcDbSurface* surface = nullptr;
        if (AcDbSurface::createFrom(region, surface) != Acad::eOk || surface == nullptr) continue;
        std::unique_ptr<AcDbSurface> owned(surface);
        if (DbxUtils::IsPointOnSurface(owned.get(), point)) {
            status = getSlice(owned.get(), false, noNegativeHalf);
            break;
        }
    }
    deletePieces(pieces);
    return status;
}

Acad::ErrorStatus VantrelSteelComponent::GetSliceBySurfaceForPolyline3d(const AcGePoint3d& point,
                                                                        const AcGeVector3d& first,
                                                                        const AcGeVector3d& second, double ext) {
    assertReadEnabled();
    AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (AcDb3dPolyline::cast(path) == nullptr) return Acad::eOk;
    std::unique_ptr<AcDb3dSolid> tool(sweptPolyline3dSolid(ext));
    if (tool->isNull()) return Acad::eOk;
    AcDbRegion* section = nullptr;
    Acad::ErrorStatus status = tool->getSection(keptSidePlane(point, first, second), section);
    std::unique_ptr<AcDbRegion> ownSection(section);
    if (status != Acad::eOk || section == nullptr) return status;
    AcDbVoidPtrArray pieces;
    section->explode(pieces);
    bool allCurves = true;
    std::unique_ptr<AcDbSurface> cutter = surfaceHolding(pieces, point, allCurves);
    deletePieces(pieces);
    if (cutter == nullptr && allCurves) {
        AcDbSurface* whole = nullptr;
        if (AcDbSurface::createFrom(section, whole) == Acad::eOk && whole != nullptr) {
            std::unique_ptr<AcDbSurface> owned(whole);
            if (DbxUtils::IsPointOnSurface(owned.get(), point)) cutter = std::move(owned);
        }
    }
    if (cutter == nullptr) return status;
    AcDb3dSolid* noNegativeHalf = nullptr;
    return getSlice(cutter.get(), false, noNegativeHalf);
}

AcDbCurve* VantrelSteelComponent::getPathExtrudeAtTopSurface() {
    assertReadEnabled();
    if (data_ == nullptr) return nullptr;
    const AcGePoint3d start = data_->getConnectionPoint(0), end = data_->getConnectionPoint(2);
    const bool level = std::abs(start.z - end.z) < kLevelTolerance;
    AcGePoint3d lower, upper;
    data_->getBoundingProfile(lower, upper);
    const double height = lower.distanceTo(upper);
    const AcGePoint3d base = data_->getBasePointToDrawFromInsertPoint();
    std::unique_ptr<AcDbCurve> copy(data_->get_path_at_base_pt());
    if (copy == nullptr) return nullptr;
    const AcGeVector3d up = level ? AcGeVector3d::kZAxis : data_->getVertical();
    const AcGePoint3d probe = base + up * (height / 2);
    const AcGeVector3d fallback = AcGeVector3d::kZAxis * (data_->getDepthSteel() - data_->getYbarSteel());
    // Sections that answer true without finding a point leave this preset, so they move by the same offset as
    // those that answer false.
    AcGePoint3d hit = base + fallback;
    AcGePlane plane;
    const AcGeVector3d offset = data_->GetPlaneIntersectWithLine(probe, base, plane, hit) ? hit - base : fallback;
    AcGeMatrix3d move;
    move.setToTranslation(offset);
    copy->transformBy(move);
    return copy.release();
}

void VantrelSteelComponent::GetPlaneCutWhenCoping(const AcGePoint3d& start, const AcGePoint3d& end, bool& nearFirst,
                                                  AcArray<AcGePlane>& planes) {
    assertReadEnabled();
    if (data_ != nullptr) data_->GetPlaneCutWhenCoping(start, end, nearFirst, planes);
}

bool VantrelSteelComponent::GetPlaneIntersectWithLine(const AcGePoint3d& start, const AcGePoint3d& end,
                                                      AcGePlane& plane, AcGePoint3d& point) {
    assertReadEnabled();
    return data_ == nullptr || data_->GetPlaneIntersectWithLine(start, end, plane, point);
}

bool VantrelSteelComponent::IsColumn() {
    assertReadEnabled();
    const AcGePoint3d start = getStartPoint(), end = getEndPoint();
    return (end - start).isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol);
}

bool VantrelSteelComponent::IsHorizontalBeam() {
    assertReadEnabled();
    return std::abs(getStartPoint().z - getEndPoint().z) < kLevelTolerance;
}

bool VantrelSteelComponent::IsSlopped() {
    assertReadEnabled();
    return !IsColumn() && std::abs(getStartPoint().z - getEndPoint().z) > kLevelTolerance;
}

bool VantrelSteelComponent::IsBracing() {
    assertReadEnabled();
    const int type = GetBracingType();
    return type >= 1 && type <= 5;
}

bool VantrelSteelComponent::HasOpeningWith(const AcDbObjectId& solidId) {
    assertReadEnabled();
    if (data_ == nullptr) return false;
    for (const AcDbObjectId& id : data_->get_feature_ids()) {
        if (!id.isValid()) continue;
        AcDbObjectPointer<StructureFeature> feature(id, AcDb::kForRead);
        if (feature.openStatus() != Acad::eOk) continue;
        const AcDbObjectId openingSolid = feature->GetOpenningSolidId();
        if (openingSolid.isValid() && openingSolid == solidId) return true;
    }
    return false;
}
