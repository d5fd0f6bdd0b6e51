/*
 * Checks the root class's defaults, the kind tests and checked down-casts, the class registry and
 * the placement form of new. Collection classes stand in as objects, since the root itself is
 * abstract. The registry is shared by the whole process and its tables are filled once, so a class
 * registered by one test stays listed for the others but never enters the tables. Failing casts
 * are tried with the default error handler, which ends in VukProcessExit, and with a recorder that
 * lets the call return.
 */
#include "classlib/thing.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "classlib/hashbase.h"
#include "classlib/idtables.h"
#include "classlib/parr.h"
#include "classlib/testing/recorded_errors.h"
#include "classlib/tree.h"
#include "platform/vukstate.h"

namespace thing_test {

TEST(Thing, ComparesByIdentityAndUnsignedAddress) {
  // Elements of one array have a guaranteed address order, which two separate variables would not
  // have.
  PArrBase pair[2];
  PArrBase* lower = &pair[0];
  PArrBase* higher = &pair[1];
  EXPECT_EQ(lower->compare(lower), 0);
  EXPECT_EQ(lower->compare(higher), -1);
  EXPECT_EQ(higher->compare(lower), 1);
  EXPECT_TRUE(lower->isEqual(lower));
  EXPECT_FALSE(lower->isEqual(higher));
}

TEST(Thing, KindTestsFollowTheBaseChain) {
  ObjIDThingHash identity;
  PArrBase array;
  ClassNameList names;
  StrMap map;
  const struct {
    const char* name;
    Thing* object;
    const ClassDesc* desc;
    bool kind;
  } rows[] = {
      {"own class", &identity, &ObjIDThingHash::staticClassDesc, true},
      {"base", &identity, &HashBase::staticClassDesc, true},
      {"abstract base", &identity, &UnordCltnBase::staticClassDesc, true},
      {"root", &identity, &Thing::staticClassDesc, true},
      {"sibling", &identity, &ThingObjIDHash::staticClassDesc, false},
      {"other branch", &identity, &SeqCltnBase::staticClassDesc, false},
      {"array is a sequence", &array, &SeqCltnBase::staticClassDesc, true},
      {"array is no hash", &array, &HashBase::staticClassDesc, false},
      {"unregistered table answers as its base", &names, &HashBase::staticClassDesc, true},
      {"string map answers as a tree", &map, &SortCltnBase::staticClassDesc, true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.object->isKindOf(r.desc), r.kind) << r.name;
    // castdown must agree with isKindOf in each row and answer the very same object, not an
    // adjusted pointer.
    EXPECT_EQ(r.object->castdown(r.desc), r.kind ? r.object : nullptr) << r.name;
  }
  // These two classes have no record of their own, so they answer with the one inherited from
  // their base. A report about them would carry the base's name.
  EXPECT_EQ(names.classDesc(), &HashBase::staticClassDesc);
  EXPECT_EQ(map.classDesc(), &TreeBase::staticClassDesc);
}

TEST(CastdownChecked, WrongClassReportsBothNames) {
  PArrBase array;
  testing::internal::CaptureStderr();
  // Starts at -1 so that a cast that returns without ending the program fails the check for 3.
  int status = -1;
  try {
    castdownChecked<HashBase>(&array);
  } catch (const VukProcessExit& e) {
    status = e.status;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "TOOLERR: [KINDOF] PArrBase ist keine Subklasse von HashBase.\n");
  // The exit status is the severity stored with the [KINDOF] message.
  EXPECT_EQ(status, 3);

  // From here on reports are recorded and the handler returns, so castdownChecked gets as far as
  // answering null.
  RecordedToolErrors errors;
  EXPECT_EQ(castdownChecked<HashBase>(&array), nullptr);
  EXPECT_EQ(castdownChecked<SeqCltnBase>(&array), &array);
  EXPECT_EQ(castdownChecked<PArrBase>(nullptr), nullptr);
  // Only the cast to HashBase reports; the matching cast and the null object stay silent.
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, 0x2004);
}

TEST(Registry, HoldsTheLibraryClassesUnderTheirNumbers) {
  const std::set<std::pair<int, std::string>> expected = {
      {1, "Thing"},          {2, "RefDesc"},         {10, "CltnBase"},      {11, "OrdCltnBase"},
      {12, "SeqCltnBase"},   {13, "SortCltnBase"},   {14, "UnordCltnBase"}, {15, "PArrBase"},
      {17, "TreeBase"},      {18, "HashBase"},       {33, "ObjIDThingHash"}, {34, "ThingObjIDHash"},
      {53, "ObjIDRefHash"},  {54, "RefObjIDHash"},
  };
  std::set<std::pair<int, std::string>> found;
  for (const auto& [number, name] : expected) {
    const ClassDesc* by_name = findClassDescByName(name.c_str());
    // Stops the test here, because the lines below dereference the record.
    ASSERT_NE(by_name, nullptr) << name;
    EXPECT_EQ(findClassDescByNumber(number), by_name) << name;
    found.insert({by_name->number, by_name->name});
    // Concrete classes have a prototype of their own class.
    if (by_name->prototype) {
      // A prototype registered under the wrong record would make the readers build objects of
      // another class.
      EXPECT_EQ(by_name->prototype->classDesc(), by_name) << name;
    }
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(findClassDescByName("Unbekannt"), nullptr);
  // 16 is a gap between the registered numbers 15 and 17.
  EXPECT_EQ(findClassDescByNumber(16), nullptr);
  EXPECT_EQ(findClassDescByName("CltnBase")->prototype, nullptr);
}

TEST(Registry, ReadsThroughTheNamedClass) {
  std::istringstream abstract_class("0 0\n");
  // An abstract class has no prototype to supply a reader, so null comes back whatever the stream
  // holds.
  EXPECT_EQ(readObjectTextOfClass("CltnBase", abstract_class), nullptr);
  std::istringstream text("2 17\n5\n6\n");
  Thing* read = readObjectTextOfClass("PArrBase", text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<PArrBase*>(read)->size(), 2);
  // The reader made a new object, and the caller has to delete it.
  delete read;
  // The explicit size 12 keeps the zero bytes, which would otherwise end the text at once.
  std::stringbuf bin(std::string("\0\0\0\0\0\0\0\0\0\0\0\0", 12));
  read = readObjectBinOfClassNumber(18, bin);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->classDesc(), &HashBase::staticClassDesc);
  delete read;
}

TEST(Registry, LateRegistrationIsNeverFound) {
  // Fills the tables before the registration below; if this test ran first without it, the lookups
  // would find the new class.
  buildClassTables();
  // Static because the list keeps pointing at the record after the test has ended.
  static ClassDesc late = {nullptr, nullptr, "SpaeteKlasse", 777};
  registerClass(late, nullptr);
  // New records go to the front, so the list has the class even though both lookups miss it.
  EXPECT_EQ(classDescList(), &late);
  EXPECT_EQ(findClassDescByName("SpaeteKlasse"), nullptr);
  EXPECT_EQ(findClassDescByNumber(777), nullptr);
}

TEST(Registry, DumpListsTheTableEntries) {
  std::ostringstream out;
  dumpClassDescList(out);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  // The count comes from the name table, so a class registered late by another test does not
  // change it.
  EXPECT_EQ(line, "dumpClassDescList: size=14");
  int entries = 0;
  bool saw_array = false;
  while (std::getline(lines, line)) {
    ++entries;
    // The name is right-aligned in 20 columns: PArrBase has 8 letters, hence 12 blanks before it.
    if (line.find("            PArrBase\t15\t") != std::string::npos) saw_array = true;
  }
  EXPECT_EQ(entries, 14);
  EXPECT_TRUE(saw_array) << out.str();
}

TEST(Registry, SurvivesTheTestResets) {
  // This lookup also makes sure the tables are built before the reset, so that the check after it
  // means something.
  ASSERT_NE(findClassDescByName("HashBase"), nullptr);
  int users = classLibraryUsers();
  EXPECT_GT(users, 0);
  // The reset must leave the registry alone: the tables are filled only once, and the user count
  // has to match the facility that stays registered.
  Reset_All_State();
  EXPECT_TRUE(classTablesBuilt());
  EXPECT_EQ(classLibraryUsers(), users);
  EXPECT_NE(findClassDescByName("HashBase"), nullptr);
}

TEST(Placement, AnswersTheStorageOnlyWhenItFits) {
  alignas(16) unsigned char storage[16];
  const struct {
    const char* name;
    size_t size;
    void* storage;
    bool fits;
  } rows[] = {
      {"exactly the capacity", 16, storage, true},
      {"one byte too many", 17, storage, false},
      {"no storage", 1, nullptr, false},
  };
  for (const auto& r : rows) {
    // The capacity is 16 in each row, so only the size or the missing storage decides.
    PlacementBuffer buffer{r.storage, 16};
    EXPECT_EQ(placementAlloc(r.size, buffer), r.fits ? r.storage : nullptr) << r.name;
  }
  PlacementBuffer small{storage, 4};
  // A double does not fit into 4 bytes, so the constructor is skipped and the storage stays
  // unwritten.
  EXPECT_EQ(new (small) double(1.0), nullptr);
}

}  // namespace
