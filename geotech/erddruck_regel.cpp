/*
 * Turns a wall roughness rule into the ratio of wall friction angle to soil friction angle, and on
 * request prints a sentence about it. The switch sets the ratio, the two limits and the text
 * pieces together; the printing then only assembles them.
 */
#include "geotech/erddruck_regel.h"

#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/rounding.h"

namespace {

std::string Regel_Format(const char* fmt, double a, double b) {
  char text[160];
  std::snprintf(text, sizeof text, fmt, a, b);
  return text;
}

}  // namespace

double Get_Wandreibung_Faktor(FILE* file, int positive, int rule, int curved, double factor,
                              double* delta_max, double* delta_abstand) {
  // An unknown rule is treated as rule 1, so the default branch below serves rule 4 alone.
  if (rule < 0 || rule > 4) rule = 1;
  // The limits 99 and 0 stay in place for every case but rule 1 with curved slip surfaces.
  double ratio = 0.0, limit_max = 99.0, limit_gap = 0.0;
  const char* word = "";
  const char* relation = "=";
  std::string value;
  switch (rule) {
    case 0:
      word = "verzahnte";
      ratio = curved ? 1.0 : 2.0 / 3.0;
      value = curved ? "┌'╬\\k╬r" : "2/3╬/.╬r┌'╬\\k╬r";
      break;
    case 1:
      word = "raue";
      if (curved) {
        ratio = 1.0;
        relation = "¾";
        limit_max = 27.5;
        limit_gap = 2.5;
        // These figures repeat limit_max and limit_gap, so text and limits must be changed
        // together.
        value = Regel_Format("%.1f°  bzw.  ¢ ¾ ╬r┌'╬\\k╬r-%.1f°", 27.5, 2.5);
      } else {
        ratio = 2.0 / 3.0;
        value = "2/3╬/.╬r┌'╬\\k╬r";
      }
      break;
    case 2:
      word = "weniger raue";
      ratio = 0.5;
      value = "1/2╬/.╬r┌'╬\\k╬r";
      break;
    case 3:
      word = "glatte";
      ratio = 0.0;
      value = "0.";
      break;
    default:
      ratio = factor;
      break;
  }
  const char* sign = positive ? "" : "-";
  if (file) {
    if (rule == 4) {
      Oli_Print_Text(file, "Wandreibungswinkel ¢ = %s%.2f╬/.╬r┌'╬\\k╬r", sign, factor);
    } else {
      // Avoids a minus before a zero ratio, as with rule 3. The sign affects only the text; the
      // returned ratio never carries it.
      if (Round_Value(ratio, 2) == 0.0) sign = "";
      char a[120], b[200];
      std::snprintf(a, sizeof a, "Für eine ╬b%s╬r Wandoberfläche, ", word);
      std::snprintf(b, sizeof b, "mit einem Wandreibungswinkel ¢ %s %s%s", relation, sign, value.c_str());
      if (Oli_Text_Chars_Per_Line() > static_cast<int>(std::strlen(a) + std::strlen(b))) {
        Oli_Print_Text(file, "%s%s", a, b);
      } else {
        Oli_Print_Text(file, "%s", a);
        Oli_Print_Text(file, "%s", b);
      }
    }
  }
  if (delta_max) *delta_max = limit_max;
  if (delta_abstand) *delta_abstand = limit_gap;
  return ratio;
}
