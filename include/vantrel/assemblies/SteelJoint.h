#pragma once

#include "host/ErrorStatus.h"
#include "host/database/AcDbObjectId.h"
#include "vantrel/Export.h"
#include "vantrel/datamodel/ComponentDataField.h"

class AcDbDwgFiler;
class AcDbEntity;

/// The joint detail types, stored under "DETAIL_TYPE". A connection reads 3 as a coping joint too.
enum JointDetailType : int {
    kJointPosition = 0,
    kJointMiter = 1,
    kJointCoping = 2,
    kJointCopingAlternate = 3,
};

/// How two member entities of a connection meet: a primary and a secondary member, the end of each that takes
/// part, and how the secondary is treated there. The keyed values live in the store; the two status flags are never
/// filed.
class VANTREL_API SteelJoint : public ComponentDataField {
public:
    SteelJoint() = default;
    /// Copies both ids and both flags and duplicates the store.
    SteelJoint(const SteelJoint& other) = default;
    SteelJoint& operator=(const SteelJoint& other) = default;

    /// Reads the soft-pointer primary id, the soft-pointer secondary id and the store; the filer's status.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    /// Writes the same three items; the filer's status.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    /// Applies the joint to the changed member entity, which the caller holds open for write.
    virtual bool UpdateForComponent(AcDbEntity* member) = 0;
    /// A new joint of this joint's own class with the same ids, flags and a duplicate of the store; the caller owns
    /// it.
    virtual SteelJoint* clone() const = 0;
    ~SteelJoint() override = default;

    void makeJoint(const AcDbObjectId& primaryId, const AcDbObjectId& secondaryId);
    /// The id is the primary or the secondary id.
    bool HasContained(const AcDbObjectId& id) const;

    AcDbObjectId get_primary_id() const { return primary_id; }
    void set_primary_id(const AcDbObjectId& id) { primary_id = id; }
    AcDbObjectId get_secondary_id() const { return secondary_id; }
    void set_secondary_id(const AcDbObjectId& id) { secondary_id = id; }
    bool get_updated_primary_status() const { return updated_primary_status; }
    void set_updated_primary_status(const bool& value) { updated_primary_status = value; }
    bool get_updated_secondary_status() const { return updated_secondary_status; }
    void set_updated_secondary_status(const bool& value) { updated_secondary_status = value; }

    // Keyed values; an absent integer reads -1, an absent double 0.

    int get_joint_detail_type() const;
    void set_joint_detail_type(const int& type);
    int get_joint_type() const;
    void set_joint_type(const int& type);
    /// 0 the primary member's start, 1 its end.
    int get_primary_pos() const;
    void set_primary_pos(const int& position);
    /// 0 the secondary member's start, 1 its end.
    int get_secondary_pos() const;
    void set_secondary_pos(const int& position);
    /// 1 the connection's first cope distance applies, 2 its second.
    int get_type_cope() const;
    void set_type_cope(const int& type);
    double get_distance_offset_cope() const;
    void set_distance_offset_cope(const double& distance);

private:
    AcDbObjectId primary_id;
    AcDbObjectId secondary_id;
    bool updated_primary_status = false;
    bool updated_secondary_status = false;
};
