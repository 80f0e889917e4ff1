/*
 * Checks the algebra that CExpression does on text, from the small steps up to the whole
 * simplifier. Sums are split into signed terms and terms into factors; factors are sorted, merged
 * and written back as one term, and number fractions are added up. Simplify is then tested on
 * complete expressions. The tests are tables of input and expected text, and most of the methods
 * change the strings or lists they are given, so a row builds fresh ones.
 */
#include <gmock/gmock.h>

#include "ExpressionFixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using Texts = std::vector<std::wstring>;

using Algebra = ExpressionTest;

// A term carries its own sign, and a minus before a bracket turns the signs inside: a-(b-(c+d))
// gives +a, -b, +c, +d.
TEST_F(Algebra, SplitsSumsIntoSignedTerms) {
    // A bracket that is multiplied stays whole, as in -(a+b)*c, and so does one that is never
    // closed. Empty text counts as the single term 0. Terms from an opened bracket can end up
    // behind the plain ones: x+(a+b)+y lists x and y first.
    const struct {
        const wchar_t* text;
        Texts terms;
    } cases[] = {
        {L"2*x+3*x", {L"+2*x", L"+3*x"}},
        {L"x-(a-b)", {L"+x", L"-a", L"+b"}},
        {L"((a+b))", {L"+a", L"+b"}},
        {L"-(-a+b)", {L"+a", L"-b"}},
        {L"a-(b-(c+d))", {L"+a", L"-b", L"+c", L"+d"}},
        {L"-(a+b)*c", {L"-(a+b)*c"}},
        {L"x+(a+b)+y", {L"+x", L"+y", L"+a", L"+b"}},
        {L"", {L"0"}},
        {L"2*-3", {L"+2*", L"-3"}},
        {L"a+(b-c", {L"+a", L"+(b-c"}},
    };
    CExpression e(&table);
    for (const auto& c : cases) {
        // PrintToString turns the wide text into a narrow string that the trace can hold.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CStringArray terms;
        e.SplitTerms(c.text, terms);
        EXPECT_THAT(items(terms), ElementsAreArray(c.terms));
    }
}

TEST_F(Algebra, SplitsTermsIntoFactors) {
    // A leading minus becomes a factor -1 of its own. Brackets of plain numbers are worked out, so
    // (2+3)*x gives 5 and x. A bracketed product is opened after a division, x/(2*y) giving 2 and
    // y below the line, but kept as one factor after a multiplication. The sine and cosine
    // identities are already applied here, which is why sin(x)*cos(x) comes back as sin(2*x) over
    // 2.
    const struct {
        const wchar_t* term;
        Texts numerator, denominator;
    } cases[] = {
        {L"-2*x^2*(a+b)/sin(x)", {L"-1", L"2", L"x^2", L"(a+b)"}, {L"sin(x)"}},
        {L"x/(2*y)", {L"x"}, {L"2", L"y"}},
        {L"(2+3)*x", {L"5", L"x"}, {}},
        {L"2^(1+1)", {L"2^2"}, {}},
        {L"3*(-2)", {L"3", L"(-2)"}, {}},
        {L"(-2)*x", {L"-2", L"x"}, {}},
        {L"(-3)^2*x", {L"(-3)^2", L"x"}, {}},
        {L"sin(2)", {L"sin(2)"}, {}},
        {L"(sin(x)^2+cos(x)^2)*y", {L"1", L"y"}, {}},
        {L"x*(2*y)", {L"x", L"(2*y)"}, {}},
        {L"sin(x)*cos(x)", {L"sin(2*x)"}, {L"2"}},
    };
    CExpression e(&table);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.term)));
        CStringArray numerator, denominator;
        e.SplitFactors(c.term, numerator, denominator);
        EXPECT_THAT(items(numerator), ElementsAreArray(c.numerator));
        EXPECT_THAT(items(denominator), ElementsAreArray(c.denominator));
    }
    CStringArray numerator, denominator;
    // The zero is still handed back as a factor, so a caller has to look at GetError to learn that
    // the term has no value.
    e.SplitFactors(L"x/0", numerator, denominator);
    EXPECT_THAT(items(denominator), ElementsAre(L"0"));
    EXPECT_EQ(e.GetError(), kExprSingular);
}

TEST_F(Algebra, FindsSquaresOfSinesAndCosines) {
    // A function of 1 looks for sine and 0 for cosine. The search begins at character start, yet
    // the position counts from the beginning of the text: in sin(x)^2*sin(y)^2 a start of 1 finds
    // the second square at 9. Only a square that is a factor of the whole text counts, so a sum,
    // or a square inside brackets or another function, gives -1 for both results, as does a start
    // outside the text.
    const struct {
        const wchar_t* text;
        int start, function, position, length;
    } cases[] = {
        {L"sin(x)^2", 0, 1, 0, 8},     {L"2*sin(x)^2*y", 0, 1, 2, 8},      {L"sin(a)*sin(b)^2", 0, 1, 7, 8},
        {L"y/sin(x)^2", 0, 1, 2, 8},   {L"sin(x)^2*sin(y)^2", 1, 1, 9, 8}, {L"sin(x)^25", 0, 1, 0, 8},
        {L"sin(x)", 0, 1, -1, -1},     {L"sin(x)^3", 0, 1, -1, -1},        {L"sin(x)^2+1", 0, 1, -1, -1},
        {L"(sin(x)^2)", 0, 1, -1, -1}, {L"sin(sin(x)^2)", 0, 1, -1, -1},   {L"cos(x)^2", 0, 1, -1, -1},
        {L"sin(x)^2", 8, 1, -1, -1},   {L"sin(x)^2", -1, 1, -1, -1},       {L"sin(x", 0, 1, -1, -1},
        {L"cos(x)^2", 0, 0, 0, 8},
    };
    CExpression e;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CString text(c.text);
        // Starting from 0 shows that the -1 of a failed search is really written by the call.
        int position = 0, length = 0;
        e.FindSinCosSquare(text, c.start, &position, &length, c.function);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(length, c.length);
    }
}

TEST_F(Algebra, FoldsSineCosinePairsIntoDoubleAngles) {
    // Since sin(x)*cos(x) equals sin(2*x)/2, folding a pair puts a 2 on the other side of the
    // fraction: below for a pair in the numerator, above for one in the denominator. One sine
    // pairs with one cosine of the same argument, so a second sin(x) is left over. Powers and the
    // hyperbolic functions are not folded.
    const struct {
        Texts numerator, denominator, wantNumerator, wantDenominator;
    } cases[] = {
        {{L"sin(x)", L"cos(x)"}, {}, {L"sin(2*x)"}, {L"2"}},
        {{L"y", L"cos(x)", L"sin(x)"}, {}, {L"y", L"sin(2*x)"}, {L"2"}},
        {{L"2", L"x"}, {L"sin(y)", L"cos(y)"}, {L"2", L"x", L"2"}, {L"sin(2*y)"}},
        {{L"x"}, {L"sin(y)", L"cos(y)"}, {L"x"}, {L"sin(y)", L"cos(y)"}},
        {{L"sin(x)", L"sin(x)", L"cos(x)"}, {}, {L"sin(2*x)", L"sin(x)"}, {L"2"}},
        {{L"sin(x)", L"cos(y)"}, {}, {L"sin(x)", L"cos(y)"}, {}},
        {{L"sin(x)^2", L"cos(x)"}, {}, {L"sin(x)^2", L"cos(x)"}, {}},
        {{L"sinh(x)", L"cosh(x)"}, {}, {L"sinh(x)", L"cosh(x)"}, {}},
        {{L"sin(x)^(-1)", L"cos(x)^(-1)"}, {}, {L"sin(x)^(-1)", L"cos(x)^(-1)"}, {}},
    };
    CExpression e(&table);
    for (const auto& c : cases) {
        CStringArray numerator, denominator;
        for (const auto& f : c.numerator) numerator.Add(CString(f.c_str()));
        for (const auto& f : c.denominator) denominator.Add(CString(f.c_str()));
        e.ApplyDoubleAngleRule(numerator, denominator);
        EXPECT_THAT(items(numerator), ElementsAreArray(c.wantNumerator));
        EXPECT_THAT(items(denominator), ElementsAreArray(c.wantDenominator));
    }
}

TEST_F(Algebra, SortsIntoCanonicalOrder) {
    // Mode 1 orders the factors of a product: numbers, names, names with primes, then sin, tg, cos
    // and exp. Mode 0 orders signed terms, where more primes come first and functions last. There
    // a plus goes before a minus among plain terms, but the kind of term weighs more than the
    // sign: -x stays ahead of +sin(x).
    const struct {
        int mode;
        Texts list, sorted;
    } cases[] = {
        {1, {L"y", L"x"}, {L"x", L"y"}},
        {1, {L"sin(x)", L"x"}, {L"x", L"sin(x)"}},
        {1, {L"x^2", L"x"}, {L"x", L"x^2"}},
        {1, {L"2", L"x"}, {L"2", L"x"}},
        {1, {L"x'", L"x"}, {L"x", L"x'"}},
        {1, {L"x''", L"x'"}, {L"x'", L"x''"}},
        {1, {L"cos(x)", L"sin(x)"}, {L"sin(x)", L"cos(x)"}},
        {1, {L"tg(x)", L"sin(x)"}, {L"sin(x)", L"tg(x)"}},
        {1, {L"cos(x)", L"tg(x)"}, {L"tg(x)", L"cos(x)"}},
        {1, {L"exp(x)", L"cos(x)"}, {L"cos(x)", L"exp(x)"}},
        {1, {L"ba", L"ab"}, {L"ab", L"ba"}},
        {1,
         {L"y", L"x", L"2", L"sin(x)", L"cos(x)", L"tg(x)", L"x'"},
         {L"2", L"x", L"y", L"x'", L"sin(x)", L"tg(x)", L"cos(x)"}},
        {0, {L"+y", L"+x"}, {L"+x", L"+y"}},
        {0, {L"-x", L"+y"}, {L"+y", L"-x"}},
        {0, {L"+x", L"-y"}, {L"+x", L"-y"}},
        {0, {L"+x", L"+x'"}, {L"+x'", L"+x"}},
        {0, {L"+x''", L"+x'"}, {L"+x''", L"+x'"}},
        {0, {L"+sin(x)", L"-x"}, {L"-x", L"+sin(x)"}},
        {0, {L"-x", L"+sin(x)"}, {L"-x", L"+sin(x)"}},
        {0, {L"+2*x", L"+x"}, {L"+x", L"+2*x"}},
        {0, {L"+ab", L"+ba"}, {L"+ab", L"+ba"}},
        {0, {L"+x", L"+y", L"-x*y", L"+sin(x)", L"-2*x"}, {L"+x", L"+y", L"-2*x", L"-x*y", L"+sin(x)"}},
    };
    CExpression e;
    for (const auto& c : cases) {
        CStringArray list;
        for (const auto& f : c.list) list.Add(CString(f.c_str()));
        e.SortFactors(list, c.mode);
        EXPECT_THAT(items(list), ElementsAreArray(c.sorted));
    }
    EXPECT_EQ(e.CharCodeSum(L""), 0u);
    // The codes are 43 for the plus and 120 for x. Such a sum cannot tell ab from ba, since both
    // give 195.
    EXPECT_EQ(e.CharCodeSum(L"+x"), 163u);
}

TEST_F(Algebra, GreatestCommonDivisorOfDoubles) {
    // Two equal numbers give that number back, even -2. An infinity, a NaN or a zero beside
    // another number gives 1, and dividing both parts of a fraction by 1 leaves it as it was.
    // Large values are covered too: 1e17 leaves 2e16 when divided by 4e16, which then divides
    // evenly.
    const struct {
        double a, b, gcd;
    } cases[] = {
        {6, 4, 2},       {12, 18, 6},           {7, 3, 1},    {3, 3, 3},          {1.5, 3, 1.5},
        {0.5, 0.5, 0.5}, {0.5, 0.25, 1},        {2.5, 1, 1},  {0, 5, 1},          {-2, -2, -2},
        {-1, 2, 1},      {200000000000, 1, 1},  {1e17, 1, 1}, {1e17, 4e16, 2e16}, {INFINITY, 2, 1},
        {NAN, 2, 1},     {1e300, 3e299, 1e299},
    };
    CExpression e;
    for (const auto& c : cases) EXPECT_EQ(e.GcdOfDoubles(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

TEST_F(Algebra, NormalisesFactorLists) {
    // Plain numbers leave the lists and are multiplied into n and d, which are not reduced: 3*x/6
    // gives 3 and 6. Powers of one base are merged by adding exponents, with those below the line
    // counted as negative, so x^2/x^5 becomes x^(-3) in the numerator. A numerator with nothing
    // left holds 1, and a zero factor wipes out the rest.
    const struct {
        Texts numerator, denominator;
        double n, d;
        Texts wantNumerator, wantDenominator;
    } cases[] = {
        {{L"2", L"x", L"x^2"}, {}, 2, 1, {L"x^3"}, {}},
        {{L"x^2"}, {L"x^5"}, 1, 1, {L"x^(-3)"}, {}},
        {{L"x"}, {L"x"}, 1, 1, {L"1"}, {}},
        {{L"x^2", L"y"}, {L"x"}, 1, 1, {L"x", L"y"}, {}},
        {{L"x^2", L"x^y"}, {}, 1, 1, {L"x^(y+2)"}, {}},
        {{L"3", L"x"}, {L"6"}, 3, 6, {L"x"}, {}},
        {{L"0", L"x"}, {}, 0, 1, {L"0"}, {}},
        {{L"(a+b^2)", L"y"}, {}, 1, 1, {L"((a+b^2))", L"y"}, {}},
        {{L"-x", L"-x"}, {}, 1, 1, {L"(-x)^2"}, {}},
        {{L"2*x^2*y^3"}, {}, 1, 1, {L"2*x^2*y^3"}, {}},
    };
    CExpression e(&table);
    for (const auto& c : cases) {
        CStringArray numerator, denominator;
        for (const auto& f : c.numerator) numerator.Add(CString(f.c_str()));
        for (const auto& f : c.denominator) denominator.Add(CString(f.c_str()));
        // Both start at 0, so the expected d of 1 has to come from the call.
        double n = 0, d = 0;
        EXPECT_EQ(e.NormaliseTerm(numerator, denominator, &n, &d), 0);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(d, c.d);
        EXPECT_THAT(items(numerator), ElementsAreArray(c.wantNumerator));
        EXPECT_THAT(items(denominator), ElementsAreArray(c.wantDenominator));
    }
    CStringArray numerator = listOf({L"x"}), denominator = listOf({L"0"});
    double n = 0, d = 0;
    // A return of 1 reports the zero denominator, where the rows above expect 0.
    EXPECT_EQ(e.NormaliseTerm(numerator, denominator, &n, &d), 1);
}

TEST_F(Algebra, CombinesProductTerms) {
    // The result always starts with a sign, then has the number and then the other factors. The
    // number is a reduced fraction that takes in signs from below the line: 6*x/(4*y) gives 3/2,
    // and 2*x/(-4) gives -1/2. Sums in brackets are simplified before equal ones merge, so
    // (x+x)*(x+x) turns into (2*x)^2.
    const struct {
        const wchar_t* term;
        const wchar_t* combined;
    } cases[] = {
        {L"2*x*x", L"+2*x^2"},
        {L"x", L"+x"},
        {L"-x", L"-x"},
        {L"x/y", L"+x/y"},
        {L"6*x/(4*y)", L"+3/2*x/y"},
        {L"-x/x", L"-1"},
        {L"3*x/6", L"+1/2*x"},
        {L"x*y/(a*b)", L"+x*y/(a*b)"},
        {L"2/3", L"+2/3"},
        {L"0*x", L"+0"},
        {L"(-x)*(-x)", L"+(-x)^2"},
        {L"(x+x)*(x+x)", L"+(2*x)^2"},
        {L"x/(-1)", L"-x"},
        {L"2*x/(-4)", L"-1/2*x"},
        {L"x/0.5", L"+1/0.5*x"},
        {L"(a+b)", L"+(a+b)"},
    };
    CExpression e(&table);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.term)));
        CString term(c.term);
        e.CombineLikeTerms(term);
        EXPECT_EQ(term.str(), c.combined);
    }
    CString zero(L"x/0");
    e.CombineLikeTerms(zero);
    // The text stays exactly as it was, without even the leading sign that a combined term gets.
    EXPECT_EQ(zero.str(), L"x/0");
    EXPECT_EQ(e.GetError(), kExprSingular);
}

TEST_F(Algebra, SumsFractions) {
    // Fractions are brought to a common denominator and then reduced: 1/3+1/6 is 3/6, written as
    // 1/2. Decimals may stay above and below the line, as 1/0.5+1 becomes 1.5/0.5. A single number
    // is returned with its plus.
    const struct {
        const wchar_t* text;
        const wchar_t* sum;
    } cases[] = {
        {L"+2+3", L"5"},        {L"+1/2+1/3", L"5/6"},   {L"+1/2-1/2", L"0"},       {L"+1/3+1/6", L"1/2"},
        {L"-1+1/2", L"-1/2"},   {L"+0.5+0.25", L"0.75"}, {L"+1/0.5+1", L"1.5/0.5"}, {L"+1/3+1/3+1/3", L"1"},
        {L"-3/4+1/4", L"-2/4"}, {L"+3", L"+3"},
    };
    CExpression e;
    for (const auto& c : cases) {
        CString text(c.text);
        e.SumFractions(text);
        EXPECT_EQ(text.str(), c.sum) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(Algebra, Simplifies) {
    // A constant term is printed as a decimal of twelve digits, but a factor before a name stays a
    // fraction: 1/2+1/3 gives 0.833333333333, while 1/2*x+1/3*x gives 5/6*x. Unequal squares share
    // what they can: 3*sin(x)^2+2*cos(x)^2 is sin(x)^2 plus twice the identity, hence sin(x)^2+2.
    const struct {
        const wchar_t* text;
        const wchar_t* simplified;
    } cases[] = {
        {L"", L"0"},
        {L"0", L"0"},
        {L"+x", L"x"},
        {L"-x", L"-x"},
        {L"2*x+3*x", L"5*x"},
        {L"x+x", L"2*x"},
        {L"x-x", L"0"},
        {L"2*x-2*x+1", L"1"},
        {L"-2*x+x", L"-x"},
        {L"x-2*x", L"-x"},
        {L"2+3", L"5"},
        {L"1/2+1/3", L"0.833333333333"},
        {L"x+1/2", L"x+0.5"},
        {L"1/2*x+1/3*x", L"5/6*x"},
        {L"3/4*x-1/4*x", L"1/2*x"},
        {L"0.5*x+0.25*x", L"0.75*x"},
        {L"x/y+x/y", L"2*x/y"},
        {L"2^x+y", L"y+2^x"},
        {L"-2^x+y", L"y-2^x"},
        {L"5-x", L"-x+5"},
        {L"x+2+y+3", L"x+y+5"},
        {L"y-x", L"y-x"},
        {L"a+b+a", L"b+2*a"},
        {L"sin(x)^2+cos(x)^2", L"1"},
        {L"cos(x)^2+sin(x)^2", L"1"},
        {L"-sin(x)^2-cos(x)^2", L"-1"},
        {L"z+sin(x)^2+cos(x)^2", L"z+1"},
        {L"3*sin(x)^2+2*cos(x)^2", L"sin(x)^2+2"},
        {L"2*sin(x)^2+cos(x)^2", L"sin(x)^2+1"},
        {L"1-sin(x)^2-cos(x)^2", L"0"},
        {L"sin(x)^2+cos(y)^2", L"sin(x)^2+cos(y)^2"},
        {L"a*sin(x)^2+b*cos(x)^2", L"a*sin(x)^2+b*cos(x)^2"},
        {L"x*sin(y)^2+x*cos(y)^2+z", L"z+x"},
        {L"sin(y)^2*x+cos(y)^2*x", L"x"},
        {L"sin(x)^2/y+cos(x)^2/y", L"1/y"},
        {L"2*sin(x)^2/y+2*cos(x)^2/y", L"2/y"},
        {L"y/sin(x)^2+y/cos(x)^2", L"y/sin(x)^2+y/cos(x)^2"},
        // Texts the simplifier once got wrong.
        {L"x*-y", L"-x*y"},
        {L"x--y", L"x+y"},
        {L"x* -y", L"-x*y"},
        {L"x+ -y", L"x-y"},
        {L"sinh(x)^2+cosh(x)^2", L"sinh(x)^2+cosh(x)^2"},
        {L"asin(x)^2+acos(x)^2", L"asin(x)^2+acos(x)^2"},
        {L"sin(x)^2.5+cos(x)^2.5", L"sin(x)^2.5+cos(x)^2.5"},
        {L"(-3)^2*x", L"9*x"},
        {L"(-2)^x", L"(0-2)^x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // A new expression for each row makes sure that the error read below belongs to that row.
        CExpression e(&table);
        CString text(c.text);
        e.Simplify(text);
        EXPECT_EQ(text.str(), c.simplified);
        EXPECT_EQ(e.GetError(), kExprOk);
    }
}

TEST_F(Algebra, SimplifyKeepsWhatItCannotRead) {
    // One part that cannot be read or has no real value keeps the whole text as it was, and the
    // error tells which of the two it is.
    const struct {
        const wchar_t* text;
        const wchar_t* simplified;
        int error;
    } cases[] = {
        {L"x+foo(2)", L"x+foo(2)", kExprBadExpression},
        {L"(a+b", L"(a+b", kExprBadExpression},
        {L"x+(-1)^0.5", L"x+(-1)^0.5", kExprDomain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CExpression e(&table);
        CString text(c.text);
        e.Simplify(text);
        EXPECT_EQ(text.str(), c.simplified);
        EXPECT_EQ(e.GetError(), c.error);
    }
    CExpression e(&table);
    // Set before Simplify, so that x is an existing value when the names are added: 4 for x and 1
    // for y give the 5 below.
    e.SetVariable(L"x", 4.0);
    CString text(L"x+y");
    e.Simplify(text);
    EXPECT_DOUBLE_EQ(valueOf(L"x+y"), 5.0);  // names are added with 1.0, existing values kept
}
