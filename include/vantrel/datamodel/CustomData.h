#pragma once

#include <vector>

#include "host/Adesk.h"
#include "host/system/CString.h"
#include "vantrel/Export.h"

/// What a user attribute holds, and so which of its values are filed.
enum CustomDataKind : Adesk::Int32 {
    kCustomInteger = 0,  ///< `intValue`
    kCustomDouble = 1,   ///< `doubleValue`
    kCustomText = 2,     ///< `textValue`
    kCustomChoice = 3,   ///< `textValue`, one of `choices`
};

/// A user attribute of a member. The kind, the second integer and both texts are always filed; of the values only
/// those that the kind uses. The others keep what they hold in memory but read back as their defaults.
class VANTREL_API CustomData {
public:
    CustomData() = default;
    explicit CustomData(Adesk::Int32 kind) : kind(kind) {}

    Adesk::Int32 kind = kCustomInteger;
    /// Filed with every attribute; the module does not interpret it.
    Adesk::Int32 secondInteger = 0;
    CString firstText;
    CString secondText;
    double doubleValue = 0.0;
    Adesk::Int32 intValue = 0;
    CString textValue;
    std::vector<CString> choices;
};
