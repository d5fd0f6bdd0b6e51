#include "nad/nadactive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "itools/screen.h"
#include "nad/nadrecord.h"
#include "nad/testing/nad_testing.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace nadactive_test {

using testing_files::Stream;
using testing_files::Written;

class ActiveNad : public ::testing::Test {
 protected:
  void SetUp() override { Init_Prop_Sheets(); }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // Runs the selection with the scripted user answering the sheets.
  int Select(const char* name, const std::string& script) {
    Start_Script(script, "annex selection");
    const int result = Set_Active_NAD(name);
    Finish_Script();
    return result;
  }
  static int Warnings() {
    int n = 0;
    for (const auto& box : Shown_Message_Boxes())
      for (const auto& line : box.lines)
        if (line.find("kann nicht geladen werden") != std::string::npos) ++n;
    return n;
  }
  nad_testing::Nad_Files files_;
};

// DIN EN 1992-1-1/NA: γc 1.5 and 1.3 accidental, αcc 0.85, cmin,dur XC4
// 2.5 cm, Δcdev 1.5 cm. EN 1992-1-1 recommended: γc accidental 1.2,
// αcc 1.0, CRd,c 0.18, k1 0.15, cot θ 1 to 2.5, θ0 = 1/200.
TEST_F(ActiveNad, TheFirstGetterActivatesGermany) {
  const EC2_Params* ec2 = Get_NAD_EC2();
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  EXPECT_EQ(Get_Active_NAD_Flag(), 18);
  EXPECT_EQ(Get_NAD_Variant(), 1);
  EXPECT_EQ(ec2->variant, 1);
  const double gamma_c[4] = {1.5, 1.5, 1.5, 1.3};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(ec2->gamma_c[i], gamma_c[i]) << i;
  EXPECT_DOUBLE_EQ(ec2->alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(ec2->c_min_dur[5], 2.5) << ec2->exposure_names[5];
  EXPECT_STREQ(ec2->exposure_names[5], "XC4");
  EXPECT_DOUBLE_EQ(ec2->dc_dev, 1.5);
  EXPECT_DOUBLE_EQ(Get_NAD_EC3()->ec3_1.gamma_m1, 1.1);
  EXPECT_EQ(Get_NAD_EC5()->crack_rule, 2);
  EXPECT_EQ(Get_NAD_EC1()->variant_selector, 2);
  EXPECT_EQ(Get_NAD_Record()->user, 0);

  EXPECT_EQ(Set_Active_NAD("EC-Standardparameter"), 0);
  EXPECT_EQ(Get_NAD_EC2(), ec2) << "one record for the process";
  EXPECT_EQ(Get_NAD_Variant(), 0);
  EXPECT_EQ(Get_Active_NAD_Flag(), 19);
  EXPECT_DOUBLE_EQ(ec2->gamma_c[kEc2Accidental], 1.2);
  EXPECT_DOUBLE_EQ(ec2->alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(ec2->c_rdc, 0.18);
  EXPECT_DOUBLE_EQ(ec2->k1_shear, 0.15);
  EXPECT_DOUBLE_EQ(ec2->cot_min, 1.0);
  EXPECT_DOUBLE_EQ(ec2->cot_max, 2.5);
  EXPECT_DOUBLE_EQ(ec2->theta0_inv, 200);
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(ActiveNad, UserAnnexesUpToTheFirstMissingFile) {
  files_.Add_User_Annex(1, "Österreich", 3);
  files_.Add_User_Annex(2, "Deutschland", 4);
  files_.Add_User_Annex(4, "Italien", 5);
  Read_NAD_List();
  ASSERT_EQ(NAD_List_Count(), 4);
  EXPECT_EQ(NAD_List_Entry_At(2)->name, "Österreich");
  EXPECT_EQ(NAD_List_Entry_At(2)->file, 1);
  EXPECT_EQ(NAD_List_Entry_At(3)->flag, 4);
  EXPECT_EQ(NAD_List_Entry_At(4), nullptr);

  EXPECT_EQ(Set_Active_NAD("Österreich"), 0);
  EXPECT_STREQ(Get_Active_NAD_Display_Name(), "Österreich (benutzerdefiniert)");
  EXPECT_EQ(Get_Active_NAD_Flag(), 3);
  EXPECT_EQ(Get_NAD_Record()->user, 1);
  // A user annex named like a built-in one is never reached by name.
  EXPECT_EQ(Set_Active_NAD("Deutschland"), 0);
  EXPECT_STREQ(Get_Active_NAD_Display_Name(), "Deutschland");
  EXPECT_EQ(Get_Active_NAD_Flag(), 18);
  EXPECT_EQ(Get_NAD_Record()->user, 0);
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_STREQ(Get_Active_NAD_Display_Name(), "EC-Standardparameter");
}

TEST_F(ActiveNad, TheListStopsAt300) {
  for (int n = 1; n <= 305; ++n) files_.Write_User_File(n, "NAD/Version 1\n 1 \xAEX\xAF 0\n");
  Read_NAD_List();
  EXPECT_EQ(NAD_List_Count(), 300);
}

// An annex the document names that is not there: the warning names it in
// the first frame and "Deutschland" in the second; the component goes on
// with "Deutschland".
TEST_F(ActiveNad, AMissingAnnexShowsTheWarningSheet) {
  const int result = Select("Atlantis",
                            "sheet \"Warnung\"\n"
                            "expect text \"Atlantis\"\n"
                            "expect text \"Deutschland\"\n"
                            "expect text \"kann nicht gefunden werden.\"\n"
                            "click OK\n");
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  EXPECT_EQ(Get_NAD_Variant(), 1);
  EXPECT_EQ(Warnings(), 0);
}

// A long name is cut with "..." so that it ends inside its yellow frame,
// which runs 220 pixels right of where the sheet's texts start.
TEST_F(ActiveNad, ALongMissingNameStaysInsideItsFrame) {
  const std::string name = "Atlantis mit einem sehr langen Namen, der nicht in den Rahmen passt";
  Clear_Px_Calls();
  EXPECT_EQ(Select(name.c_str(), "sheet \"Warnung\"\nexpect text \"Atlantis mit\"\nclick OK\n"), 0);
  const auto texts = Px_Calls_Named("pxText");
  const auto shown = std::find_if(texts.begin(), texts.end(),
                                  [](const Px_Call& c) { return c.text.rfind("Atlantis mit", 0) == 0; });
  ASSERT_NE(shown, texts.end());
  EXPECT_EQ(shown->text.substr(shown->text.size() - 3), "...") << shown->text;
  const int x = static_cast<int>(shown->args[0]), y = static_cast<int>(shown->args[1]);
  int frames = 0;
  for (const Px_Call& frame : Px_Calls_Named("pxRect")) {
    if (frame.args[0] != x - 4 || frame.args[1] > y || frame.args[3] < y) continue;
    ++frames;
    EXPECT_LE(x + Text_Width_In_Font(shown->text.c_str(), 4096), frame.args[2]) << shown->text;
  }
  EXPECT_EQ(frames, 1) << "the name's yellow frame";
}

TEST_F(ActiveNad, TheWarningSheetOffersTheSelection) {
  const int result = Select("Atlantis", "sheet \"Warnung\"\nclick #3\n");
  EXPECT_EQ(result, 1) << "the selection's result: Deutschland loaded";
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
}

TEST_F(ActiveNad, NamesThatSelectGermanyWithoutAWarning) {
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_EQ(Set_Active_NAD("lokale Definitionen"), 1);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_EQ(Set_Active_NAD(nullptr), 1);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
}

// Without the annex files the record keeps the recommended values, the
// activation says so once per annex, and the annex stays the selected one.
TEST_F(ActiveNad, AnAnnexThatCannotBeLoadedIsReportedOnce) {
  testing_files::ScratchDir empty;
  testing_files::EnvGuard data("DATA", empty.path().c_str());
  EXPECT_EQ(Set_Active_NAD("Deutschland"), 0);
  EXPECT_EQ(Activate_NAD(), 0);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  EXPECT_EQ(Get_NAD_Variant(), 0);
  EXPECT_STREQ(Get_NAD_Record()->name, "EC-Standard");
  EXPECT_EQ(Get_NAD_Record()->flag, 19);
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->gamma_c[kEc2Accidental], 1.2);
  EXPECT_EQ(Warnings(), 1);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_NE(Shown_Message_Boxes().back().lines.at(0).find("Das NAD 'Deutschland' kann nicht geladen werden ("),
            std::string::npos)
      << Shown_Message_Boxes().back().lines.at(0);
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_EQ(Warnings(), 2);
}

// A listed user file of a header alone is an annex of the recommended
// values under its own name and flag; a header field missing keeps the
// default (variant 0). No warning.
TEST_F(ActiveNad, AUserFileOfAHeaderAloneLoadsTheRecommendedValues) {
  files_.Write_User_File(1, "NAD/Version 1\n 3 \xAE" "Malta\xAF\n");
  EXPECT_EQ(Set_Active_NAD("Malta"), 0);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Malta");
  EXPECT_EQ(Get_NAD_Variant(), 0);
  EXPECT_STREQ(Get_NAD_Record()->name, "Malta");
  EXPECT_EQ(Get_NAD_Record()->flag, 3);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->alpha_cc, 1.0);
}

// An annex file that ends before its EN 1992 section loads what it holds:
// the EN 1990 values of the file, the other parts at the recommended
// values. No warning.
TEST_F(ActiveNad, AnAnnexFileWithoutSomeSectionsLoadsTheOthers) {
  NadRecord irland;
  Init_NAD_Record_Sets(&irland);
  irland.flag = 17;
  irland.variant = 1;
  std::snprintf(irland.name, sizeof irland.name, "Irland");
  irland.ec0.building_gamma[0][0][0] = 1.4;
  irland.ec2.alpha_cc = 0.85;
  const std::string bytes = Written([&irland](FILE* f) { Write_NAD_File(f, &irland); });
  const size_t ec2 = bytes.find("\n#EC2\n");
  ASSERT_NE(ec2, std::string::npos);
  files_.Write_User_File(1, bytes.substr(0, ec2 + 1));
  EXPECT_EQ(Set_Active_NAD("Irland"), 0);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_STREQ(Get_NAD_Record()->name, "Irland");
  EXPECT_EQ(Get_NAD_Variant(), 1);
  EXPECT_DOUBLE_EQ(Get_NAD_EC0()->building_gamma[0][0][0], 1.4);
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->gamma_c[kEc2Accidental], 1.2);
}

// A field of the German annex that does not read as its number: the
// warning of an annex that cannot be loaded names file, section and line,
// and the recommended values hold (αcc 1.0, γc accidental 1.2), never a
// half-read set.
TEST_F(ActiveNad, ADamagedFieldOfTheGermanAnnexLeavesTheRecommendedValuesWithAWarning) {
  std::string bytes = testing_files::Read_All(nad_testing::Shipped_Data_Dir() + "/NAD/Deutschland.NAD");
  const size_t alpha = bytes.find("\n 0.850000 0.700000 0.700000\n");
  ASSERT_NE(alpha, std::string::npos);
  bytes[alpha + 5] = 'a';  // " 0.8a0000": line 176 of the file
  testing_files::ScratchDir data;
  std::filesystem::create_directory(data.File("NAD"));
  testing_files::Write_All(data.File("NAD/Deutschland.NAD"), bytes);
  testing_files::EnvGuard env("DATA", data.path().c_str());
  EXPECT_EQ(Set_Active_NAD("Deutschland"), 0);
  EXPECT_EQ(Warnings(), 1);
  const std::string& warning = Shown_Message_Boxes().back().lines.at(0);
  EXPECT_NE(warning.find("Deutschland.NAD, Abschnitt #EC2, Zeile 176"), std::string::npos) << warning;
  EXPECT_NE(warning.find("es gelten die EC-Standardparameter"), std::string::npos) << warning;
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(Get_NAD_EC2()->gamma_c[kEc2Accidental], 1.2);
}

TEST_F(ActiveNad, TheDocumentBlockKeepsTheSelection) {
  files_.Add_User_Annex(1, "Österreich", 3);
  Set_Active_NAD("Österreich");
  const std::string block = Written([](FILE* f) { EXPECT_GT(Write_Active_NAD_Name(f), 0); });
  EXPECT_EQ(block, "\n\nACTIV_NADNAME\n\xAE\x99sterreich\xAF\n");

  Set_Active_NAD("EC-Standardparameter");
  Stream doc("globale Daten\n" + block + "weiter\n");
  EXPECT_EQ(Read_Active_NAD_Name(doc.f), 0);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Österreich");

  Stream without("globale Daten\n");
  EXPECT_EQ(Read_Active_NAD_Name(without.f), 1);
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
}

TEST_F(ActiveNad, TheDocumentNamesAMissingAnnex) {
  Stream doc("ACTIV_NADNAME\n\xAE" "Atlantis\xAF\n");
  Start_Script("sheet \"Warnung\"\nexpect text \"Atlantis\"\nclick OK\n", "document");
  EXPECT_EQ(Read_Active_NAD_Blocks(doc.f), 0);
  Finish_Script();
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  EXPECT_EQ(std::ftell(doc.f), 0) << "the reader keeps the document's position";
}

}  // namespace
