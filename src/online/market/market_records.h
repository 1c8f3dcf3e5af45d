// What the market's server sends and is sent: listings, the sales log, the earnings ranking, and the filters of a
// page of listings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "game/items/item_key.h"

namespace gm {

class Fields;

/// The two views of the market: every player's unsold listings, and the player's own.
inline constexpr std::string_view VIEW_LIST = "list";
inline constexpr std::string_view VIEW_MY = "my";

/// One listing. Numbers and texts arrive mixed: what is shown is shown as it came, and `id` goes back unchanged.
struct MarketItem {
    Value id;
    ItemKey item_id;
    Value price;
    std::string createtime, gc_id, gc_name, country, buyer_gc_name, buyer_country;
    /// 1 sold, 0 unsold; anything else is neither.
    std::optional<double> is_paid;
    /// The view flags count only as the text "1".
    bool list = false, my = false;

    /// Throws, naming the field, when the listing lacks what buying, cancelling or claiming needs.
    static MarketItem parse(const Fields& fields);
    double priceValue() const { return price.toNumber().value_or(0); }
};

/// The listings of a page that belong to the view and name an item, in the order given. Throws when an element is
/// no listing, so that a page is shown whole or not at all.
std::vector<MarketItem> listingsOf(const List& page, std::string_view view);

/// One sale of the market-wide log.
struct MarketLogEntry {
    std::string buyer_gc_name, gc_name;
    ItemKey item_id;
    Value price, sale_time;
};

struct MarketLogReply {
    std::vector<MarketLogEntry> list;
    Value total, today_products_created, today_products_sold;  ///< The counts, as they came.

    /// Throws when the list or a count is missing.
    static MarketLogReply parse(const Value& reply);
};

/// A row of a ranking: the market's earnings or the arena's scores.
struct RankEntry {
    Value rank;
    std::string gc_id, gc_name, country;
    Value score;  ///< A number or numeric text.

    /// `scoreField` is "coins_earn" or "score". Throws when the score is no number.
    static RankEntry parse(const Fields& fields, std::string_view scoreField);
};

/// The filter of the market's list: one type key (a style or a genre) and one level key, each "" when none is chosen.
struct MarketFilter {
    std::string type, level;

    bool isSet() const { return !type.empty() || !level.empty(); }
    /// Adds style or genre, and min_level and max_level, for what is chosen.
    void addTo(Record& params) const;
};

}  // namespace gm
