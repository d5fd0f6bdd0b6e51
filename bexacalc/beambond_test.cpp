/*
 * Checks how the springs and beddings attached to a beam member are written, read, listed, cut at
 * a position and turned into stiffness values. A small fixture owns a member with an attached
 * bond; the cases add items to it from point groups and read them back through index getters.
 * Bonds that come from reading or extracting have no fixture around them, so they are hung on a
 * bare member for the getters and freed by hand. Start positions are fractions of the member from
 * its start, while the end position of a bedding counts back from the member's end.
 */
#include "bexacalc/beambond.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bexacalc/beammember.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/testing/test_member_ops.h"
#include "itools/ombu.h"
#include "platform/testing/test_files.h"

namespace beambond_test {

using testing_files::Stream;
using testing_files::Written;

// A member with the test table and an attachment of the given kind.
struct Member {
  // Its address goes to the bond and the destructor frees it, so a Member is used in place and not
  // copied.
  BeamMember m{};
  explicit Member(int kind = 1) {
    // The table is installed before the member is initialised, so it is already the default when
    // Init_BeamMember runs.
    Set_Default_MemberOps(&test_member_ops::kTable);
    Init_BeamMember(&m, nullptr, nullptr);
    Attach_BeamBond(New_BeamBond(&m, kind), &m);
  }
  ~Member() { Free_BeamMember(&m); }
};

// All other fields stay zero, the kinds included; a blank item differs, as its kinds are 3. Cases
// that depend on a kind set it themselves.
Bond_Point_Group Group(double value, double position) {
  Bond_Point_Group g{};
  g.value = value;
  g.position = position;
  return g;
}

// ---------------------------------------------------------------- file lines

TEST(BeamBondFile, PointSpringLines) {
  Member a;
  Bond_Point_Group g = Group(-1.0, 0.5);
  ASSERT_EQ(Add_BeamBond_Punktfeder(&a.m, 2, &g, nullptr), 1);
  // The header holds the kind, one point spring and no bedding. Without couplings the kind is
  // written plainly and no fourth number follows. 65538 is 65536 + 2: type 2 with the flag for the
  // long form, eight decimals and two kinds.
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_BeamBond(f, a.m.attachment), 1); }),
            "1 1 0\n"
            "65538\n"
            "-1.000000 0.500000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0 0\n");
}

TEST(BeamBondFile, EmptyKindWritesOnlyItsHeader) {
  Member a(0);
  Add_BeamBond_Punktfeder(&a.m, 2, nullptr, nullptr);
  Add_BeamBond_Kopplungsfeder(&a.m, 1, 0, nullptr, nullptr);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BeamBond(f, a.m.attachment), 1); });
  // 65536 is the coupling flag plus kind 0. The counts 1, 0, 1 still tell what the bond holds,
  // although no item lines follow them.
  EXPECT_EQ(text, "65536 1 0 1\n");
  Stream in(text);
  BeamBond* b = Read_BeamBond(in.f, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, 0);
  // With kind 0 the reader must not act on the counts: it looks for no items and leaves the lists
  // null instead of failing at the end of the text.
  EXPECT_EQ(b->point_springs, nullptr);
  EXPECT_EQ(b->couplings, nullptr);
  Free_BeamBond(b);
}

TEST(BeamBondFile, AllItemKindsRoundTripByteForByte) {
  Member a;
  Bond_Point_Group p = Group(1500.0, 0.25);
  p.x = 1.5;
  p.y = -2.0;
  p.z = 3.25;
  p.angle = 0.1;
  p.angle2 = 0.2;
  p.angle3 = -0.3;
  p.kind_y = 3;
  p.kind_z = 4;
  Add_BeamBond_Punktfeder(&a.m, 3, &p, nullptr);
  Bond_Point_Group s = Group(10.0, 0.1), e = Group(20.0, 0.2);
  e.kind_y = 1;
  Add_BeamBond_Bettung(&a.m, 2, &s, &e, nullptr);
  // The same two groups in swapped roles, so that a mix-up of start and end changes the text.
  Add_BeamBond_Bettung(&a.m, 1, &e, &s, nullptr);
  Add_BeamBond_Kopplungsfeder(&a.m, 5, 1, &p, nullptr);
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BeamBond(f, a.m.attachment), 1); });
  // 65537 is 65536 + kind 1; the flag announces the fourth number. The counts are one point
  // spring, two beddings and one coupling.
  EXPECT_EQ(text.substr(0, text.find('\n')), "65537 1 2 1");
  Stream in(text);
  BeamBond* b = Read_BeamBond(in.f, &a.m);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->owner, &a.m);
  // Writing the bond that was read and comparing the texts covers all fields at once: one read
  // into the wrong place shows up as a difference. The inputs have few decimals, so the six
  // written places lose nothing.
  EXPECT_EQ(Written([&](FILE* f) { Write_BeamBond(f, b); }), text);
  Free_BeamBond(b);
}

TEST(BeamBondFile, OldPointSpringFormReadsSevenFields) {
  // Type word without 0x10000: value, position, y, z, angle, kinds.
  Stream in("1 1 1\n2\n-1 0.5 3 4 0.25 3 3\n1\n5 0.1 0 0 0 0 0 6 0.2 0 0 0 0 0\n");
  BeamBond* b = Read_BeamBond(in.f, nullptr);
  ASSERT_NE(b, nullptr);
  // A plain holder for the getters, neither initialised nor freed as a member; the bond is
  // released on its own at the end.
  BeamMember m{};
  m.attachment = b;
  const Punktfeder_Item* p = Get_BeamBond_Punktfeder(&m, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->group.value, -1.0);
  EXPECT_EQ(p->group.position, 0.5);
  // The old form has no x and no second or third angle, so these stay zero.
  EXPECT_EQ(p->group.x, 0.0);
  EXPECT_EQ(p->group.y, 3.0);
  EXPECT_EQ(p->group.z, 4.0);
  EXPECT_EQ(p->group.angle, 0.25);
  EXPECT_EQ(p->group.angle2, 0.0);
  EXPECT_EQ(p->group.kind_z, 3);
  // The old bedding has its type on one line and both groups of seven numbers on the next, so the
  // end group begins at the eighth number, 6.
  const Bettung_Item* bed = Get_BeamBond_Bettung(&m, 0);
  ASSERT_NE(bed, nullptr);
  EXPECT_EQ(bed->end.value, 6.0);
  EXPECT_EQ(bed->end.position, 0.2);
  Free_BeamBond(b);
}

// All but one of these texts stop early: a flagged kind without its fourth number, or a flagged
// point spring with four of its ten numbers. The negative count is complete but must be refused as
// well.
TEST(BeamBondFile, BrokenInputGivesNull) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"short header", "1 1"},
      {"coupling count missing", "65537 0 0"},
      {"negative count", "1 -1 0\n"},
      {"point cut off", "1 1 0\n65538\n-1 0.5 0 0\n"},
      {"second bedding group missing", "1 0 1\n65537\n1 0 0 0 0 0 0 0 0 0\n"},
      {"coupling side missing", "65537 0 0 1\n65537\n"},
  };
  for (const Case& c : cases) {
    Stream in(c.text);
    EXPECT_EQ(Read_BeamBond(in.f, nullptr), nullptr) << c.name;
  }
}

// ---------------------------------------------------------------- items

TEST(BeamBondItems, GettersStayInsideTheList) {
  Member a;
  Add_BeamBond_Punktfeder(&a.m, 1, nullptr, nullptr);
  Add_BeamBond_Bettung(&a.m, 1, nullptr, nullptr, nullptr);
  Add_BeamBond_Kopplungsfeder(&a.m, 1, 0, nullptr, nullptr);
  struct Case {
    const char* name;
    int index;
    bool found;
  } cases[] = {{"first", 0, true}, {"at the count", 1, false}, {"negative", -1, false},
               {"far beyond", 1000, false}};
  // Valid indices run from 0 to count - 1. With one item in each list, index 1 is already outside
  // and must give null.
  for (const Case& c : cases) {
    EXPECT_EQ(Get_BeamBond_Punktfeder(&a.m, c.index) != nullptr, c.found) << c.name;
    EXPECT_EQ(Get_BeamBond_Bettung(&a.m, c.index) != nullptr, c.found) << c.name;
    EXPECT_EQ(Get_BeamBond_Kopplungsfeder(&a.m, c.index) != nullptr, c.found) << c.name;
  }
  EXPECT_EQ(Get_BeamBond_Punktfeder(nullptr, 0), nullptr);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(nullptr), 0);
  // A member without a bond has nowhere to put an item, so adding reports 0.
  BeamMember bare{};
  EXPECT_EQ(Add_BeamBond_Punktfeder(&bare, 1, nullptr, nullptr), 0);
}

TEST(BeamBondItems, ListsGrowPastTen) {
  Member a;
  for (int i = 0; i < 25; ++i) {
    Bond_Point_Group g = Group(i, i / 25.0);
    ASSERT_EQ(Add_BeamBond_Punktfeder(&a.m, 1, &g, nullptr), 1);
  }
  EXPECT_EQ(Get_BeamBond_Punktfeder_Count(&a.m), 25);
  // The last item still carries its own value, so growing the list has kept the entries in order.
  EXPECT_EQ(Get_BeamBond_Punktfeder(&a.m, 24)->group.value, 24.0);
}

TEST(BeamBondItems, BlankItemsAndExtraData) {
  Kopplungsfeder_Item k{};
  k.type = 4;
  // Copying from null resets the target to a blank item: the old type 4 is gone and both kinds
  // become 3.
  Copy_Kopplungsfeder_Item(&k, nullptr);
  EXPECT_EQ(k.type, 0);
  EXPECT_EQ(k.group.kind_y, 3);
  EXPECT_EQ(k.group.kind_z, 3);
  Punktfeder_Item p{};
  p.type = 2;
  Copy_Punktfeder_Item(&p, nullptr);
  EXPECT_EQ(p.type, 0);
  // Extra data belong to the item and go with it (the sanitizer checks).
  Member a;
  void* extra = Mem_Alloc("test", 0, "null", 16);
  ASSERT_EQ(Add_BeamBond_Punktfeder(&a.m, 1, nullptr, extra), 1);
}

TEST(BeamBondItems, RemoveMarkedCouplings) {
  Member a;
  Add_BeamBond_Kopplungsfeder(&a.m, 1, 1, nullptr, nullptr);
  // The mark is a bit combined with the side. Side 1 with the mark and side 0 with the mark are
  // both removed, while the first coupling, side 1 without it, must stay.
  Add_BeamBond_Kopplungsfeder(&a.m, 2, 1 | kBondLineMark, nullptr, nullptr);
  Add_BeamBond_Kopplungsfeder(&a.m, 3, kBondLineMark, nullptr, nullptr);
  Remove_Marked_Couplings(a.m.attachment);
  ASSERT_EQ(Get_BeamBond_Kopplungsfeder_Count(&a.m), 1);
  EXPECT_EQ(Get_BeamBond_Kopplungsfeder(&a.m, 0)->type, 1);
}

// ---------------------------------------------------------------- split and extract

TEST(BeamBondSplit, BeddingAcrossTheCutGetsTheLinearValues) {
  // Bedding from 0.2 to the end, 10 -> 20, cut at 0.5: weights
  // U = (1 - 0.5 - 0)/(1 - 0.2) = 0.625, V = (0.5 - 0.2)/0.8 = 0.375, so the
  // value at the cut is 0.625 * 10 + 0.375 * 20 = 13.75 (= 10 + 10 * 0.3/0.8).
  Member src, second;
  // The end position 0.0 means no distance from the member's end, so the bedding covers 0.2 to 1.
  Bond_Point_Group s = Group(10.0, 0.2), e = Group(20.0, 0.0);
  s.y = 4.0;
  e.y = 8.0;
  e.kind_y = 3;
  Add_BeamBond_Bettung(&src.m, 2, &s, &e, nullptr);
  // The source is also the first piece, so the split must work in place.
  ASSERT_EQ(Split_BeamBond(&src.m, &src.m, &second.m, 0.5), 1);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(&src.m), 1);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(&second.m), 1);
  const Bettung_Item* a = Get_BeamBond_Bettung(&src.m, 0);
  const Bettung_Item* b = Get_BeamBond_Bettung(&second.m, 0);
  // The start moves from 0.2 of the whole to 0.2 / 0.5 = 0.4 of the first piece.
  EXPECT_DOUBLE_EQ(a->start.position, 0.4);
  EXPECT_DOUBLE_EQ(a->start.value, 10.0);
  EXPECT_DOUBLE_EQ(a->end.position, 0.0);
  EXPECT_DOUBLE_EQ(a->end.value, 13.75);
  EXPECT_DOUBLE_EQ(a->end.y, 0.625 * 4 + 0.375 * 8);
  // Kinds cannot be mixed like values: the new end at the cut has kind 3 from the old end, not 0
  // from the old start.
  EXPECT_EQ(a->end.kind_y, 3);
  EXPECT_EQ(b->type, 2);
  EXPECT_DOUBLE_EQ(b->start.position, 0.0);
  EXPECT_DOUBLE_EQ(b->start.value, 13.75);
  EXPECT_DOUBLE_EQ(b->end.position, 0.0);
  EXPECT_DOUBLE_EQ(b->end.value, 20.0);
  // Each piece's bond must point to its own member, also where source and first piece are the
  // same.
  EXPECT_EQ(src.m.attachment->owner, &src.m);
  EXPECT_EQ(second.m.attachment->owner, &second.m);
  EXPECT_EQ(second.m.attachment->kind, 1);
}

// A point spring exactly at the cut goes to the second piece whatever the side. A coupling there
// follows its side: side 0 stays at the end of the first piece, 0.5 / 0.5 = 1.0, and side 1 moves
// to the start of the second, 0.0.
TEST(BeamBondSplit, ItemsOnOneSideAreRescaled) {
  // Cut at 0.5: first piece positions p / 0.5, second (p - 0.5) / 0.5.
  struct Case {
    const char* name;
    double position;
    int side;
    bool point_to_second;
    double point_position;
    bool coupling_to_second;
    double coupling_position;
  } cases[] = {
      {"before", 0.2, 0, false, 0.4, false, 0.4},
      {"exactly at, side 0", 0.5, 0, true, 0.0, false, 1.0},
      {"exactly at, side 1", 0.5, 1, true, 0.0, true, 0.0},
      {"behind", 0.8, 0, true, 0.6, true, 0.6},
  };
  for (const Case& c : cases) {
    Member src, second;
    Bond_Point_Group g = Group(1.0, c.position);
    Add_BeamBond_Punktfeder(&src.m, 1, &g, nullptr);
    Add_BeamBond_Kopplungsfeder(&src.m, 1, c.side, &g, nullptr);
    ASSERT_EQ(Split_BeamBond(&src.m, &src.m, &second.m, 0.5), 1);
    const BeamMember* pm = c.point_to_second ? &second.m : &src.m;
    const BeamMember* cm = c.coupling_to_second ? &second.m : &src.m;
    // The count is asserted first because the getter returns null for an empty list and its result
    // is used directly below.
    ASSERT_EQ(Get_BeamBond_Punktfeder_Count(pm), 1) << c.name;
    ASSERT_EQ(Get_BeamBond_Kopplungsfeder_Count(cm), 1) << c.name;
    EXPECT_DOUBLE_EQ(Get_BeamBond_Punktfeder(pm, 0)->group.position, c.point_position) << c.name;
    EXPECT_DOUBLE_EQ(Get_BeamBond_Kopplungsfeder(cm, 0)->group.position, c.coupling_position)
        << c.name;
  }
}

TEST(BeamBondSplit, WithoutAttachmentNothingHappens) {
  Member src, second;
  // The case relies on this call also detaching the bond from its member: the split must find
  // none, and the fixture still frees the member afterwards.
  Free_BeamBond(src.m.attachment);
  BeamBond* kept = second.m.attachment;
  EXPECT_EQ(Split_BeamBond(&src.m, &src.m, &second.m, 0.5), 1);
  EXPECT_EQ(second.m.attachment, kept);
  // A missing first piece is reported as 0, even though there is nothing to split.
  EXPECT_EQ(Split_BeamBond(&src.m, nullptr, &second.m, 0.5), 0);
}

TEST(BeamBondExtract, RangeIsRescaledAndBeddingsCut) {
  Member a;
  Bond_Point_Group s = Group(10.0, 0.2), e = Group(20.0, 0.0);
  Add_BeamBond_Bettung(&a.m, 1, &s, &e, nullptr);
  Bond_Point_Group in = Group(1.0, 0.75), out = Group(2.0, 0.25);
  Add_BeamBond_Punktfeder(&a.m, 1, &in, nullptr);
  Add_BeamBond_Punktfeder(&a.m, 1, &out, nullptr);
  Add_BeamBond_Kopplungsfeder(&a.m, 1, 1, &out, nullptr);
  // The bounds are given high one first, yet the result runs from 0.5 to 1 and is not turned
  // round: the bedding still rises towards its end. The spring at 0.75 lands at (0.75 - 0.5) / 0.5
  // = 0.5; the items at 0.25 lie outside and are dropped.
  BeamBond* x = Extract_BeamBond(nullptr, a.m.attachment, 1.0, 0.5);
  ASSERT_NE(x, nullptr);
  BeamMember holder{};
  holder.attachment = x;
  EXPECT_EQ(x->owner, nullptr);
  ASSERT_EQ(Get_BeamBond_Punktfeder_Count(&holder), 1);
  EXPECT_DOUBLE_EQ(Get_BeamBond_Punktfeder(&holder, 0)->group.position, 0.5);
  EXPECT_EQ(Get_BeamBond_Kopplungsfeder_Count(&holder), 0);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(&holder), 1);
  const Bettung_Item* b = Get_BeamBond_Bettung(&holder, 0);
  EXPECT_DOUBLE_EQ(b->start.position, 0.0);
  EXPECT_DOUBLE_EQ(b->start.value, 13.75);  // linear 10 -> 20 over 0.2 .. 1 at 0.5
  EXPECT_DOUBLE_EQ(b->end.position, 0.0);
  EXPECT_DOUBLE_EQ(b->end.value, 20.0);
  // The extracted bond was made without an owner, so the caller has to free it.
  Free_BeamBond(x);
  EXPECT_EQ(Extract_BeamBond(nullptr, nullptr, 0, 1), nullptr);
}

// ---------------------------------------------------------------- lookups

TEST(BeamBondLookup, TypeRules) {
  // A known type fills the stiffness entry type - 1, and the value -1 stands for rigid and becomes
  // 1e12. The type also decides which angles count: the transverse spring keeps both, axial and
  // twist only the second, warping none. An unknown type sets no stiffness but keeps both angles.
  struct Case {
    const char* name;
    int type;
    double value;
    int entry;        // stiffness entry set, -1 none
    double expected;  // its value
    double dir0, dir1;
  } cases[] = {
      {"axial rigid", 1, -1.0, 0, 1e12, 0.0, 0.2},
      {"transverse", 2, 500.0, 1, 500.0, 0.1, 0.2},
      {"twist", 4, 7.0, 3, 7.0, 0.0, 0.2},
      {"warping", 7, 3.0, 6, 3.0, 0.0, 0.0},
      {"no such type", 9, 3.0, -1, 0.0, 0.1, 0.2},
  };
  for (const Case& c : cases) {
    Member a;
    Punktfeder_Item item{};
    item.type = c.type;
    item.group = Group(c.value, 0.5);
    item.group.x = 2.0;
    item.group.angle = 0.1;
    item.group.angle2 = 0.2;
    double pos[3], dir[3], k[11];
    EXPECT_EQ(Get_Punktfeder_Values(&a.m, &item, pos, dir, k), 1) << c.name;
    // The array starts uninitialised, so the lookup has to write all eleven entries, zeros
    // included.
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(k[i], i == c.entry ? c.expected : 0.0) << c.name << " entry " << i;
    EXPECT_EQ(dir[0], c.dir0) << c.name;
    EXPECT_EQ(dir[1], c.dir1) << c.name;
    // The first coordinate comes from the item's x offset, 2.0, and not from its position 0.5
    // along the member.
    EXPECT_EQ(pos[0], 2.0) << c.name;
  }
}

TEST(BeamBondLookup, PositionFromTheReferencePoint) {
  // Centroid at (2, -1): a spring 1 cm right of the centroid lies at (3, -1).
  Member a;
  a.m.data->ys = 2.0;
  a.m.data->zs = -1.0;
  Kopplungsfeder_Item item{};
  item.type = 2;
  item.group = Group(1.0, 0.3);
  item.group.y = 1.0;
  // Kind 3 measures from the centroid, so y becomes 2 + 1 = 3, and z, with no offset, stays at -1.
  item.group.kind_y = item.group.kind_z = 3;
  double pos[3];
  // Direction and stiffness may be left out by passing null.
  ASSERT_EQ(Get_Kopplungsfeder_Values(&a.m, &item, pos, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(pos[1], 3.0);
  EXPECT_DOUBLE_EQ(pos[2], -1.0);
  // Without member: (x, 0, 0) and 0.
  EXPECT_EQ(Get_Kopplungsfeder_Values(nullptr, &item, pos, nullptr, nullptr), 0);
  EXPECT_EQ(pos[1], 0.0);
  EXPECT_EQ(Get_Punktfeder_Values(&a.m, nullptr, pos, nullptr, nullptr), 0);
}

TEST(BeamBondLookup, BeddingMixesItsTwoPoints) {
  Member a;
  Bettung_Item item{};
  item.type = 3;
  item.start = Group(100.0, 0.0);
  item.end = Group(300.0, 0.0);
  item.start.z = 2.0;
  item.end.z = 6.0;
  double pos[3], k[11];
  // At 0.25 the start weighs 0.75 and the end 0.25: the stiffness is 75 + 75 = 150 and z is 1.5 +
  // 1.5 = 3. Type 3 puts the stiffness in entry 2.
  ASSERT_EQ(Get_Bettung_Values_At(&a.m, &item, 0.25, pos, nullptr, k), 1);
  EXPECT_DOUBLE_EQ(k[2], 150.0);
  EXPECT_DOUBLE_EQ(pos[2], 3.0);
}

TEST(BeamBondLookup, AnglesOfSymbolsAndDirections) {
  EXPECT_DOUBLE_EQ(BeamBond_Item_Angle(3, 0, 0), M_PI / 2);
  // Type 4 ignores both angles, while type 5 adds them.
  EXPECT_DOUBLE_EQ(BeamBond_Item_Angle(4, 0.3, 0.1), 0.0);
  EXPECT_DOUBLE_EQ(BeamBond_Item_Angle(5, 0.3, 0.1), 0.4);
  struct Case {
    const char* name;
    double a, b;
    int same;
  } cases[] = {
      {"equal", 0.3, 0.3, 1},
      {"half turn", 0.1, 0.1 + M_PI, 1},
      {"half turn back", 0.1 + M_PI, 0.1, 1},
      {"three half turns", 0.0, 3 * M_PI, 1},
      {"just under a half turn", 0.0, M_PI - 1e-6, 1},
      {"quarter turn", 0.0, M_PI / 2, 0},
      {"off by 1e-3", 0.0, 1e-3, 0},
  };
  // Directions are equal when they differ by a multiple of half a turn, whichever comes first. The
  // difference must be measured to the nearest multiple: M_PI - 1e-6 is only 1e-6 away from one,
  // whereas 1e-3 is beyond the tolerance.
  for (const Case& c : cases) EXPECT_EQ(Same_Direction_Mod_Pi(c.a, c.b), c.same) << c.name;
}

}  // namespace
