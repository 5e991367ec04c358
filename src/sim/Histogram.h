#pragma once
#include <cstdint>
#include <map>
#include <optional>

namespace sim {

// Counts of values kept to a fixed unit (a cent, a coin, a day, an ad): a quantile is the one of
// the sorted values themselves, to that unit, and two histograms merge exactly by adding counts.
// Its size grows with the range of the values, not with how many there are.
class Histogram {
public:
    explicit Histogram(double unit = 1) : unit_(unit) {}

    void add(double value) { ++counts_[Key(value)], ++count_; }
    std::int64_t count() const { return count_; }
    // The value at share q (0 to 1) of the sorted values, interpolated between neighbours; nullopt
    // for none.
    std::optional<double> quantile(double q) const;

private:
    std::int64_t Key(double value) const;
    double unit_;
    std::map<std::int64_t, std::int64_t> counts_;
    std::int64_t count_ = 0;
};

}  // namespace sim
