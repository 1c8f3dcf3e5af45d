// Picture files, without showing them.
#pragma once

#include "base/file.h"

namespace gm {

/// Where the desktop keeps the user's pictures. It need not exist.
Path userPicturesFolder();

/// Writes any picture that can be read as a PNG file, shrunk smoothly until neither side is longer than given.
[[nodiscard]] bool copyPictureAsPng(const Path& source, const Path& destination, int longestSide);

}  // namespace gm
