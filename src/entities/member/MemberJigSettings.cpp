// The settings that the application hands a member while it places one; none of them is filed.

#include "entities/dimension/DynamicDimension.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

constexpr double kCompassRadius = 5.0;
/// A data unit of 1 is inches; any other is millimetres, whose dimension text is drawn 25.4 high.
constexpr int kInchUnit = 1;
constexpr double kMillimetreTextHeight = 25.4;

}  // namespace

void VantrelSteelComponent::set_jig_mode(const bool& mode) {
    assertWriteEnabled();
    jigMode_ = mode;
}

bool VantrelSteelComponent::get_jig_mode() const {
    assertReadEnabled();
    return jigMode_;
}

void VantrelSteelComponent::setAcadSettings(const AcGeVector3d& normal, const AcDbObjectId& /*layer*/,
                                            const long& /*colour*/, const CString& text, const CString& /*secondText*/,
                                            const bool& /*flag*/) {
    assertWriteEnabled();
    normal_ = normal;
    dimensionText_ = text;
    unitNormal_ = normal.normal();
    inPlanePerpendicular_ = unitNormal_.perpVector().normal();
}

void VantrelSteelComponent::UpdateDynamicDimensions(const AcGeVector3d& direction, const double& offset,
                                                    const AcGePoint3d& start, const AcGePoint3d& end,
                                                    const AcGePoint3d& textPosition) {
    assertWriteEnabled();
    dimensionDirection_ = direction;
    storedOffset_ = offset;
    dimensionStart_ = start;
    dimensionEnd_ = end;
    textPosition_ = textPosition;
}

void VantrelSteelComponent::setShowDimColor(const bool& show, const long& colour, const long& /*secondColour*/,
                                            const long& /*thirdColour*/) {
    assertWriteEnabled();
    showDimension_ = show;
    dimensionColour_ = static_cast<Adesk::Int32>(colour);
}

Adesk::Int32 VantrelSteelComponent::get_flag_status() const {
    assertReadEnabled();
    return flagStatus_;
}

void VantrelSteelComponent::set_flag_status(const Adesk::Int32& flags) {
    assertWriteEnabled();
    flagStatus_ = flags;
}

Adesk::Int32 VantrelSteelComponent::GetVersion() const {
    assertReadEnabled();
    return version_;
}

void VantrelSteelComponent::SetVersion(const Adesk::Int32& version) {
    assertWriteEnabled();
    version_ = version;
}

void VantrelSteelComponent::set_is_draw_compass(const bool& draw) {
    assertWriteEnabled();
    drawCompass_ = draw;
}

bool VantrelSteelComponent::get_is_draw_compass() const {
    assertReadEnabled();
    return drawCompass_;
}

void VantrelSteelComponent::setDrawCompass(const AcGePoint3d& /*center*/, const AcGeVector3d& /*first*/,
                                           const AcGeVector3d& /*second*/, const AcGeVector3d& /*third*/,
                                           const double& value, const AcArray<double>& angles) {
    assertWriteEnabled();
    compassValue_ = value;
    compassAngles_ = angles;
}

double VantrelSteelComponent::getCompassRadius() const {
    assertReadEnabled();
    return kCompassRadius;
}

void VantrelSteelComponent::setCompassLocation(const AcGePoint3d& /*location*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::getCompassLocation(AcGePoint3d& /*location*/) const {
    assertReadEnabled();
}

void VantrelSteelComponent::getCompassCenter(AcGePoint3d& /*center*/) const {
    assertReadEnabled();
}

void VantrelSteelComponent::setShowCompassColor(const bool& /*show*/, const long& /*colour*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::moveCompassToPoint(const AcGePoint3d& /*point*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::CompassTransformBy(const AcGeMatrix3d& /*transform*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::updateAngleDimension() {
    assertWriteEnabled();
}

void VantrelSteelComponent::updateLineDimension() {
    assertWriteEnabled();
}

void VantrelSteelComponent::setGeoDataValueAt(const int& /*index*/, const double& /*value*/) {
    assertWriteEnabled();
}

void VantrelSteelComponent::InitializeSpares() {
    assertWriteEnabled();
}

void VantrelSteelComponent::DrawCompass(AcGiWorldDraw* draw) {
    assertReadEnabled();
    if (draw != nullptr && draw->isDragging() && drawCompass_) draw->subEntityTraits().setFillType(kAcGiFillNever);
}

void VantrelSteelComponent::DrawCompass(AcGiViewportDraw* /*draw*/) {
    assertReadEnabled();
}

void VantrelSteelComponent::DrawDynamicDimension(AcGiWorldDraw* draw) {
    if (data_ == nullptr) return;
    const vantrel::DynamicDimensionInput input{dimensionStart_,
                                               dimensionEnd_,
                                               unitNormal_,
                                               inPlanePerpendicular_,
                                               dimensionText_,
                                               data_->getWidthSteel(),
                                               data_->get_system_mesure(),
                                               data_->get_data_unit() == kInchUnit ? 1.0 : kMillimetreTextHeight};
    vantrel::drawDynamicDimension(draw, input, textPosition_);
}
