#include "outlist/lastbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "outlist/lasttab.h"
#include "itools/oliplot_colour.h"
#include "outlist/olisel.h"
#include "outlist/outlist.h"
#include "outlist/skizze.h"
#include "outlist/sysdesc.h"
#include "outlist/testing/vank_chain.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace lastbild_test {

using testing_files::Written;

using testing_files::Count;
using testing_files::Has;

TEST(SystemSketchTest, OneSectionOfFourMetresWithAutomaticHeight) {
  vank_chain::Chain c;
  c.Build({4.0, 0.0});
  const std::string text = Written([](FILE* f) { Write_Systemskizze(f, 0, -1.0); });
  double w = 0, h = 0, s = 0;
  Get_Systemskizze_Extent(&w, &h, &s);
  // 5 cm for 4 m; 4 + 2 + 3.5 cm wide plus two margins of 1 cm.
  EXPECT_DOUBLE_EQ(h, 5.0);
  EXPECT_DOUBLE_EQ(s, 1.25);
  EXPECT_DOUBLE_EQ(w, 11.5);
  EXPECT_EQ(text.rfind("#LIBMASK\n%FONT%\\LagerMask.oli\n#LIBMACRO\n%EXEC%\\KX-VANK\\OLI-MCRO.LB\n", 0), 0u);
  // The window (-1.6, 4.8) - (6.0, -0.8) m on the page at 1.25 cm per m,
  // written as x0 x1 y0 y1.
  EXPECT_TRUE(Has(text, "\n-2.000000 7.500000 6.000000 -1.000000\n")) << text.substr(0, 300);
  EXPECT_TRUE(Has(text, "Systemskizze"));
  EXPECT_TRUE(Has(text, "\256A\257"));
  EXPECT_TRUE(Has(text, "\256B\257"));
  EXPECT_TRUE(Has(text, "\2564.00\257"));
  EXPECT_EQ(text.substr(text.size() - 16), " -1\n#UNLIBMACRO\n");
}

TEST(SystemSketchTest, ManyShortSectionsTakeTheWideLayout) {
  vank_chain::Chain c;
  c.Build({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5, 0.0});
  Written([](FILE* f) { Write_Systemskizze(f, 0, -1.0); });
  double w = 0, h = 0;
  Get_Systemskizze_Extent(&w, &h, nullptr);
  // L / l_min = 12.5 / 0.5 = 25, limited to 13 cm; 18 cm wide.
  EXPECT_DOUBLE_EQ(h, 13.0);
  EXPECT_DOUBLE_EQ(w, 20.0);
}

TEST(SystemSketchTest, SupportsAsMacrosAndSpringsAsMasks) {
  vank_chain::Chain c;
  c.Build({4.0, 0.0});
  double* head = First_Abschnitt()->member->support.values;
  head[2] = -1.0;  // fixed along the axis
  head[1] = -1.0;  // fixed across in view A
  double* foot = Last_Abschnitt()->member->support.values;
  foot[4] = 500.0;  // rotational spring in view B
  const std::string text = Written([](FILE* f) { Write_Systemskizze(f, 0, -1.0); });
  // The world's y is the depth, so the head (depth 0) is at the top of the
  // window that runs from below the foot up: v, h, 0 in view A at
  // u = 1.01, v only in view B; the foot at 4 m = 5 cm.
  EXPECT_TRUE(Has(text, "34 1.010000 0.000000 vh0\n"));
  EXPECT_TRUE(Has(text, "34 3.500000 0.000000 v00\n"));
  EXPECT_TRUE(Has(text, "35 3.500000 5.000000 0.400000 0.000000 M-Feder\n"));
  EXPECT_FALSE(Has(text, "34 3.500000 5.000000"));
  // The foot is free in view A: a dashed line.
  EXPECT_EQ(Count(text, " 38 2 0.1 0.1 0\n"), 1);
}

// Simplified section extents: every band as wide as the first section's
// profile (40 x 60 cm, or round with 60 cm), centred, in the profile colour.
// At 1.25 cm per m view B's axis lies at 3.5 cm and view A's at 1 cm.
TEST(SystemSketchTest, SimplifiedExtentsDrawTheFirstProfile) {
  vank_chain::Chain c;
  c.Build({2.0, 2.0, 0.0});
  HolzQuerschnittswerte& p = c.Data(0)->holz_werte;
  p.values[0] = 40.0;
  p.values[1] = 60.0;
  struct Restore {
    Result_Colours colours = Get_Result_Colours();
    ~Restore() {
      Set_Oli_Global_Settings_Source(nullptr);
      Set_Result_Colours(colours);
    }
  } restore;
  Set_Result_Colours({Pack_Rgb(30, 255, 30), Pack_Rgb(47, 152, 202), 0, 0, 0});
  const struct {
    int mode, kind;
    const char* band_b;  // the upper section's fill in view B
    const char* band_a;
  } cases[] = {
      {2, 0, " 18 4 3.750000 0.000000 3.250000 0.000000 3.250000 2.500000 3.750000 2.500000 \n",
       " 18 4 1.375000 0.000000 0.625000 0.000000 0.625000 2.500000 1.375000 2.500000 \n"},
      {2, 4, " 18 4 3.875000 0.000000 3.125000 0.000000 3.125000 2.500000 3.875000 2.500000 \n",
       " 18 4 1.375000 0.000000 0.625000 0.000000 0.625000 2.500000 1.375000 2.500000 \n"},
      {0, 4, nullptr, nullptr},
  };
  for (const auto& k : cases) {
    p.ints[3] = k.kind;
    static int mode;
    mode = k.mode;
    Set_Oli_Global_Settings_Source([](Oli_Global_Settings* g) { g->section_mode = mode; });
    const std::string text = Written([](FILE* f) { Write_Systemskizze(f, 0, -1.0); });
    if (k.band_b) {
      EXPECT_TRUE(Has(text, k.band_b)) << k.kind << text.substr(0, 700);
      EXPECT_TRUE(Has(text, k.band_a)) << k.kind;
      // The lower section has the same width.
      if (k.kind == 0)
        EXPECT_TRUE(Has(text, " 18 4 3.750000 2.500000 3.250000 2.500000 3.250000 5.000000 3.750000 5.000000 \n"));
      EXPECT_EQ(Count(text, "50 47 152 202\n"), 4) << "both bands of both sections";
      EXPECT_EQ(Count(text, "50 30 255 30\n"), 0);
    } else {
      EXPECT_FALSE(Has(text, "3.750000 0.000000 3.250000"));
      EXPECT_EQ(Count(text, "50 47 152 202\n"), 0);
      EXPECT_EQ(Count(text, "50 30 255 30\n"), 4);
    }
  }
}

// ---------------------------------------------------------------- pictures

struct Loads {
  vank_chain::Chain chain;
  Einwirkung* action;
  explicit Loads(std::initializer_list<double> lengths) {
    Install_Load_Types();
    chain.Build(lengths);
    action = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 0, 1, 1, "Q", 0, nullptr);
    resview_testing::Load_Shipped_Output_Selection();
  }
  Lastfall* Case(int number) { return Add_New_Lastfall(action, 1, number, number, "LF", 0, nullptr, nullptr); }
  Einzellast* Single(Lastfall* lc, int picture, double f, double m, double angle) {
    auto* s = static_cast<Einzellast*>(Add_New_Lastobjekt(lc, kLoadTypeEinzellast, nullptr)->data);
    s->local_x = 2.0;
    s->aux->picture = picture;
    s->aux->load[0] = f;
    s->aux->load[3] = m;
    s->aux->geometry[4] = angle;
    return s;
  }
};

std::string Single_Pictures() {
  return Written([](FILE* f) {
    Set_Lastbild_File(f);
    Reset_Punktlast_Bilder();
    For_Each_Lastobjekt(Current_Einwirkungen(), &Draw_Punktlast_Bild, nullptr, 5);
  });
}

TEST(LoadPictureTest, ForceAndMomentInBothViews) {
  Loads l({4.0, 0.0});
  l.Single(l.Case(1), 1, 10.0, 5.0, 30.0);  // kind 7
  const std::string text = Single_Pictures();
  // View A: sin 30 of 10 and 5, view B: cos 30.
  EXPECT_TRUE(Has(text, "\2565.0\257"));
  EXPECT_TRUE(Has(text, "\2562.5\257"));
  EXPECT_TRUE(Has(text, "\2568.7\257"));
  EXPECT_TRUE(Has(text, "\2564.3\257"));
  EXPECT_TRUE(Has(text, "\316bLastfall 1\316r \316S(Bild 1)\316r"));
}

TEST(LoadPictureTest, NothingForAZeroLoadAndRowsOfPictures) {
  Loads l({4.0, 0.0});
  Lastfall* lc = l.Case(1);
  l.Single(lc, 1, 0.0, 0.0, 30.0);
  EXPECT_EQ(Count(Single_Pictures(), "(Bild"), 0);
  // Three pictures with both views: at 0 and 6.9 cm, the third in a new row.
  for (int i = 0; i < 3; ++i) l.Single(lc, 1, 10.0, 0.0, 30.0);
  std::string text = Single_Pictures();
  EXPECT_EQ(Count(text, "#SETMARGINS\n1 0.000000 0.000000\n\n#SHOWPARA"), 2);
  EXPECT_EQ(Count(text, "#SETMARGINS\n1 6.900000 0.000000\n"), 1);
  EXPECT_TRUE(Has(text, "(Bild 3)"));
}

TEST(LoadPictureTest, SingleViewPicturesFourInARow) {
  Loads l({4.0, 0.0});
  Lastfall* lc = l.Case(50003);
  for (int i = 0; i < 5; ++i) l.Single(lc, 1, 10.0, 0.0, 90.0);  // view A only
  const std::string text = Single_Pictures();
  for (const char* x : {"0.000000", "4.400000", "8.800000", "13.200000"})
    EXPECT_TRUE(Has(text, std::string("#SETMARGINS\n1 ") + x + " 0.000000\n\n#SHOWPARA")) << x;
  EXPECT_EQ(Count(text, "#SETMARGINS\n1 0.000000 0.000000\n\n#SHOWPARA"), 2);
  EXPECT_TRUE(Has(text, "\316bImperfektion 3\316r \316S(Bild 5)\316r"));
}

// An axial load in the lowest tenth of the pile gets room below the foot
// for its arrow: at 1.25 cm per m and k = 1 the window reaches 5.5 cm below
// the head, with the room 6.5 cm; above the head always 1.5 cm.
TEST(LoadPictureTest, AnAxialLoadNearTheFootGetsRoomBelowIt) {
  for (const double x : {2.0, 3.8}) {
    Loads l({4.0, 0.0});
    l.Single(l.Case(1), 3, -10.0, 0.0, 0.0)->local_x = x;  // kind 9
    const std::string text = Written([](FILE* f) {
      Set_Lastbild_File(f);
      For_Each_Lastobjekt(Current_Einwirkungen(), &Mark_Punktlast_Near_End, nullptr, 5);
      Reset_Punktlast_Bilder();
      For_Each_Lastobjekt(Current_Einwirkungen(), &Draw_Punktlast_Bild, nullptr, 5);
    });
    EXPECT_EQ(Punktlast_Near_End(), x > 3.6) << x;
    EXPECT_TRUE(Has(text, x > 3.6 ? "\n-1.000000 3.000000 6.500000 -1.500000\n"
                                  : "\n-1.000000 3.000000 5.500000 -1.500000\n"))
        << x << "\n" << text.substr(0, 400);
  }
}

// One line load over the whole pile of 4 m, by kind: the views it is drawn
// in (both: the window is 6.5 cm wide, one: 4 cm) and its labels; kind 28
// gets no picture, kind 45 its picture without load or label.
TEST(LineLoadPictureTest, ViewsAndLabelsByKind) {
  const struct {
    int picture;  // kind = picture + 22, 64 gives 45
    double qu, qo, angle;
    const char* window;  // null: no picture
    std::vector<const char*> labels;
  } cases[] = {
      {1, 5.0, 5.0, 90.0, "\n-1.000000 3.000000 ", {"5.0"}},                  // 23, view A only
      {2, 5.0, 8.0, 30.0, "\n-1.000000 5.500000 ", {"2.5", "4.0", "4.3", "6.9"}},  // 24
      {6, 5.0, 5.0, 30.0, nullptr, {}},                                         // 28
      {64, 5.0, 5.0, 0.0, "\n-1.000000 5.500000 ", {}},                         // 45
      {1, 0.0005, 0.0008, 0.0, nullptr, {}},                                    // below 0.001
  };
  for (const auto& c : cases) {
    Reset_All_State();
    Loads l({4.0, 0.0});
    auto* line = static_cast<Linienlast*>(Add_New_Lastobjekt(l.Case(1), kLoadTypeLinienlast, nullptr)->data);
    line->start = 0;
    line->end = 1;
    line->aux->picture = c.picture;
    line->aux->start[0] = c.qu;
    line->aux->end[0] = c.qo;
    line->aux->start[10] = c.angle;
    const std::string text = Written([](FILE* f) {
      Set_Lastbild_File(f);
      Reset_Streckenlast_Bilder();
      For_Each_Lastobjekt(Current_Einwirkungen(), &Draw_Streckenlast_Bild, nullptr, 5);
    });
    EXPECT_EQ(Count(text, "(Bild 1)"), c.window ? 1 : 0) << c.picture;
    if (c.window) EXPECT_TRUE(Has(text, c.window)) << c.picture << "\n" << text.substr(0, 300);
    for (const char* label : c.labels)
      EXPECT_TRUE(Has(text, std::string("\256") + label + "\257")) << c.picture << " " << label;
    if (c.labels.empty()) EXPECT_FALSE(Has(text, "\2565.0\257")) << c.picture;
  }
}

TEST(LineLoadFigureTest, ArrowsAcrossAndAlongTheSegment) {
  // Across 2 m from 1.6 to 0.2: five intervals, the last arrow below the
  // head length has no head.
  const auto across = Streckenlast_Figur_Pfeile(0, 2.0, 1.6, 0.2, 0.32, 0.24);
  ASSERT_EQ(across.size(), 6u);
  const double lengths[6] = {1.6, 1.32, 1.04, 0.76, 0.48, 0.2};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(across[i].length, lengths[i], 1e-12) << i;
    EXPECT_NEAR(across[i].at, 0.4 * i, 1e-12) << i;
    EXPECT_EQ(across[i].head_length, i < 5 ? 0.32 : 0.0) << i;
  }
  EXPECT_TRUE(Streckenlast_Figur_Pfeile(1, 0.3, 1.6, 1.6, 0.32, 0.24).empty()) << "n 1, then 0";
  const auto along = Streckenlast_Figur_Pfeile(1, 2.0, 0.3, 0.3, 0.32, 0.24);
  ASSERT_EQ(along.size(), 6u);
  EXPECT_NEAR(along[0].length, 1.0 / 3.0, 1e-12);
  EXPECT_TRUE(Streckenlast_Figur_Pfeile(0, 0.2, 1.0, 1.0, 0.32, 0.24).empty()) << "shorter than the head width";
}

}  // namespace lastbild_test
