// Runs every content check and prints the problems, one a line.
#include <fmt/core.h>

#include <cstdlib>

#include "check_content/content.h"

int main() {
    using namespace gm;
    Content content;
    for (const auto check : ContentCheck::all()) content.attempt({}, [&] { check(content); });
    for (const std::string& problem : content.problems()) fmt::print(stderr, "{}\n", problem);
    fmt::print("{} problems in the content\n", content.problems().size());
    return content.problems().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
