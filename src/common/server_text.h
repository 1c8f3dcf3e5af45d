// Checks for text that arrives from the server or from other players before it names a file, a picture or an address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gm {

/// An address that the HTTP client may fetch: http or https, in any case ("HTTP://" too, as schemes ignore case).
bool isWebAddress(std::string_view text);
/// An address that the system opener may be given: "http://", "https://" or an app store's own scheme, in lower case.
bool isOpenableAddress(std::string_view text);

/// The flag picture of a country code, only for exactly two ASCII letters ("AQ" and "aq" alike).
std::optional<std::string> flagImage(std::string_view country);

/// A resource name that stays inside the game's resources: relative, with no parent step, drive or backslash.
bool isResourceName(std::string_view name);

/// A plain file name ending in ".png", with no separator or parent step: safe to fetch into the temporary folder.
bool isPlainPngName(std::string_view name);

/// The text with every character that could steer a path ('/', '\\', ':', control characters) replaced by '_', and
/// a leading dot too, so that it can stand inside a file name.
std::string fileNamePart(std::string_view text);

}  // namespace gm
