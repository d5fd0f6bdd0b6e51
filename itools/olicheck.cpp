/*
 * Puts a value and its limit into one text with a sign between them and decides whether the wanted
 * relation holds. Signs and verdicts come from the difference a - b rounded to n decimals. The
 * texts are built in two steps: a printf format with the number of decimals filled in, then the
 * text itself. Oli_Format_Compare keeps its result in a static string, Oli_Format_Check copies
 * into the caller's buffer, and Oli_Print_Check hands the line to the output list.
 */
#include "itools/olicheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/oliwrt_state.h"
#include "platform/vukfmt.h"


namespace {

// The relations a check line knows.
enum class Relation { kLessOrEqual, kGreaterOrEqual, kLess, kGreater, kUnknown };

// The match is exact, so a relation with an added blank is as unknown as a null one. What unknown
// means is left to the callers: Oli_Print_Check counts it as failed, Oli_Format_Check as not
// violated.
Relation Parse_Relation(const char* relation) {
  if (!relation) return Relation::kUnknown;
  if (!std::strcmp(relation, "<=") || !std::strcmp(relation, "=<")) return Relation::kLessOrEqual;
  if (!std::strcmp(relation, ">=") || !std::strcmp(relation, "=>")) return Relation::kGreaterOrEqual;
  if (!std::strcmp(relation, "<")) return Relation::kLess;
  if (!std::strcmp(relation, ">")) return Relation::kGreater;
  return Relation::kUnknown;
}

// Whether the relation holds for the difference d rounded to the printed
// decimals; an unknown relation never holds.
bool Holds(Relation relation, double d) {
  switch (relation) {
    case Relation::kLessOrEqual: return d <= 0.0;
    case Relation::kGreaterOrEqual: return d >= 0.0;
    case Relation::kLess: return d < 0.0;
    case Relation::kGreater: return d > 0.0;
    case Relation::kUnknown: break;
  }
  return false;
}

// "%.nf %c %.nf" for n decimals.
std::string Values_Format(int n) { return Vuk_Format("%%.%df %%c %%.%df", n, n); }

// A null text must not reach a %s, which needs a valid string.
const char* Or_Empty(const char* text) { return text ? text : ""; }

}  // namespace

char Oli_Compare_Sign(double a, double b, int n) {
  // The difference is rounded, not a and b one by one: 1.004 against 1.0 at 2 decimals gives
  // 0.004, which becomes 0 and yields '='.
  if (Round_Value(std::fabs(a - b), n) == 0.0) return '=';
  return Round_Value(a - b, n) < 0.0 ? '<' : '>';
}

char Oli_Compare_Sign_Tol(double a, double b, int n, double tol) {
  if (Round_Value(std::fabs(a - b), n) == 0.0) return '=';
  // Either ratio may satisfy the tolerance: 100 and 103 give |1 - 1.03| = 0.03, which is below
  // 0.05. A divisor that is 0 at 5 decimals is skipped, whatever n is. The comparison is strict,
  // so a tol of 0 never gives the almost-equal sign.
  if ((Round_Value(std::fabs(a), 5) != 0.0 && tol > std::fabs(1.0 - b / a)) ||
      (Round_Value(std::fabs(b), 5) != 0.0 && tol > std::fabs(1.0 - a / b)))
    return kOliSignAlmostEqual;
  return Round_Value(a - b, n) < 0.0 ? '<' : '>';
}

const char* Oli_Format_Compare(double a, double b, int n, double tol, int type, const char* name,
                               const char* unit) {
  static std::string text;
  const char sign = Oli_Compare_Sign_Tol(a, b, n, tol);
  // The unit and the name are texts, never part of a format.
  if (unit) {
    // The inner call only fills in the decimals: n = 2 gives "%.2f %s %c %.2f %s", which the outer
    // call then uses as its format.
    text = Vuk_Format(Vuk_Format("%%.%df %%s %%c %%.%df %%s", n, n).c_str(), a, unit, sign, b, unit);
  } else {
    text = Vuk_Format(Values_Format(n).c_str(), a, sign, b);
  }
  if (!name) return text.c_str();
  const double d = Round_Value(a - b, n);
  bool show = false;
  double value = a;
  switch (type) {
    case 2:
      show = d > 0.0;
      value = a;
      break;
    case 3:
      show = d < 0.0;
      value = b;
      break;
    case 4:
      show = d > 0.0;
      value = b;
      break;
    default:
      show = d < 0.0;
      value = a;
      break;
  }
  // Without a unit the blank before it remains, so the text ends in "5.00 ".
  if (show) text += Vuk_Format(Vuk_Format("  ê %%s = %%.%df %%s", n).c_str(), name, value, Or_Empty(unit));
  return text.c_str();
}

char* Oli_Format_Check(const char* name, double a, const char* relation, double b, int n, char* buffer,
                       size_t size) {
  // A size of 0 has to leave here, because size - 1 below would wrap around to a huge length.
  if (!buffer || size == 0) return buffer;
  std::string text = Vuk_Format(Values_Format(n).c_str(), a, Oli_Compare_Sign(a, b, n), b);
  const double d = Round_Value(a - b, n);
  const Relation r = Parse_Relation(relation);
  // This is spelled out instead of negating Holds, which is false for an unknown relation and
  // would append the limit for it.
  const bool violated = (r == Relation::kLessOrEqual && d > 0.0) ||
                        (r == Relation::kGreaterOrEqual && d < 0.0) || (r == Relation::kLess && d >= 0.0) ||
                        (r == Relation::kGreater && d <= 0.0);
  if (violated) {
    const std::string fmt = Vuk_Format("  ê  %%s = %%.%df", n);
    text += Vuk_Format(fmt.c_str(), Or_Empty(name), b);
  }
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

int Oli_Print_Check(FILE* file, const char* name, double a, const char* relation, double b, int n,
                    const char* text, const char* fulfilled_text, const char* failed_text) {
  const bool holds = Holds(Parse_Relation(relation), Round_Value(a - b, n));
  const std::string values = Vuk_Format(Values_Format(n).c_str(), a, Oli_Compare_Sign(a, b, n), b);
  const char* emphasis = holds ? "" : "╬b";
  const std::string line =
      Vuk_Format("%s %s%s╬r %s %s%s", Or_Empty(name), emphasis, values.c_str(), Or_Empty(text), emphasis,
                 holds ? Or_Empty(fulfilled_text) : Or_Empty(failed_text));
  // An empty failed text still brings the mark; only a null one leaves it out.
  if (!holds && failed_text && file) {
    Oli_Print_Text_Flagged(file, line.c_str(), 0);
  } else {
    Oli_Print_Text(file, "%s", line.c_str());
  }
  return holds ? 1 : 0;
}

int Oli_Trimmed_Length(const char* text) {
  if (!text) return 0;
  // Only blanks are stripped, counted back from the end; tabs and line feeds stay. The test for
  // length > 0 stops the loop on a text of blanks alone.
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') --length;
  return static_cast<int>(length);
}
