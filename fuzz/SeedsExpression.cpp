// seeds_expression ROOT: writes one expression a file to ROOT/fuzz_expression/, together using every operator and
// function that the expression engine knows, numbers in their forms, variables and nesting.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kExpressions[] = {
    "1+2",
    "x-y",
    "2*x*y",
    "x/y",
    "x^2",
    "x^y^2",
    "-x",
    "-(x+1)*(x-1)",
    "(x+y)*(x-y)",
    "(x+1)^3",
    "(a+b)*(c+d)*(e+f)",
    "sin(x)",
    "cos(x)^2+sin(x)^2",
    "2*sin(x)*cos(x)",
    "exp(2*x)",
    "sqrt(x^2+y^2)",
    "ln(x*y)",
    "tg(x)",
    "ctg(x)",
    "asin(x/2)",
    "acos(x/2)",
    "atg(x)",
    "actg(x)",
    "sinh(x)",
    "cosh(x)",
    "tgh(x)",
    "ctgh(x)",
    "SIN(X)+COS(Y)",
    "x'+y'",
    "3.25*x-0.5",
    "1/3+1/6",
    "2*x+3*x-x",
    "x*x/x",
    "x^2/x^3",
    "Pi*r^2",
    "t^2*x+sin(t)*x",
    "exp(sin(ln(x)))",
    "((((x))))",
    "x/(1+x/(1+x/(1+x)))",
    "1/0",
    "0^0",
    "ln(0)",
    "sqrt(-1)",
    "99999999999999999999^99",
    "10^308*10",
    "width*2+height/2",
    "a + b * c - d / e",
    "(x+1",
    "x+)",
    "sin()",
    "2x",
};

}  // namespace

/// Long inputs: a sum long enough to be worked in chunks, and brackets nested to the parser's limit and past it.
std::vector<std::string> longExpressions() {
    std::string sum = "1";
    for (int power = 1; power <= 40; ++power) sum += "+" + std::to_string(power) + "*x^" + std::to_string(power);
    std::vector<std::string> made{sum};
    for (const int depth : {100, 499, 501}) made.push_back(std::string(depth, '(') + "x" + std::string(depth, ')'));
    made.push_back([] {
        std::string minus;
        for (int i = 0; i < 600; ++i) minus += "-";
        return minus + "x";
    }());
    return made;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeds_expression ROOT\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "fuzz_expression";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    std::vector<std::string> expressions(std::begin(kExpressions), std::end(kExpressions));
    for (std::string& expression : longExpressions()) expressions.push_back(std::move(expression));
    int index = 0;
    for (const std::string& expression : expressions) {
        std::ofstream out(folder / ("seed-" + std::to_string(index++)), std::ios::binary);
        out << expression;
        if (!out) {
            std::fprintf(stderr, "seeds_expression: cannot write into %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
