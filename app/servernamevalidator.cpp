#include "servernamevalidator.h"

#include <algorithm>

#include "settings/configreader.h"

QValidator::State ServerNameValidator::validate(QString &input, int &) const
{
    // An empty name may be typed on the way to another one.
    if (input.isEmpty())
        return Intermediate;
    const bool latin1
        = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.unicode() <= 0xff; });
    return latin1 && ConfigReader::readsBackWhole(input.toLatin1()) ? Acceptable : Invalid;
}
