// The opponent list: the server's arena players page by page, the question whether one may be challenged, the
// three attackers, and the challenge that starts the battle.
#pragma once

#include "game/ui/screen.h"
#include "online/arena/arena_heroes.h"
#include "online/arena/arena_wire.h"
#include "online/server_list.h"

namespace gm {

/// Opened by the arena home without parameters. The loading layer and the chooser swallow every touch, and Close
/// stays above both. The attackers chosen are kept for the overlay's life, across opponents.
class PopArenaList : public Screen {
public:
    static constexpr std::size_t ATTACKERS = 3;

    explicit PopArenaList(App& app) : Screen(app) {}

    void create() override;
    void destroy() override;

    using Screen::update;
    /// Loads and shows that page.
    void update(int page);
    void showChooseHero();
    void hideChooseHero();
    /// Check marks and Confirm follow the choice.
    void updateChoose();

private:
    void onPress(std::string_view id, TuiObject& node) override;
    TuiPtr newRow(const ArenaOpponent& opponent, const TuiListener& listener);
    void askChallenge(const ArenaOpponent& opponent);
    void onCanChallenge(const std::optional<ArenaReply>& reply);
    void challenge();
    void onChallenge(const std::optional<ArenaReply>& reply);
    /// The loading layer, above everything in the window but Close.
    void showLoading(bool isShown);
    void raiseClose();

    TuiPtr chooserPanel_, loading_;
    std::shared_ptr<CustomList<ArenaOpponent>> list_;
    std::unique_ptr<ServerList> pages_;
    std::unique_ptr<ArenaHeroPicker> chooser_;
    Value opp_gc_id_;  ///< The opponent whose Challenge was pressed last, as the server named them.
};

}  // namespace gm
