// What the title screen decides before the player may enter: versions and old skills.
#pragma once

#include <string_view>

namespace gm {

class GameManager;
class Value;

/// Whether the server announces a newer build than this one. Versions may be numbers or numeric texts; one that is
/// neither announces nothing.
bool isNewerBuildAnnounced(const Value& announced, std::string_view buildVersion);

/// Skills that a hero has learned a replacement of go from the saved team. Returns how many went.
int dropReplacedSkills(GameManager& game);

}  // namespace gm
