// The exchange sort's order without its n² comparisons.
//
// How the order comes about. Split the items (by value) into groups that every comparison keeps
// apart: values further than the tolerance from the next group's, then, where a group's values
// all lie within the tolerance of each other, the items of one tie key. Any item of a lower group
// is less than any item of a higher one, both ways round. Then:
// - each step of the sort takes the first item of the lowest group left, so the groups come out
//   in order;
// - the items of a group and of the groups below it move among themselves just as the sort of
//   those items alone moves them: an item of a higher group never swaps with them;
// - while a lower item is taken, the group's leading run (its items before the first lower item
//   left) passes its first item along to the end of the run (with the swaps inside the run that
//   the comparison makes), and the run then takes in the group's items up to the next lower item.
//   Everything else of the group stays;
// - once the group is the lowest, the sort orders its run as it would order those items alone.
// So a group's order needs only its own items and how many lower items lie between them. In a
// group of equal items the passing is a rotation; a group whose values chain within the tolerance
// (rare, and small) is passed along by the comparison itself. A value that is not a number
// compares with nothing, so its item stays where it is.
#include "core/results/ExchangeOrder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

namespace {

struct ExchangeCompare {
    const std::vector<double>& value;
    const std::vector<double>& key;
    double tolerance;
    // The sort swaps a, ahead, with b when this holds.
    bool Swaps(int a, int b) const {
        const double diff = value[a] - value[b];
        return diff > tolerance || (std::fabs(diff) < tolerance && key[a] > key[b]);
    }
};

// How many of the items already taken lie before a position in the list.
class PositionCount {
public:
    explicit PositionCount(size_t n) : tree(n + 1, 0) {}
    void Add(int position) {
        for (size_t i = size_t(position) + 1; i < tree.size(); i += i & (~i + 1))
            ++tree[i];
        ++total;
    }
    long long Before(int position) const {
        long long count = 0;
        for (size_t i = size_t(position); i > 0; i -= i & (~i + 1))
            count += tree[i];
        return count;
    }
    long long Between(int first, int last) const { return Before(last) - Before(first + 1); }
    long long After(int position) const { return total - Before(position + 1); }

private:
    std::vector<long long> tree;
    long long total = 0;
};

struct OrderGroup {
    std::vector<int> items;  // in list order
    bool chained = false;    // values within the tolerance in a chain: the comparison decides
};

// One lower item taken while the run leads: the run's first item passes along it and goes last.
void PassAlong(std::vector<int>& run, const ExchangeCompare& compare) {
    for (size_t j = 1; j < run.size(); ++j) {
        if (compare.Swaps(run[0], run[j])) std::swap(run[0], run[j]);
    }
    std::rotate(run.begin(), run.begin() + 1, run.end());
}

void PassAlongTimes(std::vector<int>& run, long long times, const ExchangeCompare& compare, bool chained) {
    if (times <= 0 || run.size() < 2) return;
    if (!chained) {
        std::rotate(run.begin(), run.begin() + std::ptrdiff_t(times % (long long)run.size()), run.end());
        return;
    }
    // The run's states repeat: skip whole cycles.
    constexpr size_t MAX_STATES = 4096;
    std::map<std::vector<int>, long long> seen;
    for (long long step = 0; step < times; ++step) {
        if (seen.size() < MAX_STATES) {
            const auto [at, added] = seen.emplace(run, step);
            if (!added) {
                const long long left = (times - step) % (step - at->second);
                for (long long i = 0; i < left; ++i)
                    PassAlong(run, compare);
                return;
            }
        }
        PassAlong(run, compare);
    }
}

// The groups in ascending order, each with its items in list order.
std::vector<OrderGroup> SplitIntoGroups(std::vector<int> byValue, const std::vector<double>& value,
                                        const std::vector<double>& key, double tolerance) {
    std::vector<OrderGroup> groups;
    auto byIndex = [](OrderGroup& group) { std::sort(group.items.begin(), group.items.end()); };
    size_t begin = 0;
    while (begin < byValue.size()) {
        size_t end = begin + 1;
        while (end < byValue.size() && !(value[byValue[end]] - value[byValue[end - 1]] > tolerance))
            ++end;
        const auto first = byValue.begin() + std::ptrdiff_t(begin);
        const auto last = byValue.begin() + std::ptrdiff_t(end);
        const double low = value[*first];
        const double high = value[*(last - 1)];
        const bool keyed = std::none_of(first, last, [&](int i) { return std::isnan(key[i]); });
        if (std::isinf(low)) {
            // Equal infinities differ by no number: alike whatever their keys.
            groups.push_back({std::vector<int>(first, last), false});
            byIndex(groups.back());
        } else if (high - low < tolerance && keyed) {
            std::stable_sort(first, last, [&](int a, int b) { return key[a] < key[b]; });
            for (auto from = first; from != last;) {
                auto to = std::find_if(from, last, [&](int i) { return key[i] != key[*from]; });
                groups.push_back({std::vector<int>(from, to), false});
                byIndex(groups.back());
                from = to;
            }
        } else {
            groups.push_back({std::vector<int>(first, last), true});
            byIndex(groups.back());
        }
        begin = end;
    }
    return groups;
}

}  // namespace

void ExchangeSortItems(std::vector<int>& items, const std::vector<double>& value,
                       const std::vector<double>& key, double tolerance) {
    const ExchangeCompare compare{value, key, tolerance};
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (compare.Swaps(items[i], items[j])) std::swap(items[i], items[j]);
        }
    }
}

std::vector<int> ExchangeOrder(const std::vector<double>& value, const std::vector<double>& key,
                               double tolerance) {
    const size_t n = value.size();
    const ExchangeCompare compare{value, key, tolerance};
    std::vector<int> order(n);
    std::vector<int> places;  // the positions the sorted items fill
    for (size_t i = 0; i < n; ++i) {
        order[i] = int(i);
        if (!std::isnan(value[i])) places.push_back(int(i));
    }
    std::vector<int> byValue = places;
    std::stable_sort(byValue.begin(), byValue.end(), [&](int a, int b) { return value[a] < value[b]; });

    PositionCount taken(n);
    std::vector<int> sorted;
    sorted.reserve(places.size());
    for (OrderGroup& group : SplitIntoGroups(std::move(byValue), value, key, tolerance)) {
        const std::vector<int>& items = group.items;
        if (items.size() == 1) {
            sorted.push_back(items[0]);
        } else {
            std::vector<int> run;
            run.reserve(items.size());
            for (size_t k = 0; k < items.size(); ++k) {
                run.push_back(items[k]);
                const long long lower =
                    k + 1 < items.size() ? taken.Between(items[k], items[k + 1]) : taken.After(items[k]);
                PassAlongTimes(run, lower, compare, group.chained);
            }
            if (group.chained) ExchangeSortItems(run, value, key, tolerance);
            sorted.insert(sorted.end(), run.begin(), run.end());
        }
        for (int i : items)
            taken.Add(i);
    }
    for (size_t t = 0; t < places.size(); ++t)
        order[size_t(places[t])] = sorted[t];
    return order;
}
