/*
 * Plays the part of the advertising networks with a card drawn by the game itself. The init calls
 * contact nobody and only report success, while showAdvert opens the card and, for a rewarded
 * advert, a bar that fills before the reward is sent. Every message goes through send, which
 * delivers it from a timer to the listener given to init.
 */
#include "platform/dialogs/desktop_plugin_library.h"

#include "platform/dialogs/dialog_parts.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/timers.h"
#include "platform/tweens.h"

namespace gm {
namespace {

constexpr double CARD_HEIGHT = 224;
constexpr double TITLE_HEIGHT = 36;
constexpr Size BAR_SIZE = {DIALOG_INNER_WIDTH, 12};
constexpr double BAR_BORDER = 2;
// Measured from the card's centre, so half the height is its bottom edge. The bar's place is
// worked out upwards from the button.
constexpr double BUTTON_Y = CARD_HEIGHT / 2 - DIALOG_MARGIN - DIALOG_BUTTON_HEIGHT / 2;
constexpr double BAR_Y = BUTTON_Y - DIALOG_BUTTON_HEIGHT / 2 - DIALOG_GAP - BAR_SIZE.height / 2;
constexpr const char* SLOGAN = "Tallow's candles.\nThey will see you out.";

}  // namespace

void DesktopPluginLibrary::init(Owner owner, Listener listener) {
    listener_ = owner.guard(std::move(listener));
}

void DesktopPluginLibrary::initChartboost(const std::string&, const std::string&) {
    send("chartboost", "init");
}

void DesktopPluginLibrary::initVungle(const std::string&, const std::string& interstitial, const std::string&) {
    // The only argument that is kept: showVungleAd tells the two kinds of advert apart by it.
    vungleInterstitial_ = interstitial;
    send("vungle", "init");
}

void DesktopPluginLibrary::initPangle(const std::string&, const std::string&) {
    send("pangle", "init");
}

void DesktopPluginLibrary::showVungleAd(const std::string& placement) {
    // Everything but the known interstitial counts as rewarded, and so does an empty placement,
    // even if the stored one is empty too.
    showAdvert("vungle", placement.empty() || placement != vungleInterstitial_);
}

void DesktopPluginLibrary::showAdvert(const std::string& network, bool isRewarded) {
    // The card is still held after it closes, so a null test alone would block every later advert.
    // A request made while one shows is dropped without a message.
    if (card_ && !card_->isRemoved()) return;
    card_ = openModal(platform_, "advert", palette::VEIL);
    card_->insert(makePanel({DIALOG_WIDTH, CARD_HEIGHT}));

    const auto title = makeDialogText(platform_, "Advertisement", DialogText::Title);
    const auto slogan = makeDialogText(platform_, SLOGAN, DialogText::Body);
    const auto close =
        makeButton(platform_, {.id = "advertClose", .caption = "Close", .onRelease = [this] { card_->removeSelf(); }});
    title->y = DIALOG_MARGIN - CARD_HEIGHT / 2;
    slogan->y = title->y + TITLE_HEIGHT + (isRewarded ? 0 : DIALOG_GAP);
    close->y = BUTTON_Y;
    card_->insert(title);
    card_->insert(slogan);
    card_->insert(close);

    if (isRewarded) addWatchBar(network);
    send(network, isRewarded ? "showRewarded" : "showInterstitial");
}

void DesktopPluginLibrary::addWatchBar(const std::string& network) {
    card_->add<Rect>(BAR_SIZE, palette::DARKEST_WOOD)->y = BAR_Y;
    const Size inside = {BAR_SIZE.width - 2 * BAR_BORDER, BAR_SIZE.height - 2 * BAR_BORDER};
    const auto bar = card_->add<Rect>(inside, palette::GOLD);
    // Anchored at its left end, the bar grows to the right as its scale goes from 0 to 1.
    bar->anchorX = 0;
    bar->moveTo({-inside.width / 2, BAR_Y});
    bar->xScale = 0;
    const auto reward = [this, network, bar = bar.get()] {
        bar->fill = palette::LIGHT_GREEN;
        send(network, "earnReward");
    };
    // The reward hangs on the end of this tween; the Close button itself sends nothing.
    platform_.tweens().to(*bar, {.time = WATCH_TIME, .xScale = 1, .onComplete = reward});
}

void DesktopPluginLibrary::send(const std::string& network, const std::string& action) {
    // A delay of 0 still goes through the timers, so the caller is not called back from inside its
    // own call. The listener is looked up only when the timer fires, and copied so that it may be
    // replaced while it runs.
    platform_.timers().after(lifetime_, 0, [this, message = "phase:" + network + "|action:" + action + "|result:true"] {
        if (const auto listener = listener_) listener(message);
    });
}

}  // namespace gm
