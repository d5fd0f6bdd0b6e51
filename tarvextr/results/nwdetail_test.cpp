/*
 * Tests the readers of detail records against small runs whose nearest points and node numbers are
 * easy to work out by hand. The fixtures load points and nodes first, since the readers bind
 * records to run indices; one feeds them through callbacks, the other through a binary file built
 * in memory. Each test then writes a text block to a temporary file, reads it and checks the
 * return code, the table sizes and the records. Setup and teardown reset the global state, which
 * the tables share.
 */
#include "tarvextr/results/nwdetail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/xtrfile.h"

namespace nwdetail_test {

// Run points: member 1 at s = 0 (NW 1) and 2 (NW 2); member 2 at s = 1
// without number.
class DetailRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    // One value per point, the position s that the callback below puts into values[0].
    Set_Point_Value_Count(1);
    XtrPointSource s{2, 3, 1, 2,
                     [](void*, int i, XtrPoint* p) {
                       const int member[3] = {1, 1, 2};
                       const double at[3] = {0.0, 2.0, 1.0};
                       p->member = member[i];
                       p->values[0] = at[i];
                       return 1;
                     },
                     [](void*, int i, int32_t out[2]) {
                       // Gives pairs of point index and number, (0, 1) and (1, 2). Point 2 is in
                       // no pair and so has no number.
                       out[0] = i;
                       out[1] = i + 1;
                       return 1;
                     },
                     nullptr};
    ASSERT_EQ(Load_Detail_Points_From_Source(&s), 1);
  }
  void TearDown() override { Reset_All_State(); }
  int Read(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    // Besides going to the start, this is the positioning call that C requires between writing and
    // reading the same stream.
    std::rewind(f);
    const int ok = Read_Detailpoints(f, "2DETAILPOINTS", nullptr, nullptr);
    std::fclose(f);
    return ok;
  }
};

TEST_F(DetailRecords, OptionWordsOfTheBlock) {
  ASSERT_EQ(Read("RUN\n2DETAILPOINTS\n0\n"
                 "3\n"
                 "1 1.9 25 010 0x10 1 2 3 4 5 6 1 7 8 9 10 11 12 13 14 15 16 17 18\n"
                 "2 0.5 1 4\n"  // member 2 has no NW point: dropped
                 "1 0.1 2 x 5\n"),
            1);
  ASSERT_EQ(Count_Detailpoint_Records(), 2);
  const Detail_Record* r = Get_Detailpoint_Record(1);
  EXPECT_EQ(r->index, 1) << "nearest NW point on member 1";
  EXPECT_EQ(r->options[0], 8) << "010 is octal";
  EXPECT_EQ(r->options[1], 16);
  EXPECT_EQ(r->options[17], 15) << "25 words keep 18";
  EXPECT_EQ(r->options[8], 1);
  EXPECT_EQ(Detail_Point_Flag(), 1) << "word 9 set";
  // From the last line: s = 0.1 is nearest to the point at s = 0.
  const Detail_Record* first = Get_Detailpoint_Record(0);
  EXPECT_EQ(first->options[0], 0) << "an unreadable word is 0";
  EXPECT_EQ(first->options[1], 5);
  EXPECT_EQ(first->options[2], Default_Detailpoint_Record().options[2]) << "the default beyond the words";
  // Point 2 has no record: the default.
  EXPECT_EQ(Get_Detailpoint_Record(2)->index, -1);
  // The node default has 1 here, so this also shows that the point default was returned.
  EXPECT_EQ(Get_Detailpoint_Record(2)->options[6], 0);
}

TEST_F(DetailRecords, MissingKeyAndBadBlocks) {
  // A missing key is a success with empty tables, not an error.
  EXPECT_EQ(Read("RUN\n"), 1);
  EXPECT_EQ(Count_Detailpoint_Records(), 0);
  EXPECT_EQ(Get_Detailpoint_Record(0)->index, -1);
  // Each text breaks one rule of the block. In the third the node count is 1 and node 7 ends
  // without a word count, so reading fails before the number is looked up.
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"no word count", "2DETAILPOINTS\n0\n1\n1 0.0\n"},
      {"zero words", "2DETAILPOINTS\n0\n1\n1 0.0 0\n"},
      {"a node without words", "2DETAILPOINTS\n1\n7\n"},
      {"more lines than the file", "2DETAILPOINTS\n0\n1000000\n1 0.0 1 1\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), 0) << c.name;
}

// A point file with nodes (little-endian words, floats):
// points member 1 at s = 0 (NW 1) and 2 (NW 2), member 2 at s = 1 (none),
// member 3 at s = 0.5 (EX 5 only); nodes 7 (NW 1), 8 (EX 2 only), 9 (none).
class SplitAndControl : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    Set_Point_Value_Count(1);
    Set_Node_Value_Count(1);
    std::vector<unsigned char> b;
    // Low byte first: 0x10000005 becomes 05 00 00 10.
    auto word = [&b](int32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    // Passes on the bits of the float, not its value converted to an integer.
    auto real = [&word](float v) {
      int32_t w;
      std::memcpy(&w, &v, 4);
      word(w);
    };
    // The bit that marks a number as EX; ex | 5 stands for EX 5.
    const int32_t ex = 0x10000000;
    word(3), word(4), word(3), word(3);  // members, points, node numbers, nodes
    for (auto [m, at] : {std::pair{1, 0.0f}, {1, 2.0f}, {2, 1.0f}, {3, 0.5f}}) word(m), real(at);
    // Three pairs of point index and number: (0, 1), (1, 2) and (3, EX 5). Point 2 gets none.
    word(3), word(0), word(1), word(1), word(2), word(3), word(ex | 5);
    // Each node is its number and one value, as set by Set_Node_Value_Count.
    for (int n : {7, 8, 9}) word(n), real(0.0f);
    // Two pairs of node index and number: (0, 1) and (1, EX 2). Node 9, at index 2, gets none.
    word(2), word(0), word(1), word(1), word(ex | 2);
    FILE* f = std::tmpfile();
    std::fwrite(b.data(), 1, b.size(), f);
    std::rewind(f);
    ASSERT_EQ(Load_Detail_Points(f), 1);
    std::fclose(f);
  }
  void TearDown() override { Reset_All_State(); }
  static FILE* Text(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
  }
  int Split(const std::string& text, const char* point_key, const char* node_key) {
    FILE* f = Text(text);
    // Two coordinates per point and two skipped values per node line; the texts below are laid out
    // for this.
    const int ok = Read_Detailpoints_Split(f, point_key, 2, nullptr, node_key, 2, nullptr);
    std::fclose(f);
    return ok;
  }
  int Control(const std::string& text) {
    FILE* f = Text(text);
    // Set 4 goes to the points and set 6 to the nodes; the null key stands for "CONTROLPOINTS".
    const int ok = Read_Controlpoints(f, nullptr, 4, nullptr, 6, nullptr);
    std::fclose(f);
    return ok;
  }
};

constexpr const char* kSplit =
    "RUN\n"
    "NODES\n0\n2\n"
    "7 1.0 2.0 2 3 0x10\n"
    "8 0.0 0.0 1 1\n"  // node 8 has no NW number: dropped
    "POINTS\n0\n2\n"
    "1 1.9 9.9 1 4\n"  // two coordinates, the nearest NW point is s = 2
    "3 0.5 0.0 1 1\n";  // member 3 has no NW point: dropped

TEST_F(SplitAndControl, SplitBlockReadsNodesThenPoints) {
  ASSERT_EQ(Split(kSplit, "POINTS", "NODES"), 1);
  ASSERT_EQ(Count_Detailnode_Records(), 1);
  const Detail_Record* node = Get_Detailnode_Record(0);
  EXPECT_EQ(node->index, 0);
  EXPECT_EQ(node->options[0], 3) << "the two values before the word count skipped";
  EXPECT_EQ(node->options[1], 16);
  ASSERT_EQ(Count_Detailpoint_Records(), 1);
  EXPECT_EQ(Get_Detailpoint_Record(1)->options[0], 4);

  // Counts are checked on failure too, because records read before the error stay: in the last
  // case the node section is complete, so its one node remains although the point line fails. Each
  // call empties the tables first, so the cases do not add up.
  const struct {
    const char* name;
    const char* text;
    const char* point_key;
    const char* node_key;
    int result, nodes, points;
  } cases[] = {
      {"same key: nodes only", kSplit, "NODES", "NODES", 1, 1, 0},
      {"no point key", kSplit, nullptr, "NODES", 1, 1, 0},
      {"point key missing", kSplit, "ELSEWHERE", "NODES", 1, 1, 0},
      {"node key missing", kSplit, "POINTS", "ELSEWHERE", 1, 0, 0},
      {"no node key: one plain block", "D\n1\n7 1 5\n1\n1 1.9 9.9 1 4\n", "D", nullptr, 1, 1, 1},
      {"node section without 0", "NODES\n2\n7 1.0 2.0 1 1\n", "POINTS", "NODES", 0, 0, 0},
      {"point section without 0", "NODES\n0\n0\nPOINTS\n1\n1 1.9 9.9 1 4\n", "POINTS", "NODES", 0, 0, 0},
      {"a node value missing", "NODES\n0\n1\n7 1.0\n", "POINTS", "NODES", 0, 0, 0},
      {"a coordinate missing", "NODES\n0\n1\n7 1 2 1 1\nPOINTS\n0\n1\n1 1.9\n", "POINTS", "NODES", 0, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.text, c.point_key, c.node_key), c.result) << c.name;
    EXPECT_EQ(Count_Detailnode_Records(), c.nodes) << c.name;
    EXPECT_EQ(Count_Detailpoint_Records(), c.points) << c.name;
  }
}

TEST_F(SplitAndControl, ControlPointsByGroup) {
  // After the version 1, "4 2" opens set 4 with two entries. The first reads as number 1, flags 1
  // and 0, further word 7, position 1.75, a text, then two option words, 5 and 0x6.
  ASSERT_EQ(Control("CONTROLPOINTS\n1\n"
                    "4 2\n"
                    "1 1 0 7 1.75\nTXB9\n«Pfahlkopf»\n2 5 0x6\n"
                    "3 0 1 0 0.4 TXB0 0\n"  // member 3: its EX point counts
                    "5 1\n1 0 0 0 0.0\nTXB4\n«frei»\n0\n"  // another set: dropped
                    "6 2\n"
                    "8 1 1 3 0.0\nTXB0\n1 9\n"  // node 8 with only an EX number
                    "9 0 0 0 0.0\nTXB3\n«weg»\n0\n"  // node 9 has no number: dropped
                    "0\n"),
            1);
  ASSERT_EQ(Count_Detailpoint_Records(), 2);
  const Detail_Record* p = Get_Detailpoint_Record(1);
  EXPECT_EQ(p->index, 1) << "nearest point of member 1 to s = 1.75";
  EXPECT_EQ(p->set, 4);
  EXPECT_EQ(p->number, 1);
  EXPECT_EQ(p->kind_bits, 1);
  EXPECT_EQ(p->further, 7);
  EXPECT_EQ(p->position, 1.75f);
  ASSERT_NE(p->text, nullptr);
  EXPECT_STREQ(p->text, "Pfahlkopf");
  EXPECT_EQ(p->options[0], 5);
  EXPECT_EQ(p->options[1], 6);
  EXPECT_EQ(p->options[2], Default_Detailpoint_Record().options[2]);
  // Control points accept a point with only an EX number, which the split block above drops.
  EXPECT_EQ(Get_Detailpoint_Record(3)->kind_bits, 2);
  // An empty text block leaves no text at all.
  EXPECT_EQ(Get_Detailpoint_Record(3)->text, nullptr);
  ASSERT_EQ(Count_Detailnode_Records(), 1);
  // Both flags are set: 1 | 2 = 3.
  EXPECT_EQ(Get_Detailnode_Record(1)->kind_bits, 3);
  EXPECT_EQ(Get_Detailnode_Record(1)->options[0], 9);

  // The texts may stand on one line, because this block is read word by word. In "cut short" the
  // second entry breaks off, yet the first stays in the table beside the result 0.
  const struct {
    const char* name;
    const char* text;
    int result, points;
  } cases[] = {
      {"no key", "RUN\n", 1, 0},
      {"version 2", "CONTROLPOINTS\n2\n0\n", 0, 0},
      {"no end of groups", "CONTROLPOINTS\n1\n", 0, 0},
      {"more entries than the file", "CONTROLPOINTS\n1\n4 1000000\n1 0 0 0 0.0 TXB0 0\n", 0, 0},
      {"cut short: the first entry stays", "CONTROLPOINTS\n1\n4 2\n1 0 0 0 0.0 TXB3 «abc» 0\n3 0 0\n", 0, 1},
      {"position unreadable", "CONTROLPOINTS\n1\n4 1\n1 0 0 0 s TXB0 0\n0\n", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Control(c.text), c.result) << c.name;
    EXPECT_EQ(Count_Detailpoint_Records(), c.points) << c.name;
  }
}

}  // namespace nwdetail_test

