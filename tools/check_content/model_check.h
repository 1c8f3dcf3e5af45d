// The checks of the models that dress a body: each part names a slot that the body draws and a module that its
// sprite data holds. The game skips a part that it cannot look up, so a misspelt hat leaves a hero bareheaded.
#pragma once

#include <set>

#include "check_content/content.h"
#include "common/ui/sprite_data.h"
#include "game/data/field_forms.h"

namespace gm {

/// What a model may name in one sprite data file: its modules by name, and those of them that its frames draw.
struct Body {
    std::string file;
    SpriteData::Index modules;
    std::set<std::size_t> drawn;

    static Body of(const SpriteData& data);
};

/// Reports each part of the model whose slot the body does not draw or whose module the body lacks.
void checkModelParts(Content& content, const Place& place, const NameMap& model, const Body& body);
/// Reads the record's field named by the place as the game reads a model, reports what does not parse, and checks
/// the parts.
void checkModelField(Content& content, const Place& place, const Fields& record, const Body& body);

}  // namespace gm
