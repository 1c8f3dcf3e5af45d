/*
 * Reads a sprite document into modules, frames and animations that refer to each other by index.
 * The sections are parsed in the order of their dependence: images, modules cut from them, frames
 * placing modules, and animations stepping through frames. Ids are turned into indices on the way,
 * so an unknown one is rejected at the record that names it.
 */
#include "common/ui/sprite_data.h"

#include <cctype>

#include "base/error.h"
#include "base/fields.h"

namespace gm {
namespace {

// A missing flag and an unknown one both count as None.
SpriteFlag parseFlag(const Fields& record, std::string_view name) {
    const std::string flag = record.text(name, "");
    if (flag == "+FLIP_X") return SpriteFlag::FlipX;
    if (flag == "+FLIP_Y") return SpriteFlag::FlipY;
    return flag == "+ROT_90" ? SpriteFlag::Rot90 : SpriteFlag::None;
}

std::size_t lookUp(const SpriteData::Index& index, const std::string& key, const Fields& record,
                   std::string_view name) {
    const auto found = index.find(key);
    // reject must not return, since the next line follows the iterator.
    if (found == index.end()) record.reject(name, fmt::format("there is no \"{}\"", key));
    return found->second;
}

SpriteData::Module parseModule(const Fields& record, const std::vector<TexturePtr>& images) {
    const int imageId = record.whole("imageId");
    // Image ids count from 1, so 1 stands for images[0].
    if (imageId < 1 || imageId > std::ssize(images)) record.reject("imageId", "there is no such image");
    const TexturePtr& texture = images[imageId - 1];
    const Box region{record.number("x"), record.number("y"), record.number("width"), record.number("height")};
    // A region may touch the edge but not cross it: in an image 100 wide, x 90 with width 10
    // passes and width 20 is rejected.
    if (region.x < 0 || region.width < 0 || region.right() > texture->size().width)
        record.reject("x", "outside the image");
    if (region.y < 0 || region.height < 0 || region.bottom() > texture->size().height)
        record.reject("y", "outside the image");
    return {texture, region};
}

SpriteData::Placement parsePlacement(const Fields& record, const SpriteData& data) {
    SpriteData::Placement placement{lookUp(data.moduleIds, normaliseModuleId(record.text("mid")), record, "mid"),
                                    {record.number("x"), record.number("y")}};
    // Each flag may stand in any of the three fields. Order does not matter, and a repeated flag
    // does not undo itself.
    for (const char* name : {"flag1", "flag2", "flag3"}) {
        const SpriteFlag flag = parseFlag(record, name);
        placement.flipX |= flag == SpriteFlag::FlipX;
        placement.flipY |= flag == SpriteFlag::FlipY;
        placement.rot90 |= flag == SpriteFlag::Rot90;
    }
    return placement;
}

SpriteData::Step parseStep(const Fields& record, const SpriteData::Index& frameIds) {
    if (record.number("t") < 0) record.reject("t", "must not be negative");
    return {lookUp(frameIds, record.text("fid"), record, "fid"),
            record.number("t"),
            {record.number("x", 0), record.number("y", 0)},
            parseFlag(record, "flag")};
}

}  // namespace

// Makes spellings of one id equal: "0X1a" and "0x1A" both become "0x1A". The letters are read as
// unsigned because std::toupper is undefined for negative values other than EOF.
std::string normaliseModuleId(std::string_view id) {
    std::string normal;
    for (const unsigned char letter : id) {
        normal += letter == 'x' || letter == 'X' ? 'x' : static_cast<char>(std::toupper(letter));
    }
    return normal;
}

SpriteData parseSpriteData(const Value& document, const std::string& path,
                           const std::function<TexturePtr(const std::string&)>& loadTexture) {
    const Fields file(document, path);
    SpriteData data{.name = path};

    std::vector<TexturePtr> images;
    for (const Fields& image : file.children("images")) {
        images.push_back(loadTexture(image.text("filename")));
        if (!images.back()) image.reject("filename", "there is no such picture");
    }

    const Fields modules = file.child("modules");
    for (const auto& [id, value] : modules.record()) {
        const Fields record(value, modules.where() + ": " + id);
        // The size before the push is the index that the module is about to get. When two ids
        // become the same, the later module takes the entry.
        data.moduleIds[normaliseModuleId(id)] = data.modules.size();
        if (record["name"].isText()) data.moduleNames[record.text("name")] = data.modules.size();
        data.modules.push_back(parseModule(record, images));
    }

    SpriteData::Index frameIds;
    const Fields frames = file.child("frames");
    for (const auto& [id, placements] : frames.record()) {
        frameIds[id] = data.frames.size();
        // The reference holds until the next frame is added, so a frame is filled completely
        // before the loop goes on.
        SpriteData::Frame& frame = data.frames.emplace_back();
        for (const Fields& record : recordsOf(placements, frames.where() + ": " + id)) {
            frame.push_back(parsePlacement(record, data));
        }
    }

    const Fields animations = file.child("anim");
    for (const auto& [name, steps] : animations.record()) {
        SpriteData::Animation& animation = data.anim[name];
        for (const Fields& record : recordsOf(steps, animations.where() + ": " + name)) {
            animation.push_back(parseStep(record, frameIds));
        }
        // Rejected here, so each animation in the returned data has a first step.
        if (animation.empty()) animations.reject(name, "has no steps");
    }
    return data;
}

}  // namespace gm
