// Cuts a text into lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

struct WrappedLine {
    std::u32string characters;
    double width = 0;
};

/// How far the pen moves after a character that `next` follows; `next` is 0 at the end.
using PenAdvance = std::function<double(char32_t character, char32_t next)>;

/// Lines end at line feeds and, when `width` is above 0, wherever they would grow wider: at spaces and hyphens, and
/// between Chinese or Japanese characters unless that parts punctuation from its word. Korean breaks at spaces. A word
/// wider than a line is cut. There is always at least one line.
std::vector<WrappedLine> wrapLines(std::string_view utf8, double width, const PenAdvance& advance);

}  // namespace gm
