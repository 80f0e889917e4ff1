/*
 * Makes structural members from a path and section data, cuts them and stores them in the drawing.
 * A member starts in memberAlong, which memberBetween reaches with a straight line, and a set
 * function then gives the section its sizes. The body is made from that data by updateSolid, so
 * sizes are set before it and copes are cut after it. The last step, addToDrawing, builds a body
 * only if there is none and passes the member to the drawing.
 */
#include "Members.h"

#include <vector>

#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDbSurface.h"
#include "vantrel/datamodel/CustomData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CAngleSection.h"
#include "vantrel/profiles/CChannelSection.h"
#include "vantrel/profiles/CStructuralTubingSection.h"
#include "vantrel/profiles/ProfileKeys.h"

namespace {

// The key that memberAlong writes and markOf looks up; both must use the same text.
const CString kMarkAttribute(L"MARK");
/// The pick location that centres the section on its path.
constexpr int kCentred = 4;
/// What `DbxUtils::appendEnt` answers when the entity was appended.
constexpr int kAppended = 5100;

}  // namespace

Member memberAlong(SectionType type, AcDbCurve* path, const std::wstring& mark, const std::wstring& size,
                   double density) {
    // The path is owned from the first line on, so each early return deletes it and callers need
    // not.
    std::unique_ptr<AcDbCurve> owned(path);
    AcGePoint3d start;
    AcGeVector3d tangent;
    // A tangent of zero length has no direction, so it is refused before normal() is taken of it
    // below.
    if (!owned || owned->getStartPoint(start) != Acad::eOk || owned->getFirstDeriv(start, tangent) != Acad::eOk ||
        tangent.isZeroLength())
        return nullptr;
    auto member = std::make_unique<VantrelSteelComponent>(type, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return nullptr;
    data->set_normal(tangent.normal());
    data->set_insertion_point(start);
    data->set_pick_location(kCentred);
    // The path is given up only here, after the last early return; the start and tangent were read
    // from it before.
    data->set_path_extrude(owned.release());
    data->set_member(size.c_str());
    data->set_density_material(density);
    CustomData markData(kCustomText);
    markData.firstText = kMarkAttribute;
    markData.textValue = mark.c_str();
    data->SetCustomDatas({markData});
    return member;
}

Member memberBetween(SectionType type, const AcGePoint3d& start, const AcGePoint3d& end, const std::wstring& mark,
                     const std::wstring& size, double density) {
    // Equal points would give a line without direction, so they are refused before a line is
    // allocated.
    if (start.isEqualTo(end)) return nullptr;
    return memberAlong(type, new AcDbLine(start, end), mark, size, density);
}

// The member must have steel data, which holds for each non-null result of memberAlong.
void setWideFlange(VantrelSteelComponent& member, double depth, double width, double flange, double web) {
    SteelComponentData* data = member.get_steel_data_for_write();
    data->SetDoubleValueAtField(profilekey::kDepth, depth);
    data->SetDoubleValueAtField(profilekey::kWidth, width);
    data->SetDoubleValueAtField(profilekey::kFlangeThickness, flange);
    data->SetDoubleValueAtField(profilekey::kWebThickness, web);
}

void setChannel(VantrelSteelComponent& member, double depth, double width, double flange, double web) {
    auto* channel = dynamic_cast<CChannelSection*>(member.get_steel_data_for_write());
    if (channel == nullptr) return;
    channel->setDepth(depth);
    channel->getFlgWidth(width);
    channel->setFlgThickness(flange);
    channel->setWebThickness(web);
}

void setAngle(VantrelSteelComponent& member, double leg, double thickness) {
    auto* angle = dynamic_cast<CAngleSection*>(member.get_steel_data_for_write());
    // A member of another section type is left unchanged, without a message; the same holds for
    // the tube below.
    if (angle == nullptr) return;
    angle->setLeg1(leg);
    angle->setLeg2(leg);
    angle->setFlgThickness2(thickness);
}

void setSquareTube(VantrelSteelComponent& member, double side, double wall) {
    auto* tube = dynamic_cast<CStructuralTubingSection*>(member.get_steel_data_for_write());
    if (tube == nullptr) return;
    tube->setLeg1(side);
    tube->setLeg2(side);
    tube->setWallThickness(wall);
}

std::wstring markOf(const VantrelSteelComponent& member) {
    const SteelComponentData* data = member.get_steel_data_for_read();
    if (data == nullptr) return {};
    for (const CustomData& attribute : data->GetCustomDatas()) {
        if (attribute.firstText == kMarkAttribute) return attribute.textValue.GetString();
    }
    return {};
}

bool copeAgainst(VantrelSteelComponent& member, VantrelSteelComponent& other, double gap) {
    AcArray<AcGeVector3d> sides;
    AcArray<AcDb3dSolid*> cutters;
    int end = 0;
    const AcArray<AcDbSurface*> surfaces =
        DbxUtils::GetSurfaceBySectionToCope(&member, &other, sides, end, gap, AcGeVector3d(), cutters, 0);
    // Only the cutters are used for the cope, so the surfaces that come with them are deleted at
    // once.
    for (AcDbSurface* surface : surfaces) delete surface;
    // The cutters are owned before the first cut, so a return in the middle of the loop deletes
    // them too.
    std::vector<std::unique_ptr<AcDb3dSolid>> owned(cutters.begin(), cutters.end());
    // The cuts are made on a copy, and the member takes the result only when all have succeeded.
    AcDb3dSolid coped(member);
    for (const auto& cutter : owned) {
        if (coped.booleanOper(AcDb::kBoolSubtract, cutter.get()) != Acad::eOk) return false;
    }
    // No cutters means that the members do not meet; the test comes first, so setBody is then not
    // called.
    return !owned.empty() && member.setBody(coped.body()) == Acad::eOk;
}

bool addToDrawing(Member member, AcDbObjectId* id) {
    // A body that exists is kept, since building it again from the data would lose its copes and
    // miters.
    if (!member || (member->isNull() && !member->updateSolid())) return false;
    AcDbObjectId appended;
    if (DbxUtils::appendEnt(member.get(), appended) != kAppended) return false;
    // Once appended, the member belongs to the drawing: it is released and closed here, while the
    // failing returns above leave it to be deleted.
    member.release()->close();
    if (id != nullptr) *id = appended;
    return true;
}
