/*
 * Takes CExpression from text to tree to value, then through printing, copying and archiving.
 * Parsing enters an unknown name in the fixture's shared table with the value 1, so tests may use
 * names they have not set. SetExpressionText answers -1 for success and otherwise a position in
 * the text. Evaluate returns an error code and writes a value even when it fails, which is why
 * several tests preload the result with an odd number.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ExpressionFixture.h"
#include "host/system/CArchive.h"
#include "host/system/CFile.h"

using testing::ElementsAre;

using Core = ExpressionTest;

// Powers group from the left, so 2^3^2 is (2^3)^2 = 64. A leading minus binds more loosely than a
// power, so -2^2 is -(2^2) = -4.
TEST_F(Core, EvaluatesByPrecedenceAndLeftAssociativity) {
    set(L"x", 0.5);
    const struct {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"2*-3+4", -2.0},
        {L"2^3^2", 64.0},
        {L"-2^2", -4.0},
        {L"(-3)*2", -6.0},
        {L"a/b*c", 1.0},
        {L"8/4/2", 1.0},
        {L"1-2+3", 2.0},
        {L"2*(3+4)", 14.0},
        {L"sin(x)", std::sin(0.5)},
        {L"SIN(x)+Sin(x)", 2 * std::sin(0.5)},
        {L"actg(0)", M_PI / 2},
        {L"2^-2", 0.25},
        {L"1.", 1.0},
        {L" 1 + 2 ", 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_DOUBLE_EQ(valueOf(c.text), c.value);
    }
}

TEST_F(Core, ReportsSingularAndDomainErrorsWithReplacementValues) {
    const struct {
        const wchar_t* text;
        double value;
        int error;
    } cases[] = {
        {L"1/0", -1.0, kExprSingular}, {L"ctg(0)", 0.0, kExprSingular}, {L"sqrt(-4)", 0.0, kExprDomain},
        {L"ln(0)", 0.0, kExprDomain},  {L"tgh(0)+1", 1.0, kExprOk},     {L"ctgh(0)", 0.0, kExprSingular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CExpression e = parsed(c.text);
        double value = 7.0;
        EXPECT_EQ(e.Evaluate(value), c.error);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    // Pi/2 as a double falls just short of the pole, so the tangent is a huge number and not a
    // singularity.
    CExpression pole = parsed(L"tg(Pi/2)");
    double value = 0.0;
    EXPECT_EQ(pole.Evaluate(value), kExprOk);
    EXPECT_GT(value, 1e15);
    // Unlike sqrt(-4), this is not reported as a domain error: the code is kExprOk and the value
    // NaN, so a caller has to test the value as well.
    CExpression outside = parsed(L"asin(2)");
    EXPECT_EQ(outside.Evaluate(value), kExprOk);
    EXPECT_TRUE(std::isnan(value));
}

// A failed parse returns the zero-based index where it stopped: for 1.2.3 the second point, for
// foo(2) the bracket, for sin the end of the text.
TEST_F(Core, NamesAndNumbers) {
    CExpression e(&table);
    // A name may begin with a digit, so 2x is one variable and not a product, and 1e5 is a name
    // and not a number in exponent form.
    EXPECT_EQ(e.SetExpressionText(L"2x+1e5"), -1);
    CObject* entry = nullptr;
    ASSERT_TRUE(table.Lookup(L"2x", entry));
    EXPECT_EQ(static_cast<CValue*>(entry)->GetValue(), 1.0);
    EXPECT_TRUE(table.Lookup(L"1e5", entry));
    EXPECT_EQ(e.SetExpressionText(L"1.2.3"), 3);
    EXPECT_EQ(e.GetRoot(), nullptr);
    EXPECT_EQ(e.SetExpressionText(L"foo(2)"), 3);
    EXPECT_FALSE(table.Lookup(L"foo", entry));
    EXPECT_EQ(e.SetExpressionText(L"sin"), 3);
    EXPECT_EQ(e.SetExpressionText(L"sinx"), -1);
    EXPECT_EQ(e.GetRoot()->op, kOpVariable);
    EXPECT_EQ(e.SetExpressionText(L".5"), 0);
}

// The stored text spells a leading minus as a subtraction from 0, and GetExpressionText turns it
// back, so (0-1) is shown as (-1). Some function values at 0 and Pi become numbers in the text,
// but the cos(0) inside acos(0) must stay untouched.
TEST_F(Core, StoresNormalisedTextAndDisplaysIt) {
    const struct {
        const wchar_t* text;
        const wchar_t* stored;
        const wchar_t* display;
    } cases[] = {
        {L"sin(Pi)+cos(0)", L"0+1", L"0+1"},
        {L"sin(-Pi)", L"0", L"0"},
        {L"cos(Pi)", L"(0-1)", L"(-1)"},
        {L"-x*(-y)", L"0-x*(0-y)", L"-x*(-y)"},
        {L"+x", L"x", L"x"},
        {L"acos(0)+asin(0)", L"acos(0)+asin(0)", L"acos(0)+asin(0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CExpression e = parsed(c.text);
        // GetTextLength counts two closing null characters, hence the two added to the expected
        // text.
        EXPECT_EQ(std::wstring(e.GetText(), e.GetTextLength()), std::wstring(c.stored) + std::wstring(2, L'\0'));
        EXPECT_EQ(e.GetExpressionText().str(), c.display);
    }
    EXPECT_DOUBLE_EQ(valueOf(L"acos(0)"), M_PI / 2);
}

// An unbalanced text is refused with the old root left in place, whereas a balanced one that fails
// to parse, such as (a)b at index 3, discards the tree. Code that holds a node across
// SetExpressionText must allow for both.
TEST_F(Core, UnbalancedBracketsKeepThePreviousTree) {
    CExpression e = parsed(L"a+b");
    ExprNode* before = e.GetRoot();
    EXPECT_EQ(e.SetExpressionText(L"(a+b"), 0);
    EXPECT_EQ(e.GetRoot(), before);
    EXPECT_EQ(e.SetExpressionText(L"a+b)"), 0);
    EXPECT_EQ(e.GetRoot(), before);
    EXPECT_EQ(e.SetExpressionText(L"(a)b"), 3);
    EXPECT_EQ(e.GetRoot(), nullptr);
    EXPECT_EQ(e.SetExpressionText(L""), 0);
    double value = 5.0;
    EXPECT_EQ(e.Evaluate(value), kExprNoTree);
    EXPECT_EQ(value, 0.0);
}

// Brackets to the right of a minus, a division or a power change the result and are kept. They go
// where grouping from the left says the same, as in (a^b)^c, and in a+(b+c).
TEST_F(Core, PrintsWithTheFewestBrackets) {
    const struct {
        const wchar_t* text;
        const wchar_t* printed;
    } cases[] = {
        {L"a-(b+c)", L"a-(b+c)"},           {L"(a+b)*c", L"(a+b)*c"}, {L"a/(b*c)", L"a/(b*c)"},
        {L"a^(b^c)", L"a^(b^c)"},           {L"(a^b)^c", L"a^b^c"},   {L"a/b^c", L"a/b^c"},
        {L"a^(sin(x+1))", L"a^(sin(x+1))"}, {L"a+(b+c)", L"a+b+c"},   {L"(a*b)^2", L"(a*b)^2"},
    };
    for (const auto& c : cases) {
        CExpression e = parsed(c.text);
        EXPECT_EQ(e.PrintTree(e.GetRoot()).str(), c.printed);
    }
    CExpression e(&table);
    ExprNode* number = e.CreateNode(L"-2", kNodeNumber);
    EXPECT_EQ(e.PrintTree(number).str(), L"(-2)");
    // A node from CreateNode is not part of the expression's own tree, so the test frees it.
    e.DeleteTree(number);
}

// Neighbouring signs are merged, and a neutral 0 or 1 goes together with its operator. The 1 in
// (-1)*x stays because it carries the sign.
TEST_F(Core, CleansSigns) {
    const struct {
        const wchar_t* text;
        const wchar_t* cleaned;
    } cases[] = {
        {L"a+-x", L"a-x"},
        {L"a-0+b", L"a+b"},
        {L"x*1/y", L"x/y"},
        {L"(-1)*x", L"(0-1)*x"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text).CleanSigns().str(), c.cleaned);
}

// A request for 20 decimals still gives 12. A value that vanishes at that precision keeps its
// minus, so -1e-13 prints as -0.
TEST_F(Core, FormatsNumbers) {
    CExpression e;
    EXPECT_EQ(e.FormatNumber(2.5, -1).str(), L"2.5");
    EXPECT_EQ(e.FormatNumber(3.0, -1).str(), L"3");
    EXPECT_EQ(e.FormatNumber(1.0 / 3.0, 4).str(), L"0.3333");
    EXPECT_EQ(e.FormatNumber(2.0 / 3.0, 20).str(), L"0.666666666667");
    EXPECT_EQ(e.FormatNumber(1e-13, -1).str(), L"0");
    EXPECT_EQ(e.FormatNumber(-1e-13, -1).str(), L"-0");
}

// In text mode a plus joins its operands instead of adding them: 0.125+3 is 0.125 followed by 3,
// giving 0.1253.
TEST_F(Core, EvaluatesTextValues) {
    CExpression e(&table);
    e.SetVariableText(L"a", L"L=");
    e.SetVariableText(L"b", L"12");
    CString result;
    e.SetExpressionText(L"a+b");
    EXPECT_EQ(e.EvaluateText(result), kExprOk);
    EXPECT_EQ(result.str(), L"L=12");
    e.SetExpressionText(L"a+2.5");
    e.EvaluateText(result);
    EXPECT_EQ(result.str(), L"L=2.5");
    e.SetExpressionText(L"1/3");
    e.EvaluateText(result);
    EXPECT_EQ(result.str(), L"0");
    e.SetExpressionText(L"0.125+3");
    e.EvaluateText(result);
    EXPECT_EQ(result.str(), L"0.1253");
    CExpression empty(&table);
    EXPECT_EQ(empty.EvaluateText(result), kExprNoTree);
}

TEST_F(Core, SharesTheTableAndLeavesItToItsOwner) {
    {
        CExpression first = parsed(L"x+y");
        CExpression copy(first);
        // This writes into the table shared with first, and the table outlives both expressions,
        // so x+y is later 4 plus the default 1.
        copy.SetVariable(L"x", 4.0);
    }
    EXPECT_DOUBLE_EQ(valueOf(L"x+y"), 5.0);
    CExpression e = parsed(L"x");
    // The tree of e still names x after this, so Evaluate reports it as unknown until a text with
    // x is parsed again.
    e.RemoveAllVariables();
    EXPECT_EQ(table.GetCount(), 0);
    double value = 1.0;
    EXPECT_EQ(e.Evaluate(value), kExprUnknownVariable);
    EXPECT_EQ(value, 0.0);
    e.SetExpressionText(L"x");
    EXPECT_DOUBLE_EQ(valueOf(L"x"), 1.0);
    e.RemoveVariable(L"x");
    EXPECT_EQ(e.Evaluate(value), kExprUnknownVariable);
}

TEST_F(Core, WorksWithoutATable) {
    CExpression e;
    EXPECT_EQ(e.SetExpressionText(L"x+1"), -1);
    e.SetVariable(L"x", 2.0);
    e.RemoveVariable(L"x");
    e.RemoveAllVariables();
    double value = 9.0;
    EXPECT_EQ(e.Evaluate(value), kExprUnknownVariable);
    // The unknown x counts as 0 in the sum, so x+1 gives 1 along with the error code.
    EXPECT_EQ(value, 1.0);
}

TEST_F(Core, TreeUtilities) {
    CExpression e = parsed(L"x*sin(y)+2");
    // The six nodes are the plus, the product, x, sin, y and 2.
    EXPECT_EQ(e.CountNodes(e.GetRoot()), 6);
    EXPECT_TRUE(e.HasVariable(e.GetRoot()));
    EXPECT_TRUE(e.ContainsVariable(e.GetRoot(), L"y"));
    EXPECT_FALSE(e.ContainsVariable(e.GetRoot(), L"Y"));
    ExprNode* copy = e.CopyTree(e.GetRoot());
    EXPECT_TRUE(e.CompareTrees(copy, e.GetRoot()));
    EXPECT_FALSE(e.CompareTrees(copy, nullptr));
    EXPECT_TRUE(e.CompareTrees(nullptr, nullptr));
    e.DeleteTree(copy);
    EXPECT_EQ(e.GetOperatorCode(L"cTgH"), CTGH);
    EXPECT_EQ(e.GetOperatorCode(L"^"), kOpPower);
    EXPECT_EQ(e.GetOperatorCode(L"foo"), kOpNone);
    ExprNode* node = e.CreateNode(L"actg", kNodeOperator);
    EXPECT_EQ(e.GetOperatorText(node).str(), L"actg");
    e.DeleteTree(node);
    EXPECT_TRUE(e.IsOperatorChar('^'));
    EXPECT_FALSE(e.IsOperatorChar('%'));
}

TEST_F(Core, ClassesAreCreatedByNameAndArchiveTheirData) {
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CExpression"));
    ASSERT_NE(dynamic_cast<CExpression*>(made.get()), nullptr);
    std::unique_ptr<CObject> value(CRuntimeClass::CreateObject(L"CValue"));
    ASSERT_NE(dynamic_cast<CValue*>(value.get()), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CExpression)->m_wSchema, 0u);

    CExpression e = parsed(L"-x");
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        e.Serialize(out);
        auto* number = static_cast<CValue*>(value.get());
        number->SetValue(0.5);
        number->SetString(L"not archived");
        number->Serialize(out);
        // The archive may hold data in its buffer until it is closed, so this must come before the
        // bytes are compared.
        out.Close();
    }
    const std::vector<BYTE> expected = {0xFF, 0xFE, 0xFF, 5, '0', 0, '-', 0, 'x', 0,    0,
                                        0,    0,    0,    0, 0,   0, 0,   0, 0,   0xE0, 0x3F};
    EXPECT_EQ(file.Contents(), expected);

    file.Seek(0, CFile::begin);
    CArchive in(&file, CArchive::load);
    auto* loaded = static_cast<CExpression*>(made.get());
    // The table is not archived, so a loaded expression has to be given one. x is set after
    // loading and still counts, which shows that values are read at evaluation.
    loaded->SetVariableTable(&table);
    loaded->Serialize(in);
    CValue back;
    back.Serialize(in);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(loaded->GetExpressionText().str(), L"-x");
    set(L"x", 3.0);
    double result = 0.0;
    EXPECT_EQ(loaded->Evaluate(result), kExprOk);
    EXPECT_EQ(result, -3.0);
    EXPECT_EQ(back.GetValue(), 0.5);
    EXPECT_EQ(back.GetString().str(), L"");
}

// Without a table the text survives loading, but its names are unknown to Evaluate. The inner
// block ends the storing archive before the file is rewound.
TEST_F(Core, LoadsWithoutATable) {
    CExpression e = parsed(L"a*b");
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        e.Serialize(out);
    }
    file.Seek(0, CFile::begin);
    CArchive in(&file, CArchive::load);
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CExpression"));
    auto* loaded = static_cast<CExpression*>(made.get());
    loaded->Serialize(in);
    EXPECT_EQ(loaded->GetExpressionText().str(), L"a*b");
    double value = 1.0;
    EXPECT_EQ(loaded->Evaluate(value), kExprUnknownVariable);
}
