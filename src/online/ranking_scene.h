// A ranking of players, page by page: the market's by coins earned and the arena's by score.
#pragma once

#include <any>

#include "game/ui/screen.h"
#include "online/market/market_records.h"
#include "online/server_list.h"

namespace gm {

/// What tells one ranking from the other.
struct RankingKind {
    std::string layout;      ///< "scn_market_leaderboard.tui"
    std::string rowLayout;   ///< "item_market_leaderboard_item.tui"
    std::string key;         ///< The endpoint: "market_rank" or "arena_rank".
    std::string scoreField;  ///< "coins_earn" or "score".
    std::string scoreLabel;  ///< The row's label for it: "lblPrice" or "lblScore".
};

inline const RankingKind MARKET_RANKING{"scn_market_leaderboard.tui", "item_market_leaderboard_item.tui", "market_rank",
                                        "coins_earn", "lblPrice"};
inline const RankingKind ARENA_RANKING{"scn_arena_leaderboard.tui", "item_arena_leaderboard_item.tui", "arena_rank",
                                       "score", "lblScore"};

/// Built anew on every entry, on page 1; the player's own row is highlighted wherever it stands. Close goes back to the
/// scene that it was given, with the parameters given.
class RankingScene : public Screen {
public:
    static constexpr double ROW_HEIGHT = 34;

    RankingScene(App& app, RankingKind kind, std::string backScene, std::any backParams)
        : Screen(app), kind_(std::move(kind)), backScene_(std::move(backScene)), backParams_(std::move(backParams)) {}

    void create() override;
    void destroy() override;

    /// Loads the page shown again.
    void refresh() { pages_->reload(); }

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void placeHeadings();
    void showRows(const List& page);
    TuiPtr newRow(const RankEntry& entry, const TuiListener& listener);

    RankingKind kind_;
    std::string backScene_;
    std::any backParams_;
    std::string playerId_;
    std::shared_ptr<CustomList<RankEntry>> list_;
    std::unique_ptr<ServerList> pages_;
};

}  // namespace gm
