/*
 * Builds, copies and frees linked chains of result buffers. The link's type code decides which
 * member of its value union is in use, and acdbGroupCodeToType is the one place where that is
 * looked up. Building, copying and freeing all rely on it, so a link's code must not be changed to
 * another kind once its value is set. Each text link owns its own array.
 */
#include "host/database/tables/ResultBuffer.h"

#include <cstdarg>
#include <cwchar>

#include "database/tables/ResultChain.h"

namespace {

// Both ends are included, so a single code has first equal to last. Codes between the ranges, such
// as 18 to 37, are not recognized.
struct CodeRange {
    int first;
    int last;
    AcDb::DwgDataType type;
};

// Group codes by the kind of value they carry, the public scheme of exchanged drawing data.
constexpr CodeRange kGroupCodes[] = {
    {0, 9, AcDb::kDwgText},
    {10, 17, AcDb::kDwg3Real},
    {38, 59, AcDb::kDwgReal},
    {60, 79, AcDb::kDwgInt16},
    {90, 99, AcDb::kDwgInt32},
    {100, 102, AcDb::kDwgText},
    {105, 105, AcDb::kDwgHandle},
    {110, 112, AcDb::kDwg3Real},
    {140, 149, AcDb::kDwgReal},
    {160, 169, AcDb::kDwgInt64},
    {170, 179, AcDb::kDwgInt16},
    {210, 210, AcDb::kDwg3Real},
    {270, 279, AcDb::kDwgInt16},
    {280, 299, AcDb::kDwgInt8},
    {300, 309, AcDb::kDwgText},
    {310, 319, AcDb::kDwgBChunk},
    {320, 329, AcDb::kDwgHandle},
    {330, 339, AcDb::kDwgSoftPointerId},
    {340, 349, AcDb::kDwgHardPointerId},
    {350, 359, AcDb::kDwgSoftOwnershipId},
    {360, 369, AcDb::kDwgHardOwnershipId},
    {370, 389, AcDb::kDwgInt16},
    {390, 399, AcDb::kDwgHardPointerId},
    {400, 409, AcDb::kDwgInt16},
    {410, 419, AcDb::kDwgText},
    {420, 429, AcDb::kDwgInt32},
    {430, 439, AcDb::kDwgText},
    {440, 459, AcDb::kDwgInt32},
    {460, 469, AcDb::kDwgReal},
    {470, 479, AcDb::kDwgText},
    {480, 481, AcDb::kDwgHardPointerId},
    {999, 1003, AcDb::kDwgText},
    {1004, 1004, AcDb::kDwgBChunk},
    {1005, 1005, AcDb::kDwgHandle},
    {1006, 1009, AcDb::kDwgText},
    {1010, 1013, AcDb::kDwg3Real},
    {1040, 1042, AcDb::kDwgReal},
    {1070, 1070, AcDb::kDwgInt16},
    {1071, 1071, AcDb::kDwgInt32},
    {RTNONE, RTNONE, AcDb::kDwgNull},
    {RTREAL, RTREAL, AcDb::kDwgReal},
    {RTPOINT, RTPOINT, AcDb::kDwg3Real},
    {RTSHORT, RTSHORT, AcDb::kDwgInt16},
    {RTSTR, RTSTR, AcDb::kDwgText},
    {RT3DPOINT, RT3DPOINT, AcDb::kDwg3Real},
    {RTLONG, RTLONG, AcDb::kDwgInt32},
};

ACHAR* copyText(const ACHAR* text) {
    const std::size_t length = std::wcslen(text);
    // One more than the length makes room for the terminator, which is copied too. The array form
    // of new matches the delete[] in acutRelRb.
    auto* copy = new ACHAR[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

// Takes the value of one link from the argument list; false when the link cannot hold it.
bool takeValue(resbuf& link, std::va_list& values) {
    // The types named in va_arg are those that arrive after default promotion, so a short is
    // fetched as int. A point is passed as a pointer to three doubles, and RTNONE takes no
    // argument at all. Handles, object ids and binary chunks end in the default case and cannot be
    // built this way.
    switch (acdbGroupCodeToType(link.restype)) {
        case AcDb::kDwgText: {
            const auto* text = va_arg(values, const ACHAR*);
            if (text == nullptr) return false;
            link.resval.rstring = copyText(text);
            return true;
        }
        case AcDb::kDwgReal: link.resval.rreal = va_arg(values, double); return true;
        case AcDb::kDwgInt8:
        case AcDb::kDwgInt16: link.resval.rint = static_cast<short>(va_arg(values, int)); return true;
        case AcDb::kDwgInt32: link.resval.rlong = va_arg(values, int); return true;
        case AcDb::kDwgInt64: link.resval.mnInt64 = va_arg(values, Adesk::Int64); return true;
        case AcDb::kDwg3Real: {
            const auto* point = va_arg(values, const double*);
            if (point == nullptr) return false;
            for (int i = 0; i < 3; ++i) link.resval.rpoint[i] = point[i];
            return true;
        }
        case AcDb::kDwgNull: return true;
        default: return false;
    }
}

}  // namespace

AcDb::DwgDataType acdbGroupCodeToType(int code) {
    for (const CodeRange& range : kGroupCodes) {
        if (code >= range.first && code <= range.last) return range.type;
    }
    return AcDb::kDwgNotRecognized;
}

resbuf* acutNewRb(int type) {
    if (acdbGroupCodeToType(type) == AcDb::kDwgNotRecognized) return nullptr;
    // The braces clear the link, and its null rbnext is what ends a chain in acutBuildList.
    auto* link = new resbuf{};
    link->restype = static_cast<short>(type);
    return link;
}

int acutRelRb(resbuf* chain) {
    while (chain != nullptr) {
        // The next link has to be fetched before this one is deleted.
        resbuf* next = chain->rbnext;
        if (acdbGroupCodeToType(chain->restype) == AcDb::kDwgText) delete[] chain->resval.rstring;
        delete chain;
        chain = next;
    }
    return RTNORM;
}

resbuf* acutBuildList(int type, ...) {
    std::va_list values;
    va_start(values, type);
    resbuf* head = nullptr;
    // tail is the address of the pointer that the next link goes into: first head, then the rbnext
    // of the last link. The first link thus needs no special case.
    resbuf** tail = &head;
    // A code of 0 ends the list, so it cannot be used as a link's type here. For example,
    // (RTSHORT, 5, RTSTR, L"A", 0) gives two links, while a leading 0 gives null, just as a
    // failure does.
    for (int code = type; code != 0; code = va_arg(values, int)) {
        resbuf* link = acutNewRb(code);
        if (link == nullptr || !takeValue(*link, values)) {
            // This link is not in the chain yet and, when its value was refused, holds no text, so
            // it is deleted separately from the chain in head.
            delete link;
            acutRelRb(head);
            head = nullptr;
            break;
        }
        *tail = link;
        tail = &link->rbnext;
    }
    va_end(values);
    return head;
}

namespace host {

resbuf* duplicateChain(const resbuf* chain) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (; chain != nullptr; chain = chain->rbnext) {
        auto* link = new resbuf(*chain);
        // The struct copy also took over the source's rbnext; without this reset the last link
        // would be at risk of leading into the source chain.
        link->rbnext = nullptr;
        if (acdbGroupCodeToType(chain->restype) == AcDb::kDwgText) {
            // The copied pointer still refers to the source's text. Sharing it would make both
            // chains delete the same array.
            link->resval.rstring = copyText(chain->resval.rstring != nullptr ? chain->resval.rstring : L"");
        }
        *tail = link;
        tail = &link->rbnext;
    }
    return head;
}

}  // namespace host
