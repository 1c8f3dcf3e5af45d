// The gallery's pages. Each file beside this one lists those of one folder of the game.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace gm {

struct GalleryPage {
    std::string name;  ///< Also the name of its picture.
    /// Gets a game that has just started on a fresh home; sets up the state and opens the screen. The picture is taken
    /// once the scene's transition has ended and things have had half a second to settle.
    std::function<void(Driver&)> open;
    bool needsSettling = true;  ///< False takes the picture as soon as `open` returns, to catch something in flight.
    bool usesServer = false;    ///< Starts the game on the gallery's canned server (canned_server.h).
    bool needsServer = false;   ///< Starts a fresh game server on loopback for the page, seeded from its content.
};

/// A constant of this type adds its pages to the gallery.
struct GalleryPages {
    GalleryPages(std::initializer_list<GalleryPage> pages) { all().insert(all().end(), pages); }

    static std::vector<GalleryPage>& all() {
        static std::vector<GalleryPage> pages;
        return pages;
    }
};

}  // namespace gm
