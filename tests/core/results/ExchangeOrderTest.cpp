#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/results/ExchangeOrder.h"

namespace exchangeordertest {

constexpr double TOL = 1e-13;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// The result tables' exchange sort, written out: position i swaps with every later j that is less
// by more than the tolerance, or within it with a smaller key.
std::vector<int> Exchange(const std::vector<double>& value, const std::vector<double>& key) {
    std::vector<int> v(value.size());
    std::iota(v.begin(), v.end(), 0);
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size(); ++j) {
            const double d = value[v[i]] - value[v[j]];
            if (d > TOL || (std::fabs(d) < TOL && key[v[i]] > key[v[j]])) std::swap(v[i], v[j]);
        }
    }
    return v;
}

// x moved up by n units in the last place.
double Ulps(double x, int n) {
    for (int i = 0; i < n; ++i)
        x = std::nextafter(x, Inf);
    return x;
}

struct HandCase {
    const char* what;
    std::vector<double> value;
    std::vector<double> key;
    std::vector<int> sorted;
};

// Orders worked by hand from the sort's steps.
TEST(ExchangeOrder, GivesTheOrdersWorkedByHand) {
    const double near = 0.6e-13;  // within the tolerance; twice it is not
    const HandCase cases[] = {
        {"empty", {}, {}, {}},
        {"by value", {1.3, 1.2, 1.25}, {0, 0, 0}, {1, 2, 0}},
        {"equal value, by key", {1.2, 1.2, 1.3}, {5, 4, 0}, {1, 0, 2}},
        {"within the tolerance, by key", {1.2 + 5e-14, 1.2}, {1, 2}, {0, 1}},
        {"just over the tolerance, by value", {1.0 + 2e-13, 1.0}, {1, 2}, {1, 0}},
        // Alike in value and key: the lower circle behind them carries the first past the second.
        {"alike, lower after both", {1.2, 1.2, 1.0}, {5, 5, 0}, {2, 1, 0}},
        {"alike, lower between", {1.2, 1.0, 1.2}, {5, 0, 5}, {1, 0, 2}},
        // a > b and b > c by key, c > a by value: the order follows the list's.
        {"chain a b c", {1.0, 1.0 + near, 1.0 + 2 * near}, {3, 2, 1}, {2, 1, 0}},
        {"chain c b a", {1.0 + 2 * near, 1.0 + near, 1.0}, {1, 2, 3}, {2, 0, 1}},
        {"undefined values first and last", {9e32, 1.1, -9e32, 1.0}, {0, 1, 2, 3}, {2, 3, 1, 0}},
        {"no number stays in its place", {2.0, NaN, 1.0, 0.5}, {0, 1, 2, 3}, {3, 1, 2, 0}},
        {"a key of no number ties with every key", {1.0, 1.0, 1.0}, {2, NaN, 1}, {2, 1, 0}},
        {"equal infinities are alike", {Inf, 1.0, Inf, Inf}, {3, 0, 2, 1}, {1, 0, 2, 3}},
    };
    for (const HandCase& c : cases) {
        EXPECT_EQ(Exchange(c.value, c.key), c.sorted) << c.what << " (the reference itself)";
        EXPECT_EQ(ExchangeOrder(c.value, c.key, TOL), c.sorted) << c.what;
    }
}

// Lists of every kind of near-tie, many of them small so that every arrangement turns up.
TEST(ExchangeOrder, AgreesWithTheExchangeSortOnEveryKindOfList) {
    struct Kind {
        const char* what;
        double (*value)(std::mt19937&, double);
    };
    const Kind kinds[] = {
        {"distinct values", [](std::mt19937& g, double base) { return base + 0.1 * int(g() % 4); }},
        {"a few ulps apart",
         [](std::mt19937& g, double base) { return Ulps(base, int(g() % 4) * int(g() % 3)); }},
        {"chains of near-ties", [](std::mt19937& g, double base) { return base + 0.6e-13 * int(g() % 5); }},
        {"chains a step under the tolerance",
         [](std::mt19937& g, double base) { return Ulps(base, int(g() % 5) * 440); }},
        {"steps of the tolerance", [](std::mt19937& g, double base) { return base + 1e-13 * int(g() % 3); }},
        {"undefined values",
         [](std::mt19937& g, double base) {
             const int r = int(g() % 5);
             return r == 0 ? -9e32 : r == 1 ? 9e32 : base + 0.7e-13 * int(g() % 3);
         }},
        {"no numbers and infinities",
         [](std::mt19937& g, double base) {
             const int r = int(g() % 8);
             return r == 0 ? NaN : r == 1 ? Inf : r == 2 ? -Inf : base + 0.4e-13 * int(g() % 4);
         }},
        {"selection flags", [](std::mt19937& g, double) { return double(g() % 2); }},
    };
    std::mt19937 g(11);
    for (const Kind& kind : kinds) {
        for (double base : {1.0, 0.75, 300.0, 1000.0}) {
            for (int round = 0; round < 1500; ++round) {
                const size_t n = 1 + g() % 12;
                std::vector<double> value(n), key(n);
                for (size_t i = 0; i < n; ++i) {
                    value[i] = kind.value(g, base);
                    key[i] = double(g() % 4);  // equal keys: circles alike in every column
                }
                ASSERT_EQ(ExchangeOrder(value, key, TOL), Exchange(value, key))
                    << kind.what << " base " << base;
            }
        }
    }
}

// Long lists as a search leaves them, as the last sort left them and the other way round.
TEST(ExchangeOrder, AgreesOnLongListsInAnyPriorOrder) {
    std::mt19937 g(5);
    for (int round = 0; round < 6; ++round) {
        const size_t n = 1500;
        std::vector<double> value(n), key(n);
        for (size_t i = 0; i < n; ++i) {
            value[i] = 1.0 + 0.001 * double(g() % 300);
            if (g() % 4 == 0) value[i] = Ulps(value[i], int(g() % 5) * (round % 2 == 0 ? 3 : 300));
            key[i] = double(i / 10) * 1e12 + double(g() % 3) * 1e4;
        }
        const std::vector<int> first = Exchange(value, key);
        ASSERT_EQ(ExchangeOrder(value, key, TOL), first) << round;
        // The same circles in the order a sort left them, and reversed.
        for (bool reversed : {false, true}) {
            std::vector<double> v2(n), k2(n);
            for (size_t i = 0; i < n; ++i) {
                const int from = first[reversed ? n - 1 - i : i];
                v2[i] = value[from];
                k2[i] = key[from];
            }
            ASSERT_EQ(ExchangeOrder(v2, k2, TOL), Exchange(v2, k2)) << round << (reversed ? " reversed" : "");
        }
    }
}

}  // namespace exchangeordertest
