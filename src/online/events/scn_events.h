// The events mode: battle stages that the server hands out, eight to a page, each fought with the heroes of the
// careers that it names.
#pragma once

#include "game/overlays/item_detail.h"
#include "game/ui/screen.h"
#include "online/events/event_stage.h"
#include "online/server_list.h"

namespace gm {

/// Where Close leads, and the page to show first. The world map and the tavern open the scene with ReturnTo, and a
/// won event battle comes back with BattleReturnParams; both are read into these.
struct EventsParams {
    std::string nextScene = "scn_tavern";
    int curPage = 1;
};

/// Replies for a page that is no longer asked for are cancelled; replies with careers are kept even when the scene has
/// gone, since the career table outlives it.
class EventsScene : public Screen {
public:
    using Params = EventsParams;
    static constexpr int PAGE_SIZE = 8;
    static constexpr const char* PAGE_REQUEST = "get_events";
    static constexpr const char* CAREER_REQUEST = "get_career";

    EventsScene(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void show(ScenePhase phase) override;
    void hide(ScenePhase phase) override;
    void destroy() override;

    using Screen::update;
    /// Loads and shows a page, counted from 1. Nothing happens for page 1 while it shows, nor past the last page.
    void update(int page);
    /// The detail panel for one item, over everything.
    void showDetail(const ItemKey& key);
    void hideDetail();

private:
    void onPress(std::string_view id, TuiObject& node) override;
    void addLists();
    std::unique_ptr<ServerList> newPages();
    /// Checks a reply and keeps what it holds beside its events.
    List checkPage(const Value& reply);
    void showPage(const List& rows);

    // The rows, in event_rows.cpp
    TuiPtr onItemCreate(const EventStage& event, const TuiListener& listener);
    void onItemAdded(TuiObject& row, int index);
    void onItemEvent(const EventStage& event, const TuiEvent& press);
    void showPicture(TuiObject& row, const EventStage& event);
    void showCareers(TuiObject& row, const EventStage& event);
    void showAwards(TuiObject& row, const EventStage& event);
    /// Asks the server for the enemy careers that the table lacks; the title says so until one arrives.
    void fetchCareers(TuiObject& row, const EventStage& event);

    // The way into battle, in event_battle.cpp
    void startBattle(const EventStage& event);
    /// The heroes who would fight, by serial: those of the listed careers, or else the squad. Nothing, after a toast,
    /// when a career has nobody.
    std::optional<std::vector<int>> fightingSquad(const EventStage& event);

    Params params_;
    int page_ = 0;
    int pageCount_ = PAGE_SIZE;
    std::optional<int> maxpage_;
    std::optional<EventsPage> arrived_;
    bool isClosed_ = false;
    std::unique_ptr<ServerList> pages_;
    std::shared_ptr<CustomList<EventStage>> list_;
    std::unique_ptr<ItemDetailList> detailList_;
    GroupPtr loopBG_;
};

/// scn_events, opened with ReturnTo, BattleReturnParams or nothing.
void addEventsScene(App& app);

}  // namespace gm
