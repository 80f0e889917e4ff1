/*
 * Attaches extension objects to class descriptors through one table keyed by the pair of class and
 * protocol. addX, getX and delX work on exactly one class, while queryX climbs the parents.
 */
#include <map>
#include <utility>

#include "host/runtime/AcRxClass.h"

namespace {

using Extensions = std::map<std::pair<const AcRxClass*, const AcRxClass*>, AcRxObject*>;

// Built on first use, so calls made during static initialization of other sources still find a
// constructed table.
Extensions& extensions() {
    static Extensions table;
    return table;
}

}  // namespace

AcRxObject* AcRxClass::addX(AcRxClass* protocolClass, AcRxObject* protocolObject) {
    if (protocolClass == nullptr) return nullptr;
    AcRxObject*& slot = extensions()[{this, protocolClass}];
    AcRxObject* previous = slot;
    slot = protocolObject;
    // Storing null means removal: this drops the entry that the indexing above may just have
    // created.
    if (protocolObject == nullptr) extensions().erase({this, protocolClass});
    return previous;
}

AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass) const {
    const auto found = extensions().find({this, protocolClass});
    return found == extensions().end() ? nullptr : found->second;
}

AcRxObject* AcRxClass::delX(AcRxClass* protocolClass) {
    const auto found = extensions().find({this, protocolClass});
    if (found == extensions().end()) return nullptr;
    AcRxObject* removed = found->second;
    extensions().erase(found);
    return removed;
}

AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const {
    for (const AcRxClass* level = this; level != nullptr; level = level->myParent()) {
        // The nearest level wins, so a class's own extension hides its parent's.
        if (AcRxObject* extension = level->getX(protocolClass)) return extension;
    }
    return nullptr;
}

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const {
    const AcRxClass* own = isA();
    return own == nullptr ? nullptr : own->queryX(protocolClass);
}
