/*
 * Answers the questions the shared libraries put to the host program. Loads are projected into the
 * planes of the view rows by pure functions of their arguments. The content flags and the analysis
 * option live in one static state: a calculation derives the flags from the member chain and the
 * pile, and later queries only read them. The tree pictures have their own static state, built on
 * first use. Both states register a reset that puts back their start values. Small fixed answers
 * and empty hooks fill the remaining slots, which have to be installed before the libraries call
 * them.
 */
#include "frame/hosthooks.h"

#include <algorithm>
#include <cmath>

#include "bexacalc/beambond.h"
#include "bexalib/editors.h"
#include "bexalib/system0.h"
#include "frame/framestate.h"
#include "frame/start.h"
#include "itools/message.h"
#include "pfahl1/pfahl.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/libhooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "vank/bewiter.h"
#include "vank/vankbeam.h"

namespace {

constexpr double kHosthooksDegree = 0.017453292519943295;
// A load counts as perpendicular to the plane when its cosine or sine is below this: with the
// cosine, angles from about 84.3° to 95.7° are not drawn.
constexpr double kMinFactor = 0.1;
// Every bit is set, also bits without a name here such as 8 and 16, so content that nobody rules
// out counts as present.
constexpr int kAllContent = ~0;

struct HostState {
  int content_flags = kAllContent;
  int analysis_option = kDefaultAnalysisMode;
};
HostState g_host;
// The registration is a side effect of initialising this constant; the cast to void in
// Project_Single_Load only keeps it referenced.
const int kHosthooksRegistered = Register_State_Reset([] { g_host = HostState{}; });

// Multiplies both values by the factor; false when the factor is too small
// to draw.
bool Scaled(double factor, double a, double b, Load_Projection* r) {
  // The test is on the factor and not on the products, so a load with the value 0 still counts as
  // drawn. On false the record is left untouched.
  if (std::fabs(factor) < kMinFactor) return false;
  r->value1 = a * factor;
  r->value2 = b * factor;
  return true;
}

bool In(int kind, int lo, int hi) { return kind >= lo && kind <= hi; }

const Nw_Type_Ops* Host_Nachweis_Type(int) { return Nw_Data_Type_Ops(); }
const Nw_Type_Provider kHostNwTypes = {nullptr, Host_Nachweis_Type, Nw_Group_Type_Ops};

}  // namespace

const Nw_Type_Provider* Host_Nw_Type_Provider() { return &kHostNwTypes; }

int View_Row_Plane(int row_kind) { return row_kind == 0 ? 3 : row_kind == 2 ? 5 : 0; }

// Folds the kind onto a base kind, picks the cosine or sine by plane, then sets the drawing kind.
// The values must reach at least d[10]. On 0 the record keeps its former contents, so test the
// result before reading it. The end matters only for kinds 20 to 22.
int Project_Single_Load(Load_Projection* r, int kind, const double* d, int row_kind, int end) {
  (void)kHosthooksRegistered;
  if (!r || !d) return 0;
  // The second numbering falls onto the first: 7 to 12 become 1 to 6, and 16 to 18 become 13 to
  // 15, for example 17 becomes 14. Everything below sees only the folded kind.
  if (In(kind, 7, 12)) kind -= 6;
  if (In(kind, 16, 18)) kind -= 3;
  if (kind > 22 || kind <= 0 || kind == 19) return 0;
  const int p = View_Row_Plane(row_kind);
  if (p != 3 && p != 5) return 0;
  const double c = std::cos(d[10] * kHosthooksDegree), s = std::sin(d[10] * kHosthooksDegree);
  const double D1 = d[0], D2 = d[1], D3 = d[2], D4 = d[3], D5 = d[4], D6 = d[5], D7 = d[6], D8 = d[7];
  const bool x_z = p == 3;
  if (kind == 1 || kind == 4 || kind == 13) {
    if (!Scaled(x_z ? c : s, D1, D4, r)) return 0;
  } else if (kind == 2 || kind == 5 || kind == 14) {
    if (!Scaled(x_z ? s : c, D1, D4, r)) return 0;
  } else if (kind == 3 || kind == 6 || kind == 15) {
    // No minimum factor applies here, so these kinds appear in both planes. The second value is
    // the point (D7, D8) turned by the angle: with D7 = 2, D8 = 3 and 90° it is -3 in plane 3 and
    // 2 in plane 5.
    r->value1 = -D1;
    r->value2 = x_z ? D7 * c - D8 * s : D7 * s + D8 * c;
  } else if (In(kind, 20, 22) && end == 0) {
    r->value1 = D3;
    r->value2 = D7 * c - D8 * s;
  } else if (In(kind, 20, 22) && end == 1) {
    r->value1 = x_z ? D1 * c - D2 * s : D2 * c - D3 * s;
    r->value2 = x_z ? D4 * s + D5 * c : D6 * s + D4 * c;
  } else {
    return 0;
  }
  switch (kind) {
    case 1: case 2: r->drawing_kind = 0; break;
    case 3: r->drawing_kind = 0x200; break;
    case 4: case 5: r->drawing_kind = 0x100; break;
    case 6: r->drawing_kind = 0x300; break;
    case 13: case 14: r->drawing_kind = 0x400; break;
    case 15: r->drawing_kind = 0x500; break;
    // Kinds 20 to 22 borrow the codes of simpler kinds: end 0 those of 3, 6 and 15, end 1 those of
    // 1, 4 and 13.
    case 20: r->drawing_kind = end == 0 ? 0x200 : 0; break;
    case 21: r->drawing_kind = end == 0 ? 0x300 : 0x100; break;
    case 22: r->drawing_kind = end == 0 ? 0x500 : 0x400; break;
    default: return 0;
  }
  return In(kind, 20, 22) ? -1 : 1;
}

// Works like Project_Single_Load, but reads up to d[12] and ignores the end. On 0 the record is
// unchanged here too.
int Project_Line_Load(Load_Projection* r, int kind, const double* d, int row_kind, int) {
  if (!r || !d) return 0;
  // 23 to 44 become 1 to 22, and 45 becomes 64. 46 to 63 land on 65 to 82, which the range test
  // below refuses.
  if (In(kind, 23, 44)) kind -= 22;
  else if (kind == 45) kind = 64;
  else if (In(kind, 46, 63)) kind += 19;
  if (kind <= 0 || kind > 64) return 0;
  const int p = View_Row_Plane(row_kind);
  // Kind 20 is drawn only in a row without a plane, every other kind only in a row with one.
  if (kind == 20 ? p != 0 : p != 3 && p != 5) return 0;
  const double c = std::cos(d[10] * kHosthooksDegree), s = std::sin(d[10] * kHosthooksDegree);
  const double D7 = d[6], D8 = d[7];
  double a = d[0], b = d[12];
  if (kind == 21 || kind == 22) {
    // Here D1 is the mean and D13 the whole difference between the two values: D1 = 10 and D13 = 4
    // give 8 and 12.
    a = d[0] - d[12] / 2;
    b = d[0] + d[12] / 2;
  }
  const bool x_z = p == 3;
  if (In(kind, 1, 9) || kind == 21) {
    if (!Scaled(x_z ? c : s, a, b, r)) return 0;
  } else if (In(kind, 10, 18) || kind == 22) {
    if (!Scaled(x_z ? s : c, a, b, r)) return 0;
  } else if (kind == 19 || kind == 64) {
    // One value stands for the whole load, the negated mean: 10 and 30 give -20.
    r->value1 = -(a + b) / 2;
    r->value2 = x_z ? D7 * c - D8 * s : D7 * s + D8 * c;
  } else if (kind == 20) {
    r->value1 = a;
    r->value2 = 0.0;
  } else {
    return 0;
  }
  r->drawing_kind = kind == 5 || kind == 14    ? 4
                    : kind == 19 || kind == 64 ? 0x300
                    : kind == 20               ? 0x100
                    : kind == 21 || kind == 22 ? 0x200
                                               : 6;
  r->d7 = D7;
  r->d8 = D8;
  r->d3 = d[2];
  r->d4 = d[3];
  return 1;
}

// Starts from all bits and takes away, so every run also brings back bits 8 and 16.
// Clear_Detail_Content_Flags therefore has to come after it to have an effect.
void Derive_Content_Flags() {
  int flags = kAllContent;
  if (Count_Abschnitt_Records() < 2) {
    flags &= ~(kContentPointGroups | kContentLineGroups | kContentBeddings);
  } else {
    bool point = false, line = false, bedded = false;
    // The closing record of the chain carries no member piece.
    for (Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
      if (const AbschnittData* d = Get_Abschnitt_Data(a)) {
        const AbschnittQuerschnitt& q = d->querschnitt;
        // The clamp keeps the loop inside the fixed array of groups whatever count the record
        // holds.
        const int n = std::clamp(q.group_count, 0, kMostGroups);
        for (int i = 0; i < n; ++i) (q.groups[i].kind == 0 ? point : line) = true;
      }
      if (Get_BeamBond_Bettung_Count(a->member) > 0) bedded = true;
    }
    if (!point) flags &= ~kContentPointGroups;
    // Without a line group the point bit goes as well: a chain with bars only ends with neither
    // bit.
    if (!line) flags &= ~(kContentPointGroups | kContentLineGroups);
    if (!bedded) flags &= ~kContentBeddings;
  }
  // A plane calculation has no results across the second direction, and
  // its shadowing is the one of the first direction.
  const PfahlDaten* pile = Current_Pfahl();
  if (!Current_PfhParam()->spatial) {
    flags &= ~kContentSecondDirection;
    if (!pile->shadow_x) flags &= ~kContentShadowing;
  } else if (!pile->shadow_x && !pile->shadow_y) {
    flags &= ~kContentShadowing;
  }
  g_host.content_flags = flags;
}

int Get_Content_Flags() { return g_host.content_flags; }

int Check_Content_Flags(int mask) { return mask == 0 || (g_host.content_flags & mask) == mask ? 1 : 0; }

void Clear_Detail_Content_Flags(int switch_on) {
  // Only ever clears: a switch that is on does not restore bits cleared earlier.
  if (!switch_on) g_host.content_flags &= ~(8 | 16);
}

void Set_Global_Analysis_Option(int option) { g_host.analysis_option = option; }

// Some kinds fix the mode and others follow the global option. After
// Set_Global_Analysis_Option(1), kind 47 gives 1, while kind 500 stays at the default 3.
int Analysis_Mode_Of_Verification(const Nachweis* verification) {
  if (!verification || !Get_Nachweis_Data(verification)) return kDefaultAnalysisMode;
  switch (Get_Nachweis_Data_Kind(verification)) {
    case 11: case 31: case 32: case 34: case 41: case 42: case 44: case 211:
    case 405: case 406: case 435: case 436: case 452: case 472:
      return 0;
    case 9: case 12: case 39: case 49: case 69: case 212: case 998:
      return 1;
    case 7: case 8: case 37: case 38: case 47: case 48: case 67: case 68: case 72: case 82:
      return g_host.analysis_option;
    // The fire switches of the column library are off until it is built.
    case 124: case 224:
      return 0;
    case 125: case 225:
      return 1;
    default:
      return kDefaultAnalysisMode;
  }
}

int Calc_Iteration_Parameter(void* combination) {
  // The cast is unchecked, so the caller must pass a Lastkollektiv or null.
  const auto* collective = static_cast<const Lastkollektiv*>(combination);
  return Analysis_Mode_Of_Verification(collective ? collective->verification : nullptr);
}

int Document_Replacement_Hook() { return 0; }
int Filter_Verifications_By_Standard(int) { return 0; }
int Restore_Verification_States(int) { return 0; }
int Confirm_Close_Host() { return 0x8000; }

int End_Calc_Window_Flags() {
  const int second_run = Bewiter_State().second_run;
  if (!second_run) Frame().stale &= ~kStale_Calc_State;
  return second_run;
}

void Abort_With_Message(const char* text) {
  // The text goes in as an argument and not as the format, so a percent sign in it is printed as
  // it stands.
  Print_Error_Message("%s", text ? text : "");
  VUK_Exit(kExitAbort);
}

namespace {

constexpr int kSide = 12;
// The greys of a section (0 black) and the gold and greys of the node
// "Abschnitte" (0 black, 1 white).
constexpr int kSectionRgb[][3] = {{0, 0, 0},       {128, 128, 128}, {144, 144, 144}, {208, 208, 208},
                                  {240, 240, 240}, {176, 176, 176}, {224, 224, 224}, {160, 160, 164}};
constexpr int kSectionsRgb[][3] = {{0, 0, 0},       {255, 255, 255}, {128, 128, 64},  {192, 160, 64},
                                   {224, 192, 64},  {128, 128, 128}, {144, 144, 144}, {200, 200, 170},
                                   {208, 208, 208}, {176, 176, 176}, {224, 224, 224}, {160, 160, 164}};

// Pixels and palettes sit beside the images built from them, so they last as long as the images
// do.
struct Module_Pictures {
  bool done = false;
  int section_palette[8] = {};
  int sections_palette[12] = {};
  unsigned char section_pixels[kSide * kSide] = {};
  unsigned char sections_pixels[kSide * kSide] = {};
  TreeViewImage section, sections;
  void Reset() { *this = Module_Pictures{}; }
};
Module_Pictures g_pictures;
const int kPicturesRegistered = Register_State_Reset([] { g_pictures.Reset(); });

}  // namespace

void Init_Tree_Colours() {
  (void)kPicturesRegistered;
  Module_Pictures& p = g_pictures;
  // The colours are looked up and the pixels painted once; after a reset the next call does it
  // again. The slots are set on every call.
  if (!p.done) {
    p.done = true;
    for (int i = 0; i < 8; ++i)
      p.section_palette[i] = Nearest_Color_Index(kSectionRgb[i][0], kSectionRgb[i][1], kSectionRgb[i][2]);
    for (int i = 0; i < 12; ++i)
      p.sections_palette[i] = Nearest_Color_Index(kSectionsRgb[i][0], kSectionsRgb[i][1], kSectionsRgb[i][2]);
    // A section: an upright bar shaded from left to right; the node
    // "Abschnitte": three gold bars one above the other.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // 255 lies outside both palettes and marks the pixels that belong to no bar.
        unsigned char a = 255, b = 255;
        // Columns 3 to 8 form the bar: its border is 0, and the inner columns 4 to 7 take the
        // shades 1 to 4.
        if (x >= 3 && x <= 8) a = (x == 3 || x == 8 || y == 0 || y == kSide - 1) ? 0 : static_cast<unsigned char>(x - 3);
        // Rows 3, 7 and 11 stay empty and part the three bars. Within a bar the top row and both
        // sides take 5, and the two rows below take 3 and 4.
        if (x >= 1 && x <= 10 && y % 4 != 3) b = (x == 1 || x == 10 || y % 4 == 0) ? 5 : static_cast<unsigned char>(2 + y % 4);
        p.section_pixels[y * kSide + x] = a;
        p.sections_pixels[y * kSide + x] = b;
      }
    p.section = TreeViewImage{kSide, kSide, p.section_pixels, p.section_palette};
    p.sections = TreeViewImage{kSide, kSide, p.sections_pixels, p.sections_palette};
  }
  Set_Tree_Picture(13, &p.section);
  Set_Tree_Picture(14, &p.sections);
}

int Tree_Item_Handler(TreeView* tree, TreeViewElement* root) { return Add_Nachweise_Items(tree, root); }

int Tree_Action_Item_Handler(TreeView*, Tree_Item*, int kind, void* object) {
  // The range test relies on the verification kinds being numbered without a gap; a kind put
  // between them would reach the editor too.
  return kind >= kTreeVerifications && kind <= kTreeCollectiveEntry ? Open_Nachweis_Editor_At(kind, object) : 0;
}

const Tree_Module_Ops* Object_Tree_Module_Ops() {
  // Static, so the returned pointer stays valid after the call.
  static constexpr Tree_Module_Ops kOps = {Init_Tree_Colours, Tree_Item_Handler, Tree_Action_Item_Handler, nullptr};
  return &kOps;
}

void Progress_Count_Hook(int, int, double) {}
void Progress_Text_Hook(int, const char*) {}
void Progress_Refresh_Hook() {}
void Progress_Step_Hook() {}
void Progress_Busy_Hook(int) {}
void Progress_Start_Hook(const char*) {}
void Progress_End_Hook() {}
void Object_Trace_Hook(int) {}
void Calc_System_Hook() {}
int Zero_Hook() { return 0; }

void Install_Library_Host_Hooks() {
  // The table is changed through a reference, so whoever assigns a slot last wins; the tests put
  // their recorders in after the start for this reason.
  Library_Host_Hooks& h = Get_Library_Host_Hooks();
  h.progress_count = &Progress_Count_Hook;
  h.progress_text = &Progress_Text_Hook;
  h.progress_refresh = &Progress_Refresh_Hook;
  h.progress_step = &Progress_Step_Hook;
  h.progress_busy = &Progress_Busy_Hook;
  h.progress_start = &Progress_Start_Hook;
  h.progress_end = &Progress_End_Hook;
  h.object_trace = &Object_Trace_Hook;
  h.calc_system = &Calc_System_Hook;
  h.zero = &Zero_Hook;
}
