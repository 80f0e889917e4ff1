// Parses any text as an expression over the variables x, y and t, evaluates it, and simplifies, differentiates
// and expands it, evaluating each result again. Each byte of the input is one character.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vantrel/expression/CExpression.h"

namespace {

/// Long enough for the usual formula; shorter sums are also worked in chunks.
constexpr int kWholeLength = 1000;
constexpr int kChunkLength = 40;

void evaluate(CExpression& expression) {
    double value = 0;
    expression.Evaluate(value);
    CString text;
    expression.EvaluateText(text);
}

void work(CMapStringToOb& table, const CString& text) {
    CExpression source(&table);
    source.SetVariable(L"x", 1.5);
    source.SetVariable(L"y", -2);
    source.SetVariable(L"t", 0.25);
    source.SetExpressionText(text);
    evaluate(source);

    CString simplified = text;
    CExpression(&table).Simplify(simplified);

    for (const int length : {kWholeLength, kChunkLength}) {
        CExpression derivative(&table);
        derivative.Differentiate(source, L"x", length);
        evaluate(derivative);
        CStringArray moving;
        moving.Add(L"x");
        moving.Add(L"t");
        CExpression byTime(&table);
        byTime.DifferentiateByTime(source, moving, length);
        evaluate(byTime);
        CExpression expanded(&table);
        expanded.Expand(source, length);
        evaluate(expanded);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text(data, data + size);
    CMapStringToOb table;
    work(table, CString(text.c_str(), static_cast<int>(text.size())));
    CExpression(&table).RemoveAllVariables();
    return 0;
}
