// What every result table of the viewer shares: the value status word, the
// rule by which a value becomes a cell of a row (placeholders for missing
// values, marks around extremes), the row writer, the two summary lines,
// the three title cells (the object, the current view part, the selection
// limits) and the heading line written when the member changes in a line
// table. The tables fill them through a TableFormat.
//
// Row format lines come from a data file: each conversion is checked
// before a value is handed to it (whole numbers d i o u x X c, floating
// numbers e E f F g G a A, with flags, width and precision only); any other
// conversion fails the row.
//
//   kValueValid, kValueUnsupported, kValueMissing, kValueBlank, kValueMarked,
//   kValueStop
//   beginWait, endWait, showPrintFileError
//   writeTableRow, writeTableRowOrLine, setTableSummaryLines
//   tableTitleCell, setObjectTitleCell, setViewPartTitleCell,
//   setLineCutTitleCell, writeMemberHeading, setLimitsTitleCell
#pragma once

#include <cstdio>

class FEViewLineCut;
class Geometric;
class TableFormat;

// Value status bits of a value request as the tables read them.
inline constexpr int kValueValid = 0x1;
inline constexpr int kValueStop = 0x2;
inline constexpr int kValueUnsupported = 0x4;
inline constexpr int kValueMissing = 0x8;
inline constexpr int kValueMarked = 0x1000000;
inline constexpr int kValueBlank = 0x2000000;

// Format flags of a TableFormat read by the title cells and headings.
inline constexpr int kFormatNoViewPartCell = 0x1000;
inline constexpr int kFormatNoObjectCell = 0x2000;
inline constexpr int kFormatNoMemberHeading = 0x4000;

// Hooks around a table walk; they do nothing.
void beginWait(const char* text, int value);
void endWait();

// The message box "Es ist ein Fehler beim Erstellen" / "der Druckdatei
// aufgetreten.".
void showPrintFileError();

// Row format line lineIndex of format with the intCount integers, then the
// valueCount values written by the cell rule; statuses null: all valid. 1
// on success; 0 when the line does not exist, a needed array is null, a
// cell cannot be written (a missing or marked value under a piece that
// does not begin with its conversion, a conversion of the wrong kind or
// without a value) or the write fails.
int writeTableRow(FILE* file, const TableFormat* format, int lineIndex, const int* ints, int intCount,
                  const float* values, int valueCount, const int* statuses);
// writeTableRow when there is an integer or a value; else the row format
// line as it stands and a newline (1, or 0 when that fails).
int writeTableRowOrLine(FILE* file, const TableFormat* format, int lineIndex, const int* ints, int intCount,
                        const float* values, int valueCount, const int* statuses);

// Closing section 1: line 0 formatted with the n minima and, when that
// worked, line 1 with the n maxima. false for n outside 0 .. 24 (nothing
// formatted) or when a line could not be formatted.
bool setTableSummaryLines(TableFormat* format, int n, const float* minima, const float* maxima);

// The title line of cell reference (0, 1 or 2): the format's reference, or
// the default (1, 0), (2, 0), (2, 1) when the format keeps it; false when
// that is no title line of the format.
bool tableTitleCell(const TableFormat* format, int reference, int* section, int* line);

// Cell 0: the object's label (a positive number needed) and name, unless
// the format flag 0x2000 is set; else cleared.
void setObjectTitleCell(TableFormat* format, const Geometric* object);
// Cell 1: the label path and name of the current view part, unless the
// format flag 0x1000 is set; else cleared.
void setViewPartTitleCell(TableFormat* format);
// The cell at (section, line): the description of the x-y cut (its
// reference, its own label or "XY_CUT_DESC" row 0), unless the format flag
// 0x2000 is set; else cleared.
void setLineCutTitleCell(TableFormat* format, int section, int line, const FEViewLineCut* cut);
// Cell 2 formatted with the two numbers when either is positive, else
// cleared; nothing when cell 2 is no title line.
void setLimitsTitleCell(TableFormat* format, double first, double second);

// One heading line for the member (its owner's label as prefix); 1 when
// written or when there is nothing to write (no member, no positive
// number, empty label, format flag 0x4000), 0 on a write error.
int writeMemberHeading(FILE* file, const TableFormat* format, const Geometric* member);
