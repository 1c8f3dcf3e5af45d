// The windows that the platform draws itself.
#include "gallery/pages.h"
#include "platform/controls/text_field.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/plugin_library.h"

namespace gm {
namespace {

// Returns with the alert still open. photoPicker() relies on that and closes it with a tap.
void alert(Driver& driver) {
    driver.app().dialogs.showAlert(
        Owner::forever(),
        {.title = "News from the moor",
         .message = "The market at Thistlewick is open again. Bring coin, and a lantern for the way home.",
         .buttons = {"OK", "Cancel"}});
}

void advert(Driver& driver) {
    driver.app().platform.pluginLibrary().showPangleRewarded("");
    // This comes on top of the usual settling: 1500 ms here and 500 ms after, so the advert has at
    // least two seconds to appear.
    driver.wait(1500);
}

// The alert is only a subject for three shots, which put files into the pictures folder for the
// picker to show. It is dismissed before the picker opens.
void photoPicker(Driver& driver) {
    const Folders& folders = driver.app().platform.folders();
    alert(driver);
    for (const char* name : {"heather.png", "moor at dusk.png", "the last lantern.png"})
        driver.shot(folders.pictures / name);
    driver.tap("alertButton1");
    driver.app().dialogs.selectPhoto(Owner::forever(), folders.temp / "photo.png", [](bool) {});
}

// Shows a text too long for its field, a centred secure field and a multi-line one with focus.
void textFields(Driver& driver) {
    App& app = driver.app();
    Group& scene = driver.emptyScene();
    scene.add<Rect>(app.display.contentSize(), palette::SAND)->moveTo(app.display.centre());
    const auto addField = [&](double y, TextFieldOptions options) {
        const auto field = scene.add<TextField>(app.platform, std::move(options));
        field->moveTo({app.display.centre().x, y});
        return field;
    };
    addField(40, {.size = {280, 36}, .text = "A line that is far too long to fit into its field"});
    addField(84, {.size = {280, 36}, .text = "secret", .align = TextAlign::Center, .isSecure = true});
    addField(172, {.size = {280, 120}, .isMultiLine = true})->focus();
    // Typing goes to the field focused last, whose several lines can take the line break.
    driver.type("Lost on the moor: one lantern, still lit. Ask for Wren.\n荒野上的灯 ");
    // Composed after the typing, so the unfinished input follows the finished text.
    app.platform.keyboard().compose("등불");
    app.dialogs.setActivityIndicator(true);
}

// The flags keep their defaults: no server, and the usual settling before the shot.
const GalleryPages PAGES = {
    {"platform_alert", alert},
    {"platform_advert", advert},
    {"platform_photo_picker", photoPicker},
    {"platform_text_fields", textFields},
};

}  // namespace
}  // namespace gm
