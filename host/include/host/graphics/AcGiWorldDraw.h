#pragma once

#include "host/Adesk.h"
#include "host/Export.h"
#include "host/database/AcDb.h"
#include "host/database/AcDbObjectId.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"

class AcDbEntity;

/// Why a picture is being made.
enum AcGiRegenType {
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiShadedDisplay = 4,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
};

/// Whether closed primitives (polygons, circles, shells, meshes) are drawn filled.
enum AcGiFillType {
    kAcGiFillAlways = 1,
    kAcGiFillNever = 2,
};

/// How a circular arc is closed off: not at all, by two radii, or by its chord.
enum AcGiArcType {
    kAcGiArcSimple = 0,
    kAcGiArcSector = 1,
    kAcGiArcChord = 2,
};

/// A colour given by its red, green and blue parts, as the traits carry it next to the colour index.
struct AcGiTrueColor {
    Adesk::UInt8 red = 0;
    Adesk::UInt8 green = 0;
    Adesk::UInt8 blue = 0;
    bool operator==(const AcGiTrueColor&) const = default;
};

/// The properties that every primitive drawn after them takes: set them before drawing, and they hold until they
/// are set again. A colour index of 256 is "by layer", 0 "by block"; setting a colour index clears a true colour and
/// setting a true colour replaces the index.
class HOST_API AcGiSubEntityTraits {
public:
    virtual ~AcGiSubEntityTraits() = default;

    virtual void setColor(Adesk::UInt16 colorIndex) = 0;
    virtual void setTrueColor(const AcGiTrueColor& color) = 0;
    virtual void setLayer(const AcDbObjectId& layerId) = 0;
    virtual void setLineType(const AcDbObjectId& lineTypeId) = 0;
    virtual void setLineWeight(AcDb::LineWeight lineWeight) = 0;
    virtual void setSelectionMarker(Adesk::GsMarker marker) = 0;
    virtual void setFillType(AcGiFillType fillType) = 0;

    virtual Adesk::UInt16 color() const = 0;
    /// False unless the colour in force was given as a true colour.
    virtual bool hasTrueColor() const = 0;
    virtual AcGiTrueColor trueColor() const = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual AcDb::LineWeight lineWeight() const = 0;
    virtual Adesk::GsMarker selectionMarker() const = 0;
    virtual AcGiFillType fillType() const = 0;
};

/// The traits handed to an entity before it draws, so that it can put its own properties in force.
class HOST_API AcGiDrawableTraits : public AcGiSubEntityTraits {};

/// The primitives common to world and viewport drawing. Every one answers false when it was drawn and true when it
/// was refused (too few points, a null list, a negative radius or a collapsed circle); a refused primitive draws
/// nothing.
class HOST_API AcGiGeometry {
public:
    virtual ~AcGiGeometry() = default;

    /// An open polyline through the points. The normal, when given, is that of the plane the points lie in.
    virtual bool polyline(Adesk::UInt32 count, const AcGePoint3d* points, const AcGeVector3d* normal = nullptr,
                          Adesk::IntPtr baseSubEntityMarker = -1) = 0;
    /// A closed outline through the points; filled when the traits say so.
    virtual bool polygon(Adesk::UInt32 count, const AcGePoint3d* points) = 0;
    virtual bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) = 0;
    /// The circle through three points; refused when they lie on one line.
    virtual bool circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) = 0;
    /// The arc from center + radius * unit(startVector), turning by sweepAngle anticlockwise about the normal.
    virtual bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, double sweepAngle,
                             AcGiArcType arcType = kAcGiArcSimple) = 0;
    /// The arc from start through point to end; refused when they lie on one line.
    virtual bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             AcGiArcType arcType = kAcGiArcSimple) = 0;
    /// A grid of rows x columns vertices, row by row. The display derives vertex normals when asked to.
    virtual bool mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      bool autoGenerateNormals = true) = 0;
    /// Faces over the vertices: the face list holds, for each face, its vertex count and then its vertex indices.
    virtual bool shell(Adesk::UInt32 vertexCount, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList, bool autoGenerateNormals = true) = 0;
    /// A line of text whose lower-left corner lies at the position, running along the direction in the plane of the
    /// normal. A width factor scales the characters along the direction; the oblique angle slants them (radians).
    virtual bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      double height, double widthFactor, double obliqueAngle, const ACHAR* message) = 0;
    /// A straight segment between the two points, which are in world coordinates.
    virtual bool worldLine(const AcGePoint3d points[2]) = 0;
    /// The entity draws itself here, with its own properties in force; the traits are as they were afterwards.
    virtual bool draw(AcDbEntity* entity) = 0;
};

class HOST_API AcGiWorldGeometry : public AcGiGeometry {};

/// What the display is doing while it asks for a picture.
class HOST_API AcGiContext {
public:
    virtual ~AcGiContext() = default;
    virtual bool isPlotGeneration() const = 0;
};

/// What world and viewport drawing have in common.
class HOST_API AcGiCommonDraw {
public:
    virtual ~AcGiCommonDraw() = default;
    virtual AcGiRegenType regenType() const = 0;
    /// True while the picture follows a drag.
    virtual bool isDragging() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiContext* context() = 0;
};

/// The picture that is the same in every viewport.
class HOST_API AcGiWorldDraw : public AcGiCommonDraw {
public:
    virtual AcGiWorldGeometry& geometry() const = 0;
};
