/*
 * Gives each test a fresh variable table and short helpers that parse, evaluate or simplify a text
 * against it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vantrel/expression/CExpression.h"

// An expression over a table of its own, emptied afterwards.
class ExpressionTest : public testing::Test {
protected:
    // The table still exists here, since members are destroyed after the destructor body.
    ~ExpressionTest() override { CExpression(&table).RemoveAllVariables(); }

    // The parser's answer is dropped, so a bad text yields an expression without a tree; tests of
    // failures call SetExpressionText themselves.
    CExpression parsed(const wchar_t* text) {
        CExpression e(&table);
        e.SetExpressionText(text);
        return e;
    }

    // The error code is dropped too, and a text without a tree gives 0.
    double valueOf(const wchar_t* text) {
        CExpression e = parsed(text);
        double value = 0.0;
        e.Evaluate(value);
        return value;
    }

    std::wstring simplified(const wchar_t* text) {
        CString work(text);
        CExpression(&table).Simplify(work);
        return work.str();
    }

    void set(const wchar_t* name, double value) { CExpression(&table).SetVariable(name, value); }

    static std::vector<std::wstring> items(const CStringArray& list) {
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list.GetAt(i).str());
        return out;
    }

    static CStringArray listOf(std::initializer_list<const wchar_t*> texts) {
        CStringArray list;
        for (const wchar_t* text : texts) list.Add(text);
        return list;
    }

    CMapStringToOb table;
};
