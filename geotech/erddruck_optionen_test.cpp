/*
 * Checks that both option records survive a trip through one temporary data file, and that the
 * compaction values follow from the kind, class and active share. The round trip writes the two
 * records one after the other and reads them back in the same order from the same stream. The
 * second test runs a table of cases on freshly initialised records.
 */
#include "geotech/erddruck_optionen.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace erddruck_optionen_test {

TEST(ErddruckOptionen, WrittenAndReadBack) {
  Reset_All_State();
  Verdichtung_Optionen v;
  Init_Verdichtung_Optionen(&v);
  v.Art = 2;
  v.Verdichtungsklasse = 3.0;
  v.e_Verdichtung_aktiv = 17.5;
  Umlagerung_Optionen u;
  Init_Umlagerung_Optionen(&u);
  u.Art = 3;
  u.Faktor = 0.25;
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(Begin_Write_Data(f, 1.0), 0);
  ASSERT_EQ(Write_Verdichtung_Optionen(&v), 0);
  ASSERT_EQ(Write_Umlagerung_Optionen(&u), 0);
  // Reading starts where the stream stands, so it has to go back to the beginning first.
  std::rewind(f);
  Verdichtung_Optionen v2;
  Init_Verdichtung_Optionen(&v2);
  Umlagerung_Optionen u2;
  Init_Umlagerung_Optionen(&u2);
  ASSERT_EQ(Begin_Read_Data(f, 1.0), 0);
  ASSERT_EQ(Read_Verdichtung_Optionen(&v2), 0);
  ASSERT_EQ(Read_Umlagerung_Optionen(&u2), 0);
  std::fclose(f);
  // Kind, class and active pressure were changed from the defaults preset in v2, so these values
  // must come from the file.
  EXPECT_EQ(v2.Art, 2);
  EXPECT_EQ(v2.Verdichtungsklasse, 3.0);
  EXPECT_EQ(v2.Beiwert_Verfahren, 1);
  EXPECT_EQ(v2.e_Verdichtung_aktiv, 17.5);
  EXPECT_EQ(v2.Tiefe_Verdichtung, 2.0);
  EXPECT_EQ(v2.e_Verdichtung_Ruhe, 40.0);
  EXPECT_EQ(u2.Art, 3);
  EXPECT_EQ(u2.Faktor, 0.25);
  Reset_All_State();
}

TEST(ErddruckOptionen, CompactionValues) {
  struct Row {
    const char* name;
    int art;
    double klasse, lambda, aktiv, tiefe, ruhe;
  };
  // The class 2 rows share 40 - 10 · (2 - 1) = 30 at rest; only the share decides which parts
  // become -1.
  const Row rows[] = {
      {"class 2", 0, 2.0, 0.5, 25.0, 2.0, 30.0},
      {"class 2, full active share", 0, 2.0, 1.0, 25.0, 2.0, -1.0},
      {"class 2, quarter", 0, 2.0, 0.25, -1.0, -1.0, 30.0},
      {"given", 2, 1.0, 0.5, 25.0, 2.0, 40.0},
      {"fixed", 1, 1.0, 0.5, 15.0, 2.0, 15.0},
  };
  for (const Row& r : rows) {
    Verdichtung_Optionen v;
    Init_Verdichtung_Optionen(&v);
    v.Art = r.art;
    v.Verdichtungsklasse = r.klasse;
    double a = 0, t = 0, e = 0;
    Get_Verdichtung_Werte(r.lambda, &v, &a, &t, &e);
    EXPECT_EQ(a, r.aktiv) << r.name;
    EXPECT_EQ(t, r.tiefe) << r.name;
    EXPECT_EQ(e, r.ruhe) << r.name;
  }
}

}  // namespace erddruck_optionen_test
