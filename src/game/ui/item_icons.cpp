/*
 * Makes sprites for item icons from one shared sheet, with downloaded pictures and a placeholder
 * to fall back on. loadIconSheet must have succeeded before a sprite is asked for. newItemSprite
 * tries the sheet first, then the picture at a web address, then the placeholder. The sprites
 * share ownership of the sheet, so it lives as long as any of them.
 */
#include "game/ui/item_icons.h"

#include "base/error.h"
#include "base/fields.h"
#include "common/mgr_res.h"
#include "common/server_text.h"
#include "common/services.h"
#include "common/transfers.h"
#include "game/data/item_record.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr std::string_view SHEET_PICTURE = "images/texture_items.png";
constexpr std::string_view SHEET_DESCRIPTION = "images/texture_items.jsn";

}  // namespace

// A sprite with a picture from outside the sheet has no icons_ and returns at once. The new name
// is stored before the lookup, so a name that the sheet lacks is remembered while the old frame
// stays.
void ItemSprite::change(std::string_view icon) {
    if (!icons_ || icon.empty() || icon == icon_) return;
    icon_ = icon;
    if (const auto frame = icons_->names.find(icon); frame != icons_->names.end()) setFrame(frame->second);
}

ItemSpritePtr ItemIcons::newSheetSprite(std::string_view icon) {
    if (!sheet_) fail("the item icons are not loaded yet");
    const auto frame = sheet_->names.find(icon);
    if (frame == sheet_->names.end()) return nullptr;
    return std::make_shared<ItemSprite>(sheet_, frame->second, std::string(icon));
}

ItemSpritePtr ItemIcons::newItemSprite(std::string_view icon, const std::string& maskFile) {
    if (ItemSpritePtr sprite = newSheetSprite(icon)) {
        // The mask is set on a frame of the sheet; a downloaded picture and the placeholder are
        // returned without one.
        if (!maskFile.empty()) {
            Resources& resources = services_.mgr_res;
            sprite->mask = maskFile.starts_with("res/") ? resources.textureAt(maskFile) : resources.texture(maskFile);
        }
        return sprite;
    }
    if (ItemSpritePtr picture = downloadedPicture(icon)) return picture;
    // sheet_ cannot be null here, as newSheetSprite above would have thrown.
    const auto placeholder = sheet_->names.find(UNKNOWN_ITEM);
    if (placeholder == sheet_->names.end()) fail("{}: there is no icon \"{}\"", SHEET_DESCRIPTION, UNKNOWN_ITEM);
    return std::make_shared<ItemSprite>(sheet_, placeholder->second, std::string(UNKNOWN_ITEM));
}

// The sheet is built aside and put in place as the last step, so a failure part way leaves sheet_
// as it was.
void ItemIcons::loadIconSheet() {
    const Value description = services_.mgr_res.requireObj(SHEET_DESCRIPTION);
    const Fields fields(description, std::string(SHEET_DESCRIPTION));
    auto sheet = std::make_shared<IconSheet>();
    sheet->texture = services_.mgr_res.texture(SHEET_PICTURE);
    if (!sheet->texture) fail("{}: the picture is missing or unreadable", SHEET_PICTURE);
    for (const Fields& frame : fields.child("options").children("frames")) {
        sheet->frames.push_back({frame.number("x"), frame.number("y"), frame.number("width"), frame.number("height")});
    }
    const Fields names = fields.child("names");
    for (const auto& [name, value] : names.record()) {
        const int frame = names.whole(name);
        // Frames count from 1: with 40 frames, 1 and 40 are accepted, 0 and 41 rejected.
        if (frame < 1 || frame > std::ssize(sheet->frames)) names.reject(name, "names no frame of the sheet");
        sheet->names.emplace(name, frame);
    }
    sheet_ = std::move(sheet);
}

// Null while the file is not yet in the cache or cannot be read, which makes newItemSprite show
// the placeholder. Nothing here swaps that sprite later; the caller has to ask again.
ItemSpritePtr ItemIcons::downloadedPicture(std::string_view url) {
    // Anything but a web address is a name that the sheet lacks, and a name must never leave the temporary folder.
    const std::string name = remoteImageName(url);
    if (!isWebAddress(url) || name.empty()) return nullptr;
    Transfers& transfers = services_.tinyutils;
    if (!transfers.isCached(name)) {
        // Starts the download once; a later call finds the file.
        transfers.getRemoteImage(lifetime_, std::string(url));
        return nullptr;
    }
    TexturePtr picture = services_.display.loadTexture(services_.platform.folders().temp / name);
    return picture ? std::make_shared<ItemSprite>(std::move(picture)) : nullptr;
}

}  // namespace gm
