// Between the waves of an endless battle: three of the wave's choices, drawn afresh each time, and the end.
#pragma once

#include "battle/scene/battle_overlays.h"
#include "game/ui/screen.h"

namespace gm {

/// Cannot be dismissed without choosing. The choice is handed over when the overlay is destroyed; an overlay that
/// another replaces before a choice hands over nothing.
class PopEndlessSelection : public Screen {
public:
    using Params = EndlessSelectionParams;
    static constexpr int OFFERED = 3;

    PopEndlessSelection(App& app, Params params) : Screen(app), params_(std::move(params)) {}

    void create() override;
    void destroy() override;

private:
    bool onLayoutEvent(const TuiEvent& event) override;

    void offer(int button, const EndlessChoice& choice);

    Params params_;
    std::map<std::string, EndlessChoice, std::less<>> offers_;  ///< By button.
    std::optional<EndlessChoice> chosen_;
};

}  // namespace gm
