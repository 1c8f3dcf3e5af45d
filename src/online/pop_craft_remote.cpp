/*
 * Fills the crafting overlay with recipes that a server sends. create builds the parts with an
 * empty list and sends the request; onReply parses the answer into craftList_ and calls the base's
 * update, after which tabs, detail and crafting work as in PopCraft. isWaiting_ records whether
 * the request is still open, so that destroy aborts no other.
 */
#include "online/pop_craft_remote.h"

#include "base/fields.h"
#include "common/mgr_plugin.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr int FIRST_SUCCESS = 200;
constexpr int LAST_SUCCESS = 299;

/// A recipe of the reply, or nothing for an element that names no product or is malformed.
std::optional<CraftRecipe> remoteRecipe(const Value& element, std::size_t position) {
    if (!element.isRecord() || !element["item_id"].isText() || element["item_id"].asText().empty()) return {};
    // A parse error is turned into an empty result, so one bad element costs only itself and not
    // the whole reply.
    try {
        CraftRecipe recipe = CraftRecipe::parse(Fields(element, fmt::format("craft reply: [{}]", position)));
        recipe.npc.clear();
        return recipe;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::optional<std::vector<CraftRecipe>> parseRemoteRecipes(const ConnEvent& reply) {
    // The transfer and the status must both be good. An empty optional means failure, whereas a
    // good reply without usable recipes gives an empty vector.
    if (reply.ret != CONN_OK || reply.status < FIRST_SUCCESS || reply.status > LAST_SUCCESS) return {};
    const Value& body = reply.responseObj;
    if (!body.isTable()) return {};
    std::vector<CraftRecipe> recipes;
    std::size_t position = 0;
    const auto take = [&](const Value& element) {
        // The position counts left-out elements too, so the label "[3]" means the third element of
        // the reply, counted from 1.
        if (auto recipe = remoteRecipe(element, ++position)) recipes.push_back(std::move(*recipe));
    };
    if (body.isList()) {
        for (const Value& element : body.asList()) take(element);
    } else {
        for (const auto& [key, element] : body.asRecord()) take(element);
    }
    return recipes;
}

// The base is initialised before remote_, so params.category is copied before params is moved
// from.
PopCraftRemote::PopCraftRemote(App& app, Params params)
    : PopCraft(app, CraftParams{.tui = "pop_craft", .category = params.category}), remote_(std::move(params)) {}

void PopCraftRemote::create() {
    // PopCraft::create is not called, since it would fill craftList_ from the local recipes.
    loadLayout("pop_craft.tui");
    tui().node("layerTitle").label("lblCaption").setText(text("caption." + remote_.store + "_shop"));
    TuiObject& loading = tui().node("layerLoading");
    loading.node("layerBG").onTouch = [](const TouchEvent&) { return true; };
    buildParts();
    app.mgr_game.updateHud(tui().node("layerHud"));
    loading.isVisible = true;
    loading.toFront();
    tui().node("btnClose").toFront();

    // Sent once the overlay is whole: a game without a server answers before the request returns.
    isWaiting_ = true;
    app.conn.request(lifetime(), {.key = REQUEST,
                                  .params = {{"gc_id", app.mgr_plugin.getGCPlayerID()}, {"store", remote_.store}},
                                  .event = [this](const ConnEvent& reply) { onReply(reply); }});
}

void PopCraftRemote::destroy() {
    // Only a request of its own: another store may have sent one since.
    if (isWaiting_) app.conn.abort(REQUEST);
    PopCraft::destroy();
}

void PopCraftRemote::onReply(const ConnEvent& reply) {
    // Progress is no answer yet, so the loading layer stays and the request still counts as open.
    if (reply.ret == CONN_PROGRESS) return;
    isWaiting_ = false;
    tui().node("layerLoading").isVisible = false;
    std::optional<std::vector<CraftRecipe>> recipes = parseRemoteRecipes(reply);
    // After a failure the overlay stays open with an empty list.
    if (!recipes) return;
    // No fill task can be reading the list at this point, because update starts none while
    // craftList_ is empty.
    craftList_ = std::move(*recipes);
    update(remote_.category);
}

}  // namespace gm
