// The token shop's catalogue, "dat/usditems.jsn": the advert that earns a token, and what tokens buy.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"

namespace gm {

/// The item that counts the tokens, one for every rewarded advert watched to its end.
inline constexpr std::string_view TOKEN_ITEM = "ad_coin";

/// One entry of the catalogue.
struct UsdItem {
    std::string id;          ///< Its description is the text "usditem.<id>.desc".
    double sort = 0;         ///< Place in the list, ascending.
    std::string image;       ///< A picture under "images/"; empty for none.
    std::string price_type;  ///< "" for the advert, TOKEN_ITEM for a good.
    double price = 0;        ///< Tokens; 0 or less shows the advert's icon instead.
    double count = 0;        ///< Coins, for the entries that sell coins.
    std::string type;        ///< The item sold, or whose presence marks a one-time entry as bought.
    bool is_consume = true;  ///< False for a one-time entry.

    bool isAdvert() const { return price_type.empty(); }
    bool sellsCoins() const { return id == "coins_20k" || id == "coins_100k"; }
};

/// The entries in the order of their `sort`, ties in the file's order. Throws, naming the entry and field, for one
/// that is malformed or sells nothing.
std::vector<UsdItem> parseUsdItems(const Value& catalogue);

}  // namespace gm
