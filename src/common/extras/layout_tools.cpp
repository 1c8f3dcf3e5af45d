/*
 * Three separate helpers: one swaps a plain node for its language variant, one builds image sheets
 * on demand and keeps them by file name, and one keeps transition chains so that they can be
 * cancelled by number. The number from newTrans is what stopTrans takes, until clearTrans empties
 * the list.
 */
#include "common/extras/layout_tools.h"

#include "common/mgr_lang.h"
#include "common/mgr_res.h"

namespace gm {

void resetByLang(TuiObject& layout, std::string_view id, const Language& lang, std::optional<std::string> code) {
    const std::string language = code.value_or(lang.getLang());
    const TuiPtr plain = layout.tui_all(id);
    const TuiPtr localised = layout.tui_all(std::string(id) + "_" + language);
    if (!plain || !localised) return;
    // Without a code, language is the current one, so this is true and the localised node shows.
    const bool isCurrent = lang.getLang() == language;
    localised->isVisible = isCurrent;
    plain->isVisible = !isCurrent;
}

ImageSheetPtr ImageSheetBuffer::newImageSheetBuffer(const std::string& file, const SheetOptions& options) {
    if (const auto cached = sheets_.find(file); cached != sheets_.end()) return cached->second;
    const TexturePtr texture = res_.texture(file);
    // A missing picture is not stored, so a later request looks for it again.
    if (!texture) return nullptr;
    const ImageSheet sheet = options.frames.empty() ? ImageSheet::uniform(texture, options.frameSize, options.count)
                                                    : ImageSheet{texture, options.frames};
    return sheets_[file] = std::make_shared<const ImageSheet>(sheet);
}

int KeptTransitions::newTrans(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete,
                              bool loops) {
    kept_.push_back(loops ? chains_.loop(target, std::move(steps))
                          : chains_.to(target, std::move(steps), std::move(onComplete)));
    return static_cast<int>(kept_.size());
}

void KeptTransitions::stopTrans(int number) {
    // The cancelled chain keeps its slot, so the numbers of the others do not shift.
    if (number >= 1 && number <= static_cast<int>(kept_.size())) kept_[number - 1].cancel();
}

void KeptTransitions::clearTrans() {
    for (TransitionChain& chain : kept_) chain.cancel();
    kept_.clear();
}

}  // namespace gm
