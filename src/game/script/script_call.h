// What a script command is handed: the parameters of its line and the context of its run.
#pragma once

#include <any>
#include <memory>

#include "base/error.h"
#include "base/value.h"

namespace gm {

class ScriptRunner;

/// The content of a variable or parameter: a plain value, or something of the host's such as a unit or a cell.
struct ScriptValue {
    Value value;
    std::any object;
    bool (*isSameObject)(const std::any&, const std::any&) = nullptr;

    template <std::equality_comparable T>
    static ScriptValue holding(T object) {
        return {Value(), std::move(object), [](const std::any& own, const std::any& other) {
                    const T* typed = std::any_cast<T>(&other);
                    return typed && *typed == std::any_cast<const T&>(own);
                }};
    }

    bool isAbsent() const { return value.isAbsent() && !object.has_value(); }
    bool operator==(const ScriptValue& other) const;
};

/// Positions count from 1. An accessor that returns no optional or pointer throws for a parameter that is absent or of
/// another kind; the runner reports that and goes on with the next line.
class ScriptCall {
public:
    ScriptCall(ScriptRunner& runner, std::vector<ScriptValue> params, std::shared_ptr<const std::any> context)
        : runner(runner), params_(std::move(params)), context_(std::move(context)) {}

    ScriptRunner& runner;

    int count() const { return static_cast<int>(params_.size()); }
    bool has(int position) const { return !at(position).isAbsent(); }
    const ScriptValue& at(int position) const;
    const Value& value(int position) const { return at(position).value; }

    /// Also the text form of a number.
    std::string text(int position) const;
    double number(int position) const;
    /// Rounded down.
    int integer(int position) const;
    std::optional<int> optionalInteger(int position) const;
    /// False only for false and for an absent parameter.
    bool flag(int position) const;

    template <class T>
    const T* findObject(int position) const {
        return std::any_cast<T>(&at(position).object);
    }
    template <class T>
    const T& object(int position) const {
        const T* found = findObject<T>(position);
        if (!found) fail("parameter {} does not hold what the command needs", position);
        return *found;
    }

    /// What the host gave to `run`; null when it gave nothing.
    template <class T>
    const T* findContext() const {
        return std::any_cast<T>(context_.get());
    }

    /// Stores a result in the variable that the parameter names.
    void store(int position, const Value& result) const;
    template <class T>
    void storeObject(int position, T object) const {
        assign(position, ScriptValue::holding(std::move(object)));
    }
    /// Stores the content as it is, where `store` reads a text such as "12" as a number.
    void assign(int position, ScriptValue content) const;
    /// Runs the block that the parameter names, if any, right after this command.
    void jump(int position, const Record& anchorParams = {}) const;

private:
    std::vector<ScriptValue> params_;
    std::shared_ptr<const std::any> context_;
};

}  // namespace gm
