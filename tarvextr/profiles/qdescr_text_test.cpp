/*
 * Checks the descriptor operations against the shipped profile table, with files, property sheets
 * and a scripted cross-section program in scratch directories. The text form is written, read and
 * written again, then damaged piece by piece. The tube and series tests reach the private tables
 * only through the public functions, using clamping and one-past-the-end positions to find their
 * limits. The import tests follow reference counts and list positions through storing, reloading
 * and editing, so they depend on a list that starts empty.
 */
#include "tarvextr/profiles/qdescr_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "itools/compfile.h"
#include "platform/propsheet.h"
#include "platform/testing/test_files.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace qdescr_text_test {

using namespace testing_files;

using DescriptorText = profil_testing::Shipped_Table_Test;

TEST_F(DescriptorText, WriteReadWrite) {
  // This first entry only fills position 1, so the entry under test stands at 2 and the written
  // position cannot be confused with a default of 1.
  New_QImport_Entry();
  QImport_Entry* entry = New_QImport_Entry();
  Querschnitt_Descriptor d{};
  // 0x10007 is 65543, more than 16 bits hold, so a material cut to a short would show up in the
  // first line.
  Set_Descriptor_Import(&d, 0x10007, 100, entry);
  // Non-zero values spread over the words and all three blocks, so exchanged or shifted fields are
  // noticed. The fractions are exact in binary and short in decimal, which lets them survive the
  // way through text unchanged.
  d.series_pos2 = 3, d.reserved_a = -4, d.turned = 1, d.extra[2] = 0.125, d.start[3] = 12.5, d.end[9] = -2.25;
  std::strcpy(d.name, "Q mit Namen");
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_Querschnitt_Descriptor(f, &d), 1); });
  EXPECT_EQ(text.substr(0, text.find('\n')), "999 65543 100");
  EXPECT_EQ(text.substr(text.size() - 2), "2\n") << "the entry's position";
  Stream in(text);
  Querschnitt_Descriptor back{};
  ASSERT_EQ(Read_Querschnitt_Descriptor(in.f, &back), 1);
  // One reference is held by d, the second was added by reading.
  EXPECT_EQ(entry->refcount, 2) << "one more reference";
  EXPECT_EQ(back.import_entry, entry);
  // Writing the copy again compares all stored fields at once.
  EXPECT_EQ(Written([&](FILE* f) { Write_Querschnitt_Descriptor(f, &back); }), text);
  EXPECT_EQ(std::memcmp(back.start, d.start, sizeof d.start), 0);
  EXPECT_EQ(back.turned, 1);
  EXPECT_EQ(Write_Querschnitt_Descriptor(nullptr, &d), 0);
}

TEST_F(DescriptorText, BrokenTextsFail) {
  Querschnitt_Descriptor d{};
  Set_Descriptor_Profil(&d, 5, 100, "HE300B");
  const std::string good = Written([&](FILE* f) { Write_Querschnitt_Descriptor(f, &d); });
  // The byte that opens the quoted name; the cases below use it to find where the numbers end.
  const size_t quote = good.find('\xAE');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut in the words", good.substr(0, 12)},
      {"cut in the doubles", good.substr(0, quote - 30)},
      {"no name", good.substr(0, quote) + "\xAE\xAF\n0\n"},
      {"no position", good.substr(0, good.rfind('0'))},
      {"letters for numbers", "x" + good},
      {"imported, position 5 names no entry", "999" + good.substr(1, good.rfind('0') - 1) + "5\n"},
  };
  for (const Case& c : cases) {
    Stream in(c.text);
    Querschnitt_Descriptor back{};
    EXPECT_EQ(Read_Querschnitt_Descriptor(in.f, &back), 0) << c.name;
  }
  // The unchanged text must load, which shows that the failures above come from the damage and not
  // from the base text.
  Stream in(good);
  Querschnitt_Descriptor back{};
  EXPECT_EQ(Read_Querschnitt_Descriptor(in.f, &back), 1);
  EXPECT_STREQ(back.name, "HE300B");
  EXPECT_EQ(Read_Querschnitt_Descriptor(nullptr, &back), 0);
}

TEST_F(DescriptorText, Tubes) {
  char name[36];
  // Position 28 is the diameter 114.3 and position 13 the thickness 5.0; the table writes the
  // latter without its decimals.
  EXPECT_EQ(Find_Tube_Profil(28, 13, name), 1);
  EXPECT_STREQ(name, "R114.3X5");
  EXPECT_EQ(Find_Tube_Profil(54, 32, name), 1);
  EXPECT_STREQ(name, "R1016X40");
  EXPECT_EQ(Find_Tube_Profil(0, 0, name), 1);
  EXPECT_STREQ(name, "R10.2X1");
  struct Bad {
    int d, t;
  } bad[] = {{55, 13}, {-1, 0}, {28, 4}, {28, 31}};
  for (const Bad& b : bad) {
    EXPECT_EQ(Find_Tube_Profil(b.d, b.t, name), 0) << b.d << " " << b.t;
    EXPECT_STREQ(name, " ??? ");
  }
  // Every tube of the lists is in the shipped table and named back.
  for (int dp = 0; dp < kTubeDiameters; ++dp) {
    int first = -1, t = 0, r = 0;
    // Clamping thickness 0 yields the start of the diameter's range, which the test cannot read
    // directly.
    Clamp_Tube_Positions(&dp, &t, &r);
    first = t;
    for (int tp = first;; ++tp) {
      int dd = dp, tt = tp, rr = 0;
      Clamp_Tube_Positions(&dd, &tt, &rr);
      // The clamp moves the position only once it has passed the end of the range, so this ends
      // the loop after the last valid thickness.
      if (tt != tp) break;
      // An assertion that stops the test, because the parse below needs a real name.
      ASSERT_EQ(Find_Tube_Profil(dp, tp, name), 1) << dp << " " << tp;
      int d2, r2, t2;
      ASSERT_EQ(Parse_Tube_Name(name, &d2, &r2, &t2), 1) << name;
      EXPECT_EQ(d2, dp) << name;
      EXPECT_EQ(t2, tp) << name;
      EXPECT_EQ(r2, tp - first) << name;
    }
  }
  int d = 0, r = 0, t = 0;
  EXPECT_EQ(Parse_Tube_Name("R114.3X5", &d, &r, &t), 1);
  EXPECT_EQ(d, 28);
  // Range position 8 is thickness position 13 less the range's start 5.
  EXPECT_EQ(r, 8);
  EXPECT_EQ(t, 13);
  // 65 is in the thickness list, at position 37, but the range of 114.3 ends at 30. The diameter
  // is still reported.
  EXPECT_EQ(Parse_Tube_Name("R114.3X65", &d, &r, &t), 0) << "65 is not in the range of 114.3";
  EXPECT_EQ(d, 28);
  EXPECT_EQ(t, -1);
  EXPECT_EQ(Parse_Tube_Name("R115X5", &d, &r, &t), 0);
  EXPECT_EQ(d, -1);
  EXPECT_EQ(Parse_Tube_Name("IPE300", &d, &r, &t), 0);
  EXPECT_EQ(Parse_Tube_Name(nullptr, &d, &r, &t), 0);
  // Both are too large: 54 is the last diameter, its range is 12 to 32, and the range position
  // becomes 32 - 12 = 20.
  d = 100, t = 40;
  Clamp_Tube_Positions(&d, &t, &r);
  EXPECT_EQ(d, 54);
  EXPECT_EQ(t, 32);
  EXPECT_EQ(r, 20);
  d = -3, t = 0;
  Clamp_Tube_Positions(&d, &t, &r);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(r, 0);
  // Done last, since the checks before need the table. Without the file the lookup must still
  // leave the placeholder.
  ASSERT_EQ(std::remove(data.File("PROFIL").c_str()), 0);
  EXPECT_EQ(Find_Tube_Profil(28, 13, name), 0);
  EXPECT_STREQ(name, " ??? ");
}

TEST_F(DescriptorText, TubeLists) {
  Init_Prop_Sheets();
  Define_Prop_Sheet(0, 0, 400, 300, 0, 0, "Rohr", 4, 1);
  int index = 0;
  const int diameters = Add_Stringlist_to_PS(10, 10, 0, 100, 8, 5, 55, &index);
  const int thicknesses = Add_Stringlist_to_PS(10, 40, 0, 101, 8, 5, 38, &index);
  Fill_Tube_Diameter_List(0, diameters);
  Fill_Tube_Thickness_List(28, 0, thicknesses);
  // One past the last diameter must add nothing; the count below would show any extra entry.
  Fill_Tube_Thickness_List(55, 0, thicknesses);
  // The lists are counted by appending one more entry, whose call returns the new number of
  // entries; hence the + 1.
  EXPECT_EQ(Fill_Stringlist_of_PS(diameters, 0, "x"), kTubeDiameters + 1);
  EXPECT_EQ(Fill_Stringlist_of_PS(thicknesses, 0, "x"), 30 - 5 + 1 + 1) << "positions 5 to 30";
  Exit_Prop_Sheets();
}

TEST_F(DescriptorText, ChangeOfKind) {
  Querschnitt_Descriptor d{};
  Set_Descriptor_Profil(&d, 5, 100, "HE300B");
  // The name HE300B and position 1 disagree on purpose: the result shows that the position decides
  // and not the present name. The steps that follow build on the descriptor left by the one
  // before.
  d.series = 4, d.series_pos = 1;
  ASSERT_EQ(Change_Descriptor_Kind(0, &d), 1);
  EXPECT_EQ(d.series, 4) << "the HE series suits an I";
  EXPECT_STREQ(d.name, "HE1000B") << "series 4 in byte order: HE1000A, HE1000B, ...";
  EXPECT_GT(d.profile_index, 0);
  EXPECT_EQ(d.parametric, 0);
  // Series 8 has 201 names, so 500 is limited to position 200. Series 4 does not suit kind 1 and
  // is replaced by 8.
  d.series_pos = 500;
  Change_Descriptor_Kind(1, &d);
  EXPECT_EQ(d.series, 8);
  EXPECT_STREQ(d.name, "MSH90X90X8.0") << "beyond the end: the last";
  d.series_pos = -2;
  Change_Descriptor_Kind(3, &d);
  EXPECT_EQ(d.series, 10);
  EXPECT_STREQ(d.name, "T100") << "negative: the first";
  // The two tube positions are needed only from here on; the series number plays no part for kind
  // 6.
  d.series_pos = 28, d.series_pos2 = 13;
  Change_Descriptor_Kind(6, &d);
  EXPECT_STREQ(d.name, "R114.3X5");
  EXPECT_GT(d.profile_index, 0);
  // The table side is in centimetres: 114.3 mm becomes 11.43.
  EXPECT_FLOAT_EQ(d.start[0], 11.43f);
  // To a welded shape: parametric with the present dimensions.
  Change_Descriptor_Kind(7, &d);
  EXPECT_EQ(d.parametric, 1);
  EXPECT_EQ(d.kind, 7);
  // The same dimension now stands in another slot, because kind 7 stores its values in a different
  // order.
  EXPECT_FLOAT_EQ(d.start[3], 11.43f) << "h of the tube";
  Change_Descriptor_Kind(999, &d);
  EXPECT_EQ(d.kind, 999);
  EXPECT_EQ(d.parametric, 1) << "only the kind changes";
  // A profile of the database keeps its name.
  Set_Descriptor_Profil(&d, 5, 100, "HEB300");
  // With this position, kinds 6 and 10 change the series alone. The position itself stays, so the
  // second change below takes the same way.
  d.series_pos = kSeriesPosDatabase;
  Change_Descriptor_Kind(10, &d);
  EXPECT_EQ(d.series, 4097);
  EXPECT_STREQ(d.name, "HEB300");
  Change_Descriptor_Kind(6, &d);
  EXPECT_EQ(d.series, 4096);
  EXPECT_EQ(Change_Descriptor_Kind(0, nullptr), 0);
}

TEST_F(DescriptorText, TheLongSeriesHoldTheShippedNames) {
  // Each profile of series 4, 5 and 8 is in the table, in the table's order.
  struct Case {
    int series, kind;
    const char* first;
    int count;
  } cases[] = {{4, 0, "HE1000A", 72}, {5, 0, "IPE100", 18}, {8, 1, "MSH100X100X10.0", 201}};
  // Runs one position beyond the count on purpose: the last name must repeat there, which proves
  // that the series is no longer than stated.
  for (const Case& c : cases) {
    int previous = 0;
    for (int pos = 0; pos <= c.count; ++pos) {
      Querschnitt_Descriptor d{};
      // A fresh table profile for each position, so no step depends on the one before. The name
      // HE300B is replaced by the one at the position.
      Set_Descriptor_Profil(&d, 5, 100, "HE300B");
      d.series = c.series, d.series_pos = pos;
      Change_Descriptor_Kind(c.kind, &d);
      if (pos == 0) {
        EXPECT_STREQ(d.name, c.first) << c.series;
      }
      if (pos == c.count) {
        EXPECT_EQ(d.profile_index, previous) << "one past the end repeats the last";
        break;
      }
      // Starting from 0, a growing index shows two things at once: the name was found in the
      // table, and the series follows the table's order.
      EXPECT_GT(d.profile_index, previous) << d.name;
      previous = d.profile_index;
    }
  }
}

TEST_F(DescriptorText, FlatBarSides) {
  Querschnitt_Abmessungen a, b;
  Default_Querschnitt_Abmessungen(&a);
  Default_Querschnitt_Abmessungen(&b);
  // values[0] and values[2] arrive as the first two dimensions of a kind 10 section, the ones the
  // function reads.
  a.values[0] = 20, a.values[2] = 1;  // h, s
  b.values[0] = 30, b.values[2] = 2;
  Querschnitt_Descriptor d{};
  Set_Descriptor_Parametric(&d, 5, 100, 10, 1, &a, &b);
  double first = -1, second = -1;
  // Halfway between the ends: (20 + 30) / 2 = 25 and (1 + 2) / 2 = 1.5.
  EXPECT_EQ(Get_Flat_Bar_Sides(&d, 0.5, &first, &second), 1);
  EXPECT_EQ(first, 25.0);
  EXPECT_EQ(second, 1.5);
  // Without the taper the same x must have no effect, so the start value 20 comes back.
  d.tapered = 0;
  EXPECT_EQ(Get_Flat_Bar_Sides(&d, 0.5, &first, &second), 1);
  EXPECT_EQ(first, 20.0);
  Set_Descriptor_Profil(&d, 5, 100, "IPE300");
  EXPECT_EQ(Get_Flat_Bar_Sides(&d, 0, &first, &second), 0);
  // The outputs held 20 and 1 before, so this shows that failure writes zeros and does not leave
  // old values.
  EXPECT_EQ(first + second, 0.0);
  Set_Descriptor_Profil(&d, 5, 100, "F20/10");
  EXPECT_EQ(Get_Flat_Bar_Sides(&d, 0, &first, &second), 0) << "not in the shipped table";
}

// A component in a scratch directory; the list of imported sections starts
// and ends empty.
struct Imports {
  ScratchDir dir;
  Imports() {
    Free_All_QImport_Entries();
    Set_Component_Id(dir.File("P1").c_str());
  }
  ~Imports() { Free_All_QImport_Entries(); }
  std::string Exchange() const { return Read_All(dir.File("P1LIRO.EIN")); }
};

// Adds an entry with the wanted number of references, without going through a descriptor. The name
// is padded with blanks to 24 characters, as in the scripted answer further down, so comparisons
// have to include the blanks.
QImport_Entry* Section(int kind, const char* name, int references) {
  QImport_Entry* e = Add_QImport_Refcount(New_QImport_Entry(), references);
  e->kind = kind;
  std::snprintf(e->name, sizeof e->name, "%-24s", name);
  const std::string text = std::string("\nOBJECT\n") + std::to_string(kind) + " 0 1\n«" + e->name + "»\n";
  // The length counts the closing NUL, and the copy below includes it. The entry gets its own
  // allocated text, since the local string ends with this function.
  e->text_length = static_cast<int>(text.size()) + 1;
  e->text = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(e->text, text.c_str(), text.size() + 1);
  return e;
}

TEST_F(DescriptorText, StoreDropsUnusedSectionsReloadReadsTheStoreBack) {
  Imports c;
  // The unused section comes first, so dropping it moves the other from position 2 to 1; the
  // exchange file must already show the new position.
  Section(2, "frei", 0);
  Section(2, "Stuetze", 1);
  EXPECT_EQ(Store_QImport_Sections(), 1);
  ASSERT_EQ(Count_QImport_Entries(), 1);
  std::string exchange = c.Exchange();
  EXPECT_EQ(exchange.find("frei"), std::string::npos);
  EXPECT_NE(exchange.find("\n#Q000001\n"), std::string::npos);
  EXPECT_NE(exchange.find("Stuetze"), std::string::npos);

  // With the list emptied and the exchange file deleted, the reload can only draw on the store.
  // Getting an identical file back shows that nothing was lost on the way.
  Free_All_QImport_Entries();
  std::filesystem::remove(c.dir.File("P1LIRO.EIN"));
  EXPECT_EQ(Reload_QImport_Sections(), 1);
  ASSERT_EQ(Count_QImport_Entries(), 1);
  EXPECT_STREQ(Get_QImport_Name(Get_QImport_Entry(1)), "Stuetze                 ");
  EXPECT_EQ(c.Exchange(), exchange) << "the exchange file written again from the store";
}

// EXEC with a stand-in cross-section program that answers with a canned
// section.
struct Importing : Imports {
  // The base class is constructed first, so its directory exists when these two variables are set
  // to paths inside it.
  EnvGuard exec{"EXEC", dir.path().c_str()};
  EnvGuard dirs{"VUK_SPAWN_DIRS", dir.File("KX-LIRO").c_str()};
  Importing() {
    std::filesystem::create_directory(dir.File("KX-LIRO"));
    Write_All(dir.File("canned"), "\nOBJECT\n2 0 1\n«Rohr                    »\nPOLYS 0\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n");
    Answer(true);
  }
  // The program writes the canned section into the exchange file, or nothing.
  void Answer(bool canned) {
    // The second argument of the program is the file it has to answer in. ":" does nothing in the
    // shell, which plays a program left without a result. The check stands in a void function
    // because a fatal assertion cannot be used in a constructor.
    ASSERT_TRUE(Write_Companion_Script(dir.File("KX-LIRO/L.EXE"),
                                       canned ? "cp \"" + dir.File("canned") + "\" \"$2\"" : ":"));
  }
};

TEST_F(DescriptorText, EditingAnImportKeepsOneReferencePerDescriptor) {
  Importing c;
  Querschnitt_Descriptor profile{};
  Set_Descriptor_Profil(&profile, 5, 100, "IPE300");
  EXPECT_EQ(Edit_Descriptor_Import(&profile), 0);
  EXPECT_EQ(Edit_Descriptor_Import(nullptr), 0);

  // Without a section yet: the answer becomes the descriptor's.
  Querschnitt_Descriptor first{};
  Set_Descriptor_Import(&first, 5, 100, nullptr);
  EXPECT_EQ(Edit_Descriptor_Import(&first), 1);
  ASSERT_NE(first.import_entry, nullptr);
  EXPECT_STREQ(first.import_entry->name, "Rohr                    ");
  // The new entry arrives without references, and the descriptor adds exactly one.
  EXPECT_EQ(first.import_entry->refcount, 1);
  EXPECT_NE(c.Exchange().find("Rohr"), std::string::npos);

  // A section edited into an equal one is merged: both descriptors hold the
  // one that stays, the other is dropped.
  Querschnitt_Descriptor second{};
  // Created with 0 references, so the descriptor's own is the only one. When the edit moves it
  // away, the entry is unused and the purge removes it, which brings the count from 2 back to 1.
  Set_Descriptor_Import(&second, 5, 100, Section(1, "alt", 0));
  EXPECT_EQ(Count_QImport_Entries(), 2);
  EXPECT_EQ(Edit_Descriptor_Import(&second), 1);
  EXPECT_EQ(second.import_entry, first.import_entry);
  EXPECT_EQ(first.import_entry->refcount, 2);
  EXPECT_EQ(Count_QImport_Entries(), 1);

  // Nothing comes back: the section stays as it was.
  c.Answer(false);
  // Still returns 1, and the purge runs as well; the section survives because two descriptors
  // refer to it.
  EXPECT_EQ(Edit_Descriptor_Import(&second), 1);
  EXPECT_EQ(second.import_entry, first.import_entry);
  EXPECT_EQ(first.import_entry->refcount, 2);
}

}  // namespace
