// Test helpers of the geotech reports: the parts of an output list that the
// report tests look at.
#pragma once

#include <string>
#include <vector>

namespace geotech_testing {

// The rows of the first #SHOWTABLE block: its lines after the given number
// of head lines (counts, title bounds, heading and unit lines) up to
// "#END_OF_TEXT". Empty when there is no table.
inline std::vector<std::string> Table_Rows(const std::string& out, int head_lines) {
  std::vector<std::string> rows;
  const size_t at = out.find("#SHOWTABLE\n");
  if (at == std::string::npos) return rows;
  size_t p = at + 11;
  int skipped = 0;
  while (p < out.size()) {
    const size_t e = out.find('\n', p);
    const std::string line = out.substr(p, e - p);
    if (line == "#END_OF_TEXT") break;
    if (skipped < head_lines)
      ++skipped;
    else
      rows.push_back(line);
    if (e == std::string::npos) break;
    p = e + 1;
  }
  return rows;
}

// Number of bold number cells (" ╬b" before a digit) in a row.
inline int Bold_Cells(const std::string& row) {
  int n = 0;
  for (size_t p = row.find("╬b"); p != std::string::npos; p = row.find("╬b", p + 1)) {
    size_t q = p + 2;
    while (q < row.size() && row[q] == ' ') ++q;
    if (q < row.size() && row[q] >= '0' && row[q] <= '9') ++n;
  }
  return n;
}

// Number of times text occurs in out.
inline int Count(const std::string& out, const std::string& text) {
  int n = 0;
  for (size_t p = out.find(text); p != std::string::npos; p = out.find(text, p + 1)) ++n;
  return n;
}

}  // namespace geotech_testing
