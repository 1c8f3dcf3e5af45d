// The colours of the game's palette that the platform draws its own windows in.
#pragma once

#include "platform/display/geometry.h"

namespace gm::palette {

// inline lets the files that include this header share one definition, and constexpr settles the
// colours before the program starts, so other static objects can use them while they are being set
// up.
inline constexpr Color CLEAR = {0, 0, 0, 0};
// The first three bytes are those of INK. Change both together, or the two no longer match.
inline constexpr Color VEIL = Color::fromBytes(0x17, 0x12, 0x1f, 0xb0);
// Also the outline of the frame meter's text, so a change here shows there too.
inline constexpr Color INK = Color::fromBytes(0x17, 0x12, 0x1f);
inline constexpr Color DARK_STONE = Color::fromBytes(0x43, 0x3a, 0x54);
inline constexpr Color STONE = Color::fromBytes(0x62, 0x5a, 0x73);
inline constexpr Color LIGHT_STONE = Color::fromBytes(0x8b, 0x84, 0x96);
inline constexpr Color WHITE = Color::fromBytes(0xf7, 0xf3, 0xe8);
inline constexpr Color DARKEST_WOOD = Color::fromBytes(0x3d, 0x24, 0x29);
inline constexpr Color DARK_WOOD = Color::fromBytes(0x61, 0x36, 0x29);
inline constexpr Color WOOD = Color::fromBytes(0x8c, 0x56, 0x34);
inline constexpr Color LIGHT_WOOD = Color::fromBytes(0xb9, 0x80, 0x47);
inline constexpr Color SAND = Color::fromBytes(0xd9, 0xa8, 0x6c);
inline constexpr Color PARCHMENT = Color::fromBytes(0xed, 0xd2, 0x9e);
inline constexpr Color DARK_RED = Color::fromBytes(0x5e, 0x1a, 0x33);
inline constexpr Color GOLD = Color::fromBytes(0xf5, 0xc5, 0x42);
inline constexpr Color DARK_GREEN = Color::fromBytes(0x33, 0x59, 0x3d);
inline constexpr Color GREEN = Color::fromBytes(0x52, 0x7d, 0x42);
inline constexpr Color LIGHT_GREEN = Color::fromBytes(0x82, 0xa8, 0x4f);

}  // namespace gm::palette
