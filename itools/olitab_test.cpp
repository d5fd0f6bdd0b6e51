#include "itools/olitab.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/ombu.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace olitab_test {

using testing_files::Written;

// A column array allocated as the callers allocate it.
struct Columns {
  Oli_Table_Column* at = nullptr;
  explicit Columns(int n) { Oli_Alloc_Table_Columns(n, &at); }
  ~Columns() { Tool_Free(&at); }
  Oli_Table_Column& operator[](int i) { return at[i]; }
};

void Describe(Oli_Table_Column& c, const char* heading, const char* kind, int width, int decimals,
              const void* data = nullptr) {
  std::strcpy(c.heading, heading);
  std::strcpy(c.kind, kind);
  c.width = width;
  c.decimals = decimals;
  c.data = data;
}

std::string Fixture(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return testing_files::Read_All(std::string(root ? root : "..") + "/itools/testdata/oli/" + name);
}

// The body lines of the first table block: the lines after the heading
// lines up to "#END_OF_TEXT" (heading lines: count given by the caller).
std::vector<std::string> Body(const std::string& out, int header_lines) {
  std::vector<std::string> lines;
  size_t at = out.find("#SHOWTABLE\n");
  if (at == std::string::npos) return lines;
  std::string rest = out.substr(at);
  for (size_t p = 0; p < rest.size();) {
    size_t e = rest.find('\n', p);
    std::string line = rest.substr(p, e - p);
    if (line == "#END_OF_TEXT") break;
    lines.push_back(line);
    p = e + 1;
  }
  lines.erase(lines.begin(), lines.begin() + std::min<size_t>(header_lines, lines.size()));
  return lines;
}

TEST(OliTabelleTest, SpannedTitleGoldenFile) {
  // Titles A, = and B over three row-number columns of width 4: A is centred
  // over 4 + 5 = 9 characters (lead 4), B over 4 (lead 1.5 -> 2, at 10 + 2);
  // the boundary before the "=" column repeats 0, the next lies at 10.
  Columns cols(3);
  std::strcpy(cols[0].title, "A");
  std::strcpy(cols[1].title, "=");
  std::strcpy(cols[2].title, "B");
  std::string out = Written([&](FILE* f) {
    EXPECT_EQ(OliTabelle(f, 3, 1, cols.at, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr), 0);
  });
  EXPECT_NE(out.find("\n 0.000000 10.000000\n"), std::string::npos) << out;
  EXPECT_EQ(out, Fixture("tab_titles.oli"));
}

TEST(OliTabelleTest, RowSelectionOfASeries) {
  struct Case {
    const char* name;
    std::vector<double> values;
    unsigned flags;
    std::vector<int> filter;  // empty: none
    std::vector<std::string> rows;
  } cases[] = {
      {"rising: ends only", {1, 2, 3, 4, 5}, 0x010, {}, {"   1.00", "   5.00"}},
      {"turning point", {1, 3, 2}, 0x010, {}, {"   1.00", "   3.00", "   2.00"}},
      {"sign change", {-1, 2, 3}, 0x010, {}, {"  -1.00", "   2.00", "   3.00"}},
      {"one row once", {7}, 0x010, {}, {"   7.00"}},
      {"flat: first row wins", {5, 5, 5, 5}, 0x010, {}, {"   5.00", "   5.00"}},
      {"extremes only", {3, 1, 4, 1, 5}, 0x100, {}, {"   1.00", "   5.00"}},
      {"filter beats extreme", {1, 9, 2, 3}, 0x010, {1, 0, 1, 1}, {"   1.00", "   2.00", "   3.00"}},
      {"reversed", {1, 2, 3}, 0x200, {}, {"   3.00", "   2.00", "   1.00"}},
      {"zero rows left out", {0.001, 2, 0}, 0x002, {}, {"   2.00"}},
  };
  for (const Case& c : cases) {
    Columns cols(1);
    Describe(cols[0], "x", "m", 6, 2, c.values.data());
    std::string out = Written([&](FILE* f) {
      OliTabelle(f, 1, static_cast<int>(c.values.size()), cols.at,
                 c.filter.empty() ? nullptr : c.filter.data(), nullptr, 0, c.flags | 0x005, nullptr,
                 nullptr, 0, nullptr);
    });
    // "#SHOWTABLE", " 0 0 0", the column line and the heading line.
    EXPECT_EQ(Body(out, 4), c.rows) << c.name << "\n" << out;
  }
}

TEST(OliTabelleTest, KeyColumnKeepsStepsAtAnUnchangedKey) {
  // Key 0, 1, 1, 2 with values 0, 1, 2, 3: only the ends without the key;
  // with it rows 1 and 2 as well, where the key stands and the value moves.
  const double key[] = {0, 1, 1, 2};
  const double value[] = {0, 1, 2, 3};
  Columns cols(2);
  Describe(cols[0], "x", "m", 5, 1, key);
  Describe(cols[1], "N", "kN", 5, 1, value);
  Oli_Row_Selection sel;
  Oli_Init_Row_Selection(&sel, 4);
  sel.flags = 0x015;
  auto body = [&] {
    return Body(Written([&](FILE* f) { OliTabelle_Selected(f, 4, 2, cols.at, &sel); }), 5);
  };
  EXPECT_EQ(body(), (std::vector<std::string>{"   0.0   0.0", "   2.0   3.0"}));
  sel.key_column = 0;
  EXPECT_EQ(body(), (std::vector<std::string>{"   0.0   0.0", "   1.0   1.0", "   1.0   2.0",
                                              "   2.0   3.0"}));
  // The key column held for that call only.
  EXPECT_EQ(Body(Written([&](FILE* f) {
              OliTabelle(f, 2, 4, cols.at, nullptr, nullptr, 0, 0x015, nullptr, nullptr, 0, nullptr);
            }),
                 5)
                .size(),
            2u);
  Oli_Free_Row_Selection(&sel);
  EXPECT_EQ(sel.row_filter, nullptr);
}

TEST(OliTabelleTest, SumRowSkipsFillersAndShowsNotApplicable) {
  // Column 1 holds 2e100: its sum is "n.e. "; column 2 adds 1.0 and skips
  // 3e100 and -2e100. The sum sign ▓ stands at the last place of the
  // row-number column.
  const double a[] = {1.5, 2e100, 3e100};
  const double b[] = {1.0, 3e100, -2e100};
  Columns cols(3);
  Describe(cols[0], "Nr", "ZZ", 3, 0);
  Describe(cols[1], "N", "kN", 7, 1, a);
  Describe(cols[2], "M", "kNm", 7, 1, b);
  cols[1].sum = cols[2].sum = 1;
  std::string out = Written([&](FILE* f) {
    OliTabelle(f, 3, 3, cols.at, nullptr, nullptr, 0, 0x005, nullptr, nullptr, 0, nullptr);
  });
  EXPECT_EQ(Body(out, 5), (std::vector<std::string>{
                              "   1     1.5     1.0",
                              "   2   n.e.     auto",
                              "   3    auto     ---",
                              "   ▓   n.e.      1.0 ╬{╬L 0 -1 -1 0.000000 0.000000 }",
                          }))
      << out;
}

TEST(OliTabelleTest, ExtremeModesAndSpecsMarkCells) {
  // Two number columns; overall largest 9 (column 1, row 1), smallest -4
  // (column 0, row 2). Fillers never count.
  const double a[] = {1, 2, -4, 2e100};
  const double b[] = {3, 9, 0, -1e100};
  struct Case {
    const char* name;
    int mode;
    int mark_spec;
    std::vector<std::string> rows;
  } cases[] = {
      {"none", 0, 0, {"    1    3", "    2    9", "   -4    0", " n.e.  -\xEC  "}},
      {"999 emphasises the largest", 999, 0,
       {"    1    3", "    2 ╬b   9╬r", "   -4    0", " n.e.  -\xEC  "}},
      {"9999 marks both", 9999, 0,
       {"    1    3", "    2 ╬u   9╬r", " ╬u  -4╬r    0", " n.e.  -\xEC  "}},
      {"inside -ncols..ncols: nothing", 2, 0, {"    1    3", "    2    9", "   -4    0", " n.e.  -\xEC  "}},
      {"mark spec 2: largest absolute", 0, 2,
       {"    1    3", "    2    9", " ╬u  -4╬r    0", " n.e.  -\xEC  "}},
  };
  for (const Case& c : cases) {
    Columns cols(2);
    Describe(cols[0], "a", "m", 4, 0, a);
    Describe(cols[1], "b", "m", 4, 0, b);
    cols[0].mark_spec = c.mark_spec;
    std::string out = Written([&](FILE* f) {
      OliTabelle(f, 2, 4, cols.at, nullptr, nullptr, c.mode, 0x005, nullptr, nullptr, 0, nullptr);
    });
    EXPECT_EQ(Body(out, 5), c.rows) << c.name << "\n" << out;
  }
}

TEST(OliTabelleTest, CellKinds) {
  char texts[2][8] = {"Sand", "Kies╬bX"};
  const char chars[] = {'x', 'y'};
  Oli_Bar_Group bars[2] = {{4, 6, 1}, {2, 7, 2}};
  const double area[] = {0.0, 12.5};
  Columns cols(4);
  Describe(cols[0], "-Boden", "TXT", 6, 8, texts);
  Describe(cols[1], "c", "CHAR", 3, 0, chars);
  Describe(cols[2], "Bew.", "GEW", 24, 0, bars);
  Describe(cols[3], "A", "cm╬/2", 6, 1, area);
  std::string out = Written([&](FILE* f) {
    OliTabelle(f, 4, 2, cols.at, nullptr, nullptr, 0, 0x085, nullptr, nullptr, 0, nullptr);
  });
  // Text: two blanks and the text in w - 1 = 5 visible characters: the
  // code of "Kies╬bX" takes no room, so the text stays whole (a cut after
  // 5 bytes would leave a code byte that eats the next character). Char at
  // w/2. Bars right-aligned in w + 1 = 25 visible (7 and 16 shown). A zero
  // area in cm² is a dash at w/2.
  const std::string row0 = "  Sand   x " + std::string(18, ' ') + " ╬b╬u4 \x8C 20╬r" + "    -  ";
  const std::string row1 =
      "  Kies╬bX  y " + std::string(9, ' ') + " ╬b╬u2 \x8C 25 2er Bnd.╬r" + "   12.5";
  EXPECT_EQ(Body(out, 5), (std::vector<std::string>{row0, row1})) << out;
}

TEST(OliTabelleTest, WidthsFollowHeadingsUnitsAndFittedNumbers) {
  // Widths: column 0 ignores its heading (4); column 1 takes "Länge" + 1 =
  // 6 (and "123.5" + 1); column 2 takes "123.45" + 1 = 7 under flag 0x020
  // (the unit "kN/m╬/2", 5 visible, gives only 6). Boundaries 5 and 5 + 7.
  const double v[] = {1, -123.45};
  Columns cols(3);
  Describe(cols[0], "Lastfall", "ZZ", 4, 0);
  Describe(cols[1], "Länge", "m", 2, 1, v);
  Describe(cols[2], "q", "kN/m╬/2", 2, 2, v);
  std::string out = Written([&](FILE* f) {
    OliTabelle(f, 3, 2, cols.at, nullptr, nullptr, 0, 0x024, nullptr, nullptr, 0, nullptr);
  });
  EXPECT_NE(out.find("\n 5.000000 12.000000\n"), std::string::npos) << out;
  EXPECT_EQ(Body(out, 6), (std::vector<std::string>{"    1    1.0    1.00", "    2 -123.5 -123.45"}))
      << out;
}

TEST(OliTabelleTest, TooManyColumnsReportsAndWritesNothing) {
  Columns cols(2);
  std::string out;
  int result = 0;
  out = Written([&](FILE* f) {
    result = OliTabelle(f, 3, 1, cols.at, nullptr, nullptr, 0, 0x040, nullptr, nullptr, 0, nullptr);
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(out, "");
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_NE(Shown_Message_Boxes().back().lines.at(0).find("zu wenig Spalten allociert!"),
            std::string::npos);
}

TEST(OliTabelleTest, NothingWrittenKeepsTheClosingFlag) {
  Columns cols(1);
  Oli_Switches().table = 0;
  EXPECT_EQ(Written([&](FILE* f) {
              OliTabelle(f, 1, 1, cols.at, nullptr, nullptr, 0, 0x040, nullptr, nullptr, 0, nullptr);
            }),
            "#SETFLAGS\n 896\n\n");
  Oli_Switches().table = 1;
  EXPECT_EQ(Written([&](FILE* f) {
              OliTabelle(f, 1, 0, cols.at, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
            }),
            "");
}

TEST(OliTabelleTest, LongTablesGetTheLayoutFlag) {
  Columns cols(1);
  Oli_Set_Long_Table_Rows(3);
  auto head = [&](int rows, unsigned flags) {
    std::string out = Written([&](FILE* f) {
      OliTabelle(f, 1, rows, cols.at, nullptr, nullptr, 0, flags | 0x004, nullptr, nullptr, 0, nullptr);
    });
    return out.substr(0, out.find("#SHOWTABLE"));
  };
  EXPECT_EQ(head(2, 0), "");
  EXPECT_EQ(head(3, 0), "#SETFLAGS\n 640\n\n");
  EXPECT_EQ(head(3, 0x400), "#SETFLAGS\n 896\n\n");
}

TEST(OliTabelleTest, FootnotesMarkCellsAndAreListedOnce) {
  Oli_Add_Table_Note(7, "a)", "Wert geschätzt");
  Oli_Add_Table_Note(7, "b)", "gleicher Schlüssel");
  Oli_Add_Table_Note(8, "a)", "gleicher Name");
  Oli_Add_Table_Note(9, "zu langer Name", "nie benutzt");
  EXPECT_EQ(Oli_Table_Note_Count(), 2);
  const double v[] = {1.25, 2.5};
  const int keys[] = {7, 0};
  Columns cols(1);
  Describe(cols[0], "x", "m", 5, 2, v);
  cols[0].note_keys = keys;
  std::string out = Written([&](FILE* f) {
    OliTabelle(f, 1, 2, cols.at, nullptr, nullptr, 0, 0x005, nullptr, nullptr, 0, nullptr);
  });
  // Width 5 + the longest name (9): the field loses 9 leading characters,
  // the mark follows, padded to 9.
  EXPECT_EQ(Body(out, 4), (std::vector<std::string>{"  1.25╬/a)╬r       ", "  2.50╬/╬r         "}))
      << out;
  // Only the used note is listed, as a table line in the paragraph stream.
  EXPECT_NE(out.find(" ╬/a)╬r Wert geschätzt\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("nie benutzt"), std::string::npos);
  Oli_Clear_Table_Notes();
  EXPECT_EQ(Oli_Table_Note_Count(), 0);
}

TEST(OliTabelleTest, VisibleLength) {
  struct Case {
    const char* name;
    const char* text;
    int want;
  } cases[] = {
      {"plain", "abc", 3},
      {"codes hide", "╬bab╬r", 2},
      {"five raised: no reduction", "╬/12345╬r", 5},
      {"six raised: one less", "╬/123456╬r", 5},
      {"lowered then reset", "x╬\\abcdef╬rg", 7},
      {"brace group", "a╬{╬L 0 1 }b", 2},
      {"null", nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Oli_Visible_Length(c.text), c.want) << c.name;
}

TEST(OliTabelleTest, PileResultGoldenFile) {
  // A table as the pile results print it: grouped titles, units, a marked
  // maximum, an emphasised row, a thick rule, a sum and lines under it.
  const double z[] = {0.0, 2.5, 5.0};
  const double n[] = {-120.5, -98.4, -75.0};
  const double m[] = {12.0, -30.5, 4.25};
  const int emphasised[] = {0, 0, 1};
  const int thick[] = {1, 0, 0};
  Columns cols(4);
  Describe(cols[0], "Nr", "ZZ", 3, 0);
  Describe(cols[1], "z", "m", 5, 2, z);
  std::strcpy(cols[2].title, "Schnittgrößen");
  Describe(cols[2], "N", "kN", 8, 1, n);
  cols[2].sum = 1;
  std::strcpy(cols[3].title, "=");
  Describe(cols[3], "M", "kNm", 7, 2, m);
  cols[3].mark_spec = 2;
  cols[3].emphasised_rows = emphasised;
  const char* after[] = {"Vorzeichen: Druck negativ"};
  std::string out = Written([&](FILE* f) {
    EXPECT_EQ(OliTabelle(f, 4, 3, cols.at, nullptr, thick, 0, 0, nullptr, nullptr, 1, after), 0);
  });
  EXPECT_EQ(out, Fixture("tab_pile.oli")) << out;
}

TEST(OliTabelleTest, RecordTableGoldenFile) {
  const double lengths[] = {1.5, 12.25};
  const double forces[] = {-3e100, 40.0};
  Oli_Record_Row rows[2];
  std::strcpy(rows[0].label, "Länge");
  std::strcpy(rows[0].kind, "m");
  rows[0].width = 6;
  rows[0].decimals = 2;
  rows[0].data = lengths;
  std::strcpy(rows[1].label, "N");
  std::strcpy(rows[1].kind, "kN");
  rows[1].width = 6;
  rows[1].decimals = 1;
  rows[1].data = forces;
  std::string out = Written([&](FILE* f) { EXPECT_EQ(Oli_Print_Record_Table(f, 2, 2, rows), 0); });
  EXPECT_EQ(out, Fixture("tab_records.oli")) << out;
}

}  // namespace
