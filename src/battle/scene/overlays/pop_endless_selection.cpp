/*
 * Offers up to three shuffled choices and a fixed end choice on numbered buttons. create() fills a
 * map from button id to choice, onLayoutEvent() looks the released button up there and closes the
 * overlay, and destroy() hands the stored choice over.
 */
#include "battle/scene/overlays/pop_endless_selection.h"

#include "base/random.h"
#include "common/mgr_audio.h"
#include "common/ui/ui_label.h"

namespace gm {
namespace {

constexpr std::string_view BUTTON_PREFIX = "btnS";
constexpr int END_BUTTON = 4;
const EndlessChoice END_CHOICE{"end", true};

std::string buttonId(int number) {
    return std::string(BUTTON_PREFIX) + std::to_string(number);
}

}  // namespace

void PopEndlessSelection::create() {
    loadLayout("pop_battle_selection.tui");
    app.mgr_audio.playSound("victory");
    app.random.shuffle(params_.selection);
    // Written back after the shuffle, so the caller's list stands in the order the buttons show:
    // its first entry is button 1.
    if (params_.order) *params_.order = params_.selection;
    for (int number = 1; number <= OFFERED; ++number) {
        // With two choices, button 3 is hidden and gets no entry in offers_; button 4 still
        // carries the end.
        const bool isOffered = number <= std::ssize(params_.selection);
        tui().node(buttonId(number)).isVisible = isOffered;
        if (isOffered) offer(number, params_.selection[number - 1]);
    }
    offer(END_BUTTON, END_CHOICE);
}

void PopEndlessSelection::destroy() {
    // Let go of the callback in any case, so that whoever waits on it learns now when no choice comes.
    const auto onFinished = std::exchange(params_.onFinished, nullptr);
    if (chosen_ && onFinished) onFinished(*chosen_);
}

void PopEndlessSelection::offer(int button, const EndlessChoice& choice) {
    offers_.insert_or_assign(buttonId(button), choice);
    const std::string key = "endless." + choice.name + ".caption";
    // The buff on offer is named in its caption.
    const List values = choice.name == "getBuff" ? List{text("buff." + choice.value.toText() + ".caption")} : List{};
    tui().node(buttonId(button)).label("lblCaption").setText(text(key, values));
}

bool PopEndlessSelection::onLayoutEvent(const TuiEvent& event) {
    // The first valid release wins: once chosen_ is set, later ones change nothing.
    if (event.phase != TuiPhase::Ended || chosen_ || !event.id.starts_with(BUTTON_PREFIX)) return true;
    const auto offered = offers_.find(event.id);
    if (offered == offers_.end()) return true;
    chosen_ = offered->second;
    closeOverlay(app);
    return true;
}

}  // namespace gm
