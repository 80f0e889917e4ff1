#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/graphics/AcGiViewportDraw.h"
#include "host/graphics/AcGiWorldDraw.h"
#include "host/modeler/ModelerBody.h"

/// The traits in force when a primitive was drawn.
struct AcGiRecordedTraits {
    Adesk::UInt16 color = 256;
    bool hasTrueColor = false;
    AcGiTrueColor trueColor;
    AcDbObjectId layerId;
    AcDbObjectId lineTypeId;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    Adesk::GsMarker selectionMarker{0};
    AcGiFillType fillType = kAcGiFillNever;
};

/// One drawn primitive, by value. Only the fields of its kind are filled.
struct AcGiPrimitive {
    enum Kind { kPolyline, kPolygon, kCircle, kCircularArc, kMesh, kShell, kText, kWorldLine, kBody };

    Kind kind = kPolyline;
    AcGiRecordedTraits traits;
    /// Vertices of a polyline, polygon, mesh (row by row), shell or world line; the three points of a circle or arc
    /// given by points.
    std::vector<AcGePoint3d> points;
    /// A polyline's plane normal (zero when none was given); the normal of a circle, arc or text.
    AcGeVector3d normal;
    Adesk::IntPtr subEntityMarker = -1;
    /// Circles and arcs, also those given by three points.
    AcGePoint3d center;
    double radius = 0;
    AcGeVector3d startVector;
    double sweepAngle = 0;
    AcGiArcType arcType = kAcGiArcSimple;
    /// Meshes.
    Adesk::UInt32 rows = 0;
    Adesk::UInt32 columns = 0;
    /// Shells: per face its vertex count and vertex indices.
    std::vector<Adesk::Int32> faces;
    bool autoGenerateNormals = false;
    /// Texts: the position is points[0].
    AcGeVector3d direction;
    double height = 0;
    double widthFactor = 1;
    double obliqueAngle = 0;
    std::wstring text;
    /// The body of a solid, region or surface, drawn while the context keeps bodies.
    ModelerBody body;
};

class AcGiRecording;

/// A world-draw context that records what is drawn into it, in order. Tests and the example read the record.
class HOST_API AcGiRecordingWorldDraw final : public AcGiWorldDraw {
public:
    explicit AcGiRecordingWorldDraw(AcGiRegenType regenType = kAcGiStandardDisplay);
    ~AcGiRecordingWorldDraw() override;
    AcGiRecordingWorldDraw(const AcGiRecordingWorldDraw&) = delete;
    AcGiRecordingWorldDraw& operator=(const AcGiRecordingWorldDraw&) = delete;

    AcGiRegenType regenType() const override;
    bool isDragging() const override;
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiContext* context() override;
    AcGiWorldGeometry& geometry() const override;

    void setDragging(bool dragging);
    void setPlotGeneration(bool plotting);
    /// While set, a solid, region or surface hands its body over whole, as one `kBody` primitive, in place of the
    /// polylines of its edges, so that a picture can remove hidden lines. Off by default.
    void setKeepBodies(bool keep);

    /// The display's pass over one entity: its properties become the traits, then it draws itself. Answers what the
    /// entity's world drawing answered (false asks for viewport drawing, which this context cannot give).
    bool display(AcDbEntity* entity);

    const std::vector<AcGiPrimitive>& primitives() const;
    /// Forgets the record; the traits stay as they are.
    void clear();

private:
    std::unique_ptr<AcGiRecording> recording_;
};

/// A viewport-draw context that records what is drawn into it, in order, with the world drawing that the display
/// asks for first.
class HOST_API AcGiRecordingViewportDraw final : public AcGiViewportDraw {
public:
    explicit AcGiRecordingViewportDraw(AcGiRegenType regenType = kAcGiStandardDisplay);
    ~AcGiRecordingViewportDraw() override;
    AcGiRecordingViewportDraw(const AcGiRecordingViewportDraw&) = delete;
    AcGiRecordingViewportDraw& operator=(const AcGiRecordingViewportDraw&) = delete;

    AcGiRegenType regenType() const override;
    bool isDragging() const override;
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiContext* context() override;
    AcGiViewportGeometry& geometry() const override;
    AcDbObjectId viewportObjectId() const override;

    void setDragging(bool dragging);
    void setPlotGeneration(bool plotting);
    /// While set, a solid, region or surface hands its body over whole, as one `kBody` primitive, in place of the
    /// polylines of its edges, so that a picture can remove hidden lines. Off by default.
    void setKeepBodies(bool keep);
    /// The null id (the default) draws a view of model space.
    void setViewportObjectId(const AcDbObjectId& viewportId);

    /// The world-draw side of this viewport, recording into the same list.
    AcGiWorldDraw& worldDraw();

    /// The display's pass over one entity: its properties become the traits, it draws itself into the world side,
    /// and, when that answers false, into this viewport as well. Answers the world drawing's answer.
    bool display(AcDbEntity* entity);

    const std::vector<AcGiPrimitive>& primitives() const;
    void clear();

private:
    std::unique_ptr<AcGiRecording> recording_;
};
