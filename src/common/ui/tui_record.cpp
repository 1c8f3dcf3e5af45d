/*
 * Turns a parsed layout document into a tree of TuiNode records and resolves their sizes and
 * positions against a parent. parseLayout starts parseNode at the root, which reads the id and
 * type, then the common fields, then those of the kind, and calls itself for the children.
 * Malformed fields are rejected with the node's place in the file. The two resolve methods work
 * later, on plain numbers, once the parent's size is known.
 */
#include "common/ui/tui_record.h"

#include <algorithm>
#include <map>

#include "base/error.h"
#include "base/fields.h"
#include "base/file.h"
#include "base/number.h"

namespace gm {
namespace {

constexpr double DEFAULT_FONT_SIZE = 20;

// SpriteGroup has no type name of its own; parseNode chooses it for a sprite with children.
const std::map<std::string, TuiKind> KINDS = {
    {"group", TuiKind::Group},
    {"rect", TuiKind::Rect},
    {"sprite", TuiKind::Sprite},
    {"scale9sprite", TuiKind::Scale9Sprite},
    {"button", TuiKind::Button},
    {"label", TuiKind::Label},
    {"tui", TuiKind::Tui},
    {"labelbmf", TuiKind::LabelBmf},
    {"inputtext", TuiKind::InputText},
    {"scrollview", TuiKind::ScrollView},
};

const std::map<std::string, BlendMode> BLEND_MODES = {{"normal", BlendMode::Normal},
                                                      {"add", BlendMode::Add},
                                                      {"multiply", BlendMode::Multiply},
                                                      {"screen", BlendMode::Screen}};

// Longer lists pass and are returned whole, which lets color look for a fourth number.
std::vector<double> numbers(const Fields& record, std::string_view name, std::size_t atLeast) {
    const List& list = record.list(name);
    if (list.size() < atLeast || !std::ranges::all_of(list, &Value::isNumber)) {
        record.reject(name, fmt::format("expected {} numbers", atLeast));
    }
    std::vector<double> result;
    for (const Value& number : list) result.push_back(number.asNumber());
    return result;
}

Point point(const Fields& record, std::string_view name) {
    const auto pair = numbers(record, name, 2);
    return {pair[0], pair[1]};
}

// No record gives nullopt rather than a zero size, so that TuiNode::size can fall back from
// boxsize to contentsize.
std::optional<TuiSize> sizeRecord(const Fields& record, std::string_view name) {
    if (!record.has(name)) return std::nullopt;
    const auto size = numbers(record, name, 3);
    const int mode = toInt(size[2]);
    if (mode < TUI_SIZE_ABSOLUTE || mode > TUI_SIZE_HEIGHT_PERCENT) record.reject(name, "the size mode must be 0 to 4");
    // The cast relies on the enumerators running from 0 to 4 in the file's numbering; reordering
    // them would change the meaning of layouts.
    return TuiSize{size[0], size[1], static_cast<TuiSizeMode>(mode)};
}

TuiPos position(const Fields& record) {
    if (!record.has("pos")) return {};
    const auto pos = numbers(record, "pos", 3);
    const int mode = toInt(pos[2]);
    const bool isKnown = mode >= TUI_POS_BOTTOM_LEFT && mode <= TUI_POS_PERCENT;
    // An unknown mode is tolerated here, unlike a size mode, and counts from the top left. A
    // record without "pos" gets the default instead, (0, 0) from the bottom left.
    return {pos[0], pos[1], isKnown ? static_cast<TuiPosMode>(mode) : TUI_POS_TOP_LEFT};
}

Color color(const Fields& record) {
    if (!record.has("color")) return {};
    const auto bytes = numbers(record, "color", 3);
    // Three numbers make an opaque colour; a fourth is its alpha, on the same scale up to 255.
    return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes.size() > 3 ? bytes[3] : 255);
}

TuiImage image(const Fields& record, std::string_view name) {
    // Plain text names a picture file and leaves the sheet empty; a list must hold exactly the
    // sheet and the frame's name.
    if (!record[name].isList()) return {.name = record.text(name)};
    const List& pair = record.list(name);
    if (pair.size() != 2 || !pair[1].isText()) record.reject(name, "expected a sheet and a name");
    return {pair[0].toText(), pair[1].asText()};
}

// A missing halign reads as -1 and, like any unknown number, ends in the caller's fallback.
TextAlign alignment(const Fields& record, TextAlign fallback) {
    switch (record.whole("halign", -1)) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        case 2: return TextAlign::Right;
        default: return fallback;
    }
}

void requireField(const Fields& record, std::string_view name) {
    if (!record.has(name)) record.reject(name, "missing");
}

void parseCommonFields(const Fields& record, TuiNode& node) {
    node.pos = position(record);
    if (record.has("anchor")) node.anchor = point(record, "anchor");
    node.boxsize = sizeRecord(record, "boxsize");
    node.contentsize = sizeRecord(record, "contentsize");
    node.tag = record.optionalNumber("tag");
    if (record.has("scale")) node.scale = point(record, "scale");
    if (record.has("flip")) {
        const List& flip = record.list("flip");
        if (flip.size() != 2 || !std::ranges::all_of(flip, &Value::isBool))
            record.reject("flip", "expected 2 booleans");
        // The flip changes the sign of the scale, so the scale has to be read first: scale [2, 1]
        // with flip [true, false] becomes (-2, 1).
        if (flip[0].asBool()) node.scale.x *= -1;
        if (flip[1].asBool()) node.scale.y *= -1;
    }
    node.rotation = record.number("rotation", 0);
    node.alpha = record.number("alpha", 1);
    const auto blendMode = BLEND_MODES.find(record.text("blendmode", "normal"));
    // A missing blend mode means normal, but a misspelt one is an error.
    if (blendMode == BLEND_MODES.end()) record.reject("blendmode", "unknown");
    node.blendmode = blendMode->second;
    node.touchable = record.flag("touchable");
}

void parseTextFields(const Fields& record, TuiNode& node) {
    const bool isInput = node.kind == TuiKind::InputText;
    if (!isInput) requireField(record, "anchor");
    if (node.kind == TuiKind::Label) requireField(record, "boxsize");
    node.text = record.text("text", "");
    // Only a bitmap font label has no default for its font; the other kinds pass an empty name on.
    node.font = node.kind == TuiKind::LabelBmf ? record.text("font") : record.text("font", "");
    // A text input without a size takes the piece's own, which is not halved on a device.
    const double fallbackSize = isInput ? 0 : DEFAULT_FONT_SIZE;
    // A fontsize that is not a number is treated like a missing one and takes the fallback.
    node.fontsize = record["fontsize"].isNumber() ? record.number("fontsize") : fallbackSize;
    node.color = color(record);
    node.halign = alignment(record, isInput ? TextAlign::Right : TextAlign::Center);
    node.wrap = record.flag("wrap");
    node.stroke = record.flag("stroke");
    node.focusKeyboard = record.flag("focusKeyboard");
}

void parseNineSliceFields(const Fields& record, TuiNode& node) {
    node.image = image(record, "image");
    const Point size = point(record, "imagesize");
    node.imagesize = {size.x, size.y};
    node.insets = {record.number("insetleft"), record.number("insettop"), record.number("insetright"),
                   record.number("insetbottom")};
    const auto [left, top, right, bottom] = node.insets;
    // At least some of the picture must remain to be stretched: with a width of 40, insets of 20
    // and 20 are rejected, while 20 and 19 leave 1.
    if (std::min({left, top, right, bottom}) < 0 || left + right >= size.x || top + bottom >= size.y) {
        record.reject("imagesize", "the insets leave no middle");
    }
}

void parseKindFields(const Fields& record, TuiNode& node) {
    switch (node.kind) {
        case TuiKind::Group: break;
        case TuiKind::Rect:
            node.color = color(record);
            // A rect is opaque whatever its colour record says; the node's own alpha is a separate
            // field.
            node.color.a = 1;
            break;
        case TuiKind::Sprite:
        case TuiKind::SpriteGroup: node.image = image(record, "image"); break;
        case TuiKind::Scale9Sprite: parseNineSliceFields(record, node); break;
        case TuiKind::Button:
            node.image = image(record, "imagedefault");
            // Only the name is kept, so a sheet given for imageover is dropped.
            if (record.has("imageover")) node.imageover = image(record, "imageover").name;
            break;
        case TuiKind::Label:
        case TuiKind::LabelBmf:
        case TuiKind::InputText: parseTextFields(record, node); break;
        case TuiKind::ScrollView:
            // Direction 0 scrolls only sideways, 1 only up and down; a missing or other value
            // allows both.
            node.scrollsHorizontally = record.whole("direction", -1) != 1;
            node.scrollsVertically = record.whole("direction", -1) != 0;
            node.bounces = record.flag("bounces", true);
            [[fallthrough]];
        case TuiKind::Tui: node.tui = record.text("tui"); break;
    }
}

std::optional<TuiNode> parseNode(const Value& value, const std::string& filename, const std::string& parentPlace) {
    // The id is read with the parent's place for error messages, because the node's own place is
    // built from the id.
    const std::string id = Fields(value, parentPlace).text("id", "");
    TuiNode node{.id = id.empty() ? "unknow" : id, .filename = filename};
    node.where = parentPlace + node.id;
    const Fields record(value, node.where);
    const auto kind = KINDS.find(record.text("type", ""));
    // Leaving out a record of unknown type leaves out everything below it too, as its children are
    // never read.
    if (kind == KINDS.end()) return std::nullopt;

    node.kind = kind->second == TuiKind::Sprite && record.has("children") ? TuiKind::SpriteGroup : kind->second;
    parseCommonFields(record, node);
    parseKindFields(record, node);
    // Children listed under any other kind are ignored without an error.
    if (node.kind == TuiKind::Group || node.kind == TuiKind::SpriteGroup || node.kind == TuiKind::Button) {
        for (const Value& child : record.optionalList("children")) {
            if (auto parsed = parseNode(child, filename, node.where + "/")) node.children.push_back(std::move(*parsed));
        }
    }
    return node;
}

}  // namespace

Size TuiSize::resolve(Size reference) const {
    // For {50, 20} in a reference of 400 by 300 the share is 200 by 60. Percent gives that,
    // parent-minus 350 by 280, width-percent 200 by 20, height-percent 50 by 60.
    const Size share{width * reference.width / 100, height * reference.height / 100};
    switch (mode) {
        case TUI_SIZE_PERCENT: return share;
        case TUI_SIZE_PARENT_MINUS: return {reference.width - width, reference.height - height};
        case TUI_SIZE_WIDTH_PERCENT: return {share.width, height};
        case TUI_SIZE_HEIGHT_PERCENT: return {width, share.height};
        default: return {width, height};
    }
}

Point TuiPos::resolve(Size parent) const {
    // For (10, 20) in a parent of 400 by 300, bottom-left gives (10, 280), top-right (390, 20),
    // bottom-right (390, 280). Percent gives (40, 240), as its y counts up from the bottom.
    switch (mode) {
        case TUI_POS_BOTTOM_LEFT: return {x, parent.height - y};
        case TUI_POS_TOP_RIGHT: return {parent.width - x, y};
        case TUI_POS_BOTTOM_RIGHT: return {parent.width - x, parent.height - y};
        case TUI_POS_PERCENT: return {x * parent.width / 100, (100 - y) * parent.height / 100};
        default: return {x, y};
    }
}

TuiNode parseLayout(const Value& document, const std::string& path) {
    auto root = parseNode(document, Path(path).stem(), path + ": ");
    // A child of unknown type can be left out, but without a root there is no layout to return.
    if (!root) fail("{}: the root is of no known type", path);
    if (root->kind == TuiKind::Sprite || root->kind == TuiKind::Label || root->kind == TuiKind::InputText) {
        fail("{}: the root must be a kind of group", root->where);
    }
    return std::move(*root);
}

}  // namespace gm
