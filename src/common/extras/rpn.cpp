#include "common/extras/rpn.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "base/error.h"
#include "base/number.h"

namespace gm {
namespace {

struct Operator {
    int precedence;
    bool isRightAssociative;
    int operands;
    std::function<Value(const Value& a, const Value& b)> operation;
};

bool truthOf(const Value& value) {
    if (value.isBool()) return value.asBool();
    if (value.isAbsent()) return false;
    const std::optional<double> number = value.toNumber();
    return !number || *number != 0;
}

double numberOf(const Value& value) {
    if (!value.isNumber()) fail("Arithmetic on a truth value!");
    return value.asNumber();
}

template <class Arithmetic>
Operator arithmetic(int precedence, Arithmetic arithmetic, bool isRightAssociative = false) {
    return {precedence, isRightAssociative, 2,
            [arithmetic](const Value& a, const Value& b) { return Value(arithmetic(numberOf(a), numberOf(b))); }};
}

const std::map<std::string, Operator, std::less<>>& operators() {
    static const std::map<std::string, Operator, std::less<>> OPERATORS = {
        {"^", arithmetic(
                  4, [](double a, double b) { return std::pow(a, b); }, true)},
        {"~", {5, false, 1, [](const Value& a, const Value&) { return Value(!truthOf(a)); }}},
        {"=", {3, false, 2, [](const Value& a, const Value& b) { return Value(a == b); }}},
        {"&", {3, false, 2, [](const Value& a, const Value& b) { return Value(truthOf(a) && truthOf(b)); }}},
        {"|", {3, false, 2, [](const Value& a, const Value& b) { return Value(truthOf(a) || truthOf(b)); }}},
        {"*", arithmetic(3, std::multiplies<double>())},
        {"/", arithmetic(3, std::divides<double>())},
        {"+", arithmetic(1, std::plus<double>())},
        {"-", arithmetic(1, std::minus<double>())},
    };
    return OPERATORS;
}

const std::map<std::string, double (*)(double), std::less<>>& functions() {
    static const std::map<std::string, double (*)(double), std::less<>> FUNCTIONS = {
        {"sqrt", [](double a) { return std::sqrt(a); }},
        {"sin", [](double a) { return std::sin(a); }},
        {"cos", [](double a) { return std::cos(a); }},
        {"exp", [](double a) { return std::exp(a); }},
    };
    return FUNCTIONS;
}

const Operator* operatorOf(std::string_view token) {
    const auto found = operators().find(token);
    return found == operators().end() ? nullptr : &found->second;
}

bool isFunction(std::string_view token) {
    return functions().contains(token);
}

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// Whether the operator on the stack is applied before the one that comes.
bool goesFirst(const Operator& coming, const Operator& stacked) {
    return coming.isRightAssociative ? coming.precedence < stacked.precedence : coming.precedence <= stacked.precedence;
}

Value pop(std::vector<Value>& stack) {
    if (stack.empty()) fail("Missing operand!");
    Value top = std::move(stack.back());
    stack.pop_back();
    return top;
}

Value valueOf(const std::string& token, std::vector<Value>& stack, const Record& variables) {
    if (const Operator* op = operatorOf(token)) {
        const Value b = pop(stack);
        return op->operands == 1 ? op->operation(b, {}) : op->operation(pop(stack), b);
    }
    if (const auto function = functions().find(token); function != functions().end()) {
        return function->second(numberOf(pop(stack)));
    }
    const Value* variable = variables.find(token);
    const std::optional<double> number = variable ? variable->toNumber() : parseNumber(token);
    return number ? Value(*number) : Value(false);
}

}  // namespace

std::vector<std::string> string_split(std::string_view text, std::optional<std::string_view> separator,
                                      std::vector<std::string> list) {
    while (true) {
        std::size_t begin = text.npos, end = text.npos;
        if (separator && !separator->empty()) {
            begin = text.find(*separator);
            end = begin == text.npos ? begin : begin + separator->size();
        } else if (!separator) {
            begin = std::find_if(text.begin(), text.end(), isSpace) - text.begin();
            end = std::find_if_not(text.begin() + begin, text.end(), isSpace) - text.begin();
            if (begin == text.size()) begin = text.npos;
        }
        if (begin == text.npos) break;
        list.emplace_back(text.substr(0, begin));
        text.remove_prefix(end);
    }
    list.emplace_back(text);
    return list;
}

std::vector<std::string> splitExpr(std::string_view expression) {
    std::string spaced;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        const char c = expression[at];
        if (isLetterOrDigit(c)) {
            const std::size_t end =
                std::find_if_not(expression.begin() + at, expression.end(), isLetterOrDigit) - expression.begin();
            spaced.append(" ").append(expression.substr(at, end - at)).append(" ");
            at = end - 1;
        } else if (std::string_view("+-*/^()").find(c) != std::string_view::npos) {
            spaced.append(" ").append(1, c).append(" ");
        } else {
            spaced += c;
        }
    }
    std::string collapsed;
    for (const char c : spaced) {
        if (!isSpace(c)) {
            collapsed += c;
        } else if (!collapsed.ends_with(' ')) {
            collapsed += ' ';
        }
    }
    std::string_view trimmed = collapsed;
    if (trimmed.starts_with(' ')) trimmed.remove_prefix(1);
    if (trimmed.ends_with(' ')) trimmed.remove_suffix(1);
    return string_split(trimmed);
}

std::vector<std::string> toRPN(std::string_view expression) {
    const std::vector<std::string> tokens = splitExpr(expression);
    std::vector<std::string> output, stack;
    const auto popUntilOpening = [&](std::string_view failure) {
        while (!stack.empty() && stack.back() != "(") {
            output.push_back(stack.back());
            stack.pop_back();
        }
        if (stack.empty()) fail("{}", failure);
    };
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const std::string& token = tokens[at];
        if (isFunction(token)) {
            if (at + 1 == tokens.size() || tokens[at + 1] != "(") fail("Attempt to use function as variable!");
            stack.push_back(token);
        } else if (token == ",") {
            popUntilOpening("Expected ( before argument separator!");
        } else if (const Operator* coming = operatorOf(token)) {
            while (!stack.empty() && operatorOf(stack.back()) && goesFirst(*coming, *operatorOf(stack.back()))) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
        } else if (token == "(") {
            stack.push_back(token);
        } else if (token == ")") {
            popUntilOpening("Mismatched parentheses!");
            stack.pop_back();
            if (!stack.empty() && isFunction(stack.back())) {
                output.push_back(stack.back());
                stack.pop_back();
            }
        } else {
            output.push_back(token);
        }
    }
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (*entry == "(" || *entry == ")") fail("Mismatched parentheses!");
        output.push_back(*entry);
    }
    return output;
}

Value calculateRPN(std::string_view expression, const Record& variables) {
    std::vector<Value> stack;
    for (const std::string& token : toRPN(expression)) {
        Value value = valueOf(token, stack, variables);
        stack.push_back(std::move(value));
    }
    if (stack.size() > 1) fail("Missing operator!");
    return stack.empty() ? Value(false) : stack.back();
}

}  // namespace gm
