// What the soak sees of the screen: the places a finger may land, and a summary of what a player sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/node.h"

namespace gm {

class Driver;

struct SoakScreen {
    /// The visible, enabled buttons, whether or not something covers them.
    std::vector<NodePtr> buttons;
    /// Scene and overlay names and the ids of every visible node, folded into one number: equal numbers, equal screens
    /// as far as a player can tell which way is out.
    std::uint64_t look = 0;
    /// The first visible text that starts with `errorPrefix`, else empty.
    std::string errorText;
};

/// `errorPrefix` empty finds no error.
SoakScreen readScreen(Driver& driver, const std::string& errorPrefix);

}  // namespace gm
