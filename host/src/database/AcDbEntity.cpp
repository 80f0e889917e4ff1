/*
 * Holds the properties that drawing entities share, and checks new values before they are stored.
 * Layer and linetype are each kept as a name and an id: the id is the quick reference within one
 * database, while the name lasts when the entity has no database or moves to another. The setters
 * by name look the id up and pass it to the setters by id. Where there is no table to look in,
 * they keep the bare name, and resolveSymbols finds the id later. Setters call assertWriteEnabled
 * before they change a field.
 */
#include "host/database/AcDbEntity.h"

#include <cmath>

#include "host/database/AcDbDatabase.h"
#include "host/database/AcDbDwgFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
HOST_REGISTER_CLASS(AcDbEntity);

const AcDbFullSubentPath kNullSubent;

AcDbFullSubentPath::AcDbFullSubentPath(const AcDbObjectId& entity, const AcDbSubentId& subentId)
    : objectIds_({entity}), subentId_(subentId) {}

namespace {

/// The database in which names are looked up: the entity's own, else the working one.
AcDbDatabase* lookupDatabase(const AcDbEntity& entity) {
    // The result is null when the entity has no database and none is the working one, so callers
    // must test it.
    return entity.database() != nullptr ? entity.database() : acdbHostApplicationServices()->workingDatabase();
}

// A weight between two listed values is refused, not rounded: 25 passes and 26 does not.
bool isLineWeight(int value) {
    static constexpr int kWeights[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                       70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
    for (const int weight : kWeights) {
        if (weight == value) return true;
    }
    return false;
}

}  // namespace

AcDbEntity::AcDbEntity() = default;

// A new property has to be added here and in copyHostFields, and in setPropertiesFrom if it should
// pass between entities there.
AcDbEntity::AcDbEntity(const AcDbEntity& other)
    : AcDbObject(other),
      color_(other.color_),
      layerName_(other.layerName_),
      layerId_(other.layerId_),
      linetypeName_(other.linetypeName_),
      linetypeId_(other.linetypeId_),
      linetypeScale_(other.linetypeScale_),
      lineWeight_(other.lineWeight_),
      visibility_(other.visibility_) {}

AcDbEntity& AcDbEntity::operator=(const AcDbEntity& other) {
    // The qualified name holds the call to this class's fields, whatever a derived class
    // overrides.
    if (this != &other) AcDbEntity::copyHostFields(other);
    return *this;
}

AcDbEntity::~AcDbEntity() = default;

void AcDbEntity::copyHostFields(const AcDbObject& source) {
    AcDbObject::copyHostFields(source);
    const AcDbEntity* other = AcDbEntity::cast(&source);
    // A source that is not an entity has given its AcDbObject part by now; the fields below then
    // keep their values.
    if (other == nullptr) return;
    color_ = other->color_;
    layerName_ = other->layerName_;
    // Ids are copied as they stand, even those of another database; resolveSymbols replaces them
    // once it is called for a different one.
    layerId_ = other->layerId_;
    linetypeName_ = other->linetypeName_;
    linetypeId_ = other->linetypeId_;
    linetypeScale_ = other->linetypeScale_;
    lineWeight_ = other->lineWeight_;
    visibility_ = other->visibility_;
}

AcCmColor AcDbEntity::color() const {
    return color_;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool /*doSubents*/) {
    assertWriteEnabled();
    color_ = color;
    return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const {
    return color_.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 index, bool /*doSubents*/) {
    assertWriteEnabled();
    // A refused index leaves the colour as it was.
    return color_.setColorIndex(index);
}

const ACHAR* AcDbEntity::layer() const {
    // The pointer leads into layerName_, so it holds only until the name changes or the entity is
    // destroyed.
    return layerName_.c_str();
}
AcDbObjectId AcDbEntity::layerId() const {
    return layerId_;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* name, bool /*doSubents*/, bool /*allowHiddenLayer*/) {
    if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
    assertWriteEnabled();
    AcDbDatabase* database = lookupDatabase(*this);
    // With no layer table to ask, any name that is not empty is accepted. The null id makes
    // resolveSymbols look the name up later.
    if (database == nullptr || database->layerTableId().isNull()) {
        layerName_ = name;
        layerId_ = AcDbObjectId::kNull;
        return Acad::eOk;
    }
    // For an entity outside a database this may be an id of the working database. If the entity
    // then joins another one, resolveSymbols sees the difference and looks the name up there.
    const AcDbObjectId id = database->layerIdByName(name);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLayer(id);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layer, bool /*doSubents*/, bool /*allowHiddenLayer*/) {
    if (layer.isNull()) return Acad::eNullObjectId;
    // A layer of another drawing would be a reference that the drawing cannot keep.
    std::wstring name;
    if (database() != nullptr && layer.database() != database()) return Acad::eInvalidInput;
    // The name goes into a local first, so a refusal leaves both the old name and the old id in
    // place, and the two change together.
    if (layer.database() == nullptr || !layer.database()->symbolName(layer, name)) return Acad::eInvalidInput;
    assertWriteEnabled();
    layerName_ = name;
    layerId_ = layer;
    return Acad::eOk;
}

const ACHAR* AcDbEntity::linetype() const {
    return linetypeName_.c_str();
}
AcDbObjectId AcDbEntity::linetypeId() const {
    return linetypeId_;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* name, bool /*doSubents*/) {
    if (name == nullptr || *name == L'\0') return Acad::eInvalidInput;
    assertWriteEnabled();
    AcDbDatabase* database = lookupDatabase(*this);
    // As with layers, a name that cannot be looked up yet is kept with a null id; once there is a
    // table, an unknown name is an error.
    if (database == nullptr || database->linetypeTableId().isNull()) {
        linetypeName_ = name;
        linetypeId_ = AcDbObjectId::kNull;
        return Acad::eOk;
    }
    const AcDbObjectId id = database->linetypeIdByName(name);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setLinetype(id);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetype, bool /*doSubents*/) {
    if (linetype.isNull()) return Acad::eNullObjectId;
    std::wstring name;
    // An entity outside a database may take a linetype of any database; one inside may take only
    // its own.
    if (database() != nullptr && linetype.database() != database()) return Acad::eInvalidInput;
    if (linetype.database() == nullptr || !linetype.database()->symbolName(linetype, name)) {
        return Acad::eInvalidInput;
    }
    assertWriteEnabled();
    linetypeName_ = name;
    linetypeId_ = linetype;
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const {
    return linetypeScale_;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool /*doSubents*/) {
    // NaN would pass a bare `scale <= 0` test, since every ordered comparison with it is false;
    // isfinite stops it, and infinity too.
    if (!std::isfinite(scale) || scale <= 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    linetypeScale_ = scale;
    return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const {
    return lineWeight_;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool /*doSubents*/) {
    if (!isLineWeight(weight)) return Acad::eInvalidInput;
    assertWriteEnabled();
    lineWeight_ = weight;
    return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const {
    return visibility_;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool /*doSubents*/) {
    // An enum variable can hold a number cast to it, so the two values are tested by name.
    if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible) return Acad::eInvalidInput;
    assertWriteEnabled();
    visibility_ = visibility;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool /*doSubents*/) {
    if (other == nullptr) return Acad::eNullEntityPointer;
    assertWriteEnabled();
    color_ = other->color_;
    layerName_ = other->layerName_;
    linetypeName_ = other->linetypeName_;
    linetypeScale_ = other->linetypeScale_;
    lineWeight_ = other->lineWeight_;
    visibility_ = other->visibility_;
    // Ids of another drawing mean nothing here: the names are looked up again.
    const bool sameDatabase = other->database() == database();
    // Two entities that are both outside a database count as having the same one, so their ids are
    // copied too.
    layerId_ = sameDatabase ? other->layerId_ : AcDbObjectId::kNull;
    linetypeId_ = sameDatabase ? other->linetypeId_ : AcDbObjectId::kNull;
    // Without a database of its own the entity keeps the names and null ids until addAcDbObject
    // resolves them.
    if (!sameDatabase && database() != nullptr) resolveSymbols(database());
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* database) {
    assertWriteEnabled();
    color_ = AcCmColor();
    layerName_ = L"0";
    linetypeName_ = L"ByLayer";
    // The ids are cleared along with the names, as resolveSymbols would keep an old id that
    // already belongs to its database.
    layerId_ = AcDbObjectId::kNull;
    linetypeId_ = AcDbObjectId::kNull;
    linetypeScale_ = 1.0;
    lineWeight_ = AcDb::kLnWtByLayer;
    // A database that is passed in goes before the entity's own. With neither, the ids stay null.
    // Visibility is not reset.
    AcDbDatabase* target = database != nullptr ? database : this->database();
    if (target != nullptr) resolveSymbols(target);
}

// An id that already belongs to `database` is kept without comparing its name; otherwise the name
// is looked up. A name that is not found leaves a null id but stays stored, so a later call tries
// again. `database` must not be null when a lookup is needed.
void AcDbEntity::resolveSymbols(AcDbDatabase* database) {
    if (layerId_.isNull() || layerId_.database() != database) {
        layerId_ = database->layerIdByName(layerName_.c_str());
    }
    if (linetypeId_.isNull() || linetypeId_.database() != database) {
        linetypeId_ = database->linetypeIdByName(linetypeName_.c_str());
    }
}
