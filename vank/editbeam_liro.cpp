/*
 * Hands a section outline with its openings to the external editor KX-LIRO and takes the edited
 * shape back, both through one text file. The steps share the buffer g_liro and follow each other:
 * Set_Liro_Exchange fills it from a section, Run_Liro_Editor writes it out, starts the editor and
 * replaces it with the answer, and Store_Liro_Section moves it into a section. Coordinates are
 * multiplied by a factor on the way out and divided on the way back, so both calls need the same
 * one. Store_Liro_Section should follow a result of 0 only, because a failed run can leave the
 * buffer empty.
 */
#include "vank/editbeam_liro.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "itools/geo2d.h"
#include "itools/message.h"
#include "itools/rounding.h"
#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "vank/querschnitt.h"

namespace {

struct Liro_Point {
  int id;
  double y, z;
};

// Holds one section between the steps of the exchange. points is one flat list, cut up by outline
// and then by opening_points, so counts and list have to be changed together.
struct Liro_Buffers {
  int outline = 0;
  int openings = 0;
  int opening_points[kMostOpenings] = {};
  std::vector<Liro_Point> points;  // outline first, then the openings
  int values[2] = {};
  char name[kLiroNameChars + 1] = {};
  void Reset() { *this = Liro_Buffers{}; }
} g_liro;
// Registered during static initialisation, so that a state reset also empties the buffer.
const int kLiroRegistered = Register_State_Reset([] { g_liro.Reset(); });

void Liro_Box(const char* a, const char* b, const char* c) {
  Init_Message();
  Fill_Message("%s", a);
  Fill_Message("%s", b);
  if (c) Fill_Message("%s", c);
  Set_Message_Symbol(2, 1, 10, 10);
  Draw_Message();
}

void Too_Many_Points() {
  Show_Error_Message(0, "Querschnitte mit mehr als %d Koordinaten können nicht von kx-Liro importiert werden",
                     kMostOutlinePoints);
}
void Too_Many_Openings() {
  Show_Error_Message(0, "Querschnitte mit mehr als %d Aussparungen können nicht von kx-Liro importiert werden",
                     kMostOpenings);
}
void Too_Large_Opening() {
  Show_Error_Message(0,
                     "Querschnitte mit Aussparungen von mehr als %d Koordinaten können nicht von kx-Liro "
                     "importiert werden",
                     kMostOutlinePoints);
}

// n point lines into the buffers; false on a format error.
bool Read_Points(FILE* f, int n, bool* arcs) {
  for (int i = 0; i < n; ++i) {
    Liro_Point p{};
    double bulge = 0.0;
    if (std::fscanf(f, "%d%lf%lf%lf", &p.id, &p.y, &p.z, &bulge) != 4) return false;
    // A bulge that rounds to zero counts as straight. A real arc is noted and reading goes on, so
    // the arcs are refused after the whole answer has been read.
    if (Round_Value(std::fabs(bulge), 5) != 0.0) *arcs = true;
    g_liro.points.push_back(p);
  }
  return true;
}

std::string Exchange_File_Name() { return std::string(Get_Component_Id()) + "_KXQ.tmp"; }

}  // namespace

void Reset_Liro_Exchange() { g_liro.Reset(); }

Liro_Exchange_View Liro_Exchange_Points() {
  (void)kLiroRegistered;
  return {g_liro.outline, g_liro.openings, g_liro.opening_points, {g_liro.values[0], g_liro.values[1]},
          g_liro.name};
}

// Takes the start of the section; the end of a tapered one is not sent. A null section leaves just
// the name, and Write_Liro_Exchange then refuses because the outline is 0. Counts are clamped so
// that the copy stays inside the section's arrays.
void Set_Liro_Exchange(const char* name, const AbschnittQuerschnitt* q, double factor) {
  g_liro.Reset();
  if (name) Copy_String_Fixed(name, g_liro.name, kLiroNameChars + 1, 0);
  if (!q) return;
  g_liro.values[0] = q->exchange[0];
  g_liro.values[1] = q->exchange[1];
  int id = 1;
  g_liro.outline = std::clamp(q->outline_count, 0, kMostOutlinePoints);
  for (int i = 0; i < g_liro.outline; ++i)
    g_liro.points.push_back({id++, q->start.y[i] * factor, q->start.z[i] * factor});
  g_liro.openings = std::clamp(q->opening_count, 0, kMostOpenings);
  for (int o = 0; o < g_liro.openings; ++o) {
    const int m = std::clamp(q->opening_points[o], 0, kMostOutlinePoints);
    g_liro.opening_points[o] = m;
    for (int i = 0; i < m; ++i)
      g_liro.points.push_back({id++, q->start.opening_y[o][i] * factor, q->start.opening_z[o][i] * factor});
  }
}

int Write_Liro_Exchange(FILE* f) {
  if (!f || g_liro.outline <= 0) return 1;
  bool ok = std::fprintf(f, "\nOBJECT\n") >= 0 &&
            std::fprintf(f, "%d %d %d\n", 2, g_liro.values[0], g_liro.values[1]) >= 0 &&
            Write_Quoted_String(f, g_liro.name) == 0 && std::fprintf(f, "\n\n") >= 0 &&
            std::fprintf(f, "POLYS %d\n", g_liro.openings) >= 0 && std::fprintf(f, "%d\n", g_liro.outline) >= 0;
  // k runs on between the calls of Lines, so the openings continue behind the outline.
  size_t k = 0;
  auto Lines = [&](int n) {
    for (int i = 0; ok && i < n && k < g_liro.points.size(); ++i, ++k) {
      const Liro_Point& p = g_liro.points[k];
      // The fourth number is the bulge, 0 for a straight edge. Six significant digits turn
      // 12.34567 into 12.3457.
      ok = std::fprintf(f, "%d %.6g %.6g %.6g\n", p.id, p.y, p.z, 0.0) >= 0;
    }
  };
  Lines(g_liro.outline);
  for (int o = 0; ok && o < g_liro.openings; ++o) {
    ok = std::fprintf(f, "%d\n", g_liro.opening_points[o]) >= 0;
    Lines(g_liro.opening_points[o]);
  }
  // Buffered lines can hide a write error, and fflush brings it out here.
  return ok && std::fflush(f) == 0 ? 0 : 1;
}

namespace {

// Returns 0 for a usable answer, 1 for an unreadable or too large one and 2 for one with arcs. On
// 1 the buffer may be partly filled, and Read_Liro_Answer clears it.
int Read_Answer(FILE* f) {
  if (!f) return 1;
  int ignored = 0;
  if (!Seek_Keyword_Value("OBJECT", f, &ignored)) return 1;
  int first = 0;
  if (std::fscanf(f, "%d%d%d", &first, &g_liro.values[0], &g_liro.values[1]) != 3) return 1;
  // A name closes on its own line; one that runs on would swallow the lines
  // after it.
  char name[kQuotedNameSize] = {};
  Read_Quoted_Name(f, name);
  if (std::strpbrk(name, "\r\n")) return 1;
  Copy_String_Fixed(name, g_liro.name, kLiroNameChars + 1, 0);
  int m = 0;
  if (!Seek_Keyword_Value("POLYS", f, &m)) return 1;
  int n = 0;
  if (std::fscanf(f, "%d", &n) != 1 || n < 0 || m < 0) return 1;
  // The limits of the take-over hold before anything is held.
  if (n > kMostOutlinePoints) {
    Too_Many_Points();
    return 1;
  }
  if (m > kMostOpenings) {
    Too_Many_Openings();
    return 1;
  }
  bool arcs = false;
  g_liro.outline = n;
  if (!Read_Points(f, n, &arcs)) return 1;
  for (int o = 0; o < m; ++o) {
    int k = 0;
    if (std::fscanf(f, "%d", &k) != 1 || k < 0) return 1;
    if (k > kMostOutlinePoints) {
      Too_Large_Opening();
      return 1;
    }
    g_liro.opening_points[o] = k;
    if (!Read_Points(f, k, &arcs)) return 1;
  }
  g_liro.openings = m;
  // An answer with 0 outline points and 0 openings is accepted; Store_Liro_Section then empties
  // the section.
  if (n == 0) {
    g_liro.points.clear();
    g_liro.outline = 0;
    if (m == 0) return 0;
  }
  if (arcs) {
    Show_Error_Message(0, "Querschnitte mit Kreisbögen können nicht übernommen werden");
    return 2;
  }
  return 0;
}

}  // namespace

int Read_Liro_Answer(FILE* f) {
  g_liro.Reset();
  const int r = Read_Answer(f);
  // A refused answer holds nothing.
  if (r == 1) g_liro.Reset();
  return r;
}

int Read_Liro_Answer_File(FILE* f) { return f ? Read_Liro_Answer(f) : 1; }

int Run_Liro_Editor(const char* caller) {
  const char* exec = VUKGetEnv("EXEC");
  const std::string program = Vuk_Format("%s\\KX-LIRO\\L.EXE", exec ? exec : "");
  const std::string file = Exchange_File_Name();
  if (FILE* f = Vuk_Fopen(file.c_str(), "w")) {
    const int failed = Write_Liro_Exchange(f);
    std::fclose(f);
    // A half-written file is removed, and so is an old one when the new cannot be opened, so that
    // neither is taken for the section.
    if (failed) Vuk_Remove(file.c_str());
  } else {
    Vuk_Remove(file.c_str());
  }
  Init_Message();
  Fill_Message("    Warte auf");
  Fill_Message("    KX-LIRO");
  Fill_Message(" ");
  Set_Message_Symbol(4, 1, 10, 10);
  Show_Message();
  const char* argv[] = {program.c_str(), "2", file.c_str(), caller ? caller : "", "0", "0", nullptr};
  VUKSpawnv(0, program.c_str(), argv);
  Quit_Message();
  // If the editor leaves the sent file untouched, that file is read back as the answer. The box
  // appears when no file is there at the end.
  if (!Vuk_File_Exists(file.c_str())) {
    Liro_Box("Es wurde kein", "gültiger Querschnitt", "gefunden !!!");
    return 1;
  }
  FILE* f = Vuk_Fopen(file.c_str(), "r");
  const int r = f ? Read_Liro_Answer(f) : 1;
  if (f) std::fclose(f);
  if (r == 0) return 0;
  // Result 2 has already shown its own message about arcs.
  if (r == 1) Liro_Box("Fehler beim Lesen", "des Querschnitts !!!", nullptr);
  return 1;
}

// Undoes the scaling of Set_Liro_Exchange: with a factor of 100, 0.3 went out as 30 and comes back
// as 0.3. A factor of 0 is refused before the divisions.
int Store_Liro_Section(AbschnittQuerschnitt* q, double factor) {
  if (!q || factor == 0.0) return 1;
  q->exchange[0] = g_liro.values[0];
  q->exchange[1] = g_liro.values[1];
  const int n = g_liro.outline;
  if (n > kMostOutlinePoints) {
    Too_Many_Points();
    return 1;
  }
  q->outline_count = n;
  for (int i = 0; i < n; ++i) {
    q->start.y[i] = g_liro.points[i].y / factor;
    q->start.z[i] = g_liro.points[i].z / factor;
  }
  Orient_Polygon_Ccw(n, q->start.y, q->start.z);
  // Copied after the outline was oriented, so that point i is the same corner at both ends.
  std::copy(q->start.y, q->start.y + n, q->end.y);
  std::copy(q->start.z, q->start.z + n, q->end.z);
  if (g_liro.openings > kMostOpenings) {
    Too_Many_Openings();
    return 1;
  }
  q->opening_count = g_liro.openings;
  // The openings start behind the outline in the flat list: with 4 outline points and openings of
  // 3 and 5, they begin at 4 and 7.
  size_t k = static_cast<size_t>(n);
  for (int o = 0; o < g_liro.openings; ++o) {
    const int m = g_liro.opening_points[o];
    if (m > kMostOutlinePoints) {
      Too_Large_Opening();
      return 1;
    }
    q->opening_points[o] = m;
    for (int i = 0; i < m && k < g_liro.points.size(); ++i, ++k) {
      q->start.opening_y[o][i] = g_liro.points[k].y / factor;
      q->start.opening_z[o][i] = g_liro.points[k].z / factor;
    }
    Orient_Polygon(m, q->start.opening_y[o], q->start.opening_z[o], 0);
    // The end equals the start: positions along the member interpolate
    // between the same openings.
    std::copy(q->start.opening_y[o], q->start.opening_y[o] + m, q->end.opening_y[o]);
    std::copy(q->start.opening_z[o], q->start.opening_z[o] + m, q->end.opening_z[o]);
  }
  return 0;
}
