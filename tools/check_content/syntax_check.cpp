// Every data file, layout, picture and bitmap font parses, and the game starts on them.
#include "check_content/content.h"
#include "common/mgr_res.h"
#include "common/ui/mgr_tui.h"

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
    App& app = content.app();
    for (const std::string& file : content.files(".png")) {
        if (!app.mgr_res.texture(file)) content.report({file}, "is no picture");
    }
    for (const std::string& file : content.files(".fnt"))
        content.attempt({file}, [&] { app.mgr_tui.bitmapFont(file); });
}

const ContentCheck CHECK = checkSyntax;

}  // namespace
}  // namespace gm
