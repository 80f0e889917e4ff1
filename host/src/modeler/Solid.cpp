/*
 * Makes, cuts, combines and measures solid bodies held by a drawing entity. The creating methods
 * turn their entities into a face, a path or loft sections, pass these to the modeler functions,
 * and wrap the resulting shape in body_. They build into a local shape and assign body_ only on
 * success, so a failed call leaves the earlier body in place. body_ may be null or hold no solid,
 * which isNull treats alike, and the methods that need a solid test for that first. Slicing and
 * separating keep one piece here and hand the others out as new entities that the caller owns.
 */
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "host/database/AcDbDwgFiler.h"
#include "host/database/AcDbExtents.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbLoftOptions.h"
#include "host/modeler/AcDbRegion.h"
#include "host/modeler/AcDbSurface.h"
#include "host/modeler/AcDbSweepOptions.h"
#include "modeler/Shape.h"

#include "host/curves/AcDbCurve.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, 0, 0, 0, 3DSOLID, Host)
HOST_REGISTER_CLASS(AcDb3dSolid);

using namespace modeler;

namespace {

// Decides what setBody and dwgInFields let in. A null shape passes as an empty body; otherwise
// there must be a solid, so a lone face or wire is refused.
bool onlySolids(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return true;
    if (!TopExp_Explorer(shape, TopAbs_SOLID).More()) return false;
    // The third argument makes the explorer skip whatever lies in a shell, so it finds only loose
    // faces, and one of them is enough to refuse the shape.
    return !TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More();
}

/// The region's face; `eInvalidInput` for a null or empty region.
Acad::ErrorStatus regionFace(const AcDbRegion* region, TopoDS_Face& face) {
    // A null pointer has its own error, eNullEntityPointer; an empty region and one with several
    // faces both give eInvalidInput.
    if (region == nullptr) return Acad::eNullEntityPointer;
    if (region->isNull()) return Acad::eInvalidInput;
    TopExp_Explorer faces(shapeOf(region->body()), TopAbs_FACE);
    // The profile must be exactly one face, holes allowed. A region of two separate outlines is
    // refused rather than cut down to its first face.
    if (countFaces(shapeOf(region->body())) != 1) return Acad::eInvalidInput;
    face = TopoDS::Face(faces.Current());
    return Acad::eOk;
}

// At unit density the surface mass is the area, so this is the centroid of the area, with holes
// taken out. For a ring or an L shape it can lie off the face itself.
gp_Pnt faceCentre(const TopoDS_Face& face) {
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face, properties);
    return properties.CentreOfMass();
}

/// The pieces of a face's loop head to tail from its first piece; a face made by a Boolean may list them in any order.
std::vector<Segment> headToTail(std::vector<Segment> pieces) {
    // Slot i takes the first remaining piece that starts where piece i - 1 ends. With pieces 0 to
    // 1, 2 to 0 and 1 to 2, slot 1 finds the third piece and swaps it forward, giving 0 to 1, 1 to
    // 2, 2 to 0. Pieces are not reversed, and where none fits the slot stays as it is. The list is
    // taken by value, so the caller's order is untouched.
    for (size_t i = 1; i < pieces.size(); ++i) {
        for (size_t j = i; j < pieces.size(); ++j) {
            if (pieces[j].start.Distance(pieces[i - 1].end) <= kPointTolerance) {
                std::swap(pieces[i], pieces[j]);
                break;
            }
        }
    }
    return pieces;
}

/// A section of a loft: a region's loops, holes included, or a closed curve.
Acad::ErrorStatus loftSection(const AcDbEntity* entity, LoftSection& section) {
    if (entity == nullptr) return Acad::eNullEntityPointer;
    if (const AcDbRegion* region = AcDbRegion::cast(entity)) {
        TopoDS_Face face;
        if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
        const auto loops = faceLoops(face);
        if (loops.empty()) return Acad::eInvalidInput;
        // Each loop becomes a path of its own in the section, so a region with one hole gives two.
        // After an error the section may be partly filled, and the caller drops it.
        for (const std::vector<Segment>& pieces : loops) {
            Path loop;
            if (const Acad::ErrorStatus status = makePath(headToTail(pieces), loop); status != Acad::eOk) return status;
            section.push_back(loop);
        }
        return Acad::eOk;
    }
    Path loop;
    if (const Acad::ErrorStatus status = curvePath(entity, loop); status != Acad::eOk) return status;
    section.push_back(loop);
    return Acad::eOk;
}

}  // namespace

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::AcDb3dSolid(const AcDb3dSolid& other) = default;
AcDb3dSolid& AcDb3dSolid::operator=(const AcDb3dSolid& other) = default;
AcDb3dSolid::~AcDb3dSolid() = default;

// A null body is accepted and empties the solid. The body is checked before write access is
// asserted, so a refused one does not touch the entity.
Acad::ErrorStatus AcDb3dSolid::setBody(const ModelerBody& body) {
    if (!onlySolids(shapeOf(body))) return Acad::eInvalidInput;
    assertWriteEnabled();
    body_ = body;
    return Acad::eOk;
}

// A body whose shape holds no solid counts as null too, so callers need not tell the two apart.
bool AcDb3dSolid::isNull() const {
    assertReadEnabled();
    return body_.isNull() || !TopExp_Explorer(shapeOf(body_), TopAbs_SOLID).More();
}

// The sizes are not checked here; makeBox judges them, and its status is passed on. Here as in
// createSphere and createFrustum, body_ changes only when that status is eOk.
Acad::ErrorStatus AcDb3dSolid::createBox(double xLen, double yLen, double zLen) {
    assertWriteEnabled();
    TopoDS_Shape made;
    const Acad::ErrorStatus status = makeBox(xLen, yLen, zLen, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

Acad::ErrorStatus AcDb3dSolid::createSphere(double radius) {
    assertWriteEnabled();
    TopoDS_Shape made;
    const Acad::ErrorStatus status = makeSphere(radius, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

Acad::ErrorStatus AcDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
    assertWriteEnabled();
    TopoDS_Shape made;
    const Acad::ErrorStatus status = makeFrustum(height, xRadius, yRadius, topXRadius, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

// The region's plane gives the direction and the height its length and sense. With the normal
// along Z, a height of 5 extrudes by (0, 0, 5) and a height of -5 by (0, 0, -5).
Acad::ErrorStatus AcDb3dSolid::extrude(const AcDbRegion* region, double height, double taperAngle) {
    assertWriteEnabled();
    TopoDS_Face face;
    if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
    gp_Pln plane;
    // Only a flat face has one normal to extrude along, and an infinite or NaN height would spoil
    // the vector built from it.
    if (!facePlane(face, plane) || !std::isfinite(height)) return Acad::eInvalidInput;
    // Inside the class the plain name extrude means the member function, so the call below needs
    // its qualifier.
    TopoDS_Shape made;
    // A negative height runs against the normal; the taper still draws the outline in.
    const Acad::ErrorStatus status =
        modeler::extrude(face, gp_Vec(plane.Axis().Direction()) * height, taperAngle, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

Acad::ErrorStatus AcDb3dSolid::revolve(const AcDbRegion* region, const AcGePoint3d& axisPoint,
                                       const AcGeVector3d& axisDir, double angleOfRevolution) {
    assertWriteEnabled();
    TopoDS_Face face;
    if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
    // gp_Dir raises an exception for a zero vector, and it is built below outside guarded, so such
    // an axis has to be turned away first.
    if (axisDir.isZeroLength() || !isFinite(toVec(axisDir))) return Acad::eInvalidInput;
    TopoDS_Shape made;
    const Acad::ErrorStatus status =
        modeler::revolve(face, gp_Ax1(toPnt(axisPoint), gp_Dir(toVec(axisDir))), angleOfRevolution, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

// Without a taper the face is swept along the path, which may have many segments. With one, the
// path must be a single straight line, because the work is then done by an extrusion along one
// vector.
Acad::ErrorStatus AcDb3dSolid::extrudeAlongPath(const AcDbRegion* region, const AcDbCurve* path, double taperAngle) {
    assertWriteEnabled();
    TopoDS_Face face;
    if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
    if (path == nullptr) return Acad::eNullEntityPointer;
    Path chain;
    if (const Acad::ErrorStatus status = curvePath(path, chain); status != Acad::eOk) return status;
    if (!std::isfinite(taperAngle)) return Acad::eInvalidInput;
    TopoDS_Shape made;
    Acad::ErrorStatus status;
    // A taper this close to zero counts as none, so rounding noise in the angle does not rule out
    // a curved path.
    if (std::abs(taperAngle) < 1e-12) {
        status = sweep(face, chain, made);
    } else {
        if (chain.segments.size() != 1 || chain.segments.front().kind != Segment::Kind::line)
            return Acad::eNotApplicable;
        const Segment& line = chain.segments.front();
        status = guarded([&] {
            // The taper starts from the path's start, wherever along the line the region lies.
            const gp_Vec along(line.start, line.end);
            gp_Trsf back;
            back.SetTranslation(-along.Normalized() * gp_Vec(line.start, faceCentre(face)).Dot(along.Normalized()));
            return modeler::extrude(face.Moved(TopLoc_Location(back)), along, taperAngle, made);
        });
    }
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

// The length of directionVec is the height of the extrusion, so it must not be normalised on the
// way in. Regions go through regionFace, and other entities through profileFace.
Acad::ErrorStatus AcDb3dSolid::createExtrudedSolid(AcDbEntity* sweepEntity, const AcGeVector3d& directionVec,
                                                   AcDbSweepOptions& sweepOptions) {
    assertWriteEnabled();
    TopoDS_Face face;
    if (const AcDbRegion* region = AcDbRegion::cast(sweepEntity)) {
        if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
    } else if (const Acad::ErrorStatus status = profileFace(sweepEntity, face); status != Acad::eOk) {
        return status;
    }
    TopoDS_Shape made;
    const Acad::ErrorStatus status = modeler::extrude(face, toVec(directionVec), 0.0, made);
    if (status != Acad::eOk) return status;
    // The validity test runs only on request and before body_ is replaced, so a shape that fails
    // it is dropped and the old body stays.
    if (sweepOptions.checkIntersections() && !isValid(made)) return Acad::eGeneralModelingFailure;
    body_ = bodyOf(made);
    return Acad::eOk;
}

// The profile and path are read first; the alignment option then decides which of them is moved to
// meet the other. Without alignment the face is swept from where it lies, and in the other cases
// sweepFromStart gets a profile and path already brought together.
Acad::ErrorStatus AcDb3dSolid::createSweptSolid(AcDbEntity* sweepEntity, AcDbEntity* pathEntity,
                                                AcDbSweepOptions& sweepOptions) {
    assertWriteEnabled();
    TopoDS_Face face;
    if (const AcDbRegion* region = AcDbRegion::cast(sweepEntity)) {
        if (const Acad::ErrorStatus status = regionFace(region, face); status != Acad::eOk) return status;
    } else if (const Acad::ErrorStatus status = profileFace(sweepEntity, face); status != Acad::eOk) {
        return status;
    }
    if (pathEntity == nullptr) return Acad::eNullEntityPointer;
    Path chain;
    if (const Acad::ErrorStatus status = curvePath(pathEntity, chain); status != Acad::eOk) return status;
    const SweepFlags flags{sweepOptions.bank(), sweepOptions.checkIntersections()};
    TopoDS_Shape made;
    const Acad::ErrorStatus status = guarded([&] {
        // The base point is the point of the profile that is matched with the path's start. Where
        // the options give none, the centroid of the face serves.
        const gp_Pnt base = sweepOptions.hasBasePoint() ? toPnt(sweepOptions.basePoint()) : faceCentre(face);
        gp_Trsf move;
        switch (sweepOptions.align()) {
            case AcDbSweepOptions::kNoAlignment: return sweep(face, chain, made, flags);
            case AcDbSweepOptions::kAlignSweepEntityToPath: {
                gp_Pln plane;
                if (!facePlane(face, plane)) return Acad::eNonPlanarEntity;
                const gp_Vec normal(plane.Axis().Direction()), tangent = chain.segments.front().startTangent();
                gp_Trsf turn;
                // Turning about normal x tangent by the angle between them brings the normal onto
                // the tangent. For normal (0, 0, 1) and tangent (1, 0, 0) the axis is (0, 1, 0)
                // and the angle 90 degrees. Parallel vectors have no such axis: if they agree,
                // turn stays the identity, and if they are opposed, a half turn about the plane's
                // X direction flips the face.
                const gp_Vec axis = normal.Crossed(tangent);
                if (axis.Magnitude() > 1e-12)
                    turn.SetRotation(gp_Ax1(base, gp_Dir(axis)), normal.Angle(tangent));
                else if (normal.Dot(tangent) < 0)
                    turn.SetRotation(gp_Ax1(base, plane.Position().XDirection()), M_PI);
                move.SetTranslation(base, chain.start());
                // The right-hand factor acts first, so the face is turned and then moved. The turn
                // is about base and leaves that point fixed, so the move still carries it exactly
                // to the path's start.
                return sweepFromStart(face.Moved(TopLoc_Location(move * turn)), chain, made, flags);
            }
            // The face keeps its own orientation here, so it need not stand square to the path.
            case AcDbSweepOptions::kTranslateSweepEntityToPath:
                move.SetTranslation(base, chain.start());
                return sweepFromStart(face.Moved(TopLoc_Location(move)), chain, made, flags);
            // The path goes to the profile instead, so the solid appears where the profile was
            // drawn.
            case AcDbSweepOptions::kTranslatePathToSweepEntity: {
                move.SetTranslation(chain.start(), base);
                std::vector<Segment> moved;
                // The segments are copied by value, so chain itself stays where it was.
                for (Segment segment : chain.segments) {
                    segment.start.Transform(move), segment.end.Transform(move), segment.centre.Transform(move);
                    // A segment of this kind also carries an edge, which has to move with its end
                    // points or the two would disagree.
                    if (segment.kind == Segment::Kind::other) segment.edge = TopoDS::Edge(segment.edge.Moved(move));
                    moved.push_back(segment);
                }
                Path shifted;
                if (const Acad::ErrorStatus joined = makePath(moved, shifted); joined != Acad::eOk) return joined;
                return sweepFromStart(face, shifted, made, flags);
            }
        }
        // Each case above returns, so this is reached only when the alignment is none of the four.
        return Acad::eInvalidInput;
    });
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

Acad::ErrorStatus AcDb3dSolid::createLoftedSolid(AcArray<AcDbEntity*>& crossSections, AcArray<AcDbEntity*>& guides,
                                                 AcDbEntity* pathCurve, AcDbLoftOptions& loftOptions) {
    assertWriteEnabled();
    // The loft follows no guides and leaves the sections' normals free.
    if (!guides.isEmpty() || loftOptions.normal() != AcDbLoftOptions::kNoNormal) return Acad::eNotApplicable;
    // A loft runs between sections, so one alone is not enough.
    if (crossSections.length() < 2) return Acad::eInvalidInput;
    std::vector<LoftSection> sections;
    // The sections keep the order of the array, and the first one that cannot be read ends the
    // call with its status.
    for (const AcDbEntity* entity : crossSections) {
        LoftSection section;
        if (const Acad::ErrorStatus status = loftSection(entity, section); status != Acad::eOk) return status;
        sections.push_back(section);
    }
    Path spine;
    // The path is optional. Without one the spine stays empty and is not used, as the plain loft
    // is chosen below.
    if (pathCurve != nullptr) {
        if (const Acad::ErrorStatus status = curvePath(pathCurve, spine); status != Acad::eOk) return status;
    }
    TopoDS_Shape made;
    const Acad::ErrorStatus status = pathCurve != nullptr ? loftAlongPath(sections, spine, made) : loft(sections, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

// The result goes into this solid and the other one is emptied, though its entity remains. Null,
// self and unknown operations are turned away before either solid is touched.
Acad::ErrorStatus AcDb3dSolid::booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid) {
    if (solid == nullptr) return Acad::eNullEntityPointer;
    // Emptying the other solid at the end would also wipe the result if both were the same object.
    if (solid == this) return Acad::eInvalidInput;
    // The operation is cast to the kernel's own enumeration further down, so only the three known
    // values may get that far.
    if (operation != AcDb::kBoolUnite && operation != AcDb::kBoolIntersect && operation != AcDb::kBoolSubtract)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    const bool emptyThis = isNull(), emptyOther = solid->isNull();
    // Starts null, and so remains the answer when an empty solid is intersected with another.
    ModelerBody result;
    if (emptyThis || emptyOther) {
        // A union keeps whichever body there is, a subtraction this one; an intersection is empty.
        if (operation == AcDb::kBoolUnite)
            result = emptyThis ? solid->body_ : body_;
        else if (operation == AcDb::kBoolSubtract)
            result = body_;
    } else {
        TopoDS_Shape combined;
        const Acad::ErrorStatus status =
            boolean(static_cast<BoolOp>(operation), shapeOf(body_), shapeOf(solid->body_), combined);
        if (status != Acad::eOk) return status;
        result = bodyOf(combined);
    }
    // From here on nothing returns an error, so a failed Boolean leaves both bodies as they were.
    solid->assertWriteEnabled();
    body_ = result;
    solid->body_.setNull();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::checkInterference(const AcDb3dSolid* otherSolid, Adesk::Boolean createNewSolid,
                                                 Adesk::Boolean& solidsInterfere,
                                                 AcDb3dSolid*& commonVolumeSolid) const {
    assertReadEnabled();
    if (otherSolid == nullptr) return Acad::eNullEntityPointer;
    // Both results are reset before the work starts, so an early return for an empty solid or a
    // failed Boolean reports no interference and no shared solid.
    commonVolumeSolid = nullptr;
    solidsInterfere = false;
    if (isNull() || otherSolid->isNull()) return Acad::eOk;
    TopoDS_Shape common;
    const Acad::ErrorStatus status = boolean(BoolOp::intersect, shapeOf(body_), shapeOf(otherSolid->body_), common);
    if (status != Acad::eOk) return status;
    MassProperties properties;
    // A common shape must have volume to count. Two boxes that merely share a face have none in
    // common and do not interfere. The null test comes first so that massProperties is not asked
    // about a null shape.
    solidsInterfere = !common.IsNull() && massProperties(common, properties) == Acad::eOk && properties.volume > 0;
    if (solidsInterfere && createNewSolid) {
        auto shared = std::make_unique<AcDb3dSolid>();
        shared->setPropertiesFrom(this);
        shared->body_ = bodyOf(common);
        commonVolumeSolid = shared.release();
    }
    return Acad::eOk;
}

// This solid becomes the kept piece, and the other piece is returned on request as a new solid
// with the same properties. An error leaves both this body and the caller's pointer untouched.
Acad::ErrorStatus AcDb3dSolid::getSlice(const AcGePlane& plane, Adesk::Boolean getNegHalfToo,
                                        AcDb3dSolid*& negHalfSolid) {
    assertWriteEnabled();
    const std::optional<gp_Pln> cut = toPln(plane);
    if (!cut) return Acad::eInvalidInput;
    if (isNull()) return Acad::eInvalidInput;
    TopoDS_Shape kept, other;
    const Acad::ErrorStatus status = slice(shapeOf(body_), *cut, kept, other, getNegHalfToo);
    if (status != Acad::eOk) return status;
    body_ = bodyOf(kept);
    negHalfSolid = nullptr;
    // Even when the second piece was asked for, the pointer stays null if slice gave none, so the
    // caller must test it.
    if (getNegHalfToo && !other.IsNull()) {
        auto negative = std::make_unique<AcDb3dSolid>();
        negative->setPropertiesFrom(this);
        negative->body_ = bodyOf(other);
        negHalfSolid = negative.release();
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getSlice(AcDbSurface* surface, bool getNegHalfToo, AcDb3dSolid*& negHalfSolid) {
    assertWriteEnabled();
    if (surface == nullptr) return Acad::eNullEntityPointer;
    if (isNull() || surface->isNull()) return Acad::eInvalidInput;
    TopoDS_Shape kept, other;
    // Unlike slice, sliceBySurface is not told whether the second piece is wanted; the flag
    // decides below whether it is handed out.
    const Acad::ErrorStatus status = sliceBySurface(shapeOf(body_), shapeOf(surface->body()), kept, other);
    if (status != Acad::eOk) return status;
    body_ = bodyOf(kept);
    negHalfSolid = nullptr;
    if (getNegHalfToo && !other.IsNull()) {
        auto negative = std::make_unique<AcDb3dSolid>();
        negative->setPropertiesFrom(this);
        negative->body_ = bodyOf(other);
        negHalfSolid = negative.release();
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getSection(const AcGePlane& plane, AcDbRegion*& sectionRegion) const {
    assertReadEnabled();
    const std::optional<gp_Pln> cut = toPln(plane);
    if (!cut || isNull()) return Acad::eInvalidInput;
    TopoDS_Shape faces;
    const Acad::ErrorStatus status = section(shapeOf(body_), *cut, faces);
    if (status != Acad::eOk) return status;
    auto region = std::make_unique<AcDbRegion>();
    region->setPropertiesFrom(this);
    // When the section yields no faces, the caller still gets eOk and a region, which is empty.
    // Otherwise setBody checks that the faces are flat and belong to no solid; if it refuses, the
    // new region is freed on return.
    if (!faces.IsNull() && region->setBody(bodyOf(faces)) != Acad::eOk) return Acad::eGeneralModelingFailure;
    sectionRegion = region.release();
    return Acad::eOk;
}

// The first lump stays in this solid and the rest are appended to newSolids. With three lumps,
// this one keeps lumps[0] and the array gains two solids.
Acad::ErrorStatus AcDb3dSolid::separateBody(AcArray<AcDb3dSolid*>& newSolids) {
    assertWriteEnabled();
    if (isNull()) return Acad::eOk;
    std::vector<TopoDS_Shape> lumps;
    for (TopExp_Explorer solids(shapeOf(body_), TopAbs_SOLID); solids.More(); solids.Next())
        lumps.push_back(solids.Current());
    // With a single lump there is nothing to separate, and the body is left exactly as it is.
    if (lumps.size() < 2) return Acad::eOk;
    body_ = bodyOf(lumps.front());
    for (size_t i = 1; i < lumps.size(); ++i) {
        auto lump = std::make_unique<AcDb3dSolid>();
        lump->setPropertiesFrom(this);
        lump->body_ = bodyOf(lumps[i]);
        newSolids.append(lump.release());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::offsetBody(double offsetDistance) {
    assertWriteEnabled();
    // An empty solid is an error here, whereas cleanBody reports success for it, having nothing to
    // clean.
    if (isNull()) return Acad::eInvalidInput;
    TopoDS_Shape made;
    const Acad::ErrorStatus status = offset(shapeOf(body_), offsetDistance, made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

Acad::ErrorStatus AcDb3dSolid::cleanBody() {
    assertWriteEnabled();
    if (isNull()) return Acad::eOk;
    TopoDS_Shape made;
    const Acad::ErrorStatus status = clean(shapeOf(body_), made);
    if (status == Acad::eOk) body_ = bodyOf(made);
    return status;
}

// Nothing is written to the results unless massProperties succeeds.
Acad::ErrorStatus AcDb3dSolid::getMassProp(double& volume, AcGePoint3d& centroid, double momInertia[3],
                                           double prodInertia[3], double prinMoments[3], AcGeVector3d prinAxes[3],
                                           double radiiGyration[3], AcDbExtents& extents) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    MassProperties properties;
    const Acad::ErrorStatus status = massProperties(shapeOf(body_), properties);
    if (status != Acad::eOk) return status;
    volume = properties.volume;
    centroid = toPoint(properties.centroid);
    for (int i = 0; i < 3; ++i) {
        // The array parameters are really pointers, so a caller may pass null for those it does
        // not want; each is tested on its own.
        if (momInertia != nullptr) momInertia[i] = properties.moments[i];
        if (prodInertia != nullptr) prodInertia[i] = properties.products[i];
        if (prinMoments != nullptr) prinMoments[i] = properties.principalMoments[i];
        if (prinAxes != nullptr) prinAxes[i] = toVector(properties.principalAxes[i]);
        if (radiiGyration != nullptr) radiiGyration[i] = properties.radiiOfGyration[i];
    }
    extents = AcDbExtents(toPoint(properties.low), toPoint(properties.high));
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getArea(double& area) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return modeler::area(shapeOf(body_), area);
}

Acad::ErrorStatus AcDb3dSolid::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Reads in the order dwgOutFields writes: the entity's fields, then the body.
    if (const Acad::ErrorStatus status = AcDbEntity::dwgInFields(filer); status != Acad::eOk) return status;
    ModelerBody read;
    if (const Acad::ErrorStatus status = readBody(filer, read); status != Acad::eOk) return status;
    // A body of loose faces is refused, with the error set in the filer as well as returned,
    // before body_ is replaced.
    if (!onlySolids(shapeOf(read))) return filer->setFilerStatus(Acad::eFilerError), Acad::eFilerError;
    body_ = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Acad::ErrorStatus status = AcDbEntity::dwgOutFields(filer); status != Acad::eOk) return status;
    return writeBody(filer, body_);
}

// The solid itself stays unchanged, and the new entities are added to whatever the array already
// holds. Even a solid with a single face gives that face, not its edges as a region would.
Acad::ErrorStatus AcDb3dSolid::subExplode(AcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (isNull()) return Acad::eInvalidInput;
    return guarded([&] {
        appendFaceEntities(body_, *this, entities);
        return Acad::eOk;
    });
}

Acad::ErrorStatus AcDb3dSolid::subTransformBy(const AcGeMatrix3d& transform) {
    assertWriteEnabled();
    return transformBody(body_, transform, body_);
}

Acad::ErrorStatus AcDb3dSolid::subGetGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return bodyExtents(body_, extents);
}

// The unnamed point is ignored, so candidates come from the whole body and the caller has to
// choose among them. They are appended to the list, and a failure simply adds none.
void AcDb3dSolid::getBodySnapPoints(AcDb::OsnapMode mode, const AcGePoint3d&, AcArray<AcGePoint3d>& snapPoints) const {
    if (body_.isNull()) return;
    std::vector<gp_Pnt> points;
    if (bodySnapPoints(shapeOf(body_), static_cast<int>(mode), points) != Acad::eOk) return;
    for (const gp_Pnt& point : points) snapPoints.append(toPoint(point));
}

void AcDb3dSolid::copyHostFields(const AcDbObject& source) {
    AcDbEntity::copyHostFields(source);
    // The body is taken over only from another solid; for a source of a different class the cast
    // gives null and body_ stays.
    if (const AcDb3dSolid* other = AcDb3dSolid::cast(&source)) body_ = other->body_;
}

Adesk::Boolean AcDb3dSolid::subWorldDraw(AcGiWorldDraw* mode) {
    assertReadEnabled();
    return drawBody(body_, mode);
}
