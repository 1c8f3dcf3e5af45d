// Where the party stands, read so that no save can send the hub screens to a point that does not exist.
#pragma once

#include <string>
#include <string_view>

namespace gm {

class GameManager;

/// Where a new game starts, and where the tutorial's one battle is fought.
inline constexpr std::string_view START_POINT = "pt1";
inline constexpr std::string_view TUTORIAL_POINT = "pt2";

/// The party's point, mended as the way into play mends it (repairedPosition), and saved when it was mended.
std::string partyPoint(GameManager& game);

}  // namespace gm
