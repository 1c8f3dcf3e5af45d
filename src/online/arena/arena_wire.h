// The arena's requests to the game server, and the records of their replies.
#pragma once

#include <functional>

#include "base/lifetime.h"
#include "base/value.h"
#include "game/data/map_point.h"

namespace gm {

class Language;
struct App;

/// What arena_info, arena_setdef and every arena_op answer. Each reader takes the fields of its own request.
struct ArenaReply {
    /// 0 when the reply has none, a value that no reader acts on.
    int state = 0;
    /// The message in the player's language; nothing when there is none or it is empty.
    std::optional<std::string> msg;
    Value body;

    /// Throws unless the body is a JSON object.
    static ArenaReply parse(Value body, const Language& lang);
};

/// One fight in the home's list of recent fights.
struct ArenaRecord {
    std::string att_gc_id, att_gc_name, def_gc_name, createtime;
    bool isAttackWon = false;  ///< `is_att_win` is 1.

    /// Whether the player whose id that is won it, as attacker or as defender.
    bool isWonBy(std::string_view gcId) const { return (att_gc_id == gcId) == isAttackWon; }
};

/// One row of the arena_list reply: a player with a defence team.
struct ArenaOpponent {
    Value gc_id;  ///< Sent back as it came, as `opp_gc_id`.
    std::string gc_name;
    std::string score;    ///< As sent.
    std::string country;  ///< Shows a flag only when it is two letters.

    /// Throws when the row is no record.
    static ArenaOpponent parse(const Value& row);
};

/// What arena_info tells of the player's place in the arena.
struct ArenaStanding {
    std::vector<ArenaRecord> records;
    MapPoint field;      ///< `info`: the record from which every arena battle is generated.
    std::string season;  ///< As sent.
    std::string score;   ///< As sent; "" without `team_info`.
    List defence;        ///< Role records of the five defenders, in slot order; empty without `team_info`.

    /// For any state but -1. Throws when `record` or `info` is missing or malformed. A background that would leave
    /// the game's resources is dropped.
    static ArenaStanding parse(const ArenaReply& reply);
};

/// The fight that "challenge" opens and "restore" offers again: enough to build the same battle anew.
struct ArenaFight {
    std::optional<std::int64_t> seed;  ///< Nothing when the reply has none.
    std::string opponentName;
    List opponentTeam;  ///< Role records as the defender's save holds them.
    List team;          ///< "restore": the attackers.

    /// Throws when `opponent` or a team is malformed.
    static ArenaFight parse(const ArenaReply& reply);
};

/// Failures of every kind reach the callback as nothing: no reply, an error status, a body that is no JSON object.
using ArenaCallback = std::function<void(const std::optional<ArenaReply>& reply)>;

/// Sends an arena request with every value that the arena's templates may name: the player's id and name, the
/// product and the version, then `params`. arena_info goes as GET, the rest as POST. An arena_op leaves whatever runs
/// under its key alone, so that nothing cancels the outcome of a fight; the owner drops late replies instead.
void requestArena(App& app, Owner owner, const std::string& key, Record params, ArenaCallback onReply);

}  // namespace gm
