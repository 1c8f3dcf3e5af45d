// The message board: posts with a text, a picture or both, reward posts whose units players claim one each, the
// administrator's moderation, and the pictures that players upload for their posts.
#include <algorithm>
#include <limits>

#include "base/error.h"
#include "server/players.h"

namespace gm {
namespace {

// Stores posts, reward claims and picture records in the database, with the picture bytes as files
// beside it. A picture is uploaded first, under a name that carries the sender's id; a new post
// may then name it, and servePicture later sends the file. A reward post holds an item key and a
// number of units, which claims bring down one at a time. Handlers refuse by throwing, and a
// refusal inside a write undoes the steps already taken there, which claim depends on.
constexpr int PAGE_SIZE = 10;
/// Posts stand by their rank, then newest first; below this a post is pinned and shows a tag.
constexpr std::int64_t ORDINARY_RANK = 100;
constexpr std::size_t TEXT_LIMIT = 1000;
constexpr std::size_t VERSION_LIMIT = 20;
constexpr std::size_t KEY_LIMIT = 200;
constexpr std::size_t PICTURE_NAME_LIMIT = 128;
// This is 4194304 bytes; a picture of exactly this size still passes.
constexpr std::size_t PICTURE_LIMIT = 4 * 1024 * 1024;
constexpr std::int64_t HIGHEST_AMOUNT = 9999;
constexpr std::string_view PICTURE_ENDING = ".png";

// The cast matters where char is signed: the bytes of UTF-8 letters would be negative, fall below
// ' ' and count as control characters. With it, names may hold such letters.
bool isPathCharacter(char c) {
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ' || c == '\x7f';
}

/// A plain file name ending in ".png": nothing that could leave the folder or hide the file.
bool isPictureName(std::string_view name) {
    // The size must exceed that of the ending, so ".png" alone fails and "a.png" passes. The limit
    // is the one that boardNew sets for img, so a name accepted here is not too long to be posted.
    return name.size() > PICTURE_ENDING.size() && name.size() <= PICTURE_NAME_LIMIT && name.ends_with(PICTURE_ENDING) &&
           name.front() != '.' && std::ranges::none_of(name, isPathCharacter);
}

/// The sender's id as the game puts it at the head of a picture's name: with what could steer a path replaced.
std::string namePartOf(std::string_view gcId) {
    // "a/b" becomes "a_b" and ".x" becomes "_x". Different ids can give the same part, which is
    // why boardNew reads a picture's owner from the pictures table and not from its name.
    std::string part(gcId);
    std::ranges::replace_if(part, isPathCharacter, '_');
    if (!part.empty() && part.front() == '.') part.front() = '_';
    return part;
}

// Accepts one optional leading '*', then names of letters, digits, '_' and '-' joined by single
// semicolons. So "*axe;bow" passes, while "*", "**axe", ";axe", "axe;" and "axe;;bow" fail.
bool isItemKey(std::string_view key) {
    if (key.starts_with('*')) key.remove_prefix(1);
    return !key.empty() && !key.starts_with(';') && !key.ends_with(';') && key.find(";;") == std::string_view::npos &&
           std::ranges::all_of(key, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == ';';
           });
}

/// Every field is there, "" rather than null; cid is the asker's id once the asker has claimed.
Reply boardList(const Context& context, const Query& query) {
    // The board can be read without an id; senderId is called only when one is given.
    const std::string asker = query.text("gc_id").empty() ? "" : senderId(context, query);
    const int offset = (query.page() - 1) * PAGE_SIZE;
    List posts;
    context.db.read([&](SQLite::Database& db) {
        // The asker's id is matched in the join and not in a WHERE clause, which would drop the
        // posts that the asker has not claimed. posts.id settles equal ranks, so that pages keep
        // one order.
        SQLite::Statement rows(db,
                               "SELECT posts.id, usr_name, posts.gc_id, claims.gc_id, text, img, item_id, amount, "
                               "created, ver, rank, country FROM posts LEFT JOIN claims ON claims.post_id = posts.id "
                               "AND claims.gc_id = ?1 ORDER BY rank, posts.id DESC LIMIT ?2 OFFSET ?3");
        rows.bind(1, asker);
        rows.bind(2, PAGE_SIZE);
        rows.bind(3, offset);
        while (rows.executeStep()) {
            posts.push_back(Record{{"id", rows.getColumn(0).getInt64()},
                                   {"usr_name", rows.getColumn(1).getString()},
                                   {"gc_id", rows.getColumn(2).getString()},
                                   {"cid", rows.getColumn(3).isNull() ? "" : rows.getColumn(3).getString()},
                                   {"text", rows.getColumn(4).getString()},
                                   {"img", rows.getColumn(5).getString()},
                                   {"item_id", rows.getColumn(6).getString()},
                                   {"amount", rows.getColumn(7).getInt64()},
                                   {"post_time", timeText(rows.getColumn(8).getInt64())},
                                   {"ver", rows.getColumn(9).getString()},
                                   {"always_top", rows.getColumn(10).getInt64()},
                                   {"country", rows.getColumn(11).getString()}});
        }
    });
    return Reply::json(posts);
}

std::int64_t postId(const Query& query) {
    return query.number("msg_id", 1, std::numeric_limits<std::int64_t>::max());
}

/// One unit for each player, while units are left.
Reply claim(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::int64_t post = postId(query);
    if (isBanned(context, id)) refuse(FORBIDDEN, "You are banned from the board.");
    context.db.write([&](SQLite::Database& db) {
        // Read first to tell the reasons apart: a missing post, one without a reward and one with
        // no units left would all change 0 rows in the update below.
        SQLite::Statement select(db, "SELECT item_id, amount FROM posts WHERE id = ?");
        select.bind(1, post);
        if (!select.executeStep()) refuse(NOT_FOUND, "No post {}.", post);
        if (select.getColumn(0).getString().empty()) refuse(CONFLICT, "The post {} offers no reward.", post);
        // The condition sits in the update itself, so amount cannot fall below 0.
        SQLite::Statement take(db, "UPDATE posts SET amount = amount - 1 WHERE id = ? AND amount > 0");
        take.bind(1, post);
        if (take.exec() != 1) refuse(CONFLICT, "The reward of post {} is gone.", post);
        // Relies on the pair of post_id and gc_id being unique: a repeated claim is then ignored
        // and changes 0 rows. The refusal that follows rolls back the unit taken above, so with 3
        // units left a repeat goes to 2 and back to 3.
        SQLite::Statement mark(db, "INSERT OR IGNORE INTO claims (post_id, gc_id) VALUES (?, ?)");
        mark.bind(1, post);
        mark.bind(2, id);
        if (mark.exec() != 1) refuse(CONFLICT, "You have claimed the reward of post {}.", post);
    });
    return Reply::raw("1");
}

Reply moderate(const Context& context, const Query& query, const std::string& op) {
    requireAdmin(context, query);
    const std::int64_t post = postId(query);
    // Low ranks stand first, so "up" subtracts: a post at 100 moves to 99 and becomes pinned, and
    // 0 is the floor. Whatever is neither "del" nor "up" counts as "down", so boardOp must let no
    // other op through.
    const char* sql = op == "del"  ? "DELETE FROM posts WHERE id = ?"
                      : op == "up" ? "UPDATE posts SET rank = MAX(0, rank - 1) WHERE id = ?"
                                   : "UPDATE posts SET rank = rank + 1 WHERE id = ?";
    context.db.write([&](SQLite::Database& db) {
        SQLite::Statement change(db, sql);
        change.bind(1, post);
        // SQLite counts a matched row even if its value stays the same, so "up" at rank 0
        // succeeds; 0 rows means that the post does not exist.
        if (change.exec() != 1) refuse(NOT_FOUND, "No post {}.", post);
    });
    return Reply::raw("1");
}

Reply boardOp(const Context& context, const Query& query) {
    const std::string op = query.required("op");
    if (op == "claim") return claim(context, query);
    if (op == "del" || op == "up" || op == "down") return moderate(context, query, op);
    refuse(BAD_REQUEST, "No board op {}.", op);
}

/// A reward needs the administrator. A picture must be one that the sender uploaded.
Reply boardNew(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::string name = query.text("usr", NAME_LIMIT);
    const std::string text = query.lines("text", TEXT_LIMIT);
    const std::string picture = query.text("img", PICTURE_NAME_LIMIT);
    const std::string item = query.text("item_id", KEY_LIMIT);
    const std::string version = query.text("ver", VERSION_LIMIT);
    const std::string country = countryCode(query);
    std::int64_t amount = 0;
    // Either parameter makes this a reward post. An amount without an item therefore needs the
    // administrator too, and is then refused because an empty key fails isItemKey.
    if (!item.empty() || !query.text("amount").empty()) {
        requireAdmin(context, query);
        if (!isItemKey(item)) refuse(BAD_REQUEST, "item_id is not an item key.");
        amount = query.number("amount", 1, HIGHEST_AMOUNT);
    }
    if (text.empty() && picture.empty()) refuse(BAD_REQUEST, "The post has neither text nor picture.");
    if (isBanned(context, id)) refuse(FORBIDDEN, "You are banned from the board.");
    context.db.write([&](SQLite::Database& db) {
        // An unknown name and another player's picture get the same answer.
        if (!picture.empty()) {
            SQLite::Statement owner(db, "SELECT gc_id FROM pictures WHERE name = ?");
            owner.bind(1, picture);
            if (!owner.executeStep() || owner.getColumn(0).getString() != id) {
                refuse(BAD_REQUEST, "img is not a picture that you uploaded.");
            }
        }
        // Shares the write with the insert, so the player and the post are stored together or not
        // at all.
        rememberPlayer(db, id, name, country);
        SQLite::Statement insert(db,
                                 "INSERT INTO posts (gc_id, usr_name, text, img, item_id, amount, ver, country, "
                                 "created, rank) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, id);
        insert.bind(2, name);
        insert.bind(3, text);
        insert.bind(4, picture);
        insert.bind(5, item);
        insert.bind(6, amount);
        insert.bind(7, version);
        insert.bind(8, country);
        insert.bind(9, static_cast<std::int64_t>(nowSeconds()));
        insert.bind(10, ORDINARY_RANK);
        insert.exec();
    });
    return Reply::raw("1");
}

/// Kept under its name for good: a name is never given twice, so a post's picture cannot be swapped.
Reply uploadPicture(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::string name = query.header("filename");
    // The name comes from a header and becomes part of a path below, so this test must come before
    // the path is built.
    if (!isPictureName(name)) refuse(BAD_REQUEST, "The file name must be a plain name ending in \".png\".");
    // For the id "a/b" the name must begin with "a_b_", as in "a_b_1.png".
    if (!name.starts_with(namePartOf(id) + "_")) refuse(FORBIDDEN, "A picture's name begins with your id and \"_\".");
    if (query.body().empty()) refuse(BAD_REQUEST, "The picture is empty.");
    if (query.body().size() > PICTURE_LIMIT) refuse(TOO_LARGE, "A picture has at most {} bytes.", PICTURE_LIMIT);
    if (isBanned(context, id)) refuse(FORBIDDEN, "You are banned from the board.");
    const Path file = context.pictures / name;
    context.db.write([&](SQLite::Database& db) {
        SQLite::Statement taken(db, "SELECT 1 FROM pictures WHERE name = ?");
        taken.bind(1, name);
        // A name is taken if the table, the upload folder or the content's folder has it. The last
        // counts because servePicture looks there first and would send the content's picture
        // instead.
        if (taken.executeStep() || std::filesystem::exists(file) ||
            std::filesystem::exists(context.contentPictures / name)) {
            refuse(CONFLICT, "A picture {} exists.", name);
        }
        // The row goes in before the file is written, so a failed insert leaves no file behind.
        SQLite::Statement insert(db, "INSERT INTO pictures (name, gc_id, size, uploaded) VALUES (?, ?, ?, ?)");
        insert.bind(1, name);
        insert.bind(2, id);
        insert.bind(3, static_cast<std::int64_t>(query.body().size()));
        insert.bind(4, static_cast<std::int64_t>(nowSeconds()));
        insert.exec();
        if (!writeFileAtomically(file, query.body())) fail("cannot write {}", file.string());
    });
    return Reply::raw("1");
}

}  // namespace

/// What the board downloads from "conn.uploaded_path" followed by a post's img.
Reply servePicture(const Context& context, const Query& query) {
    // The route's pattern captures slashes too, so the name is checked before it joins a path. A
    // bad name gets NOT_FOUND, the same status as a missing file.
    const std::string name = query.captured();
    if (!isPictureName(name)) refuse(NOT_FOUND, "No picture.");
    auto bytes = readFile(context.contentPictures / name);
    if (!bytes) bytes = readFile(context.pictures / name);
    if (!bytes) refuse(NOT_FOUND, "No picture {}.", name);
    return {.body = std::move(*bytes), .type = "image/png"};
}

void addBoardRoutes(Routes& routes) {
    routes.push_back({Route::POST, "/msgboard_list", boardList});
    routes.push_back({Route::POST, "/msgboard_op", boardOp});
    routes.push_back({Route::POST, "/msgboard_new", boardNew});
    routes.push_back({Route::POST, "/upload_img", uploadPicture});
    // The group in the pattern is what captured() returns to servePicture.
    routes.push_back({Route::GET, "/uploaded/(.+)", servePicture});
}

}  // namespace gm
