/*
 * Builds the text of export files, writes it to a scratch directory and checks what reading it
 * back keeps, links, sorts and refuses. Header, actions and verifications come from the library's
 * own writers, run on a small model; objects and parameter records are hand-written text, so a
 * test can vary or spoil just those parts. Within a test each record carries a different number as
 * its value, by which the surviving records and their order are recognised.
 */
#include "tarvextr/results/vxpfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/einw_testing.h"
#include "tarvextr/testing/nw_testing.h"
#include "tarvextr/results/vxpeinw.h"
#include "vuklib/vukexport_values.h"

namespace vxpfile_test {

using testing_files::ScratchDir;
using testing_files::Write_All;
using testing_files::Written;

// Actions G (id 1, load cases 1 and 2) and Q (id 2, load case 3); one
// verification (number 1, id 9) with extreme set 5 of id 2, the same id as
// action Q, holding sub-set 2 (id 30, "Wind").
struct Export_Run : einw_testing::Container {
  // Declared ahead of the tree, so it is constructed first and destroyed last: the destructor body
  // has freed the tree by the time this guard goes.
  Nw_Provider_Guard nw_guard{nw_testing::Test_Provider()};
  Einwirkung* g = Action(0, kKlasseStaendig, 1, "G");
  Einwirkung* q = Action(1, kKlasseVeraenderlich, 2, "Q");
  Lastfall* l1 = Case(g, 1, 1);
  Lastfall* l2 = Case(g, 1, 2);
  Lastfall* l3 = Case(q, 1, 3);
  Nachweise* tree = New_Nachweise();
  Export_Run() {
    Nachweis* v = Create_Nachweis_In(tree, 0, 1, 9, "Biegung", 41, nullptr);
    Extremierung* e = Create_Extremierung_In(v, 2, 5, 2, "Grund");
    Add_Extremierung_Entry(e, 2, l1, 1.35, 1.0, 1.0, 1.0);
    Extremierung* sub = Create_Extremierung(1, 2, 30, "Wind");
    Add_Extremierung_Entry(sub, 1, q, 1.5, 0.0, 0.7, 1.0);
    Add_Unterextremierung(e, sub);
  }
  ~Export_Run() { Free_Nachweise(tree); }
};

// The key's leading fields are object id, object type, item id and item kind, joined by bars:
// 4|4|2|3 is the object with id 4 and type 4, with action 2 as its item.
std::string Record(const std::string& key, double value) {
  return "\n<VXP\n" + key + "\n0 1 0\n " + std::to_string(value) + "\n";
}

// The file with the given objects section body and records.
std::string Export_Text(Export_Run& run, const std::string& objects, const std::string& records) {
  // Sections 1 and 2 are closed here, section 3 is only opened: the objects text has to bring its
  // own end-of-block object, which lets a test leave it out.
  std::string text = Written([&](FILE* f) {
    Write_VUKExport_Section(f, 1);
    Write_VUKExportObject_Header(f, nullptr);
    Write_End_Of_VUKExportBlock(f, 1);
    Write_VUKExport_Section(f, 2);
    EXPECT_EQ(Write_VUKExport_Actions_Verifications(f, run.c, run.tree), 1);
    Write_End_Of_VUKExportBlock(f, 2);
    Write_VUKExport_Section(f, 3);
  });
  return text + objects + "\n#VXP_PARAM\n" + records;
}

// The type comes first, in hex, and the id follows the name: the cut is type 3, id 2, so a key
// starting 2|3 finds it. The closing entry is not kept as an object, hence the count of 2 in the
// first test.
const std::string kObjects =
    "\n0x4 2 «» 4 0\n0\n3 3 0\n 7 2 0\n 1.5 2 0\n"  // point 7 at (1.5, 2)
    "\n0x3 1 «» 2 0\n0\n1 1 0\n 3\n 0.5\n"         // cut 1 on member 3
    "\n0x1 3 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n";

// The braces zero the record, so the destructor has defined pointers to work on even when an
// ASSERT leaves the test early.
struct File {
  VUKExportFile f{};
  ~File() { Free_VUKExportFile(&f); }
};

TEST(VUKExportFileRead, LinksSortsAndDropsRecords) {
  Export_Run run;
  ScratchDir dir;
  const std::string path = dir.File("P1.EX2");
  ASSERT_TRUE(Write_All(path, Export_Text(run, kObjects,
                                          Record("12|3|1|3|-1|-1|0", 1) +   // no object of type 3, id 12
                                              Record("4|4|0|0|-1|-1|0", 2) +  // kind 0: never found
                                              Record("4|4|0|9|-1|-1|0", 3) +  // the tree
                                              Record("4|4|2|4|-1|-1|0", 4) +  // extreme set id 2
                                              Record("4|4|2|3|-1|-1|0", 5) +  // action id 2, not the set
                                              Record("4|4|3|1|-1|-1|0", 6) +  // load case 3
                                              Record("2|3|1|3|-1|2|0", 7) +   // at the cut: key 5 orders
                                              Record("2|3|1|3|-1|1|0", 8) +
                                              Record("4|4|30|10|-1|-1|0", 9))));
  File file;
  testing::internal::CaptureStdout();
  ASSERT_EQ(Read_VUKExportFile(path.c_str(), nullptr, &file.f, nullptr, nullptr), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  // One line for each of the two dropped records, in file order; the seven kept ones print
  // nothing.
  EXPECT_EQ(out,
            "Find_VUKExportParam_Obj: (type=3, ID=12) nicht gefunden\n"
            "Find_VUKExportParam_Loadcomb: (type=0, ID=0) nicht gefunden\n");
  ASSERT_NE(file.f.header, nullptr);
  ASSERT_EQ(VUKExportFile_Count_Objects(&file.f), 2);
  EXPECT_EQ(VUKExportFile_Get_Object(&file.f, 0)->param.type, 3) << "objects sorted by type";
  // Cut records first (type 3), then the point's: load case before action,
  // actions before the verification's items (a sub-set ranks before its
  // set), the tree last.
  std::vector<double> order;
  for (int i = 0; i < VUKExportFile_Count_Params(&file.f); ++i)
    order.push_back(Get_VUKExportParam_Double(VUKExportFile_Get_Param(&file.f, i), 0));
  // Traced back to the records: 8 and 7 lie at the cut with key 5 at 1 and 2, 6 is load case 3, 5
  // action Q, 9 sub-set 30, 4 its set and 3 the tree. Values 1 and 2 were dropped.
  EXPECT_EQ(order, (std::vector<double>{8, 7, 6, 5, 9, 4, 3}));
  const VUKExportParam* action = VUKExportFile_Get_Param(&file.f, 3);
  EXPECT_STREQ(action->item->name, "Q") << "kind 3 finds the action, not the set of the same id";
  const VUKExportParam* load_case = VUKExportFile_Get_Param(&file.f, 2);
  EXPECT_STREQ(load_case->owner->name, "Q") << "a load case's owner is its action";
  const VUKExportParam* tree = VUKExportFile_Get_Param(&file.f, 6);
  EXPECT_EQ(tree->item, tree->owner);
  EXPECT_EQ(tree->item, &file.f.verifications->head);
  // Index 4 is the record with value 9. The label joins the set's number 5, the sub-set's number 2
  // and the sub-set's name.
  EXPECT_STREQ(VUKExportParam_Item_Label(VUKExportFile_Get_Param(&file.f, 4), nullptr, 0, 0), "Extremierung 5/2: Wind");
  EXPECT_STREQ(VUKExportParam_Location_Label(action, nullptr, 0), "Punkt 7 bei x = 1.50 m, y = 2.00 m");
  EXPECT_STREQ(VUKExportParam_Owner_Label(tree, nullptr, 0, 0), "Zusammenfassung");
}

TEST(VUKExportFileRead, FilterAcceptAndFailures) {
  Export_Run run;
  ScratchDir dir;
  const std::string path = dir.File("P1.EX2");
  const std::string records = Record("4|4|3|1|-1|-1|0", 1) + Record("4|4|2|3|-1|-1|1", 2) +
                              Record("4|4|1|1|-1|-1|0", 3);
  ASSERT_TRUE(Write_All(path, Export_Text(run, kObjects, records)));
  {
    File file;
    // A -1 lets a field pass whatever it holds; the closing 0 demands 0 in the seventh field,
    // which drops value 2. The accept callback drops value 1 because its item id is 3, so value 3
    // remains.
    const int filter[7] = {-1, -1, -1, -1, -1, -1, 0};
    const auto accept = [](const VUKExportParam* r, void*) { return r->key[2] == 3 ? 0 : 1; };
    ASSERT_EQ(Read_VUKExportFile(path.c_str(), filter, &file.f, accept, nullptr), 1);
    ASSERT_EQ(VUKExportFile_Count_Params(&file.f), 1);
    EXPECT_EQ(Get_VUKExportParam_Double(VUKExportFile_Get_Param(&file.f, 0), 0), 3.0);
  }
  std::string without_records = Export_Text(run, kObjects, "");
  // Cuts the 12 characters of the section marker off the end. This works because the records text
  // is empty, which makes the marker the tail of the file.
  without_records.resize(without_records.size() - std::string("\n#VXP_PARAM\n").size());
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"objects without their end", Export_Text(run, "\n0x4 2 «» 4 0\n0\n0 0 0\n", "")},
      {"no parameter section", without_records},
      {"no header", "#VXP_EINWNCHW\n"},
  };
  // A fresh File for each text, so nothing from one failed read can carry over into the checks of
  // the next.
  for (const Case& c : cases) {
    ASSERT_TRUE(Write_All(path, c.text)) << c.name;
    File file;
    EXPECT_EQ(Read_VUKExportFile(path.c_str(), nullptr, &file.f, nullptr, nullptr), 0) << c.name;
    EXPECT_EQ(file.f.header, nullptr) << c.name << ": the record is left empty";
    EXPECT_EQ(VUKExportFile_Count_Objects(&file.f), 0) << c.name;
  }
  File none;
  EXPECT_EQ(Read_VUKExportFile(dir.File("fehlt.EX2").c_str(), nullptr, &none.f, nullptr, nullptr), 0);
  EXPECT_EQ(Read_VUKExportFile(nullptr, nullptr, &none.f, nullptr, nullptr), 0);
}

}  // namespace vxpfile_test
