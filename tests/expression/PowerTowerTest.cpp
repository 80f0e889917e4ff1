/*
 * Checks that rewriting repeated powers keeps their value and slope. The fixture sets x and y and
 * evaluates an expression or a text; the first test compares the source and its simplified,
 * expanded and differentiated forms with closed forms worked out by hand, and the second pins the
 * simplified text itself. The last test makes the same comparison on randomly built towers, whose
 * closed form is put together from small pieces that carry their own value and slope. Sample
 * points stay away from zeros of the bases, where the slope of |u| does not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ExpressionFixture.h"
#include "trials/Trials.h"

// Powers read from the left: u^a^b is (u^a)^b. Under an outer exponent that is not an integer the tower is no
// power of u, so x^2^0.5 is |x|.
class PowerTower : public ExpressionTest {
protected:
    using Hand = std::function<double(double x, double y)>;

    // Sets both variables on every call, so one expression, such as the expanded form, can be
    // evaluated at several points in turn.
    double at(CExpression& e, double x, double y) {
        set(L"x", x);
        set(L"y", y);
        double value = 0.0;
        e.Evaluate(value);
        return value;
    }

    // Parses the text afresh, so a simplified text is also tested for reading back as the same
    // formula.
    double textAt(const std::wstring& text, double x, double y) {
        CExpression e = parsed(text.c_str());
        return at(e, x, y);
    }

    /// An exponent as it is typed: a negative one in brackets.
    static std::wstring formatted(double value) {
        // std::to_wstring writes six decimals: 0.25 arrives as 0.250000 and is trimmed to 0.25.
        // Trimming zeros stops at the point, so 2.000000 becomes "2." and then "2".
        std::wstring text = std::to_wstring(value);
        while (text.back() == L'0') text.pop_back();
        if (text.back() == L'.') text.pop_back();
        // Without brackets a minus sign takes in the rest of the tower: the first test expects
        // x^-2^3 to be x^-8, not (x^-2)^3 = x^-6.
        return value < 0 ? L"(" + text + L")" : text;
    }
};

namespace {

// The slope of |v| where v is not 0. At 0 it would answer -1, so the sample points must not reach
// it.
double sign(double v) {
    return v > 0 ? 1.0 : -1.0;
}

}  // namespace

TEST_F(PowerTower, SimplifiedExpandedAndDifferentiatedTowersKeepTheirValues) {
    // The derivative is taken in the variable named beside the text. In x*x^2^1.5 the tower is
    // |x|^3, so x = -2 gives -2 * 8 = -16 with slope 4 * 8 = 32; a wrong merge into x^4 would give
    // +16.
    const struct {
        const wchar_t* text;
        const wchar_t* variable;
        PowerTower::Hand value, derivative;
    } cases[] = {
        {L"y*x^2^0.5", L"x", [](double x, double y) { return y * std::fabs(x); },
         [](double x, double y) { return y * sign(x); }},
        {L"x^2^0.5", L"x", [](double x, double) { return std::fabs(x); }, [](double x, double) { return sign(x); }},
        {L"x*x^2^1.5", L"x", [](double x, double) { return x * std::pow(std::fabs(x), 3); },
         [](double x, double) { return 4 * std::pow(std::fabs(x), 3); }},
        {L"(-y)^2^1.5", L"y", [](double, double y) { return std::pow(std::fabs(y), 3); },
         [](double, double y) { return 3 * y * std::fabs(y); }},
        {L"x*(-y)^2^1.5", L"y", [](double x, double y) { return x * std::pow(std::fabs(y), 3); },
         [](double x, double y) { return 3 * x * y * std::fabs(y); }},
        {L"x^2^0.5/x", L"x", [](double x, double) { return sign(x); }, [](double, double) { return 0.0; }},
        {L"(x+1)^2^0.5*x", L"x", [](double x, double) { return x * std::fabs(x + 1); },
         [](double x, double) { return std::fabs(x + 1) + x * sign(x + 1); }},
        {L"x^2^0.5*x^2^0.5", L"x", [](double x, double) { return x * x; }, [](double x, double) { return 2 * x; }},
        {L"x^2^y*x", L"x", [](double x, double y) { return x * std::pow(x * x, y); },
         [](double x, double y) { return (2 * y + 1) * std::pow(x * x, y); }},
        // Integer outer exponents merge as before.
        {L"x^2^3*x", L"x", [](double x, double) { return std::pow(x, 7); },
         [](double x, double) { return 7 * std::pow(x, 6); }},
        {L"x^2^-1*x", L"x", [](double x, double) { return 1 / x; }, [](double x, double) { return -1 / (x * x); }},
        {L"x^2^0.5^2*x", L"x", [](double x, double) { return x * x * x; }, [](double x, double) { return 3 * x * x; }},
        {L"x^-2^3*x", L"x", [](double x, double) { return std::pow(x, -7); },
         [](double x, double) { return -7 * std::pow(x, -8); }},
    };
    // Both signs of x, y and x + 1 occur, because |x| and x differ only for negative values.
    // Neither x nor x + 1 is 0 at these points, so each quotient and each sign() has a value.
    const double points[][2] = {{-2, -1.5}, {-0.5, 2}, {1.5, -0.5}, {3, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const std::wstring simple = simplified(c.text);
        CExpression source = parsed(c.text);
        CExpression expanded(&table);
        expanded.Expand(source, 1000);
        CExpression derivative(&table);
        derivative.Differentiate(source, c.variable, 1000);
        // The rewritten texts go into the trace because the input alone does not show which form a
        // failure came from.
        SCOPED_TRACE(testing::PrintToString(simple));
        SCOPED_TRACE(testing::PrintToString(derivative.GetExpressionText().str()));
        for (const auto& p : points) {
            const double x = p[0], y = p[1];
            SCOPED_TRACE(testing::Message() << "x = " << x << ", y = " << y);
            const double value = c.value(x, y), slope = c.derivative(x, y);
            // The allowance is absolute near 0 and relative for large values: for x^7 at x = -2,
            // which is -128, it is 1.29e-7.
            EXPECT_NEAR(textAt(c.text, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(textAt(simple, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(at(expanded, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(at(derivative, x, y), slope, 1e-9 * (1 + std::fabs(slope)));
        }
    }
}

TEST_F(PowerTower, ATowerUnderARootIsLeftAsWritten) {
    // Equal values would not show a needless rewrite, so the text is compared here. In x^2^3*x the
    // exponents merge to 2 * 3 + 1 = 7, while two equal towers x^2^0.5 add their outer exponents,
    // 0.5 + 0.5 = 1, and leave x^2.
    const struct {
        const wchar_t* text;
        const wchar_t* simplified;
    } cases[] = {
        {L"y*x^2^0.5", L"y*x^2^0.5"}, {L"x*x^2^1.5", L"x*x^2^1.5"}, {L"x^2^0.5/x", L"x^2^0.5/x"},
        {L"x^2^3*x", L"x^7"},         {L"x^2^0.5*x^2^0.5", L"x^2"},
    };
    for (const auto& c : cases) EXPECT_EQ(simplified(c.text), c.simplified) << testing::PrintToString(c.text);
}

namespace {

/// A piece of a random expression: its text, and its value and slope in x by hand.
struct Piece {
    const wchar_t* text;
    std::function<double(double x, double y)> value, slope;
};

}  // namespace

// Adds nothing to the fixture; the separate name makes a test suite of its own that can be
// filtered apart from the fixed cases.
class PowerTowerTrials : public PowerTower {};

/// Random towers (u^a)^b, sometimes ((u^a)^b)^c, times, over or plus a random factor, simplified, expanded and
/// differentiated in x, each result evaluated at a random point against its closed form. Below an exponent that is
/// not an integer the floor is kept at or above 0, so that every tower has a real value; its slope is then
/// T * a * b * c * u' / u.
TEST_F(PowerTowerTrials, RandomTowersKeepTheirValuesAndSlopes) {
    // Bases with an operator carry their own brackets, so that a following ^ applies to the whole
    // base.
    const std::vector<Piece> bases = {
        {L"x", [](double x, double) { return x; }, [](double, double) { return 1.0; }},
        {L"(x+1)", [](double x, double) { return x + 1; }, [](double, double) { return 1.0; }},
        {L"(-x)", [](double x, double) { return -x; }, [](double, double) { return -1.0; }},
        {L"(2*x-y)", [](double x, double y) { return 2 * x - y; }, [](double, double) { return 2.0; }},
        {L"(x*y)", [](double x, double y) { return x * y; }, [](double, double y) { return y; }},
        {L"y", [](double, double y) { return y; }, [](double, double) { return 0.0; }},
    };
    // The factor x^2^0.5 is itself a tower, so some trials join two of them. It needs no brackets,
    // since ^ binds tighter than the joins.
    const std::vector<Piece> factors = {
        {L"x", [](double x, double) { return x; }, [](double, double) { return 1.0; }},
        {L"y", [](double, double y) { return y; }, [](double, double) { return 0.0; }},
        {L"3", [](double, double) { return 3.0; }, [](double, double) { return 0.0; }},
        {L"x^2^0.5", [](double x, double) { return std::fabs(x); },
         [](double x, double) { return x > 0 ? 1.0 : -1.0; }},
        {L"(x-y)", [](double x, double y) { return x - y; }, [](double, double) { return 1.0; }},
    };
    // An even floor makes u^a positive for either sign of u. With an odd one, u = -1.5 and a = 3
    // give -3.375, which has no real square root.
    const std::vector<double> evenFloors = {2, 4, -2}, oddFloors = {3, -1, 1};
    const std::vector<double> roots = {0.5, 1.5, -0.5, 0.25, 2.5}, integers = {2, 3, -1};
    // "/" puts the tower in the denominator and "over" puts it in the numerator.
    const std::vector<std::wstring> joins = {L"*", L"/", L"over", L"+"};
    const trials::Tally tally = trials::run("power-tower", 1500, 10.0, [&](trials::Trial& trial) {
        trials::Random& r = trial.random;
        const Piece& base = r.pick(bases);
        const Piece& factor = r.pick(factors);
        const bool root = r.chance(0.6);
        // Odd floors are drawn only when the next exponent is an integer.
        const double a = root ? r.pick(evenFloors) : r.chance(0.5) ? r.pick(evenFloors) : r.pick(oddFloors);
        const double b = root ? r.pick(roots) : r.pick(integers);
        // 1 stands for no third level. The list of integers does not contain 1, so the exact
        // comparison below is reliable.
        const double c = r.chance(0.3) ? r.pick(integers) : 1.0;
        std::wstring tower = std::wstring(base.text) + L"^" + formatted(a) + L"^" + formatted(b);
        if (c != 1.0) tower += L"^" + formatted(c);
        const std::wstring join = r.pick(joins);
        const std::wstring text = join == L"over" ? tower + L"/" + factor.text : factor.text + join + tower;
        double x = 0, y = 0;
        // Draws again until base and factor are both at least 0.2 in size, because the slope
        // divides by u and the quotients by f or t. For 2*x-y, the point x = 0.9, y = 1.8 gives 0
        // and is rejected.
        do {
            x = r.uniform(0.3, 2.5);
            x *= r.chance(0.5) ? -1 : 1;
            y = r.uniform(0.3, 2.5);
            y *= r.chance(0.5) ? -1 : 1;
        } while (std::fabs(base.value(x, y)) < 0.2 || std::fabs(factor.value(x, y)) < 0.2);
        trial.note("%ls at x = %.17g, y = %.17g", text.c_str(), x, y);

        const double u = base.value(x, y), du = base.slope(x, y);
        // For u = x = -2, a = 2, b = 1.5 and c = 1, t is 4^1.5 = 8 and dt is 8 * 3 * 1 / -2 = -12,
        // the slope of |x|^3 there.
        const double t = std::pow(std::pow(std::pow(u, a), b), c), dt = t * a * b * c * du / u;
        const double f = factor.value(x, y), df = factor.slope(x, y);
        double value = 0, slope = 0;
        if (join == L"*") {
            value = f * t;
            slope = df * t + f * dt;
        } else if (join == L"+") {
            value = f + t;
            slope = df + dt;
        } else if (join == L"/") {
            value = f / t;
            slope = (df * t - f * dt) / (t * t);
        } else {
            value = t / f;
            slope = (dt * f - t * df) / (f * f);
        }
        if (!std::isfinite(value) || !std::isfinite(slope)) return trials::Verdict::refused("no real value");

        // A denominator within the singular bound of 0 is declined rather than divided by: no value to judge.
        const auto judge = [&](const char* what, CExpression& e, double expected) {
            set(L"x", x);
            set(L"y", y);
            double actual = 0.0;
            const int error = e.Evaluate(actual);
            if (error != 0) return trials::Verdict::refused("%s: evaluation declined with error %d", what, error);
            // A result of NaN fails this comparison and so counts as wrong, not as refused.
            const bool near = std::fabs(actual - expected) <= 1e-8 * (1 + std::fabs(expected));
            return near ? trials::Verdict::right()
                        : trials::Verdict::wrong("%s %.17g, expected %.17g", what, actual, expected);
        };
        CExpression source = parsed(text.c_str());
        const std::wstring simple = simplified(text.c_str());
        trial.note("simplified %ls", simple.c_str());
        CExpression simplifiedSource = parsed(simple.c_str());
        CExpression expanded(&table);
        expanded.Expand(source, 1000);
        CExpression derivative(&table);
        derivative.Differentiate(source, L"x", 1000);
        trial.note("derivative %ls", derivative.GetExpressionText().str().c_str());
        // Checked before any evaluation, because judge() would report an evaluation error as a
        // refusal and hide a failed differentiation.
        if (derivative.GetError() != kExprOk)
            return trials::Verdict::wrong("derivative error %d", derivative.GetError());
        const std::pair<const char*, CExpression*> results[] = {
            {"as written", &source}, {"simplified", &simplifiedSource}, {"expanded", &expanded}};
        // The first form that is not right ends the trial, so a refusal also skips the forms after
        // it and the slope.
        for (const auto& [what, e] : results) {
            const trials::Verdict verdict = judge(what, *e, value);
            if (verdict.kind != trials::Verdict::Kind::right) return verdict;
        }
        return judge("slope", derivative, slope);
    });
    EXPECT_EQ(tally.wrong, 0);
    // Declined evaluations come only from towers far from 1 near a pole; a replayed trial may be one of them.
    if (tally.total() >= 100) {
        // Refusals are not failures, so without a limit the test could pass while judging little.
        // A total of 1500 allows fewer than 150.
        EXPECT_LT(tally.refused, tally.total() / 10);
    }
}
