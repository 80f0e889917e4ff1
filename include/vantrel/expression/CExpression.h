#pragma once

#include <string>
#include <vector>

#include "host/Adesk.h"
#include "host/system/CArchive.h"
#include "host/system/CMapStringToOb.h"
#include "host/system/CObject.h"
#include "host/system/CString.h"
#include "host/system/CStringArray.h"
#include "vantrel/Export.h"
#include "vantrel/expression/CValue.h"
#include "vantrel/expression/ExprNode.h"

/// A formula held as text and as a tree, evaluated against a table of named variables (name to `CValue*`).
///
/// The table belongs to the caller and is shared by copies and by the temporaries the engine makes; an
/// expression never deletes it. Entries are made by `SetVariable`, `SetVariableText`, the parser (names it
/// meets, with 1.0) and `Evaluate` ("Pi"), and deleted only by `RemoveVariable` and `RemoveAllVariables`.
/// Without a table, names still parse but evaluate to 0 with error 3, and the table calls do nothing.
///
/// After a successful parse the stored text is the normalised text followed by two NUL characters.
/// Failures are kept in the error field (`ExprErrorCode`), never thrown.
struct PowerParts;

class VANTREL_API CExpression : public CObject {
    DECLARE_SERIAL(CExpression)
public:
    CExpression() = default;
    explicit CExpression(CMapStringToOb* table) : m_table(table) {}
    CExpression(const CExpression& other);
    CExpression& operator=(const CExpression& other);
    ~CExpression() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump(CDumpContext& dc) const override { (void)dc; }
    /// May a character that is no letter, digit or apostrophe continue a name. Here never.
    virtual bool IsIdentifierChar(ACHAR c) const;

    /// -1 when a tree was built; otherwise 0 (empty text, unbalanced brackets) or where parsing stopped.
    int SetExpressionText(CString text, int flag = 0);
    CString GetExpressionText() const;
    int Evaluate(double& result);
    int EvaluateText(CString& result);

    void SetVariable(const CString& name, double value);
    void SetVariableText(const CString& name, CString text);
    void RemoveVariable(const CString& name);
    void RemoveAllVariables();
    void SetVariableTable(CMapStringToOb* table) { m_table = table; }

    /// The stored text, its end NULs included.
    const ACHAR* GetText() const { return m_text.c_str(); }
    int GetTextLength() const { return static_cast<int>(m_text.size()); }
    CMapStringToOb* GetVariableTable() const { return m_table; }
    ExprNode* GetRoot() const { return m_root; }
    int GetError() const { return m_error; }
    int GetCursor() const { return m_cursor; }

    // Parser.
    int ParseText(int flag);
    ExprNode* ParseSum(int flag);
    ExprNode* ParseTerm(int flag);
    ExprNode* ParsePower(int flag);
    ExprNode* ParseFactor(int flag);
    ExprNode* ParsePrimary(int flag);
    void SkipBlanks();

    // Evaluation and printing.
    double EvaluateNode(ExprNode* node);
    CString EvaluateTextNode(ExprNode* node);
    CString PrintTree(ExprNode* node);
    CString CleanSigns();
    CString FormatNumber(double value, int decimals);
    void SplitLongText(const CString& text, CStringArray& chunks, int maxLength);

    // Tree utilities.
    ExprNode* CopyTree(const ExprNode* node);
    void DeleteTree(ExprNode* node);
    bool CompareTrees(ExprNode* a, ExprNode* b);
    int CountNodes(const ExprNode* node);
    bool HasVariable(const ExprNode* node);
    bool ContainsVariable(const ExprNode* node, CString name);
    ExprNode* CreateNode(CString text, unsigned char kind);
    CString GetOperatorText(const ExprNode* node);
    unsigned char GetOperatorCode(CString name);
    bool IsOperatorChar(unsigned char code);

    // Operators. Both operands' error fields are cleared first; the result has the left expression's table.
    CExpression operator*(const CExpression& other) const;
    CExpression operator+(const CExpression& other) const;
    CExpression operator-(const CExpression& other) const;
    CExpression operator/(const CExpression& other) const;
    void operator*=(const CExpression& other);
    void operator+=(const CExpression& other);
    void operator-=(const CExpression& other);
    /// Nonzero when the text parsed and the operation was applied; otherwise error 2 and nothing changes.
    int operator*=(const ACHAR* text);
    int operator+=(const ACHAR* text);
    int operator-=(const ACHAR* text);
    void CollectTerms(CString& text);

    // Trigonometric rules.
    void FindSinCosSquare(CString& text, int start, int* position, int* length, int function);
    void ApplyDoubleAngleRule(CStringArray& numerator, CStringArray& denominator);

    // Calculus and algebra.
    int Differentiate(CExpression& source, CString variable, int maxLength);
    ExprNode* DifferentiateNode(ExprNode* node, CString variable);
    int DifferentiateByTime(CExpression& source, CStringArray& timeVariables, int maxLength);
    ExprNode* DifferentiateNodeByTime(ExprNode* node, CStringArray& timeVariables);
    bool ContainsListedVariable(ExprNode* node, CStringArray& timeVariables);
    bool IsListedVariable(CStringArray& timeVariables, CString name);
    void Expand(CExpression& source, int maxLength);
    ExprNode* ExpandNode(ExprNode* node);
    void Simplify(CString& text);
    void SumFractions(CString& text);
    void SplitTerms(CString text, CStringArray& terms);
    void SplitFactors(CString term, CStringArray& numerator, CStringArray& denominator);
    void SortFactors(CStringArray& list, int mode);
    Adesk::UInt32 CharCodeSum(CString text);
    void CombineLikeTerms(CString& term);
    int NormaliseTerm(CStringArray& numerator, CStringArray& denominator, double* n, double* d);
    double GcdOfDoubles(double a, double b);

    /// Deepest nesting of brackets, functions and unary minus that the parser accepts.
    static constexpr int kMaxNesting = 500;

private:
    using Text = std::wstring;
    using Texts = std::vector<std::wstring>;
    struct Combined;
    friend struct AngleSums;
    friend struct DerivativeRules;
    friend struct FactorSplit;
    friend struct PowerParts;
    friend struct Simplification;

    // The operations above on standard strings; the public members convert and call these.
    int setText(const Text& text, int flag);
    Text displayText() const;
    Text printTree(const ExprNode* node);
    Text cleanSigns();
    static Text formatNumber(double value, int decimals);
    static Texts splitLongText(const Text& text, int maxLength);
    bool compareTrees(const ExprNode* a, const ExprNode* b);
    bool containsVariable(const ExprNode* node, const Text& name) const;
    Text evaluateTextNode(const ExprNode* node);
    void setVariable(const Text& name, double value);
    void simplify(Text& text);
    void sumFractions(Text& text);
    static Texts splitTerms(const Text& text);
    void splitFactors(const Text& term, Texts& numerator, Texts& denominator);
    void applyDoubleAngleRule(Texts& numerator, Texts& denominator);
    static void findSinCosSquare(const Text& text, int start, int* position, int* length, int function);
    static void sortFactors(Texts& list, int mode);
    void combineLikeTerms(Text& term);
    int normaliseTerm(Texts& numerator, Texts& denominator, double* n, double* d);
    void collectTerms(Text& text);
    ExprNode* expandNode(const ExprNode* node);
    bool isListed(const Texts& list, const Text& name) const;
    bool listed(const ExprNode* node, const Texts& list) const;

    CValue* lookup(const Text& name) const;
    CExpression temporary() const;
    Text primary(int flag, ExprNode*& node, bool& failed);
    /// A number as the algebra writes it; notes a value that is not finite.
    Text numberText(double value) const;
    Text cleanedOperand(const Text& text) const;
    Text productText(const CExpression& other) const;
    Text sumText(const CExpression& other) const;
    Text differenceText(const CExpression& other) const;
    Text quotientText(const CExpression& other, int& shortcut) const;
    CExpression fromSimplified(const CExpression& other, Text text, bool simplifyText) const;
    void assignSimplified(const CExpression& other, Text text);
    int differentiateWith(CExpression& source, const Text& variable, const Texts* list, int maxLength);
    int differentiateChunks(const Text& source, const Text& variable, const Texts* list, int maxLength);
    int storeDerivative(bool fromTree);
    ExprNode* deriveNode(const ExprNode* node, const Text& variable, const Texts* list);
    ExprNode* distribute(std::uint8_t op, ExprNode* u, ExprNode* v);
    ExprNode* expandOne(const ExprNode* node);
    PowerParts powerParts(const Text& factor);
    Text rebuiltPower(const PowerParts& parts, Text exponent);
    void mergePowers(Texts& list);
    void cancelPowers(Texts& numerator, Texts& denominator);
    bool factorHoldsVariable(const ExprNode* root);
    bool foldNumeric(CExpression& scratch, const Text& factor, double& coefficient);
    Text factorText(const Texts& list);
    Text assembleTerm(const Texts& numerator, const Texts& denominator, double n, double d, bool bareOne);

    mutable int m_error = 0;
    CMapStringToOb* m_table = nullptr;
    Text m_text;
    int m_cursor = -1;
    ExprNode* m_root = nullptr;
    int m_depth = 0;                   // nesting of the parse under way
    mutable bool m_nonFinite = false;  // a number that is not finite was met while simplifying
};

VANTREL_API CExpression operator*(const CExpression& a, const ACHAR* text);
VANTREL_API CExpression operator*(const ACHAR* text, const CExpression& a);
VANTREL_API CExpression operator+(const CExpression& a, const ACHAR* text);
VANTREL_API CExpression operator+(const ACHAR* text, const CExpression& a);
VANTREL_API CExpression operator-(const CExpression& a, const ACHAR* text);
VANTREL_API CExpression operator-(const ACHAR* text, const CExpression& a);
VANTREL_API CExpression operator/(const CExpression& a, const ACHAR* text);
VANTREL_API CExpression operator/(const ACHAR* text, const CExpression& a);
