#include "vuklib/vukexport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace vukexport_test {

using testing_files::Written;

struct Object {
  VUKExportObject* o;
  explicit Object(VUKExportObject* object) : o(object) {}
  ~Object() { Free_VUKExportObject(o); }
};

TEST(VUKExport, ObjectsInTheirTextForm) {
  struct Case {
    const char* name;
    int data_flag;
    const char* comment;
    int data_flags;  // of the default data
    std::string bytes;
  } cases[] = {
      {"no data, no comment", 0, nullptr, 0, "\n0x4 7 «K» 5 0\n0\n2 1 0\n 1 -2\n 2.500000e+000\n"},
      {"an empty comment", 0, "", 0, "\n0x4 7 «K» 5 0\n268435456\n2 1 0\n 1 -2\n 2.500000e+000\nTXB0\n#VXP_OBJECT_EOC\n"},
      {"a comment", 0, "ab", 0,
       "\n0x4 7 «K» 5 0\n268435456\n2 1 0\n 1 -2\n 2.500000e+000\nTXB2\n«ab»\n#VXP_OBJECT_EOC\n"},
      {"default data", 1, nullptr, 0, "\n0x4 7 «K» 5 0\n1\n2 1 0\n 1 -2\n 2.500000e+000\n0\n\n#VXP_OBJECT_EOD\n"},
      {"default data with its block", 1, nullptr, 1,
       "\n0x4 7 «K» 5 0\n1\n2 1 0\n 1 -2\n 2.500000e+000\n1\n1 0 0\n 9\n\n#VXP_OBJECT_EOD\n"},
  };
  for (const Case& c : cases) {
    Object k(New_VUKExportObject(4, 7, 5, "K", c.data_flag, nullptr));
    ASSERT_NE(k.o, nullptr) << c.name;
    ASSERT_EQ(Resize_VUKParamBlock(&k.o->block, 2, 1, 0), 1);
    k.o->block.ints[0] = 1;
    k.o->block.ints[1] = -2;
    k.o->block.doubles[0] = 2.5;
    if (c.comment) {
      ASSERT_EQ(Set_VUKExportObject_Comment(k.o, c.comment), 1);
    }
    if (c.data_flags) {
      auto* data = static_cast<VUKExportData*>(k.o->data);
      data->flags = c.data_flags;
      ASSERT_EQ(Resize_VUKParamBlock(&data->block, 1, 0, 0), 1);
      data->block.ints[0] = 9;
    }
    int ok = 0;
    EXPECT_EQ(Written([&](FILE* f) { ok = Write_VUKExportObject(f, k.o); }), c.bytes) << c.name;
    EXPECT_EQ(ok, 1) << c.name;
  }
  EXPECT_EQ(Write_VUKExportObject(nullptr, nullptr), 0);
}

TEST(VUKExport, EndOfBlockSectionsAndHeader) {
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_End_Of_VUKExportBlock(f, 3), 1); }),
            "\n0x1 3 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n");
  EXPECT_EQ(Written([](FILE* f) { Write_End_Of_VUKExportBlock(f, 1); }),
            "\n0x1 1 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n")
      << "the one object is renumbered";
  EXPECT_EQ(Write_End_Of_VUKExportBlock(nullptr, 2), 0);

  const std::pair<int, const char*> names[] = {
      {0, "#VXP_??????"}, {1, "#VXP_HEADER"}, {2, "#VXP_EINWNCHW"}, {3, "#VXP_OBJECTS"}, {4, "#VXP_PARAM"},
      {5, "#VXP_??????"}, {-1, "#VXP_??????"}};
  for (const auto& [index, name] : names) EXPECT_STREQ(VUKExport_Section_Name(index), name) << index;
  EXPECT_EQ(Written([](FILE* f) { Write_VUKExport_Section(f, 2); }), "\n#VXP_EINWNCHW\n");

  // The header from the current object; the version string unset gives «».
  setenv("VUK_CUROB_APPNUMBER", "61", 1);
  setenv("VUK_CUROB_OBJECTID", "4711", 1);
  setenv("VUK_CUROB_PROGRAMNAME", "MORA", 1);
  setenv("VUK_CUROB_PROGRAMSTRING", "mora", 1);
  unsetenv("VUK_CUROB_FILERNAME");
  unsetenv("VUK_CUROB_BASICNAME");
  unsetenv("VUK_CUROB_SUFFIXNAME");
  unsetenv("VUK_CUROB_VERSIONSTRING");
  VUK_Set_Object_Path("/daten/P1");
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_VUKExportObject_Header(f, nullptr), 1); }),
            "\n0x2 1 «VUKExportObject_Header» 0 0\n0\n3 0 6\n 1 61 4711\n«/daten/P1»\n«P1»\n«P1»\n«MORA»\n«mora»\n«»\n");
  for (const char* key : {"VUK_CUROB_APPNUMBER", "VUK_CUROB_OBJECTID", "VUK_CUROB_PROGRAMNAME", "VUK_CUROB_PROGRAMSTRING"})
    unsetenv(key);
  Reset_All_State();
}

}  // namespace vukexport_test
