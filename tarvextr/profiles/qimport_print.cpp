/*
 * Draws imported sections on the screen and writes their pages as text commands to an output file.
 * Each path searches the entry's text for a named block, copies or draws its records, and converts
 * section centimetres to pixels or to millimetres on the page. Next_QImport_Line takes no entry,
 * so it goes on from where the last Find_QImport_Block stopped; one block must be read to its end
 * before the next is looked up. The wall page needs a computed wall model and hands over to the
 * line graphic when it gets none. Only the graphic scale outlives a call.
 */
#include "tarvextr/profiles/qimport_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_text.h"
#include "tarvextr/thinwall/wallmodel.h"

namespace {

int g_qimport_scale = 1710;
// The reset repeats the starting value of the scale, so the two numbers must be changed together.
const int kQimportPrintRegistered = Register_State_Reset([] { g_qimport_scale = 1710; });

struct Qprint_Node {
  int number = 0;
  double y = 0, z = 0;
};
struct Qprint_Line {
  // The positions index the node vector and are not the node numbers of the text. They stay valid
  // only while that vector keeps its order.
  int number = 0, a = 0, b = 0;  // node positions
  double t = 0;
};

// The nodes of a thin-walled entry; false without the block.
bool Qprint_Read_Nodes(const QImport_Entry* e, std::vector<Qprint_Node>* nodes) {
  int n = 0;
  // The block search also delivers the record count in n and places the line reader at the first
  // record.
  if (!Find_QImport_Block(e, "NODES", &n)) return false;
  for (int i = 0; i < n; ++i) {
    const char* l = Next_QImport_Line();
    if (!l) break;
    Qprint_Node node;
    // A short record leaves the remaining fields at 0, and the node is still added.
    std::sscanf(l, "%d%lf%lf", &node.number, &node.y, &node.z);
    nodes->push_back(node);
  }
  return true;
}

// Nodes and lines of a thin-walled entry; false for a missing block or a
// line whose node is unknown.
bool Qprint_Read_Model(const QImport_Entry* e, std::vector<Qprint_Node>* nodes, std::vector<Qprint_Line>* lines) {
  int n = 0;
  // The nodes are fully copied before the LINES search moves the shared line reader, and the lines
  // below need them to resolve their ends.
  if (!Qprint_Read_Nodes(e, nodes)) return false;
  if (!Find_QImport_Block(e, "LINES", &n)) return false;
  for (int i = 0; i < n; ++i) {
    const char* l = Next_QImport_Line();
    if (!l) break;
    int number = 0, start = 0, end = 0;
    double t = 0;
    std::sscanf(l, "%d%d%d%lf", &number, &start, &end, &t);
    // Position -1 means not found yet. Since 0 is a valid position, the tests below must compare
    // with < 0.
    Qprint_Line line{number, -1, -1, t};
    for (size_t k = 0; k < nodes->size(); ++k) {
      // When a node number occurs twice, the first one wins, because a found position is not
      // overwritten.
      if ((*nodes)[k].number == start && line.a < 0) line.a = static_cast<int>(k);
      if ((*nodes)[k].number == end && line.b < 0) line.b = static_cast<int>(k);
    }
    // One unresolved end rejects the whole model. The vectors then hold a partial result that the
    // caller must not draw.
    if (line.a < 0 || line.b < 0) return false;
    lines->push_back(line);
  }
  return true;
}

// The four corners of the wall rectangle of half-width h around the segment.
void Qprint_Corners(double y1, double z1, double y2, double z2, double h, double L, double* y, double* z) {
  // The offset (-dz, dy) / L is the unit normal of the segment, so L must be its length and
  // greater than 0. The corners run round the rectangle, which lets callers close the outline with
  // (k + 1) % 4. For (0, 0) to (10, 0) and h = 0.5 they are (0, 0.5), (0, -0.5), (10, -0.5), (10,
  // 0.5).
  const double dy = y2 - y1, dz = z2 - z1;
  y[0] = y1 - h * dz / L, z[0] = z1 + h * dy / L;
  y[1] = y1 + h * dz / L, z[1] = z1 - h * dy / L;
  y[2] = y2 + h * dz / L, z[2] = z2 - h * dy / L;
  y[3] = y2 - h * dz / L, z[3] = z2 + h * dy / L;
}

void Qprint_Title(FILE* f, const QImport_Entry* e, const char* type) {
  Vuk_Fprintf(f, "1 0 1\n");
  Vuk_Fprintf(f, " Sonderquerschnitt: %s\n", e->name);
  Vuk_Fprintf(f, " importiert aus dem Programm ╬H╬_KX-LIRO╬r,  Typ: %s\n", type);
}

}  // namespace

void Set_QImport_Graphic_Scale(int value) {
  (void)kQimportPrintRegistered;
  // The value holds for every later line graphic until it is set again or the state is reset.
  g_qimport_scale = value;
}

void Draw_QImport_Picture(const QImport_Entry* e, int x0, int y0, int x1, int y1, int margin, int kind_filter) {
  const int background = Nearest_Color_Index(255, 251, 240);
  pxFgc(background);
  // The rectangle is cleared before any check, so a null, filtered or pictureless entry leaves an
  // empty background and not the previous picture.
  pxRect(x0, y0, x1, y1);
  if (!e || !e->text || (kind_filter != 3 && e->kind != kind_filter)) return;
  int n = -1;
  // A count of 0 must pass here: for kind 2 it means an outline with no further polygons.
  if (!Find_QImport_Block(e, "PICTURE", &n) || n < 0) return;
  const double w = x1 - x0 - 2.0 * margin, h = y1 - y0 - 2.0 * margin;
  // The smaller side sets one scale for both axes, so the picture is not distorted. Coordinates
  // are relative to the centre of the rectangle: with 120 x 120 pixels and margin 10, s is 100 and
  // y = -0.4 lands on 60 - 40 = 20.
  const double s = std::min(w, h);
  const double cx = x0 + margin + w / 2, cy = y0 + margin + h / 2;
  auto X = [&](double y) { return static_cast<int>(std::lround(y * s + cx)); };
  auto Y = [&](double z) { return static_cast<int>(std::lround(z * s + cy)); };
  int vx1, vy1, vx2, vy2;
  // The current view is saved here and put back at the end. Code added in between must not return
  // early, or the caller would be left with this rectangle as its view.
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(x0, y0, x1, y1);
  if (e->kind == 1) {
    const int fill = Nearest_Color_Index(128, 192, 192), edge = Nearest_Color_Index(64, 96, 128);
    for (int i = 0; i < n; ++i) {
      const char* l = Next_QImport_Line();
      if (!l) break;
      double a = 0, b = 0, c = 0, d = 0, t = 0;
      // A record holds both end points and the thickness, all in picture units. A thickness of 0.2
      // at 100 pixels per unit gives a wall 20 pixels wide.
      std::sscanf(l, "%lf%lf%lf%lf%lf", &a, &b, &c, &d, &t);
      const double L = std::hypot(c - a, d - b);
      // Qprint_Corners divides by L, so a wall without length is left out.
      if (L <= 0) continue;
      double ys[4], zs[4];
      Qprint_Corners(a, b, c, d, t / 2, L, ys, zs);
      int px[4], py[4];
      for (int k = 0; k < 4; ++k) px[k] = X(ys[k]), py[k] = Y(zs[k]);
      // Fill and edge are drawn wall by wall, so at a joint the fill of a later wall covers the
      // edges of an earlier one.
      pxFgc(fill);
      pxFill(4, px, py);
      pxFgc(edge);
      for (int k = 0; k < 4; ++k) pxLine(px[k], py[k], px[(k + 1) % 4], py[(k + 1) % 4]);
    }
  } else if (e->kind == 2) {
    const int solid = Nearest_Color_Index(200, 200, 170), black = Nearest_Color_Index(0, 0, 0);
    // The count leaves out the outline, hence <= n: n = 2 reads three polygons, the outline first
    // and then two inner ones.
    for (int p = 0; p <= n; ++p) {
      const char* head = Next_QImport_Line();
      int m = 0;
      if (!head || std::sscanf(head, "%d", &m) != 1) break;
      std::vector<int> px, py;
      for (int i = 0; i < m; ++i) {
        const char* l = Next_QImport_Line();
        if (!l) break;
        double y = 0, z = 0;
        std::sscanf(l, "%lf%lf", &y, &z);
        px.push_back(X(y)), py.push_back(Y(z));
      }
      const int count = static_cast<int>(px.size());
      // Inner polygons are painted in the background colour over the solid outline and so appear
      // as holes. This works only because the outline comes first.
      pxFgc(p == 0 ? solid : background);
      pxFill(count, px.data(), py.data());
      pxFgc(black);
      // The modulo joins the last point to the first, so the text need not repeat the starting
      // point.
      for (int i = 0; i < count; ++i) pxLine(px[i], py[i], px[(i + 1) % count], py[(i + 1) % count]);
    }
  }
  pxView(vx1, vy1, vx2, vy2);
}

void Print_QImport_Centroid_Arrow(FILE* f, double y0, double z0, double y1, double z1, const char* label,
                                  double ymin, double ymax, double zmin, double zmax, double factor, double size) {
  Vuk_Fprintf(f, " 6 0.04\n");
  // The shaft is half as long as the way from the start to the nearest edge of the extent, which
  // leaves room for head and label. The start must lie inside the extent for u to be positive.
  // With 6.7361 cm to each edge u is 3.368, and a start at 5 cm gives a tip at 83.68 with factor
  // 10.
  const double u = 0.5 * std::min(std::min(y0 - ymin, ymax - y0), std::min(z0 - zmin, zmax - z0));
  double dy = y1 - y0, dz = z1 - z0;
  const double L = std::hypot(dy, dz);
  // The second point gives only the direction; its distance has no effect. If both points
  // coincide, dy and dz stay 0 and the division is skipped.
  if (L > 0) dy /= L, dz /= L;
  const double ty = factor * (y0 + u * dy), tz = factor * (z0 + u * dz);
  Vuk_Fprintf(f, " 1 %f %f %f %f\n", factor * y0, factor * z0, ty, tz);
  Vuk_Fprintf(f, " 6 0.01\n");
  Vuk_Fprintf(f, " 20 10\n");
  // The head is a triangle whose base, 0.2 size wide, is centred on the shaft's end and whose
  // point lies 0.3 size further on.
  Vuk_Fprintf(f, "18 3 %f %f %f %f %f %f\n", ty + 0.3 * size * dy, tz + 0.3 * size * dz, ty + 0.1 * size * dz,
              tz - 0.1 * size * dy, ty - 0.1 * size * dz, tz + 0.1 * size * dy);
  Vuk_Fprintf(f, " 7 5\n");
  Vuk_Fprintf(f, " 23 0 0\n");
  // The size is in output units while r is in section units, so it is divided by the factor. The
  // label ends up 0.6 size past the shaft, clear of the head's point at 0.3.
  const double r = u + 0.6 * size / factor;
  const double ly = factor * (y0 + r * dy), lz = factor * (z0 + r * dz);
  Vuk_Fprintf(f, " 9 %f %f %f %f 210 «%s»\n", ly, lz, ly, lz, label ? label : "");
}

void Print_QImport_Line_Graphic(FILE* f, const QImport_Entry* e, int flags) {
  if (!f || !e) return;
  std::vector<Qprint_Node> nodes;
  std::vector<Qprint_Line> lines;
  // The whole model is read before the first write, so a failure leaves the file untouched.
  if (!Qprint_Read_Model(e, &nodes, &lines) || nodes.empty()) return;
  double ymin = nodes[0].y, ymax = ymin, zmin = nodes[0].z, zmax = zmin, tmax = 0;
  for (const Qprint_Node& n : nodes) {
    ymin = std::min(ymin, n.y), ymax = std::max(ymax, n.y);
    zmin = std::min(zmin, n.z), zmax = std::max(zmax, n.z);
  }
  for (const Qprint_Line& l : lines) tmax = std::max(tmax, l.t);
  // Node coordinates lie on the wall centre lines. Adding the greatest thickness once allows half
  // of it on each side: nodes from 0 to 10 with 1 cm walls give 11.
  double E = ymax - ymin + tmax, F = zmax - zmin + tmax;
  // These are twice the centre coordinates; the halving follows where the frame is computed.
  const double Gy = ymin + ymax, Gz = zmin + zmax;
  // The margin a solves (E + a)(F + a) = 1.5 E F, so the frame has one and a half times the area
  // of the section's box. For E = F = 11, a is 2.4722 and 13.4722 squared is 181.5.
  const double a = std::sqrt((F + E) * (F + E) / 4 + F * E / 2) - (F + E) / 2;
  E += a, F += a;
  double W, Hh, table_margin;
  // The limit is 7/9, so the drawing fits a field 7 wide and 9 high with its proportions kept. A
  // wide section takes the full width, a tall one the full height. The tables start 1.5 to the
  // right of the drawing in both cases.
  if (E / F > 0.7777777777777778) {
    W = 7, Hh = 7 * F / E, table_margin = 8.5;
  } else {
    Hh = 9, W = 9 * E / F, table_margin = W + 1.5;
  }
  const int size = static_cast<int>(g_qimport_scale * W * Hh);
  // One centimetre of the printed drawing in millimetres of the section, such as 134.722 / 7 =
  // 19.246. Offsets that are multiples of c look the same on paper for any section size.
  const double c = 10 * E / W;
  Vuk_Fprintf(f, "#SETFLAGS\n");
  Vuk_Fprintf(f, " %d\n\n", 4295);
  Vuk_Fprintf(f, "#SETYPOS\n%d 1\n", 768);
  Vuk_Fprintf(f, "#SHOWGRAFIC\n");
  if (flags & kQImportPageNoTitle) Vuk_Fprintf(f, "0 0 0\n");
  else Qprint_Title(f, e, "dünnwandig");
  Vuk_Fprintf(f, "0 0 0\n");
  Vuk_Fprintf(f, "%d\n", size);
  // The upper bound comes before the lower one on each axis. For the 10 cm box, y runs from 10 (10
  // + 13.4722) / 2 = 117.361 down to -17.361.
  Vuk_Fprintf(f, "%f %f %f %f\n", 10 * (Gy + E) / 2, 10 * (Gy - E) / 2, 10 * (Gz + F) / 2, 10 * (Gz - F) / 2);
  Vuk_Fprintf(f, "20 11\n");
  // All walls are filled in a pass of their own before any outline is written, so no fill follows
  // the edges of a neighbouring wall.
  for (const Qprint_Line& l : lines) {
    const Qprint_Node &p = nodes[l.a], &q = nodes[l.b];
    const double L = std::hypot(q.y - p.y, q.z - p.z);
    if (L <= 0) continue;
    double ys[4], zs[4];
    Qprint_Corners(p.y, p.z, q.y, q.z, l.t / 2, L, ys, zs);
    Vuk_Fprintf(f, "18 4\n");
    for (int k = 0; k < 3; ++k) Vuk_Fprintf(f, "%.2f %.2f  ", 10 * ys[k], 10 * zs[k]);
    Vuk_Fprintf(f, "%.2f %.2f\n", 10 * ys[3], 10 * zs[3]);
  }
  Vuk_Fprintf(f, " 7 3\n");
  Vuk_Fprintf(f, " 20 0\n");
  Vuk_Fprintf(f, " 21 1\n");
  Vuk_Fprintf(f, " 23 1 0\n");
  for (const Qprint_Line& l : lines) {
    const Qprint_Node &p = nodes[l.a], &q = nodes[l.b];
    const double L = std::hypot(q.y - p.y, q.z - p.z);
    if (L <= 0) continue;
    double ys[4], zs[4];
    Qprint_Corners(p.y, p.z, q.y, q.z, l.t / 2, L, ys, zs);
    Vuk_Fprintf(f, " 6 0.01\n");
    for (int k = 0; k < 4; ++k)
      Vuk_Fprintf(f, " 1 %f %f %f %f\n", 10 * ys[k], 10 * zs[k], 10 * ys[(k + 1) % 4], 10 * zs[(k + 1) % 4]);
    Vuk_Fprintf(f, " 6 0.03\n");
    Vuk_Fprintf(f, " 1 %f %f %f %f\n", 10 * p.y, 10 * p.z, 10 * q.y, 10 * q.z);
    Vuk_Fprintf(f, " 4 1\n");
    // The factor 5 is the mean of the two ends and the step from centimetres to millimetres in
    // one: ends at 0 and 10 give 50.
    const double my = 5 * (p.y + q.y), mz = 5 * (p.z + q.z);
    Vuk_Fprintf(f, " 9 %f %f %f %f 210 «%d »\n", my, mz, my, mz, l.number);
  }
  Vuk_Fprintf(f, " 7 2\n");
  for (const Qprint_Node& n : nodes) {
    Vuk_Fprintf(f, " 34 %f %f Global_Node_Mask\n", 10 * n.y, 10 * n.z);
    // The label is shifted off the node by a fixed distance on paper. With c = 19.246 a node at
    // (100, 100) gets its number at (96.15, 98.08).
    const double ly = 10 * n.y - 0.2 * c, lz = 10 * n.z - 0.1 * c;
    Vuk_Fprintf(f, " 9 %f %f %f %f 210 « %d  »\n", ly, lz, ly, lz, n.number);
  }
  double ey = 0, ez = 0;
  // Both coordinates are needed; if one is missing, the arrows and the S are dropped and the rest
  // of the page is still written.
  if (Get_QImport_Value(e, ".EY_", &ey) && Get_QImport_Value(e, ".EZ_", &ez)) {
    const double y0 = (Gy - E) / 2, y1 = (Gy + E) / 2, z0 = (Gz - F) / 2, z1 = (Gz + F) / 2;
    // Adding 1 only names the axis direction. The extent passed is the enlarged frame, in
    // centimetres like the centroid, and the factor 10 converts both.
    Print_QImport_Centroid_Arrow(f, ey, ez, ey + 1, ez, "m", y0, y1, z0, z1, 10, c);
    Print_QImport_Centroid_Arrow(f, ey, ez, ey, ez + 1, "n", y0, y1, z0, z1, 10, c);
    Vuk_Fprintf(f, " 34 %f %f Global_Node_Mask\n", 10 * ey, 10 * ez);
    const double ly = 10 * ey - 0.3 * c, lz = 10 * ez - 0.1 * c;
    Vuk_Fprintf(f, " 9 %f %f %f %f 210 «S»\n", ly, lz, ly, lz);
  }
  Vuk_Fprintf(f, "-1\n\n");
  Vuk_Fprintf(f, "#SETMARGINS\n%d %f 0\n", 257, table_margin);
  Vuk_Fprintf(f, "#SETYPOS\n%d 1\n", 1024);
  if (!(flags & kQImportPageNoTitle)) Vuk_Fprintf(f, "#SETYPOS\n%d 1.0\n", 256);
  Vuk_Fprintf(f, "#SHOWTABLE\n");
  Vuk_Fprintf(f, " 0 1 0\n");
  Vuk_Fprintf(f, " ╬H╬_Punktkoordinaten╬r\n");
  Vuk_Fprintf(f, " 1 1 -1 -1 1\n");
  Vuk_Fprintf(f, " 5.4\n");
  Vuk_Fprintf(f, "   Nr.      y       z\n");
  Vuk_Fprintf(f, "    -      mm      mm\n");
  for (const Qprint_Node& n : nodes) Vuk_Fprintf(f, " ╬b%4d╬r %8.1f%8.1f\n", n.number, 10 * n.y, 10 * n.z);
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
  Vuk_Fprintf(f, "#SHOWTABLE\n");
  Vuk_Fprintf(f, " 0 1 0\n");
  Vuk_Fprintf(f, " ╬H╬_Linienelemente╬r\n");
  Vuk_Fprintf(f, " 1 1 -1 -1 1\n");
  Vuk_Fprintf(f, " 5.4\n");
  Vuk_Fprintf(f, "   Nr.  PktA PktE Dicke\n");
  Vuk_Fprintf(f, "    -     -    -    mm\n");
  for (const Qprint_Line& l : lines)
    Vuk_Fprintf(f, " ╬b%4d╬r %5d%5d %6.1f\n", l.number, nodes[l.a].number, nodes[l.b].number, 10 * l.t);
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
  // The left margin set for the tables is taken back, so that following output starts at the
  // normal edge.
  Vuk_Fprintf(f, "#SETMARGINS\n%d 0 0\n", 257);
  Vuk_Fprintf(f, "#SETYPOS\n%d 0\n", 4);
}

namespace {

// One wall line of the NEWLINES block.
struct Qprint_Wall {
  int number = 0, start = 0, end = 0, code = 0;
  // The values in v keep the order of the text record; the wall model takes them in another order.
  double t1 = 0, t2 = 0, rise = 0, v[4] = {}, angle1 = 0, angle2 = 0;
};

// The wall lines up to the first negative number; false without the block.
bool Qprint_Read_Walls(const QImport_Entry* e, std::vector<Qprint_Wall>* walls) {
  int unused = 0;
  if (!Find_QImport_Block(e, "NEWLINES", &unused)) return false;
  // The count of the block is not used. The list ends at a negative number, at a line that does
  // not begin with a number, or at the end of the text.
  while (const char* l = Next_QImport_Line()) {
    Qprint_Wall w;
    int zero1 = 0, zero2 = 0, one = 0;
    // The fields zero1, zero2 and one are read only to keep the later columns in place and are
    // then dropped.
    const int n = std::sscanf(l, "%d%d%d%d%d%lf%lf%lf%d%lf%lf%lf%lf%d%lf%lf", &w.number, &w.start, &w.end, &zero1,
                              &zero2, &w.t1, &w.t2, &w.rise, &w.code, &w.v[0], &w.v[1], &w.v[2], &w.v[3], &one,
                              &w.angle1, &w.angle2);
    if (n < 1 || w.number < 0) break;
    walls->push_back(w);
  }
  return true;
}

double Qprint_Value(const QImport_Entry* e, const char* key) {
  // A missing key reads as 0 and cannot be told from a stored 0. Where that matters, call
  // Get_QImport_Value and test its result.
  double v = 0;
  Get_QImport_Value(e, key, &v);
  return v;
}

// The wall model of the entry's wall lines, its nodes moved by the
// centroid; null when it cannot be made. Its extent into ext.
Profile_Wall_Model* Qprint_Wall_Model(const QImport_Entry* e, double ey, double ez, double ext[4]) {
  std::vector<Qprint_Wall> walls;
  std::vector<Qprint_Node> nodes;
  if (!Qprint_Read_Walls(e, &walls) || !Qprint_Read_Nodes(e, &nodes)) return nullptr;
  // The model is created with a fixed number of walls, so this condition must match the one in the
  // loop below, where j runs from 0 to k - 1.
  const int k = static_cast<int>(std::count_if(walls.begin(), walls.end(), [](const Qprint_Wall& w) { return w.code == 0; }));
  const Profile_Wall_Model_Ops& ops = Use_Profile_Wall_Model();
  Profile_Wall_Model* m = ops.create(static_cast<int>(nodes.size()), k);
  if (!m) return nullptr;
  // The shift puts the centroid at the origin: box nodes at 0 and 10 with the centroid at 5 become
  // -5 and 5, and 1 cm walls give an extent of ±5.5.
  for (size_t i = 0; i < nodes.size(); ++i) ops.set_node(m, static_cast<int>(i), nodes[i].y - ey, nodes[i].z - ez);
  auto position = [&](int number) {
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].number == number) return static_cast<int>(i);
    return 0;
  };
  int j = 0;
  for (const Qprint_Wall& w : walls) {
    if (w.code != 0) continue;
    // The middle two values change places here: v[2] is passed before v[1].
    ops.set_wall(m, j++, position(w.start), position(w.end), w.rise, w.t1, w.t2, w.angle1, w.angle2, w.v[0], w.v[2],
                 w.v[1], w.v[3]);
  }
  // Computing comes after all nodes and walls are set, and drawing needs its result. On failure
  // the model is released here; on success the caller owns it and must free it.
  if (!ops.compute(m, &ext[0], &ext[1], &ext[2], &ext[3])) {
    ops.free(m);
    return nullptr;
  }
  return m;
}

}  // namespace

void Print_QImport_Wall_Page(FILE* f, const QImport_Entry* e, int flags) {
  if (!f || !e) return;
  const double ey0 = Qprint_Value(e, ".EY_"), ez0 = Qprint_Value(e, ".EZ_");
  double ext[4] = {};
  Profile_Wall_Model* m = Qprint_Wall_Model(e, ey0, ez0, ext);
  // Nothing has been written yet, so the fallback page stands alone, with the same flags.
  if (!m) {
    Print_QImport_Line_Graphic(f, e, flags);
    return;
  }
  const double b = ext[1] - ext[0], h = ext[3] - ext[2];
  double width, height;
  // The limit is 4/3, so the drawing fits 6 x 4.5 with its proportions kept. A square section
  // gives 4.5 x 4.5, and a height of 0 also falls back to 4.5 without a division.
  if (h > 0 && b / h > 1.3333333333333333) {
    width = 6, height = 6 * h / b;
  } else {
    height = 4.5, width = h > 0 ? 4.5 * b / h : 4.5;
  }
  const double ymn = Qprint_Value(e, ".YMN"), ymx = Qprint_Value(e, ".YMX"), zmn = Qprint_Value(e, ".ZMN"),
               zmx = Qprint_Value(e, ".ZMX"), ey = Qprint_Value(e, ".EY_"), ez = Qprint_Value(e, ".EZ_"),
               ym = Qprint_Value(e, ".YM_"), zm = Qprint_Value(e, ".ZM_"), alf = Qprint_Value(e, ".ALF");
  Vuk_Fprintf(f, "#SHOWTABLE\n");
  if (flags & kQImportPageNoTitle) Vuk_Fprintf(f, "0 0 0\n");
  else Qprint_Title(f, e, "dünnwandig");
  Vuk_Fprintf(f, " 0 0 -1 -1 0\n");
  const bool mm = flags & kQImportPageMillimetres;
  auto line = [&](const char* head, std::initializer_list<std::pair<const char*, double>> items, const char* tail) {
    Vuk_Fprintf(f, "%s", head);
    bool first = true;
    for (const auto& [name, value] : items) {
      Vuk_Fprintf(f, "%s%s = ", first ? "" : ", ", name);
      // Stored lengths are centimetres. A breadth of 11 prints as 11.00 cm, or as 110.0 mm with
      // the flag.
      if (mm) Vuk_Fprintf(f, "%.1f mm", value * 10);
      else Vuk_Fprintf(f, "%.2f cm", value);
      first = false;
    }
    Vuk_Fprintf(f, "%s", tail);
  };
  line(" Querschnittsabmessungen:  ",
       {{"y╬\\min╬r", ymn}, {"y╬\\max╬r", ymx}, {"z╬\\min╬r", zmn}, {"z╬\\max╬r", zmx}}, "\n");
  // The printed breadth and height come from the stored limits, whereas the drawing's proportions
  // come from the model's extent.
  line(" Querschnittsbreite/höhe:  ", {{"b", ymx - ymn}, {"h", zmx - zmn}}, "\n");
  line(" Schwerpunkt, Hauptachsendrehwinkel:  ", {{"e╬\\y╬r", ey}, {"e╬\\z╬r", ez}}, "");
  // The angle is written separately because the helper prints lengths. The factor is 180/pi: 0.5
  // prints as 28.65.
  Vuk_Fprintf(f, ", ║ = %.2f °\n", alf * 57.29577951308232);
  if (flags & kQImportPageShearCentre)
    line(" Abstand Schubmittelpunkt vom Schwerpunkt:  ", {{"y╬\\SM╬r", ym - ey}, {"z╬\\SM╬r", zm - ez}}, "\n");
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
  Vuk_Fprintf(f, "#SETFLAGS\n %d\n\n", 4231);
  Vuk_Fprintf(f, "#SETYPOS\n%d 1\n", 768);
  Vuk_Fprintf(f, "#SHOWGRAFIC\n0 0 0\n0 0 0\n%d\n", -1);
  Vuk_Fprintf(f, "%f %f %f %f\n", 0.0, width, 0.0, height);
  Use_Profile_Wall_Model().draw(f, m, 0, 0, width, height);
  Vuk_Fprintf(f, "%d\n", -1);
  // The model is released once its drawing is written; the rest of the page reads only the entry.
  Use_Profile_Wall_Model().free(m);
  Vuk_Fprintf(f, "#SETMARGINS\n%d %f 0\n", 257, 8.5);
  Vuk_Fprintf(f, "#SETYPOS\n%d 1\n", 1024);
  Vuk_Fprintf(f, "#SETYPOS\n%d -0.25\n", 256);
  Vuk_Fprintf(f, "#SHOWTABLE\n0 0 0\n 0 0 -1 -1 0\n");
  struct Row {
    const char* key;
    // The text is itself the format string, so each one needs exactly one conversion for a double.
    const char* text;
    bool absolute, shear_centre;
  } rows[] = {
      {".A__", " Querschnittsfläche         A   = %12.2f cm╬/2╬r\n", false, false},
      {".I11", " Biegeträgheitsmoment       I╬\\┴╬r  = %12.2f cm╬/4╬r\n", false, false},
      {".I22", " Biegeträgheitsmoment       I╬\\Ë╬r  = %12.2f cm╬/4╬r\n", false, false},
      {".W1+", " Widerstandsmoment          W┴+ = %12.2f cm╬/3╬r\n", true, false},
      {".W1-", " Widerstandsmoment          W┴- = %12.2f cm╬/3╬r\n", true, false},
      {".W2+", " Widerstandsmoment          WË+ = %12.2f cm╬/3╬r\n", true, false},
      {".W2-", " Widerstandsmoment          WË- = %12.2f cm╬/3╬r\n", true, false},
      {".IT_", " Torsionsträgheitsmoment    I╬\\T╬r  = %12.2f cm╬/4╬r\n", false, false},
      {".CM_", " Wölbträgheitsmoment        I╬\\ð╬r  = %12.2f cm╬/6╬r\n", false, true},
      {".iM_", " Querschnittsstrecke        i╬\\M╬r  = %12.2f cm\n", false, true},
      {".r1_", " Querschnittsstrecke        r╬\\┴╬r  = %12.2f cm\n", false, true},
      {".r2_", " Querschnittsstrecke        r╬\\Ë╬r  = %12.2f cm\n", false, true},
      {".rom", " Querschnittsstrecke        r╬\\ð╬r  = %12.2f\n", false, true},
  };
  for (const Row& r : rows) {
    double v = 0;
    if (r.shear_centre && !(flags & kQImportPageShearCentre)) continue;
    // A missing key drops its row, while a stored 0 is printed as 0.00. Section moduli may be
    // stored with a sign and are shown by amount.
    if (Get_QImport_Value(e, r.key, &v)) Vuk_Fprintf(f, r.text, r.absolute ? std::fabs(v) : v);
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
  Vuk_Fprintf(f, "#SETMARGINS\n%d 0 0\n", 257);
  Vuk_Fprintf(f, "#SETYPOS\n%d 0\n", 4);
}

void Print_QImport_Values_Table(FILE* f, const QImport_Entry* e) {
  if (!f || !e) return;
  Vuk_Fprintf(f, "#SHOWTABLE\n");
  Vuk_Fprintf(f, "1 0 1\n");
  Vuk_Fprintf(f, " Sonderquerschnitt: %s\n", e->name);
  Vuk_Fprintf(f, " importiert aus dem Programm ╬H╬_KX-LIRO╬r,  Typ: dickwandig (ohne Abbildung)\n");
  Vuk_Fprintf(f, " 1 0 -1 -1 0\n");
  Vuk_Fprintf(f, " Kennwerte\n");
  struct Row {
    const char* key;
    const char* text;
    bool absolute;
  } rows[] = {
      {".A__", "     Querschnittsfläche         A   = %12.2f cm╬/2╬r\n", false},
      {".ALF", "     Hauptachsenwinkel          ║   = %12.2f °\n", false},
      {".I11", "     Trägheitsmoment            I╬\\┴╬r  = %12.2f cm╬/4╬r\n", false},
      {".I22", "     Trägheitsmoment            I╬\\Ë╬r  = %12.2f cm╬/4╬r\n", false},
      {".W1+", "     Widerstandsmoment          W┴+ = %12.2f cm╬/3╬r\n", true},
      {".W1-", "     Widerstandsmoment          W┴- = %12.2f cm╬/3╬r\n", true},
      {".W2+", "     Widerstandsmoment          WË+ = %12.2f cm╬/3╬r\n", true},
      {".W2-", "     Widerstandsmoment          WË- = %12.2f cm╬/3╬r\n", true},
  };
  for (const Row& r : rows) {
    double v = 0;
    // As on the wall page, missing keys give no row, and a stored .W1- of -20 prints as 20.00.
    if (Get_QImport_Value(e, r.key, &v)) Vuk_Fprintf(f, r.text, r.absolute ? std::fabs(v) : v);
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
}

void Print_QImport_Section(FILE* f, const QImport_Entry* e) { Print_QImport_Line_Graphic(f, e, 0); }

void Print_QImport_Section_Ex(FILE* f, const QImport_Entry* e, int flags) {
  // The values flag alone picks the page; the remaining flags are passed on and acted on there.
  if (flags & kQImportPageValues) Print_QImport_Wall_Page(f, e, flags);
  else Print_QImport_Line_Graphic(f, e, flags);
}

void Print_Marked_QImport_Sections_Ex(FILE* f, int flags) {
  // Entries are numbered from 1, so the loop includes the count itself.
  for (int i = 1; i <= Count_QImport_Entries(); ++i) {
    const QImport_Entry* e = Get_QImport_Entry(i);
    if (!e->mark) continue;
    if (e->kind == 1) Print_QImport_Section_Ex(f, e, flags);
    else Print_QImport_Values_Table(f, e);
  }
}

// Without flags, thin-walled entries get the titled line graphic and not the wall page.
void Print_Marked_QImport_Sections(FILE* f) { Print_Marked_QImport_Sections_Ex(f, 0); }
