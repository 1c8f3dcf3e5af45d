#include "common/data_files.h"

#include "base/error.h"
#include "base/json.h"

namespace gm {

Path DataFiles::getFileName(std::string_view path) const {
    return isSafeRelativePath(path) ? folder_ / path : Path();
}

bool DataFiles::fileExists(std::string_view path) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(getFileName(path), ignored);
}

std::optional<std::string> DataFiles::getResString(std::string_view path) const {
    return readFile(getFileName(path));
}

Value DataFiles::readObjfromFile(std::string_view path) const {
    const auto bytes = getResString(path);
    if (!bytes) return {};
    try {
        return decodeJson(enc_.fromNzText(*bytes));
    } catch (const std::exception& error) {
        fail("{}: {}", path, error.what());
    }
}

Value DataFiles::requireObj(std::string_view path) const {
    Value value = readObjfromFile(path);
    if (value.isAbsent()) fail("{}: the file is {}", path, fileExists(path) ? "empty" : "missing");
    return value;
}

}  // namespace gm
