// Output-list layout calls of the desktop's layout library, and the two text
// helpers that go with output-list lines.
//
// The program tells the layout library where text goes on the page: vertical
// moves, reserved space, margins, flags, bookmarks and stored y positions.
// Here each call becomes a directive in the output list itself, in the
// format's own style (a "#" line, then its values), so the viewer applies it
// in the order it was written. Report writers also write #SETFLAGS,
// #SETYPOS and #SETMARGINS directly, in the same shape.
//
//   OLI_setFlags(f, flags)             "#SETFLAGS\n %d\n\n"
//   OLI_setLayout(f, layout)           "#SETLAYOUT\n %d\n\n"
//   OLI_setYPositionCM(f, mode, cm)    "#SETYPOS\n%d %g\n"        (1 relative, 4 new page)
//   OLI_setMarginsCM(f, mode, l, r)    "#SETMARGINS\n%d %f %f\n"
//   OLI_setMarginsChar(f, mode, left, l_chars, right, r_chars)
//                                      "#SETMARGINSCHAR\n%d %g %d %g %d\n"
//   OLI_resetMaxMargin(f)              "#RESETMAXMARGIN\n"
//   OLI_reserveSpaceCM(f, cm)          "#RESERVESPACE\n%g\n"
//   OLI_setBookmark(f, code, text)     "#SETBOOKMARK\n%d %s\n"    ("%d\n" for no text)
//   OLI_storeYPosition(f, slot)        "#STOREYPOS\n%d\n"
//   OLI_restoreYPosition(f, slot)      "#RESTOREYPOS\n%d\n"
//   OLI_pushMargins(f)                 "#PUSHMARGINS\n"
//   OLI_popMargins(f, flags)           "#POPMARGINS\n%d\n"
//
// Every directive starts where the stream stands. The writers of the program
// end each line they write (text lines, table and graphic blocks, paragraph
// records), so that is the start of a line; no line end is put in front,
// which would add a blank line to every list. A caller that leaves a line
// open must end it before a layout call. Every directive ends its own line.
// A NULL stream writes nothing. Each call returns 0, or -1 when the stream
// refused the write. Lengths in cm are single-precision, as the library
// takes them.
//
//   MT_String_Length   visible characters of an output-list text
//   formatNumber       number text of a table cell or a running text
//   calcNumberStep     a round step for dividing a range
//   numberFormat       a printf format for the numbers of a value range
#pragma once

#include <cstdio>

// Sets the layout flags of what follows (the frame uses 0x380, long tables 640).
int OLI_setFlags(FILE* file, int flags);
// Sets the page layout word (the frame uses 0x1013 on every list it opens).
int OLI_setLayout(FILE* file, int layout);
// Moves the y position: mode 1 relative by cm, mode 4 to a new page (below
// the lower column when the margins set a column beside, mode bit 0x10000).
int OLI_setYPositionCM(FILE* file, int mode, float cm);
// Sets the left and right margins in cm (mode 1 the text margins; bit
// 0x10000 a column beside what stands to its left).
int OLI_setMarginsCM(FILE* file, int mode, float left_cm, float right_cm);
// Margins given as cm plus a number of characters of the list font on each
// side; mode 1 the text margins, bit 0x80000 from the current position (a
// table beside the one before).
int OLI_setMarginsChar(FILE* file, int mode, float left_cm, int left_chars, float right_cm,
                       int right_chars);
// Forgets the widest right margin reached so far.
int OLI_resetMaxMargin(FILE* file);
// Keeps cm of vertical space together on one page.
int OLI_reserveSpaceCM(FILE* file, float cm);
// Bookmark with code and text (NULL for none: 17 closes a group). Line ends in
// the text are written as blanks so the directive stays one line.
int OLI_setBookmark(FILE* file, int code, const char* text);
// Remembers the current y position in slot, and goes back to it.
int OLI_storeYPosition(FILE* file, int slot);
int OLI_restoreYPosition(FILE* file, int slot);
// Keeps the margins on a stack (at most 32 deep), and takes the last kept
// back; the pop's flags are the library's (the comment writer passes
// 0x100000). A pop with nothing kept leaves the margins.
int OLI_pushMargins(FILE* file);
int OLI_popMargins(FILE* file, int flags);

// Visible characters of an output-list text: the format byte 0xCE and the
// character after it count 0, a brace group from 0xCE '{' up to its '}'
// counts 0 (frames, rules, colours), line ends count 0. NULL gives 0.
int MT_String_Length(const char* text);

// Number text of value with the given decimals into buffer (NULL: a module
// buffer that the next such call reuses); returns the text.
//
// The flag words the program passes, as read here:
//   0        field of exactly width characters, right-aligned, as printf
//            "%*.*f" (table cells); buffer holds width + 1 bytes
//   16       the same field with no decimals (row numbers, whole columns)
//   306, 818, 882 (0x372)   running text (load texts, number slots, factor
//            labels): no padding, decimals as given; width is the room of
//            the buffer with its end, so the text holds at most width - 1
//            characters
// Any word with bit 0x100 is running text; without it, bit 0x010 means no
// decimals; the bits 0x002, 0x020, 0x040 and 0x200 and the fourth argument
// change nothing. A number that does not fit is shown as '*' over the whole
// room; a negative zero loses its sign ("0.00", not "-0.00"). NULL when the
// width leaves no room in the caller's buffer (a field width below 0, a
// running width below 1).
char* formatNumber(double value, int flags, int width, int fourth, int decimals, char* buffer);

// A round step for dividing lo .. hi into n parts: the smallest of 1, 2, 2.5
// and 5 times a power of ten that is not below (hi - lo) / n (n below 1
// counts as 1). 0 for an empty range (hi <= lo, or not a number).
double calcNumberStep(double lo, double hi, int n);

// The printf format (with the sign column, "% ...") that shows every number
// between lo and hi with the given significant digits at the larger
// magnitude: fixed point ("% W.Df") with D = digits - 1 - the decade of
// that magnitude (none below 0), or the exponent form ("% W.dE", d =
// digits2 - 1) when the fixed text would be wider than width (width 0: no
// limit) or need more than 9 decimals. W is the width, left out when 0.
// Digits below 1 count as 1. flags change nothing. The format goes into
// out (30 bytes); returns out.
char* numberFormat(double lo, double hi, int flags, int width, int digits, int digits2, char* out);
