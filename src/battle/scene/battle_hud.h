// The pieces of the battle HUD that own state: the log, the turn-order bar, the info panel and the action buttons.
#pragma once

#include <deque>

#include "battle/rules/combatant.h"
#include "common/ui/nine_slice.h"
#include "common/ui/tui_object.h"
#include "game/ui/spr_role.h"

namespace gm {

class BattleField;
struct App;

/// The battle log: a dark strip whose newest line sits at the bottom; it keeps the last 18 lines.
class BattleLog {
public:
    static constexpr int MAX_LINES = 18;
    static constexpr double HEIGHT = 240;

    BattleLog(App& app, TuiObject& holder);

    void add(const std::string& text, std::optional<Color> color);
    void setVisible(bool isVisible) { panel_->isVisible = isVisible; }
    bool isVisible() const { return panel_->isVisible; }
    const std::deque<NodePtr>& lines() const { return lines_; }

private:
    void stack();

    App& app_;
    std::shared_ptr<Container> panel_;
    std::deque<NodePtr> lines_;
};

/// Portraits of every unit in turn order: those who have acted left of the acting one in grey, the others right.
class TurnOrderBar {
public:
    static constexpr double SPACING = 32;

    TurnOrderBar(App& app, TuiObject& holder) : app_(app), holder_(holder.handle<TuiObject>()) {}
    ~TurnOrderBar() { clear(); }

    void refresh(const BattleField& field);
    void clear();
    /// The unit's corpse has left the field.
    void remove(const UnitPtr& unit);

private:
    struct Portrait {
        UnitPtr unit;
        RoleSpritePtr sprite;
        NodePtr destroyed;
    };

    void build(const BattleField& field);
    Portrait* find(const UnitPtr& unit);
    void place(Portrait& portrait, double x, double scale, bool isGrey, double alpha, bool showsDeath);

    App& app_;
    TuiPtr holder_;
    std::vector<Portrait> portraits_;
    bool isBuilt_ = false;
};

/// The unit in focus: portrait, name, career and level, health, damage, move and action points.
class InfoPanel {
public:
    InfoPanel(App& app, TuiObject& layout);
    ~InfoPanel() { clearPortrait(); }

    void show(const UnitPtr& unit);
    void hide();
    UnitPtr currentRole() const { return currentRole_; }
    void clearPortrait();

private:
    TuiObject& placeGroup(std::string_view groupId, double x);

    App& app_;
    TuiPtr layout_;
    UnitPtr currentRole_;
    RoleSpritePtr portraitSprite_;
};

/// The skill, bag and end buttons of the unit whose turn it is, laid out in `layerBottom`.
class ActionButtons {
public:
    static constexpr int MAX_SKILLS = 8;  ///< The rest stay in the unit's list; the bag and end buttons always show.
    static constexpr std::string_view BAG = "bag";
    static constexpr std::string_view END = "end";

    /// The bar is the panel behind the buttons, which grows while their names reach above it.
    ActionButtons(App& app, TuiObject& holder, TuiPanel& bar, TuiListener listener)
        : app_(app),
          holder_(holder.handle<TuiObject>()),
          bar_(bar.handle<TuiPanel>()),
          barHeight_(bar.boxHeight),
          listener_(std::move(listener)) {}
    ~ActionButtons() { removeAll(); }

    /// Replaces whatever buttons there were. True when the bar grew, and may now cover more of the field.
    bool reveal(const std::vector<SkillEntry>& skills, bool allowItemUse);
    void removeAll();
    /// The action of a pressed btnAction; nothing for another node.
    std::optional<std::string> keyOf(const TuiObject& button) const;
    int count() const { return static_cast<int>(buttons_.size()); }
    /// By position, from 1.
    TuiObject& button(int position) const { return *buttons_.at(position - 1).root; }

private:
    struct Button {
        TuiPtr root;
        TuiPtr action;
        std::string key;
    };

    Button& add(std::string key, Point at);
    void showSkill(Button& button, const SkillEntry& skill);
    void showFixed(Button& button, const std::string& icon, bool isEnabled);
    /// Hangs each name below its button or above it, and moves names aside where neighbours would still meet.
    void placeNames(const std::vector<Point>& positions);
    /// Sets the bar's height to hold the names, and no lower than the layout's. True when it grew.
    bool fitBar();

    App& app_;
    TuiPtr holder_;
    std::shared_ptr<TuiPanel> bar_;
    double barHeight_;
    TuiListener listener_;
    std::vector<Button> buttons_;
};

}  // namespace gm
