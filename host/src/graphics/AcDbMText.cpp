/*
 * Holds a text entity placed by a point, a plane normal, a rotation and an attachment, and lays
 * out its contents as a single line. Drawing and extents build the same frame from these values,
 * so the box matches the text. Direction is not stored but derived from normal and rotation.
 * Setters and the reader check values before storing them, which lets the layout code rely on a
 * unit normal and a positive height.
 */
#include "host/graphics/AcDbMText.h"

#include <cmath>

#include "OwnTraits.h"
#include "TextLayout.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxClass.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, 0, 0, 0, MTEXT, Host);
HOST_REGISTER_CLASS(AcDbMText);

namespace {

constexpr Adesk::Int16 kRecordVersion = 1;

bool isFiniteVector(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
    assertWriteEnabled();
    contents_ = text == nullptr ? L"" : text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location) {
    if (!isFinitePoint(location)) return Acad::eInvalidInput;
    assertWriteEnabled();
    location_ = location;
    return Acad::eOk;
}

// The rotation is kept, so changing the normal also changes what direction() returns.
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal) {
    if (!isFiniteVector(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    normal_ = normal.normal();
    return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const {
    assertReadEnabled();
    return textlayout::directionAt(normal_, rotation_);
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction) {
    double rotation = 0;
    // The angle is measured against the current normal, so set the normal before the direction.
    // The angle goes into a local first, and a direction that yields none leaves the entity
    // unchanged.
    if (!isFiniteVector(direction) || !textlayout::rotationOf(normal_, direction, rotation)) {
        return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    rotation_ = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setRotation(double rotation) {
    if (!std::isfinite(rotation)) return Acad::eInvalidInput;
    assertWriteEnabled();
    rotation_ = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment) {
    // The enum values from kTopLeft to kBottomRight are taken as one unbroken range, here and in
    // dwgInFields.
    if (attachment < kTopLeft || attachment > kBottomRight) return Acad::eInvalidInput;
    assertWriteEnabled();
    attachment_ = attachment;
    return Acad::eOk;
}

// Zero is refused as well, because width and frame are both derived from the height.
Acad::ErrorStatus AcDbMText::setTextHeight(double height) {
    if (!std::isfinite(height) || height <= 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    height_ = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setTextStyle(const AcDbObjectId& style) {
    assertWriteEnabled();
    style_ = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setBackgroundFill(bool enable) {
    assertWriteEnabled();
    backgroundFill_ = enable;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setUseBackgroundColor(bool enable) {
    assertWriteEnabled();
    useBackgroundColor_ = enable;
    return Acad::eOk;
}

// Derived from the number of characters and the height, so it follows changes to either one.
double AcDbMText::actualWidth() const {
    assertReadEnabled();
    return textlayout::lineWidth(contents_.size(), height_, 1.0);
}

double AcDbMText::actualHeight() const {
    assertReadEnabled();
    // One line is as tall as the text height, whatever its length, and empty contents take no
    // space.
    return contents_.empty() ? 0.0 : height_;
}

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt16(kRecordVersion);
    filer->writeString(contents_);
    filer->writePoint3d(location_);
    filer->writeVector3d(normal_);
    filer->writeDouble(rotation_);
    // Written as a 32-bit integer, and dwgInFields must read the same width back.
    filer->writeInt32(attachment_);
    filer->writeDouble(height_);
    filer->writeHardPointerId(AcDbHardPointerId(style_));
    filer->writeBool(backgroundFill_);
    filer->writeBool(useBackgroundColor_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int16 version = 0;
    if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kRecordVersion) return Acad::eMakeMeProxy;
    // A scratch entity receives the fields, so this one changes only after the whole record has
    // been read and checked.
    AcDbMText read;
    // Read as a plain number, so that a value out of range is caught before it is cast to the
    // enum.
    Adesk::Int32 attachment = 0;
    AcDbHardPointerId style;
    Adesk::Boolean fill = false, useBackground = false;
    filer->readString(read.contents_);
    filer->readPoint3d(&read.location_);
    filer->readVector3d(&read.normal_);
    filer->readDouble(&read.rotation_);
    filer->readInt32(&attachment);
    filer->readDouble(&read.height_);
    filer->readHardPointerId(&style);
    filer->readBool(&fill);
    filer->readBool(&useBackground);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    const bool valid = attachment >= kTopLeft && attachment <= kBottomRight && std::isfinite(read.height_) &&
                       read.height_ > 0 && isFiniteVector(read.normal_) && !read.normal_.isZeroLength() &&
                       std::isfinite(read.rotation_) && isFinitePoint(read.location_);
    if (!valid) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    contents_ = std::move(read.contents_);
    location_ = read.location_;
    normal_ = read.normal_.normal();
    rotation_ = read.rotation_;
    attachment_ = static_cast<AttachmentPoint>(attachment);
    height_ = read.height_;
    style_ = style;
    backgroundFill_ = fill;
    useBackgroundColor_ = useBackground;
    return filer->filerStatus();
}

Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode == nullptr || contents_.empty()) return true;
    const AcGeVector3d along = textlayout::directionAt(normal_, rotation_);
    const textlayout::Frame frame =
        textlayout::attachedFrame(location_, attachment_, normal_, along, actualWidth(), height_);
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    const OwnTraits own(*this, traits);
    // The background goes down before the text, which would otherwise be covered by it.
    if (backgroundFill_) {
        const auto corners = frame.corners();
        traits.setFillType(kAcGiFillAlways);
        if (useBackgroundColor_) traits.setTrueColor({255, 255, 255});
        mode->geometry().polygon(4, corners.data());
        // Fill and colour are set back for the text. Without this, text over a white background
        // would be drawn in white too.
        traits.setFillType(kAcGiFillNever);
        traits.setColor(colorIndex());
    }
    mode->geometry().text(frame.corner, normal_, along, height_, 1.0, 0.0, contents_.c_str());
    return true;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    // Empty contents have no box. The caller's extents are left as they were, matching
    // subWorldDraw, which draws nothing in this case.
    if (contents_.empty()) return Acad::eInvalidExtents;
    const AcGeVector3d along = textlayout::directionAt(normal_, rotation_);
    const textlayout::Frame frame =
        textlayout::attachedFrame(location_, attachment_, normal_, along, actualWidth(), height_);
    AcDbExtents box;
    for (const AcGePoint3d& corner : frame.corners()) box.addPoint(corner);
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // The transform works on a copy of the placement, so either refusal below leaves the entity
    // untouched.
    textlayout::Placement placement{location_, normal_, rotation_};
    if (!textlayout::transformPlacement(transform, placement)) return Acad::eInvalidInput;
    // Width follows from height, so a single scale is all the entity can hold. The tolerance is
    // relative: with scales 2.000001 and 2 the difference of 0.000001 exceeds 0.000000002, and the
    // transform is refused.
    if (std::abs(placement.alongScale - placement.upScale) > 1e-9 * placement.upScale) {
        return Acad::eCannotScaleNonUniformly;
    }
    location_ = placement.point;
    normal_ = placement.normal;
    rotation_ = placement.rotation;
    // A uniform scale of 2 turns a height of 2.5 into 5, and the width grows with it.
    height_ *= placement.upScale;
    return AcDbEntity::subTransformBy(transform);
}
