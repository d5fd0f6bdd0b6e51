#include "tarvextr/profiles/dwqb_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/testing/profil_testing.h"

namespace dwqb_builder_test {

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
};

// Values of a table I as the profile table lists them: h, b, s, t and the
// root radius in slot 25.
void Table_I(float v[35], float r) {
  std::memset(v, 0, 35 * sizeof(float));
  v[0] = 30, v[1] = 15, v[2] = 0.71f, v[3] = 1.07f, v[25] = r;
}

std::string Text_Of(FILE* f) {
  std::string out;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  return out;
}

// ---- Outlines ----

TEST_F(BuilderTest, IOutlineTakesTheRootRadiusOnlyFromTheTable) {
  float v[35];
  Table_I(v, 1.5f);
  struct Case {
    const char* what;
    int index;
    const char* name;
    double web, flange;
  };
  // Web (h − 2t − 2rr)/s, flange (b/2 − s/2 − rr)/t; rr = r, or min(t, s)
  // by name: (30 − 2.14 − 3)/0.71, (7.5 − 0.355 − 1.5)/1.07;
  // (30 − 2.14 − 1.42)/0.71, (7.5 − 0.355 − 0.71)/1.07.
  const Case cases[] = {{"table", 1, "IPE300", 35.0141, 5.2757}, {"by name", 0, "I-Querschnitt  ", 37.2394, 6.0140}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_DWQB();
    int built = 0;
    EXPECT_EQ(Build_Profil_Outline(c.index, c.name, v, &built), 0);
    EXPECT_EQ(built, 1);
    const DWQB_Record& r = DWQB();
    ASSERT_EQ(r.n_nodes, 6);
    ASSERT_EQ(r.n_lines, 5);
    const int types[5] = {0, 0, 2, 0, 0};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(DWQB_Plates().plate_type[j], types[j]) << j;
    EXPECT_NEAR(DWQB_Plates().plate_ct[2], c.web, 1e-3);
    EXPECT_NEAR(DWQB_Plates().plate_ct[0], c.flange, 1e-3);
    EXPECT_EQ(r.line_start[2], 1);
    EXPECT_EQ(r.line_end[2], 4);
    EXPECT_FLOAT_EQ(r.node_z[0], 1.07f / 2 - 30);
  }
}

TEST_F(BuilderTest, OtherOutlines) {
  float v[8] = {20, 10, 1, 0, 0, 0, 0, 0};
  int built = 0;
  // An angle with second thickness 0 takes the first for both legs.
  Build_Profil_Outline(0, "L-Querschnitt  ", v, &built);
  ASSERT_EQ(DWQB().n_lines, 2);
  EXPECT_FLOAT_EQ(DWQB().line_t[1], 1.0f);
  EXPECT_NEAR(DWQB_Plates().plate_ct[0], (20 - 0.5 - 1) / 1.0, 1e-9);
  // A tube: 16 walls, no plate check, c/t = D/t.
  Reset_DWQB();
  const float tube[4] = {20, 20, 1, 1};
  Build_Profil_Outline(0, "R-Querschnitt  ", tube, &built);
  ASSERT_EQ(DWQB().n_lines, 16);
  EXPECT_EQ(DWQB_Plates().plate_type[7], -1);
  EXPECT_DOUBLE_EQ(DWQB_Plates().plate_ct[7], 20.0);
  // Q31 with c = 0 puts the webs at the flange tips ±(b/2 − 0.001).
  Reset_DWQB();
  const float q31[8] = {0, 1, 0, 0, 20, 1, 2, 30};
  Build_Profil_Outline(0, "Q31", q31, &built);
  ASSERT_EQ(DWQB().n_nodes, 10);
  EXPECT_NEAR(DWQB().node_y[1], 10 - 0.001, 1e-5);
  // A name no series takes builds nothing but still reports built.
  Reset_DWQB();
  built = 0;
  EXPECT_EQ(Build_Profil_Outline(0, "XYZ", v, &built), 0);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(DWQB().n_lines, 0);
  EXPECT_EQ(DWQB().n_nodes, 0);
}

TEST_F(BuilderTest, ParametricListsAndNames) {
  const float slots[8] = {30, 10, 1, 1.5f, 5, 6, 7, 8};
  float list[8] = {};
  char name[20] = "unchanged";
  // A parametric Z of flange width 10 and web 1 has the overall width 19.
  EXPECT_EQ(Prepare_Parametric_Outline(6, list, slots, name), 4);
  EXPECT_STREQ(name, "Z-Querschnitt  ");
  EXPECT_FLOAT_EQ(list[1], 19.0f);
  EXPECT_EQ(Prepare_Parametric_Outline(14, list, slots, name), 4);
  EXPECT_STREQ(name, "I-Querschnitt  ");
  EXPECT_EQ(Prepare_Parametric_Outline(9, list, slots, name), 8);
  EXPECT_STREQ(name, "Q23");
  EXPECT_FLOAT_EQ(list[7], 8.0f);
  EXPECT_EQ(Prepare_Parametric_Outline(13, list, slots, name), 6);
  EXPECT_STREQ(name, "Q22");
  std::strcpy(name, "keep");
  EXPECT_EQ(Prepare_Parametric_Outline(0, list, slots, name), 4);
  EXPECT_STREQ(name, "keep");
}

// ---- Builder ----

// A parametric welded I (h 30, b 15, s 0.71, t 1.07 cm).
struct Trio {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  Trio(int shape, float d0, float d1, float d2, float d3) {
    kopf.shape_code = shape;
    werte.dim[0] = d0, werte.dim[1] = d1, werte.dim[2] = d2, werte.dim[3] = d3;
    std::memset(name.text, ' ', 39);
  }
};

TEST_F(BuilderTest, CacheBuildsOnceUntilInvalidated) {
  Trio t(1, 30, 15, 0.71f, 1.07f);
  ASSERT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, nullptr, nullptr), 0);
  const double A = DWQB().values.A;
  // Welded I without fillets: 2·15·1.07 + (30 − 1.07)·0.71 along the centre lines.
  EXPECT_NEAR(A, 2 * 15 * 1.07 + (30 - 1.07) * 0.71, 0.5);
  EXPECT_EQ(DWQB_Plates().mode, 1);
  // The second request reuses the model: a mark left in it survives.
  DWQB().values.A = -1;
  EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 4, nullptr, nullptr), 0);
  EXPECT_EQ(DWQB().values.A, -1);
  EXPECT_EQ(DWQB_Plates().mode, 4);
  Invalidate_DWQB_Profile_Cache();
  EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, nullptr, nullptr), 0);
  EXPECT_DOUBLE_EQ(DWQB().values.A, A);
  // Centred: the box is symmetric about the origin.
  EXPECT_NEAR(DWQB().values.zs, 0.0, 1e-9);
}

// With the pile's options a parametric shape takes the exact values of its
// rectangles: welded I 30 × 15, web 0.71, flanges 1.07 (cm):
//   W_pl,y = b·t·(h − t) + s·(h − 2t)²/4 = 15·1.07·28.93 + 0.71·27.86²/4,
//   W_pl,z = 2·t·b²/4 + (h − 2t)·s²/4,
//   I_w = t·b³·(h − t)²/24 (centre lines);
// the centre lines alone would carry the web up to the flange middles
// (s·(h − t)²/4, 1.7 % more). Turned by 90° (code 14) the moduli swap.
// A tube D 50.8, t 1.0: W_pl = (D³ − d³)/6, and no warping.
TEST_F(BuilderTest, ParametricShapeTakesTheExactPlasticModuliAndWarping) {
  dwqb_builder_options = 0x1E01E;
  const double h = 30, b = 15, s = 0.71f, t = 1.07f;
  const double Wy = b * t * (h - t) + s * (h - 2 * t) * (h - 2 * t) / 4;
  const double Wz = 2 * t * b * b / 4 + (h - 2 * t) * s * s / 4;
  const double Iw = t * b * b * b * (h - t) * (h - t) / 24;
  Trio i(1, 30, 15, 0.71f, 1.07f);
  ASSERT_EQ(Build_DWQB_Querschnitt(&i.kopf, &i.name, &i.werte, 1, nullptr, nullptr), 0);
  const DWQB_Values& v = DWQB().values;
  EXPECT_NEAR(v.Wpl1, Wy, 1e-3 * Wy);
  EXPECT_NEAR(v.Wpl2, Wz, 1e-3 * Wz);
  EXPECT_NEAR(v.Iw, Iw, 1e-3 * Iw);
  EXPECT_EQ(DWQB().options & (kDwqbGivenWpl | kDwqbGivenIw), kDwqbGivenWpl | kDwqbGivenIw);

  Trio turned(14, 30, 15, 0.71f, 1.07f);
  ASSERT_EQ(Build_DWQB_Querschnitt(&turned.kopf, &turned.name, &turned.werte, 1, nullptr, nullptr), 0);
  EXPECT_NEAR(v.Wpl1, Wz, 1e-3 * Wz);
  EXPECT_NEAR(v.Wpl2, Wy, 1e-3 * Wy);

  Trio tube(7, 50.8f, 50.8f, 1.0f, 1.0f);
  ASSERT_EQ(Build_DWQB_Querschnitt(&tube.kopf, &tube.name, &tube.werte, 1, nullptr, nullptr), 0);
  const double D = 50.8f, d = 50.8f - 2.0f;
  EXPECT_NEAR(v.Wpl1, (D * D * D - d * d * d) / 6, 1e-3);
  EXPECT_NEAR(v.Wpl2, (D * D * D - d * d * d) / 6, 1e-3);
}

TEST_F(BuilderTest, AFailedRequestFailsAtOnceWhenRepeated) {
  Trio t(1, 30, 15, 0, 1.07f);  // a web of no thickness
  EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, nullptr, nullptr), kDwqbZeroThickness);
  EXPECT_EQ(DWQB_Plates().mode, 0);
  EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, nullptr, nullptr), 1);
}

TEST_F(BuilderTest, RoundBarKeepsModeFiveAndTableWithoutIndexFails) {
  Trio bar(12, 4, 0, 0, 0);
  ASSERT_EQ(Build_DWQB_Querschnitt(&bar.kopf, &bar.name, &bar.werte, 1, nullptr, nullptr), 0);
  EXPECT_EQ(DWQB_Plates().mode, 5);
  EXPECT_EQ(DWQB_Plates().values_only, 1);
  // A = π·4²/4 = 12.566 cm².
  EXPECT_NEAR(DWQB().values.A, 12.566, 1e-3);

  Trio lost(0, 0, 0, 0, 0);
  std::memcpy(lost.name.text + 4, "IPE999", 6);
  FILE* msg = std::tmpfile();
  ASSERT_NE(msg, nullptr);
  EXPECT_GT(Build_DWQB_Querschnitt(&lost.kopf, &lost.name, &lost.werte, 1, nullptr, msg), 0);
  EXPECT_EQ(Text_Of(msg), " Profil nicht bekannt.\n");
  EXPECT_EQ(DWQB().n_lines, 0) << "nothing built from the values record";
  std::fclose(msg);
}

TEST_F(BuilderTest, ImportedSection) {
  FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  // A flat plate 20 × 1 of two walls, then a block of too many nodes.
  std::fputs("#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 10 0\n3 20 0\n2\n1 1 2 1\n2 2 3 1\n", in);
  std::fputs("#Q000002\n0\n'Viele'\n101\n", in);
  FILE* msg = std::tmpfile();
  Trio t(kShapeImport, 0, 0, 0, 0);
  std::memcpy(t.name.text, "    #Q000001", 12);
  ASSERT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, in, msg), 0);
  EXPECT_STREQ(DWQB().name, "Blech");
  EXPECT_EQ(DWQB().n_lines, 2);
  EXPECT_NEAR(DWQB().values.A, 20.0, 1e-6);
  std::memcpy(t.name.text, "    #Q000002", 12);
  EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, in, msg), 99);
  EXPECT_EQ(Text_Of(msg), " Es sind zuviele Knoten im KX-LIRO-Profil vorhanden.\n");
  std::fclose(msg);
  std::fclose(in);
}

TEST_F(BuilderTest, ImportedSectionWithADamagedValueIsRefused) {
  // Each block is the plate above with one value damaged; none may build.
  const char* blocks[] = {
      "#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 1x 0\n3 20 0\n2\n1 1 2 1\n2 2 3 1\n",
      "#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 10 0x\n3 20 0\n2\n1 1 2 1\n2 2 3 1\n",
      "#Q000001\n0 0\n'Blech'\n2.5\n1 0 0\n2 10 0\n3 20 0\n2\n1 1 2 1\n2 2 3 1\n",
      "#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 nan 0\n3 20 0\n2\n1 1 2 1\n2 2 3 1\n",
      "#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 10 0\n3 20e40 0\n2\n1 1 2 1\n2 2 3 1\n",
      "#Q000001\n0 0\n'Blech'\n3\n1 0 0\n2 10 0\n3 20 0\n1e300\n1 1 2 1\n2 2 3 1\n",
  };
  for (const char* block : blocks) {
    Reset_All_State();
    FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fputs(block, in);
    Trio t(kShapeImport, 0, 0, 0, 0);
    std::memcpy(t.name.text, "    #Q000001", 12);
    EXPECT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, in, nullptr), 99) << block;
    std::fclose(in);
  }
}

// ---- Stresses ----

TEST_F(BuilderTest, ModeTransformations) {
  struct Case {
    int mode;
    double in[8];
    double out[8];
  };
  const double c = std::cos(0.5), s = std::sin(0.5);
  const Case cases[] = {
      {7, {1, 3, 4, -2, -6, 8, 7, 9}, {1, 0, 5, 2, 10, 0, 7, 9}},
      {5, {1, 3, 4, -2, -6, 8, 7, 9}, {1, 0, 5, 2, -6, 8, 7, 9}},
      {3, {1, 3, 4, -2, -6, 8, 7, 9}, {1, 3, 4, -2, -6, 8, 7, 9}},
      {2, {1, 3, 4, -2, -6, 8, 7, 9}, {1, 3 * c + 4 * s, 4 * c - 3 * s, -2, -6 * c + 8 * s, 8 * c + 6 * s, 7, 9}},
      {9, {1, 3, 4, -2, -6, 8, 7, 9}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    double f[8];
    std::memcpy(f, k.in, sizeof f);
    EXPECT_EQ(Transform_DWQB_Schnittgroessen(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], 0.5, k.mode), 1);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(f[i], k.out[i], 1e-12) << "mode " << k.mode << " value " << i;
  }
}

TEST_F(BuilderTest, GivenValuesSectionStressesAndExtremes) {
  // A 0.01 m², I 1e-4 m⁴, W_u = W_o = 0.001 m³ → 100 cm², 1000 cm³.
  Trio t(-1, 0.01f, 1e-4f, 0.001f, 0.001f);
  ASSERT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 4, nullptr, nullptr), 0);
  // N −100 kN, My 1000 kNcm: σ = −1 ± 1 kN/cm².
  Calc_DWQB_Point_Stresses(-100, 0, 0, 0, 1000, 0, 0, 0);
  const DWQB_Platten& pl = DWQB_Plates();
  ASSERT_EQ(pl.point_count, 2);
  EXPECT_NEAR(pl.sigma_max, 0.0, 1e-6);
  EXPECT_NEAR(pl.sigma_min, -2.0, 1e-6);
  EXPECT_NEAR(pl.sigma_abs, 2.0, 1e-6);
  EXPECT_EQ(pl.i_sigma_abs, pl.i_sigma_min);
  // N alone: both points equal; the extremes keep the first point.
  Calc_DWQB_Point_Stresses(-100, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pl.i_sigma_min, 0);
  EXPECT_EQ(pl.i_sigma_max, 0);
}

TEST_F(BuilderTest, PlateRows) {
  DWQB_Platten& pl = DWQB_Plates();
  double ct = 9, s1 = 9, s2 = 9;
  EXPECT_EQ(Get_DWQB_Platte(-1, &ct, &s1, &s2), -2);
  EXPECT_EQ(ct, 0);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  pl.plate_count = 1;
  pl.plate_type[0] = 2;
  pl.plate_ct[0] = 0.4;
  pl.plate_points[0][0] = 0, pl.plate_points[0][1] = 30;
  pl.sigma[0] = -2, pl.sigma[30] = 3;
  EXPECT_EQ(Get_DWQB_Platte(0, &ct, &s1, &s2), 2);
  EXPECT_DOUBLE_EQ(ct, 1.0);
  EXPECT_DOUBLE_EQ(s1, -20);
  EXPECT_DOUBLE_EQ(s2, 30);
  // Taken at a quarter from each end: −20·0.75 + 30·0.25, 30·0.75 − 20·0.25.
  pl.plate_pos[0][0] = pl.plate_pos[0][1] = 0.25;
  Get_DWQB_Platte(0, &ct, &s1, &s2);
  EXPECT_DOUBLE_EQ(s1, -7.5);
  EXPECT_DOUBLE_EQ(s2, 17.5);
  pl.plate_type[0] = -2;
  EXPECT_EQ(Get_DWQB_Platte(0, &ct, &s1, &s2), -2);
}

// A table profile while the profile manager's database is in use: the walls
// come from the record's outline with their fillets, so the area is that of
// the real section. HE300B (h 30, b 30, s 1.1, t 1.9, r 2.7):
// A = 2·30·1.9 + (30 − 2·1.9)·1.1 + (4 − π)·2.7² = 149.08 cm² (EN 10365:
// 149.1), against 2·30·1.9 + (30 − 1.9)·1.1 = 144.91 on the centre lines.
TEST_F(BuilderTest, TableProfileFromTheDatabaseTakesItsRealOutline) {
  testing_files::ScratchDir data, exec;
  testing_files::EnvGuard data_dir{"DATA", data.path().c_str()};
  testing_files::EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  profil_testing::Db_Record heb, tube;
  heb.type = 0, heb.key = "HEB300";  // letter D
  heb.values[0] = 30, heb.values[1] = 30, heb.values[2] = 1.1f, heb.values[3] = 1.9f, heb.values[26] = 2.7f;
  tube.type = 5, tube.key = "RO200X10";  // letter K: drawn by the outline builder
  tube.values[0] = 20, tube.values[1] = 20, tube.values[2] = 1, tube.values[3] = 1;
  profil_testing::Write_Database(data.File("Vestrano.bin"), {heb, tube});
  profil_testing::Write_Manager(exec.File("Tilvorn.exe"));
  Enable_Profile_Database();
  ASSERT_EQ(Profile_Database_In_Use(), 1);
  dwqb_builder_options = 0;  // nothing adopted from the record: the analysis' own values

  Trio t(0, 0, 0, 0, 0);
  t.kopf.profile_index = 1;
  std::memcpy(t.name.text + 4, "HEB300", 6);
  ASSERT_EQ(Build_DWQB_Querschnitt(&t.kopf, &t.name, &t.werte, 1, nullptr, nullptr), 0);
  const DWQB_Record& r = DWQB();
  EXPECT_EQ(r.n_nodes, 6);
  EXPECT_EQ(r.n_lines, 5);
  EXPECT_NEAR(r.values.A, 149.08, 0.05);
  // Iy = (30·30³ − 28.9·26.2³)/12 + fillets ≈ 25 166 cm⁴ (EN 10365: 25 170).
  EXPECT_NEAR(std::max(r.values.I1, r.values.I2), 25170, 60);
  EXPECT_GT(DWQB_Plates().plate_count, 0) << "plates derived from the analysed walls";
  EXPECT_EQ(DWQB_Plates().mode, 1);

  Trio k(0, 0, 0, 0, 0);
  k.kopf.profile_index = 2;
  std::memcpy(k.name.text + 4, "RO200X10", 8);
  ASSERT_EQ(Build_DWQB_Querschnitt(&k.kopf, &k.name, &k.werte, 1, nullptr, nullptr), 0);
  EXPECT_EQ(r.n_lines, 16) << "the outline builder's tube";
  EXPECT_EQ(DWQB_Plates().plate_type[0], -1);
}

}  // namespace dwqb_builder_test
