/*
 * Checks the section descriptor from setting it to converting it. The tests fill a descriptor by
 * profile name, by dialog records or by an import entry, then compare its slots, the converted
 * header, values and name, and the reference count of the entry. Distinct numbers in every field
 * and marker values in the outputs show which slot a value reached and which were left alone.
 * Descriptors start zeroed, because the set functions release the import entry they find there.
 */
#include "tarvextr/profiles/qdescr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing/test_files.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/testing/profil_testing.h"

namespace qdescr_test {

using namespace testing_files;

class Descriptor : public profil_testing::Shipped_Table_Test {
 protected:
  // The six fields after t keep their defaults, so a changed b does not change b_o, which stays
  // 10.
  static Querschnitt_Abmessungen Record(double h, double b, double s, double t) {
    Querschnitt_Abmessungen g;
    Default_Querschnitt_Abmessungen(&g);
    g.values[0] = h, g.values[1] = b, g.values[2] = s, g.values[3] = t;
    return g;
  }
};

TEST_F(Descriptor, DefaultsAndTableProfiles) {
  Querschnitt_Descriptor d{};
  ASSERT_EQ(Set_Descriptor_Profil(&d, 5, 100, nullptr), 1);
  EXPECT_STREQ(d.name, "IPE300");
  EXPECT_EQ(d.profile_index, 311) << "no name: the defaults stand unlooked up";
  // Without a name no lookup runs, so the dimensions are still the zeros of the reset.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.start[i] + d.end[i], 0.0) << i;
  EXPECT_EQ(d.caller_code, 100);
  EXPECT_EQ(d.series, 5);
  EXPECT_EQ(d.series_pos, 32);
  EXPECT_EQ(d.reserved_c, 7319);
  EXPECT_EQ(d.extra[0], 180.0);
  EXPECT_EQ(d.extra[1], 1.0);

  // The material is a code word that must be carried through unchanged, including its upper bits.
  ASSERT_EQ(Set_Descriptor_Profil(&d, 0x10007, 100, "HE300B"), 1);
  EXPECT_GT(d.profile_index, 0);
  EXPECT_EQ(d.material, 0x10007);
  // d0 h, d1 b, d5 t, d6 s (cm), end = start.
  EXPECT_FLOAT_EQ(d.start[0], 30.0f);
  // The table holds single-precision values, so those widened to double are compared as floats.
  EXPECT_FLOAT_EQ(d.start[1], 30.0f);
  EXPECT_FLOAT_EQ(d.start[5], 1.9f);
  EXPECT_FLOAT_EQ(d.start[6], 1.1f);
  EXPECT_EQ(std::memcmp(d.start, d.end, sizeof d.start), 0);
  Querschnitt_Hauptwerte v;
  EXPECT_EQ(Get_Descriptor_Hauptwerte(&d, &v), 1);
  EXPECT_NEAR(v.A, 149.08, 0.01);

  // A name the table does not know keeps the default size but is no section.
  ASSERT_EQ(Set_Descriptor_Profil(&d, 5, 100, "HE300X"), 1);
  EXPECT_LE(d.profile_index, 0);
  EXPECT_EQ(d.start[0], 20.0);
  EXPECT_EQ(d.start[1], 10.0);
  EXPECT_EQ(Get_Descriptor_Hauptwerte(&d, &v), 0);
  // The earlier call filled v for HE300B; the zero sum shows that a failing call clears it.
  EXPECT_EQ(v.h + v.b + v.A, 0.0);
  EXPECT_EQ(Set_Descriptor_Profil(nullptr, 5, 100, "HE300B"), 0);
  EXPECT_EQ(Init_Querschnitt_Descriptor(nullptr), 0);
}

TEST_F(Descriptor, ZAndFlatBarNamesUseTheirOwnValues) {
  // Z100 with F1 = 9.8 and F2 = 0.6 gets d1 = 5.2; a flat bar F20/10 takes
  // its sides from F1 and F2. The table here holds only these two.
  std::string table;
  auto add = [&](const char* name, float f0, float f1, float f2, float f3) {
    // A record is the blank-padded name followed directly by the float values; bytes beyond the
    // four written here stay zero.
    std::string record(kProfilRecordSize, '\0');
    std::string n = name;
    n.resize(kProfilNameSize, ' ');
    record.replace(0, kProfilNameSize, n);
    const float f[4] = {f0, f1, f2, f3};
    std::memcpy(&record[kProfilNameSize], f, sizeof f);  // little-endian machine
    table += record;
  };
  add("F20/10", 20, 1, 20, 0);
  add("Z100", 10, 9.8f, 0.6f, 0.7f);
  ASSERT_TRUE(Write_All(data.File("PROFIL"), table));
  Querschnitt_Descriptor d{};
  Set_Descriptor_Profil(&d, 5, 100, "Z100");
  // (9.8 + 0.6) / 2 = 5.2, while F2 = 0.6 also remains the thickness in slot 6.
  EXPECT_FLOAT_EQ(d.start[1], 5.2f);
  EXPECT_FLOAT_EQ(d.start[6], 0.6f);
  Set_Descriptor_Profil(&d, 5, 100, "F20/10");
  EXPECT_EQ(d.start[0], 20.0);
  EXPECT_EQ(d.start[1], 20.0) << "F2";
  EXPECT_EQ(d.start[6], 1.0) << "F1";
  d.turned = 1;
  // Setting the flag alone changes no dimension; the refresh reads the table again and applies it.
  Refresh_Querschnitt_Descriptor(&d);
  EXPECT_EQ(d.start[0], 1.0) << "turned: F1";
  EXPECT_EQ(d.start[6], 20.0) << "turned: F0";
  Querschnitt_Abmessungen s, e;
  Get_Descriptor_Abmessungen(&d, &s, &e);
  EXPECT_EQ(s.values[0], 1.0);
  EXPECT_EQ(s.values[6], 2 * 20.0) << "c_o = 2 s";
  EXPECT_EQ(std::memcmp(&s, &e, sizeof s), 0);
}

TEST_F(Descriptor, ParametricShapesAndTheirConversion) {
  // Tapered I from h 20 to 40: converted at x = 0.5 it is 30 high.
  Querschnitt_Abmessungen a = Record(20, 10, 1, 1.5), b = Record(40, 10, 1, 1.5);
  Querschnitt_Descriptor d{};
  // Any nonzero tapered argument is stored as 1, which the 7 here shows.
  ASSERT_EQ(Set_Descriptor_Parametric(&d, 5, 100, 0, 7, &a, &b), 1);
  EXPECT_EQ(d.tapered, 1);
  EXPECT_STREQ(d.name, "IPE300");
  EXPECT_EQ(d.profile_index, 311);
  Querschnitt_Kopf k{};
  Querschnitt_Werte w{};
  Querschnitt_Name n{};
  // A marker text: a parametric conversion must leave the name record as the caller had it.
  std::strcpy(n.text, "unberührt");
  ASSERT_EQ(Convert_Descriptor_To_Section(&d, 0.5, &k, &w, &n), 1);
  EXPECT_EQ(w.dim[0], 30.0f);
  EXPECT_EQ(w.dim[1], 10.0f);
  EXPECT_EQ(w.dim[2], 1.0f) << "s";
  EXPECT_EQ(w.dim[3], 1.5f) << "t";
  EXPECT_EQ(k.shape_code, 1);
  EXPECT_EQ(k.profile_index, 0);
  EXPECT_STREQ(n.text, "unberührt") << "the name is not touched";
  EXPECT_EQ(d.start[0], 20.0) << "the descriptor is unchanged";
  EXPECT_EQ(d.end[0], 40.0);
  ASSERT_EQ(Convert_Descriptor_To_Section(&d, 1.5, &k, &w, &n), 1);
  // 20 + 1.5 x 20 = 50, beyond the end value of 40.
  EXPECT_EQ(w.dim[0], 50.0f) << "x is not clamped";

  // Round tube: tapered or not, end = start.
  ASSERT_EQ(Set_Descriptor_Parametric(&d, 5, 100, 6, 1, &a, &b), 1);
  EXPECT_EQ(std::memcmp(d.start, d.end, sizeof d.start), 0);

  // Each kind's dimension slots, from distinct dialog values.
  Querschnitt_Abmessungen g;
  // Every field has its own number, so a slot filled from the wrong field shows up in the
  // comparison.
  for (int i = 0; i < 10; ++i) g.values[i] = 1 + i;  // h1 b2 s3 t4 bo5 bu6 co7 cu8 to9 tu10
  // A -1 marks a slot the conversion must not write. For kind 12 the expected 1, 9, 10, 3, 5, 6
  // are h, t_o, t_u, s, b_o and b_u; for kind 7 slot 6 is 2 x s = 6.
  struct Case {
    int kind, shape;
    float dim[8];
  } cases[] = {
      {0, 1, {1, 2, 3, 4, -1, -1, -1, -1}},   {5, 6, {1, 2, 3, 4, -1, -1, -1, -1}},
      {6, 7, {1, -1, 4, -1, -1, -1, -1, -1}}, {7, 8, {2, 4, 7, 0, 2, 4, 6, 1}},
      {8, 9, {6, 10, 7, 8, 5, 9, 6, 1}},      {9, 10, {5, 10, 7, 8, 5, 9, 6, 1}},
      {10, 11, {1, 3, -1, -1, -1, -1, -1, -1}}, {11, 12, {3, 0, -1, -1, -1, -1, -1, -1}},
      {12, 13, {1, 9, 10, 3, 5, 6, -1, -1}},
  };
  for (const Case& c : cases) {
    Set_Descriptor_Parametric(&d, 5, 100, c.kind, 0, &g, &g);
    // The marker is renewed for each kind, otherwise values of the case before would hide an
    // unwritten slot.
    for (float& v : w.dim) v = -1;
    ASSERT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 1) << c.kind;
    EXPECT_EQ(k.shape_code, c.shape) << c.kind;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.dim[i], c.dim[i]) << "kind " << c.kind << " slot " << i;
    // The dialog record comes back for the values the kind carries.
    Querschnitt_Abmessungen back, back_end;
    Get_Descriptor_Abmessungen(&d, &back, &back_end);
    // A plain assignment is enough here because a parametric descriptor holds no import reference.
    // Writing the returned record back must leave every slot bit for bit as it was.
    Querschnitt_Descriptor again = d;
    Put_Descriptor_Abmessungen(&again, &back, &back_end);
    EXPECT_EQ(std::memcmp(again.start, d.start, sizeof d.start), 0) << c.kind;
  }
  // The kind is set past the end of the shape table. The conversion must fail and leave -1 as the
  // shape code, although the one before it succeeded.
  d.kind = 13;
  EXPECT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 0);
  EXPECT_EQ(k.shape_code, -1);
  EXPECT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, nullptr, &n), 0);
}

TEST_F(Descriptor, DialogRecordsOfEachKind) {
  Querschnitt_Descriptor d{};
  d.parametric = 1;
  // The slots are filled directly, without the set functions, so this test covers only the way
  // from slots to dialog record.
  for (int i = 0; i < 10; ++i) d.start[i] = d.end[i] = 1 + i;  // d0 = 1 ... d9 = 10
  // Fields a kind lacks are derived from those it has: kind 0 with b = 2 gives b_u = 0.8 and c_o =
  // c_u = 0.4, kind 7 gives b_u = 2 x d4 = 10, kind 9 gives 2 x d6 = 14.
  struct Case {
    int kind;
    double g[10];
  } cases[] = {
      {0, {1, 2, 7, 6, 2, 0.8, 0.4, 0.4, 6, 6}},   {7, {4, 3, 2, 1, 3, 10, 5, 5, 1, 1}},
      {8, {1, 2, 4, 5, 2, 3, 7, 8, 5, 6}},         {9, {1, 2, 3, 4, 2, 14, 6, 7, 4, 5}},
      {10, {1, 1, 2, 2, 1, 0.4, 0.2, 0.2, 2, 2}},  {11, {10, 10, 1, 1, 10, 4, 2, 2, 1, 1}},
      {12, {1, 2, 7, 6, 2, 3, 0.4, 0.4, 6, 5}},
  };
  for (const Case& c : cases) {
    d.kind = c.kind;
    Querschnitt_Abmessungen s;
    Get_Descriptor_Abmessungen(&d, &s, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(s.values[i], c.g[i]) << "kind " << c.kind << " field " << i;
  }
}

TEST_F(Descriptor, TurnedAndImportedNames) {
  Querschnitt_Descriptor d{};
  Set_Descriptor_Profil(&d, 5, 100, "IPE200");
  d.turned = 1;
  Querschnitt_Kopf k{};
  Querschnitt_Werte w{};
  Querschnitt_Name n{};
  w.dim[0] = 7;
  ASSERT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 1);
  // 4 prefix characters, 6 of the name and 29 blanks make 39, which leaves the last of the 40
  // bytes for the terminator.
  EXPECT_EQ(std::string(n.text), "-   " + std::string("IPE200") + std::string(29, ' '));
  EXPECT_EQ(k.shape_code, 0);
  EXPECT_EQ(k.profile_index, d.profile_index);
  EXPECT_EQ(w.dim[0], 7.0f) << "values not touched";

  // Seven entries are made so that the one used has a position that can be recognised in the
  // converted name; positions count from 1.
  for (int i = 0; i < 7; ++i) New_QImport_Entry();
  QImport_Entry* seventh = Get_QImport_Entry(7);
  ASSERT_EQ(Set_Descriptor_Import(&d, 5, 100, seventh), 1);
  EXPECT_EQ(seventh->refcount, 1);
  ASSERT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 1);
  EXPECT_STREQ(n.text, "    #Q000007");
  EXPECT_EQ(k.shape_code, 99);
  EXPECT_EQ(w.dim[0], 7.0f);
  Update_Descriptor_From_Profil(&d);
  EXPECT_EQ(d.start[0], 20.0) << "an imported section gets the default size";

  // References follow copies and sets.
  Querschnitt_Descriptor copy{};
  ASSERT_EQ(Copy_Querschnitt_Descriptor(&copy, &d), 1);
  EXPECT_EQ(seventh->refcount, 2);
  // This overwrites a copy that already holds a reference, so the count reaches 3 with two
  // descriptors. Releasing the copy twice below balances it.
  ASSERT_EQ(Copy_Descriptor_At(&copy, &d, 0.3), 1);
  EXPECT_EQ(seventh->refcount, 3) << "the copy's old reference is the caller's to drop";
  Release_Querschnitt_Descriptor(&copy);
  // Setting a table profile drops the import reference of d: 3 becomes 2 by the release above and
  // 1 here.
  Set_Descriptor_Profil(&d, 5, 100, "IPE200");
  EXPECT_EQ(seventh->refcount, 1);
  Release_Querschnitt_Descriptor(&copy);
  EXPECT_EQ(seventh->refcount, 0);
  // An entry no longer in the list names no section.
  Set_Descriptor_Import(&d, 5, 100, seventh);
  // Removing the first entry moves the seventh to position 6. The descriptor keeps the entry
  // itself and not its number, so it still finds it.
  Free_QImport_Entry(Get_QImport_Entry(1));
  ASSERT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 1);
  EXPECT_STREQ(n.text, "    #Q000006") << "positions move up";
  Free_QImport_Entry(seventh);
  // The entry has been freed, so the pointer is cleared before d is used again. Without an entry
  // there is no position and the conversion returns 0.
  d.import_entry = nullptr;
  EXPECT_EQ(Convert_Descriptor_To_Section(&d, 0, &k, &w, &n), 0);
}

TEST_F(Descriptor, TaperedCopiesAndParts) {
  Querschnitt_Abmessungen a = Record(20, 10, 1, 1), b = Record(40, 30, 1, 1);
  Querschnitt_Descriptor d{}, c{};
  Set_Descriptor_Parametric(&d, 5, 100, 0, 1, &a, &b);
  ASSERT_EQ(Copy_Descriptor_At(&c, &d, 0.25), 1);
  // 0.75 x 20 + 0.25 x 40 = 25, at both ends of the copy.
  EXPECT_EQ(c.start[0], 25.0);
  EXPECT_EQ(c.end[0], 25.0);
  EXPECT_EQ(c.tapered, 1);
  // Each part gives the heights at its own ends: 0.25 to 0.75 of a member from 20 to 40 runs from
  // 25 to 35. An end at 0 or 1 keeps its value.
  struct Case {
    double x0, x1, h0, h1;
  } cases[] = {{0, 1, 20, 40}, {0, 0.5, 20, 30}, {0.5, 1, 30, 40}, {0.25, 0.75, 25, 35}};
  for (const Case& t : cases) {
    // Every case starts from a fresh copy, as the restriction changes the descriptor in place.
    Querschnitt_Descriptor part = d;
    ASSERT_EQ(Restrict_Descriptor_Taper(&part, t.x0, t.x1), 1);
    EXPECT_DOUBLE_EQ(part.start[0], t.h0) << t.x0 << ".." << t.x1;
    EXPECT_DOUBLE_EQ(part.end[0], t.h1) << t.x0 << ".." << t.x1;
  }
  // The second record is given but ignored without the taper flag. The restriction below then
  // reports success and changes nothing.
  Set_Descriptor_Parametric(&d, 5, 100, 0, 0, &a, &b);
  EXPECT_EQ(d.end[0], 20.0) << "untapered: end = start";
  ASSERT_EQ(Restrict_Descriptor_Taper(&d, 0.5, 0.7), 1);
  EXPECT_EQ(d.start[0], 20.0);
  EXPECT_EQ(Restrict_Descriptor_Taper(nullptr, 0, 1), 0);
  EXPECT_EQ(Copy_Descriptor_At(nullptr, &d, 0), 0);
}

// The kinds are those of the descriptor and not the shape codes: a rectangular hollow section is
// kind 1 and a T is kind 3, while their shape codes are 4 and 2. Q22 has no kind and gives -1, as
// does a null name.
TEST_F(Descriptor, KindOfAProfileName) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"HE300B", 0}, {"MSH100X100X10.0", 1}, {"R114.3X5", 6}, {"Q22", -1}, {"U100", 2},
               {"T100", 3},   {"L50X5", 4},           {"Z100", 5},     {"F20/10", 10}};
  for (const Case& c : cases) EXPECT_EQ(Get_Profil_Descriptor_Type(c.name), c.kind) << c.name;
  EXPECT_EQ(Get_Profil_Descriptor_Type(nullptr), -1);
}

TEST_F(Descriptor, PileSettingsOfTheBuilder) {
  Set_Profil_Mode_Pfahl();
  EXPECT_EQ(Get_Profil_Mode(), 0x1E01E);
  EXPECT_EQ(dwqb_builder_options, 0x1E01E);
  ScratchDir exec;
  EnvGuard exec_dir("EXEC", exec.path().c_str());
  // The check below is made with a manager present in EXEC, after the pile settings have switched
  // the database on.
  profil_testing::Write_Manager(exec.File("Tilvorn"));
  EXPECT_EQ(Profile_Database_In_Use(), 1) << "the database switch is on";
}

}  // namespace
