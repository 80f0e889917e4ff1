#pragma once

#include <vector>

#include "host/database/AcDbEntity.h"

/// Walks the entities that an object owns, such as the vertices of a 2-D or 3-D polyline. The iterator does not own
/// the entities; they live as long as their owner. Outside a database their ids are null.
class HOST_API AcDbObjectIterator {
public:
    explicit AcDbObjectIterator(std::vector<AcDbEntity*> entities);

    void start(bool atEnd = false);
    bool done() const;
    void step(bool backwards = false, bool skipErased = true);
    /// The current entity; null when done.
    AcDbEntity* entity() const;
    AcDbObjectId objectId() const;
    /// Moves to the entity; false when it is not among the iterated ones.
    bool seek(const AcDbEntity* entity);

private:
    std::vector<AcDbEntity*> entities_;
    long position_ = 0;
};
