/*
 * Runs the layer classes against small result files written into a scratch directory. Adding a
 * type to a list searches for its files at once, so a test writes them before it calls
 * addLayerType. The layers found are then loaded into a Target, which keeps the number read and
 * the type number handed over in the context. The last test writes no result files and covers the
 * list's text form and its labels.
 */
#include "feview/felayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "platform/testing/test_files.h"

using testing_files::ScratchDir;
using testing_files::Write_All;

namespace felayer_test {

// A target that reads one number as its values.
struct Target : FEViewPart {
  // The context arrives untyped; the cast relies on the caller being a layer, which passes an
  // FEViewLayerContext.
  void readValues(std::istream& in, const void* context) override {
    in >> value;
    seen = static_cast<const FEViewLayerContext*>(context)->typeNumber;
  }
  float value = 0;
  int seen = 0;
};

class Layers : public testing::Test {
 protected:
  // The slash is needed because prefix and pattern are joined as they stand.
  std::string Prefix() const { return dir_.path() + "/"; }
  ScratchDir dir_;
};

TEST_F(Layers, FilesOfATypeBecomeLayers) {
  // The literals are split after each hex escape because the escape would otherwise swallow
  // following hex digits, such as the 2 here or the e of "eins".
  ASSERT_TRUE(Write_All(dir_.File("LF2.ERG"), "ERG 150 \xAE" "2" "\xAF \xAE" "zwei" "\xAF\n 2.5\n"));
  ASSERT_TRUE(Write_All(dir_.File("LF1.ERG"), "ERG 100 \xAE" "1" "\xAF \xAE" "eins" "\xAF\n 1.5\n"));
  // Version 201 lies just above the list's maximum of 200, so this file yields an error and no
  // layer.
  ASSERT_TRUE(Write_All(dir_.File("LF3.ERG"), "ERG 201 \xAE" "3" "\xAF \xAE" "drei" "\xAF\n 3.5\n"));
  FEViewLayerList list(1, "Ergebnisse", "Liste", Prefix().c_str(), "ERG", 200, 100, nullptr, nullptr);
  testing::internal::CaptureStderr();
  FEViewLayerType* type = list.addLayerType(7, "Lastfall", "LF*.ERG", false);
  // The version error names the type and the list's highest version.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PVWERR: Unzulaessige Version der Eingabedateien (Lastfall 2.00).\n");
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->size(), 2);
  // LF2 was written first, yet number 1 comes first because layers are sorted by number.
  auto* first = static_cast<FEViewLayer*>(type->at(0));
  EXPECT_EQ(first->id, 1);
  EXPECT_STREQ(first->name(), "eins");
  EXPECT_EQ(first->descriptorKey(), type);
  EXPECT_EQ(first->version, 100u);
  EXPECT_EQ(list.availableLayerCount(), 2);
  EXPECT_EQ(list.firstAvailableLayer(), first);
  EXPECT_STREQ(first->errorLabel(), "Lastfall 1");

  Target target;
  EXPECT_TRUE(static_cast<FEViewLayer*>(type->at(1))->loadValues(&target));
  EXPECT_EQ(target.value, 2.5f);
  EXPECT_EQ(target.seen, 7);

  // The result set's label under the list.
  char buffer[80];
  // 10 for "Ergebnisse", 2 for the separator and 10 for "Lastfall 1" make 22.
  EXPECT_EQ(resultSetLabel(first, buffer, sizeof buffer, 0), 22);
  EXPECT_STREQ(buffer, "Ergebnisse: Lastfall 1");
  // With no list above it and no layer type, the part gets the generic word and its own id.
  Target loose;
  loose.id = 4;
  EXPECT_EQ(resultSetLabel(&loose, buffer, sizeof buffer, 0), 14);
  EXPECT_STREQ(buffer, "Ergebnissatz 4");

  // A result file gone since the search: reported, not fatal.
  std::remove(dir_.File("LF1.ERG").c_str());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(first->loadFromFile(&target));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "PVWERR: Fehler bei der Dateieroeffnung (Lastfall 1).\n");
}

TEST_F(Layers, SectionsOfOneFileInFileOrderSortedByNumber) {
  ASSERT_TRUE(Write_All(dir_.File("ALL.ERG"),
                        "ERG 1 \xAE" "3" "\xAF \xAE" "c" "\xAF\n 3\n"
                        "ERG 1 \xAE" "1" "\xAF \xAE" "a" "\xAF\n 1\n"
                        "ERG 1 \xAE" "2" "\xAF \xAE" "b" "\xAF\n 2\n"));
  // Both bounds are inclusive: with 1 and 1, version 1 is accepted.
  FEViewLayerList list(1, "Ergebnisse", "Liste", Prefix().c_str(), "ERG", 1, 1, nullptr, nullptr);
  FEViewLayerType* type = list.addLayerType(1, "Satz", "ALL.ERG", true);
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->size(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* layer = static_cast<FEViewLayer*>(type->at(i));
    EXPECT_EQ(layer->id, i + 1);
    Target target;
    // Layer 1 comes from the second section, so its value matches only if sorting keeps each
    // layer's own data position.
    ASSERT_TRUE(layer->loadValues(&target));
    EXPECT_EQ(target.value, i + 1.0f);
  }
  // No match: no layers.
  FEViewLayerType* none = list.addLayerType(2, "Leer", "NONE*.ERG", false);
  // A search without matches still returns a type, unlike a missing pattern, which gives null.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->availableLayerCount(), 0);
  EXPECT_EQ(none->firstAvailableLayer(), nullptr);
}

TEST_F(Layers, ListTextFormAndLabels) {
  FEViewLayerList list(3, "Ergebnisse", "Liste", "C:\\ERG\\", "ERG", 200, 100, nullptr, nullptr);
  list.addLayerType(1, "Lastfall", "NONE*.ERG", false);
  std::ostringstream out;
  list.writeText(out);
  std::istringstream in(out.str());
  std::unique_ptr<Thing> read(FEViewLayerList::createFromText(in));
  ASSERT_NE(read, nullptr);
  auto* back = static_cast<FEViewLayerList*>(read.get());
  EXPECT_EQ(back->id, 3);
  EXPECT_STREQ(back->FEViewPartDesc::name, "Liste");
  EXPECT_STREQ(back->prefix, "C:\\ERG\\");
  EXPECT_STREQ(back->magic, "ERG");
  EXPECT_EQ(back->maxVersion, 200u);
  EXPECT_EQ(back->minVersion, 100u);
  // The type added above is not carried over, since the text form ends with a child count of 0.
  EXPECT_EQ(back->size(), 0);

  FEViewLayerList* sub = list.addSubList(4, "Kombinationen", "Unter", nullptr, nullptr);
  ASSERT_NE(sub, nullptr);
  char buffer[80];
  EXPECT_EQ(layerListPathLabel(sub, buffer, sizeof buffer, 1), 41);
  EXPECT_STREQ(buffer, "Ergebnisse [Liste]: Kombinationen [Unter]");
  // Too long: the outermost label goes first.
  EXPECT_EQ(layerListPathLabel(sub, buffer, 20, 0), 13);
  // The whole path needs 10 + 2 + 13 = 25 characters, but a length of 20 leaves room for 19.
  EXPECT_STREQ(buffer, "Kombinationen");

  FEViewLayer orphan;
  EXPECT_STREQ(orphan.errorLabel(), "?????");
}

}  // namespace
