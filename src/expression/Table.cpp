/*
 * Keeps the named values of an expression in m_table, an MFC map from names to heap objects, and
 * stores and loads values and expressions through CArchive. The map holds bare pointers and
 * doesn't delete its objects, so the methods that remove entries delete them as well. Without a
 * table, setting and removing do nothing. Only an expression's text is archived; loading parses it
 * again.
 */
#include "expression/Interop.h"
#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

IMPLEMENT_SERIAL(CValue, CObject, 0)
IMPLEMENT_SERIAL(CExpression, CObject, 0)

void CValue::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        ar >> m_value;
    }
}

// Null covers a missing table, an unknown name and an entry that isn't a CValue.
CValue* CExpression::lookup(const Text& name) const {
    CObject* entry = nullptr;
    if (!m_table || !m_table->Lookup(toCString(name), entry)) return nullptr;
    return dynamic_cast<CValue*>(entry);
}

void CExpression::setVariable(const Text& name, double value) {
    if (!m_table) return;
    if (m_table->GetHashTableSize() == 0) m_table->InitHashTable(5, TRUE);
    // An existing entry is changed in place; SetAt with a new object would drop the old pointer
    // without deleting it.
    if (CValue* entry = lookup(name)) {
        entry->SetValue(value);
        return;
    }
    auto* entry = new CValue;
    entry->SetValue(value);
    m_table->SetAt(toCString(name), entry);
}

void CExpression::SetVariable(const CString& name, double value) {
    setVariable(toText(name), value);
}

void CExpression::SetVariableText(const CString& name, CString text) {
    if (!m_table) return;
    if (m_table->GetHashTableSize() == 0) m_table->InitHashTable(5, TRUE);
    if (CValue* entry = lookup(toText(name))) {
        entry->SetString(text);
        return;
    }
    auto* entry = new CValue;
    entry->SetString(text);
    m_table->SetAt(name, entry);
}

void CExpression::RemoveVariable(const CString& name) {
    if (!m_table || m_table->IsEmpty()) return;
    CObject* entry = nullptr;
    if (!m_table->Lookup(name, entry)) return;
    m_table->RemoveKey(name);
    delete entry;
}

void CExpression::RemoveAllVariables() {
    if (!m_table) return;
    POSITION position = m_table->GetStartPosition();
    while (position) {
        CString key;
        CObject* entry = nullptr;
        m_table->GetNextAssoc(position, key, entry);
        // The map holds dead pointers from here until RemoveAll, so no entry may be used in
        // between.
        delete entry;
    }
    m_table->RemoveAll();
}

void CExpression::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << toCString(m_text);
        return;
    }
    CString text;
    ar >> text;
    m_text = toText(text);
    deleteTree(m_root);
    m_root = nullptr;
    m_cursor = -1;
    m_error = 0;
    setText(m_text, 0);
}
