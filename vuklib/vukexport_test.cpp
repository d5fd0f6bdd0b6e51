/*
 * Pins the text form of export objects and parameter records byte for byte, and checks that the
 * readers accept that form, reject broken input and leave the stream at the right place. Written
 * collects what a writer puts out, and Stream offers a string to a reader. Most cases sit in
 * tables whose rows run through one loop. The header test also works on environment variables and
 * process-wide state, which it puts back at its end.
 */
#include "vuklib/vukexport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace vukexport_test {

using testing_files::Stream;
using testing_files::Written;

// Frees its object when the scope ends, also when an ASSERT leaves the test early. It may hold
// NULL, as the rows with broken input need, but must not be copied, since both copies would free
// the same object.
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
    // The first line holds type, number, name and id. The next is the kind word, where 268435456
    // is the comment bit alone, and "2 1 0" counts the ints, doubles and strings of the block.
    std::string bytes;
  } cases[] = {
      {"no data, no comment", 0, nullptr, 0, "\n0x4 7 «K» 5 0\n0\n2 1 0\n 1 -2\n 2.500000e+000\n"},
      // Written as none: a block of length 0 reads back as no comment.
      {"an empty comment", 0, "", 0, "\n0x4 7 «K» 5 0\n0\n2 1 0\n 1 -2\n 2.500000e+000\n"},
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
    // A row with data_flags needs data_flag 1 as well, or data would be NULL here. Flags 1 with
    // one int 9 give the "1", "1 0 0" and " 9" in front of the end line.
    if (c.data_flags) {
      auto* data = static_cast<VUKExportData*>(k.o->data);
      data->flags = c.data_flags;
      ASSERT_EQ(Resize_VUKParamBlock(&data->block, 1, 0, 0), 1);
      data->block.ints[0] = 9;
    }
    // Starts at 0 so that only a writer that ran and reported success passes; the bytes and the
    // return value are checked separately.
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

  // Covers the four valid indices and the values just outside: 0, 5 and -1.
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
  // Removed so that values from the surroundings cannot leak in. The first three texts then follow
  // from the object path set below: the path itself, then twice its last part.
  unsetenv("VUK_CUROB_FILERNAME");
  unsetenv("VUK_CUROB_BASICNAME");
  unsetenv("VUK_CUROB_SUFFIXNAME");
  unsetenv("VUK_CUROB_VERSIONSTRING");
  VUK_Set_Object_Path("/daten/P1");
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Write_VUKExportObject_Header(f, nullptr), 1); }),
            "\n0x2 1 «VUKExportObject_Header» 0 0\n0\n3 0 6\n 1 61 4711\n«/daten/P1»\n«P1»\n«P1»\n«MORA»\n«mora»\n«»\n");
  // The environment belongs to the process, so what is set here would reach later tests. Only
  // EXPECT checks come before, so this cleanup runs even after a failed one.
  for (const char* key : {"VUK_CUROB_APPNUMBER", "VUK_CUROB_OBJECTID", "VUK_CUROB_PROGRAMNAME", "VUK_CUROB_PROGRAMSTRING"})
    unsetenv(key);
  Reset_All_State();
}

TEST(VUKExport, ObjectsReadBack) {
  struct Case {
    const char* name;
    std::string bytes;
    // Whether an object comes back at all. Where it does not, the loop goes on to the next row and
    // the two fields below are not looked at.
    bool read;
    bool data;
    const char* comment;
  } cases[] = {
      {"no data", "\n0x4 7 «K» 5 0\n0\n2 1 0\n 1 -2\n 2.500000e+000\nREST", true, false, nullptr},
      {"an empty comment reads as none",
       "\n0x4 7 «K» 5 0\n268435456\n2 1 0\n 1 -2\n 2.500000e+000\nTXB0\n#VXP_OBJECT_EOC\nREST", true, false, nullptr},
      {"a comment", "\n0x4 7 «K» 5 0\n268435456\n2 1 0\n 1 -2\n 2.5\nTXB2\n«ab»\n#VXP_OBJECT_EOC\nREST", true, false,
       "ab"},
      {"default data with its block",
       "\n0x4 7 «K» 5 0\n1\n2 1 0\n 1 -2\n 2.5\n1\n1 0 0\n 9\n\n#VXP_OBJECT_EOD\nREST", true, true, nullptr},
      {"data of kind 5 passed over",
       "\n0x4 7 «K» 5 0\n5\n2 1 0\n 1 -2\n 2.5\nwhat kind 5 holds\n#VXP_OBJECT_EOD\nREST", true, false, nullptr},
      {"no kind word", "\n0x4 7 «K» 5 0\n", false, false, nullptr},
      {"block cut short", "\n0x4 7 «K» 5 0\n0\n2 1 0\n 1\n", false, false, nullptr},
  };
  for (const Case& c : cases) {
    Stream s(c.bytes);
    Object k(Read_VUKExportObject(s.f));
    ASSERT_EQ(k.o != nullptr, c.read) << c.name;
    if (!c.read) continue;
    EXPECT_EQ(k.o->param.type, 4) << c.name;
    EXPECT_EQ(k.o->param.id, 5) << c.name;
    EXPECT_EQ(Get_VUKParamBlock_Int(&k.o->block, 1), -2) << c.name;
    EXPECT_EQ(Get_VUKParamBlock_Double(&k.o->block, 0), 2.5) << c.name;
    EXPECT_EQ(k.o->ops != nullptr, c.data) << c.name;
    if (c.data) {
      EXPECT_EQ(Get_VUKParamBlock_Int(&static_cast<VUKExportData*>(k.o->data)->block, 0), 9) << c.name;
    }
    // Two NULL pointers compare equal here, which is how the rows without a comment pass.
    EXPECT_STREQ(Get_VUKExportObject_Comment(k.o), c.comment) << c.name;
    std::string rest = s.Rest();
    // The reader may stop in front of the line end after a last number, so leading line breaks do
    // not count. Anything else left over from the object would show up before REST.
    rest.erase(0, rest.find_first_not_of('\n'));
    EXPECT_EQ(rest, "REST") << c.name << ": the reader stops behind the object";
  }
}

TEST(VUKExport, HeaderAndSections) {
  Stream s("#VXP_HEADER\n\n0x2 1 «VUKExportObject_Header» 0 0\n0\n1 0 1\n 1\n«f»\n"
           "\n#VXP_EINWNCHW\n\n0x1 2 «End_Of_VUKExportBlock» -1 0\n0\n0 0 0\n");
  // Leaves the stream behind the section line, where the header object begins.
  ASSERT_EQ(Find_VUKExport_Section(s.f, 1, 0), 1);
  Object h(Read_VUKExportObject_Header(s.f));
  ASSERT_NE(h.o, nullptr);
  EXPECT_EQ(h.o->block.n_ints, 3) << "sized to what a header holds";
  EXPECT_EQ(h.o->block.n_strings, 6);
  EXPECT_STREQ(h.o->block.strings[0], "f");
  EXPECT_EQ(h.o->block.strings[5], nullptr);
  ASSERT_EQ(Find_VUKExport_Section(s.f, 2, 0), 1);
  EXPECT_EQ(Read_VUKExportObject_Header(s.f), nullptr) << "an end-of-block object is no header";
  // Searches from the start of the file, so a 0 means that the section is nowhere in it and not
  // merely behind the current position.
  EXPECT_EQ(Find_VUKExport_Section(s.f, 3, 1), 0);
}

TEST(VUKExport, ParameterRecordsInTheirTextForm) {
  VUKExportParam* p = New_VUKExportParam();
  ASSERT_NE(p, nullptr);
  const int key[] = {12, 3, 5, 4, -1, -1, 0};
  std::copy(key, key + 7, p->key);
  ASSERT_EQ(Resize_VUKExportParam(p, 1, 1, 0), 1);
  p->block.ints[0] = 2;
  p->block.doubles[0] = -1.25;
  const std::string bytes = Written([&](FILE* f) { EXPECT_EQ(Write_VUKExportParam(f, p), 1); });
  EXPECT_EQ(bytes, "\n<VXP\n12|3|5|4|-1|-1|0\n1 1 0\n 2\n -1.250000e+000\n");
  Delete_VUKExportParam(p);

  // Keys: fewer than seven leave -1, more are skipped; a filter picks.
  struct Case {
    const char* line;
    int result;
    int key[7];
  } cases[] = {
      {"4|3\n", 1, {4, 3, -1, -1, -1, -1, -1}},
      {"1|2|3|4|5|6|7|8|9\nX", 1, {1, 2, 3, 4, 5, 6, 7}},
      {"1|2;3\n", 0, {1, 2, -1, -1, -1, -1, -1}},
      {"1|x\n", 0, {1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    Stream s(c.line);
    // Left uninitialised on purpose: the -1 entries must come from the reader.
    int k[7];
    EXPECT_EQ(Read_VUKExportParam_Key(s.f, k), c.result) << c.line;
    EXPECT_EQ(std::vector<int>(k, k + 7), std::vector<int>(c.key, c.key + 7)) << c.line;
  }
  // Constrains only the object type at position 1 and the result kind at position 6. The two keys
  // below differ in position 6 alone, so that is what decides.
  const int filter[] = {-1, 3, -1, -1, -1, -1, 2};
  const int passes[] = {9, 3, 1, 1, 0, 0, 2};
  const int fails[] = {9, 3, 1, 1, 0, 0, 1};
  EXPECT_EQ(Match_VUKExportParam_Key(passes, filter), 1);
  EXPECT_EQ(Match_VUKExportParam_Key(fails, filter), 0);
  EXPECT_EQ(Match_VUKExportParam_Key(fails, nullptr), 1);
  EXPECT_EQ(Match_VUKExportParam_Key(nullptr, filter), 0);

  // Reading skips what the filter does not pass and ends at the last record.
  Stream s("\n<VXP\n1|3|0|3|-1|-1|1\n0 1 0\n 7\n\n<VXP\n1|3|0|3|-1|-1|2\n0 1 0\n 8\n");
  VUKExportParam r;
  // Has to come before the first read, which frees the block the record holds. The record with
  // result kind 1 and value 7 is then passed over, and 8 is read.
  Init_VUKExportParam(&r);
  ASSERT_EQ(Read_VUKExportParam(s.f, filter, &r), 1);
  EXPECT_EQ(Get_VUKExportParam_Double(&r, 0), 8.0);
  EXPECT_EQ(Get_VUKExportParam_Key(&r, 6), 2);
  EXPECT_EQ(Get_VUKExportParam_Key(&r, 7), 0);
  // With no filter every key matches, so the 0 can only mean that no further record follows.
  EXPECT_EQ(Read_VUKExportParam(s.f, nullptr, &r), 0);
  // The record lives on the stack, so only its block is freed; Delete_VUKExportParam would free
  // the record too.
  Free_VUKExportParam_Block(&r);
}

}  // namespace vukexport_test
