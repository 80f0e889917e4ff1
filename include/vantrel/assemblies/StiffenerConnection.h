#pragma once

#include "host/AcArray.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelConnection.h"

/// A stiffener at a member connection (assembly type 13). It has no design values of its own; the joint id that the
/// application sets is copied with the connection but never filed.
class VANTREL_API StiffenerConnection : public SteelConnection {
public:
    StiffenerConnection();
    StiffenerConnection(const StiffenerConnection& other) = default;
    StiffenerConnection& operator=(const StiffenerConnection& other) = default;
    ~StiffenerConnection() override = default;

    /// The connection record and nothing more; the first failure, else the filer's status.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    SteelAssemblyComponentData* duplicate() const override;

    AcDbObjectId get_steel_joint() const { return steel_joint; }
    void set_steel_joint(const AcDbObjectId& id) { steel_joint = id; }
    /// Exactly one id, the steel joint's, null included.
    AcArray<AcDbObjectId> getJoints() const;

private:
    AcDbObjectId steel_joint;
};
