/*
 * Works out a hero's new equipment on a copy, then commits it. putOn and takeOff touch neither the
 * bag nor the save: they return a Dressing that holds the worn set after the change and the keys
 * that came off. equipItem and unequipItem read the saved hero, build that Dressing and hand it to
 * apply, which settles the bag first and the role second.
 */
#include "game/overlays/dressing.h"

#include "game/mgr_game.h"
#include "game/overlays/role_sheet.h"

namespace gm {
namespace {

constexpr std::string_view HAND = "hand";
constexpr std::string_view OFFHAND = "offhand";

bool isTwoHanded(const ItemKey& key, ItemCatalog& items) {
    return !key.empty() && items.getItemData(key)->twohand;
}

// An empty slot adds nothing, so `returning` holds real keys alone.
void sendBack(Dressing& dressing, std::string_view slot) {
    const ItemKey worn = dressing.equipment[slot];
    if (worn.empty()) return;
    dressing.returning.push_back(worn);
    dressing.equipment.set(slot, {});
}

bool apply(GameManager& game, int sid, const ItemKey& leaving, const Dressing& dressing) {
    // The exchange can refuse, so it comes before the edit; the other order could leave a hero
    // changed while the bag is not.
    if (!game.exchange(leaving, dressing.returning)) return false;
    game.editRole(sid, [&](RoleData& hero) { hero.equipment = dressing.equipment; });
    return true;
}

}  // namespace

Dressing putOn(const RoleData& hero, std::string_view slot, const ItemKey& key, ItemCatalog& items) {
    Dressing dressing{hero.equipment, {}};
    sendBack(dressing, slot);
    dressing.equipment.set(slot, key);
    if (hero.ignore_two_hand_equipment) return dressing;
    // With a sword in hand and a shield in the off hand, a two-handed axe returns the sword, then
    // the shield.
    if (slot == HAND && isTwoHanded(key, items)) sendBack(dressing, OFFHAND);
    if (slot == OFFHAND && isTwoHanded(dressing.equipment[HAND], items)) sendBack(dressing, HAND);
    return dressing;
}

Dressing takeOff(const RoleData& hero, std::string_view slot) {
    Dressing dressing{hero.equipment, {}};
    sendBack(dressing, slot);
    return dressing;
}

bool equipItem(GameManager& game, int sid, std::string_view slot, const ItemKey& key) {
    const std::optional<RoleData> hero = game.getSavedRole(sid);
    if (!hero || key.empty()) return false;
    return apply(game, sid, key, putOn(*hero, slot, key, game));
}

bool unequipItem(GameManager& game, int sid, std::string_view slot) {
    const std::optional<RoleData> hero = game.getSavedRole(sid);
    if (!hero || hero->equipment[slot].empty()) return false;
    return apply(game, sid, {}, takeOff(*hero, slot));
}

bool fitsSlot(const ItemRecord& item, std::string_view slot, const Names& allowedGenres) {
    return item.isEquipment() && item.style == slot && contains(allowedGenres, item.genre);
}

const Names& allowedGenres(const GameManager& game, const RoleData& hero) {
    // The result refers into the career record or into `hero` itself, so it must not outlive
    // either.
    const CareerRecord* career = findCareer(game, hero);
    return career ? career->available_genre : hero.available_genre;
}

}  // namespace gm
