/*
 * Supplies the drawing model with callbacks and pane rectangles. Install_View_Hooks packs the
 * plane tables and functions into one View_Hooks record and registers it. The callbacks then
 * receive a variant, turn it into a plane, and let that plane choose the caption, the depths or
 * the projection. Update_View_Pane passes on the main window's rectangles and then has the system
 * pane laid out.
 */
#include "frame/viewhooks.h"

#include "bexacalc/beammember.h"
#include "bexalib/bondutil.h"
#include "bexalib/loaddraw.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"

namespace {

// Planes: 0 X-Z, 1 axial, 2 Y-Z.
constexpr int kSectionPlane[kMaxViewVariants] = {0, 2, 2};
// Load variant 1 is axial while section variant 1 is already Y-Z, so the two tables are not
// interchangeable.
constexpr int kLoadPlane[kMaxViewVariants] = {0, 1, 2};

int Plane_Of_Section(int variant) { return variant >= 0 && variant < kMaxViewVariants ? kSectionPlane[variant] : -1; }

// The three captions' common part.
void Fill_Plane(int plane, Band_Label* label) {
  if (plane == 0) {
    label->text = "X-Z-Schnitt";
    label->align = 201;
    label->placement = 3;
    label->min_height = 50;
  } else if (plane == 2) {
    label->text = "Y-Z-Schnitt";
    label->align = 225;
    label->placement = 5;
    label->min_height = 50;
    label->flags |= kLabelMirrored;
    label->axis_flags = 48;
  } else {
    // Plane -1 lands here too; align, placement and min_height keep what the label already held.
    label->text = "Z-Richtung";
  }
  label->text_dx = -20;
  label->text_dy = 7;
}

}  // namespace

// A missing member leaves the copy's depths untouched, whereas a variant without a plane sets all
// four to zero.
void Section_End_Values(Abschnitt* copy, const Abschnitt* input, int variant) {
  if (!copy || !input || !input->member) return;
  const double* e = input->member->extents;  // start: y min, y max, z min, z max; end the same
  const int plane = Plane_Of_Section(variant);
  // Plane 2 takes the boxes' first direction, plane 0 their second.
  const int d = plane == 2 ? 0 : plane == 0 ? 2 : -1;
  if (d < 0) {
    for (float& v : copy->depths) v = 0.0f;
    return;
  }
  // Negating the minimum turns a coordinate into a depth: for variant 0, d is 2, and z from -0.2
  // to 0.25 gives 0.2 and 0.25. The end box starts four values later.
  copy->depths[0] = static_cast<float>(-e[d]);
  copy->depths[1] = static_cast<float>(e[d + 1]);
  copy->depths[2] = static_cast<float>(-e[4 + d]);
  copy->depths[3] = static_cast<float>(e[4 + d + 1]);
}

// The outputs are written only when 1 is returned.
int Project_Support(Abschnitt* copy, double values[5], int* flag_word, double* geometry4) {
  if (!copy || !copy->member) return 0;
  BondCond out{};
  if (!Project_BondCond_To_Plane(&copy->member->support, &out, View_Code_Of_Plane(Plane_Of_Section(copy->variant))))
    return 0;
  for (int i = 0; i < 5; ++i) values[i] = out.values[i];
  *flag_word = out.type;
  *geometry4 = out.geometry[3];
  return 1;
}

// Flags and extra room are added to the label's contents, so it must arrive initialised.
void System_View_Label_Row(int variant, Band_Label* label) {
  const int plane = Plane_Of_Section(variant);
  Fill_Plane(plane, label);
  label->flags |= kLabelSection;
  label->section_variant = variant;
  if (plane == 2) label->extra_near += 33;
  else label->extra_far += 12;
}

void Fill_System_View_Label(int variant, int, Band_Label* label) {
  const int plane = variant >= 0 && variant < kMaxViewVariants ? kLoadPlane[variant] : 1;
  Fill_Plane(plane, label);
  if (plane != 1) label->extra_far += 17;
  // Has to follow Fill_Plane, which would otherwise leave 48 on the Y-Z band.
  label->axis_flags = 67;
  label->flags |= kLabelSection;
  label->section_variant = plane == 0 ? 0 : plane == 2 ? 1 : -1;
}

void Install_View_Hooks() {
  View_Hooks h{};
  h.section_variants = 2;
  h.load_variants = 3;
  for (int i = 0; i < kMaxViewVariants; ++i) {
    h.section_plane[i] = kSectionPlane[i];
    h.load_plane[i] = kLoadPlane[i];
  }
  h.copy_abschnitt = Section_End_Values;
  h.project_auflager = Project_Support;
  h.fill_section_label = System_View_Label_Row;
  h.fill_load_label = Fill_System_View_Label;
  h.relayout = &Frame().relayout;
  Set_View_Hooks(&h);
  Set_Load_Flip_Mode(1);
}

void Update_View_Pane() {
  const Main_Window& w = Main_Win();
  // Starting from the current pane preserves the fields not set below.
  View_Pane p = Get_View_Pane();
  p.system[0] = w.system.left;
  p.system[1] = w.system.top;
  p.system[2] = w.system.right;
  p.system[3] = w.system.bottom;
  p.result[0] = w.result.left;
  p.result[1] = w.result.top;
  p.result[2] = w.result.right;
  p.result[3] = w.result.bottom;
  p.orientation = 0x1000;
  p.caption_word = 0x2000;
  p.direction_mode = 0;
  p.result_base_y = w.result.bottom - 4;
  p.background = Frame().pane_background;
  Set_View_Pane(p);
  Layout_System_Pane();
}
