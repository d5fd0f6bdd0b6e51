/*
 * Checks the identity and class tables from adding a pair to finding, cloning, streaming and
 * failing, with the text and binary output compared exactly. Ownership runs through the tests: a
 * table owns the pairs it accepted but never the objects in them, so whoever reads a table must
 * delete its objects, except after a failed read, when the reader has done so.
 */
#include "classlib/idtables.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/parr.h"

namespace idtables_test {

TEST(ObjIDThingHash, RoundTripOfOnePairWithANullObject) {
  ObjIDThingHash table;
  ASSERT_NE(table.add(new ObjIDThingPair{7, nullptr}), nullptr);

  std::ostringstream text;
  writeObjectText(text, &table);
  EXPECT_EQ(text.str(), "ObjIDThingHash\n1 10\n7\n*NULL*\n");
  std::stringbuf bin;
  writeObjectBin(bin, &table);
  // Four little-endian ints: class number 0x21 = 33, one pair, 17 for the state bytes that follow,
  // and 10. After the states comes the pair, id 7 and class number 0 for the null object: 16 + 17
  // + 8 = 41 bytes.
  std::string expected("\x21\0\0\0\x01\0\0\0\x11\0\0\0\x0A\0\0\0", 16);
  std::string states(17, '\x45');
  states[7] = '\x4F';
  expected += states + std::string("\x07\0\0\0\0\0\0\0", 8);
  EXPECT_EQ(bin.str(), expected);
  EXPECT_EQ(bin.str().size(), 41u);

  std::istringstream text_in(text.str());
  auto* from_text = readObjectTextAs<ObjIDThingHash>(text_in);
  auto* from_bin = readObjectBinAs<ObjIDThingHash>(bin);
  for (ObjIDThingHash* read : {from_text, from_bin}) {
    ASSERT_NE(read, nullptr);
    ObjIDThingPair* pair = read->findId(7);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->object, nullptr);
    EXPECT_EQ(read->slotElement(7), pair);
    EXPECT_EQ(read->findId(8), nullptr);
  }
  std::stringbuf again;
  writeObjectBin(again, from_bin);
  EXPECT_EQ(again.str(), expected);
  delete from_text;
  delete from_bin;
}

TEST(ObjIDThingHash, PairsWithObjectsStreamTheObjects) {
  PArrBase member;
  ObjIDThingHash table;
  table.add(new ObjIDThingPair{3, &member});
  std::ostringstream text;
  table.writeText(text);
  EXPECT_EQ(text.str(), "1 10\n3\nPArrBase\n0 0\n");
  std::istringstream in(text.str());
  ObjIDThingHash read(in);
  ObjIDThingPair* pair = read.findId(3);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->object->classDesc(), &PArrBase::staticClassDesc);
  delete pair->object;  // pairs never own their objects
}

TEST(ObjIDThingHash, AFailedReadDeletesTheObjectsItsPairsRead) {
  // Pairs never own their objects and the failed table is left empty, so
  // nobody else could free them: LeakSanitizer reports any that are lost.
  const std::string table = "ObjIDThingHash\n1 10\n3\nPArrBase\n0 0\n";
  // Each row breaks elsewhere: the second pair is absent, id 3 comes twice, the PArrBase promises
  // two elements and holds one, or the outer table ends after id 2. In the last row the inner
  // table was read whole, so its object has passed to the outer read, which must delete it.
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"second pair missing", "ObjIDThingHash\n2 10\n3\nPArrBase\n1 4\n7\n"},
      {"same id twice", "ObjIDThingHash\n2 10\n3\nPArrBase\n0 0\n3\nHashBase\n0 0\n"},
      {"object read, its table cut", "ObjIDThingHash\n1 10\n3\nPArrBase\n2 4\n7\n"},
      {"inner table read whole, outer one cut", "ObjIDThingHash\n2 10\n1\n" + table + "2\n"},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    Thing* read = readObjectText(in);
    EXPECT_TRUE(in.fail()) << r.name;
    if (read) {
      EXPECT_EQ(static_cast<HashBase*>(read)->size(), 0) << r.name;
    }
    delete read;
  }

  binaryStreamOk = true;
  std::stringbuf whole;
  {
    PArrBase member;
    ObjIDThingHash source;
    source.add(new ObjIDThingPair{3, &member});
    source.add(new ObjIDThingPair{4, &member});
    writeObjectBin(whole, &source);
  }
  // Three bytes fewer cut into the second pair's object when the first pair is already complete,
  // so that first object must be deleted too.
  std::stringbuf cut(whole.str().substr(0, whole.str().size() - 3));
  Thing* read = readObjectBin(cut);
  EXPECT_FALSE(binaryStreamOk);
  if (read) {
    EXPECT_EQ(static_cast<HashBase*>(read)->size(), 0);
  }
  delete read;
  binaryStreamOk = true;
}

TEST(ThingObjIDHash, KeyedByTheObject) {
  PArrBase a, b;
  ThingObjIDHash table;
  table.add(new ObjIDThingPair{1, &a});
  table.add(new ObjIDThingPair{2, &b});
  EXPECT_EQ(table.findObject(&b)->id, 2);
  Thing* copy = table.clone();
  EXPECT_EQ(copy->classDesc(), &ThingObjIDHash::staticClassDesc);
  EXPECT_EQ(static_cast<ThingObjIDHash*>(copy)->findObject(&a)->id, 1);
  delete copy;
}

TEST(ThingObjIDHash, RefusedPairIsTheCallers) {
  PArrBase a;
  ThingObjIDHash table;
  table.add(new ObjIDThingPair{1, &a});
  // The key is the object, so ids 1 and 3 on the same object collide. add answers null and the
  // pair stays with the caller, who must delete it.
  auto* refused = new ObjIDThingPair{3, &a};
  EXPECT_EQ(table.add(refused), nullptr);
  delete refused;
}

TEST(RefObjIDHash, HandlesWithoutDescriptorAreEqual) {
  RefObjIDHash table;
  table.add(new ObjIDRefPair{4, RefHandle()});
  RefHandle none;
  ObjIDRefPair* pair = table.findHandle(none);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->id, 4);
  // A handle without descriptor and a null key both hash to 0 and compare equal, which is why
  // find(nullptr) below meets the pair with id 4.
  EXPECT_EQ(RefObjIDHash::Ops()->hash(&none), 0u);
  EXPECT_EQ(RefObjIDHash::Ops()->hash(nullptr), 0u);
  EXPECT_EQ(table.find(nullptr), pair);
}

TEST(ObjIDRefHash, NullHandleStreams) {
  ObjIDRefHash table;
  table.add(new ObjIDRefPair{9, RefHandle()});
  std::stringbuf bin;
  table.writeBin(bin);
  ObjIDRefHash read(bin);
  EXPECT_TRUE(binaryStreamOk);
  ASSERT_NE(read.findId(9), nullptr);
  EXPECT_EQ(read.findId(9)->ref.desc(), nullptr);
  // Without a reference session a handle has no text form.
  std::ostringstream text;
  table.writeText(text);
  EXPECT_EQ(text.str(), "1 10\n9\n");
}

TEST(ClassTables, FindByNameAndNumber) {
  static ClassDesc first = {nullptr, nullptr, "Doppelt", 700};
  // One name under two numbers: the name table keeps the first record and refuses the second,
  // while the number table holds both.
  static ClassDesc second = {nullptr, nullptr, "Doppelt", 701};
  ClassNameList names;
  ClassNoList numbers;
  names.reserve(3 * 76);
  EXPECT_EQ(names.slotCount(), 347);
  for (ClassDesc* d : {&first, &second}) {
    names.add(d);
    numbers.add(d);
  }
  EXPECT_EQ(names.findName("Doppelt"), &first);
  EXPECT_EQ(numbers.findNumber(701), &second);
  EXPECT_EQ(names.findName("doppelt"), nullptr);
  EXPECT_EQ(numbers.findNumber(702), nullptr);
  // The copy is a plain HashBase, yet it still searches by name text, because the element record
  // is copied with the table.
  Thing* copy = names.clone();
  EXPECT_EQ(copy->classDesc(), &HashBase::staticClassDesc);
  EXPECT_EQ(static_cast<HashBase*>(copy)->find(const_cast<char*>("Doppelt")), &first);
  delete copy;
}

}  // namespace
