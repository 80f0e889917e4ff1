#pragma once

// Random members of every section kind on random lines, arcs and polylines, and what their bodies must weigh, worked
// out by hand from their outlines and paths. The member families judge the bodies; others reuse the members.

#include <memory>
#include <string>
#include <vector>

#include "host/curves/AcDbCurve.h"
#include "host/database/AcDbExtents.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGePoint3d.h"
#include "host/geometry/AcGeVector3d.h"
#include "trials/Trials.h"
#include "vantrel/datamodel/SteelComponentData.h"
#include "vantrel/entities/VantrelSteelComponent.h"

namespace membertrials {

struct Key {
    const wchar_t* name;
    double value;
};

/// A section with sound keys and its area, worked out by hand from its outline.
struct Section {
    const char* name = "";
    int type = 0;
    std::vector<Key> keys;
    double area = 0;
    /// Its largest extent, which bounds how far any part of it lies from the insertion point.
    double size = 0;
};

using Maker = Section (*)(trials::Random&);

/// The centre of area of the section as the member places it, from its own outline loops: the first is the outer
/// boundary, the others holes. Polygons by the shoelace rule; the round outlines are regular polygons about their
/// centre, which is all the centroid needs.
struct Placed {
    AcGePoint3d centroid;
    double polygonArea = 0;
    bool ok = false;
};

/// A random path and the length its section's centroid runs along it, from a closed form.
struct Path {
    std::unique_ptr<AcDbCurve> curve;
    AcGePoint3d start;
    AcGeVector3d tangent;
    std::string text;
    /// Where the section stands, square to the path, when not at its start.
    bool away = false;
    AcGePoint3d at;
    AcGeVector3d along;
    AcGePoint3d sectionPoint() const { return away ? at : start; }
    AcGeVector3d sectionNormal() const { return away ? along : tangent; }
};

/// A random rigid frame: an origin and two unit axes square to each other.
struct Plane {
    AcGePoint3d origin;
    AcGeVector3d x, y;
    AcGeVector3d normal() const { return x.crossProduct(y); }
};

/// The path kinds and how each gives the centroid's path length.
enum class PathKind { line, arc, lightweight, polyline3d, twisted3d };

struct Trip {
    PathKind kind = PathKind::line;
    double length = 0;       // the line's length
    AcGePoint3d centre;      // the arc's
    AcGeVector3d arcNormal;  // the arc's
    double radius = 0, sweep = 0;
    std::vector<double> legs;              // the polyline's leg lengths
    std::vector<AcGeVector3d> directions;  // and their unit directions
    bool closed = false;
    double fillet = 0;  // the radius of the tangent arcs that round a lightweight polyline's corners, if any
};

struct Lofted {
    Section section;
    double volume = 0;
};
/// The section's name and keys, every digit kept, for a trial's inputs.
std::string describe(const Section& section);

// Sections in the proportions of rolled, cold-formed and cast shapes, with their areas.
Section wideFlange(trials::Random& r);
Section channel(trials::Random& r);
Section angle(trials::Random& r);
Section tee(trials::Random& r);
Section zShape(trials::Random& r);
Section lippedChannel(trials::Random& r);
Section lippedAngle(trials::Random& r);
Section doubleAngle(trials::Random& r);
Section tube(trials::Random& r);
Section pipe(trials::Random& r);
Section roundBar(trials::Random& r);
Section flatBar(trials::Random& r);
Section concreteRectangle(trials::Random& r);
Section concreteCircle(trials::Random& r);

Placed placedCentroid(SteelComponentData& data);

Plane randomPlane(trials::Random& r);

/// The centroid's path length for a centroid standing at `centroid` when the section is at the path's start.
double centroidLength(const Trip& trip, const Path& path, const AcGePoint3d& centroid);

/// An arc about the centre, anticlockwise about the normal from the start angle by the sweep.
Path arcPath(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, double startAngle, double sweep,
             Trip& trip);

/// A random path for a section of the given size: lines, arcs of up to three quarters of a turn, and straight
/// legged polylines, plane or twisted in space. Polyline legs are long enough that no mitre reaches past its leg.
Path randomPath(trials::Random& r, double size, Trip& trip);

/// Moves the section from the path's start to a random place along its first piece, square to the path there: along
/// a line, round an arc, or along the first leg of an open polyline short of its corner's mitre or fillet. The
/// body still spans the whole path. False for a closed path, where the section stays at the start.
bool placeAway(trials::Random& r, Path& path, const Trip& trip, double size);

/// A member of the section along the path, set at the path's start square to it, as the application makes one.
std::unique_ptr<VantrelSteelComponent> memberAlong(const Section& section, const Path& path, double rotation,
                                                   bool mirror, int pick);

bool sameExtents(const AcDbExtents& a, const AcDbExtents& b);

/// The checks every built member must pass: one valid solid (two for a double angle), the host's volume the
/// kernel's, and the expected volume.
trials::Verdict judgeBody(const VantrelSteelComponent& member, int pieces, double expected, double tolerance = 1e-7);

/// The text with every character outside ASCII as '?'.
std::string narrow(const std::wstring& text);

/// Whether two record items agree: numbers to a few units in the last place, as a direction read back is made unit
/// again, and all else exactly.
bool sameItem(const AcDbFilerItem& first, const AcDbFilerItem& second);

/// Where the record the member read back writes differs from the record it was read from; empty when they agree item
/// by item. The body alone would not show a field lost or rounded that moves it by less than the checks allow.
std::string recordsApart(const AcDbRecordingFiler& written, const VantrelSteelComponent& read);

/// The generator for what the lofted trials draw beyond their first inputs. It stands apart from the trial's own, so
/// that the seeds kept as fixed cases still replay the inputs that found them.
trials::Random laterDraws(const trials::Trial& trial);

/// A random tapered or haunched member of the length, its volume from its stations.
Lofted randomLofted(trials::Random& r, trials::Random* later, double length);

}  // namespace membertrials
