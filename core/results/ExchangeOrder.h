#pragma once
// The order in which the result tables' exchange sort leaves a list, found in n log n.
//
// The exchange sort takes each position i in turn and swaps it with every later j whose value is
// less by more than the tolerance, or equal within it with a smaller tie key. With a tolerance
// that comparison is no order (a < b and b < c, yet a and c within the tolerance), and circles
// alike in value and key are swapped or left by where other circles lie. The order depends on
// all of that, and the engineer's lists must keep it.
#include <vector>

// The exchange sort's order of the items 0 … n−1 (given in that order) by value and tie key.
// Values within the tolerance of each other compare by the key. Returns the items in their
// sorted order.
std::vector<int> ExchangeOrder(const std::vector<double>& value, const std::vector<double>& key,
                               double tolerance);

// The exchange sort itself, in n²: the reference of the order above, and what it runs over the
// few items whose values chain within the tolerance.
void ExchangeSortItems(std::vector<int>& items, const std::vector<double>& value,
                       const std::vector<double>& key, double tolerance);
