// Battlefield records: the recipe of a map point, an event stage or the arena, as JSON, made into a field by the
// generator as a battle makes it. "fuzz_level" picks the level of the field, 1 when absent.
#include "base/error.h"
#include "base/json.h"
#include "battle/rules/generator.h"
#include "fuzz_world.h"
#include "game/script/script_text.h"

namespace gm {
namespace {

void readScripts(const BattlefieldData& field) {
    const BattleScripts<std::string>& scripts = field.script;
    for (const std::string* text : {&scripts.before_init_script, &scripts.init, &scripts.role_ended,
                                    &scripts.round_ended, &scripts.finished, &scripts.enemy_killed}) {
        (void)parseFieldScript(*text);
    }
}

}  // namespace

void fuzzBattlefield(std::string_view input) {
    static FuzzWorld world;
    try {
        const Value record = decodeJson(input);
        const Fields fields(record, "fuzzed");
        // A record that names its own id must stand under it.
        const MapPoint point = MapPoint::parse(fields.text("id", "fuzzed"), fields);
        const int level = fields.whole("fuzz_level", 1);
        const std::int64_t seed = point.seed == MapPoint::FRESH_SEED ? 1 : point.seed;
        const std::optional<BattlefieldData> field =
            generateBattlefield(point, level, seed, world.data, world.items, world.random);
        if (field) readScripts(*field);
    } catch (const Error&) {
    }
}

}  // namespace gm
