// The one place where the section data base class knows its section classes: the factory and the per-class parts
// of cloning and transforming.

#include "SectionDataShared.h"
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
#include "vantrel/sections/CConcreteCircular.h"
#include "vantrel/sections/CJBoltSection.h"
#include "vantrel/sections/CLBoltSection.h"
#include "vantrel/sections/CMachineBoltSection.h"
#include "vantrel/sections/CStubBoltSection.h"
#include "vantrel/sections/CUBoltSection.h"
#include "vantrel/sections/CWallRectangleSection.h"
#include "vantrel/sections/CWallTaperedTeeSection.h"
#include "vantrel/sections/CWallTeeSection.h"
#include "vantrel/sections/CconcreteRegtangular.h"

namespace {

/// A new object of the class that the code names; null for a code that names none.
SteelComponentData* createOfClass(const int& type) {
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
        case kStubBolt: return new CStubBoltSection;
        case kMachineBolt: return new CMachineBoltSection;
        case kLBolt: return new CLBoltSection;
        case kJBolt: return new CJBoltSection;
        case kUBolt: return new CUBoltSection;
        case kDoubleAngle: return new CDoubleAngleSection;
        case kTaperedWideFlange: return new CTaperedWideFlangeSection;
        case kTaperedCircular: return new CTaperedCircularSection;
        case kHaunchWideFlange: return new CHaunchWideFlangeSection;
        case kHaunchCircular: return new CHaunchCircularSection;
        case kWallRectangle: return new CWallRectangleSection;
        case kWallTee: return new CWallTeeSection;
        case kWallTaperedTee: return new CWallTaperedTeeSection;
        case kConcreteCircular: return new CConcreteCircular;
        case kConcreteRectangular: return new CconcreteRegtangular;
        // TODO(#6): plates 143, 170 to 173; user shape 144; sphere 160; pan tread 180; deck 190; slab 195; grating
        // 200; footings 307 to 309; concrete 323; pile cap 324.
        default: return nullptr;
    }
}

}  // namespace

SteelComponentData* SteelComponentData::CreateDataFromType(const int& type) {
    SteelComponentData* data = createOfClass(type);
    if (data == nullptr) return nullptr;
    data->set_version_comp(data->get_current_version_comp());
    data->set_section_type(type);
    return data;
}

SteelComponentData* SteelComponentData::clone() {
    SteelComponentData* copy = CreateDataFromType(section_type);
    if (copy != nullptr) copyCloneData(*copy);
    return copy;
}

void SteelComponentData::copyTypeData(SteelComponentData& target) const {
    // TODO(#6): a deck copies its draw mode, a plate its create type and its point list or copies of its curves.
    if (section_type >= kWallRectangle && section_type <= kWallTaperedTee) {
        if (auto* wall = dynamic_cast<CWallSection*>(&target))
            wall->createCloneData(dynamic_cast<const CWallSection*>(this));
    }
}

void SteelComponentData::transformTypeData(const AcGeMatrix3d& transform) {
    // TODO(#6): a plate moves its points or curves.
    if (section_type >= kWallRectangle && section_type <= kWallTaperedTee) {
        if (auto* wall = dynamic_cast<CWallSection*>(this)) wall->createTransform(transform);
    }
}
