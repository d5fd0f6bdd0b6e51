/*
 * Checks the steel texts by writing them to temporary streams and comparing what comes back, byte
 * for byte where the wording matters. The text tests fill a Stp_Daten by hand, while the file
 * tests build a small verification tree, install a build callback and let Create_Stp_Oli write a
 * real file. Those file tests and the message test begin with a reset of the shared state, because
 * source, remembered path and messages outlive a single test.
 */
#include "calcrun/stahltxt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace stahltxt_test {

// Reads the stream that was just written, so it has to go back to the start first. c is an int to
// keep EOF apart from a byte of value 255.
std::string Read(FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

std::string Text_Of(const Stp_Daten& d) {
  FILE* f = std::tmpfile();
  Write_Stp_Text(f, &d);
  std::string text = Read(f);
  std::fclose(f);
  return text;
}

// S 235 with γM = 1.1 and the partial internal forces method:
// fy,d = 235 / 1.1 = 213.636, τR,d = fy,d / √3 = 123.343 MN/m².
Stp_Daten Partial(int shape) {
  Stp_Daten d;
  d.mask = kStp_Partial_Forces;
  d.gamma_m = 1.1;
  d.fy = 235;
  d.shape = shape;
  return d;
}

TEST(SteelList, DesignStrengthsOfThePartialForcesMethod) {
  const std::string text = Text_Of(Partial(0));
  // rfind with position 0 can only match at the very start, so a result of 0 means that the text
  // begins with this block.
  EXPECT_EQ(text.rfind("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Plastischer Querschnittsnachweis: "
                       "Teilschnittgrößenverfahren ohne Umlagerung:\n  └╬\\M╬r = 1.10,  "
                       "f╬\\y,d╬r = 213.64 MN/m╬/2╬r,  Í╬\\R,d╬r = 123.34 MN/m╬/2╬r\n",
                       0),
            0u)
      << text;
  // Section values 14 and 15 are left at 0, which is not above 1.25, so both moment factors stay
  // at 1.
  EXPECT_NE(text.find("└╬\\M┴╬r = 1.000,  └╬\\MË╬r = 1.000\n"), std::string::npos) << text;
}

TEST(SteelList, PlasticLimitForcesByShape) {
  // Flat bar 20 x 2 cm (b = 0.2, t = 0.02 m), f = 213 636, τ = 123 343 kN/m²:
  // V = τbt = 493.4, Mxp = τt²(2b - t)/4 = 4.69, N = fbt = 854.5,
  // My = fb²t/4 = 42.73, Mz = fbt²/4 = 4.27.
  Stp_Daten bar = Partial(15);
  bar.dims[10] = 20;
  bar.dims[11] = 2;
  EXPECT_NE(Text_Of(bar).find(" V╬\\pl╬r = 493.4 kN,  M╬\\pl,xp╬r = 4.69 kNm,  N╬\\pl╬r = 854.5 kN,  "
                              "M╬\\y,pl╬r = 42.73 kNm,  M╬\\z,pl╬r = 4.27 kNm\n"),
            std::string::npos)
      << Text_Of(bar);
  // Tube d 20 cm, wall 1 cm (ra = 0.10, ri = 0.09 m): V = 2τ(ra² - ri²) = 468.7,
  // Mxp = 2π/3 τ(ra³ - ri³) = 70.01, N = πf(ra² - ri²) = 1275.2, M = 4/3 f(ra³ - ri³) = 77.19.
  Stp_Daten tube = Partial(14);
  tube.dims[10] = 20;
  tube.dims[11] = 1;
  EXPECT_NE(Text_Of(tube).find(" V╬\\pl╬r = 468.7 kN,  M╬\\pl,xp╬r = 70.01 kNm,  N╬\\pl╬r = 1275.2 kN,  "
                               "M╬\\pl╬r = 77.19 kNm\n"),
            std::string::npos)
      << Text_Of(tube);
}

TEST(SteelList, EndsWithTheSlendernessLimits) {
  Stp_Daten d;
  // The mask stays 0, which selects the elastic text and the wording without c/t limits.
  d.gamma_m = 1.1;
  std::string text = Text_Of(d);
  // 43 is the length of the expected tail including both line ends; it has to change together with
  // that wording.
  EXPECT_EQ(text.substr(text.size() - 43), " keine Grenzwerte grenz (c/t)\n#END_OF_TEXT\n");
  // Bit 0x8 is left out on purpose of the list: the first and third entry must still be joined by
  // a single comma.
  d.mask = kStp_Ct_Limits | 0x4 | 0x10;
  text = Text_Of(d);
  EXPECT_NE(text.find(" Elastischer Nachweis (El. 747):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠, ╠╬\\v╬r\n"
                      " Grenzwerte grenz (c/t)\n#END_OF_TEXT\n"),
            std::string::npos)
      << text;
}

// Stands in for the section conversion: only the partial factor is set, and the 1 says that the
// section could be built.
int Build(const Nachweis*, Stp_Daten* d) {
  d->gamma_m = 1.1;
  return 1;
}

TEST(SteelList, IncludedOnlyWhenThisRunWroteIt) {
  // Must come before the callback is installed, since the reset clears the source as well.
  Reset_All_State();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mora_stp_test";
  std::filesystem::create_directories(dir);
  Set_Component_Id((dir / "P1").string().c_str());
  Get_Stp_Quelle().build = Build;
  Nachweise* tree = Create_Nachweise(0, 0, 0, nullptr, 0, nullptr);
  Nachweise* old = Set_Current_Nachweise(tree);
  // Kind 12 is the one looked for while the source's en is 0.
  Create_Nachweis_In(tree, 0, 1, 1, "Stahl", 12, nullptr);
  FILE* out = std::tmpfile();
  ASSERT_EQ(Create_Stp_Oli(), 1);
  Include_Stp_Oli(out);
  const std::string name = (dir / "P1_stp.oli").string();
  EXPECT_EQ(Read(out), "\n#INCLUDE\n" + name + "\n");
  EXPECT_TRUE(std::filesystem::exists(name));
  // The next run has no steel verification: the old list is not included.
  Get_Stp_Quelle().en = 1;  // looks for kind 212
  // The tree holds only a record of kind 12, so the search for 212 fails. The remembered path is
  // cleared at the start of the call, which is why the include below has nothing to write.
  EXPECT_EQ(Create_Stp_Oli(), 0);
  std::fclose(out);
  // A new stream, as the old one still holds the first include.
  out = std::tmpfile();
  EXPECT_EQ(Include_Stp_Oli(out), 0);
  EXPECT_EQ(Read(out), "");
  std::fclose(out);
  // The former tree becomes current again before this one is freed, so the current pointer does
  // not refer to a freed tree.
  Set_Current_Nachweise(old);
  Free_Nachweise(tree);
  std::filesystem::remove_all(dir);
}

TEST(SteelSummary, SlendernessPartAfterTheUtilisations) {
  // The values follow the field order of Stp_Ergebnis, smallest stress first: -10 is the minimum
  // and 20 the maximum, although the text prints the maximum first. Shear 5 and comparison stress
  // 25 must not appear, because no row sets their flags.
  const Stp_Ergebnis r{-10, 20, 5, 25, 0, 0.3, 0, 0.5, 0.4, 0.5};
  struct Row {
    const char* name;
    int flags;
    const char* tail;
  } rows[] = {
      {"c/t alone", kStp_Ct_Checked, "   Ausnutzungen:  grenz(c/t)╬\\o-o╬r = 0.500,  grenz(c/t)╬\\--o╬r = 0.400\n"},
      {"elastic first", kStp_Ct_Checked | kStp_Elastic,
       "   Ausnutzungen:  U╬\\╠,el╬r = 0.300,  grenz(c/t)╬\\o-o╬r = 0.500,  grenz(c/t)╬\\--o╬r = 0.400\n"},
  };
  for (const Row& row : rows) {
    FILE* f = std::tmpfile();
    Write_Steel_Summary(f, row.flags, &r);
    const std::string text = Read(f);
    std::fclose(f);
    EXPECT_EQ(text, std::string("   Spannungen:  ╠╬\\max╬r = 20.00 MN/m╬/2╬r,  ╠╬\\min╬r = -10.00 MN/m╬/2╬r\n") + row.tail)
        << row.name;
  }
}

TEST(SteelSummary, PlasticCheckFailureMessage) {
  Reset_All_State();
  // Kind 0 has to leave the message list empty, so that the single message counted below comes
  // from the second call.
  Report_Plastic_Check_Failure(2, 1.5, 0, 3, "Lastkollektiv", 4);
  EXPECT_TRUE(Calc_Messages().empty()) << "only kind 1";
  Report_Plastic_Check_Failure(2, 1.5, 1, 3, "Lastkollektiv", 4);
  ASSERT_EQ(Calc_Messages().size(), 1u);
  EXPECT_EQ(Calc_Messages()[0].text,
            "Nachweis 3, Lastkollektiv 4, Abschnitt 2, x = 1.5000 m: Der plastische Nachweis kann nicht geführt werden.");
}

// The description refused by a full disk, at its first byte or at its
// close: a box names it with the reason, the end's status says output was
// lost, and no cut list stays to be included. Its failed close was silent,
// the steel chapter printed without its description.
TEST(SteelList, ADescriptionTheDiskRefusesIsNamed) {
  Reset_All_State();
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/P1").c_str());
  Get_Stp_Quelle().build = Build;
  Nachweise* tree = Create_Nachweise(0, 0, 0, nullptr, 0, nullptr);
  Nachweise* old = Set_Current_Nachweise(tree);
  Create_Nachweis_In(tree, 0, 1, 1, "Stahl", 12, nullptr);
  const std::string name = dir.path() + "/P1_stp.oli";
  // Counts the boxes whose two lines match exactly, the second made of the full path and the
  // reason.
  auto named = [&name] {
    int n = 0;
    for (const Shown_Message_Box& b : Shown_Message_Boxes())
      if (b.lines == std::vector<std::string>{"Die Druckliste wurde nicht geschrieben:",
                                              name + ": kein Platz mehr auf dem Datenträger"})
        ++n;
    return n;
  };
  int boxes = 0;
  // Neither limit lets the description through: its three opening lines alone take 11 + 7 + 11 =
  // 29 bytes. The boxes of both rounds add up, so the expected count rises by one each time.
  for (long bytes : {0L, 20L}) {
    SCOPED_TRACE(bytes);
    Vuk_Set_File_Fault({"P1_stp.oli", bytes});
    EXPECT_EQ(Create_Stp_Oli(), 0);
    // Lifted right after the call, so the fault covers nothing but the creation of the list.
    Vuk_Set_File_Fault({});
    EXPECT_EQ(named(), ++boxes);
    EXPECT_TRUE(Vuk_Output_Lost());
    EXPECT_FALSE(std::filesystem::exists(name));
    FILE* out = std::tmpfile();
    EXPECT_EQ(Include_Stp_Oli(out), 0);
    std::fclose(out);
  }
  Set_Current_Nachweise(old);
  Free_Nachweise(tree);
}

}  // namespace
