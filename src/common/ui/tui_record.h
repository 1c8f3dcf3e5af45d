// The layout file format: a tree of node records, and the arithmetic that sizes and places them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "platform/display/text.h"

namespace gm {

enum class TuiKind {
    Group,
    Rect,
    Sprite,
    SpriteGroup,
    Scale9Sprite,
    Button,
    Label,
    LabelBmf,
    InputText,
    Tui,
    ScrollView
};

enum TuiSizeMode {
    TUI_SIZE_ABSOLUTE,
    TUI_SIZE_PERCENT,
    TUI_SIZE_PARENT_MINUS,
    TUI_SIZE_WIDTH_PERCENT,
    TUI_SIZE_HEIGHT_PERCENT
};
enum TuiPosMode { TUI_POS_BOTTOM_LEFT, TUI_POS_TOP_LEFT, TUI_POS_TOP_RIGHT, TUI_POS_BOTTOM_RIGHT, TUI_POS_PERCENT };

struct TuiSize {
    double width = 0, height = 0;
    TuiSizeMode mode = TUI_SIZE_ABSOLUTE;

    Size resolve(Size reference) const;
};

struct TuiPos {
    double x = 0, y = 0;
    TuiPosMode mode = TUI_POS_BOTTOM_LEFT;

    /// The place measured from the parent's top-left corner, y downward.
    Point resolve(Size parent) const;
};

struct Insets {
    double left = 0, top = 0, right = 0, bottom = 0;
};

/// A picture file, or a frame of a sheet when `sheet` names its description.
struct TuiImage {
    std::string sheet;
    std::string name;
};

/// One node record. Each kind reads the common fields and its own.
struct TuiNode {
    TuiKind kind = TuiKind::Group;
    std::string id;
    std::string filename;  ///< The layout's name without folder and ending; label keys begin with it.
    std::string where;     ///< File and node, for error messages.
    TuiPos pos;
    Point anchor;  ///< y counts upward, as written.
    std::optional<TuiSize> boxsize, contentsize;
    std::optional<double> tag;
    Point scale{1, 1};  ///< Negative where the node is flipped.
    double rotation = 0;
    double alpha = 1;
    BlendMode blendmode = BlendMode::Normal;
    bool touchable = false;
    std::vector<TuiNode> children;

    TuiImage image;  ///< A button's `imagedefault` too.
    std::string imageover;
    Size imagesize;
    Insets insets;
    Color color;

    std::string text, font;
    double fontsize = 0;  ///< 0 for a text input that leaves it to the piece.
    TextAlign halign = TextAlign::Center;
    bool wrap = false, stroke = false, focusKeyboard = false;

    std::string tui;
    bool scrollsHorizontally = true, scrollsVertically = true, bounces = true;

    std::optional<TuiSize> size() const { return boxsize ? boxsize : contentsize; }
};

/// Throws for a malformed layout, naming the file and the node. Records of an unknown type are left out.
TuiNode parseLayout(const Value& document, const std::string& path);

}  // namespace gm
