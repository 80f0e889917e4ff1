#pragma once

#include "host/Adesk.h"
#include "host/database/AcDb.h"
#include "host/database/AcDbObjectId.h"

/// A part of an entity: a face, edge or vertex by its type and index.
class HOST_API AcDbSubentId {
public:
    AcDbSubentId() = default;
    AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : type_(type), index_(index) {}

    AcDb::SubentType type() const { return type_; }
    void setType(AcDb::SubentType type) { type_ = type; }
    Adesk::GsMarker index() const { return index_; }
    void setIndex(Adesk::GsMarker index) { index_ = index; }

    bool operator==(const AcDbSubentId&) const = default;

private:
    AcDb::SubentType type_ = AcDb::kNullSubentType;
    Adesk::GsMarker index_{};
};

/// A part of an entity together with the ids that lead to it, the entity last.
class HOST_API AcDbFullSubentPath {
public:
    AcDbFullSubentPath() = default;
    AcDbFullSubentPath(const AcDbObjectId& entity, const AcDbSubentId& subentId);
    AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, const AcDbSubentId& subentId)
        : objectIds_(objectIds), subentId_(subentId) {}

    AcDbObjectIdArray& objectIds() { return objectIds_; }
    const AcDbObjectIdArray& objectIds() const { return objectIds_; }
    AcDbSubentId& subentId() { return subentId_; }
    const AcDbSubentId& subentId() const { return subentId_; }

    bool operator==(const AcDbFullSubentPath&) const = default;

private:
    AcDbObjectIdArray objectIds_;
    AcDbSubentId subentId_;
};

/// The path to no part.
HOST_API extern const AcDbFullSubentPath kNullSubent;
