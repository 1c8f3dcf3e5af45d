#include "game/mgr_game.h"

#include "base/clock.h"
#include "common/cfg.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "common/services.h"
#include "common/transfers.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/ui_label.h"

namespace gm {
namespace {

/// The settings store's count of its own writes, which the cloud sync compares. A new game must not reset it, or an
/// older cloud copy would look newer than the new game.
constexpr std::string_view SAVE_GENERATION = "sync_ver";

constexpr std::string_view NICKNAME = "android_gc_name";

constexpr std::int64_t CACHE_LIFETIME = 86400;  ///< Seconds.

/// The marks that tell how many effects an item carries.
constexpr int MAX_EFFECT_MARKS = 3;

GameData::Reader readerOf(Services& services) {
    return [&resources = services.mgr_res](const std::string& path) { return resources.requireObj(path); };
}

}  // namespace

GameManager::GameManager(Services& services)
    : GameData(readerOf(services)),
      SaveGame(services.mgr_settings, *this),
      ServerItems(services),
      ItemCatalog(*this, [this](const std::string& id) { return findServerItem(id); }),
      ItemIcons(services),
      Toasts(services, *this),
      Bag(*this, *this,
          [this](const ItemAmount& gain) {
              showtip(ItemTip{gain.id, gain.amount});
          }),
      Loot(*this, *this, services.random, services.clock),
      Roster(*this, *this, *this, services.random, services.cfg.ver()),
      CloudSave(services),
      RemoteState(services, *this, *this, *this),
      services_(services) {
    // The player's display name is the nickname of the save, on every platform.
    services.mgr_plugin.setNicknameSource([this] { return getString(NICKNAME); });
}

void GameManager::init() {
    services_.aparticle.init(services_.mgr_res.requireObj("dat/particle.jsn"));
    commonSpriteData = services_.asprite.newSpriteData("dat/sprite_common.jsn");
    playerSpriteData = services_.asprite.newSpriteData("dat/sprite_body.jsn");
    loadIconSheet();
    writeDefaults();
    loadRemoteRec();
    clearCacheDaily();
}

void GameManager::restart() {
    const Value generation = services_.mgr_settings.get(SAVE_GENERATION);
    services_.mgr_settings.clear();
    services_.mgr_settings.set(SAVE_GENERATION, generation, SaveMode::NoSave);
    writeDefaults();
    save();
    upload();
}

std::string GameManager::getItemName(const ItemKey& key) const {
    const ItemKey normal = key.normalised().unbound();
    const std::string name = services_.mgr_lang.getString("item." + normal.baseId() + ".name");
    const int marks = std::min(static_cast<int>(normal.effects().size()), MAX_EFFECT_MARKS);
    return marks == 0 ? name : name + std::string(marks, '+') + " ";
}

std::string GameManager::getNameString(const NameRecord& name) const {
    // Each language joins the two names in its own way: a blank in English, a middle dot in Chinese.
    const std::string last = services_.mgr_lang.getString(fmt::format("name.last.{}", name.last));
    return services_.mgr_lang.getString("name.full", {getFirstName(name), last});
}

std::string GameManager::getFirstName(const NameRecord& name) const {
    return services_.mgr_lang.getString(fmt::format("name.first.{}.{}", name.sexual, name.first));
}

std::string GameManager::getRoleName(const RoleData& role) const {
    if (role.name) return getNameString(*role.name);
    return services_.mgr_lang.getString("career." + role.career);
}

void GameManager::showRoleName(TuiLabel& label, const RoleData& role) const {
    label.setText(getRoleName(role));
    const auto* font = dynamic_cast<const FontLabel*>(&label);
    if (role.name && font && font->textObject().lineCount() > 1) label.setText(getFirstName(*role.name));
}

void GameManager::clearCacheDaily() {
    const std::int64_t now = services_.clock.epochSeconds();
    if (now - static_cast<std::int64_t>(getInt("cache_clear_lasttime")) <= CACHE_LIFETIME) return;
    services_.tinyutils.clearCache();
    set("cache_clear_lasttime", static_cast<double>(now));
}

}  // namespace gm
