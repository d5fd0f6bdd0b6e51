/*
 * Writes table-like lines cell by cell through the paragraph stream, and separately writes rule
 * and box commands straight to a file. A column set is opened first, then cells are printed in
 * order, then the set is ended. Its positions, font and next cell index live in the shared output
 * context, so there is one current set for all callers. The mark functions use none of this state
 * and can be called at any time.
 */
#include "itools/olicols.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "itools/olipara.h"
#include "itools/oliwrt_state.h"

using oli_internal::Column_State;
using oli_internal::Format_Text;
using oli_internal::Oli_Context;
using oli_internal::Stream_Printf;

namespace {

constexpr int kColumnTabKind = 2;
constexpr int kBoxCodeMax = 64;
constexpr int kBoxFlagCode = 3840;

Column_State& Columns() { return Oli_Context().columns; }

// Every column field back to "no set open"; the font stays.
void Close_Set() {
  Column_State& c = Columns();
  const int font = c.font;
  // The reset also drops the cell index and a pending redefinition, so nothing of a half-filled
  // line reaches the next set.
  c = Column_State{};
  c.font = font;
}

// The set's font and tab stops for the paragraph stream.
void Apply_Set() {
  const Column_State& c = Columns();
  Oli_Para_Set_Font(c.font);
  Oli_Para_Set_Tabs(kColumnTabKind, nullptr, c.stops.data(), c.stop_count);
}

double Fraction(double v) { return std::clamp(v, 0.0, 1.0); }

int Box_Code(int flag, int code) {
  // The limit is applied before the flag: with the flag set, 64 gives 3904, but 70 falls to 0 and
  // gives 3840.
  if (code > kBoxCodeMax) code = 0;
  return flag ? code + kBoxFlagCode : code;
}

int Result(int written) { return written < 0 ? -1 : 0; }

}  // namespace

void Oli_Set_Column_Font(int font) { Columns().font = font; }

int Oli_Get_Column_Font() { return Columns().font; }

void Oli_Set_Columns(int n, const double positions[]) {
  Column_State& c = Columns();
  if (n <= 0 || !positions) {
    Oli_Para_Clear_Tabs();
    Close_Set();
    return;
  }
  n = std::min(n, kOliMaxTabs);
  // Positions {0, 2.5, 6} give three columns but only the stops 2.5 and 6. A first position such
  // as 0.004 also counts as 0, since it is rounded to 2 decimals.
  c.first_without_tab = Round_Value(positions[0], 2) == 0.0;
  const int first_stop = c.first_without_tab ? 1 : 0;
  c.stop_count = n - first_stop;
  for (int i = first_stop; i < n; ++i) c.stops[static_cast<size_t>(i - first_stop)] = positions[i];
  Apply_Set();
  // This has to be asked before open is set below; otherwise the very first set would also count
  // as a redefinition. There is no file here, so ending the old paragraph waits for the next cell.
  if (c.open) c.redefine_pending = true;
  c.count = n;
  c.open = true;
  c.next = 0;
}

void Oli_Set_Columns_2(double a, double b) {
  const double positions[] = {a, b};
  Oli_Set_Columns(2, positions);
}

void Oli_Set_Columns_3(double a, double b, double c) {
  const double positions[] = {a, b, c};
  Oli_Set_Columns(3, positions);
}

int Oli_Print_Column_Cell(FILE* file, const char* fmt, ...) {
  Column_State& c = Columns();
  if (!c.open) return 0;
  if (c.redefine_pending) {
    // The open line belongs to the old set: end it and start the new set.
    Oli_Para_End(file);
    c.redefine_pending = false;
    // The new stops are handed over again after the old paragraph has ended, so that they apply to
    // the one this cell starts.
    Apply_Set();
  }
  // Passing the font on with each cell lets a change made between two cells take effect.
  Oli_Para_Set_Font(c.font);
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format_Text(fmt, ap);
  va_end(ap);
  if (c.next == c.count - 1) text += '\n';
  if (c.next == 0 && c.first_without_tab) {
    Oli_Para_Printf(file, "%s", text.c_str());
  } else {
    // The finished text goes through "%s", so a percent sign in a cell is not read as a format
    // again.
    Oli_Para_Printf(file, "╬t%s", text.c_str());
  }
  if (++c.next >= c.count) c.next = 0;
  return c.next;
}

int Oli_End_Columns(FILE* file) {
  int result = Oli_Para_End(file);
  Close_Set();
  return result;
}

int Oli_Mark_Rule(FILE* file, double a, double b, double c, double d) {
  if (!file) return -1;
  return Result(Stream_Printf(file, " ╬{╬L 0 %f %f %f %f } ", a, b, Fraction(c), Fraction(d)));
}

int Oli_Mark_Full_Rule(FILE* file, double x) {
  if (!file) return -1;
  const double v = Fraction(x);
  return Result(Stream_Printf(file, " ╬{╬L 0 -1 -1 %f %f }", v, v));
}

int Oli_Mark_Double_Rule(FILE* file, double x) {
  if (!file) return -1;
  const double v = Fraction(x);
  // If the first rule cannot be written, the second is not tried.
  if (Stream_Printf(file, " ╬{╬L 0 -1 -1 %f %f } ", v - 0.1, v - 0.1) < 0) return -1;
  return Result(Stream_Printf(file, " ╬{╬L 0 -1 -1 %f %f } ", v + 0.1, v + 0.1));
}

int Oli_Mark_Box(FILE* file, int flag, int code, double x1, double x2, double y1, double y2) {
  if (!file) return -1;
  const double a = Fraction(y1);
  // Both heights are clamped before they are sorted: 0.8 and 0.2 become 0.2 and 0.8, and 0 and 1.5
  // become 0 and 1.
  const double b = Fraction(y2);
  return Result(Stream_Printf(file, " ╬{╬R %d %f %f %f %f } ", Box_Code(flag, code), x1, x2, std::min(a, b),
                              std::max(a, b)));
}

int Oli_Mark_Full_Box(FILE* file, int flag, int code) {
  if (!file) return -1;
  return Result(Stream_Printf(file, " ╬{╬R %d -1 -1 -1 -1} ", Box_Code(flag, code)));
}
