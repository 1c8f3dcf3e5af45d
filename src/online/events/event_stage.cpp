/*
 * Turns the server's replies about events into checked records. parseEventsPage reads a page and
 * passes each entry to EventStage::parse, which also keeps the raw record; title and eventRecipe
 * later read from that record what the typed fields leave out. parseServerCareer does the same for
 * a career fetched separately. A bad entry costs only itself, while an unusable reply gives an
 * empty optional.
 */
#include "online/events/event_stage.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/error.h"
#include "base/fields.h"
#include "base/number.h"
#include "common/conn.h"
#include "common/server_text.h"
#include "common/text_utils.h"
#include "game/data/field_forms.h"

namespace gm {
namespace {

constexpr int FIRST_SUCCESS = 200;
constexpr int LAST_SUCCESS = 299;
/// The numbers that every career of the game holds, and no role can do without.
constexpr std::array<std::string_view, 4> CAREER_NUMBERS = {"max_hp", "max_ap", "move", "speed"};

bool isSuccess(const ConnEvent& reply) {
    return reply.ret == CONN_OK && reply.status >= FIRST_SUCCESS && reply.status <= LAST_SUCCESS;
}

/// "a, b" as ["a", "b"]; empty names are dropped.
Names careerList(const Fields& fields) {
    Names careers;
    for (const std::string& name : splitAt(fields.text("career", ""), ',')) {
        const std::string_view trimmed = trimStr(name);
        if (!trimmed.empty()) careers.emplace_back(trimmed);
    }
    return careers;
}

// An award without a name rejects the whole event, not just the award, and parseEventsPage then
// leaves that event out. Fractional amounts are rounded half up to whole units.
std::vector<ItemAmount> awardList(const Fields& fields) {
    std::vector<ItemAmount> awards;
    for (const Amounts::Entry& entry : readAmounts(fields, "awards")) {
        if (entry.name.empty()) fields.reject("awards", "names no item");
        awards.push_back({ItemKey(entry.name), toInt(roundHalfUp(entry.amount))});
    }
    return awards;
}

}  // namespace

// The language is part of the field name, so "en" reads "title_en" from the raw record.
std::string EventStage::title(std::string_view language) const {
    return record["title_" + std::string(language)].toText();
}

EventStage EventStage::parse(const Value& record, std::string where) {
    // Tested before Fields is built, as the next line moves the location text away and this
    // message still needs it.
    if (!record.isRecord()) fail("{}: expected an event, found {}", where, record.kindName());
    const Fields fields(record, std::move(where));
    const Value& id = fields["id"];
    // An id may be a number or a text that is not empty. It stays a Value, so its original kind is
    // kept.
    if (!(id.isNumber() || (id.isText() && !id.asText().empty()))) fields.reject("id", "is missing");
    return {.id = id,
            .cid = fields.text("cid", ""),
            .is_elite = readFlag(fields, "is_elite"),
            .completed_count = fields.number("completed_count", 0),
            .img = fields.text("img", ""),
            .level = fields.whole("level"),
            .createtime = fields.number("createtime", 0),
            .price = fields.number("price", 0),
            .career = careerList(fields),
            .bf_enemy = readNames(fields, "bf_enemy"),
            .awards = awardList(fields),
            .lang = fields["lang"].isRecord() ? fields["lang"] : Value(),
            .record = record};
}

// An empty optional means that the reply itself is unusable; a page with an empty list means that
// it was readable but held no event that could be shown.
std::optional<EventsPage> parseEventsPage(const Value& reply) {
    const Value& list = reply["list"];
    const Value& rec = reply["rec"];
    // An empty object stands for an empty list, since JSON readers cannot tell them apart.
    if (!list.isList() || !rec.isRecord() || !rec["count"].toNumber()) return {};
    EventsPage page{.current = rec["current"], .count = rec["count"]};
    std::size_t position = 0;
    for (const Value& event : list.asList()) {
        // The try stands inside the loop so that one bad entry does not end it. The position is
        // raised before parsing, so it counts from 1 and bad entries are counted too: the third
        // entry is list[3] even if the second was dropped.
        try {
            page.list.push_back(EventStage::parse(event, fmt::format("get_events: list[{}]", ++position)));
        } catch (const Error&) {
            // A malformed event is not shown; the others are.
        }
    }
    return page;
}

// There is at least one page, even for an empty list: with 10 a page, a count of 0 gives 1, 20
// gives 2 and 21 gives 3. The test is written as !(count > 0) so that NaN also gives 1.
int pageTotal(double count, int pageSize) {
    if (pageSize <= 0 || !(count > 0)) return 1;
    return std::max(1, toInt(std::ceil(count / pageSize)));
}

// Accepts a career only when the reply succeeded, the sprite is a text, the four numbers are
// there, the record parses and the sprite's data exists. The caller adds the result to the career
// table, so whatever is let through here is used from then on like the game's own careers.
std::optional<CareerRecord> parseServerCareer(std::string_view id, const ConnEvent& reply,
                                              const std::function<bool(const std::string&)>& hasSpriteData) {
    if (!isSuccess(reply) || !reply.responseObj.isRecord()) return {};
    const Value& body = reply.responseObj;
    if (!body["sprite"].isText()) return {};
    for (std::string_view field : CAREER_NUMBERS) {
        if (!body[field].toNumber()) return {};
    }
    try {
        CareerRecord career = CareerRecord::parse(std::string(id), Fields(body, fmt::format("get_career: {}", id)));
        // The name is checked first because hasSpriteData, as EventsScene passes it, builds a file
        // path from it.
        if (!isResourceName(career.sprite) || !hasSpriteData(career.sprite)) return {};
        return career;
    } catch (const Error&) {
        return {};
    }
}

// Reads the event's raw record as a map point, the form from which a battlefield is made. An error
// from the parsing is not caught here; startBattle calls this inside its try and tells the player
// that the event is not ready.
MapPoint eventRecipe(const EventStage& event) {
    MapPoint recipe = MapPoint::parse(event.id.toText(), Fields(event.record, "get_events: " + event.id.toText()));
    // A background or music name that is no resource name is blanked and the recipe stays usable.
    // The extra layout is dropped as a whole, since its other fields belong to that layout.
    if (!isResourceName(recipe.bg)) recipe.bg.clear();
    if (!isResourceName(recipe.bgm)) recipe.bgm.clear();
    if (recipe.extend_ui && !isResourceName(recipe.extend_ui->tui)) recipe.extend_ui.reset();
    return recipe;
}

}  // namespace gm
