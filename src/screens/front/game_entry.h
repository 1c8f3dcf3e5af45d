// The step from the title or the opening film into play.
#pragma once

#include <string>
#include <string_view>

namespace gm {

struct App;
struct GameData;

/// A map point for any saved position: itself when the map has it, "pt1" for none. Older saves may name
/// the town "pt_vigny", and an adopted cloud copy may come from a build with other points.
std::string repairedPosition(const GameData& data, std::string_view saved);

enum class BagCleanup { Clean, Keep };

/// Writes a sound position, then goes to the tavern when the party stands at one or has no squad, else to the map.
void enterMain(App& app, BagCleanup cleanup);

}  // namespace gm
