/*
 * Joins loose curves into polylines and finds the outlines of the areas they enclose. For joining,
 * each curve is first converted or copied to a polyline of one kind, then the host's join
 * extension of the first piece takes in the others; the listed curves themselves stay with the
 * caller. The result is either one polyline or a set of chains with leftovers. Outlines take
 * another path: curves are cut where they cross, made into regions, united, and the edges of each
 * face joined again. The last functions cut a single curve or line at given points. Curves handed
 * out are new objects that the caller must own.
 */
#include <cmath>
#include <memory>

#include "geometry/CurveSupport.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbJoinEntityPE.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "host/curves/AcDbSpline.h"
#include "host/modeler/AcDbRegion.h"
#include "vantrel/geometry/DbxUtils.h"

using geometry_support::copyOf;
using geometry_support::OwnedEntities;

namespace {

using Pieces = std::vector<std::unique_ptr<AcDbCurve>>;

/// A curve as a lightweight polyline to join: arcs and level lines converted, polylines copied.
std::unique_ptr<AcDbCurve> asPolyline(AcDbCurve* curve) {
    if (AcDbArc* arc = AcDbArc::cast(curve)) return std::unique_ptr<AcDbCurve>(DbxUtils::ConvertArcToPolyLine(arc));
    if (AcDbLine* line = AcDbLine::cast(curve)) {
        return std::unique_ptr<AcDbCurve>(DbxUtils::ConvertLineToPolyLine(line));
    }
    // A copy is needed because joining alters the primary, and the pieces it absorbs are deleted
    // afterwards.
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) return copyOf(polyline);
    return nullptr;
}

std::unique_ptr<AcDbCurve> polyline3dThrough(const AcGePoint3dArray& points) {
    // No points means no polyline, and the null makes convertAll give up on the whole list.
    if (points.isEmpty()) return nullptr;
    return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points, false);
}

/// A curve as a simple, open 3-D polyline to join. Splines are taken only where `splines` is set.
std::unique_ptr<AcDbCurve> as3dPolyline(AcDbCurve* curve, bool splines) {
    AcGePoint3dArray points;
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        points.append(line->startPoint());
        points.append(line->endPoint());
        return polyline3dThrough(points);
    }
    if (AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        // A simple 3-D polyline has straight segments only, so a polyline with arcs is refused
        // rather than flattened.
        if (polyline->hasBulges()) return nullptr;
        DbxUtils::MakeVertList(polyline, points);
        return polyline3dThrough(points);
    }
    if (curve != nullptr && curve->isKindOf(AcDbArc::desc())) {
        // The arc becomes 11 points, that is 10 chords, so from here on it is an approximation.
        DbxUtils::splitCur(curve, points);
        return polyline3dThrough(points);
    }
    if (AcDbSpline* spline = AcDbSpline::cast(curve); spline != nullptr && splines) {
        // This gives the fit points if the spline has them, else its control points; in the second
        // case the polyline follows the control frame and not the curve.
        DbxUtils::MakeVertList(spline, points);
        return polyline3dThrough(points);
    }
    if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve)) return copyOf(polyline);
    return nullptr;
}

/// Every curve converted, in order; false at the first that cannot be, with nothing kept.
template <class Convert>
bool convertAll(const AcArray<AcDbCurve*>& curves, Convert convert, Pieces& pieces) {
    for (AcDbCurve* curve : curves) {
        // A null entry counts as a curve that cannot be converted and fails the whole list. An
        // empty list succeeds with no pieces, so callers must be ready for an empty queue.
        std::unique_ptr<AcDbCurve> piece = curve == nullptr ? nullptr : convert(curve);
        if (piece == nullptr) {
            pieces.clear();
            return false;
        }
        pieces.push_back(std::move(piece));
    }
    return true;
}

// Gives null when the class of the curve has no join extension; callers test for that and do not
// delete the object.
const AcDbJoinEntityPE* joinerOf(const AcDbCurve& primary) {
    return AcDbJoinEntityPE::cast(primary.queryX(AcDbJoinEntityPE::desc()));
}

Acad::ErrorStatus joinInto(const AcDbJoinEntityPE& joiner, AcDbCurve& primary, const Pieces& queue,
                           AcGeIntArray& joined) {
    // The array only borrows the pieces and keeps their order, so an index k in joined means
    // queue[k].
    AcArray<AcDbEntity*> others;
    for (const auto& piece : queue) others.append(piece.get());
    return joiner.joinEntities(&primary, others, joined);
}

/// Converts all the curves, then joins them into result (or into the first of them when result is null). On a
/// bad curve result is as on entry; a refused join leaves result null, and a polyline that the caller passed in
/// stays the caller's, unchanged.
template <class Polyline, class Convert>
bool joinToResult(Polyline*& result, const AcArray<AcDbCurve*>& curves, Convert convert) {
    Pieces queue;
    if (!convertAll(curves, convert, queue)) return false;
    std::unique_ptr<Polyline> made;
    if (result == nullptr) {
        if (queue.empty()) return false;
        // The converter must yield objects of type Polyline: the piece is cast to it here and the
        // pointer is used below.
        made.reset(Polyline::cast(queue.front().release()));
        queue.erase(queue.begin());
    }
    Polyline* primary = made != nullptr ? made.get() : result;
    const AcDbJoinEntityPE* joiner = joinerOf(*primary);
    // False does not mean that result is null. One line with a null result, for example, hands out
    // its two-vertex polyline and still returns false, so the caller has to look at the pointer
    // too.
    if (queue.empty() || joiner == nullptr) {
        // Nothing to join: the converted first curve is handed out all the same.
        if (made != nullptr) result = made.release();
        return false;
    }
    AcGeIntArray joined;
    // The indexes in joined are not looked at: true says that the joiner reported success, and
    // pieces it may have left out are deleted with the queue.
    if (joinInto(*joiner, *primary, queue, joined) != Acad::eOk) {
        // A caller that passed in its own polyline needs a second pointer to it, because this one
        // is cleared.
        result = nullptr;
        return false;
    }
    if (made != nullptr) result = made.release();
    return true;
}

// When MakeVertList refuses the curve the list stays empty, so the count is 0 and place treats the
// curve as a leftover.
int vertexCount(AcDbCurve* curve) {
    AcGePoint3dArray points;
    DbxUtils::MakeVertList(curve, points);
    return points.length();
}

/// Places an unjoined or joined primary: fewer than three vertices to leftover, else to the result.
void place(std::unique_ptr<AcDbCurve>& primary, AcArray<AcDbCurve*>& result, AcArray<AcDbCurve*>& leftover) {
    // Both branches hand the curve to one of the arrays and leave primary null, which
    // sortIntoChains relies on to avoid placing it twice.
    if (vertexCount(primary.get()) < 3) {
        leftover.append(primary.release());
    } else {
        result.append(primary.release());
    }
}

// The queue must not be empty. Taking a piece shifts the others down by one, so indexes from an
// earlier join no longer fit afterwards.
std::unique_ptr<AcDbCurve> takeFirst(Pieces& queue) {
    std::unique_ptr<AcDbCurve> first = std::move(queue.front());
    queue.erase(queue.begin());
    return first;
}

// Marks first and rebuilds afterwards, so the indexes keep their meaning during the work, and
// repeated or out-of-range ones do no harm. With four pieces and joined holding 0 and 2, the old
// pieces 1 and 3 remain in order. The joined ones are deleted, as the primary has taken over their
// geometry.
void removeJoined(Pieces& queue, const AcGeIntArray& joined) {
    std::vector<bool> used(queue.size(), false);
    for (int index : joined) {
        if (index >= 0 && static_cast<size_t>(index) < used.size()) used[static_cast<size_t>(index)] = true;
    }
    Pieces kept;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (!used[i]) kept.push_back(std::move(queue[i]));
    }
    queue = std::move(kept);
}

/// Sorts converted pieces into joined chains (result) and single leftovers.
AcArray<AcDbCurve*> sortIntoChains(Pieces queue, AcArray<AcDbCurve*>& leftover) {
    AcArray<AcDbCurve*> result;
    if (queue.empty()) return result;
    std::unique_ptr<AcDbCurve> primary = takeFirst(queue);
    // Each pass offers the whole queue to one primary. Take lines A, B and C where only A and B
    // touch: A absorbs B and goes to result, C becomes the primary, the queue is empty and the
    // loop ends. C, with two vertices, is then placed in leftover.
    while (primary != nullptr && !queue.empty()) {
        const AcDbJoinEntityPE* joiner = joinerOf(*primary);
        if (joiner == nullptr) break;
        AcGeIntArray joined;
        if (joinInto(*joiner, *primary, queue, joined) != Acad::eOk) {
            place(primary, result, leftover);
        } else {
            result.append(primary.release());
            removeJoined(queue, joined);
        }
        // If the join used up the queue, primary stays null, and the placing after the loop is
        // skipped.
        if (!queue.empty()) primary = takeFirst(queue);
    }
    if (primary != nullptr) place(primary, result, leftover);
    // Pieces are left at this point only if the loop broke off for want of a joiner; they go out
    // unjoined so that nothing converted is lost.
    for (auto& piece : queue) leftover.append(piece.release());
    return result;
}

/// The point where each other curve first meets this one, away from its ends.
AcGePoint3dArray cutsOf(const AcArray<AcDbCurve*>& curves, int i) {
    AcGePoint3dArray cuts;
    AcGePoint3d start, end;
    curves[i]->getStartPoint(start);
    curves[i]->getEndPoint(end);
    for (int j = 0; j < curves.length(); ++j) {
        if (j == i || curves[j] == nullptr) continue;
        AcGePoint3dArray hits;
        curves[i]->intersectWith(curves[j], AcDb::kOnBothOperands, hits);
        if (hits.isEmpty()) continue;
        const AcGePoint3d& hit = hits.first();
        // A hit at an end is a corner where curves merely touch, and cutting there would part
        // nothing off. Four lines forming a square therefore get no cuts.
        if (!hit.isEqualTo(start, DbxUtils::m_tol) && !hit.isEqualTo(end, DbxUtils::m_tol)) cuts.append(hit);
    }
    return cuts;
}

/// The segment list: each curve cut where the others cross it. Pieces of cuts are owned by `cutPieces`; uncut
/// curves stay the caller's.
void cutCurves(const AcArray<AcDbCurve*>& curves, OwnedEntities& cutPieces, AcDbVoidPtrArray& segments) {
    for (int i = 0; i < curves.length(); ++i) {
        if (curves[i] == nullptr) continue;
        const AcGePoint3dArray cuts = cutsOf(curves, i);
        OwnedEntities pieces;
        // If there is nothing to cut, or the host cannot cut, the curve goes into the list whole.
        // Two lines that cross in the middle get one cut each and give four segments.
        if (!cuts.isEmpty() && curves[i]->getSplitCurves(cuts, pieces.list()) == Acad::eOk && pieces.length() > 0) {
            for (int k = 0; k < pieces.length(); ++k) {
                // Released from the local list before it is stored, so that the piece has one
                // owner; segments holds a bare pointer.
                AcDbEntity* piece = pieces.release(k);
                cutPieces.list().append(piece);
                segments.append(piece);
            }
        } else {
            segments.append(static_cast<AcDbEntity*>(curves[i]));
        }
    }
}

/// The faces of the united region: its regions, or the regions made again from its edges.
void facesOf(const AcDbRegion& united, OwnedEntities& faces) {
    OwnedEntities pieces;
    united.explode(pieces.list());
    AcDbVoidPtrArray edges;
    for (int i = 0; i < pieces.length(); ++i) {
        if (AcDbRegion::cast(pieces.at(i)) != nullptr) {
            faces.list().append(pieces.release(i));
        } else if (AcDbCurve::cast(pieces.at(i)) != nullptr) {
            edges.append(pieces.at(i));
        }
    }
    // The edges still belong to pieces, which must therefore live until the regions are made.
    if (!edges.isEmpty()) AcDbRegion::createFromCurves(edges, faces.list());
}

// A bulge belongs to the segment that starts at the vertex. To know both sides of a vertex, the
// one before it has to be asked as well.
bool bulgedAt(const AcDbPolyline& polyline, unsigned int index) {
    double bulge = 0;
    polyline.getBulgeAt(index, bulge);
    return bulge != 0.0;
}

/// Removes the vertices that lie inside straight runs of the closed outline. An end of a bulged segment stays:
/// its chord may run straight on, but the arc does not.
void thinOutline(AcDbPolyline& polyline) {
    AcGePoint3dArray points;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint3d point;
        polyline.getPointAt(i, point);
        points.append(point);
    }
    AcArray<int> removed;
    DbxUtils::RemovePointOnMiddleTwoPoint(points, removed);
    for (int index : removed) {
        // The count is read anew in each round because removals shrink the outline; an index that
        // is now past the end is skipped.
        const unsigned int count = polyline.numVerts();
        if (index < 0 || static_cast<unsigned int>(index) >= count) continue;
        const unsigned int at = static_cast<unsigned int>(index);
        // The outline is closed, so the segment arriving at vertex 0 starts at the last vertex:
        // with 5 vertices, the one before 0 is 4.
        const unsigned int before = at == 0 ? count - 1 : at - 1;
        if (bulgedAt(polyline, at) || bulgedAt(polyline, before)) continue;
        polyline.removeVertexAt(at);
    }
}

/// The outline of one face: its single boundary curve, or its curves joined and thinned; null when they cannot
/// be joined.
AcDbCurve* outlineOf(const AcDbEntity& face) {
    OwnedEntities edges;
    face.explode(edges.list());
    AcArray<AcDbCurve*> curves;
    for (int i = 0; i < edges.length(); ++i) {
        if (AcDbCurve::cast(edges.at(i)) != nullptr) curves.append(AcDbCurve::cast(edges.at(i)));
    }
    // A face with one edge, such as a circle, needs no joining. The edge is released from the list
    // because the list deletes what it still holds on return.
    if (curves.length() == 1) return AcDbCurve::cast(edges.release(edges.list().find(curves.first())));
    AcDbPolyline* joined = nullptr;
    if (!DbxUtils::JointEntitiesToPolyline(joined, curves)) {
        // A failed join may still have handed out the polyline made from the first curve, so it is
        // deleted here; for null this does nothing.
        delete joined;
        return nullptr;
    }
    thinOutline(*joined);
    return joined;
}

}  // namespace

bool DbxUtils::JointEntitiesToPolyline(AcDbPolyline*& result, AcArray<AcDbCurve*>& curves) {
    return joinToResult(result, curves, asPolyline);
}

// Accepts splines, which FindJoined3dPolylineFromCurveList refuses.
bool DbxUtils::JointLineIntoPolyLine3d(AcDb3dPolyline*& result, AcArray<AcDbCurve*>& curves) {
    return joinToResult(result, curves, [](AcDbCurve* curve) { return as3dPolyline(curve, true); });
}

// One curve that cannot be converted gives an empty result with leftover untouched. Otherwise
// chains come back in the result and single pieces are added to leftover; the caller owns both.
AcArray<AcDbCurve*> DbxUtils::FindJointCurveFromCurveList(AcArray<AcDbCurve*>& curves, AcArray<AcDbCurve*>& leftover) {
    Pieces pieces;
    if (!convertAll(curves, asPolyline, pieces)) return {};
    return sortIntoChains(std::move(pieces), leftover);
}

AcArray<AcDbCurve*> DbxUtils::FindJoined3dPolylineFromCurveList(AcArray<AcDbCurve*>& curves,
                                                                AcArray<AcDbCurve*>& leftover) {
    Pieces pieces;
    if (!convertAll(
            curves, [](AcDbCurve* curve) { return as3dPolyline(curve, false); }, pieces))
        return {};
    return sortIntoChains(std::move(pieces), leftover);
}

// Outlines are added to out, which is not cleared first. Pass it empty if the return value is to
// tell whether an outline was found.
bool DbxUtils::ProcessEntitiesToPolyline(AcArray<AcDbCurve*>& curves, AcArray<AcDbCurve*>& out) {
    if (curves.isEmpty()) return false;
    OwnedEntities cutPieces, regions;
    AcDbVoidPtrArray segments;
    cutCurves(curves, cutPieces, segments);
    if (segments.isEmpty()) return false;
    if (AcDbRegion::createFromCurves(segments, regions.list()) != Acad::eOk || regions.length() == 0) return false;
    AcDbRegion* united = AcDbRegion::cast(regions.at(0));
    if (united == nullptr) return false;
    // Merges the other regions into the first. Edges between neighbours drop out, so the outlines
    // run round the united shape; vertices left inside its straight sides are thinned out by
    // outlineOf.
    for (int i = 1; i < regions.length(); ++i) {
        if (AcDbRegion* other = AcDbRegion::cast(regions.at(i))) united->booleanOper(AcDb::kBoolUnite, other);
    }
    OwnedEntities faces;
    facesOf(*united, faces);
    for (int i = 0; i < faces.length(); ++i) {
        if (AcDbCurve* outline = outlineOf(*faces.at(i))) out.append(outline);
    }
    return !out.isEmpty();
}

// Returns a new curve: the part between p and the start if first is set, else the part between p
// and the end. A line from x = 0 to 10 cut at 4 gives 0 to 4 or 4 to 10. The cut is made on a
// copy, so the curve keeps its shape. Null comes back if no piece touches the wanted end.
AcDbCurve* DbxUtils::SplitCurveByPoint(AcDbCurve* curve, const AcGePoint3d& p, const bool& first) {
    const std::unique_ptr<AcDbCurve> copy = copyOf(curve);
    if (copy == nullptr) return nullptr;
    AcGePoint3d end;
    if (first) {
        curve->getStartPoint(end);
    } else {
        curve->getEndPoint(end);
    }
    AcGePoint3dArray cuts;
    cuts.append(p);
    OwnedEntities pieces;
    copy->getSplitCurves(cuts, pieces.list());
    for (int i = 0; i < pieces.length(); ++i) {
        const AcDbCurve* piece = AcDbCurve::cast(pieces.at(i));
        if (piece == nullptr) continue;
        AcGePoint3d pieceStart, pieceEnd;
        piece->getStartPoint(pieceStart);
        piece->getEndPoint(pieceEnd);
        // The piece is copied once more because pieces deletes its contents on return.
        if (pieceStart.isEqualTo(end, m_tol) || pieceEnd.isEqualTo(end, m_tol)) return copyOf(piece).release();
    }
    return nullptr;
}

void DbxUtils::SplitLineByTwoBreakPoint(const AcDbLine* line, const AcGePoint3d& a, const AcGePoint3d& b,
                                        AcArray<AcDbLine*>& out) {
    if (line == nullptr) return;
    AcGePoint3dArray ends, before, after;
    ends.append(line->startPoint());
    ends.append(line->endPoint());
    SplitPointList(ends, a, b, before, after);
    // Nothing is added unless there are points on both sides of the gap, so out grows by two lines
    // or by none.
    if (before.isEmpty() || after.isEmpty()) return;
    const AcGePoint3dArray first = SortPoints(before), second = SortPoints(after);
    out.append(new AcDbLine(first.first(), first.last()));
    out.append(new AcDbLine(second.first(), second.last()));
}
