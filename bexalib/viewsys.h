// The drawing model of the system view, built in stages, and the layout of
// the load bands.
//
// Section variants: per variant (plane) a chain of drawing copies of the
// section chain with the section depths of that plane. Load variants: per
// variant two lists of drawing copies of the loads of all actions, one of
// line loads, one of single loads, projected into the variant's plane
// (bexalib/loaddraw.h). Stage 0 holds nothing, stage 1 empty (or kept)
// copies, stage 2 built copies; Build_Calc_System and Build_Einwirkung_Layout
// (bexalib/sysview.h) move the stages.
//
// The load bands: per load variant and row a slot of the slot table with
// its flags, extents and axis position, laid out from the copies of one
// load case or action (the result windows).
//
// What differs per program comes from the host (Set_View_Hooks): the
// numbers of variants with their planes, the section depths of a copy, the
// captions of the bands, the support projection.
//
//   Band_Label, View_Hooks, Set_View_Hooks, Get_View_Hooks, View_Pane,
//   Set_View_Pane, Get_View_Pane
//   Calc_System_Stage, Einwirkung_Layout_Stage, Section_Variant_Chain,
//   Load_Variant_Lists, Current_Load_Variant, Set_Current_Load_Variant,
//   Free_Load_Lists, Release_System_View, Release_Abschnitt_View_Items
//   Is_Input_Einzellast, Is_Input_Linienlast, Is_Imperfection_Load
//   Clear_Load_Slots, Add_Linienlast_To_Slot_Layout,
//   Add_Einzellast_To_Slot_Layout, Layout_Load_Slots, Load_Slot,
//   Layout_Loadcase_Window, Layout_Extreme_Window, Get_Load_Slot_Pos,
//   Get_Load_Slot_Flags, Get_Load_Band_Pos, Get_Load_Band_Flags,
//   Set_Section_Depth_Extents, Init_Section_Band_Label, Init_Load_Band_Label,
//   Fill_Row_Name_List
#pragma once

struct Abschnitt;
struct Einzellast;
struct Linienlast;
struct Lastobjekt;
struct PtrArr;

inline constexpr int kMaxViewVariants = 3;

// Label flags.
inline constexpr int kLabelSection = 0x100;
inline constexpr int kLabelMirrored = 0x1000;
inline constexpr int kLabelCaptionAbove = 0x2000;
// The glyph layout reads the caption bit as "moment sense inverted".
inline constexpr int kLabelMomentInverted = 0x2000;

// The caption record of a band. The template has all words 0 but the axis
// flags 71 and the section variant -1.
struct Band_Label {
  int flags;
  int placement;      // placement code of the caption (3, 5)
  int axis_flags;     // what the chain axis of the band draws
  int extra_far;      // added room on the far side (pixels)
  int extra_near;
  int min_height;     // least band height
  int text_dx, text_dy;  // caption offsets
  int align;          // alignment code of the caption
  int font;
  const char* text;   // caption, may be null
  int section_variant;  // -1 none
};

// Slot flags.
inline constexpr int kSlotShown = 1;
inline constexpr int kSlotSelfWeight = 2;    // line loads of category 1 or 6
inline constexpr int kSlotTemperature = 4;   // line loads of category 2
inline constexpr int kSlotDeformation = 8;   // single loads of category 1
inline constexpr int kSlotMirrored = 0x4000;
inline constexpr int kSlotCaptionAbove = 0x8000;
inline constexpr int kSlotNotFirst = 0x80000;

// One slot of the band layout.
struct Load_Slot {
  int flags;
  int near_extent, far_extent;
  int near_load, far_load;
  int axis;  // pixel offset from the base line (negative: up)
};

struct View_Hooks {
  int section_variants;  // 1..3
  int load_variants;     // 1..3
  int section_plane[kMaxViewVariants];  // variant -> plane (0 X-Z, 1 axial, 2 Y-Z)
  int load_plane[kMaxViewVariants];
  // Fills the copy's four depths for the variant's plane.
  void (*copy_abschnitt)(Abschnitt* copy, const Abschnitt* input, int variant);
  // Called before a copy is freed.
  void (*free_abschnitt_copy)(Abschnitt* copy);
  void (*free_linienlast_copy)(Linienlast* copy);
  void (*free_einzellast_copy)(Einzellast* copy);
  // The support of the copy's point in its variant's plane: values 0 restraint
  // across, 1 rotation, 2 along, 3 and 4 further; flag word; 0 nothing to draw.
  int (*project_auflager)(Abschnitt* copy, double values[5], int* flag_word, double* geometry4);
  // Band captions.
  void (*fill_section_label)(int variant, Band_Label* label);
  void (*fill_load_label)(int variant, int row, Band_Label* label);
  // Set while the frame lays the main window out again (mouse areas gone).
  const int* relayout;
};
// Copied; null: one variant of each, plane 0, no hooks.
void Set_View_Hooks(const View_Hooks* hooks);
const View_Hooks* Get_View_Hooks();

// The panes as the frame laid them out.
struct View_Pane {
  int system[4];       // left, top, right, bottom
  int result[4];
  int orientation;     // 0x1000 or 0x10000
  int caption_word;    // 0x2000 or 0x20000
  int direction_mode;  // 0..3
  int result_base_y;   // base y of the result-window drawing
  int background;      // the panes' background colour (-1: none)
};
void Set_View_Pane(const View_Pane& pane);
const View_Pane& Get_View_Pane();

int Calc_System_Stage();
int Einwirkung_Layout_Stage();
// Head of a section variant's copy chain (null outside or unbuilt).
Abschnitt* Section_Variant_Chain(int variant);
// The two lists of a load variant (null outside or unbuilt).
PtrArr* Load_Variant_Lists(int variant, int single);
int Current_Load_Variant();
void Set_Current_Load_Variant(int variant);
// Frees the variant's copies and both lists.
void Free_Load_Lists(int variant);
// Stage 1 for both, then the pick areas of loads and captions released.
void Release_System_View();
// The support's and the section's mouse areas and pick items of one copy.
void Release_Abschnitt_View_Items(Abschnitt* copy);

bool Is_Input_Einzellast(const Einzellast* copy);
bool Is_Input_Linienlast(const Linienlast* copy);
// True when the line load's load case is an imperfection load case: the
// load is an imperfection figure (its own sheet, its own selection count).
bool Is_Imperfection_Load(const Linienlast* load);

// --- Band layout --------------------------------------------------------------------

// Clears entries 0 .. count - 1 of the slot table.
void Clear_Load_Slots(int count);
void Add_Linienlast_To_Slot_Layout(const Linienlast* copy, int variant);
void Add_Einzellast_To_Slot_Layout(const Einzellast* copy, int variant);
// Lays out the slots 0 .. n - 1 (0 the global entry); the total height.
int Layout_Load_Slots(int n);
// Entry k of the slot table (null outside).
const Load_Slot* Load_Slot_Entry(int k);
// The result windows' layout callbacks: the copies of the current window's
// load case (extreme set: action); the total height.
int Layout_Loadcase_Window();
int Layout_Extreme_Window();
// The current load variant's slot of the row: base y + its axis; far and
// near extents on request.
int Get_Load_Slot_Pos(int row, int* far_extent, int* near_extent);
int Get_Load_Slot_Flags(int row);
// The same in the per-action layout of the whole system (empty unless it
// was laid out: base y and 0).
int Get_Load_Band_Pos(int action, int row, int* far_extent, int* near_extent);
int Get_Load_Band_Flags(int action, int row);
// Section depth extents per section variant (pixels; the whole-system layout).
void Set_Section_Depth_Extents(int variant, int near_extent, int far_extent);

// Labels from the template and the host's hooks; the label's flags.
int Init_Section_Band_Label(int variant, Band_Label* label);
int Init_Load_Band_Label(int variant, int row, Band_Label* label);
// The names of the load rows into a property-sheet string list, an empty
// entry for a row without a name; nothing calls it.
void Fill_Row_Name_List(int list);
