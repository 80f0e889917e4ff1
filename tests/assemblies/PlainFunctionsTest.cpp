/*
 * Tests the free functions that answer questions about assemblies, grids and connections from an
 * object id or an opened object. One case looks the functions up by name in the loaded module. The
 * others call them directly on objects that append puts in the database: first with ids of the
 * wrong kind, where a neutral answer is due, then with real assemblies, axes and joints.
 * Assemblies opened for writing are held in short scopes, so they are closed again before a
 * function under test opens them.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cwchar>

#include "assemblies/EntityFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/curves/AcDbPolyline.h"
#include "vantrel/assemblies/ClipAngleConnection.h"
#include "vantrel/assemblies/PlainFunctions.h"
#include "vantrel/entities/VTLAxisEntity.h"
#include "vantrel/entities/VTLGridSystemEntity.h"

namespace {

using PlainFunctions = EntityTest;

/// The module's own export of the name; null when it has none.
void* exported(const char* name) {
    // RTLD_NOLOAD gives a handle only if the module is already in the process, so the lookup is
    // made in the running copy and never loads one.
    void* module = dlopen(VANTREL_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) return nullptr;
    void* function = dlsym(module, name);
    // This drops only the reference that dlopen added. The module stays loaded, so the address
    // returned below remains valid.
    dlclose(module);
    return function;
}

TEST_F(PlainFunctions, AreExportedUnderTheirPlainNames) {
    const struct {
        const char* name;
        // C++ keeps function and object pointers apart; the casts in the table rely on POSIX,
        // where dlsym hands out functions as void*.
        void* function;
    } cases[] = {
        {"GetAssemblyId", reinterpret_cast<void*>(&GetAssemblyId)},
        {"GetAssemblyType", reinterpret_cast<void*>(&GetAssemblyType)},
        {"Get_AssemblyType", reinterpret_cast<void*>(&Get_AssemblyType)},
        {"GetListAssemblyIds", reinterpret_cast<void*>(&GetListAssemblyIds)},
        {"GetLongDescriptionGroup", reinterpret_cast<void*>(&GetLongDescriptionGroup)},
        {"GetGridPoint", reinterpret_cast<void*>(&GetGridPoint)},
        {"GetClipAngleConnectionShareBolt", reinterpret_cast<void*>(&GetClipAngleConnectionShareBolt)},
        {"GetShareBoltConnection", reinterpret_cast<void*>(&GetShareBoltConnection)},
        {"GetNeightbourIdsInConnection", reinterpret_cast<void*>(&GetNeightbourIdsInConnection)},
        {"GetGratingInformation", reinterpret_cast<void*>(&GetGratingInformation)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* found = exported(c.name);
        // dlsym looks for the exact symbol, so a function exported under a mangled C++ name gives
        // null here. Equal addresses then show that the export is the very function the header
        // declares.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, c.function);
    }
}

TEST_F(PlainFunctions, IdsThatDoNotOpenAsTheirEntityGiveNeutralAnswers) {
    const AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    const AcDbObjectId member = append(wideFlangeMember(kSkewStart, kSkewEnd).release());
    const struct {
        const char* name;
        AcDbObjectId id;
    } cases[] = {{"null", AcDbObjectId()}, {"line", line}, {"member", member}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId& id = c.id;
        // The output starts with a recognisable value, the line's id, so that untouched and
        // cleared can be told apart.
        AcDbObjectId assembly = line;
        // The member is left out because GetAssemblyType does write for it: the assembly id
        // becomes null, as checked after the loop. For the null id and the line the output keeps
        // its old value.
        if (id != member) {
            EXPECT_EQ(GetAssemblyType(id, assembly), -1);
            EXPECT_EQ(assembly, line);
        }
        // This function expects the id of the assembly itself, so even a steel member gives -1.
        EXPECT_EQ(Get_AssemblyType(id), -1);
        EXPECT_TRUE(GetListAssemblyIds(id).isEmpty());
        EXPECT_TRUE(GetLongDescriptionGroup(id).IsEmpty());
        AcGePoint3d point(7, 7, 7);
        EXPECT_FALSE(GetGridPoint(id, point));
        // With a tolerance of 0, a failed call must leave the point exactly as it was.
        expectNear(point, {7, 7, 7}, 0);
        EXPECT_TRUE(GetClipAngleConnectionShareBolt(id).isNull());
        EXPECT_TRUE(GetShareBoltConnection(id).isEmpty());
        EXPECT_TRUE(GetNeightbourIdsInConnection(id).isEmpty());
        // Texts and numbers are filled beforehand as well, because a refusal must not write to the
        // caller's buffers.
        wchar_t text[4][8] = {L"x", L"x", L"x", L"x"};
        double out[4] = {9, 9, 9, 9};
        EXPECT_FALSE(GetGratingInformation(id, 1, text[0], text[1], text[2], text[3], out));
        EXPECT_EQ(std::wcscmp(text[0], L"x"), 0);
        EXPECT_EQ(out[0], 9);
    }
    // A member in no assembly.
    AcDbObjectId assembly = line;
    EXPECT_EQ(GetAssemblyType(member, assembly), -1);
    EXPECT_TRUE(assembly.isNull());
    AcDbObjectPointer<VantrelSteelComponent> opened(member);
    // GetAssemblyId takes an opened object, not an id. It answers null for a member without an
    // assembly, for an object that is no member and for a null pointer.
    EXPECT_TRUE(GetAssemblyId(opened.get()).isNull());
    AcDbObjectPointer<AcDbLine> other(line);
    EXPECT_TRUE(GetAssemblyId(other.get()).isNull());
    EXPECT_TRUE(GetAssemblyId(nullptr).isNull());
}

TEST_F(PlainFunctions, AnswerForTheAssemblyOfAMember) {
    auto* bolt = new ProxyAssemblyComponent(kAssemblyStraightBolt);
    bolt->SetLongAnnotation(L"M20 bolts");
    const AcDbObjectId assemblyId = append(bolt);
    AcDbObjectId member;
    {
        // The block closes the assembly once the member is made. The functions below open it again
        // by id, which a pending open for write can block.
        AcDbObjectPointer<ProxyAssemblyComponent> assembly(assemblyId, AcDb::kForWrite);
        member = assembly->createNewMemmber(wideFlangeTemplate(20), 0);
    }
    AcDbObjectId found;
    // Starting from a member, the function returns the type code and passes the id of the owning
    // assembly through its second argument.
    EXPECT_EQ(GetAssemblyType(member, found), kAssemblyStraightBolt);
    EXPECT_EQ(found, assemblyId);
    EXPECT_EQ(Get_AssemblyType(assemblyId), kAssemblyStraightBolt);
    ASSERT_EQ(GetListAssemblyIds(assemblyId).length(), 1);
    EXPECT_EQ(GetListAssemblyIds(assemblyId)[0], member);
    EXPECT_EQ(GetLongDescriptionGroup(assemblyId), L"M20 bolts");
    AcDbObjectPointer<VantrelSteelComponent> opened(member);
    EXPECT_EQ(GetAssemblyId(opened.get()), assemblyId);
}

TEST_F(PlainFunctions, TheGridPointIsTheRootOfTheAxissGridSystem) {
    auto* grid = new VTLGridSystemEntity();
    AcDbPolyline outline;
    outline.addVertexAt(0, {4, 5});
    outline.addVertexAt(1, {14, 5});
    outline.addVertexAt(2, {14, 15});
    outline.setClosed(true);
    grid->SetOutlineCurve(&outline);
    grid->SetDrawBoundary(false);
    const AcDbObjectId gridId = append(grid);
    auto* axis = new VTLAxisEntity();
    // The path is axis, floor id, grid system, root point. The root comes out as (4, 5, 0), which
    // is both the first vertex and the lowest corner of the outline, so this case does not tell
    // those two apart.
    axis->SetFloorId(gridId);
    const AcDbObjectId axisId = append(axis);
    AcGePoint3d point;
    ASSERT_TRUE(GetGridPoint(axisId, point));
    expectNear(point, {4, 5, 0}, 1e-9);

    // An axis on no grid system, or on another kind of entity.
    auto* loose = new VTLAxisEntity();
    // A floor id that opens as a line must be refused just like one that was not set.
    loose->SetFloorId(append(new AcDbLine()));
    EXPECT_FALSE(GetGridPoint(append(loose), point));
    EXPECT_FALSE(GetGridPoint(append(new VTLAxisEntity()), point));
}

TEST_F(PlainFunctions, SharedBoltPartnersAreFoundOnlyForTheirConnectionClasses) {
    // The partner: a straight-bolt connection with one member.
    const AcDbObjectId partnerId = append(new ProxyAssemblyComponent(kAssemblyStraightBolt));
    AcDbObjectId partnerMember;
    {
        AcDbObjectPointer<ProxyAssemblyComponent> partner(partnerId, AcDb::kForWrite);
        partnerMember = partner->createNewMemmber(wideFlangeTemplate(20), 0);
    }
    // The plate connection goes in before the shared bolt, so a lookup that took the first
    // connection instead of matching the kind would follow the wrong object. The assembly is
    // appended first because it needs an id before it can be opened for write.
    const auto withPartner = [&](ProxyAssemblyComponent* assembly) {
        const AcDbObjectId id = append(assembly);
        AcDbObjectPointer<ProxyAssemblyComponent> opened(id, AcDb::kForWrite);
        opened->AddConnection(append(new AcDbLine()), kConnectionPlate, L"plate");
        opened->AddConnection(partnerId, kConnectionSharedBolt, L"partner");
        return id;
    };
    const AcDbObjectId bolt = withPartner(new ProxyAssemblyComponent(kAssemblyStraightBolt));
    const AcDbObjectId clip = withPartner(new ProxyAssemblyComponent(kAssemblyClipAngle));
    const AcDbObjectId shear = withPartner(new ProxyAssemblyComponent(kAssemblyShear));
    const AcDbObjectId splice = withPartner(new ProxyAssemblyComponent(kAssemblySplice));
    const AcDbObjectId plain = withPartner(new ProxyAssemblyComponent(kAssemblyConnection));
    // Class and code disagree here: the data is made for a plain connection, and only the code is
    // changed afterwards.
    auto* relabelled = new ProxyAssemblyComponent(kAssemblyConnection);
    relabelled->setAssemblyType(kAssemblyStraightBolt);
    const AcDbObjectId mislabelled = withPartner(relabelled);
    // Here shear data carries the clip-angle code. Shear and clip angle each pass when code and
    // class agree, but this mixture must not.
    auto* clipLabel = new ProxyAssemblyComponent(kAssemblyShear);
    clipLabel->setAssemblyType(kAssemblyClipAngle);
    const AcDbObjectId mislabelledClip = withPartner(clipLabel);

    // The result holds the partner's members, not the partner. GetClipAngleConnectionShareBolt,
    // checked below, gives the id of the partner itself.
    for (const AcDbObjectId& id : {bolt, clip, shear}) {
        const AcArray<AcDbObjectId> members = GetShareBoltConnection(id);
        ASSERT_EQ(members.length(), 1);
        EXPECT_EQ(members[0], partnerMember);
    }
    EXPECT_TRUE(GetShareBoltConnection(splice).isEmpty());
    EXPECT_EQ(GetClipAngleConnectionShareBolt(clip), partnerId);
    EXPECT_TRUE(GetClipAngleConnectionShareBolt(shear).isNull());
    // The code alone does not make a straight-bolt connection: the class is tested too.
    EXPECT_TRUE(GetShareBoltConnection(plain).isEmpty());
    EXPECT_TRUE(GetShareBoltConnection(mislabelled).isEmpty());
    EXPECT_TRUE(GetShareBoltConnection(mislabelledClip).isEmpty());
    EXPECT_TRUE(GetClipAngleConnectionShareBolt(mislabelledClip).isNull());
    EXPECT_TRUE(GetClipAngleConnectionShareBolt(bolt).isNull());

    // A partner that does not open as an assembly gives no members.
    {
        AcDbObjectPointer<ProxyAssemblyComponent> opened(bolt, AcDb::kForWrite);
        // The old partner is taken out first, so the steel member is the only shared-bolt
        // connection left to follow.
        opened->RemoveConnection(partnerId, kConnectionSharedBolt);
        opened->AddConnection(partnerMember, kConnectionSharedBolt, L"not an assembly");
    }
    EXPECT_TRUE(GetShareBoltConnection(bolt).isEmpty());
}

TEST_F(PlainFunctions, NeighboursAreTheJointsMembersEachOnce) {
    const AcDbObjectId a = append(wideFlangeMember({0, 0, 0}, {1, 0, 0}).release());
    const AcDbObjectId b = append(wideFlangeMember({1, 0, 0}, {2, 0, 0}).release());
    const AcDbObjectId c = append(wideFlangeMember({2, 0, 0}, {3, 0, 0}).release());
    // The joints name b and a, then nothing and b, then c and a. Collected in that order, without
    // the null id and the repeats, they give b, a, c.
    const auto connection = [&](SteelConnection* data) {
        data->addJoint(joint(b, a));
        data->addJoint(joint(AcDbObjectId(), b));
        data->addJoint(joint(c, a));
        return append(new ProxyAssemblyComponent(data));
    };
    const AcArray<AcDbObjectId> ids = GetNeightbourIdsInConnection(connection(new StraightBoltConnection()));
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
    EXPECT_EQ(ids[2], c);
    EXPECT_EQ(GetNeightbourIdsInConnection(connection(new ClipAngleConnection())).length(), 3);
    // A plain connection (type 5) is not one of the kinds that list neighbours.
    EXPECT_TRUE(GetNeightbourIdsInConnection(connection(new SteelConnection())).isEmpty());
}

}  // namespace
