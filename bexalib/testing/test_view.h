// Tests only: the drawing model as the pile program sets it up (two section
// variants, three load variants), a pane, captions with a known extra room
// and minimum height, the beam load types and one action with one load case.
#pragma once

#include "bexalib/load.h"
#include "bexalib/loaddraw.h"
#include "bexalib/loadutil.h"
#include "bexalib/nsearch.h"
#include "bexalib/sysdraw.h"
#include "bexalib/sysview.h"
#include "bexalib/testing/test_chain.h"
#include "bexalib/viewsys.h"
#include "platform/canvas.h"
#include "platform/pxrot.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace test_view {

inline int g_min_height = 0;
inline int g_support_symbols = 0;

// Every band: 17 more on the far side, a caption, the minimum height of the test.
inline void Fill_Label(int variant, int, Band_Label* label) {
  static const char* kNames[3] = {"X-Z-Schnitt", "Z-Richtung", "Y-Z-Schnitt"};
  label->extra_far = 17;
  label->min_height = g_min_height;
  label->text = kNames[variant % 3];
  label->axis_flags = 67;
}

inline void Fill_Section(int variant, Band_Label* label) {
  label->text = variant ? "Y-Z-Schnitt" : "X-Z-Schnitt";
  label->min_height = 50;
}

// A rigid support across the axis at every point.
inline int Project_Support(Abschnitt*, double values[5], int*, double*) {
  ++g_support_symbols;
  values[0] = -1.0;
  return 1;
}

inline View_Hooks Hooks() {
  View_Hooks h{};
  h.section_variants = 2;
  h.load_variants = 3;
  h.section_plane[0] = 0;
  h.section_plane[1] = 2;
  h.load_plane[0] = 0;
  h.load_plane[1] = 1;
  h.load_plane[2] = 2;
  h.fill_load_label = Fill_Label;
  h.fill_section_label = Fill_Section;
  h.project_auflager = Project_Support;
  return h;
}

class View_Fixture {
 public:
  View_Fixture() {
    g_min_height = 0;
    g_support_symbols = 0;
    Install_Load_Types();
    Set_Load_Convention(2);
    const View_Hooks hooks = Hooks();
    Set_View_Hooks(&hooks);
    View_Pane pane{{10, 20, 450, 420}, {460, 20, 900, 420}, 0x1000, 0x2000, 0, 0, -1};
    Set_View_Pane(pane);
    Layout_System_Pane();
    action = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    load_case = Add_New_Lastfall(action, 1, 7, 7, "g", 0, nullptr, nullptr);
  }
  ~View_Fixture() {
    // The pick items point back into records the state reset frees.
    if (Get_Pick_Root()) Reset_Pick_Tree(0, 0, 1, 1);
    Build_Einwirkung_Layout(0);
    Build_Calc_System(0);
    pxSetRotation(nullptr);
  }
  Linienlast* Line(int picture, double q1, double q2, double start_x = 0.0, double length = 4.0) {
    Lastobjekt* lo = Add_New_Lastobjekt(load_case, kLoadTypeLinienlast, nullptr);
    auto* r = static_cast<Linienlast*>(lo->data);
    r->start_x = start_x;
    r->length = length;
    r->aux->picture = picture;
    r->aux->start[0] = q1;
    r->aux->end[0] = q2;
    return r;
  }
  Einzellast* Single(int picture, double f, double m, double x = 2.0) {
    Lastobjekt* lo = Add_New_Lastobjekt(load_case, kLoadTypeEinzellast, nullptr);
    auto* r = static_cast<Einzellast*>(lo->data);
    r->global_x = x;
    r->aux->picture = picture;
    r->aux->load[0] = f;
    r->aux->load[3] = m;
    return r;
  }
  test_chain::Chain chain;
  Einwirkung* action = nullptr;
  Lastfall* load_case = nullptr;
};

}  // namespace test_view
