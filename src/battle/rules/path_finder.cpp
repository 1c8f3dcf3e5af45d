#include "battle/rules/path_finder.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace gm {
namespace {

constexpr double STEP_COST = 5;

struct Node {
    Cell cell;
    double g = 0, h = 0, f = 0;
    const Node* father = nullptr;
};

bool isWorse(const Node* a, const Node* b) {
    return a->f > b->f;
}

/// The nodes waiting to be expanded. Which of several equal paths comes out depends on this exact discipline: the
/// cheapest node is the last, a node that plainly belongs at either end goes there, and any other forces a sort.
///
/// The sort is a stable one of the whole list. What comes before the nodes appended since the list was last in order
/// is still in order, so inserting only those, one after another and each after its equals, gives the same list.
class OpenList {
public:
    bool empty() const { return nodes_.empty(); }

    void insert(Node* node) {
        if (!isUnsorted_ && !nodes_.empty()) {
            if (node->f < nodes_.back()->f) {
                nodes_.push_back(node);
            } else if (node->f > nodes_.front()->f) {
                nodes_.push_front(node);
            } else {
                nodes_.push_back(node);
                isUnsorted_ = true;
                return;
            }
            if (inOrder_ == nodes_.size() - 1) inOrder_ = nodes_.size();
            return;
        }
        nodes_.push_back(node);
        if (!isUnsorted_ && inOrder_ == nodes_.size() - 1) inOrder_ = nodes_.size();
    }

    /// A node of the list has become cheaper where it stands, so the order of the list is no longer known.
    void forgetOrder() { inOrder_ = 0; }

    Node* pop() {
        if (isUnsorted_) {
            sort();
            isUnsorted_ = false;
        }
        Node* node = nodes_.back();
        nodes_.pop_back();
        inOrder_ = std::min(inOrder_, nodes_.size());
        return node;
    }

private:
    void sort() {
        const auto sorted = nodes_.begin() + static_cast<std::ptrdiff_t>(inOrder_);
        for (auto appended = sorted; appended != nodes_.end(); ++appended) {
            Node* node = *appended;
            const auto place = std::upper_bound(nodes_.begin(), appended, node, isWorse);
            std::move_backward(place, appended, appended + 1);
            *place = node;
        }
        inOrder_ = nodes_.size();
    }

    std::deque<Node*> nodes_;
    bool isUnsorted_ = true;
    std::size_t inOrder_ = 0;  ///< How many nodes at the front are known to be in order.
};

CellPath pathTo(const Node& goal) {
    CellPath path;
    for (const Node* node = &goal; node; node = node->father) path.push_back(node->cell);
    return path;
}

/// The straight distance in cells, looked up for the offsets of fields of usual sizes.
class Distances {
public:
    double operator()(int dx, int dy) const {
        dx = std::abs(dx);
        dy = std::abs(dy);
        if (dx >= SPAN || dy >= SPAN) return std::hypot(dx, dy);
        return table()[dx * SPAN + dy];
    }

private:
    static constexpr int SPAN = 128;

    static const std::vector<double>& table() {
        static const std::vector<double> TABLE = [] {
            std::vector<double> distances(SPAN * SPAN);
            for (int dx = 0; dx < SPAN; ++dx) {
                for (int dy = 0; dy < SPAN; ++dy) distances[dx * SPAN + dy] = std::hypot(dx, dy);
            }
            return distances;
        }();
        return TABLE;
    }
};

template <class IsBlocked>
std::optional<CellPath> search(Cell start, Cell goal, int w, int h, const IsBlocked& isBlocked) {
    enum class Place : char { None, Open, Closed };
    Grid<Place> places(w, h, Place::None);
    Grid<Node*> nodeAt(w, h, nullptr);
    std::deque<Node> pool;
    const Distances distance;

    OpenList open;
    open.insert(&pool.emplace_back(Node{.cell = start}));
    while (!open.empty()) {
        Node* current = open.pop();
        if (places.contains(current->cell) && places[current->cell] == Place::Open) places[current->cell] = Place::None;
        if (current->cell == goal) return pathTo(*current);

        // The test is asked in reverse order; the survivors are handled in the usual one.
        std::array<bool, FOUR_NEIGHBOURS.size()> isKept{};
        for (int i = static_cast<int>(FOUR_NEIGHBOURS.size()) - 1; i >= 0; --i) {
            const Cell next = current->cell + FOUR_NEIGHBOURS[i];
            isKept[i] = !isBlocked(next) && places.contains(next) && next != start;
        }
        for (std::size_t i = 0; i < FOUR_NEIGHBOURS.size(); ++i) {
            if (!isKept[i]) continue;
            const Cell next = current->cell + FOUR_NEIGHBOURS[i];
            Node candidate{next, current->g + STEP_COST, distance(next.x - goal.x, next.y - goal.y), 0, current};
            candidate.f = candidate.g + candidate.h;
            Node*& known = nodeAt[next];
            if (places[next] == Place::Open) {
                if (known->f > candidate.f) {
                    *known = candidate;
                    open.forgetOrder();
                }
            } else if (places[next] != Place::Closed || known->f > candidate.f) {
                known = &pool.emplace_back(candidate);
                places[next] = Place::Open;
                open.insert(known);
            }
        }
        if (places.contains(current->cell)) {
            places[current->cell] = Place::Closed;
            nodeAt[current->cell] = current;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<CellPath> aStarPath(Cell start, Cell goal, int w, int h, const BlockTest& isBlocked) {
    if (!isBlocked) return search(start, goal, w, h, [](Cell) { return false; });
    return search(start, goal, w, h, isBlocked);
}

std::optional<CellPath> aStarPath(Cell start, Cell goal, const Grid<char>& isBlocked) {
    return search(start, goal, isBlocked.w(), isBlocked.h(), [&](Cell cell) { return isBlocked.valueOr(cell, 1); });
}

StepMap::StepMap(Cell start, int w, int h, const BlockTest& isBlocked) : steps_(w, h, -1) {
    if (!steps_.contains(start)) return;
    steps_[start] = 0;
    cells_.push_back(start);
    for (std::size_t next = 0; next < cells_.size(); ++next) {
        const Cell from = cells_[next];
        for (const Cell step : FOUR_NEIGHBOURS) {
            const Cell cell = from + step;
            if (!steps_.contains(cell) || steps_[cell] >= 0 || (isBlocked && isBlocked(cell))) continue;
            steps_[cell] = steps_[from] + 1;
            cells_.push_back(cell);
        }
    }
}

std::optional<int> StepMap::stepsTo(Cell cell) const {
    const int steps = steps_.valueOr(cell, -1);
    if (steps < 0) return std::nullopt;
    return steps;
}

bool StepMap::reaches(Cell cell, double mostSteps) const {
    const std::optional<int> steps = stepsTo(cell);
    return steps && *steps <= mostSteps;
}

}  // namespace gm
