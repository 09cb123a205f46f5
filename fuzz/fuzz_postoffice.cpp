// The post office file reader on any bytes: decoding (UTF-8 or Big5), the comma-separated
// items and the cut of each item into its fields must never fault, whatever the file holds.
#include "payments/PostOfficeFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = payments::decodePostOfficeBytes(bytes);
    if (!text)
        return 0;
    const QVector<payments::PostOfficeLine> lines = payments::readPostOfficeText(*text);
    for (const payments::PostOfficeLine& l : lines) {
        // What the run and the list use of a line.
        if (l.place != QLatin1String("F") && l.place != QLatin1String("P"))
            __builtin_trap();
        if (l.key.size() > 2 * 10 || l.payDate.size() > 2 * 7)  // at most 10 and 7 characters
            __builtin_trap();
        (void)payments::readAmount(l.amountText);
    }
    return 0;
}
