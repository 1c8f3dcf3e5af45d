/*
 * Sets up, runs and takes down everything that stands on the field of one battle. The constructor
 * only prepares display parts; init builds the grid and places the units and NPCs, enterFrame does
 * nothing before that, and clear is final. A unit comes from newUnit, which numbers it and lets it
 * enter the battle, and then goes through place, which puts it on its cell, into its row and into
 * the lists. Questions about cells are mostly answered by a Board built on demand from the current
 * units and NPCs. At the end gainAward moves the awards into the purse and the bag.
 */
#include "battle/field/battle_field.h"
#include "base/random.h"

#include "battle/field/field_parts.h"
#include "battle/unit/obj_role.h"
#include "common/text_utils.h"
#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr double THICK_HP = 10000;
/// Among equal speeds the unit made later acts first.
constexpr double SPEED_TIE_BREAK = 0.001;
constexpr double DIMMER_SIDE = 3000;
constexpr std::string_view NPC_LAYOUT = "ui_npc.tui";
constexpr std::string_view NPC_TRIGGER = "btnTrigger";
constexpr std::string_view CURSOR_ANIMATION = "map_cursor";

/// A script as command lines. In map scripts "#" stands for ",", which the data cannot hold.
Names commandLines(std::string_view text) {
    // Line breaks and "<br>" both separate commands, so they are brought to one form before the
    // split: "a#1\r\nb" becomes "a,1<br>b" and then the two lines "a,1" and "b".
    std::string joined = replaceAll(replaceAll(text, "\r", ""), "#", ",");
    joined = replaceAll(joined, "\n", "<br>");
    if (joined.empty()) return {};
    return splitString(joined, "<br>");
}

}  // namespace

BattleField::BattleField(App& app, BattlefieldData data, BattleFieldSink sink, TuiObject* tuiScene)
    : FieldGrid(app, std::move(data)),
      CellMarks(*this, app.mgr_game),
      FieldGears(*this),
      sink_(std::move(sink)),
      parts_(std::make_unique<Parts>()) {
    enemy_weaken = monsterWeakenConst(bfd.level);
    tuiScene_ = tuiScene ? tuiScene->handle<TuiObject>() : nullptr;

    Parts& parts = *parts_;
    parts.dimmer = std::make_shared<Rect>(Size{DIMMER_SIDE, DIMMER_SIDE}, Color{0, 0, 0, 1});
    // Fully transparent, so the field looks undimmed until the alpha is raised.
    parts.dimmer->alpha = 0;
    insert(0, parts.dimmer);
    parts.spotPlane = std::make_shared<Group>();
    // Takes the text plane's own index, which puts it directly before that plane among the
    // children.
    insert(indexOf(*textPlane_), parts.spotPlane);
    parts.cursor = app.asprite.newSprite(app.mgr_game.commonSpriteData);
    parts.cursor->isVisible = false;  // Until something has the focus.
    if (parts.cursor->setAnimation(CURSOR_ANIMATION)) parts.cursor->play();
    cursorPlane_->insert(parts.cursor);

    onTouch = [this](const TouchEvent& touch) {
        onFieldTouch(touch);
        return false;
    };
}

BattleField::~BattleField() = default;

void BattleField::init() {
    // The grid and the units are made once, and a cleared field cannot be brought back.
    if (inited_ || cleared_) return;
    buildGrid();
    // The values are matched to the members of BattleScripts by position, so this order must
    // follow theirs.
    script = {commandLines(bfd.script.before_init_script), commandLines(bfd.script.init),
              commandLines(bfd.script.role_ended),         commandLines(bfd.script.round_ended),
              commandLines(bfd.script.finished),           commandLines(bfd.script.enemy_killed)};
    roles.clear();
    // Enemy numbers start at 1. Placement looks for free cells among those already standing, so
    // the enemies get the first choice, then the squad, then the NPCs.
    for (int number = 1; number <= std::ssize(bfd.enemies); ++number) addStageEnemy(number, false);
    for (RoleData& hero : app_.mgr_game.getSquad()) placePlayer(std::move(hero));
    placeNpcs();
    refreshActionList();
    inited_ = true;
    sortLayer();
}

void BattleField::enterFrame() {
    if (!inited_ || cleared_) return;
    easeCamera();
    pulseSelections();
    if (!isOver_) {
        // A unit's frame may add or remove units, so the loop runs over a copy, and a unit that an
        // earlier one removed in the same pass is skipped.
        for (const UnitPtr& unit : std::vector(roles)) {
            if (!unit->isRemoved()) unit->enterFrame();
        }
    }
    advanceLabels();
    fadeSpotlight();
}

void BattleField::clear() {
    if (cleared_) return;
    // Set before anything is taken apart, so a further call, such as the one from onRemoved,
    // returns at once.
    cleared_ = true;
    Parts& parts = *parts_;
    hideTalk();
    clearGrid();
    parts.dimmer->removeSelf();
    topLayer->removeSelf();
    if (parts.npcs) {
        // The nodes leave the display while the manager still lists them. Afterwards the null
        // manager makes hasNpc, npcCells and npcNodeAt answer that there is none.
        for (const auto& npc : parts.npcs->npcList()) npc->obj->removeSelf();
        parts.npcs->clear();
        parts.npcs.reset();
    }
    cancelAim();
    parts.cursor->stop();
    parts.cursor->removeSelf();
    // Removing a unit may change roles. The copy keeps the iteration valid and the units alive
    // until the loop is done.
    const std::vector<UnitPtr> units = roles;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) (*unit)->removeSelf();
    clearSelection();
    clearMovePath();
    for (const FloatingLabel& label : parts.labels) label.node->removeSelf();
    parts.labels.clear();
}

void BattleField::endBattle() {
    isOver_ = true;
}

bool BattleField::battleEvent(const BattleFieldEvent& event) {
    return sink_ && sink_(event);
}

// Gives the number of children when the node is not among them.
std::size_t BattleField::indexOf(const Node& child) const {
    const auto& children = this->children();
    const auto found = std::ranges::find_if(children, [&](const NodePtr& node) { return node.get() == &child; });
    return static_cast<std::size_t>(found - children.begin());
}

// Joining

UnitPtr BattleField::placePlayer(RoleData hero) {
    // Must come before the unit is made, since the record is moved into it.
    if (app_.cst.THICK_HP_MODE) hero.stats.set("max_hp", THICK_HP);
    // A hero always finds a place: failing a joined one, any free cell that can be walked on.
    std::optional<Cell> cell = getAvailabledPos(bfd.playerPositions);
    if (!cell) cell = board().nearestFreeCell(bfd.playerPositions);
    if (!cell) return nullptr;
    const UnitPtr unit = newUnit(std::move(hero), Side::Player);
    // Counted only once a cell is found, so the heroes on the field are numbered from 1 without
    // gaps.
    unit->idx = ++heroesPlaced_;
    if (app_.cst.AUTO) unit->isAuto = true;
    place(unit, *cell);
    return unit;
}

UnitPtr BattleField::createAlly(std::string_view careerId, Side side, int level, Cell cell, bool manual) {
    std::optional<RoleData> record = app_.mgr_game.getEnemyData(careerId, level);
    if (!record) fail("there is no career \"{}\" to make an ally of", careerId);
    // The cell is sought before the unit is made, so a failed attempt uses up no unit number.
    const std::optional<Cell> free = getAvailabledPos(cell);
    if (!free) return nullptr;
    // Allies are made as the player's, whatever side they then take: they keep the hero's health bar.
    const UnitPtr unit = newUnit(std::move(*record), Side::Player);
    unit->style = side;
    // newUnit gave it a sid with the player's prefix. The number stays the same as long as no
    // other unit was made in between: "p_2" becomes "m_2" for an enemy side.
    unit->sid = sidFor(side);
    unit->isAlly = true;
    unit->isAuto = !manual;
    place(unit, *free);
    return unit;
}

UnitPtr BattleField::createEnemy(std::string_view careerId, std::optional<int> cellX, std::optional<int> cellY,
                                 bool exact) {
    std::optional<RoleData> record = app_.mgr_game.getEnemyData(careerId, bfd.level);
    if (!record) fail("there is no career \"{}\" to make an enemy of", careerId);
    return createEnemy(std::move(*record), cellX, cellY, exact);
}

UnitPtr BattleField::createEnemy(RoleData enemy, std::optional<int> cellX, std::optional<int> cellY, bool exact) {
    Cell wanted;
    // Cells are counted from 1, so a drawn coordinate lies between 1 and the width or height.
    wanted.x = cellX ? *cellX : app_.random.rand(1, bfd.w);
    wanted.y = cellY ? *cellY : app_.random.rand(1, bfd.h);
    // addStageEnemy reads the enemy from this list by its number. With three enemies the new one
    // becomes number 4; if it finds no cell, the entry is taken back so that the list holds no
    // enemy that stayed away.
    bfd.enemies.push_back({std::move(enemy), wanted});
    const UnitPtr unit = addStageEnemy(static_cast<int>(bfd.enemies.size()), exact);
    if (!unit) bfd.enemies.pop_back();
    return unit;
}

// The number counts from 1 and the list from 0. A number outside the list makes at() throw.
UnitPtr BattleField::addStageEnemy(int number, bool exact) {
    const StageEnemy& entry = bfd.enemies.at(number - 1);
    std::optional<Cell> cell = entry.pos;
    if (exact) {
        if (!contains(entry.pos)) fail("an enemy cannot stand on {},{}, outside the field", entry.pos.x, entry.pos.y);
    } else {
        cell = getAvailabledPos(entry.pos);
    }
    // Only the search can come back empty; an exact cell has been checked against the grid and is
    // used even if someone stands there.
    if (!cell) return nullptr;
    const UnitPtr unit = newUnit(entry.roleData, Side::Enemy, enemy_weaken);
    unit->idx = number;
    unit->isAuto = true;
    bfd.path[*cell] = 1;
    place(unit, *cell);
    return unit;
}

UnitPtr BattleField::newUnit(RoleData roleData, Side side, double weakenConst) {
    // Read now because the record is moved into the unit next.
    const bool isAlly = roleData.isAlly;
    auto unit = std::make_shared<BattleUnit>(*this, std::move(roleData), side, weakenConst);
    ++unitsMade_;
    // The counter has already gone up, so the first unit gets 0.001 and the second 0.002, while
    // sidFor subtracts one and starts at 0.
    unit->speed_offset = SPEED_TIE_BREAK * unitsMade_;
    unit->sid = sidFor(side);
    // A hero's record marked as an ally fights along by itself.
    if (isAlly) unit->isAlly = unit->isAuto = true;
    // Its first buffs come now, before it has a cell or a place in the lists, as the unit expects.
    unit->enterBattle();
    return unit;
}

std::string BattleField::sidFor(Side side) const {
    return fmt::format("{}{}", side == Side::Player ? "p_" : "m_", unitsMade_ - 1);
}

// Callers settle the unit's side, sid and auto flag first, so it joins the threat chains and the
// lists with its final values.
void BattleField::place(const UnitPtr& unit, Cell cell) {
    unit->setPos(cell);
    unit->moveTo(cellCentre(cell));
    rowGroup(cell.y).insert(unit);
    linkThreat(*unit);
    admit(unit);
    sortLayer();
}

void BattleField::resetAuto(bool restart) {
    for (const UnitPtr& unit : std::vector(roles)) {
        // A hero whose record is marked as an ally goes on fighting by itself whatever the switch
        // says.
        if (unit->style == Side::Player && !unit->roleData.isAlly) unit->isAuto = app_.cst.AUTO;
    }
    const UnitPtr actor = actingRole();
    if (restart && actor && actor->style == Side::Player) actor->secondaryState.switchState(PS_S_AUTO_START);
}

// Cells

Board BattleField::board() const {
    // The board gets plain pointers to the units and shows who is here now. Use it at once and
    // build a new one after units have joined or left.
    std::vector<const Combatant*> units;
    units.reserve(roles.size());
    for (const UnitPtr& unit : roles) units.push_back(unit.get());
    return Board(bfd, std::move(units), npcCells());
}

std::vector<Cell> BattleField::npcCells() const {
    std::vector<Cell> cells;
    if (!parts_->npcs) return cells;
    for (const auto& npc : parts_->npcs->npcList()) {
        if (npc->pos) cells.push_back(*npc->pos);
    }
    return cells;
}

bool BattleField::hasNpc(Cell cell) const {
    return parts_->npcs && parts_->npcs->getNpcAt(cell);
}

bool BattleField::isBlock(Cell cell, bool ignoreUnits) const {
    if (!bfd.isWalkable(cell)) return true;
    // Ignoring units also ignores NPCs, but ground that cannot be walked on blocks in either case.
    return !ignoreUnits && (getRoleByPos(cell) || hasNpc(cell));
}

void BattleField::createMovePath(Cell start, Cell goal) {
    const std::optional<CellPath> path = createPath(start, goal);
    if (path) {
        showMovePath(*path);
    } else {
        // Without a path the old arrows go too, so none are left pointing to an earlier goal.
        clearMovePath();
    }
}

bool BattleField::isAvailabledPos(Cell cell) const {
    // Debug mode accepts any cell without asking the board.
    return app_.cst.DEBUG_MODE || board().isAvailabledPos(cell);
}

std::optional<Cell> BattleField::getAvailabledPos(Cell wanted) const {
    // The board knows units and NPCs but not gears, so their cells are passed along separately.
    std::vector<Cell> gearCells;
    for (const PlacedGear& gear : gearList) gearCells.push_back(gear.pos);
    return board().getAvailabledPos(wanted, gearCells, app_.random);
}

std::optional<BattleArray> BattleField::getBattleArray() const {
    GameManager& game = app_.mgr_game;
    return findBattleArray(board(), game.battleArrayData,
                           [&](const std::string& book) { return game.getItemAmount(book) > 0; });
}

// NPCs

void BattleField::placeNpcs() {
    // Without stage NPCs no manager is made, which is why its users test it for null.
    if (bfd.npc.empty()) return;
    Parts& parts = *parts_;
    parts.npcs = std::make_unique<NpcManager>(app_, tuiScene_);
    const NpcGround ground{
        .focusTo = [this](Cell cell) { focusTo(cell); },
        .spotlight = [this](Cell cell) { spotlight({cell}); },
        .startParticle = [this](const std::string& type, Cell cell) { startParticle(type, cell); },
        .facingToPlayer = [this](Cell cell) { return getClosestRivalDir(cell, Side::Enemy); },
    };
    for (const StageNpc& entry : bfd.npc) {
        const std::optional<Cell> cell = getAvailabledPos(entry.pos);
        // An NPC without a free cell is left out, and the others are still placed.
        if (!cell) continue;
        const TuiPtr piece = app_.mgr_tui.load(std::string(NPC_LAYOUT), [this](const TuiEvent& event) {
            // The manager is tested at the time of the touch, because clear may have dropped it
            // since the piece was loaded.
            if (event.phase == TuiPhase::Ended && event.id == NPC_TRIGGER && parts_->npcs && event.target) {
                parts_->npcs->triggerAt(*event.target);
            }
            return false;
        });
        piece->id = "npc" + entry.id;
        Npc* npc = parts.npcs->createNPC({.id = entry.id,
                                          .obj = piece,
                                          .speechLayer = textPlane_,
                                          .roleScale = ROLE_SCALE,
                                          .pos = *cell,
                                          .battlefield = ground});
        if (!npc) continue;
        bfd.path[*cell] = 0;
        const Point stand = cellCentre(*cell);
        const Point figure = piece->node("pos").position();
        // Shifts the piece so that its "pos" node, not its origin, stands on the cell. With the
        // centre at 100,200 and the node at 30,50 the piece goes to 70 and 150 + STAGE_ROLE_OFFY.
        piece->moveTo({stand.x - figure.x, stand.y + STAGE_ROLE_OFFY - figure.y});
        rowGroup(cell->y).insert(piece);
        if (entry.dir == "left") npc->role->setDir(Facing::Left);
        if (entry.dir == "right") npc->role->setDir(Facing::Right);
    }
    parts.npcs->refresh();
}

NodePtr BattleField::npcNodeAt(Cell cell) const {
    if (!parts_->npcs) return nullptr;
    const Npc* npc = parts_->npcs->getNpcAt(cell);
    return npc ? npc->obj : nullptr;
}

// Awards

AwardTable BattleField::gainAward() {
    AwardTable granted;
    for (const ItemAmount& award : bfd.award) grant(award.id, award.amount, granted);
    // Works on a copy, so the loop stays valid should granting change awardItems. Neither source
    // is emptied, so this belongs at one point of the battle's end.
    const AwardTable drops = awardItems;
    for (const Amounts::Entry& drop : drops) grant(ItemKey(drop.name), static_cast<int>(drop.amount), granted);
    return granted;
}

void BattleField::grant(const ItemKey& key, int amount, AwardTable& granted) {
    // Also drops amounts that the cast to int cut down to 0, such as 0.5.
    if (amount <= 0 || key.empty()) return;
    GameManager& game = app_.mgr_game;
    if (key.text() == COIN_ITEM) {
        game.addCoin(amount, true);
        return granted.add(COIN_ITEM, amount);
    }
    int entered = 0;
    if (game.getItemData(key)->can_folder) {
        // The bag may take only part of a stack, so the gain is measured: 10 before and 12 after
        // an award of 5 counts as 2.
        const int before = game.getItemAmount(key);
        game.addToInventory(key, amount, true);
        entered = std::max(0, game.getItemAmount(key) - before);
    } else {
        // The bag takes one unit of what does not stack at a time, and may refuse any of them.
        while (entered < amount && game.addToInventory(key, 1, true)) ++entered;
    }
    if (entered > 0) granted.add(key.text(), entered);
}

}  // namespace gm
