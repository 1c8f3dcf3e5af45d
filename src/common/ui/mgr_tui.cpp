/*
 * Turns layout records into trees of display objects. A load takes a record from the cache or
 * straight from the file and walks it from the root down: each node is made for its kind, given
 * the record's properties, then filled with nested layouts and children. Particles and sprite
 * animations are added last, once the tree stands. Some steps write sizes back into the record,
 * and a cached record carries them into later loads.
 */
#include "common/ui/mgr_tui.h"

#include "base/error.h"
#include "common/cfg.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "common/text_utils.h"
#include "common/ui/aparticle.h"
#include "common/ui/asprite.h"
#include "common/ui/ui_text.h"
#include "platform/controls/scroll_view.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"

namespace gm {
namespace {

constexpr std::string_view PARTICLE_PREFIX = "ap";
constexpr std::string_view SPRITE_PREFIX = "as";
constexpr std::string_view SYSTEM_FONT = "fonts/main.ttf";
constexpr Color STROKE_COLOR{0, 0, 0, 0.2};
constexpr double BITMAP_SPACE_ADVANCE = 8;
constexpr int MAX_NESTING = 16;

TuiPtr newRect(const TuiNode& record, Size size) {
    auto node = std::make_shared<TuiObject>();
    const auto rectangle = node->add<Rect>(size, record.color);
    rectangle->anchorX = 0;
    rectangle->anchorY = 1;
    return node;
}

}  // namespace

/// What every node of one call of loadtui shares, those of nested layouts included.
struct LayoutLoader::Load {
    std::optional<Size> reference;
    std::shared_ptr<const TuiListener> listener;
    int nesting = 0;
};

// With noCache the fresh record lives on this call's stack, so what building writes into it is
// gone afterwards. Nested layouts still come from the cache, through nestedRoot.
TuiPtr LayoutLoader::loadtui(const std::string& path, TuiListener listener, const LoadOptions& options) {
    std::optional<TuiNode> fresh = options.noCache ? read(path) : std::nullopt;
    TuiNode* record = fresh ? &*fresh : cached(path);
    if (!record) return nullptr;

    Load load{options.reference, listener ? std::make_shared<TuiListener>(std::move(listener)) : nullptr};
    TuiPtr root = newTUIObject(*record, nullptr, load);
    root->tui_begin_with(PARTICLE_PREFIX, [this](TuiObject& node) { addEmitter(node); });
    if (spriteData_) root->tui_begin_with(SPRITE_PREFIX, [this](TuiObject& node) { addAnimation(node); });
    return root;
}

TuiPtr LayoutLoader::load(const std::string& path, TuiListener listener, const LoadOptions& options) {
    TuiPtr root = loadtui(path, std::move(listener), options);
    if (!root) fail("{}: there is no such layout", path);
    return root;
}

// For the language "en" the keys tried are "en_font", then "font". A name that does not end in
// "ttf", an empty one included, gives way to fonts/main.ttf.
FontPtr LayoutLoader::font(const std::string& named) const {
    std::string name = services_.cfg.text(services_.mgr_lang.getLang() + "_font");
    if (name.empty()) name = services_.cfg.text("font");
    if (name.empty()) name = named;
    return services_.display.font(services_.mgr_res.getFileName(name.ends_with("ttf") ? name : SYSTEM_FONT));
}

std::shared_ptr<const BitmapFont> LayoutLoader::bitmapFont(const std::string& path) {
    // The lookup makes an empty slot for a new path. Should making the font throw, the slot stays
    // null and the next call tries again.
    auto& font = bitmapFonts_[path];
    if (!font) {
        font =
            std::make_shared<BitmapFont>(services_.display, services_.mgr_res.getFileName(path), BITMAP_SPACE_ADVANCE);
    }
    return font;
}

std::optional<TuiNode> LayoutLoader::read(const std::string& path) {
    const Value document = services_.mgr_res.readObjfromFile(path);
    if (document.isAbsent()) return std::nullopt;
    return parseLayout(document, path);
}

// The pointer stays good while further layouts are read in, because a std::map does not move its
// elements. newTUIObject counts on this when nested records join the map. A path without a file is
// not remembered.
TuiNode* LayoutLoader::cached(const std::string& path) {
    if (const auto known = layouts_.find(path); known != layouts_.end()) return &known->second;
    auto record = read(path);
    return record ? &layouts_.emplace(path, std::move(*record)).first->second : nullptr;
}

TuiPtr LayoutLoader::newTUIObject(TuiNode& record, TuiObject* parent, Load& load) {
    TuiPtr node;
    // Just the making of this node is inside the try. Children are built outside it and add their
    // own place, so an error from deep in the tree is not prefixed again by every parent.
    try {
        node = newOfKind(record,
                         load.reference.value_or(parent ? parent->tui_contentSize() : services_.display.contentSize()));
    } catch (const Error& error) {
        fail("{}: {}", record.where, error.what());
    }
    // This follows newOfKind, which may have put a size into the record, and precedes translate,
    // which tests the tui_type set here.
    assembletObj(*node, record, parent, load);

    if (record.kind == TuiKind::Label || record.kind == TuiKind::LabelBmf) translate(static_cast<TuiLabel&>(*node));
    if (record.kind == TuiKind::Tui) fillNested(*node, record, load);
    if (record.kind == TuiKind::ScrollView) fillScrollView(*node, record, load);
    for (TuiNode& child : record.children) node->insert(newTUIObject(child, node.get(), load));
    return node;
}

TuiPtr LayoutLoader::newOfKind(TuiNode& record, Size reference) {
    const Size size = record.size().value_or(TuiSize{}).resolve(reference);
    switch (record.kind) {
        case TuiKind::Rect: return newRect(record, size);
        case TuiKind::Sprite:
        case TuiKind::SpriteGroup: return newSprite(record);
        case TuiKind::Button: return newButton(record);
        case TuiKind::Label: return newLabel(record, size);
        case TuiKind::LabelBmf:
            return std::make_shared<BitmapLabel>(record.text, bitmapFont(record.font), record.anchor.x);
        case TuiKind::InputText: return newInputText(record, size);
        case TuiKind::Scale9Sprite: {
            const TexturePtr texture = services_.mgr_res.texture(record.image.name);
            if (!texture) fail("no picture \"{}\"", record.image.name);
            // NineSlice works out its cuts from imagesize, so they would miss their places in a
            // picture of another size.
            if (texture->size() != record.imagesize) fail("imagesize is not the size of \"{}\"", record.image.name);
            return std::make_shared<TuiPanel>(texture, record, size);
        }
        case TuiKind::Tui:
        case TuiKind::ScrollView:
            // A size given by the nested root wins over that of the including record. A missing
            // layout is also found here, where the error still gets this record's place.
            if (const auto& nestedSize = nestedRoot(record).contentsize) record.contentsize = nestedSize;
            break;
        case TuiKind::Group: break;
    }
    return std::make_shared<TuiObject>();
}

void LayoutLoader::assembletObj(TuiObject& node, const TuiNode& record, TuiObject* parent, const Load& load) {
    node.id = record.id;
    node.filename = record.filename;
    node.tui_type = record.kind;
    node.tag = record.tag;
    node.tui_pos = record.pos;
    node.tui_anchor = record.anchor;
    node.tui_size = record.size();
    if (parent) node.parentObject_ = parent->handle<TuiObject>();
    node.screenSize_ = services_.display.contentSize();
    node.loadReference_ = load.reference;
    node.listener_ = load.listener;
    node.tui_updateLayout();

    node.xScale = record.scale.x;
    node.yScale = record.scale.y;
    node.rotation = record.rotation;
    node.alpha = record.alpha;
    node.blendMode = record.blendmode;
    if (record.touchable) {
        node.onTouch = [&node](const TouchEvent& touch) { return node.report(TuiEvent::ofTouch(node, touch)); };
    }
}

// A label whose full id has no string keeps its layout's text. Bitmap labels take the finished
// string, while font labels also keep the raw one as their template.
void LayoutLoader::translate(TuiLabel& label) {
    const Language& language = services_.mgr_lang;
    const std::string key = label.get_full_id();
    if (!language.stringExists(key)) return;
    if (label.tui_type == TuiKind::LabelBmf) return label.setText(language.getString(key));
    label.template_ = language.getRawString(key);
    label.setText(*label.template_);
}

TuiPtr LayoutLoader::newSprite(TuiNode& record) {
    auto node = std::make_shared<TuiObject>();
    node->obj_bg = services_.mgr_res.newImage(record.image.sheet, record.image.name);
    if (!node->obj_bg) fail("no picture \"{}\"", record.image.name);
    node->insert(node->obj_bg);
    node->setSize({node->obj_bg->width(), node->obj_bg->height()});
    // assembletObj asks the record for its size next, so a group's picture size has to be in it by
    // now.
    if (record.kind == TuiKind::SpriteGroup) record.contentsize = {node->tui_content_width, node->tui_content_height};
    return node;
}

TuiPtr LayoutLoader::newButton(TuiNode& record) {
    auto button = std::make_shared<TuiButton>(services_.mgr_res, services_.transitionSP);
    button->makePushButton(record.image.name, record.imageover, true);
    // The pictures decide a button's size, whatever the layout gave, and it can be read once
    // makePushButton has run.
    record.contentsize = {button->pushButton().width(), button->pushButton().height()};
    return button;
}

TuiPtr LayoutLoader::newLabel(TuiNode& record, Size size) {
    record.boxsize = {size.width, size.height};
    const TextStyle style{.font = font(record.font),
                          .size = record.fontsize,
                          .width = size.width,
                          .height = record.wrap ? size.height : 0,
                          .align = record.halign,
                          .outline = record.stroke ? std::optional(STROKE_COLOR) : std::nullopt};
    return std::make_shared<FontLabel>(record.text, style, record.color, record.anchor);
}

TuiPtr LayoutLoader::newInputText(const TuiNode& record, Size size) {
    const Log& log = services_.log;
    const auto align = record.halign == TextAlign::Left     ? PieceAlign::Left
                       : record.halign == TextAlign::Center ? PieceAlign::Center
                                                            : PieceAlign::Right;
    // The bounds are relative to the node's origin, with the anchor's y counted from the bottom:
    // an anchor of 0.5, 0 and a size of 200 by 40 give a box from -100, -40 to 100, 0. The event
    // handler refers to the Log itself, not to a local, so the Log has to outlive the text piece.
    const TextInputOptions options{
        .bounds = Box{-record.anchor.x * size.width, -(1 - record.anchor.y) * size.height, size.width, size.height},
        .text = record.text,
        .font = record.font,
        .size = record.fontsize > 0 ? std::optional(record.fontsize) : std::nullopt,
        .textColor = {record.color.r * 255, record.color.g * 255, record.color.b * 255, record.color.a * 255},
        .align = align,
        .focusKeyboard = record.focusKeyboard,
        .onInputEvent = [&log](const InputEvent& event) {
            log.debug("on input event");
            if (event.phase == InputPhase::Began) log.debug("begin");
        }};
    auto node = std::make_shared<TuiInputText>();
    node->piece_ = newText(services_, options);
    node->insert(node->piece_);
    return node;
}

TuiNode& LayoutLoader::nestedRoot(TuiNode& record) {
    TuiNode* root = cached(record.tui);
    if (!root) fail("no layout \"{}\"", record.tui);
    return *root;
}

void LayoutLoader::fillNested(TuiObject& node, TuiNode& record, Load& load) {
    // A layout that includes itself gets 16 levels down and fails on the seventeenth. Layouts side
    // by side do not add up, as each brings the count back down. A throw leaves it raised, but
    // also ends the load that owns it.
    if (++load.nesting > MAX_NESTING) fail("{}: the layout nests itself", record.where);
    node.insert(newTUIObject(nestedRoot(record), &node, load));
    --load.nesting;
}

void LayoutLoader::fillScrollView(TuiObject& node, const TuiNode& record, Load& load) {
    const Size size = node.layoutSize();
    const auto view =
        node.add<ScrollView>(services_.tweens, ScrollViewOptions{.size = size,
                                                                 .scrollsHorizontally = record.scrollsHorizontally,
                                                                 .scrollsVertically = record.scrollsVertically,
                                                                 .isBounceEnabled = record.bounces});
    // Places the view by its middle. An anchor of 0, 0 and a size of 300 by 200 give 150, -100, so
    // the view reaches right and up from the node's origin.
    view->moveTo({(0.5 - record.anchor.x) * size.width, (record.anchor.y - 0.5) * size.height});
    view->setScrollSize(size);
    view->onScroll = [&node](ScrollPhase) {
        node.report({.phase = TuiPhase::Scrolled, .id = node.id, .target = node.handle<TuiObject>()});
    };

    // The copy lets the kind change without touching the cached record. As a Tui it goes through
    // fillNested; left as a ScrollView it would come back here without end.
    TuiNode inner = record;
    inner.kind = TuiKind::Tui;
    const TuiPtr content = newTUIObject(inner, &node, load);
    view->content().insert(content);
    // Needs the height of the finished content, so it comes last: a view 200 high with content 500
    // high gives 350.
    content->moveTo({0, (size.height + content->height()) / 2});
}

void LayoutLoader::addEmitter(TuiObject& node) {
    ParticleEmitters& emitters = services_.aparticle;
    // The rest of the id after "ap", in lower case, names the emitter, and newEmitter returns the
    // key that getEmitter looks it up by.
    node.emitter =
        emitters.getEmitter(emitters.newEmitter(toLower(getSuffix(node.id, PARTICLE_PREFIX)), 0, 0, node.tag));
    node.insert(node.emitter);
}

void LayoutLoader::addAnimation(TuiObject& node) {
    // A node without a size gets a square of the factory's default side.
    const TuiSize area = node.tui_size.value_or(TuiSize{SpriteFactory::DEFAULT_SIDE, SpriteFactory::DEFAULT_SIDE});
    node.sprite = services_.asprite.newSprite(spriteData_, area.width, area.height);
    node.insert(node.sprite);
    node.setAnimation(toLower(getSuffix(node.id, SPRITE_PREFIX)));
    node.play();
}

}  // namespace gm
