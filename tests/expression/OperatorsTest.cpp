/*
 * Combines expressions with the arithmetic operators and checks the resulting text, then tests
 * CollectTerms on products of sines and cosines. Binary operators return a new expression, while
 * the in-place forms change the left side, which keeps its text when the right side is refused.
 * Where the wording of a result is left open, the tests compare term counts or numeric values
 * instead.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ExpressionFixture.h"

class Operators : public ExpressionTest {
protected:
    std::wstring text(const CExpression& e) { return e.GetExpressionText().str(); }

    std::wstring collected(const wchar_t* input) {
        CString work(input);
        CExpression(&table).CollectTerms(work);
        return work.str();
    }

    // Both values go into the shared table before the text is parsed; other names keep what the
    // test has set, or the default 1.
    double valueAt(const std::wstring& input, double x, double y) {
        set(L"x", x);
        set(L"y", y);
        return valueOf(input.c_str());
    }
};

TEST_F(Operators, CombineExpressionsThroughTheSimplifier) {
    const CExpression sum = parsed(L"a+b"), difference = parsed(L"c-d");
    EXPECT_EQ(text(sum * difference), L"a*c+b*c-a*d-b*d");
    EXPECT_EQ(text(parsed(L"a") + parsed(L"-b")), L"a-b");
    EXPECT_EQ(text(parsed(L"a") - parsed(L"b-c")), L"a+c-b");
    EXPECT_EQ(text(parsed(L"x") * parsed(L"0")), L"0");
    EXPECT_EQ(text(sum / parsed(L"c")), L"(a+b)/c");
    EXPECT_EQ(text(parsed(L"a") / parsed(L"b*c")), L"a/(b*c)");
    EXPECT_EQ(text(parsed(L"a") / parsed(L"b^2")), L"a/b^2");
    EXPECT_EQ(text(sum / sum), L"1");
    // Dividing by 1 hands the left side back as written, so x+x is not gathered into 2*x.
    EXPECT_EQ(text(parsed(L"x+x") / parsed(L"1")), L"x+x");
    EXPECT_EQ(text(parsed(L"x*-y") * parsed(L"2")), L"-2*x*y");
    // x--y means x+y, so the difference is x-(x+y) = -y.
    EXPECT_EQ(text(parsed(L"x") - parsed(L"x--y")), L"-y");
}

TEST_F(Operators, EmptyRightOperandsGiveACopy) {
    CExpression empty(&table);
    empty.SetExpressionText(L"");
    EXPECT_EQ(text(parsed(L"x+y") + empty), L"x+y");
    EXPECT_EQ(text(parsed(L"x+y") - empty), L"x+y");
    CExpression left = parsed(L"x");
    left += empty;
    left -= empty;
    EXPECT_EQ(text(left), L"x");
}

TEST_F(Operators, TextOperandsKeepTheirOrder) {
    const CExpression x = parsed(L"x");
    EXPECT_EQ(text(L"2" - x), L"-x+2");
    EXPECT_EQ(text(x - L"2"), L"x-2");
    EXPECT_EQ(text(L"2" * x), L"2*x");
    EXPECT_EQ(text(L"1" / x), L"1/x");
    EXPECT_EQ(text(x + L"y"), L"x+y");
    // A text operand that fails to parse gives a result without a tree but with kExprOk, so the
    // root must be tested. The in-place form differs: it returns 0 and sets kExprBadExpression.
    const CExpression failed = x * L"foo(2)";
    EXPECT_EQ(failed.GetRoot(), nullptr);
    EXPECT_EQ(failed.GetError(), kExprOk);
    EXPECT_EQ(failed.GetVariableTable(), &table);
}

TEST_F(Operators, InPlaceForms) {
    CExpression e = parsed(L"x");
    e *= parsed(L"x");
    EXPECT_EQ(text(e), L"x^2");
    e += parsed(L"2*x^2");
    EXPECT_EQ(text(e), L"3*x^2");
    e -= parsed(L"x^2");
    EXPECT_EQ(text(e), L"2*x^2");
    EXPECT_EQ(e *= L"y", 1);
    EXPECT_EQ(text(e), L"2*y*x^2");
    EXPECT_EQ(e += L"foo(2)", 0);
    EXPECT_EQ(e.GetError(), kExprBadExpression);
    EXPECT_EQ(text(e), L"2*y*x^2");
}

// An unbalanced text does not replace the tree, so broken still has the one for x and a test of
// its root would accept it. The operators have to refuse it because of its text.
TEST_F(Operators, UnbalancedStoredTextsAreRefused) {
    CExpression broken = parsed(L"x");
    broken.SetExpressionText(L"(x+y");
    const CExpression result = parsed(L"z") * broken;
    EXPECT_EQ(result.GetError(), kExprBadExpression);
    CExpression left = parsed(L"z");
    left += broken;
    EXPECT_EQ(left.GetError(), kExprBadExpression);
    EXPECT_EQ(text(left), L"z");
}

// Values are compared at x = 0.3, y = 0.8 and z = 1.7, which leaves the simplifier free in how it
// writes the result.
TEST_F(Operators, OperationsKeepTheValue) {
    const wchar_t* texts[] = {L"sin(x)^(-1)*cos(x)^(-1)", L"z*exp(sin(x)^2*sin(y)^2+sin(x)^2*cos(y)^2+cos(x)^2)",
                              L"(x^2*y^3+x^2*y^3)/z", L"exp(sin(x)^2/y)+exp(cos(x)^2/y)", L"sin(x)^y^2+cos(x)^y^2"};
    for (const wchar_t* t : texts) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(t)));
        CString work(t);
        CExpression(&table).Simplify(work);
        set(L"z", 1.7);
        EXPECT_NEAR(valueAt(work.str(), 0.3, 0.8), valueAt(t, 0.3, 0.8), 1e-9);
    }
}

TEST_F(Operators, CollectsAngleSums) {
    EXPECT_EQ(collected(L"sin(x)*cos(y)+cos(x)*sin(y)"), L"sin(x+y)");
    EXPECT_EQ(collected(L"cos(x)*cos(y)-sin(x)*sin(y)"), L"cos(x+y)");
    const struct {
        const wchar_t* text;
        double (*value)(double, double);
    } singles[] = {
        {L"sin(x)*cos(y)-cos(x)*sin(y)", [](double x, double y) { return std::sin(x - y); }},
        {L"cos(x)*cos(y)+sin(x)*sin(y)", [](double x, double y) { return std::cos(x - y); }},
        {L"2*sin(x)*cos(y)+2*cos(x)*sin(y)", [](double x, double y) { return 2 * std::sin(x + y); }},
        {L"sin(x)*sin(y)-cos(x)*cos(y)", [](double x, double y) { return -std::cos(x + y); }},
    };
    for (const auto& c : singles) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const std::wstring result = collected(c.text);
        CStringArray terms;
        CExpression(&table).SplitTerms(result.c_str(), terms);
        // A single term with the right value proves that the pair was merged, whichever way it is
        // written, for example with the sign in front as in -cos(x+y).
        EXPECT_EQ(terms.GetSize(), 1);
        EXPECT_NEAR(valueAt(result, 0.4, 1.1), c.value(0.4, 1.1), 1e-12);
    }
    CStringArray terms;
    // The factors stand in a different order in the two products, and the common z must not
    // prevent the merge. The unrelated w below stays a term of its own.
    CExpression(&table).SplitTerms(collected(L"cos(y)*sin(x)*z+sin(y)*cos(x)*z").c_str(), terms);
    EXPECT_EQ(terms.GetSize(), 1);
    CExpression(&table).SplitTerms(collected(L"w+sin(x)*cos(y)+cos(x)*sin(y)").c_str(), terms);
    EXPECT_EQ(terms.GetSize(), 2);
}

// Two products stay apart when what surrounds the sines and cosines differs: the divisors a and b,
// the squares, or the factors 2 and 3. Hyperbolic pairs are not merged either.
TEST_F(Operators, LeavesOtherSumsUnpaired) {
    const wchar_t* unpaired[] = {L"sin(x)*cos(y)/a+cos(x)*sin(y)/b", L"sin(x)^2*cos(y)+cos(x)^2*sin(y)",
                                 L"sinh(x)*cosh(y)+cosh(x)*sinh(y)", L"2*sin(x)*cos(y)+3*cos(x)*sin(y)"};
    for (const wchar_t* t : unpaired) {
        CStringArray terms;
        CExpression(&table).SplitTerms(collected(t).c_str(), terms);
        EXPECT_EQ(terms.GetSize(), 2) << testing::PrintToString(std::wstring(t));
    }
    EXPECT_EQ(collected(L"x+y"), L"x+y");
    EXPECT_EQ(collected(L"sin(x)"), L"sin(x)");
    EXPECT_EQ(collected(L"a b"), L"ab");
    CExpression e(&table);
    CString bad(L"a+*b");
    e.CollectTerms(bad);
    EXPECT_EQ(bad.str(), L"a+*b");
    // The cursor is the index of the character that stopped the parser, here the *. The unclosed
    // bracket below gives -1 instead, and in both cases the text is left as it was.
    EXPECT_EQ(e.GetCursor(), 2);
    CString open(L"sin(x");
    e.CollectTerms(open);
    EXPECT_EQ(open.str(), L"sin(x");
    EXPECT_EQ(e.GetCursor(), -1);
}
