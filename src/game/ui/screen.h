// What every scene and overlay of the game has in common: a layout, presses that click, lists and questions.
#pragma once

#include "base/error.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_customlist.h"
#include "game/app.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"

namespace gm {

/// Everything in the view, and everything made out to lifetime(), ends with the screen; most need no destroy step.
class Screen : public Scene {
public:
    explicit Screen(App& app) : app(app) {}

    /// Coins, items or heroes were changed by an overlay.
    virtual void update() {}
    virtual void updateList() {}

    /// The bar of buttons along the bottom edge, where the layout has one.
    TuiPtr bottomBar() const;
    /// Where the overlay's window reaches down into the bar of the scene below, the backdrop covers that bar whole:
    /// its buttons would otherwise peek out beneath the window.
    void coverBarBelow(const Screen& scene);

protected:
    /// Loads the screen's layout into its view. Its events go to onLayoutEvent.
    TuiObject& loadLayout(const std::string& path);
    TuiObject& tui() const { return *layout_; }

    /// Turns the end of a press on a button into a click and onPress, and consumes every touch.
    virtual bool onLayoutEvent(const TuiEvent& event);
    virtual void onPress(std::string_view id, TuiObject& node);
    /// Hides a button, if the layout has it, that opens a scene or overlay which this build lacks.
    void hideUnlessKnown(std::string_view button, std::string_view scene);

    /// Fills a panel or group with a list, leaving a margin for its frame. The options' size is worked out here.
    template <class Item>
    std::shared_ptr<CustomList<Item>> addList(TuiObject& panel, CustomListOptions options = {.arrowfile = LIST_ARROW}) {
        options.size = {panel.tui_content_width - LIST_MARGIN, panel.tui_content_height - LIST_MARGIN};
        auto list = panel.add<CustomList<Item>>(app, options);
        list->moveTo(panel.boxCentre());
        return list;
    }
    /// The same, for a layout that sizes the list by one node and holds it in another.
    template <class Item>
    std::shared_ptr<CustomList<Item>> addList(TuiObject& sizedBy, TuiObject& holder,
                                              CustomListOptions options = {.arrowfile = LIST_ARROW}) {
        options.size = {sizedBy.tui_content_width - LIST_MARGIN, sizedBy.tui_content_height - LIST_MARGIN};
        auto list = holder.add<CustomList<Item>>(app, options);
        list->moveTo(holder.boxCentre());
        return list;
    }
    /// Loads a row whose relative sizes count from the list's width and the given height.
    TuiPtr loadRow(const std::string& path, const TuiListener& listener, const ListView& list, double height) const;

    std::string text(const std::string& key, const List& values = {}) const;
    void click() const;
    /// A box with OK and Cancel.
    void ask(std::string message, std::function<void()> onOk, const std::string& layout = MESSAGE_BOX) const;
    /// A box with OK alone.
    void tell(
        std::string message, std::function<void()> onOk = [] {}) const;

    static constexpr const char* LIST_ARROW = "images/arrow_down.png";
    static constexpr const char* MESSAGE_BOX = "pop_msgbox.tui";
    static constexpr double LIST_MARGIN = 12;

    App& app;

private:
    TuiPtr layout_;
};

/// Registers a screen under its name. One that declares a type `Params` is built from the app and those parameters,
/// which have their defaults when the opener gives none; any other is built from the app alone.
template <class Kind>
void addScreen(App& app, const std::string& name) {
    app.scenes.add(name, [&app, name](const std::any& params) -> std::unique_ptr<Scene> {
        if constexpr (requires { typename Kind::Params; }) {
            if (!params.has_value()) return std::make_unique<Kind>(app, typename Kind::Params{});
            const auto* typed = std::any_cast<typename Kind::Params>(&params);
            if (!typed) fail("{} was opened with parameters of the wrong type", name);
            return std::make_unique<Kind>(app, *typed);
        } else {
            return std::make_unique<Kind>(app);
        }
    });
}

}  // namespace gm
