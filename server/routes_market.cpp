// The player market: listings, purchases, withdrawals, proceeds, the sales log and the earnings ranking. Bag and
// coins live on the devices, which change them only on a "1"; so each change here happens once or not at all.
#include <algorithm>
#include <limits>

#include "server/players.h"

namespace gm {
namespace {

// With HIGHEST_PRICE and HIGHEST_LEVEL below, these sizes bound what one request can ask for or
// store. Both page sizes also serve as the step of the OFFSET, so LIMIT and OFFSET change
// together.
constexpr int LIST_PAGE_SIZE = 10;
constexpr int RANK_PAGE_SIZE = 20;
constexpr int LOG_LENGTH = 50;
constexpr std::int64_t HIGHEST_PRICE = 99999;
constexpr std::int64_t HIGHEST_LEVEL = 1000;
/// Listings of one seller that are on sale or sold and not yet claimed.
constexpr std::int64_t LISTINGS_PER_SELLER = 20;
constexpr std::size_t KEY_LIMIT = 200;
constexpr std::size_t WORD_LIMIT = 32;
constexpr std::int64_t SECONDS_A_DAY = 24 * 60 * 60;

// The numbers are stored in listings.state and also stand as plain literals in the SQL below
// ("state = 0", "state IN (0, 1)") and in the schema's default. Renumbering would change the
// meaning of stored rows, so a new state takes the next free number.
enum ListingState { ON_SALE = 0, SOLD = 1, CLAIMED = 2, WITHDRAWN = 3 };

/// The styles that the market's type filter has a tab for; "others" stands for all the rest.
constexpr std::string_view STYLES_WITH_TABS = "'hat', 'body', 'shoes', 'accessory', 'offhand', 'res', 'elixir'";
constexpr std::string_view OTHER_STYLES = "others";

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

/// An unbound item key: an id, then effect ids, each after a ";".
bool isUnboundKey(std::string_view key) {
    // The empty test comes first, because front() and back() need at least one character.
    // "sword;fire;ice" passes, while ";fire", "sword;" and "sword;;ice" each hold an empty id and
    // fail.
    if (key.empty() || key.front() == ';' || key.back() == ';' || key.find(";;") != std::string_view::npos) {
        return false;
    }
    return std::ranges::all_of(key, [](char c) { return isIdCharacter(c) || c == ';'; });
}

// An empty value passes, since all_of holds for no characters. marketList takes an empty word as
// "no filter", and marketNew stores it as it is.
std::string word(const Query& query, std::string_view name) {
    std::string value = query.text(name, WORD_LIMIT);
    if (!std::ranges::all_of(value, isIdCharacter)) refuse(BAD_REQUEST, "{} is not a plain word.", name);
    return value;
}

/// A statement whose text is made of fixed pieces only; every value is bound, in order.
class Select {
public:
    // The first condition opens with WHERE and later ones are joined with AND, so with no
    // condition at all the statement has no WHERE clause.
    void where(std::string_view condition) {
        sql_ += sql_.empty() ? " WHERE " : " AND ";
        sql_ += condition;
    }
    void where(std::string_view condition, std::string value) {
        where(condition);
        // The position is the number of values so far in both lists plus one, which follows the
        // order of the "?" marks in sql_. A seller, a style and a lowest level get 1, 2 and 3,
        // though the level sits in the other list. Each condition passed with a value must
        // therefore hold exactly one "?".
        texts_.emplace_back(texts_.size() + numbers_.size() + 1, std::move(value));
    }
    void where(std::string_view condition, std::int64_t value) {
        where(condition);
        numbers_.emplace_back(texts_.size() + numbers_.size() + 1, value);
    }
    // The head and the tail must hold no "?" of their own: one in the head would shift each
    // position counted by where(), and one in the tail would stay unbound.
    SQLite::Statement prepare(SQLite::Database& db, std::string_view head, std::string_view tail) const {
        SQLite::Statement statement(db, std::string(head) + sql_ + std::string(tail));
        for (const auto& [position, text] : texts_) statement.bind(static_cast<int>(position), text);
        for (const auto& [position, number] : numbers_) statement.bind(static_cast<int>(position), number);
        return statement;
    }

private:
    std::string sql_;
    std::vector<std::pair<std::size_t, std::string>> texts_;
    std::vector<std::pair<std::size_t, std::int64_t>> numbers_;
};

// listingOf reads these columns by index, so a change of their order or number has to be made
// there too.
constexpr const char* LISTING_COLUMNS =
    "SELECT id, item_id, price, created, seller, seller_name, seller_country, buyer_name, buyer_country, state "
    "FROM listings";

// The record carries its state only as is_paid, which is 1 for a sold listing whose coins still
// wait for the seller. "list" and "my" are the texts "1" or "0" and tell which of the two views
// the row was read for.
Value listingOf(SQLite::Statement& row, std::string_view view) {
    return Record{{"id", row.getColumn(0).getInt64()},
                  {"item_id", row.getColumn(1).getString()},
                  {"price", row.getColumn(2).getInt64()},
                  {"createtime", timeText(row.getColumn(3).getInt64())},
                  {"gc_id", row.getColumn(4).getString()},
                  {"gc_name", row.getColumn(5).getString()},
                  {"country", row.getColumn(6).getString()},
                  {"buyer_gc_name", row.getColumn(7).getString()},
                  {"buyer_country", row.getColumn(8).getString()},
                  {"is_paid", row.getColumn(9).getInt() == SOLD ? 1 : 0},
                  {"list", view == "list" ? "1" : "0"},
                  {"my", view == "my" ? "1" : "0"}};
}

/// Without gc_id: what is on sale. With it: that seller's listings that are on sale or wait to be claimed.
Reply marketList(const Context& context, const Query& query) {
    const int page = query.page();
    // The presence of gc_id only picks the view; the seller that is bound below is the one that
    // senderId returns.
    const bool isOwn = !query.text("gc_id").empty();
    Select select;
    if (isOwn) {
        select.where("seller = ?", senderId(context, query));
        // On sale or sold and unclaimed, the same set that marketNew counts against
        // LISTINGS_PER_SELLER. Claimed and withdrawn listings appear in neither view.
        select.where("state IN (0, 1)");
    } else {
        select.where("state = 0");
    }
    // "others" is the one word that is no stored style but a choice of its own. A listing with an
    // empty style also falls under it, as '' is not among the listed ones. The formatted text is a
    // constant, so nothing from the request enters the SQL.
    if (const std::string style = word(query, "style"); style == OTHER_STYLES) {
        select.where(fmt::format("style NOT IN ({})", STYLES_WITH_TABS));
    } else if (!style.empty()) {
        select.where("style = ?", style);
    }
    if (const std::string genre = word(query, "genre"); !genre.empty()) select.where("genre = ?", genre);
    // Both bounds are inclusive and independent: a request may give one, both or neither. A lowest
    // level above the highest one matches nothing and gives an empty list.
    if (const auto lowest = query.optionalNumber("min_level", 0, HIGHEST_LEVEL)) select.where("level >= ?", *lowest);
    if (const auto highest = query.optionalNumber("max_level", 0, HIGHEST_LEVEL)) select.where("level <= ?", *highest);

    List listings;
    // Page 3 has offset 20 and shows the 21st to 30th newest listing. Offsets count from the
    // newest, so a listing added between two requests pushes the last row of one page onto the
    // next. A page past the end is an empty list.
    context.db.read([&](SQLite::Database& db) {
        SQLite::Statement rows = select.prepare(
            db, LISTING_COLUMNS,
            fmt::format(" ORDER BY id DESC LIMIT {} OFFSET {}", LIST_PAGE_SIZE, (page - 1) * LIST_PAGE_SIZE));
        while (rows.executeStep()) listings.push_back(listingOf(rows, isOwn ? "my" : "list"));
    });
    return Reply::json(listings);
}

// The part of a row that marketBuy and sellerStep need to decide and to credit the seller. The
// state stays the plain number from the table and is compared with ListingState.
struct Listing {
    std::string seller, sellerName, sellerCountry;
    std::int64_t price = 0;
    int state = ON_SALE;
};

Listing findListing(SQLite::Database& db, std::int64_t id) {
    SQLite::Statement select(db, "SELECT seller, seller_name, seller_country, price, state FROM listings WHERE id = ?");
    select.bind(1, id);
    // The columns below may be read only after a step that found a row, so this refusal has to
    // leave the function.
    if (!select.executeStep()) refuse(NOT_FOUND, "No listing {}.", id);
    return {select.getColumn(0).getString(), select.getColumn(1).getString(), select.getColumn(2).getString(),
            select.getColumn(3).getInt64(), select.getColumn(4).getInt()};
}

/// Moves the listing on only from the state that the caller has seen, so that it happens once.
void changeState(SQLite::Database& db, std::int64_t id, ListingState from, ListingState to) {
    SQLite::Statement update(db, "UPDATE listings SET state = ? WHERE id = ? AND state = ?");
    update.bind(1, to);
    update.bind(2, id);
    update.bind(3, from);
    // The id is the primary key, so exec changes one row or none. None means that the state is no
    // longer the one expected, or that the row is gone.
    if (update.exec() != 1) refuse(CONFLICT, "The listing {} has changed.", id);
}

constexpr std::string_view SOLD_ALREADY = "The listing {} is no longer on sale.";

// Replies "1" for a purchase and "2" for a banned buyer; every other obstacle is a refusal. The
// sale, the seller's earnings and the buyer's record belong to one write, as split writes could
// leave a sale without its earnings.
Reply marketBuy(const Context& context, const Query& query) {
    const std::string buyer = senderId(context, query);
    const std::string name = query.text("gc_name", NAME_LIMIT);
    const std::int64_t id = query.number("id", 1, std::numeric_limits<std::int64_t>::max());
    if (isBanned(context, buyer)) return Reply::raw("2");
    context.db.write([&](SQLite::Database& db) {
        const Listing listing = findListing(db, id);
        if (listing.state != ON_SALE) refuse(CONFLICT, SOLD_ALREADY, id);
        // A purchase adds the price to the seller's earnings, so buying from oneself would raise
        // one's own place in the ranking.
        if (listing.seller == buyer) refuse(FORBIDDEN, "Nobody buys a listing of their own.");
        // The condition on the state is repeated here so that the update itself decides who gets
        // the listing; a second buyer changes no row and is refused below. The sold time stays
        // above 0 after the claim, which keeps the sale in marketLog.
        SQLite::Statement sell(db,
                               "UPDATE listings SET state = 1, buyer = ?1, buyer_name = ?2, buyer_country = ?3, "
                               "sold = ?4 WHERE id = ?5 AND state = 0");
        sell.bind(1, buyer);
        sell.bind(2, name);
        sell.bind(3, knownCountry(db, buyer));
        sell.bind(4, static_cast<std::int64_t>(nowSeconds()));
        sell.bind(5, id);
        if (sell.exec() != 1) refuse(CONFLICT, SOLD_ALREADY, id);
        // Earnings count at the sale, not at the claim. A first sale for 200 inserts 200; a seller
        // who already has 300 comes to 500. Name and country are replaced by those stored on this
        // listing, so they date from when it was made.
        SQLite::Statement earn(db,
                               "INSERT INTO earnings (gc_id, gc_name, country, coins) VALUES (?1, ?2, ?3, ?4) "
                               "ON CONFLICT (gc_id) DO UPDATE SET gc_name = ?2, country = ?3, coins = coins + ?4");
        earn.bind(1, listing.seller);
        earn.bind(2, listing.sellerName);
        earn.bind(3, listing.sellerCountry);
        earn.bind(4, listing.price);
        earn.exec();
        rememberPlayer(db, buyer, name, "");
    });
    return Reply::raw("1");
}

/// Cancel and claim: only the seller, and only from the state that allows it.
Reply sellerStep(const Context& context, const Query& query, ListingState from, ListingState to) {
    const std::string seller = senderId(context, query);
    const std::int64_t id = query.number("id", 1, std::numeric_limits<std::int64_t>::max());
    context.db.write([&](SQLite::Database& db) {
        const Listing listing = findListing(db, id);
        // Ownership is tested before the state, so a listing of someone else gives the same answer
        // in whatever state it is.
        if (listing.seller != seller) refuse(FORBIDDEN, "The listing {} is not yours.", id);
        // Both lines refuse the same mismatch, with a text that fits the step: a cancel starts
        // from ON_SALE, a claim from SOLD. A repeated request also ends here, because the first
        // one has moved the state on, and so it gets no second "1".
        if (listing.state != from && from == ON_SALE) refuse(CONFLICT, SOLD_ALREADY, id);
        if (listing.state != from) refuse(CONFLICT, "The listing {} is not sold, or its coins were claimed.", id);
        changeState(db, id, from, to);
    });
    return Reply::raw("1");
}

// A sold listing can't be withdrawn any more, and a withdrawn one can't be bought, since both
// steps start from ON_SALE. Withdrawing frees one of the seller's places.
Reply marketCancel(const Context& context, const Query& query) {
    return sellerStep(context, query, ON_SALE, WITHDRAWN);
}

// The earnings stay untouched here, as marketBuy has already added the price. The claim frees the
// seller's place that the sold listing still held.
Reply marketClaim(const Context& context, const Query& query) {
    return sellerStep(context, query, SOLD, CLAIMED);
}

// Every field is read and checked before the write begins, so a malformed request or a banned
// seller changes nothing in the database.
Reply marketNew(const Context& context, const Query& query) {
    const std::string seller = senderId(context, query);
    const std::string name = query.text("gc_name", NAME_LIMIT);
    const std::string key = query.required("item_id", KEY_LIMIT);
    // The key is stored as sent and handed out again by marketList and marketLog, so its form is
    // checked here, on the way in.
    if (!isUnboundKey(key)) refuse(BAD_REQUEST, "item_id is not an unbound item key.");
    const std::int64_t price = query.number("price", 1, HIGHEST_PRICE);
    // A listing sent without a level is stored with 0, so a min_level of 1 or more hides it, while
    // max_level alone never does.
    const std::int64_t level = query.optionalNumber("level", 0, HIGHEST_LEVEL).value_or(0);
    const std::string category = word(query, "category");
    const std::string style = word(query, "style");
    const std::string genre = word(query, "genre");
    const std::string country = countryCode(query);
    // Unlike marketBuy, which replies "2", a ban is a refusal here.
    if (isBanned(context, seller)) refuse(FORBIDDEN, "You are banned from the market.");
    context.db.write([&](SQLite::Database& db) {
        // Count and insert share one write, since two requests that each saw 19 before either
        // inserted could otherwise end with 21. With 19 the new listing becomes the 20th; with 20
        // it is refused. Sold listings count until they are claimed.
        SQLite::Statement count(db, "SELECT COUNT(*) FROM listings WHERE seller = ? AND state IN (0, 1)");
        count.bind(1, seller);
        count.executeStep();
        if (count.getColumn(0).getInt64() >= LISTINGS_PER_SELLER) {
            refuse(CONFLICT, "A seller has at most {} listings on sale or unclaimed.", LISTINGS_PER_SELLER);
        }
        // Comes before knownCountry below, so that a country sent with this request can already
        // count for the listing.
        rememberPlayer(db, seller, name, country);
        // State, buyer fields and sold time are left to the defaults of the table: 0, empty texts
        // and 0, which is a listing on sale that has never been sold.
        SQLite::Statement insert(db,
                                 "INSERT INTO listings (seller, seller_name, seller_country, item_id, price, level, "
                                 "category, style, genre, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, seller);
        insert.bind(2, name);
        insert.bind(3, knownCountry(db, seller));
        insert.bind(4, key);
        insert.bind(5, price);
        insert.bind(6, level);
        insert.bind(7, category);
        insert.bind(8, style);
        insert.bind(9, genre);
        insert.bind(10, static_cast<std::int64_t>(nowSeconds()));
        insert.exec();
    });
    return Reply::raw("1");
}

// The statement must be a COUNT without grouping, which gives one row even for an empty table, so
// the step needs no test.
std::int64_t countOf(SQLite::Database& db, const char* sql, std::int64_t since = 0) {
    SQLite::Statement count(db, sql);
    // A statement without a "?" ignores since; binding to it would throw, as SQLite rejects a
    // position that isn't there.
    if (count.getBindParameterCount() > 0) count.bind(1, since);
    count.executeStep();
    return count.getColumn(0).getInt64();
}

/// The newest sales, with the sales of all time and the listings made and sold since midnight (UTC).
Reply marketLog(const Context& context, const Query&) {
    // The division drops the part of the day that has passed: 200000 / 86400 is 2, and 2 * 86400
    // gives 172800, the start of that day.
    const std::int64_t today = nowSeconds() / SECONDS_A_DAY * SECONDS_A_DAY;
    Record log;
    context.db.read([&](SQLite::Database& db) {
        // The time of sale selects the rows rather than the state, so claimed sales stay in the
        // log. The id settles the order of sales made in the same second.
        SQLite::Statement sales(db,
                                "SELECT buyer_name, seller_name, item_id, price, sold FROM listings "
                                "WHERE sold > 0 ORDER BY sold DESC, id DESC LIMIT ?");
        sales.bind(1, LOG_LENGTH);
        List list;
        while (sales.executeStep()) {
            list.push_back(Record{{"buyer_gc_name", sales.getColumn(0).getString()},
                                  {"gc_name", sales.getColumn(1).getString()},
                                  {"item_id", sales.getColumn(2).getString()},
                                  {"price", sales.getColumn(3).getInt64()},
                                  {"sale_time", timeText(sales.getColumn(4).getInt64())}});
        }
        log.set("list", std::move(list));
        log.set("total", Record{{"count", countOf(db, "SELECT COUNT(*) FROM listings WHERE sold > 0")}});
        log.set("today_products_created",
                Record{{"count", countOf(db, "SELECT COUNT(*) FROM listings WHERE created >= ?", today)}});
        log.set("today_products_sold",
                Record{{"count", countOf(db, "SELECT COUNT(*) FROM listings WHERE sold >= ?", today)}});
    });
    return Reply::json(log);
}

// Ties in coins are ordered by gc_id; without that, equal sellers could change places between two
// requests and show up on two pages or on none.
Reply marketRank(const Context& context, const Query& query) {
    const int offset = (query.page() - 1) * RANK_PAGE_SIZE;
    List ranks;
    context.db.read([&](SQLite::Database& db) {
        SQLite::Statement rows(db,
                               "SELECT gc_id, gc_name, coins, country FROM earnings "
                               "ORDER BY coins DESC, gc_id LIMIT ? OFFSET ?");
        rows.bind(1, RANK_PAGE_SIZE);
        rows.bind(2, offset);
        while (rows.executeStep()) {
            // The size is read before the row is added, so the first row of page 2 gets 20 + 0 + 1
            // = 21. Sellers with equal coins still get different ranks.
            ranks.push_back(Record{{"rank", offset + static_cast<int>(ranks.size()) + 1},
                                   {"gc_id", rows.getColumn(0).getString()},
                                   {"gc_name", rows.getColumn(1).getString()},
                                   {"coins_earn", rows.getColumn(2).getInt64()},
                                   {"country", rows.getColumn(3).getString()}});
        }
    });
    return Reply::json(ranks);
}

}  // namespace

// The handlers are local to this file, so this table is the only way to reach them. The method is
// part of each route: the log is read with GET, while the list and the ranking are read with POST.
void addMarketRoutes(Routes& routes) {
    routes.push_back({Route::POST, "/market_list", marketList});
    routes.push_back({Route::POST, "/market_buy", marketBuy});
    routes.push_back({Route::POST, "/market_cancel", marketCancel});
    routes.push_back({Route::POST, "/market_claim", marketClaim});
    routes.push_back({Route::POST, "/market_new", marketNew});
    routes.push_back({Route::GET, "/market_log", marketLog});
    routes.push_back({Route::POST, "/market_rank", marketRank});
}

}  // namespace gm
