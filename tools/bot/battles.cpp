// The bot in battle: auto battle where the game offers it, else the planner's choice for each hero, made by touch.
#include <algorithm>

#include "base/error.h"
#include "battle/field/battle_field.h"
#include "battle/rules/planner.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "bot/bot.h"
#include "common/mgr_lang.h"
#include "drive/battle_setup.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// A battle that has not ended after this much game time is taken for stuck.
constexpr double MOST_BATTLE_TIME = 3'600'000;
constexpr double ACTION_PATIENCE = 15'000;
constexpr double RESULT_TIME = 2'500;

int numberIn(std::string_view text) {
    const std::size_t digit = text.find_first_of("0123456789");
    return digit == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(digit)));
}

}  // namespace

void Bot::fightHere(const std::string& pt) {
    BattleRecord record{.pt = pt,
                        .fieldLevel = numberIn(driver_.text("layerBottom/lblLevel")),
                        .squadLevel = level_,
                        .isBoss = knowledge_.isBoss(pt),
                        .attempt = ++tries_[pt]};
    const int coins = coinsShown();
    driver_.tap("layerBottom/btnGo");
    driver_.untilScene("scn_battle");
    record.isAuto = playBattle();
    record.rounds = lastRounds_;
    record.isWon = lastWon_;
    tally_.battles.push_back(record);
    note("battle at {} (level {}, squad {} x{}): {} in {} rounds{}", pt, record.fieldLevel, record.squadLevel,
         squadSize_, record.isWon ? "won" : "lost", record.rounds, record.isAuto ? ", auto" : "");
    tally_.coinsFromBattles += std::max(0, coinsShown() - coins);
}

/// Plays the battle that shows to its result and closes it. Returns whether it went on auto battle.
bool Bot::playBattle() {
    bool isAuto = false;
    const double start = driver_.clock().epochSeconds();
    SceneManager& scenes = driver_.app().scenes;
    while (scenes.overlayName() != "pop_battle_end") {
        if ((driver_.clock().epochSeconds() - start) * 1000 > MOST_BATTLE_TIME)
            fail("the battle at {} never ends", here_);
        BattleScene* scene = battleScene(driver_);
        if (!scene) fail("the battle went away without a result");
        if (driver_.canTap("btnOk")) {
            // The game offers auto battle on a field won before.
            driver_.tap("btnOk");
            isAuto = true;
            continue;
        }
        const UnitPtr actor = scene->actingRole();
        const bool waits = actor && actor->style == Side::Player && !actor->isAuto &&
                           actor->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT}) &&
                           driver_.isShown("layerBottom/btnAction");
        if (waits) {
            lastRounds_ = roundShown();
            playTurnByTouch();
            continue;
        }
        if (driver_.isShown("lblRound")) lastRounds_ = roundShown();
        driver_.step();
    }
    driver_.untilOverlay("pop_battle_end");
    lastWon_ = driver_.isShown("lblSpoils");
    driver_.wait(RESULT_TIME);
    squadSize_ = 0;
    readLevels("lblLevel");
    driver_.tap("btnClose");
    driver_.until("the scene after the battle",
                  [&] { return scenes.sceneName() != "scn_battle" && !scenes.isChanging(); });
    return isAuto;
}

void Bot::playTurnByTouch() {
    BattleScene& scene = *battleScene(driver_);
    BattleField& field = scene.field();
    const UnitPtr hero = scene.actingRole();
    const GameData& data = driver_.app().mgr_game;
    std::optional<Plan> plan = getAPlan(*hero, field.board(), data);
    const auto isChoosing = [&] {
        return !field.isOver() && scene.actingRole() == hero &&
               hero->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT, PS_S_ACTION_CHOOSE_TARGET});
    };
    if (plan && plan->moveTo && *plan->moveTo != hero->pos && !hero->isMoved) {
        const Cell goal = *plan->moveTo;
        tapCell(goal);
        tapCell(goal);
        driver_.until(
            "the walk", [&] { return !isChoosing() || hero->secondaryState.inState(PS_S_ACTION_SELECT); },
            ACTION_PATIENCE);
        if (!isChoosing()) return;
        if (hero->pos != goal) plan = getAPlan(*hero, field.board(), data);
    }
    if (plan && !plan->skill.empty() && tapSkill(plan->skill)) {
        if (hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) tapCell(plan->targetPos);
        driver_.until(
            "the cast", [&] { return !hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET); }, ACTION_PATIENCE);
        if (!hero->secondaryState.inState({PS_S_SELECTED, PS_S_ACTION_SELECT})) {
            driver_.until(
                "the turn's end", [&] { return !isChoosing(); }, ACTION_PATIENCE);
            return;
        }
    }
    if (hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) driver_.tap("btnCancelSkill");
    // Nothing worth doing: the turn ends on the last button.
    const std::vector<NodePtr> buttons = driver_.findAll("layerBottom/btnAction");
    if (buttons.empty()) return;
    driver_.tap(buttons.back()->contentBounds().centre());
    driver_.until(
        "the turn's end", [&] { return !isChoosing(); }, ACTION_PATIENCE);
}

void Bot::tapCell(Cell cell) {
    driver_.tap(cellOnScreen(driver_, cell));
}

/// The button whose name is the skill's; false when it is cooling down or missing.
bool Bot::tapSkill(const std::string& skillId) {
    const std::string name = driver_.app().mgr_lang.getString("skill." + skillId + ".name");
    for (const NodePtr& button : driver_.findAll("layerBottom/btnAction")) {
        Group* holder = button->parent();
        if (!holder || !gm::isEnabled(button)) continue;
        const std::vector<NodePtr> labels = findNodes({holder->shared_from_this()}, "lblName");
        if (labels.empty() || textOf(labels.front()) != name) continue;
        driver_.tap(button->contentBounds().centre());
        return true;
    }
    return false;
}

int Bot::roundShown() {
    const std::vector<NodePtr> labels = driver_.findAll("lblRound");
    return labels.empty() ? 0 : numberIn(textOf(labels.front()).value_or(""));
}

}  // namespace gm
