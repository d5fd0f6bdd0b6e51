/*
 * Finds the buckling lengths and Euler loads of a column in two directions, derives its
 * imperfections, hands them over as loads and writes the output chapter. The end flexibilities
 * come from an analysis: four unit moments temporarily replace the current actions, and the
 * rotations they cause enter the length formula. Results sit in one shared state, so
 * Calc_Column_Imperfektionen has to run before the value getters, the load callback and the
 * chapter. The load also needs the direction components, set by Split_Column_Imperfektion or
 * Set_Column_Imperfektion_Components. Material, standard, analysis run and rotations come through
 * hooks.
 */
#include "bexalib/colimp.h"

#include <cmath>

#include "bexacalc/beamhand.h"
#include "bexacalc/beammember.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "itools/screen.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Rotations are divided by this moment again, so for a linear analysis its size cancels out.
constexpr double kUnitMoment = 100.0;
// A support value at or below this counts as rigid; free (0) and springs (positive) do not.
constexpr double kRigidLimit = -0.01;
// The class of the verification kinds of fire design (72 and 82 unless a
// kind was registered otherwise): their collectives take the stored factor.
constexpr int kFireKindClass = 3;

struct Column_State {
  Column_Direction dir[2]{};
  double length = 0.0;
  int sections = 0;
  // Factors of direction 0 and 1 for the imperfection load. While both are 0 the callback adds no
  // load.
  double component[2] = {0.0, 0.0};
  double default_angle = 0.0;
  double factor = 1.0;
  Column_Calc_Hooks hooks{};
  void Reset() { *this = Column_State{}; }
};
Column_State g_col;
const int kColimpRegistered = Register_State_Reset([] { g_col.Reset(); });

const BondCond* Support_Of(const Abschnitt* r) { return r && r->member ? &r->member->support : nullptr; }

// Value i of the record's support condition (X, Y, Z, about X, Y, Z, warping).
double Support_Value(const Abschnitt* r, int i) {
  const BondCond* b = Support_Of(r);
  return b ? b->values[i] : 0.0;
}

// A rigid value or a spring in any of the six displacements and rotations ends the column; warping
// alone does not.
bool Holds_Column_End(const Abschnitt* r) {
  if (Support_Value(r, 4) != 0.0 || Support_Value(r, 5) != 0.0) return true;
  for (int i = 0; i < 4; ++i)
    if (Support_Value(r, i) != 0.0) return true;
  return false;
}

int Hook_Int(int (*fn)(), int fallback) { return fn ? fn() : fallback; }

// The section's second moments about both directions (m^4).
void Section_Inertia(const Abschnitt* head, double* ia, double* ib) {
  *ia = *ib = 0.0;
  // The timber hook has priority for material 2, but when it is missing or returns 0 the section
  // properties are used. If those fail too, both values stay 0.
  if (Hook_Int(g_col.hooks.material_kind, 0) == 2 && g_col.hooks.timber_inertia &&
      g_col.hooks.timber_inertia(ia, ib))
    return;
  // The factor 1e-8 converts cm^4 to m^4, so 30000 becomes 0.0003. Direction a takes izz and b
  // takes iyy.
  MemberProps p{};
  if (head && head->member && Get_BeamMember_Properties_At(head->member, 0.0, nullptr, &p)) {
    *ia = std::fabs(p.izz) * 1e-8;
    *ib = std::fabs(p.iyy) * 1e-8;
  }
}

// The temporary actions of the unit-moment analyses: one action with a
// single moment of 100 at the head or foot per case.
Einwirkungen* Unit_Moment_Actions(int head_index) {
  // The caller owns the collection returned; a failure on the way frees what was built so far.
  Einwirkungen* c = New_Einwirkungen();
  if (!c) return nullptr;
  Einwirkung* action = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, 0, 1, 1, "Einheitsmomente", 0, nullptr);
  if (!action) return Free_Einwirkungen(c);
  for (int k = 0; k < 4; ++k) {
    const char* name = nullptr;
    int direction = 0, head = 0;
    Column_Unit_Moment_Case(k, &name, &direction, &head);
    Lastfall* lc = Add_New_Lastfall(action, kLastfallAdditiv, k + 1, k + 1, name, 0, nullptr, nullptr);
    if (!lc) return Free_Einwirkungen(c);
    Einzellast_Desc d{};
    d.code = kCalcLoadForce;
    // The foot is record 0. The head is the record that closes the last section, so its index
    // equals the section count: 3 for three sections.
    d.section = head ? head_index : 0;
    d.values[direction == 0 ? 4 : 3] = kUnitMoment;  // My about Y, Mx about X
    if (!Add_Einzellast_From_Desc(&d, lc)) return Free_Einwirkungen(c);
  }
  return c;
}

}  // namespace

Column_Direction* Get_Column_Direction(int direction) {
  (void)kColimpRegistered;
  return direction == 0 || direction == 1 ? &g_col.dir[direction] : nullptr;
}

void Set_Column_Calc_Hooks(const Column_Calc_Hooks* hooks) {
  (void)kColimpRegistered;
  // The struct is copied, so the caller's may go away, but the functions it points to must stay
  // valid. Null removes the hooks.
  g_col.hooks = hooks ? *hooks : Column_Calc_Hooks{};
}

// Adds up sections from the first record to the next one that holds the column. With lengths 3, 2,
// 4 and a support at record 2 the result is 5 in 2 sections. The last record has no successor and
// just marks the end point, so its length is not counted; a single record gives 0. Length and
// count are also stored for the later steps.
double Column_Length(int* sections) {
  Abschnitt* r = First_Abschnitt();
  double length = 0.0;
  int n = 0;
  if (r && r->next) {
    length = r->length;
    n = 1;
    for (Abschnitt* p = r->next; p && p->next && !Holds_Column_End(p); p = p->next) {
      length += p->length;
      ++n;
    }
  }
  g_col.length = length;
  g_col.sections = n;
  if (sections) *sections = n;
  return length;
}

// k1 and k2 are end flexibilities, 0 meaning fully fixed. Braced, the result runs from 0.5 (both
// fixed) towards 1.0 (both hinged). Unbraced, k1 = k2 = 1 gives the larger of sqrt(6) = 2.45 and
// 2.25, while one fixed and one very soft end approach 2. The check of the sum avoids 0/0.
double Column_Beta(int braced, double k1, double k2) {
  if (braced) return 0.5 * std::sqrt((1.0 + k1 / (0.45 + k1)) * (1.0 + k2 / (0.45 + k2)));
  const double a = k1 + k2 > 0.0 ? std::sqrt(1.0 + 10.0 * k1 * k2 / (k1 + k2)) : 1.0;
  const double b = (1.0 + k1 / (1.0 + k1)) * (1.0 + k2 / (1.0 + k2));
  return std::fmax(a, b);
}

// Cases 0 and 1 act at the head, 2 and 3 at the foot; even ones belong to direction 0. Case 2 is
// therefore direction 0 at the foot. Another number returns 0 and leaves the outputs untouched.
int Column_Unit_Moment_Case(int unit_case, const char** name, int* direction, int* head) {
  static const char* const kNames[4] = {"My Kopf", "Mx Kopf", "My Fuss", "Mx Fuss"};
  if (unit_case < 0 || unit_case > 3) return 0;
  if (name) *name = kNames[unit_case];
  if (direction) *direction = unit_case % 2;
  if (head) *head = unit_case < 2 ? 1 : 0;
  return 1;
}

int Calc_Column_Buckling_Lengths(int flag) {
  // Must come first: it sets the section count used by the bracing loop and by the unit moments.
  const double l = Column_Length(nullptr);
  for (int i = 0; i < 2; ++i) {
    g_col.dir[i] = Column_Direction{};
    g_col.dir[i].id = i;
    g_col.dir[i].alpha_m = 1.0;
    // Braced requires a rigid displacement at each record from the foot to the column end,
    // intermediate ones included; a spring, however stiff, is not enough.
    int braced = 1;
    Abschnitt* r = First_Abschnitt();
    for (int k = 0; r && k <= g_col.sections; ++k, r = r->next)
      if (!(Support_Value(r, i) <= kRigidLimit)) braced = 0;
    g_col.dir[i].braced = braced;
  }
  Abschnitt* head = First_Abschnitt();
  MemberStiffness stiffness{};
  const double e = head && head->member && Get_BeamMember_Stiffness(head->member, &stiffness)
                       ? stiffness.e_modulus
                       : 0.0;
  double ia, ib;
  Section_Inertia(head, &ia, &ib);
  g_col.dir[0].inertia = ia;
  g_col.dir[1].inertia = ib;
  for (Column_Direction& d : g_col.dir) d.ei = e * d.inertia;

  // The unit-moment analyses run on temporary actions in place of the
  // current ones; a run that does not go leaves no results to read.
  Einwirkungen* unit = Unit_Moment_Actions(g_col.sections);
  if (!unit) return 1;
  Einwirkungen* saved = Set_Current_Einwirkungen(unit);
  // Without a run hook the analysis counts as refused.
  const int refused = g_col.hooks.run_for_actions ? g_col.hooks.run_for_actions() : 1;
  for (int k = 0; k < 4 && !refused; ++k) {
    int direction = 0, at_head = 0;
    Column_Unit_Moment_Case(k, nullptr, &direction, &at_head);
    double rotation = 0.0;
    const bool found = g_col.hooks.rotation && g_col.hooks.rotation(k, &rotation);
    Column_Direction& d = g_col.dir[direction];
    // k = (theta / M) (EI / l) with M = 100.
    const double kk = found && l > 0.0 ? std::fabs(rotation / kUnitMoment) * d.ei / l : 0.0;
    if (at_head) d.rotation_head = rotation, d.k_head = kk;
    else d.rotation_foot = rotation, d.k_foot = kk;
  }
  // Puts the caller's actions back and frees the temporary ones. It stands before the refusal
  // check so that both paths restore them.
  Free_Einwirkungen(Set_Current_Einwirkungen(saved));
  if (refused) {
    for (int i = 0; i < 2; ++i) {
      const int braced = g_col.dir[i].braced;
      g_col.dir[i] = Column_Direction{};
      g_col.dir[i].id = i;
      g_col.dir[i].braced = braced;
    }
    return 1;
  }
  for (Column_Direction& d : g_col.dir) {
    d.beta = Column_Beta(d.braced, d.k_head, d.k_foot);
    d.l0 = d.beta * l;
    // The three values build on one another. EI = 40000 and l0 = 4 give about 24674; a zero length
    // gives 0 instead of a division by zero.
    d.ncr = d.l0 > 0.0 ? kPi * kPi * d.ei / (d.l0 * d.l0) : 0.0;
  }
  const int variant = Hook_Int(g_col.hooks.program_variant, 6);
  if (variant >= 2 && variant <= 5 && flag == 0) {
    const Column_Direction& a = g_col.dir[0];
    // For these variants direction 1 gets a hundred times the Euler load of direction 0, so the
    // ratio is 100 and direction 0 is the weak one. Its own l0 and EI stay as calculated.
    g_col.dir[1].ncr = a.l0 > 0.0 ? 100.0 * kPi * kPi * a.ei / (a.l0 * a.l0) : 0.0;
  }
  return 0;
}

int Get_Column_Buckling_Lengths(double* l0_b, double* l0_a) {
  // The calculation overwrites the shared state, so both directions are put back afterwards and an
  // earlier result survives. Length and section count keep the newly found values.
  const Column_State saved = g_col;
  const int result = Calc_Column_Buckling_Lengths(1);
  if (l0_b) *l0_b = g_col.dir[1].l0;
  if (l0_a) *l0_a = g_col.dir[0].l0;
  g_col.dir[0] = saved.dir[0];
  g_col.dir[1] = saved.dir[1];
  return result;
}

double Get_Column_Buckling_Length(int direction) {
  const Column_Direction* d = Get_Column_Direction(direction);
  return d ? d->l0 : 0.0;
}

void Column_Direction_Imperfektion(Column_Direction* d, double length, int material_kind, int standard,
                                   double theta0_n) {
  if (!d) return;
  d->alpha_m = 1.0;
  if (material_kind == 1 || material_kind == 2) {
    // Rounding keeps a length of 5.004 at factor 1. For 7.2 the factor is sqrt(5/7.2) = 0.833 and
    // theta 0.00417.
    const double factor = Round_Value(length, 2) > 5.0 ? std::sqrt(5.0 / length) : 1.0;
    d->alpha_h = factor;
    d->theta = 0.005 * factor;
    d->e = d->theta * d->l0 / 2.0;
    // The bow is at least 1/400 of the length. For length 7.2 and l0 = 5 the inclination gives e =
    // 0.0104, so 0.018 applies and theta rises to 0.0072, which keeps e = theta * l0 / 2 true.
    if (0.0025 * length > d->e) {
      d->e = 0.0025 * length;
      d->theta = d->l0 > 0.0 ? 2.0 * d->e / d->l0 : 0.0;
    }
  } else if (standard == 1) {
    // The cap of 0.005 applies up to a length of 4; a length of 9 gives 0.0033.
    const double alpha = length > 0.0 ? std::fmin(0.01 / std::sqrt(length), 0.005) : 0.005;
    d->alpha_h = alpha;
    d->theta = alpha;
    d->e = d->theta * d->l0 / 2.0;
  } else {
    double alpha = length > 0.0 ? 2.0 / std::sqrt(length) : 1.0;
    // Lengths up to 4 give 1 and from 9 on 2/3. A length of 6.25 gives 0.8, and with theta0_n =
    // 200 theta is 0.004.
    alpha = std::fmin(std::fmax(alpha, 2.0 / 3.0), 1.0);
    d->alpha_h = alpha;
    d->theta = theta0_n > 0.0 ? alpha / theta0_n : 0.0;
    d->e = d->theta * d->l0 / 2.0;
  }
}

int Calc_Column_Imperfektionen(int flag, double factor) {
  // A refused analysis ends here, before the inclinations and the stored factor are set.
  if (Calc_Column_Buckling_Lengths(flag)) return 1;
  const int material = Hook_Int(g_col.hooks.material_kind, 0);
  const int standard = Hook_Int(g_col.hooks.design_standard, 4);
  const double n = material == 1 || material == 2 || standard == 1 ? 0.0 : Get_NAD_EC2()->theta0_inv;
  for (Column_Direction& d : g_col.dir) Column_Direction_Imperfektion(&d, g_col.length, material, standard, n);
  g_col.factor = factor;
  return 0;
}

void Get_Column_Imperfektion_Values(int direction, double* v) {
  const Column_Direction* d = Get_Column_Direction(direction);
  if (!d || !v) return;
  const double l = g_col.length;
  if (d->braced) {
    // A parabolic bow with rise e has the slope 4e/l at its ends, with opposite signs: e = 0.02
    // and l = 4 give -0.02 and 0.02. v needs room for three values.
    v[0] = l > 0.0 ? -4.0 * d->e / l : 0.0;
    v[1] = -v[0];
    v[2] = 0.0;
  } else {
    v[0] = v[1] = d->theta;
    v[2] = d->e;
  }
}

void Get_Column_Imperfektion_Rotations(int direction, double* v) {
  // The value function writes three numbers but v takes two, hence the local array. An unknown
  // direction yields zeros.
  double all[3] = {0, 0, 0};
  Get_Column_Imperfektion_Values(direction, all);
  if (v) v[0] = all[0], v[1] = all[1];
}

double Get_Column_Imperfektion_Offset(int direction) {
  const Column_Direction* d = Get_Column_Direction(direction);
  return d && !d->braced ? d->e : 0.0;
}

double Column_Euler_Ratio() {
  const double a = g_col.dir[0].ncr, b = g_col.dir[1].ncr;
  const double lo = std::fmin(a, b), hi = std::fmax(a, b);
  // The ratio is at least 1, for example 2.5 for 2000 and 5000. A smaller load that rounds to 0
  // gives 9999, which the callers treat as a clear weak axis.
  return Round_Value(lo, 3) == 0.0 ? 9999.0 : hi / lo;
}

double Column_Weak_Axis_Angle(double a, double b) {
  const double na = Round_Value(g_col.dir[0].ncr, 3), nb = Round_Value(g_col.dir[1].ncr, 3);
  // Angle 0 or pi loads direction 1 through the cosine, a quarter turn or three quarters loads
  // direction 0 through the sine. The sign of the deformation picks the side; equal loads take the
  // second branch.
  if (na > nb) return Round_Value(a, 6) < 0.0 ? kPi : 0.0;
  return Round_Value(b, 6) < 0.0 ? 1.5 * kPi : 0.5 * kPi;
}

double Column_Imperfektion_Direction(double a, double b, double* out) {
  if (out) *out = -999.99;
  // Rounding turns numerical noise into a true 0, so a tiny component cannot decide the direction.
  a = Round_Value(a, 6);
  b = Round_Value(b, 6);
  const double na = Round_Value(g_col.dir[0].ncr, 3), nb = Round_Value(g_col.dir[1].ncr, 3);
  double load = 0.0;
  if (a != 0.0 && b != 0.0) load = std::atan2(b, a);
  else if (b == 0.0) load = a < 0.0 ? kPi : 0.0;
  else load = b < 0.0 ? 1.5 * kPi : 0.5 * kPi;
  const double weak = Column_Weak_Axis_Angle(a, b);
  const double r = Column_Euler_Ratio();
  double angle;
  // Between equal loads and a ratio of 3 the angle moves linearly from the load direction to the
  // weak axis. With r = 2, load 0.3 and weak 1.571 it is 0.3 + 0.5 * 1.271 = 0.935. At r = 1 and r
  // = 3 the formula meets the neighbouring cases without a jump.
  if (a == 0.0 && b == 0.0) angle = na == nb ? g_col.default_angle : weak;
  else if (na == nb) angle = load;
  else if (r >= 3.0) angle = weak;
  else angle = load + (r - 1.0) / 2.0 * (weak - load);
  while (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

void Split_Column_Imperfektion(double angle, double* sine, double* cosine) {
  g_col.component[0] = std::sin(angle);
  g_col.component[1] = std::cos(angle);
  if (sine) *sine = g_col.component[0];
  if (cosine) *cosine = g_col.component[1];
}

void Set_Column_Imperfektion_Components(double a, double b) {
  g_col.component[0] = a;
  g_col.component[1] = b;
}

// Used when there is neither a deformation nor a weaker axis to follow.
void Set_Column_Default_Direction(double angle) { g_col.default_angle = angle; }

void Define_Column_Imperfektion_Load(const Column_Direction* d, Lastfall* load_case, double s) {
  if (!d) return;
  const double l = g_col.length;
  double r1, r2, w;
  if (d->braced) {
    r1 = l > 0.0 ? 4.0 * d->e * s / l : 0.0;
    r2 = -r1;
    w = 0.0;
  } else {
    r1 = r2 = d->theta * s;
    w = d->e * s;
  }
  double start[kCalcComponents] = {}, end[kCalcComponents] = {};
  // The values go over in thousandths: a braced column with e = 0.02, l = 4 and s = 1 gets -20 at
  // the start and 20 at the end in component 4. Direction 0 needs the reversed sign, direction 1
  // does not. The offset appears at the end alone, as the foot stays in place.
  if (d->id == 0) {
    start[4] = -1000.0 * r1;
    end[4] = -1000.0 * r2;
    end[2] = 1000.0 * w;
  } else {
    start[5] = 1000.0 * r1;
    end[5] = 1000.0 * r2;
    end[1] = 1000.0 * w;
  }
  Grb_Define_Streckenlast(load_case, 0.0, l, start, nullptr, end, nullptr);
}

double Column_Imperfektion_Scale(int kind, double factor) {
  return Kind_Class(kind) == kFireKindClass ? factor : 1.0;
}

int Column_Imperfektion_Load_Callback(Lastkollektiv* collective, Lastfall* load_case) {
  const Nachweis* v = collective ? collective->verification : nullptr;
  const double s = Column_Imperfektion_Scale(v ? v->type_id : 0, g_col.factor);
  // The limit drops a component that is zero but for rounding, such as the cosine of a quarter
  // turn.
  for (int i = 0; i < 2; ++i)
    if (std::fabs(s * g_col.component[i]) >= 0.00001)
      Define_Column_Imperfektion_Load(&g_col.dir[i], load_case, s * g_col.component[i]);
  return 1;
}

int Lastkollektiv_Has_Mode2_Lastfall(const Lastkollektiv* collective) {
  for (int i = 0; const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i); ++i) {
    // The kind is tested before the cast, because the target is a Lastfall for kind 2 entries; the
    // null check protects the access.
    if (e->kind == 2 && e->target && static_cast<const Lastfall*>(e->target)->param_kind == kLastfallParamsMode)
      return 1;
  }
  return 0;
}

// --- Output list --------------------------------------------------------------

namespace {

constexpr const char* kTheta = "░";  // the inclination sign of the output font
constexpr const char* kArrow = "ê";  // the output font's arrow

// Compares with the same rounding as Column_Weak_Axis_Angle, so the printed axis matches the angle
// used.
bool Ncr_A_Larger() { return Round_Value(g_col.dir[0].ncr, 3) > Round_Value(g_col.dir[1].ncr, 3); }

}  // namespace

double Write_Imperfektion_Direction_Text(FILE* file) {
  const double r = Column_Euler_Ratio();
  const bool a_larger = Ncr_A_Larger();
  const int variant = Hook_Int(g_col.hooks.program_variant, 6);
  const char weak = a_larger ? 'Y' : variant >= 2 && variant <= 5 ? 'Z' : 'X';
  const char* ratio = a_larger ? "N╬\\Ki,z╬r/N╬\\Ki,y╬r" : "N╬\\Ki,y╬r/N╬\\Ki,z╬r";
  // The case is chosen by the ratio as printed: 1.004 shows as 1.00 and counts as equal. The
  // unrounded ratio is returned.
  const double shown = Round_Value(r, 2);
  if (shown <= 1.0) {
    Oli_Print_Text(file, "%s = %.2f %s immer in Richtung der Verformung aus planmäßiger Last.", ratio, r, kArrow);
  } else if (shown >= 3.0) {
    Oli_Print_Text(file, "%s = %.2f %c 3 %s immer in Richtung der geringsten Knicksicherheit (%c-Achse)", ratio, r,
                   Oli_Compare_Sign(r, 3.0, 2), kArrow, weak);
  } else {
    Oli_Print_Text(file, "mit ║╬\\Last╬r : Richtung infolge Last,  ║╬\\Knick╬r : Richtung der schwachen Achse");
    Oli_Print_Text(file, "1 < %s = %.2f < 3 %s Interpolation zwischen Verformungsrichtung und schwacher Achse:", ratio, r,
                   kArrow);
    Oli_Print_Text(file,
                   "Die massgebende Richtung wird interpoliert zwischen der Richtung der Verformung infolge planmäßiger");
    Oli_Print_Text(file, "Last und der Richtung der geringsten Knicksicherheit (%c-Achse).", weak);
  }
  return r;
}

void Write_Imperfektion_Figures_Chapter(FILE* file, int level, int flag) {
  const bool timber = Hook_Int(g_col.hooks.material_kind, 0) == 2;
  const bool full = flag == 1;
  // The notation under the table lists this chapter's symbols only.
  Oli_Clear_Notation();
  if (full) Oli_Print_Heading(file, level, "Imperfektionsfiguren");
  if (timber) {
    // The returned number is printed in brackets in the sentence below, so the reference has to be
    // added first.
    const int ec5 = Oli_Add_Reference(
        "DIN EN 1995-1-1: Eurocode 5: Bemes. und Konstr. von Holzbauteilen - Teil 1-1: Allgem. Regeln und Regeln "
        "für den Hochbau, Dez. 2010");
    if (full)
      Oli_Print_Text(file, "Je Achsrichtung wird eine Imperfektionsfigur entsprechend [%d], Abschnitt 5.4.4 ermittelt.", ec5);
    else
      Oli_Print_Text(file, "Imperfektionsfigur entsprechend [%d], Abschnitt 5.4.4 ", ec5);
  } else {
    const int ec2 = Oli_Add_Reference(
        "DIN EN 1992-1-1: Eurocode 2: Bemessung und Konstruktion von Stahlbeton- und Spannbetontragwerken, Teil 1-1, "
        "Januar 2011");
    const int na = Oli_Add_Reference(
        "DIN EN 1992-1-1/NA: Nationaler Anhang - National festgelegte Parameter - Eurocode 2, Teil 1-1, April 2013");
    if (full)
      Oli_Print_Text(file,
                     "Je Achsrichtung wird eine Imperfektionsfigur entsprechend [%d] bzw [%d], Abschnitt 5.2. ermittelt.",
                     ec2, na);
    else
      Oli_Print_Text(file, "Imperfektionsfigur entsprechend [%d] bzw [%d], Abschnitt 5.2. ", ec2, na);
  }
  Oli_Print_Text(file, "Ersatzlänge ╗ = l╬\\0╬r/l");
  Oli_Add_Notation("l╬\\0╬r", "Knicklänge");
  if (timber)
    Oli_Print_Text(file, "Schiefstellung %s = 0.005 bzw. %s = 0.005╬/.╬r(5/h)╬/0.5╬r bei h > 5 m", kTheta, kTheta);
  else
    Oli_Add_Notation(kTheta, "Schiefstellung");
  Oli_Print_Text(file, "max. Vorverformung e = %s ╬/.╬r 0.5╬/.╬rl╬\\0╬r", kTheta);
  if (full) {
    Oli_Print_Text(file, "Knicklast N╬\\Ki╬r = (Ò/l╬\\0╬r)²╬/.╬rEI");
    Oli_Add_Notation("EI", "Biegesteifigkeit");
  }

  // Points into the shared state, so the rows show the last calculation: row 0 is direction 0,
  // labelled Z. The column factors convert for display, 100 from m to cm and 0.001 from kN to MN.
  const Column_Direction* d = g_col.dir;
  Oli_Table_Builder table(2);
  table.Text("Richtung", 8, 9, [](int i) { return std::string(i == 0 ? "Z" : "Y"); });
  table.Text("Form", 15, 16, [d](int i) { return std::string(d[i].braced ? "Krümmung" : "Schiefstellung"); });
  table.Number("╗", "-", 6, 2, 1.0, [d](int i) { return d[i].beta; });
  table.Number("l╬\\0╬r", "m", 7, 2, 1.0, [d](int i) { return d[i].l0; });
  table.Number(kTheta, "-", 8, 5, 1.0, [d](int i) { return d[i].theta; });
  table.Number("e", "cm", 7, 2, 100.0, [d](int i) { return d[i].e; });
  if (full) {
    table.Number("N╬\\Ki╬r", "MN", 9, 2, 0.001, [d](int i) { return d[i].ncr; });
    table.Number("EI", "MNm²", 9, 2, 0.001, [d](int i) { return d[i].ei; });
  }
  table.Print(file, 0);
  // Prints the symbols collected above, so it has to follow the last Oli_Add_Notation call.
  Oli_Print_Notation(file);
  if (full) {
    Oli_Print_Heading(file, level + 1, "Richtung der Imperfektion");
    Write_Imperfektion_Direction_Text(file);
  }
}
