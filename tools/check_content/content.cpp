/*
 * Gives the checks their access to the files under res/, to the server's content folder and to a
 * running game, and gathers what they find as lines of text. The readers throw on bad input, so a
 * check calls them inside attempt, which passes the message of the exception to report. Every
 * problem goes through report, which keeps the order of arrival and drops a line that it already
 * holds.
 */
#include "check_content/content.h"

#include <algorithm>

#include "base/error.h"
#include "base/file.h"
#include "base/json.h"
#include "common/data_files.h"

namespace gm {

std::vector<std::string> Content::files(std::string_view extension) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
        if (entry.path().extension() == extension) names.push_back(entry.path().lexically_relative(folder_));
    }
    std::ranges::sort(names);
    return names;
}

bool Content::exists(const std::string& file) const {
    return DataFiles(folder_).fileExists(file);
}

Value Content::read(const std::string& file) const {
    return DataFiles(folder_).requireObj(file);
}

Value Content::readServer(const std::string& file) {
    const Path path = Path(SERVER_CONTENT) / file;
    const auto bytes = readFile(path);
    if (!bytes) fail("{}: cannot be read", path.string());
    return decodeJson(*bytes);
}

App& Content::app() {
    // Later calls reuse the driver. If its constructor throws, driver_ stays null and the next
    // call tries again.
    if (!driver_) driver_ = std::make_unique<Driver>();
    return driver_->app();
}

void Content::report(const Place& place, std::string_view problem) {
    // Empty parts leave no trace: file "dat/map.jsn", record "a" and problem "no point b" give
    // "dat/map.jsn: a: no point b".
    std::string line;
    for (const std::string& part : {place.file, place.record, place.field}) {
        // The game's loaders name the file themselves.
        if (!part.empty() && !(line.empty() && problem.starts_with(part))) line += part + ": ";
    }
    line += problem;
    if (std::ranges::find(problems_, line) == problems_.end()) problems_.push_back(std::move(line));
}

void Content::attempt(const Place& place, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        report(place, error.what());
    }
}

}  // namespace gm
