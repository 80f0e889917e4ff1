#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ExpressionFixture.h"

// Powers read from the left: u^a^b is (u^a)^b. Under an outer exponent that is not an integer the tower is no
// power of u, so x^2^0.5 is |x|.
class PowerTower : public ExpressionTest {
protected:
    using Hand = std::function<double(double x, double y)>;

    double at(CExpression& e, double x, double y) {
        set(L"x", x);
        set(L"y", y);
        double value = 0.0;
        e.Evaluate(value);
        return value;
    }

    double textAt(const std::wstring& text, double x, double y) {
        CExpression e = parsed(text.c_str());
        return at(e, x, y);
    }
};

namespace {

double sign(double v) {
    return v > 0 ? 1.0 : -1.0;
}

}  // namespace

TEST_F(PowerTower, SimplifiedExpandedAndDifferentiatedTowersKeepTheirValues) {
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
    const double points[][2] = {{-2, -1.5}, {-0.5, 2}, {1.5, -0.5}, {3, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const std::wstring simple = simplified(c.text);
        CExpression source = parsed(c.text);
        CExpression expanded(&table);
        expanded.Expand(source, 1000);
        CExpression derivative(&table);
        derivative.Differentiate(source, c.variable, 1000);
        SCOPED_TRACE(testing::PrintToString(simple));
        SCOPED_TRACE(testing::PrintToString(derivative.GetExpressionText().str()));
        for (const auto& p : points) {
            const double x = p[0], y = p[1];
            SCOPED_TRACE(testing::Message() << "x = " << x << ", y = " << y);
            const double value = c.value(x, y), slope = c.derivative(x, y);
            EXPECT_NEAR(textAt(c.text, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(textAt(simple, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(at(expanded, x, y), value, 1e-9 * (1 + std::fabs(value)));
            EXPECT_NEAR(at(derivative, x, y), slope, 1e-9 * (1 + std::fabs(slope)));
        }
    }
}

TEST_F(PowerTower, ATowerUnderARootIsLeftAsWritten) {
    const struct {
        const wchar_t* text;
        const wchar_t* simplified;
    } cases[] = {
        {L"y*x^2^0.5", L"y*x^2^0.5"}, {L"x*x^2^1.5", L"x*x^2^1.5"}, {L"x^2^0.5/x", L"x^2^0.5/x"},
        {L"x^2^3*x", L"x^7"},         {L"x^2^0.5*x^2^0.5", L"x^2"},
    };
    for (const auto& c : cases) EXPECT_EQ(simplified(c.text), c.simplified) << testing::PrintToString(c.text);
}
