// A pile whose section cannot be designed, run by the documented script: a
// run nobody answers ends with its whole list; a person may take the offered
// detail point and confirm the repeated calculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "btnfelka2/stbemop.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/one_verdict.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_liste.h"
#include "platform/oli/olipage.h"
#include "platform/oli/olireader.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "tarvextr/actions/tarvctx.h"

namespace undesignable_pile_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

// The template's bored pile made D 0.82 m and 10.5 m long, C30/37 to
// EN 1992-1-1, with only a variable head load of H = 8870 kN across it:
// 1.5 x 8870 = 13305 kN of shear at the head is far beyond V_Rd,max, and no
// reinforcement carries the bending. The document; empty when a step failed.
std::string Large_H_Document() {
  Started_Program program;
  if (!Write_All(program.File("-.INP"), Source_File("frame/mora.inp")) || Load_Input_Document() != 1) return {};
  PfahlDaten& pile = *Current_Pfahl();
  pile.foot[2] = pile.head[2] + 10.5;
  pile.shaft_diameter = 0.82;
  Abschnitt* section = Get_Pfahl_Abschnitt();
  Stbemop* design = Get_Pfahl_Bemop();
  if (!section || !design) return {};
  section->length = 10.5;
  Update_Abschnitt_Positions();
  design->ec2_betonguete = 10;  // C30/37
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseVeraenderlich, 1, 1, 1, "Q", 0, nullptr);
  if (!frame_testing::Add_Head_Load(q, 1, "LF 1", 0.0, 8870.0)) return {};
  int written = -1;
  std::string doc = testing_files::Written([&](FILE* f) { written = Write_Input_Document(f); });
  return written == 0 ? doc : std::string();
}

// The document as the component with the verification types beside the
// program, run by the script; its status.
int Run_Large_H(Started_Program& program, const std::string& doc, const std::string& script) {
  if (!Write_All(program.File("-.INP"), doc) ||
      !Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")))
    return -2;
  return frame_testing::Run_Program(program, script);
}

// The printed lists in the outbox whose names end with the suffix, joined.
std::string Printed(const Started_Program& program, const std::string& suffix) {
  std::string text;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox")) {
    const std::string name = e.path().filename().string();
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      text += Read_All(e.path().string());
  }
  return text;
}

const char* const kOffer = "eingerichtet, und die Berechnung wiederholt werden ?";

// Nobody answers the offer: the documented script runs to its end, the list
// is printed and names every failed check, the bending and shear design
// among them, and the document keeps no detail point (it ends unsaved and
// unchanged).
TEST(UndesignablePile, TheDocumentedScriptEndsWithTheWholeList) {
  const std::string doc = Large_H_Document();
  ASSERT_FALSE(doc.empty());
  Started_Program program;
  ASSERT_EQ(Run_Large_H(program, doc, Source_File("examples/mora.script")), 0);
  EXPECT_TRUE(Transcript_Contains(std::string(kOffer) + " -> nein (keine Antwort)"));
  EXPECT_EQ(Read_All(program.File("-.INP")), doc) << "ended without saving";
  const std::string pile = Read_All(program.File("_pfh.oli"));
  const std::string printed = Printed(program, ".OLI");
  ASSERT_NE(printed.find("Abschnittsweise Zusammenstellung"), std::string::npos) << "no printed list";
  for (const char* failed : {"Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.",
                             "Die Schubbemessung ist nicht in allen Bemessungspunkten möglich."})
    EXPECT_NE(pile.find(std::string("╬/o╬r ") + failed), std::string::npos) << failed;
  frame_testing::Expect_One_Verdict("H = 8870 kN", pile, printed);
}

// A person takes the offer and confirms the repeated calculation: the
// detail point's list reads without a warning.
TEST(UndesignablePile, TheConfirmedDetailPointListReadsClean) {
  const std::string doc = Large_H_Document();
  ASSERT_FALSE(doc.empty());
  std::string script = Source_File("examples/mora.script");
  const std::string confirm = "click #200\n";
  const size_t at = script.find(confirm);
  ASSERT_NE(at, std::string::npos);
  script.insert(at + confirm.size(), "answer yes\nsheet \"Berechnung\"\n" + confirm);
  Started_Program program;
  ASSERT_EQ(Run_Large_H(program, doc, script), 0);
  EXPECT_TRUE(Transcript_Contains(std::string(kOffer) + " -> ja (Skript)"));
  std::string list;
  for (const auto& e : std::filesystem::directory_iterator(program.dir.path() + "/outbox"))
    if (e.path().filename().string().find("NWLS.OLI") != std::string::npos) list = e.path().string();
  ASSERT_FALSE(list.empty());
  EXPECT_NE(Read_All(list).find("Detailnachweispunkt bei z = 0.00 m"), std::string::npos);
  const Oli_Document read = Oli_Read_File(list);
  const Oli_Pages pages = Oli_Lay_Out(read);
  for (const auto* warnings : {&read.warnings, &pages.warnings})
    for (const Oli_Warning& w : *warnings) ADD_FAILURE() << Oli_Format_Warning(w);
}

}  // namespace undesignable_pile_test
