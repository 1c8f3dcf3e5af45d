/*
 * Turns paths and sheet descriptions into textures and images, keeping each texture that loads in
 * a cache keyed by its path. Both forms of newImage end in texture(), so images made from one path
 * share a texture until the cache is cleared. The sheet form first reads the description, finds
 * the frame's number by name, and only then asks for the picture of the current language.
 */
#include "common/mgr_res.h"

#include "base/error.h"
#include "base/fields.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "platform/display/display.h"

namespace gm {
namespace {

// Frames count from 1: in a sheet of three, frame 1 reads frames[0], while 0 and 4 throw.
Box frameBox(const Fields& sheet, int frame) {
    const std::vector<Fields> frames = sheet.child("options").children("frames");
    if (frame < 1 || frame > std::ssize(frames)) fail("{}: there is no frame {}", sheet.where(), frame);
    const Fields& box = frames[frame - 1];
    return {box.number("x"), box.number("y"), box.number("width"), box.number("height")};
}

}  // namespace

Resources::Resources(DataFiles files, Display& display, const Language& language, Log& log)
    : DataFiles(std::move(files)), display_(display), language_(language), log_(log) {}

TexturePtr Resources::texture(std::string_view path) {
    if (const auto cached = cachedTexture_.find(path); cached != cachedTexture_.end()) return cached->second;
    // A failed load is not cached, so the next call for that path looks for the file again.
    TexturePtr loaded = fileExists(path) ? display_.loadTexture(getFileName(path)) : nullptr;
    if (loaded) {
        cachedTexture_.emplace(path, loaded);
        log_.print(fmt::format("{} cached!", path));
    }
    return loaded;
}

ImagePtr Resources::newImage(std::string_view path) {
    TexturePtr picture = texture(path);
    return picture ? std::make_shared<Image>(std::move(picture)) : nullptr;
}

ImagePtr Resources::newImage(std::string_view description, std::string_view frame) {
    if (description.empty()) return newImage(frame);
    const Value file = readObjfromFile(description);
    if (file.isAbsent()) return nullptr;
    const Fields sheet(file, std::string(description));
    const Fields names = sheet.child("names");
    if (!names.has(frame)) {
        log_.debug(fmt::format("mgr_res.newImage error  Frame {} not found", frame));
        return nullptr;
    }
    // The language is read at each call, so after a change new images use the other picture. The
    // box is worked out only once the picture has loaded, so a wrong frame number throws only
    // then.
    TexturePtr picture = texture(getPrefix(description, ".jsn") + language_.getLang() + ".png");
    return picture ? std::make_shared<Image>(std::move(picture), frameBox(sheet, names.whole(frame))) : nullptr;
}

}  // namespace gm
