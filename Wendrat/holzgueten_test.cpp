/*
 * Checks the fixed texts and numbers that the timber dialogs show: material and grade names,
 * selection lists, the profile values of the two beam series, and fastener names, lists and
 * lengths. Returned texts are compared as std::string, because comparing two char pointers would
 * test addresses and not contents. Several results depend on state outside the call: the active
 * EC5 parameter set switches the hardwood list, and the nail lengths come from a table that must
 * be read first. A test that changes such state sets it up itself, so the order of steps within a
 * test matters.
 */
#include "Wendrat/holzgueten.h"

#include <gtest/gtest.h>

#include <string>

#include "Wendrat/holzmodus.h"
#include "Wendrat/holzserie.h"
#include "Wendrat/vmnamen.h"
#include "Wendrat/vmtabelle.h"
#include "nad/nadec5.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/stguete.h"

namespace holzgueten_test {

// Switches to EC5 mode for the lifetime of the object. The registered pointer leads to the member
// set, so the destructor has to clear it before that memory goes; otherwise later calls would read
// a dead object, and later tests would still see the EC5 hardwood list.
struct Ec5Modus {
  EC5_Params set;
  Ec5Modus() { Set_Aktiver_EC5_Parametersatz(&set); }
  ~Ec5Modus() { Set_Aktiver_EC5_Parametersatz(nullptr); }
};

TEST(HolzGueten, MaterialNames) {
  struct Fall {
    int kind, grade;
    std::string name;
  };
  // Grades outside a kind's list, such as softwood 12 or -1, drop the grade and leave the kind's
  // name alone. The literal with \xF3 is split because a hex escape takes in every hex digit that
  // follows, here the 2 and the 4.
  const Fall faelle[] = {
      {0, 5, "Nadelvollholz, C24 (S10)"},
      {0, 12, "Nadelvollholz"},
      {0, -1, "Nadelvollholz"},
      {17, 0, "Baubuche GL75, GL75 flachkant"},
      {3, 8, "Brettschichtholz DIN"},
      {4, 1, "OSB 3"},
      {4, -1, "OSB"},
      {4, 3, "OSB"},
      {5, -1, "Gipskarton "},
      {5, 1, "Gipskarton GKF"},
      {11, 1, "Kerto-Q 27-69 mm"},
      {19, 1, "Steico LVL X t\xF3" "24"},
      {-13, 0, "Steico Joist SJ LVL,HB 45/200"},
      {-12, 7, "Steico Wall SW LVL,HB 60/300"},
      {14, 3, "frei "},
      {15, 0, "ohne"},
      {13, 0, "nicht definiertes Material"},
      {-10, 0, "nicht definiertes Material"},
      {20, 0, "nicht definiertes Material"},
      {-999, 0, "nicht definiertes Material"},
      {1, 6, "Laubholz"},  // D1052 mode: six hardwood grades
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_Holz_Materialname(f.kind, f.grade), f.name) << f.kind << " " << f.grade;
  // The expected text is built from the steel names, which lie five further on: sheet grade 2 is
  // steel grade 7, and sheet grade 0 is steel grade 5.
  EXPECT_EQ(Get_Holz_Materialname(12, 2), std::string("Stahlblech ") + Get_Stahlguete_Name(7));
  EXPECT_EQ(Get_Holz_Materialname(12, 0), std::string("Stahlblech ") + Get_Stahlguete_Name(5));
  // From here to the end of the test the EC5 list is active. Hardwood grade 6, which lies outside
  // the six grades of the other mode and gave the bare kind name above, now has a text.
  Ec5Modus ec5;
  EXPECT_EQ(Get_Holz_Materialname(1, 6), std::string("Laubholz, D60"));
}

TEST(HolzGueten, UserMaterialNameIsBounded) {
  Holz_Benutzermaterial m;
  // The trailing blanks must be gone before the suffix is added, so only one blank stands in front
  // of the bracket.
  std::snprintf(m.name, sizeof(m.name), "Eiche alt   ");
  EXPECT_EQ(Get_Holz_Materialname_Ex(14, 0, &m), std::string("Eiche alt (benutzerdefiniert)"));
  EXPECT_EQ(Get_Holz_Materialname_Ex(-999, 0, nullptr), nullptr);
  // An ordinary kind with an ordinary grade never needs the user record, so NULL is allowed here.
  EXPECT_EQ(Get_Holz_Materialname_Ex(0, 5, nullptr), std::string("Nadelvollholz, C24 (S10)"));
  // A name filling its whole array without an end.
  std::memset(m.name, 'x', sizeof(m.name));
  // Grade -999 selects the user record even for kind 0. As the array holds no terminating zero,
  // the name may be read only up to the array's size, and all of its characters must arrive.
  EXPECT_EQ(Get_Holz_Materialname_Ex(0, -999, &m),
            std::string(sizeof(m.name), 'x') + " (benutzerdefiniert)");
}

TEST(HolzGueten, GradeTexts) {
  EXPECT_EQ(Get_Holz_Klassenname(2, 2), std::string("GL24h"));
  EXPECT_EQ(Get_Holz_Klassenname(9, 1), std::string("12,5 mm"));
  EXPECT_EQ(Get_Holz_Klassenname(14, 0), std::string("frei "));
  EXPECT_EQ(Get_Holz_Klassenname(15, 0), std::string("--- "));
  EXPECT_EQ(Get_Holz_Klassenname(16, 0), std::string("nicht definiertes Material"));
  EXPECT_EQ(Get_Holz_Klassenname(-13, 0), std::string("nicht definiertes Material"));
  // The text is copied because the next call returns the same shared buffer; with a bare pointer
  // the comparison would hold the buffer against itself and prove nothing.
  const std::string vorher = Get_Holz_Klassenname(0, 5);
  EXPECT_EQ(Get_Holz_Klassenname(0, 12), vorher) << "out of bounds: buffer unchanged";
}

TEST(HolzGueten, GradeLists) {
  int width = -1, count = -1;
  const Holz_Listenzeile* l = Get_Holzklassen_Liste(1, &width, &count, 7);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(l[0].text, std::string("D30"));
  EXPECT_EQ(l[5].colour, 7);
  {
    // The inner block ends EC5 mode before the lists further down are fetched. The two modes
    // number hardwood differently: row 0 is D30 in one and D18 in the other, so a stored grade
    // index has meaning only together with the mode.
    Ec5Modus ec5;
    l = Get_Holzklassen_Liste(1, &width, &count, 7);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(l[0].text, std::string("D18"));
  }
  l = Get_Holzklassen_Liste(-5, &width, &count, 3);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(l[2].text, std::string("Brettschicht EC"));
  // The third row keeps its grey whatever display value is passed, while its neighbour takes the 3
  // from the call.
  EXPECT_EQ(l[2].colour, Nearest_RGB_Color(190, 190, 190));
  EXPECT_EQ(l[3].colour, 3);
  l = Get_Holzklassen_Liste(-13, &width, &count, 0);
  EXPECT_EQ(count, 18);
  EXPECT_EQ(width, 17);
  EXPECT_EQ(l[17].text, std::string("SJ LVL,HB 90/400"));
  l = Get_Holzklassen_Liste(16, &width, &count, 0);
  EXPECT_EQ(count, 97);
  // NULL comes with a count of 1 here, so a caller has to test the pointer before it walks the
  // rows.
  EXPECT_EQ(Get_Holzklassen_Liste(-999, &width, &count, 0), nullptr);
  EXPECT_EQ(count, 1);
  // The odd start value shows that an unknown kind leaves the count unwritten; a caller that
  // ignores the NULL would go on with the count of an earlier list.
  count = -7;
  EXPECT_EQ(Get_Holzklassen_Liste(13, &width, &count, 0), nullptr);
  EXPECT_EQ(count, -7);
}

TEST(HolzGueten, SelectionRowsAndChoiceField) {
  int width = 0, count = 0;
  const Holz_Auswahlzeile* p = Get_Plattenwerkstoff_Liste(&width, &count, 1);
  ASSERT_EQ(count, 7);
  EXPECT_EQ(p[6].id, 19);
  const Holz_Auswahlzeile* a = Get_Holzart_Liste(&width, &count, 2);
  ASSERT_EQ(count, 10);
  EXPECT_EQ(a[0].text, std::string("OSB"));
  EXPECT_EQ(a[9].id, 15);
  a = Get_Holzart_Liste(&width, &count, 2);  // copies made anew, old ones freed
  EXPECT_EQ(a[7].text, std::string("Kerto-Q"));

  // The caller provides the list rows, and there must be at least as many as the count passed,
  // since one display value is copied for each selection row.
  Holz_Listenzeile zeilen[10];
  int32_t index = 9, value = 0;
  // Index 9 is the last of the ten rows, and the result is that row's id, 15, not its position.
  EXPECT_EQ(Add_Holz_Listenfeld(0, 1, 1, a, zeilen, 0, 11, 10, &index, &value), 15);
  EXPECT_EQ(zeilen[4].colour, 2);
  index = 10;
  EXPECT_EQ(Add_Holz_Listenfeld(0, 1, 1, a, zeilen, 0, 11, 10, &index, &value), -1);
  index = 0;
  // The index is valid again, so the count alone causes the refusal. It has to come before any
  // copying, as zeilen holds only ten rows.
  EXPECT_EQ(Add_Holz_Listenfeld(0, 1, 1, a, zeilen, 0, 11, 100, &index, &value), -1);
  EXPECT_EQ(Add_Holz_Listenfeld(0, 1, 1, a, zeilen, 0, 11, 10, nullptr, &value), -1);
}

TEST(HolzSerie, ProfilesAndValues) {
  const Traegerserie* joist = Serie_Joist();
  const Traegerserie* wall = Serie_Wall();
  EXPECT_EQ(joist->anzahl, 18);
  EXPECT_EQ(joist->gurt_e_1, 13800.0 * 1000);
  EXPECT_EQ(joist->profile[10].p7, 13734.0 * 1000);
  EXPECT_EQ(Find_Serie_Profil(joist, 300, 60), 10);
  // Both dimensions decide: the same 300 with 75 instead of 60 is another profile, and a size that
  // is not in the series gives -1, not its nearest neighbour.
  EXPECT_EQ(Find_Serie_Profil(joist, 300, 75), 3);
  EXPECT_EQ(Find_Serie_Profil(joist, 250, 60), -1);
  EXPECT_EQ(Find_Serie_Profil(nullptr, 300, 60), -1);
  EXPECT_EQ(Get_Serie_Gurtflaeche(wall, 0), 3510);  // 2·45·39
  double a1 = 0, a2 = 0, a3 = 0;
  Get_Serie_Auflagerwerte(wall, 0, 20, 100, &a1, &a2, &a3);
  EXPECT_EQ(a1, 9666);   // (30 + 30 + 45)·78 + 3·6·82
  // Only the leading length differs from the first value: 100 in place of 30 adds 70 · 78 = 5460
  // to 9666.
  EXPECT_EQ(a2, 15126);  // (100 + 30 + 45)·78 + 1476
  EXPECT_EQ(a3, 9666);
  // 2·480·45·39 + 6·900·82
  EXPECT_EQ(Get_Serie_Eigengewicht(wall, 0), 2 * 480 * 45 * 39 + 6 * 900 * 82);
  // Indices outside the series give nothing.
  a1 = -1;
  // The wall series has eight profiles, so 8 is the first index outside. The -1 set before must
  // survive, which shows that the output is not written.
  Get_Serie_Auflagerwerte(wall, 8, 20, 100, &a1, nullptr, nullptr);
  EXPECT_EQ(a1, -1);
  EXPECT_EQ(Get_Serie_Gurtflaeche(wall, -1), 0);
  EXPECT_EQ(Get_Serie_Eigengewicht(joist, 18), 0);
  // A second Ensure keeps the first build.
  Ensure_Serie_Wall(1);
  EXPECT_EQ(Serie_Wall()->a, 1000);
}

TEST(HolzSerie, DesignationList) {
  int width = 0, count = 0;
  const Holz_Listenzeile* l = Get_Serie_Wall_Liste(&width, &count, 5);
  EXPECT_EQ(width, 13);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(l[0].text, std::string("SW LVL,HB 45/160"));
  EXPECT_EQ(l[7].colour, 5);
}

TEST(VmNamen, FastenerNames) {
  struct Fall {
    int id, gruppe;
    const char* name;
  };
  const Fall faelle[] = {
      {5, 0, "Schraube 2A"},          {5, 1, "Holzschraube"},    {47, 0, "nicht definiert"},
      {-3, 0, "nicht definiert"},     {-2, 1, "ohne Verbund"},   {25, 1, "Ringdübel A1/B1"},
      {27, 1, "Scheibendübel C5"},    {42, 1, "Sondernagel"},    {42, 0, "Sondernagel 3F"},
      {15, 0, "ASSY-plus VG Senkfräst.kopf"}, {46, 0, "Simpson CSA"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_Verbindungsmittel_Name(f.id, f.gruppe), std::string(f.name)) << f.id;
  // The same name exists in two encodings: ü is FC in the ANSI text and 81 in the OEM code page.
  // The literals are split after the escape because the b that follows is itself a hex digit.
  EXPECT_EQ(Get_Verbindungsmittel_Name_Ansi(28, 0), std::string("Scheibend\xFC" "bel C10"));
  EXPECT_EQ(Get_Verbindungsmittel_Name(28, 0), std::string("Scheibend\x81" "bel C10"));
  EXPECT_EQ(Get_Verbindungsmittel_Name_Ansi(15, 0), std::string("ASSY-plus VG Senkfr\xE4st.kopf"));
}

TEST(VmNamen, FastenerList) {
  int count = 0, ids[20] = {};
  // The first argument is a bit mask of fastener groups, and 0x04 selects one of them. The ids
  // written are a numbering of their own: the text of row 0 has id 11 here, but is fastener 25 in
  // the name test.
  const Holz_Listenzeile* l = Get_Verbindungsmittel_Liste(0x04, 9, &count, ids);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(ids[0], 11);
  EXPECT_EQ(ids[3], 14);
  EXPECT_EQ(l[0].text, std::string("Ringdübel A1/B1"));
  EXPECT_EQ(l[3].colour, 9);
  l = Get_Verbindungsmittel_Liste(0x3F, 0, &count, ids);
  ASSERT_EQ(count, 20);
  // With six bits set the list has 20 rows, which ids must be able to hold. Ids 15 and 16 stand
  // between 10 and 11, so a row's position is not its id: row 12 is id 16.
  const int erwartet[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 11, 12, 13, 14, 17, 18, 19};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ids[i], erwartet[i]) << i;
  EXPECT_EQ(l[4].text, std::string("Holzschraube"));
  EXPECT_EQ(l[12].text, std::string("Bolzen"));
}

TEST(VmNamen, LengthListOfATableRow) {
  Reset_All_State();
  int count = -1;
  Get_Laengen_Liste(30, 0, 0, &count);
  EXPECT_EQ(count, 0) << "bolts have no length table";
  // An empty (unread) table and rows outside it give no lengths.
  Get_Laengen_Liste(0, 5, 0, &count);
  EXPECT_EQ(count, 0);
  Get_Laengen_Liste(0, -1, 0, &count);
  EXPECT_EQ(count, 0);

  testing_files::ScratchDir dir;
  // The data path has to point to the scratch directory before the table is read. Declared after
  // the directory, the guard is also destroyed before it.
  testing_files::EnvGuard pfad("VUK_CUROB_PRIVAT_DATAPATH", dir.path().c_str());
  ASSERT_TRUE(testing_files::Write_All(dir.File("ec5_nagel.dat"), "1\n2\n3.1 6.5 60 70 80\n4.2 9 100 110 120 130\n"));
  ASSERT_EQ(Read_VM_Nagel(), 1);
  // The first two lines of the file are not rows, and the first two numbers of a row are not
  // lengths. Row 1 is therefore the line starting with 4.2, and its lengths run from 100 to 130.
  const Holz_Listenzeile* l = Get_Laengen_Liste(0, 1, 4, &count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(l[0].text, std::string("100 mm"));
  EXPECT_EQ(l[3].text, std::string("130 mm"));
  EXPECT_EQ(l[3].colour, 4);
  Get_Laengen_Liste(0, 2, 4, &count);
  EXPECT_EQ(count, 0) << "row outside the table";
}

}  // namespace holzgueten_test
