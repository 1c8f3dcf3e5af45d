// Builds display trees from layout files.
#pragma once

#include <map>

#include "common/ui/nine_slice.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"

namespace gm {

struct Services;
struct SpriteData;

struct LoadOptions {
    /// Stands in for the parent's size at every depth of the layout.
    std::optional<Size> reference;
    /// A label's box is fixed in the cached record when it is first built; this builds from a fresh record.
    bool noCache = false;
};

class LayoutLoader {
public:
    /// Uses the services only once layouts are loaded, so it may be made while they are still being built.
    explicit LayoutLoader(Services& services) : services_(services) {}

    /// The sprite data that "as" nodes play from.
    void setSpriteData(std::shared_ptr<const SpriteData> data) { spriteData_ = std::move(data); }

    /// Null when there is no such file. Throws, naming file and node, when it is malformed.
    TuiPtr loadtui(const std::string& path, TuiListener listener = {}, const LoadOptions& options = {});
    /// loadtui for a layout that must exist.
    TuiPtr load(const std::string& path, TuiListener listener = {}, const LoadOptions& options = {});

    /// The font of the current language: its own from the configuration, else the game's, else the one named.
    FontPtr font(const std::string& named = "") const;
    std::shared_ptr<const BitmapFont> bitmapFont(const std::string& path);

private:
    struct Load;

    std::optional<TuiNode> read(const std::string& path);
    TuiNode* cached(const std::string& path);

    TuiPtr newTUIObject(TuiNode& record, TuiObject* parent, Load& load);
    TuiPtr newOfKind(TuiNode& record, Size reference);
    void assembletObj(TuiObject& node, const TuiNode& record, TuiObject* parent, const Load& load);
    void translate(TuiLabel& label);
    TuiPtr newSprite(TuiNode& record);
    TuiPtr newButton(TuiNode& record);
    TuiPtr newLabel(TuiNode& record, Size size);
    TuiPtr newInputText(const TuiNode& record, Size size);
    TuiNode& nestedRoot(TuiNode& record);
    void fillNested(TuiObject& node, TuiNode& record, Load& load);
    void fillScrollView(TuiObject& node, const TuiNode& record, Load& load);
    void addEmitter(TuiObject& node);
    void addAnimation(TuiObject& node);

    Services& services_;
    std::shared_ptr<const SpriteData> spriteData_;
    std::map<std::string, TuiNode> layouts_;
    std::map<std::string, std::shared_ptr<const BitmapFont>> bitmapFonts_;
};

}  // namespace gm
