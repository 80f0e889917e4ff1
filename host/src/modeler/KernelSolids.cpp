#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFill.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

bool positive(double value) {
    return std::isfinite(value) && value > kPointTolerance && value < kModelReach;
}

/// A closed solid from faces that meet edge to edge, oriented outward; null when they do not close.
TopoDS_Shape closeFaces(const std::vector<TopoDS_Face>& faces, bool solid) {
    BRepBuilderAPI_Sewing sewing(1e-7);
    for (const TopoDS_Face& face : faces) sewing.Add(face);
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (!solid) return sewn;
    TopExp_Explorer shells(sewn, TopAbs_SHELL);
    if (!shells.More()) return {};
    BRepBuilderAPI_MakeSolid maker(TopoDS::Shell(shells.Current()));
    if (!maker.IsDone()) return {};
    TopoDS_Solid made = maker.Solid();
    BRepLib::OrientClosedSolid(made);
    return made;
}

bool checkedVolume(const TopoDS_Shape& shape) {
    if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass() > 0;
}

}  // namespace

Acad::ErrorStatus makeBox(double x, double y, double z, TopoDS_Shape& solid) {
    if (!positive(x) || !positive(y) || !positive(z)) return Acad::eInvalidInput;
    return guarded([&] {
        solid = BRepPrimAPI_MakeBox(gp_Pnt(-x / 2, -y / 2, -z / 2), x, y, z).Shape();
        return Acad::eOk;
    });
}

Acad::ErrorStatus makeSphere(double radius, TopoDS_Shape& solid) {
    if (!positive(radius)) return Acad::eInvalidInput;
    return guarded([&] {
        solid = BRepPrimAPI_MakeSphere(radius).Shape();
        return Acad::eOk;
    });
}

Acad::ErrorStatus makeFrustum(double height, double xRadius, double yRadius, double topXRadius, TopoDS_Shape& solid) {
    if (!positive(height) || !positive(xRadius) || !positive(yRadius) || !std::isfinite(topXRadius) || topXRadius < 0)
        return Acad::eInvalidInput;
    return guarded([&] {
        const gp_Ax2 base(gp_Pnt(0, 0, -height / 2), gp_Dir(0, 0, 1));
        if (std::abs(xRadius - yRadius) <= kPointTolerance) {
            solid = std::abs(topXRadius - xRadius) <= kPointTolerance
                        ? BRepPrimAPI_MakeCylinder(base, xRadius, height).Shape()
                        : BRepPrimAPI_MakeCone(base, xRadius, topXRadius, height).Shape();
            return Acad::eOk;
        }
        // An elliptic frustum: a ruled loft between similar ellipses whose seams lie on the x axis.
        const auto ellipse = [](double z, double xr, double yr) {
            const bool major = xr >= yr;
            const gp_Ax2 frame(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1), major ? gp_Dir(1, 0, 0) : gp_Dir(0, 1, 0));
            const gp_Elips shape(frame, std::max(xr, yr), std::min(xr, yr));
            const double seam = major ? 0.0 : 3 * M_PI / 2;
            return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(shape, seam, seam + 2 * M_PI).Edge()).Wire();
        };
        BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
        loft.AddWire(ellipse(-height / 2, xRadius, yRadius));
        if (topXRadius <= kPointTolerance)
            loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, height / 2)).Vertex());
        else
            loft.AddWire(ellipse(height / 2, topXRadius, topXRadius * yRadius / xRadius));
        loft.Build();
        if (!loft.IsDone() || !checkedVolume(loft.Shape())) return Acad::eGeneralModelingFailure;
        solid = loft.Shape();
        return Acad::eOk;
    });
}

namespace {

/// A ruled solid between a face and its outline offset inward by `shrink`, raised by the direction.
TopoDS_Shape taperedPrism(const TopoDS_Face& profile, const gp_Vec& direction, double shrink) {
    const TopoDS_Face face = splitClosedEdges(profile);
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    // Only the outline is drawn in here; with its holes in the face the kernel answers nothing.
    BRepOffsetAPI_MakeOffset offsetter(BRepBuilderAPI_MakeFace(outer).Face(), GeomAbs_Intersection);
    offsetter.Perform(-shrink);
    if (!offsetter.IsDone()) throw Standard_Failure("taper offset failed");
    gp_Trsf lift;
    lift.SetTranslation(direction);
    const TopoDS_Wire top = TopoDS::Wire(BRepTools::OuterWire(
        BRepBuilderAPI_MakeFace(TopoDS::Wire(TopExp_Explorer(offsetter.Shape(), TopAbs_WIRE).Current())).Face()));
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(outer);
    loft.AddWire(TopoDS::Wire(top.Moved(TopLoc_Location(lift))));
    loft.Build();
    if (!loft.IsDone()) throw Standard_Failure("taper loft failed");
    TopoDS_Shape result = loft.Shape();
    for (TopoDS_Iterator it(face); it.More(); it.Next()) {
        if (it.Value().IsSame(outer)) continue;
        // Holes widen as the outline narrows.
        const TopoDS_Face hole = BRepBuilderAPI_MakeFace(TopoDS::Wire(it.Value().Reversed())).Face();
        result = BRepAlgoAPI_Cut(result, taperedPrism(hole, direction, -shrink)).Shape();
    }
    return result;
}

}  // namespace

Acad::ErrorStatus extrude(const TopoDS_Shape& profile, const gp_Vec& direction, double taper, TopoDS_Shape& solid) {
    if (profile.IsNull() || !isFinite(direction) || direction.Magnitude() <= kPointTolerance || !std::isfinite(taper) ||
        std::abs(taper) >= M_PI / 2)
        return Acad::eInvalidInput;
    return guarded([&] {
        TopoDS_Shape made;
        if (std::abs(taper) < 1e-12) {
            made = BRepPrimAPI_MakePrism(profile, direction).Shape();
        } else {
            TopExp_Explorer faces(profile, TopAbs_FACE);
            if (!faces.More()) return Acad::eInvalidInput;
            made = taperedPrism(TopoDS::Face(faces.Current()), direction, direction.Magnitude() * std::tan(taper));
            if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        }
        if (made.IsNull()) return Acad::eGeneralModelingFailure;
        solid = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus revolve(const TopoDS_Shape& profile, const gp_Ax1& axis, double angle, TopoDS_Shape& solid) {
    if (profile.IsNull() || !isFinite(axis.Location()) || !std::isfinite(angle) || std::abs(angle) <= 1e-9)
        return Acad::eInvalidInput;
    return guarded([&] {
        const double turn = std::clamp(angle, -2 * M_PI, 2 * M_PI);
        const TopoDS_Shape made = BRepPrimAPI_MakeRevol(profile, axis, turn).Shape();
        if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        solid = made;
        return Acad::eOk;
    });
}

namespace {

bool isPolygon(const Path& section) {
    return std::all_of(section.segments.begin(), section.segments.end(),
                       [](const Segment& segment) { return segment.kind == Segment::Kind::line; });
}

bool isCircle(const Path& section) {
    return section.segments.size() == 1 && section.segments.front().kind == Segment::Kind::arc &&
           std::abs(std::abs(section.segments.front().sweep) - 2 * M_PI) < 1e-9;
}

/// A flat face through three or four points, or a ruled one when they are not in one plane.
TopoDS_Face sideFace(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, const gp_Pnt& d) {
    std::vector<gp_Pnt> corners{a, b};
    for (const gp_Pnt& point : {c, d}) {
        if (point.Distance(corners.back()) > kPointTolerance && point.Distance(corners.front()) > kPointTolerance)
            corners.push_back(point);
    }
    const gp_Vec normal = gp_Vec(a, b).Crossed(gp_Vec(a, corners.back()));
    const bool flat =
        corners.size() == 3 ||
        (normal.Magnitude() > 0 && std::abs(gp_Vec(a, corners[2]).Dot(normal.Normalized())) <= kPointTolerance * 1e-2);
    if (flat) {
        BRepBuilderAPI_MakePolygon polygon;
        for (const gp_Pnt& point : corners) polygon.Add(point);
        polygon.Close();
        return BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face();
    }
    return BRepFill::Face(BRepBuilderAPI_MakeEdge(a, b).Edge(), BRepBuilderAPI_MakeEdge(d, c).Edge());
}

TopoDS_Shape polygonLoft(const std::vector<Path>& sections, bool solid) {
    std::vector<TopoDS_Face> faces;
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        const std::vector<Segment>& lower = sections[s].segments;
        const std::vector<Segment>& upper = sections[s + 1].segments;
        for (size_t i = 0; i < lower.size(); ++i)
            faces.push_back(sideFace(lower[i].start, lower[i].end, upper[i].end, upper[i].start));
    }
    if (solid) {
        for (const Path* cap : {&sections.front(), &sections.back()}) {
            TopoDS_Face face;
            if (makeFace(*cap, std::nullopt, face) != Acad::eOk) return {};
            faces.push_back(face);
        }
    }
    return closeFaces(faces, solid);
}

/// The circle started at the point nearest the other circle's seam, turning the same way.
Path alignedCircle(const Segment& circle, const Segment& reference) {
    const gp_Dir axis =
        reference.axis.Dot(circle.axis) * reference.sweep * circle.sweep >= 0 ? circle.axis : circle.axis.Reversed();
    const double sweep = reference.sweep * (reference.axis.Dot(axis) >= 0 ? 1 : -1);
    const gp_Lin axisLine(circle.centre, axis);
    const double radius = axisLine.Distance(circle.start);
    gp_Vec towards(reference.centre, reference.start);
    towards -= gp_Vec(axis) * towards.Dot(gp_Vec(axis));
    Path aligned;
    if (towards.Magnitude() <= 1e-12) {
        aligned.segments.push_back(circle);
    } else {
        const gp_Pnt start = circle.centre.Translated(towards.Normalized() * radius);
        aligned.segments.push_back(Segment::arc(circle.centre, axis, start, sweep));
    }
    aligned.closed = true;
    return aligned;
}

bool allCoplanar(const std::vector<Path>& sections) {
    TopoDS_Face face;
    if (makeFace(sections.front(), std::nullopt, face) != Acad::eOk) return false;
    gp_Pln plane;
    if (!facePlane(face, plane)) return false;
    for (const Path& section : sections) {
        for (const Segment& segment : section.segments) {
            if (plane.Distance(segment.start) > kPointTolerance ||
                plane.Distance(segment.pointAt(segment.length() / 2)) > kPointTolerance)
                return false;
        }
    }
    return true;
}

}  // namespace

Acad::ErrorStatus loft(const std::vector<Path>& input, bool solid, TopoDS_Shape& result) {
    if (input.size() < 2) return Acad::eInvalidInput;
    for (const Path& section : input) {
        if (section.segments.empty() || !section.closed) return Acad::eInvalidInput;
    }
    return guarded([&] {
        if (allCoplanar(input)) return Acad::eInvalidInput;
        std::vector<Path> sections = input;
        const bool polygons = std::all_of(sections.begin(), sections.end(), isPolygon) &&
                              std::all_of(sections.begin(), sections.end(), [&](const Path& section) {
                                  return section.segments.size() == sections.front().segments.size();
                              });
        TopoDS_Shape made;
        if (polygons) {
            made = polygonLoft(sections, solid);
        } else {
            for (size_t i = 1; i < sections.size(); ++i) {
                if (isCircle(sections[i]) && isCircle(sections[i - 1]))
                    sections[i] = alignedCircle(sections[i].segments.front(), sections[i - 1].segments.front());
            }
            BRepOffsetAPI_ThruSections thru(solid, Standard_True);
            thru.CheckCompatibility(Standard_False);
            for (const Path& section : sections) thru.AddWire(section.toWire());
            thru.Build();
            if (thru.IsDone()) made = thru.Shape();
        }
        if (made.IsNull() || !BRepCheck_Analyzer(made).IsValid()) return Acad::eGeneralModelingFailure;
        if (solid && !checkedVolume(made)) return Acad::eGeneralModelingFailure;
        result = made;
        return Acad::eOk;
    });
}

Acad::ErrorStatus loftAlongPath(const std::vector<Path>& input, const Path& spine, TopoDS_Shape& result) {
    if (spine.segments.empty()) return Acad::eInvalidInput;
    const bool straight = std::all_of(spine.segments.begin(), spine.segments.end(), [&](const Segment& segment) {
        return segment.kind == Segment::Kind::line &&
               gp_Vec(spine.start(), spine.end()).Crossed(gp_Vec(segment.start, segment.end)).Magnitude() <=
                   kPointTolerance * segment.length();
    });
    if (straight) return loft(input, true, result);
    if (input.size() < 2) return Acad::eInvalidInput;
    for (const Path& section : input) {
        if (section.segments.empty() || !section.closed) return Acad::eInvalidInput;
    }
    return guarded([&] {
        BRepOffsetAPI_MakePipeShell pipe(spine.toWire());
        pipe.SetMode(Standard_False);
        pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
        for (const Path& section : input) pipe.Add(section.toWire(), Standard_False, Standard_False);
        pipe.Build();
        if (!pipe.IsDone() || !pipe.MakeSolid()) return Acad::eGeneralModelingFailure;
        const TopoDS_Shape made = pipe.Shape();
        if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        result = made;
        return Acad::eOk;
    });
}

}  // namespace modeler
