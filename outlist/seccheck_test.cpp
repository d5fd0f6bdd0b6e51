#include "outlist/seccheck.h"

#include <gtest/gtest.h>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "platform/canvas.h"

namespace seccheck_test {

// A section of y -20..20 and z -10..10 with centroid and shear centre at 0.
int Props(const BeamMember*, double, const double*, MemberProps* out) {
  *out = MemberProps{};
  out->y_min = -20;
  out->y_max = 20;
  out->z_min = -10;
  out->z_max = 10;
  return 1;
}

struct Member {
  MemberOps ops{};
  BeamMember m{};
  Member() {
    ops.type_id = 77;
    ops.properties = Props;
    Init_BeamMember(&m, &ops, nullptr);
    Attach_BeamBond(New_BeamBond(&m, 1), &m);
  }
  ~Member() { Free_BeamMember(&m); }
};

struct Counts {
  size_t lines, rects;
};
Counts Draw(Member& member) {
  Clear_Px_Calls();
  Draw_Section_Check_View(&member.m, member.m.attachment, 0.5, 0, 0, 352, 277);
  return {Px_Calls_Named("pxLine").size(), Px_Calls_Named("pxRect").size()};
}

TEST(SectionCheckView, FitsTheSectionAndInvertsItsTransform) {
  Member member;
  Draw(member);
  const SectionViewTransform& t = Section_View_Transform();
  // 300 x 225 pixels for 40 x 20 units: 300 / 40 = 7.5, the window 225 / 7.5 = 30 high.
  EXPECT_FLOAT_EQ(t.kx, -7.5f);
  EXPECT_FLOAT_EQ(t.ky, 7.5f);
  EXPECT_NEAR(Section_View_From_Screen_Y(20), -15.0f, 1e-3);
  EXPECT_NEAR(Section_View_From_Screen_Y(245), 15.0f, 1e-3);
  EXPECT_NEAR(Section_View_From_Screen_X(20), 20.0f, 1e-3);  // h grows to the left
  EXPECT_EQ(Section_View_Hundred_Pixels(), 13);
  for (int px : {20, 37, 176, 319})
    for (int py : {20, 101, 244}) {
      double y = 0, z = 0;
      Section_Point_From_Screen(px, py, &y, &z);
      int sx = 0, sy = 0;
      Section_Point_To_Screen(y, z, &sx, &sy);
      EXPECT_EQ(sx, px);
      EXPECT_EQ(sy, py);
    }
}

TEST(SectionCheckView, AttachmentSymbolsAndMarkers) {
  Member plain;
  const Counts base = Draw(plain);
  Bond_Point_Group g{};
  g.position = 0.5;
  g.y = 5.0;
  g.value = 0.0;
  {
    Member m;  // a point spring of value 0: its marker only
    Add_BeamBond_Punktfeder(&m.m, 2, &g, nullptr);
    const Counts c = Draw(m);
    EXPECT_EQ(c.lines, base.lines);
    EXPECT_EQ(c.rects, base.rects + 2);
  }
  {
    Member m;  // the same item in the third list: forced, ten lines drawn nine times
    Add_BeamBond_Kopplungsfeder(&m.m, 2, 0, &g, nullptr);
    const Counts c = Draw(m);
    EXPECT_EQ(c.lines, base.lines + 90);
    EXPECT_EQ(c.rects, base.rects + 2);
  }
  {
    Member m;  // bit 0 of its flags set: not drawn at all
    Add_BeamBond_Kopplungsfeder(&m.m, 2, 1, &g, nullptr);
    const Counts c = Draw(m);
    EXPECT_EQ(c.lines, base.lines);
    EXPECT_EQ(c.rects, base.rects);
  }
}

TEST(SectionCheckView, WithoutMemberOnlyTheBackground) {
  Clear_Px_Calls();
  Draw_Section_Check_View(nullptr, nullptr, 0.5, 0, 0, 352, 277);
  EXPECT_EQ(Px_Calls_Named("pxRect").size(), 1u);
  EXPECT_TRUE(Px_Calls_Named("pxLine").empty());
}

}  // namespace seccheck_test
