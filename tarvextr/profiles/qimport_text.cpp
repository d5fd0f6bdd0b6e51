/*
 * Searches the text of an imported section for block lines, reads their numbers through one shared
 * cursor, and builds a model of wall lines and a model of polygons from them. Each new block
 * search moves that cursor, so a block has to be read to its end before another lookup starts. The
 * two preparing functions shift coordinates to the centroid and store a model only when it is
 * complete. The getters then answer just for the entry whose address the stored model carries, and
 * return 0 for others.
 */
#include "tarvextr/profiles/qimport_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/profiles/qimport.h"

namespace {

// The text pointer is borrowed from the entry, which must stay alive and unchanged while its lines
// are read; the line is a copy of its own.
struct Cursor_State {
  const char* text = nullptr;  // the entry's text, null: no line to hand out
  int length = 0;              // its bytes up to the terminator
  int at = 0;
  std::string line;
};
Cursor_State g_cursor;
const int kQimportTextRegistered = Register_State_Reset([] { g_cursor = Cursor_State{}; });

// Bytes of the text before its terminator (the stored length counts it).
int Text_Bytes(const QImport_Entry* e) {
  if (!e->text || e->text_length <= 0) return 0;
  // The search is bounded by the stored length, so a text without a terminator counts in full and
  // is not read past its end.
  const void* nul = std::memchr(e->text, '\0', e->text_length);
  return nul ? static_cast<int>(static_cast<const char*>(nul) - e->text) : e->text_length;
}

}  // namespace

// Only a position after a line feed is compared, so "LINES" is not found inside "NEWLINES", but a
// longer word beginning with "LINES" would match. The first match wins.
int Find_QImport_Block(const QImport_Entry* entry, const char* word, int* value) {
  (void)kQimportTextRegistered;
  // Cleared before the checks, so a failed search cannot leave the lines of an earlier block to be
  // read.
  g_cursor.text = nullptr;
  if (!entry || !word || !*word) return 0;
  const int n = Text_Bytes(entry);
  const size_t w = std::strlen(word);
  for (int i = 0; i < n; ++i) {
    if (entry->text[i] != '\n') continue;
    const int start = i + 1;
    // The length test comes first and keeps memcmp inside the text.
    if (static_cast<size_t>(n - start) < w || std::memcmp(entry->text + start, word, w) != 0) continue;
    int end = start;
    while (end < n && entry->text[end] != '\n') ++end;
    if (value) {
      // The rest of the line is cut out because %d skips line feeds: after "NODES" without a
      // number it would otherwise take the 1 from a following "1 -5 3".
      const std::string rest(entry->text + start + w, entry->text + end);
      int v;
      if (std::sscanf(rest.c_str(), "%d", &v) == 1) *value = v;
    }
    if (end < n) {
      g_cursor.text = entry->text;
      g_cursor.length = n;
      g_cursor.at = end + 1;
    }
    return 1;
  }
  return 0;
}

// An empty line comes back as "", not null, so callers can tell it from the end. A last line
// without a line feed is still handed out; the position then lies past the length and the next
// call returns null.
const char* Next_QImport_Line() {
  if (!g_cursor.text || g_cursor.at >= g_cursor.length) {
    g_cursor.text = nullptr;
    return nullptr;
  }
  int end = g_cursor.at;
  while (end < g_cursor.length && g_cursor.text[end] != '\n') ++end;
  g_cursor.line.assign(g_cursor.text + g_cursor.at, g_cursor.text + end);
  g_cursor.at = end + 1;
  return g_cursor.line.c_str();
}

// --- Values and prepared models ---------------------------------------------

namespace {

struct QimportLineNode {
  int number;
  double y, z;
};
// The ends a and b index the model's node list and are not the node numbers of the text; t is the
// full thickness, half of it on either side of the line.
struct QimportLine {
  int number;
  double t;
  int a, b;  // node indices
};
struct QimportLineModel {
  const QImport_Entry* entry = nullptr;
  std::vector<QimportLineNode> nodes;
  std::vector<QimportLine> lines;
};
// The arc value belongs to the edge from this point to the next: the height of the arc over its
// chord as a fraction of the chord length. Zero is a straight edge, a positive value bulges to the
// left of the way.
struct QimportPolyPoint {
  double y, z, arc;
};
struct QimportPolyModel {
  const QImport_Entry* entry = nullptr;
  std::vector<std::vector<QimportPolyPoint>> polygons;
};
QimportLineModel g_line_model;
QimportPolyModel g_poly_model;
const int kQimportModelsRegistered = Register_State_Reset([] {
  g_line_model = QimportLineModel{};
  g_poly_model = QimportPolyModel{};
});

constexpr int kQimportMaxPolygons = 100;
// Scales the sum of two perpendicular unit vectors, whose length is the square root of 2, back to
// length 1.
constexpr double kQimportSqrtHalf = 0.7071067811865475;

// A missing value leaves its coordinate at 0. This moves the shared cursor, so it must run before
// the search for the block to be read.
void Qimport_Centroid(const QImport_Entry* entry, double* y, double* z) {
  *y = *z = 0;
  Get_QImport_Value(entry, ".EY_", y);
  Get_QImport_Value(entry, ".EZ_", z);
}

QImport_Vector Qimport_Vec(double y, double z) { return QImport_Vector{0, y, z}; }

// The expanded arc from p to q (arc value of p): the points between them.
void Qimport_Expand_Arc(const QimportPolyPoint& p, const QimportPolyPoint& q, std::vector<QimportPolyPoint>& out) {
  const double dy = q.y - p.y, dz = q.z - p.z;
  const double l = std::sqrt(dy * dy + dz * dz);
  if (l == 0) return;
  double s = p.arc * l;
  // Very flat arcs of either sign get this small positive height, which keeps the division by s
  // below bounded.
  if (std::fabs(s) < 1e-5 * l) s = 1e-5 * l;
  // With radius r = s/2 + l*l/(8*s), h is s - r, and the centre lies h to the left of the chord's
  // midpoint. For l = 2 and arc value 1, s is 2, r is 1.25 and h is 0.75: more than a half circle,
  // angle about 4.43, 22 points.
  const double h = s / 2 - l * l / (8 * s);
  const double ny = dz / l, nz = -dy / l;
  const double cy = (p.y + q.y) / 2 - h * ny, cz = (p.z + q.z) / 2 - h * nz;
  const double phi = s <= 0 ? 2 * std::atan2(l, 2 * h) : 2 * std::atan2(l, -2 * h);
  const int k = std::max(3, static_cast<int>(std::lround(5 * phi)));
  // Dividing by k + 1 leaves out both ends: p is already in the list and q is added by the caller.
  const double step = (s > 0 ? -1 : 1) * phi / (k + 1);
  const double vy = p.y - cy, vz = p.z - cz;
  for (int i = 1; i <= k; ++i) {
    const double c = std::cos(i * step), sn = std::sin(i * step);
    out.push_back(QimportPolyPoint{cy + vy * c - vz * sn, cz + vy * sn + vz * c, 0});
  }
}

const std::vector<QimportPolyPoint>* Qimport_Polygon(const QImport_Entry* entry, int polygon) {
  if (!entry || entry != g_poly_model.entry || polygon < 0 ||
      polygon >= static_cast<int>(g_poly_model.polygons.size()))
    return nullptr;
  return &g_poly_model.polygons[polygon];
}

const QimportLine* Qimport_Line(const QImport_Entry* entry, int line) {
  if (!entry || entry != g_line_model.entry || line < 0 || line >= static_cast<int>(g_line_model.lines.size()))
    return nullptr;
  return &g_line_model.lines[line];
}

}  // namespace

// Only the first four characters of the key count. A shorter key is refused because it could equal
// a shorter line, and line + 4 would then lie beyond its end. The search runs through all lines
// after VALUES, later blocks included.
int Get_QImport_Value(const QImport_Entry* entry, const char* key, double* value) {
  if (!entry || !key || std::strlen(key) < 4 || !Find_QImport_Block(entry, "VALUES", nullptr)) return 0;
  while (const char* line = Next_QImport_Line()) {
    if (std::strncmp(line, key, 4) != 0) continue;
    double v;
    if (std::sscanf(line + 4, "%lf", &v) != 1) return 0;
    if (value) *value = v;
    return 1;
  }
  return 0;
}

// A null entry drops both models.
void Forget_QImport_Models(const QImport_Entry* entry) {
  (void)kQimportModelsRegistered;
  if (!entry || g_line_model.entry == entry) g_line_model = QimportLineModel{};
  if (!entry || g_poly_model.entry == entry) g_poly_model = QimportPolyModel{};
}

int Prepare_QImport_Line_Model(const QImport_Entry* entry) {
  (void)kQimportModelsRegistered;
  // The entry is recognised by address alone, so a text changed after preparation is not read
  // again until Forget_QImport_Models was called.
  if (entry && entry == g_line_model.entry) return static_cast<int>(g_line_model.lines.size());
  g_line_model = QimportLineModel{};
  if (!entry) return 0;
  double ey, ez;
  Qimport_Centroid(entry, &ey, &ez);
  QimportLineModel m;
  int count = 0;
  if (!Find_QImport_Block(entry, "NODES", &count)) return 0;
  // A count above the lines that follow stops at the end of the text.
  for (int i = 0; i < count; ++i) {
    const char* line = Next_QImport_Line();
    QimportLineNode n;
    if (!line || std::sscanf(line, "%d%lf%lf", &n.number, &n.y, &n.z) != 3) return 0;
    n.y -= ey;
    n.z -= ez;
    m.nodes.push_back(n);
  }
  // Without this reset a LINES line lacking a number would keep the node count.
  count = 0;
  if (!Find_QImport_Block(entry, "LINES", &count)) return 0;
  // With duplicate node numbers the first node is taken.
  auto node_index = [&m](int number) {
    for (size_t i = 0; i < m.nodes.size(); ++i)
      if (m.nodes[i].number == number) return static_cast<int>(i);
    return -1;
  };
  for (int i = 0; i < count; ++i) {
    const char* line = Next_QImport_Line();
    int number, a, b;
    double t;
    if (!line || std::sscanf(line, "%d%d%d%lf", &number, &a, &b, &t) != 4) return 0;
    QimportLine l{number, t, node_index(a), node_index(b)};
    // Qimport_Line_Frame uses these indices unchecked, so no line with an unknown node may enter
    // the model.
    if (l.a < 0 || l.b < 0) return 0;
    m.lines.push_back(l);
  }
  if (m.lines.empty()) return 0;
  m.entry = entry;
  g_line_model = std::move(m);
  return static_cast<int>(g_line_model.lines.size());
}

int Count_QImport_Line_Points(const QImport_Entry* entry, int line) { return Qimport_Line(entry, line) ? 4 : 0; }

namespace {

// Unit direction d and right normal r of a line; false for zero length.
bool Qimport_Line_Frame(const QimportLine& l, double* dy, double* dz, double* ry, double* rz) {
  // The right normal is the direction (y, z) turned to (z, -y): a line along (1, 0) has the normal
  // (0, -1).
  const QimportLineNode& a = g_line_model.nodes[l.a];
  const QimportLineNode& b = g_line_model.nodes[l.b];
  const double y = b.y - a.y, z = b.z - a.z;
  const double len = std::sqrt(y * y + z * z);
  if (len == 0) return false;
  *dy = y / len, *dz = z / len;
  *ry = z / len, *rz = -y / len;
  return true;
}

}  // namespace

int Get_QImport_Line_Direction(const QImport_Entry* entry, int line, int type, QImport_Vector* vector) {
  const QimportLine* l = Qimport_Line(entry, line);
  double dy, dz, ry, rz;
  if (!l || type < 0 || type > 4 || !vector || !Qimport_Line_Frame(*l, &dy, &dz, &ry, &rz)) return 0;
  switch (type) {
    case 1: *vector = Qimport_Vec(dy, dz); break;
    case 2: *vector = Qimport_Vec(-ry, -rz); break;
    case 3: *vector = Qimport_Vec(-dy, -dz); break;
    default: *vector = Qimport_Vec(ry, rz); break;
  }
  return 1;
}

// The point is a line end moved by half the thickness along the normal; the direction is that
// normal plus or minus the line direction, pointing away from the wall at 45 degrees. From (0, 0)
// to (10, 0) with t = 2, type 1 gives (10, -1) and about (0.707, -0.707).
int Get_QImport_Line_Corner(const QImport_Entry* entry, int line, int type, int* corner, QImport_Vector* point,
                            QImport_Vector* direction) {
  const QimportLine* l = Qimport_Line(entry, line);
  double dy, dz, ry, rz;
  if (!l || type < 0 || type > 4 || !Qimport_Line_Frame(*l, &dy, &dz, &ry, &rz)) return 0;
  const QimportLineNode& a = g_line_model.nodes[l->a];
  const QimportLineNode& b = g_line_model.nodes[l->b];
  const double h = l->t / 2;
  QImport_Vector p, d;
  switch (type) {
    case 1:
      p = Qimport_Vec(b.y + ry * h, b.z + rz * h), d = Qimport_Vec(ry + dy, rz + dz);
      break;
    case 2:
      p = Qimport_Vec(b.y - ry * h, b.z - rz * h), d = Qimport_Vec(dy - ry, dz - rz);
      break;
    case 3:
      p = Qimport_Vec(a.y - ry * h, a.z - rz * h), d = Qimport_Vec(-ry - dy, -rz - dz);
      break;
    default:
      p = Qimport_Vec(a.y + ry * h, a.z + rz * h), d = Qimport_Vec(ry - dy, rz - dz);
      break;
  }
  d.y *= kQimportSqrtHalf;
  d.z *= kQimportSqrtHalf;
  if (corner) *corner = 1;
  if (point) *point = p;
  if (direction) *direction = d;
  return 1;
}

// Unlike the line model, this one is rebuilt on every call, even for the same entry.
int Prepare_QImport_Polygon_Model(const QImport_Entry* entry) {
  (void)kQimportModelsRegistered;
  g_poly_model = QimportPolyModel{};
  if (!entry) return 0;
  double ey, ez;
  Qimport_Centroid(entry, &ey, &ez);
  int last = 0;
  if (!Find_QImport_Block(entry, "POLYS", &last)) return 0;
  // The number is the index of the last polygon, so 99 still reads 100 polygons; further ones are
  // ignored.
  if (last >= kQimportMaxPolygons) last = kQimportMaxPolygons - 1;
  QimportPolyModel m;
  for (int k = 0; k <= last; ++k) {
    const char* line = Next_QImport_Line();
    int count = 0;
    if (!line || std::sscanf(line, "%d", &count) != 1) return 0;
    std::vector<QimportPolyPoint> read;
    for (int i = 0; i < count; ++i) {
      line = Next_QImport_Line();
      int number;
      QimportPolyPoint p;
      if (!line || std::sscanf(line, "%d%lf%lf%lf", &number, &p.y, &p.z, &p.arc) != 4) return 0;
      p.y -= ey;
      p.z -= ez;
      read.push_back(p);
    }
    std::vector<QimportPolyPoint> expanded;
    for (size_t i = 0; i < read.size(); ++i) {
      expanded.push_back(read[i]);
      // The modulo lets the last point's arc run back to the first. A single point meets itself, a
      // chord of length 0, and gains no points.
      if (read[i].arc != 0) Qimport_Expand_Arc(read[i], read[(i + 1) % read.size()], expanded);
    }
    m.polygons.push_back(std::move(expanded));
  }
  m.entry = entry;
  g_poly_model = std::move(m);
  return static_cast<int>(g_poly_model.polygons.size());
}

int Count_QImport_Polygon_Points(const QImport_Entry* entry, int polygon) {
  const std::vector<QimportPolyPoint>* p = Qimport_Polygon(entry, polygon);
  return p ? static_cast<int>(p->size()) : 0;
}

// Edges count the expanded points, and the last one closes to point 0. The normal lies right of
// the way: edge 0 of the square (0, 0), (1, 0), (1, 1), (0, 1) gives (0, -1).
int Get_QImport_Polygon_Edge_Normal(const QImport_Entry* entry, int polygon, int edge, QImport_Vector* vector) {
  const std::vector<QimportPolyPoint>* p = Qimport_Polygon(entry, polygon);
  if (!p || edge < 0 || edge >= static_cast<int>(p->size()) || !vector) return 0;
  const QimportPolyPoint& a = (*p)[edge];
  const QimportPolyPoint& b = (*p)[(edge + 1) % p->size()];
  const double dy = b.y - a.y, dz = b.z - a.z, l = std::sqrt(dy * dy + dz * dz);
  if (l == 0) return 0;
  *vector = Qimport_Vec(dz / l, -dy / l);
  return 1;
}

int Get_QImport_Polygon_Corner(const QImport_Entry* entry, int polygon, int corner, int* flag, QImport_Vector* point,
                               QImport_Vector* direction) {
  const std::vector<QimportPolyPoint>* p = Qimport_Polygon(entry, polygon);
  const int n = p ? static_cast<int>(p->size()) : 0;
  if (n < 2 || corner < 0 || corner > n) return 0;
  const int c = corner % n;
  const QimportPolyPoint& at = (*p)[c];
  const QimportPolyPoint& prev = (*p)[(c + n - 1) % n];
  const QimportPolyPoint& next = (*p)[(c + 1) % n];
  // A neighbour at the same place gives a zero vector, so the other edge alone sets the direction.
  auto unit = [](double y, double z, double* uy, double* uz) {
    const double l = std::sqrt(y * y + z * z);
    *uy = l != 0 ? y / l : 0;
    *uz = l != 0 ? z / l : 0;
  };
  double u1y, u1z, u2y, u2z;
  unit(at.y - prev.y, at.z - prev.z, &u1y, &u1z);
  unit(at.y - next.y, at.z - next.z, &u2y, &u2z);
  const double by = u1y + u2y, bz = u1z + u2z, b2 = by * by + bz * bz;
  if (point) *point = Qimport_Vec(at.y, at.z);
  // Edges that bend by less than about 11.5 degrees count as straight. The points inside a half
  // circle expanded to 16 points bend by 180/17, about 10.6 degrees, and get flag 0. The result is
  // still 1 and the direction stays untouched, so callers must look at the flag.
  if (b2 <= 0.04) {
    if (flag) *flag = 0;
    return 1;
  }
  const double bl = std::sqrt(b2);
  // The sum of the unit vectors points out of the corner's tip. Where the way turns right it is
  // reversed, so the direction stays on the same side as the edge normals: going (1, 0) then (0,
  // -1), the sum (1, 1) becomes (-1, -1) before scaling.
  const int f = bz * (u1y - u2y) - by * (u1z - u2z) > 0 ? -1 : 1;
  if (flag) *flag = f;
  if (direction) *direction = Qimport_Vec(f * by / bl, f * bz / bl);
  return 1;
}
