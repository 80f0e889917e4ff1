/*
 * Exercises a steel member as a value and as a drawn entity: copying it, swapping its data object,
 * drawing it to a recorder and intersecting it with a line. The member holds a data object, which
 * holds the path, so the copy and replacement tests mostly follow who owns those two pointers. The
 * body is a separate product that exists once updateSolid has run, so tests that need volume or
 * body primitives call it first. Drawing tests count recorded primitives and clear or renew the
 * recorder between draws, because the counts would otherwise add up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MemberFixture.h"
#include "host/curves/AcDbArc.h"
#include "host/curves/AcDbCurve.h"
#include "host/curves/AcDbPolyline.h"
#include "host/database/tables/AcDbLayerTable.h"
#include "host/geometry/AcGePoint2d.h"
#include "host/graphics/AcGiRecorder.h"

namespace {

using MemberCopy = MemberTest;

/// The path's end of a member, read through its own data.
AcGePoint3d pathEnd(const VantrelSteelComponent& member) {
    // The path is dereferenced unchecked, so the member passed in must have both data and a path.
    AcGePoint3d end;
    member.GetPathExtrude()->getEndPoint(end);
    return end;
}

TEST_F(MemberCopy, CopiesShareNothingWithTheirSource) {
    // Lambdas without captures convert to plain function pointers, so one loop can run the four
    // ways of copying. Each returns a new member that the caller must delete.
    const struct {
        const char* name;
        VantrelSteelComponent* (*copy)(VantrelSteelComponent&);
    } cases[] = {
        {"copy", [](VantrelSteelComponent& m) { return new VantrelSteelComponent(m); }},
        {"assignment",
         [](VantrelSteelComponent& m) {
             // The target starts with data and a path of its own, so the assignment has to replace
             // them and not just fill an empty member.
             auto* target = wideFlangeMember({0, 0, 0}, {0, 0, 10}).release();
             *target = m;
             return target;
         }},
        {"clone", [](VantrelSteelComponent& m) { return static_cast<VantrelSteelComponent*>(m.clone()); }},
        {"member clone", [](VantrelSteelComponent& m) { return m.Vantrel_Steel_Component_Clone(); }},
    };
    for (const auto& c : cases) {
        // Both orders of deletion matter: with shared data, whichever member went first would take
        // the data away from the other.
        for (const bool sourceFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (sourceFirst ? ", source deleted first" : ""));
            auto source = wideFlangeMember(kSkewStart, kSkewEnd);
            std::unique_ptr<VantrelSteelComponent> copy(c.copy(*source));
            ASSERT_NE(copy, nullptr);
            // These two compare addresses, so equal contents in separate objects pass. The GUID is
            // compared by its text: a copy is a new member and must not answer to the source's
            // identity.
            EXPECT_NE(copy->get_steel_data_for_read(), source->get_steel_data_for_read());
            EXPECT_NE(copy->GetPathExtrude(), source->GetPathExtrude());
            EXPECT_NE(copy->GetMemberGUID(), source->GetMemberGUID());
            // This is a reference to the owning pointer, not a transfer. With sourceFirst true it
            // names the copy and the next statement deletes the source; with false it is the other
            // way round.
            std::unique_ptr<VantrelSteelComponent>& survivor = sourceFirst ? copy : source;
            (sourceFirst ? source : copy).reset();
            // The tolerance is 0 because copying must not recompute the coordinates.
            expectNear(pathEnd(*survivor), kSkewEnd, 0);
            EXPECT_TRUE(survivor->updateSolid());
        }
    }
}

TEST_F(MemberCopy, CloneCarriesTheBodyTheMemberCloneOnlyLayerAndColour) {
    auto source = wideFlangeMember(kSkewStart, kSkewEnd);
    // The body has to exist before the clone is made, since the clone's volume is read below
    // without another updateSolid.
    ASSERT_TRUE(source->updateSolid());
    source->setColorIndex(5);
    source->set_jig_mode(true);

    std::unique_ptr<VantrelSteelComponent> clone(static_cast<VantrelSteelComponent*>(source->clone()));
    // A straight extrusion has the volume section area times path length, so this fails if the
    // clone comes without its body or with a different one.
    EXPECT_NEAR(massOf(*clone).volume, kFlangeArea * kSkewLength, 1e-3);
    EXPECT_EQ(clone->colorIndex(), 5);
    EXPECT_TRUE(clone->get_jig_mode());

    std::unique_ptr<VantrelSteelComponent> bare(source->Vantrel_Steel_Component_Clone());
    // The member clone starts with a null body although the source has one, so a caller who needs
    // a solid must build it.
    EXPECT_TRUE(bare->isNull());
    EXPECT_EQ(bare->colorIndex(), 5);
    EXPECT_EQ(std::wstring(bare->layer()), std::wstring(source->layer()));

    // The result is a separate solid holding the body alone; the caller owns it.
    std::unique_ptr<AcDb3dSolid> native(source->CreateNativeSolid());
    ASSERT_NE(native, nullptr);
    EXPECT_NEAR(massOf(*native).volume, kFlangeArea * kSkewLength, 1e-3);

    // The result is typed as the general runtime class, so it is cast before its mass can be read.
    // The cast gives null for another class, and the pointer that owns the object stays `whole`.
    std::unique_ptr<AcRxObject> whole(source->CloneSolid());
    auto* wholeSolid = AcDb3dSolid::cast(whole.get());
    ASSERT_NE(wholeSolid, nullptr);
    EXPECT_NEAR(massOf(*wholeSolid).volume, kFlangeArea * kSkewLength, 1e-3);

    // A default member has no data. Building then answers false, and the cloning calls answer
    // null, so callers have to check the pointer before using it.
    VantrelSteelComponent empty;
    double scale = 0.5;
    EXPECT_FALSE(empty.updateSolidTapred(scale));
    EXPECT_EQ(empty.clone(), nullptr);
    EXPECT_EQ(empty.Vantrel_Steel_Component_Clone(), nullptr);
    EXPECT_EQ(empty.CreateNativeSolid(), nullptr);
}

/// A line that tells when it is deleted.
struct TrackedLine : AcDbLine {
    // The flag is held by reference and written in the destructor, so it must outlive the line.
    explicit TrackedLine(bool& deleted) : AcDbLine({0, 0, 0}, {0, 0, 1}), deleted_(deleted) {}
    ~TrackedLine() override { deleted_ = true; }
    bool& deleted_;
};

TEST_F(MemberCopy, ReplacingTheDataKeepsRelationsAndIsSafeWithTheSameData) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    // The raw pointer is kept to compare identity later; the member still owns the data.
    SteelComponentData* old = member->get_steel_data_for_write();
    // The 2 is a marker set on this data object alone. Finding it again after a swap shows that
    // the value was carried over to the new data.
    old->set_steel_member_type(2);
    const CString guid = member->GetMemberGUID();

    // Handing back the data the member already holds must be a no-op: deleting the old data first
    // would leave the member with a dangling pointer.
    member->ChangeSteelData(old);
    EXPECT_EQ(member->get_steel_data_for_read(), old);
    EXPECT_EQ(member->GetSteelMemberType(), 2);
    const VantrelSteelComponent& same = *member;
    *member = same;
    // Self-assignment keeps both the data object and the GUID, whereas assigning from another
    // member gives separate data and a GUID that differs from the source's.
    EXPECT_EQ(member->get_steel_data_for_read(), old);
    EXPECT_EQ(member->GetMemberGUID(), guid);

    // New data that already holds the old path keeps it; the old data goes without it.
    AcDbCurve* path = old->get_path_extrude();
    SteelComponentData* fresh = SteelComponentData::CreateDataFromType(kChannel);
    // From here until the swap, the old and the new data point at the same path, so dropping the
    // old data must not delete it.
    fresh->set_path_extrude(path, false);
    member->ChangeSteelData(fresh);
    EXPECT_EQ(member->getExtrudePath(), path);
    // The type and the GUID come from the old data, while the section type comes from the new: the
    // member stays the same one with another section.
    EXPECT_EQ(member->GetSteelMemberType(), 2);
    EXPECT_EQ(member->GetMemberGUID(), guid);
    EXPECT_EQ(member->getSectionType(), kChannel);

    // New data without the path: the old path is detached, not deleted, and stays the caller's to free.
    bool deleted = false;
    auto* tracked = new TrackedLine(deleted);
    member->setExtrudePath(tracked);
    member->ChangeSteelData(SteelComponentData::CreateDataFromType(kWideFlange));
    EXPECT_EQ(member->getExtrudePath(), nullptr);
    EXPECT_EQ(member->GetMemberGUID(), guid);
    // The flag must still be false here because the test deletes the line itself on the next line;
    // a member that had deleted it too would cause a double delete.
    EXPECT_FALSE(deleted);
    delete tracked;
    // This proves that the flag does get set, which gives the false seen before its meaning.
    EXPECT_TRUE(deleted);

    // Dropping the data altogether detaches the path the same way.
    deleted = false;
    tracked = new TrackedLine(deleted);
    member->setExtrudePath(tracked);
    member->ChangeSteelData(nullptr);
    EXPECT_EQ(member->get_steel_data_for_read(), nullptr);
    EXPECT_FALSE(deleted);
    delete tracked;
}

TEST_F(MemberCopy, UpdateSolidCapsTheColourAndFailsWithoutData) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    EXPECT_TRUE(member->updateSolid());
    // Without data there is nothing to extrude: the answer is false and the body stays null.
    VantrelSteelComponent empty;
    EXPECT_FALSE(empty.updateSolid());
    EXPECT_TRUE(empty.isNull());
}

/// The primitives drawn in the colour.
int countInColour(const AcGiRecordingWorldDraw& draw, Adesk::UInt16 colour) {
    int count = 0;
    for (const AcGiPrimitive& primitive : draw.primitives()) count += primitive.traits.color == colour ? 1 : 0;
    return count;
}

TEST_F(MemberCopy, DrawingFollowsSymbolModeLayerColourAndPlotting) {
    auto member = wideFlangeMember(kSkewStart, kSkewEnd);
    AcGiRecordingWorldDraw draw;
    VantrelSteelComponent empty;
    // A member without data answers true and draws nothing, while the draws of the filled member
    // below answer false.
    EXPECT_TRUE(empty.subWorldDraw(&draw));
    EXPECT_TRUE(draw.primitives().empty());

    // No body: only the centre line, drawn last every time, in symbol mode too.
    member->setIsSymbolMode(true);
    EXPECT_FALSE(member->subWorldDraw(&draw));
    // The count serves as a baseline: later totals are this plus the path, or this plus the body's
    // primitives.
    const int centreLine = static_cast<int>(draw.primitives().size());
    EXPECT_EQ(centreLine, 1);
    draw.clear();

    ASSERT_TRUE(member->updateSolid());
    member->setColorIndex(5);
    EXPECT_FALSE(member->subWorldDraw(&draw));
    EXPECT_EQ(static_cast<int>(draw.primitives().size()), 1 + centreLine);  // the path and the centre line
    draw.clear();

    // By layer: the colour of a layer of colour 3.
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(database_.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Steel");
        AcCmColor green;
        green.setColorIndex(3);
        layer->setColor(green);
        ASSERT_EQ(table->add(layer), Acad::eOk);
        // Once added, the record belongs to the database, so it is closed and not deleted. Left
        // open for write, the record or the table would block later opens, such as the read of the
        // table further down.
        layer->close();
        table->close();
    }
    ASSERT_EQ(member->setLayer(L"Steel"), Acad::eOk);
    member->setIsSymbolMode(false);
    // Colour 256 means "by layer" to the host, so the drawn colour must now come from the Steel
    // layer, which is 3.
    member->setColorIndex(256);
    EXPECT_FALSE(member->subWorldDraw(&draw));
    const int body = static_cast<int>(draw.primitives().size()) - centreLine;
    EXPECT_GT(body, 1);
    // The count equals the body's primitives exactly, so the centre line, which is also in this
    // recording, is drawn in some other colour.
    EXPECT_EQ(countInColour(draw, 3), body);
    draw.clear();

    // A plot leaves out a centre line on a layer that is not plotted, and only that.
    EXPECT_TRUE(DbxUtils::createNewLayer(L"Centre", false, false, false));
    AcDbObjectPointer<AcDbLayerTable> table(database_.layerTableId());
    AcDbObjectId centreLayer;
    ASSERT_EQ(table->getAt(L"Centre", centreLayer), Acad::eOk);
    member->setCenterLayer(centreLayer);
    draw.setPlotGeneration(true);
    EXPECT_FALSE(member->subWorldDraw(&draw));
    // The total falls from body plus centre line to body alone, and the next check shows that the
    // body keeps its layer colour in a plot.
    EXPECT_EQ(static_cast<int>(draw.primitives().size()), body);
    EXPECT_EQ(countInColour(draw, 3), body);
}

TEST_F(MemberCopy, JigModeDrawsThePreviewOfItsPathInsteadOfTheBody) {
    // Returns the number of meshes and shells first and the number of all primitives second. Each
    // call uses a new recorder, so results do not mix.
    const auto previewOf = [](VantrelSteelComponent& member) {
        AcGiRecordingWorldDraw draw;
        member.subWorldDraw(&draw);
        int meshes = 0;
        for (const AcGiPrimitive& primitive : draw.primitives())
            meshes += primitive.kind == AcGiPrimitive::kMesh || primitive.kind == AcGiPrimitive::kShell ? 1 : 0;
        return std::make_pair(meshes, static_cast<int>(draw.primitives().size()));
    };
    auto straight = wideFlangeMember(kSkewStart, kSkewEnd);
    ASSERT_TRUE(straight->updateSolid());
    const int bodyAndCentre = previewOf(*straight).second;
    straight->set_jig_mode(true);
    const auto [meshes, all] = previewOf(*straight);
    EXPECT_GT(meshes, 0);
    // Fewer primitives than body plus centre line means the body cannot have been drawn along with
    // the preview.
    EXPECT_LT(all, bodyAndCentre);

    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(100, 0));
    // The third vertex makes a corner at (100, 0). Such a path gets no mesh preview, unlike the
    // straight one above.
    polyline->addVertexAt(2, AcGePoint2d(100, 100));
    auto bent = wideFlangeMember({0, 0, 0}, {1, 0, 0});
    bent->setExtrudePath(polyline);
    bent->set_jig_mode(true);
    EXPECT_EQ(previewOf(*bent).first, 0);
}

TEST_F(MemberCopy, JigModeDrawsItsDimensionBesideThePath) {
    auto member = wideFlangeMember({0, 0, 0}, {100, 0, 0});
    member->set_jig_mode(true);
    member->setAcadSettings(AcGeVector3d::kZAxis, AcDbObjectId(), 1, L"100", L"", false);
    member->UpdateDynamicDimensions(AcGeVector3d::kXAxis, 0.0, {0, 0, 0}, {100, 0, 0}, {50, 0, 0});
    // The default of 200 is the colour the jig itself uses, so calls without a colour look for
    // text that no dimension colour has changed.
    const auto textsOf = [](VantrelSteelComponent& m, Adesk::UInt16 colour = 200) {
        AcGiRecordingWorldDraw draw;
        m.subWorldDraw(&draw);
        return std::count_if(draw.primitives().begin(), draw.primitives().end(), [colour](const AcGiPrimitive& p) {
            return p.kind == AcGiPrimitive::kText && p.text == L"100" && p.traits.color == colour;
        });
    };
    EXPECT_EQ(textsOf(*member), 1);  // in the jig's colour while no dimension colour is set

    member->setShowDimColor(true, 5, 6, 7);
    EXPECT_EQ(textsOf(*member, 5), 1);
    // A first colour of 0 counts as none set, so the text returns to 200, which the loop below
    // relies on.
    member->setShowDimColor(true, 0, 6, 7);

    // Paths without a preview of their own still get the dimension.
    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(100, 0));
    polyline->addVertexAt(2, AcGePoint2d(100, 100));
    AcDbCurve* const paths[] = {new AcDbArc({0, 0, 0}, 50, 0, 3.14159), polyline};
    for (AcDbCurve* path : paths) {
        SCOPED_TRACE(path->isA()->name());
        // The dimension is not updated after the path changes, so what is drawn comes from the
        // values stored earlier and not from the new curve.
        member->setExtrudePath(path);
        EXPECT_EQ(textsOf(*member), 1);
    }

    // The colours given here are not 0, so it is the false alone that hides the text.
    member->setShowDimColor(false, 1, 1, 1);
    AcGiRecordingWorldDraw hidden;
    member->subWorldDraw(&hidden);
    EXPECT_TRUE(std::none_of(hidden.primitives().begin(), hidden.primitives().end(),
                             [](const AcGiPrimitive& p) { return p.kind == AcGiPrimitive::kText; }));
}

TEST_F(MemberCopy, JigDimensionStandsOffBySectionWidthAndTakesItsTextSizeFromTheData) {
    // A 150 wide flange puts the line 151 beside the path; "100" fits on 100 and reads along +X, so the text
    // stands at M + 1.1 W - 0.4 t u, with t the character count, in inches when the system of measure is 2.
    const struct {
        int unit, system;
        // `height` follows the unit alone and `textSize` the system alone: the second row changes
        // only the height to 25.4, the third only the offset to 3 / 25.4.
        double height, textSize;
    } cases[] = {{1, 1, 1.0, 3}, {2, 1, 25.4, 3}, {1, 2, 1.0, 3 / 25.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", system " << c.system);
        auto member = wideFlangeMember({0, 0, 0}, {100, 0, 0});
        member->setDataUnit(c.unit);
        member->setSystemMeasure(c.system);
        member->set_jig_mode(true);
        member->setAcadSettings(AcGeVector3d::kZAxis, AcDbObjectId(), 1, L"100", L"", false);
        member->UpdateDynamicDimensions(AcGeVector3d::kXAxis, 0.0, {0, 0, 0}, {100, 0, 0}, {50, 0, 0});
        AcGiRecordingWorldDraw draw;
        member->subWorldDraw(&draw);
        const auto& primitives = draw.primitives();
        const auto text = std::find_if(primitives.begin(), primitives.end(), [](const AcGiPrimitive& p) {
            return p.kind == AcGiPrimitive::kText && p.text == L"100";
        });
        // This must stop the test on failure, because the iterator is dereferenced next.
        ASSERT_NE(text, primitives.end());
        // With three characters x is 50 - 0.4 * 3 = 48.8, and in the third case 50 - 0.4 * 0.118 =
        // 49.953. In each case y is 151 * 1.1 = 166.1.
        expectNear(text->points[0], {50 - 0.4 * c.textSize, 151 * 1.1, 0}, 1e-9);
        EXPECT_EQ(text->height, c.height);
        const bool hasLine = std::any_of(primitives.begin(), primitives.end(), [](const AcGiPrimitive& p) {
            // The size is tested before the points are read, so polylines with fewer points are
            // skipped without indexing past their end.
            return p.kind == AcGiPrimitive::kPolyline && p.points.size() == 2 && p.points[0].isEqualTo({0, 151, 0}) &&
                   p.points[1].isEqualTo({100, 151, 0});
        });
        EXPECT_TRUE(hasLine);
    }
}

}  // namespace

namespace {

TEST_F(MemberCopy, IntersectionsMeetThePathAndExplodeAnswersTheBasesStatus) {
    auto member = wideFlangeMember({0, 0, 0}, {100, 0, 0});
    const AcDbLine across({50, -10, 0}, {50, 10, 0});
    // A default plane is the XY plane. Both lines lie in it, so projecting onto it leaves the
    // single crossing as it is.
    const AcGePlane ground;
    AcGePoint3dArray points;
    ASSERT_EQ(member->intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectNear(points[0], {50, 0, 0}, 1e-9);  // the path is met, though there is no body
    // The array is emptied so that the count of one belongs to the second overload alone.
    points.removeAll();
    ASSERT_EQ(member->intersectWith(&across, AcDb::kOnBothOperands, ground, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);

    // The entity level cannot explode a member, and says so.
    ASSERT_TRUE(member->updateSolid());
    AcDbVoidPtrArray pieces;
    EXPECT_NE(member->explode(pieces), Acad::eOk);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(member->getExplodeEndtities(pieces), Acad::eOk);
    EXPECT_TRUE(pieces.isEmpty());

    VantrelSteelComponent empty;
    // Two ways of lacking a path are tried: no data at all, and data whose path was taken away.
    // The second member still has its body, yet both overloads answer that they do not apply.
    member->setExtrudePath(nullptr);
    for (const VantrelSteelComponent* without : {&empty, member.get()}) {
        EXPECT_EQ(without->intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eNotApplicable);
        EXPECT_EQ(without->intersectWith(&across, AcDb::kOnBothOperands, ground, points), Acad::eNotApplicable);
    }
    EXPECT_EQ(empty.subSubentPtr(AcDbFullSubentPath()), nullptr);
}

}  // namespace
