#pragma once

#include <string>
#include <vector>

// The ratio of two medians of times, with its spread, and whether a target
// is met within it.
namespace Ratio {

// A median and its standard error, negative where a single value cannot
// tell it.
struct Sample
{
    double median = 0;
    double error = -1;
};

// Of the values: their median, and its standard error from their median
// absolute deviation, which one slow run among many barely moves.
Sample of(std::vector<double> values);
// Of a median and the standard deviation of the count of values it is of.
Sample of(double median, double deviation, int count);

// A ratio and its spread, negative where a sample's error is unknown.
struct Value
{
    double ratio = 0;
    double spread = -1;
};

Value between(const Sample &editor, const Sample &baseline);

// " ± spread" with the given number of decimals, or nothing where the spread
// is unknown.
std::string spreadText(double spread, int decimals);

// "met" at or under the target, "met within noise" where the target lies
// within the spread above the ratio, else "MISSED".
const char *verdict(const Value &value, double target);

} // namespace Ratio
