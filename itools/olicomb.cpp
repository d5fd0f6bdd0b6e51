/*
 * Builds a factor label for each load combination, keeps the labels in g_comb and writes them as
 * one column of a table. Oli_Init_Combinations must set up the set first, and
 * Oli_Free_Combinations releases what it allocated. Oli_Print_Combination_Table builds the labels
 * at full length, cuts them to a common width, stores them and only then looks at the file, so a
 * call without one still refreshes them. Oli_Combination_Label reads this stored copy, which no
 * longer depends on the set.
 */
#include "itools/olicomb.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "itools/olitab.h"
#include "itools/ombu.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// Labels take at most this many bytes with their end.
constexpr int kLabelWidthMax = 75;
constexpr size_t kNameMax = 30;
constexpr char kOlicombFormatByte = '\xCE';
// Flags of formatNumber for a factor in running text.
constexpr int kFactorFormat = 0x372;

struct Combination_State {
  std::vector<std::string> labels;
  int width = 0;
  void Reset() { *this = Combination_State{}; }
} g_comb;

// Initialising this constant is what registers the callback that empties the kept labels.
const int kOlicombRegistered = Register_State_Reset([] { g_comb.Reset(); });

std::string Factor_Text(double factor) {
  char buffer[20];
  const char* s = formatNumber(factor, kFactorFormat, 20, 5, 2, buffer);
  return std::string(s ? s : "") + "╬/.╬r";
}

// A factor of 0 on either side makes the product 0 and drops the load case. load_case_numbers is
// read without a check, so the caller must have tested it.
bool Takes_Part(const Oli_Combination_Set& set, const Oli_Combination& c, int i) {
  return set.load_case_numbers[i] != -1 && c.first[i] != 0.0 && c.second[i] != 0.0;
}

// Each member ends in "+", which Build_Label strips from the last one. Names replace the numbers
// in the text, but a number of -1 still leaves the case out.
std::string Member(const Oli_Combination_Set& set, int i) {
  if (set.load_case_name) {
    const char* name = set.load_case_name(i);
    return Vuk_Format("%s+", name ? name : "");
  }
  return Vuk_Format("Lf%d+", set.load_case_numbers[i]);
}

// The factorisation of one combination, at full length.
std::string Build_Label(const Oli_Combination_Set& set, const Oli_Combination& c) {
  const int m = set.load_case_count;
  std::vector<char> used(static_cast<size_t>(m), 0);
  std::string label;
  for (int i = 0; i < m; ++i) {
    if (used[i] || !Takes_Part(set, c, i)) continue;
    std::string members;
    int size = 0;
    for (int j = i; j < m; ++j) {
      // Equality is exact, so 1.35 and 1.354 form two groups. The used marks keep a grouped case
      // from opening a second group later.
      if (used[j] || !Takes_Part(set, c, j) || c.first[j] != c.first[i] || c.second[j] != c.second[i])
        continue;
      used[j] = 1;
      members += Member(set, j);
      ++size;
    }
    members.pop_back();
    std::string factors;
    if (c.first[i] != 1.0) factors += Factor_Text(c.first[i]);
    if (c.second[i] != 1.0) factors += Factor_Text(c.second[i]);
    // Brackets are needed only where a factor applies to several members. Factors of 1.35, 1.35
    // and 1.5 bracket Lf1+Lf2 and leave Lf3 bare; two factors of 1.0 give plain Lf1+Lf2.
    label += factors + (size > 1 && !factors.empty() ? "(" + members + ")" : members) + "+";
  }
  if (!label.empty()) label.pop_back();
  return label;
}

// label cut to width - 1 bytes, without a format byte left open at its end.
std::string Cut_Label(std::string label, int width) {
  size_t keep = static_cast<size_t>(std::max(width - 1, 0));
  if (label.size() <= keep) return label;
  label.resize(keep);
  // Format bytes at the end count in pairs, so an odd number means the last one has lost what
  // follows it. At width 75 such a label ends with 73 bytes instead of 74.
  size_t codes = 0;
  while (codes < label.size() && label[label.size() - 1 - codes] == kOlicombFormatByte) ++codes;
  if (codes % 2 == 1) label.pop_back();
  return label;
}

// Rows of fixed length for a text column; returns the row length.
int Fill_Rows(std::vector<char>& block, const std::vector<std::string>& texts, int width) {
  // width must be at least 1, or row - 1 below wraps around. The zero fill pads each text, and
  // copying at most row - 1 bytes keeps its end.
  const size_t row = static_cast<size_t>(width);
  block.assign(row * texts.size(), '\0');
  for (size_t r = 0; r < texts.size(); ++r)
    std::memcpy(block.data() + r * row, texts[r].data(), std::min(texts[r].size(), row - 1));
  return width;
}

void Describe_Text(Oli_Table_Column& col, const char* heading, const std::vector<char>& block,
                   int width) {
  std::strcpy(col.heading, heading);
  std::strcpy(col.kind, "TXT");
  col.width = width;
  col.decimals = width;
  // The column only points into block, which must stay alive and unchanged until the table is
  // written.
  col.data = block.data();
}

int Longest(const std::vector<std::string>& texts) {
  size_t n = 0;
  for (const std::string& t : texts) n = std::max(n, t.size());
  return static_cast<int>(n);
}

}  // namespace

void Oli_Init_Combinations(int m, int n, Oli_Combination_Set* set) {
  (void)kOlicombRegistered;
  // The reset below overwrites the pointers, so a set that still owns arrays must go through
  // Oli_Free_Combinations first.
  if (!set) return;
  *set = Oli_Combination_Set{};
  set->load_case_count = std::max(m, 0);
  set->combination_count = std::max(n, 0);
  if (m > 0) {
    set->load_case_numbers = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * m, 0));
    for (int i = 0; i < m; ++i) set->load_case_numbers[i] = i + 1;
  }
  if (n > 0) {
    set->combinations = static_cast<Oli_Combination*>(
        Tool_Realloc(nullptr, static_cast<long>(sizeof(Oli_Combination)) * n, 0));
    for (int k = 0; k < n; ++k) {
      // Placement new gives the raw memory its member defaults; without load cases both factor
      // pointers stay null.
      Oli_Combination* c = new (set->combinations + k) Oli_Combination{};
      if (m <= 0) continue;
      c->first = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(double)) * m, 0));
      c->second = static_cast<double*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(double)) * m, 0));
      std::fill(c->first, c->first + m, 1.0);
      std::fill(c->second, c->second + m, 1.0);
    }
  }
}

void Oli_Free_Combinations(Oli_Combination_Set* set) {
  if (!set) return;
  // The factor arrays go first because their pointers live inside the combinations array. The
  // names are not owned by the set and are not freed.
  for (int k = 0; set->combinations && k < set->combination_count; ++k) {
    Tool_Free(&set->combinations[k].first);
    Tool_Free(&set->combinations[k].second);
  }
  Tool_Free(&set->combinations);
  Tool_Free(&set->load_case_numbers);
  *set = Oli_Combination_Set{};
}

int Oli_Print_Combination_Table(FILE* file, const Oli_Combination_Set* set) {
  if (!set) return 0;
  const int n = set->combination_count;
  // An incomplete set gives no labels and a table of 0 rows instead of a read through null arrays.
  const bool complete = n > 0 && set->combinations &&
                        (set->load_case_count == 0 || set->load_case_numbers);
  std::vector<std::string> labels;
  if (complete)
    for (int k = 0; k < n; ++k) labels.push_back(Build_Label(*set, set->combinations[k]));
  // The extra byte is for the end: a longest label of 31 bytes gives width 32.
  const int width = std::min(Longest(labels) + 1, kLabelWidthMax);
  for (std::string& label : labels) label = Cut_Label(label, width);
  g_comb.labels = labels;
  g_comb.width = width;
  if (!file) {
    OLI_setFlags(file, 896);
    return 0;
  }
  if (n > 10) OLI_setFlags(file, 640);

  std::vector<std::string> names, situations;
  for (int k = 0; complete && k < n; ++k) {
    const Oli_Combination& c = set->combinations[k];
    std::string name = c.name ? c.name : "???";
    if (name.size() > kNameMax) name.resize(kNameMax);
    names.push_back(name);
    const char* s = set->situation_text ? set->situation_text(c.situation) : nullptr;
    situations.push_back(s ? s : "???");
  }
  std::vector<char> name_rows, situation_rows, label_rows;
  Oli_Table_Column* cols = nullptr;
  // Four is the largest number of columns, reached when neither the names nor the situations are
  // hidden; ncols counts those in use.
  Oli_Alloc_Table_Columns(4, &cols);
  int ncols = 0;
  std::strcpy(cols[ncols].heading, "LK");
  cols[ncols++].width = 3;
  if (!set->hide_names) {
    int w = Fill_Rows(name_rows, names, Longest(names) + 1);
    Describe_Text(cols[ncols++], "Bezeichnung", name_rows, w);
  }
  if (!set->hide_situations) {
    int w = Fill_Rows(situation_rows, situations, Longest(situations) + 1);
    Describe_Text(cols[ncols++], "Bemessungssit.", situation_rows, w);
  }
  Fill_Rows(label_rows, labels, width);
  Describe_Text(cols[ncols++], "Faktorisierung", label_rows, width);
  int result = OliTabelle(file, ncols, complete ? n : 0, cols, nullptr, nullptr, 0,
                          set->table_mode == 0 ? 1u : 9u, nullptr, nullptr, 0, nullptr);
  Tool_Free(&cols);
  OLI_setFlags(file, 896);
  return result;
}

const char* Oli_Combination_Label(int k) {
  if (k < 0 || k >= static_cast<int>(g_comb.labels.size())) return "???";
  // The pointer is valid until the next print call or state reset replaces the labels.
  return g_comb.labels[static_cast<size_t>(k)].c_str();
}
