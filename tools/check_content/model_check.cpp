// Every model of the items, careers, NPCs, looks and the server's heroes names parts that its body can draw.
#include "check_content/model_check.h"

#include <fmt/format.h>

#include <map>

#include "check_content/data_tables.h"
#include "common/ui/asprite.h"
#include "game/app.h"
#include "game/roles/role_formulas.h"

namespace gm {

Body Body::of(const SpriteData& data) {
    Body body{.file = data.name, .modules = data.moduleNames};
    for (const SpriteData::Frame& frame : data.frames) {
        for (const SpriteData::Placement& placement : frame) body.drawn.insert(placement.module);
    }
    return body;
}

void checkModelParts(Content& content, const Place& place, const NameMap& model, const Body& body) {
    for (const auto& [slot, module] : model) {
        // The game swaps the module drawn under the slot's name for the module of the part's name.
        const auto drawnAs = body.modules.find(slot);
        if (slot.empty()) {
            content.report(place, fmt::format("\"{}\" names no slot", module));
        } else if (drawnAs == body.modules.end() || !body.drawn.contains(drawnAs->second)) {
            content.report(place, fmt::format("{} is no slot of {}", slot, body.file));
        }
        if (module.empty()) {
            content.report(place, fmt::format("{} names no module", slot));
        } else if (!body.modules.contains(module)) {
            content.report(place, fmt::format("no module {} in {}", module, body.file));
        }
    }
}

void checkModelField(Content& content, const Place& place, const Fields& record, const Body& body) {
    NameMap model;
    // The loader names file, record and field itself.
    content.attempt({place.file}, [&] { model = readNameMap(record, place.field); });
    checkModelParts(content, place, model, body);
}

namespace {

const std::string SERVER_FOLDER = "server/data/";

/// The bodies of the sprite data files, each read once by the game's own loader.
class Bodies {
public:
    explicit Bodies(Content& content) : content_(content) {}

    /// Null for a sprite data file that is missing or malformed: the data check reports it.
    const Body* of(const std::string& sprite) {
        const auto known = bodies_.find(sprite);
        if (known != bodies_.end()) return known->second ? &*known->second : nullptr;
        std::optional<Body>& body = bodies_[sprite];
        const std::string file = "dat/" + sprite + ".jsn";
        if (!content_.exists(file)) return nullptr;
        content_.attempt({file}, [&] { body = Body::of(*content_.app().asprite.newSpriteData(file)); });
        return body ? &*body : nullptr;
    }
    const Body* humanoid() { return of(std::string(HUMANOID_SPRITE)); }

private:
    Content& content_;
    std::map<std::string, std::optional<Body>> bodies_;
};

void checkTable(Content& content, const std::string& file, const Value& records,
                const std::function<const Body*(const Fields&)>& bodyOf) {
    if (!records.isRecord()) return;
    for (const auto& [id, record] : records.asRecord()) {
        if (!record.isRecord()) continue;  // The data check reports the record.
        const Fields fields(record, file + ": " + id);
        if (const Body* body = bodyOf(fields)) checkModelField(content, {file, id, "model"}, fields, *body);
    }
}

/// Items dress only the humanoid body; careers and the heroes of houses draw their career's sprite.
void checkModels(Content& content) {
    Bodies bodies(content);
    const auto humanoid = [&](const Fields&) { return bodies.humanoid(); };
    const auto ownSprite = [&](const Fields& fields) { return bodies.of(fields.text("sprite", "")); };
    checkTable(content, "dat/items.jsn", content.read("dat/items.jsn"), humanoid);
    checkTable(content, SERVER_FOLDER + "items.json", Content::readServer("items.json"), humanoid);
    checkTable(content, "dat/npc.jsn", content.read("dat/npc.jsn"), humanoid);
    checkTable(content, "dat/career.jsn", content.read("dat/career.jsn"), ownSprite);
    checkTable(content, SERVER_FOLDER + "careers.json", Content::readServer("careers.json"), ownSprite);

    const GameData data = loadEachRecord(content);
    if (const Body* body = bodies.humanoid()) {
        const std::string file = "dat/role_looks.jsn";
        const Value looks = content.read(file);
        checkModelField(content, {file, "", "plain"}, Fields(looks, file), *body);
        for (const auto& [sex, sets] : data.roleLooks.bySex) {
            for (std::size_t position = 0; position < sets.size(); ++position) {
                for (const auto& [part, modules] : sets[position]) {
                    const Place place{file, fmt::format("{}[{}]", sex, position + 1), part};
                    for (const std::string& module : modules) checkModelParts(content, place, {{part, module}}, *body);
                }
            }
        }
    }

    const std::string houses = SERVER_FOLDER + "houses.json";
    const Value teams = Content::readServer("houses.json");
    for (const Value& house : teams.asList()) {
        const std::string owner = house["gc_id"].toText();
        for (const Value& record : house["team"].asList()) {
            content.attempt({houses}, [&] {
                const RoleData hero = withCareerTraits(RoleData::parse(Fields(record, houses + ": " + owner)), data);
                const Place place{houses, fmt::format("{}: {}", owner, hero.id), "model"};
                if (const Body* body = bodies.of(hero.sprite)) checkModelParts(content, place, hero.model, *body);
            });
        }
    }
}

const ContentCheck CHECK = checkModels;

}  // namespace
}  // namespace gm
