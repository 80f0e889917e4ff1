/*
 * Checks the runtime class registry through its public calls: descriptors are registered by name,
 * linked to their parents, found, removed and registered again, and casts, kind tests and protocol
 * extensions are answered along the parent chain. The registry is shared by the whole process, so
 * a case removes the descriptors it adds; only RtModuleThing is left registered by the last
 * rxInit. The string dictionary, the dynamic linker's records and the abort path are checked
 * beside it.
 */
#include <gmock/gmock.h>

#include <string>

#include "DatabaseTestClasses.h"
#include "host/runtime/AcRxClass.h"
#include "host/runtime/AcRxDictionary.h"
#include "host/runtime/AcRxDynamicLinker.h"

namespace {

// Serves as a pseudo constructor: one case runs it through create(), another only compares its
// address.
AcRxObject* makeEntity() {
    return AcDbEntity::createOdObjectImp(L"RtNothing");
}

/// A class that registers itself the way a module does, by `rxInit`.
class RtModuleThing : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RtModuleThing);
};
// The last two names are bare words that the macro turns into strings; appName() reads back
// RtNotice below.
ACRX_DXF_DEFINE_MEMBERS(RtModuleThing, AcDbEntity, 31, 125, 0, RTMODULETHING, RtNotice)

}  // namespace

TEST(Runtime, HostClassesAreRegisteredWithTheirParents) {
    const struct {
        const ACHAR* name;
        const ACHAR* parent;
    } cases[] = {{L"AcDbObject", L"AcRxObject"},      {L"AcDbEntity", L"AcDbObject"},
                 {L"AcDbDatabase", L"AcRxObject"},    {L"AcDbProxyEntity", L"AcDbEntity"},
                 {L"AcDbProxyObject", L"AcDbObject"}, {L"AcRxClass", L"AcRxObject"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.name));
        const AcRxClass* found = acrxFindClass(c.name);
        ASSERT_NE(found, nullptr);
        // Asserted rather than expected, because the next line dereferences the parent.
        ASSERT_NE(found->myParent(), nullptr);
        EXPECT_EQ(std::wstring(found->myParent()->name()), c.parent);
    }
    // The root has no parent, which is where a walk up the chain ends.
    EXPECT_EQ(acrxFindClass(L"AcRxObject")->myParent(), nullptr);
    // The global accessors and the system registry must lead to the same objects, or entries made
    // through one would be missed through the other.
    EXPECT_EQ(acrxClassDictionary(), acrxSysRegistry()->at(L"ClassDictionary"));
    EXPECT_EQ(acrxDynamicLinker, acrxSysRegistry()->at(L"DynamicLinker"));
}

TEST(Runtime, CastAndKindFollowTheHierarchy) {
    DbTestMarker marker;
    DbTestNote note;
    EXPECT_TRUE(marker.isKindOf(AcDbEntity::desc()));
    EXPECT_TRUE(marker.isKindOf(AcDbObject::desc()));
    EXPECT_FALSE(note.isKindOf(AcDbEntity::desc()));
    // A null descriptor is answered with false, not dereferenced.
    EXPECT_FALSE(marker.isKindOf(nullptr));
    EXPECT_EQ(marker.isA(), DbTestMarker::desc());
    EXPECT_EQ(DbTestMarker::cast(&marker), &marker);
    EXPECT_EQ(AcDbEntity::cast(&marker), &marker);
    // A cast to an unrelated class gives null, as does a cast of null, so callers can test the
    // result alone.
    EXPECT_EQ(AcDbEntity::cast(&note), nullptr);
    EXPECT_EQ(DbTestMarker::cast(nullptr), nullptr);
}

TEST(Runtime, NewClassKeepsItsRegistrationAndLinksALateParent) {
    AcRxClass* child =
        newAcRxClass(L"RtLateChild", L"RtLateParent", 31, 125, 7, &makeEntity, L"RTLATECHILD", L"Load the late module");
    ASSERT_NE(child, nullptr);
    // The parent named at registration does not exist yet, so the link stays null until
    // acrxBuildClassHierarchy runs after the parent is registered.
    EXPECT_EQ(child->myParent(), nullptr);
    AcRxClass* parent = newAcRxClass(L"RtLateParent", L"AcDbEntity");
    acrxBuildClassHierarchy();
    EXPECT_EQ(child->myParent(), parent);
    EXPECT_TRUE(child->isDerivedFrom(AcDbEntity::desc()));

    int maintenance = 0;
    // The two version numbers come back by different ways: 31 as the return value and 125 through
    // the reference argument.
    EXPECT_EQ(child->getClassVersion(maintenance), 31);
    EXPECT_EQ(maintenance, 125);
    EXPECT_EQ(child->proxyFlags(), 7);
    EXPECT_EQ(std::wstring(child->dxfName()), L"RTLATECHILD");
    EXPECT_EQ(std::wstring(child->appName()), L"Load the late module");
    AcRxObject* made = child->create();
    EXPECT_NE(AcDbEntity::cast(made), nullptr);
    // The object made by create() belongs to the caller.
    delete made;

    // A second registration under the name answers the first descriptor.
    EXPECT_EQ(newAcRxClass(L"RtLateChild", L"AcDbObject"), child);
    // A null or empty name yields no descriptor.
    EXPECT_EQ(newAcRxClass(nullptr, L"AcDbObject"), nullptr);
    EXPECT_EQ(newAcRxClass(L"", L"AcDbObject"), nullptr);
    deleteAcRxClass(child);
    deleteAcRxClass(parent);
}

TEST(Runtime, RemovedDescriptorStaysUsableAndRemovalIsHarmless) {
    AcRxClass* parent = newAcRxClass(L"RtRemovedParent", L"AcDbObject");
    AcRxClass* child = newAcRxClass(L"RtRemovedChild", L"RtRemovedParent");
    // Removal takes the name out of the registry but leaves the descriptor readable, so pointers
    // held elsewhere, such as the child's, stay valid.
    deleteAcRxClass(parent);  // the parent first
    deleteAcRxClass(parent);  // twice
    deleteAcRxClass(nullptr);
    EXPECT_EQ(acrxFindClass(L"RtRemovedParent"), nullptr);
    EXPECT_EQ(std::wstring(parent->name()), L"RtRemovedParent");
    acrxBuildClassHierarchy();
    // Even after the rebuild, with the named parent gone from the registry, the child's chain
    // still reaches AcDbObject.
    EXPECT_TRUE(child->isDerivedFrom(AcDbObject::desc()));
    deleteAcRxClass(child);
    EXPECT_EQ(acrxFindClass(L"RtRemovedChild"), nullptr);

    // The name is the same but the parent differs from the earlier registration, so a new
    // descriptor is made instead of the removed one being taken back.
    AcRxClass* again = newAcRxClass(L"RtRemovedChild", L"AcDbObject");
    EXPECT_NE(again, child);
    EXPECT_EQ(acrxFindClass(L"RtRemovedChild"), again);
    deleteAcRxClass(again);
}

TEST(Runtime, RegistrationKeepsItsOwnDescriptorAndStopsOnAMismatch) {
    RtModuleThing::rxInit();
    AcRxClass* first = RtModuleThing::desc();
    // Running rxInit again while the class is registered keeps the same descriptor.
    RtModuleThing::rxInit();
    EXPECT_EQ(RtModuleThing::desc(), first);
    EXPECT_EQ(std::wstring(first->appName()), L"RtNotice");

    deleteAcRxClass(first);
    // Takes the name with a different parent and no DXF data, so the next rxInit finds a
    // descriptor that is not its own.
    AcRxClass* stranger = newAcRxClass(L"RtModuleThing", L"AcDbObject");
    {
        // While the catcher lives, an abort arrives as a thrown Aborted; its scope ends before the
        // later rxInit, which has to succeed.
        AbortCatcher catcher;
        try {
            RtModuleThing::rxInit();
            ADD_FAILURE() << "registration went on";
        } catch (const AbortCatcher::Aborted& aborted) {
            EXPECT_EQ(aborted.message, L"Class mismatch");
        }
    }
    deleteAcRxClass(stranger);
    RtModuleThing::rxInit();
    EXPECT_NE(RtModuleThing::desc(), stranger);
    EXPECT_EQ(acrxFindClass(L"RtModuleThing"), RtModuleThing::desc());
}

TEST(Runtime, AbortFormatsItsMessage) {
    AbortCatcher catcher;
    try {
        acrx_abort(L"%ls %d", L"stopped at", 7);
    } catch (const AbortCatcher::Aborted& aborted) {
        EXPECT_EQ(aborted.message, L"stopped at 7");
    }
}

TEST(Runtime, PseudoConstructorHookIsKeptByTheDescriptor) {
    s_fpOdPseudoConstructor = &makeEntity;
    AcRxClass* hooked = newAcRxClass(L"RtHooked", L"AcDbEntity");
    // The hook is a global picked up when a class is registered. Clearing it must not change the
    // descriptor already made, and leaving it set would pass it on to later registrations.
    s_fpOdPseudoConstructor = nullptr;
    AcRxClass* plain = newAcRxClass(L"RtUnhooked", L"AcDbEntity");
    EXPECT_EQ(hooked->pseudoConstructor(), &makeEntity);
    EXPECT_EQ(plain->pseudoConstructor(), nullptr);
    deleteAcRxClass(hooked);
    deleteAcRxClass(plain);
}

TEST(Runtime, DictionaryEntries) {
    AcRxDictionary dictionary;
    DbTestNote first;
    DbTestNote second;
    EXPECT_EQ(dictionary.atPut(L"a", &first), nullptr);
    // atPut hands back the entry it displaces, null when the key was free; the count therefore
    // stays at 1 after two puts under one key.
    EXPECT_EQ(dictionary.atPut(L"a", &second), &first);
    EXPECT_EQ(dictionary.at(L"a"), &second);
    // Keys are case sensitive.
    EXPECT_EQ(dictionary.at(L"A"), nullptr);
    EXPECT_EQ(dictionary.at(nullptr), nullptr);
    EXPECT_EQ(dictionary.numEntries(), 1);
    EXPECT_EQ(dictionary.remove(L"a"), &second);
    EXPECT_EQ(dictionary.remove(L"a"), nullptr);
    EXPECT_FALSE(dictionary.has(L"a"));
}

TEST(Runtime, DynamicLinkerRecordsAnnouncedApplications) {
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    EXPECT_FALSE(linker->onLoadArxApp(nullptr));
    EXPECT_FALSE(linker->onLoadArxApp(L""));
    EXPECT_TRUE(linker->onLoadArxApp(L"/modules/Rt.dbx"));
    EXPECT_TRUE(linker->isAppLoaded(L"/modules/Rt.dbx"));
    EXPECT_TRUE(linker->onUnloadArxApp(L"/modules/Rt.dbx"));
    EXPECT_FALSE(linker->isAppLoaded(L"/modules/Rt.dbx"));
    // Unloading succeeds only for an application on record, so a second call answers false.
    EXPECT_FALSE(linker->onUnloadArxApp(L"/modules/Rt.dbx"));

    // Only the address matters here: it stands for the application.
    int application = 0;
    // An application the linker has not heard of counts as locked and as not MDI aware.
    EXPECT_TRUE(linker->isApplicationLocked(&application));
    linker->unlockApplication(&application);
    EXPECT_FALSE(linker->isApplicationLocked(&application));
    EXPECT_FALSE(linker->isAppMDIAware(&application));
    EXPECT_TRUE(linker->registerAppMDIAware(&application));
    EXPECT_TRUE(linker->isAppMDIAware(&application));
}

TEST(Runtime, ProtocolExtensionsAreFoundThroughTheParents) {
    AcRxClass* protocol = newAcRxClass(L"RtJoinProtocol", L"AcRxObject");
    DbTestNote entityExtension;
    DbTestNote markerExtension;
    DbTestMarker marker;
    DbTestNote note;
    EXPECT_EQ(AcDbEntity::desc()->addX(protocol, &entityExtension), nullptr);
    // Nothing is attached to the marker's own class yet, so the lookup climbs to AcDbEntity.
    EXPECT_EQ(marker.queryX(protocol), &entityExtension);
    EXPECT_EQ(note.queryX(protocol), nullptr);
    DbTestMarker::desc()->addX(protocol, &markerExtension);
    // The extension on the nearest class wins over the inherited one.
    EXPECT_EQ(marker.queryX(protocol), &markerExtension);
    // Both extensions are locals, while the descriptors outlive this case, so they must be
    // detached before it returns.
    EXPECT_EQ(DbTestMarker::desc()->delX(protocol), &markerExtension);
    EXPECT_EQ(AcDbEntity::desc()->delX(protocol), &entityExtension);
    EXPECT_EQ(marker.queryX(protocol), nullptr);
    EXPECT_EQ(marker.queryX(nullptr), nullptr);
    deleteAcRxClass(protocol);
}

TEST(Runtime, DefineMacroTakesBareWordsAndNullptrForNoName) {
    const AcRxClass* xrecord = acrxFindClass(L"AcDbXrecord");
    ASSERT_NE(xrecord, nullptr);
    EXPECT_EQ(std::wstring(xrecord->dxfName()), L"XRECORD");
    // A class without an application name answers an empty string rather than null, so the result
    // can be turned into a std::wstring directly.
    EXPECT_EQ(std::wstring(xrecord->appName()), L"");
    EXPECT_EQ(std::wstring(DbTestMarker::desc()->dxfName()), L"DBTESTMARKER");
    EXPECT_EQ(std::wstring(DbTestMarker::desc()->appName()), L"MarkerNotice");
}
