#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelConnection.h"

class ProxyAssemblyComponent;

/// Sizes and places the base plate under a handrail post. Its placement frame (start point, normal, rotation angle),
/// set by the application, says where the plate sits; the plan size comes from the handrail's keyed values
/// "WIDTH_BASE_PLATE_CONNECTION" and "LENGTH_BASE_PLATE_CONNECTION" (0 when absent, as for data of another assembly
/// class). It keeps the connection's assembly type 5, so a drawing reads it back as a plain `SteelConnection`.
class VANTREL_API PostWithSupportDetailing : public SteelConnection {
public:
    PostWithSupportDetailing() = default;
    PostWithSupportDetailing(const PostWithSupportDetailing& other) = default;
    PostWithSupportDetailing& operator=(const PostWithSupportDetailing& other) = default;
    ~PostWithSupportDetailing() override = default;

    SteelAssemblyComponentData* duplicate() const override;

    /// Details the base-plate member at `postIndex` among the handrail's post base-plate connections (element
    /// type 110): writes "WIDTH", "DEPTH" and "BASEPLATE_ROTATION" into its section data, makes it a member of the
    /// handrail, gives it an extrusion line from the start point along the normal by the plate thickness "TDES",
    /// sets its insertion point, normal and rotation angle and rebuilds its body. Answers the rebuild's result;
    /// false, changing nothing, when the entity, its data, the index, the member or its section data is missing.
    virtual bool CreateElementDetailing(ProxyAssemblyComponent* handrail, int& postIndex);
    /// The same detailing for the base-plate member of the given id; the index and the points are not read.
    virtual bool CreateElementDetailingOneSegment(ProxyAssemblyComponent* handrail, int& postIndex,
                                                  const AcDbObjectId& basePlateId, const AcArray<AcGePoint3d>& points);

private:
    bool detailBasePlate(ProxyAssemblyComponent* handrail, const AcDbObjectId& basePlateId) const;
};
