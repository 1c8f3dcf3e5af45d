/*
 * Searches a grid for a path in four directions with A*, counting and timing its own work. Nodes
 * live in a pool and move by pointer between an open and a closed list; each pass pops the open
 * node with the lowest f, closes it and offers its neighbours. The open list is kept in descending
 * order of f where that is cheap and sorted on the next pop otherwise. When a path is found, the
 * counters go to the console as one line.
 */
#include "battle/rules/astar_path_backup_20201028.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

namespace gm {
namespace {

constexpr double STEP_COST = 10;

using Moment = std::chrono::steady_clock::time_point;

double millisecondsSince(Moment start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Node {
    Cell cell;
    double g = 0, h = 0, f = 0;
    // Points into the search's pool and is null for the start, which is where pathTo stops.
    const Node* father = nullptr;
};

/// A list of nodes with the set of their keys. A node counts as in the list only when both know it.
class NodeList {
public:
    explicit NodeList(int w) : w_(w) {}

    std::deque<Node*> nodes;

    // Unique for columns 1 to w: with a width of 10, (10, 1) gives 20 and (1, 2) gives 21.
    int keyOf(Cell cell) const { return cell.y * w_ + cell.x; }
    Node* find(Cell cell) const {
        // The key set answers most misses without the linear walk through the deque.
        if (!keys_.contains(keyOf(cell))) return nullptr;
        const auto found = std::ranges::find(nodes, cell, &Node::cell);
        return found == nodes.end() ? nullptr : *found;
    }
    void enter(Cell cell) { keys_.insert(keyOf(cell)); }
    void leave(Cell cell) { keys_.erase(keyOf(cell)); }
    void remove(Node* node) {
        std::erase(nodes, node);
        leave(node->cell);
    }

private:
    int w_;
    std::set<int> keys_;
};

class Search {
public:
    Search(Cell start, Cell goal, int w, int h, const BlockTest& isBlocked)
        : start_(start), goal_(goal), w_(w), h_(h), isBlocked_(isBlocked), open_(w), closed_(w) {}

    std::optional<CellPath> run() {
        const Moment began = std::chrono::steady_clock::now();
        // The start's key stays out of the open set.
        open_.nodes.push_back(&pool_.emplace_back(Node{.cell = start_}));
        counters.opened = counters.largestOpen = 1;
        while (!open_.nodes.empty()) {
            const Moment passBegan = std::chrono::steady_clock::now();
            ++counters.passes;
            Node* current = pop();
            // Tested on popping, not on insertion. If start and goal are the same cell, the first
            // pass returns a path of that one cell without asking the block test.
            if (current->cell == goal_) {
                counters.searchMs = millisecondsSince(began);
                return pathTo(*current);
            }
            expand(*current);
            closed_.nodes.push_back(current);
            closed_.enter(current->cell);
            ++counters.closed;
            // The pass that finds the goal returns earlier and is not measured here.
            counters.longestPassMs = std::max(counters.longestPassMs, millisecondsSince(passBegan));
        }
        // The open list ran dry, so the goal can't be reached.
        return std::nullopt;
    }

    SearchCounters counters;

private:
    Node* pop() {
        const Moment began = std::chrono::steady_clock::now();
        if (isUnsorted_) {
            // Descending, so that the cheapest node is at the back, where popping is cheap.
            std::ranges::stable_sort(open_.nodes, std::greater<>(), &Node::f);
            isUnsorted_ = false;
            ++counters.sorts;
        }
        Node* node = open_.nodes.back();
        open_.nodes.pop_back();
        open_.leave(node->cell);
        counters.popMs += millisecondsSince(began);
        return node;
    }

    /// The cheapest node goes last, one that plainly belongs at either end goes there, any other forces a sort.
    void insert(Node* node) {
        std::deque<Node*>& nodes = open_.nodes;
        // With f values 50, 40, 30 from front to back, 20 goes to the back, 60 to the front, and
        // 35 to the back with the list marked unsorted. Once marked, nodes are appended without
        // comparing until pop sorts them.
        if (isUnsorted_ || nodes.empty() || node->f < nodes.back()->f) {
            nodes.push_back(node);
        } else if (node->f > nodes.front()->f) {
            nodes.push_front(node);
        } else {
            nodes.push_back(node);
            isUnsorted_ = true;
        }
        open_.enter(node->cell);
        ++counters.opened;
        counters.largestOpen = std::max(counters.largestOpen, static_cast<int>(nodes.size()));
    }

    bool isKept(Cell cell) const {
        const bool isInside = cell.x >= 1 && cell.x <= w_ && cell.y >= 1 && cell.y <= h_;
        // The start is barred here because neither key set holds it while its own neighbours are
        // expanded.
        return isInside && cell != start_;
    }

    void expand(Node& current) {
        // The test is asked in reverse order; the survivors are handled in the usual one.
        std::array<bool, FOUR_NEIGHBOURS.size()> isOpenTo{};
        for (int i = static_cast<int>(FOUR_NEIGHBOURS.size()) - 1; i >= 0; --i) {
            const Cell next = current.cell + FOUR_NEIGHBOURS[i];
            // The block test comes first, so it is also asked about cells outside the grid and
            // must cope with them. An empty test blocks nothing.
            isOpenTo[i] = !(isBlocked_ && isBlocked_(next)) && isKept(next);
        }
        for (std::size_t i = 0; i < FOUR_NEIGHBOURS.size(); ++i) {
            if (!isOpenTo[i]) continue;
            const Cell next = current.cell + FOUR_NEIGHBOURS[i];
            Node candidate{next, current.g + STEP_COST, straightDistance(next, goal_), 0, &current};
            candidate.f = candidate.g + candidate.h;
            if (Node* known = open_.find(next)) {
                if (known->f > candidate.f) *known = candidate;
            } else if (Node* done = closed_.find(next)) {
                // A closed cell is reopened only for a strictly lower f. The replacement is a new
                // pool entry; the old node stays in the pool, so father pointers to it remain
                // valid.
                if (done->f <= candidate.f) continue;
                closed_.remove(done);
                insert(&pool_.emplace_back(candidate));
            } else {
                insert(&pool_.emplace_back(candidate));
            }
        }
    }

    static CellPath pathTo(const Node& goal) {
        CellPath path;
        // Follows the fathers back, so the path runs from the goal to the start and includes both.
        for (const Node* node = &goal; node; node = node->father) path.push_back(node->cell);
        return path;
    }

    Cell start_, goal_;
    int w_, h_;
    // Held by reference: the caller's test must outlive the search.
    const BlockTest& isBlocked_;
    // A deque, because adding at its end leaves the addresses of earlier nodes valid; the lists
    // and father pointers rely on that.
    std::deque<Node> pool_;
    NodeList open_, closed_;
    bool isUnsorted_ = true;
};

}  // namespace

std::string SearchCounters::text() const {
    return fmt::format(
        "opened {}, closed {}, largest open list {}, passes {}, longest pass {:.3f} ms, pops {:.3f} ms, search {:.3f} "
        "ms, sorts {}",
        opened, closed, largestOpen, passes, longestPassMs, popMs, searchMs, sorts);
}

std::optional<CellPath> astar_path_backup_20201028(Cell start, Cell goal, int w, int h, const BlockTest& isBlocked,
                                                   const std::function<void(std::string_view line)>& console) {
    Search search(start, goal, w, h, isBlocked);
    std::optional<CellPath> path = search.run();
    // A failed search prints nothing.
    if (path && console) console(search.counters.text());
    return path;
}

}  // namespace gm
