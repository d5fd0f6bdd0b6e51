/*
 * Exercises the profile store: filing a profile, finding it by key, dropping the oldest when full,
 * and writing and reading the block file. Profile builds a filled request and Request the same one
 * without a grid, so a hit shows as a grid that the lookup filled in. The tests share one store
 * inside the module, and their counts hold if it is empty when a test starts. Every profile a test
 * builds is released with Clear_Temperaturprofil, whether or not it was stored.
 */
#include "material/tprofil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "itools/ombu.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace tprofil_test {

// A 30 × 50 request, four sides, R 90, with a grid of n points.
Temperaturprofil Profile(double breite, int n = 3) {
  Temperaturprofil p;
  p.form = 0;
  p.seiten = 15;
  p.branddauer = 90;
  p.zonen = 3;
  p.ausgabe = 0;
  p.feinheit = 2;
  p.breite = breite;
  p.hoehe = 50;
  p.dichte = 2400;
  p.alpha_c = 25;
  p.emissivitaet = 0.7;
  p.feuchte = 1.5;
  p.gitter.art = 1;
  p.gitter.dy = p.gitter.dz = 2.5;
  p.gitter.letzter_zeitschritt = 0.5;
  p.gitter.anzahl = n;
  // The points lie on the heap and belong to the returned profile, so the caller has to clear it.
  p.gitter.punkte = static_cast<Temperaturpunkt*>(
      Mem_Calloc(__FILE__, __LINE__, "test", static_cast<size_t>(n), sizeof(Temperaturpunkt)));
  for (int i = 0; i < n; ++i) {
    Temperaturpunkt& t = p.gitter.punkte[i];
    t.nummer = i + 1;
    t.status = 1;
    t.y = 2.5 * i;
    // The width goes into the temperature, so a hit can be traced to its profile: the third point
    // at width 30 has 20 + 200 + 30 = 250.
    t.temperatur = 20.0 + 100.0 * i + breite;
    // Neighbours are indexes from 0, unlike nummer, which starts at 1, and -1 means none. With
    // three points the first gets -1 and 1, the last 1 and -1.
    t.nachbar[0] = i - 1;
    t.nachbar[1] = i + 1 < n ? i + 1 : -1;
  }
  return p;
}

// A request like Profile without points.
Temperaturprofil Request(double breite) {
  Temperaturprofil r = Profile(breite, 1);
  Clear_Temperaturgitter(&r.gitter);
  // A request with kind -1 matches a stored grid of kind 1, whereas an explicit kind 2 does not,
  // as LookupKeys shows.
  r.gitter.art = -1;
  return r;
}

TEST(Temperaturprofil, LookupKeys) {
  Temperaturprofil stored = Profile(30);
  ASSERT_EQ(Store_Temperaturprofil(&stored), 1);
  // Clearing the caller's profile before the lookups proves that the store keeps its own copy of
  // the points.
  Clear_Temperaturprofil(&stored);

  // Each case changes one field of a matching request. A case that is still found names a field
  // outside the key; the width is in the key, but with a tolerance: 30.09 matches 30 and 30.10
  // does not.
  struct Case {
    const char* name;
    void (*change)(Temperaturprofil*);
    int found;
  } cases[] = {
      {"equal", [](Temperaturprofil*) {}, 1},
      {"0.09 cm wider", [](Temperaturprofil* r) { r->breite += 0.09; }, 1},
      {"0.10 cm wider", [](Temperaturprofil* r) { r->breite += 0.1; }, 0},
      {"other method", [](Temperaturprofil* r) { r->methode = 1; }, 1},
      {"critical temperature", [](Temperaturprofil* r) { r->krit_temperatur = 500; }, 1},
      {"column flag", [](Temperaturprofil* r) { r->stuetze = 1; }, 1},
      {"other duration", [](Temperaturprofil* r) { r->branddauer = 60; }, 0},
      {"other moisture", [](Temperaturprofil* r) { r->feuchte = 1.502; }, 0},
      {"other grid kind", [](Temperaturprofil* r) { r->gitter.art = 2; }, 0},
      {"strength class", [](Temperaturprofil* r) { r->festigkeitsklasse = 1; }, 0},
  };
  for (const Case& c : cases) {
    // A hit fills the request's grid, so each case needs a fresh one.
    Temperaturprofil r = Request(30);
    c.change(&r);
    EXPECT_EQ(Find_Temperaturprofil(&r), c.found) << c.name;
    if (c.found) {
      // The count is asserted first because the next line reads the third point.
      ASSERT_EQ(r.gitter.anzahl, 3) << c.name;
      EXPECT_DOUBLE_EQ(r.gitter.punkte[2].temperatur, 250.0) << c.name;
      EXPECT_DOUBLE_EQ(r.gitter.letzter_zeitschritt, 0.5) << c.name;
    }
    Clear_Temperaturprofil(&r);
  }
  EXPECT_EQ(Get_Temperaturgitter_Art(), 1);

  Temperaturprofil empty = Request(40);
  EXPECT_EQ(Store_Temperaturprofil(&empty), 0) << "nothing to store";
  Temperaturprofil other = Profile(40);
  // The result tells what happened: 1 when the profile was new and got stored, 0 when a stored one
  // was found and its three points were handed over.
  EXPECT_EQ(Find_or_Store_Temperaturprofil(&other), 1);
  Clear_Temperaturprofil(&other);
  Temperaturprofil again = Request(40);
  EXPECT_EQ(Find_or_Store_Temperaturprofil(&again), 0);
  EXPECT_EQ(again.gitter.anzahl, 3);
  Clear_Temperaturprofil(&again);
  // Widths 30 and 40; the empty request and the repeated one added nothing.
  EXPECT_EQ(Temperaturprofil_Anzahl(), 2);
}

// Widths 10 to 110 make 101 profiles for 100 places, so the last one pushes out width 10. They lie
// 1 cm apart, well beyond the width tolerance, so no two count as the same key.
TEST(Temperaturprofil, FullStoreKeepsTheOtherNinetyNine) {
  for (int i = 0; i < 101; ++i) {
    Temperaturprofil p = Profile(10.0 + i);
    ASSERT_EQ(Store_Temperaturprofil(&p), 1);
    Clear_Temperaturprofil(&p);
  }
  EXPECT_EQ(Temperaturprofil_Anzahl(), 100);
  struct Case {
    double breite;
    int found;
  } cases[] = {{10, 0}, {11, 1}, {60, 1}, {109, 1}, {110, 1}};
  for (const Case& c : cases) {
    Temperaturprofil r = Request(c.breite);
    EXPECT_EQ(Find_Temperaturprofil(&r), c.found) << c.breite;
    Clear_Temperaturprofil(&r);
  }
  // The next one replaces the then oldest (11).
  Temperaturprofil p = Profile(200);
  Store_Temperaturprofil(&p);
  Clear_Temperaturprofil(&p);
  Temperaturprofil r = Request(11);
  // Width 11 was looked up successfully just before and still goes, so the order of storing
  // decides and not the last use.
  EXPECT_EQ(Find_Temperaturprofil(&r), 0);
  Clear_Temperaturprofil(&r);
}

std::string Slurp(const std::string& path) { return testing_files::Read_All(path); }

TEST(Temperaturprofil, BlocksRoundTripAndTheQuestion) {
  testing_files::ScratchDir dir;
  const std::string first = dir.File("a_HOT.EIN");
  const std::string second = dir.File("b_HOT.EIN");

  FILE* f = std::fopen(first.c_str(), "w");
  EXPECT_EQ(Write_Temperaturprofil_Bloecke(f), 0) << "empty store";
  std::fclose(f);
  EXPECT_EQ(Slurp(first), " 0\n");

  // Five profiles with 2 to 6 points, so the blocks differ in length as well as in width.
  for (int i = 0; i < 5; ++i) {
    Temperaturprofil p = Profile(20.0 + i, 2 + i);
    Store_Temperaturprofil(&p);
    Clear_Temperaturprofil(&p);
  }
  f = std::fopen(first.c_str(), "w");
  EXPECT_EQ(Write_Temperaturprofil_Bloecke(f), 1);
  std::fclose(f);
  EXPECT_TRUE(Shown_Message_Boxes().empty()) << "5 profiles: no question";

  // Emptied first, so that the five profiles counted below can come from the file alone.
  Clear_Temperaturprofil_Speicher();
  f = std::fopen(first.c_str(), "r");
  EXPECT_EQ(Read_Temperaturprofil_Bloecke(f), 1);
  std::fclose(f);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 5);
  // Writing the reread store again and comparing the texts checks every value the format records
  // without naming the fields.
  f = std::fopen(second.c_str(), "w");
  EXPECT_EQ(Write_Temperaturprofil_Bloecke(f), 1);
  std::fclose(f);
  EXPECT_EQ(Slurp(first), Slurp(second));
  EXPECT_NE(Slurp(first).find("#TEMP_4\n"), std::string::npos);

  // A sixth asks before writing; no keeps them all.
  Temperaturprofil p = Profile(99);
  Store_Temperaturprofil(&p);
  Clear_Temperaturprofil(&p);
  // The answer has to be queued before the write that asks the question.
  Queue_Message_Answer(0);
  f = std::fopen(second.c_str(), "w");
  EXPECT_EQ(Write_Temperaturprofil_Bloecke(f), 1);
  std::fclose(f);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines.at(0),
            "Es befinden sich 6 Temperaturprofile im Programmspeicher.");
  EXPECT_EQ(Temperaturprofil_Anzahl(), 6);
  EXPECT_EQ(Slurp(second).substr(0, 3), " 6\n");
  // Answer 1 empties the store before writing, which leaves a file with just the count 0.
  Queue_Message_Answer(1);
  f = std::fopen(second.c_str(), "w");
  Write_Temperaturprofil_Bloecke(f);
  std::fclose(f);
  EXPECT_EQ(Temperaturprofil_Anzahl(), 0);
  EXPECT_EQ(Slurp(second), " 0\n");
}

TEST(Temperaturprofil, ReaderRefusesDamagedBlocks) {
  testing_files::ScratchDir dir;
  const std::string path = dir.File("x_HOT.EIN");
  // The count, the block name and the first two data lines. Each case adds the grid line, whose
  // second number is the point count, and the point lines, which end in four neighbour indexes.
  const std::string head =
      " 1\n#TEMP_0\n 0 30.0 50.0 3 15 1.5 90 2400.0 25.0 0.7 0 0 0 2 0\n 0 0.0 0 0.0 0.0\n";
  // With two points the valid neighbours are -1, 0 and 1, so 2 and -7 are refused. The count
  // 4294967297 is 2^32 + 1 and would pass for 1 if it were cut to 32 bits.
  struct Case {
    const char* name;
    std::string text;
    int result, stored;
  } cases[] = {
      {"good", head + " 1 2 0 2.5 2.5 0.5\n 1 0 1 0 0 20 -1 1 -1 -1\n 2 0 1 2.5 0 30 0 -1 -1 -1\n",
       1, 1},
      {"neighbour beyond the grid",
       head + " 1 2 0 2.5 2.5 0.5\n 1 0 1 0 0 20 -1 2 -1 -1\n 2 0 1 2.5 0 30 0 -1 -1 -1\n", 0, 0},
      {"neighbour below -1", head + " 1 1 0 2.5 2.5 0.5\n 1 0 1 0 0 20 -7 -1 -1 -1\n", 0, 0},
      {"huge count", head + " 1 2000000 0 2.5 2.5 0.5\n", 0, 0},
      {"short point line", head + " 1 2 0 2.5 2.5 0.5\n 1 0 1 0 0 20 -1 1 -1 -1\n 2 0 1\n", 0, 0},
      {"long name word", " 1\n#" + std::string(500, 'T') + "\n 0 30.0", 0, 0},
      {"no count", "#TEMP_0\n", 0, 0},
      {"count 0", " 0\n", 1, 0},
      {"count beyond int",
       " 4294967297" + head.substr(2) + " 1 2 0 2.5 2.5 0.5\n 1 0 1 0 0 20 -1 1 -1 -1\n 2 0 1 2.5 0 30 0 -1 -1 -1\n", 0,
       0},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count afterwards is that case's own; a refused file must leave
    // nothing behind.
    Clear_Temperaturprofil_Speicher();
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(c.text.c_str(), f);
    std::fclose(f);
    f = std::fopen(path.c_str(), "r");
    EXPECT_EQ(Read_Temperaturprofil_Bloecke(f), c.result) << c.name;
    std::fclose(f);
    EXPECT_EQ(Temperaturprofil_Anzahl(), c.stored) << c.name;
  }
  // Without a file both calls report success.
  EXPECT_EQ(Read_Temperaturprofil_Bloecke(nullptr), 1);
  EXPECT_EQ(Write_Temperaturprofil_Bloecke(nullptr), 1);
}

}  // namespace
