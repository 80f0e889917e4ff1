#include <cmath>
#include <memory>

#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbLine.h"
#include "host/database/tables/SystemVariables.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "sections/Counts.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/sections/CBoltSection.h"

namespace {

/// Adjacent nuts stand this far apart, so that they stay separate lumps of the body.
constexpr double kNutGap = 0.0001;
constexpr double kSixthTurn = M_PI / 3;

/// "NOMUTT" is 1 while a bolt body is built and 0 on every way out.
class QuietCommandLine {
public:
    QuietCommandLine() { set(1); }
    ~QuietCommandLine() { set(0); }
    QuietCommandLine(const QuietCommandLine&) = delete;
    QuietCommandLine& operator=(const QuietCommandLine&) = delete;

private:
    static void set(short value) {
        resbuf buffer{};
        buffer.restype = RTSHORT;
        buffer.resval.rint = value;
        acedSetVar(L"NOMUTT", &buffer);
    }
};

int countOf(int stored) {
    return stored < 0 ? 0 : stored;
}

/// The region extruded from its plane along the line from `from` over `length` toward `toward`; null when that
/// fails. The region stays the caller's.
std::unique_ptr<AcDb3dSolid> extrudeFrom(const AcDbRegion& region, const AcGePoint3d& from, const AcGeVector3d& toward,
                                         double length) {
    const AcDbLine path(from, from + toward * length);
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->extrudeAlongPath(&region, &path, 0.0) != Acad::eOk || solid->isNull()) return nullptr;
    return solid;
}

/// The region of a circle about the point, square to the normal; null when none is made.
std::unique_ptr<AcDbRegion> discOf(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius) {
    AcDbCircle circle(centre, normal, radius);
    AcDbRegion* region = nullptr;
    DbxUtils::CreateRegionsFormCurves(&circle, region);
    return std::unique_ptr<AcDbRegion>(region);
}

/// Six corners about the centre, from direction turned a sixth about the normal, so the last lies on direction.
AcGePoint3dArray hexagon(const AcGePoint3d& centre, AcGeVector3d spoke, const AcGeVector3d& normal, double radius) {
    AcGePoint3dArray corners;
    for (int k = 0; k < 6; ++k) {
        spoke.rotateBy(kSixthTurn, normal);
        corners.append(centre + spoke * radius);
    }
    return corners;
}

/// Colours each piece as the body and unites it into the body; the pieces are deleted.
void uniteInto(AcDb3dSolid& body, AcArray<AcDb3dSolid*> pieces, Adesk::UInt16 colour) {
    for (AcDb3dSolid* piece : pieces) {
        std::unique_ptr<AcDb3dSolid> owned(piece);
        if (!owned) continue;
        owned->setColorIndex(colour, true);
        body.booleanOper(AcDb::kBoolUnite, owned.get());
    }
}

bool isLength(double value) {
    return std::isfinite(value) && value > 0;
}

/// Whether every size the body is built from can be built: the shank's diameter and length are lengths, and the
/// other sizes are finite, so that a bad value in a record refuses the build before a path is made from it.
bool hasBuildableSizes(const CBoltSection& bolt) {
    if (!isLength(bolt.getBoltDiameter()) || !isLength(bolt.getBoltLength())) return false;
    for (const CString* key :
         {&boltkey::kExtension, &boltkey::kNutDiameter, &boltkey::kNutThickness, &boltkey::kWasherDiameter,
          &boltkey::kWasherThickness, &boltkey::kBendRadius, &boltkey::kLegLength, &boltkey::kUpturnLength,
          &boltkey::kHeadDiameter, &boltkey::kHeadThickness}) {
        if (!std::isfinite(bolt.GetDoubleValueAtField(*key))) return false;
    }
    return true;
}

/// Whether the bent path runs on where the shank leaves it: a bend of negative radius turns back down the shank, an L
/// bolt's leg or a J bolt's upturn of negative length runs back through the bend before it, and the body would pass
/// through itself. A J bolt's leg of any length below the shortest makes its single half bend.
bool bendsRunOn(const CBoltSection& bolt) {
    const int type = bolt.get_section_type();
    if (type != kLBolt && type != kJBolt) return true;
    if (bolt.GetDoubleValueAtField(boltkey::kBendRadius) < 0) return false;
    const CString& end = type == kLBolt ? boltkey::kLegLength : boltkey::kUpturnLength;
    return bolt.GetDoubleValueAtField(end) >= 0;
}

/// Whether the bolt's nuts and washers fit on it: each stack no longer than the bolt, and within its ceiling.
bool partsFit(const CBoltSection& bolt) {
    const double length = bolt.getBoltLength();
    const double nuts = countOf(bolt.getNutCount()), washers = countOf(bolt.getWasherCount());
    return nuts <= counts::kMostNuts && washers <= counts::kMostNuts &&
           counts::stackFits(nuts, bolt.getNutThickness(), length) &&
           counts::stackFits(washers, bolt.getWasherThickness(), length);
}

}  // namespace

CBoltSection::CBoltSection() {
    set_center_line_pos(1);
}

int CBoltSection::getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& /*points*/) {
    return 1;
}

AcGePoint3d CBoltSection::getInsertPointFromBaseDrawPoint(AcGePoint3d& /*basePoint*/) {
    return get_insertion_point();
}

bool CBoltSection::createRegions(AcArray<void*>* regions) {
    AcDbCircle circle(getBasePointToDrawFromInsertPoint(), get_normal(), getBoltDiameter() / 2);
    AcArray<void*> curves;
    curves.append(&circle);
    return createRegionFromEntities(&curves, regions);
}

bool CBoltSection::create3DSolid(AcDb3dSolid* solid) {
    const QuietCommandLine quiet;
    if (solid == nullptr || !hasBuildableSizes(*this) || !bendsRunOn(*this) || !partsFit(*this)) return false;
    const Adesk::UInt16 colour = solid->colorIndex();
    createExtrudePathForBolt();
    if (get_path_extrude() == nullptr) return false;

    AcArray<void*> made;
    const bool regionsMade = createRegions(&made);
    std::vector<std::unique_ptr<AcDbRegion>> regions;
    for (void* region : made) regions.emplace_back(static_cast<AcDbRegion*>(region));
    if (!regionsMade || regions.empty() || regions.front() == nullptr) return false;
    std::unique_ptr<AcDbCurve> path(AcDbCurve::cast(get_path_extrude()->clone()));
    if (!path) return false;

    regions.front()->setColorIndex(colour, true);
    AcDbSweepOptions options;
    options.setAlign(AcDbSweepOptions::kTranslatePathToSweepEntity);
    options.setBank(false);
    options.setBasePoint(get_insertion_point());
    // The body is built apart, so that a failed rebuild leaves the member's body as it was.
    AcDb3dSolid built;
    built.setColorIndex(colour);
    if (built.createSweptSolid(regions.front().get(), path.get(), options) != Acad::eOk) return false;

    uniteInto(built, createNutsForBolt(), colour);
    if (get_section_type() == kMachineBolt) {
        AcArray<AcDb3dSolid*> head;
        head.append(createHeadForMachineBolt());
        uniteInto(built, head, colour);
    }
    uniteInto(built, createWashersForBolt(), colour);
    return solid->setBody(built.body()) == Acad::eOk;
}

AcDbRegion* CBoltSection::createRegionNuts(const AcGePoint3d& centre) {
    AcDbRegion* face = nullptr;
    const AcGeVector3d normal = get_normal();
    if (!DbxUtils::createRegionFromPointList(hexagon(centre, getDirection(), normal, getNutDiameter() / 2), face))
        return nullptr;
    std::unique_ptr<AcDbRegion> owned(face);
    if (auto hole = discOf(centre, normal, getBoltDiameter() / 2)) owned->booleanOper(AcDb::kBoolSubtract, hole.get());
    return owned.release();
}

AcArray<AcDb3dSolid*> CBoltSection::createNutsForBolt() {
    AcArray<AcDb3dSolid*> nuts;
    if (!partsFit(*this)) return nuts;
    const int count = countOf(getNutCount());
    const double extension = getExtension(), height = getNutThickness(), length = getBoltLength();
    const AcGeVector3d normal = get_normal();
    const AcGePoint3d insertion = get_insertion_point();
    const bool machine = get_section_type() == kMachineBolt;
    const AcGePoint3d start = insertion + normal * (machine ? length - extension : extension);
    const AcGeVector3d toward = machine ? -normal : normal;
    for (int i = 0; i < count; ++i) {
        AcGePoint3d centre = start + toward * (i * height);
        if (get_section_type() == kStubBolt && count >= 2 && i == count - 1)
            centre = insertion + normal * (length - height - extension);
        std::unique_ptr<AcDbRegion> face(createRegionNuts(centre));
        if (!face) continue;
        const double gap = i == count - 1 ? 0.0 : kNutGap;
        if (auto nut = extrudeFrom(*face, centre, toward, height - gap)) nuts.append(nut.release());
    }
    return nuts;
}

AcDb3dSolid* CBoltSection::createHeadForMachineBolt() {
    if (get_section_type() != kMachineBolt || GetIntegerValueAtField(boltkey::kHeadType) != 0) return nullptr;
    const AcGeVector3d normal = get_normal();
    const AcGePoint3d insertion = get_insertion_point();
    const double radius = GetDoubleValueAtField(boltkey::kHeadDiameter) / 2;
    AcDbRegion* face = nullptr;
    if (!DbxUtils::createRegionFromPointList(hexagon(insertion, getDirection(), normal, radius), face)) return nullptr;
    const std::unique_ptr<AcDbRegion> owned(face);
    return extrudeFrom(*owned, insertion, -normal, GetDoubleValueAtField(boltkey::kHeadThickness)).release();
}

AcArray<AcDb3dSolid*> CBoltSection::createWashersForBolt() {
    AcArray<AcDb3dSolid*> washers;
    if (!partsFit(*this)) return washers;
    const int count = countOf(getWasherCount()), nuts = countOf(getNutCount());
    const double thickness = getWasherThickness(), height = getNutThickness(), extension = getExtension();
    const AcGeVector3d normal = get_normal();
    const AcGePoint3d insertion = get_insertion_point();
    const bool machine = get_section_type() == kMachineBolt;
    const int before = get_section_type() == kStubBolt && nuts > 1 ? nuts - 1 : nuts;
    const AcGePoint3d start = machine ? insertion + normal * (getBoltLength() - extension - nuts * height)
                                      : insertion + normal * (before * height + extension);
    const AcGeVector3d toward = machine ? -normal : normal;
    for (int j = 0; j < count; ++j) {
        const AcGePoint3d centre = start + toward * (j * thickness);
        auto ring = discOf(centre, normal, getWasherDiameter() / 2);
        auto hole = discOf(centre, normal, getBoltDiameter() / 2);
        if (!ring || !hole || ring->booleanOper(AcDb::kBoolSubtract, hole.get()) != Acad::eOk) continue;
        if (auto washer = extrudeFrom(*ring, centre, toward, thickness)) washers.append(washer.release());
    }
    return washers;
}
