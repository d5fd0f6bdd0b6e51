/*
 * Turns a member's cross-section at a place x into the outline and reinforcement of a
 * verification, and those into the section used for design. Prepare_Nachweisquerschnitt_Direkt
 * runs the first half: Check_Nachweis_Abschnitt refuses unsuitable sections or picks a grouping
 * mode, Convert_Nachweisquerschnitt interpolates and groups, and a reinforcement factor is
 * applied. Build_DesignSection then rescales the result and adds material and fire options, and
 * Publish_DesignSection lays it out as a row of floats. The group table, the design section and
 * the setup with its callbacks are module state, cleared by registered resets.
 */
#include "vank/Stbnw/stbnw2a.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "btnfelka2/stbemop.h"
#include "itools/geo2d.h"
#include "itools/rounding.h"
#include "nad/nadactive.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbhook.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"

namespace {

NwGruppentabelle g_nw_gruppentabelle;
const int kStbnw2aRegistered = Register_State_Reset(&Reset_Nw_Gruppentabelle);

// Linear between the member's two ends: x = 0 gives the start, x = 1 the end. From 0.2 to 0.6 at x
// = 0.25 it gives 0.3.
double Stbnw2a_At(double s, double e, double x) { return s + x * (e - s); }

// Position j of a member group at x.
void Stbnw2a_Position(const Bewehrungsgruppe& g, int j, double x, double* y, double* z) {
  *y = Stbnw2a_At(g.y_start[j], g.y_end[j], x);
  *z = Stbnw2a_At(g.z_start[j], g.z_end[j], x);
}

// A line takes two neighbouring positions, so line j runs from position 2j to 2j + 1.
double Stbnw2a_Line_Length(const Bewehrungsgruppe& g, int j, double x) {
  double ys, zs, ye, ze;
  Stbnw2a_Position(g, 2 * j, x, &ys, &zs);
  Stbnw2a_Position(g, 2 * j + 1, x, &ye, &ze);
  return std::hypot(ye - ys, ze - zs);
}

void Stbnw2a_Add_Line(NwLinienGruppe& l, const Bewehrungsgruppe& g, int j, double x) {
  // A full group drops further lines without a report; the areas are kept separately and do not
  // shrink with it.
  if (l.count >= kNwMostLines) return;
  Stbnw2a_Position(g, 2 * j, x, &l.ys[l.count], &l.zs[l.count]);
  Stbnw2a_Position(g, 2 * j + 1, x, &l.ye[l.count], &l.ze[l.count]);
  ++l.count;
}

void Stbnw2a_Add_Bar(NwStabGruppe& b, const Bewehrungsgruppe& g, int j, double x) {
  if (b.count >= kNwMostBars) return;
  Stbnw2a_Position(g, j, x, &b.y[b.count], &b.z[b.count]);
  ++b.count;
}

// Mode 1: the corners (layout 0) or the four sides (layout 1) of a
// rectangle, each a quarter of group 1.
void Stbnw2a_Ecken(const AbschnittQuerschnitt& q, double x, VerificationReinforcement& r,
                   NwGruppentabelle& t) {
  // The count covers the whole table although four entries are filled, so the next conversion
  // clears the whole table.
  t.count = kNwGruppentabelle;
  const Bewehrungsgruppe& g = q.groups[0];
  // The areas pass through single precision before they are divided, unlike in the other modes.
  const double area = static_cast<float>(g.area);
  const double second = static_cast<float>(g.second_area);
  const bool sides = q.layout == 1;
  if (q.layout != 0 && !sides) return;
  // With sides, k names a line and uses positions 2k and 2k + 1; with corners, k is the position
  // itself.
  for (int k = 0; k < 4; ++k) {
    if (sides) {
      NwLinienGruppe& l = r.lines[r.line_count++];
      Stbnw2a_Add_Line(l, g, k, x);
      const double length = Stbnw2a_Line_Length(g, k, x);
      l.area_per = length > 0.0 ? area / length : 0.0;
      l.area = area / 4.0;
      l.second_area = second / 4.0;
      l.variable = g.variable;
    } else {
      NwStabGruppe& b = r.bars[r.bar_count++];
      Stbnw2a_Add_Bar(b, g, k, x);
      b.area_per = g.count > 0 ? area / g.count : 0.0;
      b.area = area / 4.0;
      b.second_area = second / 4.0;
      b.variable = g.variable;
    }
    t.entries[k] = {sides ? 1 : 0, sides ? 1 : 0, k, 0.25};
  }
}

// Mode 2: the groups merged into one group per class (variable and
// constant bars, variable and constant lines).
void Stbnw2a_Zusammenfassen(const AbschnittQuerschnitt& q, double x, VerificationReinforcement& r,
                            NwGruppentabelle& t) {
  const int n = std::clamp(q.group_count, 0, kMostGroups);
  t.count = n;
  auto class_of = [](const Bewehrungsgruppe& g) {
    if (g.variable != 0 && g.variable != 1) return -1;
    // Classes 0 and 1 are variable and constant bars, 2 and 3 variable and constant lines; a group
    // with another variable flag has no class and is left out.
    return (g.kind == 0 ? 0 : 2) + (g.variable ? 0 : 1);
  };
  // The sums count positions and not lines, so a line class later halves them.
  int sums[4] = {};
  for (int i = 0; i < n; ++i)
    if (const int c = class_of(q.groups[i]); c >= 0) sums[c] += std::clamp(q.groups[i].count, 0, kMostGroupPositions);
  int target[4] = {-1, -1, -1, -1};  // the class's group: bar index, or line index
  // The target groups are created before anything is filled in, so r.bar_count is final when the
  // line groups are numbered behind the bar groups.
  for (int c : {0, 1})
    if (sums[c] > 0) {
      target[c] = r.bar_count;
      r.bars[r.bar_count++].count = 0;
    }
  for (int c : {2, 3})
    if (sums[c] > 0) {
      target[c] = r.line_count;
      r.lines[r.line_count++].count = 0;
    }
  // Capacities: the bars of a bar group, the lines of a line group.
  int capacity[4];
  // Six positions allow six bars but three lines, each cut to what one group can hold.
  for (int c = 0; c < 4; ++c) capacity[c] = c < 2 ? std::min(sums[c], kNwMostBars) : std::min(sums[c] / 2, kNwMostLines);
  double total = 0.0;
  for (int i = 0; i < n; ++i) total += q.groups[i].area;
  for (int i = 0; i < n; ++i) {
    const Bewehrungsgruppe& g = q.groups[i];
    const int c = class_of(g);
    if (c < 0) continue;
    const int p = std::clamp(g.count, 0, kMostGroupPositions);
    int number = 0;  // the target's number in the table: bar groups first
    if (c < 2) {
      NwStabGruppe& b = r.bars[target[c]];
      for (int j = 0; j < p && b.count < capacity[c]; ++j) Stbnw2a_Add_Bar(b, g, j, x);
      // Dividing by the capacity of the merged group makes the terms add up to the area per bar.
      // Groups of 4 and 2 bars with areas 8 and 4, all six fitting, give 8/6 + 4/6 = 2.
      if (capacity[c] > 0) b.area_per += g.area / capacity[c];
      b.area += g.area;
      b.second_area += g.second_area;
      b.variable = g.variable;
      number = target[c];
    } else {
      NwLinienGruppe& l = r.lines[target[c]];
      double length = 0.0;
      for (int j = 0; j < p / 2; ++j) {
        // The length includes lines that no longer fit into the group, since the area belongs to
        // them as well.
        length += Stbnw2a_Line_Length(g, j, x);
        if (l.count < capacity[c]) Stbnw2a_Add_Line(l, g, j, x);
      }
      if (length > 0.0) l.area_per += g.area / length;
      l.area += g.area;
      l.second_area += g.second_area;
      l.variable = g.variable;
      // With two bar groups the first line group becomes number 2.
      number = r.bar_count + target[c];
    }
    if (number >= kNwGruppentabelle) continue;
    NwGruppenEintrag& e = t.entries[number];
    // Several member groups can add to one entry, which relies on the share of 0 that the
    // conversion left there.
    if (total > 0.0) e.share += g.area / total;
    e.line_a = e.line_b = c < 2 ? 0 : 1;
    e.index = number;
  }
}

// Mode 3: every line and every bar a group of its own.
int Stbnw2a_Einzeln(const AbschnittQuerschnitt& q, double x, VerificationReinforcement& r,
                    NwGruppentabelle& t) {
  t.count = kNwGruppentabelle;
  // Entries are zeroed and not set to -1; this mode assigns no shares.
  for (NwGruppenEintrag& e : t.entries) e = {0, 0, 0, 0.0};
  for (int i = 0; i < std::clamp(q.group_count, 0, kMostGroups); ++i) {
    const Bewehrungsgruppe& g = q.groups[i];
    const int p = std::clamp(g.count, 0, kMostGroupPositions);
    if (g.kind != 0) {
      const int lines = p / 2;
      for (int j = 0; j < lines; ++j) {
        // More lines than groups cannot be represented; the 1 reaches the caller through
        // Convert_Nachweisquerschnitt, with r filled up to here.
        if (r.line_count >= kNwMostLineGroups) return 1;
        NwLinienGruppe& l = r.lines[r.line_count++];
        Stbnw2a_Add_Line(l, g, j, x);
        const double length = Stbnw2a_Line_Length(g, j, x);
        // The area is split evenly over the lines whatever their lengths. An area of 12 on 3 lines
        // gives 4 each, and a line of length 2 then carries 2 per length.
        if (length > 0.0) l.area_per += g.area / lines / length;
        l.area += g.area / lines;
        l.second_area += g.second_area / lines;
        l.variable = g.variable;
      }
    } else {
      for (int j = 0; j < p; ++j) {
        if (r.bar_count >= kNwMostBarGroups) return 1;
        NwStabGruppe& b = r.bars[r.bar_count++];
        Stbnw2a_Add_Bar(b, g, j, x);
        b.area_per += g.area / p;
        b.area += g.area / p;
        b.second_area += g.second_area / p;
        b.variable = g.variable;
      }
    }
  }
  return 0;
}

// Mode 0: one verification group per member group.
void Stbnw2a_Je_Gruppe(const AbschnittQuerschnitt& q, double x, VerificationReinforcement& r,
                       NwGruppentabelle& t) {
  const int n = std::clamp(q.group_count, 0, kMostGroups);
  t.count = n;
  double total = 0.0;
  for (int i = 0; i < n; ++i) total += q.groups[i].area;
  for (int i = 0; i < n; ++i) {
    const Bewehrungsgruppe& g = q.groups[i];
    const int p = std::clamp(g.count, 0, kMostGroupPositions);
    if (g.kind != 0) {
      NwLinienGruppe& l = r.lines[r.line_count++];
      double length = 0.0;
      for (int j = 0; j < p / 2; ++j) {
        length += Stbnw2a_Line_Length(g, j, x);
        Stbnw2a_Add_Line(l, g, j, x);
      }
      l.area_per = length > 0.0 ? g.area / length : 0.0;
      l.area = g.area;
      l.second_area = g.second_area;
      l.variable = g.variable;
    } else {
      NwStabGruppe& b = r.bars[r.bar_count++];
      for (int j = 0; j < p; ++j) Stbnw2a_Add_Bar(b, g, j, x);
      b.area_per = b.count > 0 ? g.area / b.count : 0.0;
      b.area = g.area;
      b.second_area = g.second_area;
      b.variable = g.variable;
    }
    // The entry keeps the member group's own number i, while bars and lines are counted separately
    // in r. Without any area there is nothing to divide by, and the share is 1.
    t.entries[i] = {g.kind, g.kind, i, total > 0.0 ? g.area / total : 1.0};
  }
}

}  // namespace

// Hands out the live table and not a copy; the next conversion overwrites it, so results must be
// read before that.
NwGruppentabelle* Nw_Gruppentabelle() {
  (void)kStbnw2aRegistered;
  return &g_nw_gruppentabelle;
}

void Reset_Nw_Gruppentabelle() {
  g_nw_gruppentabelle = NwGruppentabelle{};
  // An entry of -1 marks a place without a group, which plain zeros could not tell from group 0.
  for (NwGruppenEintrag& e : g_nw_gruppentabelle.entries) e = {-1, -1, -1, 0.0};
}

void Copy_VerificationOutline(VerificationOutline* target, const VerificationOutline* source) {
  if (target && source && target != source) *target = *source;
}

int Calc_Eckspannungen(double N, double My, double Mz, int shape, const float* dimensions, Querschnitt* section,
                       double sigma[4]) {
  // The design unit's corner stresses take the shape from a point header.
  const SectionHeader header{3, 0, shape};
  return Calc_Eckspannungen_2(&header, dimensions, section, N, My, Mz, sigma);
}

// The default is a square of side 0.5 centred on the origin, with its corners at plus and minus
// 0.25.
void Reset_VerificationOutline(VerificationOutline* o) {
  if (!o) return;
  std::memset(static_cast<void*>(o), 0, sizeof *o);
  o->kind = kNwRechteck;
  o->count = 4;
  const double y[4] = {0.25, -0.25, -0.25, 0.25}, z[4] = {-0.25, -0.25, 0.25, 0.25};
  std::copy(y, y + 4, o->y);
  std::copy(z, z + 4, o->z);
  o->side1 = o->side2 = 0.5;
  o->equivalent[0] = o->equivalent[1] = 0.5;
}

void Reset_VerificationReinforcement(VerificationReinforcement* r) {
  if (!r) return;
  // The zeroed counts and areas matter to the grouping modes, which append at the counts and
  // partly add to the areas.
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  for (NwLinienGruppe& l : r->lines) l.diameter = 0.02;
  for (NwStabGruppe& b : r->bars) b.diameter = 0.02;
  for (double& e : r->edge) e = 0.05;
}

// Fills o and r for the place x and the group table along with them. Returns 1 for a null argument
// or when mode 3 runs out of groups; in the second case the outputs are already partly filled.
int Convert_Nachweisquerschnitt(AbschnittQuerschnitt* q, double x, int mode, VerificationOutline* o,
                                VerificationReinforcement* r) {
  if (!q || !o || !r) return 1;
  Update_Querschnitt_Geometrie(q);
  // Outline.
  switch (q->kind) {
    case kQuerschnittKreis: o->kind = kNwKreis; break;
    case kQuerschnittKreisring: o->kind = kNwKreisring; break;
    case kQuerschnittPolygon: o->kind = kNwPolygon; break;
    default: o->kind = kNwRechteck; break;
  }
  o->count = std::clamp(q->outline_count, 0, kNwMostOutlinePoints);
  for (int i = 0; i < o->count; ++i) {
    o->y[i] = Stbnw2a_At(q->start.y[i], q->end.y[i], x);
    o->z[i] = Stbnw2a_At(q->start.z[i], q->end.z[i], x);
  }
  // The two dimensions change places here. For a ring this puts dimension1 into side2, which
  // Build_DesignSection reads as the outer diameter.
  o->side1 = Stbnw2a_At(q->start.dimension2, q->end.dimension2, x);
  o->side2 = Stbnw2a_At(q->start.dimension1, q->end.dimension1, x);
  o->opening_count = std::clamp(q->opening_count, 0, kNwMostOpenings);
  // The points of all openings lie in one run, so at is not reset per opening: after an opening
  // with 4 points the next begins at index 4.
  int at = 0;
  for (int k = 0; k < o->opening_count; ++k) {
    o->opening_points[k] = std::clamp(q->opening_points[k], 0, kNwMostOutlinePoints);
    for (int i = 0; i < o->opening_points[k]; ++i, ++at) {
      o->opening_y[at] = Stbnw2a_At(q->start.opening_y[k][i], q->end.opening_y[k][i], x);
      o->opening_z[at] = Stbnw2a_At(q->start.opening_z[k][i], q->end.opening_z[k][i], x);
    }
  }
  // The first two equivalent values are exchanged just as the sides are; the third keeps its
  // place.
  const int order[3] = {1, 0, 2};
  for (int k = 0; k < 3; ++k)
    o->equivalent[k] = Stbnw2a_At(q->start.equivalent[order[k]], q->end.equivalent[order[k]], x);
  const int groups = std::clamp(q->group_count, 0, kMostGroups);
  bool direct = false;
  int positions = 0;
  for (int i = 0; i < groups; ++i) {
    direct = direct || q->groups[i].direct_entry;
    positions += q->groups[i].count;
  }
  o->layout_code = o->arrangement = 0;
  if (q->layout == 1) {
    o->layout_code = 1;
  } else if (q->layout == 9 && groups > 0 && !direct) {
    o->layout_code = 9;
    o->arrangement = positions;
  }
  // Reinforcement and group table.
  Reset_VerificationReinforcement(r);
  NwGruppentabelle& t = *Nw_Gruppentabelle();
  // Clearing up to the old count is enough, because each mode sets the count to cover the entries
  // it fills. It has to happen before the mode replaces the count.
  for (int i = 0; i < std::clamp(t.count, 0, kNwGruppentabelle); ++i) t.entries[i] = {-1, -1, -1, 0.0};
  int result = 0;
  switch (mode) {
    case 1: Stbnw2a_Ecken(*q, x, *r, t); break;
    case 2: Stbnw2a_Zusammenfassen(*q, x, *r, t); break;
    case 3: result = Stbnw2a_Einzeln(*q, x, *r, t); break;
    default: Stbnw2a_Je_Gruppe(*q, x, *r, t); break;
  }
  r->total_variable = 0.0;
  for (int i = 0; i < r->bar_count; ++i)
    if (r->bars[i].variable) r->total_variable += r->bars[i].area;
  for (int i = 0; i < r->line_count; ++i)
    if (r->lines[i].variable) r->total_variable += r->lines[i].area;
  const bool round = q->kind == kQuerschnittKreis || q->kind == kQuerschnittKreisring;
  for (int k = 0; k < 4; ++k) r->edge[k] = round ? 0.0 : q->a;
  // Round sections keep the outer edge distance at index 3 and a ring its inner one at index 2.
  // The rotation in Build_DesignSection moves them to 1 and 0, where Publish_DesignSection picks
  // them up.
  if (round) r->edge[3] = q->a;
  if (q->kind == kQuerschnittKreisring) r->edge[2] = q->ai;
  return result;
}

// ---- Design section ----

namespace {

// The state shared by the functions below. The design section owns its solmek object, and the
// callback that frees it sits in the setup.
struct Stbnw2a_Modul {
  DesignSection design{};
  Stbnw_Setup setup;
  bool factor_reaches = false;  // see Bewehrungsfaktor_Wirksam
};

Stbnw2a_Modul& Stbnw2a_State() {
  // Built on the first call, so it exists for whichever function needs it first.
  static Stbnw2a_Modul m;
  return m;
}

void Stbnw2a_Release_Solmek(DesignSection& d) {
  if (d.solmek && Stbnw2a_State().setup.delete_solmek) Stbnw2a_State().setup.delete_solmek(d.solmek);
  // Nulling the pointer makes a second release harmless.
  d.solmek = nullptr;
}

void Reset_Stbnw2a_Modul() {
  Stbnw2a_Modul& m = Stbnw2a_State();
  // The release needs the callback in the setup, so it has to run before the setup is replaced.
  Stbnw2a_Release_Solmek(m.design);
  m.setup = Stbnw_Setup{};
  m.factor_reaches = false;
  Clear_DesignSection(&m.design);
}
const int kStbnw2aModulRegistered = Register_State_Reset(&Reset_Stbnw2a_Modul);

void Stbnw2a_Warnung(int number, const char* fmt, int a, int b) {
  const Stbnw_Setup& s = Stbnw2a_State().setup;
  if (!s.message) return;
  char text[512];
  // The two numbers fill the format's placeholders in order; text beyond the buffer is cut off.
  std::snprintf(text, sizeof text, fmt, a, b);
  s.message(number, 1, text);
}

// Refuses a section: the warning (verification number above 0 only) and the
// section message.
int Stbnw2a_Ablehnen(AbschnittData* data, int number, const char* warning, const char* message,
                     int verification, int section) {
  // Without a verification number the refusal is silent, so a caller can test a section without
  // leaving messages. The result is 1 on each path, and callers return it directly.
  if (verification <= 0) return 1;
  Stbnw2a_Warnung(number, warning, verification, section);
  if (message) Add_Abschnitt_Meldung(data, message, 0);
  return 1;
}

// Shoelace sum over the closed outline. The sign follows the direction of the points, so callers
// take the absolute value: the unit square gives 1 or -1.
double Stbnw2a_Polygon_Flaeche(const double* y, const double* z, int n) {
  double a = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    a += y[i] * z[j] - y[j] * z[i];
  }
  return 0.5 * a;
}

// One page of the design options as the design section takes it.
struct Stbnw2a_Seite {
  int concrete_grade, steel_grade;
  double fck, alpha, eps_c2, eps_c2u, n, ecm, fctm, density;
  double fyk, ftk, eps_su, es;
  double asb0;
  int fire_check, shear_design, min_tensile;
};

// The prefix P selects one page of the options, read from a local variable that must be called o.
// The values are matched by position, so their order has to stay that of the fields in
// Stbnw2a_Seite.
#define STBNW2A_SEITE(P)                                                                          \
  Stbnw2a_Seite {                                                                                 \
    o.P##betonguete, o.P##stahlguete_laengs, o.P##fck, o.P##alpha, o.P##eps_c2, o.P##eps_c2u,     \
        o.P##n, o.P##ecm, o.P##fctm, o.P##rohdichte, o.P##fyk, o.P##ftk, o.P##eps_su, o.P##es,    \
        o.P##grundbewehrung_as, o.P##brand_option, o.P##schubbemessung, o.P##mindestzugfestigkeit \
  }

}  // namespace

// Both arrays share one numbering, and each index is set in just one of them. The highest are 19
// and 20, so fire_int needs 20 elements and fire_real 21. Index 16 is not set here;
// Set_DesignSection_Material adds it.
#define STBNW2A_BRAND(P)                                                                  \
  do {                                                                                    \
    fire_int[1] = o.P##brandbemessung, fire_int[2] = o.P##temperaturen_vorgegeben;        \
    fire_int[3] = o.P##leitfaehigkeit_oben, fire_int[4] = o.P##branddauer;                \
    fire_int[5] = o.P##beflammte_seiten, fire_int[7] = o.P##zuschlag_kalkstein;           \
    fire_int[8] = o.P##anzahl_zonen, fire_int[9] = o.P##rechengenauigkeit;                \
    fire_int[13] = o.P##brand_verfahren, fire_int[15] = o.P##stahl_kaltverformt;          \
    fire_int[19] = o.P##feuerwiderstand;                                                  \
    fire_real[6] = o.P##anfangsfeuchte, fire_real[10] = o.P##betontemperatur;             \
    fire_real[11] = o.P##stahltemperatur, fire_real[12] = o.P##randzone_az;               \
    fire_real[14] = o.P##randzone_vorgabe, fire_real[17] = o.P##kritische_temperatur;     \
    fire_real[18] = o.P##stuetzenlaenge_brand, fire_real[20] = o.P##rohdichte_stahlbeton; \
  } while (0)

void Get_Brand_Optionen(const Stbemop* options, int page, int* fire_int, double* fire_real) {
  // Another page leaves both arrays as they were.
  if (!options || !fire_int || !fire_real || (page != 1 && page != 2)) return;
  const Stbemop& o = *options;
  if (page == 1)
    STBNW2A_BRAND(din_);
  else
    STBNW2A_BRAND(ec2_);
}
#undef STBNW2A_BRAND

DesignSection& Design_Section() {
  (void)kStbnw2aModulRegistered;
  return Stbnw2a_State().design;
}

// A writable reference: callbacks, factor and message entry are set through it before the
// functions here use them.
Stbnw_Setup& Stbnw_Setup_State() { return Stbnw2a_State().setup; }

void Add_Abschnitt_Meldung(AbschnittData* data, const char* text, int valid_word) {
  if (!data || !data->messages || !text) return;
  // The slot comes from the setup and not from the arguments, so it has to match the section
  // before a message is added.
  const int entry = Stbnw2a_State().setup.entry;
  // An entry beyond the section's count has no slot: the message is dropped.
  if (entry < 0 || entry >= data->message_count) return;
  Punktmeldungen& p = data->messages[entry];
  char bold[kMeldungLaenge + 2];
  // The literal is split because a hex escape would otherwise take the following b as another
  // digit.
  std::snprintf(bold, sizeof bold, "\xCE" "b%s", text);
  Add_Unique_Message(&p, bold);
  // The message itself is the same either way; valid_word chooses which of the two flags is
  // cleared.
  if (valid_word)
    p.valid = 0;
  else
    p.shown = 0;
}

void Clear_DesignSection(DesignSection* d) {
  if (!d) return;
  // The memset would lose the pointer, so the object is released first. For the same reason d must
  // already hold a null or owned pointer here; raw storage will not do.
  Stbnw2a_Release_Solmek(*d);
  std::memset(static_cast<void*>(d), 0, sizeof *d);
  d->marker = 6;
  d->norm = 1;
}

void Set_DesignSection_Material(const Stbemop* options, DesignSection* d, int page, int section_class,
                                int calculation_flag, double rho_limit, int extra_flag) {
  if (!d) return;
  switch (section_class) {
    case kDesignKreis: d->entry_count = d->bar_entries = 2, d->line_entries = 0; break;
    case kDesignRechteck:
      // Four line groups arrive as line_entries = 4 and bar_entries = 0. They are then carried as
      // bar entries, with line_layout = 2 recording that they are lines. This works because their
      // data already starts at entry 0.
      if (d->line_entries == 0 || d->bar_entries > 0) {
        d->entry_count = d->bar_entries = 4;
        d->line_entries = 0;
      } else {
        d->line_layout = 2;
        d->bar_entries = d->line_entries;
        d->line_entries = 0;
      }
      break;
    case kDesignAllgemein: break;
    default: d->entry_count = d->bar_entries = 4, d->line_entries = 0; break;
  }
  d->section_class = section_class;
  // The flag is inverted: 0 turns the calculation on.
  d->calculation = 1 - calculation_flag;
  // The pointer is stored, not the options, so they must outlive the design section;
  // Publish_DesignSection reads them again.
  d->options = const_cast<Stbemop*>(options);
  // A ratio becomes a percentage: 0.08 is stored as 8.
  d->rho_limit = rho_limit * 100.0;
  // Without options the class and the entry counts are still set, but the material is left as it
  // was.
  if (!options) return;
  const Stbemop& o = *options;
  d->design_switch = o.bemessen;
  Stbnw2a_Seite s{};
  if (page == 1) {
    d->norm = 1;
    s = STBNW2A_SEITE(din_);
  } else if (page == 2) {
    d->norm = 4;
    s = STBNW2A_SEITE(ec2_);
  } else {
    return;
  }
  d->concrete_grade = s.concrete_grade;
  d->fck = s.fck, d->alpha = s.alpha, d->eps_c2 = s.eps_c2, d->eps_c2u = s.eps_c2u, d->n = s.n;
  d->ecm = s.ecm, d->fctm = s.fctm, d->density = s.density;
  // The steel entries all receive the same values from the page's longitudinal steel.
  for (DesignSteel& st : d->steel) st = {s.steel_grade, s.fyk, s.ftk, s.eps_su, s.es};
  d->asb0 = s.asb0;
  d->fire_check = s.fire_check;
  d->shear_design = s.shear_design;
  d->min_tensile = s.min_tensile;
  Get_Brand_Optionen(options, page, d->fire_int, d->fire_real);
  d->fire_int[16] = extra_flag;
}

int Build_DesignSection(const VerificationOutline* o, const VerificationReinforcement* r, int norm_mode,
                        int kind, const Stbemop* options, int calc_mode, double rho_limit, int point_flag,
                        DesignSection* d) {
  (void)calc_mode;
  // A 0 can also come from the end of the function, when the section is filled but does not suit
  // the verification kind.
  if (!o || !r || !d) return 0;
  Clear_DesignSection(d);
  int section_class = kDesignAllgemein;
  bool can_run = true;
  const bool round = o->kind == kNwKreis || o->kind == kNwKreisring;
  if (round) {
    section_class = (kind < 3 || kind == 11) ? kDesignKreis : kDesignAllgemein;
  } else if (o->kind == kNwPolygon) {
    can_run = kind != 2;
  } else if (kind == 0 || kind == 2 || kind == 11) {
    section_class = kDesignRechteck;
    // The rectangular class needs exactly four groups of one sort, four of bars or four of lines,
    // which is what mode 1 of the conversion produces.
    can_run = (r->bar_count == 4 && r->line_count == 0) || (r->bar_count == 0 && r->line_count == 4);
  }
  d->marker = 6;
  d->outline_kind = o->kind;
  d->nad = Get_NAD_EC2();
  d->norm = 1;
  if (round) {
    const double outer = o->side2, inner = o->kind == kNwKreisring ? o->side1 : 0.0;
    d->side1 = outer * 100.0;
    d->side2 = inner * 100.0;
    d->openings_or_ring = o->kind == kNwKreisring;
    // An outer side of 0.5 and an inner one of 0.3 become 50 and 30, and the area is (2500 - 900)
    // * pi / 4, about 1256.6.
    d->area = (d->side1 * d->side1 - d->side2 * d->side2) * std::numbers::pi / 4.0;
  } else if (o->kind == kNwPolygon) {
    double a = std::fabs(Stbnw2a_Polygon_Flaeche(o->y, o->z, o->count));
    // The offset has to advance by the current opening's points before k moves on, as the points
    // lie one opening after another.
    for (int k = 0, at = 0; k < o->opening_count; at += o->opening_points[k], ++k)
      a -= std::fabs(Stbnw2a_Polygon_Flaeche(o->opening_y + at, o->opening_z + at, o->opening_points[k]));
    d->area = a * 10000.0;
    d->openings_or_ring = o->opening_count;
  } else {
    d->side1 = o->side1 * 100.0;
    d->side2 = o->side2 * 100.0;
    d->area = d->side1 * d->side2;
  }
  const Stbnw_Setup& setup = Stbnw2a_State().setup;
  // The result belongs to d from here on and is freed through the matching callback when d is
  // cleared.
  d->solmek = setup.build_solmek ? setup.build_solmek(o, r) : nullptr;
  // Faces 3, 4, 1, 2.
  for (int k = 0; k < 4; ++k) d->edge[k] = d->edge2[k] = r->edge[(k + 2) % 4] * 100.0;
  for (int k = 0; k < 3; ++k) d->equivalent[k] = o->equivalent[k] * 100.0;
  d->line_layout = 1;
  d->bar_entries = std::min(r->bar_count, kDesignEntries);
  // Bars are placed first and lines get the entries that remain, so an overfull section loses
  // lines before bars.
  d->line_entries = std::min(r->line_count, kDesignEntries - d->bar_entries);
  d->entry_count = d->bar_entries + d->line_entries;
  double largest = 0.0;
  for (int i = 0; i < d->bar_entries; ++i) largest = std::max(largest, r->bars[i].area * 1e4);
  for (int i = 0; i < d->line_entries; ++i) largest = std::max(largest, r->lines[i].area * 1e4);
  auto entry = [&](DesignEntry& e, double area, double diameter, int variable) {
    e.active = 1;
    e.area = area * 1e4;
    // A constant group has its own area as the upper value, while a variable one gets 10000.
    e.upper = variable ? 10000.0 : e.area;
    // Relative to the largest group: areas of 10 and 5 give 1 and 0.5. When no group has any area,
    // each counts as 1.
    e.relative = largest > 0.0 ? e.area / largest : 1.0;
    e.diameter = diameter * 1000.0;
  };
  for (int i = 0; i < d->bar_entries; ++i)
    entry(d->entries[i], r->bars[i].area, r->bars[i].diameter, r->bars[i].variable);
  for (int i = 0; i < d->line_entries; ++i)
    entry(d->entries[d->bar_entries + i], r->lines[i].area, r->lines[i].diameter, r->lines[i].variable);
  if (o->layout_code == 9)
    d->layout_code = o->arrangement;
  else
    d->layout_code = (round || o->layout_code == 1) ? 12 : 4;
  // Runs after the entries are filled, because it rewrites the counts that placed the lines behind
  // the bars. Norm mode 4 reads page 2, any other mode page 1.
  Set_DesignSection_Material(options, d, norm_mode == 4 ? 2 : 1, section_class, 0, rho_limit,
                             point_flag);
  // Must follow the material step, which sets shear_design from the options.
  if (o->kind == kNwPolygon) d->shear_design = 0;
  return can_run ? 1 : 0;
}

void Publish_DesignSection(SectionHeader* header, float* row, int row_length, const DesignSection& d,
                           int status) {
  if (!header || !row || !d.options || row_length <= 0) return;
  // A row that is too short is still zeroed, but then neither it nor the header receives data.
  std::fill(row, row + row_length, 0.0f);
  if (row_length < 219) return;
  header->class_word = 3;
  header->member_kind = 6;
  header->shape = d.section_class;
  const bool round = d.outline_kind == kNwKreis || d.outline_kind == kNwKreisring;
  const auto f = [](double v) { return static_cast<float>(v); };
  if (round) {
    // Round sections are passed on as radii, so the stored diameters are halved; an inner diameter
    // up to 0.01 counts as no hole.
    row[0] = f(d.side1 / 2.0);
    row[1] = d.side2 > 0.01 ? f(d.side2 / 2.0) : 0.0f;
    row[46] = f(d.entries[0].area);
    row[48] = f(d.entries[1].area);
    row[7] = f(d.edge[1]);
    row[9] = d.side2 > 0.01 ? f(d.edge[0]) : 0.0f;
  } else {
    row[0] = f(d.side2);
    row[1] = f(d.side1);
    // The entries do not go out in their own order: 3, 2, 0 and 1 fill places 45 to 48.
    row[45] = f(d.entries[3].area);
    row[46] = f(d.entries[2].area);
    row[47] = f(d.entries[0].area);
    row[48] = f(d.entries[1].area);
    // The edges take every second place, 7, 9, 11 and 13, and are repeated in a row from 41 for
    // both shapes.
    for (int k = 0; k < 4; ++k) row[7 + 2 * k] = f(d.edge[k]);
  }
  for (int k = 0; k < 4; ++k) row[41 + k] = f(d.edge[k]);
  row[15] = 0.1f;
  // The added 0.1 keeps a whole number stable when the float is cut back to an integer: 1 is
  // stored as 1.1.
  row[16] = f(d.design_switch + 0.1);
  row[24] = f(d.arrangement + 0.1);
  row[105] = f(d.rho_limit);
  Set_Bemessungswerte(row, d.options, d.norm);
  // Placed after Set_Bemessungswerte so that these two values stand whatever that call put there.
  if (status == 0) row[148] = row[149] = 0.1f;
}

int Get_Stb_Normtyp(int code) { return Nachweistyp_Art(code); }

int Check_Nachweis_Abschnitt(const AbschnittData* cdata, int kind, int verification, int section, int* mode) {
  // The section is not changed, but a refusal adds a message to the data, which needs write
  // access.
  AbschnittData* data = const_cast<AbschnittData*>(cdata);
  if (!data) return 1;
  const AbschnittQuerschnitt& q = data->querschnitt;
  int m = 0;
  switch (kind) {
    case 1:
    case 3:
    // A ring keeps its member groups apart; other shapes have them merged by class.
    case 4: m = q.kind == kQuerschnittKreisring ? 0 : 2; break;
    case 0:
    case 7:
    case 8: m = 0; break;
    case 2:
    case 11:
      // Tested before the shape, so it refuses a free layout for rectangles and round sections
      // alike.
      if (q.layout == 9)
        return Stbnw2a_Ablehnen(data, 6201,
                                "Nachweis %d: Abschnitt %d: freies Bewehrungsbild nicht möglich -> "
                                "Nachweis wird nicht geführt.",
                                "freies Bewehrungsbild nicht möglich", verification, section);
      if (q.kind == kQuerschnittPolygon)
        return Stbnw2a_Ablehnen(data, 0,
                                "Nachweis %d: Abschnitt %d: KX-LIRO-Querschnitt nicht möglich -> "
                                "Nachweis wird nicht geführt.",
                                "KX-LIRO-Querschnitt nicht möglich", verification, section);
      if (q.kind == kQuerschnittRechteck) {
        if (q.layout > 1)
          return Stbnw2a_Ablehnen(data, 6201, kBewehrungsbildWarnung, kBewehrungsbildMeldung, verification,
                                  section);
        if (q.layout == 1 && q.strengthened_corners)
          return Stbnw2a_Ablehnen(data, 6201,
                                  "Nachweis %d: Abschnitt %d: Umfangsbewehrung mit Eckverstärkung nicht "
                                  "möglich -> Nachweis wird nicht geführt.",
                                  kBewehrungsbildMeldung, verification, section);
        // Reached with layout 1 without strengthened corners or a layout below 1, which is what
        // the corner and side grouping is made for.
        m = 1;
      } else {
        m = 0;
      }
      break;
    case 17:
      if (q.kind == kQuerschnittPolygon)
        return Stbnw2a_Ablehnen(data, 0,
                                "Nachweis %d: Abschnitt %d: KX-LIRO-Querschnitt nicht möglich -> "
                                "Nachweis wird nicht geführt.",
                                "KX-LIRO-Querschnitt nicht möglich", verification, section);
      m = 3;
      break;
    default:
      if (verification > 0) Stbnw2a_Warnung(0, "Nachweis %d: ungültiger Nachweistyp %d.", verification, kind);
      return 1;
  }
  // The mode is written on success alone; after a refusal the caller's value is unchanged.
  if (mode) *mode = m;
  return 0;
}

int Prepare_Nachweisquerschnitt_Direkt(AbschnittData* data, double x, int section, VerificationOutline* o,
                                       VerificationReinforcement* r, int verification, int kind) {
  if (!data || !o || !r) return 1;
  int mode = 0;
  // A refused section returns before o and r are touched, and its messages are already given.
  if (Check_Nachweis_Abschnitt(data, kind, verification, section, &mode)) return 1;
  if (Convert_Nachweisquerschnitt(&data->querschnitt, x, mode, o, r)) {
    // The conversion gives no messages itself, so running out of groups is reported here, under
    // the same condition as a refusal.
    if (verification > 0) {
      Stbnw2a_Warnung(6201, kBewehrungsbildWarnung, verification, section);
      Add_Abschnitt_Meldung(data, kBewehrungsbildMeldung, 0);
    }
    return 1;
  }
  // Noted before the factor is looked at, so it is also set with a factor of 1. It stays set over
  // later sections until the module is reset.
  if (Has_Variable_Reinforcement(r)) Stbnw2a_State().factor_reaches = true;
  const double factor = Stbnw2a_State().setup.factor;
  // The difference is rounded to three places: 1.0002 leaves the areas alone, 1.002 scales them. A
  // factor below 1 is not applied.
  if (Round_Value(factor - 1.0, 3) > 0.0) Scale_VerificationReinforcement(factor, r);
  return 0;
}

bool Has_Variable_Reinforcement(const VerificationReinforcement* r) {
  if (!r) return false;
  // The counts are clamped to the array sizes here and in the functions below, so a damaged count
  // cannot run past the arrays.
  for (int i = 0; i < std::clamp(r->line_count, 0, kNwMostLineGroups); ++i)
    if (r->lines[i].variable && (r->lines[i].area_per != 0.0 || r->lines[i].area != 0.0)) return true;
  for (int i = 0; i < std::clamp(r->bar_count, 0, kNwMostBarGroups); ++i)
    if (r->bars[i].variable && (r->bars[i].area_per != 0.0 || r->bars[i].area != 0.0)) return true;
  return false;
}

bool Bewehrungsfaktor_Wirksam() { return Stbnw2a_State().factor_reaches; }

void Scale_VerificationReinforcement(double factor, VerificationReinforcement* r) {
  if (!r) return;
  for (int i = 0; i < std::clamp(r->line_count, 0, kNwMostLineGroups); ++i) {
    NwLinienGruppe& l = r->lines[i];
    // Constant groups keep their areas; the factor concerns variable reinforcement.
    if (!l.variable) continue;
    l.area_per *= factor;
    l.area *= factor;
  }
  for (int i = 0; i < std::clamp(r->bar_count, 0, kNwMostBarGroups); ++i) {
    NwStabGruppe& b = r->bars[i];
    if (!b.variable) continue;
    b.area_per *= factor;
    b.area *= factor;
  }
}

double Sum_Linienbewehrung_Laenge(const VerificationReinforcement* r) {
  if (!r) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < std::clamp(r->line_count, 0, kNwMostLineGroups); ++i) {
    const NwLinienGruppe& l = r->lines[i];
    // Adds the straight length of each line: one from (0, 0) to (3, 4) contributes 5. Bars have no
    // length and are left out.
    for (int j = 0; j < std::clamp(l.count, 0, kNwMostLines); ++j) sum += std::hypot(l.ye[j] - l.ys[j], l.ze[j] - l.zs[j]);
  }
  return sum;
}

#undef STBNW2A_SEITE
