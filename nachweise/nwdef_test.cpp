/*
 * Feeds small definitions files through Load_Nachweis_Def or Xnchw_Ensure_Definitions and inspects
 * what the module then holds. A Definitionen object takes the file text and has to exist before
 * the load, and With_Options wraps an option list into one complete record of type 7. The cases
 * cover records, option kinds, the limit of twenty options, a file that cannot be opened and the
 * two closing chapters, ending with a check of the sample definitions.
 */
#include "nachweise/nwdef.h"

#include <gtest/gtest.h>

#include <string>

#include "nachweise/testing/nw_testing.h"
#include "platform/vukmsg.h"

namespace nwdef_test {

using nw_testing::Definitionen;

// A definitions file of one record of type 7 with the given option list.
std::string With_Options(const std::string& options) {
  // In order: empty help name, eleven numbers, three texts, three colour values, the options, -1
  // to close them, 0 object kinds, the factor 1.1, then both chapters. The reader goes by
  // position, so leaving out an item shifts the rest.
  return "«»\n7 1 1 1 1 1 7 1 1 1 1 «Typ» «» «» 0 0 0\n" + options + "\n -1 0 1.1\n#COLORS\n#STRUCTURE\n#\n";
}

TEST(NwDefTest, HeadAndChaptersOnlyGiveNoTypesAndUnknownNodes) {
  // There is no record for 31, so its node keeps the id but gets the placeholder title. The first
  // number in the brackets picks the font: 0 gives 0x1000, 1 gives 0x11000.
  Definitionen d("«»\n#COLORS\n0 255 0 0\n#STRUCTURE\n* «Gruppe» ( 0 0 0 0 0 ) { + 31 ( 1 0 0 0 0 ) } #\n");
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  const Xnchw_Modul& m = Xnchw();
  EXPECT_EQ(m.typen_anzahl, 0);
  EXPECT_EQ(m.typen_head, nullptr);
  EXPECT_EQ(m.typen_geladen, 1);
  EXPECT_EQ(m.struktur_gelesen, 1);
  ASSERT_NE(m.struktur, nullptr);
  EXPECT_STREQ(m.struktur->titel, "ROOT");
  const Xnchw_Strukturknoten* group = m.struktur->child;
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->titel, "Gruppe");
  EXPECT_EQ(group->font, 0x1000);
  ASSERT_NE(group->child, nullptr);
  EXPECT_STREQ(group->child->titel, "????????");
  EXPECT_EQ(group->child->definition, 31);
  EXPECT_EQ(group->child->font, 0x11000);
  EXPECT_EQ(group->child->parent, group);
}

TEST(NwDefTest, RecordFieldsNamesAndTheClosingReal) {
  const std::string sixty(60, 'x');
  // After -1 the second record lists two object kinds, each as kind, mode and label: 7 0 «Pfähle»
  // and 8 2 «Stützen».
  Definitionen d("«hilfe.hlp»\n"
                 "31 1 0x3 010 1 1 7 1 1 1 1 «abc» «Beschreibung» «HILFE_31» 10 20 30 -1 0 1.1\n"
                 "32 1 1 1 2 2 4 4 1 1 1 «" + sixty + "» «» «» 0 0 0 -1 2 7 0 «Pfähle» 8 2 «Stützen» 1.0\n"
                 "#COLORS\n#STRUCTURE\n#\n");
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  EXPECT_EQ(Xnchw().typen_anzahl, 2);
  const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(31);
  ASSERT_NE(t, nullptr);
  // Short names are padded with blanks to 50, here 3 + 47, so comparing with the bare name would
  // fail.
  EXPECT_EQ(std::string(t->bezeichnung), "abc" + std::string(47, ' '));
  EXPECT_STREQ(t->beschreibung, "Beschreibung");
  EXPECT_STREQ(t->hilfe, "HILFE_31");
  EXPECT_EQ(t->extr_modes, 3) << "hexadecimal";
  EXPECT_EQ(t->lkom_modes, 8) << "octal";
  EXPECT_EQ(t->farbe_rgb[2], 30);
  EXPECT_EQ(t->n_optionen, 0);
  EXPECT_EQ(t->opt_hoehe, 0) << "no sheet size without options";
  EXPECT_EQ(t->generierungsfaktor, static_cast<double>(1.1f)) << "read with single precision";
  const Xnchw_Nachweistyp* u = Xnchw_Find_Typ(32);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(std::string(u->bezeichnung), std::string(50, 'x')) << "cut to 50";
  ASSERT_EQ(u->n_objektarten, 2);
  EXPECT_EQ(u->objektart[1], 8);
  EXPECT_EQ(u->objektart_modus[1], 2);
  EXPECT_STREQ(u->objektart_name[0], "Pfähle");
}

TEST(NwDefTest, OptionKindsYClausesAndConditions) {
  // The fields differ by letter. L takes default, condition, x and label; A takes default, group,
  // value, condition, x and label; T takes y, value, x and label.
  Definitionen d(With_Options("3 Y 10 3 L 1 # 0 «Kasten»\n"
                              "4 A 0 2 5 ( 2 0 ) 20 «Knopf»\n"
                              "5 T 7 1 0 «Zeile»\n"
                              "6 A 1 2 6 x 20 «ohne Bedingung»\n"));
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(7);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->n_optionen, 4);
  const Xnchw_Option& box = t->optionen[0];
  EXPECT_EQ(box.id, 3);
  EXPECT_EQ(box.art, 1);
  EXPECT_EQ(box.vorgabe, 1);
  EXPECT_EQ(box.bedingung, 0);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 10);
  EXPECT_STREQ(box.text, "Kasten");
  const Xnchw_Option& radio = t->optionen[1];
  EXPECT_EQ(radio.art, 2);
  EXPECT_EQ(radio.gruppe, 2);
  EXPECT_EQ(radio.wert, 5);
  EXPECT_EQ(radio.bedingung, 2) << "active only while option 2 is set";
  EXPECT_EQ(radio.x, 20);
  const Xnchw_Option& line = t->optionen[2];
  EXPECT_EQ(line.art, 3);
  EXPECT_EQ(line.y, 7);
  EXPECT_EQ(line.wert, 1);
  EXPECT_EQ(t->optionen[3].bedingung, 0) << "another character leaves no condition";
  // Height: 90 + 10 (y of the box) + 7 (y of the text line) + 4 x 19.
  EXPECT_EQ(t->opt_hoehe, 90 + 10 + 7 + 4 * 19);
  EXPECT_GE(t->opt_breite, 170);
}

TEST(NwDefTest, TwentyTwoOptionsKeepTwentyAndTheLastInPlaceTwenty) {
  std::string options;
  for (int i = 1; i <= 22; ++i) options += std::to_string(i) + " L 0 # 0 «O" + std::to_string(i) + "»\n";
  Definitionen d(With_Options(options));
  testing::internal::CaptureStdout();
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string message = "maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n";
  // Options 21 and 22 both find the array full, hence the message twice.
  EXPECT_EQ(out, message + message);
  const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(7);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->n_optionen, 20);
  EXPECT_EQ(t->optionen[19].id, 22);
  EXPECT_EQ(t->optionen[18].id, 19);
}

TEST(NwDefTest, AMissingFileIsReportedAndTriedAgainOnTheNextUse) {
  Definitionen d("");
  // Boxes from earlier tests may still be listed, so the count is compared with the one before.
  const size_t before = Shown_Message_Boxes().size();
  EXPECT_EQ(Xnchw_Ensure_Definitions(), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), before + 1);
  const Shown_Message_Box box = Shown_Message_Boxes().back();
  ASSERT_EQ(box.lines.size(), 2u);
  EXPECT_EQ(box.lines[0], "Dateier÷ffungsfehler:");
  EXPECT_NE(box.lines[1].find("nachweis.def"), std::string::npos);
  EXPECT_EQ(Xnchw().typen_geladen, 0);
  // The failed load marked nothing as loaded, so the file written now must be picked up without a
  // reset.
  testing_files::Write_All(d.dir().File("nachweis.def"), With_Options(""));
  EXPECT_EQ(Xnchw_Ensure_Definitions(), 1);
  EXPECT_NE(Xnchw_Find_Typ(7), nullptr);
}

TEST(NwDefTest, ColoursAndStructureEdges) {
  struct Case {
    const char* name;
    const char* chapters;
    int gelesen;
  } cases[] = {
      {"index 40 skipped, -1 ends", "#COLORS\n40 1 2 3\n1 0 0 255\n-1 0 0 0\n2 255 0 0\n#STRUCTURE\n#\n", 1},
      {"definition id 0", "#COLORS\n#STRUCTURE\n+ 0 ( 0 0 0 0 0 )\n#\n", 0},
      {"no closing line", "#COLORS\n#STRUCTURE\n* «a» ( 0 0 0 0 0 )\n", 0},
      {"no colours chapter", "#STRUCTURE\n#\n", 0},
  };
  for (const Case& c : cases) {
    Definitionen d(std::string("«»\n") + c.chapters);
    testing::internal::CaptureStdout();
    // The load succeeds even when a chapter is broken; that shows in struktur_gelesen alone.
    ASSERT_EQ(Load_Nachweis_Def(), 1) << c.name;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Xnchw().struktur_gelesen, c.gelesen) << c.name;
  }
  Definitionen d("«»\n#COLORS\n40 1 2 3\n1 0 0 255\n-1 0 0 0\n2 255 0 0\n#STRUCTURE\n#\n");
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  // Index 1 stands before the -1 line and gets its colour, index 2 behind it stays 0.
  EXPECT_NE(Xnchw().farben[1], 0);
  EXPECT_EQ(Xnchw().farben[2], 0) << "after the end of the chapter";
}

TEST(NwDefTest, AnEmptyGroupKeepsTheNodesAfterItAndAGroupWithoutTitleHasNone) {
  Definitionen d("«»\n#COLORS\n#STRUCTURE\n"
                 "* «A» ( 0 0 0 0 0 ) { + 1 ( 0 0 0 0 0 ) }\n"
                 "* «B» ( 0 0 0 0 0 ) { }\n"
                 "* ( 0 0 0 0 0 )\n#\n");
  ASSERT_EQ(Load_Nachweis_Def(), 1);
  EXPECT_EQ(Xnchw().struktur_gelesen, 1);
  const Xnchw_Strukturknoten* a = Xnchw().struktur->child;
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->child, nullptr);
  const Xnchw_Strukturknoten* b = a->next;
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->titel, "B");
  EXPECT_EQ(b->child, nullptr) << "an empty group";
  // The "}" after B closes nothing but the empty group, so the position must stay on B; climbing
  // to the root instead would hang the third group beside the root.
  ASSERT_NE(b->next, nullptr) << "the node after the empty group is its sibling";
  EXPECT_STREQ(b->next->titel, "");
  EXPECT_EQ(b->next->parent, Xnchw().struktur);
}

TEST(NwDefTest, TheShippedSampleHoldsEveryKindThePileBuilds) {
  nw_testing::Beispiel_Definitionen sample;
  ASSERT_EQ(Xnchw_Ensure_Definitions(), 1);
  for (int kind : {1, 12, 31, 32, 33, 34, 37, 41, 42, 43, 44, 47, 212, 405, 406, 435, 436, 452, 472})
    EXPECT_NE(Xnchw_Find_Typ(kind), nullptr) << kind;
  // Equals the number of kinds listed above, so a record added to the sample needs this count
  // raised.
  EXPECT_EQ(Xnchw().typen_anzahl, 19);
  EXPECT_EQ(Xnchw().struktur_gelesen, 1);
}

}  // namespace nwdef_test
