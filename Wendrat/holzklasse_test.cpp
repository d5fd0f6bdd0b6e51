/*
 * Checks how one integer names a timber class: splitting it into group and index, building it,
 * looking up its row, and mapping material kinds and grades onto it. The lookups are pure
 * functions of their arguments, so most cases need no preparation. Wrong input is tested as
 * closely as valid input, because the functions answer it with different fallbacks: -1, a default
 * class or position 0.
 */
#include "Wendrat/holzklasse.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace holzklasse_test {

// The identifiers sit on the edges of the groups: 14 is the last of the 15 bare indices and 15 is
// no class, while 1012 and 5008 lie just past groups of 12 and 8.
TEST(HolzKlasse, GroupsOfIdentifiers) {
  struct Fall {
    Holzklasse_Id id;
    int gruppe;
    const char* name;
  } const faelle[] = {
      {14, 3, "Kerto"},       {0, 3, "S7"},          {15, -1, "C14"},    {1012, -1, "C14"},
      {1005, 0, "C24 (S10)"}, {2006, 1, "D18"},      {3007, 2, "GL36c (BS18)"},
      {4011, 4, "C50"},       {5008, -1, "C14"},     {6000, 6, "GL24h (BS11)"},
      {7013, 7, "GL32c"},     {8000, 8, "Träger GL70"}, {9005, 9, "Q 27-75 (s)"},
      {10000, -1, "C14"},     {-1, -1, "C14"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Get_Klassengruppe(f.id), f.gruppe) << f.id;
    EXPECT_EQ(Get_Holzklasse_Name(f.id), std::string(f.name)) << f.id;
    // The fallback row carries its own id, 1000, so comparing the ids tells a caller that the
    // identifier was no class.
    EXPECT_EQ(Get_Holzklasse(f.id)->id, f.gruppe < 0 ? 1000 : f.id) << f.id;
  }
  EXPECT_EQ(Get_Holzklasse(5004)->f_v_k, 4.5);  // D60 of EN 338
  EXPECT_EQ(Get_Holzklasse(2004)->f_v_k, 5.3);  // D60 of DIN 1052:2008
}

TEST(HolzKlasse, MakingIdentifiers) {
  EXPECT_EQ(Make_Holzklasse_Id(3, 7), 7);
  EXPECT_EQ(Make_Holzklasse_Id(10, 0), -1);
  EXPECT_EQ(Make_Holzklasse_Id(-1, 0), -1);
  // Every identifier made from a group and a valid index names that group.
  const int anzahl[10] = {12, 8, 8, 15, 12, 8, 8, 14, 7, 6};
  // The counts are listed by group. They bound the loop because the index is not tested when an
  // identifier is made: group 0 with index 12 would give 1012, which belongs to no group.
  for (int g = 0; g < 10; ++g)
    for (int i = 0; i < anzahl[g]; ++i) {
      const Holzklasse_Id id = Make_Holzklasse_Id(g, i);
      EXPECT_EQ(Get_Klassengruppe(id), g) << g << " " << i;
      EXPECT_EQ(Get_Holzklasse(id)->id, id);
    }
  EXPECT_EQ(Make_Holzklasse_Id(0, 5), 1005);
  EXPECT_EQ(Make_Holzklasse_Id(4, 5), 4005);
}

TEST(HolzKlasse, NamesAndMaterialKinds) {
  EXPECT_EQ(Get_Klassengruppe_Name(3), std::string(""));
  EXPECT_EQ(Get_Klassengruppe_Name(7), std::string("Brettschichtholz"));
  EXPECT_EQ(Get_Klassengruppe_Name(10), std::string("nicht definiertes Material"));
  EXPECT_EQ(Get_Klassengruppe_Name(-1), std::string("nicht definiertes Material"));
  EXPECT_EQ(Klassengruppe_of_Holzart(0), 4);
  EXPECT_EQ(Klassengruppe_of_Holzart(3), 6);
  EXPECT_EQ(Klassengruppe_of_Holzart(9), 4);
  EXPECT_EQ(Holzart_of_Klassengruppe(7), 2);
  // The way back is no full inverse: only group 5 returns kind 1, so the other hardwood group ends
  // up at softwood.
  EXPECT_EQ(Holzart_of_Klassengruppe(1), 0);
  // The two hardwood lists are ordered differently: D18 and D24 lead the grades but close the
  // group, so grades 0 and 1 become 6 and 7, and D30 moves from 2 to 0.
  EXPECT_EQ(Klassenindex_of_Klasse(1, 1), 7);  // D24
  EXPECT_EQ(Klassenindex_of_Klasse(1, 2), 0);  // D30
  EXPECT_EQ(Klassenindex_of_Klasse(1, 0), 6);  // D18
  EXPECT_EQ(Klassenindex_of_Klasse(1, 9), 6);
  EXPECT_EQ(Klassenindex_of_Klasse(0, 12), 0);
  EXPECT_EQ(Klassenindex_of_Klasse(2, 13), 13);
  // A kind without a mapping of its own passes the grade through unchecked.
  EXPECT_EQ(Klassenindex_of_Klasse(6, 42), 42);
  // The hardwood grade and the class it maps to carry the same values.
  EXPECT_EQ(Get_Holzklasse(Make_Holzklasse_Id(5, Klassenindex_of_Klasse(1, 1)))->f_m_k, 24);
  EXPECT_EQ(Get_Holzklasse_Zero(), 0);
}

TEST(HolzKlasse, SelectionLists) {
  const Holzklasse_Id ids[] = {4005, 7002, 4005, 15};
  // The fallback here is 1001, not the 1000 that an invalid identifier gets in the class lookup.
  EXPECT_EQ(Get_Holzklasse_Id_At(-1, ids, 4), 1001);
  EXPECT_EQ(Get_Holzklasse_Id_At(4, ids, 4), 1001);
  EXPECT_EQ(Get_Holzklasse_Id_At(1, ids, 4), 7002);
  EXPECT_EQ(Fill_Holzklassen_Stringlist(1, ids, 4, 4005), 2) << "the second equal entry";
  // Position 0 also stands for no match, so the result alone does not show whether current was in
  // the list.
  EXPECT_EQ(Fill_Holzklassen_Stringlist(1, ids, 4, 99), 0);
  EXPECT_EQ(Fill_Holzklassen_Stringlist(1, nullptr, 4, 4005), 0);
  EXPECT_EQ(Fill_Holzklassen_Stringlist(1, ids, 0, 4005), 0);
}

}  // namespace holzklasse_test
