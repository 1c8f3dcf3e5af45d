/*
 * Reads the market server's replies into records and writes the list's filter into a request. The
 * parsers are strict about ids, prices, scores and counts, and let most other texts default to
 * empty. Values are checked for their kind but kept as they came, so that they can be shown or
 * sent back unchanged. listingsOf picks a view's rows before it parses them, so rows of no concern
 * cannot fail the page.
 */
#include "online/market/market_records.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/error.h"
#include "base/fields.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::string_view FLAG_ON = "1";

/// Type keys that filter by style; every other type key names a genre.
constexpr std::array<std::string_view, 8> STYLE_KEYS = {"hat",     "body", "shoes",  "accessory",
                                                        "offhand", "res",  "elixir", "others"};

// A number 1 is off too. The kind is tested first, so that asText is asked of texts only.
bool isOn(const Value& flag) {
    return flag.isText() && flag.asText() == FLAG_ON;
}

/// An id, a price or a count: a number or a text, as the server chose.
Value plainValue(const Fields& fields, std::string_view name) {
    // Anything but a number or a text, such as a list or an object, is rejected.
    const Value& value = fields[name];
    if (!value.isNumber() && !value.isText()) fields.reject(name, "expected a number or a text");
    return value;
}

Value numericValue(const Fields& fields, std::string_view name) {
    // Called only for its check, which throws for what is not numeric; the result is dropped so
    // that a price sent as the text "250" stays a text.
    fields.number(name);
    return fields[name];
}

}  // namespace

MarketItem MarketItem::parse(const Fields& fields) {
    MarketItem item;
    item.id = plainValue(fields, "id");
    item.item_id = ItemKey(fields.text("item_id", ""));
    item.price = numericValue(fields, "price");
    item.createtime = fields.text("createtime", "");
    item.gc_id = fields.text("gc_id", "");
    item.gc_name = fields.text("gc_name", "");
    item.country = fields.text("country", "");
    item.buyer_gc_name = fields.text("buyer_gc_name", "");
    item.buyer_country = fields.text("buyer_country", "");
    // Unlike the price, this may be missing or malformed: it then holds nothing, which counts as
    // neither sold nor unsold.
    item.is_paid = fields["is_paid"].toNumber();
    item.list = isOn(fields["list"]);
    item.my = isOn(fields["my"]);
    return item;
}

std::vector<MarketItem> listingsOf(const List& page, std::string_view view) {
    std::vector<MarketItem> listings;
    for (std::size_t index = 0; index < page.size(); ++index) {
        // The element's number in error messages counts from 1, so the first is market_list[1].
        const Fields fields(page[index], fmt::format("market_list[{}]", index + 1));
        // What the view leaves out need not be a whole listing.
        if (!isOn(fields[view])) continue;
        // A listing that names no item is passed over here, because parse would accept it with an
        // empty key.
        if (ItemKey(fields.text("item_id", "")).baseId().empty()) continue;
        // A throw from here abandons the listings gathered so far.
        listings.push_back(MarketItem::parse(fields));
    }
    return listings;
}

MarketLogReply MarketLogReply::parse(const Value& reply) {
    const Fields fields(reply, "market_log");
    MarketLogReply log;
    for (const Fields& entry : fields.children("list")) {
        log.list.push_back({.buyer_gc_name = entry.text("buyer_gc_name", ""),
                            .gc_name = entry.text("gc_name", ""),
                            .item_id = ItemKey(entry.text("item_id", "")),
                            .price = entry["price"],
                            .sale_time = entry["sale_time"]});
    }
    // Each count sits in an object of its own: {"total": {"count": "57"}} gives the text "57". The
    // price and sale time of an entry are taken unchecked, but a count must be numeric.
    log.total = numericValue(fields.child("total"), "count");
    log.today_products_created = numericValue(fields.child("today_products_created"), "count");
    log.today_products_sold = numericValue(fields.child("today_products_sold"), "count");
    return log;
}

// Rank is taken as it came, even when missing; the score alone is required.
RankEntry RankEntry::parse(const Fields& fields, std::string_view scoreField) {
    return {.rank = fields["rank"],
            .gc_id = fields.text("gc_id", ""),
            .gc_name = fields.text("gc_name", ""),
            .country = fields.text("country", ""),
            .score = numericValue(fields, scoreField)};
}

void MarketFilter::addTo(Record& params) const {
    if (!type.empty()) {
        // The server takes styles and genres under different names: "hat" is sent as style, while
        // a key outside the table is sent as genre.
        const bool isStyle = std::ranges::find(STYLE_KEYS, type) != STYLE_KEYS.end();
        params.set(isStyle ? "style" : "genre", type);
    }
    const std::vector<std::string> bounds = splitString(level, "_");
    // A level key "10_20" gives min_level "10" and max_level "20", both as texts. An empty key, or
    // one without exactly two parts, adds no bounds.
    if (bounds.size() == 2) {
        params.set("min_level", bounds[0]);
        params.set("max_level", bounds[1]);
    }
}

}  // namespace gm
