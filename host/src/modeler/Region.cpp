/*
 * Keeps flat faces as a drawing entity: closed curves go in through createFromCurves, and the
 * plane, area, perimeter, exploded pieces and Boolean results are read from the faces. They live
 * in body_, which may be null or hold no face; both count as empty. booleanOper, setBody and
 * dwgInFields finish and check the new body before they assign body_, so an error from them leaves
 * the old one standing. The geometry is worked out by functions of the modeler namespace, while
 * the methods here check access, emptiness and planarity around them.
 */
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "host/database/AcDbDwgFiler.h"
#include "host/modeler/AcDbRegion.h"
#include "modeler/Shape.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, 0, 0, 0, REGION, Host)
HOST_REGISTER_CLASS(AcDbRegion);

using namespace modeler;

namespace {

// A shape without faces passes, a null one included, since the loop finds nothing to refuse; so
// setBody accepts an empty body. One solid is enough to fail: a box has flat faces too, but is no
// region.
bool onlyPlanarFaces(const TopoDS_Shape& shape) {
    if (TopExp_Explorer(shape, TopAbs_SOLID).More()) return false;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
        gp_Pln plane;
        if (!facePlane(TopoDS::Face(it.Current()), plane)) return false;
    }
    return true;
}

// The first face the explorer meets stands for the whole region. The result is empty when there is
// no face or that face is not flat.
std::optional<gp_Pln> regionPlane(const ModelerBody& body) {
    TopExp_Explorer faces(shapeOf(body), TopAbs_FACE);
    gp_Pln plane;
    if (!faces.More() || !facePlane(TopoDS::Face(faces.Current()), plane)) return std::nullopt;
    return plane;
}

}  // namespace

AcDbRegion::AcDbRegion() = default;
AcDbRegion::AcDbRegion(const AcDbRegion& other) = default;
AcDbRegion& AcDbRegion::operator=(const AcDbRegion& other) = default;
AcDbRegion::~AcDbRegion() = default;

// The pieces of the curves go into one list before faces are made, so a loop may be put together
// from several entities. Regions are appended only after facesFromPieces has succeeded, so an
// error leaves the caller's array as it was. The caller owns the new regions.
Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions) {
    std::vector<Segment> pieces;
    std::optional<gp_Dir> normal;
    for (int i = 0; i < curveSegments.length(); ++i) {
        // The array holds untyped pointers, so the cast is right only for entries stored as
        // AcDbEntity pointers.
        const auto* entity = static_cast<const AcDbEntity*>(curveSegments[i]);
        if (entity == nullptr) return Acad::eNullEntityPointer;
        std::vector<Segment> own;
        // The curve's own normal is asked for only when it is the sole input, such as a single
        // circle. With two or more curves normal stays empty.
        if (const Acad::ErrorStatus status = curvePieces(entity, own, curveSegments.length() == 1 ? &normal : nullptr);
            status != Acad::eOk)
            return status;
        pieces.insert(pieces.end(), own.begin(), own.end());
    }
    std::vector<TopoDS_Face> faces;
    const Acad::ErrorStatus status = facesFromPieces(pieces, normal, faces);
    if (status != Acad::eOk) return status;
    for (const TopoDS_Face& face : faces) {
        auto region = std::make_unique<AcDbRegion>();
        if (curveSegments.length() > 0) region->setPropertiesFrom(static_cast<const AcDbEntity*>(curveSegments[0]));
        region->body_ = bodyOf(face);
        regions.append(region.release());
    }
    return Acad::eOk;
}

bool AcDbRegion::isNull() const {
    assertReadEnabled();
    return body_.isNull() || !TopExp_Explorer(shapeOf(body_), TopAbs_FACE).More();
}

Acad::ErrorStatus AcDbRegion::getPlane(AcGePlane& plane) const {
    assertReadEnabled();
    const std::optional<gp_Pln> found = regionPlane(body_);
    // An empty region ends here too, as it has no first face to take a plane from.
    if (!found) return Acad::eInvalidInput;
    plane.set(toPoint(found->Location()), toVector(gp_Vec(found->Axis().Direction())));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getNormal(AcGeVector3d& normal) const {
    assertReadEnabled();
    const std::optional<gp_Pln> found = regionPlane(body_);
    if (!found) return Acad::eInvalidInput;
    normal = toVector(gp_Vec(found->Axis().Direction()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    // The parameter hides the function of the same name, hence the qualifier.
    return modeler::area(shapeOf(body_), area);
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return guarded([&] {
        GProp_GProps properties;
        BRepGProp::LinearProperties(shapeOf(body_), properties);
        // At unit density the linear mass is the summed length of the edges, so the loops of holes
        // count as well as the outer ones.
        perimeter = properties.Mass();
        return Acad::eOk;
    });
}

Acad::ErrorStatus AcDbRegion::booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion) {
    if (otherRegion == nullptr) return Acad::eNullEntityPointer;
    // The other region is emptied at the end, so a region combined with itself would lose its own
    // result.
    if (otherRegion == this) return Acad::eInvalidInput;
    assertWriteEnabled();
    const bool emptyThis = isNull(), emptyOther = otherRegion->isNull();
    ModelerBody result;
    if (emptyThis || emptyOther) {
        // An empty operand: a union keeps the other body, a subtraction keeps this one, an intersection is empty.
        if (operation == AcDb::kBoolUnite)
            result = emptyThis ? otherRegion->body_ : body_;
        else if (operation == AcDb::kBoolSubtract)
            result = body_;
    } else {
        const std::optional<gp_Pln> mine = regionPlane(body_), theirs = regionPlane(otherRegion->body_);
        // The normals may point opposite ways, since the test takes parallel axes in either sense;
        // what counts is that both faces lie in one plane within the tolerances.
        if (!mine || !theirs || !mine->Position().IsCoplanar(theirs->Position(), kPointTolerance, 1e-9))
            return Acad::eNonPlanarEntity;
        TopoDS_Shape combined;
        const Acad::ErrorStatus status =
            boolean(static_cast<BoolOp>(operation), shapeOf(body_), shapeOf(otherRegion->body_), combined);
        if (status != Acad::eOk) return status;
        if (!combined.IsNull()) {
            const Acad::ErrorStatus merged = guarded([&] {
                // Merges neighbouring faces of one plane and edges of one line, so two squares
                // sharing a side end as one rectangle. This matters to the solids, which take a
                // profile only from a region with exactly one face.
                ShapeUpgrade_UnifySameDomain unify(combined, Standard_True, Standard_True, Standard_False);
                unify.Build();
                combined = unify.Shape();
                return Acad::eOk;
            });
            if (merged != Acad::eOk) return merged;
        }
        result = bodyOf(combined);
    }
    // The errors above return before this point, so a failed operation leaves both bodies
    // unchanged.
    otherRegion->assertWriteEnabled();
    body_ = result;
    otherRegion->body_.setNull();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The entity's fields come before the body, in the order dwgOutFields writes them.
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    ModelerBody read;
    if (const Acad::ErrorStatus status = readBody(filer, read); status != Acad::eOk) return status;
    // The failure is recorded in the filer as well as returned, and body_ keeps its old value.
    if (!onlyPlanarFaces(shapeOf(read))) return filer->setFilerStatus(Acad::eFilerError), Acad::eFilerError;
    body_ = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    return writeBody(filer, body_);
}

Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    const int faces = countFaces(shapeOf(body_));
    return guarded([&] {
        // Several faces come apart into one entity per face, and a single face into its edges. A
        // region of two faces therefore has to be exploded twice to reach curves.
        if (faces > 1) {
            appendFaceEntities(body_, *this, entities);
        } else {
            appendEdgeEntities(TopoDS::Face(TopExp_Explorer(shapeOf(body_), TopAbs_FACE).Current()), *this, entities);
        }
        return Acad::eOk;
    });
}

Acad::ErrorStatus AcDbRegion::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    return transformBody(body_, transform, body_);
}

Acad::ErrorStatus AcDbRegion::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return bodyExtents(body_, extents);
}

Acad::ErrorStatus AcDbRegion::setBody(const ModelerBody& body) {
    if (!onlyPlanarFaces(shapeOf(body))) return Acad::eInvalidInput;
    assertWriteEnabled();
    body_ = body;
    return Acad::eOk;
}

void AcDbRegion::copyHostFields(const AcDbObject& source) {
    AcDbEntity::copyHostFields(source);
    // A source of another class fails the cast, and then just the entity fields are copied.
    if (const AcDbRegion* other = AcDbRegion::cast(&source)) body_ = other->body_;
}

Adesk::Boolean AcDbRegion::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return drawBody(body_, mode);
}
