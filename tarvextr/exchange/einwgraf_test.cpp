#include "tarvextr/exchange/einwgraf.h"

#include <gtest/gtest.h>

#include <string>

#include "einwedit/einwmodel.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace einwgraf_test {

using testing_files::Stream;
using testing_files::Written;

void Load(const std::string& block) {
  Stream in(block);
  ASSERT_EQ(Read_Einwirk_Block(in.f), 1);
}

// One action with two load cases, no folders; group names "A: Wind" and an
// empty C.
const char* kFlat =
    "EINWIRK-2003 7\n 1 1 2 2 1 1 0 0\n 1 1 2 8 0 3 0 2 «Wind»\n -1\n -1\n"
    " 1 1 2 1 0 0 «links»\n 2 2 2 3 0 0 «rechts»\n -1\n"
    " 1 1 1 0 1 1 0.1 2.5 «schief»\n -1\n 0 «Wind»\n 2 «»\n -1\n -1\n";

TEST(EinwirkTreeGraphicTest, WithoutFoldersTwoLineLegendLastLineEndsInTheMiddleAndGroupTable) {
  Load(kFlat);
  const std::string out = Written([](FILE* f) { Write_Einwirk_Tree_Graphic(f, 0, nullptr); });
  EXPECT_EQ(out.rfind("#STRIPEGRAFIC\n0 0 3\n \n Auf der linken Seite sind die Einwirkungen und Lastfälle", 0), 0u) << out;
  EXPECT_NE(out.find("\n sind deren überlagerungsspezifische Eigenschaften angegeben.\n0 0 0\n-2\n0 2000 0 85\n"),
            std::string::npos);
  EXPECT_NE(out.find("27 785 89 %FONT%\\LOADCASE.OCM\n 2 870 46 «Lastfall»\n"), std::string::npos) << out;
  EXPECT_NE(out.find("27 1065 89 %FONT%\\IMPRFOLDER.OCM\n 2 1150 46 «Imperfektionsfälle»\n 1 0 15 1470 15\n0\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("LCSEFOLDER"), std::string::npos);
  EXPECT_NE(out.find(" 2 900 16 «veränderliche Windlasten»\n"), std::string::npos) << out;
  // The first load case passes on, the last one ends in the middle; group 3
  // is the letter C.
  EXPECT_NE(out.find(" 2 135 16 «1: links»\n2 900 16 «alternativ in Gruppe A»\n 1 25  0 25 58\n 1 25 30 45 30\n0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" 2 135 16 «2: rechts»\n2 900 16 «alternativ in Gruppe C»\n 1 25 30 25 58\n 1 25 30 45 30\n0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n"
                     " Gruppe  Bezeichnung\n    A    Wind\n#END_OF_TEXT\n\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("    C    "), std::string::npos);

  // Bit 1: no imperfection legend, no imperfection rows.
  const std::string without = Written([](FILE* f) { Write_Einwirk_Tree_Graphic(f, 2, nullptr); });
  EXPECT_EQ(without.find("IMPRFOLDER"), std::string::npos);
  EXPECT_EQ(without.find("IMPERFEKTION.OCM"), std::string::npos);
  EXPECT_NE(without.find(" 1 0 15 1065 15\n"), std::string::npos);
}

int Hide_All(int) { return 1; }

TEST(EinwirkTreeGraphicTest, FoldersNestAndAFilteredActionGoes) {
  Load("EINWIRK-2003 7\n 2 2 3 3 0 0 2 0\n 1 1 1 1 0 0 0 2 «G»\n 2 2 2 11 0 2 0 2 «Q»\n -1\n"
       " 1 0 0 0 0 1 2 «aussen»\n 0 0 0 0 1 1 2 «innen»\n -1\n"
       " 1 1 1 1 0 0 «g»\n 2 2 1 1 1 1 «q1»\n 3 3 1 1 1 2 «q2»\n -1\n -1\n -1\n -1\n");
  const std::string out = Written([](FILE* f) { Write_Einwirk_Tree_Graphic(f, 0, nullptr); });
  EXPECT_EQ(out.rfind("#STRIPEGRAFIC\n0 0 4\n", 0), 0u);
  EXPECT_NE(out.find(" 1 0 15 1445 15\n"), std::string::npos);
  // The outer folder is Q's only top-level child: its line ends in the middle.
  EXPECT_NE(out.find("27 45 53 %FONT%\\LCSEFOLDER.OCM\n7 4\n 2 135 16 «aussen»\n 2 136 16 «aussen»\n"
                     " 2 900 16 «additiv»\n 2 901 16 «additiv»\n 1 25 30 25 58\n 1 25 30 45 30\n0\n"),
            std::string::npos)
      << out;
  // The inner folder at 90, in an alternative parent; the outer's load case
  // below it is the outer folder's last child.
  EXPECT_NE(out.find("27 90 53 %FONT%\\LCSEFOLDER.OCM\n7 4\n 2 180 16 «innen»\n 2 181 16 «innen»\n"
                     " 2 900 16 «allgemein alternativ»\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" 2 180 16 «2: q1»\n 2 900 16 «allgemein alternativ»\n 1 70 30 70 58\n 1 70 30 90 30\n0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("«2: Q»\n 2 900 16 «sonstige veränderliche Einwirkungen»"), std::string::npos) << out;

  const std::string filtered = Written([](FILE* f) { Write_Einwirk_Tree_Graphic(f, 0, Hide_All); });
  EXPECT_EQ(filtered.find("EINWIRKUNG.OCM\n7 4"), std::string::npos) << filtered;
  EXPECT_EQ(filtered.find("aussen"), std::string::npos);
}

TEST(EinwirkTreeGraphicTest, ClassTextsByDisplayNorm) {
  EXPECT_STREQ(Einwirkung_Class_Text(3, 1), "Flüssigkeitsdruck/Maschinenlasten (\xC0=1.35)");
  EXPECT_STREQ(Einwirkung_Class_Text(4, 11), "Zwang aus sonstigen Einwirkunge)");
  EXPECT_STREQ(Einwirkung_Class_Text(2, 12), "????????");
  Einwirk_Model_Ordner bridge{};
  bridge.subtype = 16;
  EXPECT_STREQ(Bridge_Group_Text(&bridge), "Brückenbau: Flächenüberlast einer Hauptspur");
  bridge.subtype = 27;
  EXPECT_STREQ(Bridge_Group_Text(&bridge), "Brückenbau:  ??? ");
}

// Two actions, the first without load cases; a bridge folder of type 12
// with a load case; no group names.
const char* kBridge =
    "EINWIRK-2003 7\n 2 2 1 1 0 0 1 5\n 1 1 1 1 0 0 0 2 «leer»\n 2 2 2 5 0 2 0 2 «Verkehr»\n -1\n"
    " 2 12 0 0 0 1 2 «Rest»\n -1\n 1 1 1 1 1 1 «p»\n -1\n -1\n -1\n -1\n";

TEST(EinwirkTreeGraphicTest, DescriptionListsEveryActionWithTheFolderPanelsTexts) {
  Load(kBridge);
  const std::string out = Written([](FILE* f) { EXPECT_EQ(Write_Belastungsstruktur(f), 1); });
  EXPECT_EQ(out.rfind("#STRIPEGRAFIC\n1 0 4\n Beschreibung der Belastungsstruktur\n \n", 0), 0u)
      << "no group names: no table in front\n" << out;
  EXPECT_NE(out.find("27 1550 89 %FONT%\\IMPRFOLDER.OCM\n 2 1640 46 «Imperfektionsfälle»\n 1 0 15 2200 15\n0\n"),
            std::string::npos)
      << "the legend is complete without imperfections\n" << out;
  EXPECT_NE(out.find(" 2 90 16 «1: leer»\n"), std::string::npos) << "an action without load cases has its row";
  // The load case in the bridge folder names the folder panel's type text.
  EXPECT_NE(out.find("«Brückenbau: Restflächenlast (p=3.0 kN/m2)»"), std::string::npos) << out;
  EXPECT_EQ(out.find("IMPERFEKTION.OCM"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 13), "#END_OF_TEXT\n");
}

// The host's name table: room made anew keeps the fill count, so names go
// on behind those added before; nothing beyond the room is taken.
TEST(EinwirkTreeGraphicTest, NameTableKeepsItsFillCountAndItsRoom) {
  Reset_All_State();
  Init_Tree_Graphic_Names(2);
  EXPECT_EQ(Add_Tree_Graphic_Name("A"), 1);
  EXPECT_EQ(Add_Tree_Graphic_Name("B"), 1);
  EXPECT_EQ(Add_Tree_Graphic_Name("C"), 0) << "no room left";
  int count = 0;
  const char* const* names = Tree_Graphic_Names(&count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[1], "B");
  Init_Tree_Graphic_Names(3);
  names = Tree_Graphic_Names(&count);
  EXPECT_EQ(count, 2) << "the fill count stays";
  EXPECT_EQ(names[0], nullptr) << "the room is cleared";
  EXPECT_EQ(Add_Tree_Graphic_Name("D"), 1);
  EXPECT_STREQ(Tree_Graphic_Names(&count)[2], "D");
  Tree_Graphic_Names_Done();
  EXPECT_EQ(count, 3);
  Reset_All_State();
}

}  // namespace einwgraf_test
