// oli2pdf: renders an output list as PDF, or checks it, by hand.
//
//   oli2pdf IN.OLI [OUT.pdf]   writes the PDF (default: IN with ".pdf"),
//                              warnings on standard error; exit 0 when
//                              written, 2 when not
//   oli2pdf --lint IN.OLI      the warnings on standard output; exit 0 for
//                              none, 1 for some, 2 when IN cannot be read
//
// Includes are read as the viewer reads them; "%EXEC%" and "%FONT%" come
// from the variables EXEC and FONT, FONT by default the symbol folder of the
// build this tool belongs to (its data/font).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/oli/olipdf.h"
#include "platform/vukpath.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: oli2pdf [--lint] IN.OLI [OUT.pdf]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool lint = !args.empty() && args[0] == "--lint";
  if (lint) args.erase(args.begin());
  if (args.empty() || args.size() > (lint ? 1u : 2u)) return Usage();
  // The symbols of a list printed by the program of the same build.
  if (!std::getenv("FONT")) setenv("FONT", MORA_BUILD_FONT_DIR, 0);
  const std::string in = Vuk_Program_Name(args[0]);
  if (!Vuk_File_Exists(in.c_str())) {
    std::fprintf(stderr, "oli2pdf: cannot read %s\n", args[0].c_str());
    return 2;
  }
  if (lint) {
    const Oli_Document doc = Oli_Read_File(in);
    const Oli_Pages pages = Oli_Lay_Out(doc);
    size_t count = 0;
    for (const auto* list : {&doc.warnings, &pages.warnings})
      for (const Oli_Warning& w : *list) {
        std::printf("%s\n", Oli_Format_Warning(w).c_str());
        ++count;
      }
    return count ? 1 : 0;
  }
  std::string out = args.size() > 1 ? args[1] : args[0];
  if (args.size() == 1) {
    const size_t dot = out.rfind('.');
    const size_t slash = out.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.resize(dot);
    out += ".pdf";
  }
  std::vector<Oli_Warning> warnings;
  std::string error;
  const bool ok = Oli_List_To_Pdf(in, Vuk_Program_Name(out), "", &warnings, &error);
  for (const Oli_Warning& w : warnings) std::fprintf(stderr, "%s\n", Oli_Format_Warning(w).c_str());
  if (!ok) {
    std::fprintf(stderr, "oli2pdf: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
