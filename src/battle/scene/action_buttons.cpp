// The action buttons of the unit whose turn it is.
#include "battle/scene/battle_hud.h"

#include <algorithm>

#include "common/mgr_lang.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr const char* BUTTON_LAYOUT = "ui_action_button.tui";
constexpr Color NAME_COLOR{1, 1, 1, 1};
constexpr Color UNAVAILABLE_COLOR{1, 0, 0, 1};
constexpr Point ATTRIBUTE_MARK{20, -20};
/// Between the highest name and the top of the bar.
constexpr double BAR_ROOM = 10;
/// The least room between two names of a row.
constexpr double NAME_GAP = 8;
/// In a single row, neighbours' names that would be closer than `NAME_GAP` by more than this take turns below and
/// above; the rest are moved aside.
constexpr double MOST_NUDGE = 6;

/// A button's name as it is being placed: its middle on the row, and whether it stands above the button.
struct NamePlace {
    double centre = 0, width = 0;
    bool isAbove = false;
};

/// Moves the names of one side of a row apart, left to right, until each pair has `NAME_GAP` between them; each moves
/// as little as it can (the least sum of squared shifts, by pooling adjacent violators).
void spreadApart(std::vector<NamePlace*>& names) {
    // With `least` the least distance from the first name's middle, the middles less it must never fall.
    struct Pool {
        double sum = 0;
        int count = 0;
        double mean() const { return sum / count; }
    };
    std::vector<double> least(names.size(), 0);
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) least[i] = least[i - 1] + (names[i - 1]->width + names[i]->width) / 2 + NAME_GAP;
        pools.push_back({names[i]->centre - least[i], 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    std::size_t i = 0;
    for (const Pool& pool : pools) {
        for (int member = 0; member < pool.count; ++member, ++i) names[i]->centre = pool.mean() + least[i];
    }
}

}  // namespace

bool ActionButtons::reveal(const std::vector<SkillEntry>& skills, bool allowItemUse) {
    removeAll();
    const std::size_t shown = std::min<std::size_t>(skills.size(), MAX_SKILLS);
    const std::vector<Point> positions = skillButtonPositions(static_cast<int>(shown) + 2);
    for (std::size_t i = 0; i < shown; ++i) showSkill(add(skills[i].id, positions[i]), skills[i]);
    showFixed(add(std::string(BAG), positions[shown]), "icon_skill_bag", allowItemUse);
    showFixed(add(std::string(END), positions[shown + 1]), "icon_skill_end", true);
    placeNames(positions);
    return fitBar();
}

void ActionButtons::removeAll() {
    // The last first; a handler may be running on one of them, which is then left inert.
    const std::vector<Button> buttons = std::move(buttons_);
    buttons_.clear();
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) button->root->removeSelf();
    fitBar();
}

bool ActionButtons::fitBar() {
    double top = bar_->contentBounds().bottom() - barHeight_;
    for (const Button& button : buttons_) {
        top = std::min(top, button.root->label("lblName").contentBounds().y - BAR_ROOM);
    }
    const double height = bar_->contentBounds().bottom() - top;
    if (height == bar_->boxHeight) return false;
    const bool grows = height > bar_->boxHeight;
    bar_->setBoxSize(bar_->boxWidth, height);
    return grows;
}

std::optional<std::string> ActionButtons::keyOf(const TuiObject& button) const {
    const auto found =
        std::ranges::find_if(buttons_, [&](const Button& entry) { return entry.action.get() == &button; });
    if (found == buttons_.end()) return std::nullopt;
    return found->key;
}

ActionButtons::Button& ActionButtons::add(std::string key, Point at) {
    const TuiPtr root = app_.mgr_tui.load(BUTTON_LAYOUT, listener_);
    root->moveTo(at);
    holder_->insert(root);
    return buttons_.emplace_back(Button{root, root->tui_all("btnAction"), std::move(key)});
}

void ActionButtons::showSkill(Button& button, const SkillEntry& skill) {
    TuiObject& root = *button.root;
    const bool isCooling = skill.cd > 0;
    root.node("layerCD").isVisible = isCooling;
    if (isCooling) root.label("lblCD").setText(std::to_string(skill.cd));
    button.action->isVisible = !isCooling;

    TuiLabel& name = root.label("lblName");
    name.setText(app_.mgr_lang.getString("skill." + skill.id + ".name"));
    name.setColor(skill.availabled ? NAME_COLOR : UNAVAILABLE_COLOR);
    root.node("iconDisabled").isVisible = !skill.availabled;
    root.button("btnAction").setEnabled(skill.availabled);

    const SkillRecord* record = app_.mgr_game.skillData.find(skill.id);
    if (!record) return;
    ItemSpritePtr icon = app_.mgr_game.newSheetSprite(record->icon);
    if (!icon) return;
    root.node("layerIcon").insert(icon);
    if (record->attribute.empty()) return;
    if (ItemSpritePtr mark = app_.mgr_game.newSheetSprite("icon_skillattribute_" + record->attribute)) {
        mark->moveTo({icon->x + ATTRIBUTE_MARK.x, icon->y + ATTRIBUTE_MARK.y});
        root.node("layerIcon").insert(mark);
    }
}

void ActionButtons::placeNames(const std::vector<Point>& positions) {
    const double lowRow = std::ranges::max(positions, {}, &Point::y).y;
    const bool isTwoRows = std::ranges::any_of(positions, [&](Point at) { return at.y < lowRow; });
    std::vector<NamePlace> places;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        NamePlace place{positions[i].x, buttons_[i].root->label("lblName").getTextWidth()};
        if (isTwoRows) {
            // The rows stand closer than a name of two lines hangs, so both rows' names stand outside them.
            place.isAbove = positions[i].y < lowRow;
        } else if (i > 0 && !places.back().isAbove) {
            const double room = place.centre - places.back().centre;
            place.isAbove = (place.width + places.back().width) / 2 + NAME_GAP - room > MOST_NUDGE;
        }
        places.push_back(place);
    }
    std::vector<double> rows = {lowRow};
    if (isTwoRows) rows.push_back(std::ranges::min(positions, {}, &Point::y).y);
    for (const double row : rows) {
        for (const bool isAbove : {false, true}) {
            std::vector<NamePlace*> side;
            for (std::size_t i = 0; i < places.size(); ++i) {
                if (positions[i].y == row && places[i].isAbove == isAbove) side.push_back(&places[i]);
            }
            spreadApart(side);
        }
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        TuiLabel& name = buttons_[i].root->label("lblName");
        const double top = places[i].isAbove ? -name.y - name.height() : name.y;
        name.moveTo({name.x + places[i].centre - positions[i].x, top});
    }
}

void ActionButtons::showFixed(Button& button, const std::string& icon, bool isEnabled) {
    TuiObject& root = *button.root;
    root.node("layerCD").isVisible = false;
    root.label("lblName").setText(app_.mgr_lang.getString("skill." + button.key + ".name"));
    root.label("lblName").setColor(NAME_COLOR);
    root.node("iconDisabled").isVisible = !isEnabled;
    root.button("btnAction").setEnabled(isEnabled);
    if (ItemSpritePtr picture = app_.mgr_game.newSheetSprite(icon)) root.node("layerIcon").insert(picture);
}

}  // namespace gm
