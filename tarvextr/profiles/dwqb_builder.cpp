/*
 * Turns a cross-section given as header, name and values into the shared model behind DWQB() and
 * its plate record behind DWQB_Plates(), then finds stresses from internal forces.
 * Build_DWQB_Section packs the input into a byte key and skips the work when the key equals the
 * remembered one. Otherwise it resets both records and enters either plain section values or nodes
 * and walls, which it centres, turns, places and analyses. A plate mode of 0 marks a failed build.
 * The stress functions read the factors and the mode left by the last build, so a section has to
 * be built first.
 */
#include "tarvextr/profiles/dwqb_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "itools/textfile.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/dwqb_dbout.h"
#include "tarvextr/thinwall/dwqb_internal.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "tarvextr/section/stdquer.h"

namespace {

constexpr double kBuilderPi = 3.14159265358979323846;
constexpr const char* kBuilderUnknownProfile = "Profil nicht bekannt.";
constexpr const char* kBuilderTooManyNodes = "Es sind zuviele Knoten im KX-LIRO-Profil vorhanden.";
constexpr const char* kBuilderTooManyLines = "Es sind zuviele Kanten im KX-LIRO-Profil vorhanden.";

// ---- Outline builder ----

struct Outline_Node {
  double y, z;
};
struct Outline_Line {
  int a, b;  // node numbers
  double t;
  // 0 is a wall whose free end is a, 1 one whose free end is b, 2 one held at both ends, -1 a tube
  // wall. Get_DWQB_Platte returns this number, with -2 added for "no plate".
  int type;
  // Flat width over the wall's own thickness, D/t for tubes. It can fall below 1 or even below 0
  // for stocky shapes; Get_DWQB_Platte raises it to at least 1 when it is read.
  double ct;
};

// Enters the outline twice: through the Add functions with numbers from 1, and straight into the
// record's arrays, where line ends are indices from 0. Line {1, 2} is thus stored with start 0 and
// end 1. The line tables of the shapes below therefore have to count their nodes from 1 in array
// order.
void Emit_Outline(const Outline_Node* nodes, int n, const Outline_Line* lines, int m) {
  DWQB_Record& r = DWQB();
  DWQB_Platten& pl = DWQB_Plates();
  for (int i = 0; i < n; ++i) Add_DWQB_Node(i + 1, nodes[i].y, nodes[i].z);
  for (int j = 0; j < m; ++j) Add_DWQB_Line_T(j + 1, lines[j].a, lines[j].b, lines[j].t);
  r.n_lines = m;
  r.n_nodes = n;
  for (int j = 0; j < m; ++j) {
    r.line_start[j] = lines[j].a - 1;
    r.line_end[j] = lines[j].b - 1;
    r.line_t[j] = static_cast<float>(lines[j].t);
    pl.plate_type[j] = lines[j].type;
    pl.plate_ct[j] = lines[j].ct;
  }
  for (int i = 0; i < n; ++i) {
    r.node_y[i] = static_cast<float>(nodes[i].y);
    r.node_z[i] = static_cast<float>(nodes[i].z);
  }
}

enum Outline_Series { kSerNone, kSerI, kSerT, kSerU, kSerBox, kSerL, kSerZ, kSerTube, kSerQ31, kSerQ23, kSerQ24, kSerQ22 };

// The first match wins, so the order matters: "RR" has to be asked before the single letter R, or
// such a name would become a tube instead of a box. A name starting with byte 0xAB joins the T
// series, as "1/2I" does. An empty or unknown name gives kSerNone, which draws nothing.
Outline_Series Series_By_Name(const char* name) {
  const unsigned char c = static_cast<unsigned char>(name[0]);
  auto starts = [&](const char* p) { return std::strncmp(name, p, std::strlen(p)) == 0; };
  if (c == 'H' || c == 'I' || c == 'S') return kSerI;
  if (starts("DIL")) return kSerI;
  if (c == 'W') return kSerI;
  if (c == 'U' || c == 'C') return kSerU;
  if (c == 'L') return kSerL;
  if (c == 'Z') return kSerZ;
  if (starts("1/2I") || c == 'T' || c == 0xAB) return kSerT;
  if (starts("MSH") || c == 'M') return kSerBox;
  if (starts("QR") || starts("RR")) return kSerBox;
  if (c == 'R') return kSerTube;
  if (starts("Q23")) return kSerQ23;
  if (starts("Q24")) return kSerQ24;
  if (starts("Q22")) return kSerQ22;
  if (starts("Q31")) return kSerQ31;
  return kSerNone;
}

// Form 0 does not get here from Build_Profil_Outline, which then goes by the name. A form without
// an outline, such as 11 or 12, gives kSerNone and leaves the model without nodes.
Outline_Series Series_By_Form(int form) {
  switch (form) {
    case 1: return kSerI;
    case 2: return kSerT;
    case 3: return kSerU;
    case 4: return kSerBox;
    case 5: return kSerL;
    case 6: return kSerZ;
    case 7: return kSerTube;
    case 8: return kSerQ31;
    case 9: return kSerQ23;
    case 10: return kSerQ24;
    case 13: return kSerQ22;
    default: return kSerNone;
  }
}

double Builder_Min3(double a, double b, double c) { return std::min(a, std::min(b, c)); }
// A projection of 0 would put a free tip and its web on the same spot and make a wall of length
// zero; 0.001 keeps the two nodes apart.
double Builder_Nonzero_Width(double c) { return c == 0.0 ? 0.001 : c; }

// Nodes sit on the wall centrelines, in the quadrant y, z ≤ 0. With h 200, b 100 and t 8.5 the
// flanges lie at z -195.75 and -4.25, with nodes at y 0, -50 and -100.
void Outline_I(const float* v, double r) {
  const double h = v[0], b = v[1], s = v[2], t = v[3];
  // A root radius up to 0.01 counts as not given; the thinner of flange and web then stands in for
  // it in the flat widths.
  const double rr = r > 0.01 ? r : std::min(t, s);
  const Outline_Node n[6] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h},
                             {0, -t / 2},    {-b / 2, -t / 2},    {-b, -t / 2}};
  // With h 200, b 100, s 5.6, t 8.5 and radius 12: cf = (50 - 2.8 - 12) / 8.5 = 4.14 and cw = (200
  // - 17 - 24) / 5.6 = 28.4.
  const double cf = (b / 2 - s / 2 - rr) / t, cw = (h - 2 * t - 2 * rr) / s;
  const Outline_Line l[5] = {{1, 2, t, 0, cf}, {3, 2, t, 0, cf}, {2, 5, s, 2, cw}, {4, 5, t, 0, cf}, {6, 5, t, 0, cf}};
  Emit_Outline(n, 6, l, 5);
}

// The stem tip lies at z = 0 and is a free end, so the stem has type 0 like the flange halves. The
// root allowance m comes off the joined side only: h 100 with s and t 10 gives cw = (100 - 10 -
// 10) / 10 = 8.
void Outline_T(const float* v) {
  const double h = v[0], b = v[1], s = v[2], t = v[3], m = std::min(s, t);
  const Outline_Node n[4] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h}, {-b / 2, 0}};
  const double cf = ((b - s) / 2 - m) / t, cw = (h - t - m) / s;
  const Outline_Line l[3] = {{1, 2, t, 0, cf}, {3, 2, t, 0, cf}, {4, 2, s, 0, cw}};
  Emit_Outline(n, 4, l, 3);
}

// The first flange runs from tip to web and has type 0; the last runs from web to tip and
// therefore has type 1. Whoever reverses a line here has to change its type too.
void Outline_U(const float* v) {
  const double h = v[0], b = v[1], s = v[2], t = v[3], m = std::min(s, t);
  const Outline_Node n[4] = {{-b, t / 2 - h}, {-s / 2, t / 2 - h}, {-s / 2, -t / 2}, {-b, -t / 2}};
  const double cf = (b - s / 2 - m) / t, cw = (h - 2 * t - 2 * m) / s;
  const Outline_Line l[3] = {{1, 2, t, 0, cf}, {2, 3, s, 2, cw}, {3, 4, t, 1, cf}};
  Emit_Outline(n, 4, l, 3);
}

// The walls run 1-2-4-3-1, each starting where the one before ended, so they close the cell. A 100
// x 100 x 5 box gives cb = (100 - 10 - 10) / 5 = 16.
void Outline_Box(const float* v) {
  const double h = v[0], b = v[1], s = v[2], t = v[3], m = std::min(s, t);
  const Outline_Node n[4] = {{-s / 2, -t / 2}, {s / 2 - b, -t / 2}, {-s / 2, t / 2 - h}, {s / 2 - b, t / 2 - h}};
  const double cb = (b - 2 * s - 2 * m) / t, ch = (h - 2 * t - 2 * m) / s;
  const Outline_Line l[4] = {{1, 2, t, 2, cb}, {2, 4, s, 2, ch}, {4, 3, t, 2, cb}, {3, 1, s, 2, ch}};
  Emit_Outline(n, 4, l, 4);
}

void Outline_L(const float* v) {
  const double h = v[0], b = v[1], t1 = v[2];
  double t2 = v[3];
  if (std::fabs(t2) < 0.01) t2 = t1;
  const double rr = std::min(t1, t2);
  const Outline_Node n[3] = {{-t1 / 2, -h}, {-t1 / 2, -t2 / 2}, {-b, -t2 / 2}};
  const Outline_Line l[2] = {{1, 2, t1, 0, (h - t2 / 2 - rr) / t1}, {3, 2, t2, 0, (b - t1 / 2 - rr) / t2}};
  Emit_Outline(n, 3, l, 2);
}

// b is the width over both flanges, so each flange projects (b - s) / 2 from the web.
// Prepare_Parametric_Outline turns a single flange width into this overall width.
void Outline_Z(const float* v) {
  const double h = v[0], b = v[1], s = v[2], t = v[3], m = std::min(s, t);
  const Outline_Node n[4] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b / 2, -t / 2}, {-b, -t / 2}};
  const double cf = ((b - s) / 2 - m) / t, cw = (h - 2 * t - 2 * m) / s;
  const Outline_Line l[3] = {{1, 2, t, 0, cf}, {2, 3, s, 2, cw}, {4, 3, t, 0, cf}};
  Emit_Outline(n, 4, l, 3);
}

// A ring of 16 nodes, 22.5 degrees apart, on the mean radius around (-D/2, -D/2). The thickness is
// the third value; the second one is not read.
void Outline_Tube(const float* v) {
  const double D = v[0], t = v[2], rm = (D - t) / 2;
  Outline_Node n[16];
  for (int i = 0; i < 16; ++i) {
    const double phi = i * 22.5 * kBuilderPi / 180.0;
    n[i] = {-(D / 2 + rm * std::sin(phi)), -(D / 2 + rm * std::cos(phi))};
  }
  Outline_Line l[16];
  for (int k = 1; k <= 16; ++k) {
    int a, b;
    if (k <= 8) a = 10 - k, b = 9 - k;
    else if (k <= 15) a = k, b = k + 1;
    else a = 16, b = 1;
    l[k - 1] = {a, b, t, -1, D / t};
  }
  Emit_Outline(n, 16, l, 16);
}

// w[6] holds both webs together, so one web gets half of it. With b 300 and c 100, e is -50 and
// the webs stand at y 50 and -50. Nodes 3 and 8 halve the plates between the webs, and both halves
// carry the ct of the full width. The nodes lie on both sides of y = 0; the centring in
// Build_DWQB_Section evens that out.
void Outline_Q31(const float* w) {
  const double h = w[7], b = w[4], tu = w[1], to = w[5], s = w[6] / 2, c = Builder_Nonzero_Width(w[2]), e = c - b / 2;
  const Outline_Node n[10] = {{b / 2, to / 2 - h}, {-e, to / 2 - h}, {0, to / 2 - h}, {e, to / 2 - h},
                              {-b / 2, to / 2 - h}, {b / 2, -tu / 2}, {-e, -tu / 2}, {0, -tu / 2},
                              {e, -tu / 2},         {-b / 2, -tu / 2}};
  const double c1 = (c - s / 2) / tu, c2 = (b - 2 * c - s) / tu, c3 = (h - to - tu - 2 * Builder_Min3(s, tu, to)) / s;
  const double c4 = (c - s / 2) / to, c5 = (b - 2 * c - s) / to;
  const Outline_Line l[10] = {{6, 7, tu, 0, c1}, {8, 7, tu, 2, c2}, {7, 2, s, 2, c3},  {1, 2, to, 0, c4},
                              {2, 3, to, 2, c5}, {10, 9, tu, 0, c1}, {8, 9, tu, 2, c2}, {9, 4, s, 2, c3},
                              {5, 4, to, 0, c4}, {4, 3, to, 2, c5}};
  Emit_Outline(n, 10, l, 10);
}

// Each web has its own lower flange, reaching cu outwards and bu - cu inwards. With bo 300, co
// 100, cu 40 and bu 120, e is -50: the first web stands at y 50 with its flange from 90 to -30,
// the second at -50 with its flange from -90 to 30. The lower lines start at the free tips, hence
// type 0.
void Outline_Q23(const float* w) {
  const double h = w[7], bo = w[4], to = w[5], s = w[6] / 2, co = Builder_Nonzero_Width(w[2]), bu = w[0], tu = w[1];
  const double cu = Builder_Nonzero_Width(w[3]), e = co - bo / 2;
  const Outline_Node n[11] = {{bo / 2, to / 2 - h},      {-e, to / 2 - h},      {0, to / 2 - h},
                              {e, to / 2 - h},           {-bo / 2, to / 2 - h}, {cu - e, -tu / 2},
                              {-e, -tu / 2},             {cu - e - bu, -tu / 2}, {bu - cu + e, -tu / 2},
                              {e, -tu / 2},              {e - cu, -tu / 2}};
  const double c1 = (cu - s / 2) / tu, c3 = (h - to - tu - 2 * Builder_Min3(s, to, tu)) / s, c4 = (co - s / 2) / to;
  const double c5 = (bo - s) / to;
  const Outline_Line l[10] = {{6, 7, tu, 0, c1}, {8, 7, tu, 0, c1},  {7, 2, s, 2, c3},  {1, 2, to, 0, c4},
                              {2, 3, to, 2, c5}, {11, 10, tu, 0, c1}, {9, 10, tu, 0, c1}, {10, 4, s, 2, c3},
                              {5, 4, to, 0, c4}, {4, 3, to, 2, c5}};
  Emit_Outline(n, 11, l, 10);
}

// The lower plate hangs between the webs with its centreline at z = -f, while the webs run on to
// the free ends 9 and 10 at z = 0. The web positions come from c; w[0] enters only the slenderness
// c2 of the plate.
void Outline_Q24(const float* w) {
  const double h = w[7], b = w[4], to = w[5], tu = w[1], s = w[6] / 2, c = Builder_Nonzero_Width(w[2]);
  const double f = Builder_Nonzero_Width(w[3]), e = c - b / 2;
  const Outline_Node n[10] = {{b / 2, to / 2 - h}, {-e, to / 2 - h}, {0, to / 2 - h}, {e, to / 2 - h},
                              {-b / 2, to / 2 - h}, {-e, -f},        {0, -f},          {e, -f},
                              {-e, 0},              {e, 0}};
  const double c1 = (f - tu / 2) / s, c2 = (w[0] - s) / tu, c3 = (h - f - to - tu) / s, c4 = (c - s / 2) / to;
  const double c5 = (b - s) / to;
  const Outline_Line l[10] = {{9, 6, s, 0, c1},  {7, 6, tu, 2, c2}, {6, 2, s, 2, c3}, {1, 2, to, 0, c4},
                              {2, 3, to, 2, c5}, {10, 8, s, 0, c1}, {7, 8, tu, 2, c2}, {8, 4, s, 2, c3},
                              {5, 4, to, 0, c4}, {4, 3, to, 2, c5}};
  Emit_Outline(n, 10, l, 10);
}

// The order of the values differs from the other three Q shapes: the height comes first here, not
// in w[7]. The two flanges may differ in width and thickness, and both are centred on the web at y
// = 0.
void Outline_Q22(const float* w) {
  const double h = w[0], to = w[1], tu = w[2], s = w[3], bo = w[4], bu = w[5];
  const Outline_Node n[6] = {{bo / 2, to / 2 - h}, {0, to / 2 - h}, {-bo / 2, to / 2 - h},
                             {bu / 2, -tu / 2},    {0, -tu / 2},    {-bu / 2, -tu / 2}};
  const double co = (bo / 2 - s / 2 - std::min(to, s)) / to, cw = (h - to - tu - 2 * Builder_Min3(tu, to, s)) / s;
  const double cu = (bu / 2 - s / 2 - std::min(tu, s)) / tu;
  const Outline_Line l[5] = {{1, 2, to, 0, co}, {3, 2, to, 0, co}, {2, 5, s, 2, cw}, {4, 5, tu, 0, cu}, {6, 5, tu, 0, cu}};
  Emit_Outline(n, 6, l, 5);
}

// ---- Builder key and state ----

// The key as the builder fills it; its first 228 bytes are DWQB_Profile_Key's.
struct Builder_Key {
  int32_t shape;
  int32_t index;
  int32_t placed;
  // Table values for a table profile, the 17 values of Solid_Bar_Key for a solid bar, otherwise
  // the shape's dimensions; what is not used stays 0 so that equal sections compare equal.
  float values[36];
  int32_t spare;
  double dy, dz, angle;
  char name[36];
  // '-' turns the section by a quarter turn; the character comes from the first place of the name
  // text.
  char turn;
  char filler[3];
  int32_t last;
};
// Key and remembered key are exchanged as raw bytes, so the last member has to end with them: 224
// + 4 = 228. A member added or widened before it would shift the layout, and this stops the
// compile.
static_assert(offsetof(Builder_Key, last) == 224);

struct Builder_State {
  DWQB_Profile_Key remembered{};
  bool init = false;
  // Frees what the remembered key holds before it is overwritten; init becomes false again, so the
  // next Remembered_Key starts from the template.
  void Reset() {
    Free_DWQB_Profile_Key(&remembered);
    *this = Builder_State{};
  }
};
Builder_State g_builder;
const int kBuilderRegistered = Register_State_Reset([] { g_builder.Reset(); });

Builder_Key Template_Key() {
  Builder_Key k;
  // Clears the filler and the unused tail of the name as well, since the key is handed over as
  // bytes and stray ones would make equal sections differ.
  std::memset(&k, 0, sizeof k);
  k.shape = kDwqbNoProfile;
  k.turn = ' ';
  return k;
}

DWQB_Profile_Key& Remembered_Key() {
  (void)kBuilderRegistered;
  // The first use fills the key from the template, whose shape code names no profile, so the first
  // real section is built.
  Builder_State& s = g_builder;
  if (!s.init) {
    Builder_Key t = Template_Key();
    std::memcpy(s.remembered.bytes, &t, sizeof s.remembered.bytes);
    s.init = true;
  }
  // The cache's invalidation lives with the model: it marks the shape code.
  if (dwqb_internal::Dwqb_Ctx().builder_shape_code == kDwqbNoProfile) {
    // Only the shape code is overwritten. That is enough to make a real section miss the cache,
    // and it also fails the shape test that lets Build_DWQB_Section reuse old table values.
    const int32_t none = kDwqbNoProfile;
    std::memcpy(s.remembered.bytes, &none, sizeof none);
  }
  return s.remembered;
}

Builder_Key Remembered_As_Key() {
  Builder_Key k = Template_Key();
  std::memcpy(&k, Remembered_Key().bytes, sizeof Remembered_Key().bytes);
  return k;
}

void Builder_Message(FILE* f, const char* text) {
  if (f) std::fprintf(f, " %s\n", text);
}

// The 17 values of a solid bar into the key (A, I1, W1±, shear divisor 1,
// I2, W2±, shear divisor 2, torsion modulus, It, centroid 0, extents).
void Solid_Bar_Key(Builder_Key* k, bool round, double a, double b) {
  const float form[2] = {static_cast<float>(a), static_cast<float>(b)};
  double r[17] = {};
  Calc_Standard_Querschnittswerte(round ? kStdFormKreis : kStdFormRechteck, form, r, 17);
  // Reorders the results into the key's layout. The last four are the extents taken relative to
  // the centroid: y least and greatest, then z least and greatest.
  const double v[17] = {r[0], r[8], r[2], r[3], r[6], r[9], r[4], r[5], r[7], r[1], r[10],
                        0,    0,    r[13] - r[11], r[14] - r[11], r[15] - r[12], r[16] - r[12]};
  for (int i = 0; i < 36; ++i) k->values[i] = i < 17 ? static_cast<float>(v[i]) : 0.0f;
  // Shape -1 leads the build to Build_Values_Section instead of an outline. A flat or round table
  // profile thus loses its own shape code and index, but its name stays in the key.
  k->shape = -1;
  k->index = 0;
}

// A value of 0 means "not given": the factor becomes 0 and that force adds no stress, instead of
// dividing by zero.
double Builder_Inv(double x) { return x != 0.0 ? 1.0 / x : 0.0; }

// A section given by its values: the values record and up to four stress
// points at the extreme fibres.
void Build_Values_Section(const Builder_Key& k, int mode, const double* placement) {
  DWQB_Record& r = DWQB();
  DWQB_Platten& pl = DWQB_Plates();
  DWQB_Values& v = r.values;
  const float* kv = k.values;
  v.A = kv[0];
  v.Iy0 = v.Iy = v.I1 = kv[1];
  v.Iz0 = v.Iz = v.I2 = kv[5];
  v.ys = kv[11], v.zs = kv[12];
  v.W1_pos = kv[2], v.W1_neg = kv[3];
  v.z_min = kv[15], v.z_max = kv[16];
  // No wall exists here, so the smaller side of the bounding box stands in for the greatest
  // thickness.
  v.t_max = std::min(kv[14] - kv[13], kv[16] - kv[15]);
  pl.values_only = 1;
  pl.plate_count = 0;
  const double iA = Builder_Inv(v.A);
  // These modes get four points with bending about both axes; the others get two points at the z
  // extremes and ignore Mz, Vy and Mx.
  if (mode == 1 || mode == 2 || mode == 5 || mode == 6 || mode == 7) {
    v.It = kv[10];
    v.W2_pos = kv[6], v.W2_neg = kv[7];
    v.y_min = kv[13], v.y_max = kv[14];
    // Modes 1 and 2 divide by the shear divisors of the key. Modes 5 to 7 take 1.5 / A, the peak
    // shear factor of a rectangle, for both directions: A = 20 gives 0.075.
    const double sy = (mode == 1 || mode == 2) ? Builder_Inv(kv[8]) : 1.5 * iA;
    const double sz = (mode == 1 || mode == 2) ? Builder_Inv(kv[4]) : 1.5 * iA;
    const double py[4] = {v.ys, v.ys, v.ys + v.y_max, v.ys + v.y_min};
    const double pz[4] = {v.zs + v.z_max, v.zs + v.z_min, v.zs, v.zs};
    const double fa[4] = {Builder_Inv(v.W1_pos), Builder_Inv(v.W1_neg), 0, 0};
    // A positive Mz presses the side of greatest y and pulls the side of least y; the absolute
    // values fix these signs whatever sign the moduli carry.
    const double fb[4] = {0, 0, -std::fabs(Builder_Inv(v.W2_pos)), std::fabs(Builder_Inv(v.W2_neg))};
    pl.point_count = 4;
    for (int p = 0; p < 4; ++p) {
      pl.point_y[p] = py[p], pl.point_z[p] = pz[p];
      pl.f_N[p] = iA, pl.f_Ma[p] = fa[p], pl.f_Mb[p] = fb[p], pl.f_B[p] = 0;
      pl.f_Va[p] = sy, pl.f_Vb[p] = sz, pl.f_T[p] = Builder_Inv(kv[9]), pl.f_Tw[p] = 0;
    }
  } else {
    pl.point_count = 2;
    const double pz[2] = {v.zs + kv[16], v.zs + kv[15]};
    const double fa[2] = {Builder_Inv(v.W1_pos), Builder_Inv(v.W1_neg)};
    for (int p = 0; p < 2; ++p) {
      pl.point_y[p] = v.ys, pl.point_z[p] = pz[p];
      pl.f_N[p] = iA, pl.f_Ma[p] = fa[p], pl.f_Mb[p] = 0, pl.f_B[p] = 0;
      pl.f_Va[p] = 0, pl.f_Vb[p] = Builder_Inv(kv[4]), pl.f_T[p] = 0, pl.f_Tw[p] = 0;
    }
  }
  if (!placement) return;
  const double co = std::cos(placement[2]), si = std::sin(placement[2]);
  auto place = [&](double* y, double* z) {
    // Shifts first, then rotates about the origin, keeping both old values until the end. A
    // quarter turn without a shift takes (0, 10) to (-10, 0).
    const double a = *y + placement[0], b = *z + placement[1];
    *y = co * a - si * b;
    *z = si * a + co * b;
  };
  place(&v.ys, &v.zs);
  // The shear centre of such a section is taken to be its centroid, so it follows the placed
  // centroid.
  v.yM = v.ys, v.zM = v.zs;
  v.alpha += placement[2];
  // The extents are taken anew from the moved points, as a rotated box no longer has its old
  // limits. Each branch above sets at least two points, so the starting values are always
  // replaced.
  double y0 = 1e300, y1 = -1e300, z0 = 1e300, z1 = -1e300;
  for (int p = 0; p < pl.point_count; ++p) {
    place(&pl.point_y[p], &pl.point_z[p]);
    y0 = std::min(y0, pl.point_y[p]), y1 = std::max(y1, pl.point_y[p]);
    z0 = std::min(z0, pl.point_z[p]), z1 = std::max(z1, pl.point_z[p]);
  }
  v.y_min = y0, v.y_max = y1, v.z_min = z0, v.z_max = z1;
}

// Reads "count" numbers of one line; the number read. A number must end at
// a blank or the line's end and fit a float (the section keeps floats):
// "1x5", "nan" or "2e40" is a damaged value and ends the reading there.
int Builder_Read_Numbers(FILE* f, double* out, int count) {
  char line[512];
  if (!std::fgets(line, sizeof line, f)) return 0;
  int n = 0;
  char* p = line;
  while (n < count) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // The negated comparison is on purpose: NaN fails every comparison and so stops the reading as
    // well. The limit lies halfway between the greatest float and 2^128, so anything below it
    // still rounds to a finite float.
    if (end == p || !(std::fabs(x) < 0x1.ffffffp127) || (*end && !std::isspace(static_cast<unsigned char>(*end)))) break;
    out[n++] = x;
    p = end;
  }
  return n;
}

// A count or code of the block: a whole number in int's range.
bool Builder_Whole(double x) { return x == std::floor(x) && x >= -2147483648.0 && x <= 2147483647.0; }

// The imported section of the key's tag from the cross-section input file;
// 0, or 99 when it cannot be read.
int Build_Imported(FILE* in, const Builder_Key& k, FILE* msg) {
  DWQB_Record& r = DWQB();
  if (!in) return 99;
  // One byte more than the name field, so a tag that fills all 36 characters still ends in a zero.
  char tag[37] = {};
  std::memcpy(tag, k.name, 36);
  if (!Find_Keyword_Line(in, tag, 1)) return 99;
  std::snprintf(r.name, sizeof r.name, " ?????");
  r.kind = 1, r.ref_a = r.ref_b = -1, r.options = 0;
  double head[2] = {};
  // The first line holds the kind and, if present, the switch for the extended data. These are
  // read only when the switch is above 0 and the modeller is in use.
  const int nh = Builder_Read_Numbers(in, head, 2);
  if (nh < 1) return 99;
  const bool extended = nh > 1 && head[1] > 0 && Use_QImport_Modeller();
  char line[512];
  if (!std::fgets(line, sizeof line, in)) return 99;
  const char* q1 = std::strchr(line, '\'');
  const char* q2 = q1 ? std::strchr(q1 + 1, '\'') : nullptr;
  if (q1 && q2) {
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, q1 + 1, std::min<size_t>(static_cast<size_t>(q2 - q1 - 1), 27));
  }
  // Whole and within int's range, tested before the conversion: casting a double outside that
  // range is undefined.
  if (!Builder_Whole(head[0])) return 99;
  r.kind = static_cast<int32_t>(head[0]);
  r.ref_a = r.ref_b = 0;
  double cnt = 0;
  if (Builder_Read_Numbers(in, &cnt, 1) != 1 || !Builder_Whole(cnt)) return 99;
  const int n = static_cast<int>(cnt);
  if (n > kDwqbMaxArray) {
    Builder_Message(msg, kBuilderTooManyNodes);
    return 99;
  }
  if (n < 0) return 99;
  // Nodes and walls are gathered in local arrays and entered only after the whole block has been
  // read, so a damaged block leaves no half-built geometry in the model.
  double node[kDwqbMaxArray][3];
  for (int i = 0; i < n; ++i)
    if (Builder_Read_Numbers(in, node[i], 3) != 3 || !Builder_Whole(node[i][0])) return 99;
  if (Builder_Read_Numbers(in, &cnt, 1) != 1 || !Builder_Whole(cnt)) return 99;
  const int m = static_cast<int>(cnt);
  if (m > kDwqbMaxArray) {
    Builder_Message(msg, kBuilderTooManyLines);
    return 99;
  }
  if (m < 0) return 99;
  double edge[kDwqbMaxArray][4];
  DWQB_Line_Properties props[kDwqbMaxArray] = {};
  int types[kDwqbMaxArray] = {};
  for (int j = 0; j < m; ++j) {
    if (Builder_Read_Numbers(in, edge[j], 4) != 4 || !Builder_Whole(edge[j][0])) return 99;
    bool a = false, b = false;
    // Both ends have to name a node that was read. As node numbers are whole, this also rejects an
    // end such as 3.5 and makes the later conversion to an integer valid.
    for (int i = 0; i < n; ++i) {
      a = a || node[i][0] == edge[j][1];
      b = b || node[i][0] == edge[j][2];
    }
    if (!a || !b) return 99;
    // One thickness for the whole wall; an extended row may replace it with one for each end.
    props[j].t_start = props[j].t_end = edge[j][3];
  }
  if (extended) {
    if (Builder_Read_Numbers(in, &cnt, 1) != 1 || !Builder_Whole(cnt)) return 99;
    // The rows belong to the walls by order, not by number: the first row changes the first wall
    // read. The cap keeps j inside the walls that exist, and a negative count reads none.
    const int kx = std::min(static_cast<int>(cnt), m);
    for (int j = 0; j < kx; ++j) {
      double x[13] = {};
      if (Builder_Read_Numbers(in, x, 13) != 13 || !Builder_Whole(x[0])) return 99;
      types[j] = static_cast<int>(x[0]);
      props[j].t_start = x[4], props[j].t_end = x[5], props[j].outline_param = x[6];
      for (int s = 0; s < 6; ++s) props[j].shape[s] = x[7 + s];
    }
    double w[9] = {};
    const int nw = Builder_Read_Numbers(in, w, 9);
    // This last line may be absent. Each bit counts only when the line is long enough to hold its
    // values: 0x4 needs two numbers, 0x8 three, and 0x20 all nine. A first number that is not
    // whole switches them all off.
    if (nw >= 1) {
      const uint32_t flags = Builder_Whole(w[0]) ? static_cast<uint32_t>(static_cast<int32_t>(w[0])) : 0u;
      DWQB_Values& v = r.values;
      if ((flags & 0x4) && nw >= 2) v.It = w[1], r.options |= kDwqbGivenIt;
      if ((flags & 0x8) && nw >= 3) v.Iw = w[2], r.options |= kDwqbGivenIw;
      if ((flags & 0x20) && nw >= 9) {
        v.Iw_P = w[3], v.yM = w[4], v.zM = w[5], v.rw = w[6], v.Iw_z = w[7], v.Iw_y = w[8];
        r.options |= kDwqbGivenShearCentre;
      }
    }
  }
  for (int i = 0; i < n; ++i) Add_DWQB_Node(static_cast<int32_t>(node[i][0]), node[i][1], node[i][2]);
  for (int j = 0; j < m; ++j)
    Add_DWQB_Line(static_cast<int32_t>(edge[j][0]), types[j], static_cast<int32_t>(edge[j][1]),
                  static_cast<int32_t>(edge[j][2]), &props[j]);
  return 0;
}

// Adopts the profile's table values by the builder's options.
void Adopt_Table_Values(const float* pv, double ym, double zm, bool turned, const double* placement) {
  DWQB_Record& r = DWQB();
  DWQB_Values& v = r.values;
  const int o = dwqb_builder_options;
  if (o & 0x2) {
    v.A = pv[4];
    // The table's centroid distances are brought into the outline's negative quadrant and then to
    // the box centre. With pv[7] = 20 and ym = -37.5, ys = -20 + 37.5 = 17.5.
    v.ys = -pv[7] - ym, v.zs = -pv[6] - zm;
    v.alpha = std::atan(pv[8]);
    v.I1 = pv[13], v.I2 = pv[18];
    // Whatever signs the table has, the positive side ends up ≥ 0 and the negative side ≤ 0; the
    // turn below relies on that.
    v.W1_pos = std::fabs(pv[15]), v.W1_neg = -std::fabs(pv[14]);
    v.W2_pos = std::fabs(pv[20]), v.W2_neg = -std::fabs(pv[19]);
    r.options |= kDwqbGivenGross;
  }
  // A table value of 0 means "not known", so both plastic moduli must be present before they are
  // marked as given. The torsion and warping values below follow the same rule.
  if ((o & 0x10) && pv[17] > 0 && pv[22] > 0) {
    v.Wpl1 = pv[17], v.Wpl2 = pv[22];
    r.options |= kDwqbGivenWpl;
  }
  if ((o & 0x4) && pv[23] > 0) v.It = pv[23], r.options |= kDwqbGivenIt;
  if ((o & 0x8) && pv[24] > 0) v.Iw = pv[24], r.options |= kDwqbGivenIw;
  if (!turned) return;
  // A quarter turn takes (y, z) to (-z, y), matching the turn of the walls. The axes trade places,
  // and the W2 pair crosses over with its signs changed: 80 and -60 become a W1 pair of 60 and
  // -80, so the sign rule still holds.
  const double ys = v.ys;
  v.ys = -v.zs, v.zs = ys;
  std::swap(v.I1, v.I2);
  const double w1p = v.W1_pos, w1n = v.W1_neg;
  v.W1_pos = -v.W2_neg, v.W1_neg = -v.W2_pos;
  v.W2_pos = w1p, v.W2_neg = w1n;
  if (!(placement && placement[2] != 0.0)) std::swap(v.Wpl1, v.Wpl2);
}

// Exact values of a parametric shape from the general section model. Its
// frame has y and z opposite to the outline's, both about the box centre.
void Adopt_Parametric_Values(int shape, const float* values) {
  const int o = dwqb_builder_options;
  // The builder's bits are the request bits moved up by 12: 0x2 gross values, 0x4 It, 0x8 Iw, 0x10
  // plastic moduli. Without a request nothing is computed.
  int request = 0;
  if (o & 0x2000) request |= 0x2;
  if (o & 0x4000) request |= 0x4;
  if (o & 0x8000) request |= 0x8;
  if (o & 0x10000) request |= 0x10;
  if (!request) return;
  Profilwerte p{};
  // Shape 14 is computed as the upright shape 1 and turned afterwards. When the computation fails,
  // the record keeps its values and no option is set.
  if (!Calc_Profilwerte(shape == 14 ? 1 : shape, values, request, &p)) return;
  DWQB_Record& r = DWQB();
  DWQB_Values& v = r.values;
  // Only what the model reports as present is adopted, which may be less than was asked for.
  if (p.vorhanden & 0x2) {
    v.A = p.flaeche;
    v.ys = -p.y_s, v.zs = -p.z_s;
    v.pna1 = -p.pna_y, v.pna2 = -p.pna_z;
    v.alpha = p.alpha;
    v.I1 = p.I_1, v.I2 = p.I_2;
    // As the axes are opposite, the minus side of that frame is the positive side here, so the two
    // moduli change places.
    v.W1_pos = std::fabs(p.W_1_minus), v.W1_neg = -std::fabs(p.W_1_plus);
    v.W2_pos = std::fabs(p.W_2_minus), v.W2_neg = -std::fabs(p.W_2_plus);
    if (shape == 14) {
      // The same quarter turn as in Adopt_Table_Values, here applied to the offsets pna1 and pna2
      // as well.
      const double ys = v.ys, pna1 = v.pna1;
      v.ys = -v.zs, v.zs = ys;
      v.pna1 = -v.pna2, v.pna2 = pna1;
      std::swap(v.I1, v.I2);
      const double w1p = v.W1_pos, w1n = v.W1_neg;
      v.W1_pos = -v.W2_neg, v.W1_neg = -v.W2_pos;
      v.W2_pos = w1p, v.W2_neg = w1n;
    }
    r.options |= kDwqbGivenGross;
  }
  if (p.vorhanden & 0x10) {
    v.Wpl1 = p.W_pl_y, v.Wpl2 = p.W_pl_z;
    if (shape == 14) std::swap(v.Wpl1, v.Wpl2);
    r.options |= kDwqbGivenWpl;
  }
  if (p.vorhanden & 0x4) v.It = p.I_t, r.options |= kDwqbGivenIt;
  if (p.vorhanden & 0x8) v.Iw = p.I_w, r.options |= kDwqbGivenIw;
}

// The database's outline of a table profile, when the database is in use
// and has a record of a letter whose walls the analysis can take (null
// otherwise); free it with Free_Profil_Outline.
Profil_Outline* Database_Outline(const char* name, const Profil_DB_Record** record) {
  if (!Profile_Database_In_Use()) return nullptr;
  const Profil_DB_Record* rec = Get_Profil_DB_Record(name);
  // A letter of 0 has to be ruled out first: strchr finds the terminating zero of the list and
  // would accept it.
  if (!rec || !rec->letter || !std::strchr("DLRTUZ", rec->letter)) return nullptr;
  *record = rec;
  return Build_Profil_DB_Outline(rec);
}

// The outline's points as nodes and its segments as walls with their
// thicknesses, end cuts (radians), fillets and arcs; moved into the
// quadrant y, z ≤ 0 of the outline builder (z then rises as it does there).
void Enter_Database_Outline(const Profil_Outline* o, const Profil_DB_Record* rec) {
  // Shifts by the full width and height, so points from 0 to b end up from -b to 0.
  const double dy = -rec->values[1], dz = -rec->values[0];
  constexpr double kRad = kBuilderPi / 180.0;
  for (int i = 0; i < o->point_count; ++i) Add_DWQB_Node(i + 1, o->points[i].y + dy, o->points[i].z + dz);
  for (int j = 0; j < o->segment_count; ++j) {
    const Outline_Segment& s = o->segments[j];
    // Point indices count from 0 and node numbers from 1, hence the + 1 below; only the two cuts
    // are angles and need the conversion.
    const DWQB_Line_Properties props = {
        s.t_start, s.t_end, s.rise, {s.cut_start * kRad, s.cut_end * kRad, s.f1_start, s.f2_start, s.f1_end, s.f2_end}};
    Add_DWQB_Line(j + 1, 0, s.start + 1, s.end + 1, &props);
  }
}

// Mode 0 makes later stress calls return zeros, since the force transformation clears all forces
// for it. It also tells the cache that the remembered section is not usable.
int Fail_Build(int result) {
  DWQB_Plates().mode = 0;
  return result;
}

}  // namespace

// ---- Outlines ----

int Build_Profil_Outline(int profile_index, const char* name, const float* values, int* built) {
  DWQB_Record& r = DWQB();
  // Cleared before any early return, so missing values or an unknown series leave an empty outline
  // and still return 0.
  r.n_lines = r.n_nodes = 0;
  if (built) *built = 1;
  if (!values) return 0;
  const char* nm = name ? name : "";
  Outline_Series s = kSerNone;
  if (profile_index > 0) {
    const int form = Get_Profil_Form(nm);
    s = form == 0 ? Series_By_Name(nm) : Series_By_Form(form);
  } else {
    s = Series_By_Name(nm);
  }
  // Only a table profile has a root radius in values[25]. A parametric list is filled with at most
  // 8 values, so there the radius counts as not given.
  const double r_root = profile_index >= 1 ? values[25] : 0.0;
  switch (s) {
    case kSerI: Outline_I(values, r_root); break;
    case kSerT: Outline_T(values); break;
    case kSerU: Outline_U(values); break;
    case kSerBox: Outline_Box(values); break;
    case kSerL: Outline_L(values); break;
    case kSerZ: Outline_Z(values); break;
    case kSerTube: Outline_Tube(values); break;
    case kSerQ31: Outline_Q31(values); break;
    case kSerQ23: Outline_Q23(values); break;
    case kSerQ24: Outline_Q24(values); break;
    case kSerQ22: Outline_Q22(values); break;
    case kSerNone: break;
  }
  return 0;
}

// Returns how many values were written, so list_out needs room for 8. The name matters beyond
// display: parametric sections have index 0, and Build_Profil_Outline then picks the series by the
// first letters. "M" leads to the box and "R" to the tube. The longest name needs 16 characters
// with its end.
int Prepare_Parametric_Outline(int shape_code, float* list_out, const float* slots, char* name_out) {
  static constexpr const char* kNames[] = {nullptr,           "I-Querschnitt  ", "T-Querschnitt  ",
                                           "U-Querschnitt  ", "M-Querschnitt  ", "L-Querschnitt  ",
                                           nullptr,           "R-Querschnitt  "};
  auto name = [&](const char* n) {
    if (name_out) std::strcpy(name_out, n);
  };
  switch (shape_code) {
    case 8:
    case 9:
    case 10:
      for (int i = 0; i < 8; ++i) list_out[i] = slots[i];
      name(shape_code == 8 ? "Q31" : shape_code == 9 ? "Q23" : "Q24");
      return 8;
    case 13:
      for (int i = 0; i < 6; ++i) list_out[i] = slots[i];
      name("Q22");
      return 6;
    case 6:
      // Outline_Z wants the width over both flanges, which share the web: a flange of 80 with a
      // web of 6 gives 2 * 80 - 6 = 154.
      list_out[0] = slots[0], list_out[1] = 2 * slots[1] - slots[2], list_out[2] = slots[2], list_out[3] = slots[3];
      name("Z-Querschnitt  ");
      return 4;
    default:
      for (int i = 0; i < 4; ++i) list_out[i] = slots[i];
      if (shape_code == 14) name(kNames[1]);
      else if (shape_code >= 1 && shape_code <= 7 && kNames[shape_code]) name(kNames[shape_code]);
      return 4;
  }
}

// ---- Builder ----

int Reset_DWQB_Platten() {
  DWQB_Platten& pl = DWQB_Plates();
  std::memset(&pl, 0, sizeof pl);
  // With the sine left at 0 this is "no rotation", which Calc_DWQB_Point_Stresses reads as angle
  // 0.
  pl.cos_a = 1.0;
  return 0;
}

int Build_DWQB_Section(const double* placement, const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                       const Querschnitt_Werte* werte, int mode, FILE* input_file, FILE* message_file) {
  if (!kopf || !name || !werte) return Fail_Build(1);
  // 1. The key.
  Builder_Key k = Template_Key();
  k.shape = kopf->shape_code;
  k.index = kopf->profile_index;
  {
    char buf[37];
    // The name starts at the fifth character of the text; the first one is the turn mark. 36
    // characters need not end in a zero, hence the extra byte.
    std::memcpy(buf, name->text + 4, 36);
    buf[36] = 0;
    char trimmed[37] = {};
    Copy_String_Fixed(buf, trimmed, 37, 3);
    std::memcpy(k.name, trimmed, 36);
  }
  k.turn = name->text[0];
  // A placement of zeros counts as none, so it shares its key with a null pointer and does not
  // cause a new build.
  if (placement && (placement[0] != 0 || placement[1] != 0 || placement[2] != 0)) {
    k.placed = 1;
    k.dy = placement[0], k.dz = placement[1], k.angle = placement[2];
  }
  const double* place = k.placed ? placement : nullptr;
  // 2./3. Values by shape code.
  bool table = false, outline = false, given_by_werte = false;
  float table_values[kProfilWerte] = {};
  if (k.shape < 0) {
    // The given values go from metres to centimetres: area by 1e4, moment of inertia by 1e8,
    // section moduli by 1e6. An area of 0.005 becomes 50. The rest of the key stays 0, and its
    // factors with it.
    k.values[0] = static_cast<float>(werte->dim[0] * 1e4);
    k.values[1] = static_cast<float>(werte->dim[1] * 1e8);
    k.values[2] = static_cast<float>(std::fabs(werte->dim[3] * 1e6));
    k.values[3] = static_cast<float>(-std::fabs(werte->dim[2] * 1e6));
    given_by_werte = true;
  } else if (k.shape == kShapeImport) {
    // All values 0.
  } else if (k.shape == kShapeTableProfile) {
    if (k.index <= 0) {
      // A table profile whose lookup failed has nothing to build.
      Builder_Message(message_file, kBuilderUnknownProfile);
      return Fail_Build(1);
    }
    // Flat and round bars have no thin walls, so they are built from exact solid values; other
    // forms get an outline.
    const int form = Get_Profil_Form(k.name);
    if (form == kFormFlach || form == kFormRund) {
      char code[5] = {};
      Find_Profil(k.name, table_values, code);
      if (code[0] == 'E') Builder_Message(message_file, kBuilderUnknownProfile);
      if (form == kFormFlach) {
        // The turn mark only swaps the two sides here; a solid bar has no outline that could be
        // rotated.
        if (k.turn == '-') Solid_Bar_Key(&k, false, table_values[0], table_values[1]);
        else Solid_Bar_Key(&k, false, table_values[1], table_values[0]);
      } else {
        Solid_Bar_Key(&k, true, table_values[0], 0);
      }
    } else {
      k.shape = 0;
      table = outline = true;
      const Builder_Key old = Remembered_As_Key();
      // The same profile may differ from the last one only in turn or placement. The full key then
      // misses the cache, but the table values can be taken from the old key without another
      // lookup.
      if (old.shape == 0 && old.index == k.index && std::memcmp(old.name, k.name, 36) == 0) {
        std::memcpy(table_values, old.values, sizeof table_values);
      } else {
        char code[5] = {};
        Find_Profil(k.name, table_values, code);
        if (code[0] == 'E') Builder_Message(message_file, kBuilderUnknownProfile);
      }
      // The values become part of the key, so kProfilWerte must not exceed its 36 places. They
      // also serve as the dimensions of the outline and as the old values in the comparison above.
      for (int i = 0; i < kProfilWerte; ++i) k.values[i] = table_values[i];
    }
  } else if (k.shape == 11) {
    Solid_Bar_Key(&k, false, werte->dim[1], werte->dim[0]);
  } else if (k.shape == 12) {
    Solid_Bar_Key(&k, true, werte->dim[0], 0);
  } else {
    char series[40] = {};
    Prepare_Parametric_Outline(k.shape, k.values, werte->dim, series);
    // The caller's name is replaced by the series name, so two parametric sections with equal
    // dimensions and turn share a key whatever they were called.
    std::memset(k.name, 0, sizeof k.name);
    std::memcpy(k.name, series, std::min<size_t>(std::strlen(series), 36));
    if (k.shape == 14) k.turn = '-';
    outline = true;
  }
  // Solid bars take the modes in which the shear forces are combined into one resultant: 1 becomes
  // 5 and 2 becomes 6. Sections given by bare values keep their mode.
  if (k.shape == -1 && !given_by_werte) {
    if (mode == 1) mode = 5;
    else if (mode == 2) mode = 6;
  }
  // 4. Cache.
  DWQB_Profile_Key key{};
  std::memcpy(key.bytes, &k, sizeof key.bytes);
  DWQB_Profile_Key& remembered = Remembered_Key();
  DWQB_Platten& pl = DWQB_Plates();
  // The mode is not part of the key, so a hit only has to store the new one. A remembered section
  // with mode 0 failed before; it is reported as failed again without another try.
  if (Compare_DWQB_Profile_Key(&key, &remembered) == 0) {
    if (pl.mode == 0) return 1;
    pl.mode = mode;
    return 0;
  }
  // The key is remembered before the build, not after it. Together with Fail_Build this lets a
  // repeated call recognise a section that could not be built.
  if (!Copy_DWQB_Profile_Key(&remembered, &key)) return Fail_Build(1);
  dwqb_internal::Dwqb_Ctx().builder_shape_code = k.shape;
  // 5. Fresh model and plates.
  Reset_DWQB();
  Reset_DWQB_Platten();
  DWQB_Record& r = DWQB();
  // 6. Geometry.
  if (k.shape == -1) {
    Build_Values_Section(k, mode, place);
    pl.mode = mode;
    return 0;
  }
  double ym = 0, zm = 0;
  if (k.shape == kShapeImport) {
    if (Build_Imported(input_file, k, message_file) != 0) return Fail_Build(99);
    Store_DWQB_Arrays();
  } else {
    const Profil_DB_Record* rec = nullptr;
    // The database has a say only for table profiles. When it returns nothing, the simplified
    // outline below is used.
    Profil_Outline* db = table ? Database_Outline(k.name, &rec) : nullptr;
    if (db) {
      // Real walls: the plate data come from the analysed section.
      Enter_Database_Outline(db, rec);
      Free_Profil_Outline(db);
      // From here on the walls are those of the database, so step 10 must derive the plates from
      // the analysis instead of keeping the ones Emit_Outline wrote.
      outline = false;
    } else {
      int built = 0;
      // Index 0 makes a parametric shape go by its series name and keeps values[25] from being
      // read as a root radius.
      const int res = Build_Profil_Outline(table ? k.index : 0, k.name, k.values, &built);
      if (res > 0) return Fail_Build(res);
      for (int i = 0; i < r.n_nodes; ++i) r.node_no[i] = i + 1;
      for (int j = 0; j < r.n_lines; ++j) {
        r.line_no[j] = j + 1;
        // Each wall has a stride of 33 stress points, and the plate's end stresses are read at
        // offsets 0 and 30: wall 2 uses points 66 and 96. The numbers have to fit the order in
        // which the points are stored.
        pl.plate_points[j][0] = 33 * j;
        pl.plate_points[j][1] = 33 * j + 30;
      }
    }
    std::memset(r.name, 0, sizeof r.name);
    std::memcpy(r.name, k.name, std::min(sizeof r.name, sizeof k.name));
    // 7. Centring.
    double y0, y1, z0, z1;
    Get_DWQB_Extent(&y0, &y1, &z0, &z1);
    // Kept beyond the move, since Adopt_Table_Values needs the old box centre to shift the table's
    // centroid.
    ym = (y0 + y1) / 2, zm = (z0 + z1) / 2;
    // Centring comes with the turn, so the quarter turn goes about the box centre and not about a
    // corner.
    const double move[3] = {-ym, -zm, k.turn == '-' ? kBuilderPi / 2 : 0.0};
    Transform_DWQB(move);
    Store_DWQB_Arrays();
    // 8. Given values.
    if (table) Adopt_Table_Values(table_values, ym, zm, k.turn == '-', place);
    else Adopt_Parametric_Values(k.shape, k.values);
  }
  // 9. Placement.
  if (place) {
    // Placed after the given values are adopted, because those refer to the centred section. They
    // are then moved below by the same shift and rotation as the walls.
    Transform_DWQB(place);
    Store_DWQB_Arrays();
    DWQB_Values& v = r.values;
    const double co = std::cos(place[2]), si = std::sin(place[2]);
    auto turn = [&](double* y, double* z) {
      const double a = *y + place[0], b = *z + place[1];
      *y = co * a - si * b;
      *z = si * a + co * b;
    };
    // Only values marked as given are moved here; the analysis runs afterwards on walls that are
    // already placed.
    if (r.options & kDwqbGivenGross) {
      turn(&v.ys, &v.zs);
      v.alpha += place[2];
    }
    if (r.options & kDwqbGivenShearCentre) turn(&v.yM, &v.zM);
  }
  // 10. Analysis and follow-up steps.
  int res = Chaos();
  if (res > 0) return Fail_Build(res);
  res = Calc_DWQB_Stress_Points();
  if (res > 0) return Fail_Build(res);
  // Emit_Outline has already written type and c/t for these walls, so the plates are kept and only
  // the mode is set.
  if (outline) {
    pl.mode = mode;
    return 0;
  }
  res = Store_DWQB_Plates();
  // A result of 0 or less counts as success and is passed on as it is.
  pl.mode = res <= 0 ? mode : 0;
  return res;
}

int Build_DWQB_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                           const Querschnitt_Werte* werte, int mode, FILE* input_file, FILE* message_file) {
  return Build_DWQB_Section(nullptr, kopf, name, werte, mode, input_file, message_file);
}

// Reverses the convention: 1 for success and 0 for failure, while Build_DWQB_Section returns 0 or
// less for success. Werte and name also come in the other order.
int Build_DWQB_From_Section(const double* placement, const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                            const Querschnitt_Name* name, int mode) {
  FILE* in = nullptr;
  // Only an imported section needs the file. If it cannot be opened, the null pointer goes on and
  // Build_Imported answers 99.
  if (kopf && kopf->shape_code == kShapeImport) in = Open_Querschnittsdatei("r");
  const int r = Build_DWQB_Section(placement, kopf, name, werte, mode, in, nullptr);
  if (in) std::fclose(in);
  return r <= 0 ? 1 : 0;
}

int Build_DWQB_From_Descriptor(const Querschnitt_Descriptor* desc, double x, const double* placement, int mode) {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  if (!Convert_Descriptor_To_Section(desc, x, &kopf, &werte, &name)) return 0;
  return Build_DWQB_From_Section(placement, &kopf, &werte, &name, mode);
}

// ---- Stresses ----

int Transform_DWQB_Schnittgroessen(double* N, double* Vy, double* Vz, double* Mx, double* My, double* Mz,
                                   double* Mw, double* B, double angle, int mode) {
  const double co = std::cos(angle), si = std::sin(angle);
  switch (mode) {
    case 1:
    case 3:
      break;
    // Rotates both pairs into the turned axes, from saved copies. With a quarter turn, Vy 3 and Vz
    // 4 become Vy 4 and Vz -3.
    case 2: {
      const double vy = *Vy, vz = *Vz, my = *My, mz = *Mz;
      *Vy = vy * co + vz * si, *Vz = vz * co - vy * si;
      *My = my * co + mz * si, *Mz = mz * co - my * si;
      break;
    }
    case 4:
      // Only with a principal angle; the plate record's first value is it.
      if (std::fabs(DWQB_Plates().alpha) > 0.001) {
        const DWQB_Values& v = DWQB().values;
        // The incoming Vy and Mz are not used in this mode: they are replaced by k * Vz and -k *
        // My and then rotated. With k 0.5, Vz 10 and 30 degrees, Vy = 4.33 + 5 = 9.33 and Vz =
        // 8.66 - 2.5 = 6.16.
        const double k = v.Iy != 0.0 ? v.Iyz / v.Iy : 0.0;
        const double vz = *Vz, my = *My;
        *Vy = co * (k * vz) + vz * si, *Vz = vz * co - si * (k * vz);
        *Mz = (-k * my) * co - my * si, *My = my * co + (-k * my) * si;
      }
      break;
    case 5:
    case 6:
    case 7: {
      // The shear forces become one resultant in Vz, so 3 and 4 give 5. Moments stay as given in
      // mode 5, are rotated in mode 6, and become one resultant in My in mode 7.
      const double vy = *Vy, vz = *Vz;
      *Vy = 0, *Vz = std::sqrt(vy * vy + vz * vz), *Mx = std::fabs(*Mx);
      const double my = *My, mz = *Mz;
      if (mode == 6) *My = my * co + mz * si, *Mz = mz * co - my * si;
      if (mode == 7) *My = std::sqrt(my * my + mz * mz), *Mz = 0;
      break;
    }
    // Any other mode, including the 0 of a failed build, clears all eight values, so the stresses
    // come out as 0.
    default:
      *N = *Vy = *Vz = *Mx = *My = *Mz = *Mw = *B = 0;
      break;
  }
  return 1;
}

int Calc_DWQB_Point_Stresses(double N, double Vy, double Vz, double Mx, double My, double Mz, double Mw,
                             double B) {
  DWQB_Platten& pl = DWQB_Plates();
  // The build's rotation (cos_a, sin_a) in place of an angle.
  const double angle = std::atan2(pl.sin_a, pl.cos_a);
  Transform_DWQB_Schnittgroessen(&N, &Vy, &Vz, &Mx, &My, &Mz, &Mw, &B, angle, pl.mode);
  const int n = std::min(pl.point_count, kDwqbMaxPoints);
  // Cleared before the test for points, so a section without any reports zeros and not the
  // extremes of the last call.
  pl.sigma_min = pl.sigma_max = pl.tau_min = pl.tau_max = pl.sv_min = pl.sv_max = 0;
  pl.i_sigma_min = pl.i_sigma_max = pl.i_tau_min = pl.i_tau_max = pl.i_sv_min = pl.i_sv_max = 0;
  pl.sigma_abs = pl.tau_abs = pl.sv_abs = 0;
  pl.i_sigma_abs = pl.i_tau_abs = pl.i_sv_abs = 0;
  for (int p = 0; p < n; ++p) {
    const double s = N * pl.f_N[p] + My * pl.f_Ma[p] + Mz * pl.f_Mb[p] + B * pl.f_B[p];
    const double t = Vy * pl.f_Va[p] + Vz * pl.f_Vb[p] + Mx * pl.f_T[p] + Mw * pl.f_Tw[p];
    // The equivalent stress after von Mises: sigma 10 with tau 5 gives the root of 100 + 75, 13.2.
    pl.sigma[p] = s, pl.tau[p] = t, pl.sigma_v[p] = std::sqrt(s * s + 3 * t * t);
  }
  if (n <= 0) return 0;
  // Both start at point 0, so a value can pass only one limit at a time and the first of equal
  // points is kept.
  auto extremes = [&](const double* a, double* lo, double* hi, int32_t* ilo, int32_t* ihi, double* ab, int32_t* iab) {
    *lo = *hi = a[0];
    *ilo = *ihi = 0;
    for (int p = 1; p < n; ++p) {
      if (a[p] < *lo) *lo = a[p], *ilo = p;
      else if (a[p] > *hi) *hi = a[p], *ihi = p;
    }
    // The index goes with the value that is greater in size; on a tie the maximum is taken.
    if (std::fabs(*lo) > std::fabs(*hi)) *ab = std::fabs(*lo), *iab = *ilo;
    else *ab = std::fabs(*hi), *iab = *ihi;
  };
  extremes(pl.sigma, &pl.sigma_min, &pl.sigma_max, &pl.i_sigma_min, &pl.i_sigma_max, &pl.sigma_abs, &pl.i_sigma_abs);
  extremes(pl.tau, &pl.tau_min, &pl.tau_max, &pl.i_tau_min, &pl.i_tau_max, &pl.tau_abs, &pl.i_tau_abs);
  extremes(pl.sigma_v, &pl.sv_min, &pl.sv_max, &pl.i_sv_min, &pl.i_sv_max, &pl.sv_abs, &pl.i_sv_abs);
  return 0;
}

int Calc_DWQB_Point_Stresses_6(double N, double Vy, double Vz, double Mx, double My, double Mz, double B) {
  return Calc_DWQB_Point_Stresses(N, Vy, Vz, Mx, My, Mz, 0.0, B);
}

// Answers the plate's type, or -2 for a row that has none. The outputs are zeroed first, so they
// are defined then too, and each may be null.
int Get_DWQB_Platte(int row, double* ct, double* s1, double* s2) {
  const DWQB_Platten& pl = DWQB_Plates();
  if (ct) *ct = 0;
  if (s1) *s1 = 0;
  if (s2) *s2 = 0;
  if (row < 0 || row >= pl.plate_count || row >= kDwqbMaxArray || pl.plate_type[row] == -2) return -2;
  const int p1 = pl.plate_points[row][0], p2 = pl.plate_points[row][1];
  // A plate whose points lie outside the stored range still answers its type and c/t, with
  // stresses of 0.
  const bool ok = p1 >= 0 && p1 < kDwqbMaxPoints && p2 >= 0 && p2 < kDwqbMaxPoints;
  double a1 = ok ? 10 * pl.sigma[p1] : 0, a2 = ok ? 10 * pl.sigma[p2] : 0;
  const double a = pl.plate_pos[row][0], b = pl.plate_pos[row][1];
  // The plate may begin and end inside the wall; a and b are the fractions cut off at each end.
  // Stresses 100 and -100 with 0.1 at both ends give 80 and -80. Both results need the old pair,
  // hence b1 and b2.
  if (a != 0 || b != 0) {
    const double b1 = a1 * (1 - a) + a2 * a, b2 = a2 * (1 - b) + a1 * b;
    a1 = b1, a2 = b2;
  }
  if (ct) *ct = std::max(pl.plate_ct[row], 1.0);
  if (s1) *s1 = a1;
  if (s2) *s2 = a2;
  return pl.plate_type[row];
}

namespace {
// f holds N, Vy, Vz, Mx, My, Mz in this order; the last two entries are not touched. A null f does
// nothing and returns 0 as well.
int Move_Forces(double y1, double z1, double y2, double z2, double dy, double dz, double angle, double f[8],
                double sense) {
  if (!f) return 0;
  // Lever arms of the normal force and of the shear forces.
  const double ey = y2 - y1, ez = z2 - z1;
  // The moments grow by N times its lever arm: N 100 moved by ey 0.1 and ez 0.2 adds 10 to Mz and
  // takes 20 from My. The torsion below has its own arms, dy and dz.
  if (ey != 0) f[5] += f[0] * ey;
  if (ez != 0) f[4] -= f[0] * ez;
  if (dy != 0 || dz != 0) f[3] += f[2] * dy - f[1] * dz;
  if (angle != 0) {
    // Rotates last, after the lever arms were applied in the old axes. The sense changes only the
    // sine and so reverses the direction of the turn.
    const double co = std::cos(angle), si = sense * std::sin(angle);
    const double vy = f[1], vz = f[2], my = f[4], mz = f[5];
    f[1] = vy * co + vz * si, f[2] = vz * co - vy * si;
    f[4] = my * co + mz * si, f[5] = mz * co - my * si;
  }
  return 0;
}
}  // namespace

int Move_DWQB_Schnittgroessen_A(double y1, double z1, double y2, double z2, double dy, double dz, double angle,
                                double forces[8]) {
  return Move_Forces(y1, z1, y2, z2, dy, dz, angle, forces, 1.0);
}

// Undoes Move_DWQB_Schnittgroessen_A for a pure rotation by the same angle; with lever arms it
// does not, as both shift before they rotate.
int Move_DWQB_Schnittgroessen_B(double y1, double z1, double y2, double z2, double dy, double dz, double angle,
                                double forces[8]) {
  return Move_Forces(y1, z1, y2, z2, dy, dz, angle, forces, -1.0);
}
