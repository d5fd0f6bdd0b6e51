/*
 * Turns loads into the numbers from which their symbols are drawn, in two stages. The plane hooks
 * look up the plane a load variant shows and project the source record into it, which gives a
 * drawing copy its kind word and values. Load_Drawing_Factor then has the copies built and takes
 * the scale from their largest value, and Layout_Load_Glyphs uses it to fill each copy's pixel
 * layout. The part of the kind word above its low 8 bits links the stages, as it selects the
 * layout branch. The current band and the flip mode are shared state, cleared by a registered
 * reset.
 */
#include "bexalib/loaddraw.h"

#include <algorithm>
#include <cmath>

#include "bexalib/loadutil.h"
#include "bexalib/scales.h"
#include "bexalib/sysview.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "platform/vukstate.h"
#include "vuklib/ptrarr.h"

namespace {

constexpr double kDegree = 0.017453292519943295;

struct Loaddraw_State {
  int band = 0;
  int flip_mode = 0;
  void Reset() { *this = Loaddraw_State{}; }
};
Loaddraw_State g_ld;
const int kLoaddrawRegistered = Register_State_Reset([] { g_ld.Reset(); });

int Round_Px(double v) { return static_cast<int>(std::lround(v)); }

bool In(int p, int lo, int hi) { return p >= lo && p <= hi; }

// The single load's kind word by picture and piece.
int Einzellast_Kind_Word(int p, int piece) {
  switch (p) {
    case 1: case 2: return 0;
    case 4: case 5: return 256;
    case 3: return 512;
    case 6: return 768;
    case 13: case 14: return 1024;
    case 15: return 1280;
    // A combined picture has one kind per piece: picture 21 gives 768 for piece 0 and 256 for
    // piece 1.
    case 20: return piece ? 0 : 512;
    case 21: return piece ? 256 : 768;
    case 22: return piece ? 1024 : 1280;
    default: return 0;
  }
}

// Loads pointing the other way: to the other side, or arrowheads at the outline.
int Flip_Flag() { return (g_ld.flip_mode & 1) ? 1 : 2; }

// Remembers the label flags of the slot last asked for, so a run of copies in one slot looks them
// up once. The band is not compared, so a context must not be carried from one band to the next.
struct Band_Context {
  int slot = -1;
  bool mirrored = false;
  bool inverted = false;
  void Take(int band, int slot_of_copy) {
    if (slot_of_copy == slot) return;
    slot = slot_of_copy;
    Band_Label label;
    const int flags = Init_Load_Band_Label(band, slot, &label);
    mirrored = flags & 4096;
    inverted = flags & 8192;
  }
};

// Heights are written as offsets from the base line, negative upwards, as if the load lay on the
// near side; flag bit 0 tells the reader to negate them. D scales the offset of loads along the
// axis, F turns ordinates into pixels.
void Layout_Linienlast(Linienlast* c, double D, double F, const Band_Context& band) {
  int* L = c->layout;
  L[kLlX1] = Model_X_To_Pixel(c->start_x);
  L[kLlX2] = Model_X_To_Pixel(c->start_x + c->length);
  L[kLlH0] = 0;
  L[kLlFlags] = 0;
  const int category = c->kind >> 8;
  bool flipped = false;
  if (category == 2 || category == 1 || category == 6) {
    L[kLlH1] = L[kLlH2] = category == 2 ? -17 : -24;
    if (band.mirrored) L[kLlFlags] = 1;
  } else if (category == 3) {
    // The box is 16 pixels high and centred on the load's line: an offset of 40 pixels gives 32
    // and 48.
    L[kLlH0] = Round_Px(Model_Length_To_Pixels(c->q2) * D - 8);
    L[kLlH1] = L[kLlH2] = L[kLlH0] + 16;
    flipped = (!band.mirrored && c->q2 < 0) || (band.mirrored && c->q2 >= 0);
  } else {
    if (c->kind == 4) {
      // Set for kind 4 alone; with other kinds the two fields keep their former contents and must
      // not be used.
      L[kLlXr1] = Model_X_To_Pixel(c->start_x + c->a);
      L[kLlXr2] = Model_X_To_Pixel(c->start_x + c->length - c->b);
    }
    // A small ordinate among large ones stays visible.
    auto height = [F](double q) { return q == 0.0 ? 0.0 : std::max(std::fabs(q) * F, 5.0); };
    // With F = 0.5 an ordinate of 100 gives -50 and one of 0.01 gives -5. An exact 0 stays 0, so a
    // triangular load keeps its point.
    L[kLlH1] = -Round_Px(height(c->q1));
    L[kLlH2] = -Round_Px(height(c->q2));
    // The sum decides for the whole load: -3 and 1 add up to -2 and count as pointing the other
    // way. In a mirrored band the test is reversed, and a sum of 0 then counts as flipped.
    flipped = (!band.mirrored && c->q1 + c->q2 < 0) || (band.mirrored && c->q1 + c->q2 >= 0);
  }
  if (flipped) L[kLlFlags] |= Flip_Flag();
}

// The fields change their meaning with the load's direction. Along the axis, X is the offset
// across it and A and B are horizontal pixel positions; otherwise X is the horizontal position and
// A and B are offsets from the base line. A is the end at the load's point, B the far end, and W
// the extent crosswise.
void Layout_Einzellast(Einzellast* c, double D, double F, const Band_Context& band) {
  int* L = c->layout;
  L[kSlW] = 0;
  L[kSlFlags] = 0;
  const double v1 = c->value1, v2 = c->value2;
  const int category = c->kind >> 8;
  if (category == 2 || category == 3) {
    int x = Round_Px(Model_Length_To_Pixels(v2) * D);
    L[kSlX] = v2 < 0 ? -x : x;
    if (band.mirrored) L[kSlFlags] = 1;
    L[kSlA] = Model_X_To_Pixel(c->global_x);
    int n = 0;
    if (category == 2) {
      if (v1 != 0.0) {
        n = Round_Px(F * v1);
        // The least length is applied on the side of the sign: -0.025 rounds to 0 and becomes -8,
        // which puts B 8 pixels to the right of A.
        n = v1 > 0 ? std::max(n, 8) : std::min(n, -8);
        L[kSlW] = 10;
      }
    } else {
      n = v1 < 0 ? 15 : v1 > 0 ? -15 : 0;
      if (v1 != 0.0) L[kSlW] = 16;
    }
    L[kSlB] = L[kSlA] - n;
  } else if (category == 1) {
    L[kSlX] = Model_X_To_Pixel(c->global_x);
    L[kSlA] = 0;
    L[kSlB] = -15;
    L[kSlW] = 16;
    // In an unmirrored band a deformation lies on the other side, and a negative value adds bit 1,
    // giving 3. In a mirrored band it stays on the near side, and zero or positive values set bit
    // 1.
    if (!band.mirrored) L[kSlFlags] = 1 | (v1 < 0 ? 2 : 0);
    else if (v1 >= 0) L[kSlFlags] = 2;
  } else {
    L[kSlX] = Model_X_To_Pixel(c->global_x);
    L[kSlA] = 0;
    int n = 0;
    if (v1 != 0.0) {
      n = std::max(Round_Px(std::fabs(v1) * F), 8);
      L[kSlW] = 10;
      if (v2 != 0.0) {
        // Room for the moment arc: a force 12 pixels long is stretched to 20 and its width grows
        // from 10 to 24. A moment without a force gets the same 20 and 24.
        n = std::max(n, 20);
        L[kSlW] = 24;
      }
    } else if (v2 != 0.0) {
      n = 20;
      L[kSlW] = 24;
    }
    // The moment's sense depends on the inverted flag and the force's direction on the mirrored
    // flag, so either can turn without the other.
    if (v2 != 0.0 && ((!band.inverted && v2 < 0) || (band.inverted && v2 >= 0))) L[kSlFlags] |= 4;
    if ((!band.mirrored && v1 < 0) || (band.mirrored && v1 >= 0)) L[kSlFlags] |= Flip_Flag();
    L[kSlB] = -n;
  }
}

}  // namespace

// --- Projections -----------------------------------------------------------------

int Project_Einzellast_To_View(Einzellast* copy, const Einzellast* source, int v, int piece) {
  (void)kLoaddrawRegistered;
  // Every exit with 0 comes before the first write, so a refused copy keeps its former kind and
  // values.
  if (!copy || !source || !source->aux) return 0;
  const SingleLoad_Aux& aux = *source->aux;
  const int p = Map_Einzellast_Picture(aux.picture);
  const bool plain = In(p, 1, 6) || In(p, 13, 15);
  const bool combined = In(p, 20, 22);
  if (!plain && !combined) return 0;
  if (plain && v != 3 && v != 5) return 0;
  if (combined && v != 1 && v != 3 && v != 5 && v != 6) return 0;
  const double f = aux.load[0], m = aux.load[3];
  const double o1 = aux.geometry[0], o2 = aux.geometry[1];
  const double c = std::cos(aux.geometry[4] * kDegree), s = std::sin(aux.geometry[4] * kDegree);
  double value1 = 0.0, value2 = 0.0;
  if (p == 1 || p == 4 || p == 13 || p == 2 || p == 5 || p == 14) {
    const bool cosine_in_3 = p == 1 || p == 4 || p == 13;
    // Pictures 1, 4 and 13 take the cosine in view 3 and the sine in view 5, pictures 2, 5 and 14
    // the reverse. At 60 degrees a force of 10 in picture 1 shows as 5 in view 3 and as 8.66 in
    // view 5.
    const double t = (v == 3) == cosine_in_3 ? c : s;
    // Loads almost perpendicular to the view are hidden: 85 degrees gives a cosine of 0.087 and
    // returns 0, 84 degrees gives 0.105 and is shown. The sign of t is kept, so a cosine beyond 90
    // degrees reverses both values.
    if (std::fabs(t) < 0.1) return 0;
    value1 = f * t;
    value2 = m * t;
  } else if (p == 3 || p == 6 || p == 15) {
    // A load along the axis has the same size in both views; the angle only turns the offset of
    // its line. At 90 degrees view 3 gives -o2 and view 5 gives o1.
    value1 = -f;
    value2 = v == 3 ? o1 * c - o2 * s : o1 * s + o2 * c;
  } else {
    const double* L = aux.load;  // L1 .. L6 at 0 .. 5
    if (piece == 0) {
      // The view-3 position serves view 5 too.
      value1 = (v == 1 || v == 6) ? L[0] : L[2];
      value2 = v == 6 ? o1 * s + o2 * c : o1 * c - o2 * s;
    } else if (piece == 1) {
      // Views 1, 6 and view 5 take the combinations kept open by the design:
      // a value across the view and a moment about its normal.
      switch (v) {
        case 3: value1 = L[0] * c - L[1] * s; value2 = L[3] * s + L[4] * c; break;
        case 5: value1 = L[1] * c - L[2] * s; value2 = L[3] * c + L[5] * s; break;
        case 1: value1 = L[1] * c - L[2] * s; value2 = L[4] * s + L[5] * c; break;
        default: value1 = L[1] * s + L[2] * c; value2 = L[4] * c - L[5] * s; break;
      }
    } else {
      return 0;
    }
  }
  copy->kind = Einzellast_Kind_Word(p, piece);
  copy->value1 = value1;
  copy->value2 = value2;
  // Both pieces of a combined load answer -1, so a caller that counts pieces upwards is stopped by
  // the 0 for piece 2.
  return combined ? -1 : 1;
}

int Project_Linienlast_To_View(Linienlast* copy, const Linienlast* source, int v) {
  if (!copy || !source || !source->aux) return 0;
  const LineLoad_Aux& aux = *source->aux;
  const int p = Map_Linienlast_Picture(aux.picture);
  if (p == 0 || In(p, 65, 82)) return 0;
  if (p == 20) {
    if (v != 0) return 0;
  } else if (In(p, 1, 19) || p == 21 || p == 22 || p == 64) {
    if (v != 3 && v != 5) return 0;
  } else {
    return 0;
  }
  double q1 = aux.start[0], q2 = aux.end[0];
  const double o1 = aux.start[6], o2 = aux.start[7];
  const double c = std::cos(aux.start[10] * kDegree), s = std::sin(aux.start[10] * kDegree);
  if (p == 21 || p == 22) {
    // Saved first because both variables are overwritten: a mean of 15 and a difference of 10
    // become 10 and 20.
    const double t0 = q1, dt = q2;
    q1 = t0 - dt / 2;
    q2 = t0 + dt / 2;
  }
  int kind = 0;
  if (In(p, 1, 18) || p == 21 || p == 22) {
    const bool cosine_in_3 = In(p, 1, 9) || p == 21;
    const double t = (v == 3) == cosine_in_3 ? c : s;
    if (std::fabs(t) < 0.1) return 0;
    copy->q1 = q1 * t;
    copy->q2 = q2 * t;
    kind = (p == 21 || p == 22) ? 512 : (p == 5 || p == 14) ? 4 : 6;
  } else if (p == 19 || p == 64) {
    // One symbol stands for the whole load, hence the mean. From here on q2 is no ordinate but the
    // offset of the load's line in this view, which Layout_Linienlast reads for category 3.
    copy->q1 = -(q1 + q2) / 2;
    copy->q2 = v == 3 ? o1 * c - o2 * s : o1 * s + o2 * c;
    kind = 768;
  } else {  // 20, self weight
    copy->q1 = q1;
    copy->q2 = 0.0;
    kind = 256;
  }
  copy->kind = kind;
  copy->start_x = source->start_x;
  copy->length = source->length;
  copy->a = source->a;
  copy->b = source->b;
  return 1;
}

int View_Code_Of_Plane(int plane) { return plane == 0 ? 3 : plane == 2 ? 5 : 0; }

int Linienlast_Plane_Hook(Linienlast* copy, const Linienlast* record, int variant, int) {
  const View_Hooks* h = Get_View_Hooks();
  // A variant out of range falls back to plane 1 and so to view 0, where picture 20 is the only
  // one projected.
  const int plane = variant >= 0 && variant < kMaxViewVariants ? h->load_plane[variant] : 1;
  return Project_Linienlast_To_View(copy, record, View_Code_Of_Plane(plane));
}

int Einzellast_Plane_Hook(Einzellast* copy, const Einzellast* record, int variant, int piece) {
  const View_Hooks* h = Get_View_Hooks();
  // Plane 1 leads to view 0, which no single load passes.
  const int plane = variant >= 0 && variant < kMaxViewVariants ? h->load_plane[variant] : 1;
  return Project_Einzellast_To_View(copy, record, View_Code_Of_Plane(plane), piece);
}

// --- Walk ---------------------------------------------------------------------------

int For_Each_Drawn_Load(int (*line)(Linienlast*, int, void*), int (*single)(Einzellast*, int, void*),
                        void* argument, int mask) {
  const int bands = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
  for (int band = 0; band < bands; ++band) {
    // Set before the callbacks run so that Current_Drawn_Band answers for them. It is not put
    // back: after the walk it names the last band entered, also when a callback stopped it.
    g_ld.band = band;
    if (line) {
      PtrArr* lines = Load_Variant_Lists(band, 0);
      for (int i = 0; i < PtrArr_Count(lines); ++i) {
        auto* c = static_cast<Linienlast*>(PtrArr_Get(lines, i));
        if ((c->view_bits & mask) && !line(c, band, argument)) return 0;
      }
    }
    if (single) {
      PtrArr* singles = Load_Variant_Lists(band, 1);
      for (int i = 0; i < PtrArr_Count(singles); ++i) {
        auto* c = static_cast<Einzellast*>(PtrArr_Get(singles, i));
        if ((c->view_bits & mask) && !single(c, band, argument)) return 0;
      }
    }
  }
  return 1;
}

int Current_Drawn_Band() { return g_ld.band; }
int Load_Flip_Mode() { return g_ld.flip_mode; }
void Set_Load_Flip_Mode(int mode) { g_ld.flip_mode = mode; }

// --- Scale and layout -----------------------------------------------------------------

double Load_Drawing_Factor() {
  Build_Einwirkung_Layout(2);
  const int bands = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
  double largest = 0.0;
  for (int band = 0; band < bands; ++band) {
    PtrArr* lines = Load_Variant_Lists(band, 0);
    for (int i = 0; i < PtrArr_Count(lines); ++i) {
      const auto* c = static_cast<const Linienlast*>(PtrArr_Get(lines, i));
      // Category 5 is named by the design though no projection makes it.
      const int category = c->kind >> 8;
      // Self weight, temperature and loads along the axis are left out because their symbols have
      // a fixed height, whatever the value.
      if (category == 0 || category == 5) largest = std::max({largest, std::fabs(c->q1), std::fabs(c->q2)});
    }
    PtrArr* singles = Load_Variant_Lists(band, 1);
    for (int i = 0; i < PtrArr_Count(singles); ++i) {
      const auto* c = static_cast<const Einzellast*>(PtrArr_Get(singles, i));
      // Category 6 likewise.
      const int category = c->kind >> 8;
      // value2 does not count: it is a moment drawn with a fixed radius, or for category 2 an
      // offset.
      if (category == 0 || category == 2 || category == 6) largest = std::max(largest, std::fabs(c->value1));
    }
  }
  // A largest value of 200 gives 0.25 pixels per unit. The 1.0 avoids a division by zero when
  // there are no loads or all are zero.
  return largest > 0.0 ? 50.0 / largest : 1.0;
}

void Layout_Load_Glyphs() {
  if (Abschnitt_Total_Length() <= 0.0) return;
  const double D = Get_Display_Scale(0);
  // Must come before the lists are read below, since it builds the copies in them.
  const double K = Load_Drawing_Factor();
  const int bands = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
  for (int band = 0; band < bands; ++band) {
    g_ld.band = band;
    Band_Context context;
    const double line_factor = Get_Display_Scale(2) * K;
    PtrArr* lines = Load_Variant_Lists(band, 0);
    for (int i = 0; i < PtrArr_Count(lines); ++i) {
      auto* c = static_cast<Linienlast*>(PtrArr_Get(lines, i));
      context.Take(band, c->slot);
      Layout_Linienlast(c, D, line_factor, context);
    }
    const double single_factor = Get_Display_Scale(1) * K;
    PtrArr* singles = Load_Variant_Lists(band, 1);
    for (int i = 0; i < PtrArr_Count(singles); ++i) {
      auto* c = static_cast<Einzellast*>(PtrArr_Get(singles, i));
      context.Take(band, c->slot);
      Layout_Einzellast(c, D, single_factor, context);
    }
  }
}
