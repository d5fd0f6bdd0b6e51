/*
 * Checks the hooks through the drawing model's label initialisers and, for the section depths, by
 * calling the function directly. The captions test installs the hooks first, because the
 * initialisers reach this program's texts and offsets only through them. The depths test needs no
 * installation and builds its member and section on the stack.
 */
#include "frame/viewhooks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"

namespace viewhooks_test {

TEST(ViewHooks, BandCaptionsOfThePileProgram) {
  Install_View_Hooks();
  Band_Label l;
  Init_Section_Band_Label(0, &l);
  EXPECT_STREQ(l.text, "X-Z-Schnitt");
  EXPECT_EQ(l.align, 201);
  EXPECT_EQ(l.placement, 3);
  EXPECT_EQ(l.min_height, 50);
  EXPECT_EQ(l.axis_flags, 71) << "the template's";
  EXPECT_EQ(l.extra_far, 12);
  EXPECT_EQ(l.flags & (kLabelSection | kLabelMirrored), kLabelSection);
  Init_Section_Band_Label(1, &l);
  EXPECT_STREQ(l.text, "Y-Z-Schnitt");
  EXPECT_EQ(l.align, 225);
  EXPECT_EQ(l.placement, 5);
  EXPECT_EQ(l.axis_flags, 48);
  EXPECT_EQ(l.extra_near, 33);
  EXPECT_TRUE(l.flags & kLabelMirrored);
  EXPECT_EQ(l.section_variant, 1);
  // Load bands: 17 more far room but on the axial row, which shows no section.
  const struct {
    int variant;
    const char* text;
    int extra_far, section;
  } rows[] = {{0, "X-Z-Schnitt", 17, 0}, {1, "Z-Richtung", 0, -1}, {2, "Y-Z-Schnitt", 17, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.variant);
    // The label is reused from row to row, so an extra_far of 0 right after 17 also shows that
    // initialising resets it.
    const int flags = Init_Load_Band_Label(r.variant, 0, &l);
    EXPECT_STREQ(l.text, r.text);
    EXPECT_EQ(l.extra_far, r.extra_far);
    EXPECT_EQ(l.axis_flags, 67);
    EXPECT_EQ(l.text_dx, -20);
    EXPECT_EQ(l.text_dy, 7);
    // The hook sets kLabelSection on every load band, so the axial row passes only if the bit is
    // gone from the returned flags.
    EXPECT_EQ((flags & kLabelSection) != 0, r.section >= 0);
  }
}

TEST(ViewHooks, CopyDepthsComeFromTheMembersOutlineBoxes) {
  BeamMember member{};
  // Start box y, z, then end box y, z; the unequal z limits would expose a swapped side or end.
  const double boxes[8] = {-0.3, 0.3, -0.2, 0.25, -0.4, 0.35, -0.1, 0.15};
  std::memcpy(member.extents, boxes, sizeof boxes);
  Abschnitt input{};
  input.member = &member;
  struct {
    int variant;
    float depths[4];
  } cases[] = {{0, {0.2f, 0.25f, 0.1f, 0.15f}}, {1, {0.3f, 0.3f, 0.4f, 0.35f}}};
  for (const auto& c : cases) {
    Abschnitt copy{};
    Section_End_Values(&copy, &input, c.variant);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(copy.depths[i], c.depths[i]) << c.variant << " " << i;
  }
}

}  // namespace viewhooks_test
