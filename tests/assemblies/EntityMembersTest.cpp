/*
 * Exercises how an assembly entity creates, reuses, references and erases its member entities, and
 * how it copies or forwards the rest of its data. The fixture appends one connection assembly and
 * keeps its id, and the tests open it for writing as they need it. The helpers reopen a member by
 * id and read what the database holds, so they see the result of an operation and not a local
 * copy. Much of the checking concerns ownership: which side frees member data, paths and curves,
 * which the sanitizers confirm.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDbLine.h"
#include "vantrel/entities/StructureFeature.h"

namespace {

// Members are referenced under a type code. Two different codes let a test show that an operation
// on one type leaves the other alone.
constexpr int kBeamType = 7;
constexpr int kPostType = 8;

class EntityMembers : public EntityTest {
protected:
    // Colour 3 is set so that a member which takes over the assembly's colour can be recognised by
    // it.
    EntityMembers() {
        markNew(database_);
        auto* assembly = new ProxyAssemblyComponent(kAssemblyConnection);
        assembly->setColorIndex(3);
        assemblyId_ = append(assembly);
    }

    /// A member template of the given depth along a line of its own.
    static std::unique_ptr<SteelComponentData> beamTemplate(double depth) {
        std::unique_ptr<SteelComponentData> data(wideFlangeTemplate(depth));
        data->set_path_extrude(new AcDbLine({0, 0, 0}, {100, 0, 0}));
        return data;
    }

    // Gives -1 for a member that does not open, which no template depth here can equal. A member
    // that opens must have data, since the data is dereferenced unchecked.
    static double depthOf(const AcDbObjectId& id) {
        AcDbObjectPointer<VantrelSteelComponent> member(id);
        return member ? member->get_steel_data_for_read()->GetDoubleValueAtField(profilekey::kDepth) : -1;
    }

    static CString guidOf(const AcDbObjectId& id) {
        AcDbObjectPointer<VantrelSteelComponent> member(id);
        return member ? member->GetMemberGUID() : CString();
    }

    // The last argument lets an erased object be opened; without it the open would fail and an
    // erased member would look like one that is not erased. A null id gives false.
    static bool isErased(const AcDbObjectId& id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity && entity->isErased();
    }

    AcDbObjectId assemblyId_;
};

TEST_F(EntityMembers, ANewMemberIsAppendedReferencedAndPointsBack) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    ASSERT_TRUE(assembly);
    // Without data no member is made, and the null id reports it.
    EXPECT_TRUE(assembly->createNewMemmber(nullptr, kBeamType).isNull());

    // release() hands the data over to the new member, unlike UpdateNumberMember, which copies a
    // template that stays with the caller.
    const AcDbObjectId id = assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(assembly->elementIds(kBeamType).length(), 1);
    EXPECT_EQ(assembly->ElementType(id), kBeamType);
    EXPECT_EQ(assembly->AliasElementId(-1), id);
    AcDbObjectPointer<VantrelSteelComponent> member(id);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->get_assembly_id(), assemblyId_);
    EXPECT_EQ(member->GetSteelMemberType(), kBeamType);
    EXPECT_EQ(member->getCenterColor(), 256);
    EXPECT_EQ(member->colorIndex(), 3);
    EXPECT_EQ(member->layerId(), assembly->layerId());
}

TEST_F(EntityMembers, AMemberThatCannotBeAppendedIsNeitherKeptNorReferenced) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    // New members are appended to the working database, so having none makes the append fail. The
    // assembly is opened beforehand and stays usable.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // The data goes with the member that could not be appended; the sanitizers see no leak.
    EXPECT_TRUE(assembly->createNewMemmber(beamTemplate(300).release(), kBeamType).isNull());
    EXPECT_TRUE(assembly->allElementIds().isEmpty());
}

TEST_F(EntityMembers, UpdatingToACountReusesErasesAndCreatesMembers) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    // One member of another type stands by during all the changes of count below and must survive
    // them.
    const AcDbObjectId post = assembly->createNewMemmber(beamTemplate(50).release(), kPostType);
    const auto first = beamTemplate(300);
    EXPECT_FALSE(assembly->UpdateNumberMember(nullptr, kBeamType, 2));

    ASSERT_TRUE(assembly->UpdateNumberMember(first.get(), kBeamType, 3));
    // The ids are kept from before the count shrinks, because the third is no longer listed
    // afterwards but must still be checked for erasure.
    const AcArray<AcDbObjectId> three = assembly->elementIds(kBeamType);
    ASSERT_EQ(three.length(), 3);
    for (const AcDbObjectId& id : three) {
        EXPECT_DOUBLE_EQ(depthOf(id), 300);
        EXPECT_NE(guidOf(id), first->get_member_GUID());  // new members keep the fresh GUIDs of their copies
    }
    EXPECT_NE(guidOf(three[0]), guidOf(three[1]));

    // Two members are reused, keeping their GUIDs; the third is erased; the template stays the caller's.
    const CString reusedGuid = guidOf(three[0]);
    const auto second = beamTemplate(400);
    // Going from three to two reuses the first two in list order and erases the last.
    ASSERT_TRUE(assembly->UpdateNumberMember(second.get(), kBeamType, 2));
    ASSERT_EQ(assembly->elementIds(kBeamType).length(), 2);
    EXPECT_DOUBLE_EQ(depthOf(three[0]), 400);
    EXPECT_DOUBLE_EQ(depthOf(three[1]), 400);
    EXPECT_EQ(guidOf(three[0]), reusedGuid);
    {
        AcDbObjectPointer<VantrelSteelComponent> reused(three[0]);
        EXPECT_EQ(reused->GetSteelMemberType(), kBeamType);
        EXPECT_EQ(reused->get_assembly_id(), assemblyId_);
    }
    EXPECT_TRUE(isErased(three[2]));
    EXPECT_DOUBLE_EQ(second->GetDoubleValueAtField(profilekey::kDepth), 400);

    // A negative count counts as none; members of other types stay.
    ASSERT_TRUE(assembly->UpdateNumberMember(second.get(), kBeamType, -2));
    EXPECT_TRUE(assembly->elementIds(kBeamType).isEmpty());
    EXPECT_TRUE(isErased(three[0]));
    EXPECT_EQ(assembly->allElementIds().length(), 1);
    EXPECT_FALSE(isErased(post));
}

TEST_F(EntityMembers, ATemplateThatCannotBeCopiedLeavesTheMembersAsTheyAre) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    const AcDbObjectId kept = assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);
    const CString guid = guidOf(kept);
    // No section class has this code, so the template gives no copy.
    const auto uncopyable = beamTemplate(500);
    uncopyable->set_section_type(-7);
    // Confirms the precondition of the test. The pointer owns the result, so a copy made against
    // expectation would not leak.
    ASSERT_EQ(std::unique_ptr<SteelComponentData>(uncopyable->clone()), nullptr);

    // The call reports true although nothing could be done: three members were asked for, and the
    // one of depth 300 stays alone and unchanged.
    ASSERT_TRUE(assembly->UpdateNumberMember(uncopyable.get(), kBeamType, 3));
    ASSERT_EQ(assembly->elementIds(kBeamType).length(), 1);
    EXPECT_DOUBLE_EQ(depthOf(kept), 300);
    EXPECT_EQ(guidOf(kept), guid);
}

TEST_F(EntityMembers, AMemberWithoutDataTakesTheTemplatesGuidAndMissingMembersAreSkipped) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    // This member has no data and hence no GUID of its own to keep, unlike the reused members of
    // the earlier test. It takes the template's GUID instead of a fresh one.
    const AcDbObjectId bare = append(new VantrelSteelComponent());
    const AcDbObjectId gone = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    ASSERT_TRUE(assembly->AppenElement(bare, kBeamType));
    ASSERT_TRUE(assembly->AppenElement(gone, kBeamType));
    {
        // The block closes the erased member before the update, while its id stays referenced by
        // the assembly.
        AcDbObjectPointer<AcDbEntity> erase(gone, AcDb::kForWrite);
        erase->erase();
    }
    const auto tpl = beamTemplate(250);
    // The assembly already references two ids, so a count of 2 asks for both to be reused. The
    // erased one must not stop the update or make it fail.
    ASSERT_TRUE(assembly->UpdateNumberMember(tpl.get(), kBeamType, 2));
    EXPECT_EQ(guidOf(bare), tpl->get_member_GUID());
    EXPECT_DOUBLE_EQ(depthOf(bare), 250);
}

TEST_F(EntityMembers, AMemberFreesItsOldPathUnlessTheNewDataHoldsIt) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    const AcDbObjectId id = assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);

    // New data with a path of its own: the old path is freed (the sanitizers see no leak).
    assembly->UpdateMember(id, beamTemplate(320).release());
    EXPECT_DOUBLE_EQ(depthOf(id), 320);

    // New data that holds the member's own path: the path lives on (the sanitizers see no use after free).
    AcDbCurve* path = nullptr;
    {
        // The member is closed again at the end of the block, since an object that is open for
        // reading cannot be opened for writing by the update.
        AcDbObjectPointer<VantrelSteelComponent> member(id);
        path = member->getExtrudePath();
    }
    SteelComponentData* sharing = wideFlangeTemplate(340);
    // The new data gets the very pointer that the member holds. If the update freed the old path
    // without comparing the two, this data would be left pointing at freed memory.
    sharing->set_path_extrude(path, false);
    assembly->UpdateMember(id, sharing);
    AcDbObjectPointer<VantrelSteelComponent> member(id);
    EXPECT_EQ(member->getExtrudePath(), path);
    AcGePoint3d end;
    // Comparing pointers would not touch the curve, so its end point is read to make a freed path
    // show up.
    ASSERT_EQ(member->getExtrudePath()->getEndPoint(end), Acad::eOk);
    expectNear(end, {100, 0, 0}, 0);
    EXPECT_EQ(member->colorIndex(), 3);
}

TEST_F(EntityMembers, RemovingDropsReferencesAndErasesOnRequest) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    AcDbObjectId ids[4];
    for (AcDbObjectId& id : ids) id = assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);
    const AcDbObjectId post = assembly->createNewMemmber(beamTemplate(50).release(), kPostType);

    // Without the erase request the reference goes and the entity stays in the database. A second
    // removal finds no reference and gives false.
    EXPECT_TRUE(assembly->RemoveElement(ids[0], false));
    EXPECT_FALSE(isErased(ids[0]));
    EXPECT_FALSE(assembly->RemoveElement(ids[0], false));
    EXPECT_TRUE(assembly->RemoveElement(ids[1], true));
    EXPECT_TRUE(isErased(ids[1]));
    EXPECT_TRUE(assembly->RemoveElementElementId(ids[2]).isEmpty());
    EXPECT_EQ(assembly->ElementType(ids[2]), -1);
    // Three of the four beams are already gone, so this drops the last one and leaves the post as
    // the single reference.
    EXPECT_TRUE(assembly->RemoveAllElementSameKind(kBeamType, false));
    EXPECT_FALSE(isErased(ids[3]));
    EXPECT_EQ(assembly->allElementIds().length(), 1);
    // With -1 the post is removed although no type was named, and here it is erased too.
    EXPECT_TRUE(assembly->RemoveEntities(-1));
    EXPECT_TRUE(isErased(post));
    EXPECT_TRUE(assembly->allElementIds().isEmpty());
}

TEST_F(EntityMembers, TheRelationPointsEveryMemberThatOpensBack) {
    const AcDbObjectId loose = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    {
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
        ASSERT_TRUE(assembly->AppenElement(loose, kBeamType));
        // The line is referenced like a member but cannot point back. It does not turn the result
        // of the relation into false.
        ASSERT_TRUE(assembly->AppenElement(append(new AcDbLine()), kBeamType));  // not a member: skipped
        EXPECT_TRUE(assembly->MakeRelationShip());
    }
    AcDbObjectPointer<VantrelSteelComponent> member(loose);
    EXPECT_EQ(member->get_assembly_id(), assemblyId_);
    // This assembly has data but was never appended to the database, and the relation is refused.
    ProxyAssemblyComponent outside(kAssemblyConnection);
    EXPECT_FALSE(outside.MakeRelationShip());
}

TEST_F(EntityMembers, ErasingTheEntityErasesItsMembersUnlessToldNotTo) {
    AcDbObjectId members[2];
    for (const bool acceptRemove : {true, false}) {
        SCOPED_TRACE(acceptRemove);
        // Each pass needs an assembly of its own, since the pass before has erased and unerased
        // the other one.
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(append(new ProxyAssemblyComponent(kAssemblyConnection)),
                                                           AcDb::kForWrite);
        const AcDbObjectId member = assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);
        members[acceptRemove ? 0 : 1] = member;
        // The setting must be in place before erase(), which consults it when deciding what
        // happens to the members.
        assembly->SetAcceptRemoveElement(acceptRemove);
        ASSERT_EQ(assembly->erase(), Acad::eOk);
        EXPECT_TRUE(assembly->isErased());
        EXPECT_EQ(isErased(member), acceptRemove);
        // Unerasing restores no member.
        ASSERT_EQ(assembly->erase(false), Acad::eOk);
        // The expectation is the same as before the unerase: with true the member stays erased
        // although its assembly is back, and with false it was not erased at all.
        EXPECT_EQ(isErased(member), acceptRemove);
    }
}

TEST_F(EntityMembers, AClonesDataIsACopyWithoutMembers) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    assembly->createNewMemmber(beamTemplate(300).release(), kBeamType);
    // Member data held at an index is separate from the member entities, and unlike them it is
    // expected in the clone.
    assembly->get_steel_data_for_write(true)->SetMemberDataAt(wideFlangeTemplate(200), 0);
    assembly->SetLongAnnotation(L"frame");
    assembly->set_specification_GUID(L"library");
    assembly->SetStartPoint({5, 5, 5});

    // The clone is in no database, so the caller has to free it.
    const std::unique_ptr<ProxyAssemblyComponent> clone(assembly->Proxy_Assembly_Component_Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->objectId(), AcDbObjectId());
    EXPECT_EQ(dataClassOf(*clone), typeid(SteelConnection));
    EXPECT_TRUE(clone->allElementIds().isEmpty());
    EXPECT_EQ(clone->GetLongAnnotation(), L"frame");
    EXPECT_EQ(clone->get_specification_GUID(), L"library");
    EXPECT_NE(clone->GetAssemblyGUID(), assembly->GetAssemblyGUID());
    EXPECT_FALSE(clone->GetAssemblyGUID().IsEmpty());
    // The start point is not carried over: the source is at (5, 5, 5) and the clone at the origin.
    // The GUID is new as well, while annotation and specification GUID are copied.
    expectNear(clone->GetStartPoint(), AcGePoint3d::kOrigin, 0);
    ASSERT_NE(clone->GetMemberDataAt(0), nullptr);
    // Different pointers with the same depth show a deep copy, so either assembly can be freed
    // without harming the other's member data.
    EXPECT_NE(clone->GetMemberDataAt(0), assembly->GetMemberDataAt(0));
    EXPECT_DOUBLE_EQ(clone->GetMemberDataAt(0)->GetDoubleValueAtField(profilekey::kDepth), 200);
    EXPECT_EQ(clone->colorIndex(), 3);

    const ProxyAssemblyComponent empty;
    EXPECT_EQ(empty.Proxy_Assembly_Component_Clone(), nullptr);
}

TEST_F(EntityMembers, ConnectionRecordsAndFeatureIdsGoThroughTheData) {
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    const AcDbObjectId first = append(new AcDbLine()), second = append(new AcDbLine());
    EXPECT_TRUE(assembly->getIdPlateConnection().isNull());
    EXPECT_FALSE(assembly->AddConnection(AcDbObjectId(), kConnectionPlate, L"none"));
    EXPECT_TRUE(assembly->AddConnection(first, kConnectionSharedBolt, L"bolts"));
    EXPECT_TRUE(assembly->AddConnection(second, kConnectionPlate, L"second"));
    EXPECT_TRUE(assembly->AddConnection(first, kConnectionPlate, L"first"));
    // The records now are bolts on first, plate on second and plate on first. The earliest plate
    // record wins, which gives second; once that is removed, the answer becomes first.
    EXPECT_EQ(assembly->getIdPlateConnection(), second);
    EXPECT_EQ(assembly->GetConnectionAt(kConnectionPlate).length(), 2);
    // first has two records, and the one added earlier is returned. An id without a record gives
    // one of kind -1, not an error.
    EXPECT_EQ(assembly->GetConnectionWith(first).get_name(), L"bolts");
    EXPECT_EQ(assembly->GetConnectionWith(AcDbObjectId()).get_kind(), -1);
    EXPECT_TRUE(assembly->RemoveConnection(second, kConnectionPlate));
    EXPECT_FALSE(assembly->RemoveConnection(second, kConnectionPlate));
    EXPECT_EQ(assembly->getIdPlateConnection(), first);

    EXPECT_TRUE(assembly->addFeatureId(first));
    // Adding an id again reports success but stores nothing, so three calls leave two ids.
    EXPECT_TRUE(assembly->addFeatureId(first));
    EXPECT_TRUE(assembly->addFeatureId(second));
    EXPECT_EQ(assembly->getFeatureIds().length(), 2);
    EXPECT_TRUE(assembly->removeFeatureId(first));
    ASSERT_EQ(assembly->getFeatureIds().length(), 1);
    EXPECT_EQ(assembly->getFeatureIds()[0], second);
    assembly->removeAllFeatureIds();
    EXPECT_TRUE(assembly->getFeatureIds().isEmpty());
    // Ids that are not features give no outline.
    AcArray<AcDbObjectId> notFeatures;
    notFeatures.append(first);
    notFeatures.append(second);
    assembly->setFeatureIds(notFeatures);
    EXPECT_TRUE(assembly->GetOpeningRegionFromFeature().isEmpty());
}

TEST_F(EntityMembers, OpeningsAreTheCurvesOfTheFeaturesThatOpenStillOwnedByThem) {
    const auto feature = [](std::initializer_list<AcDbCurve*> curves) {
        auto* made = new StructureFeature();
        for (AcDbCurve* curve : curves) made->AddCurveFeature(curve);
        return append(made);
    };
    // The raw pointers are kept to compare identity later. The features own the lines, so the test
    // must not delete them.
    auto* first = new AcDbLine({0, 0, 0}, {1, 0, 0});
    auto* second = new AcDbLine({0, 1, 0}, {1, 1, 0});
    auto* third = new AcDbLine({0, 2, 0}, {1, 2, 0});
    const AcDbObjectId one = feature({first, second}), other = feature({third});
    AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId_, AcDb::kForWrite);
    assembly->addFeatureId(one);
    // Placed between the two features, the line shows that a skipped id does not end the walk: the
    // third curve is still found after it.
    assembly->addFeatureId(append(new AcDbLine()));  // not a feature: skipped
    assembly->addFeatureId(other);
    // The list holds the features' own curves in the order of the feature ids, and then in the
    // order they were added to each. They are borrowed, so whoever receives the list must not free
    // them.
    const AcArray<AcDbCurve*> curves = assembly->GetOpeningRegionFromFeature();
    ASSERT_EQ(curves.length(), 3);
    EXPECT_EQ(curves[0], first);
    EXPECT_EQ(curves[1], second);
    EXPECT_EQ(curves[2], third);
}

TEST_F(EntityMembers, WithoutDataEveryOperationAnswersItsNeutralValue) {
    // The default constructor leaves the entity without data, which is the state that all the
    // checks below start from.
    ProxyAssemblyComponent empty;
    const AcDbObjectId line = append(new AcDbLine());
    EXPECT_EQ(empty.GetCenterLineColor(), 192);
    EXPECT_TRUE(empty.GetDirection().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(empty.getNormal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(empty.GetVecSide().isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_EQ(empty.GetIntegerValueAtField(L"ANY"), -1);
    EXPECT_FALSE(empty.GetBoolValueAtField(L"ANY"));
    EXPECT_TRUE(empty.GetLongAnnotation().IsEmpty());
    EXPECT_FALSE(empty.GetAssemblyGUID().IsEmpty());
    // With no data to store it in, each call makes a new GUID, so the value cannot serve to
    // identify such an entity.
    EXPECT_NE(empty.GetAssemblyGUID(), empty.GetAssemblyGUID());
    // The setter reports true although nothing is kept, and addFeatureId below does the same.
    // AppenElement and AddConnection give false in this state, so a caller cannot rely on one
    // common meaning of the result.
    EXPECT_TRUE(empty.SetAssemblyID(line));
    EXPECT_TRUE(empty.GetAssemblyId().isNull());
    EXPECT_FALSE(empty.AppenElement(line, kBeamType));
    EXPECT_FALSE(empty.RemoveElement(line, true));
    EXPECT_FALSE(empty.AddConnection(line, kConnectionPlate, L""));
    EXPECT_FALSE(empty.RemoveConnection(line, kConnectionPlate));
    EXPECT_TRUE(empty.addFeatureId(line));
    EXPECT_TRUE(empty.getFeatureIds().isEmpty());
    EXPECT_FALSE(empty.CreateGroup());
    empty.SetLongAnnotation(L"ignored");
    EXPECT_TRUE(empty.GetLongAnnotation().IsEmpty());
}

}  // namespace
