// The asynchronous arena: defence teams, opponents, the ranking and the fights, which each attacker's device plays
// and reports. A fight is open from "challenge" to "finish"; each attacker has at most one, because "finish" names
// none, and only the first "finish" of a fight counts.
#include <algorithm>
#include <limits>
#include <random>

#include "base/json.h"
#include "server/players.h"
#include "server/saved_heroes.h"

namespace gm {
namespace {

// Turns the arena's requests into reads and writes of two tables, arena_players for scores and
// defence teams and arena_fights for fights. A player first stores a defence team, then challenges
// an opponent, which writes a fight row holding both teams, the field and the seed. While that row
// is open it can be sent again; finishing it closes the row and moves the scores in one write.
// Where a game rule says no, the handlers answer with an ordinary reply whose state tells it, and
// keep thrown refusals for malformed requests.
constexpr int DEFENCE_SIZE = 5;
constexpr int ATTACK_SIZE = 3;
constexpr int LIST_PAGE_SIZE = 10;
constexpr int RANK_PAGE_SIZE = 20;
constexpr int RECORDS_SHOWN = 10;
constexpr std::int64_t START_SCORE = 1000;
constexpr std::int64_t WIN_POINTS = 20;   ///< The attacker's gain, and
constexpr std::int64_t LOSS_POINTS = 10;  ///< what the side that lost gives up.
// The top of the range that freshSeed draws from, itself included.
constexpr std::int64_t HIGHEST_SEED = 2147483647;
constexpr std::size_t APP_ID_LIMIT = 32;

// The reply's state.
constexpr int REFUSED = 0;
constexpr int DONE = 1;
// NO_DEFENCE and BANNED come from arenaInfo alone; arenaSetDefence and arenaOp answer a banned
// sender with REFUSED and a message.
constexpr int NO_DEFENCE = 2;
constexpr int BANNED = -1;

// The reply for a game rule that says no: it goes out with status 200 and a message, where
// refuse() throws and yields an error status. It is a plain value, so a caller inside a write must
// return after taking it, before it reaches its insert.
Record refusal(const Context& context, std::string_view message, const std::vector<std::string>& values = {}) {
    return {{"state", REFUSED}, {"msg", context.content.text(message, values)}};
}

// Reads p1, p2 and so on up to count, keeping their order. number() refuses a missing or malformed
// one and the search refuses a repeat, so p1=7 with p2=7 ends in BAD_REQUEST, and a returned list
// holds exactly count different serials.
std::vector<std::int64_t> serials(const Query& query, int count) {
    std::vector<std::int64_t> serials;
    for (int i = 1; i <= count; ++i) {
        const std::int64_t serial = query.number(fmt::format("p{}", i), 0, std::numeric_limits<int>::max());
        if (std::ranges::find(serials, serial) != serials.end()) refuse(BAD_REQUEST, "The heroes must differ.");
        serials.push_back(serial);
    }
    return serials;
}

// A row of arena_players. The team is JSON text and stays unset when the row has none, so callers
// test both the row and the team.
struct Fighter {
    std::string gcName;
    std::int64_t score = START_SCORE;
    std::optional<std::string> team;
};

std::optional<Fighter> findFighter(SQLite::Database& db, std::string_view gcId) {
    SQLite::Statement select(db, "SELECT gc_name, score, team FROM arena_players WHERE gc_id = ?");
    select.bind(1, std::string(gcId));
    if (!select.executeStep()) return std::nullopt;
    Fighter fighter{select.getColumn(0).getString(), select.getColumn(1).getInt64()};
    // A NULL column would read as an empty string and pass for a team; the test leaves such a
    // row's team unset.
    if (!select.getColumn(2).isNull()) fighter.team = select.getColumn(2).getString();
    return fighter;
}

// The teams and the field are JSON text copied in when the fight was opened, so later changes to a
// defence, a save or the content do not reach a fight under way.
struct Fight {
    std::int64_t id = 0;
    std::string defender, defenderName;
    std::int64_t seed = 0;
    std::string attackers, defenders, field;
};

// Takes the first match without ordering, which relies on challengeRefusal letting an attacker
// open no second fight.
std::optional<Fight> openFight(SQLite::Database& db, std::string_view attacker) {
    SQLite::Statement select(db,
                             "SELECT id, defender, defender_name, seed, attackers, defenders, field "
                             "FROM arena_fights WHERE attacker = ? AND is_open = 1");
    select.bind(1, std::string(attacker));
    if (!select.executeStep()) return std::nullopt;
    return Fight{select.getColumn(0).getInt64(), select.getColumn(1).getString(), select.getColumn(2).getString(),
                 select.getColumn(3).getInt64(), select.getColumn(4).getString(), select.getColumn(5).getString(),
                 select.getColumn(6).getString()};
}

// Closed fights on either side, the newest id first. is_att_win is told from the attacker's side:
// 1 means a defeat for an asker who defended.
List records(SQLite::Database& db, std::string_view gcId) {
    SQLite::Statement select(db,
                             "SELECT attacker, attacker_name, defender_name, is_att_win, created FROM arena_fights "
                             "WHERE is_open = 0 AND (attacker = ?1 OR defender = ?1) ORDER BY id DESC LIMIT ?2");
    select.bind(1, std::string(gcId));
    select.bind(2, RECORDS_SHOWN);
    List records;
    while (select.executeStep()) {
        records.push_back(Record{{"att_gc_id", select.getColumn(0).getString()},
                                 {"att_gc_name", select.getColumn(1).getString()},
                                 {"def_gc_name", select.getColumn(2).getString()},
                                 {"is_att_win", select.getColumn(3).getInt()},
                                 {"createtime", timeText(select.getColumn(4).getInt64())}});
    }
    return records;
}

/// While a fight is open its field stays the one it was fought on, whatever the content says now.
Reply arenaInfo(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    if (isBanned(context, id))
        return Reply::json(Record{{"state", BANNED}, {"msg", context.content.text("arena.banned")}});
    Record reply;
    context.db.read([&](SQLite::Database& db) {
        const std::optional<Fighter> fighter = findFighter(db, id);
        const std::optional<Fight> fight = openFight(db, id);
        // A player with no row and one whose row has no team look the same here: both get
        // NO_DEFENCE and no team_info, but still their records and the field.
        const bool hasDefence = fighter && fighter->team;
        reply.set("state", hasDefence ? DONE : NO_DEFENCE);
        reply.set("record", records(db, id));
        reply.set("info", fight ? decodeJson(fight->field) : context.content.arenaField());
        if (hasDefence) reply.set("team_info", Record{{"score", fighter->score}, {"team", decodeJson(*fighter->team)}});
    });
    return Reply::json(reply);
}

/// Copies of the heroes are kept: they may die or change in the save afterwards.
Reply arenaSetDefence(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::string name = query.text("gc_name", NAME_LIMIT);
    const std::string appid = query.required("appid", APP_ID_LIMIT);
    const std::vector<std::int64_t> team = serials(query, DEFENCE_SIZE);
    if (isBanned(context, id)) return Reply::json(refusal(context, "arena.banned"));
    Record reply;
    context.db.write([&](SQLite::Database& db) {
        // Returning early from the lambda leaves the table untouched, and the message tells a
        // missing save from a save that lacks the chosen heroes.
        const SavedHeroes saved = findSavedHeroes(db, appid, id, team);
        if (!saved.heroes) {
            reply = refusal(context, saved.hasSave ? "arena.unknown_heroes" : "arena.no_save");
            return;
        }
        // START_SCORE counts only for a new row. On a conflict the update leaves score alone, so a
        // player at 1180 who changes the team stays at 1180.
        SQLite::Statement upsert(db,
                                 "INSERT INTO arena_players (gc_id, gc_name, country, score, team) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (gc_id) DO UPDATE SET "
                                 "gc_name = ?2, country = ?3, team = ?5");
        upsert.bind(1, id);
        upsert.bind(2, name);
        upsert.bind(3, knownCountry(db, id));
        upsert.bind(4, START_SCORE);
        upsert.bind(5, encodeJson(*saved.heroes));
        upsert.exec();
        reply = {{"state", DONE}, {"id", id}, {"msg", context.content.text("arena.defence_set")}};
    });
    return Reply::json(reply);
}

// Reads columns by position, so both queries that feed it must select gc_id, gc_name, score and
// country in this order. Without a rank the field is left out.
Value fighterRow(SQLite::Statement& row, std::optional<int> rank) {
    Record entry;
    if (rank) entry.set("rank", *rank);
    entry.set("gc_id", row.getColumn(0).getString());
    entry.set("gc_name", row.getColumn(1).getString());
    entry.set("score", row.getColumn(2).getInt64());
    entry.set("country", row.getColumn(3).getString());
    return entry;
}

/// Everybody else with a defence team, the strongest first.
Reply arenaList(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    // Pages start at 1: page 3 skips (3 - 1) * 10 = 20 opponents. The query settles equal scores
    // by gc_id, without which a row could turn up on two pages or on none.
    const int offset = (query.page() - 1) * LIST_PAGE_SIZE;
    List opponents;
    context.db.read([&](SQLite::Database& db) {
        SQLite::Statement rows(db,
                               "SELECT gc_id, gc_name, score, country FROM arena_players WHERE team IS NOT NULL "
                               "AND gc_id != ? ORDER BY score DESC, gc_id LIMIT ? OFFSET ?");
        rows.bind(1, id);
        rows.bind(2, LIST_PAGE_SIZE);
        rows.bind(3, offset);
        while (rows.executeStep()) opponents.push_back(fighterRow(rows, std::nullopt));
    });
    return Reply::json(opponents);
}

Reply arenaRank(const Context& context, const Query& query) {
    // Also the base of the rank: on page 2 the offset is 20, so the first row gets 20 + 0 + 1 =
    // 21. Players with equal scores get successive ranks, in the order of gc_id.
    const int offset = (query.page() - 1) * RANK_PAGE_SIZE;
    List ranks;
    context.db.read([&](SQLite::Database& db) {
        SQLite::Statement rows(db,
                               "SELECT gc_id, gc_name, score, country FROM arena_players WHERE team IS NOT NULL "
                               "ORDER BY score DESC, gc_id LIMIT ? OFFSET ?");
        rows.bind(1, RANK_PAGE_SIZE);
        rows.bind(2, offset);
        while (rows.executeStep()) ranks.push_back(fighterRow(rows, offset + static_cast<int>(ranks.size()) + 1));
    });
    return Reply::json(ranks);
}

/// Why the attacker may not challenge the opponent now; nothing when they may.
std::optional<Record> challengeRefusal(const Context& context, SQLite::Database& db, const std::string& attacker,
                                       const std::string& opponent) {
    // The first check that fails picks the message, so a player with an open fight hears of that
    // fight even when the opponent has no team.
    if (attacker == opponent) return refusal(context, "arena.self");
    if (const std::optional<Fight> fight = openFight(db, attacker)) {
        return refusal(context, "arena.fight_open", {fight->defenderName});
    }
    const std::optional<Fighter> own = findFighter(db, attacker);
    if (!own || !own->team) return refusal(context, "arena.need_defence");
    const std::optional<Fighter> defender = findFighter(db, opponent);
    if (!defender || !defender->team) return refusal(context, "arena.no_opponent");
    // Nothing also promises that the opponent has a row and a team, for as long as the caller
    // stays in the same transaction; challenge builds on that.
    return std::nullopt;
}

// Reserves nothing, so its answer may be outdated by the time the player challenges.
Reply canChallenge(const Context& context, const Query& query, const std::string& id) {
    const std::string opponent = query.required("opp_gc_id", ID_LIMIT);
    Record reply{{"state", DONE}};
    context.db.read([&](SQLite::Database& db) {
        if (auto refused = challengeRefusal(context, db, id, opponent)) reply = std::move(*refused);
    });
    return Reply::json(reply);
}

// Draws from 1 to HIGHEST_SEED, so 0 is never a seed.
std::int64_t freshSeed() {
    std::random_device device;
    return std::uniform_int_distribution<std::int64_t>(1, HIGHEST_SEED)(device);
}

Reply challenge(const Context& context, const Query& query, const std::string& id) {
    const std::string name = query.text("gc_name", NAME_LIMIT);
    const std::string opponent = query.required("opp_gc_id", ID_LIMIT);
    const std::string appid = query.required("appid", APP_ID_LIMIT);
    const std::vector<std::int64_t> attack = serials(query, ATTACK_SIZE);
    Record reply;
    context.db.write([&](SQLite::Database& db) {
        // The check and the insert share one write: a fight opened since can_challenge was
        // answered is seen here.
        if (auto refused = challengeRefusal(context, db, id, opponent)) {
            reply = std::move(*refused);
            return;
        }
        const SavedHeroes saved = findSavedHeroes(db, appid, id, attack);
        if (!saved.heroes) {
            reply = refusal(context, saved.hasSave ? "arena.unknown_heroes" : "arena.no_save");
            return;
        }
        // Needs no test, because challengeRefusal has just found this row and its team in the same
        // transaction. The same holds for defender.team below.
        const Fighter defender = *findFighter(db, opponent);
        const std::int64_t seed = freshSeed();
        // is_open is not named, so a new row takes the column's default; openFight finds the row
        // only if that default is 1.
        SQLite::Statement insert(db,
                                 "INSERT INTO arena_fights (attacker, attacker_name, defender, defender_name, seed, "
                                 "attackers, defenders, field, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.bind(1, id);
        insert.bind(2, name);
        insert.bind(3, opponent);
        insert.bind(4, defender.gcName);
        insert.bind(5, seed);
        insert.bind(6, encodeJson(*saved.heroes));
        // Already JSON text, so it goes in as it stands, unlike the attackers and the field, which
        // are encoded here.
        insert.bind(7, *defender.team);
        insert.bind(8, encodeJson(context.content.arenaField()));
        insert.bind(9, static_cast<std::int64_t>(nowSeconds()));
        insert.exec();
        reply = {{"state", DONE},
                 {"seed", seed},
                 {"opponent", Record{{"gc_name", defender.gcName}, {"team", decodeJson(*defender.team)}}}};
    });
    return Reply::json(reply);
}

/// The open fight again, exactly as it was opened: the game builds the same field from the same seed.
Reply restore(const Context& context, const std::string& id) {
    // Stays a bare REFUSED, without a message, when no fight is open.
    Record reply{{"state", REFUSED}};
    context.db.read([&](SQLite::Database& db) {
        const std::optional<Fight> fight = openFight(db, id);
        if (!fight) return;
        // The opponent's name and team come from the fight row and not from arena_players, so a
        // defence changed since then does not show. Unlike challenge's reply, this one carries the
        // attacker's team too.
        reply = {{"state", DONE},
                 {"msg", context.content.text("arena.resume", {fight->defenderName})},
                 {"seed", fight->seed},
                 {"opponent", Record{{"gc_name", fight->defenderName}, {"team", decodeJson(fight->defenders)}}},
                 {"team", decodeJson(fight->attackers)}};
    });
    return Reply::json(reply);
}

void addScore(SQLite::Database& db, std::string_view gcId, std::int64_t points) {
    // The floor keeps a score from going negative: 4 with -10 becomes 0, not -6. An id without a
    // row changes nothing.
    SQLite::Statement update(db, "UPDATE arena_players SET score = MAX(0, score + ?) WHERE gc_id = ?");
    update.bind(1, points);
    update.bind(2, std::string(gcId));
    update.exec();
}

Reply finish(const Context& context, const Query& query, const std::string& id) {
    // number() refuses anything but 0 and 1, so a report without is_win leaves the fight open.
    const bool isWin = query.number("is_win", 0, 1) == 1;
    Record reply{{"state", REFUSED}};
    context.db.write([&](SQLite::Database& db) {
        const std::optional<Fight> fight = openFight(db, id);
        if (!fight) return;
        SQLite::Statement close(db, "UPDATE arena_fights SET is_open = 0, is_att_win = ? WHERE id = ? AND is_open = 1");
        close.bind(1, isWin ? 1 : 0);
        close.bind(2, fight->id);
        // Closing comes before the points and guards them: if the update closed no open row, no
        // score moves.
        if (close.exec() != 1) return;
        // A win gives the attacker 20 and takes 10 from the defender; a loss moves 10 the other
        // way. From 1000 each, a win leads to 1020 and 990, a loss to 990 and 1010.
        addScore(db, id, isWin ? WIN_POINTS : -LOSS_POINTS);
        addScore(db, fight->defender, isWin ? -LOSS_POINTS : LOSS_POINTS);
        const std::string points = std::to_string(isWin ? WIN_POINTS : LOSS_POINTS);
        reply = {{"state", DONE},
                 {"msg", context.content.text(isWin ? "arena.won" : "arena.lost", {fight->defenderName, points})}};
    });
    return Reply::json(reply);
}

Reply arenaOp(const Context& context, const Query& query) {
    const std::string op = query.required("op");
    const std::string id = senderId(context, query);
    // Stands before the dispatch so that it covers all four ops; a banned sender gets this answer
    // even for an unknown op.
    if (isBanned(context, id)) return Reply::json(refusal(context, "arena.banned"));
    if (op == "can_challenge") return canChallenge(context, query, id);
    if (op == "challenge") return challenge(context, query, id);
    if (op == "restore") return restore(context, id);
    if (op == "finish") return finish(context, query, id);
    refuse(BAD_REQUEST, "No arena op {}.", op);
}

}  // namespace

// Enters the content's house teams as arena players, so they are listed, ranked and challenged
// like the others. It can run again: names and teams then follow the content, while the score
// given there counts only for a new row, so points from fights survive. A house dropped from the
// content keeps its row.
void seedArena(Database& database, const Content& content) {
    database.write([&](SQLite::Database& db) {
        for (const HouseTeam& house : content.houses()) {
            SQLite::Statement upsert(db,
                                     "INSERT INTO arena_players (gc_id, gc_name, score, team, is_house) "
                                     "VALUES (?1, ?2, ?3, ?4, 1) ON CONFLICT (gc_id) DO UPDATE SET "
                                     "gc_name = ?2, team = ?4, is_house = 1");
            upsert.bind(1, house.gcId);
            upsert.bind(2, house.gcName);
            upsert.bind(3, house.score);
            upsert.bind(4, encodeJson(house.team));
            upsert.exec();
        }
    });
}

// The four fight actions share /arena_op and are told apart by their op parameter.
void addArenaRoutes(Routes& routes) {
    routes.push_back({Route::GET, "/arena_info", arenaInfo});
    routes.push_back({Route::POST, "/arena_setdef", arenaSetDefence});
    routes.push_back({Route::GET, "/arena_list", arenaList});
    routes.push_back({Route::POST, "/arena_op", arenaOp});
    routes.push_back({Route::POST, "/arena_rank", arenaRank});
}

}  // namespace gm
