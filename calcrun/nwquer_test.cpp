#include "calcrun/nwquer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>
#include <numbers>

#include "calcrun/nwarten.h"
#include "calcrun/nwstab.h"
#include "calcrun/stahltxt.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfhquer.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/steelcheck/stnachw.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/ptrarr.h"

namespace nwquer_test {

// A steel pile of a welded circular tube D 508 x 10 mm, S235.
void Tube_Pile() {
  Reset_All_State();
  PfahlDaten* pile = Current_Pfahl();
  pile->steel_profile = 1;
  Init_Pfh_Stahlprofil(&pile->steel_section);
  pile->steel_section.typed = 0;
  pile->steel_section.shape_kind = kPfhProfilRohr;
  pile->steel_section.dimensions[0] = 508.0;
  pile->steel_section.dimensions[5] = 10.0;
  Init_Bemop_Stahl_Pfahl(&pile->steel_design);
}

// A parametric I 300 x 300 x 11 x 19 mm.
void I_Pile() {
  Tube_Pile();
  PfhStahlProfil& s = Current_Pfahl()->steel_section;
  s.shape_kind = kPfhProfilI;
  s.dimensions[0] = 300, s.dimensions[1] = 300, s.dimensions[5] = 19, s.dimensions[6] = 11;
}

// The check options the record carries reach the steel library's mask: the
// elastic checks as switched, by EN 1993 through the comparison stress, the
// plastic check as the partial internal forces method (redistributing
// without the limitation of element 755).
TEST(SteelSection, DesignOptionsBecomeTheChecksMask) {
  struct Case {
    const char* what;
    int en;
    int options[10];
    int kind;  // of the verification
    int mask;
  } cases[] = {
      {"DIN elastic, all stresses, c/t", 0, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, 12, 0x4 | 0x8 | 0x10 | 0x1000},
      {"DIN elastic, normal stresses only", 0, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 0x4},
      {"EN elastic", 1, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, 212, 0x10 | 0x1000},
      {"DIN plastic, moments limited", 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 12, 0x100000},
      {"DIN plastic, not limited", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 0x100000 | 0x200000},
      {"EN plastic", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 212, 0x100000 | 0x200000},
  };
  for (const Case& c : cases) {
    I_Pile();
    PfhBemopStahl o;
    for (int k = 0; k < 10; ++k) o.options[k] = c.options[k];
    Objekt_Section s;
    const int r = Build_Steel_Section_Descriptor(Get_Pfahl_Querschnittswerte(&Current_Pfahl()->steel_section), 0.5,
                                                 &s, 1, &o, c.en);
    EXPECT_GT(r, 0) << c.what;
    EXPECT_EQ(s.cls, kSectionSteel) << c.what;
    EXPECT_EQ(s.caller, 100) << c.what;
    NachweisDaten* data = New_NachweisDaten(c.kind, 10, 10, nullptr);
    const Stahl_Nachweis_Optionen opt = Get_Stahl_Nachweis_Optionen(data);
    EXPECT_EQ(Get_Stahl_Nachweis_Mask(&opt, &s.kopf, &s.name, &s.werte, 0) & 0x3FFFFF, c.mask) << c.what;
    Free_NachweisDaten(data);
  }
  // A descriptor that does not convert builds nothing.
  Querschnitt_Descriptor bad;
  Init_Querschnitt_Descriptor(&bad);
  bad.parametric = 1, bad.kind = 40;
  Objekt_Section s;
  EXPECT_EQ(Build_Steel_Section_Descriptor(&bad, 0.5, &s, 1), 0);
  EXPECT_NE(s.cls, kSectionSteel);
}

// The axis run's points carry the pile's section; the steel kind's check
// then runs the steel library on it. Tube D = 50.8 cm, t = 1.0 cm:
// A = π/4 (50.8² - 48.8²) = 156.45 cm², W = π (50.8⁴ - 48.8⁴) / (32 · 50.8)
// = 1910.3 cm³; N = -1000 kN, M = 200 kNm:
// |σ| = 10 (1000/156.45 + 20000/1910.3) = 168.6 MN/m², U = 168.6 / 235.
TEST(SteelSection, AxisPointsOfASteelPileAreCheckedByTheSteelLibrary) {
  Tube_Pile();
  Current_PfhParam()->steel_code = 1;  // EN 1993-1-1
  int* o = Current_Pfahl()->steel_design.options;
  o[0] = 1, o[9] = 0;  // elastic, no c/t limits
  Install_Objekt_Section_Provider();
  EXPECT_EQ(Get_Nws_Achs_Run().section_class(0), kSectionSteel);
  EXPECT_EQ(Get_Nws_Achs_Run().section_class(17), kSectionSteel) << "the profile is the same along the pile";
  EXPECT_EQ(Get_Stp_Quelle().en, 1);

  NachweisDaten* data = New_NachweisDaten(212, 10, 10, nullptr);
  const double forces[8] = {-1000, 0, 0, 0, 200, 0, 0, 0};
  double out[7];
  const int flags = Get_Stp_Quelle().check(data, 3, 0, forces, 1.0, out);
  EXPECT_TRUE(flags & kStp_Elastic) << std::hex << flags;
  EXPECT_FALSE(flags & kStp_Plastic);
  const double A = std::numbers::pi / 4 * (50.8 * 50.8 - 48.8 * 48.8);
  const double W = std::numbers::pi * (std::pow(50.8, 4) - std::pow(48.8, 4)) / (32 * 50.8);
  const double sigma = 10 * (1000 / A + 20000 / W);
  EXPECT_NEAR(out[1], -sigma, 0.01 * sigma) << "the compressed edge";
  EXPECT_NEAR(out[0], 10 * (-1000 / A + 20000 / W), 0.01 * sigma) << "the other edge";
  EXPECT_NEAR(out[4], sigma / 235, 0.01);
  // A larger factor divides the strength.
  Get_Stp_Quelle().check(data, 3, 0, forces, 1.1, out);
  EXPECT_NEAR(out[4], 1.1 * sigma / 235, 0.01);

  // Through the kind's own row: U(el) and U carry the utilisation.
  double node[10] = {};
  double row[42] = {};
  row[7] = -1000, row[11] = 200;
  data->values[0] = 1.0;
  Lastkollektiv lk;
  EXPECT_TRUE(Steel_Kollektiv_Check(data, 3, row, node, &lk, nullptr) & kStp_Elastic);
  EXPECT_NEAR(node[5], sigma / 235, 0.01);
  EXPECT_NEAR(node[9], sigma / 235, 0.01);
  // A profile whose axes the run exchanged is checked in its own axes:
  // M┴' = -MË.
  Set_Profil_Achsen_Getauscht(1);
  row[11] = 0, row[12] = -200;
  double turned[10] = {};
  Steel_Kollektiv_Check(data, 3, row, turned, &lk, nullptr);
  EXPECT_NEAR(turned[5], sigma / 235, 0.01);
  EXPECT_NEAR(turned[1], node[1], 1e-9);
  Set_Profil_Achsen_Getauscht(0);

  // A concrete pile's points are not steel: not checked.
  Current_Pfahl()->steel_profile = 0;
  Install_Objekt_Section_Provider();
  EXPECT_EQ(Objekt_Section_Class(0), kSectionConcrete);
  EXPECT_EQ(Get_Stp_Quelle().check(data, 3, 0, forces, 1.0, out), 0);
  EXPECT_EQ(out[4], 0.0);
  Free_NachweisDaten(data);
}

// The cross-section list's texts of a steel point come from the steel
// library, as table text lines (no paragraph records inside the table).
// Tube D 508 x 10: A = π/4 (50.8² - 48.8²) cm² = 156.45 cm²; S235 with
// t ≤ 40 mm: fy = 235, fu = 360 N/mm².
TEST(SteelSection, SectionAndParameterTextsOfASteelPoint) {
  Tube_Pile();
  Install_Objekt_Section_Provider();
  const Nws_Achs_Run& run = Get_Nws_Achs_Run();
  const std::string section = testing_files::Written([&](FILE* f) { EXPECT_EQ(run.section_text(f, 0, kSectionSteel), 1); });
  EXPECT_NE(section.find(" Durchmesser d = 508.0 mm,  Wanddicke t = 10.0 mm\n"), std::string::npos) << section;
  EXPECT_NE(section.find("Querschnittsfläche A = 156.45 cm²"), std::string::npos) << section;
  const std::string parameters =
      testing_files::Written([&](FILE* f) { EXPECT_EQ(run.parameter_text(f, 3, nullptr, nullptr, 0, 0), 1); });
  EXPECT_NE(parameters.find("Streckgrenze f╬\\y╬r = 235.0 N/mm²"), std::string::npos) << parameters;
  EXPECT_NE(parameters.find("Zugfestigkeit f╬\\u╬r = 360.0 N/mm²"), std::string::npos) << parameters;
  for (const std::string& text : {section, parameters}) {
    size_t at = 0;
    while (at < text.size()) {
      EXPECT_EQ(text[at], ' ') << "every line is a text line: " << text;
      at = text.find('\n', at) + 1;
      if (at == 0) break;
    }
  }
  // A concrete pile's points get no steel text.
  Current_Pfahl()->steel_profile = 0;
  Install_Objekt_Section_Provider();
  EXPECT_EQ(testing_files::Written([&](FILE* f) { run.section_text(f, 0, kSectionSteel); }), "");
}

// A steel point's summary reads the envelope of its check records: σmin
// from the MIN block, the rest from the MAX block; U = 1.08 is not met.
// The library hands 10 x 10 blocks with 11 as the count: value k's extreme
// is the diagonal, at k x 11; the other entries of a row are companion
// values of that state and must not be read as extremes.
TEST(SteelSection, SummaryOfASteelPoint) {
  Tube_Pile();
  Install_Objekt_Section_Provider();
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  //                           σmin   σmax  τ     σv     σel    Uel   Upl  c/t   c/t   U
  const double lo_diag[10] = {-150.0, -20.0, 0.0, 10.0, 10.0, 0.1, 0.0, 0.0, 0.0, 0.1};
  const double hi_diag[10] = {-30.0, 95.5, 12.25, 160.0, 160.0, 0.75, 0.0, 0.5, 1.08, 1.08};
  double lo[100], hi[100];
  for (int k = 0; k < 100; ++k) lo[k] = hi[k] = 7.0;  // companions
  for (int k = 0; k < 10; ++k) lo[k * 11] = lo_diag[k], hi[k * 11] = hi_diag[k];
  run.node_min = lo, run.node_max = hi, run.node_count = 11;
  const int flags = kStp_Shear_Shown | kStp_Elastic | kStp_Ct_Checked;
  static int table_wanted = 0;
  run.selection = [](int, Nwl_Auswahl* a) {
    for (int& v : a->s) v = 1;
    a->s[17] = table_wanted;
    return 1;
  };
  std::string lines = testing_files::Written([&](FILE* f) { run.summary_text(f, 0, kSectionSteel, flags, nullptr, nullptr); });
  EXPECT_NE(lines.find("Spannungen:  ╠╬\\max╬r = 95.50 MN/m╬/2╬r,  ╠╬\\min╬r = -150.00 MN/m╬/2╬r,  Í = 12.25 MN/m╬/2╬r\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Ausnutzungen:  U╬\\╠,el╬r = 0.750,  grenz(c/t)╬\\o-o╬r = 0.500,  grenz(c/t)╬\\--o╬r = 1.080\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("Max. Ausnutzung:  U = 1.080"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Nachweis nicht erfüllt"), std::string::npos) << lines;

  // With the point's summary flag: the governing values as a table, the
  // checks not made left out.
  table_wanted = 1;
  ExtrInfo* origins = Create_ExtrInfo(1, 10, 10);
  const std::string table =
      testing_files::Written([&](FILE* f) { run.summary_text(f, 0, kSectionSteel, flags, nullptr, origins); });
  Free_ExtrInfo(origins);
  EXPECT_NE(table.find("Õ╬\\max╬r = 95.50 MN/m╬/2╬r"), std::string::npos) << table;
  EXPECT_NE(table.find("U╬\\Õ,el╬r = 0.750"), std::string::npos) << table;
  EXPECT_NE(table.find("U = 1.080"), std::string::npos) << table;
  EXPECT_EQ(table.find("Spannungen"), std::string::npos) << table;
  EXPECT_EQ(table.find("Õ╬\\v╬r"), std::string::npos) << "no comparison stress shown: " << table;
  EXPECT_EQ(table.find("U╬\\Õ,pl╬r"), std::string::npos) << "no plastic check: " << table;
  EXPECT_NE(table.find("Max. Ausnutzung:  U = 1.080"), std::string::npos) << table;

  // Outside a summary there are no values to write.
  run.node_min = run.node_max = nullptr, run.node_count = 0;
  EXPECT_EQ(testing_files::Written([&](FILE* f) { run.summary_text(f, 0, kSectionSteel, flags, nullptr, nullptr); }), "");
}

// The steel line of the summary of all verifications: the kept utilisation
// of the point's group row (index 9) and, with the point's summary flag, the
// combination it came from (extra slot 10).
TEST(SteelSection, SummaryOfAllVerificationsOfASteelPoint) {
  Tube_Pile();
  Install_Objekt_Section_Provider();
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  ASSERT_NE(run.all_summary_text, nullptr);
  double row[10] = {};
  row[9] = 0.85;
  static int table_wanted = 0;
  run.selection = [](int, Nwl_Auswahl* a) {
    for (int& v : a->s) v = 1;
    a->s[17] = table_wanted;
    return 1;
  };
  ExtrInfo* origins = Create_ExtrInfo(1, 10, 15);
  const ExtrOrigin header{kOrigin_Lk_Header, 0.0f, -1.0f, nullptr, -1};
  ASSERT_EQ(Add_ExtrInfo_Origin(&header, Get_ExtrInfo_Extra_Slot(origins, 0, 10)), 1);
  const std::string plain =
      testing_files::Written([&](FILE* f) { run.all_summary_text(f, 0, kSectionSteel, 0, nullptr, origins, row); });
  EXPECT_EQ(plain.find("Lastkombination"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Max. Ausnutzung:  U = 0.850"), std::string::npos) << plain;
  table_wanted = 1;
  Install_Objekt_Section_Provider();
  const std::string flagged =
      testing_files::Written([&](FILE* f) { run.all_summary_text(f, 0, kSectionSteel, 0, nullptr, origins, row); });
  Free_ExtrInfo(origins);
  // A collective header without its record is numbered 0.
  EXPECT_EQ(flagged.rfind("   Lastkombination Ausnutzung: Lk0:\n", 0), 0u) << flagged;
  EXPECT_NE(flagged.find("Max. Ausnutzung:  U = 0.850"), std::string::npos) << flagged;
}

// A timber point (class 1) has no texts of its own: its summary is the
// utilisation lines of its kind from the block of maxima (value k at
// k x a), its line in the summary of all verifications the steel one.
TEST(TimberSection, SummariesOfATimberPoint) {
  Tube_Pile();
  Install_Objekt_Section_Provider();
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  run.selection = [](int, Nwl_Auswahl* a) {
    for (int& v : a->s) v = 1;
    a->s[17] = 0;
    return 1;
  };
  double hi[121] = {};  // 11 values of 11 each
  hi[0] = 0.95, hi[9 * 11] = 0.95, hi[10 * 11] = 0.4;  // U, U_m, U_n of kind 122
  run.node_max = hi, run.node_count = 11;
  NachweisDaten data{122};
  Nachweis v;
  v.nwdata = &data;
  const std::string point =
      testing_files::Written([&](FILE* f) { run.summary_text(f, 0, kSectionTimber, 0, &v, nullptr); });
  EXPECT_EQ(point.rfind("   Ausnutzungen:  U╬\\m╬r = 0.950,  U╬\\n╬r = 0.400\n   Max. Ausnutzung:  U = 0.950", 0), 0u)
      << point;
  double row[10] = {};
  row[9] = 1.2;
  const std::string all =
      testing_files::Written([&](FILE* f) { run.all_summary_text(f, 0, kSectionTimber, 1, &v, nullptr, row); });
  EXPECT_NE(all.find("Max. Ausnutzung:  U = 1.200"), std::string::npos) << all;
  EXPECT_NE(all.find("Nachweis nicht erfüllt"), std::string::npos) << all;
  run.node_max = nullptr, run.node_count = 0;
  run.selection = nullptr;
}

// The summaries of a concrete pile's point: a verification's text from its
// own values (the library hands the block of maxima, value k at k x a), the
// summary of all verifications from the point's row of the group result,
// written as the bending design's.
TEST(ConcreteSection, SummariesTakeThePointsValuesAndTheGroupRow) {
  Reset_All_State();
  Install_Nachweisart_Tabelle();
  Install_Objekt_Section_Provider();
  Nachweis v;
  v.nwdata = New_NachweisDaten(31, 10, 7, nullptr);
  const int n = 28, a = n + 1;
  std::vector<double> block(static_cast<size_t>(n) * n, 5.0);
  block[0] = 21.9, block[1 * a] = 21.9, block[2 * a] = 0.0, block[3 * a] = 0.77;
  auto text = [](auto write) {
    FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
  };
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  ASSERT_NE(run.summary_text, nullptr);
  ASSERT_NE(run.all_summary_text, nullptr);
  EXPECT_EQ(text([&](FILE* f) { run.summary_text(f, 0, kSectionConcrete, 0x1, &v, nullptr); }), "")
      << "outside a summary there are no values";
  run.node_max = block.data(), run.node_count = a;
  const std::string point = text([&](FILE* f) { run.summary_text(f, 0, kSectionConcrete, 0x1, &v, nullptr); });
  EXPECT_NE(point.find("A╬\\sl╬r = 21.90 cm"), std::string::npos) << point;
  EXPECT_NE(point.find("= 0.77%"), std::string::npos) << point;
  run.node_max = nullptr, run.node_count = 0;
  // The group row: provided 31.42, required 21.9 (point-group share 21.9), 0.77 %.
  const double row[15] = {31.42, 31.42, 0.0, 21.9, 21.9, 0.0, 0.77, 0, 0, 0, 0};
  EXPECT_EQ(text([&](FILE* f) { run.all_summary_text(f, 0, kSectionConcrete, 0x1, nullptr, nullptr, row); }), "")
      << "no concrete verification in the tree";
  Nachweise tree;
  PtrArr_Insert(&tree.items, 0, &v);
  Set_Current_Nachweise(&tree);
  const std::string all =
      text([&](FILE* f) { run.all_summary_text(f, 0, kSectionConcrete, 0x1, nullptr, nullptr, row); });
  EXPECT_NE(all.find("A╬\\sl╬r = 21.90 cm"), std::string::npos) << all;
  EXPECT_NE(all.find("= 0.77%"), std::string::npos) << all;
  EXPECT_EQ(text([&](FILE* f) { run.all_summary_text(f, 0, kSectionConcrete, 0, nullptr, nullptr, row); }), "")
      << "a point without results";
  Set_Current_Nachweise(nullptr);
  PtrArr_Clear(&tree.items);
  Free_NachweisDaten(static_cast<NachweisDaten*>(v.nwdata));
}

}  // namespace nwquer_test
