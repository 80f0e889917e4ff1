/*
 * Keeps the settings and points of a dimension in plain fields and draws it from them on request.
 * Setters fill the fields first; the world draw then checks visibility, sets the colour and copies
 * the fields into an input record for the shared drawing routine. The text position is both a
 * stored field and a result, because each draw writes it anew. Filing passes only through the base
 * entity, so none of these fields reaches a drawing.
 */
#include "entities/dimension/DynamicDimension.h"
#include "entities/dimension/SteelNotice.h"
#include "frame/ClassRegistration.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VantrelSteelDimension.h"

// Stored drawings carry the DXF name in the class's own mixed case.
VANTREL_DEFINE_MEMBERS(VantrelSteelDimension, AcDbCurve, L"VantrelSteelDimension", vantrel::kSteelProxyNotice)

namespace {

constexpr double kLargeTextHeight = 25.4;
constexpr Adesk::Int32 kFirstColour = 1;
constexpr Adesk::Int32 kLastColour = 256;

}  // namespace

// Only the normal, text, offset width and system value are kept. The in-plane vector is an
// arbitrary perpendicular of the unit normal, so the unit normal has to be computed first.
void VantrelSteelDimension::setAcadSettings(const AcGeVector3d& normal, const AcDbObjectId& /*layer*/,
                                            const long& /*colour*/, const CString& text, const CString& /*secondText*/,
                                            const bool& /*flag*/, const double& offsetWidth, const int& systemValue) {
    normal_ = normal;
    text_ = text;
    unitNormal_ = normal.normal(AcGeContext::gTol);
    inPlane_ = unitNormal_.perpVector().normal();
    offsetWidth_ = offsetWidth;
    systemValue_ = systemValue;
}

// Drawing reads only the two end points from here; the text position given lasts until the next
// draw replaces it.
void VantrelSteelDimension::UpdateDynamicDimensions(const AcGeVector3d& direction, const double& offset,
                                                    const AcGePoint3d& start, const AcGePoint3d& end,
                                                    const AcGePoint3d& textPosition) {
    direction_ = direction;
    storedOffset_ = offset;
    start_ = start;
    end_ = end;
    textPosition_ = textPosition;
}

void VantrelSteelDimension::setShowDimColor(const bool& show, const long& colour, const long& /*secondColour*/,
                                            const long& /*thirdColour*/) {
    show_ = show;
    colour_ = static_cast<Adesk::Int32>(colour);
}

void VantrelSteelDimension::DrawDynamicDimension(AcGiWorldDraw* draw) {
    vantrel::DynamicDimensionInput input;
    input.start = start_;
    input.end = end_;
    input.normal = unitNormal_;
    input.inPlane = inPlane_;
    input.text = text_;
    input.offsetWidth = offsetWidth_;
    input.systemValue = systemValue_;
    // System value 0 enlarges the letters to 25.4, while the fit test still counts one unit per
    // character.
    input.textHeight = systemValue_ == 0 ? kLargeTextHeight : 1.0;
    vantrel::drawDynamicDimension(draw, input, textPosition_);
}

// Answers true even when hidden, which tells the host that no separate draw per viewport is
// needed.
Adesk::Boolean VantrelSteelDimension::subWorldDraw(AcGiWorldDraw* mode) {
    if (!show_ || mode == nullptr) return true;
    // The range is tested before the narrowing cast, since 65537 would otherwise wrap to 1. A
    // colour outside it leaves the traits as the host set them.
    if (colour_ >= kFirstColour && colour_ <= kLastColour)
        mode->subEntityTraits().setColor(static_cast<Adesk::UInt16>(colour_));
    DrawDynamicDimension(mode);
    return true;
}

Acad::ErrorStatus VantrelSteelDimension::dwgInFields(AcDbDwgFiler* filer) {
    AcDbEntity::dwgInFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VantrelSteelDimension::dwgOutFields(AcDbDwgFiler* filer) const {
    AcDbEntity::dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VantrelSteelDimension::subTransformBy(const AcGeMatrix3d& transform) {
    return AcDbEntity::subTransformBy(transform);
}
