#include "datamodel/StretchRollback.h"

#include <memory>

#include "assemblies/ConnectionWalk.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace {

/// Of what a section keeps beside its keyed store, a stretch moves a wall's origin curves and a plate's outline. A
/// deck's or a grating's boundary it leaves alone, and a deck may only borrow its boundary: that is not put back as a
/// copy.
bool stretchMovesTypeData(int type) {
    return (type >= kWallRectangle && type <= kWallTaperedTee) || type == kPlate;
}

/// Holds the base part of a record whose section class the factory does not make, such as the application's own:
/// that is all a stretch changes of it.
class BaseRecord : public SteelComponentData {
public:
    int get_version_comp() const override { return 0; }
    int get_current_version_comp() const override { return 0; }
    bool createRegions(AcArray<void*>* /*regions*/) override { return false; }
    int getNumberCollectionMesh() override { return 0; }
    int getCollectionMeshAt(const int& /*index*/, AcGePoint3dArray& /*points*/) override { return -1; }
    AcGePoint3d getBasePointToDrawFromInsertPoint() override { return AcGePoint3d::kOrigin; }
    AcGePoint3d getInsertPointFromBaseDrawPoint(AcGePoint3d& basePoint) override { return basePoint; }
    int getProgramCode() override { return 0; }
};

}  // namespace

StretchRollback::StretchRollback(VantrelSteelComponent& member) : member_(member), body_(member.body()) {
    const SteelComponentData* data = member.get_steel_data_for_read();
    if (data == nullptr) return;
    record_.reset(SteelComponentData::CreateDataFromType(data->get_section_type()));
    if (!record_) record_ = std::make_unique<BaseRecord>();
    static_cast<SteelComponentData&>(*record_) = *data;
    if (stretchMovesTypeData(data->get_section_type())) data->copyTypeData(*record_);
    if (!member.objectId().isValid()) return;
    connection::eachConnection(data->get_connection_ids(), [&](const AcDbObjectId& id, const SteelConnection& joint) {
        starts_.push_back({id, joint.get_start_point()});
    });
}

StretchRollback::~StretchRollback() = default;

Acad::ErrorStatus StretchRollback::restore() {
    SteelComponentData* data = member_.get_steel_data_for_write();
    if (data != nullptr && record_) {
        static_cast<SteelComponentData&>(*data) = *record_;
        if (stretchMovesTypeData(record_->get_section_type())) record_->copyTypeData(*data);
    }
    member_.setBody(body_);
    for (const ConnectionStart& start : starts_) {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(start.id, AcDb::kForWrite);
        if (!assembly) continue;
        if (auto* connection = dynamic_cast<SteelConnection*>(assembly->get_steel_data_for_write(true)))
            connection->set_start_point(start.point);
    }
    return Acad::eGeneralModelingFailure;
}
