#pragma once

#include "vantrel/Export.h"
#include "vantrel/sections/CBoltSection.h"

/// A straight stub bolt. Section type 142.
class VANTREL_API CStubBoltSection : public CBoltSection {
public:
    CStubBoltSection() = default;
    CStubBoltSection(const CStubBoltSection& other) = default;
    CStubBoltSection& operator=(const CStubBoltSection& other) = default;
    ~CStubBoltSection() override = default;

    int getProgramCode() override { return 514; }
};
