/*
 * Checks that a soil profile survives being stored and read back, and that the record functions
 * keep to their rules on copying and ownership. A profile is written to a byte string and read
 * again, or the bytes are composed by hand where older versions, bad counts or overlong names are
 * needed. In both directions the data version line comes first, then the block. The Profile
 * wrapper supplies an initialised profile with one default layer and frees it, so most checks
 * start from known values that a read must replace or leave alone.
 */
#include "geotech/boden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace boden_test {

using testing_files::Stream;

// Compared as a whole with the first line of a message box, so it has to match the program's text
// exactly.
const char* const kNewerData = "Alte Programmversion -> kann Daten nicht lesen!";
const char kMark = '\x8C';  // a blank inside a stored text

// A profile owned by the test.
struct Profile {
  BodenProfil p;
  Profile() { Init_BodenProfil(&p); }
  ~Profile() { Free_BodenProfil_Schichten(&p); }
  // BodenProfil holds a plain owning pointer; a copied wrapper would free the same layer array
  // twice.
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
};

// The ASSERTs need a function returning void, hence the lambda. A failed one leaves only the
// lambda, and the caller still goes on with the returned string.
std::string Written_Profile(const BodenProfil& p) {
  return testing_files::Written([&](FILE* f) {
    ASSERT_EQ(Begin_Write_Data(f, 17.0), 0);
    ASSERT_EQ(Write_BodenProfil(1, &p), 0);
  });
}

// Reads one profile from bytes that start with a data version line.
int Read_Profile(const std::string& bytes, BodenProfil* p) {
  // A refused data version line gives -1, apart from the 0 and 1 of Read_BodenProfil, so a test
  // that expects 1 cannot pass because of a bad first line.
  Stream s(bytes);
  if (Begin_Read_Data(s.f, 17.0) != 0) return -1;
  return Read_BodenProfil(1, p);
}

int Newer_Data_Boxes() {
  int n = 0;
  // Other boxes may have been shown as well; they do not disturb the count.
  for (const auto& box : Shown_Message_Boxes())
    if (!box.lines.empty() && box.lines[0] == kNewerData) ++n;
  return n;
}

// Every stored field of two layers, compared exactly.
void Expect_Same_Stored_Fields(const BodenSchicht& a, const BodenSchicht& b, int row) {
  SCOPED_TRACE(row);
  EXPECT_EQ(a.Bodentyp, b.Bodentyp);
  EXPECT_STREQ(a.Bezeichnung, b.Bezeichnung);
  EXPECT_STREQ(a.Kurzbezeichnung, b.Kurzbezeichnung);
  // The two lists are paired by position, so a new stored field goes into both at the same place.
  // The index in a failure message counts from 0: "double field 8" is Qbk[0]. Id and the two
  // display levels are left out because they are not stored.
  const double da[] = {a.Schichtdicke, a.Wichte, a.Wichte_Auftrieb, a.Reibungswinkel, a.Kohaesion, a.Cu, a.Qc, a.Qu,
                       a.Qbk[0], a.Qbk[1], a.Qbk[2], a.Qsk_Bruch, a.Qsk_Grenz, a.Es_Oben, a.Es_Unten, a.Kappa,
                       a.Em_Oben, a.Em_Unten, a.Ks_Oben, a.Ks_Unten, a.Delta_A, a.F_A, a.Delta_P, a.F_P, a.Kagh,
                       a.Kach, a.Kpgh, a.Kpch};
  const double db[] = {b.Schichtdicke, b.Wichte, b.Wichte_Auftrieb, b.Reibungswinkel, b.Kohaesion, b.Cu, b.Qc, b.Qu,
                       b.Qbk[0], b.Qbk[1], b.Qbk[2], b.Qsk_Bruch, b.Qsk_Grenz, b.Es_Oben, b.Es_Unten, b.Kappa,
                       b.Em_Oben, b.Em_Unten, b.Ks_Oben, b.Ks_Unten, b.Delta_A, b.F_A, b.Delta_P, b.F_P, b.Kagh,
                       b.Kach, b.Kpgh, b.Kpch};
  // The bound comes from the first list alone; a shorter second list would be read past its end.
  for (size_t i = 0; i < std::size(da); ++i) EXPECT_EQ(da[i], db[i]) << "double field " << i;
  const int ia[] = {a.Merker_116, a.Delta_A_Eingabe, a.Delta_P_Eingabe, a.Kagh_Eingabe, a.Kach_Eingabe,
                    a.Kpgh_Eingabe, a.Kpch_Eingabe};
  const int ib[] = {b.Merker_116, b.Delta_A_Eingabe, b.Delta_P_Eingabe, b.Kagh_Eingabe, b.Kach_Eingabe,
                    b.Kpgh_Eingabe, b.Kpch_Eingabe};
  for (size_t i = 0; i < std::size(ia); ++i) EXPECT_EQ(ia[i], ib[i]) << "int field " << i;
}

// Three layers with values that " %e " keeps exactly.
void Fill_Three_Layers(BodenProfil* p) {
  // New_BodenSchichten overwrites the pointer without freeing it, so the old array has to go
  // first. It does not know the profile either, which is why Anzahl is set by hand.
  Free_BodenProfil_Schichten(p);
  New_BodenSchichten(3, &p->Schichten);
  p->Anzahl = 3;
  p->z0 = 1.5;
  const char* names[] = {"Sand mit Kies", "Ton, steif", "Fels verwittert"};
  // The empty short name checks that an empty text keeps its place among fields separated by
  // blanks.
  const char* short_names[] = {"S G", "", "F"};
  for (int i = 0; i < 3; ++i) {
    BodenSchicht& s = p->Schichten[i];
    std::strcpy(s.Bezeichnung, names[i]);
    std::strcpy(s.Kurzbezeichnung, short_names[i]);
    s.Bodentyp = i == 0 ? kNichtBindig : i == 1 ? kBindig : kFelsig;
    // Adding i makes the layers differ, so exchanged layers or fields show up: Qbk[1] is 200, 201
    // and 202 from top to bottom.
    s.Schichtdicke = 2.0 + i;
    s.Wichte = 18.5 + i;
    s.Wichte_Auftrieb = 8.5 + i;
    s.Reibungswinkel = 30.0 + i;
    s.Kohaesion = 5.0 * i;
    s.Cu = 40.0 + i;
    s.Qc = 7000.0 + i;
    s.Qu = 25.0 + i;
    s.Qbk[0] = 100 + i, s.Qbk[1] = 200 + i, s.Qbk[2] = 300 + i;
    s.Qsk_Bruch = 50 + i, s.Qsk_Grenz = 60 + i;
    s.Merker_116 = i;
    s.Es_Oben = 10000 + i, s.Es_Unten = 20000 + i, s.Kappa = 1.25;
    s.Em_Oben = 8000 + i, s.Em_Unten = 16000 + i, s.Ks_Oben = 3000 + i, s.Ks_Unten = 4000 + i;
    // The two switches run against each other, 0, 1, 0 for Delta_A and 1, 0, 1 for Delta_P, so
    // mixing them up fails in every layer.
    s.Delta_A_Eingabe = i % 2, s.Delta_A = 20.5, s.F_A = 0.5;
    s.Delta_P_Eingabe = 1 - i % 2, s.Delta_P = -15.0, s.F_P = 0.75;
    s.Kagh_Eingabe = 1, s.Kach_Eingabe = 0, s.Kagh = 0.25, s.Kach = 0.125;
    s.Kpgh_Eingabe = 0, s.Kpch_Eingabe = 1, s.Kpgh = 4.5, s.Kpch = 2.25;
  }
  p->Aufschuettung = 1;
  p->Aufschuettung_Hoehe = 1.2;
  p->Aufschuettung_Wichte = 19;
  p->Grundwasser_Variabel = 1;
  p->Grundwasser_Tiefe = 3.0;
  p->Grundwasser_Tiefe_Unten = 5.0;
  p->Grundwasser_Schwankung = 0;
}

TEST(BodenProfilBlock, RoundTripOfThreeLayers) {
  Profile src, dst;
  Fill_Three_Layers(&src.p);
  // Different switches are set on the two sides: 6 must not travel with the block, and 7 must not
  // be cleared by the read.
  src.p.Spaltenschalter[6] = 1;
  dst.p.Spaltenschalter[7] = 1;
  const std::string bytes = Written_Profile(src.p);

  EXPECT_NE(bytes.find("# BODEN_PROFIL\n 1.120000 # Strukturversionsnummer\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(" 1.170000 # Strukturversionsnummer\n"), std::string::npos) << bytes;
  // Blanks separate the fields of the block, so a blank inside a name is stored as the mark and
  // has to become a blank again on reading.
  EXPECT_NE(bytes.find(std::string("Sand") + kMark + "mit" + kMark + "Kies"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("Ton,") + kMark + "steif"), std::string::npos);
  EXPECT_EQ(bytes.find("Sand mit"), std::string::npos) << "a blank of a name reached the file";

  // dst starts with the single default layer, so the read has to replace its array with one of
  // three layers.
  ASSERT_EQ(Read_Profile(bytes, &dst.p), 0);
  ASSERT_EQ(dst.p.Anzahl, 3);
  EXPECT_EQ(dst.p.z0, 1.5);
  for (int i = 0; i < 3; ++i) {
    Expect_Same_Stored_Fields(dst.p.Schichten[i], src.p.Schichten[i], i);
    // Id is not in the block; the reader numbers the layers by position, starting at 1.
    EXPECT_EQ(dst.p.Schichten[i].Id, i + 1);
  }
  EXPECT_STREQ(dst.p.Schichten[1].Kurzbezeichnung, "");
  EXPECT_EQ(dst.p.Aufschuettung, 1);
  EXPECT_EQ(dst.p.Aufschuettung_Hoehe, 1.2);
  EXPECT_EQ(dst.p.Aufschuettung_Wichte, 19.0);
  EXPECT_EQ(dst.p.Grundwasser_Variabel, 1);
  EXPECT_EQ(dst.p.Grundwasser_Tiefe, 3.0);
  EXPECT_EQ(dst.p.Grundwasser_Tiefe_Unten, 5.0);
  EXPECT_EQ(dst.p.Grundwasser_Schwankung, 0);
  // The switches are no part of the block.
  EXPECT_EQ(dst.p.Spaltenschalter[6], 0);
  EXPECT_EQ(dst.p.Spaltenschalter[7], 1);
}

TEST(BodenProfilBlock, WriteReadWriteGivesTheSameBytes) {
  // The default layer holds 2/3, which " %e " does not keep exactly; the
  // second writing must still give the same bytes.
  Profile a, b;
  const std::string first = Written_Profile(a.p);
  ASSERT_EQ(Read_Profile(first, &b.p), 0);
  // Texts are compared, not fields: 2/3 is written as 6.666667e-01, so b holds a slightly
  // different number that prints to the same digits.
  EXPECT_EQ(Written_Profile(b.p), first);
}

// A block whose layer structure has the given version and field text.
std::string Old_Block(const char* profile_version, const char* layer_version, const char* layer_fields,
                      const char* profile_fields) {
  // The layer structure is nested in the profile: z0 = 2.5 and the count 1 stand before it, the
  // fill and ground-water fields after it.
  return std::string(" 17.000000  # Datenversionsnummer\n# BODEN_PROFIL\n ") + profile_version +
         " # Strukturversionsnummer\n 2.5 1 \n " + layer_version + " # Strukturversionsnummer\n" + layer_fields +
         "\n" + profile_fields + "\n";
}

TEST(BodenProfilBlock, OlderLayerStructures) {
  // Where a version lacks a lower modulus, the upper one is expected in its place: Es_Unten
  // repeats 12000 and Em_Unten repeats 8000. In the 1.1 case Delta_A is read as 22, yet its switch
  // is expected to be 0.
  struct Case {
    const char* name;
    const char* layer_version;
    const char* fields;
    double qbk, es_unten, em_unten, ks_oben, delta_a, delta_p, kpgh;
    int delta_a_given, merker;
  } cases[] = {
      // 1.14: no Qbk, Qsk, Merker_116, Es_Unten, Em_Unten.
      {"version 1.14", "1.14",
       " 1 Ton" "\x8C" "steif T 2.0 18.0 8.0 25.0 5.0 40.0 0.0 0.0 1 20.0 0.5 0 -12.0 0.6 0 0 0.4 0.3 0 0 1.5 1.6 "
       "12000.0 1.5 8000.0 9000.0 9500.0 ",
       0.0, 12000.0, 8000.0, 9000.0, 20.0, -12.0, 1.5, 1, 0},
      // 1.1: δ_a and f_a, f_p and the passive coefficients are stored, the
      // rest take their defaults (k_s from Es top).
      {"version 1.1", "1.1",
       " 1 Ton" "\x8C" "steif T 2.0 18.0 8.0 25.0 5.0 40.0 0.0 0.0 22.0 0.5 0.6 1.5 1.6 12000.0 1.5 8000.0 ",
       0.0, 12000.0, 8000.0, 12000.0, 22.0, -1.0, 1.5, 0, 0},
  };
  for (const Case& c : cases) {
    Profile p;
    // The profile part has the current version, so only the layer version varies between the
    // cases.
    const std::string block = Old_Block("1.120000", c.layer_version, c.fields, " 0 0.0 19.0 0 3.0 3.0 1 ");
    ASSERT_EQ(Read_Profile(block, &p.p), 0) << c.name;
    const BodenSchicht& s = p.p.Schichten[0];
    EXPECT_STREQ(s.Bezeichnung, "Ton steif") << c.name;
    EXPECT_EQ(s.Qbk[0], c.qbk) << c.name;
    EXPECT_EQ(s.Qsk_Bruch, 0.0) << c.name;
    EXPECT_EQ(s.Merker_116, c.merker) << c.name;
    EXPECT_EQ(s.Es_Unten, c.es_unten) << c.name;
    EXPECT_EQ(s.Em_Unten, c.em_unten) << c.name;
    EXPECT_EQ(s.Ks_Oben, c.ks_oben) << c.name;
    EXPECT_EQ(s.Delta_A, c.delta_a) << c.name;
    EXPECT_EQ(s.Delta_A_Eingabe, c.delta_a_given) << c.name;
    EXPECT_EQ(s.Delta_P, c.delta_p) << c.name;
    EXPECT_EQ(s.Kpgh, c.kpgh) << c.name;
    // F_A and F_P are the same in both texts and therefore have no column in the table.
    EXPECT_EQ(s.F_A, 0.5) << c.name;
    EXPECT_EQ(s.F_P, 0.6) << c.name;
  }
}

TEST(BodenProfilBlock, OlderProfileStructure) {
  // Profile 1.1: no fill switch, no varying ground water; height and unit
  // weight of the fill are stored.
  Profile p;
  // Set against the default, so the 0 expected below can only come from the read, although version
  // 1.1 does not store this switch.
  p.p.Grundwasser_Variabel = 1;
  const std::string block = Old_Block(
      "1.100000", "1.1",
      " 0 Sand S 3.0 19.0 11.0 32.5 0.0 25.0 10000.0 25.0 27.5 0.5 0.5 1.0 1.0 10000.0 1.0 10000.0 ",
      " 1.5 18.0 7.0 8.0 0 ");
  ASSERT_EQ(Read_Profile(block, &p.p), 0);
  // The fill stays off even though a height of 1.5 is stored with it.
  EXPECT_EQ(p.p.Aufschuettung, 0);
  EXPECT_EQ(p.p.Aufschuettung_Hoehe, 1.5);
  EXPECT_EQ(p.p.Aufschuettung_Wichte, 18.0);
  EXPECT_EQ(p.p.Grundwasser_Variabel, 0);
  EXPECT_EQ(p.p.Grundwasser_Tiefe, 7.0);
  EXPECT_EQ(p.p.Grundwasser_Tiefe_Unten, 8.0);
  EXPECT_EQ(p.p.z0, 2.5);
}

TEST(BodenProfilBlock, NewerLayerStructureIsRefused) {
  Profile p;
  const std::string block = Old_Block("1.120000", "1.18", " 0 Sand S 3.0 ", "");
  EXPECT_EQ(Read_Profile(block, &p.p), 1);
  // The short field text could also lead to result 1; the box shows that the version was the
  // reason.
  EXPECT_EQ(Newer_Data_Boxes(), 1);
}

TEST(BodenProfilBlock, DamagedLayerCountFailsWithoutTouchingTheProfile) {
  // The count comes from the document: it must lie in 1 .. 1000 before any
  // layer is allocated.
  for (const char* count : {"0", "-3", "1001", "2147483647"}) {
    Profile p;
    const std::string block = std::string(" 17.0 # Datenversionsnummer\n# BODEN_PROFIL\n 1.12 # Strukturversionsnummer\n"
                                           " 0.0 ") + count + " \n 1.17 # Strukturversionsnummer\n";
    EXPECT_EQ(Read_Profile(block, &p.p), 1) << count;
    // Result 1 could also come from the absent layer fields. The kept default layer shows that the
    // count was refused before the old array was given up.
    ASSERT_EQ(p.p.Anzahl, 1) << count;
    EXPECT_STREQ(p.p.Schichten[0].Bezeichnung, "Sand-Tongemisch") << count;
  }
}

TEST(BodenProfilBlock, TruncatedBlockFails) {
  Profile src, dst;
  Fill_Three_Layers(&src.p);
  const std::string bytes = Written_Profile(src.p);
  // Cut inside the second layer and inside the ground-water fields.
  for (size_t cut : {bytes.find("Ton,") + 10, bytes.size() - 4}) {
    EXPECT_EQ(Read_Profile(bytes.substr(0, cut), &dst.p), 1) << cut;
  }
}

TEST(BodenProfilBlock, OverlongNamesAreCutToTheirFields) {
  Profile p;
  const std::string block = Old_Block(
      "1.120000", "1.1",
      " 0 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnop 3.0 19.0 11.0 32.5 0.0 25.0 10000.0 25.0 27.5 0.5 0.5 1.0 "
      "1.0 10000.0 1.0 10000.0 ",
      " 0 0.0 19.0 0 3.0 3.0 1 ");
  // Success also shows that the cut-off rest of each word is consumed; left in the stream, it
  // would be taken for the next number. 26 letters become 19 and 16 become 11.
  ASSERT_EQ(Read_Profile(block, &p.p), 0);
  EXPECT_STREQ(p.p.Schichten[0].Bezeichnung, "ABCDEFGHIJKLMNOPQRS");
  EXPECT_STREQ(p.p.Schichten[0].Kurzbezeichnung, "abcdefghijk");
}

// Uses a bare BodenProfil because the Profile wrapper would put a layer in.
TEST(BodenProfilBlock, ProfileWithoutLayersIsNotWritten) {
  // The reader refuses such a profile, so writing it would leave a document
  // that does not open again.
  BodenProfil empty;
  std::string out = testing_files::Written([&](FILE* f) {
    ASSERT_EQ(Begin_Write_Data(f, 17.0), 0);
    EXPECT_EQ(Write_BodenProfil(1, &empty), 1);
  });
  // Not even the block's name may be written, so the count has to be checked before the first
  // output.
  EXPECT_EQ(out.find("BODEN_PROFIL"), std::string::npos);
}

TEST(BodenProfilRecords, InitCopyAndNewLayers) {
  Profile a, b;
  Fill_Three_Layers(&a.p);
  a.p.Schichten[0].Id = 7;
  b.p.Spaltenschalter[3] = 1;
  b.p.Schichten[0].Id = 42;
  b.p.Schichten[0].Kote_Oberkante = 9.5;
  // b grows from one layer to three. Its first layer keeps Id 42 and its level through the growth,
  // while the third is new and has Id -1.
  Copy_BodenProfil(&b.p, &a.p);
  ASSERT_EQ(b.p.Anzahl, 3);
  for (int i = 0; i < 3; ++i) Expect_Same_Stored_Fields(b.p.Schichten[i], a.p.Schichten[i], i);
  EXPECT_EQ(b.p.Schichten[0].Id, 42);  // Id and display levels are not copied
  EXPECT_EQ(b.p.Schichten[0].Kote_Oberkante, 9.5);
  EXPECT_EQ(b.p.Schichten[2].Id, -1);
  EXPECT_EQ(b.p.Spaltenschalter[3], 1);
  EXPECT_EQ(b.p.Grundwasser_Tiefe_Unten, 5.0);

  BodenSchicht dummy;
  // Points to a local object, so the call must overwrite the pointer with NULL and must not try to
  // free it.
  BodenSchicht* none = &dummy;
  New_BodenSchichten(0, &none);
  EXPECT_EQ(none, nullptr);

  BodenSchicht* two = nullptr;
  New_BodenSchichten(2, &two);
  ASSERT_NE(two, nullptr);
  EXPECT_STREQ(two[1].Bezeichnung, "Schicht 2");
  EXPECT_EQ(two[1].Schichtdicke, 99.0);
  // Borrowed only to release the array; BodenProfil has no destructor, so it is freed once.
  BodenProfil holder;
  holder.Schichten = two;
  holder.Anzahl = 2;
  Free_BodenProfil_Schichten(&holder);
  EXPECT_EQ(holder.Schichten, nullptr);
}

TEST(BodenProfilRecords, InitSetsDefaultsAndClearsSwitches) {
  // Starts without an array, so Init_BodenProfil has to allocate the layer itself.
  BodenProfil p;
  p.Spaltenschalter[5] = 1;
  EXPECT_EQ(Init_BodenProfil(&p), 0);
  ASSERT_EQ(p.Anzahl, 1);
  const BodenSchicht& s = p.Schichten[0];
  EXPECT_STREQ(s.Bezeichnung, "Sand-Tongemisch");
  EXPECT_STREQ(s.Kurzbezeichnung, "ST*");
  EXPECT_EQ(s.Schichtdicke, 99.0);
  EXPECT_EQ(s.Kpgh, 1.0);
  EXPECT_EQ(p.Grundwasser_Tiefe, 100.0);
  EXPECT_EQ(p.Spaltenschalter[5], 0);
  // The catalogue is filled with every switch on.
  EXPECT_STREQ(Get_Schichtparameter(18)->label, "Steifemodul (oben)");
  EXPECT_EQ(Get_Schichtparameter_Breite(1), 19);
  Free_BodenProfil_Schichten(&p);
}

TEST(BodenProfilRecords, PresetsSetOnlyTheirFields) {
  BodenSchicht s;
  Init_BodenSchicht(&s);
  // Qc is foreign to the first preset and must survive it, while Cu must change from 99 to 25.
  s.Qc = 1234;
  s.Cu = 99;
  Preset_Schicht_Ton_5(&s);
  EXPECT_STREQ(s.Bezeichnung, "Ton");
  EXPECT_EQ(s.Bodentyp, kBindig);
  EXPECT_EQ(s.Schichtdicke, 5.0);
  EXPECT_EQ(s.Cu, 25.0);
  EXPECT_EQ(s.Es_Unten, 2000.0);
  EXPECT_EQ(s.Qc, 1234.0);  // not one of its fields
  // Applied on top of the clay without a new Init_BodenSchicht, so the clay's Cu stays.
  Preset_Schicht_S3_100(&s);
  EXPECT_EQ(s.Qc, 17500.0);
  EXPECT_EQ(s.Cu, 25.0);
}

}  // namespace
