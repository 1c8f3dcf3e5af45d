// Takes a picture of every page of the gallery.
#include <fnmatch.h>

#include "base/error.h"
#include "command_line.h"
#include "gallery/canned_server.h"
#include "gallery/contact_sheet.h"
#include "gallery/pages.h"
#include "platform/scenes.h"
#include "server/game_server.h"

namespace gm {
namespace {

// In milliseconds, counted from the end of the transition, so a slow transition does not shorten
// it.
constexpr double SETTLING_TIME = 500;

// Works on a copy of the registry, so erasing and sorting leave the registered pages alone. With
// no pattern the glob becomes "**", which matches every name.
std::vector<GalleryPage> pagesMatching(const std::string& pattern) {
    std::vector<GalleryPage> pages = GalleryPages::all();
    const std::string anywhere = "*" + pattern + "*";
    std::erase_if(pages, [&](const GalleryPage& page) { return fnmatch(anywhere.c_str(), page.name.c_str(), 0) != 0; });
    if (pages.empty()) fail("no page matches \"{}\"", pattern);
    // Pages register in the order in which the files' constants are initialised, which the
    // language leaves open between files; sorting makes the run repeatable. It also puts equal
    // names side by side, as adjacent_find needs. Twins would write to the same picture file.
    std::ranges::stable_sort(pages, {}, &GalleryPage::name);
    const auto twin = std::ranges::adjacent_find(pages, {}, &GalleryPage::name);
    if (twin != pages.end()) fail("two pages are named \"{}\"", twin->name);
    return pages;
}

// The options come by value: the server address set for one page must not carry over to the next.
void shoot(const GalleryPage& page, LaunchOptions options, const Path& picture) {
    if (page.usesServer) options.server = CannedServer::shared().url();
    // Declared before the driver and outside the `if`, so that they outlive the game. Destruction
    // runs backwards: the game first, then its server, then the folder that holds the server's
    // data.
    std::optional<ScratchFolder> serverData;
    std::optional<GameServer> server;
    if (page.needsServer) {
        serverData.emplace();
        server.emplace(ServerOptions{.data = serverData->path()});
        // Replaces the canned server's address if a page sets both flags.
        options.server = server->url();
    }
    Driver driver(options);
    page.open(driver);
    if (page.needsSettling) {
        driver.until("the transition to end", [&] { return !driver.app().scenes.isChanging(); });
        driver.wait(SETTLING_TIME);
    }
    driver.shot(picture);
}

/// A page that fails does not keep the others from being seen.
int shootAll(const std::vector<GalleryPage>& pages, const LaunchOptions& options, const Path& folder) {
    std::vector<Path> pictures;
    for (const GalleryPage& page : pages) {
        try {
            const Path picture = folder / (page.name + ".png");
            shoot(page, options, picture);
            // Reached only if the shot succeeded, so the contact sheets and the count leave out
            // failed pages.
            pictures.push_back(picture);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", page.name, error.what());
        }
    }
    writeContactSheets(pictures, folder);
    fmt::print("{} of {} pages are in {}\n", pictures.size(), pages.size(), folder.string());
    return pictures.size() == pages.size() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace gm

int main(int argc, char** argv) {
    using namespace gm;
    LaunchOptions options = {.pixelSize = Size{720, 1280}};
    std::string folder;
    std::string pattern;
    CLI::App commandLine("Writes a picture of every scene and overlay, and contact sheets.");
    commandLine.add_option("DIR", folder, "Where the pictures go")->required();
    commandLine.add_option("--only", pattern, "Only the pages with this in their name; * and ? are wild")
        ->type_name("PATTERN");
    addScreenOptions(commandLine, options);
    // The lambda captures by reference because the strings are still empty here; parsing fills
    // them in.
    return runProgram(commandLine, argc, argv, [&] { return shootAll(pagesMatching(pattern), options, folder); });
}
