#pragma once

#include <memory>

#include "host/Adesk.h"
#include "host/Export.h"
#include "host/geometry/AcGeSurface.h"
#include "host/modeler/ModelerBody.h"

class AcDbEntity;
class AcGeLinearEnt3d;
class AcGeVector3d;

namespace AcBr {
enum ErrorStatus {
    eOk = 0,
    eNotInitialized = 1,
    eInvalidInput = 2,
    eMissingGeometry = 3,
    eUnsuitableGeometry = 4,
    eGeneralFailure = 5,
};
}  // namespace AcBr

class AcBrHit;

/// A part of a boundary representation: the whole body or one face.
class HOST_API AcBrEntity {
public:
    virtual ~AcBrEntity();

    bool isNull() const { return body_.isNull(); }
    /// The points where the line (or ray or segment, within its bounds) meets the entity, in order along the
    /// line, a point on an edge shared by two faces once. At most `numHitsWanted` (0: all) are handed out in
    /// `hits`, a new array that the caller deletes with delete[]; null when there is none.
    AcBr::ErrorStatus getLineContainment(const AcGeLinearEnt3d& line, const Adesk::UInt32& numHitsWanted,
                                         Adesk::UInt32& numHitsFound, AcBrHit*& hits) const;

protected:
    AcBrEntity() = default;
    AcBrEntity(const AcBrEntity&) = default;
    AcBrEntity& operator=(const AcBrEntity&) = default;
    ModelerBody body_;
};

/// The body of a region, surface, solid or body entity.
class HOST_API AcBrBrep : public AcBrEntity {
public:
    AcBrBrep() = default;
    /// Takes the body of a region, surface, solid or body entity; `eInvalidInput` for anything else or an empty body.
    AcBr::ErrorStatus set(const AcDbEntity& entity);

private:
    friend class AcBrBrepFaceTraverser;
};

/// A face of a body; its surface is trimmed to the face.
class HOST_API AcBrFace : public AcBrEntity {
public:
    AcBrFace() = default;
    /// A new surface (owned by the caller) trimmed to the face; `eMissingGeometry` for an empty face.
    AcBr::ErrorStatus getSurface(AcGeSurface*& surface) const;

private:
    friend class AcBrBrepFaceTraverser;
};

/// Walks the faces of a body in a fixed order.
class HOST_API AcBrBrepFaceTraverser {
public:
    AcBrBrepFaceTraverser();
    ~AcBrBrepFaceTraverser();
    AcBrBrepFaceTraverser(const AcBrBrepFaceTraverser&) = delete;
    AcBrBrepFaceTraverser& operator=(const AcBrBrepFaceTraverser&) = delete;

    /// Starts at the body's first face; `eNotInitialized` for an empty body.
    AcBr::ErrorStatus setBrep(const AcBrBrep& brep);
    bool done() const;
    AcBr::ErrorStatus next();
    AcBr::ErrorStatus restart();
    AcBr::ErrorStatus getFace(AcBrFace& face) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    int index_ = 0;
};

/// One point where a line meets a body.
class HOST_API AcBrHit {
public:
    AcBr::ErrorStatus getPoint(AcGePoint3d& point) const;
    /// The face that the point lies on (the first, on a shared edge).
    AcBr::ErrorStatus getEntityHit(AcBrFace& face) const;

private:
    friend class AcBrEntity;
    AcGePoint3d point_;
    AcBrFace face_;
};

/// The surface of one face of a body, trimmed to the face: a point in the face's plane but outside it is not on it.
class HOST_API AcGeFaceSurface : public AcGeSurface {
public:
    explicit AcGeFaceSurface(const ModelerBody& face);
    AcGeFaceSurface* copy() const override { return new AcGeFaceSurface(*this); }
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeFaceSurface& transformBy(const AcGeMatrix3d& matrix) override;
    /// The nearest point of the face.
    AcGePoint3d closestPointTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    /// The face's outward normal at its point nearest the given one.
    AcGeVector3d normalAt(const AcGePoint3d& point) const;

private:
    ModelerBody face_;
};
