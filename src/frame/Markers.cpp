/*
 * Adds coloured marker entities to the working drawing: copies of entities, spheres, numbered
 * labels and lines. The functions build an entity and hand it to showInColour, which owns it until
 * appendEnt succeeds; after that the drawing owns it.
 */
#include <memory>

#include "host/curves/AcDbLine.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcDbText.h"
#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

constexpr double kMarkerRadius = 25.4;

/// Appends the entity to the working drawing in the given colour and closes it; deletes it when it was not appended.
void showInColour(std::unique_ptr<AcDbEntity> entity, int colour) {
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    AcDbObjectId id;
    // release() has to come with the close, or the unique_ptr would delete an entity that the
    // drawing now owns.
    if (DbxUtils::appendEnt(entity.get(), id) == DbxUtils::kSuccess) entity.release()->close();
}

}  // namespace

void DbxUtils::DevShowEntity(AcDbEntity* entity, const int& colour) {
    if (entity == nullptr) return;
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(entity->clone()));
    if (copy == nullptr) return;
    showInColour(std::move(copy), colour);
}

void DbxUtils::DevShowPoint(const AcGePoint3d& point, const int& colour) {
    auto sphere = std::make_unique<AcDb3dSolid>();
    if (sphere->createSphere(kMarkerRadius) != Acad::eOk) return;
    // createSphere builds the solid around the origin, so moving it by the point's own coordinates
    // puts it in place.
    sphere->transformBy(AcGeMatrix3d::translation(point - AcGePoint3d::kOrigin));
    showInColour(std::move(sphere), colour);
}

void DbxUtils::DevShowPoints(const AcArray<AcGePoint3d>& points, const int& colour) {
    const int count = points.length();
    double spread = 0.0;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) spread = std::max(spread, points[i].distanceTo(points[j]));
    }
    // Four points with a largest distance of 200 get labels 200 / (5 * 4) = 10 high; a single
    // point has no spread and gets 0.
    const double height = count == 0 ? 0.0 : spread / (5.0 * count);
    for (int i = 0; i < count; ++i) {
        CString label;
        label.Format(L"%d", i);
        auto text = std::make_unique<AcDbText>();
        text->setNormal(AcGeVector3d::kZAxis);
        text->setPosition(points[i]);
        text->setHeight(height);
        text->setTextString(label);
        showInColour(std::move(text), colour);
        DevShowPoint(points[i], colour);
    }
}

// v is not normalised, so the line is length times v's own length long.
void DbxUtils::ShowVectorFromPoint(const AcGePoint3d& p, const AcGeVector3d& v, int colour, double length) {
    showInColour(std::make_unique<AcDbLine>(p, p + v * length), colour);
}
