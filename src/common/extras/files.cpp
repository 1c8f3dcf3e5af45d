#include "common/extras/files.h"

#include "base/error.h"
#include "base/json.h"
#include "common/log.h"

namespace gm {

bool saveStringtoFile(const Path& path, std::string_view text) {
    return !path.empty() && writeFileAtomically(path, text);
}

Value loadJsnfromFile(const Path& path) {
    const std::optional<std::string> text = readFile(path);
    if (!text) return {};
    try {
        return decodeJson(*text);
    } catch (const std::exception& error) {
        fail("{}: {}", path.string(), error.what());
    }
}

bool saveJsntoFile(const Path& path, const Value& value) {
    return saveStringtoFile(path, encodeJson(value, {.pretty = true}));
}

bool copyFile(const Path& from, const Path& to) {
    const std::optional<std::string> bytes = readFile(from);
    return bytes && saveStringtoFile(to, *bytes);
}

void createFileByTpl(const Log& log, const Path& templateFile, const Path& target,
                     const std::function<std::string(std::string)>& transform) {
    log.debug("createFileByTpl", templateFile.string(), target.string());
    std::optional<std::string> text = readFile(templateFile);
    if (!text) return;
    std::ignore = saveStringtoFile(target, transform ? transform(std::move(*text)) : *text);
}

}  // namespace gm
