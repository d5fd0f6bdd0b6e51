/*
 * Checks the grouped load case list and the extremal table by comparing the whole text they write
 * to a temporary file. Both tests reset the global state first, since the load case lookup goes
 * through the current container. The first builds its own container and installs it for the
 * duration of the call; the second needs just an origins object and arrays on the stack.
 */
#include "tarvextr/superpos/nwtables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/testing/einw_testing.h"

namespace nwtables_test {

// Takes the current position as the length, so the file must still stand at the end of what was
// written. It also closes the file, which is why each check opens a new one.
std::string Text_Of(FILE* f) {
  std::string s(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  std::fread(s.data(), 1, s.size(), f);
  std::fclose(f);
  return s;
}

TEST(ResultTables, LoadCasesGroupedByTheirAction) {
  Reset_All_State();
  {
    einw_testing::Container c;
    Einwirkung* g = c.Action(0, kKlasseStaendig, 1, "Eigengewicht");
    Einwirkung* q = c.Action(1, kKlasseVeraenderlich, 2);
    c.Case(g, 1, 1, "G1");
    c.Case(q, 1, 2, "Q");
    c.Case(g, 1, 3, "G2");
    Einwirkungen* previous = Set_Current_Einwirkungen(c.c);
    // Load case 9 has no action; 3 follows 1 under the first heading.
    const int list[4] = {1, 2, 3, 9};
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Lastfall_Results_By_Action(
                  f, 0, list, 4, [](FILE*, void*) { return 1; },
                  [](FILE* out, void*, int number, const char* name, const double* v) {
                    return std::fprintf(out, "%d %s %.1f\n", number, name ? name : "-", v[0]) > 0 ? 1 : 0;
                  },
                  [](int number, int, int, int, const double** v) {
                    // Static because the caller reads the value through the pointer after this
                    // getter has returned.
                    static double value;
                    value = number * 1.5;
                    *v = &value;
                    return 1;
                  },
                  nullptr),
              1);
    EXPECT_EQ(Text_Of(f),
              " ╬{╬R0xf00} ╬bEinwirkung 1: Eigengewicht╬r\n1 G1 1.5\n3 G2 4.5\n"
              " ╬{╬R0xf00} ╬bEinwirkung 2╬r\n2 Q 3.0\n"
              " ╬{╬R0xf00} ╬b?????╬r\n9 - 13.5\n#END_OF_TEXT\n");
    // Must happen before c leaves its scope and frees the container; otherwise the following reset
    // would free it a second time.
    Set_Current_Einwirkungen(previous);
  }
  Reset_All_State();
}

TEST(ResultTables, FactorisedValuesWithTheirOrigins) {
  Reset_All_State();
  ExtrInfo* origins = Create_ExtrInfo(1, 2, 0);
  ASSERT_NE(origins, nullptr);
  // A MIN of 0 (component 0) and a MAX of 12.5 (component 1), stride 2.
  const double min[4] = {0.0, 0.0, 0.0, 0.0};
  const double max[4] = {0.0, 0.0, 12.5, 0.0};  // component 1 at 1 * stride
  const Extremal_Table_Column columns[2] = {{4, 0}, {5, 1}};
  const char* const formats[2] = {"min = %.2f", "max = %.2f"};
  // The indent of 0 has no effect without flag 2, hence the single leading blank in the expected
  // rows. Width 0 lets the widest text decide, so the shorter "min = 0.00" gets one blank of
  // padding.
  Extremal_Table t{4, 0, min, max, 2, nullptr, origins, columns, formats, 2, 0, 0, 0, nullptr};
  FILE* f = std::tmpfile();
  ASSERT_EQ(Write_Extremal_Table(f, 0, &t), 1);
  // Width 10 of "max = 12.50", line 40: one table of one column style.
  EXPECT_EQ(Text_Of(f),
            "\n#SHOWTABLE\n0 0 0\n1 0 -1 -1 0 1\n ╬b╬_Faktorisierung der Nachweisergebnisse╬r\n"
            " min = 0.00 \n max = 12.50\n#END_OF_TEXT\n");
  // Rows only, appended to a table another writer opened.
  t.flags = 1 | 4;
  f = std::tmpfile();
  ASSERT_EQ(Write_Extremal_Table(f, 0, &t), 1);
  EXPECT_EQ(Text_Of(f), " min = 0.00 \n max = 12.50\n");
  t.origins = nullptr;
  EXPECT_EQ(Write_Extremal_Table(std::tmpfile(), 0, &t), 0);
  Free_ExtrInfo(origins);
}

}  // namespace
