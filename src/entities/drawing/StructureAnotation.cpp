/*
 * Draws a text label, and for some types a leader to it, from values held in a keyed store. At
 * each world draw the text comes first, because its measured width and direction fix where the
 * leader's last segment ends. Text and leader are temporary host objects that take their layer and
 * colour from this entity, so nothing drawn is kept between calls. Accessors assert the open mode
 * and share the helpers that tolerate a missing store. Files hold the base entity, a version
 * number and then the store.
 */
#include "vantrel/entities/StructureAnotation.h"

#include "entities/drawing/Notices.h"
#include "entities/drawing/RecordStore.h"
#include "frame/ClassRegistration.h"
#include "host/geometry/AcGePlane.h"
#include "host/graphics/AcDbLeader.h"
#include "host/graphics/AcDbMText.h"
#include "host/graphics/AcGiWorldDraw.h"

// The DXF name and the class name share the same spelling, and drawings refer to the name given
// here, so correcting it would break the link to saved annotations.
VANTREL_DEFINE_MEMBERS(StructureAnotation, AcDbEntity, L"STRUCTUREANOTATION", vantrel::drawing::kNoticeC)

namespace {

using vantrel::drawing::assign;
using vantrel::drawing::valueOr;
using Store = ComponentDataField;

// Keys as they stand in saved drawings, unusual spellings included. Correcting one, such as
// DIM_STYPE, would orphan the values already stored under it.
const CString kLabel(L"LB");
const CString kAngle(L"ANG");
const CString kTextHeight(L"TEXT_HEI");
const CString kPosition(L"POS_TEXT");
const CString kType(L"TYP");
const CString kOrigin(L"ORIGIN");
const CString kEnd(L"END");
const CString kLeaderStart(L"LD_START_PT");
const CString kLeaderEnd(L"LD_END_PT");
const CString kDimensionStyle(L"DIM_STYPE");
const CString kArrowSize(L"ARR_SIZ");
const CString kArrowBlock(L"DIM_BLK");
const CString kComponent(L"COMP");
const CString kElevationType(L"ELV");
const CString kJustify(L"JUS");
const CString kModifiedTime(L"MOD_TIME_ANNOT");
const CString kTypeInfo(L"TYPE_INFO_ANNOT");

/// Arrow sizes up to this leave the leader's arrow to its dimension style.
constexpr double kSmallestArrowSize = 0.0001;

/// Types whose text always hangs from its bottom left corner, and types drawn with a leader.
bool isBottomLeftType(int type) {
    // For these types the stored text position has no effect on how the text is attached.
    return type == 0 || type == 3;
}
// Shares no value with isBottomLeftType, so a text with a leader always takes its attachment from
// the stored position. Every other type, -1 included, draws text alone.
bool hasLeader(int type) {
    return type == 1 || type == 4;
}

// In the host's numbering the codes run from 1 for top left to 9 for bottom right, so 0 and -1
// both fail the test and are never cast to the enumeration.
bool isAttachmentCode(int code) {
    return code >= AcDbMText::kTopLeft && code <= AcDbMText::kBottomRight;
}

}  // namespace

// Starts with an empty store so that a new annotation can be filled through its setters straight
// away.
StructureAnotation::StructureAnotation() : store_(std::make_unique<ComponentDataField>()) {}

StructureAnotation::~StructureAnotation() = default;

CString StructureAnotation::GetLabel() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kLabel, CString());
}
void StructureAnotation::SetLabel(const CString& label) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kLabel, label);
}
double StructureAnotation::GetAngle() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kAngle, 0.0);
}
// The value goes unchanged into the text's rotation, which the host takes in radians: a quarter
// turn is about 1.5708, not 90.
void StructureAnotation::SetAngle(double angle) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kAngle, angle);
}
double StructureAnotation::GetTextHeight() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetDoubleValueAtField, kTextHeight, 0.0);
}
void StructureAnotation::SetTextHeight(const double& height) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kTextHeight, height);
}
int StructureAnotation::GetPositionText() const {
    assertReadEnabled();
    // The fallback 0 is no attachment code, so an annotation without a store keeps the text
    // object's default attachment.
    return valueOr(store_, &Store::GetIntegerValueAtField, kPosition, 0);
}
void StructureAnotation::SetPositionText(const int& position) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kPosition, position);
}
int StructureAnotation::GetType() const {
    assertReadEnabled();
    // -1 matches neither type test, so a missing type gives a plain text without a leader.
    return valueOr(store_, &Store::GetIntegerValueAtField, kType, -1);
}
void StructureAnotation::SetType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kType, type);
}
// Drawing does not read this point: the text is placed at the end point, and the leader uses its
// own two points.
AcGePoint3d StructureAnotation::GetOrigin() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kOrigin, AcGePoint3d::kOrigin);
}
void StructureAnotation::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kOrigin, origin);
}
AcGePoint3d StructureAnotation::GetEndPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kEnd, AcGePoint3d::kOrigin);
}
void StructureAnotation::SetEndpoint(const AcGePoint3d& end) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kEnd, end);
}
AcGePoint3d StructureAnotation::GetLeaderStartPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kLeaderStart, AcGePoint3d::kOrigin);
}
void StructureAnotation::SetLeaderStartPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kLeaderStart, point);
}
AcGePoint3d StructureAnotation::GetLeaderEndPoint() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetPoint3dAtField, kLeaderEnd, AcGePoint3d::kOrigin);
}
void StructureAnotation::SetLeaderEndPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    assign(store_, &Store::SetPoint3dAtField, kLeaderEnd, point);
}
AcDbObjectId StructureAnotation::GetDimensionStype() const {
    assertReadEnabled();
    // Handed to the leader as it is when drawing; the text does not use it.
    return valueOr(store_, &Store::GetObjectIdAtField, kDimensionStyle, AcDbObjectId::kNull);
}
void StructureAnotation::SetDimensionStype(const AcDbObjectId& style) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kDimensionStyle, style);
}
double StructureAnotation::GetArrowSize() const {
    assertReadEnabled();
    // A size of 0 leaves the arrow to the dimension style, because DrawLeader overrides the style
    // only above its threshold.
    return valueOr(store_, &Store::GetDoubleValueAtField, kArrowSize, 0.0);
}
void StructureAnotation::SetArrowSize(const double& size) {
    assertWriteEnabled();
    assign(store_, &Store::SetDoubleValueAtField, kArrowSize, size);
}
CString StructureAnotation::GetDimBlockName() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kArrowBlock, CString());
}
void StructureAnotation::SetDimBlockName(const CString& name) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kArrowBlock, name);
}
AcDbObjectId StructureAnotation::GetComponentId() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetObjectIdAtField, kComponent, AcDbObjectId::kNull);
}
void StructureAnotation::SetComponentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    assign(store_, &Store::SetObjectIdAtField, kComponent, id);
}
int StructureAnotation::GetElevationType() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kElevationType, -1);
}
void StructureAnotation::SetElevationType(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kElevationType, type);
}
// Separate from the text position: setting it does not change the attachment used when drawing.
int StructureAnotation::GetJustify() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kJustify, -1);
}
void StructureAnotation::SetJustify(const int& justify) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kJustify, justify);
}
CString StructureAnotation::GetModifiedTimeAnnotation() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetStringValueAtField, kModifiedTime, CString());
}
void StructureAnotation::SetModifiedTimeAnnotation(const CString& time) {
    assertWriteEnabled();
    assign(store_, &Store::SetStringValueAtField, kModifiedTime, time);
}
int StructureAnotation::GetTypeInfoTextAnnotation() const {
    assertReadEnabled();
    return valueOr(store_, &Store::GetIntegerValueAtField, kTypeInfo, 0);
}
void StructureAnotation::SetTypeInfoTextAnnotation(const int& type) {
    assertWriteEnabled();
    assign(store_, &Store::SetIntegerValueAtField, kTypeInfo, type);
}

// Draws the label and also reports its direction and width, which subWorldDraw needs to end the
// leader. The caller must use them only after this call.
void StructureAnotation::DrawMText(AcGiWorldDraw* mode, AcGeVector3d& direction, double& width) const {
    // Picks the attachment by type first: type 3 gives bottom left whatever position is stored,
    // while type 1 uses the stored code.
    const int attachment = isBottomLeftType(GetType()) ? AcDbMText::kBottomLeft : GetPositionText();
    AcDbMText text;
    text.setContents(GetLabel().GetString());
    text.setNormal(AcGeVector3d::kZAxis);
    text.setRotation(GetAngle());
    text.setLocation(GetEndPoint());
    // A stored code outside the host's range (an absent key reads -1) keeps the text's own top left attachment.
    if (isAttachmentCode(attachment)) text.setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment));
    text.setTextHeight(GetTextHeight());
    // The text is a local object outside the database, so without these two calls it would show
    // its own default layer and colour instead of the annotation's.
    text.setLayer(layer());
    text.setColorIndex(colorIndex());
    // Measured only after contents and height are set, since both decide the width.
    width = text.actualWidth();
    direction = text.direction();
    text.worldDraw(mode);
}

// Draws a leader with three vertices: the stored start, the stored bend and the last vertex worked
// out by the caller, which makes the final segment run along the text.
void StructureAnotation::DrawLeader(AcGiWorldDraw* mode, const AcGePoint3d& lastVertex) const {
    const AcGePoint3d start = GetLeaderStartPoint();
    AcDbLeader leader;
    leader.setLayer(layer());
    leader.setColorIndex(colorIndex());
    // The plane is level and passes through the start point, matching the Z normal given to the
    // text.
    leader.setPlane(AcGePlane(start, AcGeVector3d::kZAxis));
    leader.appendVertex(start);
    leader.appendVertex(GetLeaderEndPoint());
    leader.appendVertex(lastVertex);
    // The style supplies the defaults, and the arrow size and block below override it only where
    // the store holds a usable value.
    leader.setDimensionStyle(GetDimensionStype());
    const double arrowSize = GetArrowSize();
    if (arrowSize > kSmallestArrowSize) leader.setDimasz(arrowSize);
    const CString arrowBlock = GetDimBlockName();
    // An empty name means no override, so the arrow head remains the one the style chooses.
    if (!arrowBlock.IsEmpty()) leader.setDimldrblk(arrowBlock.GetString());
    leader.worldDraw(mode);
}

// Draws the text for every type and adds the leader only for types that have one. Each path ends
// in the base class's draw, whose answer is returned.
Adesk::Boolean StructureAnotation::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    // Leaves before DrawMText, which hands the draw context on without testing it.
    if (mode == nullptr) return AcDbEntity::subWorldDraw(mode);
    AcGeVector3d direction;
    double width = 0.0;
    DrawMText(mode, direction, width);
    // The text is already drawn at this point, so a type without a leader loses nothing by
    // returning here.
    if (!store_ || !hasLeader(GetType())) return AcDbEntity::subWorldDraw(mode);
    // A text hanging from its bottom right corner runs to the left of its location.
    if (GetPositionText() == AcDbMText::kBottomRight) direction = -direction;
    // With the bend at (10, 10), direction (1, 0) and width 6, the leader ends at (16, 10); a
    // bottom right text turns the direction round and it ends at (4, 10).
    DrawLeader(mode, GetLeaderEndPoint() + direction * width);
    return AcDbEntity::subWorldDraw(mode);
}

Acad::ErrorStatus StructureAnotation::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    // Checked before the store is read, so a record from a newer version becomes a proxy and its
    // contents are not interpreted here.
    status = vantrel::drawing::readVersion(filer, kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::readStore(store_, filer);
}

// The counterpart of dwgInFields, step for step; any value added to one must be added to the other
// at the same place.
Acad::ErrorStatus StructureAnotation::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    // Always writes the current number, so an annotation read from an older version is saved as
    // the current one.
    status = filer->writeUInt32(kCurrentVersionNumber);
    if (status != Acad::eOk) return status;
    return vantrel::drawing::writeStore(store_.get(), filer);
}

Acad::ErrorStatus StructureAnotation::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // The stored points carry the annotation's geometry, so without this step the text and leader
    // would be drawn at their old place after a move.
    if (store_) store_->DataTransformBy(transform);
    AcDbEntity::subTransformBy(transform);
    // Reports success whatever the base class answered, since its status is not kept.
    return Acad::eOk;
}

Acad::ErrorStatus StructureAnotation::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    return AcDbEntity::subExplode(entities);
}

void StructureAnotation::subList() const {
    assertReadEnabled();
    AcDbEntity::subList();
}

// Adds no snap points and reports success, so the host finds nothing on the annotation to snap to
// through this call.
Acad::ErrorStatus StructureAnotation::subGetOsnapPoints(
    AcDb::OsnapMode /*mode*/, int /*marker*/, const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
    const AcGeMatrix3d& /*viewTransform*/, AcArray<AcGePoint3d>& /*snapPoints*/, AcDbIntArray& /*geometryIds*/,
    const AcGeMatrix3d& /*insertionTransform*/) const {
    return Acad::eOk;
}
