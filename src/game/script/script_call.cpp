/*
 * Gives commands their parameters by position and passes results back to the runner. Reads go
 * through at, so a position past either end counts as absent; writes and jumps take the variable
 * or block name from a parameter.
 */
#include "game/script/script_call.h"

#include "base/number.h"
#include "common/pair_list.h"
#include "game/script/mgr_script.h"

namespace gm {

bool ScriptValue::operator==(const ScriptValue& other) const {
    // An object is compared by its own function, which answers false for another type; a plain
    // value never equals something that holds an object.
    if (isSameObject) return isSameObject(object, other.object);
    return !other.object.has_value() && value == other.value;
}

const ScriptValue& ScriptCall::at(int position) const {
    static const ScriptValue ABSENT;
    return position >= 1 && position <= count() ? params_[position - 1] : ABSENT;
}

std::string ScriptCall::text(int position) const {
    const Value& given = value(position);
    if (!given.isText() && !given.isNumber()) fail("parameter {} is {}, not a text", position, given.kindName());
    return given.toText();
}

double ScriptCall::number(int position) const {
    const std::optional<double> number = value(position).toNumber();
    if (!number) fail("parameter {} is {}, not a number", position, value(position).kindName());
    return *number;
}

int ScriptCall::integer(int position) const {
    return toInt(number(position));
}

std::optional<int> ScriptCall::optionalInteger(int position) const {
    // Only an absent parameter gives nullopt; one of another kind still throws.
    return has(position) ? std::optional(integer(position)) : std::nullopt;
}

bool ScriptCall::flag(int position) const {
    return has(position) && value(position) != Value(false);
}

void ScriptCall::store(int position, const Value& result) const {
    assign(position, {fixType(result)});
}

void ScriptCall::assign(int position, ScriptValue content) const {
    // The parameter is the name itself, x and not @x, which the runner would have replaced by the
    // value before the call.
    runner.set(text(position), std::move(content));
}

void ScriptCall::jump(int position, const Record& anchorParams) const {
    if (has(position)) runner.gotoAnchor(value(position).toText(), anchorParams);
}

}  // namespace gm
