#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MemberFixture.h"
#include "MemberTrials.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbProxy.h"
#include "host/database/AcDbRecordingFiler.h"
#include "host/geometry/AcGeMatrix3d.h"
#include "host/geometry/AcGePlane.h"
#include "host/modeler/AcDb3dSolid.h"
#include "host/modeler/AcDbSurface.h"
#include "joining/EndCutTrials.h"
#include "trials/Trials.h"
#include "vantrel/geometry/DbxUtils.h"

namespace {

using namespace membertrials;

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kVolumeTolerance = 1e-9;

class MemberRoundTripTrials : public MemberTest {
public:
    using MemberTest::append;
    using MemberTest::markNew;
};

/// What a member's body weighs and where it lies.
struct Weighed {
    double volume = 0;
    AcDbExtents extents;
    bool empty = true;
};

Weighed weigh(const AcDb3dSolid& solid) {
    Weighed weighed;
    weighed.empty = solid.isNull();
    if (weighed.empty) return weighed;
    const Mass mass = massOf(solid);
    weighed.volume = mass.volume;
    weighed.extents = mass.extents;
    return weighed;
}

/// Empty when the two bodies agree, the volume to `kVolumeTolerance` of itself and each corner of the box to as much
/// of the box's diagonal; else what differs.
std::string bodiesApart(const Weighed& actual, const Weighed& expected) {
    char text[512];
    if (actual.empty != expected.empty) return actual.empty ? "no body" : "a body where none was";
    if (actual.empty) return {};
    if (trials::relative(actual.volume, expected.volume) > kVolumeTolerance) {
        std::snprintf(text, sizeof text, "volume %.17g, expected %.17g", actual.volume, expected.volume);
        return text;
    }
    const AcGePoint3d &low = actual.extents.minPoint(), &high = actual.extents.maxPoint();
    const AcGePoint3d &wantLow = expected.extents.minPoint(), &wantHigh = expected.extents.maxPoint();
    const double size = wantLow.distanceTo(wantHigh);
    if (low.distanceTo(wantLow) > kVolumeTolerance * size || high.distanceTo(wantHigh) > kVolumeTolerance * size) {
        std::snprintf(text, sizeof text,
                      "box (%.17g, %.17g, %.17g) to (%.17g, %.17g, %.17g), expected (%.17g, %.17g, %.17g) to "
                      "(%.17g, %.17g, %.17g)",
                      low.x, low.y, low.z, high.x, high.y, high.z, wantLow.x, wantLow.y, wantLow.z, wantHigh.x,
                      wantHigh.y, wantHigh.z);
        return text;
    }
    return {};
}

/// The member's record as the working drawing files it.
std::vector<AcDbFilerItem> recordOf(const AcDbObject& object) {
    AcDbRecordingFiler filer(AcDb::kFileFiler);
    if (object.dwgOutFields(&filer) != Acad::eOk) return {};
    return filer.items();
}

bool isId(const AcDbFilerItem& item) {
    return item.kind >= AcDbFilerItem::kHardOwnershipId && item.kind <= AcDbFilerItem::kSoftPointerId;
}

/// Empty when the records agree item by item, ids by their handles so that records of two drawings compare; else
/// the first item that differs.
std::string recordApart(const std::vector<AcDbFilerItem>& before, const std::vector<AcDbFilerItem>& after) {
    if (before.empty()) return "the record was not written";
    if (after.empty()) return "the record was not written again";
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        const AcDbFilerItem &a = before[i], &b = after[i];
        const bool same = isId(a) && isId(b) ? a.kind == b.kind && std::get<AcDbObjectId>(a.value).handle() ==
                                                                       std::get<AcDbObjectId>(b.value).handle()
                                             : sameItem(a, b);
        if (!same) return "record item " + std::to_string(i) + " was " + narrow(a.text()) + ", is " + narrow(b.text());
    }
    if (before.size() != after.size())
        return "the record had " + std::to_string(before.size()) + " items, has " + std::to_string(after.size());
    return {};
}

/// A member of the drawing as saved: its id, its record and the bodies it had and would be built from its record.
struct Saved {
    const char* who = "";
    AcDbObjectId id;
    std::vector<AcDbFilerItem> record;
    Weighed body;
    Weighed rebuilt;
    /// The entity that its gusset and feature ids name, if any.
    AcDbObjectId related;
};

/// Empty when the member's gusset and feature ids each name the related entity once, by its handle; else which
/// lost it.
std::string relationsApart(const VantrelSteelComponent& member, const AcDbObjectId& related) {
    if (related.isNull()) return {};
    const SteelComponentData* data = member.get_steel_data_for_read();
    if (data == nullptr) return "it has no data";
    const auto namesOnce = [&](const AcArray<AcDbObjectId>& ids) {
        int count = 0;
        for (int i = 0; i < ids.length(); ++i) count += ids[i].handle() == related.handle() ? 1 : 0;
        return count == 1;
    };
    if (!namesOnce(data->get_gusset_ids())) return "its gusset ids do not name the related entity once";
    if (!namesOnce(data->get_feature_ids())) return "its feature ids do not name the related entity once";
    return {};
}

/// How the trial cut the member's end, if at all.
enum class Cut { none, trims, extend, miter, cope, slice };

const char* cutName(Cut cut) {
    static const char* const names[] = {"none", "trims", "extend", "miter", "cope", "slice"};
    return names[static_cast<int>(cut)];
}

/// Whether the cut lives in the body alone, so that a body built from the record is uncut.
bool bodyOnly(Cut cut) {
    return cut == Cut::miter || cut == Cut::cope || cut == Cut::slice;
}

/// The member and how it was made, as the trial's inputs.
struct Made {
    std::unique_ptr<VantrelSteelComponent> member;
    bool straight = false;  // its path is one line
    AcGePoint3d start, end;
    double size = 0;  // the section's largest extent
    const wchar_t* firstKey = nullptr;
};

/// `asFound` replays a seed kept as a fixed case with only the inputs drawn when it was found.
Made makeMember(trials::Trial& trial, bool asFound) {
    trials::Random& r = trial.random;
    static const std::vector<Maker> makers = {wideFlange,        channel,       angle, tee,  zShape,   lippedChannel,
                                              lippedAngle,       doubleAngle,   tube,  pipe, roundBar, flatBar,
                                              concreteRectangle, concreteCircle};
    Made made;
    if (r.chance(0.2)) {
        const double length = r.uniform(1000, 9000);
        const Lofted lofted = randomLofted(r, nullptr, length);
        const Plane plane = randomPlane(r);
        const double rotation = r.uniform(0, 2 * kPi);
        const bool mirror = r.chance(0.5);
        const int pick = r.integer(0, 8);
        trial.note("%s", describe(lofted.section).c_str());
        trial.note(
            "line from %.17g %.17g %.17g along %.17g %.17g %.17g, %.17g long, rotation %.17g, mirror %d, pick %d",
            plane.origin.x, plane.origin.y, plane.origin.z, plane.x.x, plane.x.y, plane.x.z, length, rotation,
            mirror ? 1 : 0, pick);
        Path path;
        path.start = plane.origin;
        path.tangent = plane.x;
        path.curve = std::make_unique<AcDbLine>(path.start, path.start + plane.x * length);
        made.member = memberAlong(lofted.section, path, rotation, mirror, pick);
        made.straight = true;
        made.start = path.start;
        made.end = path.start + plane.x * length;
        made.size = lofted.section.size;
        return made;
    }
    const Section section = r.pick(makers)(r);
    trial.note("%s", describe(section).c_str());
    Trip trip;
    // Half of them on a line long enough to cut its ends, the others on any path the member families draw.
    Path path;
    if (!asFound && r.chance(0.5)) {
        const Plane plane = randomPlane(r);
        trip.length = section.size * r.uniform(4, 20);
        path.start = plane.origin;
        path.tangent = plane.x;
        path.curve = std::make_unique<AcDbLine>(path.start, path.start + plane.x * trip.length);
        char text[256];
        std::snprintf(text, sizeof text, "line from %.17g %.17g %.17g along %.17g %.17g %.17g, %.17g long",
                      path.start.x, path.start.y, path.start.z, plane.x.x, plane.x.y, plane.x.z, trip.length);
        path.text = text;
    } else {
        path = randomPath(r, section.size, trip);
    }
    if (r.chance(0.3)) placeAway(r, path, trip, section.size);
    trial.note("%s", path.text.c_str());
    const double rotation =
        r.chance(0.3) ? r.pick(std::vector<double>{0, kPi / 2, kPi, 1.5 * kPi}) : r.uniform(0, 2 * kPi);
    const bool mirror = r.chance(0.5);
    const int pick = r.integer(0, 8);
    trial.note("rotation %.17g, mirror %d, pick %d", rotation, mirror ? 1 : 0, pick);
    made.member = memberAlong(section, path, rotation, mirror, pick);
    made.straight = trip.kind == PathKind::line;
    made.start = path.start;
    made.end = path.start + path.tangent * trip.length;
    made.size = section.size;
    made.firstKey = section.keys.front().name;
    return made;
}

/// Cuts the straight member's end as the joining families do, with a cutter for a cope that the caller appends to the
/// drawing. Cuts that are not made leave the member as the modeler left it, which is what the drawing then holds.
Cut cutEnd(trials::Trial& trial, Made& made, std::unique_ptr<VantrelSteelComponent>& cutter) {
    trials::Random& r = trial.random;
    VantrelSteelComponent& member = *made.member;
    SteelComponentData* data = member.get_steel_data_for_write();
    const double length = made.start.distanceTo(made.end);
    const AcGeVector3d along = (made.end - made.start).normal();
    const bool atStart = r.chance(0.5);
    const AcGePoint3d joint = atStart ? made.start : made.end;
    const AcGeVector3d into = atStart ? along : -along;
    const double which = r.uniform(0, 1);
    if (which < 0.2) {
        const double trimStart = r.chance(0.5) ? r.uniform(1, 0.3 * length) : 0;
        const double trimEnd = r.chance(0.5) ? r.uniform(1, 0.3 * length) : 0;
        data->set_trim_start(trimStart);
        data->set_trim_end(trimEnd);
        trial.note("trimmed by %.17g at the start and %.17g at the end", trimStart, trimEnd);
        if (r.chance(0.4)) {
            const double rest = length - trimStart - trimEnd;
            const double gap = r.uniform(1, 0.2 * rest);
            const double middle = trimStart + gap / 2 + r.uniform(0.05, 0.95) * (rest - gap);
            data->set_trim_middle(gap);
            data->set_trim_middle_pt(made.start + along * middle);
            trial.note("a gap of %.17g centred %.17g along", gap, middle);
        }
        trial.note("rebuilt: %d", member.updateSolid() ? 1 : 0);
        return Cut::trims;
    }
    if (which < 0.4) {
        const int end = r.integer(kMemberStart, kMemberBothEnds);
        const double distance = r.uniform(1, 1000);
        trial.note("extended by %.17g at end %d: %d", distance, end,
                   DbxUtils::ExtendSteelComponent(&member, end, distance) ? 1 : 0);
        return Cut::extend;
    }
    if (which < 0.6) {
        // The other member comes into the joint at 10 to 170 degrees; the miter plane halves the corner.
        const double angle = r.uniform(10, 170) * kPi / 180;
        const AcGeVector3d other = into * std::cos(angle) + r.squareTo(into) * std::sin(angle);
        trial.note("mitered at the %s, the other member at %.17g degrees along %.17g %.17g %.17g: %d",
                   atStart ? "start" : "end", angle * 180 / kPi, other.x, other.y, other.z,
                   DbxUtils::MiterSteelMemberByPlane(&member, joint, into - other, true, true) ? 1 : 0);
        return Cut::miter;
    }
    if (which < 0.8) {
        const endcut::Section section = endcut::randomSection(r);
        const double rotation = r.uniform(0, 2 * kPi);
        const bool mirrored = r.chance(0.3);
        const double angle = r.uniform(30, 150) * kPi / 180;
        const AcGeVector3d across = r.squareTo(into);
        const AcGeVector3d axis = into * std::cos(angle) + across * std::sin(angle);
        const double reach = r.uniform(1000, 2000);
        const double gap = r.chance(0.5) ? 0.0 : r.uniform(1, 15);
        cutter = endcut::memberOf(section, joint - axis * reach, joint + axis * reach, rotation, mirrored);
        trial.note("coped at the %s into a %s%s, rotation %.17g, mirrored %d, at %.17g degrees across, gap %.17g",
                   atStart ? "start" : "end", section.name.c_str(), endcut::keysOf(section).c_str(), rotation,
                   mirrored ? 1 : 0, angle * 180 / kPi, gap);
        if (!cutter) return Cut::cope;
        AcArray<AcGeVector3d> dirs;
        AcArray<AcDb3dSolid*> solids;
        int end = -1;
        for (AcDbSurface* surface :
             DbxUtils::GetSurfaceBySectionToCope(&member, cutter.get(), dirs, end, gap, AcGeVector3d(), solids, 0))
            delete surface;
        std::vector<std::unique_ptr<AcDb3dSolid>> owned(solids.begin(), solids.end());
        int taken = 0;
        for (const auto& solid : owned) taken += member.booleanOper(AcDb::kBoolSubtract, solid.get()) == Acad::eOk;
        trial.note("%d cope solids, %d taken out", static_cast<int>(owned.size()), taken);
        return Cut::cope;
    }
    const double cut = length * r.uniform(0.01, 0.5);
    const AcGePlane plane(joint + into * cut, into);
    AcDb3dSolid* offcut = nullptr;
    trial.note("sliced %.17g from the %s: %d", cut, atStart ? "start" : "end",
               member.getSlice(plane, false, offcut) == Acad::eOk ? 1 : 0);
    delete offcut;
    return Cut::slice;
}

/// A random rigid motion, a mirror in a random plane first where asked.
AcGeMatrix3d randomMotion(trials::Trial& trial, bool mirror) {
    trials::Random& r = trial.random;
    const AcGeVector3d axis = r.direction();
    const double angle = r.uniform(0, 2 * kPi);
    const AcGeVector3d shift = r.point(5000) - AcGePoint3d::kOrigin;
    AcGeMatrix3d motion = AcGeMatrix3d::translation(shift) * AcGeMatrix3d::rotation(angle, axis);
    trial.note("moved by %.17g %.17g %.17g after turning by %.17g about %.17g %.17g %.17g", shift.x, shift.y, shift.z,
               angle, axis.x, axis.y, axis.z);
    if (mirror) {
        const AcGePoint3d through = r.point(3000);
        const AcGeVector3d normal = r.direction();
        trial.note("mirrored first in the plane through %.17g %.17g %.17g square to %.17g %.17g %.17g", through.x,
                   through.y, through.z, normal.x, normal.y, normal.z);
        motion = motion * AcGeMatrix3d::mirroring(AcGePlane(through, normal));
    }
    return motion;
}

enum class CopyWay { clone, memberClone, hostClone, copyFiler, deepCloneFiler, wblockCloneFiler, copyFrom };

const char* copyName(CopyWay way) {
    static const char* const names[] = {
        "clone", "member clone", "host clone", "copy filer", "deep clone filer", "wblock clone filer", "copy from"};
    return names[static_cast<int>(way)];
}

/// A copy of the member made the way the application copies entities; null when none is made.
std::unique_ptr<VantrelSteelComponent> copyOf(VantrelSteelComponent& member, CopyWay way) {
    const auto through = [&](AcDb::FilerType type) -> std::unique_ptr<VantrelSteelComponent> {
        AcDbRecordingFiler filer(type, acdbHostApplicationServices()->workingDatabase());
        if (member.dwgOutFields(&filer) != Acad::eOk) return nullptr;
        filer.rewind();
        auto copy = std::make_unique<VantrelSteelComponent>();
        if (copy->dwgInFields(&filer) != Acad::eOk) return nullptr;
        return copy;
    };
    switch (way) {
        case CopyWay::clone: return std::unique_ptr<VantrelSteelComponent>(VantrelSteelComponent::cast(member.clone()));
        case CopyWay::memberClone:
            return std::unique_ptr<VantrelSteelComponent>(member.Vantrel_Steel_Component_Clone());
        case CopyWay::hostClone: {
            std::unique_ptr<AcRxObject> copy(member.CloneSolid());
            auto* typed = VantrelSteelComponent::cast(copy.get());
            if (typed == nullptr) return nullptr;
            copy.release();
            return std::unique_ptr<VantrelSteelComponent>(typed);
        }
        case CopyWay::copyFiler: return through(AcDb::kCopyFiler);
        case CopyWay::deepCloneFiler: return through(AcDb::kDeepCloneFiler);
        case CopyWay::wblockCloneFiler: return through(AcDb::kWblockCloneFiler);
        case CopyWay::copyFrom: {
            auto copy = std::make_unique<VantrelSteelComponent>();
            if (copy->copyFrom(&member) != Acad::eOk) return nullptr;
            return copy;
        }
    }
    return nullptr;
}

/// A drawing file of the trial's own, removed with it.
struct Files {
    fs::path folder;
    Files() {
        static int count = 0;
        folder = fs::temp_directory_path() /
                 ("member-round-trip-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(folder);
    }
    ~Files() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::wstring file(const char* name) const { return (folder / name).wstring(); }
};

/// Saves the drawing, perhaps over an earlier save of it, opens it again, and judges every member that was saved:
/// its record reads back the same, it opens with no body, and the body built from its record is the one it would
/// have been built from it before.
trials::Verdict savedAndOpened(trials::Trial& trial, AcDbDatabase& drawing, const std::vector<Saved>& saved,
                               const Files& files, std::unique_ptr<AcDbDatabase>& opened) {
    const std::wstring file = files.file("drawing.vdw");
    if (trial.random.chance(0.3)) {
        trial.note("saved over an earlier save");
        if (drawing.saveAs(file.c_str()) != Acad::eOk) return trials::Verdict::wrong("the first save failed");
    }
    for (const Saved& entry : saved) {
        AcDbObjectPointer<VantrelSteelComponent> member(entry.id);
        if (!member) return trials::Verdict::wrong("%s does not open before the save", entry.who);
        if (const std::string apart = recordApart(entry.record, recordOf(*member)); !apart.empty())
            return trials::Verdict::wrong("%s before the save, %s", entry.who, apart.c_str());
        if (const std::string apart = relationsApart(*member, entry.related); !apart.empty())
            return trials::Verdict::wrong("%s before the save, %s", entry.who, apart.c_str());
    }
    if (drawing.saveAs(file.c_str()) != Acad::eOk) return trials::Verdict::wrong("the save failed");
    opened = std::make_unique<AcDbDatabase>(false);
    acdbHostApplicationServices()->setWorkingDatabase(opened.get());
    if (opened->readDwgFile(file.c_str()) != Acad::eOk) return trials::Verdict::wrong("the drawing does not open");
    for (const Saved& entry : saved) {
        AcDbObjectId id;
        if (opened->getAcDbObjectId(id, false, entry.id.handle()) != Acad::eOk)
            return trials::Verdict::wrong("%s is not in the opened drawing", entry.who);
        AcDbObjectPointer<AcDbObject> object(id);
        if (object && AcDbProxyEntity::cast(object.get()) != nullptr)
            return trials::Verdict::wrong("%s opened as a proxy", entry.who);
        object.close();
        AcDbObjectPointer<VantrelSteelComponent> member(id, AcDb::kForWrite);
        if (!member) return trials::Verdict::wrong("%s does not open as a member", entry.who);
        if (const std::string apart = recordApart(entry.record, recordOf(*member)); !apart.empty())
            return trials::Verdict::wrong("%s opened, %s", entry.who, apart.c_str());
        if (const std::string apart = relationsApart(*member, entry.related); !apart.empty())
            return trials::Verdict::wrong("%s opened, %s", entry.who, apart.c_str());
        if (!member->isNull()) return trials::Verdict::wrong("%s opened with a body", entry.who);
        const bool built = member->updateSolid();
        if (built == entry.rebuilt.empty)
            return trials::Verdict::wrong("%s opened %s", entry.who, built ? "builds a body" : "builds none");
        if (const std::string apart = bodiesApart(weigh(*member), entry.rebuilt); !apart.empty())
            return trials::Verdict::wrong("%s opened and rebuilt, %s", entry.who, apart.c_str());
        if (const std::string apart = recordApart(entry.record, recordOf(*member)); !apart.empty())
            return trials::Verdict::wrong("%s opened and rebuilt, %s", entry.who, apart.c_str());
    }
    return trials::Verdict::right();
}

/// The body that the member's record builds, as a plain solid in a member of its own.
std::unique_ptr<VantrelSteelComponent> builtFromRecord(VantrelSteelComponent& member) {
    std::unique_ptr<VantrelSteelComponent> fresh(member.Vantrel_Steel_Component_Clone());
    if (fresh) fresh->updateSolid();
    return fresh;
}

/// Leaves no working drawing and no version of one behind.
struct WorkingDrawingReset {
    ~WorkingDrawingReset() {
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        DbxUtils::versionMap.clear();
    }
};

/// A random member of any section kind, some tapered or haunched, some with an end cut, in a new or an old drawing
/// beside what cut it. It is saved and opened again; copied by one of the application's ways, moved by a rigid
/// motion with or without a mirror and rebuilt; saved and opened again with its copy; and a rebuild that must be
/// refused leaves its body and record as they were. `asFound` replays a seed kept as a fixed case with only the inputs
/// drawn when it was found.
trials::Verdict roundTrip(trials::Trial& trial, bool asFound = false) {
    trials::Random& r = trial.random;
    auto drawing = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(drawing.get());
    DbxUtils::versionMap.clear();
    const bool newDrawing = r.chance(0.5);
    if (newDrawing) MemberRoundTripTrials::markNew(*drawing);
    trial.note("%s drawing", newDrawing ? "a new" : "an old");
    std::unique_ptr<AcDbDatabase> opened;
    const WorkingDrawingReset reset;

    Made made = makeMember(trial, asFound);
    if (!made.member->updateSolid()) return trials::Verdict::refused("no body");
    std::unique_ptr<VantrelSteelComponent> cutter;
    const Cut cut = made.straight && r.chance(0.7) ? cutEnd(trial, made, cutter) : Cut::none;
    if (made.member->isNull()) return trials::Verdict::refused("nothing left after the %s", cutName(cut));

    // Relations to other entities of the drawing, which the record keeps as handles.
    std::vector<Saved> saved;
    AcDbObjectId other;
    if (cutter) {
        Saved entry{"the cutter"};
        entry.body = weigh(*cutter);
        entry.rebuilt = entry.body;
        other = entry.id = MemberRoundTripTrials::append(cutter.release());
        saved.push_back(entry);
    } else if (r.chance(0.5)) {
        other = MemberRoundTripTrials::append(new AcDbLine(made.start, made.end));
    }
    if (!other.isNull()) {
        SteelComponentData* data = made.member->get_steel_data_for_write();
        data->add_gusset_id(other);
        AcArray<AcDbObjectId> features;
        features.append(other);
        data->set_feature_ids(features);
        trial.note("its gusset and feature ids name another entity of the drawing");
    }

    Saved original{"the member"};
    original.related = other;
    original.body = weigh(*made.member);
    // A cut that lives in the body alone is not built from the record.
    std::unique_ptr<AcDb3dSolid> recordBody;
    {
        const auto fresh = bodyOnly(cut) ? builtFromRecord(*made.member) : nullptr;
        if (bodyOnly(cut) && !fresh) return trials::Verdict::wrong("no member clone");
        original.rebuilt = fresh ? weigh(*fresh) : original.body;
        recordBody.reset((fresh ? *fresh : *made.member).CreateNativeSolid());
    }
    VantrelSteelComponent* member = made.member.release();
    original.id = MemberRoundTripTrials::append(member);
    saved.push_back(original);
    for (Saved& entry : saved) {
        AcDbObjectPointer<VantrelSteelComponent> open(entry.id);
        if (!open) return trials::Verdict::wrong("%s does not open", entry.who);
        entry.record = recordOf(*open);
    }
    original.record = saved.back().record;

    // A copy, moved.
    const auto way = static_cast<CopyWay>(r.integer(0, 6));
    const bool mirror = r.chance(0.5);
    trial.note("copied by %s", copyName(way));
    const AcGeMatrix3d motion = randomMotion(trial, mirror);
    Saved copied{"the copy"};
    {
        AcDbObjectPointer<VantrelSteelComponent> source(original.id);
        if (!source) return trials::Verdict::wrong("the member does not open");
        std::unique_ptr<VantrelSteelComponent> copy = copyOf(*source, way);
        if (!copy) return trials::Verdict::wrong("no copy");
        if (way == CopyWay::clone || way == CopyWay::hostClone) {
            if (const std::string apart = bodiesApart(weigh(*copy), original.body); !apart.empty())
                return trials::Verdict::wrong("the copy's body, %s", apart.c_str());
        }
        if (copy->transformBy(motion) != Acad::eOk) return trials::Verdict::wrong("the copy did not move");
        if (!copy->updateSolid()) return trials::Verdict::wrong("the moved copy builds no body");
        AcDb3dSolid expected(*recordBody);
        if (expected.transformBy(motion) != Acad::eOk) return trials::Verdict::refused("the body did not move");
        copied.body = weigh(*copy);
        copied.rebuilt = copied.body;
        if (const std::string apart = bodiesApart(copied.body, weigh(expected)); !apart.empty())
            return trials::Verdict::wrong("the moved copy, %s", apart.c_str());
        if (const std::string apart = recordApart(original.record, recordOf(*source)); !apart.empty())
            return trials::Verdict::wrong("the copied member, %s", apart.c_str());
        if (const std::string apart = bodiesApart(weigh(*source), original.body); !apart.empty())
            return trials::Verdict::wrong("the copied member, %s", apart.c_str());
        copied.id = MemberRoundTripTrials::append(copy.release());
    }
    {
        AcDbObjectPointer<VantrelSteelComponent> copy(copied.id);
        copied.record = recordOf(*copy);
    }
    saved.push_back(copied);

    const Files files;
    if (const trials::Verdict verdict = savedAndOpened(trial, *drawing, saved, files, opened);
        verdict.kind != trials::Verdict::Kind::right)
        return verdict;
    acdbHostApplicationServices()->setWorkingDatabase(drawing.get());

    // A rebuild that cannot be made, of the member as it stands in the drawing, its end cut or not.
    AcDbObjectPointer<VantrelSteelComponent> kept(original.id, AcDb::kForWrite);
    if (!kept) return trials::Verdict::wrong("the member does not open after the save");
    SteelComponentData* data = kept->get_steel_data_for_write();
    if (made.firstKey != nullptr && r.chance(0.5)) {
        trial.note("%ls set to 0", made.firstKey);
        data->SetDoubleValueAtField(made.firstKey, 0);
    } else {
        trial.note("rebuilt on a line of no length");
        data->set_path_extrude(new AcDbLine(made.start, made.start));
    }
    const std::vector<AcDbFilerItem> changed = recordOf(*kept);
    if (kept->updateSolid()) return trials::Verdict::wrong("a body of volume %.17g was built", weigh(*kept).volume);
    if (const std::string apart = bodiesApart(weigh(*kept), original.body); !apart.empty())
        return trials::Verdict::wrong("the refused rebuild, %s", apart.c_str());
    if (const std::string apart = recordApart(changed, recordOf(*kept)); !apart.empty())
        return trials::Verdict::wrong("the refused rebuild, %s", apart.c_str());
    return trials::Verdict::right();
}

TEST_F(MemberRoundTripTrials, MembersSavedOpenedCopiedAndMovedKeepTheirRecordsAndBodies) {
    const trials::Tally tally =
        trials::run("member-round-trip", 150, 20.0, [](trials::Trial& trial) { return roundTrip(trial); });
    EXPECT_EQ(tally.refused, 0);
}

// Round bars, pipes and concrete circles on arcs whose moved copies came out with a box up to 54 off that of the body
// moved (5bd, 613, 619, 61f, 630, 657, 666, 6b0): the modeler's bounds of their turned faces, which searched the
// surface for its extremes, missed them or stood off them. A double angle trimmed by 18 and 156 whose path was then
// set to a line of no length, which was built 174 long, running back from its start (6b5).
TEST_F(MemberRoundTripTrials, FoundByTrials) {
    trials::expectFound("member-round-trip",
                        {{0xa1a51c16ad6905bdull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad690613ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad690619ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad69061full, trials::Verdict::Kind::right},
                         {0xa1a51c16ad690630ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad690657ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad690666ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad6906b0ull, trials::Verdict::Kind::right},
                         {0xa1a51c16ad6906b5ull, trials::Verdict::Kind::right}},
                        [](trials::Trial& trial) { return roundTrip(trial, true); });
}

}  // namespace
