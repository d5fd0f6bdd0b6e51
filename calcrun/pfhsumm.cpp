#include "calcrun/pfhsumm.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "calcrun/calcmsg.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_ausnutzung.h"

namespace {

bool Is_Set(double v) { return Round_Value(v, 2) >= 0.0; }

// Ten dots, the first e of them stars; above 10 e stars; above 20 the broken
// bar of 20 stars, three dots and two stars.
std::string Bar(double u) {
  const double e = std::round(10.0 * u);
  if (e <= 0) return "..........";
  if (e <= 10) return std::string(static_cast<size_t>(e), '*') + std::string(10 - static_cast<size_t>(e), '.');
  if (e <= 20) return std::string(static_cast<size_t>(e), '*');
  return std::string(20, '*') + "...**";
}

void Utilisation_If_Set(const char* format, double u, double allowance = 0.0) {
  if (Is_Set(u)) Show_Utilisation_Line(format, u, allowance);
}

}  // namespace

void Show_Summary_Line(int kind, const char* fmt, ...) {
  char buffer[900];
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  if (n < 0 || n >= static_cast<int>(sizeof buffer)) return;
  const std::string line = std::string("    ") + buffer;
  Show_Calc_Message(kCalcProgressList, kind, line.c_str());
}

void Show_Utilisation_Line(const char* format, double u, double allowance) {
  const std::string line_format = std::string(format) + "  %s";
  const int kind = Round_Value(u - allowance - 1.0, 2) > 0.0 ? 1 : 2;
  const double shown = u > 99.9 ? 99.9 : u;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  Show_Summary_Line(kind, line_format.c_str(), shown, Bar(u).c_str());
#pragma GCC diagnostic pop
}

void Show_Pfahl_Summary() {
  const PfhAusnutzung& a = Pfh_Ausnutzung();
  const PfhParam* param = Current_PfhParam();
  const PfahlDaten* pile = Current_Pfahl();
  for (const char* line : {" ", "MASSGEB. BEMESSUNG UND AUSNUTZUNGEN:",
                           "====================================", " "})
    Show_Summary_Line(0, "%s", line);
  const bool inner = param->internal_stability != 0;
  if (inner) {
    if (pile->steel_profile) {
      Show_Summary_Line(0, "Stahltragfähigkeit");
      Show_Summary_Line(0, "------------------------------------");
      Utilisation_If_Set("Querschnittsausnutzung     u = %5.2f", a.stahl);
    } else {
      Show_Summary_Line(0, "Erforderliche Bewehrung");
      Show_Summary_Line(0, "------------------------------------");
      if (Round_Value(a.erf_asl, 2) > 0.0)
        Show_Summary_Line(2, "Längsbewehrung  erf Asl = %5.2f cm²", a.erf_asl);
      if (Round_Value(a.erf_asw, 2) > 0.0)
        Show_Summary_Line(2, "Schubbewehrung  erf asw = %5.2f cm²/m", a.erf_asw);
    }
  }
  if (param->external_stability == 0) {
    Show_Summary_Line(0, " ");
    Utilisation_If_Set("Erdwiderlager              ã = %5.2f", a.erdwiderlager);
    return;
  }
  if (inner) Show_Summary_Line(0, " ");
  Show_Summary_Line(0, "äussere Standsicherheit");
  Show_Summary_Line(0, "------------------------------------");
  Utilisation_If_Set("Gleitwiderstand            ã = %5.2f", a.gleiten);
  Utilisation_If_Set("Axiale Tragfähigkeit       ã = %5.2f", a.axial);
  Utilisation_If_Set("Torsionstragfähigkeit      ã = %5.2f", a.torsion);
  Utilisation_If_Set("Erdwiderlager              ã = %5.2f", a.erdwiderlager);
  Utilisation_If_Set("charakt. Erdwiderstand     ã = %5.2f", a.erdwiderstand, a.zuschlag);
  Utilisation_If_Set("Pfahlkopfverschiebung      ã = %5.2f", a.kopfverschiebung);
  Utilisation_If_Set("Pfahlkopfsetzung           ã = %5.2f", a.kopfsetzung);
  Utilisation_If_Set("Pfahlkopfverdrehung        ã = %5.2f", a.kopfverdrehung);
}
