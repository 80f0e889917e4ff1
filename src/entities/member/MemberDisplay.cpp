// What the member draws, its body rebuild, its copies and the host operations it passes through.

#include <memory>

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/graphics/AcGiViewportDraw.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

// The host's colour index for "by layer": drawColour resolves it to the layer's colour, and
// updateSolid uses it as the upper limit.
constexpr Adesk::UInt16 kByLayer = 256;
constexpr Adesk::UInt16 kJigColour = 200;

// Gives null when there are no host services, which lets drawColour fall back to the bare index
// instead of opening a layer.
AcDbDatabase* workingDatabase() {
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services == nullptr ? nullptr : services->workingDatabase();
}

// World and viewport drawing share no base that this code relies on, so a template serves both.
// Without data the ids are null and the colour is 0.
template <class Draw>
void setCentreLineTraits(Draw* draw, const SteelComponentData* data) {
    if (draw == nullptr) return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(data == nullptr ? AcDbObjectId() : data->get_center_layer());
    traits.setLineType(data == nullptr ? AcDbObjectId() : data->get_center_line_type());
    traits.setColor(data == nullptr ? 0 : static_cast<Adesk::UInt16>(data->get_center_line_color()));
}

/// A layer that does not open counts as plottable.
bool isPlottable(AcDbObjectId layer) {
    // A null layer id does not open either, so a centre line without a layer of its own is still
    // plotted.
    AcDbObjectPointer<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    return !record || record->isPlottable();
}

}  // namespace

// Resolves just the by-layer index. A member with colour 3 answers 3; one with 256 on a layer of
// colour 1 answers 1, and it stays 256 if the layer does not open or there is no working database.
Adesk::UInt16 VantrelSteelComponent::drawColour() const {
    const Adesk::UInt16 index = colorIndex();
    if (index != kByLayer || workingDatabase() == nullptr) return index;
    AcDbObjectPointer<AcDbLayerTableRecord> layerRecord(layerId(), AcDb::kForRead);
    return layerRecord ? layerRecord->color().colorIndex() : index;
}

// Needs data_ to be set, which subWorldDraw checks before it calls. The traits go first because
// they apply to the geometry drawn after them.
void VantrelSteelComponent::drawBody(AcGiWorldDraw* draw) {
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(layerId());
    traits.setLineType(linetypeId());
    traits.setColor(drawColour());
    // An empty solid ends the drawing here, ahead of the symbol test, so a symbol member without a
    // body does not show its path either.
    if (isNull()) return;
    if (data_->get_is_symbol_model()) {
        if (AcDbCurve* path = data_->get_path_extrude()) {
            // A copy of the path is drawn and freed at the end of the block; the path itself stays
            // with the data.
            std::unique_ptr<AcRxObject> copy(path->clone());
            if (auto* curve = AcDbCurve::cast(copy.get())) draw->geometry().draw(curve);
        }
        return;
    }
    AcDb3dSolid::subWorldDraw(draw);
}

// Draws either the jig preview or the finished body, then the centre line on top. The return value
// steers the host: true means that drawing is complete, while false makes it call subViewportDraw
// as well.
Adesk::Boolean VantrelSteelComponent::subWorldDraw(AcGiWorldDraw* draw) {
    assertReadEnabled();
    if (data_ == nullptr) return true;
    if (jigMode_) {
        AcDbCurve* path = data_->get_path_extrude();
        // A straight path, or none at all, takes the plain preview and an arc takes its own.
        // Another kind of curve gets no preview here, but the compass, the dimension and the
        // centre line still follow.
        if (path == nullptr || AcDbLine::cast(path) != nullptr) {
            data_->drawWhenJigging(draw);
        } else if (AcDbArc::cast(path) != nullptr) {
            data_->drawArcWhenJiging(draw);
        }
        draw->subEntityTraits().setColor(kJigColour);
        DrawCompass(draw);
        if (showDimension_) {
            // The 0 set by InitializeDataMembers lies outside this range, so the dimension then
            // gets no colour of its own here. A value of 7 replaces the colour, and 256 draws it
            // by layer.
            if (dimensionColour_ >= 1 && dimensionColour_ <= 256)
                draw->subEntityTraits().setColor(static_cast<Adesk::UInt16>(dimensionColour_));
            DrawDynamicDimension(draw);
        }
    } else {
        drawBody(draw);
    }
    AcGiContext* context = draw->context();
    // A centre line on a non-plottable layer is left out of plots but still drawn on screen. The
    // body is already drawn by now and is not affected.
    if (context != nullptr && context->isPlotGeneration() && !isPlottable(data_->get_center_layer())) return false;
    // Must come before the centre line is drawn, or the line would take the traits left by the
    // body or the jig graphics.
    setCenterLineColorLinetypeLayer(draw);
    data_->centerLine3D(draw, nullptr);
    return false;
}

// Sets the same traits as drawBody, so the body looks alike in both passes. It does not read
// data_, which may be null here.
void VantrelSteelComponent::subViewportDraw(AcGiViewportDraw* draw) {
    assertReadEnabled();
    if (isNull()) return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(layerId());
    traits.setLineType(linetypeId());
    traits.setColor(drawColour());
    AcDb3dSolid::subViewportDraw(draw);
}

void VantrelSteelComponent::setCenterLineColorLinetypeLayer(AcGiWorldDraw* draw) const {
    setCentreLineTraits(draw, data_);
}

void VantrelSteelComponent::setCenterLineColorLinetypeLayer(AcGiViewportDraw* draw) const {
    setCentreLineTraits(draw, data_);
}

void VantrelSteelComponent::saveAs(AcGiWorldDraw* draw, AcDb::SaveType type) {
    assertReadEnabled();
    AcDbEntity::saveAs(draw, type);
}

Adesk::UInt32 VantrelSteelComponent::subSetAttributes(AcGiDrawableTraits* traits) {
    assertReadEnabled();
    return AcDbEntity::subSetAttributes(traits);
}

// Rebuilds the body from the data and tells whether that worked. The colour is read before the
// build and written back afterwards, so the member keeps it whatever the build does to it, even
// when the build fails.
bool VantrelSteelComponent::updateSolid() {
    assertWriteEnabled();
    // Indices above 256 are brought down to by layer: 257 becomes 256, while 5 stays 5.
    const Adesk::UInt16 colour = colorIndex() > kByLayer ? kByLayer : colorIndex();
    bool built = false;
    if (data_ != nullptr) {
        built = data_->create3DSolid(this);
        if (built) cleanBody();
    }
    setColorIndex(colour, true);
    return built;
}

// Unlike updateSolid, this neither calls cleanBody nor writes the colour back.
bool VantrelSteelComponent::updateSolidTapred(double& value) {
    assertWriteEnabled();
    return data_ != nullptr && data_->CreateSolidTapered(this, value);
}

// The result belongs to the caller. If the body cannot be set, the new solid is freed on return
// and null is given back.
AcDb3dSolid* VantrelSteelComponent::CreateNativeSolid() {
    assertReadEnabled();
    if (data_ == nullptr) return nullptr;
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->setBody(body()) != Acad::eOk) return nullptr;
    return solid.release();
}

// The qualified call runs the host's generic clone and bypasses this class's own clone(), so it
// also works without data.
AcRxObject* VantrelSteelComponent::CloneSolid() {
    assertReadEnabled();
    return AcDbObject::clone();
}

// Builds the copy from a clone of the data, then adds the body. The new member starts with an
// empty solid, so uniting it with a copied solid gives it the body; the caller owns the result.
AcRxObject* VantrelSteelComponent::clone() const {
    assertReadEnabled();
    if (data_ == nullptr) return nullptr;
    SteelComponentData* data = data_->clone();
    if (data == nullptr) return nullptr;
    auto copy = std::make_unique<VantrelSteelComponent>(data);
    copy->jigMode_ = jigMode_;
    copy->setColorIndex(colorIndex(), true);
    // The unite operation uses up the solid that it is given, so it gets a temporary clone and not
    // this member.
    std::unique_ptr<AcRxObject> whole(AcDbObject::clone());
    if (auto* source = AcDb3dSolid::cast(whole.get())) copy->booleanOper(AcDb::kBoolUnite, source);
    return copy.release();
}

// Unlike clone(), this sets the layer and brings no body over. The copy has an empty solid until
// one is built, as updateSolid does; the caller owns it.
VantrelSteelComponent* VantrelSteelComponent::Vantrel_Steel_Component_Clone() {
    assertReadEnabled();
    if (data_ == nullptr) return nullptr;
    SteelComponentData* data = data_->clone();
    if (data == nullptr) return nullptr;
    auto copy = std::make_unique<VantrelSteelComponent>(data);
    copy->jigMode_ = jigMode_;
    copy->setLayer(layerId(), true);
    copy->setColorIndex(colorIndex(), true);
    return copy.release();
}

Acad::ErrorStatus VantrelSteelComponent::subErase(Adesk::Boolean erasing) {
    assertWriteEnabled();
    return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus VantrelSteelComponent::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void VantrelSteelComponent::subList() const {
    assertReadEnabled();
    AcDb3dSolid::subList();
}

// Intersections are found on the path curve, not on the solid, so snaps and trims meet the
// member's path. A member without data or path answers eNotApplicable.
Acad::ErrorStatus VantrelSteelComponent::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                          const AcGePlane& projectionPlane,
                                                          AcArray<AcGePoint3d>& points, Adesk::GsMarker thisMarker,
                                                          Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    const AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return Acad::eNotApplicable;
    return path->intersectWith(other, type, projectionPlane, points, thisMarker, otherMarker);
}

// The same test on the path, without a projection plane.
Acad::ErrorStatus VantrelSteelComponent::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                          AcArray<AcGePoint3d>& points, Adesk::GsMarker thisMarker,
                                                          Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    const AcDbCurve* path = data_ == nullptr ? nullptr : data_->get_path_extrude();
    if (path == nullptr) return Acad::eNotApplicable;
    return path->intersectWith(other, type, points, thisMarker, otherMarker);
}

// Markers and sub-entity paths refer to the solid, in contrast to the intersections above, which
// use the path. This call and the sub-entity calls below therefore go to AcDb3dSolid.
Acad::ErrorStatus VantrelSteelComponent::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker marker,
                                                                     const AcGePoint3d& pickPoint,
                                                                     const AcGeMatrix3d& viewTransform, int& pathCount,
                                                                     AcDbFullSubentPath*& paths, int insertCount,
                                                                     AcDbObjectId* insertStack) const {
    assertReadEnabled();
    return AcDb3dSolid::subGetSubentPathsAtGsMarker(type, marker, pickPoint, viewTransform, pathCount, paths,
                                                    insertCount, insertStack);
}

Acad::ErrorStatus VantrelSteelComponent::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                                     AcArray<Adesk::GsMarker>& markers) const {
    assertReadEnabled();
    return AcDb3dSolid::subGetGsMarkersAtSubentPath(path, markers);
}

// Gives null without data, even if the solid has a body.
AcDbEntity* VantrelSteelComponent::subSubentPtr(const AcDbFullSubentPath& path) const {
    assertReadEnabled();
    return data_ == nullptr ? nullptr : AcDb3dSolid::subSubentPtr(path);
}

void VantrelSteelComponent::subObjModified(const AcDbObject* object) {
    AcDb3dSolid::subObjModified(object);
}

Acad::ErrorStatus VantrelSteelComponent::subHighlight(const AcDbFullSubentPath& path, bool highlightAll) const {
    assertReadEnabled();
    return AcDb3dSolid::subHighlight(path, highlightAll);
}

Acad::ErrorStatus VantrelSteelComponent::getSubentClassId(const AcDbFullSubentPath& path, GUID* classId) const {
    assertReadEnabled();
    return AcDb3dSolid::getSubentClassId(path, classId);
}

Acad::ErrorStatus VantrelSteelComponent::getExplodeEndtities(AcDbVoidPtrArray& /*entities*/) {
    assertReadEnabled();
    return Acad::eOk;
}

void VantrelSteelComponent::getListConnections(AcArray<AcDbObjectId>& connections) {
    assertReadEnabled();
    connections.removeAll();
}
