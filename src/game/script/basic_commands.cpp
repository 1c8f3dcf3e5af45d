/*
 * Supplies commands that work on script variables, move items in and out of the inventory and open
 * the award overlay. A handler reads its parameters by position, and one that yields a result
 * writes it to the variable that parameter 1 names. The table ties the handlers to their script
 * names; its Arg lists serve only the content check.
 */
#include "game/script/basic_commands.h"

#include "common/log.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/script/mgr_script.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

// The parameters read as target, left, sign, right: x, 6, /, 4 stores 1.5 in x. Another sign
// leaves the variable as it was.
void calc(App&, const ScriptCall& call) {
    const std::string sign = call.value(3).toText();
    if (sign == "+") call.store(1, call.number(2) + call.number(4));
    if (sign == "-") call.store(1, call.number(2) - call.number(4));
    if (sign == "*") call.store(1, call.number(2) * call.number(4));
    if (sign == "/") call.store(1, call.number(2) / call.number(4));
}

void set(App&, const ScriptCall& call) {
    // An object has no plain value to store, so the whole ScriptValue is copied.
    if (call.at(2).object.has_value()) return call.assign(1, call.at(2));
    call.store(1, call.value(2));
}

void get(App&, const ScriptCall& call) {
    call.assign(1, call.runner.get(call.text(2)));
}

void inc(App&, const ScriptCall& call) {
    const std::optional<double> held = call.runner.get(call.text(1)).value.toNumber();
    if (!held) fail("the variable \"{}\" holds no number", call.text(1));
    call.store(1, *held + call.number(2));
}

// Assigned rather than stored, so that "1" and "2" give the text "12" and not a number.
void concatenate(App&, const ScriptCall& call) {
    call.assign(1, {call.text(2) + call.text(3)});
}

void note(App& app, const ScriptCall& call) {
    app.log.debug(call.value(1));
}

void loseItem(App& app, const ScriptCall& call) {
    const ItemKey key = call.text(1);
    for (int left = call.integer(2); left > 0; --left) {
        // Looked up anew each round, since the position may not hold after a removal; too few
        // items end the loop without an error.
        const std::optional<int> position = app.mgr_game.getInventoryIdx(key);
        if (!position || !app.mgr_game.removeFromInventoryByIdx(*position)) return;
    }
}

void getItem(App& app, const ScriptCall& call) {
    app.mgr_game.addToInventory(call.text(1), call.optionalInteger(2).value_or(1));
}

void award(App& app, const ScriptCall& call) {
    openOverlay(app, "pop_award", AwardParams{parseAward(call.value(1).toText())});
}

void gotoByItem(App& app, const ScriptCall& call) {
    call.jump(app.mgr_game.getItemAmount(call.text(1)) >= call.number(2) ? 3 : 4);
}

}  // namespace

const CommandSet<App>& basicCommands() {
    static const CommandSet<App> COMMANDS = {
        {"calc", calc},
        {"set", set},
        {"get", get},
        {"inc", inc},
        {"strcat", concatenate},
        {"note", note},
        {"loseItem", loseItem, {Arg::Item}},
        {"getItem", getItem, {Arg::Item}},
        {"award", award, {Arg::Award}},
        {"gotoByItem", gotoByItem, {Arg::Item, Arg::Any, Arg::Block, Arg::Block}},
    };
    return COMMANDS;
}

}  // namespace gm
