/*
 * Loads the content folder's JSON files into memory and checks them on the way in, so that a bad
 * file stops construction with a message that names it. The readers work on one file each and
 * share readJson; the arena field and the events pass through the same battlefield check. Two
 * checks wait for the constructor's body, after every file has been read. No method changes the
 * data afterwards: the lookups only read it, and text builds a new record for each call, relying
 * on the language check made at load.
 */
#include "server/content.h"

#include <cmath>
#include <set>

#include "base/error.h"
#include "base/json.h"
#include "base/number.h"

namespace gm {
namespace {

// An unreadable file and malformed JSON both end in fail. The decoder's own message gets the file
// name put before it, since the decoder sees only bytes.
Value readJson(const Path& file) {
    const auto bytes = readFile(file);
    if (!bytes) fail("{}: cannot be read", file.string());
    try {
        return decodeJson(*bytes);
    } catch (const std::exception& error) {
        fail("{}: {}", file.string(), error.what());
    }
}

Record readRecords(const Path& file) {
    const Value value = readJson(file);
    // An absent value counts as an empty record, so such a file simply supplies nothing; any other
    // kind of value is refused.
    if (!value.isRecord() && !value.isAbsent()) fail("{}: expected a record of records", file.string());
    for (const auto& [id, entry] : value.isAbsent() ? Record() : value.asRecord()) {
        if (!entry.isRecord()) fail("{}: {}: expected a record", file.string(), id);
    }
    return value.isAbsent() ? Record() : value.asRecord();
}

// Content::text later calls asText for every language without a test of its own, and depends on
// this check having passed.
void checkLangTexts(const Path& file, std::string_view key, const Value& texts) {
    for (const std::string_view language : LANGUAGES) {
        if (!texts[language].isText()) fail("{}: {}: the text in {} is missing", file.string(), key, language);
    }
}

/// A battlefield record that the game's generator builds and whose battle begins.
void checkBattlefield(const Path& file, std::string_view id, const Value& record) {
    if (!record.isRecord()) fail("{}: {}: expected a record", file.string(), id);
    if (record["auto_gen"] != Value(true)) fail("{}: {}: auto_gen must be true", file.string(), id);
    for (const std::string_view field : {"stage_size", "stage_unit", "stage_terrain_land", "bg", "bgm"}) {
        // A field that is present but empty is refused like a missing one, because only its text
        // form is looked at.
        if (record[field].toText().empty()) fail("{}: {}: {} is missing", file.string(), id, field);
    }
    if (record["init_script"].toText().find("battlebegin") == std::string::npos) {
        fail("{}: {}: init_script never says battlebegin, so the battle would never start", file.string(), id);
    }
}

List readEvents(const Path& file) {
    const Value value = readJson(file);
    if (!value.isList() && !value.isAbsent()) fail("{}: expected a list of events", file.string());
    List events = value.isAbsent() ? List() : value.asList();
    std::set<std::string> ids;
    for (const Value& event : events) {
        const std::string id = event["id"].toText();
        // insert reports false for an id that is already in the set, so the ids "a", "b", "a" fail
        // at the third event. The empty test comes first and keeps "" out of the set.
        if (id.empty() || !ids.insert(id).second) fail("{}: an event without an id of its own", file.string());
        checkBattlefield(file, id, event);
        for (const std::string_view language : LANGUAGES) {
            if (!event[fmt::format("title_{}", language)].isText()) {
                fail("{}: {}: title_{} is missing", file.string(), id, language);
            }
        }
    }
    return events;
}

/// Each store: a list of {item_id, material}, whose materials are "id:amount|..." with positive whole amounts.
Record readRecipes(const Path& file) {
    const Value value = readJson(file);
    if (!value.isRecord()) fail("{}: expected a record of stores", file.string());
    for (const auto& [store, recipes] : value.asRecord()) {
        if (!recipes.isList()) fail("{}: {}: expected a list of recipes", file.string(), store);
        for (const Value& recipe : recipes.asList()) {
            const std::string product = recipe["item_id"].toText();
            if (product.empty()) fail("{}: {}: a recipe without item_id", file.string(), store);
            const std::string material = recipe["material"].toText();
            std::size_t start = 0;
            // The bound is <= so that an empty last part is still examined. "12:3|7:1" has 8
            // characters: the parts are "12:3" (start 0, end 4) and "7:1" (start 5, end 8), then
            // start becomes 9 and the loop ends. An empty material or a trailing "|" yields a part
            // without a colon and is refused.
            while (start <= material.size()) {
                // Without a further "|", find returns npos; min turns that into the end of the
                // text.
                const std::size_t end = std::min(material.find('|', start), material.size());
                const std::string_view part = std::string_view(material).substr(start, end - start);
                const std::size_t colon = part.find(':');
                const auto amount = colon == part.npos ? std::nullopt : parseNumber(part.substr(colon + 1));
                // The null test must stay first, as the others dereference amount. 0 fails the
                // second test and 2.5 the third, since its floor is 2.
                if (!amount || *amount < 1 || *amount != std::floor(*amount)) {
                    fail("{}: {}: {}: materials are id:amount with positive whole amounts", file.string(), store,
                         product);
                }
                start = end + 1;
            }
        }
    }
    return value.asRecord();
}

// Anything but a list gives no houses rather than an error, unlike the recipes, which must be
// there.
std::vector<HouseTeam> readHouses(const Path& file) {
    constexpr std::size_t TEAM_SIZE = 5;
    const Value value = readJson(file);
    std::vector<HouseTeam> houses;
    for (const Value& house : value.isList() ? value.asList() : List()) {
        HouseTeam team{.gcId = house["gc_id"].toText(),
                       .gcName = house["gc_name"].toText(),
                       .score = static_cast<int>(house["score"].toNumber().value_or(0))};
        if (team.gcId.empty() || team.gcName.empty()) fail("{}: a house team without gc_id or gc_name", file.string());
        // A team that is not a list stays empty here and is refused by the size check below.
        if (house["team"].isList()) team.team = house["team"].asList();
        std::set<double> serials;
        for (const Value& hero : team.team) {
            if (!hero.isRecord() || hero["id"].toText().empty() || !hero["sid"].isNumber()) {
                fail("{}: {}: every hero needs a career id and a sid", file.string(), team.gcId);
            }
            serials.insert(hero["sid"].asNumber());
        }
        // Both sizes are needed: five heroes with the sids 1, 2, 3, 4, 4 pass the first comparison
        // but leave only four serials.
        if (team.team.size() != TEAM_SIZE || serials.size() != TEAM_SIZE) {
            fail("{}: {}: a defence team is five heroes with serials of their own", file.string(), team.gcId);
        }
        houses.push_back(std::move(team));
    }
    return houses;
}

}  // namespace

// The members are read in the order of their declaration, so the first bad file in that order is
// the one reported.
Content::Content(const Path& folder)
    : items_(readRecords(folder / "items.json")),
      careers_(readRecords(folder / "careers.json")),
      recipes_(readRecipes(folder / "recipes.json")),
      texts_(readRecords(folder / "texts.json")),
      events_(readEvents(folder / "events.json")),
      arenaField_(readJson(folder / "arena_field.json")),
      houses_(readHouses(folder / "houses.json")) {
    for (const auto& [key, texts] : texts_) checkLangTexts(folder / "texts.json", key, texts);
    // This record has no id, so a fixed phrase takes its place in messages. readJson accepts any
    // kind of value, which leaves the test for a record to this call.
    checkBattlefield(folder / "arena_field.json", "the arena field", arenaField_);
}

const Value& Content::item(std::string_view id) const {
    return items_[id];
}

const Value& Content::career(std::string_view id) const {
    return careers_[id];
}

const Value& Content::recipes(std::string_view store) const {
    return recipes_[store];
}

// Values are numbered from 1: with {"Ann", "5"}, "{1} sold {2}" becomes "Ann sold 5" in each
// language. A mark that has no value stays in the text as it is.
Value Content::text(std::string_view key, const std::vector<std::string>& values) const {
    const Value& texts = texts_[key];
    if (!texts.isRecord()) fail("texts.json: no message {}", key);
    Record filled;
    for (const std::string_view language : LANGUAGES) {
        std::string text = texts[language].asText();
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string mark = fmt::format("{{{}}}", i + 1);
            // The search goes on behind the inserted value, so a value that contains its own mark
            // cannot make the loop endless. A mark that occurs several times is replaced each
            // time.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
                text.replace(at, mark.size(), values[i]);
            }
        }
        filled.set(language, text);
    }
    return filled;
}

}  // namespace gm
