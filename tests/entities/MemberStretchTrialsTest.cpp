/*
 * Drags the ends of randomly drawn straight members through moveStretchPointsAt and judges what
 * comes back. Each trial builds a body, notes its record and mass, works out by itself where the
 * ends should land, and then stretches. A made stretch is judged by its ends, its single
 * notification and its body; a refused one by nothing having changed. The notification count is
 * shared between the hook and the trials, so it is set to zero just before each stretch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MemberFixture.h"
#include "MemberTrials.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "trials/Trials.h"

namespace {

using namespace membertrials;

int stretchesHeard = 0;
void hearStretch(const AcDbObject* /*entity*/, const AcGeVector3d& /*offset*/) {
    ++stretchesHeard;
}

class MemberStretchTrials : public MemberTest {
protected:
    // The hook is in place for as long as the fixture lives and is cleared afterwards, so that
    // stretches outside these tests are not counted.
    MemberStretchTrials() { pFnUpdate = &hearStretch; }
    ~MemberStretchTrials() override { pFnUpdate = nullptr; }
};

std::vector<AcDbFilerItem> recordOf(VantrelSteelComponent& member) {
    AcDbRecordingFiler filer;
    member.dwgOutFields(&filer);
    return filer.items();
}

/// A refused stretch keeps the member's record and body exactly and tells the application nothing.
trials::Verdict judgeRefusal(VantrelSteelComponent& member, const std::vector<AcDbFilerItem>& record,
                             const Mass& before) {
    if (stretchesHeard != 0) return trials::Verdict::wrong("the application heard of a refused stretch");
    if (!(recordOf(member) == record)) return trials::Verdict::wrong("a refused stretch changed the record");
    const Mass after = massOf(member);
    // The volumes are compared exactly: an untouched body weighs the same twice, and a tolerance
    // would let a slightly different rebuild pass.
    if (after.volume != before.volume || !sameExtents(after.extents, before.extents))
        return trials::Verdict::wrong("a refused stretch changed the body");
    return trials::Verdict::refused("no body on the stretched path");
}

/// A member of a random section, prismatic or lofted, on a random line, one end or both dragged by a random offset,
/// or one end dragged onto the other. A prismatic member is rebuilt to its area times its new length; a lofted one
/// is rebuilt or, where its stations no longer fit, refused. A drag onto the other end is always refused.
trials::Verdict stretchTrial(trials::Trial& trial) {
    static const std::vector<Maker> kMakers = {wideFlange,        channel,       angle, tee,  zShape,   lippedChannel,
                                               lippedAngle,       doubleAngle,   tube,  pipe, roundBar, flatBar,
                                               concreteRectangle, concreteCircle};
    trials::Random& r = trial.random;
    const double length = r.uniform(500, 4000);
    const bool lofted = r.chance(0.25);
    trials::Random later = laterDraws(trial);
    const Lofted drawn = lofted ? randomLofted(r, &later, length) : Lofted{r.pick(kMakers)(r), 0};
    const Section& section = drawn.section;
    Path path;
    path.start = r.point(2000);
    path.tangent = r.direction();
    const AcGePoint3d end = path.start + path.tangent * length;
    path.curve = std::make_unique<AcDbLine>(path.start, end);
    const double rotation = r.chance(0.5) ? 0.0 : r.uniform(0, 6.283185307179586);
    const bool mirror = r.chance(0.3);
    const int pick = r.integer(0, 8);
    trial.note("%s, line %.17g %.17g %.17g to %.17g %.17g %.17g, turned %.17g, mirrored %d, pick %d",
               describe(section).c_str(), path.start.x, path.start.y, path.start.z, end.x, end.y, end.z, rotation,
               mirror ? 1 : 0, pick);
    auto member = memberAlong(section, path, rotation, mirror, pick);
    if (!member->updateSolid()) return trials::Verdict::refused("no body before the stretch");

    // Kinds 0 and 1 drop one end onto the other, 2 and 3 drag the start, 4 and 5 the end, and the
    // rest drag both, which only shifts the line.
    const int kind = r.integer(0, 7);
    AcArray<int> indices;
    AcGeVector3d offset;
    if (kind == 0) {
        indices = {1};
        offset = path.start - end;
    } else if (kind == 1) {
        indices = {0};
        offset = end - path.start;
    } else {
        indices = kind < 4 ? AcArray<int>{0} : kind < 6 ? AcArray<int>{1} : AcArray<int>{0, 1};
        offset = r.direction() * r.uniform(1, 0.9 * length);
    }
    trial.note("indices %s, offset %.17g %.17g %.17g",
               indices.length() == 2 ? "0 1"
               : indices[0] == 0     ? "0"
                                     : "1",
               offset.x, offset.y, offset.z);
    const AcGePoint3d newStart = indices.contains(0) ? path.start + offset : path.start;
    const AcGePoint3d newEnd = indices.contains(1) ? end + offset : end;
    const double newLength = newStart.distanceTo(newEnd);

    // Both must be taken before the stretch, as the judging of a refusal has nothing else to
    // compare with.
    const std::vector<AcDbFilerItem> record = recordOf(*member);
    const Mass before = massOf(*member);
    stretchesHeard = 0;
    const Acad::ErrorStatus status = member->moveStretchPointsAt(indices, offset);
    if (status != Acad::eOk) {
        if (status != Acad::eGeneralModelingFailure) return trials::Verdict::wrong("status %d", int(status));
        // A prismatic member may be refused only when its ends meet. The limit is not zero because
        // adding the offset back to an end can leave a rounding remainder.
        if (!lofted && newLength > 1e-6)
            return trials::Verdict::wrong("a prismatic member %.17g long was refused", newLength);
        return judgeRefusal(*member, record, before);
    }
    if (newLength < 1e-6) return trials::Verdict::wrong("a stretch to no length was made");
    if (stretchesHeard != 1) return trials::Verdict::wrong("the application heard %d stretches", stretchesHeard);
    if (member->getStartPoint().distanceTo(newStart) > 1e-9 || member->getEndPoint().distanceTo(newEnd) > 1e-9)
        return trials::Verdict::wrong("the path does not end where it was dragged");
    // A lofted section changes along its length, so area times length does not give its volume and
    // only the presence of a body is checked.
    if (lofted) return member->isNull() ? trials::Verdict::wrong("no body") : trials::Verdict::right();
    // Two angles stand apart only with a gap between their backs.
    const bool apart =
        section.type == kDoubleAngle && member->get_steel_data_for_read()->GetDoubleValueAtField(L"S") > 0;
    // The path is straight, so an area of 2000 stretched to 1500 long must give a volume of
    // 3000000.
    return judgeBody(*member, apart ? 2 : 1, section.area * newLength);
}

TEST_F(MemberStretchTrials, StretchesAreMadeToTheAreaTimesTheNewLengthOrRefusedWhole) {
    const trials::Tally tally = trials::run("member-stretch", 300, 20.0, stretchTrial);
    // Two of the eight kinds must end in refusal, about a quarter of the trials, and some lofted
    // members add to them. Asking for more than half right leaves room for these, yet fails if
    // refusals take over.
    EXPECT_GT(tally.right, tally.total() / 2);
}

}  // namespace
