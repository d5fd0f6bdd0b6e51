#include "viewer/tableprops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classlib/testing/recorded_errors.h"
#include "geom/geogroup.h"
#include "platform/keyfile.h"
#include "platform/vukmsg.h"
#include "viewer/selectlist.h"
#include "viewer/testing/viewer_testing.h"

namespace tableprops_test {

using viewer_testing::ValuedVertex;
using viewer_testing::Written;

std::string Text_Of(const TableSettings* r, TableKind kind) {
  FILE* f = std::tmpfile();
  EXPECT_EQ(writeTablePropsText(f, r, kind), 1);
  std::string s = Written(f);
  std::fclose(f);
  return s;
}

TableSettings* Read_Text(const std::string& text, TableSettings* record, TableKind kind) {
  FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  TableSettings* r = readTablePropsText(f, record, kind);
  std::fclose(f);
  return r;
}

TEST(TableSettings, DefaultsAndTheirTextForm) {
  TableProps line("", 8, 0, 0);
  TableSettings s;
  ASSERT_EQ(line.getSettings(&s), 1);
  const TableSettings* def = tableDefaultSettings(TableKind::kLine);
  EXPECT_EQ(std::memcmp(&s, def, sizeof s), 0);
  EXPECT_EQ(def->x0, 0);
  EXPECT_EQ(def->x1, 1);
  EXPECT_EQ(def->y1, 1);
  EXPECT_EQ(def->stepX, 1);
  EXPECT_EQ(def->stepY, 0);
  EXPECT_EQ(def->originY, 10);
  EXPECT_EQ(def->flags, 0xAu);
  EXPECT_EQ(def->packed, 0x1070u);
  EXPECT_EQ(Text_Of(&s, TableKind::kLine), "0");
  EXPECT_EQ(Text_Of(nullptr, TableKind::kLine), "0");
  // The plain table's default: flag 1 is transient, so 0 is stored.
  EXPECT_EQ(tableDefaultSettings(TableKind::kPlain)->flags, 0u);
  EXPECT_EQ(tableDefaultSettings(TableKind::kPart)->flags, 0x40u);

  // "0" into a null record: the shared default itself.
  EXPECT_EQ(Read_Text("0", nullptr, TableKind::kLine), def);
  // A line table in mode 0 with its steps set by hand writes only the limits.
  s.limitPercent = 5;
  EXPECT_EQ(Text_Of(&s, TableKind::kLine), "1 0xa 0x0 0x1070\n5 0");
  TableSettings back;
  ASSERT_EQ(Read_Text(Text_Of(&s, TableKind::kLine), &back, TableKind::kLine), &back);
  EXPECT_EQ(std::memcmp(&s, &back, sizeof s), 0);
}

TEST(TableSettings, ReadingTheRectangleAndShortTexts) {
  TableSettings r;
  ASSERT_EQ(Read_Text("1 0x4 0x1 0x0 5 1 0 2", &r, TableKind::kPlain), &r);
  // x0 x1 y0 y1 = 5 1 0 2, normalised.
  EXPECT_EQ(r.x0, 1);
  EXPECT_EQ(r.y0, 0);
  EXPECT_EQ(r.x1, 5);
  EXPECT_EQ(r.y1, 2);
  EXPECT_EQ(r.mode, 1u);
  EXPECT_EQ(Read_Text("1 0x4 0x1 0x0 5 1 0", &r, TableKind::kPlain), nullptr);
  EXPECT_EQ(Read_Text("x", &r, TableKind::kPlain), nullptr);
  // Into the shared default: a new record, the default untouched.
  TableSettings* def = tableDefaultSettings(TableKind::kPlain);
  TableSettings* made = Read_Text("1 0x4 0x1 0x0 5 1 0 2", def, TableKind::kPlain);
  ASSERT_NE(made, def);
  EXPECT_EQ(made->x1, 5);
  EXPECT_EQ(def->x1, 1);
  const ValueTypeOps* ops = tableValueTypeOps(TableKind::kPlain);
  EXPECT_EQ(ops->release(made), def);
  // The plain table has its sheet; the kind-10 and part tables none.
  EXPECT_NE(ops->edit, nullptr);
  EXPECT_EQ(tableValueTypeOps(TableKind::kPart)->edit, nullptr);
}

TEST(TableProps, RegionOfAOnePointViewAndTransientFlags) {
  ValuedVertex p(1, 3, 4, {1});
  GeoGroup part;
  part.add(&p);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  TableProps t("", 1, 0, 0);
  // Unbound: loading settings keeps the stale flag.
  TableSettings s;
  t.getSettings(&s);
  t.setSettings(&s);
  EXPECT_TRUE(t.flags & kTableStale);
  t.update(&part, &list, nullptr);
  EXPECT_FALSE(t.flags & kTableStale);
  // The box is the point: grown by 0.01 on each side; the step of an empty
  // range is 0, so 1.
  EXPECT_FLOAT_EQ(t.clipRect.x0, 2.99f);
  EXPECT_FLOAT_EQ(t.clipRect.y0, 3.99f);
  EXPECT_FLOAT_EQ(t.clipRect.x1, 3.01f);
  EXPECT_FLOAT_EQ(t.clipRect.y1, 4.01f);
  EXPECT_EQ(t.stepX, 1);
  EXPECT_EQ(t.stepY, 1);
  // A bound object loses the stale flag when settings are loaded.
  t.flags |= kTableStale | 0x20;
  t.setSettings(&s);
  EXPECT_FALSE(t.flags & kTableStale);
  EXPECT_TRUE(t.flags & 0x20);
}

TEST(TableProps, StepsFollowTheDiagonal) {
  // A box 0 .. 30 by 0 .. 40: diagonal 50, 5 % of it 2.5, a round step.
  ValuedVertex a(1, 0, 0, {1}), b(2, 30, 40, {1});
  GeoGroup part;
  part.add(&a);
  part.add(&b);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  TableProps t("", 1, 1, 0);
  t.update(&part, &list, nullptr);
  EXPECT_EQ(t.stepX, 2.5f);
  EXPECT_EQ(t.stepY, 2.5f);
  // The margin: 0.0001 x 40 is below 0.01.
  EXPECT_FLOAT_EQ(t.clipRect.x1, 30.01f);
}

TEST(TableProps, NullPartInUpdateIsTheNullPointerError) {
  RecordedToolErrors errors;
  TableProps t("", 1, 0, 0);
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  t.update(nullptr, &list, nullptr);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, 0x2008);
  EXPECT_NE(errors.reports[0].line.find("TableProps::update(...)"), std::string::npos);
}

TEST(TableProps, StoringUnderAnExistingNameKeepsTheOldEntryOnFailure) {
  testing_files::ScratchDir dir;
  int archive = VUKKeyFileOpen(dir.File("DATA").c_str());
  ASSERT_GE(archive, 0);
  TableProps t("", 1, 0, 0);
  t.limitPercent = 7;
  ASSERT_EQ(storeTablePropsKeyed(archive, 1002, "Ausdruck", &t), 0);
  EXPECT_EQ(t.name, "Ausdruck");
  t.limitPercent = 9;
  VUKKeyFile_Fail_Next_Entry_Writes(1);
  EXPECT_EQ(storeTablePropsKeyed(archive, 1002, "Ausdruck", &t), -1);
  ASSERT_EQ(VUKKeyFileSearch(archive, 1002, "Ausdruck"), 0);
  TableSettings kept;
  ASSERT_EQ(VUKKeyFileRead(archive, &kept, sizeof kept), static_cast<int>(sizeof kept));
  EXPECT_EQ(kept.limitPercent, 7);
  EXPECT_NE(VUKKeyFileSearch(archive, 1002, "\n\r\t"), 0);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  // A store that works replaces it and leaves no reserved entry.
  ASSERT_EQ(storeTablePropsKeyed(archive, 1002, "Ausdruck", &t), 0);
  ASSERT_EQ(VUKKeyFileSearch(archive, 1002, "Ausdruck"), 0);
  VUKKeyFileRead(archive, &kept, sizeof kept);
  EXPECT_EQ(kept.limitPercent, 9);
  EXPECT_NE(VUKKeyFileSearch(archive, 1002, "\n\r\t"), 0);
  VUKKeyFileClose(archive);
}

}  // namespace tableprops_test
