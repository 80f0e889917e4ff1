#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/database/AcDbRecordingFiler.h"
#include "vantrel/assemblies/SteelElementData.h"
#include "vantrel/datamodel/SectionType.h"
#include "vantrel/datamodel/SteelComponentData.h"

// An assembly's member template is its slot, its section type and the section data record. A template that its
// writer could not write again as it was read is refused, which makes its assembly a proxy.

namespace {

/// The template's items: slot, section type, then the data's version, its store, two integers, nine strings, its
/// system of measure and its own section type.
std::vector<AcDbFilerItem> wideFlangeTemplate() {
    SteelComponentData* data = SteelComponentData::CreateDataFromType(kWideFlange);
    data->set_section_type(kWideFlange);
    const SteelElementData element(data, 2);
    AcDbRecordingFiler filer;
    EXPECT_EQ(element.dwgOut(&filer), Acad::eOk);
    return filer.items();
}

/// The index of the data's own section type: the second integer after the run of nine strings.
std::size_t dataTypeIndex(const std::vector<AcDbFilerItem>& items) {
    for (std::size_t i = 9; i + 1 < items.size(); ++i) {
        bool strings = true;
        for (std::size_t j = i - 9; j < i; ++j) strings = strings && items[j].kind == AcDbFilerItem::kString;
        if (strings && items[i].kind == AcDbFilerItem::kInt32 && items[i + 1].kind == AcDbFilerItem::kInt32)
            return i + 1;
    }
    return 0;
}

TEST(TemplateRecord, ATemplateThatCouldNotBeWrittenAgainAsItWasReadIsRefused) {
    const std::vector<AcDbFilerItem> written = wideFlangeTemplate();
    ASSERT_EQ(written[2], AcDbFilerItem::int32(2019));
    const std::size_t dataType = dataTypeIndex(written);
    ASSERT_NE(dataType, 0u);
    ASSERT_EQ(written[dataType], AcDbFilerItem::int32(kWideFlange));

    const struct {
        const char* damage;
        std::size_t item;
        Adesk::Int32 value;
        Acad::ErrorStatus status;
    } cases[] = {
        {"none", 2, 2019, Acad::eOk},
        {"a data version of 0", 2, 0, Acad::eFilerError},
        {"a channel's data in a wide-flange template", dataType, kChannel, Acad::eMakeMeProxy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        AcDbRecordingFiler filer;
        for (std::size_t i = 0; i < written.size(); ++i)
            filer.append(i == c.item ? AcDbFilerItem::int32(c.value) : written[i]);
        SteelElementData read;
        EXPECT_EQ(read.dwgIn(&filer), c.status);
        EXPECT_EQ(read.get_data() != nullptr, c.status == Acad::eOk);
        if (read.get_data() != nullptr) {
            EXPECT_EQ(read.get_data()->get_section_type(), kWideFlange);
        }
    }
}

}  // namespace
