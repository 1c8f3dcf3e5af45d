// What scenes and overlays are opened with, kept low enough for every opener to include.
#pragma once

#include <any>
#include <string>

namespace gm {

/// For a scene that is reached from several others: where its Close leads, and what that scene is opened with.
struct ReturnTo {
    std::string nextScene = "scn_tavern";
    std::any params;
};

}  // namespace gm
