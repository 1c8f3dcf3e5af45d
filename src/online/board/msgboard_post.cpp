/*
 * Turns the server's reply into posts and derives from each post what its row needs: the layout,
 * the version text, and whether its picture may be shown. The size rules for pictures and download
 * progress stand here too, as plain functions without any state.
 */
#include "online/board/msgboard_post.h"

#include <cmath>

#include "base/error.h"
#include "base/fields.h"
#include "base/number.h"
#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "common/pair_list.h"
#include "common/server_text.h"
#include "common/services.h"

namespace gm {
namespace {

constexpr double BYTES_A_MEGABYTE = 1048576;
constexpr double HUNDREDTHS = 100;
constexpr const char* FIRST_VERSION = "100";

}  // namespace

MsgboardPost MsgboardPost::parse(const Fields& fields) {
    MsgboardPost post;
    post.id = fields["id"];
    post.usr_name = fields.text("usr_name", "");
    post.gc_id = fields.text("gc_id", "");
    post.cid = fields.text("cid", "");
    post.text = fields.text("text", "");
    post.img = fields.text("img", "");
    post.item_id = fields.text("item_id", "");
    post.amount = fields.whole("amount", 0);
    post.post_time = fields.text("post_time", "");
    post.ver = fixType(fields["ver"]);
    // The default is the limit itself, and `isPinned` asks for less, so a post without this field
    // is not pinned.
    post.always_top = fields.number("always_top", PINNED_BELOW);
    post.country = fields.text("country", "");
    return post;
}

bool MsgboardPost::hasShowablePicture() const {
    return isPlainPngName(img);
}

std::string MsgboardPost::versionText() const {
    if (ver.toNumber() == 0.0) return FIRST_VERSION;
    return ver.toText();
}

std::string MsgboardPost::rowLayout() const {
    // A picture decides before a reward does. The test is for a picture name of any kind, so a
    // post whose picture may not be shown still gets a picture layout.
    if (hasPicture()) return text.empty() ? "ui_msgboard_pic.tui" : "ui_msgboard_item_pic.tui";
    return hasReward() ? "ui_msgboard_item_reward.tui" : "ui_msgboard_item.tui";
}

std::vector<MsgboardPost> parseMsgboardPage(const Value& reply) {
    if (!reply.isTable()) fail("msgboard_list: the reply is {}, not a list of posts", reply.kindName());
    std::vector<MsgboardPost> posts;
    if (!reply.isList()) return posts;
    for (const Fields& fields : recordsOf(reply, "msgboard_list")) posts.push_back(MsgboardPost::parse(fields));
    return posts;
}

std::string megabytesText(double bytes) {
    // Cutting instead of rounding never shows more than has arrived: 1000000 bytes give 95.36
    // hundredths, cut to 95, hence "0.95M".
    return numberText(std::floor(bytes * HUNDREDTHS / BYTES_A_MEGABYTE) / HUNDREDTHS) + "M";
}

double rowPictureScale(Size picture, Size button) {
    double scale = button.width > picture.width ? 1 : button.width / picture.width;
    // Fitting by width may leave the picture too tall. 400 x 300 in a 200 x 100 button first gets
    // 0.5, which is 150 high, so the height decides: 100 / 300, about 0.33. That scale is the
    // smaller one, so the width still fits.
    if (picture.height * scale > button.height)
        scale = button.height > picture.height ? 1 : button.height / picture.height;
    return scale;
}

bool canModerate(Services& services) {
    return services.mgr_settings.getBool("gm_mode") && !services.cfg.text("admin_key").empty();
}

}  // namespace gm
