/*
 * Turns the engine's result points into a temporary beam view and lets a writer fill the result
 * file while that view is current. Control runs from writeBexa3DResultFile, which opens the file
 * and fills the provider, through runBexa3DViewWriter to buildBexa3DView and the writer. Two
 * guards clean up on the way back: the view goes first, then the file is put in place or dropped.
 * The current and reference view in feviewGlobals are the shared state through which the writer
 * finds the view.
 */
#include "feview/bexa3dfile.h"

#include <cmath>
#include <memory>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexalib/respoint.h"
#include "bexalib/system0.h"
#include "feview/festate.h"
#include "itools/compfile.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "resview/tableformat.h"

namespace {

// Applies to the relative position within a section, not to a length.
constexpr double kNodeTolerance = 1e-6;

int Section_Number(const Abschnitt* section) { return section ? section->number : -1; }

// Adds m to the part and makes key its descriptor key; a refused member is
// deleted.
bool Add_Member(GeoGroup* part, Geometric* m, Thing* key) {
  if (!part->add(m)) {
    delete m;
    return false;
  }
  m->setDescriptorKey(key);
  return true;
}

// Neighbouring sections share the code of their joint: the end of section 1 is 1 + 65 = 66 and the
// start of section 2 is 2 + 64 = 66. A point inside a section, or a section number not above 0,
// gives 32.
int Node_Code(int n, double rel) {
  if (n <= 0) return 32;
  if (std::fabs(rel) <= kNodeTolerance) return n + 64;
  if (std::fabs(1 - rel) <= kNodeTolerance) return n + 65;
  return 32;
}

template <typename Node>
bool Add_Nodes(BEXA3DView* view, const Bexa3DViewProvider& p, int count, Bexa3DLocatorFn locate) {
  for (int i = 0; i < count; ++i) {
    double x = 0, rel = 0;
    Abschnitt* section = locate ? locate(i, &x, &rel, nullptr) : nullptr;
    if (!section) return false;
    int code = Node_Code(p.sectionNumber(section), rel);
    // The loop index goes into the node as its value index, so the nodes must follow the order of
    // the locator.
    if (!Add_Member(view, new Node(code, Vec3{static_cast<float>(x), 0, 0}, i), view)) return false;
  }
  return true;
}

// One beam for the axis points s .. e of one section.
bool Add_Beam(BEXA3DBeamGroup* group, const Bexa3DViewProvider& p, const std::vector<double>& xs,
              const Abschnitt* section, int s, int e) {
  // Counted beforehand because the loop below must know which step is the last to give it the end
  // code. Both loops compare neighbouring points, so their counts agree: 2, 2.000001, 3, 4 with
  // tolerance 1e-5 gives two steps. A section with a single point gives a beam without edges.
  int steps = 0;
  for (int j = s + 1; j <= e; ++j)
    if (std::fabs(xs[j] - xs[j - 1]) > p.mergeTolerance) ++steps;
  int n = p.sectionNumber(section);
  auto* beam = new BEXA3DBeam();
  beam->id = n;
  char name[32];
  std::snprintf(name, sizeof name, "Abschnitt %d", n);
  beam->setName(name);
  if (!Add_Member(group, beam, group)) return false;
  // Same scheme as Node_Code, so a beam end and the support at it carry the same code; vertices in
  // between get -1, not 32.
  int startCode = n > 0 ? n + 64 : -1;
  int endCode = n > 0 ? n + 65 : -1;
  double prev = xs[s];
  int k = 0;
  for (int j = s + 1; j <= e; ++j) {
    if (std::fabs(prev - xs[j]) <= p.mergeTolerance) {
      // The later of two merged points starts the next edge, which keeps its position and its
      // value index j - 1 on the same point.
      prev = xs[j];
      continue;
    }
    ++k;
    float a = static_cast<float>(prev), b = static_cast<float>(xs[j]);
    // Vertices are numbered from 1 and value indexes from 0, hence j beside j - 1. Every edge gets
    // two vertices of its own, so an inner point appears twice, as the end of one edge and the
    // start of the next.
    auto* va = new BEXA3DBeamVertex(j, Vec3{a, 0, 0}, a, j - 1, k == 1 ? startCode : -1);
    // No key yet: it is the edge, which can only be made once both vertices exist, and is set
    // below.
    if (!Add_Member(beam, va, nullptr)) return false;
    if (k == 1) beam->firstVertex = va;
    auto* vb = new BEXA3DBeamVertex(j + 1, Vec3{b, 0, 0}, b, j, k == steps ? endCode : -1);
    if (!Add_Member(beam, vb, nullptr)) return false;
    if (k == steps) beam->lastVertex = vb;
    auto* edge = new BEXA3DBeamEdge(k, va, vb, va->lineParam, vb->lineParam);
    if (!Add_Member(beam, edge, beam)) return false;
    va->setDescriptorKey(edge);
    vb->setDescriptorKey(edge);
    prev = xs[j];
  }
  return true;
}

// Deletes the view on every way out of the writer.
class View_Guard {
 public:
  explicit View_Guard(BEXA3DView* view) : view_(view) {}
  ~View_Guard() { deleteBexa3DView(view_); }
  View_Guard(const View_Guard&) = delete;
  View_Guard& operator=(const View_Guard&) = delete;

 private:
  BEXA3DView* view_;
};

// Puts the result file written beside the old one in its place when kept;
// else neither stays, as no results of this run stand in it.
class Result_File_Guard {
 public:
  Result_File_Guard(FILE* file, const char* suffix) : file_(file), suffix_(suffix) {}
  // Runs on a normal return and on an exception alike; since keep_ starts false, every early way
  // out drops the file.
  ~Result_File_Guard() {
    if (keep_) {
      Close_Component_List(file_, suffix_);
      return;
    }
    Discard_Component_List(file_);
    Remove_Component_File(suffix_);
  }
  Result_File_Guard(const Result_File_Guard&) = delete;
  Result_File_Guard& operator=(const Result_File_Guard&) = delete;
  void keep() { keep_ = true; }

 private:
  FILE* file_;
  // Not copied, so the text must outlive the guard.
  const char* suffix_;
  bool keep_ = false;
};

}  // namespace

bool loadBexaTableDef() {
  if (feviewGlobals.bexaTableDefLoaded) return true;
  // Set before the attempt, so that a failed one is not repeated and its box not shown for every
  // further list.
  feviewGlobals.bexaTableDefLoaded = true;
  if (const char* dir = CurOb_Programpath()) {
    char path[265];
    int n = std::snprintf(path, sizeof path, "%s\\%s", dir, "BEXATAB.DEF");
    // snprintf returns the length it would have needed; a path cut at 265 bytes is therefore not
    // tried and ends in the message.
    if (n > 0 && n < static_cast<int>(sizeof path) && TableFormat::addTableFormatFromFILE(path)) return true;
  }
  PrintMessage("Die Datei %s kann nicht geöffnet werden !!!", "BEXATAB.DEF");
  return false;
}

BEXA3DView* buildBexa3DView(const Bexa3DViewProvider* provider) {
  if (!provider) return nullptr;
  // A copy, so the default for sectionNumber can be filled in without touching the caller's
  // provider.
  Bexa3DViewProvider p = *provider;
  if (!p.sectionNumber) p.sectionNumber = Section_Number;
  // Holds the view until it is complete: each early return deletes it, and the globals are not
  // touched before the release below.
  auto view = std::make_unique<BEXA3DView>(1, p.title, p.valueFunction);
  auto* group = new BEXA3DBeamGroup();
  group->id = 0;
  group->setName(p.title);
  if (!Add_Member(view.get(), group, view.get())) return nullptr;
  if (!Add_Nodes<BEXA3DConstraintNode>(view.get(), p, p.supportPointCount, p.supportLocator)) return nullptr;
  if (!Add_Nodes<BEXA3DSpringNode>(view.get(), p, p.springPointCount, p.springLocator)) return nullptr;

  // All points are located first, because a run is found by looking ahead to the next point's
  // section. A negative count is taken as none.
  std::vector<double> xs(static_cast<size_t>(std::max(p.axisPointCount, 0)));
  std::vector<const Abschnitt*> sections(xs.size());
  for (size_t j = 0; j < xs.size(); ++j) {
    double rel = 0;
    sections[j] = p.axisLocator ? p.axisLocator(static_cast<int>(j), &xs[j], &rel, nullptr) : nullptr;
    if (!sections[j]) return nullptr;
  }
  // A run ends where the section pointer changes. A joint therefore has to be listed once for each
  // section, as x = 2 closing one and opening the next, or the beams would not meet.
  for (int s = 0; s < static_cast<int>(xs.size());) {
    int e = s;
    while (e + 1 < static_cast<int>(xs.size()) && sections[e + 1] == sections[s]) ++e;
    if (!Add_Beam(group, p, xs, sections[s], s, e)) return nullptr;
    s = e + 1;
  }

  BEXA3DView* built = view.release();
  // A view already registered stays; the current group changes only together with the current
  // view.
  if (!feviewGlobals.referenceView) feviewGlobals.referenceView = built;
  if (!feviewGlobals.currentBexa3DView) {
    feviewGlobals.currentBexa3DView = built;
    feviewGlobals.currentBexa3DBeamGroup = group;
  }
  return built;
}

int deleteBexa3DView(BEXA3DView* view) {
  if (!view) return 0;
  // The globals are cleared before the delete so that none is left pointing at freed memory; those
  // of another view stay.
  if (feviewGlobals.referenceView == view) feviewGlobals.referenceView = nullptr;
  if (feviewGlobals.currentBexa3DView == view) {
    feviewGlobals.currentBexa3DView = nullptr;
    feviewGlobals.currentBexa3DBeamGroup = nullptr;
  }
  delete view;
  return 1;
}

int runBexa3DViewWriter(FILE* file, const Bexa3DViewProvider* provider, Bexa3DWriterFn writer, int userArg) {
  Bexa3DViewProvider copy = provider ? *provider : Bexa3DViewProvider();
  // The file is tested first, so a call without one does not use up the single attempt at the
  // table formats.
  if (!file || !loadBexaTableDef()) return 0;
  BEXA3DView* view = buildBexa3DView(provider ? &copy : nullptr);
  if (!view) return 0;
  View_Guard guard(view);
  return writer ? writer(file, userArg) : 1;
}

int writeBexa3DResultFile(const char* suffix, const char* title, Bexa3DValueFn valueFunction,
                          Bexa3DWriterFn writer, int userArg) {
  if (!suffix) suffix = "_ERG.OLI";
  // Written beside the last whole file, which an interruption leaves.
  FILE* file = Open_Component_List(suffix);
  if (!file) {
    // The old file goes too, since it would otherwise pass for the results of this run.
    Remove_Component_File(suffix);
    return 0;
  }
  Result_File_Guard guard(file, suffix);
  if (!loadBexaTableDef()) return 0;
  Bexa3DViewProvider p;
  p.title = title;
  p.valueFunction = valueFunction;
  p.axisPointCount = Get_ClcBexa_NumPoints();
  p.axisLocator = Find_Abschnitt_At_ResultPoint;
  p.sectionNumber = Section_Number;
  // Points closer than a quarter of the grid step count as one: with a step of 0.1, those up to
  // 0.025 apart.
  p.mergeTolerance = 0.25 * Get_ClcBexa_Grid_Step();
  p.supportPointCount = Get_ClcBexa_NumBoundCondPoints();
  p.supportLocator = Find_Abschnitt_At_BoundCondPoint;
  p.springPointCount = Get_ClcBexa_NumPoints_Springs();
  p.springLocator = Find_Abschnitt_At_SpringCondPoint;
  int r = runBexa3DViewWriter(file, &p, writer, userArg);
  // The view is already deleted here; the guard closes the file after the return value is set.
  if (r != 0) guard.keep();
  return r;
}
