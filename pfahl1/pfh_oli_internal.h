// Helpers of the pile's axial reports, for this folder only: a table whose
// columns own their cell data, the trimmed layer names of a profile, and the
// message of a calculation that could not be made.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "geotech/boden.h"
#include "itools/ioliwrt.h"
#include "itools/olimsg.h"
#include "itools/olitab.h"
#include "itools/ombu.h"

namespace pfh_internal {

// Message list of the result list that collects what failed.
inline constexpr int kFehlerListe = 1;

// The columns of one table and the cell data they point at.
class Tabelle {
 public:
  explicit Tabelle(int rows) : rows_(rows) {}

  // A text column; texts are cut to row_length - 1 characters.
  void Text(const char* heading, int width, int row_length, const std::vector<std::string>& cells) {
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
  }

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

// Layer names of a profile with the widths of their table column: width is
// the longest trimmed name + 1, length the longest name + 1, both at most 21.
struct Schicht_Namen {
  std::vector<std::string> names;
  int width = 1;
  int length = 1;
};

inline Schicht_Namen Get_Schicht_Namen(const BodenProfil* profile) {
  Schicht_Namen n;
  const int count = profile && profile->Schichten ? profile->Anzahl : 0;
  for (int i = 0; i < count; ++i) {
    std::string name = profile->Schichten[i].Bezeichnung;
    const int full = static_cast<int>(name.size());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    n.width = std::max(n.width, std::min(static_cast<int>(name.size()) + 1, 21));
    n.length = std::max(n.length, std::min(full + 1, 21));
    n.names.push_back(name);
  }
  return n;
}

// A calculation that could not be made: the flagged line in the output list
// and the same text in the result list's list of failures.
inline void Report_Rechenfehler(FILE* file, const char* text) {
  if (!file) return;
  Oli_Print_Text_Flagged(file, text, 0);
  Oli_Add_Message(kFehlerListe, "%s", text);
}

}  // namespace pfh_internal
