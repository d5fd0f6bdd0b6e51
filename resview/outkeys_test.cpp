#include "resview/outkeys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace outkeys_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Write_All;

std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// One group (key 10, kind 2): a gating heading 100 and the items 1010 and
// 1011, one leaf row with id 5.
std::string Structure() {
  return Q("Druck") + " " + Q("Ausgabeauswahl") + "\n1\n2 10 0 3 0 " + Q("G") + " " + Q("Gruppe") + "\n" +
         "-1 100 0 0 " + Q("Kopf") + " " + Q("K") + " 0x100FFFF\n" +  //
         "3 1010 0 0 " + Q("Tabelle") + " " + Q("T") + "\n" +          //
         "3 1011 0 0 " + Q("Grafik") + " " + Q("G") + "\n" +           //
         "0\n"                                                          // aliases
         "1\n0 5 0 10 1 " + Q("Zeile") + "\n";
}

// A program directory with the control and both structures, and a
// component in a directory of its own.
struct Program {
  Program() {
    Write_All(dir.File("OBJS0000.PSL"), Q("Ausgabe") + " " + Q("Pfahl") + "\n0\n0\n" + Q("OBJ.PSL") + "\n0\n");
    Write_All(dir.File("L0000000.PSL"), Structure());
    Write_All(dir.File("X0000000.PSL"), Structure());
    Set_Component_Id((component.path() + "/P1").c_str());
  }
  ~Program() { Reset_All_State(); }
  ScratchDir dir, component;
  EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.path().c_str()};
  EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
};

std::string Written_Selection(int destination) {
  Stream out;
  EXPECT_EQ(writeSelection(out.f, outputSelection(destination), 0), 1);
  return out.Bytes();
}

TEST(OutputSelection, NothingLoadedSelectsNothing) {
  Unload_Output_Selection();
  EXPECT_EQ(isSelectedForOutput(0, 1010), 0);
  EXPECT_EQ(isSelectedForOutput(1, 4711), 0);
  setSelectedForOutput(0, 1010, 1);
  EXPECT_EQ(outputSelection(0), nullptr);

  // Without the control file the set-up says so and loads nothing.
  ScratchDir empty;
  EnvGuard path("VUK_CUROB_PROGRAMPATH", empty.path().c_str());
  EXPECT_FALSE(loadOutputControl());
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines.front(), "Steuerdatei (Ausgabe)");
  EXPECT_EQ(isSelectedForOutput(0, 1010), 0);
}

// A print structure that fails to read ends the loading after its message:
// the screen structure is not read. A broken row tree keeps the print rows
// read so far; a missing file loads no print selection at all.
TEST(OutputSelection, AFailedPrintStructureStopsBeforeTheScreen) {
  struct Case {
    const char* name;
    bool writeFile;
    std::string print;
    bool loaded;
    const char* message;
  };
  std::string broken = Structure();
  broken.replace(broken.rfind(Q("Zeile")), Q("Zeile").size(), "Zeile");
  const Case cases[] = {
      {"broken row tree", true, broken, true, "der Eingabedaten (Druckausgabe)."},
      {"missing structure", false, "", false, "nicht vorhanden !!!"},
  };
  for (const Case& c : cases) {
    Program program;
    if (c.writeFile)
      Write_All(program.dir.File("L0000000.PSL"), c.print);
    else
      ASSERT_EQ(std::remove(program.dir.File("L0000000.PSL").c_str()), 0);
    EXPECT_EQ(loadOutputControl(), c.loaded) << c.name;
    EXPECT_EQ(outputSelection(0) != nullptr, c.loaded) << c.name;
    EXPECT_EQ(outputSelection(1), nullptr) << c.name;
    ASSERT_EQ(Shown_Message_Boxes().size(), 1u) << c.name;
    EXPECT_EQ(Shown_Message_Boxes()[0].lines.back(), c.message) << c.name;
  }
}

TEST(OutputSelection, HeadingGatesItsItemsAndTheFileKeepsTheChoice) {
  Program program;
  Load_Output_Selection();
  ASSERT_NE(outputSelection(0), nullptr);
  ASSERT_NE(outputSelection(1), nullptr);
  EXPECT_TRUE(readSelectionFiles(0)) << "no selection file: the completed defaults";
  EXPECT_EQ(isSelectedForOutput(0, 1010), 0);
  EXPECT_EQ(isSelectedForOutput(0, 1011), 0);
  EXPECT_EQ(isSelectedForOutput(0, 4711), 1) << "a key no item has";
  EXPECT_EQ(outputSelection(0)->rows[0]->mode, 1);

  setSelectedForOutput(0, 1010, 1);
  EXPECT_EQ(isSelectedForOutput(0, 1010), 0) << "the heading is off";
  setSelectedForOutput(0, 100, 1);
  EXPECT_EQ(isSelectedForOutput(0, 1010), 1);
  EXPECT_EQ(isSelectedForOutput(1, 1010), 0) << "the screen has its own";

  const std::string text = Written_Selection(0);
  EXPECT_NE(text.find("\n0 10 5 1010 0x6 0\n0\n#\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("0 10 5 100 0x6 0\n0\n#\n", 0), 0u) << "a top-level row needs no path line";
  EXPECT_TRUE(writeSelectionFiles());
  EXPECT_EQ(Read_All(program.component.File("P1S000.PSL")), text);
  EXPECT_FALSE(Component_File_Exists("S000.PSL.NEU"));

  // Read back: the same answers.
  Load_Output_Selection();
  EXPECT_EQ(isSelectedForOutput(0, 1010), 1) << "unset counts as on";
  EXPECT_TRUE(readSelectionFiles(0));
  EXPECT_EQ(isSelectedForOutput(0, 1010), 1);
  EXPECT_EQ(isSelectedForOutput(0, 1011), 0);
  EXPECT_EQ(Written_Selection(0), text);

  // The end line alone: rows on, items off.
  Write_All(program.component.File("P1S000.PSL"), "-1\n");
  EXPECT_TRUE(readSelectionFiles(0));
  EXPECT_EQ(isSelectedForOutput(0, 100), 0);
  EXPECT_EQ(isSelectedForOutput(0, 1010), 0);
  EXPECT_EQ(outputSelection(0)->rows[0]->mode, 1);
}

TEST(OutputSelection, AFailedWriteKeepsTheOldFile) {
  Program program;
  Load_Output_Selection();
  readSelectionFiles(0);
  ASSERT_TRUE(writeSelectionFiles());
  const std::string before = Read_All(program.component.File("P1S000.PSL"));
  // The new file cannot be made: a directory stands in its place.
  ASSERT_EQ(::mkdir(program.component.File("P1S000.PSL.NEU").c_str(), 0700), 0);
  setSelectedForOutput(0, 1011, 1);
  EXPECT_FALSE(writeSelectionFiles());
  EXPECT_EQ(Read_All(program.component.File("P1S000.PSL")), before);
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Fehler beim Schreiben");
}

TEST(OutputSelection, StructureReaderRejectsImpossibleCounts) {
  struct Case {
    const char* name;
    std::string text;
    int result;
  };
  const std::string head = Q("T") + Q("S");
  const Case cases[] = {
      {"negative group count", head + " -1\n0\n0\n", 0},
      {"group count beyond the file", head + " 99999999\n", 0},
      {"negative item count", head + " 1\n2 10 0 -5 0 " + Q("G") + Q("N") + "\n0\n0 0\n", 0},
      {"alias path over ten", head + " 0\n1\n0 1 2 3 4 11 1 2 3 4 5 6 7 8 9 10 11\n", 0},
      {"missing quote", head + " 1\n2 10 0 0 0 G N\n", 0},
      {"negative leaf count", head + " 0\n0\n-2\n", 0},
      {"empty structure", head + " 0\n0\n0\n", 1},
  };
  for (const Case& c : cases) {
    Stream in(c.text);
    OutputSelection s;
    EXPECT_EQ(readStructureFile(in.f, &s, true), c.result) << c.name;
  }
  // A leaf numbered -999 in a group without rows gets number 1 and takes it
  // as id; mask 0 becomes 0xFFFF.
  Stream in(head + " 1\n2 7 0 0 0 " + Q("G") + Q("N") + "\n0\n1\n0 -999 -4 7 -999 " + Q("R") + " 0 3\n");
  OutputSelection s;
  ASSERT_EQ(readStructureFile(in.f, &s, true), 1);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0]->number, 1);
  EXPECT_EQ(s.rows[0]->id, 1u);
  EXPECT_EQ(s.rows[0]->treeValue, 1);
  EXPECT_EQ(s.rows[0]->mask, 0xFFFFu);
  EXPECT_EQ(s.rows[0]->selector, 3);
}

TEST(OutputSelection, ObjectChoicesAndRowZeroSpreading) {
  // Two rows of one group, each with one item for a class with two objects
  // (numbers 0 and 7).
  OutputControl control;
  control.classes.push_back({"", "Lager", 0, 3, 1});
  for (int n : {0, 7}) {
    auto o = std::make_unique<OutputObject>();
    o->objectClass = &control.classes[0];
    o->number = n;
    o->kind = 2;
    control.objects.push_back(std::move(o));
  }
  OutputSelection s;
  s.control = &control;
  Stream in(Q("T") + Q("S") + " 1\n2 10 0 1 0 " + Q("G") + Q("N") + "\n3 20 0 3 " + Q("I") + Q("i") +
            "\n0\n3\n0 0 0 10 1 " + Q("alle") + "\n0 1 0 10 2 " + Q("a") + "\n0 2 0 10 3 " + Q("b") + "\n");
  ASSERT_EQ(readStructureFile(in.f, &s, true), 1);
  auto Build = [&] {
    for (auto& row : s.rows) {
      SelectionItemState st;
      st.item = &row->group->items[0];
      st.ops = noPropertiesValueTypeOps();
      for (auto& o : control.objects) st.choices.push_back({o.get(), 1});
      row->states.push_back(st);
    }
  };
  Build();
  resetSelectionStates(&s);
  // Row 0 stands for the group: object 7 deselected, item on; row 2 has its own.
  Stream file("0 10 2 20 0x2 0\n0\n#\n0 10 0 20 0x6 2\n0\n#\n0 0x1 2\n7 0x0 2\n-1\n");
  ASSERT_EQ(readSelection(file.f, &s, 0), 1);
  completeSelectionStates(&s);
  const SelectionItemState& all = s.rows[0]->states[0];
  EXPECT_EQ(all.state, 1);
  EXPECT_EQ(s.rows[1]->states[0].state, 1) << "spread from row 0";
  EXPECT_EQ(s.rows[1]->states[0].choices[1].flag, 0);
  EXPECT_EQ(s.rows[2]->states[0].state, 1) << "its own entry came first";
  EXPECT_EQ(s.rows[2]->states[0].choices[1].flag, 1);

  int anything = 0;
  EXPECT_FALSE(isObjectChosen(&anything, 7, &all, nullptr));
  EXPECT_TRUE(isObjectChosen(&anything, 0, &all, nullptr)) << "number 0: a chosen choice answers";
  EXPECT_TRUE(isObjectChosen(&anything, 12, &all, nullptr)) << "others follow the choice of number 0";
  SelectionItemState none;
  EXPECT_TRUE(isObjectChosen(&anything, 7, &none, nullptr));
  EXPECT_FALSE(isObjectChosen(nullptr, 7, &all, nullptr));

  // The compact form keeps only a deselected object 0.
  Stream compact;
  s.rows[0]->states[0].choices[0].flag = 0;
  ASSERT_EQ(writeSelection(compact.f, &s, 1), 1);
  EXPECT_NE(compact.Bytes().find("0 10 0 20 0x6 1\n0\n#\n0 0 0\n"), std::string::npos) << compact.Bytes();
  Stream full;
  ASSERT_EQ(writeSelection(full.f, &s, 0), 1);
  EXPECT_NE(full.Bytes().find("0 10 0 20 0x6 2\n0\n#\n0 0x0 2\n7 0x0 2\n"), std::string::npos) << full.Bytes();

  // An entry for a row that does not exist is skipped with its lines.
  resetSelectionStates(&s);
  Stream skipped("0 10 99 20 0x6 1\n0\n#\n7 0x0 2\n0 10 1 20 0x2 0\n0\n#\n-1\n");
  ASSERT_EQ(readSelection(skipped.f, &s, 0), 1);
  EXPECT_EQ(s.rows[1]->states[0].state, 1);
  Stream broken("0 10 1 20 0x2 0\n0\n");
  EXPECT_EQ(readSelection(broken.f, &s, 0), 0) << "no # after the properties";
}

}  // namespace outkeys_test
