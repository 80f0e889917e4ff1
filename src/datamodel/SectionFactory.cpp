// The one place where the section data base class knows its section classes: the factory and the per-class parts
// of cloning and transforming.

#include <memory>

#include "SectionDataShared.h"
#include "SectionPlates.h"
#include "host/curves/AcDbCurve.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/geometry/DbxUtils.h"
#include "vantrel/profiles/CAngleLipSection.h"
#include "vantrel/profiles/CAngleSection.h"
#include "vantrel/profiles/CChannelLipSection.h"
#include "vantrel/profiles/CChannelSection.h"
#include "vantrel/profiles/CDoubleAngleSection.h"
#include "vantrel/profiles/CFlatBarSection.h"
#include "vantrel/profiles/CHaunchCircularSection.h"
#include "vantrel/profiles/CHaunchWideFlangeSection.h"
#include "vantrel/profiles/CRoundBarSection.h"
#include "vantrel/profiles/CStructuralPipeSection.h"
#include "vantrel/profiles/CStructuralTubingSection.h"
#include "vantrel/profiles/CTaperedCircularSection.h"
#include "vantrel/profiles/CTaperedWideFlangeSection.h"
#include "vantrel/profiles/CTeeSection.h"
#include "vantrel/profiles/CWideFlangeSection.h"
#include "vantrel/profiles/CZShapeSection.h"
#include "vantrel/sections/BasePlateSection.h"
#include "vantrel/sections/CConcreteCircular.h"
#include "vantrel/sections/CDeckSection.h"
#include "vantrel/sections/CJBoltSection.h"
#include "vantrel/sections/CLBoltSection.h"
#include "vantrel/sections/CMachineBoltSection.h"
#include "vantrel/sections/CSlabSection.h"
#include "vantrel/sections/CStubBoltSection.h"
#include "vantrel/sections/CUBoltSection.h"
#include "vantrel/sections/CUserShapeSection.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/CWallTaperedTeeSection.h"
#include "vantrel/sections/CWallTeeSection.h"
#include "vantrel/sections/CapPlateSection.h"
#include "vantrel/sections/CconcreteRegtangular.h"
#include "vantrel/sections/CustomSectionData.h"
#include "vantrel/sections/EndPlateSection.h"
#include "vantrel/sections/GratingSection.h"
#include "vantrel/sections/GroutComponentData.h"
#include "vantrel/sections/GussetPlateSection.h"
#include "vantrel/sections/PanSection.h"
#include "vantrel/sections/PierDataComponent.h"
#include "vantrel/sections/PileCapComponentData.h"
#include "vantrel/sections/PlateSection.h"
#include "vantrel/sections/SlabComponentData.h"
#include "vantrel/sections/SphereSection.h"

namespace {

/// A new object of the class that the code names; null for a code that names none.
SteelComponentData* createOfClass(const int& type) {
    // Ties each section type code to its class. A new section type needs a case here; without one
    // both `CreateDataFromType` and `clone` give null for it. The caller owns the object.
    switch (type) {
        case kWideFlange: return new CWideFlangeSection;
        case kChannel: return new CChannelSection;
        case kAngle: return new CAngleSection;
        case kTee: return new CTeeSection;
        case kStructuralTubing: return new CStructuralTubingSection;
        case kRoundBar: return new CRoundBarSection;
        case kFlatBar: return new CFlatBarSection;
        case kStructuralPipe: return new CStructuralPipeSection;
        case kZShape: return new CZShapeSection;
        case kChannelLip: return new CChannelLipSection;
        case kAngleLip: return new CAngleLipSection;
        case kDoubleAngle: return new CDoubleAngleSection;
        case kStubBolt: return new CStubBoltSection;
        case kPlate: return new PlateSection;
        case kUserShape: return new CUserShapeSection;
        case kMachineBolt: return new CMachineBoltSection;
        case kLBolt: return new CLBoltSection;
        case kJBolt: return new CJBoltSection;
        case kUBolt: return new CUBoltSection;
        case kSphere: return new SphereSection;
        case kBasePlate: return new BasePlateSection;
        case kGussetPlate: return new GussetPlateSection;
        case kEndPlate: return new EndPlateSection;
        case kCapPlate: return new CapPlateSection;
        case kPanTread: return new PanSection;
        case kDeck: return new CDeckSection;
        case kSlab: return new CSlabSection;
        case kGrating: return new GratingSection;
        case kTaperedWideFlange: return new CTaperedWideFlangeSection;
        case kTaperedCircular: return new CTaperedCircularSection;
        case kHaunchWideFlange: return new CHaunchWideFlangeSection;
        case kHaunchCircular: return new CHaunchCircularSection;
        case kWallRectangle: return new CWallRectangleSection;
        case kWallTee: return new CWallTeeSection;
        case kWallTaperedTee: return new CWallTaperedTeeSection;
        case kGrout: return new GroutComponentData;
        case kPier: return new PierDataComponent;
        // Not to be confused with `kSlab` above, which creates the separate class `CSlabSection`.
        case kFootingSlab: return new SlabComponentData;
        case kConcreteCircular: return new CConcreteCircular;
        case kConcreteRectangular: return new CconcreteRegtangular;
        case kCustomSection: return new CustomSectionData;
        case kPileCap: return new PileCapComponentData;
        default: return nullptr;
    }
}

}  // namespace

// Null for an unknown code; otherwise the caller has to delete the result.
SteelComponentData* SteelComponentData::CreateDataFromType(const int& type) {
    SteelComponentData* data = createOfClass(type);
    if (data == nullptr) return nullptr;
    // A new object starts at the current version of its own class. When `clone` is the caller,
    // `copyCloneData` replaces this with the version of the source.
    data->set_version_comp(data->get_current_version_comp());
    data->set_section_type(type);
    return data;
}

// The class of the copy follows from `section_type`, not from the class of this object. Null when
// the code names no class, so callers must test the result. The copy belongs to the caller and has
// its own member GUID.
SteelComponentData* SteelComponentData::clone() {
    SteelComponentData* copy = CreateDataFromType(section_type);
    if (copy != nullptr) copyCloneData(*copy);
    return copy;
}

// Copies what only the derived classes hold, as the last part of the work for `copyCloneData`.
// Both objects are cast, because the target was created from the type code and may be of another
// class than the source; in that case its class data is left out without an error. The first
// matching branch wins, and a class named in none of them has nothing copied here.
void SteelComponentData::copyTypeData(SteelComponentData& target) const {
    if (const auto* deck = dynamic_cast<const CDeckSection*>(this)) {
        if (auto* copy = dynamic_cast<CDeckSection*>(&target)) {
            copy->SetDrawDeckingMode(deck->GetDrawDeckingMode());
            // The copy builds its body from the boundary, so it gets a curve of its own.
            copy->AdoptDeckingBoundary(section::copyOf(deck->GetDeckingBoundary()).release());
        }
    } else if (const auto* grating = dynamic_cast<const GratingSection*>(this)) {
        if (auto* copy = dynamic_cast<GratingSection*>(&target)) {
            // A grating without a boundary passes null on, because `copyOf` answers null for null.
            // The released curve is handed to the copy and not deleted here.
            copy->SetGratingBoundary(section::copyOf(grating->GetGratingBoundary()).release());
        }
    } else if (const auto* wall = dynamic_cast<const CWallSection*>(this)) {
        // One branch serves the classes derived from `CWallSection`; what is copied is decided in
        // `createCloneData`.
        if (auto* copy = dynamic_cast<CWallSection*>(&target)) copy->createCloneData(wall);
    } else if (const auto* plate = dynamic_cast<const PlateSection*>(this); plate && section_type == kPlate) {
        if (auto* copy = dynamic_cast<PlateSection*>(&target)) {
            copy->setTypeCreatePlate(plate->getTypeCreatePlate());
            // The way the plate was created decides which data goes along: the point list for a
            // plate from points, the curves for a plate from curves. For other ways only the
            // creation type itself is copied.
            if (plate->getTypeCreatePlate() == kPlateFromPoints) copy->setPlatePointList(plate->getPlatePointList());
            if (plate->getTypeCreatePlate() == kPlateFromCurves) {
                // The curves go through `cloneArrayEntities`, so that the copy does not work on
                // the source's own curve pointers.
                copy->setPlateCurve(DbxUtils::cloneArrayEntities(plate->getPlateCurve()));
            }
        }
    }
}

// Passes a transform on to the geometry that walls and plates keep in their own classes; for other
// section types it does nothing. The type code is tested before the cast, and the wall test is a
// range, so it depends on the three wall codes staying next to each other with `kWallRectangle`
// first and `kWallTaperedTee` last.
void SteelComponentData::transformTypeData(const AcGeMatrix3d& transform) {
    if (section_type >= kWallRectangle && section_type <= kWallTaperedTee) {
        if (auto* wall = dynamic_cast<CWallSection*>(this)) wall->createTransform(transform);
    } else if (section_type == kPlate) {
        if (auto* plate = dynamic_cast<PlateSection*>(this)) plate->createTransform(transform);
    }
}

// Lets code that knows only the base class ask about a plate. The class is tested here, not the
// type code, and `kPlateNotSet` stands for an object that is no plate.
int section::plateCreateType(const SteelComponentData& data) {
    const auto* plate = dynamic_cast<const PlateSection*>(&data);
    return plate == nullptr ? kPlateNotSet : plate->getTypeCreatePlate();
}

// An empty list can mean either that the object is no plate or that the plate holds no points;
// `plateCreateType` tells the two apart if its answer is a set type.
AcGePoint3dArray section::platePoints(const SteelComponentData& data) {
    const auto* plate = dynamic_cast<const PlateSection*>(&data);
    return plate == nullptr ? AcGePoint3dArray() : plate->getPlatePointList();
}

// Nothing is cloned here, unlike in `copyTypeData`: the array holds the pointers just as
// `getPlateCurve` gives them, and it is empty for an object that is no plate.
AcArray<AcDbCurve*> section::plateCurves(const SteelComponentData& data) {
    const auto* plate = dynamic_cast<const PlateSection*>(&data);
    return plate == nullptr ? AcArray<AcDbCurve*>() : plate->getPlateCurve();
}
