// A table of the output list built column by column: the builder owns the
// cell data the columns point at, so callers fill texts and numbers and
// print the table through OliTabelle in one call.
//
//   Oli_Table_Builder::Text / Number / Char   add a column (cells given or computed)
//   Oli_Table_Builder::Print           writes the table
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "itools/olitab.h"
#include "itools/ombu.h"

// The columns of one table and the cell data they point at.
class Oli_Table_Builder {
 public:
  explicit Oli_Table_Builder(int rows) : rows_(rows) {}

  // A text column; texts are cut to row_length - 1 characters. Returns it
  // for further settings (group title, unit through Set_Text_Unit).
  Oli_Table_Column& Text(const char* heading, int width, int row_length, const std::vector<std::string>& cells) {
    row_length = std::max({row_length, width, 1});
    std::vector<char>& block = texts_.emplace_back(static_cast<size_t>(rows_ * row_length), '\0');
    for (int r = 0; r < rows_ && r < static_cast<int>(cells.size()); ++r) {
      const std::string& t = cells[static_cast<size_t>(r)];
      std::memcpy(block.data() + static_cast<size_t>(r * row_length), t.data(),
                  std::min<size_t>(t.size(), static_cast<size_t>(row_length - 1)));
    }
    Oli_Table_Column& c = columns_.emplace_back();
    Set(c.heading, heading);
    Set(c.kind, "TXT");
    c.width = width;
    c.decimals = row_length;
    c.data = block.data();
    return c;
  }

  // The unit line of a text column ("TXT " followed by the unit).
  static void Set_Text_Unit(Oli_Table_Column& c, const char* unit) {
    std::snprintf(c.kind, sizeof c.kind, "TXT %s", unit);
  }
  // The group title over a column ("=" continues the one on the left).
  static void Set_Title(Oli_Table_Column& c, const char* title) { Set(c.title, title); }

  // A number column; returns it for further settings (sum, marks).
  Oli_Table_Column& Number(const std::string& heading, const char* unit, int width, int decimals,
                           const std::vector<double>& values, double factor = 1.0) {
    std::vector<double>& v = numbers_.emplace_back(values);
    v.resize(static_cast<size_t>(std::max(rows_, 0)), kOliDashes);
    Oli_Table_Column& c = columns_.emplace_back();
    Set(c.heading, heading.c_str());
    Set(c.kind, unit);
    c.width = width;
    c.decimals = decimals;
    c.factor = factor;
    c.data = v.data();
    return c;
  }

  // The same columns with their cells computed per row.
  void Text(const char* heading, int width, int row_length,
            const std::function<std::string(int)>& cell) {
    std::vector<std::string> cells;
    for (int r = 0; r < rows_; ++r) cells.push_back(cell(r));
    Text(heading, width, row_length, cells);
  }
  Oli_Table_Column& Number(const std::string& heading, const char* unit, int width, int decimals,
                           double factor, const std::function<double(int)>& cell) {
    std::vector<double> values;
    for (int r = 0; r < rows_; ++r) values.push_back(cell(r));
    return Number(heading, unit, width, decimals, values, factor);
  }

  // A column of one character per row.
  void Char(const char* heading, int width, const std::function<char(int)>& cell) {
    std::vector<char>& block = texts_.emplace_back(static_cast<size_t>(std::max(rows_, 0)), ' ');
    for (int r = 0; r < rows_; ++r) block[static_cast<size_t>(r)] = cell(r);
    Oli_Table_Column& c = columns_.emplace_back();
    Set(c.heading, heading);
    Set(c.kind, "CHAR");
    c.width = width;
    c.data = block.data();
  }

  int Columns() const { return static_cast<int>(columns_.size()); }

  // Writes the table; at least `allocated` columns are allocated.
  int Print(FILE* file, unsigned flags, const int* row_filter = nullptr, int n_after = 0,
            const char* const* after = nullptr, int allocated = 0) {
    Oli_Table_Column* cols = nullptr;
    const int n = Columns();
    Oli_Alloc_Table_Columns(std::max(n, allocated), &cols);
    for (int i = 0; i < n; ++i) cols[i] = columns_[static_cast<size_t>(i)];
    const int result = OliTabelle(file, n, rows_, cols, row_filter, nullptr, 0, flags, nullptr,
                                  nullptr, n_after, after);
    Tool_Free(&cols);
    return result;
  }

 private:
  template <size_t N>
  static void Set(char (&target)[N], const char* text) {
    std::strncpy(target, text, N - 1);
    target[N - 1] = '\0';
  }

  int rows_;
  std::vector<Oli_Table_Column> columns_;
  std::list<std::vector<char>> texts_;
  std::list<std::vector<double>> numbers_;
};
