// The battle stages that the server hands out for the events mode, and the rules that need no screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "game/data/map_point.h"
#include "game/items/item_key.h"
#include "game/roles/role_data.h"

namespace gm {

struct ConnEvent;

/// One event of a get_events page. Its whole record is also the recipe of its battlefield.
struct EventStage {
    static constexpr double NEW_FOR = 172800;  ///< Seconds after its creation that an event counts as new.

    Value id;  ///< Number or text; sent back as it came when the battle is won.
    std::string cid;
    bool is_elite = false;
    double completed_count = 0;
    std::string img;
    int level = 1;
    double createtime = 0;
    double price = 0;
    Names career;    ///< The careers that the squad is made of; none leaves the squad as it is.
    Names bf_enemy;  ///< The enemy careers.
    std::vector<ItemAmount> awards;
    Value lang;    ///< Texts that the event supplies, key to LangTexts.
    Value record;  ///< As it came.

    /// The field "title_" followed by the language code; "" when there is none.
    std::string title(std::string_view language) const;
    bool isNew(double now) const { return now < createtime + NEW_FOR; }

    /// Throws, naming the event and the field, for a record without id or level or with a mistyped field.
    static EventStage parse(const Value& record, std::string where);
};

/// A reply of get_events.
struct EventsPage {
    std::vector<EventStage> list;
    Value current, count;  ///< As the star label shows them.
};

/// Nothing for a reply without `list` or `rec`. Malformed events are left out.
std::optional<EventsPage> parseEventsPage(const Value& reply);

/// The number of pages: at least one, and no empty page after a full last one.
int pageTotal(double count, int pageSize);

/// The career record of a get_career reply. Nothing for a failure, an error status, an error object, or a record that
/// lacks what a role needs, names another career or a sprite outside the resources, or is malformed.
/// `hasSpriteData` says whether the resources hold "dat/<sprite>.jsn".
std::optional<CareerRecord> parseServerCareer(std::string_view id, const ConnEvent& reply,
                                              const std::function<bool(const std::string&)>& hasSpriteData);

/// The battlefield's recipe of the event, its own names of files cleared where they would leave the resources.
/// Throws for a malformed record.
MapPoint eventRecipe(const EventStage& event);

}  // namespace gm
