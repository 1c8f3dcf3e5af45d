// What every piece of the bird game stands on: the game's layer, its physics world and the size of the screen.
#pragma once

#include "game/app.h"
#include "platform/display/image.h"
#include "platform/physics.h"

namespace gm {

class Random;

/// Positions are in the units of the game's layer, which is drawn at half size, so the screen is `area` large in them;
/// y grows downward, so that up is a smaller y.
struct FlitterStage {
    App& app;
    PhysicsWorld& world;
    Group& layer;
    Size area;
    const Lifetime& lifetime;  ///< The overlay's: whatever calls back stops with it.
};

/// The game's numbers. Speeds are units a frame, velocities units a second.
namespace flitter {

inline constexpr double LAYER_SCALE = 0.5;
inline constexpr double UNITS_A_METRE = 180;
inline constexpr double PILLAR_GAP = 182;
inline constexpr double PILLAR_SPACING = 320;
inline constexpr double SCROLL_SPEED = 10;
inline constexpr double HEIGHT_OFFSET = 120;
inline constexpr double FLAP_SPEED = 500;

/// The heights at which a pipe pair's gap may be centred, both included: around the middle of the screen less the
/// offset, from 130 units above it to 160 below.
struct GapRange {
    int low, high;
};
GapRange gapRange(double screenHeight, double offset = HEIGHT_OFFSET);

/// The bird's tilt after a frame in which it rose, or did not: it noses up a degree at a time while rising and
/// down while falling, a fall starting level, within ten degrees either way.
double tiltAfter(double rotation, bool hasRisen);

}  // namespace flitter
}  // namespace gm
