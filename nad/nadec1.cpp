/*
 * Holds the EN 1991 tables of an annex, whose shape and whose values come from separate files.
 * Read_EC1_Table_Definitions has to run first: it creates the tables and sizes their value arrays,
 * and the value readers fill only tables that exist. Load_EC1_Record finds the records of a name
 * and hands each to Read_Body, which goes by the "~DATA" and "~TAB" lines. Write_EC1_Tables
 * produces the same layout for user records. A table's defined flag tells whether its values count
 * for writing, comparing and copying.
 */
#include "nad/nadec1.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "nad/nadfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"

namespace {

constexpr const char* kUserDescription = "benutzerdefiniert, editierbar";

// One line of at most size - 1 characters (a longer line comes in pieces, as
// the files were always read); false at the end of the file.
bool Next_Line(FILE* f, char* buf, int size) { return std::fgets(buf, size, f) != nullptr; }

// The line without its line end.
std::string Chomp(const char* line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

bool Starts_With(const char* line, const char* word) {
  return std::strncmp(line, word, std::strlen(word)) == 0;
}

// The number behind the first four characters of a "#TAB" or "~TAB" line.
bool Table_Number(const char* line, int* n) { return std::sscanf(line + 4, "%d", n) == 1; }

// Table numbers run from 1, slots from 0. Null means either a number out of range or a table
// without a definition, so callers need only one test. The table can be changed even through a
// const set.
EC1_Table* Slot(const EC1_Tables* set, int n) {
  return n >= 1 && n <= kEc1Tables ? set->table[n - 1].get() : nullptr;
}

// An empty result stands for an unset environment variable; callers take it as "no file".
std::string Built_In_File(const char* name) {
  const char* data = VUKGetEnv("DATA");
  return data ? Vuk_Format("%s\\NAD\\%s", data, name) : std::string();
}

std::string User_Values_File() {
  const char* zavi = VUKGetEnv("ZAVI");
  return zavi ? Vuk_Format("%s\\WUSL-NADs.def", zavi) : std::string();
}

// Reads a definition behind its "#TAB" line into t; false when an item is
// missing or no number (the table then keeps its texts and no values).
bool Read_Definition(FILE* f, EC1_Table* t) {
  // The texts are stored at once, but sizes and values only after all eleven items have been read
  // and checked.
  char line[199];
  if (!Next_Line(f, line, sizeof line)) return false;
  t->title = Chomp(line);
  if (!Next_Line(f, line, sizeof line)) return false;
  t->subtitle = Chomp(line);
  int a[4], b[4], columns, rows;
  char word[64];
  if (std::fscanf(f, "%d %d %d %d %d %d %d %d %d %d %63s", &a[0], &a[1], &a[2], &a[3], &b[0],
                  &b[1], &b[2], &b[3], &columns, &rows, word) != 11)
    return false;
  // The shipped tables are small; a size beyond any table is a damaged file.
  if (columns < 0 || rows < 0 || columns > 1000 || rows > 1000) return false;
  for (int i = 0; i < 4; ++i) {
    t->layout_a[i] = a[i];
    // The file gives the first two numbers of the second group as absolute values; the table keeps
    // their distance from the first group. With 10 20 in the first and 110 80 in the second, 100
    // and 60 are stored.
    t->layout_b[i] = i < 2 ? b[i] - a[i] : b[i];
  }
  t->word = word;
  t->columns = columns;
  t->rows = rows;
  t->values.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
  return true;
}

// Reads the values of table t behind its "~TAB" line.
void Read_Table_Values(FILE* f, EC1_Table* t) {
  char line[299];
  // The line after "~TAB" is taken as the description whatever it holds, so a table without one
  // needs an empty line there.
  t->description = Next_Line(f, line, sizeof line) ? Chomp(line) : std::string();
  // The number of values comes from the definition, not from this file. If fewer are present,
  // scanning stops before the next "~" or "#" and leaves that keyword line for Read_Body.
  for (double& v : t->values) {
    double x;
    if (std::fscanf(f, "%lf", &x) != 1) break;  // the rest keep what they held
    v = x;
  }
  t->defined = 1;
}

void Read_Table_Integers(FILE* f, EC1_Tables* set) {
  int count = 0, ignored = 0;
  if (std::fscanf(f, "%d %d", &count, &ignored) != 2) return;
  // A file may announce more integers than the set takes; the surplus is left unread and Read_Body
  // passes over it.
  if (count > kEc1Tables) count = kEc1Tables;
  for (int i = 0; i < count; ++i)
    if (std::fscanf(f, "%d", &set->table_integers[i]) != 1) return;
}

// The body reader; true when it stopped at a "#NAD" line (which it read).
bool Read_Body(FILE* f, EC1_Tables* set) {
  char line[299];
  while (Next_Line(f, line, sizeof line)) {
    if (Starts_With(line, "#NAD")) return true;
    if (Starts_With(line, "~DATA")) {
      int first = 0, o1 = 0, o2 = 0;
      if (std::fscanf(f, "%d %d %d", &first, &o1, &o2) == 3) {
        set->option1 = o1;
        set->option2 = o2;
      }
      continue;
    }
    int n = 0;
    // Other lines are skipped, among them the remainder of a line whose numbers were just scanned
    // and the values of tables without a definition.
    if (!Starts_With(line, "~TAB") || !Table_Number(line, &n)) continue;
    if (n == 99) {
      Read_Table_Integers(f, set);
    } else if (EC1_Table* t = Slot(set, n)) {
      Read_Table_Values(f, t);
    }
  }
  return false;
}

}  // namespace

int Read_EC1_Table_Definitions(EC1_Tables* set) {
  if (!set) return 0;
  // The old tables go before the file is opened, so without a file the set is left without tables
  // and the result is 0.
  Free_EC1_Tables(set);
  for (int& i : set->table_integers) i = 0;
  const std::string name = Built_In_File("WUSL-Tabs.def");
  FILE* f = name.empty() ? nullptr : Vuk_Fopen(name.c_str(), "r");
  if (!f) return 0;
  int count = 0;
  char line[199];
  while (Next_Line(f, line, sizeof line)) {
    int n = 0;
    if (!Starts_With(line, "#TAB") || !Table_Number(line, &n) || n < 1 || n > kEc1Tables) continue;
    set->table[n - 1] = std::make_unique<EC1_Table>();
    // A damaged definition ends the reading. Its table stays in place with no values and is not
    // counted; the tables after it are not created.
    if (!Read_Definition(f, set->table[n - 1].get())) break;
    ++count;
  }
  std::fclose(f);
  return count;
}

void Init_EC1_Tables(EC1_Tables* set) {
  if (!set) return;
  // These options hold when the file or its "~DATA" line is missing; otherwise the record
  // overwrites them.
  set->option1 = 2;
  set->option2 = 2;
  const std::string name = Built_In_File("WUSL-Tabs.val");
  if (!name.empty()) Load_EC1_Record(name.c_str(), "EC-Standardparameter", set);
}

int Load_NAD_EC1_Tables(int user, const char* name, EC1_Tables* set) {
  const std::string file = user ? User_Values_File() : Built_In_File("WUSL-Tabs.val");
  if (file.empty() || !name || !set) return 0;
  return Load_EC1_Record(file.c_str(), name, set);
}

// Needs a non-null name and set, which Load_NAD_EC1_Tables checks beforehand. The result 1 tells
// that the file could be opened, not that it has a record of that name. Reading goes on to the end
// of the file, so values of a later matching record overwrite those of an earlier one.
int Load_EC1_Record(const char* file_name, const char* name, EC1_Tables* set) {
  FILE* f = Vuk_Fopen(file_name, "r");
  if (!f) return 0;
  const size_t length = std::strlen(name);
  char line[299];
  bool at_record = false;  // a "#NAD" line was just read
  for (;;) {
    // Read_Body consumes the "#NAD" line of the following record. Searching for another one then
    // would skip that record, so its name is read directly.
    if (!at_record) {
      if (!Next_Line(f, line, sizeof line)) break;
      if (!Starts_With(line, "#NAD")) continue;
    }
    at_record = false;
    if (!Next_Line(f, line, sizeof line)) break;
    if (std::strncmp(line, name, length) != 0) continue;
    int selector = 0;
    if (std::fscanf(f, "%d", &selector) == 1) set->variant_selector = selector;
    at_record = Read_Body(f, set);
  }
  std::fclose(f);
  return 1;
}

void Read_EC1_Record_Body(FILE* f, EC1_Tables* set) {
  if (f && set) Read_Body(f, set);
}

// A nonzero variant selects table 9 and selector 2, zero selects table 8 and selector 1. The table
// loses its description and counts as undefined, but its numbers stay. The result is null when the
// table has no definition.
EC1_Table* Apply_EC1_Variant(EC1_Tables* set, int variant) {
  if (!set) return nullptr;
  set->variant_selector = variant ? 2 : 1;
  EC1_Table* t = Slot(set, variant ? 9 : 8);
  if (t) {
    t->description.reset();
    t->defined = 0;
  }
  return t;
}

void Write_EC1_Tables(FILE* f, const EC1_Tables* set) {
  if (!f || !set) return;
  std::fprintf(f, "~DATA\n");
  // The leading 1 only fills the place of the first of three numbers; Read_Body reads it and uses
  // the other two.
  std::fprintf(f, "%d %d %d\n\n", 1, set->option1, set->option2);
  for (int n = 1; n <= kEc1Tables; ++n) {
    const EC1_Table* t = Slot(set, n);
    if (!t || !t->defined) continue;
    std::fprintf(f, "~TAB%d\n", n);
    std::fprintf(f, "%s\n", t->description ? t->description->c_str() : "");
    // Values lie row by row: with 4 columns, row 2 and column 1 is index 2 * 4 + 1 = 9.
    for (int r = 0; r < t->rows; ++r) {
      for (int c = 0; c < t->columns; ++c)
        std::fprintf(f, " %6.3f", t->values[static_cast<size_t>(r) * t->columns + c]);
      std::fprintf(f, "\n");
    }
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "~TAB99\n %d 0", kEc1Tables);
  for (int i : set->table_integers) std::fprintf(f, " %d", i);
  std::fprintf(f, "\n\n");
}

int Save_User_EC1_Tables(int append, const char* name, const EC1_Tables* set) {
  const std::string file = User_Values_File();
  if (file.empty() || !name || !set) return 0;
  auto write = [&](FILE* f) {
    std::fprintf(f, "#NAD\n%s\n%d\n\n", name, set->variant_selector);
    Write_EC1_Tables(f, set);
    return true;
  };
  // Without append the new record becomes the whole content of the file; with append it goes
  // behind the existing ones.
  if (!append) return Replace_NAD_Text_File(file.c_str(), write) ? 1 : 0;
  FILE* f = Vuk_Fopen(file.c_str(), "a");
  if (!f) return 0;
  write(f);
  // Buffered text may reach the disk only on closing, so a failed close counts as a failed save.
  return std::fclose(f) == 0 ? 1 : 0;
}

// Texts and variant_selector are not compared, and a table missing from either set is passed over.
// The tolerance is finer than the three decimals of the file: 1.2344 comes back as 1.234 and
// counts as different.
int Compare_EC1_Tables(const EC1_Tables* a, const EC1_Tables* b) {
  if (!a || !b) return 1;
  for (int n = 1; n <= kEc1Tables; ++n) {
    const EC1_Table* x = Slot(a, n);
    const EC1_Table* y = Slot(b, n);
    if (!x || !y) continue;
    if ((x->defined != 0) != (y->defined != 0)) return 1;
    if (!x->defined) continue;
    for (size_t i = 0; i < x->values.size(); ++i) {
      const double other = i < y->values.size() ? y->values[i] : 0.0;
      if (std::fabs(x->values[i] - other) > 0.0001) return 1;
    }
  }
  for (int i = 0; i < kEc1Tables; ++i)
    if (a->table_integers[i] != b->table_integers[i]) return 1;
  return a->option1 != b->option1 || a->option2 != b->option2;
}

void Copy_EC1_Tables(EC1_Tables* to, const EC1_Tables* from) {
  if (!to || !from) return;
  for (int n = 1; n <= kEc1Tables; ++n) {
    // The destination keeps its own tables and sizes. Values the source lacks become 0, surplus
    // ones are dropped, and variant_selector is not copied.
    EC1_Table* t = Slot(to, n);
    if (!t) continue;
    const EC1_Table* s = Slot(from, n);
    if (s && s->defined) {
      t->description = kUserDescription;
      for (size_t i = 0; i < t->values.size(); ++i)
        t->values[i] = i < s->values.size() ? s->values[i] : 0.0;
      t->defined = 1;
    } else {
      // Only the flag is cleared; the old numbers remain but no longer count.
      t->defined = 0;
    }
  }
  for (int i = 0; i < kEc1Tables; ++i) to->table_integers[i] = from->table_integers[i];
  to->option1 = from->option1;
  to->option2 = from->option2;
}

void Free_EC1_Tables(EC1_Tables* set) {
  if (!set) return;
  // Releases the tables alone; integers, options and selector keep their values.
  for (auto& t : set->table) t.reset();
}

int EC1_Tables_Reserved() { return 0; }
