/*
 * Asks for consent and opens the two legal pages outside the game. A press on Yes stores the
 * acceptance that the title screen reads, while the page buttons go through openPage, which turns
 * a configured text into an address and hands it to the device. Pages that come with the game are
 * addressed as escaped file links.
 */
#include "screens/front/pop_policy.h"

#include <cctype>
#include <filesystem>

#include "common/cfg.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/server_text.h"
#include "game/mgr_game.h"
#include "platform/device.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr std::string_view LANGUAGE_FIELD = "{lang}";
constexpr std::string_view FALLBACK_LANGUAGE = "en";

// Fills in every "{lang}": "a_{lang}.html" with "ja" gives "a_ja.html".
std::string withLanguage(std::string text, std::string_view language) {
    for (auto at = text.find(LANGUAGE_FIELD); at != std::string::npos; at = text.find(LANGUAGE_FIELD, at)) {
        text.replace(at, LANGUAGE_FIELD.size(), language);
    }
    return text;
}

/// Letters, digits and "-._~/" stand as they are; every other byte is escaped.
std::string fileAddress(const Path& file) {
    std::string address = "file://";
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values, which
    // bytes above 127 could otherwise be.
    for (const unsigned char byte : std::filesystem::absolute(file).string()) {
        if (std::isalnum(byte) || std::string_view("-._~/").find(static_cast<char>(byte)) != std::string_view::npos) {
            address += static_cast<char>(byte);
        } else {
            // A space becomes "%20", and a two-byte "é" in UTF-8 becomes "%C3%A9".
            address += fmt::format("%{:02X}", byte);
        }
    }
    return address;
}

}  // namespace

std::string policyPageAddress(const std::string& configured, const std::string& language, const Path& resources) {
    // Tested first, so a "{lang}" inside a web address is not filled in.
    if (isWebAddress(configured)) return configured;
    Path page = resources / withLanguage(configured, language);
    // Only the page in the player's own language is looked for; the English one is taken
    // unchecked.
    if (!std::filesystem::exists(page)) page = resources / withLanguage(configured, FALLBACK_LANGUAGE);
    return fileAddress(page);
}

void PolicyOverlay::create() {
    loadLayout("pop_policy.tui");
}

void PolicyOverlay::onPress(std::string_view id, TuiObject&) {
    if (id == "btnYes") {
        app.mgr_settings.set("policy.accept", true);
        return closeOverlay(app);
    }
    if (id == "btnPrivacy") return openPage("policy_url");
    if (id == "btnPotocol") return openPage("agreement_url");
    // "btnNo" leaves the overlay standing: the game cannot be played without consent.
}

void PolicyOverlay::openPage(std::string_view configKey) {
    const std::string address =
        policyPageAddress(app.cfg.text(configKey), app.mgr_lang.getLang(), app.platform.folders().resources);
    // The page opens outside the game, and may take a moment or open behind the window.
    if (app.device.openURL(address)) app.mgr_game.showtip("tip.page_in_browser");
}

}  // namespace gm
