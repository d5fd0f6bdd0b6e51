/*
 * Turns the rows collected in a Factor_Table into the column arrays that OliTabelle prints. Add
 * and Add_Filler append one row at a time, sized by the value headings, so the headings must be
 * complete before the first row is added. Print_Factor_Table then regroups the rows by column,
 * packs the two text columns into blocks of fixed row length and hands pointers to these local
 * buffers to the table.
 */
#include "geotech/factortab_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "itools/olitab.h"
#include "itools/rounding.h"

namespace geotech_internal {

namespace {

constexpr int kTextWidth = 65;
constexpr int kFormulaWidth = 8;

// Rows of fixed length holding the texts, each terminated. The table reads
// text rows max(width, row length) bytes apart.
std::vector<char> Text_Block(const std::vector<std::string>& texts, int width, int* row_length) {
  // The width is the lower limit: texts of 10 and 80 characters with width 65 give rows of 81
  // bytes, while short texts alone stay at 65.
  size_t length = static_cast<size_t>(width);
  for (const std::string& t : texts) length = std::max(length, t.size() + 1);
  *row_length = static_cast<int>(length);
  // The zero fill supplies the terminators, since the copy below moves only the characters.
  std::vector<char> block(texts.size() * length, '\0');
  for (size_t r = 0; r < texts.size(); ++r) std::memcpy(block.data() + r * length, texts[r].data(), texts[r].size());
  return block;
}

void Set_Text(char* target, size_t size, const std::string& text) {
  // strncpy writes no terminator when the text fills the field, so the last byte is set separately
  // and longer headings are cut.
  std::strncpy(target, text.c_str(), size - 1);
  target[size - 1] = '\0';
}

}  // namespace

// The difference is rounded, not the two values: 1.353 against 1.35 leaves 0.003, which rounds to
// 0 and counts as equal, while 1.30 against 1.35 yields 1.
int Differs(double value, double standard) { return Round_Value(std::fabs(value - standard), 2) != 0.0; }

void Factor_Table::Add(const std::string& text, const std::string& formula, const double* values,
                       const double* standards) {
  Factor_Row row{text, formula, {}, {}};
  // Both arrays must hold at least one entry per value heading.
  for (size_t c = 0; c < value_headings.size(); ++c) {
    row.values.push_back(values[c]);
    row.bold.push_back(Differs(values[c], standards[c]));
  }
  rows.push_back(row);
}

void Factor_Table::Add_Filler(const std::string& text, const std::string& formula, double filler) {
  Factor_Row row{text, formula, {}, {}};
  row.values.assign(value_headings.size(), filler);
  row.bold.assign(value_headings.size(), 0);
  rows.push_back(row);
}

int Print_Factor_Table(FILE* file, const Factor_Table& table, unsigned flags) {
  const int nrows = static_cast<int>(table.rows.size());
  const int nvalues = static_cast<int>(table.value_headings.size());
  const int ncols = 2 + nvalues;

  std::vector<std::string> texts, formulas;
  for (const Factor_Row& r : table.rows) {
    texts.push_back(r.text);
    formulas.push_back(r.formula);
  }
  int text_length = 0, formula_length = 0;
  const std::vector<char> text_block = Text_Block(texts, kTextWidth, &text_length);
  const std::vector<char> formula_block = Text_Block(formulas, kFormulaWidth, &formula_length);
  // One inner vector per number column, because a table column takes a pointer to consecutive
  // values while the rows store them side by side.
  std::vector<std::vector<double>> values(static_cast<size_t>(nvalues));
  std::vector<std::vector<int>> bold(static_cast<size_t>(nvalues));
  for (const Factor_Row& r : table.rows) {
    for (int c = 0; c < nvalues; ++c) {
      values[static_cast<size_t>(c)].push_back(r.values[static_cast<size_t>(c)]);
      bold[static_cast<size_t>(c)].push_back(r.bold[static_cast<size_t>(c)]);
    }
  }

  Oli_Table_Column* cols = nullptr;
  Oli_Alloc_Table_Columns(ncols, &cols);
  Set_Text(cols[0].heading, sizeof cols[0].heading, table.text_heading);
  Set_Text(cols[0].kind, sizeof cols[0].kind, "TXT");
  cols[0].width = kTextWidth;
  // In a text column this field carries the row length from Text_Block, not a number of decimals.
  cols[0].decimals = text_length;
  cols[0].data = text_block.data();
  Set_Text(cols[1].heading, sizeof cols[1].heading, "Formel");
  Set_Text(cols[1].kind, sizeof cols[1].kind, "TXT");
  cols[1].width = kFormulaWidth;
  cols[1].decimals = formula_length;
  cols[1].data = formula_block.data();
  for (int c = 0; c < nvalues; ++c) {
    Oli_Table_Column& col = cols[2 + c];
    Set_Text(col.heading, sizeof col.heading, table.value_headings[static_cast<size_t>(c)]);
    Set_Text(col.kind, sizeof col.kind, "-");
    col.width = 5;
    col.decimals = 2;
    col.factor = 1.0;
    col.data = values[static_cast<size_t>(c)].data();
    col.emphasised_rows = bold[static_cast<size_t>(c)].data();
  }
  const int result =
      OliTabelle(file, ncols, nrows, cols, nullptr, nullptr, 0, flags, nullptr, nullptr, 0, nullptr);
  // Only the column descriptions are released here, and only after printing; the cell data belongs
  // to the local vectors.
  Tool_Free(&cols);
  return result;
}

}  // namespace geotech_internal
