/*
 * Reduces timings to a median with its standard error, divides two such medians and judges the
 * ratio against a target. A negative error means unknown and is passed on: from a sample to the
 * ratio, where it gives an empty spread text and no allowance for noise.
 */
#include "ratio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The standard error of a median is about 1.25 times that of a mean, for
// values spread as a normal law's.
constexpr double medianError = 1.2533;
// The median absolute deviation times this estimates the standard deviation.
constexpr double deviationOfMad = 1.4826;

} // namespace

namespace Ratio {

Sample of(std::vector<double> values)
{
    const double middle = median(values);
    // The values become distances from the median: 10, 11, 12, 13 and 50 give 2, 1, 0, 1 and 38,
    // whose median is 1.
    for (double &value : values)
        value = std::abs(value - middle);
    return of(middle, deviationOfMad * median(values), int(values.size()));
}

Sample of(double median, double deviation, int count)
{
    return { median, count > 1 ? medianError * deviation / std::sqrt(double(count)) : -1 };
}

Value between(const Sample &editor, const Sample &baseline)
{
    if (editor.median <= 0 || baseline.median <= 0)
        return {};
    const double ratio = editor.median / baseline.median;
    if (editor.error < 0 || baseline.error < 0)
        return { ratio, -1 };
    // Relative errors add as squares: 3 % and 4 % make 5 % of the ratio.
    return { ratio,
             ratio * std::hypot(editor.error / editor.median, baseline.error / baseline.median) };
}

std::string spreadText(double spread, int decimals)
{
    if (spread < 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, " ± %.*f", decimals, spread);
    return text;
}

const char *verdict(const Value &value, double target)
{
    if (value.ratio <= target)
        return "met";
    // With a target of 1.0, 1.03 ± 0.05 reaches down to 0.98 and is met within noise.
    return value.spread >= 0 && value.ratio - value.spread <= target ? "met within noise"
                                                                     : "MISSED";
}

} // namespace Ratio
