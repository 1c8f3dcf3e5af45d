// The running game at an NPC of a stage point, with the scenes below the overlays and the award overlay stood in for,
// so that what the overlays tell them can be seen.
#pragma once

#include "base/json.h"
#include "common/mgr_lang.h"
#include "common/ui/ui_label.h"
#include "game/overlays/overlay_test.h"
#include "game/ui/scene_params.h"
#include "game/ui/screen.h"
#include "platform/scenes.h"

namespace gm {

class CraftTest : public OverlayTest {
protected:
    /// Counts the changes that it is told of.
    class SceneBelow : public Screen {
    public:
        SceneBelow(App& app, int& updates) : Screen(app), updates_(updates) {}
        void create() override {}
        void update() override { ++updates_; }

    private:
        int& updates_;
    };
    /// Keeps what it was asked to hand over, and hands nothing over.
    class AwardStandIn : public Screen {
    public:
        AwardStandIn(App& app, std::vector<AwardTable>& awards, AwardParams params) : Screen(app) {
            awards.push_back(std::move(params.award));
        }
        void create() override {}
    };

    explicit CraftTest(LaunchOptions options = {}) : OverlayTest(std::move(options)) {
        for (const char* name : {"scn_stage", "scn_tavern"}) {
            app().scenes.add(
                name, [this, name](const std::any&) { return std::make_unique<SceneBelow>(app(), updates[name]); });
        }
        app().scenes.add("pop_award", [this](const std::any& params) {
            return std::make_unique<AwardStandIn>(app(), awards, std::any_cast<AwardParams>(params));
        });
    }

    /// Opens the overlay over a stand-in scene of that name.
    void openOver(const std::string& scene, const std::string& overlay, std::any params) {
        app().scenes.gotoScene(scene);
        openOverlay(app(), overlay, std::move(params));
        untilOverlay(overlay);
    }
    void setCoins(double coins) { game().addCoin(coins - game().getCoin(), true); }
    /// Names the items of the tests in the language that the game speaks.
    void nameItems(std::initializer_list<std::string_view> ids) {
        Record texts;
        for (std::string_view id : ids) {
            texts.set("item." + std::string(id) + ".name",
                      Record{{app().mgr_lang.getLang(), "Test " + std::string(id)}});
        }
        app().mgr_lang.extend(texts);
    }
    /// A recipe, or a good, as "dat/craft.jsn" holds it.
    void addRecipe(std::string_view json) {
        const Value record = decodeJson(json);
        game().craftData.push_back(CraftRecipe::parse(Fields(record, "test recipe")));
    }
    /// Whether a label on the screen shows the text of that key, as a toast does.
    bool isToastShown(std::string_view key) {
        const std::string wanted = app().mgr_lang.getString(key);
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get()); label && label->getText() == wanted)
                return true;
        }
        return false;
    }
    /// The value of the saved key, so that "nothing changed" can be asked of the whole save.
    Value saved(std::string_view key) { return game().get(key); }

    std::map<std::string, int> updates;
    std::vector<AwardTable> awards;
};

}  // namespace gm
