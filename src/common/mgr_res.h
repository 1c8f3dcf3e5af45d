// The one way to shipped files: data, and pictures with their cache.
#pragma once

#include <map>

#include "common/data_files.h"
#include "platform/display/image.h"

namespace gm {

class Display;
class Language;
class Log;

class Resources : public DataFiles {
public:
    Resources(DataFiles files, Display& display, const Language& language, Log& log);

    /// Loaded once for the run. Null when the file is missing or is no picture.
    TexturePtr texture(std::string_view path);
    /// The same for a path that begins with "res/", as sprite data and speech bubbles give theirs.
    TexturePtr textureAt(std::string_view path) { return path.starts_with("res/") ? texture(path.substr(4)) : nullptr; }
    /// Null as for `texture`.
    ImagePtr newImage(std::string_view path);
    /// A named frame of a sheet that has one picture for each language: "a_.jsn" describes "a_en.png" and its like, as
    /// {"options": {"frames": [{"x", "y", "width", "height"}]}, "names": {name: frame counted from 1}}.
    /// With an empty description, `frame` is the path of a plain picture. Null when anything is missing.
    ImagePtr newImage(std::string_view description, std::string_view frame);

    void clearCache() { cachedTexture_.clear(); }

private:
    Display& display_;
    const Language& language_;
    Log& log_;
    std::map<std::string, TexturePtr, std::less<>> cachedTexture_;
};

}  // namespace gm
