/*
 * Checks symbolic derivatives, by a variable and by time, and the multiplying out of brackets.
 * Some helpers print the tree as the node methods return it, others run the full call that ends in
 * simplified text, so a failure shows which of the two stages changed. Where the printed form is
 * not the point, at() compares values with a formula worked by hand. The expressions share the
 * fixture's variable table, so values set by at() stay in place for later evaluations in the same
 * test.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "ExpressionFixture.h"

using testing::ElementsAre;

class Calculus : public ExpressionTest {
protected:
    // The derivative tree printed with its signs cleaned, before the simplifier.
    std::wstring printedDerivative(const wchar_t* text, const wchar_t* variable = L"x") {
        CExpression source = parsed(text);
        CExpression holder(&table);
        ExprNode* derivative = holder.DifferentiateNode(source.GetRoot(), variable);
        // Copied into a wstring before the tree is deleted. The derivative is not the holder's own
        // root, so it has to be released here by hand.
        const std::wstring printed = holder.PrintTree(derivative).str();
        holder.DeleteTree(derivative);
        return printed;
    }

    // The return value is dropped, so a test that expects trouble reads GetError from the result.
    // Sums longer than maxLength are worked in pieces, and 1000 keeps ordinary cases whole.
    CExpression derivative(const wchar_t* text, const wchar_t* variable = L"x", int maxLength = 1000) {
        CExpression source = parsed(text);
        CExpression result(&table);
        result.Differentiate(source, variable, maxLength);
        return result;
    }

    // The list is passed on by reference and can come back changed, which the tests rely on when
    // they use it again. A return of -1 does not mean failure: sqrt(t) gives it too, and its error
    // shows only in GetError.
    CExpression timeDerivative(const wchar_t* text, CStringArray& list) {
        CExpression source = parsed(text);
        CExpression result(&table);
        EXPECT_EQ(result.DifferentiateByTime(source, list, 1000), -1);
        return result;
    }

    // Values must be set before Evaluate reads them. Its error code is dropped, so only the number
    // is compared.
    double at(CExpression& e, std::initializer_list<std::pair<const wchar_t*, double>> values) {
        for (const auto& [name, value] : values) set(name, value);
        double result = 0.0;
        e.Evaluate(result);
        return result;
    }

    std::wstring printedExpansion(const wchar_t* text) {
        CExpression source = parsed(text);
        CExpression holder(&table);
        ExprNode* expanded = holder.ExpandNode(source.GetRoot());
        const std::wstring printed = holder.PrintTree(expanded).str();
        holder.DeleteTree(expanded);
        return printed;
    }
};

TEST_F(Calculus, DerivativeTreesBeforeTheSimplifier) {
    // Factors of 1 and terms of 0 are already gone at this stage, and constant combinations such
    // as tg(x)*ctg(x) give 0 at once. A negative factor is still written as (-1). Names are
    // case-sensitive, so X is a constant here.
    const struct {
        const wchar_t* text;
        const wchar_t* printed;
    } cases[] = {
        {L"x^2", L"2*x"},
        {L"x^3", L"3*x^2"},
        {L"3*x", L"3"},
        {L"x*y", L"y"},
        {L"5", L"0"},
        {L"y", L"0"},
        {L"X", L"0"},
        {L"sin(x)^2+cos(x)^2", L"0"},
        {L"tg(x)*ctg(x)", L"0"},
        {L"x/x", L"0"},
        {L"sin(x)/cos(x)", L"1/cos(x)^2"},
        {L"cos(x)", L"(-1)*sin(x)"},
        {L"ln(x)", L"1/x"},
        {L"exp(2*x)", L"2*exp(2*x)"},
        {L"sin(2*x)", L"2*cos(2*x)"},
        {L"2^x", L"ln(2)*2^x"},
        {L"x^x", L"x^x*(ln(x)+1)"},
        {L"atg(x)", L"1/(x^2+1)"},
        {L"asin(x)", L"1/(1-x^2)^0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(printedDerivative(c.text), c.printed) << testing::PrintToString(c.text);
}

TEST_F(Calculus, DerivativesHaveTheirClosedFormValues) {
    // (2*x)^3 is 8*x^3, whose derivative is 24*x^2, or 54 at 1.5. The inner factor 2 would be lost
    // if the chain rule were skipped.
    CExpression cube = derivative(L"(2*x)^3");
    EXPECT_NEAR(at(cube, {{L"x", 1.5}}), 24 * 1.5 * 1.5, 1e-12);
    CExpression square = derivative(L"(2*(x+1))^2");
    EXPECT_NEAR(at(square, {{L"x", 0.7}}), 8 * 1.7, 1e-12);
    CExpression selfPower = derivative(L"x^(2*x)");
    EXPECT_NEAR(at(selfPower, {{L"x", 1.3}}), std::pow(1.3, 2.6) * (2 * std::log(1.3) + 2), 1e-12);
    CExpression tangent = derivative(L"tgh(x)");
    EXPECT_NEAR(at(tangent, {{L"x", 0.0}}), 1.0, 1e-12);
    CExpression cotangent = derivative(L"ctgh(x)");
    EXPECT_NEAR(at(cotangent, {{L"x", 1.0}}), -1 / std::pow(std::sinh(1.0), 2), 1e-12);
    CExpression product = derivative(L"sinh(x)*cosh(x)");
    // The product is sinh(2*x)/2, so its derivative is cosh(2*x), taken here at 2 * 0.4.
    EXPECT_NEAR(at(product, {{L"x", 0.4}}), std::cosh(0.8), 1e-12);
}

TEST_F(Calculus, DifferentiatesToSimplifiedText) {
    // The last row starts as cos(x)^2-sin(x)^2, and the identity turns that into 2*cos(x)^2-1. The
    // factor ln(2) is printed as a number.
    const struct {
        const wchar_t* text;
        const wchar_t* derivative;
    } cases[] = {
        {L"x^2", L"2*x"},
        {L"cos(x)", L"-sin(x)"},
        {L"3*x", L"3"},
        {L"0", L"0"},
        {L"x^3+x", L"3*x^2+1"},
        {L"2^x", L"0.69314718056*2^x"},
        {L"sin(x)*cos(x)", L"2*cos(x)^2-1"},
    };
    for (const auto& c : cases) {
        CExpression d = derivative(c.text);
        EXPECT_EQ(d.GetExpressionText().str(), c.derivative) << testing::PrintToString(c.text);
        EXPECT_EQ(d.GetError(), kExprOk);
    }
}

TEST_F(Calculus, DifferentiationFailures) {
    CExpression root(&table);
    CExpression source = parsed(L"sqrt(x)");
    // No derivative is known for sqrt, so the term counts as 0 and the error is set, yet the call
    // still returns -1.
    EXPECT_EQ(root.Differentiate(source, L"x", 100), -1);
    EXPECT_EQ(root.GetError(), kExprBadExpression);
    EXPECT_EQ(root.GetExpressionText().str(), L"0");

    // The term that fails adds nothing, while the derivative of x is kept beside the error.
    CExpression mixed = derivative(L"x+sqrt(y)");
    EXPECT_EQ(mixed.GetExpressionText().str(), L"1");
    EXPECT_EQ(mixed.GetError(), kExprBadExpression);

    CExpression kept = parsed(L"q");
    CExpression broken(&table);
    broken.SetExpressionText(L"x+");
    // A source that does not parse returns 2 and leaves the target's old text alone.
    EXPECT_EQ(kept.Differentiate(broken, L"x", 100), 2);
    EXPECT_EQ(kept.GetExpressionText().str(), L"q");
}

TEST_F(Calculus, LongSumsAreDifferentiatedInChunks) {
    // The text has 237 characters against a limit of 40. The two terms with x stand at its ends,
    // so the result is right only if the pieces are joined again.
    std::wstring text = L"x^2";
    for (int i = 0; i < 60; ++i) text += L"+y" + std::to_wstring(i);
    text += L"-3*x";
    CExpression d = derivative(text.c_str(), L"x", 40);
    EXPECT_EQ(d.GetExpressionText().str(), L"2*x-3");
    CExpression none = derivative(text.c_str(), L"z", 40);
    EXPECT_EQ(none.GetExpressionText().str(), L"0");
}

TEST_F(Calculus, TimeDerivatives) {
    // The list names what depends on time, and a derivative adds a prime to such a name. The name
    // y is not listed and therefore counts as a constant.
    const struct {
        const wchar_t* text;
        const wchar_t* printed;
    } cases[] = {
        {L"x", L"x'"},
        {L"x'", L"x''"},
        {L"t", L"1"},
        {L"y", L"0"},
        {L"t^2", L"2*t"},
        {L"x*y", L"y*x'"},
        {L"sin(x)", L"cos(x)*x'"},
        {L"t+5", L"1"},
        {L"x-x", L"0"},
        {L"x+x", L"2*x'"},
        {L"ctg(t)", L"(-1)/sin(t)^2"},
    };
    for (const auto& c : cases) {
        CExpression source = parsed(c.text);
        CStringArray list = listOf({L"t", L"x"});
        ExprNode* d = source.DifferentiateNodeByTime(source.GetRoot(), list);
        EXPECT_EQ(source.PrintTree(d).str(), c.printed) << testing::PrintToString(c.text);
        source.DeleteTree(d);
    }
    // The doubled t must be gone after the first call, both entries of it, and the later calls
    // work with the shortened list.
    CStringArray list = listOf({L"t", L"t", L"x"});
    CExpression cotangent = timeDerivative(L"ctg(t)", list);
    EXPECT_EQ(cotangent.GetExpressionText().str(), L"-1/sin(t)^2");
    EXPECT_THAT(items(list), ElementsAre(L"x"));
    CExpression tangent = timeDerivative(L"tgh(t)", list);
    EXPECT_NEAR(at(tangent, {{L"t", 0.0}}), 1.0, 1e-12);
    CExpression quotient = timeDerivative(L"5/x", list);
    // The derivative is -5*x'/x^2, here -15/4.
    EXPECT_NEAR(at(quotient, {{L"x", 2.0}, {L"x'", 3.0}}), -5 * 3.0 / 4.0, 1e-12);
    CExpression square = timeDerivative(L"(2*t)^2", list);
    EXPECT_NEAR(at(square, {{L"t", 1.25}}), 8 * 1.25, 1e-12);
    CExpression both = timeDerivative(L"t^x", list);
    // Base and exponent both change, so the result has two parts: t^x*(ln(t)*x' + x/t).
    EXPECT_NEAR(at(both, {{L"t", 1.5}, {L"x", 2.0}, {L"x'", 0.5}}),
                std::pow(1.5, 2.0) * (std::log(1.5) * 0.5 + 2.0 / 1.5), 1e-12);
    CExpression root = timeDerivative(L"sqrt(t)", list);
    EXPECT_EQ(root.GetError(), kExprBadExpression);
}

TEST_F(Calculus, TimeAlwaysChangesWithTime) {
    // The list leaves out t on purpose, since time needs no entry to count as changing.
    CStringArray list = listOf({L"x"});
    CExpression first = timeDerivative(L"t^2", list);
    EXPECT_EQ(first.GetExpressionText().str(), L"2*t");
    CExpression second(&table);
    // Takes the result of one call as the source of the next, which gives the second derivative.
    second.DifferentiateByTime(first, list, 1000);
    EXPECT_EQ(second.GetExpressionText().str(), L"2");
    CExpression product = timeDerivative(L"t*x", list);
    EXPECT_NEAR(at(product, {{L"t", 3.0}, {L"x", 2.0}, {L"x'", 5.0}}), 2.0 + 3.0 * 5.0, 1e-12);
    EXPECT_THAT(items(list), ElementsAre(L"x"));
}

TEST_F(Calculus, ExpansionTreesBeforeTheSimplifier) {
    // A division is spread over a sum above the line but not below it, and a power of a sum is
    // left alone. Arguments of functions are expanded too. Nothing is tidied yet: x*1 stays, and
    // so does the bracket after a minus.
    const struct {
        const wchar_t* text;
        const wchar_t* printed;
    } cases[] = {
        {L"(a+b)*c", L"a*c+b*c"},
        {L"c*(a-b)", L"c*a-c*b"},
        {L"(a+b)*(c+d)", L"a*c+a*d+b*c+b*d"},
        {L"(a-b)*(c-d)", L"a*c-a*d-(b*c-b*d)"},
        {L"(a+b)/c", L"a/c+b/c"},
        {L"c/(a+b)", L"c/(a+b)"},
        {L"(a+b)^2", L"(a+b)^2"},
        {L"sin((a+b)*c)", L"sin(a*c+b*c)"},
        {L"exp(x*(1+y))", L"exp(x*1+x*y)"},
        {L"a-(b+c)", L"a-(b+c)"},
        {L"2*(a+b)*c", L"2*a*c+2*b*c"},
    };
    for (const auto& c : cases) EXPECT_EQ(printedExpansion(c.text), c.printed) << testing::PrintToString(c.text);
}

TEST_F(Calculus, Expands) {
    const struct {
        const wchar_t* text;
        const wchar_t* expanded;
    } cases[] = {
        {L"(a+b)*c", L"a*c+b*c"},
        {L"a-(b+c)", L"a-b-c"},
        {L"(a+b)*(c+d)", L"a*c+a*d+b*c+b*d"},
        {L"(x+1)*(x-1)", L"x^2-1"},
    };
    for (const auto& c : cases) {
        CExpression source = parsed(c.text);
        CExpression result(&table);
        double stale = 0;
        // Another expression divides by zero first, and that error must not turn up in the result.
        CExpression(parsed(L"1/0")).Evaluate(stale);
        result.Expand(source, 1000);
        EXPECT_EQ(result.GetExpressionText().str(), c.expanded) << testing::PrintToString(c.text);
        EXPECT_EQ(result.GetError(), kExprOk);
    }
    CExpression self = parsed(L"(a+b)*(a-b)");
    // Source and target are one object here, so the source has to be read before the new text
    // replaces it. The products a*b cancel and leave a^2-b^2.
    self.Expand(self, 1000);
    EXPECT_EQ(self.GetExpressionText().str(), L"a^2-b^2");

    CExpression kept = parsed(L"q");
    CExpression broken(&table);
    broken.SetExpressionText(L"a*(b+");
    kept.Expand(broken, 1000);
    EXPECT_EQ(kept.GetError(), kExprBadExpression);
    EXPECT_EQ(kept.GetExpressionText().str(), L"q");
}

TEST_F(Calculus, LongSumsAreExpandedInChunks) {
    std::wstring text;
    // Each term has 9 or 10 characters, 290 in all, so a limit of 50 forces several pieces.
    for (int i = 0; i < 30; ++i) text += L"+(a" + std::to_wstring(i) + L"+1)*b";
    CExpression source = parsed(text.c_str());
    CExpression result(&table);
    result.Expand(source, 50);
    EXPECT_EQ(result.GetError(), kExprOk);
    for (int i = 0; i < 30; ++i) set((L"a" + std::to_wstring(i)).c_str(), i);
    set(L"b", 2.0);
    double value = 0;
    EXPECT_EQ(result.Evaluate(value), kExprOk);
    // The numbers 0 to 29 add up to 435, the thirty ones make it 465, and b doubles that to 930.
    EXPECT_DOUBLE_EQ(value, 2.0 * (29 * 30 / 2 + 30));
}
