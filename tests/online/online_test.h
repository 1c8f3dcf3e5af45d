// The running game against a scripted server, for the online screens: servers that answer, fail, dawdle or are not
// there, and what the player sees and holds.
#pragma once

#include "base/fields.h"
#include "base/file.h"
#include "base/json.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/ui/ui_label.h"
#include "common/ui/ui_test.h"
#include "game/mgr_game.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/loopback_server.h"

namespace gm {

/// Where the game finds its server: the loopback one, a port where nobody listens, or none at all.
enum class Reach { Loopback, Down, NoServer };

inline std::string reachName(const testing::TestParamInfo<Reach>& info) {
    return info.param == Reach::Loopback ? "Loopback" : info.param == Reach::Down ? "Down" : "NoServer";
}

class OnlineFixture : public WithLoopbackServer, protected ScratchResources, public GameTest {
public:
    explicit OnlineFixture(Reach reach = Reach::Loopback) : GameTest(options(reach)) {}

    LaunchOptions options(Reach reach) {
        std::string address = reach == Reach::Loopback ? server.url : reach == Reach::Down ? deadAddress() : "";
        return {.resources = folder.path(), .server = std::move(address)};
    }

    GameManager& game() { return app().mgr_game; }
    std::string lang(const std::string& key, const List& values = {}) { return app().mgr_lang.getString(key, values); }
    /// The texts of the toasts on the screen.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get())) texts.push_back(label->getText());
        }
        return texts;
    }
    bool isToastShown(const std::string& key) { return std::ranges::count(toasts(), lang(key)) > 0; }
    /// Toasts wait their turn behind others: this waits for that one, as long as a few toasts take.
    bool toastComes(const std::string& key) {
        constexpr double PATIENCE = 10'000, STEP = 100;
        for (double waited = 0; waited < PATIENCE; waited += STEP) {
            if (isToastShown(key)) return true;
            wait(STEP);
        }
        return false;
    }
    bool isIndicatorOn() { return app().dialogs.isActivityIndicatorOn(); }
    /// Lets replies arrive, and the frames after them run.
    void settle() {
        untilRepliesArrive();
        wait(100);
        untilRepliesArrive();
    }

    /// The form bodies of the requests for one path, in order.
    std::vector<std::string> sent(const std::string& path) {
        std::vector<std::string> bodies;
        const std::vector<std::string> paths = server.paths(), all = server.bodies();
        for (std::size_t index = 0; index < paths.size(); ++index) {
            if (paths[index] == path) bodies.push_back(all[index]);
        }
        return bodies;
    }

    /// An item record as "dat/items.jsn" holds it, added to the game's table.
    const ItemRecord& addItem(std::string_view json) {
        const Value record = decodeJson(json);
        return game().itemsData.add(ItemRecord::parse(record["id"].asText(), Fields(record, "test item")));
    }
    void give(std::string_view key, int amount = 1) {
        for (int unit = 0; unit < amount; ++unit) ASSERT_TRUE(game().addToInventory(ItemKey(key), 1, true));
    }
    /// Units held of exactly that key.
    int held(std::string_view key) {
        int units = 0;
        for (const BagEntry& entry : game().bagEntries()) {
            if (entry.id == ItemKey(key)) units += entry.amount;
        }
        return units;
    }
    void setCoins(double coins) { game().addCoin(coins - game().getCoin(), true); }
    /// The save as the file on disk holds it.
    Value onDisk() {
        const auto file = readFile(app().platform.folders().documents / SETTINGS_FILE);
        return decodeJson(app().enc.fromNzText(file.value_or("")));
    }
    /// A touch on the middle of the node, whatever lies above it: one that an indicator or a guard should swallow.
    void touch(std::string_view path) { tap(node(path)->contentBounds().centre()); }
    /// Turns GM mode on with an empty id, so that the game network is missing.
    void dropGameNetwork() {
        app().mgr_settings.set("gm_mode", true);
        app().mgr_settings.set("fake_id", "");
    }

private:
    static std::string deadAddress() {
        const LoopbackServer gone;
        return gone.url;
    }
};

}  // namespace gm
