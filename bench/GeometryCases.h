#pragma once

// The members that the geometry benchmarks time, and the outlines that the bare kernel work is given, so that
// both sides of a figure work on the same sizes, directions and outlines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Figures.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbLine.h"
#include "host/modeler/AcDb3dSolid.h"
#include "vantrel/sections/BasePlateSection.h"

namespace bench {

/// Runs `work` on a fresh subject each iteration, timing only the work: making the subject, and destroying the
/// one before, is left out. A subject is whatever `make(i)` returns; `work` answers false on failure, which ends
/// the benchmark with the message.
template <class Make, class Work>
void timeEach(benchmark::State& state, Make make, Work work, const char* failure) {
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto subject = make(i++);
        state.ResumeTiming();
        const bool done = work(subject);
        state.PauseTiming();
        if (!done) {
            state.SkipWithError(failure);
            state.ResumeTiming();
            break;
        }
        // The subject, and with it what the work made, is destroyed here, untimed.
        subject = decltype(subject)();
        state.ResumeTiming();
    }
}

inline double volumeOf(const AcDb3dSolid& solid) {
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != Acad::eOk) return -1;
    return volume;
}

/// The closed outline of the data's `index`-th loop, without a repeated closing point.
inline AcGePoint3dArray loopOf(SteelComponentData& data, int index) {
    AcGePoint3dArray points;
    if (data.getCollectionMeshAt(index, points) != 1) return {};
    if (points.length() > 1 && points.first().isEqualTo(points.last())) points.removeLast();
    return points;
}

// Straight members: skew lines of differing lengths.

inline double straightLength(long i) {
    return 3000.0 + 250.0 * static_cast<double>(i % 9);
}

inline std::unique_ptr<VantrelSteelComponent> straightMember(long i) {
    return wideFlangeMember(sizeAt(i), startAt(i), skewDirection(i), straightLength(i));
}

// Curved members: arcs in tilted planes, of differing radii and sweeps.

struct ArcLayout {
    AcGePoint3d centre;
    AcGeVector3d normal;
    double radius, startAngle, sweep;
};

inline ArcLayout arcLayout(long i) {
    return {startAt(i), skewDirection(i + 3), 4000.0 + 500.0 * static_cast<double>(i % 5),
            0.3 * static_cast<double>(i % 4), 0.6 + 0.2 * static_cast<double>(i % 3)};
}

inline std::unique_ptr<VantrelSteelComponent> curvedMember(long i) {
    const ArcLayout arc = arcLayout(i);
    return wideFlangeAlong(sizeAt(i),
                           new AcDbArc(arc.centre, arc.normal, arc.radius, arc.startAngle, arc.startAngle + arc.sweep));
}

// Haunched wide flanges: six stations, deeper at both ends, on skew lines.

inline std::unique_ptr<VantrelSteelComponent> haunchedMember(long i) {
    const WideFlangeSize& size = sizeAt(i);
    const AcGePoint3d start = startAt(i);
    const double length = 6000.0 + 500.0 * static_cast<double>(i % 5), depth = size.depth;
    auto member = std::make_unique<VantrelSteelComponent>(kHaunchWideFlange, AcArray<DataField*>());
    SteelComponentData* data = member->get_steel_data_for_write();
    if (data == nullptr) return nullptr;
    const std::pair<const wchar_t*, double> keys[] = {
        {L"DS", depth * 2.0},
        {L"DH", depth},
        {L"DE", depth * 1.6},
        {L"LS", 150},
        {L"GRADST", length * 0.2},
        {L"LE", 200},
        {L"GRADED", length * 0.15},
        {L"BF_TOP", size.width},
        {L"TF_TOP", size.flangeThickness},
        {L"BF_BOT", size.width},
        {L"TF_BOT", size.flangeThickness},
        {L"TW", size.webThickness},
    };
    for (const auto& [key, value] : keys) data->SetDoubleValueAtField(key, value);
    const AcGeVector3d direction = skewDirection(i);
    data->set_normal(direction);
    data->set_insertion_point(start);
    data->set_pick_location(4);
    data->set_path_extrude(new AcDbLine(start, start + direction * length));
    return member;
}

// Base plates with sixteen round holes, facing skew directions.

struct PlateLayout {
    double width, length, thickness, hole, rowSpacing, columnSpacing;
};

inline PlateLayout plateLayout(long i) {
    const double step = static_cast<double>(i % 6);
    return {400.0 + 25.0 * step,
            350.0 + 20.0 * step,
            20.0 + 5.0 * static_cast<double>(i % 3),
            22.0 + 2.0 * static_cast<double>(i % 4),
            70.0 + 5.0 * step,
            80.0 + 5.0 * step};
}

inline constexpr int kHoleRows = 4, kHoleColumns = 4;

inline std::unique_ptr<VantrelSteelComponent> basePlateMember(long i) {
    const PlateLayout layout = plateLayout(i);
    auto member = std::make_unique<VantrelSteelComponent>(kBasePlate, AcArray<DataField*>());
    auto* plate = dynamic_cast<BasePlateSection*>(member->get_steel_data_for_write());
    if (plate == nullptr) return nullptr;
    const AcGeVector3d normal = skewDirection(i);
    const AcGePoint3d at = startAt(i);
    plate->set_normal(normal);
    plate->set_insertion_point(at);
    plate->set_path_extrude(new AcDbLine(at, at + normal * layout.thickness));
    plate->setBasePlateWidth(layout.width);
    plate->setBasePlateLength(layout.length);
    plate->setBasePlateThickness(layout.thickness);
    plate->setBasePlateHasHole(true);
    plate->setNumberRowBasePlate(kHoleRows);
    plate->setNumberColumnBasePlate(kHoleColumns);
    plate->setBasePlateRowSpacing(layout.rowSpacing);
    plate->setBasePlateColumnSpacing(layout.columnSpacing);
    plate->setDiameterHoleBasePlate(layout.hole);
    plate->setBasePlateSlottedLength(0);
    return member;
}

// Miters: a beam that stops short of the joint with another, at differing angles. Only the first beam is cut,
// on the plane that halves the corner.

struct MiterLayout {
    AcGePoint3d joint;
    AcGeVector3d intoBeam, intoOther;  // unit vectors from the joint into each member
    double length, shortOf;
};

inline MiterLayout miterLayout(long i) {
    const AcGeVector3d into = skewDirection(i);
    // The other member turns away by 60 to 135 degrees about an axis across the beam.
    const double angle = (60.0 + 15.0 * static_cast<double>(i % 6)) * 3.14159265358979323846 / 180.0;
    const AcGeVector3d across = into.perpVector();
    const AcGeVector3d other = (into * std::cos(angle) + across.crossProduct(into).normal() * std::sin(angle)).normal();
    return {startAt(i), into, other, 2500.0 + 100.0 * static_cast<double>(i % 5),
            20.0 + 10.0 * static_cast<double>(i % 4)};
}

/// The miter plane's normal.
inline AcGeVector3d miterNormal(const MiterLayout& layout) {
    return layout.intoBeam - layout.intoOther;
}

/// The beam, running toward the joint, its body built.
inline std::unique_ptr<VantrelSteelComponent> miterBeam(long i) {
    const MiterLayout layout = miterLayout(i);
    const AcGePoint3d far = layout.joint + layout.intoBeam * layout.length;
    const AcGePoint3d near = layout.joint + layout.intoBeam * layout.shortOf;
    auto member = wideFlangeMember(sizeAt(i), far, (near - far).normal(), far.distanceTo(near));
    if (!member || !member->updateSolid()) return nullptr;
    return member;
}

// Copes: a beam framing square into the web of a deeper girder, the pair turned about the vertical.

struct CopePair {
    std::unique_ptr<VantrelSteelComponent> beam, girder;
    double gap = 0;
};

inline CopePair copePair(long i) {
    const double turn = 0.4 + 0.7 * static_cast<double>(i % 9);
    const AcGeVector3d along(std::cos(turn), std::sin(turn), 0), square(-std::sin(turn), std::cos(turn), 0);
    const AcGePoint3d centre = startAt(i);
    const double reach = 2000.0 + 150.0 * static_cast<double>(i % 5);
    // The girder is the deeper of two sizes, so that the beam's end sits within its web.
    const WideFlangeSize& one = sizeAt(i);
    const WideFlangeSize& other = sizeAt(i + 3);
    const bool oneDeeper = one.depth >= other.depth;
    CopePair pair;
    pair.girder = wideFlangeMember(oneDeeper ? one : other, centre - along * 3000.0, along, 6000);
    pair.beam = wideFlangeMember(oneDeeper ? other : one, centre + square * reach, -square, reach);
    pair.gap = 5.0 * static_cast<double>(i % 3);
    if (!pair.girder || !pair.beam || !pair.girder->updateSolid() || !pair.beam->updateSolid()) return {};
    return pair;
}

}  // namespace bench
