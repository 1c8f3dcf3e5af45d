// The events mode over a scripted server, with the battle stood in for, so that what it is opened with can be seen.
#pragma once

#include "base/json.h"
#include "battle/battle_params.h"
#include "common/mgr_plugin.h"
#include "craft_test.h"
#include "online/events/scn_events.h"
#include "server_faults.h"

namespace gm {

class EventsSceneTest : public WithLoopbackServer, public CraftTest {
protected:
    /// Keeps what it was opened with.
    class BattleStandIn : public Screen {
    public:
        BattleStandIn(App& app, std::vector<BattleSceneParams>& battles, BattleSceneParams params) : Screen(app) {
            battles.push_back(std::move(params));
        }
        void create() override {}
    };

    EventsSceneTest() : CraftTest({.server = server.url}) {
        app().scenes.add("scn_battle", [this](const std::any& params) {
            return std::make_unique<BattleStandIn>(app(), battles, std::any_cast<BattleSceneParams>(params));
        });
        app().scenes.add("scn_map",
                         [this](const std::any&) { return std::make_unique<SceneBelow>(app(), updates["scn_map"]); });
        app().mgr_plugin.getGCPlayerID();
    }

    /// A sound event: a small field of rats, a level, awards and titles. `changes` replaces or adds fields.
    static Record event(const Value& id, const Record& changes = {}) {
        Record record{{"id", id},
                      {"cid", "Android_other"},
                      {"level", 3},
                      {"price", 0},
                      {"completed_count", 4},
                      {"createtime", 0},
                      {"awards", "potion_1:2"},
                      {"title_en", fmt::format("Event {}", id.toText())},
                      {"title_ja", fmt::format("イベント {}", id.toText())},
                      {"auto_gen", true},
                      {"style", "battle"},
                      {"bf_enemy", "m_rat"},
                      {"bf_enemy_amount", "min:2|max:2"},
                      {"stage_size", "w:8|h:8|ext:0|iw:40|ih:40"},
                      {"stage_terrain_land", "1|2"},
                      {"stage_unit", "img:bf_fell_land_1|img:bf_fell_land_2"},
                      {"bg", "bg_fell.png"},
                      {"bgm", "battle_fell"},
                      {"init_script", "battlebegin"}};
        for (const auto& [key, value] : changes) record.set(key, value);
        return record;
    }
    static std::string page(const List& events, double count, double current = 0) {
        return encodeJson(Record{{"list", events}, {"rec", Record{{"current", current}, {"count", count}}}});
    }
    void answerPage(const List& events, double count) { server.answer("/get_events", {.body = page(events, count)}); }

    /// Opens the scene, as the tavern does, and lets the first page arrive.
    void openEvents(std::any params = ReturnTo{.nextScene = "scn_tavern"}) {
        gotoScene(app(), "scn_events", std::move(params));
        untilScene("scn_events");
        settle();
    }
    void settle() {
        untilRepliesArrive();
        wait(100);
    }
    /// The pages asked for so far, in order.
    std::vector<int> pagesAsked() {
        std::vector<int> pages;
        for (const std::string& target : server.targets()) {
            if (!target.starts_with("/get_events")) continue;
            const std::size_t at = target.find("page=");
            pages.push_back(std::stoi(target.substr(at + 5)));
        }
        return pages;
    }
    std::string row(int index, std::string_view node) { return fmt::format("layerList/row:{}/{}", index, node); }
    std::string lang(const std::string& key, const List& values = {}) { return app().mgr_lang.getString(key, values); }

    std::vector<BattleSceneParams> battles;
};

}  // namespace gm
