// What a content check works with: the files under res/, the running game, and a list of the problems found.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "drive/driver.h"

namespace gm {

/// Where a problem is. Files are named from res/, as in "dat/items.jsn"; record and field may be empty.
struct Place {
    std::string file, record, field;
};

class Content {
public:
    /// The files below res/ with that extension, sorted.
    std::vector<std::string> files(std::string_view extension) const;
    bool exists(const std::string& file) const;
    /// Throws when the file is missing or malformed.
    Value read(const std::string& file) const;
    /// A file of the server's content folder, named as in "events.json". Throws when it is missing or malformed.
    static Value readServer(const std::string& file);
    /// The game with its own loaders, started when it is first asked for. Throws when it does not start.
    App& app();

    void report(const Place& place, std::string_view problem);
    /// Reports what the action throws, and goes on.
    void attempt(const Place& place, const std::function<void()>& action);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    Path folder_ = builtInResources();
    std::unique_ptr<Driver> driver_;
    std::vector<std::string> problems_;
};

/// A constant of this type adds its check to the program.
struct ContentCheck {
    using Function = void (*)(Content&);

    ContentCheck(Function check) { all().push_back(check); }

    static std::vector<Function>& all() {
        static std::vector<Function> checks;
        return checks;
    }
};

}  // namespace gm
