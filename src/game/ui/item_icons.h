// The icon sheet: items, skills, tiles and marks.
#pragma once

#include <map>

#include "platform/display/image.h"

namespace gm {

struct Services;

struct IconSheet : ImageSheet {
    std::map<std::string, int, std::less<>> names;
};

class ItemSprite : public Image {
public:
    ItemSprite(std::shared_ptr<const IconSheet> sheet, int frame) : Image(sheet, frame), icons_(std::move(sheet)) {}
    /// A picture that is not in the sheet, and never changes.
    explicit ItemSprite(TexturePtr picture) : Image(std::move(picture)) {}

    /// A name that the sheet lacks changes nothing.
    void change(std::string_view icon);

private:
    std::shared_ptr<const IconSheet> icons_;
};
using ItemSpritePtr = std::shared_ptr<ItemSprite>;

class ItemIcons {
public:
    explicit ItemIcons(Services& services) : services_(services) {}

    /// A frame of the sheet, or the picture at a web address once it is downloaded; the placeholder otherwise.
    ItemSpritePtr newItemSprite(std::string_view icon, const std::string& maskFile = "");

protected:
    void loadIconSheet();

private:
    Services& services_;
    std::shared_ptr<const IconSheet> sheet_;
};

}  // namespace gm
