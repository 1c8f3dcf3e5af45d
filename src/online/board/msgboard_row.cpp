/*
 * Builds a list row for a post in two passes: a layout is loaded at a standard height and measured
 * with the post's text in it, then loaded again at the height that the content needs. Only the
 * final row gets its header, reward and picture. A cached picture is placed at once; any other is
 * downloaded while the row shows the progress, and is placed by the callback if the row is still
 * there.
 */
#include "online/board/msgboard_row.h"

#include <cctype>

#include "common/cfg.h"
#include "common/mgr_lang.h"
#include "common/transfers.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_customlist.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "online/server_list.h"

namespace gm {
namespace {

constexpr double TEXT_ROW_HEIGHT = 96;
constexpr double REWARD_ROW_HEIGHT = 150;
constexpr double PICTURE_ROW_HEIGHT = 290;
constexpr double TEXT_PICTURE_ROW_HEIGHT = 330;
/// Between the text or picture and what stands below it.
constexpr double CONTENT_GAP = 8;
constexpr double FLAG_GAP = 6;
constexpr double FLAG_HALF_WIDTH = 14;  ///< The flags are centred on their place.

constexpr const char* DEVELOPER = "DEVELOPER";
constexpr Color DEVELOPER_NAME = Color::fromBytes(0, 0, 150);
constexpr Color REWARD_NAME = Color::fromBytes(255, 255, 100);
/// A moderators' post is a notice on parchment, where the blue of their name and dark ink read well.
constexpr Color NOTICE_INK = Color::fromBytes(43, 34, 56);
constexpr Color NOTICE_FAINT_INK = Color::fromBytes(97, 54, 41);

// The height of the first, measured load. A layout not named here, such as "ui_msgboard_item.tui",
// gets the height of a text row.
double baseHeight(const std::string& layout) {
    if (layout == "ui_msgboard_item_reward.tui") return REWARD_ROW_HEIGHT;
    if (layout == "ui_msgboard_pic.tui") return PICTURE_ROW_HEIGHT;
    if (layout == "ui_msgboard_item_pic.tui") return TEXT_PICTURE_ROW_HEIGHT;
    return TEXT_ROW_HEIGHT;
}

/// Where the top of a node's layout box lies, in the coordinates of the row being built.
double topOf(const TuiObject& node) {
    // Content coordinates make nodes under different parents comparable. The y axis points down,
    // so the top edge has the negative offset.
    return node.localToContent({0, -node.tui_content_height}).y;
}

/// Keeps everything that is not a letter, digit or one of "-._~" out of the address.
std::string percentEncoded(std::string_view text) {
    constexpr std::string_view PLAIN = "-._~";
    constexpr std::string_view HEX = "0123456789ABCDEF";
    constexpr int NIBBLE = 4, LOW_NIBBLE = 0xF;
    std::string encoded;
    for (const char c : text) {
        // A `char` may be negative, which `std::isalnum` does not allow and which would spoil the
        // table index below. As an unsigned byte, a space (0x20) becomes "%20" and a slash "%2F",
        // so a name cannot add a step to the path.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || PLAIN.find(c) != PLAIN.npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> NIBBLE];
            encoded += HEX[byte & LOW_NIBBLE];
        }
    }
    return encoded;
}

}  // namespace

std::string MsgboardRows::pictureUrl(const std::string& img) const {
    // Nothing is put between the two parts, so the configured path has to bring its own closing
    // separator.
    return app_.cfg.text("conn.uploaded_path") + percentEncoded(img);
}

TuiPtr MsgboardRows::build(const MsgboardPost& post, const std::string& ownId, const TuiListener& listener) {
    const double height = baseHeight(post.rowLayout());
    TuiPtr row = load(post, listener, height);
    // The row is loaded anew instead of being stretched, so that the layout places its nodes for
    // the new height. The first row is dropped, which is why nothing but the text is filled in
    // before this point. A negative difference makes the row shorter.
    if (const double more = heightNeeded(*row, post); more != 0) row = load(post, listener, height + more);

    fillHeader(*row, post);
    // Not each layout needs to have a reward layer; one that has it hides it when the post offers
    // nothing.
    if (const TuiPtr reward = row->tui_all("layerReward")) {
        reward->isVisible = post.hasReward();
        if (post.hasReward()) fillReward(*row, post, ownId);
    }
    row->label("lblDate").setText(post.post_time);
    row->label("lblVer").setTextParams({post.versionText()});
    row->node("layerGM").isVisible = canModerate(app_);
    if (post.hasPicture()) fillPicture(*row, post);
    return row;
}

TuiPtr MsgboardRows::load(const MsgboardPost& post, const TuiListener& listener, double height) const {
    const TuiPtr row =
        app_.mgr_tui.load(post.rowLayout(), listener, {.reference = Size{list_.viewSize().width, height}});
    // The text belongs to loading, since `heightNeeded` measures the label with its final content.
    if (const TuiPtr text = row->tui_all("lblText")) static_cast<TuiLabel&>(*text).setText(post.text);
    return row;
}

// With the text ending at 120 and the footer starting at 80, the result is 120 + 8 - 80 = 48, and
// a row of 96 becomes 144. This relies on the lower node moving down with the bottom of the row.
// The reward layer counts as that node only when the post has a reward, as it is hidden otherwise.
// A layout without "lblText" must have "pnlPic".
double MsgboardRows::heightNeeded(TuiObject& row, const MsgboardPost& post) const {
    const TuiPtr text = row.tui_all("lblText");
    const double contentBottom = (text ? *text : row.node("pnlPic")).contentBounds().bottom();
    const TuiPtr reward = row.tui_all("layerReward");
    const double nextTop = topOf(reward && post.hasReward() ? *reward : row.node("layerFooter"));
    return contentBottom + CONTENT_GAP - nextTop;
}

void MsgboardRows::fillHeader(TuiObject& row, const MsgboardPost& post) {
    TuiLabel& name = row.label("lblName");
    name.setText(post.usr_name);
    // A moderators' post with a reward is no notice: it keeps the normal panel and gets the reward
    // colour for its name.
    const bool isNotice = post.gc_id == DEVELOPER && !post.hasReward();
    row.node("pnlNotice").isVisible = isNotice;
    row.node("pnlRow").isVisible = !isNotice;
    if (post.hasReward()) name.setColor(REWARD_NAME);
    if (isNotice) {
        name.setColor(DEVELOPER_NAME);
        if (const TuiPtr text = row.tui_all("lblText")) static_cast<TuiLabel&>(*text).setColor(NOTICE_INK);
        row.label("lblDate").setColor(NOTICE_FAINT_INK);
        row.label("lblVer").setColor(NOTICE_FAINT_INK);
    }
    row.node("sprTag").isVisible = post.isPinned();

    TuiObject& flag = row.node("layerFlag");
    // The name must already be set, because the flag follows its measured width. A name at x = 10
    // that is 80 wide puts the flag's centre at 10 + 80 + 6 + 14 = 110.
    flag.x = name.x + name.getTextWidth() + FLAG_GAP + FLAG_HALF_WIDTH;
    showFlag(app_, flag, post.country);
}

void MsgboardRows::fillReward(TuiObject& row, const MsgboardPost& post, const std::string& ownId) {
    GameManager& game = app_.mgr_game;
    const ItemKey key(post.item_id);
    const ItemPtr item = game.getItemData(key);
    row.node("layerIcon").insert(game.newItemSprite(item->icon));
    TuiLabel& name = row.label("lblItemName");
    name.setText(game.getItemName(key));
    name.setColor(itemQualityColor(item->quality));
    row.label("lblRemain").setTextParams({post.amount});

    TuiButton& claim = row.button("btnClaim");
    // Either reason alone closes the claim: no units left, or the player's own id in `cid`. Both
    // show the same "claimed" caption, while an open claim keeps the caption of the layout.
    const bool canClaim = post.amount > 0 && post.cid != ownId;
    claim.setEnabled(canClaim);
    if (!canClaim) claim.label("lblCaption").setText(app_.mgr_lang.getString("caption.claimed"));
}

void MsgboardRows::fillPicture(TuiObject& row, const MsgboardPost& post) {
    // The button stays hidden until `showPicture` has a picture to put under it, so the viewer
    // cannot be opened for one that is not there.
    row.node("btnShowPic").isVisible = false;
    TuiLabel& loading = row.label("lblLoading");
    if (!post.hasShowablePicture()) return loading.setText("");
    if (app_.tinyutils.isCached(post.img)) return showPicture(row, post.img);

    loading.setText(megabytesText(0));
    // The download may outlast the row. A weak handle does not keep the row alive, and the check
    // for removal also covers a row that something else still holds. Both callbacks go through
    // this test before they touch a label or a picture.
    const std::weak_ptr<TuiObject> weakRow = row.handle<TuiObject>();
    const auto rowIfShown = [weakRow]() -> TuiPtr {
        TuiPtr shown = weakRow.lock();
        return shown && !shown->isRemoved() ? shown : nullptr;
    };
    app_.tinyutils.download(
        downloadRequests_, pictureUrl(post.img), post.img,
        [this, rowIfShown, img = post.img](bool isDone) {
            // The name was copied into the callback, since `post` is only a reference that need
            // not live until the download ends.
            if (const TuiPtr shown = rowIfShown(); shown && isDone) showPicture(*shown, img);
        },
        [rowIfShown](double done, double) {
            if (const TuiPtr shown = rowIfShown()) shown->label("lblLoading").setText(megabytesText(done));
        });
}

void MsgboardRows::showPicture(TuiObject& row, const std::string& img) {
    const ImagePtr picture = app_.tinyutils.cachedImage(img);
    // A file that is no picture leaves the row as it was.
    if (!picture) return;
    TuiButton& button = row.button("btnShowPic");
    // The button's size on screen marks the place for the picture, so it is read before the button
    // is rescaled below.
    const Size place = {button.width() * button.xScale, button.height() * button.yScale};
    const Size size = {picture->width(), picture->height()};
    const double scale = rowPictureScale(size, place);
    picture->setScale(scale);
    picture->moveTo(button.position());
    button.parent()->insert(picture);
    // The picture itself is the button that opens the viewer.
    button.toFront();
    // The button is fitted to the drawn picture. A 400 x 300 picture in a 200 x 100 button is
    // drawn at about 133 x 100, so the button's scales become 0.67 and 1, and touches beside the
    // picture miss it.
    button.xScale = size.width * scale / button.width();
    button.yScale = size.height * scale / button.height();
    button.isVisible = true;
    row.node("lblLoading").isVisible = false;
}

}  // namespace gm
