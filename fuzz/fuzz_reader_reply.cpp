// The reply of the workbook reader's child on any bytes: the program must refuse every reply
// that is not one the reader writes, and never fault on one.
#include "platform/workbook/ReaderReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const workbook::WorkbookReply r = workbook::parseReply(bytes, QStringLiteral("fuzz.xls"));
        if (r.names.size() != r.sheets.size())
            __builtin_trap();
        for (const workbook::SheetReply& s : r.sheets) {
            if (s.cells.keys.size() != s.cells.cells.size())
                __builtin_trap();
            // Every cell that the reply holds is found where it says, the rest are empty.
            for (qsizetype i = 0; i < s.cells.keys.size(); ++i) {
                const int row = int(s.cells.keys[i] / 65536) + 1;
                const int column = int(s.cells.keys[i] % 65536) + 1;
                if (!(s.cells.at(row, column) == s.cells.cells[i]))
                    __builtin_trap();
                (void)s.cells.cells[i].toText();
            }
            (void)s.cells.at(s.cells.rows + 1, 1);
            (void)s.cells.at(1, s.cells.columns + 1);
        }
    } catch (const workbook::WorkbookError&) {
    }
    return 0;
}
