// The crafting overlay of a store whose recipes the server keeps, such as the arena's shop.
#pragma once

#include "common/conn.h"
#include "online/pop_craft.h"

namespace gm {

/// The recipes of a craft reply, in its order: an array, or an object whose values are recipes. Elements without a
/// product, or that are malformed, are left out. Nothing for a failure, an error status or a reply of another shape.
std::optional<std::vector<CraftRecipe>> parseRemoteRecipes(const ConnEvent& reply);

/// Everything but the source of the recipes is the crafting overlay's. Until the server has answered, a loading layer
/// lies over the overlay and takes every touch; only Close stays above it, so that a slow server keeps nobody.
class PopCraftRemote : public PopCraft {
public:
    using Params = RemoteCraftParams;
    static constexpr const char* REQUEST = "craft";

    PopCraftRemote(App& app, Params params);

    void create() override;
    void destroy() override;

private:
    void onReply(const ConnEvent& reply);

    Params remote_;
    bool isWaiting_ = false;
};

}  // namespace gm
