/*
 * Checks the product table readers and accessors end to end. A typical case writes a small data
 * file into a scratch directory, calls the reader that looks for it there, and then queries the
 * loaded table by fastener kind, length index and row. A successful read is kept for later calls,
 * so a case relies on its table being unloaded when it starts; the fixture switches the data path
 * but resets no table. A refused file leaves the table unloaded, which lets some cases pass
 * several bad files through one reader. The last case reads the sample files of the source tree
 * instead.
 */
#include "Wendrat/vmtabelle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/test_files.h"

namespace vmtabelle_test {

using testing_files::EnvGuard;
using testing_files::ScratchDir;
using testing_files::Write_All;

// Tests write their own tables into a private data path of their own.
class VmTabelle : public ::testing::Test {
 protected:
  // pfad_ is built from dir_.path(), so dir_ has to stay declared before it: members are
  // initialised in declaration order. Destruction runs the other way round, so the guard goes
  // before the directory it names.
  VmTabelle() : pfad_("VUK_CUROB_PRIVAT_DATAPATH", dir_.path().c_str()) {}
  void Datei(const std::string& name, const std::string& inhalt) {
    // A failed ASSERT_TRUE returns only from this helper; the test body goes on and calls the
    // reader all the same.
    ASSERT_TRUE(Write_All(dir_.File(name), inhalt));
  }
  ScratchDir dir_;
  EnvGuard pfad_;
};

// Success with zero rows is a valid outcome, so a caller that needs products has to check
// Get_VM_Anzahl as well as the return value.
TEST_F(VmTabelle, EmptyNailFileGivesNoRows) {
  Datei("ec5_nagel.dat", "");
  EXPECT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Get_VM_Anzahl(0), 0);
}

// The order of the steps matters. The failed first read must not mark the table as loaded, or the
// second would not see the new file. The third returns 1 without reading, so d stays 3.1 and does
// not become 4.0.
TEST_F(VmTabelle, MissingFileFailsAndIsReadOnceItExists) {
  EXPECT_EQ(Read_VM_Nagel(), 0);
  Datei("ec5_nagel.dat", "1\n1\n3.1 6.5 60 70\n");
  EXPECT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(0, 0), 2);
  Datei("ec5_nagel.dat", "1\n1\n4.0 9 100\n");
  EXPECT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Get_VM_Durchmesser(0, 0), 3.1) << "a loaded table is not read again";
}

// Comments before any data line, CR LF line ends and extra blanks are
// allowed; a nail row is d dk l1 ... ln.
TEST_F(VmTabelle, NailRowsWithCommentsAndWindowsLineEnds) {
  // The tab after 3.1 and the double blank before 60 each separate values like one blank. The
  // comment in front of each of the first three data lines is counted neither as mode, nor as row
  // count, nor as row.
  Datei("ec5_nagel.dat",
        "# Kopf\r\n1\r\n# Anzahl\r\n2\r\n# erste Zeile\r\n3.1\t6.5  60 70 80\r\n4.2 9.0 100\r\n");
  ASSERT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Get_VM_Anzahl(0), 2);
  EXPECT_EQ(Get_VM_Tabelle(0)->mode, 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(0, 0), 3);
  // The length index comes before the row in this call: index 2 of row 0 is the third length, 80.
  EXPECT_EQ(Get_VM_Laenge(0, 2, 0), 80);
  EXPECT_EQ(Get_VM_Wert(0, 0, "dk"), 6.5);
  EXPECT_EQ(Get_VM_Wert(0, 1, "d"), 4.2);
  EXPECT_EQ(Get_VM_Wert(0, 0, "n_l"), 3);
  EXPECT_EQ(Get_VM_Wert(0, 0, "D"), 0) << "names are case-sensitive";
  EXPECT_EQ(Get_VM_Lef(0, 0, 0), 0) << "nail rows carry no effective length";
}

TEST_F(VmTabelle, FewerRowsThanAnnouncedLeaveTheRestEmpty) {
  // The nail reader keeps the announced count of 3 although one row follows, and row 2 stays at
  // its zero defaults. A loop up to Get_VM_Anzahl can therefore meet a diameter of 0. Staple files
  // in the same state are refused further down.
  Datei("ec5_nagel.dat", "1\n3\n3.1 6.5 60\n");
  ASSERT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Get_VM_Anzahl(0), 3);
  EXPECT_EQ(Get_VM_Durchmesser(0, 2), 0);
}

// A nail row of d 3.1, dk 6.5 and the lengths 1 to n.
std::string Nagelzeile(int n) {
  // n = 2 gives "3.1 6.5 1 2", so the length at index i is i + 1 and a test can predict it.
  std::string zeile = "3.1 6.5";
  for (int l = 1; l <= n; ++l) zeile += " " + std::to_string(l);
  return zeile + "\n";
}

// A table holds 30 rows of 30 lengths; a file announcing more, or a row
// with more, is refused as a whole.
TEST_F(VmTabelle, FilesBeyondTheCapacityAreRefused) {
  std::string zeilen;
  // The file really contains the 31 rows it announces, each with one length, so the capacity is
  // the only limit it exceeds.
  for (int i = 0; i < 31; ++i) zeilen += Nagelzeile(1);
  struct Fall {
    const char* name;
    std::string inhalt;
  } faelle[] = {
      {"31 rows", "1\n31\n" + zeilen},
      {"31 lengths", "1\n1\n" + Nagelzeile(31)},
      {"negative count", "1\n-1\n"},
  };
  // The cases rewrite one file and call one reader. Were one of them accepted, the table would
  // count as loaded, the later files would not be read, and neither would the full table at the
  // end.
  for (const Fall& f : faelle) {
    Datei("ec5_nagel.dat", f.inhalt);
    EXPECT_EQ(Read_VM_Nagel(), 0) << f.name;
    EXPECT_EQ(Get_VM_Anzahl(0), 0) << f.name << ": nothing is loaded";
    EXPECT_EQ(Get_VM_Durchmesser(0, 0), 0) << f.name;
  }
  std::string voll = "1\n30\n";
  for (int i = 0; i < 30; ++i) voll += Nagelzeile(30);
  Datei("ec5_nagel.dat", voll);
  ASSERT_EQ(Read_VM_Nagel(), 1) << "30 rows of 30 lengths fit";
  // Index 29 of row 29 is the last place in the table and holds 29 + 1 = 30.
  EXPECT_EQ(Get_VM_Laenge(0, 29, 29), 30);
}

// The blank row shows that an empty line is taken as a data row without values and is not skipped.
// The "nan" case shows that a token which number parsers commonly accept still has to be finite.
TEST_F(VmTabelle, MalformedFilesAreRefused) {
  struct Fall {
    const char* name;
    const char* inhalt;
  } faelle[] = {
      {"mode not an integer", "x\n1\n3.1 6.5 60\n"},
      {"count not an integer", "1\nzwei\n3.1 6.5 60\n"},
      {"leading value missing", "1\n1\n3.1\n"},
      {"blank row", "1\n1\n\n"},
      {"length not a number", "1\n1\n3.1 6.5 60 x\n"},
      {"leading value not a number", "1\n1\n3.1 y 60\n"},
      {"not finite", "1\n1\n3.1 6.5 nan\n"},
  };
  for (const Fall& f : faelle) {
    Datei("ec5_nagel.dat", f.inhalt);
    EXPECT_EQ(Read_VM_Nagel(), 0) << f.name;
    EXPECT_EQ(Get_VM_Anzahl(0), 0) << f.name;
  }
}

TEST_F(VmTabelle, StaplesTakeTheirEffectiveLengthsFromTheNextLine) {
  // 26 and 36 belong to 40 and 50 by position; the third value, 99, has no length to go with and
  // is ignored. The comment between the two lines does not break the pair.
  Datei("ec5_klammer.dat", "1\n1\n1.5 11 40 50\n# zweite Zeile\n26 36 99\n");
  ASSERT_EQ(Read_VM_Klammer(), 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(1, 0), 2);
  EXPECT_EQ(Get_VM_Lef(1, 1, 0), 36);
}

// A staple row needs its second line, with at least as many effective lengths as there are
// lengths. Rows that are announced but absent also fail here, whereas the nail reader accepts
// them.
TEST_F(VmTabelle, StapleFilesWithMissingLinesFail) {
  struct Fall {
    const char* name;
    const char* inhalt;
  } faelle[] = {
      {"last row without its second line", "1\n2\n1.5 11 40\n26\n1.8 12 50\n"},
      {"second line too short", "1\n1\n1.5 11 40 50\n26\n"},
      {"file ends before all rows", "1\n3\n1.5 11 40\n26\n"},
  };
  for (const Fall& f : faelle) {
    Datei("ec5_klammer.dat", f.inhalt);
    EXPECT_EQ(Read_VM_Klammer(), 0) << f.name;
  }
}

// The same row 8, 5.4, 14.5, 0.9, 0.9, 200, 300: mode 1 gives two lengths
// with lef = 0.9 l, mode 2 one length with its effective length.
TEST_F(VmTabelle, FullThreadScrewsByMode) {
  Datei("ec5_assy_plus_vg_z.dat", "1\n1\n8 5.4 14.5 0.9 0.9 200 300\n");
  Datei("ec5_assy_plus_vg_s.dat", "2\n1\n8 5.4 14.5 0.9 0.9 200 300\n");
  ASSERT_EQ(Read_VM_Assy_Vg_Z(), 1);
  ASSERT_EQ(Read_VM_Assy_Vg_S(), 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(14, 0), 2);
  EXPECT_EQ(Get_VM_Laenge(14, 0, 0), 200);
  EXPECT_EQ(Get_VM_Laenge(14, 1, 0), 300);
  // 0.9 * 200 is computed in floating point, hence the tolerant comparison; values copied straight
  // from the file are compared exactly.
  EXPECT_DOUBLE_EQ(Get_VM_Lef(14, 0, 0), 180);
  EXPECT_DOUBLE_EQ(Get_VM_Lef(14, 1, 0), 270);
  EXPECT_EQ(Get_VM_Wert(14, 0, "dk"), 14.5);
  EXPECT_EQ(Get_VM_Wert(14, 0, "fak_lef"), 0.9);
  EXPECT_EQ(Get_VM_Laengenanzahl(15, 0), 1);
  EXPECT_EQ(Get_VM_Laenge(15, 0, 0), 200);
  EXPECT_EQ(Get_VM_Lef(15, 0, 0), 300);
}

TEST_F(VmTabelle, OtherModeTakesOnlyTheLeadingValues) {
  // Mode 3 has no layout for the values after fak_lef, so they are not parsed and the word "kein"
  // does not matter. In a nail row a word in the same place refuses the file.
  Datei("ec5_assy_plus_vg_z.dat", "3\n1\n8 5.4 14.5 0.9 0.9 200 kein\n");
  ASSERT_EQ(Read_VM_Assy_Vg_Z(), 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(14, 0), 0);
  EXPECT_EQ(Get_VM_Durchmesser(14, 0), 8);
}

// Deductions: below 100 mm xLE100, from 100 below 200 xLE200, from 200 on
// xGT200.
TEST_F(VmTabelle, FullThreadSpaxDeductsByLength) {
  Datei("ec5_spax_s_vg.dat", "1\n1\n6 4 12 1 8 10 12 90 100 199 200 220\n");
  ASSERT_EQ(Read_VM_Spax_S_Vg(), 1);
  // 90 - 8, 100 - 10, 199 - 10, 200 - 12 and 220 - 12. A length exactly on a limit takes the next
  // deduction, so 200 ends up with less effective length than 199.
  const double lef[] = {82, 90, 189, 188, 208};
  ASSERT_EQ(Get_VM_Laengenanzahl(13, 0), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get_VM_Lef(13, i, 0), lef[i]) << i;
  EXPECT_EQ(Get_VM_Wert(13, 0, "xGT200"), 12);
}

TEST_F(VmTabelle, PairRowsOfPartialThreadScrewsAndSpecialNails) {
  // The leading values are d, d1, ds, dk and k; the pairs 60/35 and 80/50 follow, and the single
  // 99 is dropped.
  Datei("ec5_spax_s_tg.dat", "1\n1\n5 3.2 3.6 10 1 60 35 80 50 99\n");
  Datei("ec5_sondernagel.dat", "1\n1\n4 8 50 30 60 40\n");
  Datei("ec5_simpson_csa.dat", "1\n1\n5 3.4 3.8 10 35 23\n");
  ASSERT_EQ(Read_VM_Spax_S_Tg(), 1);
  ASSERT_EQ(Read_VM_Sondernagel(), 1);
  ASSERT_EQ(Read_VM_Simpson_Csa(), 1);
  EXPECT_EQ(Get_VM_Laengenanzahl(11, 0), 2) << "an odd value at the end is not a pair";
  EXPECT_EQ(Get_VM_Lef(11, 1, 0), 50);
  EXPECT_EQ(Get_VM_Wert(11, 0, "ds"), 3.6);
  // These four kinds share the special nail table, so one read serves them all; index 1 is the
  // pair 60/40.
  for (int kind : {16, 24, 34, 42}) EXPECT_EQ(Get_VM_Lef(kind, 1, 0), 40) << kind;
  const Fastener_Table* csa = Get_VM_Simpson_Csa_Tabelle();
  EXPECT_EQ(csa->rows[0].n_l, 1);
  EXPECT_EQ(csa->rows[0].dk, 10);
  EXPECT_EQ(csa->rows[0].l_ef[0], 23);
}

TEST_F(VmTabelle, ConnectorRowsByTheirColumns) {
  Datei("ec5_schduebel_c1.dat", "1\n1\n50 6 3 1 12 6 2 4 10 12 8000 77\n");
  // This line has the 16 values of the mode-2 layout but stands under mode 1. Values 8 to 10 (20,
  // 22, 2) therefore become db_min, db_max and F, where mode 2 would store d3, d4 and r.
  Datei("ec5_schduebel_B1.dat", "1\n1\n65 15 30 5 5 12 14 20 22 2 10 80 40 12 12 21000\n");
  ASSERT_EQ(Read_VM_Duebel_C1(), 1);
  ASSERT_EQ(Read_VM_Duebel_B1(), 1) << "mode 1 reads the first 10 values of a longer line";
  EXPECT_EQ(Get_Duebel_Wert(26, 0, "h2"), 4);
  EXPECT_EQ(Get_Duebel_Wert(26, 0, "F"), 8000);
  EXPECT_EQ(Get_Duebel_Wert(26, 0, "i1"), 0) << "the integer columns have no accessor";
  EXPECT_EQ(Get_VM_Duebeltabelle(26)->rows[0].i1, 6);
  EXPECT_EQ(Get_VM_Duebeltabelle(26)->rows[0].i2, 2);
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "he"), 15) << "he stands before hc";
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "hc"), 30);
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "db_min"), 20);
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "F"), 2) << "the tenth value";
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "r"), 0) << "a column the layout does not name";
  EXPECT_EQ(Get_VM_Durchmesser(31, 0), 65);
  EXPECT_EQ(Get_Duebel_Wert(0, 0, "dc"), 0);

  // The seventh value, 6.5, falls on the integer column i1.
  Datei("ec5_schduebel_c2.dat", "1\n1\n50 6 3 1 14 3 6.5 2 10 12 8000\n");
  EXPECT_EQ(Read_VM_Duebel_C2(), 0) << "an integer column holding a fraction";
  // Fourteen values where the layout names fifteen, so none is left for F.
  Datei("ec5_schduebel_c11.dat", "1\n1\n50 24 12 3 40 48 30 14 20 2 5 24 12 12\n");
  EXPECT_EQ(Read_VM_Duebel_C11(), 0) << "one value short";
}

TEST_F(VmTabelle, FindRowAndLength) {
  Datei("ec5_nagel.dat", "1\n3\n3.1 6.5 60 70 70.005\n3.1 7 80\n4 9 100\n");
  ASSERT_EQ(Read_VM_Nagel(), 1);
  EXPECT_EQ(Find_VM_Zeile(0, 3.1), 1) << "the last of equal rows";
  EXPECT_EQ(Find_VM_Zeile(0, 4.0005), 2);
  // 0 is also the index of the first row. The result alone does not tell a miss from a hit there,
  // so a caller has to compare the diameter of the row.
  EXPECT_EQ(Find_VM_Zeile(0, 5), 0);
  EXPECT_EQ(Find_VM_Laenge(0, 0, 70), 2) << "the last length within 0.01 mm";
  EXPECT_EQ(Find_VM_Laenge(0, 0, 65), 0);
  // 16 mm is found in the bolt list although this test has not called Init_VM_Stabduebel_Bolzen.
  EXPECT_EQ(Find_VM_Zeile(30, 16), 4);
  EXPECT_EQ(Find_VM_Zeile(26, 50), 0) << "connectors are not searched";
}

TEST_F(VmTabelle, BuiltInListsOfDowelsAndBolts) {
  EXPECT_EQ(Init_VM_Stabduebel_Bolzen(), 1);
  EXPECT_EQ(Get_VM_Anzahl(29), 7);
  EXPECT_EQ(Get_VM_Anzahl(30), 8);
  EXPECT_EQ(Get_VM_Durchmesser(29, 6), 24);
  EXPECT_EQ(Get_VM_Durchmesser(30, 7), 30);
  // Row 7 exists for bolts but lies one past the seven dowels.
  EXPECT_EQ(Get_VM_Durchmesser(29, 7), 0);
  EXPECT_EQ(Get_VM_Laenge(30, 0, 0), 0);
  EXPECT_EQ(Find_VM_Laenge(29, 0, 6), 0);
}

TEST_F(VmTabelle, AccessorsAnswerZeroOutsideTheirTables) {
  Datei("ec5_nagel.dat", "1\n1\n3.1 6.5 60\n");
  ASSERT_EQ(Read_VM_Nagel(), 1);
  // The calls run while the array is built, before the first check. The int results are cast
  // because braces do not accept the narrowing of a non-constant int to double.
  struct Fall {
    const char* name;
    double wert;
  } faelle[] = {
      {"row past the table", Get_VM_Durchmesser(0, 30)},
      {"negative row", Get_VM_Wert(0, -1, "d")},
      {"length past the row", Get_VM_Laenge(0, 30, 0)},
      {"negative length index", Get_VM_Lef(0, -1, 0)},
      {"kind 43", static_cast<double>(Get_VM_Anzahl(43))},
      {"kind 45", Get_VM_Durchmesser(45, 0)},
      {"negative kind", static_cast<double>(Get_VM_Anzahl(-1))},
      {"lengths of a connector", static_cast<double>(Get_VM_Laengenanzahl(25, 0))},
      {"no name", Get_VM_Wert(0, 0, nullptr)},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.wert, 0) << f.name;
}

TEST_F(VmTabelle, DiameterListsForDialogs) {
  Datei("ec5_nagel.dat", "1\n2\n3.1 6.5 60\n12.25 20 100\n");
  ASSERT_EQ(Read_VM_Nagel(), 1);
  // -1 cannot be a row count, so a count that is never written shows up in the next check.
  int anzahl = -1;
  const Holz_Listenzeile* eins = Make_Durchmesser_Liste(0, 5, &anzahl);
  ASSERT_EQ(anzahl, 2);
  EXPECT_STREQ(eins[0].text, "  3.10 mm");
  EXPECT_STREQ(eins[1].text, " 12.25 mm");
  EXPECT_EQ(eins[1].colour, 5);
  const Holz_Listenzeile* zwei = Make_Durchmesser_Liste_2(30, 7, &anzahl);
  EXPECT_EQ(anzahl, 8);
  EXPECT_STREQ(zwei[7].text, " 30.00 mm");
  EXPECT_NE(eins, zwei);
  EXPECT_STREQ(eins[0].text, "  3.10 mm") << "the lists are separate";
  Make_Durchmesser_Liste(43, 9, &anzahl);
  EXPECT_EQ(anzahl, 0);
  EXPECT_STREQ(eins[0].text, "  3.10 mm") << "no rows leave the list as it was";
  EXPECT_EQ(eins[0].colour, 5);
}

// The sample files shipped with the program follow the formats: every
// reader loads its own.
TEST(VmTabellenMuster, EveryShippedSampleIsRead) {
  // Without MORA_SOURCE_DIR the test has to run one directory below the source root.
  const char* root = std::getenv("MORA_SOURCE_DIR");
  const std::string daten = std::string(root ? root : "..") + "/Wendrat/data";
  EnvGuard pfad("VUK_CUROB_PRIVAT_DATAPATH", daten.c_str());
  struct Fall {
    const char* name;
    int (*lies)();
    int kind;  // -1: a table no kind serves
  } faelle[] = {
      {"Nagel", Read_VM_Nagel, 0},
      {"Klammer", Read_VM_Klammer, 1},
      {"Schraube", Read_VM_Schraube, 2},
      {"Assy Z", Read_VM_Assy_Vg_Z, 14},
      {"Assy S", Read_VM_Assy_Vg_S, 15},
      {"Spax S Vg", Read_VM_Spax_S_Vg, 13},
      {"Spax S Tg", Read_VM_Spax_S_Tg, 11},
      {"Spax T Tg", Read_VM_Spax_T_Tg, 12},
      {"Sondernagel", Read_VM_Sondernagel, 16},
      {"Simpson CNA", Read_VM_Simpson_Cna, -1},
      {"Simpson CSA", Read_VM_Simpson_Csa, -1},
      {"A1", Read_VM_Ringduebel_A1, 25},
      {"C1", Read_VM_Duebel_C1, 26},
      {"C5", Read_VM_Duebel_C5, 27},
      {"C10", Read_VM_Duebel_C10, 28},
      {"B1", Read_VM_Duebel_B1, 31},
      {"C2", Read_VM_Duebel_C2, 32},
      {"C11", Read_VM_Duebel_C11, 33},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(f.lies(), 1) << f.name;
    if (f.kind >= 0) {
      // A reader can return 1 and still have no rows, as the first test shows, so the count is
      // checked too.
      EXPECT_GT(Get_VM_Anzahl(f.kind), 0) << f.name;
      EXPECT_GT(Get_VM_Durchmesser(f.kind, 0), 0) << f.name;
    }
  }
  EXPECT_GT(Get_VM_Simpson_Cna_Tabelle()->count, 0);
  EXPECT_EQ(Get_Duebel_Wert(31, 0, "a2"), 40) << "the B1 sample has the mode-2 layout";
}

}  // namespace
