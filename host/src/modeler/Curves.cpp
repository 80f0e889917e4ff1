/*
 * Turns drawing curves into the kernel's segments, and the edges of kernel faces back into drawing
 * curves. Inwards, `curvePieces` breaks a curve into segments, which are joined into a path and,
 * for a profile, filled as a face. Lines, arcs and ellipses convert exactly, splines do so where
 * their data allows, and other curves are sampled. Outwards, the loops of a face are walked and
 * each edge becomes the simplest entity that fits it, so splines that are really arcs or lines are
 * recognised first.
 */
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "host/database/AcDbEntity.h"
#include "modeler/Shape.h"

#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCircle.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbEllipse.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"

namespace modeler {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Compares the exact class name, so a class derived from the named one does not match, unlike with
// `cast`.
bool isClass(const AcDbEntity* entity, const wchar_t* name) {
    return std::wstring(entity->isA()->name()) == name;
}

Segment arcSegment(const AcDbArc& arc) {
    AcGePoint3d start;
    arc.getStartPoint(start);
    // `fmod` keeps the sign of its first argument, so an arc across angle zero comes out negative
    // and gains a turn: from 6.0 to 0.5 gives -5.5, then about 0.78. Equal angles give a full
    // turn, not an empty arc.
    double sweep = std::fmod(arc.endAngle() - arc.startAngle(), kTwoPi);
    if (sweep <= 0) sweep += kTwoPi;
    Segment segment = Segment::arc(toPnt(arc.center()), gp_Dir(toVec(arc.normal())), toPnt(start), sweep);
    segment.radius = arc.radius();
    return segment;
}

// The major axis vector gives both the direction and the larger radius. `gp_Elips` throws when the
// ratio makes the minor radius larger than the major, so callers must be ready for an exception.
Segment ellipseSegment(const AcDbEllipse& ellipse) {
    const gp_Vec major = toVec(ellipse.majorAxis());
    const double majorRadius = major.Magnitude();
    const gp_Elips shape(gp_Ax2(toPnt(ellipse.center()), gp_Dir(toVec(ellipse.normal())), gp_Dir(major)), majorRadius,
                         majorRadius * ellipse.radiusRatio());
    double first = 0, last = kTwoPi;
    ellipse.getStartParam(first);
    ellipse.getEndParam(last);
    // An ellipse arc that passes parameter zero is unrolled so that the range rises: 5 to 1
    // becomes 5 to about 7.28.
    if (last <= first) last += kTwoPi;
    return Segment::curve(BRepBuilderAPI_MakeEdge(shape, first, last).Edge());
}

/// Any other curve, followed closely by a spline through points along it.
Acad::ErrorStatus sampledSegment(const AcDbCurve& curve, Segment& segment) {
    // The negated comparison also turns away a range that is not a number, as well as an empty or
    // falling one.
    double first = 0, last = 0;
    if (curve.getStartParam(first) != Acad::eOk || curve.getEndParam(last) != Acad::eOk || !(last > first))
        return Acad::eInvalidInput;
    // 96 equal steps in parameter, not in length, need 97 points; a range from 0 to 48 is sampled
    // every 0.5, both ends included.
    constexpr int kSamples = 96;
    TColgp_Array1OfPnt points(1, kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) {
        AcGePoint3d point;
        if (curve.getPointAtParam(first + (last - first) * i / kSamples, point) != Acad::eOk)
            return Acad::eInvalidInput;
        points.SetValue(i + 1, toPnt(point));
    }
    return guarded([&] {
        // The fit may choose a degree from 3 to 8, with continuous second derivatives and a
        // tolerance of 1e-7.
        GeomAPI_PointsToBSpline fit(points, 3, 8, GeomAbs_C2, 1e-7);
        if (!fit.IsDone()) return Acad::eInvalidInput;
        segment = Segment::curve(BRepBuilderAPI_MakeEdge(fit.Curve()).Edge());
        return Acad::eOk;
    });
}

/// Whether the spline runs straight from its start to its end: its control points lie on the chord, in order.
bool straight(const Geom_BSplineCurve& curve) {
    const gp_Pnt start = curve.StartPoint(), end = curve.EndPoint();
    const double length = start.Distance(end);
    // A closed or tiny curve has no chord to give a direction, and `gp_Dir` would throw on a zero
    // vector.
    if (length <= kPointTolerance) return false;
    const gp_Lin chord(start, gp_Dir(gp_Vec(start, end)));
    double reached = 0;
    for (int i = 1; i <= curve.NbPoles(); ++i) {
        const gp_Pnt pole = curve.Pole(i);
        const double along = gp_Vec(start, pole).Dot(gp_Vec(chord.Direction()));
        if (chord.Distance(pole) > kPointTolerance || along < reached - kPointTolerance) return false;
        // Keeps the furthest point reached, so small steps back within the tolerance cannot add
        // up. Poles at 0, 4, 2, 10 along the chord fail at 2, because 4 was already reached.
        reached = std::max(reached, along);
    }
    return true;
}

/// A spline as the kernel's own curve, from its control points, knots and weights, in pieces between the knots where
/// it turns a corner, as a polyline's segments meet at its vertices. Followed through points along it, a spline is
/// fitted with wiggles near its ends, millimetres off the curve between the points.
Acad::ErrorStatus splineSegments(const AcDbSpline& spline, std::vector<Segment>& segments) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double pointTolerance = 0, knotTolerance = 0;
    if (spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, pointTolerance,
                            knotTolerance) != Acad::eOk)
        return Acad::eInvalidInput;
    const int count = controlPoints.length();
    // A B-spline needs one knot for each control point plus the degree plus one: a cubic with 4
    // points has 8 knots.
    if (degree < 1 || count < degree + 1 || knots.length() != count + degree + 1) return Acad::eInvalidInput;
    if (rational && weights.length() != count) return Acad::eInvalidInput;
    return guarded([&] {
        TColgp_Array1OfPnt poles(1, count);
        TColStd_Array1OfReal poleWeights(1, count);
        for (int i = 0; i < count; ++i) {
            poles.SetValue(i + 1, toPnt(controlPoints[i]));
            // Equal weights make the rational form the same as the plain one, so one constructor
            // serves both.
            poleWeights.SetValue(i + 1, rational ? weights[i] : 1.0);
        }
        std::vector<double> distinct;
        std::vector<int> repeats;
        for (int i = 0; i < knots.length(); ++i) {
            // The kernel wants rising knot values with a count for each: 0, 0, 0, 0, 1, 1, 1, 1
            // becomes values 0 and 1, each with multiplicity 4. A knot below the last value kept
            // also counts as a repeat, so the values stay strictly rising.
            if (!distinct.empty() && knots[i] - distinct.back() <= 0) {
                ++repeats.back();
                continue;
            }
            distinct.push_back(knots[i]);
            repeats.push_back(1);
        }
        TColStd_Array1OfReal knotValues(1, static_cast<int>(distinct.size()));
        TColStd_Array1OfInteger multiplicities(1, static_cast<int>(distinct.size()));
        for (size_t i = 0; i < distinct.size(); ++i) {
            knotValues.SetValue(static_cast<int>(i) + 1, distinct[i]);
            multiplicities.SetValue(static_cast<int>(i) + 1, repeats[i]);
        }
        const Handle(Geom_BSplineCurve) curve =
            new Geom_BSplineCurve(poles, poleWeights, knotValues, multiplicities, degree);
        // A knot repeated as often as the degree may join spans whose tangents part: a corner, which a sweep mitres
        // only between segments.
        std::vector<double> corners{curve->FirstParameter()};
        // Just the inner knots are looked at; the first and last are the ends of the curve and are
        // added separately.
        for (int k = 2; k < curve->NbKnots(); ++k) {
            if (curve->Multiplicity(k) < degree) continue;
            gp_Pnt point;
            gp_Vec before, after;
            // The same knot is evaluated first in the span before it and then in the span after
            // it, which gives the tangent on each side.
            curve->LocalD1(curve->Knot(k), k - 1, k, point, before);
            curve->LocalD1(curve->Knot(k), k, k + 1, point, after);
            // Tangents of no length are passed over, since `Angle` throws on them.
            if (before.Magnitude() > 0 && after.Magnitude() > 0 && before.Angle(after) > 1e-9)
                corners.push_back(curve->Knot(k));
        }
        corners.push_back(curve->LastParameter());
        // Pieces gather here and reach the caller's list at the very end, so an exception midway
        // adds nothing and the caller can still fall back to sampling without doubled pieces.
        std::vector<Segment> made;
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            Handle(Geom_BSplineCurve) piece = curve;
            if (corners.size() > 2) {
                // `Segment` cuts a curve in place, so each piece is cut from a copy; with no
                // corner the curve is used whole.
                piece = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
                piece->Segment(corners[i], corners[i + 1]);
            }
            made.push_back(straight(*piece) ? Segment::line(piece->StartPoint(), piece->EndPoint())
                                            : Segment::curve(BRepBuilderAPI_MakeEdge(piece).Edge()));
        }
        segments.insert(segments.end(), made.begin(), made.end());
        return Acad::eOk;
    });
}

}  // namespace

// Appends to `pieces` without clearing it, and a polyline that fails partway leaves the pieces
// already added. `normal`, which may be null, is set for circles, ellipses and light polylines
// whose normal is not zero; otherwise it keeps its value, since a line or spline names no plane
// here.
Acad::ErrorStatus curvePieces(const AcDbEntity* entity, std::vector<Segment>& pieces, std::optional<gp_Dir>* normal) {
    if (entity == nullptr) return Acad::eNullEntityPointer;
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        pieces.push_back(Segment::line(toPnt(line->startPoint()), toPnt(line->endPoint())));
        return Acad::eOk;
    }
    if (const AcDbArc* arc = AcDbArc::cast(entity)) {
        // The negated test also catches a radius that is not a number; a zero normal would make
        // `gp_Dir` throw.
        if (!(arc->radius() > 0) || arc->normal().isZeroLength()) return Acad::eDegenerateGeometry;
        pieces.push_back(arcSegment(*arc));
        return Acad::eOk;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        if (!(circle->radius() > 0) || circle->normal().isZeroLength()) return Acad::eDegenerateGeometry;
        AcGePoint3d start;
        circle->getStartPoint(start);
        const gp_Dir axis(toVec(circle->normal()));
        pieces.push_back(Segment::arc(toPnt(circle->center()), axis, toPnt(start), kTwoPi));
        pieces.back().radius = circle->radius();
        if (normal != nullptr) *normal = axis;
        return Acad::eOk;
    }
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(entity)) {
        if (ellipse->majorAxis().isZeroLength() || !(ellipse->radiusRatio() > 0)) return Acad::eDegenerateGeometry;
        const Acad::ErrorStatus status = guarded([&] {
            pieces.push_back(ellipseSegment(*ellipse));
            return Acad::eOk;
        });
        if (status == Acad::eOk && normal != nullptr) *normal = gp_Dir(toVec(ellipse->normal()));
        return status;
    }
    const AcDbCurve* curve = AcDbCurve::cast(entity);
    if (curve == nullptr) return Acad::eNotThatKindOfClass;
    if (isClass(entity, L"AcDbPolyline") || isClass(entity, L"AcDb2dPolyline") || isClass(entity, L"AcDb3dPolyline")) {
        // A polyline is its lines and arcs, in order.
        AcDbVoidPtrArray parts;
        Acad::ErrorStatus status = entity->explode(parts);
        std::vector<std::unique_ptr<AcDbEntity>> owned;
        // Ownership is taken before the status is checked, so parts handed back by a failed
        // explode are freed too.
        for (void* part : parts) owned.emplace_back(static_cast<AcDbEntity*>(part));
        if (status != Acad::eOk) return status;
        for (const auto& part : owned) {
            // The parts are asked for no normal, because the polyline's own normal speaks for the
            // whole.
            if (status = curvePieces(part.get(), pieces, nullptr); status != Acad::eOk) return status;
        }
        const AcDbPolyline* light = AcDbPolyline::cast(entity);
        if (normal != nullptr && light != nullptr && !light->normal().isZeroLength())
            *normal = gp_Dir(toVec(light->normal()));
        return Acad::eOk;
    }
    Segment sampled;
    // A spline whose data is refused, or which the kernel cannot build, goes on to be sampled like
    // any other curve.
    if (const AcDbSpline* spline = AcDbSpline::cast(entity);
        spline != nullptr && splineSegments(*spline, pieces) == Acad::eOk)
        return Acad::eOk;
    const Acad::ErrorStatus status = sampledSegment(*curve, sampled);
    if (status == Acad::eOk) pieces.push_back(sampled);
    return status;
}

namespace {

/// Whether a free-form edge is the straight line between its ends: a B-spline whose poles all lie on that line in
/// order along it, as the edge of a ruled face across a straight piece does, runs along it and never back.
bool runsStraight(const BRepAdaptor_Curve& adaptor, const gp_Pnt& head, const gp_Pnt& tail) {
    if (adaptor.GetType() != GeomAbs_BSplineCurve) return false;
    const gp_Vec span(head, tail);
    const double length = span.Magnitude();
    if (length <= kPointTolerance) return false;
    const gp_Vec along = span / length;
    const Handle(Geom_BSplineCurve) spline = adaptor.BSpline();
    // The spline may run against head to tail, since an edge can be reversed, so both directions
    // are tried. Poles at 0, 3, 10 pass onward, 10, 3, 0 pass backward, and 0, 6, 3, 10 pass
    // neither.
    bool onward = true, backward = true;
    double previous = 0;
    for (int i = 1; i <= spline->NbPoles(); ++i) {
        const gp_Vec offset(head, spline->Pole(i));
        const double at = offset.Dot(along);
        if ((offset - along * at).Magnitude() > kPointTolerance) return false;
        if (at < -kPointTolerance || at > length + kPointTolerance) return false;
        if (i > 1) {
            onward = onward && at >= previous - kPointTolerance;
            backward = backward && at <= previous + kPointTolerance;
        }
        previous = at;
    }
    return onward || backward;
}

}  // namespace

// Recognises a circular arc stored as a rational spline of degree 2. It lays a circle through
// three points, checks each span against it, and writes the outputs just when the whole curve
// fits.
bool splineArc(const BRepAdaptor_Curve& curve, gp_Circ& circle, double& sweep) {
    if (curve.GetType() != GeomAbs_BSplineCurve || !curve.IsRational() || curve.Degree() != 2) return false;
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    // Points at the start, one third and two thirds stay apart even on a closed curve, where the
    // end would fall on the start.
    const gp_Pnt a = curve.Value(first), b = curve.Value(first + (last - first) / 3);
    const gp_Pnt c = curve.Value(first + 2 * (last - first) / 3);
    // Three points in order along the curve turn anticlockwise about the normal of their triangle.
    const gp_Vec ab(a, b), ac(a, c), normal = ab.Crossed(ac);
    const double square = normal.SquareMagnitude();
    // Compares the squared sine of the angle between the chords with 1e-24, so points in line are
    // refused whatever the size of the curve.
    if (!(square > 1e-24 * ab.SquareMagnitude() * ac.SquareMagnitude())) return false;
    // The centre of the circle through three points, as an offset from `a`. For (0,0), (1,0) and
    // (0,1) the offset is (1,1) / 2, giving (0.5, 0.5).
    const gp_Pnt centre = a.Translated(
        (ac.Crossed(normal) * ab.SquareMagnitude() + normal.Crossed(ab) * ac.SquareMagnitude()) / (2 * square));
    const double radius = centre.Distance(a);
    const gp_Dir axis(normal);
    const double reach = 1e-9 * radius;
    const Handle(Geom_BSplineCurve) spline = curve.BSpline();
    for (int k = 1; k < spline->NbKnots(); ++k) {
        const double from = std::max(first, spline->Knot(k)), to = std::min(last, spline->Knot(k + 1));
        // Five points settle a span: a rational span of degree 2 is part of one conic, and two
        // different conics share at most four points. Spans outside the trimmed range have `to`
        // not above `from` and are skipped.
        for (int step = 0; step <= 4 && to > from; ++step) {
            const gp_Vec offset(centre, curve.Value(from + (to - from) * step / 4));
            if (std::abs(offset.Magnitude() - radius) > reach || std::abs(offset.Dot(gp_Vec(axis))) > reach)
                return false;
        }
    }
    // The circle's X axis points at the start, so the start has parameter zero and the parameter
    // of the end is the sweep itself.
    circle = gp_Circ(gp_Ax2(centre, axis, gp_Dir(gp_Vec(centre, a))), radius);
    sweep = ElCLib::Parameter(circle, curve.Value(last));
    // A closed curve ends at its start, where the parameter may come out as 0 or just under a full
    // turn; both are taken as a full turn.
    if (sweep <= 1e-9 || curve.Value(last).Distance(a) <= reach) sweep = 2 * M_PI;
    return true;
}

void appendEdgeEntities(const TopoDS_Face& face, const AcDbEntity& like, AcDbVoidPtrArray& entities) {
    for (const std::vector<Segment>& loop : faceLoops(face)) {
        for (Segment segment : loop) {
            gp_Circ circle;
            double sweep = 0;
            if (segment.kind == Segment::Kind::other && splineArc(BRepAdaptor_Curve(segment.edge), circle, sweep)) {
                // The sweep follows the curve and ignores the edge's orientation, so a reversed
                // edge, walked from its other end, needs the opposite sign.
                const bool reversed = segment.edge.Orientation() == TopAbs_REVERSED;
                segment = Segment::arc(circle.Location(), circle.Axis().Direction(), segment.start,
                                       reversed ? -sweep : sweep);
            }
            std::unique_ptr<AcDbCurve> curve;
            if (segment.kind == Segment::Kind::line) {
                curve = std::make_unique<AcDbLine>(toPoint(segment.start), toPoint(segment.end));
            } else if (segment.kind == Segment::Kind::arc) {
                // Entities turn anticlockwise about their normal.
                const gp_Dir axis = segment.sweep < 0 ? segment.axis.Reversed() : segment.axis;
                const AcGeVector3d normal = toVector(gp_Vec(axis));
                // Arc length divided by angle gives the radius: a length of 3.14 over a sweep of
                // 1.57 gives 2.
                const double radius = segment.length() / std::abs(segment.sweep);
                if (std::abs(std::abs(segment.sweep) - kTwoPi) < 1e-9) {
                    curve = std::make_unique<AcDbCircle>(toPoint(segment.centre), normal, radius);
                } else {
                    const AcGeVector3d toStart = toPoint(segment.start) - toPoint(segment.centre);
                    // The start angle is measured from the direction that `perpVector` gives for
                    // the normal, so it must be taken after the axis has been flipped.
                    const double start = normal.perpVector().angleTo(toStart, normal);
                    curve = std::make_unique<AcDbArc>(toPoint(segment.centre), normal, radius, start,
                                                      start + std::abs(segment.sweep));
                }
            } else {
                BRepAdaptor_Curve adaptor(segment.edge);
                if (runsStraight(adaptor, segment.start, segment.end)) {
                    curve = std::make_unique<AcDbLine>(toPoint(segment.start), toPoint(segment.end));
                } else if (adaptor.GetType() == GeomAbs_Ellipse) {
                    const gp_Elips shape = adaptor.Ellipse();
                    const gp_Vec major = gp_Vec(shape.XAxis().Direction()) * shape.MajorRadius();
                    curve = std::make_unique<AcDbEllipse>(
                        toPoint(shape.Location()), toVector(gp_Vec(shape.Axis().Direction())), toVector(major),
                        shape.MinorRadius() / shape.MajorRadius(), adaptor.FirstParameter(), adaptor.LastParameter());
                }
            }
            // An edge that is no line, arc or ellipse adds no entity, so the output may have gaps
            // in a loop.
            if (curve == nullptr) continue;
            curve->setPropertiesFrom(&like);
            // The array holds plain pointers, so the caller becomes the owner of each entity.
            entities.append(curve.release());
        }
    }
}

Acad::ErrorStatus profileFace(const AcDbEntity* entity, TopoDS_Face& face) {
    std::vector<Segment> pieces;
    std::optional<gp_Dir> normal;
    // The curve's own normal, where it has one, goes along to `makeFace`; otherwise the optional
    // stays empty.
    if (const Acad::ErrorStatus status = curvePieces(entity, pieces, &normal); status != Acad::eOk) return status;
    Path loop;
    if (const Acad::ErrorStatus status = makePath(pieces, loop); status != Acad::eOk) return status;
    return makeFace(loop, normal, face);
}

Acad::ErrorStatus curvePath(const AcDbEntity* curve, Path& path) {
    std::vector<Segment> pieces;
    // Unlike a profile, a path has no face to orient, so no normal is asked for.
    if (const Acad::ErrorStatus status = curvePieces(curve, pieces, nullptr); status != Acad::eOk) return status;
    return makePath(pieces, path);
}

}  // namespace modeler
