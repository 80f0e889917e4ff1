#include "host/database/tables/SystemVariables.h"

#include <cwctype>

namespace {

struct ShortVariable {
    const ACHAR* name;
    short value;
    short lowest;
    short highest;
};

// Each variable is host state for the process; it starts at its default when the host is loaded.
ShortVariable gVariables[] = {
    {L"NOMUTT", 0, 0, 1},
};

bool sameName(const ACHAR* left, const ACHAR* right) {
    for (; *left != L'\0' && *right != L'\0'; ++left, ++right) {
        if (std::towupper(*left) != std::towupper(*right)) return false;
    }
    return *left == *right;
}

ShortVariable* find(const ACHAR* name) {
    if (name == nullptr) return nullptr;
    for (ShortVariable& variable : gVariables) {
        if (sameName(variable.name, name)) return &variable;
    }
    return nullptr;
}

}  // namespace

int acedSetVar(const ACHAR* name, const resbuf* value) {
    ShortVariable* variable = find(name);
    if (variable == nullptr || value == nullptr) return RTERROR;
    if (value->restype != RTSHORT) return RTREJ;
    if (value->resval.rint < variable->lowest || value->resval.rint > variable->highest) return RTREJ;
    variable->value = value->resval.rint;
    return RTNORM;
}

int acedGetVar(const ACHAR* name, resbuf* value) {
    const ShortVariable* variable = find(name);
    if (variable == nullptr || value == nullptr) return RTERROR;
    value->restype = RTSHORT;
    value->resval.rint = variable->value;
    return RTNORM;
}
