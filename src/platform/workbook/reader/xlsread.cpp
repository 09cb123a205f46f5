// skilltest-xlsread: reads one .xls workbook through FreeXL and writes what it found to its
// standard output in the reply format of ReaderProtocol.h.
//
//   skilltest-xlsread PATH      the worksheet names, in workbook order, each with its cells
//
// The program runs it as a child with a memory and a time limit: whatever the library does
// with a damaged file stays in here.

#include "platform/workbook/reader/ReaderProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <freexl.h>
#include <string>
#include <vector>

namespace {

namespace p = workbook::protocol;

class Reply {
public:
    Reply() { bytes_.append(p::Magic, sizeof p::Magic); }
    void u8(std::uint8_t v) { bytes_.push_back(char(v)); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void text(const char* s) {
        const std::size_t n = s ? std::strlen(s) : 0;
        u32(std::uint32_t(n));
        bytes_.append(s ? s : "", n);
    }
    // Writes the reply with its trailer; the exit code of the program.
    int send() {
        bytes_.append(p::Trailer, sizeof p::Trailer);
        const bool ok =
            std::fwrite(bytes_.data(), 1, bytes_.size(), stdout) == bytes_.size() && std::fflush(stdout) == 0;
        return ok ? 0 : 3;
    }
    // Long sheets go out in pieces, so the reply never needs to sit in memory whole.
    void flushIfLarge() {
        if (bytes_.size() < (1u << 20))
            return;
        if (std::fwrite(bytes_.data(), 1, bytes_.size(), stdout) != bytes_.size())
            std::exit(3);
        bytes_.clear();
    }

private:
    std::string bytes_;
};

p::OpenFailure openFailure(int rc) {
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return p::NotFound;
    case FREEXL_INSUFFICIENT_MEMORY: return p::NoMemory;
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return p::NotWorkbook;
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return p::Charset;
    default: return p::Damaged;
    }
}

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h)
            freexl_close(h);
    }
};

// One sheet: its status and, when it could be read, its cells.
void sheet(const Handle& wb, unsigned short index, Reply& reply) {
    if (freexl_select_active_worksheet(wb.h, index) != FREEXL_OK) {
        reply.u8(p::SelectFailed);
        return;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(wb.h, &rows, &columns) != FREEXL_OK) {
        reply.u8(p::DimensionsFailed);
        return;
    }
    // The cells are gathered first: the count stands before them, and a cell that cannot be
    // read makes the sheet a failure.
    struct Found {
        std::uint32_t row, column;
        std::uint8_t type;
        std::int64_t whole;
        double number;
        const char* text;
    };
    std::vector<Found> cells;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            Found f{r, c, 0, 0, 0, nullptr};
            bool known = freexl_get_cell_value(wb.h, r, static_cast<unsigned short>(c), &v) == FREEXL_OK;
            if (known) {
                switch (v.type) {
                case FREEXL_CELL_NULL: continue;
                case FREEXL_CELL_INT:
                    f.type = p::Int;
                    f.whole = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    f.type = p::Double;
                    f.number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    if (!v.value.text_value || !*v.value.text_value)
                        continue;
                    f.type = p::Text;
                    f.text = v.value.text_value;
                    break;
                case FREEXL_CELL_DATE:
                    f.type = p::Date;
                    f.text = v.value.text_value;
                    break;
                case FREEXL_CELL_DATETIME:
                    f.type = p::DateTime;
                    f.text = v.value.text_value;
                    break;
                case FREEXL_CELL_TIME:
                    f.type = p::Time;
                    f.text = v.value.text_value;
                    break;
                default: known = false; break;
                }
            }
            if (!known) {
                reply.u8(p::CellFailed);
                reply.u32(r);
                reply.u32(c);
                return;
            }
            cells.push_back(f);
        }
    }
    reply.u8(p::Ok);
    reply.u32(rows);
    reply.u32(columns);
    reply.u32(std::uint32_t(cells.size()));
    for (const Found& f : cells) {
        reply.u32(f.row);
        reply.u32(f.column);
        reply.u8(f.type);
        switch (f.type) {
        case p::Int: reply.u64(std::uint64_t(f.whole)); break;
        case p::Double: {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &f.number, sizeof bits);
            reply.u64(bits);
            break;
        }
        default: reply.text(f.text); break;
        }
        reply.flushIfLarge();
    }
}

int read(const char* path) {
    Handle wb;
    const int rc = freexl_open(path, &wb.h);
    // FreeXL can answer OK and still give no handle.
    if (rc != FREEXL_OK || wb.h == nullptr) {
        Reply reply;
        reply.u8(p::OpenFailed);
        reply.u8(rc != FREEXL_OK ? openFailure(rc) : p::NotWorkbook);
        return reply.send();
    }
    unsigned int info = 0;
    if (freexl_get_info(wb.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        Reply reply;
        reply.u8(p::Password);
        return reply.send();
    }
    unsigned int count = 0;
    if (freexl_get_info(wb.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    std::vector<const char*> names;
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(wb.h, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name) {
            Reply reply;
            reply.u8(p::SheetNameFailed);
            return reply.send();
        }
        names.push_back(name);
    }
    Reply reply;
    reply.u8(p::Ok);
    reply.u32(std::uint32_t(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        reply.text(names[i]);
        sheet(wb, static_cast<unsigned short>(i), reply);
    }
    return reply.send();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return read(argv[1]);
    std::fputs("usage: skilltest-xlsread PATH\n", stderr);
    return 2;
}
