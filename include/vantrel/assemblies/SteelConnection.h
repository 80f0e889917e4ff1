#pragma once

#include "host/AcArray.h"
#include "host/Adesk.h"
#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "vantrel/Export.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelJoint.h"

class AcDb3dSolid;
class AcDbEntity;
class AcGiViewportDraw;
class AcGiWorldDraw;

/// The data of a connection between steel members (assembly type 5) and the base of every connection kind: the
/// assembly data plus a connection type and an ordered list of joints, which it owns. A nested connection inside
/// any assembly record is filed as this class and read back as one.
///
/// The connection also owns the symbol solid of its last symbol draw; a copy gets duplicates of the joints and no
/// symbol solid.
class VANTREL_API SteelConnection : public SteelAssemblyComponentData {
public:
    /// Assembly type 5, connection type 0, no joints; "CONNECTION_SYMBOL_TYPE" is 0 in the store.
    SteelConnection();
    SteelConnection(const SteelConnection& other);
    SteelConnection& operator=(const SteelConnection& other);
    ~SteelConnection() override;

    /// The assembly data record, the Int32 connection type, the Int32 joint count and per joint its Int32 detail
    /// type and its fields. Joints of a detail type without a class are read and dropped. Answers the first
    /// failure of the assembly record, else the filer's status; reading ends at the first error.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer) override;
    /// Writes that record; the first failure of the assembly record, else the filer's status.
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const override;
    int get_assembly_comp_version() const override;
    int get_current_assembly_comp_version() const override;
    /// No grips; eOk.
    Acad::ErrorStatus getGripPoints(const AcDbObject* entity, AcArray<AcDbGripData*>& grips, double viewUnitSize,
                                    int gripSize, const AcGeVector3d& viewDirection, int flags) override;
    /// Builds nothing; true.
    bool CreateElements(ProxyAssemblyComponent* assembly) override;
    SteelAssemblyComponentData* duplicate() const override;

    long get_connection_type() const { return connection_type; }
    void set_connection_type(const long& type) { connection_type = static_cast<Adesk::Int32>(type); }
    /// "CONNECTION_SYMBOL_TYPE": 0 no symbol, 1 or 2 a symbol while the connection type is the same, 3 or 4 always;
    /// any other value, and -1 for an absent key, no symbol.
    long get_type_connection_symbol() const;
    void set_type_connection_symbol(long type);

    /// The joint pointers in order; the joints stay the connection's.
    AcArray<SteelJoint*> get_joints() const { return joints; }
    /// The connection adopts the joint; null is ignored.
    void addJoint(SteelJoint* joint);
    /// Takes the first entry of this pointer out of the list; the joint passes back to the caller. Null or a
    /// pointer not in the list changes nothing.
    void RemoveJoint(SteelJoint* joint);
    /// A new joint of the class of the detail type (0 position, 1 miter, 2 and 3 coping); null for another type.
    /// The caller owns it.
    static SteelJoint* intJointByType(const int& detailType);
    /// Some joint holds the id as its primary or secondary member.
    bool isContain(const AcDbObjectId& id) const;
    /// For each joint in order: gives it the first cope distance when its cope type is 1, the second when it is 2,
    /// then lets it update the member (open for write). Always true.
    bool UpdateToComponent(AcDbEntity* member, double copeOffset1, double copeOffset2);
    /// Does nothing; true.
    bool UpdateCopePosition(AcDbObjectId id, AcGeVector3d offset);
    /// Does nothing.
    void UpdateMiterPosition(AcDbObjectId id, AcGeVector3d offset);
    /// The symbol's radius, a fifth of the widths of the first joint's two members together, and its centre: the
    /// start point for connection type 1, a radius from it towards the secondary member's middle for type 2; for
    /// other types `centre` stays as given. Members that do not open count with width 0 at the origin.
    void CalculateInfoConnectionSymbol(AcGePoint3d& centre, double& radius);
    /// While `gbConnectionSymbolToggle` is set and the symbol switch allows it, replaces the symbol solid by a
    /// sphere on the layer "Defpoints" (made when absent) and draws it.
    void DrawConnection(AcGiWorldDraw* draw);
    void DrawConnection(AcGiViewportDraw* draw);
    /// The solid of the last symbol draw, still the connection's; null before the first.
    AcDb3dSolid* get_symbol_solid() const { return symbol_solid; }

private:
    bool symbolShown() const;
    bool makeSymbol();
    void deleteJoints();
    void copyJoints(const SteelConnection& other);

    AcDb3dSolid* symbol_solid = nullptr;
    Adesk::Int32 connection_type = 0;
    AcArray<SteelJoint*> joints;
};
