/*
 * Checks that blocks produced by the section library's writers read back as equal records, that
 * older versions are converted to today's values, that a newer version is refused with a box, and
 * that names too long for their field fail. The bytes come from testing_files::Written or, for old
 * versions, are spelled out by hand, and pass through Read_From into a reader. The partial factor
 * test also covers how the factors are filled in and which of them the text output mentions.
 * Message boxes and EC3 parameters are shared state, so boxes are counted from a starting value
 * and the parameters are reset before use.
 */
#include "steel/stdatei.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nad/nadec3.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "steel/stwerte.h"

namespace stdatei_test {

// Reads bytes through a temporary stream.
template <typename Fn>
int Read_From(const std::string& bytes, Fn fn) {
  // After fputs the position is at the end, and C requires a repositioning between writing and
  // reading the same stream; the rewind does both. fputs stops at a NUL, so only text blocks fit.
  // The callback must leave the stream open, and fclose also removes the temporary file.
  FILE* f = std::tmpfile();
  std::fputs(bytes.c_str(), f);
  std::rewind(f);
  const int r = fn(f);
  std::fclose(f);
  return r;
}

// The name has a blank inside and is then padded to 40, so the writer has to turn both inner and
// trailing blanks into '~'. ao and au differ, so exchanging them would change the written block.
Querschnittsbeschreibung Welded_I() {
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Init_Stahlparameter(&d.material);
  d.shape = kQfI, d.h = 400, d.tw = 10, d.bo = d.bu = 200, d.to = d.tu = 20, d.ao = 4, d.au = 5, d.through_u = 1;
  d.ueo = 1.5;
  std::snprintf(d.name, sizeof d.name, "mein Profil");
  Pad_Text(d.name, 40);
  return d;
}

TEST(StahlDatei, DescriptionRoundTrip) {
  Querschnittsbeschreibung d = Welded_I();
  const std::string bytes = testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_Querschnittsbeschreibung(f, &d), 0); });
  EXPECT_EQ(std::string(d.name).substr(0, 11), "mein Profil");  // unchanged in memory
  EXPECT_NE(bytes.find(" mein~Profil~~~"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.substr(0, 3), " 8\n");
  Querschnittsbeschreibung e;
  ASSERT_EQ(Read_From(bytes, [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &e); }), 0);
  // The comparison returns 1 for equal records, not 0.
  EXPECT_EQ(Compare_Querschnittsbeschreibung(&d, &e), 1);
  EXPECT_EQ(e.through_u, 1);
  EXPECT_EQ(e.ueo, 1.5);
  // Written again: the same bytes.
  EXPECT_EQ(testing_files::Written([&](FILE* f) { Write_Querschnittsbeschreibung(f, &e); }), bytes);
  // Every shorter block fails at its missing item.
  for (size_t cut : {bytes.size() / 3, bytes.size() - 6}) {
    // A fresh record for each cut, so nothing from the complete read above can hide a missing
    // item.
    Querschnittsbeschreibung g;
    EXPECT_EQ(Read_From(bytes.substr(0, cut), [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &g); }), 1) << cut;
  }
}

TEST(StahlDatei, VersionsAndOldShapes) {
  // Other tests may have shown boxes already, so only the increase counts.
  const size_t boxes = Shown_Message_Boxes().size();
  Querschnittsbeschreibung d;
  EXPECT_EQ(Read_From(" 9\n 0 4", [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &d); }), 1);
  ASSERT_EQ(Shown_Message_Boxes().size(), boxes + 1);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "!! ACHTUNG !!");
  EXPECT_EQ(Shown_Message_Boxes().back().lines[1], "Die Eingabedatei ist aktueller als die Programmversion");
  // Version 1 numbered the shapes above 1 one lower.
  const std::string v1 =
      " 1\n 0 4 300 10 200 20 200 20 0 0 0 0\n name\n"
      " 2\n 0 0 0 0 0.8 210000 0.3 80769 0.000012 235 360 215 360 215 360\n ~~~~~\n";
  // The stored shape 4 is above 1 and is therefore raised to 5.
  ASSERT_EQ(Read_From(v1, [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &d); }), 0);
  EXPECT_EQ(d.shape, 5u);
  // A rolled profile of version 1 whose name no family knows keeps what was
  // stored (a newer record of that name is read so), its shape 5 of the old
  // numbering being today's 6, and writes and reads back as the same record.
  const std::string unknown =
      " 1\n 1 5 300 7.1 150 10.7 150 10.7 1 15 0 0\n XYZ\n"
      " 2\n 0 0 0 0 0.8 210000 0.3 80769 0.000012 235 360 215 360 215 360\n ~~~~~\n";
  // d still holds the previous record, so the checks below also show that kind, shape and h were
  // replaced.
  ASSERT_EQ(Read_From(unknown, [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &d); }), 0);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.shape, 6u);
  EXPECT_EQ(d.h, 300);
  EXPECT_EQ(d.r, 15);
  EXPECT_EQ(d.material.fy_40, 235);
  // The rewritten block carries the current version, so shape 6 is stored as it is; if the next
  // read applied the version 1 shift again, it would give 7.
  const std::string once = testing_files::Written([&](FILE* f) { Write_Querschnittsbeschreibung(f, &d); });
  Querschnittsbeschreibung e;
  ASSERT_EQ(Read_From(once, [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &e); }), 0);
  EXPECT_EQ(e.shape, 6u);
  EXPECT_EQ(testing_files::Written([&](FILE* f) { Write_Querschnittsbeschreibung(f, &e); }), once);
  // A material of version 0 with fy 355 and fu 490 and a list index above 25.
  Stahlparameter m;
  Clear_Stahlparameter(&m);
  m.user = 1;
  // A version 0 block has a single pair of strengths, which the reader spreads over the thickness
  // ranges: 355 must also reach fy_80 and 490 fu_over80. List index 30 comes back as 0.
  ASSERT_EQ(Read_From(" 0\n 30 1 355 490 0.9 210000 0.3 80000 0.000012", [&](FILE* f) { return Read_Stahlparameter(f, &m); }), 0);
  EXPECT_EQ(m.index, 0);
  EXPECT_EQ(m.fy_80, 355);
  EXPECT_EQ(m.fu_over80, 490);
}

// Names are bounded by their fields: 39 and 25 characters.
TEST(StahlDatei, OverlongNamesFail) {
  const std::string long_name(40, 'X');
  const std::string block =
      " 8\n 0 1 100 10 0 0 0 0 1 0 0 0\n " + long_name + "\n";
  Querschnittsbeschreibung d;
  EXPECT_EQ(Read_From(block, [&](FILE* f) { return Read_Querschnittsbeschreibung(f, &d); }), 1);
  Stahlparameter m;
  Clear_Stahlparameter(&m);
  const std::string mat = " 2\n 0 0 0 0 0.8 210000 0.3 80000 0.000012 235 360 215 360 215 360\n " + std::string(26, 'Y') + "\n";
  EXPECT_EQ(Read_From(mat, [&](FILE* f) { return Read_Stahlparameter(f, &m); }), 1);
  // Same block with 25 characters, the longest name that fits, so the limit is tested from both
  // sides.
  const std::string ok = " 2\n 0 0 0 0 0.8 210000 0.3 80000 0.000012 235 360 215 360 215 360\n " + std::string(25, 'Y') + "\n";
  EXPECT_EQ(Read_From(ok, [&](FILE* f) { return Read_Stahlparameter(f, &m); }), 0);
}

TEST(StahlDatei, PlateAndPartialFactors) {
  Blech p;
  Init_Blech(&p);
  Init_Stahlparameter(&p.material);
  p.t = 12, p.b = 150, p.l = 300;
  const std::string bytes = testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_Blech(f, &p), 0); });
  Blech q;
  Init_Blech(&q);
  ASSERT_EQ(Read_From(bytes, [&](FILE* f) { return Read_Blech(f, &q); }), 0);
  EXPECT_EQ(Compare_Blech(&p, &q), 1);

  Teilsicherheitsbeiwerte_Stahl g;
  Init_Teilsicherheitsbeiwerte_Stahl(&g);
  g.from_annex = 1;
  // The parameters are global; without this reset before the update, the expected values would
  // depend on what ran earlier.
  Init_EC3_Params(Get_NAD_EC3());  // the built-in defaults
  Update_Teilsicherheitsbeiwerte_Stahl(&g);
  // The order must match got below, since a mismatch is reported by index only.
  const double want[11] = {1.0, 1.0, 1.25, 1.25, 1.0, 1.0, 1.0, 1.1, 1.1, 1.0, 1.0};
  const double got[11] = {g.gamma_M0, g.gamma_M1,     g.gamma_M2, g.gamma_M3,     g.gamma_M4,  g.gamma_M5,
                          g.gamma_M6_ser, g.gamma_M7, g.gamma_M3_ser, g.gamma_M_ser, g.gamma_M_fi};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], want[i]) << i;
  const std::string gb = testing_files::Written([&](FILE* f) { Write_Teilsicherheitsbeiwerte_Stahl(f, &g); });
  Teilsicherheitsbeiwerte_Stahl h;
  Init_Teilsicherheitsbeiwerte_Stahl(&h);
  ASSERT_EQ(Read_From(gb, [&](FILE* f) { return Read_Teilsicherheitsbeiwerte_Stahl(f, &h); }), 0);
  EXPECT_EQ(Compare_Teilsicherheitsbeiwerte_Stahl(&g, &h), 1);
  // Entered factors stay.
  h.from_annex = 0, h.gamma_M0 = 1.3;
  // With from_annex 0 the update must leave 1.3 alone instead of restoring the annex value 1.0.
  Update_Teilsicherheitsbeiwerte_Stahl(&h);
  EXPECT_EQ(h.gamma_M0, 1.3);
  // The third argument is a bit mask choosing the factors to print: 0x10 brings M0 and M2 but not
  // M1, 0x800 the fire case without M0.
  std::string text = testing_files::Written([&](FILE* f) { Write_Teilsicherheitsbeiwerte_Text(&g, f, 0x10); });
  EXPECT_NE(text.find("└╬\\M0╬r = 1.00"), std::string::npos);
  EXPECT_NE(text.find("└╬\\M2╬r = 1.25"), std::string::npos);
  EXPECT_EQ(text.find("M1"), std::string::npos);
  text = testing_files::Written([&](FILE* f) { Write_Teilsicherheitsbeiwerte_Text(&g, f, 0x800); });
  EXPECT_NE(text.find("Brandfall"), std::string::npos);
  EXPECT_EQ(text.find("M0"), std::string::npos);
}

}  // namespace stdatei_test
