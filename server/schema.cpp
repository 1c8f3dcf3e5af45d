/*
 * Holds the SQL for the tables and indexes of the server's database and runs it as one script.
 * Players are tied together across the tables by the text gc_id, without declared references; the
 * one declared reference runs from claims to posts. Some rules of the game live in the schema
 * itself: the partial unique index on arena_fights lets an attacker have one open fight at a time,
 * and the key of claims admits one claim per player and post. The state numbers of listings must
 * match ListingState in server/routes_market.cpp.
 */
#include "server/schema.h"

namespace gm {
namespace {

// Times are Unix seconds. Texts that the game sends back unchanged (item keys, hero records) are kept as sent.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players (
    gc_id TEXT PRIMARY KEY,
    gc_name TEXT NOT NULL DEFAULT '',
    country TEXT NOT NULL DEFAULT '',
    seen INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS cloud_saves (
    appid TEXT NOT NULL,
    gc_id TEXT NOT NULL,
    bytes BLOB NOT NULL,
    saved INTEGER NOT NULL,
    PRIMARY KEY (appid, gc_id)
);

-- state: 0 on sale, 1 sold and not yet claimed, 2 sold and claimed, 3 withdrawn.
CREATE TABLE IF NOT EXISTS listings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    seller TEXT NOT NULL,
    seller_name TEXT NOT NULL,
    seller_country TEXT NOT NULL,
    item_id TEXT NOT NULL,
    price INTEGER NOT NULL,
    level INTEGER NOT NULL,
    category TEXT NOT NULL,
    style TEXT NOT NULL,
    genre TEXT NOT NULL,
    created INTEGER NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    buyer TEXT NOT NULL DEFAULT '',
    buyer_name TEXT NOT NULL DEFAULT '',
    buyer_country TEXT NOT NULL DEFAULT '',
    sold INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS listings_by_state ON listings (state, id);
CREATE INDEX IF NOT EXISTS listings_by_style ON listings (state, style, id);
CREATE INDEX IF NOT EXISTS listings_by_genre ON listings (state, genre, id);
CREATE INDEX IF NOT EXISTS listings_by_seller ON listings (seller, state, id);
CREATE INDEX IF NOT EXISTS listings_by_creation ON listings (created);
CREATE INDEX IF NOT EXISTS listings_by_sale ON listings (sold);

CREATE TABLE IF NOT EXISTS earnings (
    gc_id TEXT PRIMARY KEY,
    gc_name TEXT NOT NULL,
    country TEXT NOT NULL,
    coins INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS earnings_by_coins ON earnings (coins DESC, gc_id);

-- team: the five defence heroes as a JSON array of saved hero records, or NULL before the first defence.
CREATE TABLE IF NOT EXISTS arena_players (
    gc_id TEXT PRIMARY KEY,
    gc_name TEXT NOT NULL,
    country TEXT NOT NULL DEFAULT '',
    score INTEGER NOT NULL,
    team TEXT,
    is_house INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS arena_players_by_score ON arena_players (score DESC, gc_id) WHERE team IS NOT NULL;

-- A fight is open from "challenge" to "finish". It keeps everything that a resume must give back unchanged.
CREATE TABLE IF NOT EXISTS arena_fights (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    attacker TEXT NOT NULL,
    attacker_name TEXT NOT NULL,
    defender TEXT NOT NULL,
    defender_name TEXT NOT NULL,
    seed INTEGER NOT NULL,
    attackers TEXT NOT NULL,
    defenders TEXT NOT NULL,
    field TEXT NOT NULL,
    created INTEGER NOT NULL,
    is_open INTEGER NOT NULL DEFAULT 1,
    is_att_win INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS arena_fights_open ON arena_fights (attacker) WHERE is_open = 1;
CREATE INDEX IF NOT EXISTS arena_fights_by_attacker ON arena_fights (attacker, id);
CREATE INDEX IF NOT EXISTS arena_fights_by_defender ON arena_fights (defender, id);

-- rank: posts stand in the order of rank, then newest first. Moderators move them by changing it.
CREATE TABLE IF NOT EXISTS posts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    gc_id TEXT NOT NULL,
    usr_name TEXT NOT NULL,
    text TEXT NOT NULL,
    img TEXT NOT NULL,
    item_id TEXT NOT NULL,
    amount INTEGER NOT NULL,
    ver TEXT NOT NULL,
    country TEXT NOT NULL,
    created INTEGER NOT NULL,
    rank INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS posts_in_order ON posts (rank, id DESC);

CREATE TABLE IF NOT EXISTS claims (
    post_id INTEGER NOT NULL REFERENCES posts (id) ON DELETE CASCADE,
    gc_id TEXT NOT NULL,
    PRIMARY KEY (post_id, gc_id)
);

CREATE TABLE IF NOT EXISTS pictures (
    name TEXT PRIMARY KEY,
    gc_id TEXT NOT NULL,
    size INTEGER NOT NULL,
    uploaded INTEGER NOT NULL
);

-- The events of the content: since when each is offered, and how often it has been won.
CREATE TABLE IF NOT EXISTS events (
    event_id TEXT PRIMARY KEY,
    offered INTEGER NOT NULL,
    completed INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS event_completions (
    event_id TEXT NOT NULL,
    gc_id TEXT NOT NULL,
    PRIMARY KEY (gc_id, event_id)
);
)sql";

}  // namespace

// Each statement says IF NOT EXISTS, so the call can be repeated on a filled file and keeps its
// rows. For the same reason a column added to a CREATE TABLE above doesn't reach a file that
// already has the table; that takes an ALTER TABLE of its own. The AUTOINCREMENT ids are not given
// out again after a row is deleted, so an old listing id never comes to mean another listing.
void createSchema(SQLite::Database& db) {
    // exec runs the statements in order, which is why each table stands above its indexes, and
    // throws at the first that fails. Unless the caller has opened a transaction, the statements
    // before it stay done, and a later run adds the rest. Deleting a post removes its claims only
    // on a connection that enforces foreign keys.
    db.exec(SCHEMA);
}

}  // namespace gm
