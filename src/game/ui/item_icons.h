// The icon sheet: items, skills, tiles and marks.
#pragma once

#include <map>

#include "base/lifetime.h"
#include "platform/display/image.h"

namespace gm {

struct Services;

struct IconSheet : ImageSheet {
    std::map<std::string, int, std::less<>> names;
};

class ItemSprite : public Image {
public:
    ItemSprite(std::shared_ptr<const IconSheet> sheet, int frame, std::string icon = {})
        : Image(sheet, frame), icons_(std::move(sheet)), icon_(std::move(icon)) {}
    /// A picture that is not in the sheet, and never changes.
    explicit ItemSprite(TexturePtr picture) : Image(std::move(picture)) {}

    /// A name that the sheet lacks changes nothing.
    void change(std::string_view icon);
    /// The name last asked for; empty for a picture from outside the sheet.
    const std::string& icon() const { return icon_; }

private:
    std::shared_ptr<const IconSheet> icons_;
    std::string icon_;
};
using ItemSpritePtr = std::shared_ptr<ItemSprite>;

class ItemIcons {
public:
    explicit ItemIcons(Services& services) : services_(services) {}

    /// A frame of the sheet, or the picture at a web address once it is downloaded; the placeholder otherwise.
    /// Only http and https addresses are fetched, and only into the temporary folder.
    ItemSpritePtr newItemSprite(std::string_view icon, const std::string& maskFile = "");
    /// A frame of the sheet only, for names that come with data: null for one that the sheet lacks.
    ItemSpritePtr newSheetSprite(std::string_view icon);

protected:
    /// Throws, naming the file, when the sheet or its description is missing or malformed.
    void loadIconSheet();

private:
    ItemSpritePtr downloadedPicture(std::string_view url);

    Services& services_;
    std::shared_ptr<const IconSheet> sheet_;
    Lifetime lifetime_;
};

}  // namespace gm
