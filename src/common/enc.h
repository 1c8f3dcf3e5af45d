// The game's own byte cipher. It keeps casual eyes out of files; it is no protection against a determined reader.
#pragma once

#include <string>
#include <string_view>

namespace gm {

class Cipher {
public:
    /// With the build's key and addend (the CMake settings CIPHER_KEY and CIPHER_ADDEND).
    Cipher();
    Cipher(std::string key, int addend);

    std::string encode(std::string_view text) const { return shift(text, 1); }
    std::string decode(std::string_view text) const { return shift(text, -1); }

    /// The stored form: "nz" and the enciphered text.
    std::string toNzText(std::string_view plain) const;
    /// Deciphers a text that begins with "nz"; any other is returned as it is.
    std::string fromNzText(std::string_view stored) const;

private:
    std::string shift(std::string_view text, int direction) const;

    std::string key_;
    int addend_;
};

}  // namespace gm
