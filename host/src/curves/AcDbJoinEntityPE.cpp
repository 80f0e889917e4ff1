/*
 * Joins lines, arcs and open polylines end to end onto a primary polyline, flat or 3D. Each entity
 * is reduced to a list of pieces, the lists are chained wherever their ends meet within kOnCurve,
 * and the primary is then rebuilt from the chain. A flat primary takes only pieces in its own
 * plane, while a 3D primary takes only straight ones. The secondary entities are read but not
 * changed; callers learn from the returned indices which were used. A static object attaches the
 * extension to both polyline classes.
 */
#include "host/curves/AcDbJoinEntityPE.h"

#include <algorithm>
#include <deque>

#include "curves/Convert.h"
#include "curves/Polyline.h"
#include "curves/Shape.h"
#include "host/curves/AcDb3dPolyline.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"

using namespace curves;

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbJoinEntityPE, AcRxObject)
HOST_REGISTER_CLASS(AcDbJoinEntityPE);

namespace {

/// The pieces of a curve that the primary can take; empty when it can take none of it.
std::vector<Piece> joinablePieces(const AcDbEntity* entity, bool straightOnly) {
    if (AcDbLine::cast(entity) == nullptr && AcDbArc::cast(entity) == nullptr &&
        AcDbPolyline::cast(entity) == nullptr && AcDb3dPolyline::cast(entity) == nullptr) {
        return {};
    }
    const auto geometry = AcDbCurve::cast(entity)->shape();
    // A missing shape is covered too, as dynamic_cast of a null pointer gives null. Closed curves
    // have no free end to join.
    const auto* chain = dynamic_cast<const ChainShape*>(geometry.get());
    if (chain == nullptr || chain->closed()) return {};
    std::vector<Piece> pieces;
    for (const Span& span : chain->chain().spans) {
        if (span.piece.degenerate()) continue;
        // One arc rules out the entire entity, since taking its straight parts alone would leave a
        // gap.
        if (straightOnly && span.piece.arc) return {};
        pieces.push_back(span.piece);
    }
    return pieces;
}

// The plane is the set of points p with dot(p, normal) equal to height. An arc with both ends in
// it could still bulge out, so its own normal must be parallel too; either sense will do.
bool inPlane(const std::vector<Piece>& pieces, const Vec& normal, double height) {
    for (const Piece& piece : pieces) {
        if (std::fabs(dot(piece.start, normal) - height) > kOnCurve) return false;
        if (std::fabs(dot(piece.end, normal) - height) > kOnCurve) return false;
        if (piece.arc && norm(cross(piece.normal, normal)) > 1e-9) return false;
    }
    return true;
}

// Travelling backwards needs both the order of the pieces and the direction of each turned round.
std::vector<Piece> reversedPieces(const std::vector<Piece>& pieces) {
    std::vector<Piece> result;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) result.push_back(it->reversed());
    return result;
}

/// Adds the secondary at whichever end it meets; false when it meets neither.
bool attach(std::deque<Piece>& chain, const std::vector<Piece>& pieces) {
    // Both lists must be non-empty. The end of the chain is tried first, so pieces that meet both
    // ends are appended.
    const Vec start = chain.front().start, end = chain.back().end;
    const Vec first = pieces.front().start, last = pieces.back().end;
    if (distance(end, first) <= kOnCurve || distance(end, last) <= kOnCurve) {
        const std::vector<Piece> along = distance(end, first) <= kOnCurve ? pieces : reversedPieces(pieces);
        for (Piece piece : along) chain.push_back(piece);
        // Snaps the first added piece to the chain's end to remove a gap within the tolerance.
        // With 3 pieces and 2 added, this is index 3.
        chain[chain.size() - along.size()].start = end;
        return true;
    }
    if (distance(start, last) <= kOnCurve || distance(start, first) <= kOnCurve) {
        const std::vector<Piece> along = distance(start, last) <= kOnCurve ? pieces : reversedPieces(pieces);
        // Going backwards through the list keeps its order at the front: a, b before c is pushed
        // as b, then a. The piece at along.size() - 1 is then b, which touches the old start.
        for (auto it = along.rbegin(); it != along.rend(); ++it) chain.push_front(*it);
        chain[along.size() - 1].end = start;
        return true;
    }
    return false;
}

// When closed is set, the last piece ends exactly where the first starts.
struct Joined {
    std::vector<Piece> pieces;
    bool closed = false;
};

/// Joins what fits onto the primary's pieces, noting the indices used.
Joined joinPieces(const std::vector<Piece>& primary, const AcArray<AcDbEntity*>& others, bool straightOnly,
                  const std::optional<std::pair<Vec, double>>& plane, AcGeIntArray& used) {
    std::deque<Piece> chain(primary.begin(), primary.end());
    std::vector<bool> taken(others.length(), false);
    // Passes repeat until one adds nothing, because an entity may only touch after another has
    // joined. For a primary from 0 to 1 and others 2-3 and 1-2, the first pass takes index 1 and
    // the second index 0, so used lists them in joining order.
    for (bool progress = true; progress;) {
        progress = false;
        for (int i = 0; i < others.length(); ++i) {
            if (taken[i] || others[i] == nullptr) continue;
            const std::vector<Piece> pieces = joinablePieces(others[i], straightOnly);
            if (pieces.empty() || (plane && !inPlane(pieces, plane->first, plane->second))) continue;
            // A chain whose ends meet takes no more. This leaves only the inner loop; the next
            // pass makes no progress and so ends the outer one.
            if (distance(chain.front().start, chain.back().end) <= kOnCurve) break;
            if (!attach(chain, pieces)) continue;
            taken[i] = progress = true;
            used.append(i);
        }
    }
    Joined result{{chain.begin(), chain.end()}, false};
    if (result.pieces.size() > 1 && distance(result.pieces.front().start, result.pieces.back().end) <= kOnCurve) {
        result.pieces.back().end = result.pieces.front().start;
        result.closed = true;
        // A ring starts where the primary started.
        const auto first = std::find_if(result.pieces.begin(), result.pieces.end(), [&](const Piece& piece) {
            return distance(piece.start, primary.front().start) <= kZero;
        });
        // Pieces added at the front would otherwise move the ring's first vertex away from the
        // primary's.
        if (first != result.pieces.end()) std::rotate(result.pieces.begin(), first, result.pieces.end());
    }
    return result;
}

Acad::ErrorStatus joinIntoPolyline(AcDbPolyline& primary, const AcArray<AcDbEntity*>& others, AcGeIntArray& used) {
    const std::vector<Piece> own = joinablePieces(&primary, false);
    if (own.empty()) return Acad::eInvalidInput;
    const Vec normal = toVec(primary.normal());
    // The primary's plane height comes from its first point. The used array must arrive empty,
    // since its being empty afterwards is the sign that nothing joined.
    const Joined joined = joinPieces(own, others, false, std::make_pair(normal, dot(own.front().start, normal)), used);
    if (used.isEmpty()) return Acad::eInvalidInput;
    std::vector<AcDbPolyline::Vertex> widths;
    setPolylinePieces(primary, joined.pieces, joined.closed, widths);
    return Acad::eOk;
}

Acad::ErrorStatus joinInto3dPolyline(AcDb3dPolyline& primary, const AcArray<AcDbEntity*>& others, AcGeIntArray& used) {
    const std::vector<Piece> own = joinablePieces(&primary, true);
    if (own.empty()) return Acad::eInvalidInput;
    const Joined joined = joinPieces(own, others, true, std::nullopt, used);
    if (used.isEmpty()) return Acad::eInvalidInput;
    AcGePoint3dArray points;
    for (const Piece& piece : joined.pieces) points.append(toPoint(piece.start));
    // A closed ring of 3 pieces needs 3 points, as the last leads back to the first; an open chain
    // of 3 needs 4.
    if (!joined.closed) points.append(toPoint(joined.pieces.back().end));
    // The polyline's vertices are replaced through a new record, so they keep their class and properties.
    AcDb3dPolyline rebuilt(primary.polyType(), points, joined.closed);
    rebuilt.setPropertiesFrom(&primary);
    return primary.copyFrom(&rebuilt) == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
}

// Construction registers one shared extension object with both classes. They are given its
// address, so it is kept in an object of static lifetime.
struct Registration {
    AcDbJoinEntityPE extension;
    Registration() {
        AcDbPolyline::desc()->addX(AcDbJoinEntityPE::desc(), &extension);
        AcDb3dPolyline::desc()->addX(AcDbJoinEntityPE::desc(), &extension);
    }
};
const Registration registration;

}  // namespace

// A null secondary is skipped while joining, so it ends as eInvalidInput like any entity that does
// not fit.
Acad::ErrorStatus AcDbJoinEntityPE::joinEntity(AcDbEntity* primaryEntity, AcDbEntity* secondaryEntity) const {
    AcArray<AcDbEntity*> others;
    others.append(secondaryEntity);
    AcGeIntArray used;
    return joinEntities(primaryEntity, others, used);
}

// Indices are collected in a fresh array and appended to the caller's only on success. A primary
// of any other class gives eNotApplicable.
Acad::ErrorStatus AcDbJoinEntityPE::joinEntities(AcDbEntity* primaryEntity, const AcArray<AcDbEntity*>& otherEntities,
                                                 AcGeIntArray& joinedEntityIndices) const {
    if (primaryEntity == nullptr) return Acad::eNullEntityPointer;
    AcGeIntArray used;
    Acad::ErrorStatus status = Acad::eNotApplicable;
    if (AcDbPolyline* polyline = AcDbPolyline::cast(primaryEntity)) {
        status = joinIntoPolyline(*polyline, otherEntities, used);
    } else if (AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(primaryEntity)) {
        status = joinInto3dPolyline(*polyline3d, otherEntities, used);
    }
    if (status == Acad::eOk) joinedEntityIndices.append(used);
    return status;
}
