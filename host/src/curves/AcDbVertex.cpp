#include "host/curves/AcDbVertex.h"

#include "host/curves/AcDbObjectIterator.h"
#include "host/database/AcDbDwgFiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, 0, 0, 0, VERTEX, Host)
ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, 0, 0, 0, VERTEX, Host)
HOST_REGISTER_CLASS(AcDbVertex);
HOST_REGISTER_CLASS(AcDb3dPolylineVertex);
HOST_REGISTER_CLASS(AcDb2dVertex);

AcDbVertex::AcDbVertex() = default;

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : position_(position) {}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    position_ = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setVertexType(AcDb::Vertex3dType type) {
    assertWriteEnabled();
    type_ = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbVertex::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(position_);
    filer->writeInt32(type_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbVertex::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    AcGePoint3d position;
    Adesk::Int32 type = 0;
    filer->readPoint3d(&position);
    filer->readInt32(&type);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < AcDb::k3dSimpleVertex || type > AcDb::k3dFitVertex) return Acad::eInvalidInput;
    assertWriteEnabled();
    position_ = position;
    type_ = static_cast<AcDb::Vertex3dType>(type);
    return Acad::eOk;
}

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth)
    : position_(position), bulge_(bulge), startWidth_(startWidth), endWidth_(endWidth) {}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    position_ = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
    assertWriteEnabled();
    bulge_ = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
    assertWriteEnabled();
    startWidth_ = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
    assertWriteEnabled();
    endWidth_ = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setVertexType(AcDb::Vertex2dType type) {
    assertWriteEnabled();
    type_ = type;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const {
    const Acad::ErrorStatus status = AcDbVertex::dwgOutFields(filer);
    if (status != Acad::eOk) return status;
    filer->writePoint3d(position_);
    filer->writeDouble(bulge_);
    filer->writeDouble(startWidth_);
    filer->writeDouble(endWidth_);
    filer->writeInt32(type_);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer) {
    const Acad::ErrorStatus status = AcDbVertex::dwgInFields(filer);
    if (status != Acad::eOk) return status;
    AcGePoint3d position;
    double bulge = 0, startWidth = 0, endWidth = 0;
    Adesk::Int32 type = 0;
    filer->readPoint3d(&position);
    filer->readDouble(&bulge);
    filer->readDouble(&startWidth);
    filer->readDouble(&endWidth);
    filer->readInt32(&type);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (type < AcDb::k2dVertex || type > AcDb::k2dCurveFitVertex) return Acad::eInvalidInput;
    assertWriteEnabled();
    position_ = position;
    bulge_ = bulge;
    startWidth_ = startWidth;
    endWidth_ = endWidth;
    type_ = static_cast<AcDb::Vertex2dType>(type);
    return Acad::eOk;
}

AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbEntity*> entities) : entities_(std::move(entities)) {}

void AcDbObjectIterator::start(bool atEnd) { position_ = atEnd ? static_cast<long>(entities_.size()) - 1 : 0; }

bool AcDbObjectIterator::done() const { return position_ < 0 || position_ >= static_cast<long>(entities_.size()); }

void AcDbObjectIterator::step(bool backwards, bool skipErased) {
    do {
        position_ += backwards ? -1 : 1;
    } while (skipErased && !done() && entities_[position_]->isErased());
}

AcDbEntity* AcDbObjectIterator::entity() const { return done() ? nullptr : entities_[position_]; }

AcDbObjectId AcDbObjectIterator::objectId() const { return done() ? AcDbObjectId() : entities_[position_]->objectId(); }

bool AcDbObjectIterator::seek(const AcDbEntity* entity) {
    for (size_t i = 0; i < entities_.size(); ++i) {
        if (entities_[i] == entity) {
            position_ = static_cast<long>(i);
            return true;
        }
    }
    return false;
}
