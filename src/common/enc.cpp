#include "common/enc.h"

#include "base/error.h"

namespace gm {
namespace {

constexpr std::string_view MARK = "nz";

}  // namespace

Cipher::Cipher() : Cipher(CIPHER_KEY, CIPHER_ADDEND) {}

Cipher::Cipher(std::string key, int addend) : key_(std::move(key)), addend_(addend) {
    if (key_.empty()) fail("the cipher's key is empty");
}

std::string Cipher::toNzText(std::string_view plain) const {
    return std::string(MARK) + encode(plain);
}

std::string Cipher::fromNzText(std::string_view stored) const {
    return stored.starts_with(MARK) ? decode(stored.substr(MARK.size())) : std::string(stored);
}

std::string Cipher::shift(std::string_view text, int direction) const {
    std::string result(text);
    for (std::size_t position = 1; position <= result.size(); ++position) {
        // The key slips on by one byte after each of its rounds.
        const auto keyByte = static_cast<unsigned char>(key_[(position + position / key_.size() - 1) % key_.size()]);
        char& byte = result[position - 1];
        byte = static_cast<char>(static_cast<unsigned char>(byte) + direction * (keyByte + addend_));
    }
    return result;
}

}  // namespace gm
