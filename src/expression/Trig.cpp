#include "expression/Nodes.h"
#include "expression/TextOps.h"
#include "vantrel/expression/CExpression.h"

using namespace expr;

namespace expr {

// "sin(...)" or "cos(...)" whose own bracket closes at the last character, so "sin(x)^(-1)" is none.
bool isFunctionFactor(const Text& factor, const wchar_t* name) {
    return factor.size() >= 4 && startsWith(factor, name) && closingBracket(factor, 3) == factor.size() - 1;
}

}  // namespace expr

void CExpression::findSinCosSquare(const Text& text, int start, int* position, int* length, int function) {
    *position = -1;
    *length = -1;
    const int size = static_cast<int>(text.size());
    if (start >= size || start < 0) return;
    const Text name = function != 0 ? L"sin(" : L"cos(";
    size_t p = text.find(name, static_cast<size_t>(start));
    while (p != Text::npos) {
        const size_t close = closingBracket(text, p + 3);
        const size_t e = close < text.size() ? close + 1 : text.size();
        if (e + 1 >= text.size()) return;
        if (text[e] == L'^' && text[e + 1] == L'2' && (e + 2 >= text.size() || !contains(L"+-)", text[e + 2]))) {
            *position = static_cast<int>(p);
            *length = static_cast<int>(e + 2 - p);
            return;
        }
        p = text.find(name, e);
    }
}

void CExpression::applyDoubleAngleRule(Texts& numerator, Texts& denominator) {
    if (numerator.size() < 2) return;
    auto pass = [this](Texts& list, Texts& other) {
        for (size_t i = 0; i < list.size();) {
            const bool sine = isFunctionFactor(list[i], L"sin(");
            if (!sine && !isFunctionFactor(list[i], L"cos(")) {
                ++i;
                continue;
            }
            const Text argument = list[i].substr(3);
            size_t partner = i + 1;
            while (partner < list.size() &&
                   !(isFunctionFactor(list[partner], sine ? L"cos(" : L"sin(") && list[partner].substr(3) == argument))
                ++partner;
            if (partner == list.size()) {
                ++i;
                continue;
            }
            CExpression one = temporary(), doubled = temporary();
            one.setText(L"1", 0);
            doubled.setText(L"sin(2*" + argument + L")", 0);
            doubled *= one;
            list[i] = doubled.displayText();
            eraseAt(list, partner);
            other.push_back(L"2");
            i = 0;
        }
    };
    pass(numerator, denominator);
    pass(denominator, numerator);
}
