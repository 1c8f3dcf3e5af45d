// The game server on loopback, under the load of many players: the market's listings and the three lists that
// page through players, with 100,000 listings and 10,000 arena players, each beside its cost at 1,000 rows.
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "base/error.h"
#include "base/json.h"
#include "bench.h"
#include "server/database.h"
#include "server/game_server.h"

namespace gm::bench {
namespace {

// Rows of the small server, and also the bound on the player ids that requests carry, so that
// those ids exist among the arena players of both servers.
constexpr int FEW_ROWS = 1000;
constexpr int LISTINGS = 100000;
constexpr int PLAYERS = 10000;
constexpr int LISTINGS_A_SELLER = 10;
// Read twice: as the floor for the rate, and as the load under which the 99th percentile is taken.
constexpr double LEAST_RATE = 2000;  ///< Requests a second.
constexpr double MOST_P99_MS = 20;
constexpr double MOST_COST_RATIO = 2;
constexpr int CLIENTS = 8;
constexpr auto MEASURED_TIME = std::chrono::seconds(2);
constexpr int SEQUENTIAL_REQUESTS = 400;
constexpr int PAGES_ASKED = 5;
constexpr double PERCENTILE = 99;

using Params = httplib::Params;
using Clock = std::chrono::steady_clock;

/// A defence team as a player's save holds it: five heroes of about two kilobytes each.
std::string defenceTeam() {
    List team;
    for (int sid = 1; sid <= 5; ++sid) {
        Record hero{{"sid", sid}, {"id", "c_knight"}, {"level", 9}, {"model", Record{{"body", "tunic_red"}}}};
        // Filler that gives the hero its weight: stat_0 is 0 and stat_59 is 88.5.
        for (int stat = 0; stat < 60; ++stat) hero.set(fmt::format("stat_{}", stat), stat * 1.5);
        team.emplace_back(std::move(hero));
    }
    return encodeJson(team);
}

/// Listings spread over sellers, styles, genres and levels; arena players with teams; sellers with earnings.
void fill(const Path& folder, int listings, int players) {
    const std::vector<std::string> styles = {"hat", "body", "shoes", "accessory", "offhand", "res", "elixir", "hand"};
    const std::vector<std::string> genres = {"", "sword", "axe", "bow", "staff", "dagger"};
    // A fixed seed gives the same rows in every run, so figures can be compared between runs.
    std::mt19937 random(7);
    Database database(folder / "gravenmoor.sqlite");
    database.write([&](SQLite::Database& db) {
        SQLite::Statement listing(db,
                                  "INSERT INTO listings (seller, seller_name, seller_country, item_id, price, level, "
                                  "category, style, genre, created) VALUES (?, ?, 'AQ', 'worn_helm', ?, ?, "
                                  "'equipment', ?, ?, 1700000000)");
        for (int i = 0; i < listings; ++i) {
            // SQLite refuses new bindings on a statement that has run until it is reset.
            listing.reset();
            // Ten listings in a row share a seller: 0 to 9 go to Android_0, and 100,000 listings
            // end at Android_9999, the last id of the 10,000 players below.
            listing.bind(1, fmt::format("Android_{}", i / LISTINGS_A_SELLER));
            listing.bind(2, fmt::format("Seller {}", i / LISTINGS_A_SELLER));
            listing.bind(3, static_cast<int>(random() % 1000 + 1));
            listing.bind(4, static_cast<int>(random() % 21));
            listing.bind(5, styles[random() % styles.size()]);
            listing.bind(6, genres[random() % genres.size()]);
            listing.exec();
        }
        const std::string team = defenceTeam();
        SQLite::Statement player(db,
                                 "INSERT INTO arena_players (gc_id, gc_name, country, score, team) "
                                 "VALUES (?, ?, 'AQ', ?, ?)");
        SQLite::Statement earner(db, "INSERT INTO earnings (gc_id, gc_name, country, coins) VALUES (?, ?, 'AQ', ?)");
        for (int i = 0; i < players; ++i) {
            player.reset();
            player.bind(1, fmt::format("Android_{}", i));
            player.bind(2, fmt::format("Player {}", i));
            // Scores lie between 0 and 2999, so 10,000 players must share some, and the ranking
            // has ties to deal with.
            player.bind(3, static_cast<int>(random() % 3000));
            player.bind(4, team);
            player.exec();
            earner.reset();
            earner.bind(1, fmt::format("Android_{}", i));
            earner.bind(2, fmt::format("Player {}", i));
            earner.bind(3, static_cast<int>(random() % 100000));
            earner.exec();
        }
    });
}

/// One of the lists, asked for as players ask: a page of the first few, with the filters that the market offers.
struct Endpoint {
    std::string name, path;
    bool isPost = true;
    std::function<Params(std::mt19937&)> params;
};

std::vector<Endpoint> endpoints() {
    // The remainder is 0 to 4, so pages run from 1 to 5.
    const auto page = [](std::mt19937& random) { return std::to_string(random() % PAGES_ASKED + 1); };
    const auto player = [](std::mt19937& random) { return fmt::format("Android_{}", random() % FEW_ROWS); };
    return {
        {"market_list", "/market_list", true,
         [page](std::mt19937& random) {
             Params params = {{"page", page(random)}, {"ver", "1"}};
             // About one request in four, on a 0, goes out without a filter; the others carry a
             // style, a genre or a level range.
             switch (random() % 4) {
                 case 1: params.emplace("style", "hat"); break;
                 case 2: params.emplace("genre", "sword"); break;
                 case 3: params.insert({{"min_level", "6"}, {"max_level", "10"}}); break;
                 default: break;
             }
             return params;
         }},
        {"market_rank", "/market_rank", true,
         [page, player](std::mt19937& random) {
             return Params{{"page", page(random)}, {"gc_id", player(random)}};
         }},
        {"arena_list", "/arena_list", false,
         [page, player](std::mt19937& random) {
             return Params{{"page", page(random)}, {"gc_id", player(random)}};
         }},
        {"arena_rank", "/arena_rank", true,
         [page, player](std::mt19937& random) {
             return Params{{"page", page(random)}, {"gc_id", player(random)}};
         }},
    };
}

/// Sends one request and says whether the server answered it.
bool ask(httplib::Client& client, const Endpoint& endpoint, std::mt19937& random) {
    const Params params = endpoint.params(random);
    const httplib::Result result =
        endpoint.isPost ? client.Post(endpoint.path, params) : client.Get(endpoint.path, params, httplib::Headers());
    // An empty result means that no answer came at all, and it must be tested before the status is
    // read.
    return result && result->status == 200;
}

/// A server on a data folder of its own, filled once for all the benchmarks that ask it, and removed afterwards.
class Served {
public:
    // The folder is filled before the server starts on it, so fill has closed its own database by
    // then and the rows are in place.
    Served(int listings, int players) {
        std::string pattern = std::filesystem::temp_directory_path() / "gravenmoor-bench-XXXXXX";
        // mkdtemp writes the name it made over the six X's, so the pattern is the real folder
        // afterwards.
        if (!mkdtemp(pattern.data())) fail("cannot make {}", pattern);
        folder_ = pattern;
        fill(folder_, listings, players);
        server_ = std::make_unique<GameServer>(ServerOptions{.data = folder_});
    }
    ~Served() {
        // The server goes first, while its files still exist. Left to the destruction of the
        // members, it would run on after its folder is gone.
        server_.reset();
        // With an error code the removal does not throw on a file system error, which would end
        // the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    int port() const { return server_->port(); }

private:
    Path folder_;
    std::unique_ptr<GameServer> server_;
};

// Makes each server on first use and keeps it, so the cost of filling falls on the first benchmark
// that asks for that size. Callers take the port before they start their clocks.
class Servers {
public:
    Served& few() { return get(FEW_ROWS, FEW_ROWS); }
    Served& many() { return get(LISTINGS, PLAYERS); }

private:
    Served& get(int listings, int players) {
        auto& served = served_[{listings, players}];
        if (!served) served = std::make_unique<Served>(listings, players);
        return *served;
    }
    std::map<std::pair<int, int>, std::unique_ptr<Served>> served_;
};

/// As many requests as CLIENTS players without pause get answered.
void rate(benchmark::State& state, Servers& servers, const Endpoint& endpoint) {
    for (auto _ : state) {
        const int port = servers.many().port();
        std::atomic<long> answered = 0, failed = 0;
        const Clock::time_point end = Clock::now() + MEASURED_TIME;
        std::vector<std::thread> clients;
        for (int i = 0; i < CLIENTS; ++i) {
            // The index is copied, since the loop changes it while the threads run. The rest is
            // shared by reference and outlives them through the joins below.
            clients.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                // Seeded by index: the clients ask different sequences, and the same ones in each
                // run.
                std::mt19937 random(static_cast<unsigned>(i));
                while (Clock::now() < end) (ask(client, endpoint, random) ? answered : failed)++;
            });
        }
        for (std::thread& client : clients) client.join();
        if (failed > 0) state.SkipWithError("the server failed requests");
        // 5,000 answers in the 2 seconds make 2,500 a second, above the 2,000 asked for.
        reportFigure(state, static_cast<double>(answered) / std::chrono::duration<double>(MEASURED_TIME).count(),
                     "requests a second");
    }
    keepAtLeast(state, LEAST_RATE);
}

/// Each of CLIENTS players asks on a fixed beat, together LEAST_RATE a second. A request's time runs from its beat,
/// so that a slow answer also counts against the requests that wait behind it.
void percentile(benchmark::State& state, Servers& servers, const Endpoint& endpoint) {
    for (auto _ : state) {
        const int port = servers.many().port();
        // 8 clients over 2,000 a second gives 0.004 s: each client asks every 4 ms.
        const auto beat =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(CLIENTS / LEAST_RATE));
        // One list for each client, made before the threads start, so that each thread appends to
        // its own without a lock.
        std::vector<std::vector<double>> times(CLIENTS);
        std::atomic<long> failed = 0;
        const Clock::time_point start = Clock::now();
        std::vector<std::thread> clients;
        for (int i = 0; i < CLIENTS; ++i) {
            clients.emplace_back([&, i] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                std::mt19937 random(static_cast<unsigned>(i));
                // Starts are staggered by an eighth of the beat, 0.5 ms, so client 3 begins at 1.5
                // ms. Due times advance by the beat, whenever the answer came, which gives 500
                // requests a client and 4,000 in all.
                for (Clock::time_point due = start + beat * i / CLIENTS; due < start + MEASURED_TIME; due += beat) {
                    // Returns at once when the beat has passed, so a client that is behind sends
                    // its overdue requests back to back.
                    std::this_thread::sleep_until(due);
                    if (!ask(client, endpoint, random)) failed++;
                    times[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                }
            });
        }
        for (std::thread& client : clients) client.join();
        if (failed > 0) state.SkipWithError("the server failed requests");
        std::vector<double> all;
        for (const std::vector<double>& some : times) all.insert(all.end(), some.begin(), some.end());
        // With 4,000 times the rank is 0.99 * 3999, cut to 3959: the 3,960th smallest.
        const auto rank = static_cast<std::size_t>(PERCENTILE / 100 * static_cast<double>(all.size() - 1));
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(rank), all.end());
        reportFigure(state, all[rank], "ms, 99th percentile");
    }
    keepAtMost(state, MOST_P99_MS);
}

/// The median time of one request after another, with nothing else running.
double medianTime(int port, const Endpoint& endpoint) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // The same seed for both servers puts the same requests to them, so the ratio compares row
    // counts and not filters.
    std::mt19937 random(1);
    Stopwatch watch;
    for (int i = 0; i < SEQUENTIAL_REQUESTS; ++i) {
        watch.start();
        ask(client, endpoint, random);
        watch.stop();
    }
    return watch.percentile(50);
}

// Dividing two medians from the same machine takes most of its speed out of the figure: 3 ms
// beside 2 ms gives 1.5, within the limit of 2.
void costRatio(benchmark::State& state, Servers& servers, const Endpoint& endpoint) {
    for (auto _ : state) {
        const double few = medianTime(servers.few().port(), endpoint);
        const double many = medianTime(servers.many().port(), endpoint);
        reportFigure(state, many / few, "times the cost");
    }
    keepAtMost(state, MOST_COST_RATIO);
}

// Registers three benchmarks for each list. The lambdas share ownership of the servers and hold
// their own copy of the endpoint, because this function's locals are gone when the benchmarks run.
bool registerServerBenchmarks() {
    const auto servers = std::make_shared<Servers>();
    for (const Endpoint& endpoint : endpoints()) {
        const bool isMarket = endpoint.name == "market_list";
        const std::string rows = isMarket ? "100k listings" : "10k players";
        const std::string ratio = isMarket ? "100k over 1k listings" : "10k over 1k players";
        // One iteration, since the body gathers its own samples, here over 2 seconds of load.
        benchmark::RegisterBenchmark(fmt::format("{}, {}: rate", endpoint.name, rows).c_str(),
                                     [servers, endpoint](benchmark::State& state) { rate(state, *servers, endpoint); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            fmt::format("{}, {}: p99", endpoint.name, rows).c_str(),
            [servers, endpoint](benchmark::State& state) { percentile(state, *servers, endpoint); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            fmt::format("{}, {}", endpoint.name, ratio).c_str(),
            [servers, endpoint](benchmark::State& state) { costRatio(state, *servers, endpoint); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}

// The constant exists for its initialiser, which registers the benchmarks during static
// initialisation.
const bool REGISTERED = registerServerBenchmarks();

}  // namespace
}  // namespace gm::bench
