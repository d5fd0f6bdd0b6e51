/*
 * Checks the two screw catalogues through their public functions: texts and list lengths, row
 * colours, head diameters and the index step. Most cases sit in small tables, and the failure
 * message names the list or the input values where a loop would otherwise hide them.
 */
#include "Wendrat/vmkatalog.h"

#include <gtest/gtest.h>

#include <vector>

#include "Wendrat/holzlisten.h"
#include "platform/canvas.h"

namespace vmkatalog_test {

// Collects names from index 0 until the function returns NULL, so the size of the result also
// proves where the list ends.
std::vector<const char*> Namen(const char* (*name)(int)) {
  std::vector<const char*> v;
  for (int i = 0; name(i); ++i) v.push_back(name(i));
  return v;
}

TEST(VmKatalog, NamesOfBothCatalogues) {
  struct Fall {
    const char* liste;
    const char* (*name)(int);
    int anzahl;
    const char* erster;
    const char* letzter;
  } faelle[] = {
      {"Koepfe A", Get_Kopf_Name_A, 11, "Senkkopf", "Top Head Kopf"},
      {"Gewinde A", Get_Gewinde_Name_A, 4, "Teilgewinde", "Doppelgewinde"},
      {"Spitzen A", Get_Spitze_Name_A, 4, "Spitzengewinde", "Plus Bohrspitze Spitzenform"},
      {"Koepfe B", Get_Kopf_Name_B, 7, "Tellerkopf", "Zierkopf"},
      {"Gewinde B", Get_Gewinde_Name_B, 3, "Teilgewinde", "Vollgewinde"},
      {"Spitzen B", Get_Spitze_Name_B, 3, "Normalspitze", "4CUT-Spitze"},
  };
  for (const Fall& f : faelle) {
    std::vector<const char*> namen = Namen(f.name);
    // This has to be an ASSERT: front and back below must not run on an empty vector.
    ASSERT_EQ(static_cast<int>(namen.size()), f.anzahl) << f.liste;
    EXPECT_STREQ(namen.front(), f.erster) << f.liste;
    EXPECT_STREQ(namen.back(), f.letzter) << f.liste;
    // The loop in Namen starts at 0, so the lower bound needs its own check.
    EXPECT_EQ(f.name(-1), nullptr) << f.liste;
  }
  EXPECT_STREQ(Get_Kopf_Name_A(1), "Senkfrästaschenkopf");
  EXPECT_STREQ(Get_Kopf_Name_B(5), "Rückwandkopf");
}

TEST(VmKatalog, ListsCarryTheirColours) {
  Init_Holz_Listen();
  const Holz_Listenzeile* a = Get_Durchmesser_Liste_A();
  const Holz_Listenzeile* b = Get_Durchmesser_Liste_B();
  EXPECT_STREQ(a[0].text, "3.0");
  EXPECT_STREQ(a[9].text, "12.0");
  EXPECT_STREQ(b[0].text, "2.0");
  EXPECT_STREQ(b[11].text, "12.0");
  EXPECT_EQ(a[0].colour, BLACK_CI);
  EXPECT_EQ(b[11].colour, BLACK_CI);
  const Holz_Listenzeile* koepfe = Get_Kopf_Liste_A();
  EXPECT_STREQ(koepfe[6].text, "Zylinderkopf");
  EXPECT_EQ(koepfe[6].colour, 0);
  // Compares addresses, not texts: a second call must hand out the same buffer.
  EXPECT_EQ(Get_Kopf_Liste_A(), koepfe) << "the lists are filled once";
  EXPECT_STREQ(Get_Spitzen_Liste_B()[1].text, "CUT-Spitze");
  EXPECT_STREQ(Get_Gewinde_Liste_B()[2].text, "Vollgewinde");
}

TEST(VmKatalog, HeadDiameterOfSmallScrews) {
  // The rows cover diameters slightly off the nominal value (3.52, 2.95), heads marked -1 and both
  // error codes. {12, 4.0} has a bad head and a bad diameter and expects -20, which fixes the
  // order of the two tests.
  struct Fall {
    int kopf;
    double d, dk;
  } faelle[] = {{4, 3.52, 7.8}, {0, 3.0, 5.9},   {2, 3.5, 5.9},  {3, 3.0, 4.9},
                {7, 2.95, 5.8}, {10, 3.5, 5.25}, {5, 3.0, -1},   {9, 3.5, -1},
                {12, 3.0, -10}, {-1, 3.0, -10},  {12, 4.0, -20}, {0, 3.25, -20}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_Kopfdurchmesser_A(f.kopf, f.d), f.dk) << f.kopf << " " << f.d;
}

TEST(VmKatalog, ListIndexMovesOnAboveOne) {
  // Pairs of start index and expected index; 1 and 2 lie on either side of the limit.
  int faelle[][2] = {{0, 0}, {1, 1}, {2, 3}, {7, 8}};
  for (auto& f : faelle) {
    int i = f[0];
    EXPECT_EQ(Skip_Listenindex(&i), f[1]);
    EXPECT_EQ(i, f[1]);
  }
}

}  // namespace
