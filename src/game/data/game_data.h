// Every data table of the game, read once at start. It needs no display.
#pragma once

#include <functional>

#include "game/data/battle_records.h"
#include "game/data/item_record.h"
#include "game/data/map_point.h"
#include "game/data/story_records.h"
#include "game/data/table.h"
#include "game/roles/role_data.h"
#include "game/roles/role_looks.h"

namespace gm {

struct SavePropertyDecl {
    enum class Type { Number, String, Boolean, Table, Other };

    std::string id;
    std::string key;  ///< Where the settings store keeps the value.
    Type type = Type::Other;
    Value initial;

    static SavePropertyDecl parse(std::string id, const Fields& fields);
};

struct GameData {
    /// Gives the content of a file such as "dat/items.jsn".
    using Reader = std::function<Value(const std::string& path)>;

    GameData() = default;
    /// Throws, naming file, record and field, when anything is missing or malformed.
    explicit GameData(const Reader& read);

    Table<SavePropertyDecl> basePropertiesData{"save property"};
    Table<NpcRecord> npcData{"NPC"};
    Table<QuestRecord> questData{"quest"};
    Table<CareerRecord> careerData{"career"};  ///< Grows by the careers of event stages.
    Table<ItemRecord> itemsData{"item"};       ///< Grows by the items that the server knows.
    Table<MapPoint> mapData{"map point"};
    Table<SkillRecord> skillData{"skill"};
    Table<BuffRecord> buffData{"buff"};
    Table<BattleArrayRecord> battleArrayData{"formation"};
    Table<GearRecord> gearData{"gear"};
    Table<ItemEffectRecord> itemEffData{"item effect"};
    std::vector<CraftRecipe> craftData;
    std::map<int, Names> itemEffDistribution;                                  ///< Effect ids by tier.
    std::map<std::string, std::vector<EndlessWave>, std::less<>> endlessData;  ///< By map point.
    RoleLooks roleLooks;

    /// The first record of that point that covers the wave, or null.
    const EndlessWave* findEndlessWave(std::string_view mapId, int wave) const;
};

}  // namespace gm
