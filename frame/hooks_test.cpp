#include "frame/hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "frame/framestate.h"
#include "itools/compfile.h"
#include "itools/ombu.h"
#include "outlist/numtext.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfhquer.h"
#include "pfahl1/testing/pfh_section_testing.h"
#include "platform/infotext.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/testing/profil_testing.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"

namespace hooks_test {

using testing_files::Stream;
using testing_files::Written;

struct Program {
  Program() { Install_Member_Hooks(); }
  ~Program() { Free_All_Abschnitte(); }
};

void Expect_Box(const double* box, double y0, double y1, double z0, double z1, const char* what) {
  EXPECT_NEAR(box[0], y0, 1e-12) << what;
  EXPECT_NEAR(box[1], y1, 1e-12) << what;
  EXPECT_NEAR(box[2], z0, 1e-12) << what;
  EXPECT_NEAR(box[3], z1, 1e-12) << what;
}

TEST(MemberHooks, NewSectionIsReadyToBeFiled) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  ASSERT_NE(a->member, nullptr);
  EXPECT_EQ(a->member->ops, &Vank_MemberOps);
  EXPECT_NE(Get_Abschnitt_Data(a), nullptr);
  ASSERT_NE(a->member->attachment, nullptr);
  EXPECT_EQ(a->member->attachment->kind, 1);
  EXPECT_EQ(a->member->support.type, 1);
  EXPECT_EQ(a->member->support.owner, a);
  // The default rectangle 0.5 x 0.3 m about the axis at both ends.
  Expect_Box(&a->member->extents[0], -0.25, 0.25, -0.15, 0.15, "start");
  Expect_Box(&a->member->extents[4], -0.25, 0.25, -0.15, 0.15, "end");
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BeamMember(f, a->member), 1); });
  EXPECT_EQ(text.substr(0, 18), "0.000000 1.000000\n");
  EXPECT_NE(text.find("\n1\n 1.950000  # Datenversionsnummer\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 6), "1 0 0\n");
}

// A section's design options take the pile's fixed choices whenever the
// section is updated: designed, and the reinforcement arrangement 1 for
// reinforcement around the shaft (switch 0), 0 for corner reinforcement.
TEST(MemberHooks, UpdateSetsThePilesDesignChoices) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  Stbemop* o = Get_Abschnitt_Data(a)->bemop;
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->bemessen, 1);
  EXPECT_EQ(o->bewehrungsanordnung, 1);
  EXPECT_EQ(o->din_rissverfahren, 4);
  const int layout = Current_Pfahl()->reinforcement_layout;
  Current_Pfahl()->reinforcement_layout = 1;
  o->bemessen = 0;
  EXPECT_EQ(Update_Section_Extents(a), 1);
  Current_Pfahl()->reinforcement_layout = layout;
  EXPECT_EQ(o->bemessen, 1);
  EXPECT_EQ(o->bewehrungsanordnung, 0);
}

TEST(MemberHooks, BoxesFollowEccentricityAndAngle) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  BeamMember* m = a->member;
  m->end_ecc[1] = 5.0;  // the axis 5 cm off the section origin at the end
  m->angle = M_PI / 2;
  ASSERT_EQ(Update_Section_Extents(a), 1);
  // Turned by 90 degrees: y = -z, z = y of the section.
  Expect_Box(&m->extents[0], -0.15, 0.15, -0.25, 0.25, "start");
  // Shifted by -5 cm along the section's y before turning: z from -0.30 to 0.20.
  Expect_Box(&m->extents[4], -0.15, 0.15, -0.30, 0.20, "end");
  EXPECT_EQ(Update_Section_Extents(nullptr), 0);
}

// Puts the program mode of the global data back.
struct Program_Mode_Guard {
  int saved = Frame().global.program_mode;
  explicit Program_Mode_Guard(int mode) { Frame().global.program_mode = mode; }
  ~Program_Mode_Guard() { Frame().global.program_mode = saved; }
};

// In the program mode 2 the boxes are the section's dimensions about the
// axis, whatever its eccentricity and angle: half the width and height of a
// rectangle, the radius of a round section both ways, at each end its own.
TEST(MemberHooks, ProgramModeTwoTakesTheBoxesFromTheDimensions) {
  Program program;
  Program_Mode_Guard mode(2);
  Abschnitt* a = New_Abschnitt(nullptr);
  BeamMember* m = a->member;
  m->end_ecc[1] = 5.0;
  m->angle = M_PI / 2;
  AbschnittQuerschnitt& q = Get_Abschnitt_Data(a)->querschnitt;
  q.tapered = 1;
  q.end.dimension1 = 0.8;  // b 0.5 -> 0.8 m, h 0.3 m
  ASSERT_EQ(Update_Section_Extents(a), 1);
  Expect_Box(&m->extents[0], -0.25, 0.25, -0.15, 0.15, "rectangle start");
  Expect_Box(&m->extents[4], -0.40, 0.40, -0.15, 0.15, "rectangle end");
  const struct {
    int kind;
    double d, d2;
  } round[] = {{kQuerschnittKreis, 0.88, 0.88}, {kQuerschnittKreisring, 0.88, 0.5}};
  for (const auto& r : round) {
    q.kind = r.kind;
    q.start.dimension1 = q.end.dimension1 = r.d;
    q.start.dimension2 = q.end.dimension2 = r.d2;
    ASSERT_EQ(Update_Section_Extents(a), 1);
    Expect_Box(&m->extents[0], -0.44, 0.44, -0.44, 0.44, "round start");
    Expect_Box(&m->extents[4], -0.44, 0.44, -0.44, 0.44, "round end");
  }
  Frame().global.program_mode = 0;
  ASSERT_EQ(Update_Section_Extents(a), 1);
  // Mode 0 turns the outline and moves it by the eccentricity: the end box
  // is centred 5 cm off the axis.
  EXPECT_NEAR(m->extents[6] + m->extents[7], -0.10, 1e-9);
}

TEST(MemberHooks, ChapterRoundTripWithTheMemberModel) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 4.0;
  Abschnitt* b = New_Abschnitt(a);
  b->length = 6.0;
  b->member->data->querschnitt.start.dimension2 = 0.6;
  Update_Querschnitt_Geometrie(&b->member->data->querschnitt);  // as the section editor does
  Bond_Point_Group g{};
  g.value = 2000.0;
  g.position = 0.5;
  Add_BeamBond_Punktfeder(b->member, 2, &g, nullptr);
  New_Abschnitt(b);
  Update_Abschnitt_Positions();
  const std::string text = Written([](FILE* f) { EXPECT_EQ(Write_Abschnitte(f), 1); });
  Stream in(text);
  ASSERT_EQ(Read_Abschnitte(in.f), 1);
  ASSERT_EQ(Count_Abschnitt_Records(), 3);
  EXPECT_EQ(Get_Abschnitt_Data(Get_Abschnitt_By_Index(1))->querschnitt.start.dimension2, 0.6);
  EXPECT_NEAR(Get_Abschnitt_By_Index(1)->member->extents[3], 0.30, 1e-12);
  EXPECT_EQ(Written([](FILE* f) { Write_Abschnitte(f); }), text);
}

TEST(MemberHooks, SplitDividesAtTheLengthRatio) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  Abschnitt* b = New_Abschnitt(a);
  a->member->end_ecc[1] = 40.0;
  Update_Section_Extents(a);
  a->length = 2.5;
  b->length = 7.5;
  b->member->support.type = 0;
  Split_Section_Design(a, b);
  EXPECT_DOUBLE_EQ(a->member->start_ecc[1], 0.0);
  EXPECT_DOUBLE_EQ(a->member->end_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(b->member->start_ecc[1], 10.0);
  EXPECT_DOUBLE_EQ(b->member->end_ecc[1], 40.0);
  EXPECT_EQ(b->member->support.type, 1);
  EXPECT_EQ(b->member->support.owner, b);
  ASSERT_NE(b->member->attachment, nullptr);
  EXPECT_EQ(b->member->attachment->owner, b->member);
  EXPECT_NE(Get_Abschnitt_Data(b), Get_Abschnitt_Data(a));
}

TEST(MemberHooks, CopiesOfSupportsAndMembers) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  Abschnitt* b = New_Abschnitt(a);
  a->member->support.values[2] = -1.0;
  a->member->support.extra = Mem_Alloc("test", 0, "null", 8);
  Copy_Section_Support(a, b);
  EXPECT_EQ(b->member->support.values[2], -1.0);
  EXPECT_EQ(b->member->support.owner, b);
  EXPECT_EQ(b->member->support.extra, nullptr) << "extra data are not shared";
  a->member->angle = 0.5;
  a->member->data->querschnitt.start.dimension1 = 1.0;
  Copy_Section_Design(a, b);
  EXPECT_EQ(b->member->angle, 0.5);
  EXPECT_EQ(Get_Abschnitt_Data(b)->querschnitt.start.dimension1, 1.0);
  EXPECT_NE(Get_Abschnitt_Data(b), Get_Abschnitt_Data(a));
  EXPECT_NE(b->member->attachment, a->member->attachment);
  Free_Section_Support(a);
  EXPECT_EQ(a->member->support.extra, nullptr);
}

// The pile's choices, checked where the design-options block stores them
// (line, value within the line, both counted from 1).
std::string Block_Value(const std::string& block, int line, int value) {
  std::istringstream in(block);
  std::string text;
  for (int i = 0; i < line; ++i) std::getline(in, text);
  std::istringstream words(text);
  std::string w;
  for (int i = 0; i < value; ++i) words >> w;
  return w;
}

TEST(MemberHooks, PileDesignOptionsInTheirBlockPlaces) {
  struct Case {
    const char* name;
    int pile_switch, restraint, crack_width;
    const char* stirrups;       // line 2, value 2
    const char* ec2_restraint;  // line 6, value 1 follows line 4, value 2
    double k_zt;                // line 28, value 2 and line 31, value 1
  };
  const Case cases[] = {
      {"stirrups, restraint and crack width", 0, 1, 1, "1", "1", 0.5},
      {"pile switch set, no crack-width limit", 3, 1, 0, "0", "1", 1.0},
      {"no restraint", 0, 0, 1, "1", "0", 1.0},
  };
  EXPECT_EQ(Set_Pile_Design_Options(nullptr, 0), 0);
  const std::pair<int, int> ones[] = {{2, 1}, {3, 8}, {4, 9}, {5, 6}, {6, 8}, {18, 1}, {20, 3}};
  const std::pair<int, int> zeros[] = {{3, 13}, {4, 8}, {5, 10}, {6, 7}, {11, 1}, {11, 3}, {12, 5}, {12, 6}};
  for (const Case& c : cases) {
    Stbemop* o = New_Stbemop();
    ASSERT_NE(o, nullptr);
    o->din_mindestbewehrung_zwang = c.restraint;
    o->din_rissbreitenbegrenzung = c.crack_width;
    o->ec2_mindestbewehrung_zwang = 1 - c.restraint;
    // Values the choices must overwrite.
    o->bemessen = o->din_verbund = o->ec2_verbund = o->din_min_vrdct = 7;
    o->din_mindestzugfestigkeit = o->ec2_mindestzugfestigkeit = 0;
    EXPECT_EQ(Set_Pile_Design_Options(o, c.pile_switch), 1);
    const std::string block = Written([o](FILE* f) {
      EXPECT_GE(stbemop_internal::Write_Block_Version(o, 1, kStbemopVersion, f, nullptr), 0);
    });
    Delete_Stbemop(o);
    ASSERT_EQ(Block_Value(block, 4, 2), std::to_string(c.restraint)) << c.name;
    ASSERT_EQ(Block_Value(block, 9, 2), std::to_string(c.crack_width)) << c.name;
    EXPECT_EQ(Block_Value(block, 2, 2), c.stirrups) << c.name;
    EXPECT_EQ(Block_Value(block, 6, 1), c.ec2_restraint) << c.name;
    for (auto [line, value] : ones)
      EXPECT_EQ(Block_Value(block, line, value), "1") << c.name << ", line " << line << " value " << value;
    for (auto [line, value] : zeros)
      EXPECT_EQ(Block_Value(block, line, value), "0") << c.name << ", line " << line << " value " << value;
    EXPECT_EQ(Block_Value(block, 11, 2), "4") << c.name;
    EXPECT_EQ(Block_Value(block, 11, 4), "4") << c.name;
    EXPECT_DOUBLE_EQ(std::stod(Block_Value(block, 28, 2)), c.k_zt) << c.name;
    EXPECT_DOUBLE_EQ(std::stod(Block_Value(block, 31, 1)), c.k_zt) << c.name;
  }
}

// The section editor's info texts take their numbers from the output list's
// rotating number texts: a tiny negative eccentricity reads 0.00, not -0.00,
// numbers of the nested blocks are written too, and the slots are given back
// once the info text is built.
TEST(MemberHooks, InfoTextNumbersAreTheListsNumberTexts) {
  Program program;
  Abschnitt* a = New_Abschnitt(nullptr);
  ASSERT_NE(a->member, nullptr);
  a->member->start_ecc[0] = -0.001;  // cm
  InfoText* info = newEmptyInfoText();
  Fill_Abschnitt_Info(info, a->member, nullptr, 1.0);
  std::string eccentricity, all;
  for (int i = 0; i < nInfoTextRows(info); ++i) {
    const std::string row = getInfoText(info, i, nullptr);
    all += row + "\n";
    if (row.find("EXZENTRIZIT") != std::string::npos && i + 1 < nInfoTextRows(info))
      eccentricity = getInfoText(info, i + 1, nullptr);
  }
  EXPECT_EQ(eccentricity, "\243x\316\\a\316r = 0.00 cm,  \243x\316\\e\316r = 0.00 cm");
  EXPECT_NE(all.find("y-Richtung:  Nullpunkt  \210  \243y = 0.00 cm"), std::string::npos) << all;
  EXPECT_NE(all.find("A = 1500.00 cm"), std::string::npos) << all;  // 50 x 30 cm
  EXPECT_EQ(all.find("****"), std::string::npos) << all;
  EXPECT_STREQ(Number_Text(1.0, 2), "****");
  deleteInfoText(info);
}

// A steel pile's area is the section value "A" of the installed section
// analysis, which takes a rolled profile's fillets from the profile table.
TEST(MemberHooks, SteelPileAreaIsTheAnalysedSectionValue) {
  Program program;
  testing_files::ScratchDir data;
  testing_files::EnvGuard data_dir("DATA", data.path().c_str());
  testing_files::EnvGuard no_exec("EXEC", nullptr);
  profil_testing::Write_Shipped_Table(data.path());
  // Tube 508/10: π/4 · (50.8² − 48.8²) cm².
  const PfhStahlProfil tube = pfh_testing::Section(kPfhProfilRohr, 508, 0, 10, 0);
  EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&tube), M_PI / 4 * (50.8 * 50.8 - 48.8 * 48.8) * 1e-4, 1e-6);
  PfhStahlProfil he = pfh_testing::Section(kPfhProfilI, 0, 0, 0, 0);
  he.typed = 1;
  he.grade_code = 5;
  std::strcpy(he.profile_name, "HE300B");
  // HE300B: A = 149.08 cm² (EN 10365); the analysis models the fillets.
  EXPECT_NEAR(Get_Pfahl_Stahlflaeche(&he), 149.08e-4, 0.01e-4);
}

// Closing the section editor drops the imported cross-sections that nothing
// uses any more and rewrites the cross-section program's input file from
// those left, whether the sheet was cancelled or confirmed.
TEST(MemberHooks, SectionEditorClosingTidiesTheImportedSections) {
  Program program;
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  QImport_Entry* used = Add_QImport_Refcount(New_QImport_Entry(), 1);
  std::snprintf(used->name, sizeof used->name, "%-24s", "benutzt");
  std::snprintf(New_QImport_Entry()->name, sizeof used->name, "%-24s", "verwaist");
  Abschnitt* a = New_Abschnitt(nullptr);
  ASSERT_NE(a->member, nullptr);
  AbschnittEditRequest request;
  request.length = 4.0;
  request.flags = 1;
  Init_Prop_Sheets();
  Start_Script("click \"abbrechen\"\n", "abschnitt");
  EXPECT_EQ(Edit_Abschnitt_Sheet(nullptr, a->member, &request), 0);
  Finish_Script();
  Exit_Prop_Sheets();
  ASSERT_EQ(Count_QImport_Entries(), 1);
  EXPECT_EQ(Get_QImport_Entry(1), used);
  const std::string file = testing_files::Read_All(dir.File("P1LIRO.EIN"));
  EXPECT_NE(file.find("'benutzt"), std::string::npos) << file;
  EXPECT_EQ(file.find("verwaist"), std::string::npos) << file;
  Free_All_QImport_Entries();
}

}  // namespace hooks_test
