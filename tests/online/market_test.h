// The market against a scripted server: listings built by the tests, and what the player then sees and holds.
#pragma once

#include <fmt/format.h>

#include "common/mgr_plugin.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "online/online_test.h"
#include "platform/scenes.h"

namespace gm {

/// A listing as the server sends it; the view flags and every field are the test's to choose.
struct ListingJson {
    std::string id = "7";
    std::string item = "sword_1";
    std::string price = "120";
    std::string seller = "Android_other";
    std::string sellerName = "Tamsin";
    std::string country = "gb";
    std::string isPaid = "0";
    std::string buyer, buyerCountry;
    std::string list = R"("1")", my = R"("0")";

    std::string json() const {
        return fmt::format(R"({{"id": {}, "item_id": "{}", "price": {}, "createtime": "12-28 19:04", "gc_id": "{}",
            "gc_name": "{}", "country": "{}", "is_paid": {}, "buyer_gc_name": "{}", "buyer_country": "{}",
            "list": {}, "my": {}}})",
                           id, item, price, seller, sellerName, country, isPaid, buyer, buyerCountry, list, my);
    }
};

inline std::string page(const std::vector<ListingJson>& listings) {
    std::string json = "[";
    for (const ListingJson& listing : listings) json += (json.size() > 1 ? "," : "") + listing.json();
    return json + "]";
}

/// Its helpers are public, so that tables of cases can hold steps.
class MarketTest : public OnlineFixture {
public:
    explicit MarketTest(Reach reach = Reach::Loopback) : OnlineFixture(reach) {}

    std::string me() { return app().mgr_plugin.getGCPlayerID(); }
    /// A listing of the player's own.
    ListingJson own(ListingJson listing = {}) {
        listing.seller = me();
        listing.sellerName = "Wren";
        return listing;
    }
    void serveList(const std::vector<ListingJson>& listings) { server.answer("/market_list", {200, page(listings)}); }

    void enter(const std::string& scene = "scn_market") {
        gotoScene(app(), scene, ReturnTo{.nextScene = "scn_tavern"});
        untilScene(scene);
        settle();
    }
    /// The rows of the list, by the names that they show.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (const NodePtr& node : findAll("layerList/lblText")) {
            names.push_back(dynamic_cast<const TuiLabel&>(*node).getText());
        }
        return names;
    }
};

}  // namespace gm
