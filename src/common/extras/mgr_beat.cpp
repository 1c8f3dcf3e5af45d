#include "common/extras/mgr_beat.h"

#include <cmath>

#include "base/error.h"
#include "base/fields.h"
#include "base/random.h"
#include "common/log.h"

namespace gm {
namespace {

constexpr std::string_view PERCENT_FILE = "dat/percent.jsn";
constexpr int DRAW_STEPS = 100;
constexpr double CENTS = 100;
/// A fraction times 100 lands a hair below a whole number of cents as often as on it: 0.1 × 100 × 100 is 1000 less
/// a trace. The cents are counted as though it did not.
constexpr double ROUNDING_SLACK = 1e-7;

}  // namespace

void BeatPercentile::init() {
    const Value table = files_.requireObj(PERCENT_FILE);
    if (!table.isList()) fail("{}: must be a list of fractions", PERCENT_FILE);
    percent_.clear();
    for (const Value& fraction : table.asList()) {
        if (!fraction.isNumber()) fail("{}: entry {} must be a number", PERCENT_FILE, percent_.size() + 1);
        percent_.push_back(fraction.asNumber());
    }
}

double BeatPercentile::getBeat(int position, int total) {
    const int i = position - 1;
    const int n = static_cast<int>(percent_.size());
    const auto entry = [&](int at) { return percent_[at - 1]; };
    double beat = 0;
    if (i <= 0) {
        beat = 0;
    } else if (i == total && n >= 1) {
        beat = entry(n);
    } else if (i == 1 && n >= 1) {
        beat = entry(1);
    } else if (i >= 2 && i < n) {
        const double low = (entry(i) + entry(i - 1)) / 2, high = (entry(i) + entry(i + 1)) / 2;
        beat = low + (high - low) * random_.rand(DRAW_STEPS) / DRAW_STEPS;
    } else {
        fail("{}: place {} of {} is beyond the table of {}", PERCENT_FILE, position, total, n);
    }
    log_.debug("beat-beat%0.01", beat);
    return std::floor(beat * CENTS * CENTS + ROUNDING_SLACK) / CENTS;
}

}  // namespace gm
