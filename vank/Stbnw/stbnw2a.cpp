#include "vank/Stbnw/stbnw2a.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/geo2d.h"
#include "platform/vukstate.h"
#include "vank/querschnitt.h"

namespace {

NwGruppentabelle g_nw_gruppentabelle;
const int kStbnw2aRegistered = Register_State_Reset(&Reset_Nw_Gruppentabelle);

double Stbnw2a_At(double s, double e, double x) { return s + x * (e - s); }

// Position j of a member group at x.
void Stbnw2a_Position(const Bewehrungsgruppe& g, int j, double x, double* y, double* z) {
  *y = Stbnw2a_At(g.y_start[j], g.y_end[j], x);
  *z = Stbnw2a_At(g.z_start[j], g.z_end[j], x);
}

double Stbnw2a_Line_Length(const Bewehrungsgruppe& g, int j, double x) {
  double ys, zs, ye, ze;
  Stbnw2a_Position(g, 2 * j, x, &ys, &zs);
  Stbnw2a_Position(g, 2 * j + 1, x, &ye, &ze);
  return std::hypot(ye - ys, ze - zs);
}

void Stbnw2a_Add_Line(NwLinienGruppe& l, const Bewehrungsgruppe& g, int j, double x) {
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
  t.count = kNwGruppentabelle;
  const Bewehrungsgruppe& g = q.groups[0];
  const double area = static_cast<float>(g.area);
  const double second = static_cast<float>(g.second_area);
  const bool sides = q.layout == 1;
  if (q.layout != 0 && !sides) return;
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
    return (g.kind == 0 ? 0 : 2) + (g.variable ? 0 : 1);
  };
  int sums[4] = {};
  for (int i = 0; i < n; ++i)
    if (const int c = class_of(q.groups[i]); c >= 0) sums[c] += std::clamp(q.groups[i].count, 0, kMostGroupPositions);
  int target[4] = {-1, -1, -1, -1};  // the class's group: bar index, or line index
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
      if (capacity[c] > 0) b.area_per += g.area / capacity[c];
      b.area += g.area;
      b.second_area += g.second_area;
      b.variable = g.variable;
      number = target[c];
    } else {
      NwLinienGruppe& l = r.lines[target[c]];
      double length = 0.0;
      for (int j = 0; j < p / 2; ++j) {
        length += Stbnw2a_Line_Length(g, j, x);
        if (l.count < capacity[c]) Stbnw2a_Add_Line(l, g, j, x);
      }
      if (length > 0.0) l.area_per += g.area / length;
      l.area += g.area;
      l.second_area += g.second_area;
      l.variable = g.variable;
      number = r.bar_count + target[c];
    }
    if (number >= kNwGruppentabelle) continue;
    NwGruppenEintrag& e = t.entries[number];
    if (total > 0.0) e.share += g.area / total;
    e.line_a = e.line_b = c < 2 ? 0 : 1;
    e.index = number;
  }
}

// Mode 3: every line and every bar a group of its own.
int Stbnw2a_Einzeln(const AbschnittQuerschnitt& q, double x, VerificationReinforcement& r,
                    NwGruppentabelle& t) {
  t.count = kNwGruppentabelle;
  for (NwGruppenEintrag& e : t.entries) e = {0, 0, 0, 0.0};
  for (int i = 0; i < std::clamp(q.group_count, 0, kMostGroups); ++i) {
    const Bewehrungsgruppe& g = q.groups[i];
    const int p = std::clamp(g.count, 0, kMostGroupPositions);
    if (g.kind != 0) {
      const int lines = p / 2;
      for (int j = 0; j < lines; ++j) {
        if (r.line_count >= kNwMostLineGroups) return 1;
        NwLinienGruppe& l = r.lines[r.line_count++];
        Stbnw2a_Add_Line(l, g, j, x);
        const double length = Stbnw2a_Line_Length(g, j, x);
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
    t.entries[i] = {g.kind, g.kind, i, total > 0.0 ? g.area / total : 1.0};
  }
}

}  // namespace

NwGruppentabelle* Nw_Gruppentabelle() {
  (void)kStbnw2aRegistered;
  return &g_nw_gruppentabelle;
}

void Reset_Nw_Gruppentabelle() {
  g_nw_gruppentabelle = NwGruppentabelle{};
  for (NwGruppenEintrag& e : g_nw_gruppentabelle.entries) e = {-1, -1, -1, 0.0};
}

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
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  for (NwLinienGruppe& l : r->lines) l.diameter = 0.02;
  for (NwStabGruppe& b : r->bars) b.diameter = 0.02;
  for (double& e : r->edge) e = 0.05;
}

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
  o->side1 = Stbnw2a_At(q->start.dimension2, q->end.dimension2, x);
  o->side2 = Stbnw2a_At(q->start.dimension1, q->end.dimension1, x);
  o->opening_count = std::clamp(q->opening_count, 0, kNwMostOpenings);
  int at = 0;
  for (int k = 0; k < o->opening_count; ++k) {
    o->opening_points[k] = std::clamp(q->opening_points[k], 0, kNwMostOutlinePoints);
    for (int i = 0; i < o->opening_points[k]; ++i, ++at) {
      o->opening_y[at] = Stbnw2a_At(q->start.opening_y[k][i], q->end.opening_y[k][i], x);
      o->opening_z[at] = Stbnw2a_At(q->start.opening_z[k][i], q->end.opening_z[k][i], x);
    }
  }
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
  if (round) r->edge[3] = q->a;
  if (q->kind == kQuerschnittKreisring) r->edge[2] = q->ai;
  return result;
}
