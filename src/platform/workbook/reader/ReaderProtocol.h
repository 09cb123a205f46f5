#pragma once
// The reply of the workbook reader (skilltest-xlsread) to the program, on the reader's standard
// output. The reader is a child process of its own, so that a workbook that makes the .xls
// library crash, run away with memory or loop ends the child, never the program.
//
// All numbers are little-endian. A reply is Magic, the status byte, the body of that status,
// Trailer. Bodies:
//   Ok:               u32 sheet count, then per sheet in workbook order: its name (a string),
//                     its own status byte and, for Ok, u32 rows, u32 columns, u32 cell count and
//                     the cells in increasing (row, column) order, each u32 row, u32 column (both
//                     from 0, inside rows x columns), u8 CellType and its value: Int an i64,
//                     Double 8 bytes IEEE 754, Text/Date/DateTime/Time a string; empty cells are
//                     left out. A sheet's CellFailed is followed by u32 row, u32 column; its other
//                     failures by nothing.
//   OpenFailed:       u8 OpenFailure
//   others:           nothing
// A string is u32 length, then that many bytes of UTF-8.
//
// The whole workbook comes in one reply: the library parses the whole file to open it, so a
// second child for a sheet would cost a second parse.
//
// Plain C++ only: the reader includes it without Qt.

#include <cstdint>

namespace workbook::protocol {

inline constexpr char Magic[4] = {'S', 'X', 'R', '1'};
inline constexpr char Trailer[4] = {'S', 'X', 'R', 'E'};

enum Status : std::uint8_t {
    Ok = 0,
    OpenFailed = 1,
    Password = 2,
    SheetNameFailed = 3,
    SelectFailed = 4,
    DimensionsFailed = 5,
    CellFailed = 6,
};

enum OpenFailure : std::uint8_t {
    NotFound = 1,
    NoMemory = 2,
    NotWorkbook = 3,
    Charset = 4,
    Damaged = 5,
};

enum CellType : std::uint8_t {
    Int = 1,
    Double = 2,
    Text = 3,
    Date = 4,
    DateTime = 5,
    Time = 6,
};

// The columns a BIFF sheet can have; FreeXL counts them in 16 bits.
inline constexpr std::uint32_t MaxColumns = 65536;

}  // namespace workbook::protocol
