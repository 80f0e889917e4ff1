/*
 * Builds, stores, draws and transforms dimension entities: a base that turns a measurement into
 * text, and an aligned kind that measures between two points. The base formats, frames and draws
 * the text, while the aligned class supplies the measured value, the text direction and the
 * default text position, and adds extension lines, a dimension line and arrowheads. Line geometry
 * is worked out from the stored points whenever it is needed, so drawing, extents and text
 * placement agree. Sizes come from the dimension style, with fixed defaults behind it. The aligned
 * record follows the base record in the filer and must be read in that order.
 */
#include "host/graphics/AcDbDimension.h"

#include <charconv>
#include <cmath>

#include "OwnTraits.h"
#include "TextLayout.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbOpen.h"
#include "host/database/tables/AcDbDimStyleTable.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/runtime/AcRxClass.h"

ACRX_DEFINE_MEMBERS_WITH(AcDbDimension, AcDbEntity, nullptr, 0, 0, 0, L"DIMENSION", L"Host");
HOST_REGISTER_CLASS(AcDbDimension);

namespace {

// Written ahead of the fields by dwgOutFields. Raise it when the field list changes, so that code
// knowing a lower number answers eMakeMeProxy instead of misreading the record.
constexpr Adesk::Int16 kRecordVersion = 1;
constexpr int kDecimals = 4;

bool isFiniteVector(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool isFinitePoint(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

/// The value with four decimals, trailing zeros dropped, whatever the locale.
std::wstring formatMeasurement(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kDecimals);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        // 12.5 arrives as 12.5000 and is cut to 12.5. 3 arrives as 3.0000 and is cut to a 3 with a
        // bare point, which the next step drops.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to -0.0000 and trims to -0, so the sign is taken off
    // here.
    if (text == "-0") text = "0";
    return {text.begin(), text.end()};
}

/// The text's box, centred on the position.
textlayout::Frame textFrame(const std::wstring& text, const AcGePoint3d& position, const AcGeVector3d& normal,
                            const AcGeVector3d& direction, double height) {
    const double width = textlayout::lineWidth(text.size(), height, 1.0);
    return textlayout::attachedFrame(position, 5, normal, direction, width, height);
}

// Opens the style for reading just long enough to fetch one number. A null id or a style that
// cannot be opened gives the fallback, so callers get a size without having to handle an error.
template <class Read>
double fromStyle(const AcDbHardPointerId& styleId, double fallback, Read read) {
    if (styleId.isNull()) return fallback;
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(styleId, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? read(*style) : fallback;
}

}  // namespace

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

// A position set by the user wins. Otherwise the point is computed on each call, so the text of an
// aligned dimension follows its points when they move.
AcGePoint3d AcDbDimension::textPosition() const {
    assertReadEnabled();
    return userTextPosition_ ? textPosition_ : defaultTextPosition();
}

Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& position) {
    // Bad input is refused before assertWriteEnabled, so a rejected call does not mark the entity
    // as modified. The other setters that check their input keep this order.
    if (!isFinitePoint(position)) return Acad::eInvalidInput;
    assertWriteEnabled();
    textPosition_ = position;
    userTextPosition_ = true;
    return Acad::eOk;
}

bool AcDbDimension::isUsingDefaultTextPosition() const {
    assertReadEnabled();
    return !userTextPosition_;
}

// Clears just the flag. The stored point stays, and is still saved and transformed.
Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
    assertWriteEnabled();
    userTextPosition_ = false;
    return Acad::eOk;
}

// Null and empty both mean that there is no override, and formattedText then shows the bare
// measurement.
Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) {
    assertWriteEnabled();
    text_ = text == nullptr ? L"" : text;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(const AcDbHardPointerId& style) {
    assertWriteEnabled();
    style_ = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
    if (!isFiniteVector(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The normal is brought to unit length here, in dwgInFields and in subTransformBy, so the
    // frame and cross product code can use it without rescaling.
    normal_ = normal.normal();
    return Acad::eOk;
}

double AcDbDimension::dimtxt() const {
    assertReadEnabled();
    return fromStyle(style_, kDefaultTextHeight, [](const AcDbDimStyleTableRecord& style) { return style.dimtxt(); });
}

double AcDbDimension::dimasz() const {
    assertReadEnabled();
    return fromStyle(style_, kDefaultArrowSize, [](const AcDbDimStyleTableRecord& style) { return style.dimasz(); });
}

// There is nothing to measure at this level, so value is left untouched and the caller must check
// the status before using it.
Acad::ErrorStatus AcDbDimension::measurement(double& /*value*/) const {
    return Acad::eNotApplicable;
}

// Puts the measurement in place of the first <> in the override text. With a measurement of 12.5,
// the text "L=<> mm" gives "L=12.5 mm", and an empty override gives "12.5". Text without the
// marker is shown as it stands. When measurement fails the number is empty, so the marker simply
// disappears.
std::wstring AcDbDimension::formattedText() const {
    assertReadEnabled();
    double value = 0;
    const bool measured = measurement(value) == Acad::eOk;
    const std::wstring number = measured ? formatMeasurement(value) : L"";
    if (text_.empty()) return number;
    std::wstring text = text_;
    if (const std::size_t at = text.find(L"<>"); at != std::wstring::npos) text.replace(at, 2, number);
    return text;
}

// No geometry is known here to place the text by, so the stored point serves whether or not the
// user set it.
AcGePoint3d AcDbDimension::defaultTextPosition() const {
    return textPosition_;
}

// Any direction in the plane will do when nothing is measured. AcDbAlignedDimension uses the line
// between its points instead.
AcGeVector3d AcDbDimension::textDirection() const {
    return normal_.perpVector();
}

// The order of the writes is the record format, and dwgInFields must read the same fields in the
// same order.
Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writeInt16(kRecordVersion);
    filer->writePoint3d(textPosition_);
    filer->writeBool(userTextPosition_);
    filer->writeString(text_);
    filer->writeHardPointerId(style_);
    filer->writeVector3d(normal_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    Adesk::Int16 version = 0;
    if (filer->readInt16(&version) != Acad::eOk) return filer->filerStatus();
    // Checked before any further field is read, since a newer record may be laid out differently
    // from here on.
    if (version > kRecordVersion) return Acad::eMakeMeProxy;
    AcGePoint3d position;
    Adesk::Boolean userPosition = false;
    std::wstring text;
    AcDbHardPointerId style;
    AcGeVector3d normal;
    // The fields go into locals and the filer status is checked once after the last read, so a
    // short or damaged record leaves this class's members as they were.
    filer->readPoint3d(&position);
    filer->readBool(&userPosition);
    filer->readString(text);
    filer->readHardPointerId(&style);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isFinitePoint(position) || !isFiniteVector(normal) || normal.isZeroLength()) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    textPosition_ = position;
    userTextPosition_ = userPosition;
    text_ = std::move(text);
    style_ = style;
    normal_ = normal.normal();
    return filer->filerStatus();
}

Adesk::Boolean AcDbDimension::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    const std::wstring text = formattedText();
    // Having no text, or nowhere to draw it, is not a failure, so the result is still true.
    if (mode == nullptr || text.empty()) return true;
    const OwnTraits own(*this, mode->subEntityTraits());
    const double height = dimtxt();
    const textlayout::Frame frame = textFrame(text, textPosition(), normal_, textDirection(), height);
    mode->geometry().text(frame.corner, normal_, frame.along, height, 1.0, 0.0, text.c_str());
    return true;
}

// Boxes the same frame that subWorldDraw draws the text in. The output is assigned last, so it
// keeps its value when there is no text.
Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    const std::wstring text = formattedText();
    if (text.empty()) return Acad::eInvalidExtents;
    const textlayout::Frame frame = textFrame(text, textPosition(), normal_, textDirection(), dimtxt());
    AcDbExtents box;
    for (const AcGePoint3d& corner : frame.corners()) box.addPoint(corner);
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // The new normal is the cross product of two transformed in-plane vectors, not the transformed
    // normal. That keeps it perpendicular to the plane under uneven scaling. It also flips under
    // mirroring: with normal (0,0,1), a mirror in x gives (0,0,-1), where transforming the normal
    // itself would leave it unchanged.
    const AcGeVector3d u = normal_.perpVector(), v = normal_.crossProduct(u);
    const AcGeVector3d normal = (transform * u).crossProduct(transform * v).normal();
    // The transform has flattened the plane to a line or a point. Refusing here comes before any
    // member changes.
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    normal_ = normal;
    textPosition_ = transform * textPosition_;
    return AcDbEntity::subTransformBy(transform);
}

ACRX_DXF_DEFINE_MEMBERS(AcDbAlignedDimension, AcDbDimension, 0, 0, 0, DIMENSION, Host);
HOST_REGISTER_CLASS(AcDbAlignedDimension);

// Built on demand by layout() from the three stored points, so the setters and transforms have
// nothing to refresh.
struct AcDbAlignedDimension::Layout {
    AcGePoint3d start;     // on the dimension line, across from the first point
    AcGePoint3d end;       // across from the second point
    AcGeVector3d along;    // unit, first point to second; zero when they coincide
    AcGeVector3d outward;  // unit, from the measured points to the dimension line, in the plane
};

AcDbAlignedDimension::AcDbAlignedDimension() = default;

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimensionText,
                                           const AcDbObjectId& dimensionStyle)
    : xLine1_(xLine1Point), xLine2_(xLine2Point), dimLine_(dimLinePoint) {
    // Going through the base setters turns a null text into an empty one, which shows the
    // measurement.
    setDimensionText(dimensionText);
    setDimensionStyle(AcDbHardPointerId(dimensionStyle));
}

AcDbAlignedDimension::~AcDbAlignedDimension() = default;

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& point) {
    if (!isFinitePoint(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    xLine1_ = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& point) {
    if (!isFinitePoint(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    xLine2_ = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& point) {
    if (!isFinitePoint(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    dimLine_ = point;
    return Acad::eOk;
}

// The straight distance in space between the two measured points. The dimension line's own point
// has no influence on it.
Acad::ErrorStatus AcDbAlignedDimension::measurement(double& value) const {
    assertReadEnabled();
    value = xLine1_.distanceTo(xLine2_);
    return Acad::eOk;
}

// Slides both measured points sideways onto the dimension line. For points (0,0,0) and (10,0,0)
// with the line point at (3,5,0), the part along the measurement, 3, is removed and the offset is
// (0,5,0). The line then runs from (0,5,0) to (10,5,0), with outward (0,1,0). When the measured
// points coincide, along is zero and both ends land on the line point.
AcDbAlignedDimension::Layout AcDbAlignedDimension::layout() const {
    Layout layout;
    layout.along = (xLine2_ - xLine1_).normal();
    const AcGeVector3d toLine = dimLine_ - xLine1_;
    const AcGeVector3d offset = toLine - layout.along * toLine.dotProduct(layout.along);
    layout.start = xLine1_ + offset;
    layout.end = xLine2_ + offset;
    layout.outward = offset.normal();
    // The line point lies on the measured line, so the offset gives no side. The plane normal
    // picks one: normal (0,0,1) and along (1,0,0) give (0,1,0).
    if (layout.outward.isZeroLength()) layout.outward = normal().crossProduct(layout.along).normal();
    return layout;
}

AcGeVector3d AcDbAlignedDimension::textDirection() const {
    const AcGeVector3d along = (xLine2_ - xLine1_).normal();
    return along.isZeroLength() ? AcDbDimension::textDirection() : along;
}

// Lifts the text one text height off the middle of the line. A line from (0,5,0) to (10,5,0) with
// height 2.5 gives (5,7.5,0). As the text is centred on that point, half a height remains clear
// between it and the line.
AcGePoint3d AcDbAlignedDimension::defaultTextPosition() const {
    const Layout line = layout();
    const AcGePoint3d middle = line.start + (line.end - line.start) * 0.5;
    return middle + line.outward * dimtxt();
}

Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbDimension::dwgOutFields(filer); status != Acad::eOk) return status;
    filer->writePoint3d(xLine1_);
    filer->writePoint3d(xLine2_);
    filer->writePoint3d(dimLine_);
    return filer->filerStatus();
}

// The base part must be read first, as it was written first. The three points carry no version of
// their own and rely on the base check, and they are replaced together or not at all.
Acad::ErrorStatus AcDbAlignedDimension::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (const Acad::ErrorStatus status = AcDbDimension::dwgInFields(filer); status != Acad::eOk) return status;
    AcGePoint3d first, second, line;
    filer->readPoint3d(&first);
    filer->readPoint3d(&second);
    filer->readPoint3d(&line);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (!isFinitePoint(first) || !isFinitePoint(second) || !isFinitePoint(line)) {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    xLine1_ = first;
    xLine2_ = second;
    dimLine_ = line;
    return filer->filerStatus();
}

Adesk::Boolean AcDbAlignedDimension::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    if (mode == nullptr) return true;
    const Layout line = layout();
    {
        AcGiSubEntityTraits& traits = mode->subEntityTraits();
        // The enclosing block ends this object before the base method draws the text, because that
        // method builds its own OwnTraits on the same traits.
        const OwnTraits own(*this, traits);
        const AcGePoint3d first[] = {xLine1_, line.start}, second[] = {xLine2_, line.end};
        const AcGePoint3d dimension[] = {line.start, line.end};
        mode->geometry().polyline(2, first);
        mode->geometry().polyline(2, second);
        mode->geometry().polyline(2, dimension);
        const double size = dimasz();
        // Without a direction there is nowhere to point an arrowhead, and a size of zero turns
        // arrowheads off.
        if (size > 0 && !line.along.isZeroLength()) {
            // Half the width of the arrowhead's base, so the base is a third of the length. With
            // size 3 and the line above starting at (0,5,0), the corners are (0,5,0), (3,5.5,0)
            // and (3,4.5,0). The tips touch the line ends and the bases lie inward.
            const AcGeVector3d across = line.outward * (size / 6);
            const AcGePoint3d atStart[] = {line.start, line.start + line.along * size + across,
                                           line.start + line.along * size - across};
            const AcGePoint3d atEnd[] = {line.end, line.end - line.along * size + across,
                                         line.end - line.along * size - across};
            // Set after the lines, so it applies to the arrowheads.
            traits.setFillType(kAcGiFillAlways);
            mode->geometry().polygon(3, atStart);
            mode->geometry().polygon(3, atEnd);
        }
    }
    return AcDbDimension::subWorldDraw(mode);
}

Acad::ErrorStatus AcDbAlignedDimension::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    const Layout line = layout();
    AcDbExtents box;
    for (const AcGePoint3d& point : {xLine1_, xLine2_, line.start, line.end}) box.addPoint(point);
    AcDbExtents text;
    // A missing text box is not an error, since the lines alone already give valid extents.
    if (AcDbDimension::subGetGeomExtents(text) == Acad::eOk) box.addExt(text);
    extents = box;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAlignedDimension::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    // The base goes first because it can refuse the transform, and the points must then stay put.
    // Moving the points is also what updates the measurement: scaling by 2 turns 10 into 20.
    if (const Acad::ErrorStatus status = AcDbDimension::subTransformBy(transform); status != Acad::eOk) return status;
    xLine1_ = transform * xLine1_;
    xLine2_ = transform * xLine2_;
    dimLine_ = transform * dimLine_;
    return Acad::eOk;
}
