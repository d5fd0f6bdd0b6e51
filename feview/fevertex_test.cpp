/*
 * Checks vertices, edges and nodes of the view by writing them out and reading them back, by
 * walking the links between a node and its vertex nodes, and by comparing a printed table with
 * fixed text. An attached vertex node is put at the head of its node's chain, so index 0 is the
 * one attached last, and several expectations rest on that. The links do not own: tests delete
 * nodes and vertex nodes separately and in either order. Text and binary forms go through memory
 * streams, the table through a stdio file.
 */
#include "feview/fevertex.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "feview/feedge.h"
#include "feview/fepart.h"
#include "platform/testing/test_files.h"
#include "resview/tableformat.h"

namespace fevertex_test {

using testing_files::Read_All;

// Calls writeText directly, which gives the form that createFromText of the same class reads. The
// line edge test uses writeObjectText and readObjectText as its pair instead.
std::string Text_Of(const Thing* t) {
  std::ostringstream out;
  t->writeText(out);
  return out.str();
}

TEST(Vertices, TextFormsReadBack) {
  FEViewVertex3D v;
  v.id = 5;
  v.setPosition(0.5f, 1, 2);
  std::istringstream in(Text_Of(&v));
  std::unique_ptr<Thing> back(FEViewVertex3D::createFromText(in));
  ASSERT_NE(back, nullptr);
  auto* w = static_cast<FEViewVertex3D*>(back.get());
  EXPECT_EQ(w->id, 5);
  // Not set above, so this checks that the default -1 survives the round trip.
  EXPECT_EQ(w->valueNodeNo, -1);
  EXPECT_EQ(w->x, 0.5f);
  EXPECT_EQ(w->y, 1.0f);
  EXPECT_EQ(w->z, 2.0f);

  FEViewAreaVertex3D a;
  a.u = 0.25f;
  a.v = 0.75f;
  EXPECT_EQ(Text_Of(&a), "\xAE-1\xAF\n-1\n0 0 0\n0.25 0.75\n");
  FEViewAreaVertex2D a2;
  EXPECT_EQ(Text_Of(&a2), "\xAE-1\xAF\n-1\n0 0\n");
  std::stringbuf bin;
  a.writeBin(bin);
  // Seven numbers of four bytes, 28 in all, as many as the text above shows: -1, -1, three
  // coordinates, u and v.
  EXPECT_EQ(bin.str().size(), 4u * 7);
}

TEST(Vertices, LineEdgeBetweenLineVerticesKeepsCodesAndPositions) {
  // The code 65 followed by the position 2.5 once read back as "652.5".
  FEViewLineVertex3D a, b;
  a.lineCode = 65;
  a.lineParam = 2.5f;
  b.lineCode = -1;
  b.lineParam = 3.75f;
  FEViewLineEdge edge(3, &a, &b, 2.5f, 3.75f);
  std::ostringstream out;
  writeObjectText(out, &edge);
  std::istringstream in(out.str());
  std::unique_ptr<Thing> read(readObjectText(in));
  ASSERT_NE(read, nullptr) << out.str();
  auto* e = static_cast<FEViewLineEdge*>(read.get());
  // The edge that was read does not free its end points, so the test takes them over. Being
  // declared after read, they are destroyed before the edge.
  std::unique_ptr<Thing> from(e->fromPoint()), to(e->toPoint());
  EXPECT_EQ(e->id, 3);
  EXPECT_EQ(e->startParameter(), 2.5f);
  EXPECT_EQ(e->endParameter(), 3.75f);
  auto* ra = static_cast<FEViewLineVertex3D*>(e->fromPoint());
  auto* rb = static_cast<FEViewLineVertex3D*>(e->toPoint());
  EXPECT_EQ(ra->lineCode, 65);
  EXPECT_EQ(ra->lineParam, 2.5f);
  EXPECT_EQ(rb->lineCode, -1);
  EXPECT_EQ(rb->lineParam, 3.75f);
  // A default line edge answers 0 and 0, not 0 and 1.
  FEViewLineEdge plain;
  EXPECT_EQ(plain.startParameter(), 0);
  EXPECT_EQ(plain.endParameter(), 0);
}

// Gives each test a node with three vertex nodes numbered 10, 11 and 12, attached in that order,
// so the chain runs 12, 11, 10. TearDown deletes the vertex nodes while the node still exists,
// because fixture members are destroyed only after it.
class Chain : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      vn[i] = new FEViewVertexNode3D();
      vn[i]->id = 10 + i;
      node.attachVertexNode(vn[i]);
    }
  }
  void TearDown() override {
    for (auto* v : vn) delete v;
  }
  FEViewNode3D node;
  FEViewVertexNode3D* vn[3];
};

TEST_F(Chain, AttachOrderDetachAndDestruction) {
  EXPECT_EQ(node.attachedCount(), 3);
  EXPECT_EQ(node.attachedAt(0), vn[2]);
  EXPECT_EQ(node.attachedAt(2), vn[0]);
  EXPECT_EQ(node.attachedAt(3), nullptr);
  EXPECT_EQ(vn[1]->attachedAt(0), &node);
  EXPECT_EQ(vn[1]->attachedAt(1), nullptr);
  // Destroying the middle one leaves the other two linked.
  delete vn[1];
  // TearDown deletes the whole array; the null makes its delete of this entry do nothing.
  vn[1] = nullptr;
  EXPECT_EQ(node.attachedCount(), 2);
  // The chain was 12, 11, 10; with 11 gone, 12 must point straight to 10.
  EXPECT_EQ(vn[2]->nextAtNode, vn[0]);
  // A clone is unattached; a node's clone has no vertex nodes.
  std::unique_ptr<Thing> copy(vn[0]->clone());
  EXPECT_EQ(static_cast<FEViewVertexNode3D*>(copy.get())->attachedCount(), 0);
  std::unique_ptr<Thing> nodeCopy(node.clone());
  EXPECT_EQ(static_cast<FEViewNode3D*>(nodeCopy.get())->attachedCount(), 0);
  // Attached to another node: this chain is emptied first.
  FEViewNode3D other;
  // The first node still held vn[2] and vn[0]. Moving vn[0] releases vn[2] as well, so the count
  // below is 0 and not 1.
  other.attachVertexNode(vn[0]);
  EXPECT_EQ(node.attachedCount(), 0);
  EXPECT_EQ(vn[2]->node, nullptr);
  EXPECT_EQ(other.attachedAt(0), vn[0]);
}

TEST_F(Chain, DestroyedNodeLeavesNoLinks) {
  auto* n = new FEViewNode3D();
  // The three still hang on the fixture's node here. Attaching the first one empties that chain,
  // and the other two then join n as free vertex nodes.
  for (auto* v : vn) n->attachVertexNode(v);
  // Must clear the links but leave the vertex nodes alive, since they are read below and deleted
  // in TearDown.
  delete n;
  for (auto* v : vn) {
    EXPECT_EQ(v->node, nullptr);
    EXPECT_EQ(v->nextAtNode, nullptr);
  }
}

// A vertex node that answers a fixed value and status.
struct Valued : FEViewVertexNode3D {
  Valued(float v, int s) : value_(v), status_(s) {}
  long double valueAt(int* status, int, int) const override {
    *status = status_;
    return value_;
  }
  float value_;
  int status_;
};

// Status 1 stands for a value, 2 for an error, 4 for unsupported and 8 for none. In these cases an
// error outranks a value, a value outranks unsupported, and unsupported outranks none. In the
// first case the 9 comes with status 4 and is left out, so the range is -2 to 3.
TEST(Vertices, AttachedValueRangesCombineTheStatuses) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, int>> values;
    int status;
    float min, max;
  };
  const Case cases[] = {
      {"ok, unsupported, ok", {{3, 1}, {9, 4}, {-2, 1}}, 1, -2, 3},
      {"unsupported and none", {{1, 4}, {1, 8}}, 4, 0, 0},
      {"ok and error", {{1, 1}, {1, 2}}, 2, 1, 1},
      {"no vertex nodes", {}, 8, 0, 0},
  };
  for (const Case& c : cases) {
    // Declared before keep, so the vertex nodes are destroyed first and detach from a node that
    // still exists.
    FEViewNode3D node;
    std::vector<std::unique_ptr<Valued>> keep;
    for (auto [v, s] : c.values) {
      keep.push_back(std::make_unique<Valued>(v, s));
      node.attachVertexNode(keep.back().get());
    }
    int status = 0;
    MinMax r = node.attachedValueRange(&status, 0x80001, 0);
    EXPECT_EQ(status, c.status) << c.name;
    // The limits are compared only when a value was found; min and max in the other cases are just
    // fillers.
    if (c.status == 1) {
      EXPECT_EQ(r.min, c.min) << c.name;
      EXPECT_EQ(r.max, c.max) << c.name;
    }
    if (!keep.empty()) {
      // Asked through one of its vertex nodes, the range must agree with the node's own answer.
      EXPECT_EQ(keep[0]->nodeValueRange(&status, 1, 0).max, r.max) << c.name;
    }
  }
  // Without a node the vertex node's own value is the whole range.
  Valued loose(4, 1);
  int status = 0;
  MinMax r = loose.nodeValueRange(&status, 1, 0);
  EXPECT_EQ(r.min, 4);
  EXPECT_EQ(status, 1);
}

TEST(Vertices, NodeInformationTableListsTheVertexNodesInAttachOrder) {
  // Without the variable the table definitions are looked for relative to the working directory,
  // one level up.
  const char* src = std::getenv("MORA_SOURCE_DIR");
  ASSERT_EQ(TableFormat::addTableFormatFromFILE((std::string(src ? src : "..") + "/resview/data/BEXATAB.DEF").c_str()),
            1);
  FEViewPart owner;
  owner.id = 4;
  FEViewNode3D node;
  node.id = 7;
  node.setPosition(1, 2, 3);
  FEViewVertexNode3D a, b, c, keyless;
  a.id = 1;
  b.id = 2;
  c.id = 3;
  for (auto* v : {&a, &b, &c}) v->setDescriptorKey(&owner);
  // The keyless vertex node sits between the others to show that it is skipped without ending the
  // list. The table must show 1, 2, 3, the reverse of the chain order, each followed by 4, the
  // number of its key's part.
  for (auto* v : {&a, &keyless, &b, &c}) node.attachVertexNode(v);
  testing_files::Stream s;
  DumpRecord record{s.f, 0};
  EXPECT_TRUE(node.dump(1, &record));
  // Switching the same FILE from writing to reading needs the flush and the repositioning in
  // between.
  std::fflush(s.f);
  std::rewind(s.f);
  char buffer[2000];
  size_t n = std::fread(buffer, 1, sizeof buffer, s.f);
  EXPECT_EQ(std::string(buffer, n),
            "\n#SHOWTABLE\n 1 0 0\n 7\n 0 1\n -1 0 0 1 0 0 0 0 0 0 0\n Koordinaten\n"
            " x = 1.0000  y = 2.0000  z = 3.0000\n Angeschlossene Knoten:\n"
            "      1  4\n      2  4\n      3  4\n#END_OF_TEXT\n");
  // No record, no file: 0 and nothing written.
  EXPECT_FALSE(node.dump(1, nullptr));
  DumpRecord none{nullptr, 0};
  EXPECT_FALSE(node.dump(1, &none));
  node.releaseVertexNodes();
}

TEST(Vertices, NodeTextCarriesItsAttachments) {
  // A part holding a group numbered 2 with vertex nodes 11 and 12, then a
  // node they are attached to: the node reads back with both, in order.
  FEViewPart part;
  auto* holder = new FEViewPart();
  holder->id = 2;
  part.add(holder);
  auto* v11 = new FEViewVertexNode3D();
  auto* v12 = new FEViewVertexNode3D();
  v11->id = 11;
  v12->id = 12;
  holder->add(v11);
  holder->add(v12);
  holder->setDescriptorKeyAll(holder);
  auto* node = new FEViewNode3D();
  node->attachVertexNode(v11);
  node->attachVertexNode(v12);
  // Added after the holder, so the node is member 1 and its vertex nodes stand earlier in the text
  // than the node that refers to them.
  part.add(node);
  std::ostringstream out;
  part.writeText(out);
  std::istringstream in(out.str());
  std::unique_ptr<Thing> read(FEViewPart::createFromText(in));
  ASSERT_NE(read, nullptr) << out.str();
  auto* back = static_cast<FEViewPart*>(read.get());
  ASSERT_EQ(back->size(), 2);
  auto* readNode = static_cast<FEViewNode3D*>(back->at(1)->castdown(&FEViewNode3D::staticClassDesc));
  ASSERT_NE(readNode, nullptr);
  ASSERT_EQ(readNode->attachedCount(), 2);
  // Number 12 was attached last and so comes first; reading has to restore this order, not turn it
  // round.
  EXPECT_EQ(readNode->attachedAt(0)->number(), 12);
  EXPECT_EQ(readNode->attachedAt(1)->number(), 11);
}

}  // namespace
