// Consent to the privacy policy and the user agreement, which the title screen waits for.
#pragma once

#include "base/file.h"
#include "game/ui/screen.h"

namespace gm {

/// The address of a policy page. A configured web address stands as it is; any other is a page under the resource
/// folder, with "{lang}" standing for the language, in English where the language has no page of its own.
std::string policyPageAddress(const std::string& configured, const std::string& language, const Path& resources);

/// Only Yes leaves, also when the policy was accepted before.
class PolicyOverlay : public Screen {
public:
    using Screen::Screen;

    void create() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void openPage(std::string_view configKey);
};

}  // namespace gm
