/*
 * Stores one line of text as a string with position, normal, rotation, height, width factor, slant
 * and style, and saves, draws, measures and transforms it. The baseline isn't stored: direction()
 * works it out from normal and rotation when drawing or measuring needs it. Setters and
 * dwgInFields refuse values outside the same limits, while the constructor swaps some bad values
 * for defaults. Drawing and measuring use the fields without checking them again.
 */
#include "host/graphics/AcDbText.h"

#include <cmath>
#include <numbers>

#include "OwnTraits.h"
#include "TextLayout.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxClass.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, 0, 0, 0, TEXT, Host);
HOST_REGISTER_CLASS(AcDbText);

namespace {

constexpr Adesk::Int16 kRecordVersion = 1;
// About 1.48 radians. The limit bounds tan(oblique_) in subGetGeomExtents: the tangent is about
// 11.4 at 85 degrees and grows without end towards 90.
constexpr double kMaxOblique = 85.0 * std::numbers::pi / 180.0;

bool isFiniteVector(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}
// The slant may lean either way, and exactly 85 degrees is already refused.
bool isObliqueAngle(double angle) {
    return std::isfinite(angle) && std::abs(angle) < kMaxOblique;
}

}  // namespace

AcDbText::AcDbText() = default;

// A constructor can't return an error status, so an unusable value is replaced: a height of -1
// becomes 0.2 and a NaN rotation becomes 0.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height, double rotation)
    : text_(text == nullptr ? L"" : text),
      position_(isFinitePoint(position) ? position : AcGePoint3d::kOrigin),
      rotation_(std::isfinite(rotation) ? rotation : 0.0),
      height_(isPositive(height) ? height : 0.2),
      style_(style) {}

AcDbText::~AcDbText() = default;

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
    assertWriteEnabled();
    text_ = text == nullptr ? L"" : text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position) {
    if (!isFinitePoint(position)) return Acad::eInvalidInput;
    assertWriteEnabled();
    position_ = position;
    return Acad::eOk;
}

// rotation_ stays as it is, so the baseline turns along with the new plane.
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal) {
    if (!isFiniteVector(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    normal_ = normal.normal();
    return Acad::eOk;
}

// The angle isn't brought into a single turn; 7.0 is stored as 7.0.
Acad::ErrorStatus AcDbText::setRotation(double rotation) {
    if (!std::isfinite(rotation)) return Acad::eInvalidInput;
    assertWriteEnabled();
    rotation_ = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setHeight(double height) {
    if (!isPositive(height)) return Acad::eInvalidInput;
    assertWriteEnabled();
    height_ = height;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double factor) {
    if (!isPositive(factor)) return Acad::eInvalidInput;
    assertWriteEnabled();
    widthFactor_ = factor;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setOblique(double angle) {
    if (!isObliqueAngle(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    oblique_ = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::setTextStyle(const AcDbObjectId& style) {
    assertWriteEnabled();
    style_ = style;
    return Acad::eOk;
}

AcGeVector3d AcDbText::direction() const {
    return textlayout::directionAt(normal_, rotation_);
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt16(kRecordVersion);
    filer->writeString(text_);
    filer->writePoint3d(position_);
    filer->writeVector3d(normal_);
    filer->writeDouble(rotation_);
    filer->writeDouble(height_);
    filer->writeDouble(widthFactor_);
    filer->writeDouble(oblique_);
    // A hard pointer counts as a reference to the style, so a purge doesn't remove the style while
    // this text uses it.
    filer->writeHardPointerId(AcDbHardPointerId(style_));
    return filer->filerStatus();
}

// Reads in the order in which dwgOutFields writes, and changes the text's own members only after
// the whole record has been read and checked.
Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int16 version = 0;
    if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
    if (version > kRecordVersion) return Acad::eMakeMeProxy;
    std::wstring text;
    AcGePoint3d position;
    AcGeVector3d normal;
    double rotation = 0, height = 0, widthFactor = 0, oblique = 0;
    AcDbHardPointerId style;
    filer->readString(text);
    filer->readPoint3d(&position);
    filer->readVector3d(&normal);
    filer->readDouble(&rotation);
    filer->readDouble(&height);
    filer->readDouble(&widthFactor);
    filer->readDouble(&oblique);
    filer->readHardPointerId(&style);
    // The reads above aren't checked one by one, so this test must come before their values are
    // used.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Data from a file doesn't pass through the setters, so their limits are repeated here.
    const bool valid = isFinitePoint(position) && isFiniteVector(normal) && !normal.isZeroLength() &&
                       std::isfinite(rotation) && isPositive(height) && isPositive(widthFactor) &&
                       isObliqueAngle(oblique);
    // The reading itself worked in this case, so the filer has to be told about the bad value.
    if (!valid) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    text_ = std::move(text);
    position_ = position;
    normal_ = normal.normal();
    rotation_ = rotation;
    height_ = height;
    widthFactor_ = widthFactor;
    oblique_ = oblique;
    style_ = style;
    return filer->filerStatus();
}

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    // An empty text draws nothing and still reports its drawing as complete.
    if (mode == nullptr || text_.empty()) return true;
    const OwnTraits own(*this, mode->subEntityTraits());
    mode->geometry().text(position_, normal_, direction(), height_, widthFactor_, oblique_, text_.c_str());
    return true;
}

// An empty text has no box, so the call returns an error and leaves extents alone. The width comes
// from the character count and not from the glyphs of a font.
Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    if (text_.empty()) return Acad::eInvalidExtents;
    const double width = textlayout::lineWidth(text_.size(), height_, widthFactor_);
    const textlayout::Frame frame = textlayout::frameAt(position_, normal_, direction(), width, height_);
    // A slanted text leans its top edge along the baseline.
    const AcGeVector3d lean = frame.along * (height_ * std::tan(oblique_));
    const auto corners = frame.corners();
    AcDbExtents box;
    box.addPoint(corners[0]);
    box.addPoint(corners[1]);
    // The last two corners take the lean, so corners() must list the baseline's pair first.
    box.addPoint(corners[2] + lean);
    box.addPoint(corners[3] + lean);
    extents = box;
    return Acad::eOk;
}

// Unlike a table, a text can stretch along its baseline, so unequal scales are accepted and the
// width factor takes up the difference.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    textlayout::Placement placement{position_, normal_, rotation_};
    if (!textlayout::transformPlacement(transform, placement)) return Acad::eInvalidInput;
    position_ = placement.point;
    normal_ = placement.normal;
    rotation_ = placement.rotation;
    // The height already carries upScale into the width, so the factor takes just the ratio. With
    // scales of 3 along and 1.5 up, height 2 and factor 1 become 3 and 2; their product goes from
    // 2 to 6, three times as much.
    widthFactor_ *= placement.alongScale / placement.upScale;
    height_ *= placement.upScale;
    return AcDbEntity::subTransformBy(transform);
}
