/*
 * Tests the data record of a verification and the temporary Nwep text file. The data test
 * allocates records through a descriptor lookup passed in as a lambda and checks sizes, zeroing
 * and object flags from a table. The Nwep tests write keyed blocks between marker lines, first to
 * a captured stream, then to the component's own file. There the order of calls matters: the file
 * must be open before a block can be opened or text appended.
 */
#include "tarvextr/actions/nchwdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/compfile.h"
#include "nachweise/nwoptions.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"

namespace nchwdata_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Written;

const int kMembers[4] = {3, 8, 20, 41};
const Nachweis_Kind kKind = {12, nullptr, 4, kMembers, nullptr, nullptr, nullptr, nullptr, 0, nullptr};

TEST(NachweisDaten, LayoutAndSelection) {
  struct Row {
    const char* name;
    int kind, n, c;
    int doubles, ints, objects;
  } rows[] = {
      {"negative n counts as 0", 99, -3, 2, 0, 2, 0},
      {"with a descriptor", 7, 2, 3, 2, 3, 4},
      {"nothing at all", 99, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // The lookup knows kind 7 alone, so kind 99 gets no descriptor and no object flags, while kind
    // 7 gets one flag for each of the 4 members of kKind.
    NachweisDaten* d = New_NachweisDaten(r.kind, r.n, r.c, [](int kind) { return kind == 7 ? &kKind : nullptr; });
    ASSERT_NE(d, nullptr) << r.name;
    EXPECT_EQ(d->kind, r.kind) << r.name;
    EXPECT_EQ(d->n, r.doubles) << r.name;
    EXPECT_EQ(d->c, r.ints) << r.name;
    EXPECT_EQ(d->objects != nullptr, r.objects > 0) << r.name;
    // Every slot is zero and writable (the sanitizer watches the bounds).
    for (int i = 0; i < d->n; ++i) EXPECT_EQ(d->values[i], 0.0) << r.name;
    // The increment leaves a 1 in the int, so an object flag sharing its storage would read as
    // nonzero in the next loop.
    for (int i = 0; i < d->c; ++i) EXPECT_EQ(d->ints[i]++, 0) << r.name;
    for (int i = 0; i < r.objects; ++i) EXPECT_EQ(d->objects[i], 0) << r.name;
    EXPECT_EQ(Select_All_Nachweis_Objects(d), r.objects > 0 ? 1 : 0) << r.name;
    for (int i = 0; i < r.objects; ++i) EXPECT_EQ(d->objects[i], 1) << r.name;
    if (r.objects) {
      EXPECT_EQ(d->ints[r.c - 1], 1) << r.name << ": the flags do not overlap the ints";
    }
    Free_NachweisDaten(d);
  }
  struct Search {
    int number, index;
  } searches[] = {{3, 0}, {20, 2}, {41, 3}, {4, -1}, {0, -1}, {99, -1}};
  // 4 lies between two members, 0 below and 99 above them; they must give -1, not the index of a
  // neighbour.
  for (const Search& s : searches) EXPECT_EQ(Find_Nachweis_Object_Index(s.number, kMembers, 4), s.index) << s.number;
  EXPECT_EQ(Find_Nachweis_Object_Index(3, nullptr, 4), -1);
  // A verification's data.
  Nachweis* v = Create_Nachweis(0, 1, 1, nullptr, 7, New_NachweisDaten(7, 0, 0, [](int) { return &kKind; }));
  EXPECT_EQ(Get_Nachweis_Data_Kind(v), 7);
  EXPECT_EQ(Get_Nachweis_Data_Descriptor(v), &kKind);
  // The data is released by hand here, so the pointer is cleared before the verification itself
  // goes and no stale address is left in it.
  Free_NachweisDaten(Get_Nachweis_Data(v));
  v->nwdata = nullptr;
  Free_Nachweis(v);
  EXPECT_EQ(Get_Nachweis_Data_Kind(nullptr), 0);
}

TEST(NachweisDaten, ManagementOptions) {
  // 65590 = 0x10036: bits 1, 2, 4, 5 and 16.
  Set_Nachweis_Management_Options(65590);
  const int* s = Get_Nw_Management_Switches()->value;
  EXPECT_EQ(std::vector<int>(s, s + 6), (std::vector<int>{0, 1, 1, 1, 1, 1}));
  Set_Nachweis_Management_Options(0x9);  // bit 3 is no switch
  // The pointer s from the first call is read again, so the switches must be rewritten in place.
  // 0x9 is bits 0 and 3: slot 0 turns on, and the five slots set by 65590 must be cleared, not
  // kept.
  EXPECT_EQ(std::vector<int>(s, s + 6), (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

TEST(Nwep, KeysAndBlocks) {
  struct Key {
    int first, second, third, form;
    const char* text;
  } keys[] = {
      {-3, 7, 100, 1, "#{******-07-0100"}, {-3, 7, 100, 2, "#}******-07-0100"}, {12, 3, 5, 9, "#?000012-03-0005"},
      {1234567, 7, 100, 0, "1234567"},      {5, 0, 0, 0, "000005"},
  };
  // A negative first part becomes six stars. The widths are minimums: 5 is padded to 000005, but
  // 1234567 keeps its seven digits. Form 0 gives the first part alone.
  for (const Key& k : keys) EXPECT_STREQ(Format_Nwep_Key(k.first, k.second, k.third, k.form), k.text);
  const std::string bytes = Written([](FILE* f) {
    EXPECT_EQ(Open_Nwep_Block(f, -3, 7, 100), 1);
    EXPECT_EQ(Open_Nwep_Block(f, -3, 7, 100), 1) << "the same key: nothing written";
    std::fputs("a\n", f);
    // A new key ends the open block before it starts its own, so the end marker of 0100 comes
    // directly before the start marker of 0101 and blocks never nest here.
    EXPECT_EQ(Open_Nwep_Block(f, -3, 7, 101), 1);
    std::fputs("b\n", f);
    EXPECT_EQ(Open_Nwep_Block(f, -3, -1, 0), 0) << "a negative second part opens none";
    EXPECT_EQ(Close_Nwep_Block(f), 1) << "nothing open";
    EXPECT_EQ(Close_Nwep_Block(nullptr), 0);
  });
  EXPECT_EQ(bytes, "#{******-07-0100\na\n#}******-07-0100\n#{******-07-0101\nb\n#}******-07-0101\n");
}

TEST(Nwep, FileCopyAndAppend) {
  ScratchDir dir;
  Set_Component_Id((dir.path() + "/K1").c_str());
  FILE* nwep = Open_Nwep_File(nullptr);
  ASSERT_NE(nwep, nullptr);
  EXPECT_EQ(Get_Nwep_File(), nwep);
  EXPECT_EQ(Open_Nwep_Block_Current(1, 2, 3), 1);
  std::fputs("erste\n", nwep);
  EXPECT_EQ(Close_Nwep_Block_Current(), 1);
  // This line stands between two blocks and belongs to no key, so the copy below must leave it
  // out.
  std::fputs("frei\n", nwep);
  Open_Nwep_Block_Current(1, 2, 4);
  std::fputs("andere\n", nwep);
  // Block 0004 is still open; opening 0003 again writes its end marker first.
  Open_Nwep_Block_Current(1, 2, 3);
  std::fputs("zweite\n", nwep);
  Close_Nwep_Block_Current();
  EXPECT_EQ(Written([](FILE* f) { EXPECT_EQ(Copy_Nwep_Block_Current(f, 1, 2, 3), 1); }), "erste\nzweite\n")
      << "both blocks, without marker lines, in file order";
  Stream extra("x\ny");
  // The prefix goes before both lines. The last one, "y", has no line end and gets none, which is
  // why the next start marker follows on the same line as "> y#{000009-09-0009".
  EXPECT_EQ(Append_To_Nwep(extra.f, "> "), 1);
  EXPECT_EQ(Open_Nwep_File("r"), nwep) << "open already: the same file";
  Open_Nwep_Block_Current(9, 9, 9);
  // The file is read back by name while nwep is still open, so the buffered text has to reach it
  // first.
  std::fflush(nwep);
  EXPECT_EQ(Read_All(Component_File_Name("NWEP.TMP")),
            "#{000001-02-0003\nerste\n#}000001-02-0003\nfrei\n#{000001-02-0004\nandere\n#}000001-02-0004\n"
            "#{000001-02-0003\nzweite\n#}000001-02-0003\n> x\n> y#{000009-09-0009\n");
  EXPECT_EQ(Close_Nwep_File(), 0) << "closed and removed";
  EXPECT_FALSE(Component_File_Exists("NWEP.TMP"));
  EXPECT_EQ(Get_Nwep_File(), nullptr);
  EXPECT_EQ(Close_Nwep_File(), 0) << "not open";
  EXPECT_EQ(Append_To_Nwep(extra.f, nullptr), 0);
  EXPECT_EQ(Open_Nwep_Block_Current(1, 1, 1), 0);
  ASSERT_NE(Open_Nwep_File(nullptr), nullptr);
  // Deleting works on the file just opened, without a separate close; the second call has no file
  // left and must answer nonzero.
  EXPECT_EQ(Delete_Nwep_File(), 0);
  EXPECT_NE(Delete_Nwep_File(), 0) << "nothing left to remove";
}

}  // namespace
