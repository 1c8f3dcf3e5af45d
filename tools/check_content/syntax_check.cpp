// Every data and layout file parses, and the game starts on them.
#include "check_content/content.h"

namespace gm {
namespace {

void checkSyntax(Content& content) {
    for (const char* extension : {".jsn", ".tui"}) {
        for (const std::string& file : content.files(extension)) {
            content.attempt({file}, [&] {
                if (!content.read(file).isTable()) content.report({file}, "holds neither a record nor a list");
            });
        }
    }
    content.app();
}

const ContentCheck CHECK = checkSyntax;

}  // namespace
}  // namespace gm
