// The analysed thin-walled section as a general cross-section (SOLMEK): one
// area group per wall line, bounded by the line's real outline, with a
// bilinear steel law of its own and a strain field that carries the line's
// warping ordinates (fitted plane over the outline). The plastic limit-load
// analyses work on it.
//
//   DWQB_Solmek_Context, Convert_DWQB_Entry_To_Group
//   Build_DWQB_Solmek_Section, Get_DWQB_Solmek_Section, Find_Solmek_Group
#pragma once

#include "tarvextr/thinwall/dwqb_steps.h"
#include "tarvextr/section/xsolmek.h"

// The conversion's working record.
struct DWQB_Solmek_Context {
  Querschnitt* section = nullptr;
  Querschnittsgruppe* group = nullptr;
  Querschnittsknoten* last_node = nullptr;
  Querschnittsknoten* first_node = nullptr;
  Spannungsdehnungslinie* law_template = nullptr;
  int entries = 0;
  int edge_number = 0;
  int node_number = 0;
  bool chord_failed = false;
  double pole_y = 0, pole_z = 0;  // the ordinates are referred to this pole (cm)
  double sum_ww = 0;              // Σ ∫ω'² dA
  double sum_ff = 0;              // Σ ∫f² dA of the fitted planes
  double sum_f = 0, sum_fy = 0, sum_fz = 0;
};

// One area group for the entry's wall line (number of the line, law "DWQB"
// with the template's values); its polygon from the line's outline
// segments, closed; its strain field the least-squares plane of the
// warping ordinates (constant ×0.0001, slopes ×0.01: the section is in
// metres). 1 when done or when the entry or its line is missing; 0 when a
// law, group, node or edge cannot be made or added. A weld-seam line gets a
// group without edges.
int Convert_DWQB_Entry_To_Group(DWQB_Shear_Entry* entry, DWQB_Solmek_Context* context);

// The section of the current model with the steel law of material {f_y,
// E (kN/cm²), ultimate strain ‰ (≤ 0: 150), hardening ratio, evaluation
// limit}; only with the extended analysis. Cached: the same material on the
// same model gives the same section; a failed build is remembered. Null
// when not available.
Querschnitt* Build_DWQB_Solmek_Section(const double material[5]);
// The section built last (null when none, when its build failed or without
// the extended analysis). Does not build.
Querschnitt* Get_DWQB_Solmek_Section();
// The group numbered so; null for a null section.
Querschnittsgruppe* Find_Solmek_Group(const Querschnitt* section, int number);
