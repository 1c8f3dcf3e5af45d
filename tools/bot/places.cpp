// The bot in a tavern or at a stage point: the people with quests, the heroes' list, the recruits and the gear.
#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "bot/bot.h"
#include "common/mgr_lang.h"
#include "common/ui/asprite.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "platform/display/node.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// The quest marks over a person's head, by the picture they show.
constexpr std::string_view MARK_OFFER = "icon_quest", MARK_TAKE_BACK = "icon_quest_f";
/// Lines of talk that one conversation runs to at most.
constexpr int MOST_TALK_STEPS = 80;
constexpr double TALK_STEP = 400;
/// Steps without a line that end a conversation.
constexpr int QUIET_STEPS = 3;
constexpr double SETTLE_TIME = 1200;
constexpr int MOST_BOXES = 5;
constexpr int MOST_BOOKS = 60;

int levelOf(std::string_view label) {
    const std::size_t digit = label.find_first_of("0123456789");
    return digit == std::string_view::npos ? 0 : std::stoi(std::string(label.substr(digit)));
}

/// "1,250": the digits alone, whatever the language groups them with.
int wholeNumber(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace

void Bot::visitPlace() {
    driver_.wait(SETTLE_TIME);
    const int coins = coinsShown();
    dismissBoxes();
    closeAwards();
    for (int round = 0; round < static_cast<int>(knowledge_.data().npcData.size()); ++round) {
        bool talked = false;
        for (const NpcRecord& npc : knowledge_.data().npcData) {
            if (!driver_.isShown(npc.id + "/btnTrigger")) continue;
            const std::string mark = markOf(npc.id);
            if (isTalking(npc.id) || mark == MARK_OFFER || mark == MARK_TAKE_BACK) {
                talkTo(npc.id);
                dismissBoxes();
                talked = true;
            }
        }
        if (!talked) break;
    }
    driver_.wait(SETTLE_TIME);
    tally_.coinsFromQuests += std::max(0, coinsShown() - coins);
    if (driver_.app().scenes.sceneName() == "scn_tavern") {
        hireHeroes();
        tendSquad();
        buyGear("pedlar");
        readBooks();
        tendSquad();
    }
}

void Bot::talkTo(const std::string& npc) {
    note("talk to {}", npc);
    const std::string trigger = npc + "/btnTrigger";
    if (!isTalking(npc)) {
        if (!driver_.canTap(trigger)) return;
        driver_.tap(trigger);
    }
    int quiet = 0;
    for (int step = 0; step < MOST_TALK_STEPS && quiet < QUIET_STEPS; ++step) {
        driver_.wait(TALK_STEP);
        const std::string overlay = driver_.app().scenes.overlayName();
        if (overlay == "pop_award") {
            closeAwards();
        } else if (!overlay.empty()) {
            driver_.tap("btnClose");
            driver_.untilOverlay("");
        } else if (isTalking(npc) && driver_.canTap(trigger)) {
            driver_.tap(trigger);
            quiet = 0;
            continue;
        }
        ++quiet;
    }
}

bool Bot::isTalking(const std::string& npc) {
    const std::vector<NodePtr> found = driver_.findAll(npc);
    return !found.empty() && textOf(found.front()).has_value();
}

std::string Bot::markOf(const std::string& npc) {
    const std::vector<NodePtr> found = driver_.findAll(npc);
    const auto* holder = found.empty() ? nullptr : dynamic_cast<const Group*>(found.front().get());
    if (!holder) return "";
    for (const NodePtr& child : holder->children()) {
        const auto* mark = dynamic_cast<const AnimatedSprite*>(child.get());
        if (mark && mark->isVisible) return mark->currentAniName();
    }
    return "";
}

/// A question that the game asks by the way, such as a rating, is declined; a notice is taken.
void Bot::dismissBoxes() {
    for (int box = 0; box < MOST_BOXES && driver_.isShown("lblMsg"); ++box) {
        driver_.tap(driver_.canTap("btnCancel") ? "btnCancel" : "btnOk");
        driver_.wait(TALK_STEP);
    }
}

void Bot::closeAwards() {
    while (driver_.app().scenes.overlayName() == "pop_award") {
        driver_.tap("btnOK");
        driver_.untilOverlay("");
        driver_.wait(TALK_STEP);
    }
}

int Bot::coinsShown() {
    const std::vector<NodePtr> labels = driver_.findAll("layerHud/lblCoin");
    return labels.empty() ? 0 : wholeNumber(textOf(labels.front()).value_or(""));
}

// The heroes

/// The squad's level is the average of the levels that the labels show, rounded down.
void Bot::readLevels(const std::string& labels) {
    int sum = 0, heroes = 0;
    for (const NodePtr& label : driver_.findAll(labels)) {
        const int level = levelOf(textOf(label).value_or(""));
        if (level <= 0) continue;
        sum += level;
        ++heroes;
    }
    if (heroes == 0) return;
    level_ = sum / heroes;
    squadSize_ = heroes;
}

void Bot::hireHeroes() {
    driver_.tap("btnTeam");
    driver_.untilScene("scn_team");
    driver_.wait(SETTLE_TIME);
    for (std::size_t hired = driver_.findAll("layerList/lblCareer").size();
         hired < static_cast<std::size_t>(SQUAD_SIZE) && hireCheapest(); ++hired) {
    }
    driver_.tap("btnClose");
    driver_.untilScene("scn_tavern");
}

/// A squad holds one hero of each career. Of the careers still open, the first that the purse allows is hired, in the
/// order of the careers' prices: each death of a hero raises the price of bringing that hero back, so the cheapest
/// candidate of the career is taken. False when the purse allows none.
bool Bot::hireCheapest() {
    const GameManager& game = driver_.app().mgr_game;
    std::vector<const CareerRecord*> careers;
    for (const CareerRecord& career : game.careerData) {
        if (career.id.starts_with("c_")) careers.push_back(&career);
    }
    std::ranges::stable_sort(careers, {}, [](const CareerRecord* career) { return career->price; });
    for (const CareerRecord* career : careers) {
        driver_.tap("btnRecruit");
        driver_.untilOverlay("pop_recruit");
        driver_.wait(SETTLE_TIME);
        const std::string button = "layer_" + career->id + "/btnCareer";
        const bool isOpen = driver_.canTap(button);
        if (isOpen) {
            driver_.tap(button);
            driver_.wait(SETTLE_TIME);
            if (hireCandidate(career->id)) return true;
        }
        if (driver_.app().scenes.overlayName() == "pop_recruit") {
            driver_.tap("btnClose");
            driver_.untilOverlay("");
        }
    }
    return false;
}

/// A fallen hero of the career comes back with the gear that they fell in, so one is brought back while the purse
/// keeps its reserve after it; else the cheapest of the candidates shown, when the purse allows it. The overlay closes
/// once one is hired.
bool Bot::hireCandidate(const std::string& career) {
    constexpr int CANDIDATES = 3;
    std::optional<int> cheapest, fallen;
    int cheapestPrice = 0, fallenPrice = 0;
    for (int tile = 1; tile <= CANDIDATES; ++tile) {
        const std::string prefix = fmt::format("layerHero{}/", tile);
        if (!driver_.canTap(prefix + "btnSelect")) continue;
        const int price = driver_.isShown(prefix + "lblFree") ? 0 : wholeNumber(driver_.text(prefix + "lblPrice"));
        if (!cheapest || price < cheapestPrice) cheapest = tile, cheapestPrice = price;
        if (driver_.isShown(prefix + "lblBeat") && (!fallen || price < fallenPrice)) fallen = tile, fallenPrice = price;
    }
    const int coins = coinsShown();
    if (fallen && coins - fallenPrice >= reserve()) cheapest = fallen, cheapestPrice = fallenPrice;
    if (!cheapest || cheapestPrice > coins) {
        note("{} not hired: {} coins", career, coins);
        return false;
    }
    driver_.tap(fmt::format("layerHero{}/btnSelect", *cheapest));
    driver_.wait(SETTLE_TIME);
    if (driver_.app().scenes.overlayName() == "pop_recruit") {
        note("{} not hired for {} with {} coins", career, cheapestPrice, coins);
        dismissBoxes();
        return false;
    }
    note("hire {}{} for {}", career, cheapest == fallen ? " (fallen)" : "", cheapestPrice);
    ++tally_.heroesHired;
    tally_.coinsSpent += std::max(0, coins - coinsShown());
    driver_.untilOverlay("");
    return true;
}

void Bot::tendSquad() {
    driver_.tap("btnTeam");
    driver_.untilScene("scn_team");
    driver_.wait(SETTLE_TIME);
    spendPoints();
    wearBest();
    readLevels("layerList/lblLevel");
    tendedLevel_ = level_;
    readRoster();
    driver_.tap("btnClose");
    driver_.untilScene("scn_tavern");
}

/// Every book in the bag goes to the heroes, the lowest levels first.
void Bot::readBooks() {
    const GameManager& game = driver_.app().mgr_game;
    std::vector<std::string> books;
    for (const ItemRecord& item : game.itemsData) {
        if (item.style == "book") books.push_back(game.getItemName(ItemKey(item.id)));
    }
    if (roster_.empty()) return;
    driver_.tap("btnBag");
    driver_.untilOverlay("pop_bag");
    driver_.wait(SETTLE_TIME);
    std::vector<int> levels;
    for (const Hero& hero : roster_) levels.push_back(hero.level);
    for (int unit = 0; unit < MOST_BOOKS; ++unit) {
        // "Drill Book x4": one unit of the first row of books in the list as it stands.
        std::optional<Point> use;
        for (const NodePtr& row : driver_.findAll("layerList/lblText")) {
            const std::string text = textOf(row).value_or("");
            const std::size_t times = text.rfind(" x");
            if (std::ranges::count(books, times == std::string::npos ? text : text.substr(0, times)) == 0) continue;
            const Box bounds = row->contentBounds();
            for (const NodePtr& button : driver_.findAll("layerList/btnUse")) {
                const Box place = button->contentBounds();
                if (std::abs(place.centre().y - bounds.centre().y) < place.height) use = place.centre();
            }
            if (use) break;
        }
        if (!use) break;
        driver_.tap(*use);
        // The heroes' panel may hold fewer than the list read last.
        driver_.until("the heroes", [&] { return driver_.isShown("layerHero/btnCancelUse"); });
        std::size_t shown = 0;
        while (shown < levels.size() && driver_.isShown(fmt::format("layerHero{}/btnSelect", shown + 1))) ++shown;
        if (shown == 0) break;
        const auto lowest = std::ranges::min_element(levels.begin(), levels.begin() + static_cast<long>(shown));
        const int slot = static_cast<int>(lowest - levels.begin()) + 1;
        driver_.tap(fmt::format("layerHero{}/btnSelect", slot));
        driver_.until("the heroes to go", [&] { return !driver_.isShown("layerHero/btnCancelUse"); });
        ++*lowest;
    }
    driver_.tap("btnClose");
    driver_.untilOverlay("");
}

void Bot::readRoster() {
    const App& app = driver_.app();
    const std::vector<NodePtr> names = driver_.findAll("layerList/lblName");
    const std::vector<NodePtr> careers = driver_.findAll("layerList/lblCareer");
    const std::vector<NodePtr> levels = driver_.findAll("layerList/lblLevel");
    const std::vector<Hero> before = std::move(roster_);
    roster_.clear();
    for (std::size_t i = 0; i < std::min({names.size(), careers.size(), levels.size()}); ++i) {
        Hero hero{.name = textOf(names[i]).value_or(""), .level = levelOf(textOf(levels[i]).value_or(""))};
        const std::string career = textOf(careers[i]).value_or("");
        for (const CareerRecord& record : app.mgr_game.careerData) {
            if (app.mgr_lang.getString("career." + record.id) == career) hero.career = record.id;
        }
        roster_.push_back(hero);
    }
    for (const Hero& hero : before) {
        const bool isThere = std::ranges::any_of(roster_, [&](const Hero& now) { return now.name == hero.name; });
        tally_.heroesLost += isThere ? 0 : 1;
    }
}

/// A skill whenever one is offered, else the first stat on offer.
void Bot::spendPoints() {
    constexpr int SKILL_SECTION = 4;
    for (int spent = 0; driver_.isShown("btnUpgrade") && spent < 200; ++spent) {
        driver_.tap("btnUpgrade");
        driver_.untilOverlay("pop_upgrade");
        driver_.wait(SETTLE_TIME);
        const std::string skill = "layerSection" + std::to_string(SKILL_SECTION) + "/btnSelected";
        const bool isSkill = driver_.canTap(skill);
        note("upgrade: {}", isSkill ? "skill" : "stat");
        driver_.tap(isSkill ? skill : "layerSection1/btnSelected");
        driver_.tap("btnConfirm");
        driver_.untilOverlay("");
        driver_.wait(SETTLE_TIME);
    }
}

/// Every piece in the bag that the equipment list marks as better is put on.
void Bot::wearBest() {
    const std::size_t heroes = driver_.findAll("layerList/btnEquipment").size();
    for (std::size_t hero = 1; hero <= heroes; ++hero) {
        driver_.tap(fmt::format("layerList/btnEquipment:{}", hero));
        driver_.untilOverlay("pop_role_equipment");
        driver_.wait(SETTLE_TIME);
        for (const char* tile : {"layerEquipHat", "layerEquipBody", "layerEquipHand", "layerEquipOffhand",
                                 "layerEquipShoes", "layerEquipAccessory"}) {
            const std::string slot = std::string(tile) + "/btnEquipment";
            if (!driver_.canTap(slot)) continue;
            driver_.tap(slot);
            driver_.wait(SETTLE_TIME);
            const std::vector<NodePtr> better = driver_.findAll("asUpgrade");
            if (better.empty()) continue;
            // The row's button stands beside its mark.
            const Box mark = better.front()->contentBounds();
            for (const NodePtr& button : driver_.findAll("btnEquip")) {
                const Box bounds = button->contentBounds();
                if (std::abs(bounds.centre().y - mark.centre().y) < bounds.height) {
                    note("wear on hero {}: {}", hero, tile);
                    driver_.tap(bounds.centre());
                    driver_.wait(SETTLE_TIME);
                    break;
                }
            }
        }
        driver_.tap("btnClose");
        driver_.untilOverlay("");
    }
}

}  // namespace gm
