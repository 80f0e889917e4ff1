// The module's side of the geometry figures: bodies built, mitered and coped through the module's own calls,
// as a user's command makes them. Every iteration takes a new member of another size and direction, and its
// whole body is made within the timed part.

#include <benchmark/benchmark.h>

#include <memory>

#include "Figures.h"
#include "GeometryCases.h"
#include "host/modeler/AcDbSurface.h"

namespace bench {
namespace {

using Member = std::unique_ptr<VantrelSteelComponent>;

bool buildBody(Member& member) {
    return member && member->updateSolid() && !member->isNull();
}

void BM_MemberStraight(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    timeEach(state, straightMember, buildBody, "a straight member gave no body");
}
BENCHMARK(BM_MemberStraight)->Unit(benchmark::kMicrosecond);

void BM_MemberCurved(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    timeEach(state, curvedMember, buildBody, "a curved member gave no body");
}
BENCHMARK(BM_MemberCurved)->Unit(benchmark::kMicrosecond);

void BM_MemberHaunched(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    timeEach(state, haunchedMember, buildBody, "a haunched member gave no body");
}
BENCHMARK(BM_MemberHaunched)->Unit(benchmark::kMicrosecond);

void BM_BasePlate16Holes(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    timeEach(state, basePlateMember, buildBody, "a base plate gave no body");
}
BENCHMARK(BM_BasePlate16Holes)->Unit(benchmark::kMicrosecond);

struct MiterSubject {
    Member beam;
    MiterLayout layout{};
};

void BM_MiterEnd(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    const auto make = [](long i) { return MiterSubject{miterBeam(i), miterLayout(i)}; };
    const auto miter = [](MiterSubject& subject) {
        return subject.beam && DbxUtils::MiterSteelMemberByPlane(subject.beam.get(), subject.layout.joint,
                                                                 miterNormal(subject.layout), true, true);
    };
    timeEach(state, make, miter, "a miter failed");
}
BENCHMARK(BM_MiterEnd)->Unit(benchmark::kMicrosecond);

/// The whole cope as a command makes it: the cutting surfaces and solids, then each solid taken out of the
/// beam's body.
bool copeBeam(CopePair& pair) {
    if (!pair.beam || !pair.girder) return false;
    AcArray<AcGeVector3d> sides;
    AcArray<AcDb3dSolid*> cutters;
    int end = 0;
    const AcArray<AcDbSurface*> surfaces = DbxUtils::GetSurfaceBySectionToCope(
        pair.beam.get(), pair.girder.get(), sides, end, pair.gap, AcGeVector3d(), cutters, 0);
    for (AcDbSurface* surface : surfaces) delete surface;
    std::vector<std::unique_ptr<AcDb3dSolid>> owned(cutters.begin(), cutters.end());
    AcDb3dSolid coped(*pair.beam);
    for (const auto& cutter : owned) {
        if (coped.booleanOper(AcDb::kBoolSubtract, cutter.get()) != Acad::eOk) return false;
    }
    return !owned.empty() && pair.beam->setBody(coped.body()) == Acad::eOk;
}

void BM_CopeIntoWeb(benchmark::State& state) {
    AcDbDatabase drawing;
    WorkingDrawing working(drawing);
    timeEach(state, copePair, copeBeam, "a cope failed");
}
BENCHMARK(BM_CopeIntoWeb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
