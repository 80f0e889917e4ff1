// The platform: two bays of 5 m by one bay of 4 m, top of steel at 3.5 m, on six columns.

#include <array>
#include <numbers>

#include "Access.h"
#include "Example.h"
#include "Members.h"
#include "host/curves/AcDbArc.h"
#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbOpen.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CTaperedWideFlangeSection.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/BoltKeys.h"
#include "vantrel/sections/CBoltSection.h"
#include "vantrel/sections/CconcreteRegtangular.h"
#include "vantrel/sections/GussetPlateSection.h"

namespace {

constexpr std::array<double, 3> kGridX = {0, 5000, 10000};
constexpr std::array<double, 2> kGridY = {0, 4000};
constexpr double kTopOfSteel = 3500;
constexpr double kFootingDepth = 600;
constexpr double kBasePlateThickness = 25;
constexpr double kColumnDepth = 300;
constexpr double kGirderDepth = 400;
constexpr double kBeamDepth = 250;

std::wstring numbered(const wchar_t* prefix, int number) {
    return prefix + std::to_wstring(number);
}

/// A grid axis's round bubbles, one beyond each end.
constexpr int kRoundBubble = 0;
constexpr int kBubblesAtBothEnds = 2;

bool addAxis(const AcGePoint3d& start, const AcGePoint3d& end, const wchar_t* label) {
    auto axis = std::make_unique<VTLAxisEntity>();
    axis->set(start, end, 0, label, L"", AcDbObjectId());
    axis->SetTypeBubble(kRoundBubble);
    axis->SetInsertionType(kBubblesAtBothEnds);
    axis->SetCircleSize(300);
    axis->SetExtensionLength(400);
    axis->SetDrawAnnotation(true);
    AcDbObjectId id;
    if (DbxUtils::appendEnt(axis.get(), id) != 5100) return false;
    axis.release()->close();
    return true;
}

/// Grid lines 1 to 3 across the platform and A and B along it, each with a bubble at both ends.
bool addGrid() {
    bool added = true;
    const wchar_t* numbers[] = {L"1", L"2", L"3"};
    for (size_t i = 0; i < kGridX.size(); ++i)
        added &= addAxis({kGridX[i], -1000, 0}, {kGridX[i], kGridY[1] + 1000, 0}, numbers[i]);
    const wchar_t* letters[] = {L"A", L"B"};
    for (size_t j = 0; j < kGridY.size(); ++j)
        added &= addAxis({-1000, kGridY[j], 0}, {kGridX[2] + 1000, kGridY[j], 0}, letters[j]);
    return added;
}

/// A concrete pad 1.2 m square and 0.6 m deep, its top at ground level.
bool addFooting(const AcGePoint3d& column, int number) {
    Member pad = memberBetween(kConcreteRectangular, column - AcGeVector3d::kZAxis * kFootingDepth, column,
                               numbered(L"F", number), L"PAD 1200x1200x600", kConcreteDensity);
    auto* section = pad ? dynamic_cast<CconcreteRegtangular*>(pad->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return false;
    section->setRectLength(1200);
    section->setRectWidth(1200);
    return addToDrawing(std::move(pad));
}

/// A base plate 450 square with four holes of 26 on a 300 square.
bool addBasePlate(const AcGePoint3d& column, int number) {
    Member plate = memberBetween(kBasePlate, column, column + AcGeVector3d::kZAxis * kBasePlateThickness,
                                 numbered(L"BP", number), L"PL 450x450x25");
    auto* section = plate ? dynamic_cast<BasePlateSection*>(plate->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return false;
    section->setBasePlateWidth(450);
    section->setBasePlateLength(450);
    section->setBasePlateThickness(kBasePlateThickness);
    section->setBasePlateHasHole(true);
    section->setNumberRowBasePlate(2);
    section->setNumberColumnBasePlate(2);
    section->setBasePlateRowSpacing(300);
    section->setBasePlateColumnSpacing(300);
    section->setDiameterHoleBasePlate(26);
    return addToDrawing(std::move(plate));
}

/// An L-shaped anchor bolt M24, 500 into the footing, standing 75 above the plate with a nut and a washer.
bool addAnchorBolt(const AcGePoint3d& top, const AcGePoint3d& groupCentre, int number) {
    Member bolt = memberBetween(kLBolt, top, top - AcGeVector3d::kZAxis * 575, numbered(L"AB", number), L"M24x575");
    auto* section = bolt ? dynamic_cast<CBoltSection*>(bolt->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return false;
    section->setBoltDiameter(24);
    section->setBoltLength(575);
    section->setExtension(40);
    section->setNutCount(1);
    section->setNutDiameter(41);
    section->setNutThickness(22);
    section->setWasherCount(1);
    section->setWasherDiameter(50);
    section->setWasherThickness(5);
    section->setBoltDirection(0);
    section->setPtCenterHoles(groupCentre);
    section->SetDoubleValueAtField(boltkey::kBendRadius, 48);
    section->SetDoubleValueAtField(boltkey::kLegLength, 100);
    return addToDrawing(std::move(bolt));
}

/// A column on its footing and base plate, held down by four anchor bolts.
bool addColumn(const AcGePoint3d& base, int number) {
    bool added = addFooting(base, number) && addBasePlate(base, number);
    const AcGePoint3d plateTop = base + AcGeVector3d::kZAxis * kBasePlateThickness;
    int bolt = 4 * (number - 1);
    for (const double dx : {-150.0, 150.0}) {
        for (const double dy : {-150.0, 150.0})
            added &= addAnchorBolt(plateTop + AcGeVector3d(dx, dy, 75), plateTop, ++bolt);
    }
    Member column = memberBetween(kWideFlange, plateTop, base + AcGeVector3d::kZAxis * kTopOfSteel,
                                  numbered(L"C", number), L"HEB 300");
    if (!column) return false;
    setWideFlange(*column, kColumnDepth, 300, 19, 11);
    return added && addToDrawing(std::move(column));
}

bool addColumns() {
    bool added = true;
    int number = 0;
    for (const double y : kGridY) {
        for (const double x : kGridX) added &= addColumn({x, y, 0}, ++number);
    }
    return added;
}

/// The girders that the beams frame into, by bay, on grid lines A and B.
struct Girders {
    AcDbObjectId onA[2], onB[2];
};

/// Girders along grid lines A and B, from column face to column face, their tops at the top of steel.
bool addGirders(Girders& girders) {
    const double centre = kTopOfSteel - kGirderDepth / 2;
    int number = 0;
    for (const double y : kGridY) {
        for (size_t bay = 0; bay + 1 < kGridX.size(); ++bay) {
            Member girder =
                memberBetween(kWideFlange, {kGridX[bay] + kColumnDepth / 2, y, centre},
                              {kGridX[bay + 1] - kColumnDepth / 2, y, centre}, numbered(L"G", ++number), L"IPE 400");
            if (!girder) return false;
            setWideFlange(*girder, kGirderDepth, 180, 13.5, 8.6);
            if (!addToDrawing(std::move(girder), y == kGridY[0] ? &girders.onA[bay] : &girders.onB[bay])) return false;
        }
    }
    return true;
}

/// Cuts the beam's flanges back around the girder it frames into, 10 clear.
bool copeInto(VantrelSteelComponent& beam, const AcDbObjectId& girderId) {
    AcDbObjectPointer<VantrelSteelComponent> girder(girderId, AcDb::kForRead);
    return girder && copeAgainst(beam, *girder, 10);
}

/// Beams across the bays at mid-span, running to the girders' webs and coped around their flanges.
bool addBeams(const Girders& girders) {
    const double centre = kTopOfSteel - kBeamDepth / 2, halfWeb = 8.6 / 2;
    for (int bay = 0; bay < 2; ++bay) {
        const double x = (kGridX[bay] + kGridX[bay + 1]) / 2;
        Member beam = memberBetween(kWideFlange, {x, kGridY[0] + halfWeb, centre}, {x, kGridY[1] - halfWeb, centre},
                                    numbered(L"B", bay + 1), L"IPE 240");
        if (!beam) return false;
        setWideFlange(*beam, kBeamDepth, 120, 9.8, 6.2);
        if (!beam->updateSolid() || !copeInto(*beam, girders.onA[bay]) || !copeInto(*beam, girders.onB[bay]))
            return false;
        if (!addToDrawing(std::move(beam))) return false;
    }
    return true;
}

/// An angle frame around a floor opening, its four corners mitered.
bool addOpeningFrame() {
    const AcGePoint3d corners[4] = {{4000, 1200, kTopOfSteel - 50},
                                    {6000, 1200, kTopOfSteel - 50},
                                    {6000, 2800, kTopOfSteel - 50},
                                    {4000, 2800, kTopOfSteel - 50}};
    Member sides[4];
    for (int i = 0; i < 4; ++i) {
        sides[i] = memberBetween(kAngle, corners[i], corners[(i + 1) % 4], numbered(L"E", i + 1), L"L 100x10");
        if (!sides[i]) return false;
        setAngle(*sides[i], 100, 10);
        if (!sides[i]->updateSolid()) return false;
    }
    for (int i = 0; i < 4; ++i) {
        // Side i ends where side i + 1 starts: both are cut on the plane that halves the corner.
        const AcGePoint3d& corner = corners[(i + 1) % 4];
        const AcGeVector3d intoThis = (corners[i] - corner).normal();
        const AcGeVector3d intoNext = (corners[(i + 2) % 4] - corner).normal();
        const AcGeVector3d normal = intoThis - intoNext;
        if (!DbxUtils::MiterSteelMemberByPlane(sides[i].get(), corner, normal, true, true) ||
            !DbxUtils::MiterSteelMemberByPlane(sides[(i + 1) % 4].get(), corner, normal, true, true))
            return false;
    }
    bool added = true;
    for (Member& side : sides) added &= addToDrawing(std::move(side));
    return added;
}

/// A vertical brace in the first bay of grid line A, with a gusset plate at its foot.
bool addBrace() {
    const AcGePoint3d foot(kColumnDepth / 2 + 250, 0, 350), head(kGridX[1] - kColumnDepth / 2 - 150, 0, 3000);
    Member brace = memberBetween(kStructuralTubing, foot, head, L"V1", L"SHS 100x6");
    if (!brace) return false;
    setSquareTube(*brace, 100, 6);
    Member gusset = memberBetween(kGussetPlate, foot - AcGeVector3d::kYAxis * 6, foot + AcGeVector3d::kYAxis * 6,
                                  L"GP1", L"PL 400x300x12");
    auto* plate = gusset ? dynamic_cast<GussetPlateSection*>(gusset->get_steel_data_for_write()) : nullptr;
    if (plate == nullptr) return false;
    plate->setL1(400);
    plate->setW1(300);
    plate->SetDoubleValueAtField(platekey::kThickness, 12);
    return addToDrawing(std::move(brace)) && addToDrawing(std::move(gusset));
}

/// A tapered cantilever off column A1, 400 deep at the column and 200 at its tip.
bool addCantilever() {
    const double centre = kTopOfSteel - 200;
    Member cantilever = memberBetween(kTaperedWideFlange, {-kColumnDepth / 2, 0, centre}, {-2000, 0, centre}, L"K1",
                                      L"TPG 400-200x180");
    auto* section =
        cantilever ? dynamic_cast<CTaperedWideFlangeSection*>(cantilever->get_steel_data_for_write()) : nullptr;
    if (section == nullptr) return false;
    section->setStartDepth(400);
    section->setEndDepth(200);
    section->setTopFlgWidth(180);
    section->setTopFlgThick(12);
    section->setBottomFlgWidth(180);
    section->setBottomFlgThick(12);
    section->setWebThick(8);
    return addToDrawing(std::move(cantilever));
}

/// A curved edge beam beyond grid line 3, a half circle of 2 m from column A3 to column B3.
bool addCurvedBeam() {
    const AcGePoint3d centre(kGridX[2], kGridY[1] / 2, kTopOfSteel - kBeamDepth / 2);
    Member beam = memberAlong(
        kWideFlange,
        new AcDbArc(centre, AcGeVector3d::kZAxis, 2000, -std::numbers::pi / 2 + 0.08, std::numbers::pi / 2 - 0.08),
        L"R1", L"IPE 240");
    if (!beam) return false;
    setWideFlange(*beam, kBeamDepth, 120, 9.8, 6.2);
    return addToDrawing(std::move(beam));
}

}  // namespace

bool buildPlatform(std::wstring& error) {
    Girders girders;
    const struct {
        const wchar_t* name;
        bool built;
    } pieces[] = {
        {L"the grid", addGrid()},
        {L"the columns", addColumns()},
        {L"the girders", addGirders(girders)},
        {L"the beams", addBeams(girders)},
        {L"the grating floor", addGrating({6000, 90, kTopOfSteel}, 3850, 3820, 30)},
        {L"the opening frame", addOpeningFrame()},
        {L"the brace", addBrace()},
        {L"the cantilever", addCantilever()},
        {L"the curved beam", addCurvedBeam()},
        {L"the stair", addStair({7500, kGridY[0] - 90, kTopOfSteel}, -AcGeVector3d::kYAxis, kTopOfSteel)},
        {L"the handrail", addHandrail({kColumnDepth / 2, kGridY[1], kTopOfSteel},
                                      {kGridX[2] - kColumnDepth / 2, kGridY[1], kTopOfSteel})},
        {L"the ladder", addLadder({-450, kGridY[1] - 700, 0}, kTopOfSteel, AcGeVector3d::kYAxis)},
    };
    for (const auto& piece : pieces) {
        if (!piece.built) {
            error = std::wstring(L"cannot build ") + piece.name;
            return false;
        }
    }
    return true;
}
