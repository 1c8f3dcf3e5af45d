// The whole set, gathered from its topics.
#include "battle/scene/commands/command_parts.h"

namespace gm {

// The list is put together on the first call and kept in a static, so the returned reference stays
// valid afterwards. Topics are appended in the order given, and a repeated command name is not
// checked here.
const CommandSet<BattleHost>& battleCommandSet() {
    using namespace battle_commands;
    static const CommandSet<BattleHost> COMMANDS = [] {
        CommandSet<BattleHost> all;
        for (const Commands& topic :
             {flowCommands(), queryCommands(), branchCommands(), presentationCommands(), movementCommands(),
              fieldCommands(), stateCommands(), skillCommands(), endlessCommands()}) {
            all.insert(all.end(), topic.begin(), topic.end());
        }
        return all;
    }();
    return COMMANDS;
}

}  // namespace gm
