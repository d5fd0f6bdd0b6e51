// The lists a run leaves, read and laid out as `oli2pdf --lint` does.
//   Lint_Lists_In  every .OLI list of a folder; each warning fails the test
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/oli/olipage.h"
#include "platform/oli/olireader.h"

namespace frame_testing {

// The number of lists read.
inline int Lint_Lists_In(const std::string& folder, const Oli_Read_Options& options) {
  int lists = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    if (ext != ".OLI") continue;
    ++lists;
    const Oli_Document doc = Oli_Read_File(e.path().string(), options);
    const Oli_Pages pages = Oli_Lay_Out(doc);
    for (const auto* warnings : {&doc.warnings, &pages.warnings})
      for (const Oli_Warning& w : *warnings) ADD_FAILURE() << e.path().filename() << ": " << Oli_Format_Warning(w);
  }
  return lists;
}

}  // namespace frame_testing
