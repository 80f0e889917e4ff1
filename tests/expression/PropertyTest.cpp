/*
 * Compares random formulas with their rewritten forms by value. A seeded generator writes each
 * formula as text; the test simplifies, expands and collects it, combines it with a second formula
 * through the arithmetic operators, and evaluates the texts before and after at two fixed points.
 * Derivatives have no closed form here, so they are compared with central differences. A point
 * where the original has no finite value is marked by NaN and skipped, while a rewrite that loses
 * an existing value fails.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "ExpressionFixture.h"

namespace {

// Random formulas over x and y, kept where every rewrite must hold: positive operands of roots are not made,
// exponents are small whole numbers, and no function has a restricted domain.
class FormulaMaker {
public:
    // The fixed seed repeats the same formulas from run to run with one compiler and library; the
    // standard does not fix how uniform_int_distribution maps its draws.
    explicit FormulaMaker(unsigned seed) : random_(seed) {}

    // Builds a formula by recursion, spending one level of depth on each operator. At depth 0 only
    // the first three cases can be picked, all leaves, which ends the recursion.
    std::wstring make(int depth) {
        const int pick = pickBelow(depth <= 0 ? 3 : 14);
        switch (pick) {
            case 0: return L"x";
            case 1: return L"y";
            case 2: return number();
            case 3: return make(depth - 1) + L"+" + make(depth - 1);
            // The right operand needs brackets: for x and y+2, x-y+2 would not subtract the 2.
            case 4: return make(depth - 1) + L"-" + bracketed(depth - 1);
            case 5: return bracketed(depth - 1) + L"*" + bracketed(depth - 1);
            case 6: return bracketed(depth - 1) + L"/(" + make(depth - 1) + L"+3)";
            case 7: return bracketed(depth - 1) + L"^" + std::to_wstring(2 + pickBelow(2));
            case 8: return (pickBelow(2) ? L"sin(" : L"cos(") + make(depth - 1) + L")";
            // The sine keeps the exponent within -1 and 1, so nested exponentials cannot overflow.
            case 9: return L"exp(sin(" + make(depth - 1) + L"))";
            case 10: return squares(depth - 1);
            // Tests a sign straight after an operator. The left side has no brackets, so in
            // x+y*-(x) the product takes only y.
            case 11: return make(depth - 1) + L"*-" + bracketed(depth - 1);
            case 12: return angleSum(depth - 1);
            default: return L"(-" + number() + L")*" + bracketed(depth - 1);
        }
    }

private:
    // Gives 0 to n - 1, as the distribution includes both ends; n must be at least 1.
    int pickBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::wstring number() {
        static const wchar_t* const kNumbers[] = {L"2", L"3", L"0.5", L"1", L"5"};
        // The bound must match the length of the table.
        return kNumbers[pickBelow(5)];
    }
    std::wstring bracketed(int depth) { return L"(" + make(depth) + L")"; }
    // c*sin(u)*cos(v) +- k*cos(u)*sin(v), the shape that angle sums collect.
    std::wstring angleSum(int depth) {
        // u and v are drawn once and used in both products, since the terms can only be collected
        // when their arguments agree.
        const std::wstring u = make(depth), v = make(depth), c = number();
        const wchar_t* sign = pickBelow(2) ? L"+" : L"-";
        // Equal coefficients let the sum collapse, as 2*sin(u)*cos(v)+2*cos(u)*sin(v) =
        // 2*sin(u+v). Unequal ones test that it does not collapse wrongly.
        const std::wstring k = pickBelow(2) ? c : number();
        if (pickBelow(2))
            return c + L"*sin(" + u + L")*cos(" + v + L")" + sign + k + L"*cos(" + u + L")*sin(" + v + L")";
        return c + L"*cos(" + u + L")*cos(" + v + L")" + sign + k + L"*sin(" + u + L")*sin(" + v + L")";
    }
    // a*sin(u)^2 + b*cos(u)^2 with a common other factor, the shape that the square rules look for.
    std::wstring squares(int depth) {
        const std::wstring u = make(depth), other = bracketed(depth);
        // The cosine term has coefficient 1. With 1 drawn for the sine the sum is just the common
        // factor; with 3 it is the factor times 1 + 2*sin(u)^2.
        return number() + L"*sin(" + u + L")^2*" + other + L"+cos(" + u + L")^2*" + other;
    }

    std::mt19937 random_;
};

}  // namespace

class Property : public ExpressionTest {
protected:
    // The value at (x, y), or NaN when the formula does not evaluate cleanly there.
    double at(const std::wstring& text, double x, double y) {
        set(L"x", x);
        set(L"y", y);
        CExpression e = parsed(text.c_str());
        double value = 0.0;
        if (e.Evaluate(value) != kExprOk || !std::isfinite(value)) return NAN;
        return value;
    }

    // Relative for large values and absolute below 1. NaN on either side makes the comparison
    // false, so it is close to nothing.
    static bool close(double a, double b, double tolerance) {
        return std::fabs(a - b) <= tolerance * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    }

    void expectSameValue(const std::wstring& original, const std::wstring& rewritten, const char* what) {
        // The test below repeats these two points in its own guards, so they must be changed
        // together.
        for (const auto& point : {std::pair{0.7, 1.3}, std::pair{1.9, 0.4}}) {
            const double x = point.first, y = point.second;
            const double before = at(original, x, y), after = at(rewritten, x, y);
            // Only the original may excuse a point. A NaN from the rewritten text goes on to
            // close() and fails.
            if (std::isnan(before) || std::fabs(before) > 1e6) continue;
            EXPECT_TRUE(close(before, after, 1e-7))
                << what << ": " << testing::PrintToString(original) << " -> " << testing::PrintToString(rewritten)
                << " at (" << x << ", " << y << "): " << before << " vs " << after;
        }
    }
};

TEST_F(Property, RewritesKeepTheValueAndDerivativesAgreeWithDifferences) {
    FormulaMaker maker(20261229);
    for (int round = 0; round < 1000; ++round) {
        const std::wstring text = maker.make(4);
        SCOPED_TRACE(testing::PrintToString(text));

        CString simplified(text.c_str());
        // Simplify replaces the text in place, so a temporary expression is enough.
        CExpression(&table).Simplify(simplified);
        expectSameValue(text, simplified.str(), "Simplify");

        CExpression source = parsed(text.c_str()), expanded(&table);
        expanded.Expand(source, 100000);
        expectSameValue(text, expanded.GetExpressionText().str(), "Expand");

        CString collected(text.c_str());
        CExpression(&table).CollectTerms(collected);
        expectSameValue(text, collected.str(), "CollectTerms");

        const std::wstring other = maker.make(2);
        const CExpression a = parsed(text.c_str()), b = parsed(other.c_str());
        // The brackets make each formula a single operand, as it is for the operators on parsed
        // expressions.
        const std::wstring product = L"(" + text + L")*(" + other + L")";
        const std::wstring quotient = L"(" + text + L")/(" + other + L")";
        expectSameValue(product, (a * b).GetExpressionText().str(), "operator*");
        expectSameValue(L"(" + text + L")+(" + other + L")", (a + b).GetExpressionText().str(), "operator+");
        expectSameValue(L"(" + text + L")-(" + other + L")", (a - b).GetExpressionText().str(), "operator-");
        // The quotient is checked only if the divisor is clear of 0 at both points; a NaN divisor
        // fails the comparison and skips it too.
        if (std::fabs(at(other, 0.7, 1.3)) > 1e-3 && std::fabs(at(other, 1.9, 0.4)) > 1e-3)
            expectSameValue(quotient, (a / b).GetExpressionText().str(), "operator/");

        CExpression derivative(&table);
        derivative.Differentiate(source, L"x", 100000);
        if (!std::isnan(at(text, 0.7, 1.3)) && !std::isnan(at(text, 1.9, 0.4))) {
            EXPECT_EQ(derivative.GetError(), kExprOk);
        }
        const std::wstring slope = derivative.GetExpressionText().str();
        for (const auto& point : {std::pair{0.7, 1.3}, std::pair{1.9, 0.4}}) {
            const double x = point.first, y = point.second;
            // Central differences at two steps; where they disagree the formula is too steep to check this way.
            auto centralDifference = [&](double h) { return (at(text, x + h, y) - at(text, x - h, y)) / (2 * h); };
            // For x^3 the central difference is 3*x^2 + h^2, so the two steps differ by 7.5e-9,
            // well inside the 1e-6 allowed.
            const double coarse = centralDifference(1e-4), difference = centralDifference(5e-5);
            // Values above 1e6 are left out because subtracting two large, nearly equal numbers
            // loses the digits that the slope needs.
            if (std::isnan(difference) || !close(coarse, difference, 1e-6) || std::fabs(at(text, x, y)) > 1e6) continue;
            EXPECT_TRUE(close(at(slope, x, y), difference, 1e-5))
                << testing::PrintToString(slope) << " at " << x << ": " << at(slope, x, y) << " vs " << difference;
        }
    }
}
