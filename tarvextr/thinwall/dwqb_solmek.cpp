/*
 * Turns the analysed walls into a polygonal cross-section in metres and keeps one finished section
 * in a static cache. Build_DWQB_Solmek_Section runs Iterate_Groups with a shared context:
 * Convert_DWQB_Entry_To_Group makes law, group, polygon and fitted warping plane for a wall and
 * adds to the context's sums, then Dwqb_Solmek_Adjust uses these sums to correct the planes of all
 * groups together. The cache is keyed by the model serial and the five material values. A rebuild
 * deletes the previous section, so pointers handed out earlier must not be used after it.
 */
#include "tarvextr/thinwall/dwqb_solmek.h"

#include <cmath>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace {

// Owns the cached section. A set failed flag tells a build that was tried without success from one
// never tried, both of which have a null section.
struct Dwqb_Solmek_State {
  Querschnitt* section = nullptr;
  double material[5] = {0, 0, 0, 0, 0};
  int serial = -1;  // the model the section belongs to
  bool failed = false;
  void Reset() {
    Delete_Querschnitt(section);
    *this = Dwqb_Solmek_State{};
  }
};
Dwqb_Solmek_State g_dwqb_solmek;
// Stands after g_dwqb_solmek on purpose: within a file, statics are initialised in order, so the
// state exists before its reset is registered.
const int kDwqbSolmekRegistered = Register_State_Reset([] { g_dwqb_solmek.Reset(); });

bool Dwqb_Solmek_Extended() { return dwqb_extended || (DWQB().options & kDwqbWinged); }

// A node of the group's polygon at a model point (cm → m).
Querschnittsknoten* Dwqb_Solmek_Node(DWQB_Solmek_Context* k, double y, double z) {
  Querschnittsknoten* n = New_Querschnittsknoten(++k->node_number, y * 0.01, z * 0.01);
  if (!n) return nullptr;
  // Until it has been added, the node belongs to this function and must be deleted here on
  // failure.
  if (!Add_Querschnittsknoten(k->section, n)) {
    Delete_Querschnittsknoten(n);
    return nullptr;
  }
  return n;
}

bool Dwqb_Solmek_Edge(DWQB_Solmek_Context* k, Querschnittsknoten* a, Querschnittsknoten* b) {
  Querschnittskante* e = New_Querschnittskante(++k->edge_number, a, b, 0.0);
  if (!e) return false;
  if (!Add_Querschnittskante(k->section, e)) {
    Delete_Querschnittskante(e);
    return false;
  }
  // If the group refuses the edge it is not deleted, because the section has already taken it.
  return Add_Kante_to_Flaechengruppe(k->group, e) != 0;
}

bool Dwqb_Solmek_Same(const Querschnittsknoten* n, double y, double z) {
  return std::fabs(n->y - y * 0.01) <= 1e-12 && std::fabs(n->z - z * 0.01) <= 1e-12;
}

// One chord of an outline segment: continues the polygon from the last node.
int Dwqb_Solmek_Chord(double y1, double z1, double y2, double z2, double, double, void* context) {
  auto* k = static_cast<DWQB_Solmek_Context*>(context);
  if (!k->last_node) {
    k->first_node = k->last_node = Dwqb_Solmek_Node(k, y1, z1);
    // The comma expression sets the flag and returns 0. Convert_DWQB_Entry_To_Group judges success
    // by the flag.
    if (!k->last_node) return k->chord_failed = true, 0;
  } else if (!Dwqb_Solmek_Same(k->last_node, y1, z1)) {
    // The chord does not start where the last one ended, so an extra edge bridges the gap and
    // keeps the polygon connected.
    Querschnittsknoten* n = Dwqb_Solmek_Node(k, y1, z1);
    if (!n || !Dwqb_Solmek_Edge(k, k->last_node, n)) return k->chord_failed = true, 0;
    k->last_node = n;
  }
  if (Dwqb_Solmek_Same(k->last_node, y2, z2)) return 1;
  // Back at the first node no second node is made; the closing edge is left to the caller. A
  // rectangle of four chords thus gets four nodes and three edges here, and its fourth edge in
  // Convert_DWQB_Entry_To_Group.
  if (k->first_node != k->last_node && Dwqb_Solmek_Same(k->first_node, y2, z2)) return 1;
  Querschnittsknoten* n = Dwqb_Solmek_Node(k, y2, z2);
  if (!n || !Dwqb_Solmek_Edge(k, k->last_node, n)) return k->chord_failed = true, 0;
  k->last_node = n;
  return 1;
}

// The group's plane in cm units (constant, y slope, z slope).
void Dwqb_Solmek_Get_Plane(const Querschnittsgruppe* g, double p[3]) {
  // Warping ordinates are areas, so the constant converts with 0.0001 from cm² to m², and a slope,
  // being a length, with 0.01.
  p[0] = g->feld.c0 / 0.0001;
  p[1] = g->feld.cy / 0.01;
  p[2] = g->feld.cz / 0.01;
}

void Dwqb_Solmek_Set_Plane(Querschnittsgruppe* g, const double p[3]) {
  const Gruppen_Dehnungsfeld f{p[0] * 0.0001, p[1] * 0.01, p[2] * 0.01, kDehnungsfeldAktiv, 0};
  Set_Gruppe_Dehnungsfeld(g, &f);
}

// After the conversion: makes the warping planes orthogonal to 1, y and z
// over the whole section and scales them to the model's warping constant.
int Dwqb_Solmek_Adjust(DWQB_Tree_Node* root, void* user) {
  auto* k = static_cast<DWQB_Solmek_Context*>(user);
  const double* m = root->slot + kSlotMoments;
  // Iyy stands for the integral of y² and Izz for that of z², as the rows of M for 1, y and z
  // show.
  const double A = m[0], Sy = m[1], Sz = m[2], Iyy = m[3], Iyz = m[4], Izz = m[5];
  const double M[3][3] = {{A, Sy, Sz}, {Sy, Iyy, Iyz}, {Sz, Iyz, Izz}};
  const double s[3] = {k->sum_f, k->sum_fy, k->sum_fz};
  const double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                     M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                     M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  // The same plane x is added to every group. It stays zero when the moment matrix is singular,
  // and then only the scaling acts.
  double x[3] = {0, 0, 0};
  if (det != 0) {
    // Cramer's rule for M·x = -s.
    for (int c = 0; c < 3; ++c) {
      double T[3][3];
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) T[i][j] = j == c ? -s[i] : M[i][j];
      x[c] = (T[0][0] * (T[1][1] * T[2][2] - T[1][2] * T[2][1]) - T[0][1] * (T[1][0] * T[2][2] - T[1][2] * T[2][0]) +
              T[0][2] * (T[1][0] * T[2][1] - T[1][1] * T[2][0])) /
             det;
    }
  }
  // ∫(f + x)² dA over the section.
  double b = k->sum_ff + 2 * (x[0] * s[0] + x[1] * s[1] + x[2] * s[2]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) b += x[i] * M[i][j] * x[j];
  const double a = DWQB().values.Iw;
  // Scaling is skipped when both constants already agree, or when b is negligible beside a and the
  // factor would explode. A model constant of 0 with b > 0 gives factor 0 and flattens all planes.
  const bool scale = std::fabs(a - b) > 1e-8 * (std::fabs(a) + std::fabs(b)) && std::fabs(b) > 1e-8 * std::fabs(a);
  // The integral grows with the square of the planes, hence the root: a = 400 and b = 100 give
  // factor 2.
  const double factor = scale ? std::sqrt(std::fabs(a / b)) : 1.0;
  for (int i = 0; i < Count_Querschnittsgruppen(k->section); ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(k->section, i);
    double p[3];
    Dwqb_Solmek_Get_Plane(g, p);
    for (int j = 0; j < 3; ++j) p[j] = (p[j] + x[j]) * factor;
    Dwqb_Solmek_Set_Plane(g, p);
  }
  return 1;
}

int Dwqb_Solmek_Entry(DWQB_Shear_Entry* entry, DWQB_Tree_Node*, void* user) {
  return Convert_DWQB_Entry_To_Group(entry, static_cast<DWQB_Solmek_Context*>(user));
}

}  // namespace

int Convert_DWQB_Entry_To_Group(DWQB_Shear_Entry* entry, DWQB_Solmek_Context* k) {
  if (!entry || !k || !entry->line) return 1;
  const DWQB_Line* L = entry->line;
  ++k->entries;
  Spannungsdehnungslinie* law =
      New_Spannungsdehnungslinie(L->number, 2, "DWQB", k->law_template ? k->law_template->werte : nullptr);
  if (!law) return 0;
  if (!Add_Spannungsdehnungslinie(k->section, law)) {
    Delete_Spannungsdehnungslinie(law);
    return 0;
  }
  Querschnittsgruppe* g = New_Flaechengruppe(L->number, law);
  if (!g) return 0;
  if (!Add_Querschnittsgruppe(k->section, g)) {
    Delete_Querschnittsgruppe(g);
    return 0;
  }
  k->group = g;
  const DWQB_Tree_Node* R = L->result;
  if (R && R->kind == kNodeLineType1) return 1;

  // The polygon state is per wall; without the reset, the first chord would be joined to the
  // previous wall's outline.
  k->last_node = k->first_node = nullptr;
  k->chord_failed = false;
  for (const DWQB_Outline_Segment& seg : L->segments) {
    if (!(seg.flags & kSegSet) || (seg.flags & kSegNotSet)) continue;
    For_Each_Segment_Chord(&seg, -1, Dwqb_Solmek_Chord, k);
    if (k->chord_failed) return 0;
  }
  if (k->first_node && k->last_node && k->first_node != k->last_node &&
      !Dwqb_Solmek_Edge(k, k->last_node, k->first_node))
    return 0;

  // Without a result the group keeps its polygon but gets no field and adds nothing to the sums.
  if (!R) return 1;
  const double* o = R->slot + kSlotMoments;
  const double A = o[0], Sy = o[1], Sz = o[2], Iyy = o[3], Iyz = o[4], Izz = o[5];
  const double* c = R->slot + kSlotCentre;
  const double Ac = c[0], yc = c[1], zc = c[2], yyc = c[3], yzc = c[4], zzc = c[5];
  const double w0 = R->w_int[0], wy = R->w_int[1], wz = R->w_int[2], ww = R->w_int[3];
  const double p = k->pole_y, q = k->pole_z;
  const double d = p * R->pole_z - R->pole_y * q;
  // ω' = ω + d + q·y − p·z
  const double W0 = d * Ac - p * zc + q * yc + w0;
  const double Wy = d * yc - p * yzc + wy + q * yyc;
  const double Wz = d * zc - p * zzc + q * yzc + wz;
  // Least-squares equations with the constant eliminated. For A = 10, Iyy = 100, Izz = 1, Wy = 500
  // and all else 0, m11 = 1000, m22 = 10 and D = 10000, so b = 10·5000/10000 = 5, which is Wy/Iyy.
  const double m11 = A * Iyy - Sy * Sy, m12 = A * Iyz - Sy * Sz, m22 = A * Izz - Sz * Sz;
  const double D = m11 * m22 - m12 * m12;
  k->sum_ww += ww + p * p * zzc + q * q * yyc + d * d * Ac +
               2 * (w0 * d + (wy + d * yc) * q - p * zc * d - wz * p - yzc * p * q);
  // Remains zero and without the active flag when D is 0, as no unique plane exists then.
  Gruppen_Dehnungsfeld field{};
  if (D != 0) {
    const double b = (m22 * (A * Wy - Sy * W0) - m12 * (A * Wz - Sz * W0)) / D;
    const double cc = (m11 * (A * Wz - Sz * W0) - m12 * (A * Wy - Sy * W0)) / D;
    const double a = A != 0 ? (W0 - Sy * b - Sz * cc) / A : 0.0;
    k->sum_ff += a * a * A + b * b * Iyy + cc * cc * Izz + 2 * (a * (Sy * b + Sz * cc) + Iyz * b * cc);
    k->sum_f += a * A + b * Sy + cc * Sz;
    k->sum_fy += a * Sy + b * Iyy + cc * Iyz;
    k->sum_fz += a * Sz + b * Iyz + cc * Izz;
    field = Gruppen_Dehnungsfeld{a * 0.0001, b * 0.01, cc * 0.01, kDehnungsfeldAktiv, 0};
  }
  Set_Gruppe_Dehnungsfeld(g, &field);
  return 1;
}

Querschnitt* Build_DWQB_Solmek_Section(const double material[5]) {
  if (!material || !Dwqb_Solmek_Extended()) return nullptr;
  Dwqb_Solmek_State& s = g_dwqb_solmek;
  bool same = s.serial == DWQB_Model_Serial();
  for (int i = 0; i < 5 && same; ++i) same = std::fabs(material[i] - s.material[i]) <= 1e-8;
  if (same) return s.failed ? nullptr : s.section;
  Delete_Querschnitt(s.section);
  s.section = nullptr;
  for (int i = 0; i < 5; ++i) s.material[i] = material[i];
  s.serial = DWQB_Model_Serial();
  // Set in advance so that each early return below leaves the failure remembered; only the last
  // step clears it.
  s.failed = true;

  const double eu = material[2] > 0 ? material[2] : 150.0;
  double werte[10];
  // kN/cm² times 10 gives N/mm². The hardening ratio applies to f_y divided by the ultimate
  // strain: 23.5 and 150 ‰ give 235·1000/150 ≈ 1567 N/mm².
  Init_Stahl_Spannungsdehnungslinie(material[1] * 10, material[0] * 10, eu, material[3] * (material[0] * 10 * 1000 / eu),
                                    werte);
  Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(0, 2, "DWQB", werte);
  Querschnitt* q = New_Querschnitt(0, 0);
  if (!law || !q) {
    Delete_Spannungsdehnungslinie(law);
    Delete_Querschnitt(q);
    return nullptr;
  }
  DWQB_Solmek_Context k;
  k.section = q;
  k.law_template = law;
  k.pole_y = DWQB().values.yM;
  k.pole_z = DWQB().values.zM;
  // The calculation options are global, so they are restored right after the iteration, before any
  // return.
  const int options = Get_Querschnitt_Rechenoptionen();
  Set_Querschnitt_Rechenoptionen(options | 0x10000);
  DWQB_Iterator it{};
  it.shear_entry = Dwqb_Solmek_Entry;
  it.after_root = Dwqb_Solmek_Adjust;
  it.user = &k;
  const int ok = Iterate_Groups(&it);
  Set_Querschnitt_Rechenoptionen(options);
  Delete_Spannungsdehnungslinie(law);
  // An iteration that converted no wall counts as a failure too.
  if (!ok || k.entries == 0) {
    Delete_Querschnitt(q);
    return nullptr;
  }
  Auswertungsart a{};
  // Read first, so that only the limit bit and the factor change.
  Get_Querschnitt_Auswertungsart(q, &a);
  if (material[4] > 0)
    a.optionen |= 0x1;
  else
    a.optionen &= ~0x1;
  a.faktor = material[4];
  Set_Querschnitt_Auswertungsart(q, &a);
  s.section = q;
  s.failed = false;
  return q;
}

Querschnitt* Get_DWQB_Solmek_Section() {
  if (!Dwqb_Solmek_Extended() || g_dwqb_solmek.failed) return nullptr;
  return g_dwqb_solmek.section;
}

// Groups carry the number of their wall line, so that is the number to ask for.
Querschnittsgruppe* Find_Solmek_Group(const Querschnitt* section, int number) {
  return section ? Get_Querschnittsgruppe_Nummer(section, number) : nullptr;
}
