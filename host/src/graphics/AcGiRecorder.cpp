/*
 * Records what entities draw as a list of primitives. display() on a world or viewport context has
 * the entity set its traits, then calls worldDraw and, in a viewport recording, viewportDraw if
 * worldDraw answered false. The entity calls the geometry, and each accepted shape is appended
 * with a copy of the traits in force at that moment. Both contexts are thin fronts over an
 * AcGiRecording, which holds this state, and Geometry turns the calls into primitives. The list
 * grows over several display() calls until clear().
 */
#include "host/graphics/AcGiRecorder.h"

#include <cmath>
#include <numbers>

#include "graphics/BodySink.h"
#include "host/database/AcDbEntity.h"

namespace {

// The values sit in one struct, so add can take a snapshot and drawNested can save and restore
// them in a single assignment.
class RecordingTraits final : public AcGiDrawableTraits {
public:
    void setColor(Adesk::UInt16 colorIndex) override {
        state.color = colorIndex;
        // An index colour ends a true colour. The old trueColor value stays behind, so look at
        // hasTrueColor before using it.
        state.hasTrueColor = false;
    }
    void setTrueColor(const AcGiTrueColor& color) override {
        state.trueColor = color;
        state.hasTrueColor = true;
    }
    void setLayer(const AcDbObjectId& layerId) override { state.layerId = layerId; }
    void setLineType(const AcDbObjectId& lineTypeId) override { state.lineTypeId = lineTypeId; }
    void setLineWeight(AcDb::LineWeight lineWeight) override { state.lineWeight = lineWeight; }
    void setSelectionMarker(Adesk::GsMarker marker) override { state.selectionMarker = marker; }
    void setFillType(AcGiFillType fillType) override { state.fillType = fillType; }

    Adesk::UInt16 color() const override { return state.color; }
    bool hasTrueColor() const override { return state.hasTrueColor; }
    AcGiTrueColor trueColor() const override { return state.trueColor; }
    AcDbObjectId layerId() const override { return state.layerId; }
    AcDbObjectId lineTypeId() const override { return state.lineTypeId; }
    AcDb::LineWeight lineWeight() const override { return state.lineWeight; }
    Adesk::GsMarker selectionMarker() const override { return state.selectionMarker; }
    AcGiFillType fillType() const override { return state.fillType; }

    AcGiRecordedTraits state;
};

class RecordingContext final : public AcGiContext {
public:
    bool isPlotGeneration() const override { return plotting; }
    bool plotting = false;
};

bool isFinite(const AcGePoint3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool isFinite(const AcGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Unit length isn't demanded, and the geometry methods store such a vector as it was given.
bool isUsableDirection(const AcGeVector3d& v) {
    return isFinite(v) && !v.isZeroLength();
}

bool allFinite(Adesk::UInt32 count, const AcGePoint3d* points) {
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        if (!isFinite(points[i])) return false;
    }
    return true;
}

/// The circle through three points, or false when they lie on one line.
struct CircleThrough {
    AcGePoint3d center;
    AcGeVector3d normal;
    double radius = 0;
};

// u and v are the sides from a, and w is perpendicular to both. For (0,0,0), (2,0,0) and (0,2,0),
// w is (0,0,4) and the offset is ((32,0,0) + (0,32,0)) / 32 = (1,1,0), which is the centre, with a
// radius of about 1.414.
bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, CircleThrough& circle) {
    const AcGeVector3d u = b - a, v = c - a, w = u.crossProduct(v);
    const double scale = u.length() * v.length();
    // The length of w is the product of the sides times the sine of their angle, so this limits
    // the sine, whatever the size of the circle. The negated form also refuses NaN, and coinciding
    // points fail because w is zero.
    if (!(w.length() > 1e-12 * scale) || !(scale > 0)) return false;
    const AcGeVector3d offset =
        (v.crossProduct(w) * u.lengthSqrd() + w.crossProduct(u) * v.lengthSqrd()) / (2 * w.lengthSqrd());
    circle.center = a + offset;
    circle.normal = w.normal();
    circle.radius = offset.length();
    return true;
}

}  // namespace

/// The record and traits behind one recording context, with the geometry it hands out.
class AcGiRecording {
public:
    class WorldFacet;

    AcGiRecording(AcGiRegenType regenType, AcGiWorldDraw* world, AcGiViewportDraw* viewport);
    ~AcGiRecording();

    AcGiRegenType regenType;
    bool dragging = false;
    bool keepBodies = false;
    AcDbObjectId viewportId;
    RecordingTraits traits;
    RecordingContext context;
    std::vector<AcGiPrimitive> primitives;
    // Both geometries append to the one list above, so world and viewport shapes stay in drawing
    // order.
    std::unique_ptr<AcGiWorldGeometry> worldGeometry;
    std::unique_ptr<AcGiViewportGeometry> viewportGeometry;
    std::unique_ptr<WorldFacet> facet;  // the world side of a viewport recording
    // Points to the context that owns this recording, or to facet. The context must stay at the
    // address where it was built.
    AcGiWorldDraw* world = nullptr;
    AcGiViewportDraw* viewport = nullptr;

    // The reference holds only until the next add, since the vector may move its items. Callers
    // check their input first, so a refused call leaves no half-filled entry behind.
    AcGiPrimitive& add(AcGiPrimitive::Kind kind) {
        AcGiPrimitive& primitive = primitives.emplace_back();
        primitive.kind = kind;
        primitive.traits = traits.state;
        return primitive;
    }

    /// Draws the entity with its own properties in force and puts the traits back afterwards.
    bool drawNested(AcDbEntity* entity, bool withViewport) {
        // runDisplay overwrites the traits with those of the nested entity. Without this copy, the
        // outer entity's next shapes would carry them.
        const AcGiRecordedTraits saved = traits.state;
        const bool worldOnly = runDisplay(entity, withViewport);
        traits.state = saved;
        return worldOnly;
    }

    // setAttributes has to run first, because add copies the traits into each primitive. display()
    // calls this directly, so the traits stay changed after a top-level entity.
    bool runDisplay(AcDbEntity* entity, bool withViewport) {
        entity->setAttributes(&traits);
        const bool worldOnly = entity->worldDraw(world);
        // False from worldDraw asks for a drawing per viewport. In a world recording that part
        // isn't made, but the false still reaches the caller of display().
        if (!worldOnly && withViewport && viewport != nullptr) entity->viewportDraw(viewport);
        return worldOnly;
    }
};

namespace {

/// The primitives of world or viewport geometry; each answers false when it was recorded.
template <class Base>
class Geometry final : public Base, public graphics::BodySink {
public:
    // Here true means taken, the opposite of the drawing methods below. Bodies are refused until
    // setKeepBodies turns them on.
    bool takeBody(const ModelerBody& body) override {
        if (!recording_.keepBodies || body.isNull()) return false;
        recording_.add(AcGiPrimitive::kBody).body = body;
        return true;
    }

    Geometry(AcGiRecording& recording, bool withViewport) : recording_(recording), withViewport_(withViewport) {}

    // The points are copied, so the caller's array may be short-lived, like the one in
    // AcDbTable::subWorldDraw.
    bool polyline(Adesk::UInt32 count, const AcGePoint3d* points, const AcGeVector3d* normal,
                  Adesk::IntPtr baseSubEntityMarker) override {
        if (count < 2 || points == nullptr || !allFinite(count, points)) return true;
        // A null normal is allowed and leaves the primitive's default in place. The test covers
        // finiteness and not length.
        if (normal != nullptr && !isFinite(*normal)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kPolyline);
        primitive.points.assign(points, points + count);
        if (normal != nullptr) primitive.normal = *normal;
        primitive.subEntityMarker = baseSubEntityMarker;
        return false;
    }

    bool polygon(Adesk::UInt32 count, const AcGePoint3d* points) override {
        if (count == 0 || points == nullptr || !allFinite(count, points)) return true;
        recording_.add(AcGiPrimitive::kPolygon).points.assign(points, points + count);
        return false;
    }

    // Radius 0 is accepted, while a negative or non-finite one is refused.
    bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) override {
        if (!isFinite(center) || !std::isfinite(radius) || radius < 0 || !isUsableDirection(normal)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kCircle);
        primitive.center = center;
        primitive.radius = radius;
        primitive.normal = normal;
        return false;
    }

    // Three points on one line define no circle and are refused. Otherwise the points are kept
    // beside the centre, radius and unit normal worked out from them.
    bool circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) override {
        CircleThrough through;
        if (!isFinite(first) || !isFinite(second) || !isFinite(third)) return true;
        if (!circleThrough(first, second, third, through)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kCircle);
        primitive.points = {first, second, third};
        primitive.center = through.center;
        primitive.radius = through.radius;
        primitive.normal = through.normal;
        return false;
    }

    // The sweep may be negative or exceed a full turn, since only its finiteness is tested.
    bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) override {
        if (!isFinite(center) || !std::isfinite(radius) || radius < 0 || !std::isfinite(sweepAngle)) return true;
        if (!isUsableDirection(normal) || !isUsableDirection(startVector)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kCircularArc);
        primitive.center = center;
        primitive.radius = radius;
        primitive.normal = normal;
        primitive.startVector = startVector;
        primitive.sweepAngle = sweepAngle;
        primitive.arcType = arcType;
        return false;
    }

    bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                     AcGiArcType arcType) override {
        CircleThrough through;
        if (!isFinite(start) || !isFinite(point) || !isFinite(end)) return true;
        if (!circleThrough(start, point, end, through)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kCircularArc);
        primitive.points = {start, point, end};
        primitive.center = through.center;
        primitive.radius = through.radius;
        primitive.normal = through.normal;
        primitive.startVector = start - through.center;
        // Start, point and end run anticlockwise about the normal of their triangle.
        double sweep = primitive.startVector.angleTo(end - through.center, through.normal);
        // When rounding turns the angle into 0, the end lies just short of the start, so the arc
        // is nearly a full circle and not an empty one.
        if (sweep == 0) sweep = 2 * std::numbers::pi;
        primitive.sweepAngle = sweep;
        primitive.arcType = arcType;
        return false;
    }

    bool mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
              bool autoGenerateNormals) override {
        if (rows == 0 || columns == 0 || vertices == nullptr) return true;
        // Multiplied in 64 bits: 70000 by 70000 is 4900000000, which 32 bits would wrap to
        // 605032704 and let through.
        const Adesk::UInt64 count = Adesk::UInt64{rows} * columns;
        if (count > 0xFFFFFFFFu || !allFinite(static_cast<Adesk::UInt32>(count), vertices)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kMesh);
        primitive.rows = rows;
        primitive.columns = columns;
        primitive.points.assign(vertices, vertices + count);
        primitive.autoGenerateNormals = autoGenerateNormals;
        return false;
    }

    bool shell(Adesk::UInt32 vertexCount, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
               const Adesk::Int32* faceList, bool autoGenerateNormals) override {
        if (vertexCount == 0 || vertices == nullptr || !allFinite(vertexCount, vertices)) return true;
        // The whole face list is checked before anything is stored, so each recorded index refers
        // to a recorded vertex.
        if (faceListSize == 0 || faceList == nullptr || !facesValid(vertexCount, faceListSize, faceList)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kShell);
        primitive.points.assign(vertices, vertices + vertexCount);
        primitive.faces.assign(faceList, faceList + faceListSize);
        primitive.autoGenerateNormals = autoGenerateNormals;
        return false;
    }

    // Height and width factor need only be finite here. An empty message is recorded, while null
    // is refused.
    bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction, double height,
              double widthFactor, double obliqueAngle, const ACHAR* message) override {
        if (message == nullptr || !isFinite(position) || !isUsableDirection(normal)) return true;
        if (!isUsableDirection(direction) || !std::isfinite(height) || !std::isfinite(widthFactor)) return true;
        if (!std::isfinite(obliqueAngle)) return true;
        AcGiPrimitive& primitive = recording_.add(AcGiPrimitive::kText);
        primitive.points = {position};
        primitive.normal = normal;
        primitive.direction = direction;
        primitive.height = height;
        primitive.widthFactor = widthFactor;
        primitive.obliqueAngle = obliqueAngle;
        primitive.text = message;
        return false;
    }

    bool worldLine(const AcGePoint3d points[2]) override {
        if (points == nullptr || !allFinite(2, points)) return true;
        recording_.add(AcGiPrimitive::kWorldLine).points.assign(points, points + 2);
        return false;
    }

    bool draw(AcDbEntity* entity) override {
        if (entity == nullptr) return true;
        // The nested entity's shapes join the same list, and nothing marks where they begin or
        // end.
        recording_.drawNested(entity, withViewport_);
        return false;
    }

private:
    /// Each face is its vertex count and then as many indices of existing vertices.
    static bool facesValid(Adesk::UInt32 vertexCount, Adesk::UInt32 size, const Adesk::Int32* faceList) {
        // For 4 vertices, {3,0,1,2,3,0,2,3} moves this from 0 to 4 to 8, the size, and passes.
        // {3,0,1} fails, because 3 indices are announced and 2 follow.
        Adesk::UInt32 at = 0;
        while (at < size) {
            const Adesk::Int32 count = faceList[at];
            // Comparing with what is left avoids the sum at + count, which could wrap. The loop
            // keeps at below size, so the subtraction can't wrap either. Negative counts are
            // refused before the cast.
            if (count < 1 || static_cast<Adesk::UInt32>(count) > size - at - 1) return false;
            for (Adesk::Int32 k = 1; k <= count; ++k) {
                const Adesk::Int32 index = faceList[at + k];
                if (index < 0 || static_cast<Adesk::UInt32>(index) >= vertexCount) return false;
            }
            at += static_cast<Adesk::UInt32>(count) + 1;
        }
        return true;
    }

    AcGiRecording& recording_;
    // Both geometries get the same value, so an entity nested through world geometry can still
    // have its viewportDraw run in a viewport recording.
    bool withViewport_;
};

}  // namespace

/// The world side of a viewport recording.
class AcGiRecording::WorldFacet final : public AcGiWorldDraw {
public:
    explicit WorldFacet(AcGiRecording& recording) : recording_(recording) {}
    // The answers come from the shared recording, so an entity meets the same regen type, traits
    // and context in worldDraw as in viewportDraw.
    AcGiRegenType regenType() const override { return recording_.regenType; }
    bool isDragging() const override { return recording_.dragging; }
    AcGiSubEntityTraits& subEntityTraits() const override { return recording_.traits; }
    AcGiContext* context() override { return &recording_.context; }
    AcGiWorldGeometry& geometry() const override { return *recording_.worldGeometry; }

private:
    AcGiRecording& recording_;
};

// The geometries receive *this while it is still being built. They just store the reference, so it
// doesn't matter that world and viewport are set after them.
AcGiRecording::AcGiRecording(AcGiRegenType type, AcGiWorldDraw* worldDraw, AcGiViewportDraw* viewportDraw)
    : regenType(type),
      worldGeometry(std::make_unique<Geometry<AcGiWorldGeometry>>(*this, viewportDraw != nullptr)),
      viewportGeometry(std::make_unique<Geometry<AcGiViewportGeometry>>(*this, viewportDraw != nullptr)),
      world(worldDraw),
      viewport(viewportDraw) {
    // A viewport recording passes no world side, but runDisplay needs one for worldDraw, so the
    // facet takes that place.
    if (world == nullptr) {
        facet = std::make_unique<WorldFacet>(*this);
        world = facet.get();
    }
}

// Has to follow the definition of WorldFacet, because the unique_ptr needs the complete type to
// delete it.
AcGiRecording::~AcGiRecording() = default;

AcGiRecordingWorldDraw::AcGiRecordingWorldDraw(AcGiRegenType regenType)
    : recording_(std::make_unique<AcGiRecording>(regenType, this, nullptr)) {}
AcGiRecordingWorldDraw::~AcGiRecordingWorldDraw() = default;
AcGiRegenType AcGiRecordingWorldDraw::regenType() const {
    return recording_->regenType;
}
bool AcGiRecordingWorldDraw::isDragging() const {
    return recording_->dragging;
}
AcGiSubEntityTraits& AcGiRecordingWorldDraw::subEntityTraits() const {
    return recording_->traits;
}
AcGiContext* AcGiRecordingWorldDraw::context() {
    return &recording_->context;
}
AcGiWorldGeometry& AcGiRecordingWorldDraw::geometry() const {
    return *recording_->worldGeometry;
}
// Entities can ask for this while they draw, so set it before display().
void AcGiRecordingWorldDraw::setDragging(bool dragging) {
    recording_->dragging = dragging;
}
void AcGiRecordingWorldDraw::setPlotGeneration(bool plotting) {
    recording_->context.plotting = plotting;
}
void AcGiRecordingWorldDraw::setKeepBodies(bool keep) {
    recording_->keepBodies = keep;
}
// Returns true when worldDraw was enough, and also for null, which records nothing.
bool AcGiRecordingWorldDraw::display(AcDbEntity* entity) {
    return entity == nullptr || recording_->runDisplay(entity, false);
}
// This is the live list: a later display() adds to it and may move its items, and clear() empties
// it.
const std::vector<AcGiPrimitive>& AcGiRecordingWorldDraw::primitives() const {
    return recording_->primitives;
}
// Traits and flags stay as they are, so the next display() starts from the same setup.
void AcGiRecordingWorldDraw::clear() {
    recording_->primitives.clear();
}

// The null world makes the recording build its own facet, which worldDraw() hands out.
AcGiRecordingViewportDraw::AcGiRecordingViewportDraw(AcGiRegenType regenType)
    : recording_(std::make_unique<AcGiRecording>(regenType, nullptr, this)) {}
AcGiRecordingViewportDraw::~AcGiRecordingViewportDraw() = default;
AcGiRegenType AcGiRecordingViewportDraw::regenType() const {
    return recording_->regenType;
}
bool AcGiRecordingViewportDraw::isDragging() const {
    return recording_->dragging;
}
AcGiSubEntityTraits& AcGiRecordingViewportDraw::subEntityTraits() const {
    return recording_->traits;
}
AcGiContext* AcGiRecordingViewportDraw::context() {
    return &recording_->context;
}
AcGiViewportGeometry& AcGiRecordingViewportDraw::geometry() const {
    return *recording_->viewportGeometry;
}
// Gives back what setViewportObjectId stored last; the recorder makes no other use of it.
AcDbObjectId AcGiRecordingViewportDraw::viewportObjectId() const {
    return recording_->viewportId;
}
void AcGiRecordingViewportDraw::setDragging(bool dragging) {
    recording_->dragging = dragging;
}
void AcGiRecordingViewportDraw::setPlotGeneration(bool plotting) {
    recording_->context.plotting = plotting;
}
void AcGiRecordingViewportDraw::setKeepBodies(bool keep) {
    recording_->keepBodies = keep;
}
void AcGiRecordingViewportDraw::setViewportObjectId(const AcDbObjectId& viewportId) {
    recording_->viewportId = viewportId;
}
AcGiWorldDraw& AcGiRecordingViewportDraw::worldDraw() {
    return *recording_->world;
}
// An entity's own world shapes come before its viewport ones in the list, because viewportDraw
// runs after worldDraw has returned false. The result is the answer of worldDraw, or true for
// null.
bool AcGiRecordingViewportDraw::display(AcDbEntity* entity) {
    return entity == nullptr || recording_->runDisplay(entity, true);
}
const std::vector<AcGiPrimitive>& AcGiRecordingViewportDraw::primitives() const {
    return recording_->primitives;
}
// Keeps the viewport id along with the traits and flags.
void AcGiRecordingViewportDraw::clear() {
    recording_->primitives.clear();
}
