/*
 * Builds beam views from small tables instead of the engine and checks their structure, the values
 * asked through them, and which result file remains after a run. Fixture puts the tables behind
 * plain functions in a provider; buildBexa3DView turns that into nodes, beams and vertices, and
 * Recording_Value notes what they ask of it. The tests share feviewGlobals, and a new view becomes
 * current only where none is, so a test that builds a view must delete it before the next one
 * starts. The ResultFile tests run the whole writer in a scratch directory.
 */
#include "feview/bexa3d.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bexalib/system0.h"
#include "feview/bexa3dfile.h"
#include "feview/festate.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace bexa3d_test {

using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Write_All;

// Two sections of a chain: 1 from 0 to 2, 2 from 2 to 4.
Abschnitt g_sections[2] = {{.number = 1}, {.number = 2}};

struct Located {
  double x;
  int section;  // index into g_sections, -1 for none
  // Position within the section, 0 at its start and 1 at its end; a support gets its code from
  // this.
  double rel;
};

// The axis points, supports and springs of the fixture; section 2's second
// point lies within the merge tolerance of its first.
std::vector<Located> g_axis = {{0, 0, 0},   {1, 0, 0.5},        {2, 0, 1}, {2, 1, 0},
                               {2.000001, 1, 0}, {3, 1, 0.5}, {4, 1, 1}};
// With the node codes of the builder these give 65 (start of section 1), 66 (start of section 2)
// and 67 (end of section 2). The spring below lies at 0.5, at neither end, and gets 32.
std::vector<Located> g_supports = {{0, 0, 0}, {2, 1, 0}, {4, 1, 1}};
std::vector<Located> g_springs = {{1, 0, 0.5}};

// Answers null past the table as well as for section -1, which is how a test makes a build fail at
// a chosen point.
Abschnitt* Locate(const std::vector<Located>& table, int i, double* x, double* rel) {
  if (i < 0 || i >= static_cast<int>(table.size()) || table[i].section < 0) return nullptr;
  *x = table[i].x;
  *rel = table[i].rel;
  return &g_sections[table[i].section];
}
// The provider takes plain function pointers, so each table needs a function of its own. The last
// argument is ignored; the builder passes null there.
Abschnitt* Axis(int i, double* x, double* rel, int*) { return Locate(g_axis, i, x, rel); }
Abschnitt* Supports(int i, double* x, double* rel, int*) { return Locate(g_supports, i, x, rel); }
Abschnitt* Springs(int i, double* x, double* rel, int*) { return Locate(g_springs, i, x, rel); }

struct Call {
  int set, index, selector;
};
// Shared by the tests; clear it before counting calls.
std::vector<Call> g_calls;

long double Recording_Value(int set, int index, int* status, int selector) {
  g_calls.push_back({set, index, selector});
  *status = 1;
  // Encodes the request in the answer: 102 can only be set 1, index 2 for the small indexes used
  // here, so a wrong set or index shows in the value itself.
  return 100 * set + index;
}

// sectionNumber stays null on purpose of the default: the builder then reads the number from the
// section. The tolerance of 1e-5 is wider than the gap of 1e-6 between the points 2 and 2.000001,
// so these two merge.
Bexa3DViewProvider Fixture() {
  Bexa3DViewProvider p;
  p.title = "Stahlbetonstütze";
  p.valueFunction = Recording_Value;
  p.axisPointCount = static_cast<int>(g_axis.size());
  p.axisLocator = Axis;
  p.mergeTolerance = 1e-5;
  p.supportPointCount = static_cast<int>(g_supports.size());
  p.supportLocator = Supports;
  p.springPointCount = static_cast<int>(g_springs.size());
  p.springLocator = Springs;
  return p;
}

std::string Label(const Geometric* g) {
  char buffer[64];
  return g->copyLabel(buffer, sizeof buffer) ? buffer : "";
}

// Null for a null object and for one of another kind, so the tests can use it to tell vertices
// from edges.
template <typename T>
T* As(Geometric* g) {
  return g ? static_cast<T*>(g->castdown(&T::staticClassDesc)) : nullptr;
}

TEST(BeamView, BuiltFromTheResultPoints) {
  g_calls.clear();
  Bexa3DViewProvider p = Fixture();
  BEXA3DView* view = buildBexa3DView(&p);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(feviewGlobals.currentBexa3DView, view);
  EXPECT_EQ(feviewGlobals.referenceView, view);
  EXPECT_EQ(Label(view), "Durchlaufträger 1");

  // The beam group comes first, then three supports, then one spring; the loop below relies on
  // this order.
  ASSERT_EQ(view->size(), 5);
  auto* group = As<BEXA3DBeamGroup>(view->at(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(feviewGlobals.currentBexa3DBeamGroup, group);
  EXPECT_EQ(Label(group), "Stabzug 0");
  EXPECT_STREQ(group->name(), "Stahlbetonstütze");
  EXPECT_EQ(group->descriptorKey(), view);
  const char* nodes[] = {"Lagerknoten 65", "Lagerknoten 66", "Lagerknoten 67", "Feder 32"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Label(view->at(i + 1)), nodes[i]);
    EXPECT_EQ(view->at(i + 1)->descriptorKey(), view);
  }

  ASSERT_EQ(group->size(), 2);
  // Only the outer ends of a beam carry a code. The end of section 1 and the start of section 2
  // both give 66, the code of the support between them.
  const int codes[2][4] = {{65, -1, -1, 66}, {66, -1, -1, 67}};
  for (int b = 0; b < 2; ++b) {
    auto* beam = As<BEXA3DBeam>(group->at(b));
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(Label(beam), "Stab " + std::to_string(b + 1));
    EXPECT_STREQ(beam->name(), ("Abschnitt " + std::to_string(b + 1)).c_str());
    EXPECT_EQ(beam->descriptorKey(), group);
    // Vertex A, vertex B, edge per step: two edges, four vertices.
    ASSERT_EQ(beam->size(), 6);
    // Counts vertices apart from members, as the edges between them would shift the index into
    // codes.
    int v = 0;
    for (int i = 0; i < beam->size(); ++i) {
      if (auto* vertex = As<BEXA3DBeamVertex>(beam->at(i))) {
        EXPECT_EQ(vertex->lineCode, codes[b][v]) << "beam " << b << " vertex " << v;
        ++v;
      } else {
        auto* edge = As<BEXA3DBeamEdge>(beam->at(i));
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->descriptorKey(), beam);
        EXPECT_EQ(edge->fromPoint()->descriptorKey(), edge);
        EXPECT_EQ(edge->startParameter(), As<BEXA3DBeamVertex>(edge->fromPoint())->lineParam);
      }
    }
    EXPECT_EQ(v, 4);
    EXPECT_EQ(beam->firstVertex, beam->at(0));
    // The members are vertex, vertex, edge, vertex, vertex, edge, so the end vertex of the second
    // step is at index 4.
    EXPECT_EQ(beam->lastVertex, beam->at(4));
  }
  // Beam 1 runs from 0 to 2 along the axis.
  int status = 0;
  EXPECT_EQ(group->at(0)->value(&status, 1, 0), 2);
  EXPECT_EQ(status, 1);
  // Beam 2 starts at the merged point 2.000001 (as a float).
  EXPECT_NEAR(static_cast<double>(group->at(1)->value(&status, 1, 0)), 2 - 1e-6, 1e-6);

  EXPECT_EQ(deleteBexa3DView(view), 1);
  EXPECT_EQ(feviewGlobals.currentBexa3DView, nullptr);
  EXPECT_EQ(feviewGlobals.currentBexa3DBeamGroup, nullptr);
  EXPECT_EQ(feviewGlobals.referenceView, nullptr);
  EXPECT_EQ(deleteBexa3DView(nullptr), 0);
}

TEST(BeamView, ValuesAskTheCurrentViewsFunction) {
  // Value index 5, line code -1; the objects stand outside any view, so what they answer depends
  // on the current view alone.
  BEXA3DBeamVertex vertex(6, Vec3{1, 0, 0}, 1, 5, -1);
  BEXA3DConstraintNode support(65, Vec3{0, 0, 0}, 2);
  BEXA3DSpringNode spring(32, Vec3{1, 0, 0}, 0);
  int status = 0;
  // No current view: status 8; the line code needs none.
  EXPECT_EQ(vertex.value(&status, 2000, 0), 0);
  EXPECT_EQ(status, 8);
  EXPECT_EQ(vertex.value(&status, 2, 0), -0.5L);
  EXPECT_EQ(status, 1);

  // Cleared before the build, so the count of three below also shows that building asks for no
  // values.
  g_calls.clear();
  Bexa3DViewProvider p = Fixture();
  BEXA3DView* view = buildBexa3DView(&p);
  ASSERT_NE(view, nullptr);
  // Set 0, index 5: 100 * 0 + 5. The support asks set 1 with its index 2, the spring set 2 with
  // its index 0.
  EXPECT_EQ(vertex.value(&status, 2000, 0), 5);
  EXPECT_EQ(support.value(&status, 7, 0), 102);
  EXPECT_EQ(spring.value(&status, 7, 0), 200);
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0].set, 0);
  EXPECT_EQ(g_calls[0].index, 5);
  EXPECT_EQ(g_calls[0].selector, 2000);
  EXPECT_EQ(g_calls[1].set, 1);
  EXPECT_EQ(g_calls[2].set, 2);
  // An edge answers through its beam; without one, not supported.
  BEXA3DBeamEdge loose;
  loose.value(&status, 1, 0);
  EXPECT_EQ(status, 4);
  // A view has no value of its own.
  view->value(&status, 1, 0);
  EXPECT_EQ(status, 8);
  deleteBexa3DView(view);
}

// Returns 7 in both cases, so a node that overlooked status 8 would answer 7 instead of its own
// place.
long double No_Position(int, int, int* status, int selector) {
  *status = selector == kBexa3DPositionSelector ? 8 : 1;
  return 7;
}

// A support's position column: the set's position where it has one, else
// the node's own place on the axis (the foot node at 20 m), never a gap.
TEST(BeamView, NodePositionFromTheSetOrTheNode) {
  BEXA3DConstraintNode foot(66, Vec3{20, 0, 0}, 0);
  Bexa3DViewProvider p = Fixture();
  BEXA3DView* view = buildBexa3DView(&p);
  ASSERT_NE(view, nullptr);
  int status = 0;
  EXPECT_EQ(foot.value(&status, kBexa3DPositionSelector, 0), 100) << "the set's own";
  EXPECT_EQ(status, 1);
  // Swapped on the view already built: the node has to ask the view at the time of the call, not a
  // function kept from the build.
  view->valueFunction = No_Position;
  EXPECT_EQ(foot.value(&status, kBexa3DPositionSelector, 0), 20);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(foot.value(&status, 1007, 0), 7) << "other components as the set has them";
  deleteBexa3DView(view);
}

TEST(BeamView, FailedBuildLeavesNothingCurrent) {
  Bexa3DViewProvider p = Fixture();
  // Point 5 lies inside section 2, so the build fails after the group, supports and spring were
  // added. The table is shared and must be restored before the checks.
  g_axis[5].section = -1;
  BEXA3DView* view = buildBexa3DView(&p);
  g_axis[5].section = 1;
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(feviewGlobals.currentBexa3DView, nullptr);
  EXPECT_EQ(buildBexa3DView(nullptr), nullptr);
}

// --- The result file -----------------------------------------------------------------------------

int Writer_Hallo(FILE* f, int) { return std::fputs("Hallo\n", f) >= 0 ? 1 : 0; }
// Leaves half a text in the file, so that a file wrongly kept would be noticed.
int Writer_Fails(FILE* f, int) {
  std::fputs("halb", f);
  return 0;
}
bool g_view_seen = false;
int Writer_Throws(FILE*, int) {
  // Noted before the throw, since the view is gone by the time the test can look.
  g_view_seen = feviewGlobals.currentBexa3DView != nullptr;
  throw std::runtime_error("Abbruch");
}

class ResultFile : public testing::Test {
 protected:
  void SetUp() override {
    // The component id carries the scratch path, so the component's files land in that directory
    // under names starting with "Pfahl".
    Set_Component_Id(dir_.File("Pfahl").c_str());
    const char* src = std::getenv("MORA_SOURCE_DIR");
    // The real table formats are copied, which lets a test remove its copy; without
    // MORA_SOURCE_DIR the source tree is taken to be the parent of the working directory.
    std::string def = Read_All(std::string(src ? src : "..") + "/resview/data/BEXATAB.DEF");
    ASSERT_FALSE(def.empty());
    ASSERT_TRUE(Write_All(dir_.File("BEXATAB.DEF"), def));
    setenv("VUK_CUROB_PROGRAMPATH", dir_.path().c_str(), 1);
  }
  void TearDown() override { unsetenv("VUK_CUROB_PROGRAMPATH"); }
  ScratchDir dir_;
};

TEST_F(ResultFile, KeptWithWhatTheWriterWroteOnlyOnSuccess) {
  EXPECT_EQ(writeBexa3DResultFile(nullptr, "Stahlbetonstütze", Recording_Value, Writer_Hallo, 0), 1);
  EXPECT_EQ(Read_All(dir_.File("Pfahl_ERG.OLI")), "Hallo\n");
  EXPECT_EQ(feviewGlobals.currentBexa3DView, nullptr);

  // A null value function will do here, as these writers ask for no values.
  EXPECT_EQ(writeBexa3DResultFile("5VUK.OLI", "x", nullptr, Writer_Fails, 0), 0);
  EXPECT_EQ(Component_File_Exists("5VUK.OLI"), 0);

  g_view_seen = false;
  EXPECT_THROW(writeBexa3DResultFile("_T.OLI", "x", nullptr, Writer_Throws, 0), std::runtime_error);
  EXPECT_TRUE(g_view_seen);
  EXPECT_EQ(feviewGlobals.currentBexa3DView, nullptr);
  EXPECT_EQ(feviewGlobals.referenceView, nullptr);
  EXPECT_EQ(Component_File_Exists("_T.OLI"), 0);
  EXPECT_TRUE(Shown_Message_Boxes().empty());

  // A writer that fails after a whole file: no results of this run stand,
  // and nothing is left of the file it wrote beside the old one.
  EXPECT_EQ(writeBexa3DResultFile(nullptr, "x", nullptr, Writer_Fails, 0), 0);
  EXPECT_EQ(testing_files::Entries(dir_.path()), std::set<std::string>{"BEXATAB.DEF"});
}

// Needs bexaTableDefLoaded still false at the start, as in a fresh process: after an earlier
// attempt the first call here would succeed and show no box.
TEST_F(ResultFile, MissingTableFormatsShownOnceAndNoFileLeft) {
  ASSERT_EQ(std::remove(dir_.File("BEXATAB.DEF").c_str()), 0);
  EXPECT_EQ(writeBexa3DResultFile(nullptr, "x", nullptr, Writer_Hallo, 0), 0);
  EXPECT_EQ(Component_File_Exists("_ERG.OLI"), 0);
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines[0], "Die Datei BEXATAB.DEF kann nicht geöffnet werden !!!");
  // Tried once per process: later lists go on without the formats.
  EXPECT_EQ(writeBexa3DResultFile(nullptr, "x", nullptr, Writer_Hallo, 0), 1);
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u);
}

}  // namespace
