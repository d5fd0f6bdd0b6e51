/*
 * Puts the lateral bedding of the pile onto its beam member as spring intervals and reports the
 * subgrade modulus at a position on the axis. Build_Pfahl_Bettung picks one of three sources (soil
 * layers, a power law, a depth table); each walks down the axis and hands its runs to
 * Define_Bettung_Intervall, which adds the items to the member. Save_Bettung then takes a working
 * copy into g_bedding, which Get_Bettungsmodul_At reads through a cache, while
 * Get_Bettungsansatz_At reads the member's own items. Set_Pfahl_Laenge has to run before the
 * build, since the length of the section scales all positions. Supports, the self-weight direction
 * and the detail point are set here as well.
 */
#include "pfahl1/pfh_bettung.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexalib/bondutil.h"
#include "bexalib/framelink.h"
#include "bexalib/load.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "geotech/boden.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"

namespace {

struct Moduli {
  double x, y;
};

// The moduli summed over the working copy, by the bits of the position, one
// map per side; they hold while the copy, the pile's widths and its
// section's length stay as they were when they were summed.
struct ModuliCache {
  std::unordered_map<uint64_t, Moduli> side[2];
  // Bit patterns of the widths and the length the sums were made with; Get_Bettungsmodul_At
  // compares them and empties both maps when one differs.
  uint64_t b_x = 0, b_y = 0, L = 0;
};

struct BeddingState {
  std::vector<Bettung_Item> copy;
  Pfh_Detailpunkt_Hooks detail_hooks{};
  ModuliCache moduli;
};
BeddingState g_bedding;
// A reset drops the copy, the cache and the detail hooks together, so the hooks have to be set
// again afterwards.
const int kPfhBettungRegistered = Register_State_Reset([] { g_bedding = BeddingState{}; });

BeamMember* Pile_Member() {
  Abschnitt* section = Get_Pfahl_Abschnitt();
  return section ? section->member : nullptr;
}

double Section_Length() {
  Abschnitt* section = Get_Pfahl_Abschnitt();
  return section ? section->length : 0.0;
}

// Crossing of the pile axis with the horizontal plane at level z.
Point3D Axis_At_Level(const PfahlDaten* pile, double z) {
  const Point3D line[2] = {{pile->head[0], pile->head[1], pile->head[2]},
                           {pile->foot[0], pile->foot[1], pile->foot[2]}};
  const Point3D plane[3] = {{0.0, 0.0, z}, {1.0, 0.0, z}, {0.0, 1.0, z}};
  Point3D p{};
  Line_Plane_Intersection_Rec(&p, line, plane);
  return p;
}

// Signed distance along the axis from the head: positive below the head, negative above it, as
// levels grow downwards. For a vertical pile with its head at 0, level 2 gives 2 and level -1
// gives -1.
double Axis_Distance(const PfahlDaten* pile, double z) {
  const Point3D p = Axis_At_Level(pile, z);
  const double point[3] = {p.x, p.y, p.z};
  const double d = Distance_3D(pile->head, point);
  return p.z > pile->head[2] ? d : -d;
}

double Distance(const Point3D& a, const Point3D& b) {
  const double pa[3] = {a.x, a.y, a.z};
  const double pb[3] = {b.x, b.y, b.z};
  return Distance_3D(pa, pb);
}

// Value at the end of a linear run, 1e100 for a run of no length whose ends differ.
double Linear_End(double top, double bottom, double length, double at) {
  if (length == 0.0) return top == bottom ? top : 1e100;
  // From 10 to 20 over a length of 4, at = 1 gives 12.5.
  return top + at * (bottom - top) / length;
}

void Define_Both(double t_s, double t_e, double kx_a, double kx_b, double ky_a, double ky_b,
                 double step) {
  // Direction 2 is the bedding in x, 3 the bedding in y; Add_Modulus tells the items apart by the
  // same numbers.
  Define_Bettung_Intervall(2, t_s, t_e, kx_a, kx_b, step);
  Define_Bettung_Intervall(3, t_s, t_e, ky_a, ky_b, step);
}

// The widths are crossed on use: springs in x are scaled by b_y, springs in y by b_x. f_x and f_y
// are the shares left after the shadow reduction, 1.0 without one.
struct Widths {
  double b_x, b_y, f_x, f_y;
};

// Walks the layers from the ground surface, with t_0 as the axis position of the current layer's
// top, and returns the length of axis that lies in soil. Layer thicknesses are vertical, so each
// is first turned into its length along the axis. Layers that end above the head are passed over.
double Bedding_From_Layers(const PfahlDaten* pile, const BodenProfil* soil, const Widths& w,
                           double t_0, double L, double step, int edition, int constant) {
  double E = 0.0;
  double level = soil->z0;
  Point3D p0 = Axis_At_Level(pile, level);
  for (int i = 0; i < soil->Anzahl; ++i) {
    const BodenSchicht& layer = soil->Schichten[i];
    level += layer.Schichtdicke;
    const Point3D p1 = Axis_At_Level(pile, level);
    const double delta = Distance(p0, p1);
    p0 = p1;
    const double t_b = t_0 + delta;
    double e_top = layer.Es_Oben, e_bot = layer.Es_Unten;
    if (Round_Value(t_b, 2) <= 0.0) {
      t_0 = t_b;
      continue;
    }
    double t_s = t_0;
    // The layer begins above the head, so its top value is moved to the head: with t_0 = -1, delta
    // = 4 and a stiffness from 10 to 20, e_top becomes 10 + 2.5 = 12.5.
    if (Round_Value(t_0, 2) <= 0.0) {
      t_s = 0.0;
      if (delta == 0.0)
        e_top = e_top == e_bot ? e_top : 1e100;
      else
        e_top -= (e_bot - e_top) / delta * t_0;
    }
    bool last = i == soil->Anzahl - 1;
    double t_e = t_b;
    if (Round_Value(t_b - L, 2) < 0.0) {
      // Soil data that end above the foot are continued by stretching the last layer to the foot,
      // where its bottom value then applies.
      if (last) t_e = L;
    } else {
      t_e = L;
      // The foot lies in this layer, so the bottom value is replaced by the one at the foot;
      // otherwise the full rise would be squeezed into the shorter run.
      e_bot = Linear_End(e_top, e_bot, t_b - t_s, L - t_s);
      last = true;
    }
    E += t_e - t_s;
    double d_x = w.b_x, d_y = w.b_y;
    // DIN 1054:1976 takes k_s = E_s / D with D at most 1 m.
    if (edition == 0) {
      d_x = std::min(d_x, 1.0);
      d_y = std::min(d_y, 1.0);
    }
    // With constant set, the value at the top of the run holds over its whole length.
    const double e_end = constant ? e_top : e_bot;
    if (d_x > 0.0 && d_y > 0.0)
      Define_Both(t_s, t_e, e_top / d_y * w.f_x * w.b_y, e_end / d_y * w.f_x * w.b_y,
                  e_top / d_x * w.f_y * w.b_x, e_end / d_x * w.f_y * w.b_x, step);
    if (last) break;
    t_0 = t_e;
  }
  return E;
}

// The modulus follows bedding_foot * (depth / T) ^ exponent, with T as the vertical depth of the
// foot below the ground. Each piece is linear between its ends, so the curve is approximated by at
// least ten straight parts.
double Bedding_Parabolic(const PfahlDaten* pile, const BodenProfil* soil, const Widths& w,
                         double t_0, double L, double step) {
  double E = 0.0;
  t_0 = std::max(t_0, 0.0);
  const double L_e = Distance_3D(pile->head, pile->foot) - t_0;
  // More pieces are taken until none is longer than 1 m: an embedded length of 12.5 m gives 13.
  int n = 10;
  while (L_e / n > 1.0) ++n;
  const double T = pile->foot[2] - soil->z0;
  // Depth at which the bedding starts when the ground lies above the head: a vertical pile of 10 m
  // with 2 m of soil over its head has T = 12 and L_e = 10, so d starts at 2.
  double d = T > L_e ? T - L_e : 0.0;
  double level = soil->z0;
  Point3D p0 = Axis_At_Level(pile, level);
  for (int i = 0; i < n; ++i) {
    level += L_e / n;
    Point3D p1 = Axis_At_Level(pile, level);
    double t_e = t_0 + Distance(p0, p1);
    // On an inclined pile the axis steps add up past the foot: cut there.
    const bool cut = Round_Value(t_e - L, 3) >= 0.0;
    // For a pile 10 m long but 8 m deep, with the ground at its head, a level step of 1 m covers
    // 1.25 m of axis, so the eighth piece reaches the foot and the loop ends. p1 becomes the foot
    // point so that d_e is taken from the true level.
    if (cut) {
      t_e = L;
      double q[3];
      Point_Along_Line_3D(q, pile->head, pile->foot, L);
      p1 = Point3D{q[0], q[1], q[2]};
    }
    if (t_e - t_0 > 0.0) {
      E += t_e - t_0;
      const double d_e = d + (p1.z - p0.z);
      double k_a = pile->bedding_foot, k_b = pile->bedding_foot;
      if (pile->bedding_exponent > 0.0 && T != 0.0) {
        // With exponent 0.5, a quarter of the depth T gives half the foot value. The depth is held
        // at zero or more because pow has no real result for a negative base and a fractional
        // exponent. An exponent of 0 keeps the foot value over the whole depth.
        k_a = pile->bedding_foot * std::pow(std::max(d, 0.0) / T, pile->bedding_exponent);
        k_b = pile->bedding_foot * std::pow(std::max(d_e, 0.0) / T, pile->bedding_exponent);
      }
      Define_Both(t_0, t_e, w.f_x * w.b_y * k_a, w.f_x * w.b_y * k_b, k_a * w.f_y * w.b_x,
                  k_b * w.f_y * w.b_x, step);
      d = d_e;
    }
    t_0 = t_e;
    p0 = p1;
    if (cut) break;
  }
  return E;
}

// The table gives moduli at vertical depths below the ground. It is first fitted to end exactly at
// the foot depth T, then walked interval by interval along the axis. A missing table returns 0,
// which leads to the warning in Build_Pfahl_Bettung.
double Bedding_From_Table(const PfahlDaten* pile, const BodenProfil* soil, const Widths& w,
                          double t_0, double L, double step) {
  const int n = pile->bedding_count;
  if (n <= 0 || !pile->bedding_depths || !pile->bedding_values) return 0.0;
  std::vector<int> index(n);
  // The steps below need ascending depths; sorting an index leaves the pile's own arrays in their
  // order.
  Sort_Index_By_Values(n, pile->bedding_depths, index.data(), 1);
  std::vector<double> depth, value;
  // A table that starts below the ground gets a zero point at the surface: a first entry of 10 at
  // 1 m makes the modulus grow from 0 to 10 over that metre.
  if (Round_Value(pile->bedding_depths[index[0]], 2) > 0.0) {
    depth.push_back(0.0);
    value.push_back(0.0);
  }
  for (int i : index) {
    depth.push_back(pile->bedding_depths[i]);
    value.push_back(pile->bedding_values[i]);
  }
  const double T = pile->foot[2] - soil->z0;
  const size_t m = depth.size();
  // A table that ends above the foot keeps its last value down to the foot.
  if (Round_Value(depth[m - 1] - T, 2) < 0.0) {
    depth.push_back(T);
    value.push_back(value[m - 1]);
  } else if (m >= 2) {
    // Finds the last depth above T and cuts the table there: depths 0, 4, 8 with values 0, 20, 40
    // and T = 6 give j = 1 and v = 30, so the table ends as 0, 4, 6.
    size_t j = 0;
    for (size_t k = m - 1; k-- > 0;)
      if (Round_Value(depth[k] - T, 2) < 0.0) {
        j = k;
        break;
      }
    double v;
    if (depth[j + 1] == depth[j])
      v = value[j + 1] == value[j] ? value[j] : (T < 0.0 ? -1e100 : 1e100);
    else
      v = value[j] + (value[j + 1] - value[j]) * (T - depth[j]) / (depth[j + 1] - depth[j]);
    depth.resize(j + 2);
    value.resize(j + 2);
    depth[j + 1] = T;
    value[j + 1] = v;
  }
  double E = 0.0;
  double level = soil->z0;
  Point3D p0 = Axis_At_Level(pile, level);
  for (size_t j = 1; j < depth.size(); ++j) {
    level += depth[j] - depth[j - 1];
    const Point3D p1 = Axis_At_Level(pile, level);
    double t_e = t_0 + Distance(p0, p1);
    p0 = p1;
    bool last = j + 1 == depth.size();
    // An interval that ends above the head adds nothing, but t_0 still moves on with it.
    if (Round_Value(t_e, 2) > 0.0) {
      const double t_s = Round_Value(t_0, 2) <= 0.0 ? 0.0 : t_0;
      if (Round_Value(t_e - L, 2) >= 0.0) {
        t_e = L;
        last = true;
      }
      E += t_e - t_s;
      Define_Both(t_s, t_e, w.f_x * w.b_y * value[j - 1], w.f_x * w.b_y * value[j],
                  value[j - 1] * w.f_y * w.b_x, value[j] * w.f_y * w.b_x, step);
    }
    if (last) break;
    t_0 = t_e;
  }
  return E;
}

void Copy_Item_Without_Extra(Bettung_Item* destination, const Bettung_Item* source) {
  Copy_Bettung_Item(destination, source);
  destination->extra = nullptr;
}

void Forget_Moduli() {
  g_bedding.moduli.side[0].clear();
  g_bedding.moduli.side[1].clear();
}

// What the moduli read of an item.
bool Same_Spring(const Bettung_Item& a, const Bettung_Item& b) {
  // Compares bits, not numbers: 0.0 and -0.0 count as different, which costs no more than a new
  // summation, and an unchanged NaN counts as equal.
  const auto same = [](double u, double v) { return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v); };
  return a.type == b.type && same(a.start.position, b.start.position) && same(a.start.value, b.start.value) &&
         same(a.end.position, b.end.position) && same(a.end.value, b.end.value);
}

// Adds the modulus of one item at t (nothing when t is outside it).
void Add_Modulus(const Bettung_Item& item, double t, int below, double b_x, double b_y, double L, Moduli* sum) {
  // The start is a fraction of L from the head, the end a fraction from the foot: with L = 10,
  // positions 0.2 and 0.5 span 2 to 5.
  const double a = L * item.start.position;
  const double e = L * (1.0 - item.end.position);
  // Every case below wants t within half a millimetre of [a, e]; the
  // rounded comparisons cost more than this test over hundreds of items.
  if (t < std::min(a, e) - 0.01 || t > std::max(a, e) + 0.01) return;
  double k;
  // Where two items meet at t, below decides which one counts: the item starting there if set, the
  // one ending there if not, so the joint is not counted twice. At the head nothing ends, so the
  // starting item is taken either way. The foot has to be asked with below = 0, as no item starts
  // there.
  if ((Round_Value(t - a, 3) == 0.0 && below) || (t == 0.0 && a == 0.0))
    k = item.start.value;
  else if (Round_Value(t - a, 3) > 0.0 && Round_Value(e - t, 3) > 0.0)
    k = e == a ? (item.start.value == item.end.value ? item.start.value : (t < 0.0 ? -1e100 : 1e100))
               : item.start.value + (item.end.value - item.start.value) * (t - a) / (e - a);
  else if (Round_Value(t - e, 3) == 0.0 && !below)
    k = item.end.value;
  else
    return;
  // Items hold the modulus times the width, so the width is divided out again. Items that overlap
  // add up.
  if (item.type == 2 && b_y > 0.0) sum->x += k / b_y;
  if (item.type == 3 && b_x > 0.0) sum->y += k / b_x;
}

Moduli Sum_Moduli(double t, int below, double b_x, double b_y, double L) {
  Moduli sum{0.0, 0.0};
  for (const Bettung_Item& item : g_bedding.copy) Add_Modulus(item, t, below, b_x, b_y, L, &sum);
  return sum;
}

void Replace_Condition(BondCond* target, const BondCond* source) {
  // The owner is read before the old condition is freed, because the copy needs it.
  void* owner = target->owner;
  Free_BondCond(target);
  Copy_BondCond(source, target, owner);
}

}  // namespace

void Set_Pfahl_Laenge(const PfahlDaten* pile) {
  Abschnitt* section = Get_Pfahl_Abschnitt();
  if (section && pile) section->length = Distance_3D(pile->head, pile->foot);
}

// The reverse of Get_Pfahlachse_Abstand: from a distance along the axis to the level.
double Get_Pfahlachse_Hoehe(double t) {
  const PfahlDaten* pile = Current_Pfahl();
  double p[3];
  Point_Along_Line_3D(p, pile->head, pile->foot, t);
  return p[2];
}

double Get_Pfahlachse_Abstand(double z) { return Axis_Distance(Current_Pfahl(), z); }

void Build_Pfahl_Bettung(const PfahlDaten* pile, const BodenProfil* soil) {
  (void)kPfhBettungRegistered;
  BeamMember* member = Pile_Member();
  if (!member || !pile || !soil) return;
  BeamBond* bond = New_BeamBond(member, 1);
  if (!bond) return;
  Attach_BeamBond(bond, member);

  const PfhParam* param = Current_PfhParam();
  // Negative when the ground lies above the head; the three sources cut that part off at the head.
  const double t_0 = Axis_Distance(pile, soil->z0);
  Widths w{};
  w.b_x = Get_Pfahl_Breite(pile, 'x');
  w.b_y = Get_Pfahl_Breite(pile, 'y');
  w.f_x = pile->shadow_x ? 1.0 - pile->shadow_reduction_x : 1.0;
  if (param->spatial)
    w.f_y = pile->shadow_y ? 1.0 - pile->shadow_reduction_y : 1.0;
  else
    w.f_y = w.f_x;
  const double L = Section_Length();
  // Pieces of 0.2 m, or a tenth of the length for piles shorter than 2 m: 1.5 m gives 0.15 m.
  const double step = std::min(0.1 * L, 0.2);

  double E;
  if (pile->bedding_from_soil)
    E = Bedding_From_Layers(pile, soil, w, t_0, L, step, param->din1054_edition, param->layer_constant);
  else if (!pile->bedding_table)
    E = Bedding_Parabolic(pile, soil, w, t_0, L, step);
  else
    E = Bedding_From_Table(pile, soil, w, t_0, L, step);

  const double D = Get_Pfahl_Schaftdurchmesser(nullptr, 0, pile);
  // At least half the shaft diameter has to be embedded: with D = 1 m, 0.5 m still warns and 0.51
  // m does not. The bedding defined so far stays on the member.
  if (Round_Value(E - 0.5 * D, 3) <= 0.0)
    Show_Warning_Message(0, "Der Pfahl ist nicht ausreichend gebettet!\nKorrigieren Sie die Einbindetiefe des Pfahls");
}

void Define_Bettung_Intervall(int direction, double t_a, double t_b, double k_a, double k_b,
                              double step) {
  BeamMember* member = Pile_Member();
  const double L = Section_Length();
  if (!member || L <= 0.0 || step <= 0.0 || t_b <= t_a) return;
  // Rounds to the nearest number of pieces, at least one: a run from 2 to 3 with step 0.2 gives 5,
  // a run of 0.05 gives 1.
  const int m = static_cast<int>((t_b - t_a) / step + 0.5);
  const int n = m > 0 ? m : 1;
  const double w = (t_b - t_a) / (n * L);
  const double slope = (k_b - k_a) / (t_b - t_a);
  for (int i = 0; i < n; ++i) {
    const double x_1 = std::max(t_a / L + i * w, t_a / L);
    const double x_2 = std::min(t_a / L + (i + 1) * w, t_b / L);
    // Drops pieces of no more than a thousandth of the length, 1 cm on a pile of 10 m.
    if (x_2 - 0.001 <= x_1) continue;
    // Negative stiffness is cut to zero at each end, and a piece with zero at both ends adds no
    // item.
    const double k_1 = std::max(k_a + slope * (L * x_1 - t_a), 0.0);
    const double k_2 = std::max(k_a + slope * (L * x_2 - t_a), 0.0);
    if (k_1 == 0.0 && k_2 == 0.0) continue;
    Bond_Point_Group start{}, end{};
    start.value = k_1;
    start.position = x_1;
    end.value = k_2;
    // Counted from the foot: with L = 10, a piece from 2 to 2.2 is stored as 0.2 and 0.78.
    end.position = 1.0 - x_2;
    Add_BeamBond_Bettung(member, direction, &start, &end, nullptr);
  }
}

void Set_Pfahl_Lager(const PfahlDaten* pile) {
  Abschnitt* section = Get_Pfahl_Abschnitt();
  if (!section || !pile) return;
  BondCond condition{};
  // The foot condition is kept on the member of the following section. Slots 2 and 5 are set for
  // every pile, the two shear slots 0 and 1 only with foot_fixed; the moment slots 3 and 4 stay as
  // Init_BondCond left them.
  if (section->next && section->next->member) {
    Init_BondCond(&condition, nullptr, 1);
    condition.values[2] = condition.values[5] = -1.0;
    if (pile->foot_fixed) condition.values[0] = condition.values[1] = -1.0;
    Replace_Condition(&section->next->member->support, &condition);
  }
  if (section->member) {
    Init_BondCond(&condition, nullptr, 1);
    static constexpr int kSlot[4] = {1, 0, 4, 3};  // shear x, shear y, moment about x, about y
    // A head_support of -1 writes -1.0, 1 writes the spring stiffness; other values leave the slot
    // as initialised.
    for (int i = 0; i < 4; ++i) {
      if (pile->head_support[i] == -1)
        condition.values[kSlot[i]] = -1.0;
      else if (pile->head_support[i] == 1)
        condition.values[kSlot[i]] = pile->head_spring[i];
    }
    Replace_Condition(&section->member->support, &condition);
  }
}

void Set_Systemrichtung(const PfahlDaten* pile) {
  if (!pile) return;
  // The beam runs from head to foot (u towards the foot, v across in x,
  // w across in y); the load library takes the weight as u = -g3, v = g2,
  // w = g1. A view direction (-dx, -dy, dz) would turn the axial share of
  // an inclined pile towards the head (and jump against the vertical pile's
  // (0, 0, -1)), so the vector is the gravity itself in those axes.
  const double d[3] = {pile->foot[0] - pile->head[0], pile->foot[1] - pile->head[1],
                       pile->foot[2] - pile->head[2]};
  const double L = Distance_3D(pile->head, pile->foot);
  double g[3] = {0.0, 0.0, -1.0};
  // A pile that is vertical within the tolerance keeps (0, 0, -1). For head (0, 0, 0) and foot (6,
  // 0, 8) the result is (0, -0.6, -0.8), so u is 0.8 and the axial share points to the foot.
  if (std::fabs(Inclination_Angle_3D(pile->head, pile->foot)) > 0.00001) {
    g[0] = -d[1] / L;
    g[1] = -d[0] / L;
    g[2] = -d[2] / L;
  }
  Set_Self_Weight_Setting(3, g);
}

int Get_Pfahl_Systemrichtung(double vector[3]) {
  double v[3];
  const int mode = Get_Self_Weight_Setting(v);
  if (vector)
    for (int i = 0; i < 3; ++i) vector[i] = v[i];
  return mode;
}

// The section positions are updated before the loads are clamped to the sections, and line loads
// are normalised after clamping.
void Update_Pfahl_System(int flag) {
  Update_Abschnitt_Positions();
  Einzellasten_Clamp_Sections();
  Linienlasten_Clamp_Sections();
  Normalize_Linienlasten();
  if (flag) Mark_Model_Changed();
}

void Save_Bettung() {
  const BeamMember* member = Pile_Member();
  const int n = Get_BeamBond_Bettung_Count(member);
  g_bedding.copy.assign(n, Bettung_Item{});
  for (int i = 0; i < n; ++i) Copy_Item_Without_Extra(&g_bedding.copy[i], Get_BeamBond_Bettung(member, i));
  Forget_Moduli();
  ClcBexa_UpdateSprings();
}

void Restore_Bettung() {
  const BeamMember* member = Pile_Member();
  // The copy keeps its size, so items beyond the member's count stay as they are; Save_Bettung is
  // the one that resizes it.
  const int n = std::min<int>(g_bedding.copy.size(), Get_BeamBond_Bettung_Count(member));
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    const Bettung_Item* source = Get_BeamBond_Bettung(member, i);
    Bettung_Item& item = g_bedding.copy[i];
    // Has to compare before the item is overwritten. If no spring differs, the cached sums remain
    // valid and are kept, which spares a new summation after a restore without changes.
    if (!changed && !(source && Same_Spring(item, *source))) changed = true;
    Copy_Item_Without_Extra(&item, source);
  }
  if (changed) Forget_Moduli();
  ClcBexa_UpdateSprings();
}

int Get_Bettung_Kopie_Count() { return static_cast<int>(g_bedding.copy.size()); }

// The cache is emptied when the pointer is handed out, not when it is written through. Finish
// writing before the next Get_Bettungsmodul_At, and fetch the pointer again after Save_Bettung,
// which refills the vector.
Bettung_Item* Get_Bettung_Kopie(int i) {
  if (i < 0 || i >= Get_Bettung_Kopie_Count()) return nullptr;
  // The item may be written through the pointer.
  Forget_Moduli();
  return &g_bedding.copy[i];
}

void Get_Bettungsmodul_At(double t, int below, double* ks_x, double* ks_y) {
  const PfahlDaten* pile = Current_Pfahl();
  const double b_x = Get_Pfahl_Breite(pile, 'x'), b_y = Get_Pfahl_Breite(pile, 'y');
  const double L = Section_Length();
  // The run asks the same levels for every collective; the copy rarely
  // changes between them.
  ModuliCache& cache = g_bedding.moduli;
  const uint64_t bits_x = std::bit_cast<uint64_t>(b_x), bits_y = std::bit_cast<uint64_t>(b_y),
                 bits_L = std::bit_cast<uint64_t>(L);
  if (cache.b_x != bits_x || cache.b_y != bits_y || cache.L != bits_L) {
    Forget_Moduli();
    cache.b_x = bits_x;
    cache.b_y = bits_y;
    cache.L = bits_L;
  }
  auto& known = cache.side[below ? 1 : 0];
  // The exact bits of t are the key, so positions that differ in the last digit get entries of
  // their own.
  const uint64_t key = std::bit_cast<uint64_t>(t);
  auto found = known.find(key);
  if (found == known.end()) {
    // Bounded for a caller that walks ever new positions.
    if (known.size() >= 65536) known.clear();
    // Emplaced after a possible clear, so found points into the map as it now is.
    found = known.emplace(key, Sum_Moduli(t, below, b_x, b_y, L)).first;
  }
  if (ks_x) *ks_x = found->second.x;
  if (ks_y) *ks_y = found->second.y;
}

int Get_Bettungsansatz_Count() { return Get_BeamBond_Bettung_Count(Pile_Member()); }

const Bettung_Item* Get_Bettungsansatz(int i) {
  const BeamMember* member = Pile_Member();
  return i >= 0 && i < Get_BeamBond_Bettung_Count(member) ? Get_BeamBond_Bettung(member, i) : nullptr;
}

// Same sum as Get_Bettungsmodul_At, but over the member's items and without a cache, so changes in
// the working copy do not show here.
void Get_Bettungsansatz_At(double t, int below, double* ks_x, double* ks_y) {
  const PfahlDaten* pile = Current_Pfahl();
  const double b_x = Get_Pfahl_Breite(pile, 'x'), b_y = Get_Pfahl_Breite(pile, 'y');
  const double L = Section_Length();
  Moduli sum{0.0, 0.0};
  for (int i = 0; i < Get_Bettungsansatz_Count(); ++i) Add_Modulus(*Get_Bettungsansatz(i), t, below, b_x, b_y, L, &sum);
  if (ks_x) *ks_x = sum.x;
  if (ks_y) *ks_y = sum.y;
}

// The hooks are copied; a null pointer removes them.
void Set_Pfh_Detailpunkt_Hooks(const Pfh_Detailpunkt_Hooks* hooks) {
  g_bedding.detail_hooks = hooks ? *hooks : Pfh_Detailpunkt_Hooks{};
}

// Replaces the detail points by a single one, stored as distance along the axis and level. A level
// above the head gives a negative distance.
void Set_Detailpunkt(double z) {
  PfhParam* param = Current_PfhParam();
  param->detail_points =
      static_cast<double(*)[2]>(Tool_Realloc(param->detail_points, static_cast<long>(sizeof(double[2])), 0));
  param->detail_count = 1;
  param->detail_points[0][0] = Get_Pfahlachse_Abstand(z);
  param->detail_points[0][1] = z;
  const Pfh_Detailpunkt_Hooks& h = g_bedding.detail_hooks;
  // The points registered before are released first, so that only the new one remains; either hook
  // may be unset.
  if (h.free_all) h.free_all();
  if (h.add)
    for (int i = 0; i < param->detail_count; ++i) h.add(1, 0, param->detail_points[i][0]);
}
