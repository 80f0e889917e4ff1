#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Sphere.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "modeler/Kernel.h"

namespace modeler {

namespace {

/// The edge's curve in space through a trim, and the edge's range on it; null where it has none.
Handle(Geom_Curve) untrimmedCurve(const TopoDS_Edge& edge, double& from, double& to) {
    Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
    return curve;
}

/// A function of one parameter near a point as its value and first three Taylor coefficients, so that the curves
/// below carry their derivatives exactly through every step.
struct Jet {
    std::array<double, 4> c{};

    static Jet constant(double value) { return Jet{{value, 0, 0, 0}}; }
    static Jet variable(double value, double rate) { return Jet{{value, rate, 0, 0}}; }
    /// The k-th derivative.
    double derivative(int k) const { return c[k] * (k == 3 ? 6 : k == 2 ? 2 : 1); }
};

Jet operator+(const Jet& a, const Jet& b) {
    Jet sum;
    for (int k = 0; k < 4; ++k) sum.c[k] = a.c[k] + b.c[k];
    return sum;
}
Jet operator-(const Jet& a, const Jet& b) {
    Jet difference;
    for (int k = 0; k < 4; ++k) difference.c[k] = a.c[k] - b.c[k];
    return difference;
}
Jet operator*(double factor, const Jet& a) {
    Jet product;
    for (int k = 0; k < 4; ++k) product.c[k] = factor * a.c[k];
    return product;
}
Jet operator*(const Jet& a, const Jet& b) {
    Jet product;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= k; ++i) product.c[k] += a.c[i] * b.c[k - i];
    return product;
}
Jet operator/(const Jet& a, const Jet& b) {
    Jet quotient;
    for (int k = 0; k < 4; ++k) {
        double rest = a.c[k];
        for (int i = 1; i <= k; ++i) rest -= b.c[i] * quotient.c[k - i];
        quotient.c[k] = rest / b.c[0];
    }
    return quotient;
}
void sinCos(const Jet& a, Jet& sine, Jet& cosine) {
    sine.c = {std::sin(a.c[0]), 0, 0, 0};
    cosine.c = {std::cos(a.c[0]), 0, 0, 0};
    for (int k = 1; k < 4; ++k) {
        double s = 0, c = 0;
        for (int j = 1; j <= k; ++j) {
            s += j * a.c[j] * cosine.c[k - j];
            c -= j * a.c[j] * sine.c[k - j];
        }
        sine.c[k] = s / k;
        cosine.c[k] = c / k;
    }
}
Jet squareRoot(const Jet& a) {
    Jet root;
    root.c[0] = std::sqrt(a.c[0]);
    for (int k = 1; k < 4; ++k) {
        double rest = a.c[k];
        for (int i = 1; i < k; ++i) rest -= root.c[i] * root.c[k - i];
        root.c[k] = rest / (2 * root.c[0]);
    }
    return root;
}
/// The function whose value at the point is `value` and whose rate of change is the jet `rate`.
Jet integral(double value, const Jet& rate) {
    return Jet{{value, rate.c[0], rate.c[1] / 2, rate.c[2] / 3}};
}
Jet rateOf(const Jet& a) {
    return Jet{{a.c[1], 2 * a.c[2], 3 * a.c[3], 0}};
}
/// acos, for |a| < 1.
Jet arcCosine(const Jet& a) {
    return integral(std::acos(a.c[0]), Jet::constant(-1) * rateOf(a) / squareRoot(Jet::constant(1) - a * a));
}
/// asin, for |a| < 1.
Jet arcSine(const Jet& a) {
    return integral(std::asin(a.c[0]), rateOf(a) / squareRoot(Jet::constant(1) - a * a));
}
/// atan2(y, x), for (x, y) off the origin.
Jet arcTangent(const Jet& y, const Jet& x) {
    return integral(std::atan2(y.c[0], x.c[0]), (x * rateOf(y) - y * rateOf(x)) / (x * x + y * y));
}

/// How far the fit may lie from the crossing: a part of the circle's radius, which leaves the volume of a tube
/// turned from it about as far off, but no nearer than rounding of the turned circle's size.
constexpr double kFitError = 1e-12;
constexpr double kRounding = 1e-14;

/// A face turned from a circle in a plane through the axis: a torus, or a sphere or lens turned from an arc. Its
/// point at (u, v) is centre + rho(v) (cos u x + sin u y) + z(v) axis, with rho(v) = radius + r (cx cos v + dx sin v)
/// and z(v) = height + r (ca cos v + da sin v), in the face's own parameters. A circle that leans out of that plane
/// also stands side(v) = aside + r (cy cos v + dy sin v) along y, and the face's point is then turned by u from
/// centre + rho(v) x + side(v) y + z(v) axis.
struct TurnedCircle {
    gp_XYZ centre, x, y, axis;
    double radius = 0, height = 0, r = 0;
    double cx = 1, dx = 0, ca = 0, da = 1;
    bool leaning = false;
    double aside = 0, cy = 0, dy = 0;

    /// The face's point at the parameters.
    gp_Pnt pointAt(double u, double v) const {
        if (leaning) {
            const double c = std::cos(v), s = std::sin(v);
            const double rho = radius + r * (cx * c + dx * s), side = aside + r * (cy * c + dy * s);
            const double z = height + r * (ca * c + da * s);
            return gp_Pnt(centre + x * (rho * std::cos(u) - side * std::sin(u)) +
                          y * (rho * std::sin(u) + side * std::cos(u)) + axis * z);
        }
        const double rho = radius + r * (cx * std::cos(v) + dx * std::sin(v));
        const double z = height + r * (ca * std::cos(v) + da * std::sin(v));
        return gp_Pnt(centre + x * (rho * std::cos(u)) + y * (rho * std::sin(u)) + axis * z);
    }
    /// How far the point lies from the surface turned from the whole circle: from the nearer of the circle and its
    /// image across the axis, in the plane through the axis and the point.
    double gapTo(const gp_Pnt& point) const {
        const gp_XYZ p = point.XYZ() - centre;
        const double along = p.Dot(axis) - height, across = std::hypot(p.Dot(x), p.Dot(y));
        return std::min(std::abs(std::hypot(across - radius, along) - r),
                        std::abs(std::hypot(across + radius, along) - r));
    }
};

/// Whether the face is turned from a circle, in a plane through the axis or, where `leaning` allows it, out of one.
bool turnedCircle(const TopoDS_Face& face, TurnedCircle& turned, bool leaning = false) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface))
        surface = trimmed->BasisSurface();
    if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
        const gp_Ax3 frame = torus->Position();
        turned.centre = frame.Location().XYZ();
        turned.x = frame.XDirection().XYZ(), turned.y = frame.YDirection().XYZ(), turned.axis = frame.Direction().XYZ();
        turned.radius = torus->MajorRadius(), turned.r = torus->MinorRadius();
        return true;
    }
    const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface);
    if (revolution.IsNull()) return false;
    Handle(Geom_Curve) basis = revolution->BasisCurve();
    if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
    const auto circle = Handle(Geom_Circle)::DownCast(basis);
    if (circle.IsNull()) return false;
    const gp_Ax1 axis = revolution->Axis();
    const gp_Circ c = circle->Circ();
    const gp_XYZ a = axis.Direction().XYZ(), offset = c.Location().XYZ() - axis.Location().XYZ();
    const gp_XYZ across = offset - a * offset.Dot(a);
    gp_XYZ x = across;
    if (x.Modulus() <= 1e-9 * (offset.Modulus() + c.Radius())) {
        const gp_XYZ alongX = c.XAxis().Direction().XYZ();
        x = alongX - a * alongX.Dot(a);
        if (x.Modulus() <= 1e-9) {
            const gp_XYZ alongY = c.YAxis().Direction().XYZ();
            x = alongY - a * alongY.Dot(a);
        }
    }
    if (x.Modulus() <= 1e-9) return false;
    x.Normalize();
    const gp_XYZ y = a.Crossed(x);
    const gp_XYZ circleX = c.XAxis().Direction().XYZ(), circleY = c.YAxis().Direction().XYZ();
    // The circle must lie in a plane through the axis, to rounding of its size or within a part in 1e10 of its
    // radius: the crossing is then worked out on the circle in that plane, which moves the cut by no more than that
    // and a side's volume by parts in 1e10 of the turned face's share. The axes of the circles of a section placed in
    // a tilted frame, far out, lean out of that plane by up to thousands of roundings of a unit vector: a hole of
    // radius 0.0037 a few hundred out, leaning 1.3e-12, was taken for a general surface, and the kernel's fitted cut
    // through the axis left a side 1.6e-8 of its volume light.
    constexpr double kLean = 1e-10;
    const double stray = c.Radius() * std::hypot(circleX.Dot(y), circleY.Dot(y)) + std::abs(offset.Dot(y));
    // A circle that leans farther is followed as it stands, turned about the axis with its bearing off that plane,
    // where the caller can work with that.
    turned.leaning = stray > std::max(kLean * c.Radius(), 3 * kRounding * (offset.Modulus() + c.Radius()));
    if (turned.leaning && !leaning) return false;
    if (turned.leaning) turned.aside = offset.Dot(y), turned.cy = circleX.Dot(y), turned.dy = circleY.Dot(y);
    turned.centre = axis.Location().XYZ();
    turned.x = x, turned.y = y, turned.axis = a;
    turned.radius = offset.Dot(x), turned.height = offset.Dot(a), turned.r = c.Radius();
    turned.cx = circleX.Dot(x), turned.ca = circleX.Dot(a), turned.dx = circleY.Dot(x), turned.da = circleY.Dot(a);
    return true;
}

/// A plane that runs along the axis of a ring torus, radius > r, or leans from it, met where rho(v) cos(u - phi) =
/// h - k (z(v) - height), h >= 0, with rho(v) = radius + r cos(v - alpha) and z(v) - height = r sin(v - alpha) on the
/// face's own hand. Then 2 rho sin^2((u - phi) / 2) = gap + 2 reach cos^2((v - alpha - tilt) / 2) exactly, with
/// reach = r sqrt(1 + k^2), tilt = atan(k) and gap = radius - h - reach: across the bore, gap > 0, the plane crosses
/// the tube in two loops round it, u a graph of v on either side of phi; where it touches the bore, gap = 0, the loops
/// cross there; past it, in one oval about (phi, alpha + tilt), which turns back in both parameters. Parallel to the
/// axis, k = 0, tilt = 0 and reach = r.
struct AlongAxis {
    enum class Kind { none, loop, oval };
    Kind kind = Kind::none;
    double phi = 0, alpha = 0, h = 0, gap = 0;
    double tilt = 0, reach = 0;
};

/// Where a plane crosses a turned circle: the points of the surface with n . (P - origin) = 0, followed as a graph of
/// one parameter, u over v where the plane crosses the turns, v over u where it runs along them. On the chosen
/// branch both parameters, and the point, are exact functions of the curve's parameter t, with their derivatives.
struct PlaneCrossing {
    TurnedCircle turned;
    double nx = 0, ny = 0, na = 0, offset = 0;  // n . x, n . y, n . axis, n . (origin - centre)
    bool overV = true;                          // u is the function, v = sign t; else the other way
    double sign = 1, branch = 1, turns = 0;     // the acos's sign, whole turns added
    AlongAxis along;                            // where the plane runs along a ring torus's axis or leans from it
    double vTurns = 0;                          // whole turns added to v on an oval

    /// The parameters (u, v) at t of the oval that a plane along a ring torus's axis, or leaning from it, cuts past
    /// its bore.
    void ovalParameters(double t, Jet& u, Jet& v) const {
        // With s = sin((v - alpha - tilt) / 2) and w = sin((u - phi) / 2), the crossing is 2 reach s^2 +
        // 2 rho w^2 = A for A = gap + 2 reach: s = sqrt(A / 2 reach) cos t and w = sqrt(A / 2 rho) sin t go once
        // round the oval, and the cosines of the half angles are taken in forms that do not cancel.
        const double reach = along.gap + 2 * along.reach;  // A
        Jet sine, cosine;
        sinCos(Jet::variable(sign * t, sign), sine, cosine);
        const Jet cosineSquared = cosine * cosine;
        const Jet s = std::sqrt(reach / (2 * along.reach)) * cosine;
        const Jet sCosine = squareRoot(sine * sine + (-along.gap / (2 * along.reach)) * cosineSquared);
        v = Jet::constant(along.alpha + along.tilt + 2 * M_PI * vTurns) + 2 * arcTangent(s, sCosine);
        Jet rho, wCosineSquared;
        if (along.tilt == 0) {
            rho = Jet::constant(turned.radius + turned.r) - reach * cosineSquared;
            wCosineSquared = (Jet::constant(turned.radius + turned.r + along.h) - reach * cosineSquared) / (2 * rho);
        } else {
            // rho = radius + r cos(psi + tilt), psi the angle whose half has the sine s and the cosine sCosine.
            const Jet psiCosine = sCosine * sCosine - s * s, psiSine = 2 * (s * sCosine);
            rho = Jet::constant(turned.radius) +
                  turned.r * (std::cos(along.tilt) * psiCosine - std::sin(along.tilt) * psiSine);
            wCosineSquared = (2 * rho - reach * (sine * sine)) / (2 * rho);
        }
        const Jet w = squareRoot(Jet::constant(reach) / (2 * rho)) * sine;
        u = Jet::constant(along.phi + 2 * M_PI * turns) + 2 * arcTangent(w, squareRoot(wCosineSquared));
    }
    /// The crossing's parameters (u, v) at t.
    void parameters(double t, Jet& u, Jet& v) const {
        Jet rhoPart, zPart;  // rho(v) - radius and z(v) - height, over r
        const auto circle = [&](const Jet& angle) {
            Jet s, c;
            sinCos(angle, s, c);
            rhoPart = turned.cx * c + turned.dx * s;
            zPart = turned.ca * c + turned.da * s;
        };
        if (along.kind == AlongAxis::Kind::loop && !turned.leaning) {
            // sin^2((u - phi) / 2) = (gap + 2 reach cos^2((v - alpha - tilt) / 2)) / (2 rho): where the plane touches
            // the bore the root is cos((v - alpha - tilt) / 2) sqrt(reach / rho) exactly, which runs smoothly through
            // the point where the two loops cross.
            v = Jet::variable(sign * t, sign);
            circle(v);
            const Jet rho = Jet::constant(turned.radius) + turned.r * rhoPart;
            Jet halfSine, halfCosine;
            sinCos(0.5 * (v - Jet::constant(along.alpha + along.tilt)), halfSine, halfCosine);
            const Jet root =
                along.gap == 0
                    ? halfCosine * squareRoot(Jet::constant(along.reach) / rho)
                    : squareRoot((Jet::constant(along.gap) + 2 * along.reach * (halfCosine * halfCosine)) / (2 * rho));
            u = Jet::constant(along.phi + 2 * M_PI * turns) + 2 * branch * arcSine(root);
            return;
        }
        if (along.kind == AlongAxis::Kind::oval && !turned.leaning) {
            ovalParameters(t, u, v);
            return;
        }
        if (overV && turned.leaning) {
            // The point's turn about the axis is u and its own bearing off the plane through the axis and x.
            v = Jet::variable(sign * t, sign);
            Jet s, c;
            sinCos(v, s, c);
            const Jet out = Jet::constant(turned.radius) + turned.r * (turned.cx * c + turned.dx * s);
            const Jet side = Jet::constant(turned.aside) + turned.r * (turned.cy * c + turned.dy * s);
            const Jet z = Jet::constant(turned.height) + turned.r * (turned.ca * c + turned.da * s);
            const Jet rho = squareRoot(out * out + side * side);
            const double across = std::hypot(nx, ny), facing = std::atan2(ny, nx);
            const Jet q = (Jet::constant(offset) - na * z) / (across * rho);
            u = Jet::constant(facing + 2 * M_PI * turns) + branch * arcCosine(q) - arcTangent(side, out);
        } else if (overV) {
            v = Jet::variable(sign * t, sign);
            circle(v);
            const Jet rho = Jet::constant(turned.radius) + turned.r * rhoPart;
            const Jet z = Jet::constant(turned.height) + turned.r * zPart;
            const double across = std::hypot(nx, ny), facing = std::atan2(ny, nx);
            const Jet q = (Jet::constant(offset) - na * z) / (across * rho);
            u = Jet::constant(facing + 2 * M_PI * turns) + branch * arcCosine(q);
        } else {
            u = Jet::variable(sign * t, sign);
            Jet s, c;
            sinCos(u, s, c);
            const Jet w = nx * c + ny * s;  // n's part along the radial direction at u
            const Jet a = turned.r * (turned.cx * w + Jet::constant(turned.ca * na));
            const Jet b = turned.r * (turned.dx * w + Jet::constant(turned.da * na));
            const Jet rest = Jet::constant(offset - turned.height * na) - turned.radius * w;
            const Jet phase = arcTangent(b, a);
            v = phase + Jet::constant(2 * M_PI * turns) + branch * arcCosine(rest / squareRoot(a * a + b * b));
        }
    }
    /// How far the point lies from the plane.
    double planeGap(const gp_Pnt& point) const {
        const gp_XYZ p = point.XYZ() - turned.centre;
        return std::abs(nx * p.Dot(turned.x) + ny * p.Dot(turned.y) + na * p.Dot(turned.axis) - offset);
    }
    /// The crossing's point at t, each coordinate as a jet.
    std::array<Jet, 3> point(double t) const {
        Jet u, v;
        parameters(t, u, v);
        Jet su, cu, sv, cv;
        sinCos(u, su, cu);
        sinCos(v, sv, cv);
        const Jet rho = Jet::constant(turned.radius) + turned.r * (turned.cx * cv + turned.dx * sv);
        const Jet z = Jet::constant(turned.height) + turned.r * (turned.ca * cv + turned.da * sv);
        Jet along = rho * cu, sideways = rho * su;
        if (turned.leaning) {
            const Jet side = Jet::constant(turned.aside) + turned.r * (turned.cy * cv + turned.dy * sv);
            along = along - side * su, sideways = sideways + side * cu;
        }
        std::array<Jet, 3> xyz;
        for (int i = 0; i < 3; ++i)
            xyz[i] = Jet::constant(turned.centre.Coord(i + 1)) + turned.x.Coord(i + 1) * along +
                     turned.y.Coord(i + 1) * sideways + turned.axis.Coord(i + 1) * z;
        return xyz;
    }
    /// How near the acos's argument comes to 1 at the parameters, or a value above 1 where the graph fails there.
    double reach(double u, double v) const {
        const double across = std::hypot(nx, ny);
        if (overV) {
            double rho = turned.radius + turned.r * (turned.cx * std::cos(v) + turned.dx * std::sin(v));
            const double z = turned.height + turned.r * (turned.ca * std::cos(v) + turned.da * std::sin(v));
            // A leaning circle's bearing off x is followed only where it stays clear of the axis.
            if (turned.leaning && !(rho > 0)) return 2;
            if (turned.leaning)
                rho = std::hypot(rho, turned.aside + turned.r * (turned.cy * std::cos(v) + turned.dy * std::sin(v)));
            if (!(across * rho > 0)) return 2;
            return std::abs((offset - na * z) / (across * rho));
        }
        // Along the turns of a leaning circle no closed form gives v over u.
        if (turned.leaning) return 2;
        const double w = nx * std::cos(u) + ny * std::sin(u);
        const double a = turned.r * (turned.cx * w + turned.ca * na), b = turned.r * (turned.dx * w + turned.da * na);
        const double size = std::hypot(a, b);
        if (!(size > 0)) return 2;
        return std::abs((offset - turned.height * na - turned.radius * w) / size);
    }
};

/// The largest reach of the acos's argument that the graph is followed to: nearer 1, the parameter's rate grows
/// without bound, and so does the number of spans that follow it.
constexpr double kGraphReach = 1 - 1e-9;

/// The whole turns, -1 or 1, that take a crossing whose dependent parameter spans [low, high] into the span of that
/// parameter over the rest of the face's boundary, where it lies far outside that span and the turn brings it in;
/// none where it lies about inside already, or no turn brings it much nearer.
std::optional<double> turnToBoundary(const TopoDS_Edge& edge, const TopoDS_Face& face, bool overV, double low,
                                     double high) {
    double from = INFINITY, to = -INFINITY;
    for (TopExp_Explorer others(face, TopAbs_EDGE); others.More(); others.Next()) {
        if (others.Current().IsSame(edge)) continue;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(face, TopoDS::Edge(others.Current()), u0, u1, v0, v1);
        from = std::min(from, overV ? u0 : v0), to = std::max(to, overV ? u1 : v1);
    }
    if (!(to >= from)) return std::nullopt;
    const auto outside = [&](double turn) {
        const double shift = 2 * M_PI * turn;
        return std::max(0.0, from - (low + shift)) + std::max(0.0, high + shift - to);
    };
    // Only a turn that brings the crossing in by most of a half turn is taken: the crossing itself runs a little
    // past the other edges, where it dips across the seam between them.
    constexpr double kClearly = 1;
    for (const double turn : {-1.0, 1.0}) {
        if (outside(turn) < outside(0) - kClearly) return turn;
    }
    return std::nullopt;
}

/// How many pieces the kernel's curve of an edge is sampled in, to find the crossing that it follows.
constexpr int kSamples = 64;

/// The crossing's surface and plane, and the kernel's curve of the edge in the turned face at `kSamples` + 1 points
/// from its start to its end; false where the edge has no such curve.
bool startCrossing(const TopoDS_Edge& edge, const TopoDS_Face& turnedFace, const TurnedCircle& turned,
                   const gp_Pln& plane, PlaneCrossing& crossing, std::vector<gp_Pnt2d>& samples) {
    double from = 0, to = 0;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, turnedFace, from, to);
    if (old.IsNull() || !(to > from)) return false;
    crossing.turned = turned;
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    crossing.nx = n.Dot(turned.x), crossing.ny = n.Dot(turned.y), crossing.na = n.Dot(turned.axis);
    crossing.offset = n.Dot(plane.Location().XYZ() - turned.centre);
    for (int i = 0; i <= kSamples; ++i) samples.push_back(old->Value(from + (to - from) * i / kSamples));
    return true;
}

/// The crossing that the edge's curve in the turned face follows, its parameter running the edge's way, and the
/// parameter's range over the edge; false where no graph of either parameter follows it.
bool crossingOfEdge(const TopoDS_Edge& edge, const TopoDS_Face& turnedFace, const TurnedCircle& turned,
                    const gp_Pln& plane, PlaneCrossing& crossing, double& first, double& last) {
    std::vector<gp_Pnt2d> samples;
    if (!startCrossing(edge, turnedFace, turned, plane, crossing, samples)) return false;
    // The graph that stays farther from turning, where its parameter's rate grows without bound, is tried first.
    const auto reachOver = [&](bool overV) {
        crossing.overV = overV;
        double reach = 0;
        for (const gp_Pnt2d& uv : samples) reach = std::max(reach, crossing.reach(uv.X(), uv.Y()));
        return reach;
    };
    const bool vFirst = reachOver(true) <= reachOver(false);
    for (const bool overV : {vFirst, !vFirst}) {
        if (reachOver(overV) > kGraphReach) continue;
        crossing.overV = overV;
        const double start = overV ? samples.front().Y() : samples.front().X();
        const double end = overV ? samples.back().Y() : samples.back().X();
        if (std::abs(end - start) <= 1e-9) continue;
        crossing.sign = end > start ? 1 : -1;
        first = crossing.sign * start, last = crossing.sign * end;
        // The branch and whole turns that the kernel's curve follows, at every sample.
        for (const double branch : {1.0, -1.0}) {
            crossing.branch = branch, crossing.turns = 0;
            Jet u, v;
            crossing.parameters(first, u, v);
            const double found = overV ? u.c[0] : v.c[0], wanted = overV ? samples.front().X() : samples.front().Y();
            crossing.turns = std::round((wanted - found) / (2 * M_PI));
            // The kernel's curve runs at its own pace: each of its points is compared with the crossing's point at
            // the same value of the parameter that the graph follows, which must rise all along.
            bool follows = true;
            double previous = -INFINITY, low = INFINITY, high = -INFINITY;
            for (int i = 0; i <= kSamples && follows; ++i) {
                const double t = crossing.sign * (overV ? samples[i].Y() : samples[i].X());
                crossing.parameters(t, u, v);
                follows = t > previous && std::abs(u.c[0] - samples[i].X()) <= 1e-4 &&
                          std::abs(v.c[0] - samples[i].Y()) <= 1e-4;
                previous = t;
                low = std::min(low, overV ? u.c[0] : v.c[0]), high = std::max(high, overV ? u.c[0] : v.c[0]);
            }
            if (!follows) continue;
            // A crossing that runs along the seam of the turned circle dips to either side of it: the kernel's curve,
            // on the seam, may lie a whole turn off the rest of the face's boundary, and the crossing is then moved
            // that turn to lie with it.
            if (const std::optional<double> turn = turnToBoundary(edge, turnedFace, overV, low, high))
                crossing.turns += *turn;
            return true;
        }
    }
    return false;
}

/// How far a plane's normal may lean toward a torus's axis and the plane still be taken as parallel to it: the cut
/// then parts from the plane by no more than that times the tube's radius.
constexpr double kAlongAxisLean = 1e-12;
/// The least share of a plane's normal that must lie square to a torus's axis for its cut to be traced in the forms
/// of `AlongAxis`: within about a hundredth of a radian of square to the axis, the cut is a turned seam's concern.
constexpr double kAlongAxisAcross = 1e-2;
/// How near the bore a plane parallel to the axis is taken to touch it, as a part of the torus's size: a plane off
/// touching by a rounding crosses the tube in an oval whose ends come within the square root of that of each other,
/// and the kernel makes its crossing two loops that meet.
constexpr double kTouching = 1e-12;

/// The plane along the axis of the ring torus that the turned circle turns, or leaning from it, as that torus's cut;
/// none where the plane lies nearer square to the axis than `kAlongAxisAcross`, the circle reaches the axis, or the
/// plane misses the tube.
std::optional<AlongAxis> alongAxis(const TurnedCircle& turned, const gp_Pln& plane) {
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    const double nx = n.Dot(turned.x), ny = n.Dot(turned.y), na = n.Dot(turned.axis);
    const double across = std::hypot(nx, ny), size = turned.radius + turned.r;
    if (!(turned.radius > turned.r * (1 + 1e-9)) || !(across > kAlongAxisAcross)) return std::nullopt;
    // The circle's centre lies `height` along the axis, where the lean moves the plane by na height; a plane that
    // leans within rounding is taken as parallel.
    AlongAxis along;
    along.h = (n.Dot(plane.Location().XYZ() - turned.centre) - na * turned.height) / across;
    along.phi = std::atan2(ny, nx);
    double k = std::abs(na) <= kAlongAxisLean ? 0 : na / across;
    if (along.h < 0) along.h = -along.h, along.phi += M_PI, k = -k;
    // z(v) - height = hand r sin(v - alpha), the hand that of the circle's frame in the plane through the axis.
    const double hand = turned.cx * turned.da - turned.dx * turned.ca >= 0 ? 1 : -1;
    const double lengthening = k * k / (1 + std::hypot(1.0, k));  // sqrt(1 + k^2) - 1
    along.tilt = k == 0 ? 0 : std::atan(hand * k);
    along.reach = turned.r + turned.r * lengthening;
    if (!(along.h < turned.radius + along.reach)) return std::nullopt;
    along.alpha = std::atan2(turned.dx, turned.cx);
    along.gap = turned.radius - turned.r - along.h - turned.r * lengthening;
    if (std::abs(along.gap) <= kTouching * size) along.gap = 0;
    along.kind = along.gap >= 0 ? AlongAxis::Kind::loop : AlongAxis::Kind::oval;
    return along;
}

/// The piece of the cut by a plane parallel to a ring torus's axis that the edge's curve in the turned face follows,
/// its parameter running the edge's way, and the parameter's range over the edge: v on a loop, the angle round the
/// oval on an oval. False where the kernel's curve does not follow one piece of it.
bool axialCrossingOfEdge(const TopoDS_Edge& edge, const TopoDS_Face& turnedFace, const TurnedCircle& turned,
                         const gp_Pln& plane, const AlongAxis& along, PlaneCrossing& crossing, double& first,
                         double& last) {
    std::vector<gp_Pnt2d> samples;
    if (!startCrossing(edge, turnedFace, turned, plane, crossing, samples)) return false;
    crossing.along = along;
    // The curve's own parameter at each sample: v on a loop; on the oval, the angle t with cos t and sin t in
    // proportion to the sines of the half angles, unwrapped along the samples.
    std::vector<double> at;
    const bool oval = along.kind == AlongAxis::Kind::oval;
    const double reach = along.gap + 2 * along.reach;
    for (const gp_Pnt2d& uv : samples) {
        if (!oval) {
            at.push_back(uv.Y());
            continue;
        }
        const double theta = std::remainder(uv.X() - along.phi, 2 * M_PI);
        const double psi = std::remainder(uv.Y() - along.alpha - along.tilt, 2 * M_PI);
        const double rho = turned.radius + turned.r * std::cos(psi + along.tilt);
        double t = std::atan2(std::sin(theta / 2) * std::sqrt(2 * rho / reach),
                              std::sin(psi / 2) * std::sqrt(2 * along.reach / reach));
        if (!at.empty()) t += 2 * M_PI * std::round((at.back() - t) / (2 * M_PI));
        at.push_back(t);
    }
    if (!(std::abs(at.back() - at.front()) > 1e-9)) return false;
    crossing.sign = at.back() > at.front() ? 1 : -1;
    first = crossing.sign * at.front(), last = crossing.sign * at.back();
    const double middleAt = crossing.sign * at[kSamples / 2];
    const gp_Pnt2d& middle = samples[kSamples / 2];
    // The kernel's curve in the face strays from its edge by up to the edge's tolerance, which across a thin tube is
    // a thousandth of a radian of v: each of its points must lie that near the crossing's point at the same t in
    // space, and near it in the face's parameters, on the same turns.
    const double near = 4 * std::max({BRep_Tool::Tolerance(edge), Precision::Confusion(), 1e-4 * turned.r});
    constexpr double kSameTurns = 0.1;
    for (const double branch : {1.0, -1.0}) {
        if (oval && branch < 0) break;
        crossing.branch = branch, crossing.turns = 0, crossing.vTurns = 0;
        Jet u, v;
        crossing.parameters(middleAt, u, v);
        crossing.turns = std::round((middle.X() - u.c[0]) / (2 * M_PI));
        crossing.vTurns = std::round((middle.Y() - v.c[0]) / (2 * M_PI));
        bool follows = true;
        double previous = -INFINITY;
        for (int i = 0; i <= kSamples && follows; ++i) {
            const double t = crossing.sign * at[i];
            crossing.parameters(t, u, v);
            follows = t > previous && std::abs(u.c[0] - samples[i].X()) <= kSameTurns &&
                      std::abs(v.c[0] - samples[i].Y()) <= kSameTurns &&
                      turned.pointAt(u.c[0], v.c[0]).Distance(turned.pointAt(samples[i].X(), samples[i].Y())) <= near;
            previous = t;
        }
        if (follows) return true;
    }
    return false;
}

/// The crossing between the parameters, as a curve in 3-D and in the turned face's parameters, each within the fit's
/// error of it: the spans start at a sixteenth of a turn and are halved where the middle of either curve strays, which
/// takes its error down by about the eighth power of a half. False where 2048 spans do not do.
bool fittedCrossing(const PlaneCrossing& crossing, double first, double last, Handle(Geom_BSplineCurve) & curve,
                    Handle(Geom2d_BSplineCurve) & inFace) {
    const auto inSpace = [&](double t, int k) {
        const std::array<Jet, 3> xyz = crossing.point(t);
        return gp_Vec(xyz[0].derivative(k), xyz[1].derivative(k), xyz[2].derivative(k));
    };
    const auto inParameters = [&](double t, int k) {
        Jet u, v;
        crossing.parameters(t, u, v);
        return gp_Vec(u.derivative(k), v.derivative(k), 0);
    };
    const TurnedCircle& turned = crossing.turned;
    const double size = turned.centre.Modulus() + std::abs(turned.radius) + std::abs(turned.height) + turned.r;
    const double parameterSize = 2 * M_PI + std::abs(first) + std::abs(last);
    const double error = std::max(kFitError * turned.r, kRounding * size);
    const double parameterError = std::max(error / (std::abs(turned.radius) + turned.r), kRounding * parameterSize);
    const int startSpans = std::max(1, static_cast<int>(std::ceil((last - first) / (2 * M_PI) * 16)));
    std::vector<double> breaks;
    for (int span = 0; span < startSpans; ++span) breaks.push_back(first + (last - first) / startSpans * span);
    breaks.push_back(last);
    constexpr int kMostSpans = 2048;
    Handle(Geom_BSplineCurve) parameters;
    // Where the plane meets the face at a glancing angle, the crossing's point moves across the crossing by far more
    // than rounding for a rounding of the acos's argument, nearly along both the plane and the face, and no fit
    // comes that near it. There the fit is judged by what it must do: lie on the plane and on the face within the
    // error, with its curve in the face's parameters on the same points, through the span.
    // The gap to the face is measured from a circle in the plane through the axis: a leaning one's fit is judged
    // by how near it comes to the crossing alone.
    const auto onBoth = [&](double from, double to) {
        for (const double at : {0.25, 0.5, 0.75}) {
            const double t = from + (to - from) * at;
            const gp_Pnt inSpace = curve->Value(t), inFace = parameters->Value(t);
            if (turned.leaning || !(crossing.planeGap(inSpace) <= error && turned.gapTo(inSpace) <= error &&
                                    inSpace.Distance(turned.pointAt(inFace.X(), inFace.Y())) <= error))
                return false;
        }
        return true;
    };
    while (true) {
        curve = hermiteSpline(inSpace, breaks);
        parameters = hermiteSpline(inParameters, breaks);
        std::vector<double> finer{breaks.front()};
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            const double middle = (breaks[i] + breaks[i + 1]) / 2;
            const bool close =
                (curve->Value(middle).Distance(gp_Pnt(inSpace(middle, 0).XYZ())) <= error &&
                 parameters->Value(middle).Distance(gp_Pnt(inParameters(middle, 0).XYZ())) <= parameterError) ||
                onBoth(breaks[i], breaks[i + 1]);
            if (!close) finer.push_back(middle);
            finer.push_back(breaks[i + 1]);
        }
        if (finer.size() == breaks.size()) break;
        if (finer.size() > kMostSpans + 1 || !(finer[1] - finer[0] > 0)) return false;
        breaks = finer;
    }
    // Each span meets the next with the crossing's first three derivatives, so the curves are smooth to the third
    // derivative there: knots of a fourfold multiplicity say so, and the kernel then walks them as one piece.
    for (int i = curve->NbKnots() - 1; i >= 2; --i) {
        curve->RemoveKnot(i, 4, kRounding * size);
        parameters->RemoveKnot(i, 4, kRounding * parameterSize);
    }
    inFace = curveInParameters(*parameters);
    return true;
}

/// The edge between the planar face in the plane and the turned face, following their crossing to rounding; null
/// where it cannot be followed, or would leave the kernel's edge by more than that edge's tolerance or a
/// ten-thousandth of the turned circle's radius, whichever is more.
std::optional<TopoDS_Edge> exactCrossing(const TopoDS_Edge& edge, const TopoDS_Face& flat,
                                         const TopoDS_Face& turnedFace, const TurnedCircle& turned,
                                         const gp_Pln& plane) {
    TopLoc_Location location;
    const auto flatSurface = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(flat, location));
    if (flatSurface.IsNull()) return TopoDS_Edge();
    const gp_Pln flatPlane = flatSurface->Pln().Transformed(location.Transformation());
    // A cut of a ring torus by a plane along its axis or leaning from it is always traced: where it cannot be, the
    // kernel's fit is no answer, since it leaves a cap off the outer side parts in a hundred million light at any
    // lean. Other crossings it cannot trace are left as the kernel fitted them.
    const std::optional<AlongAxis> along =
        flatPlane.Axis().IsParallel(plane.Axis(), 1e-12) && flatPlane.Distance(plane.Location()) <= kPointTolerance
            ? alongAxis(turned, plane)
            : std::nullopt;
    const std::optional<TopoDS_Edge> untraced = along ? std::nullopt : std::optional<TopoDS_Edge>(TopoDS_Edge());
    PlaneCrossing crossing;
    double first = 0, last = 0;
    if (!(along && axialCrossingOfEdge(edge, turnedFace, turned, plane, *along, crossing, first, last))) {
        crossing = PlaneCrossing();
        if (!crossingOfEdge(edge, turnedFace, turned, plane, crossing, first, last)) return untraced;
    }
    Handle(Geom_BSplineCurve) curve;
    Handle(Geom2d_BSplineCurve) inFace;
    if (!fittedCrossing(crossing, first, last, curve, inFace)) return untraced;
    double from = 0, to = 0;
    const Handle(Geom_Curve) old = BRep_Tool::Curve(edge, from, to);
    if (old.IsNull()) return untraced;
    // Where the crossing turns sharply, near a torus's bore, the kernel's fit cuts the turn by more than its own
    // tolerance: 1.7e-5 at a tolerance of 1e-6 on a tube of 0.49 cut a thousandth of its radius from its bore, which
    // left the side 3.6e-9 of its volume light. The kernel's edge has followed the crossing in the face's parameters
    // all along already; in space it is taken for that crossing within a ten-thousandth of the circle's radius.
    // The projection finds only the feet of perpendiculars, which the old curve's ends need not be: a point at its end
    // was measured 1.6 off it, on a tube of radius 4 round 5000, and the slice was refused.
    const double tolerance = std::max({BRep_Tool::Tolerance(edge), Precision::Confusion(), 1e-4 * turned.r});
    for (int i = 0; i <= 16; ++i) {
        const gp_Pnt point = curve->Value(first + (last - first) * i / 16);
        GeomAPI_ProjectPointOnCurve onNew(point, old, from, to);
        const double off = std::min({onNew.NbPoints() == 0 ? INFINITY : onNew.LowerDistance(),
                                     point.Distance(old->Value(from)), point.Distance(old->Value(to))});
        if (!(off <= tolerance)) return untraced;
    }
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    if (start.IsNull() || end.IsNull()) return untraced;
    BRep_Builder builder;
    TopoDS_Edge made;
    builder.MakeEdge(made, curve, Precision::Confusion());
    builder.Add(made, start.Oriented(TopAbs_FORWARD));
    builder.Add(made, end.Oriented(TopAbs_REVERSED));
    builder.Range(made, first, last);
    builder.UpdateEdge(made, inFace, turnedFace, Precision::Confusion());
    builder.UpdateEdge(made, GeomAPI::To2d(curve, flatPlane), flat, Precision::Confusion());
    builder.Range(made, first, last);
    constexpr double kExact = 1e-9;
    if (!(curveOnFaceGap(made, turnedFace, 256) <= kExact && curveOnFaceGap(made, flat, 256) <= kExact))
        return untraced;
    return made;
}

/// Whether the edge, left as the kernel fitted it, strays from the crossing of the plane with the turned face by more
/// than a ten-millionth of the circle's radius, off either of them, where the plane lies within a hundredth of a
/// radian of square to the face's axis. A plane a thousandth of a radian off square to a torus's axis that passes
/// across the whole height of a thin tube crosses it in a curve that turns back in both of the face's parameters, and
/// the kernel's fit of it strayed 8.4e-6 of the radius from the face: the side came out 1.7e-8 of itself light, with
/// success. At other tilts such fits stray by parts in ten million of the radius and keep the sides to 1e-8.
bool strayedCrossing(const TopoDS_Edge& edge, const TurnedCircle& turned, const gp_Pln& plane) {
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    constexpr double kNearlySquare = 1e-2;
    if (n.Crossed(turned.axis).Modulus() > kNearlySquare) return false;
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
    if (curve.IsNull()) return true;
    const double allowed = 1e-7 * turned.r;
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
        const gp_Pnt point = curve->Value(from + (to - from) * i / kSamples);
        if (!(plane.Distance(point) <= allowed && turned.gapTo(point) <= allowed)) return true;
    }
    return false;
}

/// Where the edge's curve passes through the point, found from the end `atStart` names; the kernel's edges that meet
/// a crossing end where its fit crossed them, and are moved to the crossing's own end. Empty where the curve misses
/// the point by more than rounding of their size.
std::optional<double> parameterThrough(const TopoDS_Edge& edge, bool atStart, const gp_Pnt& point) {
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
    if (curve.IsNull()) return std::nullopt;
    const double reach = (to - from) / 4;
    // A periodic curve runs on past its own first and last parameters.
    const bool periodic = curve->IsPeriodic();
    const double low = std::max(periodic ? -INFINITY : curve->FirstParameter(), (atStart ? from : to) - reach);
    const double high = std::min(periodic ? INFINITY : curve->LastParameter(), (atStart ? from : to) + reach);
    GeomAPI_ProjectPointOnCurve onCurve(point, curve, low, high);
    if (onCurve.NbPoints() == 0) return std::nullopt;
    const double size = point.XYZ().Modulus() + curve->Value(from).Distance(curve->Value(to)) + reach;
    if (onCurve.LowerDistance() > 1e4 * kRounding * size) return std::nullopt;
    return onCurve.LowerDistanceParameter();
}

/// A ball's face and a plane's crossing with it: the circle about the foot of the ball's centre on the plane, of
/// radius sqrt(r^2 - d^2), and the edge's end angles on it.
struct BallCrossing {
    gp_Sphere ball;
    gp_Circ circle;
    double first = 0, last = 0;
};

/// The ball's parameters (u, v) of the circle's point at angle t, u on the whole turn nearest `nearU`.
void ballParameters(const BallCrossing& crossing, double t, double nearU, Jet& u, Jet& v) {
    const gp_Ax3& frame = crossing.ball.Position();
    const gp_XYZ x = frame.XDirection().XYZ(), y = frame.YDirection().XYZ(), axis = frame.Direction().XYZ();
    const gp_XYZ offset = crossing.circle.Location().XYZ() - frame.Location().XYZ();
    const gp_XYZ along = crossing.circle.XAxis().Direction().XYZ(), across = crossing.circle.YAxis().Direction().XYZ();
    const double radius = crossing.circle.Radius();
    Jet s, c;
    sinCos(Jet::variable(t, 1), s, c);
    const auto coordinate = [&](const gp_XYZ& direction) {
        return Jet::constant(offset.Dot(direction)) + radius * (along.Dot(direction) * c + across.Dot(direction) * s);
    };
    const Jet px = coordinate(x), py = coordinate(y), pz = coordinate(axis);
    u = arcTangent(py, px);
    u.c[0] += 2 * M_PI * std::round((nearU - u.c[0]) / (2 * M_PI));
    v = arcTangent(pz, squareRoot(px * px + py * py));
}

/// The angle on the circle nearest the point, on the whole turn nearest `near`.
double angleOn(const gp_Circ& circle, const gp_Pnt& point, double near) {
    const gp_XYZ offset = point.XYZ() - circle.Location().XYZ();
    const double angle =
        std::atan2(offset.Dot(circle.YAxis().Direction().XYZ()), offset.Dot(circle.XAxis().Direction().XYZ()));
    return angle + 2 * M_PI * std::round((near - angle) / (2 * M_PI));
}

/// The u of the seam of the ball's face through the vertex, nearest `nearU`; none where no seam runs through it.
std::optional<double> seamThrough(const TopoDS_Vertex& vertex, const TopoDS_Face& ballFace, double nearU) {
    for (TopExp_Explorer edges(ballFace, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(edges.Current());
        if (!BRep_Tool::IsClosed(edge, ballFace) || BRep_Tool::Degenerated(edge)) continue;
        TopoDS_Vertex start, end;
        TopExp::Vertices(edge, start, end);
        if (!start.IsSame(vertex) && !end.IsSame(vertex)) continue;
        double from = 0, to = 0;
        const Handle(Geom2d_Curve) onBall = BRep_Tool::CurveOnSurface(edge, ballFace, from, to);
        if (onBall.IsNull()) continue;
        const double seam = onBall->Value((from + to) / 2).X();
        if (std::abs(onBall->Value(from).X() - seam) > 1e-12 || std::abs(onBall->Value(to).X() - seam) > 1e-12)
            continue;
        return seam + 2 * M_PI * std::round((nearU - seam) / (2 * M_PI));
    }
    return std::nullopt;
}

/// What became of an edge's crossing with a ball.
enum class BallEnds { none, found, lost };

/// The edge's crossing rebuilt as the exact circle in the flat face's plane, running the old circle's way, with its
/// ends at the old ends' angles, or where a seam of the ball's face runs through an end, exactly on that seam. None
/// where the edge is no circle, or the plane misses the ball; lost where an end cannot be put on its seam, as a
/// hair from a pole, where u turns fast.
BallEnds ballCrossingOfEdge(const TopoDS_Edge& edge, const gp_Pln& flatPlane, const TopoDS_Face& ballFace,
                            const gp_Sphere& ball, BallCrossing& crossing) {
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = untrimmedCurve(edge, from, to);
    const auto old = Handle(Geom_Circle)::DownCast(curve);
    if (old.IsNull() || !(to > from)) return BallEnds::none;
    const gp_Dir normal = flatPlane.Axis().Direction();
    const gp_XYZ centre = ball.Location().XYZ();
    const double d = normal.XYZ().Dot(centre - flatPlane.Location().XYZ());
    const double r = ball.Radius();
    if (!(std::abs(d) < r)) return BallEnds::none;
    const gp_Pnt foot(centre - normal.XYZ() * d);
    // The old circle's own x axis laid into the plane keeps its angles, and its axis's side keeps its way round.
    const gp_Dir oldAxis = old->Circ().Axis().Direction();
    const gp_XYZ oldX = old->Circ().XAxis().Direction().XYZ();
    const gp_XYZ x = oldX - normal.XYZ() * oldX.Dot(normal.XYZ());
    if (x.Modulus() < 0.5) return BallEnds::none;
    const gp_Dir axis = oldAxis.Dot(normal) >= 0 ? normal : normal.Reversed();
    crossing.ball = ball;
    crossing.circle = gp_Circ(gp_Ax2(foot, axis, gp_Dir(x)), std::sqrt((r - d) * (r + d)));
    crossing.first = angleOn(crossing.circle, old->Value(from), from);
    crossing.last =
        crossing.first + (to - from) +
        std::remainder(angleOn(crossing.circle, old->Value(to), to) - crossing.first - (to - from), 2 * M_PI);
    if (!(crossing.last > crossing.first)) return BallEnds::lost;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    double fromOnBall = 0, toOnBall = 0;
    const Handle(Geom2d_Curve) onBall = BRep_Tool::CurveOnSurface(edge, ballFace, fromOnBall, toOnBall);
    if (onBall.IsNull()) return BallEnds::none;
    // Where a seam runs through an end, the end is moved along the circle onto the seam's u, by Newton's steps.
    for (const auto& [vertex, angle, nearU] : {std::tuple{start, &crossing.first, onBall->Value(fromOnBall).X()},
                                               std::tuple{end, &crossing.last, onBall->Value(toOnBall).X()}}) {
        if (vertex.IsNull()) return BallEnds::none;
        const std::optional<double> seam = seamThrough(vertex, ballFace, nearU);
        // At a pole every u is the seam's, and the circle ends there as it is.
        const double offAxis = gp_Lin(ball.Position().Axis()).Distance(ElCLib::Value(*angle, crossing.circle));
        if (!seam || offAxis <= std::max(BRep_Tool::Tolerance(vertex), Precision::Confusion())) continue;
        // The kernel's end lies within its tolerance of the exact one: a step that goes far is lost.
        const double from = *angle;
        bool met = false;
        for (int step = 0; step < 8 && !met; ++step) {
            Jet u, v;
            ballParameters(crossing, *angle, *seam, u, v);
            if (!(std::abs(u.c[1]) > 0)) return BallEnds::lost;
            const double change = (u.c[0] - *seam) / u.c[1];
            *angle -= change;
            met = std::abs(change) <= kRounding * (std::abs(*angle) + 1);
        }
        if (!met || !(std::abs(*angle - from) <= 1e-3)) return BallEnds::lost;
    }
    return crossing.last > crossing.first && crossing.last - crossing.first <= 2 * M_PI + 1e-3 ? BallEnds::found
                                                                                               : BallEnds::lost;
}

/// The crossing's curve in the ball's parameters, within rounding of the circle's own parameters there, following the
/// whole turns of `near` (the kernel's curve in the face at the same angle); false where 2048 spans do not do, as
/// near a pole, where u turns fast.
bool fittedBallCrossing(const BallCrossing& crossing, const std::function<double(double)>& nearU,
                        Handle(Geom2d_BSplineCurve) & inFace) {
    const auto inParameters = [&](double t, int k) {
        Jet u, v;
        ballParameters(crossing, t, nearU(t), u, v);
        return gp_Vec(u.derivative(k), v.derivative(k), 0);
    };
    const double first = crossing.first, last = crossing.last;
    const double parameterError = std::max(kFitError, kRounding * (2 * M_PI + std::abs(first) + std::abs(last)));
    const int startSpans = std::max(1, static_cast<int>(std::ceil((last - first) / (2 * M_PI) * 16)));
    std::vector<double> breaks;
    for (int span = 0; span < startSpans; ++span) breaks.push_back(first + (last - first) / startSpans * span);
    breaks.push_back(last);
    // Near a pole u turns by half a turn over a short stretch of the circle, and a span is halved there at each
    // step: no span is halved below a part in 2^24 of the crossing, which bounds the steps as well as the spans.
    constexpr int kMostSpans = 2048;
    const double shortest = std::ldexp(last - first, -24);
    Handle(Geom_BSplineCurve) parameters;
    while (true) {
        parameters = hermiteSpline(inParameters, breaks);
        std::vector<double> finer{breaks.front()};
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            const double middle = (breaks[i] + breaks[i + 1]) / 2;
            if (parameters->Value(middle).Distance(gp_Pnt(inParameters(middle, 0).XYZ())) > parameterError) {
                if (!(breaks[i + 1] - breaks[i] > shortest)) return false;
                finer.push_back(middle);
            }
            finer.push_back(breaks[i + 1]);
        }
        if (finer.size() == breaks.size()) break;
        if (finer.size() > kMostSpans + 1) return false;
        breaks = finer;
    }
    for (int i = parameters->NbKnots() - 1; i >= 2; --i)
        parameters->RemoveKnot(i, 4, kRounding * (2 * M_PI + std::abs(first) + std::abs(last)));
    inFace = curveInParameters(*parameters);
    return true;
}

/// Whether the edge, as the kernel made it, lies off the crossing: its circle off the exact one by more than rounding
/// of `size`, or its curve in the ball's face off the circle's own parameters by more than rounding of a turn, u
/// weighed by how far the point stands off the axis, since at a pole it does not matter. The
/// kernel takes a plane within its tolerance of square to the ball's axis for a square one, and its circle then
/// parts from the plane; nearer square still, it follows the circle with a line of latitude in the face; at any other
/// tilt, with a fit to a part in ten million of the radius: the halves of a ball of radius 1 halved by a plane tilted
/// 1e-7 came out 1.2e-7 apart.
bool offBallCrossing(const TopoDS_Edge& edge, const TopoDS_Face& ballFace, const BallCrossing& crossing,
                     const std::function<double(double)>& nearU, double size) {
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
    double fromOnBall = 0, toOnBall = 0;
    const Handle(Geom2d_Curve) onBall = BRep_Tool::CurveOnSurface(edge, ballFace, fromOnBall, toOnBall);
    if (curve.IsNull() || onBall.IsNull()) return false;
    constexpr int kSamples = 16;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = crossing.first + (crossing.last - crossing.first) * i / kSamples;
        const gp_Pnt2d uv = onBall->Value(fromOnBall + (toOnBall - fromOnBall) * i / kSamples);
        Jet u, v;
        ballParameters(crossing, t, nearU(t), u, v);
        if (curve->Value(from + (to - from) * i / kSamples).Distance(ElCLib::Value(t, crossing.circle)) >
                1e2 * kRounding * size ||
            std::hypot((uv.X() - u.c[0]) * std::cos(v.c[0]), uv.Y() - v.c[0]) > 1e2 * kRounding * 2 * M_PI)
            return true;
    }
    return false;
}

/// The edge between the flat face and the ball's face rebuilt as the exact circle of their crossing, with its curve
/// in the ball's face fitted to rounding; a null edge where the kernel's edge is exact already or lies on no cut of
/// the ball by the plane, none where it lies off the crossing and cannot be rebuilt: where it is no circle of the
/// crossing within its tolerance, or the fit fails, as by a plane through a hair from the ball's poles.
std::optional<TopoDS_Edge> exactBallCrossing(const TopoDS_Edge& edge, const TopoDS_Face& flat,
                                             const TopoDS_Face& ballFace, const gp_Pln& plane) {
    const BRepAdaptor_Surface ballSurface(ballFace, Standard_False), flatSurface(flat, Standard_False);
    if (ballSurface.GetType() != GeomAbs_Sphere || flatSurface.GetType() != GeomAbs_Plane) return TopoDS_Edge();
    const gp_Sphere ball = ballSurface.Sphere();
    const gp_Pln flatPlane = flatSurface.Plane();
    // The face's points are worked out where its surface lies and then moved by its placement: they round to the
    // size of that motion as well as to the ball's own.
    TopLoc_Location placement;
    BRep_Tool::Surface(ballFace, placement);
    const double size = ball.Location().XYZ().Modulus() + ball.Radius() + plane.Location().XYZ().Modulus() +
                        placement.Transformation().TranslationPart().Modulus();
    // Only the cut's own face: its plane is the cutting plane to rounding, of the size that the body had before it
    // was moved to the cut as well.
    if (flatPlane.Axis().Direction().XYZ().Crossed(plane.Axis().Direction().XYZ()).Modulus() > 1e-12 ||
        flatPlane.Distance(plane.Location()) > 1e4 * kRounding * (size + 1))
        return TopoDS_Edge();
    BallCrossing crossing;
    const BallEnds ends = ballCrossingOfEdge(edge, flatPlane, ballFace, ball, crossing);
    if (ends == BallEnds::none) return TopoDS_Edge();
    if (ends == BallEnds::lost) return std::nullopt;
    double fromOnBall = 0, toOnBall = 0;
    const Handle(Geom2d_Curve) onBall = BRep_Tool::CurveOnSurface(edge, ballFace, fromOnBall, toOnBall);
    const auto nearU = [&](double t) {
        const double along = (t - crossing.first) / (crossing.last - crossing.first);
        return onBall->Value(fromOnBall + (toOnBall - fromOnBall) * along).X();
    };
    if (!offBallCrossing(edge, ballFace, crossing, nearU, size)) return TopoDS_Edge();
    double from = 0, to = 0;
    const Handle(Geom_Curve) old = BRep_Tool::Curve(edge, from, to);
    const double tolerance = std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
    for (int i = 0; i <= 16; ++i) {
        const gp_Pnt point = ElCLib::Value(crossing.first + (crossing.last - crossing.first) * i / 16, crossing.circle);
        GeomAPI_ProjectPointOnCurve onOld(point, old, from, to);
        if (onOld.NbPoints() == 0 || onOld.LowerDistance() > tolerance) return std::nullopt;
    }
    Handle(Geom2d_BSplineCurve) inFace;
    if (!fittedBallCrossing(crossing, nearU, inFace)) return std::nullopt;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    const Handle(Geom_Circle) circle = new Geom_Circle(crossing.circle);
    BRep_Builder builder;
    TopoDS_Edge made;
    builder.MakeEdge(made, circle, Precision::Confusion());
    builder.Add(made, start.Oriented(TopAbs_FORWARD));
    builder.Add(made, end.Oriented(TopAbs_REVERSED));
    builder.Range(made, crossing.first, crossing.last);
    builder.UpdateEdge(made, inFace, ballFace, Precision::Confusion());
    builder.UpdateEdge(made, GeomAPI::To2d(circle, flatPlane), flat, Precision::Confusion());
    builder.Range(made, crossing.first, crossing.last);
    const double gap = std::max(curveOnFaceGap(made, ballFace, 256), curveOnFaceGap(made, flat, 256));
    if (!(gap <= 1e3 * kRounding * (size + 1))) return std::nullopt;
    // A fit to a part in 1e12 of a large ball's radius, or rounding far out, can stand off by more than the
    // kernel's least tolerance: the edge and its ends then carry what it stands off.
    if (2 * gap > Precision::Confusion()) {
        builder.UpdateEdge(made, 2 * gap);
        for (const TopoDS_Vertex& vertex : {start, end}) {
            if (BRep_Tool::Tolerance(vertex) < 2 * gap) builder.UpdateVertex(vertex, 2 * gap);
        }
    }
    return made;
}

}  // namespace

void meetExactEnds(const TopoDS_Shape& side, const std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>>& replacements) {
    TopTools_IndexedDataMapOfShapeListOfShape edgesOfVertices;
    TopExp::MapShapesAndAncestors(side, TopAbs_VERTEX, TopAbs_EDGE, edgesOfVertices);
    const auto replacedEdge = [&](const TopoDS_Shape& edge) {
        return std::any_of(replacements.begin(), replacements.end(),
                           [&](const auto& replacement) { return replacement.first.IsSame(edge); });
    };
    std::vector<std::pair<TopoDS_Vertex, gp_Pnt>> ends;
    std::vector<TopoDS_Vertex> split;
    for (const auto& [old, made] : replacements) {
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(made, first, last);
        TopoDS_Vertex start, end;
        TopExp::Vertices(made, start, end);
        for (const auto& [vertex, point] :
             {std::pair{start, curve->Value(first)}, std::pair{end, curve->Value(last)}}) {
            const auto known = std::find_if(ends.begin(), ends.end(),
                                            [&target = vertex](const auto& e) { return e.first.IsSame(target); });
            if (known == ends.end())
                ends.emplace_back(vertex, point);
            else if (known->second.Distance(point) > kRounding * (point.XYZ().Modulus() + 1))
                split.push_back(vertex);
        }
    }
    BRep_Builder builder;
    for (const auto& [vertex, point] : ends) {
        const auto widen = [&, vertex = vertex, point = point] {
            const double gap = BRep_Tool::Pnt(vertex).Distance(point);
            if (gap > BRep_Tool::Tolerance(vertex)) builder.UpdateVertex(vertex, gap);
        };
        if (std::any_of(split.begin(), split.end(),
                        [&target = vertex](const TopoDS_Vertex& v) { return v.IsSame(target); }) ||
            !edgesOfVertices.Contains(vertex)) {
            widen();
            continue;
        }
        struct Trim {
            TopoDS_Edge edge;
            double first, last;
        };
        std::vector<Trim> trims;
        bool through = true;
        for (const TopoDS_Shape& shape : edgesOfVertices.FindFromKey(vertex)) {
            const TopoDS_Edge edge = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
            if (replacedEdge(edge) || BRep_Tool::Degenerated(edge) ||
                std::any_of(trims.begin(), trims.end(), [&](const Trim& t) { return t.edge.IsSame(edge); }))
                continue;
            TopoDS_Vertex start, end;
            TopExp::Vertices(edge, start, end);
            Trim trim{edge, 0, 0};
            BRep_Tool::Range(edge, trim.first, trim.last);
            for (const bool atStart : {true, false}) {
                if (!(atStart ? start : end).IsSame(vertex)) continue;
                const std::optional<double> parameter = parameterThrough(edge, atStart, point);
                through = through && parameter.has_value();
                if (parameter) (atStart ? trim.first : trim.last) = *parameter;
            }
            through = through && trim.last > trim.first;
            trims.push_back(trim);
        }
        if (!through) {
            widen();
            continue;
        }
        builder.UpdateVertex(vertex, point, BRep_Tool::Tolerance(vertex));
        for (const Trim& trim : trims) builder.Range(trim.edge, trim.first, trim.last);
    }
}

bool circleOffPlane(const TopoDS_Edge& edge, const gp_Pln& plane) {
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = untrimmedCurve(edge, from, to);
    const auto circle = Handle(Geom_Circle)::DownCast(curve);
    if (circle.IsNull()) return false;
    const gp_Circ c = circle->Circ();
    const gp_XYZ n = plane.Axis().Direction().XYZ();
    const double tilt = n.Crossed(c.Axis().Direction().XYZ()).Modulus();
    const double off = std::abs(n.Dot(c.Location().XYZ() - plane.Location().XYZ())) + c.Radius() * tilt;
    const double size = c.Location().XYZ().Modulus() + plane.Location().XYZ().Modulus() + c.Radius();
    return off > kRounding * size && off <= std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
}

std::optional<double> turnedFaceCone(const TopoDS_Face& face, const gp_Pnt& apex) {
    TurnedCircle turned;
    if (!turnedCircle(face, turned)) return std::nullopt;
    // With P = centre + rho(v) e(u) + z(v) axis, e(u) = cos u x + sin u y, the cone's integrand (P - apex) . (Pu x Pv)
    // is A(v) + B(v) cos u + C(v) sin u: its integral over the face is that of A u + B sin u - C cos u along the
    // boundary in dv, by Green's theorem.
    const double hand = turned.x.Crossed(turned.y).Dot(turned.axis) > 0 ? 1 : -1;
    const gp_XYZ q = turned.centre - apex.XYZ();
    const double qx = q.Dot(turned.x), qy = q.Dot(turned.y), qa = q.Dot(turned.axis);
    const auto along = [&](double u, double v) {
        const double c = std::cos(v), s = std::sin(v);
        const double rho = turned.radius + turned.r * (turned.cx * c + turned.dx * s);
        const double z = turned.height + turned.r * (turned.ca * c + turned.da * s);
        const double rhoRate = turned.r * (turned.dx * c - turned.cx * s);
        const double zRate = turned.r * (turned.da * c - turned.ca * s);
        const double a = rho * rho * zRate - z * rho * rhoRate - rho * rhoRate * qa;
        const double size =
            (std::abs(rho * rho * zRate) + std::abs(z * rho * rhoRate) + std::abs(rho * rhoRate * qa)) * std::abs(u) +
            std::abs(rho * zRate) * (std::abs(qx) + std::abs(qy));
        return std::array<double, 2>{hand * (a * u + rho * zRate * (qx * std::sin(u) - qy * std::cos(u))), size};
    };
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    double sum = 0;
    for (TopExp_Explorer edges(forward, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) trace = BRep_Tool::CurveOnSurface(edge, forward, first, last);
        if (trace.IsNull() || !(last > first)) return std::nullopt;
        const auto integrand = [&](double t) {
            gp_Pnt2d uv;
            gp_Vec2d rate;
            trace->D1(t, uv, rate);
            const std::array<double, 2> value = along(uv.X(), uv.Y());
            return std::array<double, 2>{value[0] * rate.Y(), value[1] * std::abs(rate.Y())};
        };
        // Gauss's rule of 16 points on each span between the curve's knots, with the integral of the size of the
        // integrand's terms beside it, which bounds its rounding; halved until the halves bear it out.
        const auto gauss = [&](double from, double to) {
            static const double nodes[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                            0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                            0.9445750230732326, 0.9894009349916499};
            static const double weights[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                              0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                              0.0622535239386479, 0.0271524594117541};
            const double middle = (from + to) / 2, half = (to - from) / 2;
            std::array<double, 2> total{0, 0};
            for (int i = 0; i < 8; ++i) {
                for (const double at : {middle - half * nodes[i], middle + half * nodes[i]}) {
                    const std::array<double, 2> value = integrand(at);
                    total[0] += weights[i] * value[0] * half, total[1] += weights[i] * value[1] * half;
                }
            }
            return total;
        };
        std::vector<double> breaks{first};
        if (const auto spline = Handle(Geom2d_BSplineCurve)::DownCast(trace)) {
            for (int k = 1; k <= spline->NbKnots(); ++k) {
                if (spline->Knot(k) > first && spline->Knot(k) < last) breaks.push_back(spline->Knot(k));
            }
        }
        breaks.push_back(last);
        struct Span {
            double from, to;
            std::array<double, 2> figure;
        };
        std::vector<Span> spans;
        for (size_t k = 0; k + 1 < breaks.size(); ++k)
            spans.push_back({breaks[k], breaks[k + 1], gauss(breaks[k], breaks[k + 1])});
        double part = 0;
        for (int steps = 0; !spans.empty();) {
            const Span span = spans.back();
            spans.pop_back();
            const double middle = (span.from + span.to) / 2;
            const std::array<double, 2> left = gauss(span.from, middle), right = gauss(middle, span.to);
            if (std::abs(left[0] + right[0] - span.figure[0]) <= 1e-13 * span.figure[1]) {
                part += left[0] + right[0];
                continue;
            }
            if (++steps > 4096 || !(middle > span.from && span.to > middle)) return std::nullopt;
            spans.push_back({span.from, middle, left});
            spans.push_back({middle, span.to, right});
        }
        sum += edge.Orientation() == TopAbs_REVERSED ? -part : part;
    }
    return (face.Orientation() == TopAbs_REVERSED ? -sum : sum) / 3;
}

std::optional<gp_Pnt2d> turnedFaceFarthest(const TopoDS_Face& face, const gp_Dir& direction) {
    TurnedCircle turned;
    if (!turnedCircle(face, turned) || !(turned.radius > turned.r)) return std::nullopt;
    // Along n = across e(phi) + na axis the point at (u, v) lies across rho(v) cos(u - phi) + na z(v) on: most at
    // u = phi, where rho and z leave r times (across cx + na ca) cos v + (across dx + na da) sin v.
    const gp_XYZ n = direction.XYZ();
    const double nx = n.Dot(turned.x), ny = n.Dot(turned.y), na = n.Dot(turned.axis);
    const double across = std::hypot(nx, ny);
    return gp_Pnt2d(std::atan2(ny, nx),
                    std::atan2(across * turned.dx + na * turned.da, across * turned.cx + na * turned.ca));
}

namespace {

/// How near, as a share of the radius, a pole may lie to the plane, and how near square to the ball's axis the plane
/// may lie, for a whole ball to be cut about the plane's normal. A pole within the kernel's tolerance of the plane is
/// taken to lie on it: a ball of radius 0.0017 halved 1.7e-7 from its poles was cut as through both, and its side
/// came out 5.3e-9 of itself heavy; nearer square than its tolerance, the kernel's circle parts from the plane.
constexpr double kPoleReach = 1e-3;
constexpr double kSquareReach = 1e-3;

/// The ball that a shell of one face on a sphere, bounded by the sphere's seam and poles alone, is; whether its
/// face's normal points out of it in `outward`.
std::optional<gp_Sphere> wholeBall(const TopoDS_Shape& shell, bool& outward) {
    TopoDS_Iterator faces(shell);
    if (!faces.More() || faces.Value().ShapeType() != TopAbs_FACE) return std::nullopt;
    TopExp_Explorer all(shell, TopAbs_FACE);
    const TopoDS_Face face = TopoDS::Face(all.Current());
    all.Next();
    if (all.More()) return std::nullopt;
    const BRepAdaptor_Surface surface(face, Standard_False);
    if (surface.GetType() != GeomAbs_Sphere) return std::nullopt;
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        if (!BRep_Tool::Degenerated(edge) && !BRep_Tool::IsClosed(edge, face)) return std::nullopt;
    }
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    if (!(u1 - u0 >= 2 * M_PI - 1e-12 && v0 <= -M_PI / 2 + 1e-12 && v1 >= M_PI / 2 - 1e-12)) return std::nullopt;
    const gp_Sphere ball = surface.Sphere();
    outward = ball.Position().Direct() == (face.Orientation() == TopAbs_FORWARD);
    return ball;
}

/// Whether the plane passes near a pole of the ball or lies nearly square to its axis.
bool cutNearPole(const gp_Sphere& ball, const gp_Pln& plane) {
    const gp_XYZ normal = plane.Axis().Direction().XYZ(), axis = ball.Position().Direction().XYZ();
    const double r = ball.Radius();
    const double d = normal.Dot(ball.Location().XYZ() - plane.Location().XYZ()), lean = normal.Dot(axis);
    return std::min(std::abs(d + r * lean), std::abs(d - r * lean)) <= kPoleReach * r ||
           normal.Crossed(axis).Modulus() <= kSquareReach;
}

}  // namespace

TopoDS_Shape withBallsSquareTo(const TopoDS_Shape& body, const gp_Pln& plane) {
    if (body.IsNull()) return body;
    std::vector<TopoDS_Shape> solids;
    if (body.ShapeType() == TopAbs_SOLID) {
        solids.push_back(body);
    } else if (body.ShapeType() == TopAbs_COMPOUND) {
        // The iterator hands on each solid with the compound's placement already on it.
        for (TopoDS_Iterator it(body); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_SOLID) return body;
            solids.push_back(it.Value());
        }
    } else {
        return body;
    }
    BRep_Builder builder;
    bool turned = false;
    std::vector<TopoDS_Shape> made;
    for (const TopoDS_Shape& solid : solids) {
        TopoDS_Solid rebuilt;
        builder.MakeSolid(rebuilt);
        bool changed = false;
        for (TopExp_Explorer shells(solid, TopAbs_SHELL); shells.More(); shells.Next()) {
            const TopoDS_Shape& shell = shells.Current();
            bool outward = true;
            const std::optional<gp_Sphere> ball = wholeBall(shell, outward);
            if (!ball || !cutNearPole(*ball, plane)) {
                builder.Add(rebuilt, shell);
                continue;
            }
            const gp_Sphere square(gp_Ax3(ball->Location(), plane.Axis().Direction()), ball->Radius());
            TopoDS_Face face = BRepBuilderAPI_MakeFace(square).Face();
            if (!outward) face.Reverse();
            TopoDS_Shell ballShell;
            builder.MakeShell(ballShell);
            builder.Add(ballShell, face);
            ballShell.Closed(Standard_True);
            builder.Add(rebuilt, ballShell);
            changed = true;
        }
        made.push_back(changed ? TopoDS_Shape(rebuilt) : solid);
        turned = turned || changed;
    }
    if (!turned) return body;
    if (body.ShapeType() == TopAbs_SOLID) return made.front();
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& solid : made) builder.Add(compound, solid);
    return compound;
}

TopoDS_Shape withExactTurnedCuts(const TopoDS_Shape& side, const gp_Pln& plane) {
    if (side.IsNull()) return side;
    bool lost = false;
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
    TopExp::MapShapesAndAncestors(side, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>> replacements;
    for (int i = 1; i <= facesOfEdges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesOfEdges.FindKey(i).Oriented(TopAbs_FORWARD));
        double from = 0, to = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, from, to);
        if (curve.IsNull()) continue;
        const bool fitted = curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || circleOffPlane(edge, plane);
        std::vector<TopoDS_Face> faces;
        for (const TopoDS_Shape& face : facesOfEdges(i)) {
            if (std::none_of(faces.begin(), faces.end(), [&](const TopoDS_Face& known) { return known.IsSame(face); }))
                faces.push_back(TopoDS::Face(face.Oriented(TopAbs_FORWARD)));
        }
        if (faces.size() != 2) continue;
        for (int flatAt = 0; flatAt < 2; ++flatAt) {
            const TopoDS_Face& flat = faces[flatAt];
            const TopoDS_Face& turnedFace = faces[1 - flatAt];
            if (BRepAdaptor_Surface(flat, Standard_False).GetType() != GeomAbs_Plane) continue;
            TurnedCircle turned;
            std::optional<TopoDS_Edge> exact = TopoDS_Edge();
            if (BRepAdaptor_Surface(turnedFace, Standard_False).GetType() == GeomAbs_Sphere)
                exact = exactBallCrossing(edge, flat, turnedFace, plane);
            else if (fitted && turnedCircle(turnedFace, turned, true)) {
                exact = exactCrossing(edge, flat, turnedFace, turned, plane);
                if (exact && exact->IsNull() && strayedCrossing(edge, turned, plane)) exact.reset();
            }
            lost = lost || !exact;
            if (!exact || exact->IsNull()) continue;
            reshape->Replace(edge, *exact);
            replacements.emplace_back(edge, *exact);
            break;
        }
    }
    if (lost) return TopoDS_Shape();
    if (replacements.empty()) return side;
    meetExactEnds(side, replacements);
    return reshape->Apply(side);
}

namespace {

/// Where the plane crosses the circle nearest the point, on the circle's own parameter; none where it misses it.
std::optional<gp_Pnt> crossingOnCircle(const gp_Circ& circle, const gp_Pln& plane, const gp_Pnt& near) {
    const gp_XYZ normal = plane.Axis().Direction().XYZ();
    const double a = circle.Radius() * normal.Dot(circle.XAxis().Direction().XYZ());
    const double b = circle.Radius() * normal.Dot(circle.YAxis().Direction().XYZ());
    const double k = normal.Dot(circle.Location().XYZ() - plane.Location().XYZ());
    const double size = std::hypot(a, b);
    if (!(size > 0) || !(std::abs(k) <= size)) return std::nullopt;
    const double phase = std::atan2(b, a), spread = std::acos(-k / size);
    const double at = ElCLib::Parameter(circle, near);
    double best = 0, nearest = INFINITY;
    for (const double angle : {phase + spread, phase - spread}) {
        const double apart = std::abs(std::remainder(angle - at, 2 * M_PI));
        if (apart < nearest) nearest = apart, best = angle;
    }
    return ElCLib::Value(best, circle);
}

/// The circle of an edge other than `edge` that ends at the vertex on the face; none where there is none.
std::optional<gp_Circ> circleAt(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge, const TopoDS_Face& face) {
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& other = TopoDS::Edge(edges.Current());
        if (other.IsSame(edge) || BRep_Tool::Degenerated(other)) continue;
        TopoDS_Vertex start, end;
        TopExp::Vertices(other, start, end);
        if (!start.IsSame(vertex) && !end.IsSame(vertex)) continue;
        double from = 0, to = 0;
        const Handle(Geom_Curve) curve = untrimmedCurve(other, from, to);
        if (const auto circle = Handle(Geom_Circle)::DownCast(curve)) return circle->Circ();
    }
    return std::nullopt;
}

/// What became of a line along a cylinder in a cut.
enum class Along { none, made, lost };

/// The edge between the cut's flat face and a cylinder, where the kernel laid a line along the cylinder in place of
/// the crossing of a plane within its tolerance of the axis's direction, rebuilt as the chord between the crossing's
/// own ends on the circles it meets: that crossing is an ellipse so long that the chord strays from it, and from
/// the cylinder, by no more than rounding. A line that lies in the plane already is rebuilt so too, since the kernel
/// can end the chords across the bar's ends a hair past the circles there as well: a bar of radius 0.105 cut 1e-7
/// off its axis came out 1e-7 of its side heavy. None where the edge is no such line, or where a line in the plane
/// cannot be rebuilt; lost where the crossing of a line off the plane cannot be found or its chord strays from the
/// cylinder.
Along chordAlongCylinder(const TopoDS_Edge& edge, const TopoDS_Face& flat, const TopoDS_Face& round,
                         const gp_Pln& plane, TopoDS_Edge& made) {
    double from = 0, to = 0;
    const Handle(Geom_Curve) curve = untrimmedCurve(edge, from, to);
    if (Handle(Geom_Line)::DownCast(curve).IsNull() || !(to > from)) return Along::none;
    const BRepAdaptor_Surface roundSurface(round, Standard_False), flatSurface(flat, Standard_False);
    if (roundSurface.GetType() != GeomAbs_Cylinder || flatSurface.GetType() != GeomAbs_Plane) return Along::none;
    const gp_Pln flatPlane = flatSurface.Plane();
    const gp_Pnt first = curve->Value(from), last = curve->Value(to);
    const double size = first.XYZ().Modulus() + last.XYZ().Modulus() + plane.Location().XYZ().Modulus() +
                        roundSurface.Cylinder().Radius();
    if (flatPlane.Axis().Direction().XYZ().Crossed(plane.Axis().Direction().XYZ()).Modulus() > 1e-12 ||
        flatPlane.Distance(plane.Location()) > 1e4 * kRounding * (size + 1))
        return Along::none;
    const double off = std::max(plane.Distance(first), plane.Distance(last));
    if (off > std::max(BRep_Tool::Tolerance(edge), Precision::Confusion())) return Along::none;
    const Along lost = off <= 1e2 * kRounding * size ? Along::none : Along::lost;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    if (start.IsNull() || end.IsNull()) return Along::none;
    std::array<gp_Pnt, 2> ends;
    for (int k = 0; k < 2; ++k) {
        const TopoDS_Vertex& vertex = k == 0 ? start : end;
        const std::optional<gp_Circ> circle = circleAt(vertex, edge, round);
        if (!circle) return Along::none;
        const std::optional<gp_Pnt> crossing = crossingOnCircle(*circle, plane, k == 0 ? first : last);
        if (!crossing || crossing->Distance(k == 0 ? first : last) >
                             std::max(BRep_Tool::Tolerance(vertex), BRep_Tool::Tolerance(edge)) + off)
            return lost;
        ends[k] = *crossing;
    }
    const double length = ends[0].Distance(ends[1]);
    if (!(length > 0)) return lost;
    const Handle(Geom_Line) chord = new Geom_Line(ends[0], gp_Dir(gp_Vec(ends[0], ends[1])));
    // The chord's curve in the cylinder runs straight between its ends' parameters, on the same turn as the old.
    double fromOnRound = 0, toOnRound = 0;
    const Handle(Geom2d_Curve) old = BRep_Tool::CurveOnSurface(edge, round, fromOnRound, toOnRound);
    if (old.IsNull()) return lost;
    const gp_Cylinder cylinder = roundSurface.Cylinder();
    TColgp_Array1OfPnt2d poles(1, 2);
    for (int k = 0; k < 2; ++k) {
        double u = 0, v = 0;
        ElSLib::Parameters(cylinder, ends[k], u, v);
        const double oldU = old->Value(k == 0 ? fromOnRound : toOnRound).X();
        poles(k + 1) = gp_Pnt2d(u + 2 * M_PI * std::round((oldU - u) / (2 * M_PI)), v);
    }
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0, knots(2) = length;
    TColStd_Array1OfInteger multiplicities(1, 2);
    multiplicities(1) = multiplicities(2) = 2;
    BRep_Builder builder;
    builder.MakeEdge(made, chord, Precision::Confusion());
    builder.Add(made, start.Oriented(TopAbs_FORWARD));
    builder.Add(made, end.Oriented(TopAbs_REVERSED));
    builder.Range(made, 0, length);
    builder.UpdateEdge(made, new Geom2d_BSplineCurve(poles, knots, multiplicities, 1), round, Precision::Confusion());
    builder.UpdateEdge(made, GeomAPI::To2d(chord, flatPlane), flat, Precision::Confusion());
    builder.Range(made, 0, length);
    const double gap = std::max(curveOnFaceGap(made, round, 64), curveOnFaceGap(made, flat, 64));
    return gap <= 1e3 * kRounding * (size + 1) ? Along::made : lost;
}

}  // namespace

namespace {

/// The chords of `withChordsAlongCylinders` put into the side in place, with what became of them.
Along putChords(const TopoDS_Shape& side, const gp_Pln& plane, TopoDS_Shape& made) {
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
    TopExp::MapShapesAndAncestors(side, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
    const Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>> replacements;
    for (int i = 1; i <= facesOfEdges.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesOfEdges.FindKey(i).Oriented(TopAbs_FORWARD));
        std::vector<TopoDS_Face> faces;
        for (const TopoDS_Shape& face : facesOfEdges(i)) {
            if (std::none_of(faces.begin(), faces.end(), [&](const TopoDS_Face& known) { return known.IsSame(face); }))
                faces.push_back(TopoDS::Face(face.Oriented(TopAbs_FORWARD)));
        }
        if (faces.size() != 2) continue;
        for (int flatAt = 0; flatAt < 2; ++flatAt) {
            TopoDS_Edge chord;
            const Along along = chordAlongCylinder(edge, faces[flatAt], faces[1 - flatAt], plane, chord);
            if (along == Along::lost) return Along::lost;
            if (along == Along::none) continue;
            reshape->Replace(edge, chord);
            replacements.emplace_back(edge, chord);
            break;
        }
    }
    if (replacements.empty()) return Along::none;
    meetExactEnds(side, replacements);
    made = reshape->Apply(side);
    return Along::made;
}

double volumeOf(const TopoDS_Shape& shape) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

}  // namespace

TopoDS_Shape withChordsAlongCylinders(const TopoDS_Shape& side, const gp_Pln& plane) {
    if (side.IsNull()) return side;
    // The chords are tried on a copy, since their ends move the edges that meet them in place: where the side so
    // mended does not hold about the volume the kernel's did, it is no answer.
    TopoDS_Shape unused;
    const TopoDS_Shape probe = BRepBuilderAPI_Copy(side, Standard_False).Shape();
    const Along found = putChords(probe, plane, unused);
    if (found == Along::none) return side;
    if (found == Along::lost) return TopoDS_Shape();
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(side, Standard_False).Shape();
    TopoDS_Shape made;
    if (putChords(copy, plane, made) != Along::made) return TopoDS_Shape();
    const double before = volumeOf(side), after = volumeOf(made);
    return after > 0 && std::abs(after - before) <= 1e-6 * std::abs(before) ? made : TopoDS_Shape();
}

}  // namespace modeler
