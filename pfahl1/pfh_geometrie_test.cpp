#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/testing/profil_testing.h"

namespace pfh_geometrie_test {

class GeometrieTest : public pfh_testing::PfhDialogTest {
 protected:
  int Run(const std::string& script) {
    return Run_Dialog("Pfahlgeometrie", "geometrie", [] { return Edit_Pfahlgeometrie(); }, script);
  }
  // Whether a message box since the index showed the text in its first line.
  static bool Shown_Since(size_t index, const std::string& text) {
    const auto& boxes = Shown_Message_Boxes();
    for (size_t i = index; i < boxes.size(); ++i)
      if (!boxes[i].lines.empty() && boxes[i].lines[0].find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(GeometrieTest, FootOnTheHeadIsRefusedAndAZeroLengthCannotBeConfirmed) {
  PfahlDaten before;
  std::memcpy(&before, &Pile(), sizeof before);
  EXPECT_EQ(Run("set \"Fuß\" 0\n"
                "expect message \"FEHLER: Der z,Fuß darf nicht kleiner z,Kopf sein!\"\n"
                "expect value \"l\" 0\n"
                "click \"bestätigen\"\n"
                "expect message \"Der Pfahl hat die Länge Null\"\n"
                "sheet \"Pfahlgeometrie\"\n"
                "click \"abbrechen\"\n"),
            0);
  EXPECT_EQ(std::memcmp(&before, &Pile(), sizeof before), 0) << "cancel restores the record";
}

TEST_F(GeometrieTest, RaisingTheHeadKeepsTheLength) {
  EXPECT_EQ(Run("set \"Kopf\" -1\n"
                "expect value \"l\" 11\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_DOUBLE_EQ(Pile().head[2], -1.0);
  EXPECT_DOUBLE_EQ(Pile().foot[2], 10.0);
}

// The length moves the foot along the axis; an axis of no length has no
// direction, so the pile grows downwards.
TEST_F(GeometrieTest, LengthMovesTheFootAlongTheAxis) {
  struct Case {
    const char* name;
    double foot_x, foot_z;  // before
    double length;
    double x, z;            // after
  };
  const Case cases[] = {
      {"vertical", 0.0, 11.0, 8.0, 0.0, 8.0},
      {"no length", 0.0, 0.0, 5.0, 0.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Pfahl(1, Current_Pfahl());
    Pile().foot[0] = c.foot_x;
    Pile().foot[2] = c.foot_z;
    EXPECT_EQ(Run("set \"l\" " + std::to_string(c.length) + "\nclick \"bestätigen\"\n"), 1);
    EXPECT_NEAR(Pile().foot[0], c.x, 1e-12);
    EXPECT_NEAR(Pile().foot[2], c.z, 1e-12);
  }
}

TEST_F(GeometrieTest, ShaftDiameterIsLimitedByThePileType) {
  struct Case {
    const char* name;
    int kind;
    const char* typed;
    double kept;
    const char* message;
  };
  const Case cases[] = {
      {"bored pile too thin", kBohrpfahl, "0.2", 0.3,
       "Der Durchmesser darf den Wert 0.30 nicht unterschreiten"},
      {"micro pile too thick", kMikropfahl, "0.5", 0.3,
       "Der Durchmesser darf den Wert 0.30 nicht überschreiten"},
      {"driven pile thin", kRammpfahl, "0.15", 0.15, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Pfahl(1, Current_Pfahl());
    Pile().pile_kind = c.kind;
    Pfh_Hinweis_Flags()[5] = 0;  // the empirical values' hints have their own tests
    Pile().enlarged_base = 0;
    const char* label = c.kind == kRammpfahl ? "a" : "î";
    const size_t before = Shown_Message_Boxes().size();
    EXPECT_EQ(Run(std::string("set \"") + label + "\" " + c.typed + "\nclick \"bestätigen\"\n"), 1);
    EXPECT_DOUBLE_EQ(Pile().shaft_diameter, c.kept);
    // The program hints of a driven pile may follow; the limit's message is
    // the one that counts.
    EXPECT_EQ(Shown_Since(before, "Der Durchmesser darf den Wert"), c.message != nullptr);
    if (c.message) EXPECT_TRUE(Shown_Since(before, c.message));
  }
}

TEST_F(GeometrieTest, BaseNarrowerThanTheShaftIsIgnored) {
  struct Case {
    const char* name;
    int kind;
    bool message;
  };
  const Case cases[] = {{"bored pile", kBohrpfahl, true}, {"driven pile", kRammpfahl, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Pfahl(1, Current_Pfahl());
    Pile().pile_kind = c.kind;
    Pfh_Hinweis_Flags()[5] = 0;  // the empirical values' hints have their own tests
    Pile().base_diameter = 0.8;
    const size_t before = Shown_Message_Boxes().size();
    EXPECT_EQ(Run("click \"bestätigen\"\n"), 1);
    EXPECT_EQ(Pile().enlarged_base, 0);
    EXPECT_DOUBLE_EQ(Pile().base_diameter, 0.88);
    EXPECT_EQ(Shown_Since(before, "Fußerweiterung schmaler als Schaft, wird ignoriert"), c.message);
  }
}

TEST_F(GeometrieTest, BaseFrictionAngleIsLimitedAndNeedsAFixedFoot) {
  EXPECT_EQ(Run("tab \"Fußhalterung\"\n"
                "check \"Der Fußpunkt des Pfahls wird als horizontal unverschieblich angenommen\" on\n"
                "click \"Sohlreibungswinkel vorgeben\"\n"
                "set \"s,k\" 50\n"
                "expect message \"Der Sohlreibungswinkel darf den Wert 45.0 nicht überschreiten\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Pile().foot_fixed, 1);
  EXPECT_EQ(Pile().base_friction_mode, 2);
  EXPECT_DOUBLE_EQ(Pile().base_friction_angle, 45.0);
}

// The foot's horizontal holding is offered for bored and driven concrete
// piles only.
TEST_F(GeometrieTest, MicroAndSteelPilesHaveNoFootHoldingPage) {
  struct Case {
    const char* name;
    int kind, steel;
    bool page;
  };
  const Case cases[] = {{"bored", kBohrpfahl, 0, true},
                        {"driven concrete", kRammpfahl, 0, true},
                        {"micro", kMikropfahl, 0, false},
                        {"steel profile", kRammpfahl, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Pfahl(1, Current_Pfahl());
    Pile().pile_kind = c.kind;
    Pfh_Hinweis_Flags()[5] = 0;  // the empirical values' hints have their own tests
    Pile().steel_profile = c.steel;
    Pile().shaft_diameter = 0.3;
    const std::string script = "tab \"Fußhalterung\"\nclick \"abbrechen\"\n";
    if (c.page) {
      EXPECT_EQ(Run(script), 0);
    } else {
      EXPECT_THROW(Run(script), Script_Error);
      Stop_Script();
    }
  }
}

// In space the head's supports stand in two columns, x and y, whose texts
// are the same words: each is drawn as it reads, twice.
TEST_F(GeometrieTest, BothColumnsOfTheHeadSupportsReadAlike) {
  Current_PfhParam()->spatial = 1;
  for (int i = 0; i < 4; ++i) Pile().head_support[i] = 1;  // springs: their units show
  Clear_Px_Calls();
  EXPECT_EQ(Run("tab \"Kopfeinspannung\"\nclick \"abbrechen\"\n"), 0);
  for (const std::string text : {"frei verschieblich", "frei verdrehbar", "kN/m", "kNm/-"}) {
    SCOPED_TRACE(text);
    const auto [as_read, with_blank] = Texts_Written(text);
    EXPECT_GE(as_read, 2) << "both columns";
    EXPECT_EQ(with_blank, 0) << "the words as written, nothing behind them";
  }
}

// "Profilmanager aufrufen" starts the profile manager on the section's name,
// cut to 36 characters without its blanks, with the filter "DRK"; the name
// chosen there, without trailing blanks, becomes the section's name.
TEST_F(GeometrieTest, TheProfileManagerStartsOnTheTrimmedProfileName) {
  testing_files::ScratchDir temp_dir, exec_dir;
  testing_files::EnvGuard temp("TEMP", temp_dir.path().c_str());
  testing_files::EnvGuard exec("EXEC", exec_dir.path().c_str());
  const std::string manager = exec_dir.File("PROFILE");
  profil_testing::Write_Manager(manager);
  ASSERT_TRUE(testing_files::Write_All(manager + ".answer", "IPE 400  \r\n"));
  Init_Pfahl(1, Current_Pfahl());
  Pile().pile_kind = kRammpfahl;
  Pfh_Hinweis_Flags()[5] = Pfh_Hinweis_Flags()[6] = 0;  // the empirical values' hints have their own tests
  Pile().steel_profile = 1;
  Pile().steel_section.typed = 1;
  std::snprintf(Pile().steel_section.profile_name, sizeof Pile().steel_section.profile_name, "%s", "  HEB 300");
  EXPECT_EQ(Run("click \"Profilmanager aufrufen\"\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_EQ(Profile_Default(), "HEB~300") << "the manager's default, blanks shown as ~";
  EXPECT_STREQ(Profile_Filter(), "DRK");
  EXPECT_STREQ(Pile().steel_section.profile_name, "IPE 400");
}

}  // namespace pfh_geometrie_test
