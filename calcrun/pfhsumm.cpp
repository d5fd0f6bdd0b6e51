/*
 * Turns the utilisations and required reinforcement of a pile run into rows of the calculation
 * window. Show_Pfahl_Summary picks the sections from the parameters and passes each value down
 * through the small helpers, which drop undetermined ones, to Show_Summary_Line, where rows are
 * indented and handed to the progress list. Show_Failed_Checks goes straight to the message list
 * instead. No state is kept here, so the results must be complete before the summary is asked for.
 */
#include "calcrun/pfhsumm.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <string>

#include "calcrun/calcmsg.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_ausnutzung.h"

namespace {

// Rounds before comparing, so a tiny negative such as -0.004 still counts as determined.
bool Is_Set(double v) { return Round_Value(v, 2) >= 0.0; }

// Ten dots, the first e of them stars; above 10 e stars; above 20 the broken
// bar of 20 stars, three dots and two stars.
std::string Bar(double u) {
  // Halves round away from zero: u = 0.85 gives 8.5, so nine stars and one dot.
  const double e = std::round(10.0 * u);
  // Also catches a negative e, which the casts to size_t below could not take.
  if (e <= 0) return "..........";
  if (e <= 10) return std::string(static_cast<size_t>(e), '*') + std::string(10 - static_cast<size_t>(e), '.');
  if (e <= 20) return std::string(static_cast<size_t>(e), '*');
  return std::string(20, '*') + "...**";
}

}  // namespace

void Show_Summary_Line(int kind, const char* fmt, ...) {
  char buffer[900];
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  // vsnprintf returns the length the whole text needs, so 900 or more means it was cut; such a row
  // is dropped, not shown in part.
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) return;
  const std::string line = std::string("    ") + buffer;
  Show_Calc_Message(kCalcProgressList, kind, line.c_str());
}

void Show_Utilisation_Line(const char* format, double u, double allowance) {
  // The bar is the second argument of the extended format, so the caller's format must consume
  // exactly one double.
  const std::string line_format = std::string(format) + "  %s";
  // With u = 1.02 and allowance 0.024 the difference is -0.004, which rounds to 0.00: satisfied.
  const int kind = Round_Value(u - allowance - 1.0, 2) > 0.0 ? 1 : 2;
  // Only the printed number is capped; kind and bar follow the real u.
  const double shown = u > 99.9 ? 99.9 : u;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  Show_Summary_Line(kind, line_format.c_str(), shown, Bar(u).c_str());
#pragma GCC diagnostic pop
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// The text itself is the format, so a percent sign in it would have to be doubled.
void Show_Summary_Text(const char* format) { Show_Summary_Line(0, format); }

void Show_Summary_Value(const char* format, double x) {
  if (Round_Value(x, 2) > 0.0) Show_Summary_Line(2, format, x);
}
#pragma GCC diagnostic pop

void Show_Utilisation_If_Set(const char* format, double u, double allowance) {
  if (Is_Set(u)) Show_Utilisation_Line(format, u, allowance);
}

void Show_Utilisation_Value(const char* format, double u) { Show_Utilisation_If_Set(format, u, 0.0); }

void Show_Pfahl_Summary() {
  const PfhAusnutzung& a = Pfh_Ausnutzung();
  const PfhParam* param = Current_PfhParam();
  const PfahlDaten* pile = Current_Pfahl();
  for (const char* line : {" ", "MASSGEB. BEMESSUNG UND AUSNUTZUNGEN:", "====================================", " "})
    Show_Summary_Text(line);
  const bool inner = param->internal_stability != 0;
  if (inner) {
    if (pile->steel_profile) {
      Show_Summary_Text("Stahltragfähigkeit");
      Show_Summary_Text("------------------------------------");
      Show_Utilisation_Value("Querschnittsausnutzung     u = %5.2f", a.stahl);
    } else {
      Show_Summary_Text("Erforderliche Bewehrung");
      Show_Summary_Text("------------------------------------");
      Show_Summary_Value("Längsbewehrung  erf Asl = %5.2f cm²", a.erf_asl);
      Show_Summary_Value("Schubbewehrung  erf asw = %5.2f cm²/m", a.erf_asw);
    }
  }
  // Without the external stability the earth support is the only utilisation left to report, and
  // the summary ends here.
  if (param->external_stability == 0) {
    Show_Summary_Text(" ");
    Show_Utilisation_Value("Erdwiderlager              ã = %5.2f", a.erdwiderlager);
    return;
  }
  // Needed only after an internal section; otherwise the heading's own blank row already
  // separates.
  if (inner) Show_Summary_Text(" ");
  Show_Summary_Text("äussere Standsicherheit");
  Show_Summary_Text("------------------------------------");
  Show_Utilisation_Value("Gleitwiderstand            ã = %5.2f", a.gleiten);
  Show_Utilisation_Value("Axiale Tragfähigkeit       ã = %5.2f", a.axial);
  Show_Utilisation_Value("Torsionstragfähigkeit      ã = %5.2f", a.torsion);
  Show_Utilisation_Value("Erdwiderlager              ã = %5.2f", a.erdwiderlager);
  Show_Utilisation_If_Set("charakt. Erdwiderstand     ã = %5.2f", a.erdwiderstand, a.zuschlag);
  Show_Utilisation_Value("Pfahlkopfverschiebung      ã = %5.2f", a.kopfverschiebung);
  Show_Utilisation_Value("Pfahlkopfsetzung           ã = %5.2f", a.kopfsetzung);
  Show_Utilisation_Value("Pfahlkopfverdrehung        ã = %5.2f", a.kopfverdrehung);
}

void Show_Failed_Checks(const std::vector<std::string>& failures) {
  std::vector<std::string> shown;
  for (const std::string& failure : failures) {
    // The window shows no format codes (0xCE and the letter after it).
    std::string row;
    for (size_t i = 0; i < failure.size(); ++i) {
      if (static_cast<unsigned char>(failure[i]) == 0xCE) {
        // Together with the loop's own step this passes over the code and its letter; a code at
        // the very end just ends the loop.
        ++i;
        continue;
      }
      row += failure[i];
    }
    // Compared after stripping, so failures that differ only in format codes share one row.
    if (std::find(shown.begin(), shown.end(), row) != shown.end()) continue;
    shown.push_back(row);
    Show_Calc_Message(kCalcMessageList, 1, row.c_str());  // kind 1: the red row of an error
  }
}
