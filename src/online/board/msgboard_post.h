// A post of the message board as the server sends it, and the rules that turn one into a row.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "platform/display/geometry.h"

namespace gm {

class Fields;
struct Services;

/// One element of the msgboard_list reply. Numbers may come as numeric texts.
struct MsgboardPost {
    /// Number or text, sent back as it came as msg_id.
    Value id;
    std::string usr_name;
    std::string gc_id;  ///< "DEVELOPER" for a post of the moderators.
    std::string cid;    ///< A player who has claimed the reward; the own id makes it unclaimable.
    std::string text;
    std::string img;      ///< The picture's file name on the server, "" for none.
    std::string item_id;  ///< The reward's item key, "" for none.
    int amount = 0;       ///< Units of the reward left.
    std::string post_time;
    Value ver;              ///< The poster's app version.
    double always_top = 0;  ///< Below 100 the post is pinned and tagged.
    std::string country;

    /// Throws, naming the field, when one has the wrong kind; a missing field is "" or 0.
    static MsgboardPost parse(const Fields& fields);

    bool hasPicture() const { return !img.empty(); }
    bool hasReward() const { return !item_id.empty(); }
    /// The picture is fetched and shown only under a plain ".png" name: any other could overwrite the game's own
    /// files in the temporary folder.
    bool hasShowablePicture() const;
    bool isPinned() const { return always_top < PINNED_BELOW; }
    /// The version as the row shows it: 0 stands for the first release, "100".
    std::string versionText() const;
    /// The row layout, by what the post holds.
    std::string rowLayout() const;

    static constexpr double PINNED_BELOW = 100;
};

/// A page of posts. Throws when the reply is not a list of post records; a record where the list should be is an
/// empty page.
std::vector<MsgboardPost> parseMsgboardPage(const Value& reply);

/// "0.5M" for half a megabyte: bytes cut to two decimals of a megabyte.
std::string megabytesText(double bytes);

/// The scale at which a row shows a picture in the place of its picture button.
double rowPictureScale(Size picture, Size button);

/// Moderation and rewards need GM mode and the administrator key of the configuration, which the server checks.
bool canModerate(Services& services);

}  // namespace gm
