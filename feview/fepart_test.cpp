/*
 * Checks view parts as containers: members are made on the heap, added to a part, then written,
 * read back, searched by a path of numbers or asked for a combined value. Two small helpers supply
 * the members, one giving a numbered vertex and the other a vertex with a fixed value. Both
 * reading tests also check that a member read names its new part as its key.
 */
#include "feview/fepart.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "feview/fevertex.h"
#include "feview/festate.h"

namespace fepart_test {

// A vertex answering one value with status 1 for every selector.
struct Valued : FEViewVertex3D {
  explicit Valued(float v) : value_(v) {}
  long double valueAt(int* status, int, int) const override {
    *status = 1;
    return value_;
  }
  float value_;
};

FEViewVertex3D* Vertex(int id) {
  // On the heap because the vertex must outlive this call; the tests hand it to add() and never
  // delete it themselves.
  auto* v = new FEViewVertex3D();
  v->id = id;
  return v;
}

TEST(Parts, WrittenPartReadsBackWithItsMembers) {
  FEViewPart part;
  part.id = 9;
  part.setName("Teil");
  for (int i = 1; i <= 3; ++i) part.add(Vertex(i));
  std::ostringstream out;
  writeObjectText(out, &part);
  std::istringstream in(out.str());
  std::unique_ptr<Thing> read(readObjectText(in));
  ASSERT_NE(read, nullptr);
  auto* back = static_cast<FEViewPart*>(read.get());
  EXPECT_EQ(back->id, 9);
  EXPECT_STREQ(back->name(), "Teil");
  ASSERT_EQ(back->size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back->at(i)->number(), i + 1);
    EXPECT_EQ(back->at(i)->descriptorKey(), back);
  }
  // Comparing the whole texts also covers what the checks above do not name, such as the
  // coordinates.
  std::ostringstream again;
  writeObjectText(again, back);
  EXPECT_EQ(again.str(), out.str());
  // A clone keeps key, id and name, not the members.
  std::unique_ptr<Thing> copy(back->clone());
  EXPECT_EQ(static_cast<FEViewPart*>(copy.get())->size(), 0);
  EXPECT_STREQ(static_cast<FEViewPart*>(copy.get())->name(), "Teil");
}

bool g_seen_current = false;

TEST(Parts, MemberReaderReadsCountedClassTaggedObjects) {
  std::ostringstream text;
  // The literals are split because a hex escape swallows every hex digit after it, so the 4 would
  // become part of the character. The stream starts with id 4, name P and a count of 2.
  text << "\xAE" "4" "\xAF\n\xAE" "P" "\xAF\n2\n";
  for (int id : {5, 6}) {
    text << "\xAE" "FEViewVertex3D" "\xAF\n";
    FEViewVertex3D v;
    v.id = id;
    v.writeText(text);
  }
  std::istringstream in(text.str());
  FEViewPart part(in, &FEViewPart::defaultMemberReader);
  EXPECT_TRUE(in.good());
  ASSERT_EQ(part.size(), 2);
  EXPECT_EQ(part.at(1)->number(), 6);
  EXPECT_EQ(part.at(1)->descriptorKey(), &part);
  EXPECT_EQ(feviewGlobals.currentReadPart, nullptr);

  // A count of 0 adds nothing; an object of the wrong class under a filter
  // is refused with badbit, the members before it stay.
  std::istringstream zero("0\n");
  FEViewPart empty;
  EXPECT_TRUE(FEViewPart::readMembersText(&empty, zero, nullptr, nullptr));
  EXPECT_EQ(empty.size(), 0);
  // The first "2\n" is the member count, so this stream starts past id and name. Both members are
  // plain vertices, the base class of FEViewNode3D, so the very first one fails the filter.
  std::istringstream mixed(text.str().substr(text.str().find("2\n")));
  FEViewPart filtered;
  EXPECT_FALSE(FEViewPart::readMembersText(&filtered, mixed, nullptr, &FEViewNode3D::staticClassDesc));
  EXPECT_TRUE(mixed.bad());
  EXPECT_EQ(filtered.size(), 0);
}

TEST(Parts, FindByPathAtAnyLevel) {
  FEViewPart root;
  auto* plain = new FEViewPart();
  plain->id = 3;  // a 3 without a 5 inside
  auto* outer = new FEViewPart();
  outer->id = 1;
  auto* three = new FEViewPart();
  three->id = 3;
  three->add(Vertex(5));
  outer->add(three);
  root.add(plain);
  root.add(outer);
  const int path[] = {3, 5};
  // plain matches 3 but holds no 5, so the search must go on past it: outer (1), three (3), vertex
  // 5.
  EXPECT_EQ(root.findByPath(path, 2, nullptr, nullptr), three->at(0));
  EXPECT_EQ(root.findByPath(path, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(root.findByPath(nullptr, 2, nullptr, nullptr), nullptr);
  const int one[] = {5};
  EXPECT_EQ(root.findByPath(one, 1, nullptr, nullptr), three->at(0));
}

TEST(Parts, PositionValuesOverItsMembers) {
  FEViewPosition pos;
  for (float v : {1.0f, 4.0f, 2.0f}) pos.add(new Valued(v));
  struct Case {
    int selector;
    long double value;
    int status;
  };
  // Over 1, 4 and 2, the first selector gives the largest, the second the smallest and 1 the sum 1
  // + 4 + 2 = 7. Selector 7 gives status 8 although each member would answer 1, so the position
  // itself refuses it.
  const Case cases[] = {{0x40000, 4, 1}, {0x20000, 1, 1}, {1, 7, 1}, {7, 0, 8}};
  for (const Case& c : cases) {
    int status = 0;
    EXPECT_EQ(pos.value(&status, c.selector, 0), c.value) << c.selector;
    EXPECT_EQ(status, c.status) << c.selector;
  }
  FEViewPosition none;
  // Starts at -1 so that the 0 below proves the status was written even without members.
  int status = -1;
  EXPECT_EQ(none.value(&status, 1, 0), 0);
  EXPECT_EQ(status, 0);
}

}  // namespace
