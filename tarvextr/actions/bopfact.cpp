/*
 * Supplies the ten factors of a verification kind, eight of which can come from a component's text
 * file. Each call of Get_BOP_Factors reads the file through Refresh, but parses it only when its
 * presence or text differs from what the library context holds. A warning about a bad pair is
 * therefore raised once per file content, not once per call.
 */
#include "tarvextr/actions/bopfact.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

constexpr double kBuiltIn[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};

// The whole file, or no text when there is none.
bool Read_File(std::string* text) {
  FILE* f = Open_Component_File("_BOP.EIN", "r");
  if (!f) return false;
  text->clear();
  char buffer[512];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text->size() < 65536) text->append(buffer, n);
  std::fclose(f);
  return true;
}

bool Next_Number(const char** at, double* value) {
  char* end = nullptr;
  *value = std::strtod(*at, &end);
  if (end == *at) return false;
  *at = end;
  return true;
}

void Parse(const std::string& text, double* factors) {
  for (int i = 0; i < 8; ++i) factors[i] = kBuiltIn[i];
  int version = 0;
  int used = 0;
  // %n stores how many characters the version took and is not counted in the result, hence the
  // comparison with 1.
  if (std::sscanf(text.c_str(), "V%d%n", &version, &used) != 1) return;
  const char* at = text.c_str() + used;
  const int pairs = version > 1 ? 4 : 3;
  for (int p = 0; p < pairs; ++p) {
    double a = 0, b = 0;
    const bool read = Next_Number(&at, &a) && Next_Number(&at, &b);
    if (read && a >= 1.0 && a <= 3.0 && b >= 1.0 && b <= 3.0) {
      factors[2 * p] = a;
      factors[2 * p + 1] = b;
      continue;
    }
    Add_Calc_Message(0, kCalcWarnung, "_BOP.EIN: Materialbeiwerte %d und %d ungültig, Standardwerte %.2f und %.2f.",
                     2 * p + 1, 2 * p + 2, kBuiltIn[2 * p], kBuiltIn[2 * p + 1]);
    // An unreadable number leaves the position in front of the bad text, so no later pair can be
    // found; a pair merely out of range was consumed.
    if (!read) return;
  }
}

void Refresh() {
  auto& bop = Ctx().bop;
  std::string text;
  const bool found = Read_File(&text);
  // Without the looked flag a first call that finds no file would match the empty initial state
  // and leave the factors unfilled.
  if (bop.looked && found == bop.found && text == bop.text) return;
  bop.looked = true;
  bop.found = found;
  bop.text = std::move(text);
  Parse(found ? bop.text : std::string(), bop.factors);
}

}  // namespace

int Get_BOP_Factors_From_Record(const double* factors8, int kind, double* out) {
  if (!out) return 1;
  const double* f = factors8 ? factors8 : kBuiltIn;
  if (kind > 30) {
    out[0] = out[1] = 1.0;
    for (int i = 0; i < 8; ++i) out[2 + i] = f[i];
    return 1;
  }
  out[0] = kind == 1 || kind == 9 ? 0.0 : 1.0;
  out[1] = kind == 1 || kind == 9 ? 1.75 : 1.0;
  for (int i = 2; i < kBopFactors; ++i) out[i] = 1.0;
  return 1;
}

int Get_BOP_Factors(int kind, double* out) {
  Refresh();
  return Get_BOP_Factors_From_Record(Ctx().bop.factors, kind, out);
}
