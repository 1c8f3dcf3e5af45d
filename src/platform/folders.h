// Where the game reads and writes.
#pragma once

#include "base/file.h"

namespace gm {

struct Folders {
    Path resources;  ///< The read-only "res" folder itself.
    Path documents;  ///< Holds the save.
    Path temp;       ///< The game's own cache, never the system's: the game empties it.
    Path pictures;   ///< The photo library; there is none when this is no folder.

    /// "documents" and "temp" below one folder. Both are created; throws when they cannot be.
    static Folders inHome(Path resources, const Path& home);
    /// Below the user's XDG data and cache folders. Both are created; throws when they cannot be.
    static Folders ofUser(Path resources);
};

}  // namespace gm
