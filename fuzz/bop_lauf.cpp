// The factor file _BOP.EIN as the calculation run reads it (the user's file,
// the settings do not write it): a first word of at most 10 characters,
// then up to eight factors, each a whole word that is a number in 1.0 to
// 3.0. The first word that is not stops the reading with a warning; the
// factors before it are taken, the others keep the built-in values.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calcrun/calcmsg.h"
#include "calcrun/clcprep.h"
#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "nachweise/xnchw.h"

namespace {

bool Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Worked out from the bytes: the factors and whether a word was refused.
std::vector<double> Expected(std::string_view text, bool* refused) {
  std::vector<double> f = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
  *refused = false;
  size_t at = 0;
  while (at < text.size() && Space(text[at])) ++at;
  if (at == text.size()) return f;
  for (size_t n = 0; n < 10 && at < text.size() && !Space(text[at]); ++n) ++at;  // the first word
  for (int i = 0; i < 8; ++i) {
    while (at < text.size() && Space(text[at])) ++at;
    if (at == text.size()) break;
    const size_t start = at;
    while (at < text.size() && !Space(text[at])) ++at;
    const std::string word(text.substr(start, at - start));
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    const bool whole = word.size() <= 64 && word.find('\0') == std::string::npos && end != word.c_str() && !*end;
    if (!whole || !(v >= 1.0 && v <= 3.0)) {
      *refused = true;
      break;
    }
    f[static_cast<size_t>(i)] = v;
  }
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Set_Component_Id(mora_fuzz::Sandbox_Path("K1").c_str());
  Set_Xnchw_Flags(0x2b);
  if (!mora_fuzz::Write_File(Component_File_Name("_BOP.EIN"), text)) return 0;
  Clear_Calc_Message_List();
  Read_Bop_Faktoren();
  bool refused = false;
  const std::vector<double> expected = Expected(text, &refused);
  const std::vector<double> read(Bop_Faktoren(), Bop_Faktoren() + 8);
  if (read != expected || refused != !Calc_Messages().empty()) {
    std::fprintf(stderr, "_BOP.EIN of the run: factors or warning differ from the file's (%s)\n",
                 refused ? "refused" : "taken");
    for (int i = 0; i < 8; ++i) std::fprintf(stderr, " %g/%g", read[i], expected[i]);
    std::fprintf(stderr, "\n");
    std::abort();
  }
  return 0;
}
