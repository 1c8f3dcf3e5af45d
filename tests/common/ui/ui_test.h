// The running game with an empty scene, and a resource folder that tests may add files to.
#pragma once

#include "base/error.h"
#include "common/ui/mgr_tui.h"
#include "platform/display/display.h"
#include "support/game_test.h"

namespace gm {

struct ScratchResources {
    ScratchResources() {
        for (const auto& entry : std::filesystem::directory_iterator(builtInResources())) {
            std::filesystem::create_symlink(entry.path(), folder.path() / entry.path().filename());
        }
    }

    ScratchFolder folder;
};

class UiTest : private ScratchResources, public GameTest {
protected:
    UiTest() : GameTest({.resources = folder.path()}) {}

    void write(const std::string& name, std::string_view text) {
        ASSERT_TRUE(writeFileAtomically(folder.path() / name, text));
    }

    /// Shows a layout of 200 x 100 at the top-left corner of the screen, with these children.
    TuiPtr show(const std::string& children, TuiListener listener = {}, const LoadOptions& options = {}) {
        const std::string name = fmt::format("test{}.tui", ++layoutCount_);
        write(name, R"({"type": "group", "id": "root", "boxsize": [200, 100, 0], "children": [)" + children + "]}");
        const TuiPtr root = app().mgr_tui.load(name, std::move(listener), options);
        scene.insert(root);
        return root;
    }

    Group& scene = emptyScene();

private:
    int layoutCount_ = 0;
};

}  // namespace gm
