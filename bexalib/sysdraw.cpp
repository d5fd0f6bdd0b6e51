/*
 * Draws the structural system with its actions and the result windows into a pane that may be
 * rotated. Layout_System_Pane fixes margins, drawing width and rotation first, and
 * Register_Pick_Handlers supplies the pick types that the drawing attaches to its items.
 * Draw_System_Pane then stacks bands from the bottom upwards: the section variants, then one band
 * per action, whose load slots Layout_All_Einwirkungen has measured beforehand. Positions are
 * stored in the section copies and in the shared g_sd state, so single sections and supports can
 * be redrawn and load positions looked up later. Most coordinates are unrotated and pass through
 * the pxRot functions on output.
 */
#include "bexalib/sysdraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexalib/activies.h"
#include "bexalib/load.h"
#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/loadsym.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/nsearch.h"
#include "bexalib/pictogram.h"
#include "bexalib/scales.h"
#include "bexalib/sload.h"
#include "bexalib/sysview.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/pxrot.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/ptrarr.h"

namespace {

constexpr int kCaptionFont = 4098;
constexpr int kAxisFont = 2;
// Upper limit for the band array; actions beyond the first 500 get no band.
constexpr int kMaxActionBands = 500;

// Support marks of the program's own.
constexpr const char* kClampRows[18] = {
    "################", "################", "#..#..#..#..#..#", ".#..#..#..#..#..", "..#..#..#..#..#.",
    "################", ".......##.......", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", ".......##......."};
constexpr const char* kRigidRows[16] = {
    ".........#.........", "........###........", ".......#.#.#.......", "......#..#..#......",
    ".....#...#...#.....", "....#....#....#....", "...#.....#.....#...", "..#......#......#..",
    ".#.......#.......#.", "###################", "...................", "###################",
    "#..#..#..#..#..#..#", ".#..#..#..#..#..#..", "..#..#..#..#..#..#.", "..................."};
constexpr const char* kSpringRows[11] = {
    "..........#..........", "..........#..........", "......#########......", ".........#.#.........",
    "......#########......", ".........#.#.........", "......#########......", "..........#..........",
    "#####################", "#..#..#..#..#..#..#..", ".#..#..#..#..#..#..#."};
constexpr const char* kTorsionRows[20] = {
    "....#....", "...###...", "..#.#.#..", ".#..#..#.", "....#....", "....#....", "#########",
    "....#....", "....#....", "....#....", "....#....", "....#....", "....#....", "#########",
    "....#....", "....#....", ".#..#..#.", "..#.#.#..", "...###...", "....#...."};
constexpr const char* kWarpingRows[21] = {"..#..", ".###.", "#.#.#", "..#..", "..#..", "#####", "..#..",
                                          "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..",
                                          "..#..", "#####", "..#..", "..#..", "#.#.#", ".###.", "..#.."};
constexpr const char* kPointRows[5] = {"......###......", "....#######....", "###############",
                                       "....#######....", "......###......"};
constexpr const char* kExtraRows[11] = {"....####....", "...#....#...", "..#......#..", ".#........#.",
                                        "#..........#", "#....##....#", "#..........#", ".#........#.",
                                        "..#......#..", "...#....#...", "....####...."};

// The template arguments are width, then number of rows, and must agree with the strings above: 16
// characters in each of 18 rows here.
constexpr Pictogram<16, 18> kClamp(kClampRows);
constexpr Pictogram<19, 16> kRigid(kRigidRows);
constexpr Pictogram<21, 11> kSpring(kSpringRows);
constexpr Pictogram<9, 20> kTorsion(kTorsionRows);
constexpr Pictogram<5, 21> kWarping(kWarpingRows);
constexpr Pictogram<15, 5> kPoint(kPointRows);
constexpr Pictogram<12, 11> kExtra(kExtraRows);

// The per-action layout of the whole system.
struct Action_Band {
  const Einwirkung* action = nullptr;
  // Slot v + 1 belongs to load variant v, and slot 0 comes before the variants. The two extra
  // entries leave room for slot 0 and one slot after the last variant.
  Load_Slot slots[kMaxViewVariants + 2] = {};
  int height = 0;
  int base_y = 0;  // set while the system drawing runs
};

// Shared by layout, drawing and position queries. It owns the bands array, so the state must not
// be copied while bands is set, or two objects would hold the same array.
struct Sysdraw_State {
  Pane_Drawing pane{};
  int section_type = 0, support_type = 0, caption_type = 0;
  Action_Band* bands = nullptr;
  int band_count = 0;
  int edited_colour = -1;  // colour of a section or support being edited
  // The array is freed before the assignment, which overwrites the only pointer to it. The pick
  // types fall back to 0 as well, so Register_Pick_Handlers has to run again after a reset.
  void Reset() {
    delete[] bands;
    *this = Sysdraw_State{};
  }
};
Sysdraw_State g_sd;
// Runs during static initialisation and hands over a callback that returns the drawing state to
// its defaults.
const int kSysdrawRegistered = Register_State_Reset([] { g_sd.Reset(); });

int Background() {
  const int b = Get_View_Pane().background;
  return b >= 0 ? b : WHITE_CI;
}

// The hook is a pointer to a flag owned elsewhere; a null pointer counts as no relayout pending.
bool Relayout_Pending() {
  const View_Hooks* h = Get_View_Hooks();
  return h->relayout && *h->relayout;
}

// Takes the pointer by reference so that the owner's field ends up null in either case. While a
// relayout is pending the area is not freed here, only forgotten.
void Release_Now(void*& area) {
  if (area && !Relayout_Pending()) Free_SpecMouseLayout_Area_PS(MouseArea_Handle(area));
  area = nullptr;
}

template <int W, int H>
void Mark(int x, int y, const Pictogram<W, H>& p, int orientation, int colour) {
  Draw_Outlined_Mask(x, y, W, H, p.bits.data(), orientation, colour);
}

// Drawing flags of a copy whose section or support has its sheet open.
constexpr int kDrawSectionEdited = 4;
// Bit 2 of the same word marks a copy in a mirrored band, so further flags must keep clear of it.
constexpr int kDrawSupportEdited = 8;

// The colour of a section or support while its sheet is open.
int Edited_Colour() { return g_sd.edited_colour >= 0 ? g_sd.edited_colour : Nearest_RGB_Color(0, 150, 0); }

// Calls fn with the record's copy in every section variant.
template <typename Fn>
void Sysdraw_For_Each_Copy(const Abschnitt* record, Fn fn) {
  if (!record) return;
  // The hook's count is clamped because it is used to index variants; even a count of 0 visits
  // variant 0.
  const int variants = std::clamp(Get_View_Hooks()->section_variants, 1, kMaxViewVariants);
  for (int i = 0; i < variants; ++i)
    for (Abschnitt* c = Section_Variant_Chain(i); c; c = c->next)
      if (c->source == record) fn(c);
}

}  // namespace

// --- Pane layout --------------------------------------------------------------------

const Pane_Drawing& Get_Pane_Drawing() { return g_sd.pane; }

// Works out margins, origin and usable width, then sets the chain's drawing area and the pixel
// rotation. With the basic caption margin of 30 the origin is left + 36 and the margins total 72,
// so an unturned pane 500 pixels wide leaves 428 for the chain.
void Layout_System_Pane() {
  (void)kSysdrawRegistered;
  const View_Pane& p = Get_View_Pane();
  Pane_Drawing& d = g_sd.pane;
  d.text_margin[0] = d.text_margin[1] = 4;
  d.text_align[0] = 210;
  d.text_align[1] = 209;
  d.caption_margin = 30;
  d.quarter_turn = 0;
  if (p.orientation == 0x10000) {
    d.text_margin[0] = 20;
    d.caption_margin += 8;
    // Only this combination sets quarter_turn, which makes Draw_Window_Captions swap its two
    // texts.
    if (p.direction_mode == 3) d.quarter_turn = 1;
  }
  if (p.caption_word == 0x20000) d.caption_margin += 16;
  const int left = p.system[0], top = p.system[1], right = p.system[2], bottom = p.system[3];
  d.origin_x = left + 6 + d.caption_margin;
  const int margins = d.caption_margin + 12 + 30;
  static constexpr int kModeFlags[4] = {0, 0x100, 0x1200, 0x1400};
  const int mode = std::clamp(p.direction_mode, 0, 3);
  d.rotation_flags = kModeFlags[mode];
  // In modes 1 and 3 the chain runs along the height of the pane, so its drawing width comes from
  // bottom - top.
  d.width = (mode == 1 || mode == 3) ? bottom - top - margins : right - left - margins;
  Set_Abschnitt_Drawing_Area(d.origin_x, d.width);
  const Px_Rotation rotation = {d.rotation_flags, left, top, right, bottom};
  pxSetRotation(&rotation);
}

// Has to run before Draw_System_Pane, which passes the stored types to Add_Pick_Item. The section
// and support types are read after their registration, as that is where they come from.
void Register_Pick_Handlers() {
  Set_Pick_Tolerance(0);
  Register_Abschnitt_Pick_Types();
  g_sd.section_type = Abschnitt_Pick_Type();
  g_sd.support_type = Auflager_Pick_Type();
  // The offset names the field of Einwirkung_Data that holds the pick item, so the data object
  // passed to Add_Pick_Item must be of that type.
  g_sd.caption_type = Register_Pick_Handler(Einwirkung_Label_Picked, offsetof(Einwirkung_Data, caption_pick));
  Register_Einzellast_Pick_Types();
  Register_Linienlast_Pick_Types();
}

int Section_Pick_Type() { return g_sd.section_type; }
int Support_Pick_Type() { return g_sd.support_type; }
int Caption_Pick_Type() { return g_sd.caption_type; }

// --- Helpers ------------------------------------------------------------------------

void Draw_Rotated_Mask(int x, int y, int w, int h, const unsigned char* bits, int orientation, int aligned) {
  // Rows are padded to whole bytes: a mask 19 pixels wide takes 3 bytes per row, one of 16 takes
  // 2.
  const int bytes = (w + 7) / 8;
  if (aligned) pxRotAlignMask(x, y, w, h, bits, bytes, orientation);
  else pxRotMask(x, y, w, h, bits, bytes, orientation);
}

// Paints the mask eight times in white, shifted by one pixel in each direction, and then once in
// colour on top. The white halo keeps the symbol readable over lines, and it would cover the
// symbol if the order were reversed.
void Draw_Outlined_Mask(int x, int y, int w, int h, const unsigned char* bits, int orientation, int colour) {
  pxFgc(WHITE_CI);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) Draw_Rotated_Mask(x + dx, y + dy, w, h, bits, orientation, 0);
  pxFgc(colour);
  Draw_Rotated_Mask(x, y, w, h, bits, orientation, 0);
}

void Draw_Rotated_Text(int x, int y, const char* text, int font, int colour, int code) {
  // Returning before the font is selected keeps Pop_RFont and Push_RFont paired.
  if (!text) return;
  Pop_RFont(font);
  pxFgc(colour);
  pxRotBTxt(x, y, x, y, text, -1, code);
  Push_RFont();
}

void Draw_Aligned_Text_At(int x, int y, const char* text, int code, int font, int background, int colour) {
  if (!text) return;
  Pop_RFont(font);
  // A negative background leaves out the box. The box is measured and filled with rotating calls,
  // so this must happen while x and y are still unrotated.
  if (background >= 0) {
    int l, t, r, b;
    pxRotBTxX(x, y, x, y, text, -1, code, &l, &t, &r, &b);
    pxFgc(background);
    pxRotRect(l, t, r, b);
  }
  // From here on x and y are device coordinates. Draw_Aligned_Text does not go through the pxRot
  // calls, so the alignment code is converted by pxRotAlign to match.
  pxRotate(&x, &y);
  pxFgc(colour);
  Draw_Aligned_Text(x, y, text, pxRotAlign(code));
  Push_RFont();
}

// In the 0x1000 orientation the captions sit at the lower left and lower right corners. Otherwise
// both stand at the left edge at half height, told apart by their margins and alignment codes. A
// null caption is skipped by Draw_Rotated_Text.
void Draw_Window_Captions(int x1, int y1, int x2, int y2, const char* first, const char* second) {
  const Pane_Drawing& d = g_sd.pane;
  if (Get_View_Pane().orientation == 0x1000) {
    Draw_Rotated_Text(x1 + 5, y2 - 4, first, kCaptionFont, BLACK_CI, 225);
    Draw_Rotated_Text(x2 - 5, y2 - 4, second, kCaptionFont, BLACK_CI, 228);
    return;
  }
  const int ym = (y1 + y2) / 2;
  const char* a = d.quarter_turn ? second : first;
  const char* b = d.quarter_turn ? first : second;
  Draw_Rotated_Text(x1 + d.text_margin[0], ym, a, kCaptionFont, BLACK_CI, d.text_align[0]);
  Draw_Rotated_Text(x1 + d.text_margin[1], ym, b, kCaptionFont, BLACK_CI, d.text_align[1]);
}

// Accepts the corners in any order and cuts the area to the system or result pane. An area wholly
// outside gives null, so callers must be ready to store a null handle.
void* Create_Clipped_Mouse_Area(int x1, int y1, int x2, int y2, int pane) {
  const int* r = pane ? Get_View_Pane().result : Get_View_Pane().system;
  const int l = std::max(std::min(x1, x2), r[0]), t = std::max(std::min(y1, y2), r[1]);
  const int rr = std::min(std::max(x1, x2), r[2]), b = std::min(std::max(y1, y2), r[3]);
  if (l > rr || t > b) return nullptr;
  return MouseArea_Pointer(Create_SpecMouseLayout_Area_PS(l, t, rr, b, 18));
}

void* Create_Rotated_Mouse_Area(int x1, int y1, int x2, int y2, int pane) {
  // The pane limits are device coordinates, so the rectangle is rotated before it is clipped.
  // Rotation can swap the corners, which the clipping function sorts out.
  pxRotateRect(&x1, &y1, &x2, &y2);
  return Create_Clipped_Mouse_Area(x1, y1, x2, y2, pane);
}

// --- Result windows ---------------------------------------------------------------

void Loadcase_Window_Caption(const Lastfall* lf, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  // The buffer is a valid empty string from here on, which is what a null load case yields.
  buffer[0] = '\0';
  if (!lf) return;
  const char* name = lf->head.name;
  // Imperfections are numbered by their own index rather than by head.number and carry no action
  // prefix.
  if (Is_Imperfektion_Lastfall(lf)) {
    int n = std::snprintf(buffer, size, "%s %d", "Imperfektion", Imperfektion_Index_Of_Number(lf));
    if (name && name[0] && n >= 0 && n < size) std::snprintf(buffer + n, size - n, ": %s", name);
    return;
  }
  int n = 0;
  if (lf->action) n = std::snprintf(buffer, size, "EINWIRKUNG %d: ", lf->action->head.number);
  // snprintf returns the length it wanted to write, so n >= size means the text was cut and buffer
  // + n would lie beyond the buffer.
  if (n < 0 || n >= size) return;
  const int category = Lastfall_Category(lf);
  if (category == 98) {
    std::snprintf(buffer + n, size - n, "%s der ständigen Lasten", "Lastfall");
    return;
  }
  n += std::snprintf(buffer + n, size - n, "%s %d", "Lastfall", lf->head.number);
  if (n >= size) return;
  if (category == 99) std::snprintf(buffer + n, size - n, " (%s)", name ? name : "");
  else if (name && name[0]) std::snprintf(buffer + n, size - n, ": %s", name);
}

// An action flagged as imperfection gets a fixed heading without number or name; a null action
// leaves the buffer empty.
void Extreme_Window_Caption(const Einwirkung* action, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  buffer[0] = '\0';
  if (!action) return;
  if (action->flags & kEinwirkungFlagImperfektion) std::snprintf(buffer, size, "IMPERFEKTIONEN");
  else std::snprintf(buffer, size, "EINWIRKUNG %d: %s", action->head.number, action->head.name ? action->head.name : "");
}

namespace {

void Draw_Result_Window(int left, int top, int right, int bottom, bool extreme) {
  const double scale = Get_Display_Scale(0);
  int x1 = left, y1 = top, x2 = right, y2 = bottom;
  // The window arrives in device coordinates, while the drawing calls below expect unrotated ones
  // and rotate them again.
  pxInvRotateRect(&x1, &y1, &x2, &y2);
  // The pane is copied, changed and written back, so the base line of this window is in place
  // before the slots are queried and the loads are drawn.
  View_Pane pane = Get_View_Pane();
  pane.result_base_y = y2 - 4;
  Set_View_Pane(pane);
  char caption[256];
  const int index = Current_Ergebnisfenster_Index();
  // The two lookups return different things for the same index: an action for extremes, a load
  // case otherwise. The caption functions differ to match.
  if (extreme) Extreme_Window_Caption(Get_ClcBexax_Loadcase(index), caption, sizeof caption);
  else Loadcase_Window_Caption(static_cast<const Lastfall*>(Get_ClcBexa_Loadcase(index)), caption, sizeof caption);
  const Load_Slot* global = Load_Slot_Entry(0);
  if (pane.orientation == 0x1000) Draw_Rotated_Text(x1 + 5, pane.result_base_y + global->axis, caption, kCaptionFont, BLACK_CI, 225);
  else Draw_Rotated_Text(x1 + 5, (y1 + y2) / 2, caption, kCaptionFont, BLACK_CI, 209);
  const int variants = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
  for (int v = 0; v < variants; ++v) {
    // The slot queries below take no variant, so the variant has to be made current first.
    Set_Current_Load_Variant(v);
    const int flags = Get_Load_Slot_Flags(0);
    if (!(flags & kSlotShown)) continue;
    int far_extent = 0, near_extent = 0;
    const int axis = Get_Load_Slot_Pos(0, &far_extent, &near_extent);
    Band_Label label;
    Init_Load_Band_Label(v, 0, &label);
    // With flag 0x2000 the label stands above the band, otherwise at its middle. For axis 100, far
    // extent 30 and near extent 10 the band covers 70 to 110 and the middle is 100 + (10 - 30) / 2
    // = 90.
    if (flags & 0x2000) Draw_Rotated_Text(x1 + 5, axis - far_extent - 4, label.text, kCaptionFont, BLACK_CI, 209);
    else Draw_Rotated_Text(x1 + 5, axis + (near_extent - far_extent) / 2, label.text, kCaptionFont, BLACK_CI, 209);
    const bool mirrored = label.flags & kLabelMirrored;
    if (label.flags & kLabelSection) Draw_Section_Depths(axis, label.section_variant, mirrored, scale);
    Draw_Chain_Axis(axis, mirrored ? 0x200 : 0, label.axis_flags);
    Draw_Axes_Cross(x1, axis - far_extent, x2, axis + near_extent, label.text_dx, label.text_dy, 1.0,
                    label.placement, mirrored ? 0x44 : 0);
  }
  // The loads come last so that they lie on top of the section depths and the axis.
  if (extreme) {
    Draw_Linienlasten_Of_Result_Extreme();
    Draw_Einzellasten_Of_Result_Extreme();
  } else {
    Draw_Linienlasten_Of_Result_Loadcase();
    Draw_Einzellasten_Of_Result_Loadcase();
  }
}

}  // namespace

void Draw_Loadcase_Window(int left, int top, int right, int bottom) {
  Draw_Result_Window(left, top, right, bottom, false);
}

void Draw_Extreme_Window(int left, int top, int right, int bottom) {
  Draw_Result_Window(left, top, right, bottom, true);
}

// --- Section chain --------------------------------------------------------------------

void Draw_Section_Depths(int y, int variant, int mirrored, double scale) {
  const double s = mirrored ? -scale : scale;
  pxFgc(Nearest_RGB_Color(198, 198, 198));
  for (Abschnitt* c = Section_Variant_Chain(variant); c; c = c->next) {
    // The last record only closes the chain and has no body to fill.
    if (!c->next) break;
    const int x1 = Model_X_To_Pixel(c->start_x), x2 = Model_X_To_Pixel(c->start_x + c->length);
    const int a = Model_Length_To_Pixels(c->depths[0]), b = Model_Length_To_Pixels(c->depths[1]);
    const int cc = Model_Length_To_Pixels(c->depths[2]), d = Model_Length_To_Pixels(c->depths[3]);
    // The corners go round the outline, down at the start and up at the end; listing both upper
    // corners first would make the edges cross.
    const int xs[4] = {x1, x1, x2, x2};
    const int ys[4] = {y - static_cast<int>(s * a), y + static_cast<int>(s * b), y + static_cast<int>(s * d),
                       y - static_cast<int>(s * cc)};
    pxRotFill(4, xs, ys);
  }
}

// Draws a vertical scale in the same metres per pixel as the chain. For a 6 m chain over 300
// pixels one pixel is 0.02 m, so an axis 100 pixels high with count 4 has ticks every 25 pixels,
// labelled 0.50 m apart.
void Draw_System_Ruler(int x1, int y1, int x2, int y2, int dx, int tick, double start, int count, int code) {
  const double total = Abschnitt_Total_Length();
  // Guards the divisions below: x2 == x1 would divide by zero for the scale and count 0 for the
  // tick positions.
  if (total <= 0.0 || x2 == x1 || count <= 0 || y2 <= y1) return;
  // The axis is drawn to the scale of the chain: x1..x2 spans its length.
  const double metres_per_pixel = total / std::abs(x2 - x1);
  const int x = x1 + dx;
  Pop_RFont(kAxisFont);
  pxFgc(BLACK_CI);
  pxRotLine(x, y1, x, y2);
  for (int i = 0; i <= count; ++i) {
    const int y = y2 - (y2 - y1) * i / count;
    pxRotLine(x - tick, y, x + tick, y);
    char text[32];
    // The value is taken from the rounded pixel position, so the label fits the tick as drawn.
    std::snprintf(text, sizeof text, "%.2f", start + (y2 - y) * metres_per_pixel);
    Draw_Rotated_Text(x - tick - 2, y, text, kAxisFont, BLACK_CI, code);
  }
}

// The bits of axis_flags choose the parts: 0x40 the line, 4 its thick form, 1 ticks and letters, 8
// or 0x10 position marks, 2 lengths, 0x20 letters on the line itself. Bit 0x1000000 suppresses
// everything.
void Draw_Chain_Axis(int y, int mirror_flag, int axis_flags) {
  if (axis_flags & 0x1000000) return;
  const bool mirrored = mirror_flag & 0x200;
  Pop_RFont(kAxisFont);
  for (Abschnitt* r = First_Abschnitt(); r; r = r->next) {
    const int x1 = Model_X_To_Pixel(r->start_x), x2 = Model_X_To_Pixel(r->start_x + r->length);
    // The last record has no successor and so gets no line and no length, but it still gets the
    // tick, position and letter of the end point.
    if ((axis_flags & 0x40) && r->next) {
      pxFgc(BLACK_CI);
      pxRotLine(x1, y, x2, y);
      if (axis_flags & 4) {
        pxRotLine(x1, y - 1, x2, y - 1);
        pxRotLine(x1, y + 1, x2, y + 1);
        pxFgc(Background());
        pxRotLine(x1, y - 2, x2, y - 2);
        pxRotLine(x1, y + 2, x2, y + 2);
      }
    }
    if (axis_flags & 1) {
      pxFgc(BLACK_CI);
      pxRotLine(x1, y - 3, x1, y + 3);
    }
    if (axis_flags & (8 | 0x10)) {
      pxFgc(BLACK_CI);
      // The position marks hang below the axis, or above it in a mirrored band; the tip of the
      // arrow stays 4 pixels off the axis on either side.
      const int ya = mirrored ? y - 39 : y + 4, yb = mirrored ? y - 4 : y + 39;
      pxRotLine(x1, ya, x1, yb);
      const int tip = mirrored ? y - 4 : y + 4, foot = mirrored ? y - 10 : y + 10;
      const int xs[3] = {x1, x1 - 3, x1 + 3}, ys[3] = {tip, foot, foot};
      // The triangle is filled with the background first so that the vertical line does not show
      // through its outline.
      pxFgc(Background());
      pxRotFill(3, xs, ys);
      pxFgc(BLACK_CI);
      pxRotLine(x1, tip, x1 - 3, foot);
      pxRotLine(x1 - 3, foot, x1 + 3, foot);
      pxRotLine(x1 + 3, foot, x1, tip);
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", r->start_x);
      const int code = mirrored ? ((axis_flags & 8) ? 1225 : 1228) : ((axis_flags & 8) ? 1249 : 1252);
      Draw_Aligned_Text_At(x1 + 2, mirrored ? y - 12 : y + 12, text, code, kAxisFont, -1, BLACK_CI);
    }
    if ((axis_flags & 2) && r->next) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", r->length);
      int tx1, ty1, tx2, ty2;
      // The width is measured in the axis font selected at the top of the function, the same font
      // the label is drawn in.
      pxQTxX(text, -1, &tx1, &ty1, &tx2, &ty2);
      // Only where the span holds the label twice.
      if (x2 - x1 > 2 * (tx2 - tx1)) Draw_Aligned_Text_At((x1 + x2) / 2, y, text, 210, kAxisFont, Background(), BLACK_CI);
    }
    if (axis_flags & (0x20 | 1)) {
      char letter[8];
      Format_Auflager_Letter(r->number, letter, sizeof letter);
      const int ly = (axis_flags & 0x20) ? y : (mirrored ? y - 6 : y + 6);
      Draw_Aligned_Text_At(x1, ly, letter, 210, kAxisFont, YELLOW_CI, BLACK_CI);
    }
  }
  Push_RFont();
}

void Draw_Axes_Cross(int x1, int, int, int y2, int dx, int dy, double size, int kind, int mirror) {
  static constexpr const char* kLetters[7][2] = {{nullptr, nullptr}, {"X", "Y"}, {"Y", "Z"}, {"Z", "X"},
                                                 {"Y", "X"}, {"Z", "Y"}, {"X", "Z"}};
  // Row 0 of the letters is a placeholder so that kind can index the table directly. Other kinds
  // draw nothing, which also keeps the index in range.
  if (kind < 1 || kind > 6) return;
  const double unit = size < 1.0 ? 0.6 : 0.02 * size;
  const int ox = x1 + std::abs(dx), oy = y2 - std::abs(dy);
  const int fill = Nearest_RGB_Color(229, 175, 113), outline = Nearest_RGB_Color(177, 139, 95);
  for (int arrow = 0; arrow < 2; ++arrow) {
    // Each arrow has its own mirror bits: 0x44 turns the first and 0xA0 the second, so callers
    // passing 0x44 turn only the arrow along x.
    const bool turned = arrow == 0 ? (mirror & 0x44) : (mirror & 0xA0);
    const int sign = turned ? -1 : 1;
    const auto at = [&](double along, double across, int* px, int* py) {
      // The first arrow runs along x, the second upwards.
      if (arrow == 0) {
        *px = ox + static_cast<int>(sign * along * unit);
        *py = oy + static_cast<int>(across * unit);
      } else {
        *px = ox + static_cast<int>(across * unit);
        *py = oy - static_cast<int>(sign * along * unit);
      }
    };
    int xs[7], ys[7];
    // Outline of an arrow as distance along and across its direction, with the tip at 47. The
    // letter is placed at 55, just beyond the tip, and turns with the arrow.
    const double shape[7][2] = {{0, -2}, {30, -2}, {30, -6}, {47, 0}, {30, 6}, {30, 2}, {0, 2}};
    for (int i = 0; i < 7; ++i) at(shape[i][0], shape[i][1], &xs[i], &ys[i]);
    pxFgc(fill);
    pxRotFill(7, xs, ys);
    pxFgc(outline);
    for (int i = 0; i < 7; ++i) pxRotLine(xs[i], ys[i], xs[(i + 1) % 7], ys[(i + 1) % 7]);
    int tx, ty;
    at(55, 0, &tx, &ty);
    Draw_Rotated_Text(tx, ty, kLetters[kind][arrow], kAxisFont, BLACK_CI, 210);
  }
}

// Uses the screen position stored in the copy by Draw_System_Pane, so a section can be redrawn
// alone. An edited section takes precedence over a selected one; both get a white core between two
// coloured lines, while a plain section is solid black.
void Draw_Abschnitt_Line(Abschnitt* c) {
  if (!c) return;
  const int x1 = c->screen_x1, x2 = c->screen_x2, y = c->screen_y;
  const bool edited = c->drawing_flags & kDrawSectionEdited;
  const bool selected = c->section_activity != nullptr;
  const int colour = edited ? Edited_Colour() : selected ? RED_CI : BLACK_CI;
  pxFgc(Background());
  pxRotLine(x1, y - 2, x2, y - 2);
  pxRotLine(x1, y + 2, x2, y + 2);
  pxFgc(edited || selected ? WHITE_CI : colour);
  pxRotLine(x1, y, x2, y);
  pxFgc(colour);
  pxRotLine(x1, y - 1, x2, y - 1);
  pxRotLine(x1, y + 1, x2, y + 1);
  pxRotLine(x1, y - 3, x1, y + 3);
  pxRotLine(x2, y - 3, x2, y + 3);
}

void Draw_Auflager_Symbol(Abschnitt* c) {
  if (c) Draw_Auflager_At(c, c->screen_x1, c->screen_y);
}

// The project hook fills v with the support conditions; without a hook, or when it returns false,
// nothing is drawn. For v[0] and v[2] a negative value gives the rigid mark and a positive one the
// spring, with v[2] turned by a quarter. Several marks may be drawn over each other.
void Draw_Auflager_At(Abschnitt* c, int x, int y) {
  const View_Hooks* h = Get_View_Hooks();
  if (!c || !h->project_auflager) return;
  double v[5] = {};
  int flag_word = 0;
  double geometry4 = 0.0;
  if (!h->project_auflager(c, v, &flag_word, &geometry4)) return;
  const int colour = (c->drawing_flags & kDrawSupportEdited) ? Edited_Colour()
                     : c->support_activity                   ? RED_CI
                                                             : Nearest_RGB_Color(0, 0, 160);
  const int half = (c->drawing_flags & 2) ? 0x200 : 0;
  // Quarter turns composed with the half turn of a mirrored band.
  const auto turn = [half](int quarter) {
    // Counts in quarter turns: a quarter mark in a mirrored band gives 1 + 2 = 3 and so 0x400,
    // while an unturned mark there gives 2 and 0x200.
    const int q = ((quarter ? 1 : 0) + (half ? 2 : 0)) % 4;
    return q == 1 ? 0x100 : q == 2 ? 0x200 : q == 3 ? 0x400 : 0;
  };
  bool drawn = false;
  // This mark does not count as drawn, so a support without other conditions still gets the point
  // mark as well.
  if ((flag_word & 0x10000) && geometry4 > 0) Mark(x, y, kExtra, turn(0), colour);
  if (v[1] != 0) { Mark(x, y, kClamp, turn(0), colour); drawn = true; }
  if (v[2] < 0) { Mark(x, y, kRigid, turn(1), colour); drawn = true; }
  else if (v[2] > 0) { Mark(x, y, kSpring, turn(1), colour); drawn = true; }
  if (v[0] < 0) { Mark(x, y, kRigid, turn(0), colour); drawn = true; }
  else if (v[0] > 0) { Mark(x, y, kSpring, turn(0), colour); drawn = true; }
  if (v[3] != 0) { Mark(x, y, kTorsion, turn(0), colour); drawn = true; }
  if (v[4] != 0) { Mark(x, y, kWarping, turn(0), colour); drawn = true; }
  if (!drawn) Mark(x, y, kPoint, turn(0), colour);
}

// The copies hold their own activity pointer, so it is brought up to date before drawing. The line
// runs over the symbols at both ends, so the supports at its start and at the next record are
// drawn again on top.
void Redraw_Abschnitt(Abschnitt* record) {
  Sysdraw_For_Each_Copy(record, [record](Abschnitt* c) {
    c->section_activity = record->section_activity;
    Draw_Abschnitt_Line(c);
    Draw_Auflager_Symbol(c);
    if (c->next) Draw_Auflager_Symbol(c->next);
  });
}

void Redraw_Auflager(Abschnitt* record) {
  Sysdraw_For_Each_Copy(record, [record](Abschnitt* c) {
    c->support_activity = record->support_activity;
    Draw_Auflager_Symbol(c);
  });
}

// Changes only the flags of the copies. The new colour appears when the section or support is
// drawn next.
void Mark_Abschnitt_Edited(Abschnitt* record, int support, int on) {
  const int bit = support ? kDrawSupportEdited : kDrawSectionEdited;
  Sysdraw_For_Each_Copy(record, [bit, on](Abschnitt* c) {
    c->drawing_flags = on ? (c->drawing_flags | bit) : (c->drawing_flags & ~bit);
  });
}

void Draw_Plain_Text(int x, int y, const char* text, int font, int colour, int code) {
  if (!text) return;
  Pop_RFont(font);
  pxFgc(colour);
  pxBTxt(x, y, x, y, text, -1, code);
  Push_RFont();
}

// Sets the characters one by one at a fixed pitch of 6 pixels, whatever their width: the third
// starts at x + 12.
void Draw_Text_Chars(int x, int y, const char* text, int font, int colour, int code) {
  if (!text) return;
  for (int i = 0; text[i]; ++i) {
    const char one[2] = {text[i], '\0'};
    Draw_Rotated_Text(x + 6 * i, y, one, font, colour, code);
  }
}

void Draw_Number_Box(int x, int y, int number, int font, int code) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  Pop_RFont(font);
  int l, t, r, b;
  // The box is measured before anything is painted, then filled, framed and lettered in that
  // order, since the fill would cover the number.
  pxRotBTxX(x, y, x, y, text, -1, code, &l, &t, &r, &b);
  pxFgc(WHITE_CI);
  pxRotRect(l - 2, t - 1, r + 2, b + 1);
  pxFgc(BLACK_CI);
  // The first corner is repeated at the end so that four lines close the frame.
  const int xs[5] = {l - 2, r + 2, r + 2, l - 2, l - 2}, ys[5] = {t - 1, t - 1, b + 1, b + 1, t - 1};
  for (int i = 0; i < 4; ++i) pxRotLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
  pxRotBTxt(x, y, x, y, text, -1, code);
  Push_RFont();
}

// The comparison is strict: with a tolerance of 0 even equal values are not within it.
bool Is_Within_Tolerance(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

// --- Whole system ---------------------------------------------------------------------

namespace {

bool Copy_Of_Action(const void* action, const void* copy_action) { return copy_action == action; }

// Cuts the text (a buffer of `size` bytes) so that it ends in "..." within
// `room` pixels in the font; a text that fits stays as it is.
void Shorten_To_Fit(char* text, int size, int font, int room) {
  const auto width = [](const std::string& t) {
    int l = 0, top = 0, r = 0, b = 0;
    pxQTxX(t.c_str(), static_cast<int>(t.size()), &l, &top, &r, &b);
    return r - l;
  };
  // The font has to be selected before measuring, as the width function uses the current one.
  Pop_RFont(font);
  std::string s = text;
  if (width(s) > room) {
    while (!s.empty() && (static_cast<int>(s.size()) + 4 > size || width(s + "...") > room)) s.pop_back();
    std::strcpy(text, (s + "...").c_str());
  }
  Push_RFont();
}

}  // namespace

// Measures a band for each action and returns the number of bands. The slot table is shared, so it
// is cleared, filled with the loads of one action, laid out and copied into the band before the
// next action reuses it.
int Layout_All_Einwirkungen() {
  // Depth extents per section variant (pixels) for the bands that show sections.
  const int variants = std::clamp(Get_View_Hooks()->section_variants, 1, kMaxViewVariants);
  for (int i = 0; i < variants; ++i) {
    int near_extent = 0, far_extent = 0;
    for (Abschnitt* c = Section_Variant_Chain(i); c && c->next; c = c->next) {
      near_extent = std::max({near_extent, Model_Length_To_Pixels(c->depths[1]), Model_Length_To_Pixels(c->depths[3])});
      far_extent = std::max({far_extent, Model_Length_To_Pixels(c->depths[0]), Model_Length_To_Pixels(c->depths[2])});
    }
    Set_Section_Depth_Extents(i, near_extent, far_extent);
  }
  // The old array is dropped and the pointer cleared before the early return, so a system without
  // actions does not keep stale bands.
  delete[] g_sd.bands;
  g_sd.bands = nullptr;
  g_sd.band_count = 0;
  Einwirkungen* actions = Current_Einwirkungen();
  const int count = std::min(actions ? Count_Einwirkungen(actions) : 0, kMaxActionBands);
  if (count <= 0) return 0;
  g_sd.bands = new Action_Band[count];
  g_sd.band_count = count;
  const int loads = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
  for (int a = 0; a < count; ++a) {
    Action_Band& band = g_sd.bands[a];
    band.action = Get_Einwirkung(actions, a);
    Clear_Load_Slots(loads + 2);
    for (int v = 0; v < loads; ++v) {
      PtrArr* lines = Load_Variant_Lists(v, 0);
      for (int i = 0; i < PtrArr_Count(lines); ++i) {
        const auto* c = static_cast<const Linienlast*>(PtrArr_Get(lines, i));
        // Load copies are matched to the band by the address of their action, not by its number.
        if (Copy_Of_Action(band.action, c->action)) Add_Linienlast_To_Slot_Layout(c, v);
      }
      PtrArr* singles = Load_Variant_Lists(v, 1);
      for (int i = 0; i < PtrArr_Count(singles); ++i) {
        const auto* c = static_cast<const Einzellast*>(PtrArr_Get(singles, i));
        if (Copy_Of_Action(band.action, c->action)) Add_Einzellast_To_Slot_Layout(c, v);
      }
    }
    band.height = Layout_Load_Slots(loads + 1);
    for (int k = 0; k < loads + 2; ++k) band.slots[k] = *Load_Slot_Entry(k);
  }
  return count;
}

int Get_Action_Band_Count() { return g_sd.band_count; }

// Gives the axis position of a load variant, or -1 when there are no bands. Indices outside the
// range are clamped, and variant -1 addresses slot 0. The result is final once Draw_System_Pane
// has set base_y: a base of 300 and an axis offset of -40 give 260.
int Action_Band_Pos(int action, int variant, int* far_extent, int* near_extent, int* flags) {
  if (g_sd.band_count <= 0) return -1;
  const Action_Band& b = g_sd.bands[std::clamp(action, 0, g_sd.band_count - 1)];
  const Load_Slot& s = b.slots[std::clamp(variant + 1, 0, kMaxViewVariants + 1)];
  if (far_extent) *far_extent = s.far_extent;
  if (near_extent) *near_extent = s.near_extent;
  if (flags) *flags = s.flags;
  return b.base_y + s.axis;
}

void Draw_System_Pane(int left, int top, int right, int bottom) {
  // The calculation system and the action layout are rebuilt first, because the length test and
  // the bands below depend on them.
  Build_Calc_System(2);
  Build_Einwirkung_Layout(2);
  if (Abschnitt_Total_Length() <= 0.0) return;
  int x1 = left, y1 = top, x2 = right, y2 = bottom;
  pxInvRotateRect(&x1, &y1, &x2, &y2);
  const View_Pane& pane = Get_View_Pane();
  const double scale = Get_Display_Scale(0);
  int base = y2 - 4;
  if (pane.orientation == 0x1000) {
    Draw_Rotated_Text(x1 + 5, base, "SYSTEM", kCaptionFont, BLACK_CI, 225);
    base -= 8;
  }
  Layout_All_Einwirkungen();
  const int variants = std::clamp(Get_View_Hooks()->section_variants, 1, kMaxViewVariants);
  for (int i = 0; i < variants; ++i) {
    Band_Label label;
    Init_Section_Band_Label(i, &label);
    const bool mirrored = label.flags & kLabelMirrored;
    // In a mirrored band the near and far extents change sides.
    int near_side = mirrored ? label.extra_far : label.extra_near;
    int far_side = mirrored ? label.extra_near : label.extra_far;
    const int axis_region = 21;
    int height = near_side + far_side + axis_region;
    if (height < label.min_height) {
      // The missing height is shared between both sides and rounded up. With extents 10 and 20 the
      // height is 51; for a minimum of 60 each side grows by 5, which gives 61 and not less than
      // the minimum.
      const int grow = (label.min_height - height + 1) / 2;
      near_side += grow;
      far_side += grow;
      height = near_side + far_side + axis_region;
    }
    if (label.text && pane.caption_word == 0x2000) {
      Draw_Rotated_Text(x1 + 5, base - height - 4, label.text, kCaptionFont, BLACK_CI, 209);
    }
    const int axis = base - near_side - axis_region / 2 - 7;
    if (label.flags & kLabelSection) Draw_Section_Depths(axis, i, mirrored, scale);
    for (Abschnitt* c = Section_Variant_Chain(i); c; c = c->next) {
      // Stored in the copies for the later redraws of single sections and supports. This comes
      // before the break because the last record's support needs its position too.
      c->screen_x1 = Model_X_To_Pixel(c->start_x);
      c->screen_x2 = Model_X_To_Pixel(c->start_x + c->length);
      c->screen_y = axis;
      c->drawing_flags = mirrored ? (c->drawing_flags | 2) : (c->drawing_flags & ~2);
      if (!c->next) break;
      if (c->source) c->section_activity = c->source->section_activity;
      Draw_Abschnitt_Line(c);
      // A repeated drawing meets the areas and pick items of the previous one, so they are
      // released before new ones are attached.
      Release_Now(c->section_mouse_area);
      Free_Pick_Item(c->section_pick);
      Add_Pick_Item(g_sd.section_type, c, c->screen_x1, axis - 5, c->screen_x2, axis + 5, 0);
      c->section_mouse_area = Create_Rotated_Mouse_Area(c->screen_x1, axis - 5, c->screen_x2, axis + 5, 0);
    }
    Draw_Chain_Axis(mirrored ? axis - 28 : axis + 28, mirrored ? 0x200 : 0, label.axis_flags);
    // A second pass, so that the supports lie on top of the section lines. Unlike the first it
    // includes the last record, which carries the support at the end of the chain.
    for (Abschnitt* c = Section_Variant_Chain(i); c; c = c->next) {
      if (c->source) c->support_activity = c->source->support_activity;
      Draw_Auflager_Symbol(c);
      Release_Now(c->support_mouse_area);
      Free_Pick_Item(c->support_pick);
      Add_Pick_Item(g_sd.support_type, c, c->screen_x1 - 12, axis - 20, c->screen_x1 + 12, axis + 20, 0);
      c->support_mouse_area = Create_Rotated_Mouse_Area(c->screen_x1 - 12, axis - 20, c->screen_x1 + 12, axis + 20, 0);
    }
    Draw_Axes_Cross(x1, base - height, Model_X_To_Pixel(Abschnitt_Total_Length()), base, label.text_dx,
                    label.text_dy, 1.0, label.placement, mirrored ? 0x44 : 0);
    if (label.text && pane.caption_word != 0x2000)
      Draw_Rotated_Text(x1 + 5, base - height / 2, label.text, kCaptionFont, BLACK_CI, 209);
    // Moves up past this variant plus a gap of 8 pixels; the next band starts there.
    base -= height + 8;
  }
  if (pane.orientation != 0x1000) Draw_Rotated_Text(x1 + 5, (y1 + base) / 2, "SYSTEM", kCaptionFont, BLACK_CI, 209);
  // The actions' bands.
  for (int a = 0; a < g_sd.band_count; ++a) {
    Action_Band& band = g_sd.bands[a];
    const Einwirkung* action = band.action;
    char caption[200];
    if (action) {
      const char* kind = action->head.type == 0 ? "ständig" : action->head.type == 1 ? "veränderlich" : "?????";
      std::snprintf(caption, sizeof caption, "EINWIRKUNG %d: %s (%s, %d %s)", action->head.number,
                    action->head.name ? action->head.name : "", kind,
                    Count_Lastfaelle_Of_Einwirkung(action), "Lastfälle");
    } else {
      std::snprintf(caption, sizeof caption, "EINWIRKUNG %d", a + 1);
    }
    // Leaves 5 pixels free at each end, matching the indent of the text below.
    Shorten_To_Fit(caption, sizeof caption, kCaptionFont, x2 - x1 - 10);
    pxFgc(BLACK_CI);
    pxSULn(0x88888888u);
    pxRotLine(x1, base - 2, x2, base - 2);
    // The line pattern is switched off again, or the chain axes drawn afterwards would take it on.
    pxSLn(0);
    Draw_Rotated_Text(x1 + 5, base - 4, caption, kCaptionFont, BLACK_CI, 225);
    // An action without drawing data keeps its caption but cannot be picked.
    if (Einwirkung_Data* data = Get_Einwirkung_Data(action)) {
      Release_Now(data->caption_area);
      Free_Pick_Item(data->caption_pick);
      Add_Pick_Item(g_sd.caption_type, data, x1, base - 16, x2, base - 2, 0);
      data->caption_area = Create_Rotated_Mouse_Area(x1, base - 16, x2, base - 2, 0);
    }
    base -= 18;
    // Set after the 18 pixels of the caption strip are taken off. Action_Band_Pos adds this base
    // to the slot axis, so it must be current before the loads are drawn.
    band.base_y = base;
    const int loads = std::clamp(Get_View_Hooks()->load_variants, 1, kMaxViewVariants);
    for (int v = 0; v < loads; ++v) {
      const Load_Slot& s = band.slots[v + 1];
      if (!(s.flags & kSlotShown)) continue;
      Band_Label label;
      Init_Load_Band_Label(v, 0, &label);
      Draw_Chain_Axis(base + s.axis, (label.flags & kLabelMirrored) ? 0x200 : 0, label.axis_flags);
    }
    base -= band.height;
  }
  // The loads wait until the loop has given the bands their base, and their pick areas are placed
  // once both kinds of load are drawn.
  Draw_All_Linienlasten();
  Draw_All_Einzellasten();
  Place_All_Einzellast_Pick_Areas();
  Place_All_Linienlast_Pick_Areas();
}
