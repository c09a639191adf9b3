// Fuzz target of the settings reader. Whatever the file holds, loading it
// must neither crash nor hit undefined behaviour, and the record it gives
// must come back from its save (RoundTrip).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>

#include "roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray fault = RoundTrip::fault(file);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s", fault.constData());
        std::abort();
    }
    return 0;
}
