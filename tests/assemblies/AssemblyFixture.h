#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/Records.h"
#include "entities/MemberFixture.h"
#include "host/curves/AcDbLine.h"
#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/assemblies/SteelAssemblyComponentData.h"
#include "vantrel/assemblies/SteelConnection.h"

/// The assembly data base class made concrete, with a type of the test's choosing.
class PlainAssembly : public SteelAssemblyComponentData {
public:
    explicit PlainAssembly(int type = kAssemblyNone) { set_assembly_type(type); }

    int get_assembly_comp_version() const override { return GetIntegerValueAtField(L"VER_ASSEM_COMP"); }
    int get_current_assembly_comp_version() const override { return 1; }
    Acad::ErrorStatus getGripPoints(const AcDbObject* /*entity*/, AcArray<AcDbGripData*>& /*grips*/,
                                    double /*viewUnitSize*/, int /*gripSize*/, const AcGeVector3d& /*viewDirection*/,
                                    int /*flags*/) override {
        return Acad::eOk;
    }
    SteelAssemblyComponentData* duplicate() const override { return new PlainAssembly(*this); }
};

/// Loads the module and keeps a working drawing with a few objects whose ids the assembly can refer to.
class AssemblyTest : public MemberTest {
protected:
    /// A new line in model space; only its id matters.
    AcDbObjectId someObject() { return append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); }

    /// The items that the writer puts in a recording filer.
    template <class Record>
    static records::Items itemsOf(const Record& record) {
        AcDbRecordingFiler filer;
        record.dwgOutFields(&filer);
        return filer.items();
    }
};
