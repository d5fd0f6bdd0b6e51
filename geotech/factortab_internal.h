// Internal to geotech: the factor tables of the DIN 1054 reports.
//
// Every safety-factor report prints one table: a text column, a formula
// column and one number column per design situation or load case, in which
// a value that differs from its standard value is set in bold and rows
// without numbers carry a filler. The reports collect their rows here and
// the table's buffers are sized to the rows collected, however many groups
// the record shows.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace geotech_internal {

// The γ, η and φ bytes of the symbol font.
inline constexpr const char* kGamma = "└";
inline constexpr const char* kEta = "┴";
inline constexpr const char* kPhi = "┌";

struct Factor_Row {
  std::string text;
  std::string formula;
  std::vector<double> values;  // one per number column
  std::vector<int> bold;       // one per number column
};

struct Factor_Table {
  std::string text_heading;                 // e.g. "-Einwirkung bzw. Beanspruchung"
  std::vector<std::string> value_headings;  // e.g. "BS-P", "BS-T", ...
  std::vector<Factor_Row> rows;

  // A row of values, each bold when it differs from its standard value at
  // two decimals.
  void Add(const std::string& text, const std::string& formula, const double* values,
           const double* standards);
  // A row without numbers: every number cell holds the filler.
  void Add_Filler(const std::string& text, const std::string& formula, double filler);
};

// Writes the table with OliTabelle (text column width 65, formula width 8,
// number columns of unit "-", width 5, 2 decimals). Returns OliTabelle's
// result.
int Print_Factor_Table(FILE* file, const Factor_Table& table, unsigned flags);

// 1 when value and standard differ at two decimals.
int Differs(double value, double standard);

}  // namespace geotech_internal
