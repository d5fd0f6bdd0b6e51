/*
 * Checks the generators that turn a small input record into actions, load cases and folders. A
 * test writes counts into the record of a scheme, runs its generator and reads the result back
 * from one global model, which the generators extend rather than replace. The tests therefore
 * expect an empty model at the start and free it before generating afresh. The first test stands
 * apart: it covers the table of offered schemes and the selection worked out from it.
 */
#include "einwedit/lastschema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"

namespace lastschema_test {

// Stored names are filled up with blanks to a fixed width; comparisons strip them here or spell
// them out.
std::string Trimmed(const char* name) {
  std::string s = name;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Einwirk_Model* Model() { return Get_Einwirk_Model(); }

// Matches by pointer and keeps the order of the model's list, so comparing the result also checks
// the order of an action's load cases.
std::vector<std::string> Load_Case_Names(const Einwirk_Model_Einwirkung* a) {
  std::vector<std::string> names;
  for (const auto* lc : Model()->load_cases)
    if (lc->action == a) names.push_back(Trimmed(lc->name));
  return names;
}

TEST(LastschemaTest, OffersMapSchemesToTheSelectionAndBack) {
  const int a[3] = {0, 1, 1};
  // The selection is a position among the offered schemes, counted from 0: up to scheme 2 two are
  // offered, 1 and 2, which gives 2 - 1 = 1. With none offered so far the same count gives -1.
  Set_Lastschema_Offers(a, 2, 3);
  EXPECT_EQ(Lastschema_Selection(), 1);
  Set_Lastschema_Offers(a, 0, 3);
  EXPECT_EQ(Lastschema_Selection(), -1) << "no offered scheme up to scheme 0";
  Set_Lastschema_Offers(a, 5, 3);
  EXPECT_EQ(Lastschema_Selection(), -1) << "a selected scheme past the count leaves the selection";
  Set_Lastschema_Offers(nullptr, 0, 0);
  EXPECT_EQ(Lastschema_Table()[1].offered, 1) << "a count of 0 changes nothing";

  const int b[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Set_Lastschema_Offers(b, 0, 10);
  int flags[10] = {}, selected = -5, count = 0;
  Get_Lastschema_Offers(flags, &selected, &count, 10);
  EXPECT_EQ(selected, 9);
  EXPECT_EQ(count, 10);
  // The scheme read back is 9, not the 0 passed in, yet the selection is the same: only scheme 0
  // is offered, so counting up to 9 still finds one and gives 0.
  Set_Lastschema_Offers(flags, selected, count);
  EXPECT_EQ(Lastschema_Selection(), 0);

  // This program's start-up offers scheme 0 only.
  const int program[5] = {1, 0, 0, 0, 0};
  Set_Lastschema_Offers(program, 0, 5);
  int shown = 0;
  for (int i = 0; i < 10; ++i) shown += Lastschema_Table()[i].offered && Lastschema_Table()[i].page ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_STREQ(Lastschema_Table()[0].name, "DIN 1055-100 / Eurocode");
}

TEST(LastschemaTest, BuildingSchemeNumbersNamesAndGroups) {
  Lastschema_DIN1055_Inputs* in = DIN1055_Inputs();
  in->permanent = 2;
  in->imposed[1] = 3;
  in->snow = 2;
  in->alt_snow = 0;
  in->wind = 2;
  in->alt_wind = 1;
  in->earthquake = 1;
  // Any value but the expected 0, so that the last check shows the generator sets the code view
  // itself.
  Set_Code_View(3);
  Generate_Lastschema_DIN1055();
  const auto& actions = Model()->actions;
  ASSERT_EQ(actions.size(), 5u);
  EXPECT_EQ(std::string(actions[0]->name), "ständige Lasten         ");
  EXPECT_EQ(actions[0]->action_class, 1);
  EXPECT_EQ(Load_Case_Names(actions[0]), (std::vector<std::string>{"Eigengewicht (1)", "Eigengewicht (2)"}));
  EXPECT_EQ(std::string(actions[1]->name), "Nutzlasten (2)          ");
  EXPECT_EQ(actions[1]->subclass, 2);
  EXPECT_EQ(Load_Case_Names(actions[1]),
            (std::vector<std::string>{"Nutzlasten (2/1)", "Nutzlasten (2/2)", "Nutzlasten (2/3)"}));
  for (size_t i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(actions[i]->number, static_cast<int>(i) + 1);
    EXPECT_EQ(actions[i]->id, static_cast<int>(i) + 1);
  }
  const auto& lcs = Model()->load_cases;
  // 2 permanent + 3 imposed + 2 snow + 2 wind + 1 earthquake = 10. Snow therefore starts at index
  // 5, wind at 7 and earthquake at 9, as the lookups below assume.
  ASSERT_EQ(lcs.size(), 10u);
  for (size_t i = 0; i < lcs.size(); ++i) EXPECT_EQ(lcs[i]->number, static_cast<int>(i) + 1);
  // Snow without "alternativ": additive; wind forms group A, earthquake B.
  EXPECT_EQ(Trimmed(actions[2]->name), "Schneelasten");
  EXPECT_EQ(lcs[5]->kind, 1);
  EXPECT_EQ(lcs[5]->group, 1);
  EXPECT_EQ(Trimmed(lcs[7]->name), "Windlast (1)");
  EXPECT_EQ(lcs[7]->kind, 2);
  EXPECT_EQ(lcs[7]->group, 1);
  EXPECT_EQ(Trimmed(lcs[9]->name), "Erdbebenlast (1)");
  // Groups are counted separately for each kind: snow is group 1 of kind 1, wind group 1 of kind
  // 2, and earthquake follows as group 2 of kind 2. The group texts below count from 0.
  EXPECT_EQ(lcs[9]->kind, 2);
  EXPECT_EQ(lcs[9]->group, 2);
  EXPECT_EQ(actions[4]->action_class, 7);
  EXPECT_EQ(Trimmed(Get_Alt_Group_Text(0)), "unterschiedliche Windrichtungen");
  EXPECT_EQ(Trimmed(Get_Alt_Group_Text(1)), "unterschiedliche Erdbebenlasten");
  EXPECT_EQ(Code_View(), 0);
}

TEST(LastschemaTest, CountsRoundUpAndLanesMakeFolders) {
  struct Case {
    const char* name;
    double count;
    size_t load_cases;
  };
  const Case cases[] = {{"fraction", 2.5, 3}, {"negative", -1, 0}, {"zero", 0, 0}};
  for (const Case& c : cases) {
    // Generating adds to the model, so without this the load cases of the previous case would be
    // counted again.
    Free_Einwirk_Model();
    *DIN1055_Inputs() = Lastschema_DIN1055_Inputs{};
    DIN1055_Inputs()->permanent = c.count;
    Set_Code_View(4);
    Generate_Lastschema_DIN1055();
    EXPECT_EQ(Model()->load_cases.size(), c.load_cases) << c.name;
    EXPECT_EQ(Model()->actions.size(), c.load_cases ? 1u : 0u) << c.name;
    EXPECT_EQ(Code_View(), 0) << c.name;
  }

  Free_Einwirk_Model();
  Lastschema_DIN1055_Inputs* in = DIN1055_Inputs();
  *in = Lastschema_DIN1055_Inputs{};
  in->lanes30 = 2;
  in->count30[0] = 3;
  in->alt30[1] = 0;
  in->lanes160 = 1;
  in->count160[0] = 1;
  Generate_Lastschema_DIN1055();
  const auto& m = *Model();
  ASSERT_EQ(m.actions.size(), 2u);
  EXPECT_EQ(std::string(m.actions[1]->name), "Verkehr 160 kN Fahrzeuge") << "the 25th character is not stored";
  ASSERT_EQ(m.folders.size(), 3u);
  EXPECT_EQ(Trimmed(m.folders[0]->name), "Spur 1");
  EXPECT_EQ(m.folders[0]->kind, 1);
  EXPECT_EQ(m.folders[1]->kind, 0) << "lane 2 without alternativ";
  // Three load cases come from lane 1 and one from the 160 kN lane. Lane 2 has no count set and
  // adds none, though its folder exists, so index 3 already belongs to the other action.
  ASSERT_EQ(m.load_cases.size(), 4u);
  EXPECT_EQ(Trimmed(m.load_cases[2]->name), "30 kN Fahrzeug (1/3)");
  EXPECT_EQ(m.load_cases[2]->folder, m.folders[0]);
  EXPECT_EQ(Trimmed(m.load_cases[3]->name), "160 kN Fahrzeug (1/1)");
}

TEST(LastschemaTest, GeneratedIdsDoNotRepeatThoseOfRemainingLoadCases) {
  Einwirk_Model_Lastfall* loose = New_Model_Lastfall();
  loose->id = 7;
  loose->number = 1;
  // The counter is put below the id 7 already in use. Continuing from 3 would hand out 4 and 5;
  // the expected 8 and 9 show that the ids of existing load cases count too.
  Model()->max_load_case_id = 3;
  DIN1055_Inputs()->permanent = 2;
  Generate_Lastschema_DIN1055();
  const auto& lcs = Model()->load_cases;
  ASSERT_EQ(lcs.size(), 3u);
  EXPECT_EQ(lcs[1]->id, 8);
  EXPECT_EQ(lcs[2]->id, 9);
  EXPECT_EQ(lcs[1]->number, 1) << "numbers restart; the numbering check reports the double";
}

TEST(LastschemaTest, SteelSchemeMakesOneActionPerRunwayWithPositions) {
  Lastschema_DIN18800_Inputs* in = DIN18800_Inputs();
  in->runways = 2;
  in->positions[0] = 10;
  // A runway with 0 positions leaves neither an action nor a folder, unlike the empty traffic lane
  // above, which keeps its folder.
  in->positions[1] = 0;
  Generate_Lastschema_DIN18800();
  const auto& m = *Model();
  ASSERT_EQ(m.actions.size(), 1u);
  EXPECT_EQ(Trimmed(m.actions[0]->name), "Kranbahn 1");
  ASSERT_EQ(m.folders.size(), 1u);
  EXPECT_EQ(Trimmed(m.folders[0]->name), "alt. Stellungen Kranbahn 1");
  EXPECT_EQ(m.folders[0]->kind, 1);
  ASSERT_EQ(m.load_cases.size(), 10u);
  EXPECT_EQ(Trimmed(m.load_cases[9]->name), "Kranbahn (1/10)");
  EXPECT_EQ(Code_View(), 2);
}

TEST(LastschemaTest, RoadBridgeAfterEC1WithItsDefaults) {
  Generate_Strassenbruecke_EC1();
  const auto& m = *Model();
  struct Expect {
    const char* name;
    int first, last;
  };
  // The ranges join without gaps: 3 + 1 + 3 + 4 + 92 = 103 load cases. An index is one less than
  // the number, so number 103 is at index 102.
  const Expect expect[] = {{"ständige Lasten", 1, 3},
                           {"Vorspannung", 4, 4},
                           {"Stützensenkung", 5, 7},
                           {"Temperaturlasten", 8, 11},
                           {"Verkehrslasten", 12, 103}};
  ASSERT_EQ(m.actions.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Trimmed(m.actions[i]->name), expect[i].name);
    int first = 0, last = 0;
    for (const auto* lc : m.load_cases)
      if (lc->action == m.actions[i]) {
        // 0 can mean not yet found because the numbers start at 1. Taking the last match as the
        // highest number relies on the list being in number order.
        if (!first) first = lc->number;
        last = lc->number;
      }
    EXPECT_EQ(first, expect[i].first) << expect[i].name;
    EXPECT_EQ(last, expect[i].last) << expect[i].name;
  }
  EXPECT_EQ(Load_Case_Names(m.actions[0]), (std::vector<std::string>{"Eg Hauptträger", "Eg Kappen", "Eg Belag"}));
  EXPECT_EQ(Trimmed(m.load_cases[3]->name), "Vorsp.m.ntr.Verbund 1");
  EXPECT_EQ(Trimmed(m.load_cases[4]->name), "wahrsch. ús (Achse 1)");
  EXPECT_EQ(Trimmed(m.load_cases[11]->name), "p=2.5 HT1, Feld1, links");
  EXPECT_EQ(Trimmed(m.load_cases[102]->name), "HS2 (LM3 20)");
  for (const auto* lc : m.load_cases) ASSERT_NE(lc->folder, nullptr) << lc->name;
  for (const auto* f : m.folders) EXPECT_EQ(f->kind, 2) << f->name;
  EXPECT_EQ(Code_View(), 5);

  // Twelve lanes generate nine.
  Free_Einwirk_Model();
  Bruecke_Inputs_Of(kStrasseEC1)->lanes = 12;
  Generate_Strassenbruecke_EC1();
  int lanes = 0;
  for (const auto* f : Model()->folders) lanes += f->subtype == 15 ? 1 : 0;
  EXPECT_EQ(lanes, 9);
}

TEST(LastschemaTest, RailwayTracksWithoutPositionsKeepAnEmptyFolder) {
  Bruecke_Inputs* in = Bruecke_Inputs_Of(kEisenbahnDIN1072);
  in->lanes = 1;
  // All three counts of track 1 give no load cases, be it by 0 or by a negative value, while the
  // folders checked below must still appear.
  in->positions[0][0] = 0;
  in->positions[1][0] = -1;
  in->positions[2][0] = 0;
  in->special = 1;
  Generate_Eisenbahnbruecke_DIN1072();
  const auto& m = *Model();
  int track = 0, sw0 = 0;
  for (const auto* f : m.folders) {
    track += Trimmed(f->name) == "Gleis 1" ? 1 : 0;
    sw0 += Trimmed(f->name) == "SW/0-Laststellungen Gleis 1" ? 1 : 0;
  }
  EXPECT_EQ(track, 1);
  EXPECT_EQ(sw0, 1) << "a negative count makes its folder without load cases";
  for (const auto* lc : m.load_cases) EXPECT_EQ(Trimmed(lc->name).find("Gleis 1:"), std::string::npos);
  EXPECT_EQ(Trimmed(m.actions.back()->name), "außergewöhnliche Lasten");
  EXPECT_EQ(Trimmed(m.load_cases.back()->name), "Sonderlast (1)");
}

}  // namespace lastschema_test
