/*
 * Runs the expression engine on texts of up to about half a million characters and on numbers
 * beyond the range of a double. Deep nesting must end in a reported failure, whereas a long flat
 * sum must be parsed, evaluated, simplified and differentiated correctly. The fixture times each
 * test and fails the slow ones. Expected results follow from the term counts of longSum or from
 * short pieces repeated a known number of times.
 */
#include <gmock/gmock.h>

#include "ExpressionFixture.h"
#include "trials/Trials.h"

namespace {

// Alternates +x and -y after a first x, so longSum(4) is x+x-y+x. For n terms the text has 2n-1
// characters and the parsed tree n leaves and n-1 operators.
std::wstring longSum(int terms) {
    std::wstring text = L"x";
    for (int i = 1; i < terms; ++i) text += i % 2 ? L"+x" : L"-y";
    return text;
}

}  // namespace

class Limits : public ExpressionTest {
protected:
    double start = trials::threadSeconds();
    // The sanitizers make the engine about 25 times slower, so there the bound is four times as long.
    ~Limits() override {
        const double limit = trials::sanitized() ? 120 : 30;
        // This runs before the base class empties the table, so that work is not timed. It has to
        // be an EXPECT, because gtest's ASSERT macros cannot be used in a destructor.
        EXPECT_LT(trials::threadSeconds() - start, limit) << "took too long";
    }
};

TEST_F(Limits, DeepBracketsFailAtTheCursor) {
    constexpr int kDepth = 100000;
    const std::wstring text = std::wstring(kDepth, L'(') + L"x" + std::wstring(kDepth, L')');
    CExpression e(&table);
    const int stopped = e.SetExpressionText(text.c_str());
    // Each leading character opens one bracket, so the index where parsing stops equals the
    // nesting limit.
    EXPECT_EQ(stopped, CExpression::kMaxNesting);
    EXPECT_EQ(e.GetRoot(), nullptr);
    CString work(text.c_str());
    e.Simplify(work);
    EXPECT_EQ(work.GetLength(), 2 * kDepth + 1);
    EXPECT_EQ(e.GetError(), kExprBadExpression);

    // Runs of minus signs and nested calls also build depth, and must stop at a position in the
    // text instead of exhausting the stack.
    const std::wstring minus = L"x" + std::wstring(kDepth, L'-') + L"1";
    EXPECT_GT(e.SetExpressionText(minus.c_str()), 0);
    const std::wstring functions = [&] {
        std::wstring nested;
        for (int i = 0; i < kDepth; ++i) nested += L"sin(";
        return nested + L"x" + std::wstring(kDepth, L')');
    }();
    EXPECT_GT(e.SetExpressionText(functions.c_str()), 0);

    // The nesting limit must leave room for 400 levels.
    const std::wstring allowed = std::wstring(400, L'(') + L"x+x" + std::wstring(400, L')');
    CString fine(allowed.c_str());
    CExpression(&table).Simplify(fine);
    EXPECT_EQ(fine.str(), L"2*x");
}

TEST_F(Limits, UnbalancedTextsEndWithAnError) {
    const std::wstring open = std::wstring(100000, L'(') + L"x";
    CExpression e(&table);
    EXPECT_EQ(e.SetExpressionText(open.c_str()), 0);
    CString work(open.c_str());
    e.Simplify(work);
    EXPECT_EQ(e.GetError(), kExprBadExpression);
    CStringArray terms;
    // The minus lies inside the unclosed bracket and does not split, or there would be three
    // terms.
    e.SplitTerms(L"a+(b-c", terms);
    EXPECT_EQ(terms.GetSize(), 2);
    CString collected(open.c_str());
    e.CollectTerms(collected);
    EXPECT_EQ(e.GetCursor(), -1);
}

// Grouping from the left makes this tree 199999 operators deep, so a walk that called itself once
// per level could run out of stack.
TEST_F(Limits, LongSumsAreEvaluatedPrintedAndDifferentiated) {
    const std::wstring text = longSum(200000);
    set(L"x", 2.0);
    set(L"y", 0.5);
    CExpression e = parsed(text.c_str());
    ASSERT_NE(e.GetRoot(), nullptr);
    EXPECT_EQ(e.CountNodes(e.GetRoot()), 2 * 200000 - 1);
    double value = 0.0;
    EXPECT_EQ(e.Evaluate(value), kExprOk);
    EXPECT_DOUBLE_EQ(value, 100001 * 2.0 - 99999 * 0.5);  // x, then 100000 more x and 99999 y
    EXPECT_EQ(e.PrintTree(e.GetRoot()).str(), text);
    CExpression copy(e);
    EXPECT_TRUE(copy.CompareTrees(copy.GetRoot(), e.GetRoot()));

    CExpression slope(&table);
    // The text has 399999 characters, so a limit of 35000 has it handled in pieces, while the
    // 10000000 used for y below takes it whole.
    EXPECT_EQ(slope.Differentiate(e, L"x", 35000), -1);
    EXPECT_EQ(slope.GetExpressionText().str(), L"100001");
    CExpression direct(&table);
    EXPECT_EQ(direct.Differentiate(e, L"y", 10000000), -1);
    EXPECT_EQ(direct.GetExpressionText().str(), L"-99999");
    ExprNode* expanded = e.ExpandNode(e.GetRoot());
    EXPECT_EQ(e.CountNodes(expanded), 2 * 200000 - 1);
    e.DeleteTree(expanded);
}

TEST_F(Limits, LongTextsAreCutOnlyBetweenTerms) {
    std::wstring text = L"1";
    while (text.size() < 40000) text += L"+x*-1-2*-y";
    set(L"x", 3.0);
    set(L"y", 5.0);
    // Past the leading 1 the text repeats 10 characters worth x*-1 = -3 and -2*-y = +10. There are
    // 4000 repeats, so the value is 1+4000*7 = 28001.
    const size_t repeats = (text.size() - 1) / 10;
    const double terms = static_cast<double>(repeats);
    double value = 0.0;
    CExpression e = parsed(text.c_str());
    EXPECT_EQ(e.Evaluate(value), kExprOk);
    EXPECT_DOUBLE_EQ(value, 1 + terms * (-3.0 + 10.0));
    CStringArray chunks;
    e.SplitLongText(text.c_str(), chunks, 0);
    EXPECT_GT(chunks.GetSize(), 1);
    // A minus after a * is a sign and no place to cut: a piece ending in x* would not parse.
    for (INT_PTR i = 0; i < chunks.GetSize(); ++i) EXPECT_EQ(CExpression(&table).SetExpressionText(chunks[i]), -1);

    // Stored as given, blanks and all; the first place to cut is the minus of " -1" at 35000.
    std::wstring blanks = L"1+10";
    while (blanks.size() < 40000) blanks += L"+x* -1-2* -y";
    CExpression spaced(&table);
    ASSERT_EQ(spaced.SetExpressionText(blanks.c_str(), 1), -1);
    // Past the 4 characters of 1+10, index 35000 lies 2916 repeats of 12 and 4 more characters on,
    // which is the minus behind the blank.
    ASSERT_EQ(blanks[35000], L'-');
    EXPECT_EQ(spaced.Evaluate(value), kExprOk);
    EXPECT_DOUBLE_EQ(value, 11 + static_cast<double>((blanks.size() - 4) / 12) * (-3.0 + 10.0));
}

TEST_F(Limits, HugeCoefficientsStayExact) {
    EXPECT_EQ(simplified(L"200000000000*x+x"), L"200000000001*x");
    EXPECT_EQ(simplified(L"100000000000000000*x/3"), L"100000000000000000/3*x");
    // Twice 1/10^17 is 2/10^17, which must be reduced to 1/(5*10^16).
    EXPECT_EQ(simplified(L"x/100000000000000000+x/100000000000000000"), L"1/50000000000000000*x");
    CExpression e(&table);
    CString huge(L"1e308*x+x");
    e.Simplify(huge);
    EXPECT_EQ(e.GetError(), kExprOk);
}

// Each long sum has a test of its own, so that each is held to the time limit on its own.
TEST_F(Limits, LongSumsAreSimplifiedPromptly) {
    // x, then 100000 more x and 99999 y.
    EXPECT_EQ(simplified(longSum(200000).c_str()), L"100001*x-99999*y");
}

TEST_F(Limits, LongSumsOfBracketedTermsAreSimplifiedPromptly) {
    std::wstring bracketed = L"(x)";
    for (int i = 1; i < 200000; ++i) bracketed += i % 2 ? L"+(x)" : L"-(y)";
    EXPECT_EQ(simplified(bracketed.c_str()), L"100001*x-99999*y");
}

TEST_F(Limits, LongSumsOfNumbersAreSimplifiedPromptly) {
    std::wstring numbers = L"x";
    for (int i = 0; i < 100000; ++i) numbers += L"+3-1";
    // Each of the 100000 pairs +3-1 adds 2.
    EXPECT_EQ(simplified(numbers.c_str()), L"x+200000");
}

TEST_F(Limits, NumbersTooLargeToWriteAreReported) {
    const std::wstring text = L"x^2+" + std::wstring(400, L'9') + L"*x";  // the number is beyond any double
    CString work(text.c_str());
    CExpression e(&table);
    e.Simplify(work);
    EXPECT_EQ(work.str(), text);
    EXPECT_EQ(e.GetError(), kExprDomain);

    const CExpression source = parsed(text.c_str());
    // The text has 406 characters, so 1000 handles it in one piece and 10 forces it to be split.
    // Both ways must report the same error.
    for (int maxLength : {1000, 10}) {
        CExpression slope = parsed(L"5"), from = source;
        // Differentiate returns -1 here just as it does on success, so the failure has to be read
        // from GetError.
        EXPECT_EQ(slope.Differentiate(from, L"x", maxLength), -1);
        EXPECT_EQ(slope.GetExpressionText().str(), L"0") << maxLength;
        EXPECT_EQ(slope.GetError(), kExprDomain) << maxLength;

        CExpression expanded = parsed(L"5");
        expanded.Expand(from, maxLength);
        EXPECT_EQ(expanded.GetError(), kExprDomain) << maxLength;
        EXPECT_EQ(expanded.GetExpressionText().str(), L"5") << maxLength;
        // The old text 5 stays but its tree is gone, so the root and not the text tells whether
        // there is something to evaluate.
        EXPECT_EQ(expanded.GetRoot(), nullptr) << maxLength;
    }
}

TEST_F(Limits, LongSumsAreDifferentiatedByTimeInChunks) {
    CExpression source = parsed(longSum(200000).c_str()), rate(&table);
    CStringArray list = listOf({L"x", L"y"});
    // The list names the variables that vary with time; their rates appear as x' and y'.
    EXPECT_EQ(rate.DifferentiateByTime(source, list, 35000), -1);
    EXPECT_EQ(rate.GetExpressionText().str(), L"100001*x'-99999*y'");
}

TEST_F(Limits, LongSumsAreDifferentiatedByTimeAsOneTree) {
    CExpression source = parsed(longSum(200000).c_str()), rate(&table);
    CStringArray list = listOf({L"x", L"y"});
    EXPECT_EQ(rate.DifferentiateByTime(source, list, 100000000), -1);
    EXPECT_EQ(rate.GetExpressionText().str(), L"100001*x'-99999*y'");
    // Trees that print alike compare equal whatever their shape; a long sum differs from a short one.
    const CExpression left = parsed(L"a+b+c"), right = parsed(L"a+(b+c)");
    EXPECT_TRUE(rate.CompareTrees(left.GetRoot(), right.GetRoot()));
    EXPECT_FALSE(rate.CompareTrees(source.GetRoot(), left.GetRoot()));
    EXPECT_FALSE(rate.CompareTrees(left.GetRoot(), source.GetRoot()));
}

TEST_F(Limits, TextValuesOfNumbersBeyondAnyDoubleEnd) {
    CExpression e = parsed(std::wstring(400, L'9').c_str());
    CString value;
    // An infinite value is not an error here, so a caller has to recognise it by its text.
    EXPECT_EQ(e.EvaluateText(value), kExprOk);
    EXPECT_EQ(value.str(), L"inf");  // the C library's text of an infinite value
}
