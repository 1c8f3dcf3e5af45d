// Sprite data files: modules cut from pictures, frames built of modules, animations strung from frames.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/value.h"
#include "platform/display/image.h"

namespace gm {

enum class SpriteFlag { None, FlipX, FlipY, Rot90 };

/// One parsed file, shared by all its sprites. Its parts refer to each other by position.
struct SpriteData {
    struct Module {
        TexturePtr texture;
        Box region;
    };
    struct Placement {
        std::size_t module = 0;
        Point topLeft;
        bool flipX = false, flipY = false, rot90 = false;
    };
    struct Step {
        std::size_t frame = 0;
        double ticks = 0;
        Point offset;
        SpriteFlag flag = SpriteFlag::None;
    };
    using Frame = std::vector<Placement>;
    using Animation = std::vector<Step>;
    using Index = std::map<std::string, std::size_t, std::less<>>;

    std::string name;
    std::vector<Module> modules;
    std::vector<Frame> frames;
    std::map<std::string, Animation, std::less<>> anim;
    Index moduleIds;
    Index moduleNames;
};
using SpriteDataPtr = std::shared_ptr<const SpriteData>;

/// 0x1a2b and 0X1A2B both become 0x1A2B.
std::string normaliseModuleId(std::string_view id);

/// Throws, naming file and record, when anything is malformed or refers to something that is not there.
SpriteData parseSpriteData(const Value& document, const std::string& path,
                           const std::function<TexturePtr(const std::string& filename)>& loadTexture);

}  // namespace gm
