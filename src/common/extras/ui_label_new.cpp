/*
 * Draws one text three times, twice as offset copies and once in the given colour. The constructor
 * makes all three from one style, and setText() must change them together or the copies would show
 * an old text behind the new one. Reading and measuring go through the coloured text alone.
 */
#include "common/extras/ui_label_new.h"

#include <algorithm>

#include "common/services.h"
#include "common/ui/mgr_tui.h"
#include "platform/platform.h"

namespace gm {
namespace {

// Brings the options' channels to the display's range of 0 to 1: 51 becomes 0.2.
constexpr double FULL_CHANNEL = 255;
/// Where the light and the dark copy lie from the text.
constexpr Point HIGHLIGHT_OFFSET = {1, 1}, SHADOW_OFFSET = {-1, -1};

Color embossColorOf(const Color& color) {
    const auto inverse = [](double channel) { return std::clamp(1 - channel, 0.0, 1.0); };
    return {inverse(color.r), inverse(color.g), inverse(color.b), 1};
}

}  // namespace

EmbossedLabel::EmbossedLabel(Services& services, EmbossedLabelOptions options) : options_(std::move(options)) {
    const FontPtr font = options_.font.empty() ? services.platform.systemFont() : services.mgr_tui.font(options_.font);
    // The options were moved into options_, so the body reads only the member. A height of 0
    // stands in when `wrap` is off.
    const TextStyle style = {.font = font,
                             .size = options_.fontsize,
                             .width = options_.boxsize.width,
                             .height = options_.wrap ? options_.boxsize.height : 0,
                             .align = options_.halign};
    const auto addCopy = [&](Point offset, Color fill) {
        // An empty text is made as a single blank, while template_ below keeps the text as it was
        // given.
        const auto copy = add<Text>(options_.text.empty() ? " " : options_.text, style);
        copy->moveTo(offset);
        copy->fill = fill;
        return copy;
    };
    highlight_ = addCopy(HIGHLIGHT_OFFSET, embossColorOf(options_.color));
    shadow_ = addCopy(SHADOW_OFFSET, embossColorOf(options_.color));
    const Color& c = options_.color;
    text_ = addCopy({}, {c.r / FULL_CHANNEL, c.g / FULL_CHANNEL, c.b / FULL_CHANNEL, c.a / FULL_CHANNEL});
    template_ = options_.text;
}

// The wrap width is ignored: the copies keep the box they were made with. data() goes on giving
// the first text.
void EmbossedLabel::setText(std::string text, std::optional<double>) {
    for (const auto& copy : {highlight_, shadow_}) copy->setText(text);
    text_->setText(std::move(text));
}

std::shared_ptr<EmbossedLabel> newLabel(Services& services, EmbossedLabelOptions options) {
    return std::make_shared<EmbossedLabel>(services, std::move(options));
}

}  // namespace gm
