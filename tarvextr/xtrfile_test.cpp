/*
 * Checks the run files byte by byte against sizes and offsets worked out by hand, reading them
 * with decoders of its own so that a mistake in the writer's byte order cannot cancel itself out.
 * The point and block tests write through small getter lambdas and read the file back whole. The
 * last test builds a verification tree and checks the numbering of its collectives.
 */
#include "tarvextr/xtrfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

namespace {

using testing_files::Read_All;
using testing_files::ScratchDir;

// The component id points into the scratch directory, so the files land there; the global state is
// reset on both sides so that no test sees another's id.
class XtrFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  void TearDown() override { Reset_All_State(); }
  ScratchDir dir_;
};

// Little-endian decoding, independent of the writer.
int32_t I32(const std::string& b, size_t at) {
  const auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b.at(at + i))); };
  return static_cast<int32_t>(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24);
}
double F64(const std::string& b, size_t at) {
  uint64_t bits = 0;
  // Starts at the highest byte and shifts it up, so the byte at the lowest address ends as the
  // lowest one.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(b.at(at + static_cast<size_t>(i)));
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

TEST_F(XtrFiles, PointFileFieldByField) {
  // Without points and pairs the null getters are not called; four header words and the pair count
  // make 20 bytes.
  XtrPointSource empty{7, 0, 9, 0, nullptr, nullptr, nullptr};
  ASSERT_EQ(Write_Xtr_Points("sys4.xtr", &empty), 1);
  const std::string e = Read_All(Component_File_Name("sys4.xtr"));
  ASSERT_EQ(e.size(), 20u);
  EXPECT_EQ(I32(e, 0), 7);
  // One point of member -3 with s = 1.5 and a value too small for float32,
  // one pair {0, detail point 2}.
  XtrPointSource one{1, 1, 2, 1,
                     [](void*, int, XtrPoint* p) {
                       p->member = -3;
                       p->values[0] = 1.5;
                       p->values[1] = 1e-50;
                       return 1;
                     },
                     [](void*, int, int32_t out[2]) {
                       out[0] = 0;
                       out[1] = 2;
                       return 1;
                     },
                     nullptr};
  ASSERT_EQ(Write_Xtr_Points("sys4.xtr", &one), 1);
  const std::string b = Read_All(Component_File_Name("sys4.xtr"));
  // A 16-byte header, then the point with its member and two floats (12), then the pair count and
  // one pair (12).
  ASSERT_EQ(b.size(), 16u + 12u + 12u);
  EXPECT_EQ(I32(b, 16), -3);
  EXPECT_EQ(static_cast<uint32_t>(I32(b, 20)), 0x3FC00000u) << "1.5 as float32";
  EXPECT_EQ(I32(b, 24), 0) << "1e-50 rounds to 0";
  EXPECT_EQ(I32(b, 28), 1);
  EXPECT_EQ(I32(b, 36), 2);
}

TEST_F(XtrFiles, TextPointFileRefusesACountedPairListWithoutGetter) {
  // Two pairs are announced in the second list, but there is no getter for them; with the count at
  // 0 the same source is accepted.
  XtrPointTextSource s{0, 1, 0, 1, 0, 2, nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(Write_Xtr_Points_Text("sys2.xtr", &s), 0);
  s.second_pair_count = 0;
  ASSERT_EQ(Write_Xtr_Points_Text("sys2.xtr", &s), 1);
  const std::string b = Read_All(Component_File_Name("sys2.xtr"));
  // Five header words and the pair count, each four bytes.
  ASSERT_EQ(b.size(), 24u);
  EXPECT_EQ(I32(b, 0), 0x10000000);
}

TEST_F(XtrFiles, BlockFileSlotsAreWrittenOneByOne) {
  struct Data {
    double rows[3][2][14];
  } data{};
  // Gives each value of the three blocks its own number, so a misplaced row or slot shows up as a
  // wrong value.
  for (int b = 0; b < 3; ++b)
    for (int r = 0; r < 2; ++r)
      for (int v = 0; v < 14; ++v) data.rows[b][r][v] = 100 * b + 14 * r + v;
  // The block numbers lie far from the slots 0 to 2, so mixing up the two cannot pass.
  XtrBlockSource s{3, 2, 14, [](void*, int block) { return 1200017 + block; }, nullptr,
                   [](void* u, int block, int row) -> const double* {
                     return static_cast<Data*>(u)->rows[block][row];
                   },
                   &data};
  FILE* f = Create_Xtr_Block_File("LK.xtr", &s);
  ASSERT_NE(f, nullptr);
  std::fflush(f);
  std::string b = Read_All(Component_File_Name("LK.xtr"));
  ASSERT_EQ(b.size(), 36u);
  const int header[9] = {0, 0, 2, 14, 28, 36, -1, -1, -1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(I32(b, 4 * static_cast<size_t>(i)), header[i]) << i;
  ASSERT_EQ(Write_Xtr_Block(f, 1, &s), 1);
  ASSERT_EQ(Close_Xtr_File(f), 1);
  b = Read_All(Component_File_Name("LK.xtr"));
  // Slot 0 was not written but its 28 doubles still take up space before slot 1, while the file
  // ends before slot 2: 36 + 448 = 484 bytes.
  ASSERT_EQ(b.size(), 36u + 2u * 28u * 8u);
  EXPECT_EQ(I32(b, 0), 2) << "entries in use: slots 0 and 1";
  EXPECT_EQ(I32(b, 24), -1);
  EXPECT_EQ(I32(b, 28), 1200018) << "the block's number, not its slot";
  EXPECT_EQ(I32(b, 32), -1);
  // Slot 1 starts at 36 + 28 * 8; its second row's last value is 100 + 14 + 13.
  EXPECT_EQ(F64(b, 36 + 28 * 8), 100.0);
  EXPECT_EQ(F64(b, 36 + 28 * 8 + 27 * 8), 127.0);
  // A source that does not match the header writes nothing.
  XtrBlockSource other = s;
  other.values = 13;
  // This mode keeps the content; the header must survive for the comparison.
  f = std::fopen(Component_File_Name("LK.xtr"), "r+b");
  EXPECT_EQ(Write_Xtr_Block(f, 0, &other), 0);
  // Slot 3 is the first one past the three in the index.
  EXPECT_EQ(Write_Xtr_Block(f, 3, &s), 0);
  std::fclose(f);
}

TEST_F(XtrFiles, GlobalOrderOfCollectivesSkipsInactiveVerifications) {
  Nw_Provider_Guard provider{nw_testing::Test_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* off = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(off, 2, 1, 501, nullptr);
  // The inactive verification stands first in the tree, so counting it by mistake would shift the
  // positions behind it.
  Set_Nachweis_Active(off, 0);
  Nachweis* first = Create_Nachweis_In(tree, 0, 2, 2, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(first, 2, 1, 601, nullptr);
  nw_testing::Add_Group(first, 1, 2);  // two generated collectives, ids 1 and 2
  Nachweis* second = Create_Nachweis_In(tree, 0, 3, 3, nullptr, 0, nullptr);
  Lastkollektiv* k = Create_Lastkollektiv_In(second, 2, 1, 701, nullptr);
  EXPECT_EQ(Count_All_Lastkollektive(tree, nullptr), 4);
  // Position 0 is the direct collective of the first active verification, 1 and 2 are its group's,
  // which leaves 3 for this one.
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, k), 3) << "direct and generated of the first active one";
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, Get_Lastkollektiv(off, 0)), -1);
  EXPECT_EQ(Count_All_Lastkollektive(nullptr, nullptr), 0);
  Free_Nachweise(tree);
}

}  // namespace
