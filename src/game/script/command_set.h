// How a host declares the commands that it adds to a script runner.
#pragma once

#include <functional>

#include "game/script/script_call.h"

namespace gm {

/// What a parameter names; Blocks stands for all the remaining ones. Only the content check looks at it.
enum class Arg { Any, Block, Blocks, Text, Item, Award, Quest, Npc, MapPoint, Career, Skill, Buff, Gear };

struct CommandSignature {
    std::string_view name;
    std::vector<Arg> params;  ///< Those left out at the end are Any.
};
using CommandSignatures = std::vector<CommandSignature>;

/// `{"talk", &Npc::talk, {Arg::Text}}`; a lambda that takes the host and the call does as well.
template <class Host>
struct HostCommand {
    std::string_view name;
    std::function<void(Host&, const ScriptCall&)> run;
    std::vector<Arg> params;
};

/// A set needs no host until it is installed, so scripts can be checked against it without running the game.
template <class Host>
using CommandSet = std::vector<HostCommand<Host>>;

template <class Host>
CommandSignatures signaturesOf(const CommandSet<Host>& commands) {
    CommandSignatures signatures;
    for (const auto& command : commands) signatures.push_back({command.name, command.params});
    return signatures;
}

}  // namespace gm
