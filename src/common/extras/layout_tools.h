// Display helpers of the game utilities that the screens do not use: a node for each language, a cache of image
// sheets and a numbered list of transition chains.
#pragma once

#include <map>

#include "common/transition_sp.h"
#include "common/ui/tui_object.h"

namespace gm {

class Language;
class Resources;

/// Shows the node "id_code" and hides "id" when `code` is the current language, and the other way round otherwise.
/// Without a code, that of the current language. Does nothing unless both nodes exist.
void resetByLang(TuiObject& layout, std::string_view id, const Language& lang, std::optional<std::string> code = {});

/// Frames given one by one, or else `count` frames of `frameSize`, row by row.
struct SheetOptions {
    std::vector<Box> frames;
    Size frameSize;
    int count = 0;
};

/// Each picture is cut once for the run, by the options of its first request.
class ImageSheetBuffer {
public:
    explicit ImageSheetBuffer(Resources& res) : res_(res) {}

    /// Null when there is no such picture.
    ImageSheetPtr newImageSheetBuffer(const std::string& file, const SheetOptions& options);

private:
    Resources& res_;
    std::map<std::string, ImageSheetPtr> sheets_;
};

/// Chains numbered from 1 in the order they were started, kept until clearTrans.
class KeptTransitions {
public:
    explicit KeptTransitions(TransitionChains& chains) : chains_(chains) {}

    /// A looping chain has no end, so it calls no onComplete.
    int newTrans(Node& target, std::vector<ChainStep> steps, std::function<void()> onComplete = {}, bool loops = false);
    /// Ignores a number that no chain has.
    void stopTrans(int number);
    /// Cancels every chain and forgets them.
    void clearTrans();
    std::size_t count() const { return kept_.size(); }

private:
    TransitionChains& chains_;
    std::vector<TransitionChain> kept_;
};

}  // namespace gm
