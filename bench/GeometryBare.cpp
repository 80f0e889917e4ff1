// The kernel's side of the geometry figures: the same outlines and sizes as the members', built by calling the
// kernel directly, the least work that gives the same body. Before timing, each benchmark checks that its body
// has the volume of the member's, so that a figure never compares unlike bodies.

#include <benchmark/benchmark.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "GeometryCases.h"

namespace bench {
namespace {

using Outline = std::vector<gp_Pnt>;

gp_Pnt pointOf(const AcGePoint3d& point) {
    return {point.x, point.y, point.z};
}

gp_Dir directionOf(const AcGeVector3d& vector) {
    return {vector.x, vector.y, vector.z};
}

gp_Vec vectorOf(const AcGeVector3d& vector) {
    return {vector.x, vector.y, vector.z};
}

Outline outlineOf(const AcGePoint3dArray& points) {
    Outline outline;
    for (const AcGePoint3d& point : points) outline.push_back(pointOf(point));
    return outline;
}

TopoDS_Wire wireOf(const Outline& outline) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& point : outline) polygon.Add(point);
    polygon.Close();
    return polygon.Wire();
}

/// The face on the outline's own plane, its normal found from the corners as the outline winds. The member knows
/// the plane of its section; asking the kernel to search for the plane of the wire would time work that the member
/// never does.
TopoDS_Face faceOf(const Outline& outline) {
    gp_XYZ normal(0, 0, 0);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const gp_XYZ &a = outline[i].XYZ(), &b = outline[(i + 1) % outline.size()].XYZ();
        normal += a.Crossed(b);
    }
    return BRepBuilderAPI_MakeFace(gp_Pln(outline.front(), gp_Dir(normal)), wireOf(outline), true).Face();
}

double volumeOf(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

/// Runs the kernel work, turning a kernel exception into a failure.
template <class Work>
bool guarded(Work work) {
    try {
        return work();
    } catch (const Standard_Failure&) {
        return false;
    }
}

/// False, the benchmark ended with a message, when the bare body of case i differs in volume from the member's.
template <class Bare, class Member>
bool sameBody(benchmark::State& state, long i, Bare bare, Member member) {
    const double expected = member(i), actual = bare(i);
    if (expected > 0 && std::abs(actual - expected) <= 1e-6 * expected) return true;
    const std::string message = "the bare body of case " + std::to_string(i) + " has the volume " +
                                std::to_string(actual) + ", the member's " + std::to_string(expected);
    state.SkipWithError(message.c_str());
    return false;
}

/// Checks the first cases of a cycle, then times the bare work on a new case each iteration.
template <class Make, class Work, class MemberVolume>
void timeBare(benchmark::State& state, Make make, Work work, MemberVolume memberVolume) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    const auto bareVolume = [&](long i) {
        auto subject = make(i);
        return guarded([&] { return work(subject); }) ? volumeOf(subject.body) : -1.0;
    };
    for (long i = 0; i < 3; ++i) {
        if (!sameBody(state, i, bareVolume, memberVolume)) return;
    }
    timeEach(
        state, make, [&](auto& subject) { return guarded([&] { return work(subject); }); }, "the kernel failed");
}

/// The volume of the member's body as `updateSolid` builds it; -1 when it builds none.
template <class MakeMember>
auto builtVolume(MakeMember makeMember) {
    return [makeMember](long i) {
        auto member = makeMember(i);
        return member && member->updateSolid() ? bench::volumeOf(*member) : -1.0;
    };
}

// Straight: polygon, face and prism.

struct PrismSubject {
    Outline outline;
    gp_Vec extent;
    TopoDS_Shape body;
};

PrismSubject prismSubject(long i) {
    PrismSubject subject;
    const auto member = straightMember(i);
    if (!member) return subject;
    subject.outline = outlineOf(loopOf(*member->get_steel_data_for_write(), 0));
    subject.extent = vectorOf(skewDirection(i) * straightLength(i));
    return subject;
}

bool makePrism(PrismSubject& subject) {
    if (subject.outline.size() < 3) return false;
    subject.body = BRepPrimAPI_MakePrism(faceOf(subject.outline), subject.extent).Shape();
    return !subject.body.IsNull();
}

void BM_BarePrism(benchmark::State& state) {
    timeBare(state, prismSubject, makePrism, builtVolume(straightMember));
}
BENCHMARK(BM_BarePrism)->Unit(benchmark::kMicrosecond);

// Curved: face and revolution about the arc's axis.

struct RevolutionSubject {
    Outline outline;
    gp_Ax1 axis;
    double sweep = 0;
    TopoDS_Shape body;
};

RevolutionSubject revolutionSubject(long i) {
    RevolutionSubject subject;
    const auto member = curvedMember(i);
    if (!member) return subject;
    const ArcLayout arc = arcLayout(i);
    subject.outline = outlineOf(loopOf(*member->get_steel_data_for_write(), 0));
    subject.axis = gp_Ax1(pointOf(arc.centre), directionOf(arc.normal));
    subject.sweep = arc.sweep;
    return subject;
}

/// Whether the face turned from the line lies on the line's ends: the kernel turns a line within a hair of the
/// axis's direction, or of square to it, into a cylinder or plane through one end only.
bool holdsEnds(const TopoDS_Shape& face, const gp_Pnt& from, const gp_Pnt& to) {
    BRepAdaptor_Surface surface(TopoDS::Face(face), Standard_False);
    for (const gp_Pnt& point : {from, to}) {
        double off = 0;
        if (surface.GetType() == GeomAbs_Cylinder)
            off = std::abs(gp_Lin(surface.Cylinder().Axis()).Distance(point) - surface.Cylinder().Radius());
        else if (surface.GetType() == GeomAbs_Plane)
            off = surface.Plane().Distance(point);
        if (off > 1e-7) return false;
    }
    return true;
}

/// The face of the outline, the sides marked as splines of degree one, which the kernel turns exactly.
TopoDS_Face splinedFaceOf(const Outline& outline, const std::vector<bool>& splined) {
    std::vector<TopoDS_Vertex> corners;
    for (const gp_Pnt& point : outline) corners.push_back(BRepBuilderAPI_MakeVertex(point).Vertex());
    BRepBuilderAPI_MakeWire wire;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t next = (i + 1) % outline.size();
        if (!splined[i]) {
            wire.Add(BRepBuilderAPI_MakeEdge(corners[i], corners[next]).Edge());
            continue;
        }
        TColgp_Array1OfPnt poles(1, 2);
        poles(1) = outline[i];
        poles(2) = outline[next];
        TColStd_Array1OfReal knots(1, 2);
        knots(1) = 0;
        knots(2) = 1;
        TColStd_Array1OfInteger multiplicities(1, 2);
        multiplicities(1) = multiplicities(2) = 2;
        const Handle(Geom_BSplineCurve) side = new Geom_BSplineCurve(poles, knots, multiplicities, 1);
        wire.Add(BRepBuilderAPI_MakeEdge(side, corners[i], corners[next]).Edge());
    }
    return BRepBuilderAPI_MakeFace(wire.Wire(), Standard_True).Face();
}

/// The outline's face turned about the axis; turned again with the sides that the kernel turned untrue as
/// splines, as the host does.
bool makeRevolution(RevolutionSubject& subject) {
    const std::size_t count = subject.outline.size();
    if (count < 3) return false;
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& point : subject.outline) polygon.Add(point);
    polygon.Close();
    std::vector<TopoDS_Edge> sides;
    for (BRepTools_WireExplorer edges(polygon.Wire()); edges.More(); edges.Next()) sides.push_back(edges.Current());
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face();
    BRepPrimAPI_MakeRevol turned(face, subject.axis, subject.sweep);
    std::vector<bool> splined(count, false);
    bool any = false;
    for (std::size_t i = 0; i < count && i < sides.size(); ++i) {
        for (TopTools_ListOfShape::Iterator made(turned.Generated(sides[i])); made.More(); made.Next()) {
            if (made.Value().ShapeType() == TopAbs_FACE &&
                !holdsEnds(made.Value(), subject.outline[i], subject.outline[(i + 1) % count]))
                splined[i] = any = true;
        }
    }
    subject.body =
        any ? BRepPrimAPI_MakeRevol(splinedFaceOf(subject.outline, splined), subject.axis, subject.sweep).Shape()
            : turned.Shape();
    return !subject.body.IsNull();
}

void BM_BareRevolution(benchmark::State& state) {
    timeBare(state, revolutionSubject, makeRevolution, builtVolume(curvedMember));
}
BENCHMARK(BM_BareRevolution)->Unit(benchmark::kMicrosecond);

// Haunched: a ruled loft between each two neighbouring stations, the lofts united one by one.

struct LoftSubject {
    std::vector<Outline> stations;
    TopoDS_Shape body;
};

LoftSubject loftSubject(long i) {
    LoftSubject subject;
    const auto member = haunchedMember(i);
    if (!member) return subject;
    SteelComponentData& data = *member->get_steel_data_for_write();
    for (int station = 0; station < data.getNumberCollectionMesh(); ++station) {
        const AcGePoint3dArray outline = loopOf(data, station);
        if (!outline.isEmpty()) subject.stations.push_back(outlineOf(outline));
    }
    return subject;
}

bool makeLofts(LoftSubject& subject) {
    if (subject.stations.size() < 2) return false;
    for (std::size_t i = 0; i + 1 < subject.stations.size(); ++i) {
        BRepOffsetAPI_ThruSections loft(true, true);
        loft.AddWire(wireOf(subject.stations[i]));
        loft.AddWire(wireOf(subject.stations[i + 1]));
        loft.Build();
        if (!loft.IsDone()) return false;
        if (i == 0) {
            subject.body = loft.Shape();
            continue;
        }
        BRepAlgoAPI_Fuse fuse(subject.body, loft.Shape());
        if (!fuse.IsDone()) return false;
        subject.body = fuse.Shape();
    }
    return !subject.body.IsNull();
}

void BM_BareHaunchedLofts(benchmark::State& state) {
    timeBare(state, loftSubject, makeLofts, builtVolume(haunchedMember));
}
BENCHMARK(BM_BareHaunchedLofts)->Unit(benchmark::kMicrosecond);

// Base plate: a box, and sixteen cylinders cut from it one by one.

struct PlateSubject {
    gp_Ax2 corner;
    double width = 0, length = 0, thickness = 0, radius = 0;
    gp_Dir normal;
    std::vector<gp_Pnt> holes;
    TopoDS_Shape body;
};

PlateSubject plateSubject(long i) {
    PlateSubject subject;
    auto member = basePlateMember(i);
    // Building the plate once lays its holes out, which gives their centres.
    if (!member || !member->updateSolid()) return subject;
    auto* plate = dynamic_cast<BasePlateSection*>(member->get_steel_data_for_write());
    if (plate == nullptr) return subject;
    const PlateLayout layout = plateLayout(i);
    // The corners run p1 = c + v D/2 + d W/2, p2 = p1 - v D, p3 = p2 - d W, p4 = p3 + v D.
    const AcGePoint3dArray corners = plate->getArrayPoint();
    if (corners.length() != 4) return subject;
    const AcGeVector3d normal = skewDirection(i), d = (corners[1] - corners[2]).normal();
    const AcGeVector3d v = (corners[3] - corners[2]).normal();
    const bool rightHanded = normal.crossProduct(d).dotProduct(v) > 0;
    subject.corner = gp_Ax2(pointOf(rightHanded ? corners[2] : corners[1]), directionOf(normal), directionOf(d));
    subject.width = layout.width;
    subject.length = layout.length;
    subject.thickness = layout.thickness;
    subject.radius = layout.hole / 2;
    subject.normal = directionOf(normal);
    for (const AcGePoint3d& centre : plate->getPtsHolesLocation()) subject.holes.push_back(pointOf(centre));
    return subject;
}

bool cutHoles(PlateSubject& subject) {
    if (subject.holes.size() != kHoleRows * kHoleColumns) return false;
    subject.body = BRepPrimAPI_MakeBox(subject.corner, subject.width, subject.length, subject.thickness).Shape();
    // Each cylinder reaches a thickness past both faces, wherever the centres lie through the plate.
    const gp_Vec down = gp_Vec(subject.normal) * -(subject.thickness + 1);
    for (const gp_Pnt& centre : subject.holes) {
        const gp_Ax2 axis(centre.Translated(down), subject.normal);
        const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(axis, subject.radius, 3 * subject.thickness + 2).Shape();
        BRepAlgoAPI_Cut cut(subject.body, cylinder);
        if (!cut.IsDone()) return false;
        subject.body = cut.Shape();
    }
    return !subject.body.IsNull();
}

void BM_BareBoxMinus16Cylinders(benchmark::State& state) {
    timeBare(state, plateSubject, cutHoles, builtVolume(basePlateMember));
}
BENCHMARK(BM_BareBoxMinus16Cylinders)->Unit(benchmark::kMicrosecond);

// Miter and cope: one Boolean cut of a wide-flange beam by a box beyond the miter plane.

struct CutSubject {
    TopoDS_Shape beam, tool, body;
};

CutSubject cutSubject(long i) {
    CutSubject subject;
    const MiterLayout layout = miterLayout(i);
    // The beam runs from its far end to past the joint; the box takes what lies beyond the miter plane.
    const AcGePoint3d far = layout.joint + layout.intoBeam * layout.length;
    const double past = 400;
    const auto member = wideFlangeMember(sizeAt(i), far, -layout.intoBeam, layout.length + past);
    if (!member) return subject;
    try {
        const Outline outline = outlineOf(loopOf(*member->get_steel_data_for_write(), 0));
        subject.beam =
            BRepPrimAPI_MakePrism(faceOf(outline), vectorOf(-layout.intoBeam * (layout.length + past))).Shape();
        const AcGeVector3d normal = miterNormal(layout).normal();
        const AcGeVector3d u = normal.perpVector().normal(), w = normal.crossProduct(u).normal();
        const double reach = 4000;
        // The box's own z runs along -normal, away from the beam, its x along u and so its y along -w.
        const AcGePoint3d origin = layout.joint - u * reach + w * reach;
        subject.tool = BRepPrimAPI_MakeBox(gp_Ax2(pointOf(origin), directionOf(-normal), directionOf(u)), 2 * reach,
                                           2 * reach, reach)
                           .Shape();
    } catch (const Standard_Failure&) {
        subject.beam.Nullify();
    }
    return subject;
}

bool cutBeam(CutSubject& subject) {
    if (subject.beam.IsNull() || subject.tool.IsNull()) return false;
    BRepAlgoAPI_Cut cut(subject.beam, subject.tool);
    if (!cut.IsDone()) return false;
    subject.body = cut.Shape();
    return !subject.body.IsNull();
}

/// The mitered beam's volume, as the bare cut must give.
double miteredVolume(long i) {
    auto beam = miterBeam(i);
    const MiterLayout layout = miterLayout(i);
    if (!beam || !DbxUtils::MiterSteelMemberByPlane(beam.get(), layout.joint, miterNormal(layout), true, true))
        return -1;
    return bench::volumeOf(*beam);
}

void BM_BareBeamCut(benchmark::State& state) {
    timeBare(state, cutSubject, cutBeam, miteredVolume);
}
BENCHMARK(BM_BareBeamCut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
