// The bot on the world map: roads walked point by point, portals, rest times and the way in and out of places.
#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "bot/bot.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// The map eases towards the point chosen.
constexpr double FOCUS_TIME = 900;
constexpr double WALK_TIME = 1500;
/// How long a point rests at most after its battle.
constexpr double MOST_REST = 900'000;
/// Points chosen at most to bring a covered one into view.
constexpr int MOST_LOOKS = 3;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void Bot::goToMap() {
    SceneManager& scenes = driver_.app().scenes;
    dismissBoxes();
    if (scenes.sceneName() == "scn_tavern") {
        driver_.tap("btnAdventure");
        driver_.wait(FOCUS_TIME);
        if (scenes.overlayName() == "pop_choose_team") chooseSquad();
    }
    if (scenes.sceneName() == "scn_stage") driver_.tap("btnClose");
    if (scenes.sceneName() != "scn_map") driver_.untilScene("scn_map");
    driver_.wait(FOCUS_TIME);
    here_ = partyPointShown();
}

/// With more in the team than set out at once, the heroes are chosen: the list puts the highest levels first.
void Bot::chooseSquad() {
    for (int slot = 1; slot <= SQUAD_SIZE; ++slot) {
        const std::string hero = fmt::format("layerHero{}/btnSelect", slot);
        if (driver_.canTap(hero)) driver_.tap(hero);
    }
    note("set out with the {} highest", SQUAD_SIZE);
    driver_.tap("btnOk");
}

/// The point under the party's marker.
std::string Bot::partyPointShown() {
    const Point party = driver_.node("layerPlayer")->contentBounds().centre();
    std::string best;
    double bestDistance = 0;
    for (const MapPoint& point : knowledge_.data().mapData) {
        const std::vector<NodePtr> found = driver_.findAll("layerPoint/" + point.id);
        if (found.empty()) continue;
        const double away = distance(found.front()->contentBounds().centre(), party);
        if (best.empty() || away < bestDistance) best = point.id, bestDistance = away;
    }
    if (best.empty()) fail("the party's marker stands by no point");
    return best;
}

void Bot::selectPoint(const std::string& pt) {
    const std::string button = pt + "/btnPoint";
    const bool isTavernHere = knowledge_.data().mapData.at(here_).style == "tavern";
    if (!driver_.canTap(button) && pt != here_ && !isTavernHere && driver_.canTap(here_ + "/btnPoint")) {
        // The map follows the point chosen: the party's own brings its neighbours back into view.
        driver_.tap(here_ + "/btnPoint");
        driver_.wait(FOCUS_TIME);
    }
    for (int look = 0; look < MOST_LOOKS && !driver_.canTap(button); ++look) {
        // Still under the buttons at the edge: the map is brought round by choosing the point nearest to it in view.
        const std::optional<std::string> nearby = nearestInView(pt);
        if (!nearby) break;
        driver_.tap(*nearby + "/btnPoint");
        driver_.wait(FOCUS_TIME);
    }
    driver_.tap(button);
    driver_.wait(FOCUS_TIME);
}

/// The point that can be touched nearest on the screen to the one given, leaving out where the party stands, whose
/// second touch would set out.
std::optional<std::string> Bot::nearestInView(const std::string& pt) {
    const std::vector<NodePtr> target = driver_.findAll("layerPoint/" + pt);
    if (target.empty()) return std::nullopt;
    const Point goal = target.front()->contentBounds().centre();
    std::optional<std::string> best;
    double bestDistance = 0;
    for (const MapPoint& point : knowledge_.data().mapData) {
        if (point.id == pt || point.id == here_ || !driver_.canTap(point.id + "/btnPoint")) continue;
        const double away = distance(driver_.node(point.id + "/btnPoint")->contentBounds().centre(), goal);
        if (!best || away < bestDistance) best = point.id, bestDistance = away;
    }
    return best;
}

void Bot::fightAt(const std::string& pt) {
    goToMap();
    const std::vector<std::string> steps = route(here_, pt);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i] == here_) continue;
        const std::size_t battles = tally_.battles.size();
        stepTo(steps[i]);
        // A battle on the way, lost or won, asks for a new plan.
        if (tally_.battles.size() > battles || driver_.app().scenes.sceneName() != "scn_map") return;
        here_ = partyPointShown();
        if (here_ != steps[i] && knowledge_.data().mapData.at(steps[i]).style != "portal") return;
    }
    note("fight at {}", pt);
    selectPoint(pt);
    if (!driver_.isShown("layerBottom/btnGo")) fail("{} offers no battle", pt);
    waitForRest();
    fightHere(pt);
}

void Bot::waitForRest() {
    driver_.until(
        "the foes to regroup", [&] { return driver_.canTap("layerBottom/btnGo"); }, MOST_REST);
}

void Bot::goToPlace(const std::string& pt) {
    goToMap();
    const MapPoint& place = knowledge_.data().mapData.at(pt);
    if (place.style == "tavern" && place.id == knowledge_.data().mapData.at(here_).tavern_id) {
        // The tavern of the region is a button away, or a second touch on its point when that is chosen.
        driver_.tap(driver_.canTap("btnTavern") ? "btnTavern" : pt + "/btnPoint");
        driver_.untilScene("scn_tavern");
        here_ = pt;
        return;
    }
    for (const std::string& step : route(here_, pt)) {
        if (step == here_) continue;
        stepTo(step);
        if (driver_.app().scenes.sceneName() != "scn_map") {
            if (step == pt) return;
            goToMap();
        } else {
            here_ = partyPointShown();
        }
        // A fight on the road sent the party back, perhaps off the map: the plan is made again from where it stands.
        if (here_ != step && knowledge_.data().mapData.at(step).style != "portal") return;
    }
    if (driver_.app().scenes.sceneName() == "scn_map") fail("the way to {} ended at {}", pt, here_);
}

void Bot::stepTo(const std::string& pt) {
    const MapPoint& point = knowledge_.data().mapData.at(pt);
    note("step: {} -> {}", here_, pt);
    selectPoint(pt);
    if (point.style == "portal") {
        driver_.tap("layerBottom/btnPortal");
        driver_.untilScene("scn_map");
        driver_.wait(FOCUS_TIME);
        here_ = partyPointShown();
        return;
    }
    if (point.style != "battle") {
        driver_.tap("layerBottom/btnGo");
        driver_.until(
            "the walk's end", [&] { return driver_.app().scenes.sceneName() != "scn_map"; }, WALK_TIME * 4);
        driver_.untilScene(driver_.app().scenes.sceneName());
        here_ = pt;
        return;
    }
    if (!driver_.isShown("layerBottom/btnCleared")) {
        waitForRest();
        return fightHere(pt);
    }
    driver_.tap("layerBottom/btnCleared");
    driver_.wait(WALK_TIME);
    if (driver_.app().scenes.overlayName() == "pop_encounter") {
        // A fight on the road: a point won before, with auto battle on offer.
        fightOnRoad(pt);
    }
}

}  // namespace gm
