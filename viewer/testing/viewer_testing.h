// Test helpers of the result viewer: table formats from a definition text,
// the bytes a stream received, and a beam view along the x axis with values
// from a table.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "bexalib/system0.h"
#include "feview/bexa3dfile.h"
#include "feview/festate.h"
#include "feview/fevertex.h"
#include "platform/testing/test_files.h"
#include "resview/tableformat.h"

namespace viewer_testing {

// Registers the definitions of the text; false when they could not be read.
inline bool Register_Formats(const std::string& definitions) {
  testing_files::ScratchDir dir;
  std::string path = dir.File("TEST.DEF");
  return testing_files::Write_All(path, definitions) && TableFormat::addTableFormatFromFILE(path.c_str()) == 1;
}

// Everything the stream received.
inline std::string Written(FILE* f) {
  std::fflush(f);
  long n = std::ftell(f);
  std::rewind(f);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  s.resize(std::fread(s.data(), 1, s.size(), f));
  std::fseek(f, 0, SEEK_END);
  return s;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A beam of one section along x at the stations of g_beamX, component
// values from g_beamValues (status 1 unless g_beamStatus says otherwise).
inline std::vector<double> g_beamX;
inline std::vector<float> g_beamValues;
inline std::vector<int> g_beamStatus;
inline Abschnitt g_beamSection{};
// Per component: value x scale + offset (components not listed: as given).
inline std::map<int, std::pair<float, float>> g_beamAffine;

// Components from 900 on have no values.
inline long double Beam_Value(int set, int index, int* status, int selector) {
  *status = 8;
  if (selector >= 900 || set != 0 || index < 0 || index >= static_cast<int>(g_beamValues.size())) return 0;
  *status = index < static_cast<int>(g_beamStatus.size()) ? g_beamStatus[static_cast<size_t>(index)] : 1;
  const float v = g_beamValues[static_cast<size_t>(index)];
  auto it = g_beamAffine.find(selector);
  return it == g_beamAffine.end() ? v : v * it->second.first + it->second.second;
}

inline Abschnitt* Beam_Axis(int i, double* x, double* rel, int*) {
  if (i < 0 || i >= static_cast<int>(g_beamX.size())) return nullptr;
  *x = g_beamX[static_cast<size_t>(i)];
  const double length = g_beamX.back() - g_beamX.front();
  *rel = length > 0 ? (*x - g_beamX.front()) / length : 0;
  return &g_beamSection;
}

// The view (current view, beam group in feviewGlobals); delete it with
// deleteBexa3DView.
inline BEXA3DView* Build_Beam_View(const std::vector<double>& xs, const std::vector<float>& values,
                                   const std::vector<int>& statuses = {}) {
  g_beamSection.number = 1;
  g_beamX = xs;
  g_beamValues = values;
  g_beamStatus = statuses;
  Bexa3DViewProvider p;
  p.title = "Pfahl";
  p.valueFunction = Beam_Value;
  p.axisPointCount = static_cast<int>(xs.size());
  p.axisLocator = Beam_Axis;
  p.sectionNumber = [](const Abschnitt* s) { return s ? s->number : -1; };
  p.mergeTolerance = 1e-6;
  return buildBexa3DView(&p);
}

}  // namespace viewer_testing

namespace viewer_testing {

// An area vertex that answers its own values: component k (from 1) gives
// values[k - 1] with status statuses[k - 1] (1 when not set); other
// components status 8.
struct ValuedVertex : FEViewAreaVertex2D {
  ValuedVertex(int number, float x, float y, std::vector<float> v, std::vector<int> s = {})
      : values(std::move(v)), statuses(std::move(s)) {
    id = number;
    setPosition(x, y, 0);
  }
  long double valueAt(int* status, int selector, int) const override {
    const size_t k = static_cast<size_t>(selector - 1);
    if (selector < 1 || k >= values.size()) {
      *status = 8;
      return 0;
    }
    *status = k < statuses.size() ? statuses[k] : 1;
    return values[k];
  }
  std::vector<float> values;
  std::vector<int> statuses;
};

}  // namespace viewer_testing
