#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <cmath>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

bool positive(double value) {
    return std::isfinite(value) && value > kPointTolerance && value < kModelReach;
}

bool checkedVolume(const TopoDS_Shape& shape) {
    if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass() > 0;
}

/// A round frustum of base radius `radius` at the frame's origin and top radius `top`, `height` along its axis; null
/// when it cannot be made. The kernel's cone refuses radii closer than its confusion; there the ruled loft between
/// the two circles keeps the conical side however small its slope.
TopoDS_Shape roundFrustum(const gp_Ax2& base, double radius, double top, double height) {
    if (top == radius) return BRepPrimAPI_MakeCylinder(base, radius, height).Shape();
    if (std::abs(top - radius) >= Precision::Confusion())
        return BRepPrimAPI_MakeCone(base, radius, top, height).Shape();
    const auto circle = [&](double rise, double circleRadius) {
        const gp_Pnt centre = base.Location().Translated(gp_Vec(base.Direction()) * rise);
        const gp_Pnt start = centre.Translated(gp_Vec(base.XDirection()) * circleRadius);
        return LoftSection{Path{{Segment::arc(centre, base.Direction(), start, 2 * M_PI)}, true}};
    };
    TopoDS_Shape made;
    return loft({circle(0, radius), circle(height, top)}, made) == Acad::eOk ? made : TopoDS_Shape();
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
        // Only equal radii make a round body: one of radius x on radii a millionth apart is a millionth too large.
        if (xRadius == yRadius) {
            const TopoDS_Shape made = roundFrustum(base, xRadius, topXRadius, height);
            if (made.IsNull()) return Acad::eGeneralModelingFailure;
            solid = made;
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
        if (!loft.IsDone()) return Acad::eGeneralModelingFailure;
        restoreEllipsesInPlanes(loft.Shape());
        if (!checkedVolume(loft.Shape())) return Acad::eGeneralModelingFailure;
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
    const TopoDS_Face outline = BRepBuilderAPI_MakeFace(outer).Face();
    restoreEllipsesInPlanes(outline);
    BRepOffsetAPI_MakeOffset offsetter(outline, GeomAbs_Intersection);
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
    restoreEllipsesInPlanes(loft.Shape());
    TopoDS_Shape result = loft.Shape();
    for (TopoDS_Iterator it(face); it.More(); it.Next()) {
        if (it.Value().IsSame(outer)) continue;
        // Holes widen as the outline narrows.
        const TopoDS_Face hole = BRepBuilderAPI_MakeFace(TopoDS::Wire(it.Value().Reversed())).Face();
        restoreEllipsesInPlanes(hole);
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
        if (reachesAcross(profile, axis)) return Acad::eInvalidInput;
        const double turn = std::clamp(angle, -2 * M_PI, 2 * M_PI);
        TopoDS_Shape made = revolution(splitOnAxis(profile, axis), axis, turn);
        // Turning a section that meets the axis, the kernel can make the solid inside out.
        if (!made.IsNull()) {
            GProp_GProps properties;
            BRepGProp::VolumeProperties(made, properties);
            if (properties.Mass() < 0) made.Reverse();
        }
        if (!checkedVolume(made)) return Acad::eGeneralModelingFailure;
        solid = made;
        return Acad::eOk;
    });
}

}  // namespace modeler
