// The running game against a scripted server, for the online screens: servers that answer, fail, dawdle or are not
// there, and what the player sees and holds.
#pragma once

#include "common/mgr_lang.h"
#include "common/ui/ui_label.h"
#include "common/ui/ui_test.h"
#include "game/mgr_game.h"
#include "platform/dialogs.h"
#include "support/loopback_server.h"

namespace gm {

/// Where the game finds its server: the loopback one, a port where nobody listens, or none at all.
enum class Reach { Loopback, Down, NoServer };

inline std::string reachName(const testing::TestParamInfo<Reach>& info) {
    return info.param == Reach::Loopback ? "Loopback" : info.param == Reach::Down ? "Down" : "NoServer";
}

class OnlineFixture : public WithLoopbackServer, protected ScratchResources, public GameTest {
protected:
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

private:
    static std::string deadAddress() {
        const LoopbackServer gone;
        return gone.url;
    }
};

}  // namespace gm
