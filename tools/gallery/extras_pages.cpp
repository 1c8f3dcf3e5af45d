// The pieces of the shared library that no screen shows: the focus frame, the embossed label, the paged scroll view,
// the loading overlay, the question for a line of text and the simulator's keyboard.
#include <algorithm>

#include "common/extras/mgr_loading.h"
#include "common/extras/pop_input.h"
#include "common/extras/ui_focusedframe.h"
#include "common/extras/ui_label_new.h"
#include "common/extras/ui_slide.h"
#include "common/mgr_res.h"
#include "common/mgr_settings.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/palette.h"
#include "platform/scenes.h"

namespace gm {
namespace {

// Consent and a name are set before the menu is entered, so that neither has to be asked for on
// the way to it.
void title(Driver& driver) {
    driver.app().mgr_settings.set("policy.accept", true);
    driver.app().mgr_game.set("android_gc_name", "Rowan");
    gotoScene(driver.app(), "scn_mainmenu");
    driver.untilScene("scn_mainmenu");
    driver.wait(2500);
}

// The frame is placed from the button's bounds as they are at this moment, so the title must have
// come to rest first, which the long wait in title() sees to.
void focusFrame(Driver& driver) {
    title(driver);
    App& app = driver.app();
    const Box button = driver.node("btnStart")->contentBounds();
    const Size screen = app.display.contentSize();
    constexpr double MARGIN = 6;
    // The frame covers the whole screen and leaves the button clear with 6 to spare on each side:
    // a button at x 50 and 100 wide gives an opening at 44 that is 112 wide.
    app.scenes.currentScene()->view().add<FocusFrame>(
        app, app.mgr_game.commonSpriteData,
        FocusFrameOptions{.rect = {0, 0, screen.width, screen.height},
                          .focusedRect = {button.x - MARGIN, button.y - MARGIN, button.width + 2 * MARGIN,
                                          button.height + 2 * MARGIN},
                          .color = palette::INK,
                          .alpha = 0.7,
                          .blockTouch = true});
}

struct Region {
    const char* backdrop;
    const char* name;
};

void slides(Driver& driver) {
    App& app = driver.app();
    Group& scene = driver.emptyScene();
    const Size screen = app.display.contentSize();
    const Point centre = app.display.centre();
    scene.add<Rect>(screen, palette::DARKEST_WOOD)->moveTo(centre);
    // The heading and the page number each take a band above and below the page, on short screens too.
    constexpr double BAND = 60;
    // The height gives way on short screens: at 640 it is the full 440, at 500 it is 500 - 120 =
    // 380.
    const Size page = {300, std::min(440.0, screen.height - 2 * BAND)};
    const auto heading = scene.add<EmbossedLabel>(
        app, EmbossedLabelOptions{.fontsize = 22, .text = "Where the road goes", .color = {237, 210, 158, 255}});
    // Puts the heading in the middle of its band: for a page of 440, that is 220 + 30 = 250 above
    // the centre. The page number lies as far below it.
    heading->moveTo({centre.x, centre.y - page.height / 2 - BAND / 2});
    // This first text is written by hand, so its 4 must follow the number of regions. Later texts
    // take the count from the list.
    const auto pageNumber = scene.add<EmbossedLabel>(
        app, EmbossedLabelOptions{.fontsize = 16, .text = "1 / 4", .color = {185, 128, 71, 255}});
    pageNumber->moveTo({centre.x, centre.y + page.height / 2 + BAND / 2});

    const std::vector<Region> regions = {{"images/bg_fell.png", "The Fell"},
                                         {"images/bg_fen.png", "The Fen"},
                                         {"images/bg_delve.png", "The Delve"},
                                         {"images/bg_barrow.png", "The Barrow"}};
    // The handler can be called after this function has returned, when the list of regions is
    // gone. It therefore keeps its own copy of the count and does not refer to the list. The
    // scroll size is one page width for each region, here 4 * 300 = 1200.
    const auto view = scene.add<SlideView>(
        app.tweens, SlideViewOptions{.view = {.size = page, .scrollsVertically = false},
                                     .scrollSize = {page.width * static_cast<double>(regions.size()), page.height},
                                     .onUIEvent = [pageNumber, count = regions.size()](const PageEvent& event) {
                                         pageNumber->setText(fmt::format("{} / {}", event.x, count));
                                     }});
    view->moveTo(centre);
    for (std::size_t at = 0; at < regions.size(); ++at) {
        // The pages lie side by side at 0, 300, 600 and 900, so the first picture is centred at
        // 150 and the second at 450.
        const double left = page.width * static_cast<double>(at);
        // The box is as large as the page and lies in the middle of a backdrop as wide as the
        // screen: at a width of 360 it starts at (360 - 300) / 2 = 30.
        const auto picture =
            view->content().add<Image>(app.mgr_res.texture(regions[at].backdrop),
                                       Box{(screen.width - page.width) / 2, 80, page.width, page.height});
        picture->moveTo({left + page.width / 2, page.height / 2});
        const auto name = view->content().add<EmbossedLabel>(
            app, EmbossedLabelOptions{.fontsize = 20, .text = regions[at].name, .color = {247, 243, 232, 255}});
        name->moveTo({left + page.width / 2, 40});
    }
    // Done last, when the pages are in place.
    view->scrollToPage(2, {}, 0);
}

void loading(Driver& driver) {
    title(driver);
    // The overlay stays on the stage once shown.
    LoadingOverlay(driver.app(), driver.app().mgr_game.commonSpriteData).show();
}

void inputPopup(Driver& driver) {
    title(driver);
    // The popup has to be added to the scenes before it can be shown by its name.
    addInputPopup(driver.app().scenes, driver.app());
    driver.app().scenes.showOverlay(
        "pop_input",
        {.params = InputPopupParams{.title = "A Stone for Wren", .msg = "What shall the mason cut into the stone?"}});
    driver.untilOverlay("pop_input");
    driver.type("Here lies Wren, who kept the lamp");
}

void simulatorKeyboard(Driver& driver) {
    // The text pieces take the simulator's form from here on.
    driver.app().device.isSimulator = true;
    // Unlike title(), this sets consent but no name, as the page is about choosing one.
    driver.app().mgr_settings.set("policy.accept", true);
    gotoScene(driver.app(), "scn_mainmenu");
    driver.untilScene("scn_mainmenu");
    openOverlay(driver.app(), "pop_new_nickname");
    driver.untilOverlay("pop_new_nickname");
    driver.wait(300);
    // The keys keep their lower-case names whether shift has been tapped or not. Shift goes before
    // and after the r to make one capital, and the last tap on it leaves the keyboard shifted for
    // the picture.
    for (const char* key : {"key_shift", "key_r", "key_shift", "key_o", "key_w", "key_a", "key_n", "key_shift"}) {
        driver.tap(key);
    }
}

const GalleryPages PAGES = {
    {"extras_focus_frame", focusFrame},
    {"extras_slides", slides},
    {"extras_loading", loading},
    {"extras_pop_input", inputPopup},
    {"extras_simulator_keyboard", simulatorKeyboard},
};

}  // namespace
}  // namespace gm
