/*
 * Checks the binary run files from both sides: written bytes are decoded by hand at fixed offsets,
 * and block files are read back through the window reader. The sources are small structs of
 * captureless lambdas that reach their data through the user pointer, so a test knows every value
 * it should get back. Other tests follow the global order of load collectives through lookups,
 * block files and text blocks, and build result nodes from the same sources. The fixture resets
 * the global state around each test and places its files in a scratch directory.
 */
#include "tarvextr/results/xtrfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/testing/nw_testing.h"

namespace xtrfile_test {

using testing_files::Read_All;
using testing_files::ScratchDir;

class XtrFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the id is set, so the test starts from empty state and keeps the id
    // given here.
    Reset_All_State();
    Set_Component_Id((dir_.path() + "/K1").c_str());
  }
  // Runs before dir_ is destroyed, so the state is cleared while the scratch directory still
  // exists.
  void TearDown() override { Reset_All_State(); }
  ScratchDir dir_;
};

// Little-endian decoding, independent of the writer.
int32_t I32(const std::string& b, size_t at) {
  // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher
  // bytes. at() throws past the end, so a file that is too short fails the test.
  const auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b.at(at + i))); };
  return static_cast<int32_t>(u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24);
}
double F64(const std::string& b, size_t at) {
  uint64_t bits = 0;
  // Goes from the highest byte down: each shift makes room for the next lower one, so the byte at
  // + 7 ends in the top eight bits.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(b.at(at + static_cast<size_t>(i)));
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

TEST_F(XtrFiles, PointFileFieldByField) {
  // The getters may be null here because both counts are 0.
  XtrPointSource empty{7, 0, 9, 0, nullptr, nullptr, nullptr};
  ASSERT_EQ(Write_Xtr_Points("sys4.xtr", &empty), 1);
  const std::string e = Read_All(Component_File_Name("sys4.xtr"));
  // Four header words of 4 bytes, no points, then the pair count, which is written even when it is
  // 0.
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
  // Header 16 bytes; the point takes a member number and two float32 (4 + 2 * 4); the pair part
  // takes its count and two int32. So the count lies at 28 and the list number at 36.
  ASSERT_EQ(b.size(), 16u + 12u + 12u);
  EXPECT_EQ(I32(b, 16), -3);
  EXPECT_EQ(static_cast<uint32_t>(I32(b, 20)), 0x3FC00000u) << "1.5 as float32";
  // 1e-50 lies far below the smallest float32 above zero, about 1.4e-45, so narrowing the double
  // gives +0 with all bits clear.
  EXPECT_EQ(I32(b, 24), 0) << "1e-50 rounds to 0";
  EXPECT_EQ(I32(b, 28), 1);
  EXPECT_EQ(I32(b, 36), 2);
}

TEST_F(XtrFiles, TextPointFileRefusesACountedPairListWithoutGetter) {
  // No texts, points or first pairs, but two second pairs announced with a null getter; that count
  // alone decides between refusal and success below.
  XtrPointTextSource s{0, 1, 0, 1, 0, 2, nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(Write_Xtr_Points_Text("sys2.xtr", &s), 0);
  s.second_pair_count = 0;
  ASSERT_EQ(Write_Xtr_Points_Text("sys2.xtr", &s), 1);
  const std::string b = Read_All(Component_File_Name("sys2.xtr"));
  ASSERT_EQ(b.size(), 24u);
  EXPECT_EQ(I32(b, 0), 0x10000000);
}

TEST_F(XtrFiles, BlockFileSlotsAreWrittenOneByOne) {
  struct Data {
    double rows[3][2][14];
  } data{};
  // Inside a block the values run on without a gap, 100 to 127 for block 1, so a wrong row or
  // value offset shows up as a wrong number.
  for (int b = 0; b < 3; ++b)
    for (int r = 0; r < 2; ++r)
      for (int v = 0; v < 14; ++v) data.rows[b][r][v] = 100 * b + 14 * r + v;
  XtrBlockSource s{3, 2, 14, [](void*, int block) { return 1200017 + block; }, nullptr,
                   [](void* u, int block, int row) -> const double* {
                     return static_cast<Data*>(u)->rows[block][row];
                   },
                   &data};
  FILE* f = Create_Xtr_Block_File("LK.xtr", &s);
  ASSERT_NE(f, nullptr);
  // The file is still open for writing; without the flush the separate read could miss buffered
  // bytes.
  std::fflush(f);
  std::string b = Read_All(Component_File_Name("LK.xtr"));
  ASSERT_EQ(b.size(), 36u);
  // The data offset 36 is 24 header bytes plus three index words of 4 bytes, each -1 until its
  // slot is written.
  const int header[9] = {0, 0, 2, 14, 28, 36, -1, -1, -1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(I32(b, 4 * static_cast<size_t>(i)), header[i]) << i;
  ASSERT_EQ(Write_Xtr_Block(f, 1, &s), 1);
  ASSERT_EQ(Close_Xtr_File(f), 1);
  b = Read_All(Component_File_Name("LK.xtr"));
  // Only slot 1 was written, yet the file also spans slot 0: two blocks of 28 doubles after the 36
  // bytes in front.
  ASSERT_EQ(b.size(), 36u + 2u * 28u * 8u);
  EXPECT_EQ(I32(b, 0), 2) << "entries in use: slots 0 and 1";
  // Slot 0 counts as in use because a later slot is, but its index word still says that it holds
  // no block.
  EXPECT_EQ(I32(b, 24), -1);
  EXPECT_EQ(I32(b, 28), 1200018) << "the block's number, not its slot";
  EXPECT_EQ(I32(b, 32), -1);
  // Slot 1 starts at 36 + 28 * 8; its second row's last value is 100 + 14 + 13.
  EXPECT_EQ(F64(b, 36 + 28 * 8), 100.0);
  EXPECT_EQ(F64(b, 36 + 28 * 8 + 27 * 8), 127.0);
  // A source that does not match the header writes nothing.
  XtrBlockSource other = s;
  other.values = 13;
  // "r+b" opens without truncating, so the header written above is there to be compared with the
  // source.
  f = std::fopen(Component_File_Name("LK.xtr"), "r+b");
  EXPECT_EQ(Write_Xtr_Block(f, 0, &other), 0);
  // The source matches this time; slot 3 lies past the three index entries.
  EXPECT_EQ(Write_Xtr_Block(f, 3, &s), 0);
  std::fclose(f);
}

TEST_F(XtrFiles, GlobalOrderOfCollectivesSkipsInactiveVerifications) {
  Nw_Provider_Guard provider{nw_testing::Test_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* off = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(off, 2, 1, 501, nullptr);
  // Switched off only after it got its collective: 501 stays in the tree but must vanish from the
  // count, the places and the ids.
  Set_Nachweis_Active(off, 0);
  Nachweis* first = Create_Nachweis_In(tree, 0, 2, 2, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(first, 2, 1, 601, nullptr);
  nw_testing::Add_Group(first, 1, 2);  // two generated collectives, ids 1 and 2
  Nachweis* second = Create_Nachweis_In(tree, 0, 3, 3, nullptr, 0, nullptr);
  Lastkollektiv* k = Create_Lastkollektiv_In(second, 2, 1, 701, nullptr);
  EXPECT_EQ(Count_All_Lastkollektive(tree, nullptr), 4);
  // The places are 601 at 0, the generated 1 and 2 at 1 and 2, then 701 at 3.
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, k), 3) << "direct and generated of the first active one";
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, Get_Lastkollektiv(off, 0)), -1);
  EXPECT_EQ(Lastkollektiv_Ids_Global(tree, nullptr), (std::vector<int>{601, 1, 2, 701}));
  EXPECT_EQ(Count_All_Lastkollektive(nullptr, nullptr), 0);
  EXPECT_TRUE(Lastkollektiv_Ids_Global(nullptr, nullptr).empty());
  Free_Nachweise(tree);
}

// The management numbers each verification's collectives from 1: the same
// id in two verifications names two collectives, each at its own place. A
// collective without verification is found at its id's first place.
TEST_F(XtrFiles, SameIdsInTwoVerificationsKeepTheirOwnPlaces) {
  Nw_Provider_Guard provider{nw_testing::Test_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* first = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(first, 2, 1, 1, nullptr);
  Create_Lastkollektiv_In(first, 2, 2, 2, nullptr);
  Nachweis* second = Create_Nachweis_In(tree, 0, 2, 2, nullptr, 0, nullptr);
  Lastkollektiv* one = Create_Lastkollektiv_In(second, 2, 1, 1, nullptr);
  Lastkollektiv* two = Create_Lastkollektiv_In(second, 2, 2, 2, nullptr);
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, Get_Lastkollektiv(first, 1)), 1);
  // Matching by id alone would give place 0, the first verification's collective with id 1. Its
  // own verification starts at place 2.
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, one), 2);
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, two), 3);
  Lastkollektiv probe;
  // The probe is never put into the tree. Id 2 stands at places 1 and 3, and the first of them
  // wins.
  probe.head.id = 2;
  EXPECT_EQ(Index_Of_Lastkollektiv_Global(tree, nullptr, &probe), 1);
  Free_Nachweise(tree);
}

// Three blocks of R = 2 rows, V = 3 values: value (b, r, v) = 100 b + 10 r + v.
struct Blocks {
  double rows[3][2][3];
  int null_block = -1;  // this block's rows are missing
  Blocks() {
    for (int b = 0; b < 3; ++b)
      for (int r = 0; r < 2; ++r)
        for (int v = 0; v < 3; ++v) rows[b][r][v] = 100 * b + 10 * r + v;
  }
  // The source holds a pointer to this object, so the object must outlive it. A later change of
  // null_block or rows also shows in sources made before.
  XtrBlockSource Source() {
    return {3, 2, 3, [](void*, int b) { return b == 0 ? 1200017 : 5 + b; },
            [](void* u, int b) -> void* { return &static_cast<Blocks*>(u)->rows[b]; },
            [](void* u, int b, int r) -> const double* {
              auto* d = static_cast<Blocks*>(u);
              return b == d->null_block ? nullptr : d->rows[b][r];
            },
            this};
  }
};

TEST_F(XtrFiles, BlockFileReadsBackAsAWindow) {
  Blocks data;
  XtrBlockSource s = data.Source();
  ASSERT_EQ(Write_Xtr_Blocks("LK.xtr", &s), 1);
  XtrBlockFile file{};
  const int32_t extra[1] = {300004};
  XtrOpenOptions options{nullptr, 1, extra};
  ASSERT_EQ(Open_Xtr_Block_File_Ext("LK.xtr", &options, &file), 1);
  ASSERT_EQ(file.entries, 4) << "three used entries and one extra";
  // 1200017 splits into 12 and 17, the extra 300004 into 3 and 4; numbers below 100000 such as 6
  // have the high part 0.
  const int low[4] = {17, 6, 7, 4}, high[4] = {12, 0, 0, 3};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(file.window.numbers[k], low[k]) << k;
    EXPECT_EQ(file.window.high_numbers[k], high[k]) << k;
  }
  // Block row 1 with 4 values per row: V = 3 values read, the fourth zero.
  struct Seen {
    int calls = 0;
    double sum = 0;
  } seen;
  ASSERT_EQ(Read_Xtr_Window(4, 1, 1, &file,
                            [](int, int, const double* v, void* u) {
                              auto* s = static_cast<Seen*>(u);
                              ++s->calls;
                              s->sum += v[0];
                              return 1;
                            },
                            &seen),
            1);
  // The extra entry gets a number and a place in the window but has no block in the file, so the
  // consumer is not called for it.
  EXPECT_EQ(seen.calls, 3) << "the used entries only";
  // The first value of block row 1 in the blocks 0, 1 and 2.
  EXPECT_EQ(seen.sum, 10.0 + 110.0 + 210.0);
  const Result_Node_Window& w = file.window;
  // One selected block row of four values: the next layer row and the next entry both start four
  // doubles on.
  EXPECT_EQ(w.sel_layer_stride, 4);
  EXPECT_EQ(w.sel_row_stride, 4);
  const double entry2[4] = {210, 211, 212, 0};
  for (int v = 0; v < 4; ++v) EXPECT_EQ(w.data[2 * w.sel_row_stride + v], entry2[v]) << v;
  // A selection past the block rows, and a consumer that refuses.
  EXPECT_EQ(Read_Xtr_Window(3, 1, 2, &file), 0);
  // This selection fits, so the failure comes from the consumer alone; afterwards neither buffer
  // nor selection may remain.
  EXPECT_EQ(Read_Xtr_Window(3, 0, 2, &file, [](int, int, const double*, void*) { return 0; }), 0);
  EXPECT_EQ(file.buffer, nullptr);
  EXPECT_EQ(file.window.sel_components, 0);
  Close_Xtr_Block_File(&file);
  EXPECT_EQ(file.file, nullptr);
  EXPECT_EQ(file.header[2], 0);
  // No file: success, the state as it was.
  file.entries = 9;
  EXPECT_EQ(Open_Xtr_Block_File("none.xtr", &file), 1);
  EXPECT_EQ(file.entries, 9);
}

TEST_F(XtrFiles, BlockFileReaderRefusesBadHeadersBeforeAllocating) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;
  };
  // The counts are set against the real size: 0x7fffffff entries in 28 bytes, or one block of
  // 1000000 doubles with no data behind it. In the last case two index words end at 24 + 8 = 32,
  // past the stated offset 24.
  const Case cases[] = {
      {"short header", {0, 0, 2}},
      {"negative rows", {0, 0, -2, 3, 0, 24}},
      {"values per block below R*V", {0, 0, 2, 3, 5, 24}},
      {"entries the file cannot hold", {0x7fffffff, 0, 2, 3, 6, 28, 1}},
      {"blocks the file cannot hold", {1, 0, 1000, 1000, 1000000, 28, 1}},
      {"data offset inside the index", {2, 0, 1, 1, 1, 24, 1, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (int32_t w : c.words)
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(w) >> (8 * i)));
    FILE* f = Open_Component_File("bad.xtr", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    XtrBlockFile file{};
    EXPECT_EQ(Open_Xtr_Block_File("bad.xtr", &file), 0) << c.name;
    EXPECT_EQ(file.file, nullptr) << c.name;
    EXPECT_EQ(file.window.numbers, nullptr) << c.name;
  }
}

TEST_F(XtrFiles, ResultNodesFromSources) {
  Blocks data;
  XtrBlockSource s = data.Source();
  // Two points (the block rows) with two values each: point i holds 1.5 i, -i.
  XtrPointSource points{1, 2, 2, 0,
                        [](void*, int i, XtrPoint* p) {
                          p->values[0] = 1.5 * i;
                          p->values[1] = -i;
                          return 1;
                        },
                        nullptr, nullptr};
  ResultNode* node = Create_Result_Node_With_Rows(2, 1011, &points, &s);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->rows, 3);
  EXPECT_EQ(node->components, 2);
  EXPECT_EQ(node->layers, 3);
  // The two values of a point become two extra rows, and the two points fill the two components of
  // each.
  EXPECT_EQ(node->extra_rows, 2);
  EXPECT_EQ(node->extra_values[0 * 2 + 1], 1.5) << "value 0 of point 1";
  EXPECT_EQ(node->extra_values[1 * 2 + 1], -1.0) << "value 1 of point 1";
  // The node keeps the number whole, unlike the window, which splits it into 17 and 12.
  EXPECT_EQ(node->row_numbers[0], 1200017);
  EXPECT_EQ(node->row_objects[2], &data.rows[2]);
  // Row 2, component 1, layer 2 = 200 + 10 + 2.
  EXPECT_EQ(node->row_values[2 * node->row_stride + 1 * node->layer_stride + 2], 212.0);

  // One slot filled again from block 0, under another number.
  EXPECT_EQ(Set_Result_Node_Slot(node, 1, 77, nullptr, &s, 0), 1);
  EXPECT_EQ(node->row_values[1 * node->row_stride + 1 * node->layer_stride + 0], 10.0);
  EXPECT_EQ(node->row_numbers[1], 77);
  EXPECT_EQ(Set_Result_Node_Slot(node, 3, 1, nullptr, &s, 0), 0);
  // Here the row is valid, but the source has no block 3.
  EXPECT_EQ(Set_Result_Node_Slot(node, 0, 1, nullptr, &s, 3), 0);

  // A missing row: no node, none left in the list.
  const int before = Count_Result_Nodes();
  data.null_block = 1;
  EXPECT_EQ(Create_Result_Node_With_Rows(2, 1011, &points, &s), nullptr);
  EXPECT_EQ(Count_Result_Nodes(), before);
  EXPECT_EQ(Set_Result_Node_Slot(node, 0, 1, nullptr, &s, 1), 0);
  EXPECT_EQ(Create_Result_Node_From_Sources(2, 1011, nullptr, &s), nullptr);
}

// A node stored by layers, filled slot by slot as the collective pass fills
// it, reads back as the node filled whole; a missing row fails the slot.
TEST_F(XtrFiles, NodeByLayersFilledSlotBySlot) {
  Blocks data;
  data.rows[1][0][1] = 0.0;  // layer 1 keeps a value in the other blocks
  XtrBlockSource s = data.Source();
  // The comma expression stores the value and then returns 1 for success.
  XtrPointSource points{1, 2, 1, 0, [](void*, int i, XtrPoint* p) { return (p->values[0] = 2.0 * i), 1; }, nullptr,
                        nullptr};
  ResultNode* whole = Create_Result_Node_With_Rows(1, 3, &points, &s);
  ResultNode* slots = Create_Result_Node_From_Sources_By_Layers(1, 3, &points, &s);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(slots, nullptr);
  // A node stored by layers has no plain row matrix, so the comparison below has to fetch its rows
  // through Get_Result_Node_Row.
  EXPECT_EQ(slots->row_values, nullptr);
  EXPECT_EQ(slots->extra_values[1], 2.0) << "x of point 1";
  EXPECT_EQ(slots->row_objects[2], &data.rows[2]);
  // Filled from the last slot to the first, so the result must not depend on the order; the
  // numbers 40 to 42 replace those of the source.
  for (int b = 2; b >= 0; --b) EXPECT_EQ(Set_Result_Node_Slot(slots, b, 40 + b, &data.rows[b], &s, b), 1) << b;
  for (int b = 0; b < 3; ++b) {
    ResultMatrix row{};
    ASSERT_EQ(Get_Result_Node_Row(slots, b, &row), 1);
    for (int r = 0; r < 2; ++r)
      for (int v = 0; v < 3; ++v)
        EXPECT_EQ(row.data[r * row.stride + v], whole->row_values[b * whole->row_stride + r * whole->layer_stride + v])
            << "block " << b << " row " << r << " value " << v;
    EXPECT_EQ(slots->row_numbers[b], 40 + b);
  }
  data.null_block = 1;
  EXPECT_EQ(Set_Result_Node_Slot(slots, 1, 1, nullptr, &s, 1), 0);
}

TEST_F(XtrFiles, CollectiveBlockFilesAndTextBlocksFollowTheGlobalOrder) {
  Nw_Provider_Guard provider{nw_testing::Test_Provider()};
  Nachweise* tree = New_Nachweise();
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, nullptr, 0, nullptr);
  Create_Lastkollektiv_In(v, 2, 4, 801, nullptr);
  nw_testing::Add_Group(v, 1, 2);  // generated collectives 1 and 2
  // The callback puts the collective's number into every value of the rows.
  struct Rows {
    double row[2][3] = {};
    std::vector<int> seen;
  } rows;
  // The number is read back from the rows, so it is right only if the callback ran before the
  // block was written.
  XtrBlockSource s{3, 2, 3, [](void* u, int) { return static_cast<int>(static_cast<Rows*>(u)->row[0][0]); },
                   nullptr, [](void* u, int, int r) -> const double* { return static_cast<Rows*>(u)->row[r]; },
                   &rows};
  XtrBlockSet set{1, {&s}, [](Lastkollektiv* k, void* u) {
                    auto* d = static_cast<Rows*>(u);
                    d->seen.push_back(k->head.number);
                    for (auto& r : d->row)
                      for (double& x : r) x = k->head.number;
                    return 1;
                  },
                  &rows};
  const char* suffixes[1] = {"LK.xtr"};
  ASSERT_EQ(Write_Lastkollektiv_Block_Files(suffixes, &set, tree, nullptr), 1);
  // Numbers, not ids: the direct collective has id 801 but number 4, and it comes before those of
  // its group.
  EXPECT_EQ(rows.seen, (std::vector<int>{4, 1, 2}));
  const std::string b = Read_All(Component_File_Name("LK.xtr"));
  EXPECT_EQ(I32(b, 0), 3);
  EXPECT_EQ(I32(b, 24 + 4 * 2), 2) << "slot 2: the second generated collective";
  // A block has 6 doubles, so slot 2 starts 2 * 6 * 8 = 96 bytes after the data offset 36.
  EXPECT_EQ(F64(b, 36 + 2 * 6 * 8), 2.0);
  // Without suffixes only the callback runs; its failure fails the walk.
  set.collective = [](Lastkollektiv*, void*) { return 0; };
  EXPECT_EQ(Write_Lastkollektiv_Block_Files(nullptr, &set, tree, nullptr), 0);

  Get_App_Hooks().Lastkollektiv_Block_Number = [](Lastkollektiv* k) { return 1000 + k->head.number; };
  FILE* f = Open_Component_File("LK.txt", "wb");
  ASSERT_EQ(Write_Lastkollektiv_Text_Blocks(f, tree), 1);
  std::fclose(f);
  const std::string t = Read_All(Component_File_Name("LK.txt"));
  // One block is 47 characters: 13 for the opening line, 19 for the zeros, 2 for the single 0 and
  // 13 for the closing line. The two characters after it open the next block.
  EXPECT_EQ(t.substr(0, 49), "#{0000001004\n 0 0 0 0 0 0 0 0 0\n0\n#}0000001004\n#{");
  EXPECT_EQ(t.size(), 3u * 47u);
  Free_Nachweise(tree);
}

}  // namespace
