// How many players a place in a ranking beats, in percent, from a table of fractions by place.
#pragma once

#include "common/data_files.h"

namespace gm {

class Log;
class Random;

class BeatPercentile {
public:
    BeatPercentile(DataFiles files, Random& random, const Log& log)
        : files_(std::move(files)), random_(random), log_(log) {}

    /// Reads "dat/percent.jsn", a list of fractions of 1 by place. Throws when it is missing or malformed.
    void init();
    /// The share that place `position` beats, from 0 to 100 with at most two decimals, among `total` places, the
    /// table's length. The first place beats none and the last takes the table's last entry; a place between them
    /// takes a drawn value between the midpoints around its own entry. Throws for a place that the table cannot
    /// answer.
    double getBeat(int position, int total);
    const std::vector<double>& percent() const { return percent_; }

private:
    DataFiles files_;
    Random& random_;
    const Log& log_;
    std::vector<double> percent_;
};

}  // namespace gm
