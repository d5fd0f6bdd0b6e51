// Test helpers for the figure files of the graphics writer: the command
// lines of a drawing taken apart again (lines, texts, polygons), so that the
// tests can check the geometry of a figure with a tolerance.
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace olifig_testing {

// The lines of a text, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command lines after the block head that OliPlot_Begin_Plain writes
// (the first five lines).
inline std::string Commands(const std::string& out) {
  size_t pos = 0;
  for (int i = 0; i < 5 && pos != std::string::npos; ++i) {
    pos = out.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  return pos == std::string::npos ? std::string() : out.substr(pos);
}

inline int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1)) ++n;
  return n;
}

struct Segment {
  double x1, y1, x2, y2;
};

// The lines (command 1) in the order written.
inline std::vector<Segment> Segments(const std::string& commands) {
  std::vector<Segment> segments;
  for (const std::string& line : Lines(commands)) {
    Segment s{};
    if (line.rfind(" 1  ", 0) == 0 &&
        std::sscanf(line.c_str(), " 1 %lf %lf %lf %lf", &s.x1, &s.y1, &s.x2, &s.y2) == 4) {
      segments.push_back(s);
    }
  }
  return segments;
}

inline bool Near(const Segment& a, const Segment& b, double tol = 1e-6) {
  return std::fabs(a.x1 - b.x1) <= tol && std::fabs(a.y1 - b.y1) <= tol &&
         std::fabs(a.x2 - b.x2) <= tol && std::fabs(a.y2 - b.y2) <= tol;
}

// Whether the segment was written, in this direction.
inline bool Has_Segment(const std::string& commands, Segment wanted, double tol = 1e-6) {
  for (const Segment& s : Segments(commands))
    if (Near(s, wanted, tol)) return true;
  return false;
}

// A text command (2, 3, 9 or 10) taken apart: its number, the page point,
// the alignment code (0 for 2 and 3) and the text between « and ».
struct Text {
  int command = 0;
  double x = 0, y = 0;
  int code = 0;
  std::string text;
};

inline std::vector<Text> Texts(const std::string& commands) {
  std::vector<Text> texts;
  for (const std::string& line : Lines(commands)) {
    const size_t open = line.find("«");
    const size_t close = line.rfind("»");
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    Text t;
    double x2, y2;
    if (std::sscanf(line.c_str(), " %d", &t.command) != 1) continue;
    if (t.command == 2 || t.command == 3) {
      if (std::sscanf(line.c_str(), " %*d %lf %lf", &t.x, &t.y) != 2) continue;
    } else if (t.command == 9 || t.command == 10) {
      if (std::sscanf(line.c_str(), " %*d %lf %lf %lf %lf %d", &t.x, &t.y, &x2, &y2, &t.code) != 5)
        continue;
    } else {
      continue;
    }
    t.text = line.substr(open + 1, close - open - 1);
    texts.push_back(t);
  }
  return texts;
}

// The points of every filled polygon (command 18), one vector of x, y pairs
// per polygon.
inline std::vector<std::vector<double>> Polygons(const std::string& commands) {
  std::vector<std::vector<double>> polygons;
  for (const std::string& line : Lines(commands)) {
    if (line.rfind(" 18 ", 0) != 0) continue;
    std::istringstream in(line.substr(4));
    int n = 0;
    in >> n;
    std::vector<double> points;
    for (double v; in >> v;) points.push_back(v);
    polygons.push_back(points);
  }
  return polygons;
}

}  // namespace olifig_testing
