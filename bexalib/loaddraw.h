// Loads as drawings: the projection of a load into one view plane (which
// fills a drawing copy's kind word and its two values), the walk over all
// drawing copies, the factor from load values to pixels and the pixel
// layout of every copy that the load symbols (bexalib/loadsym.h) read.
//
// View codes: 3 the X-Z plane, 5 the Y-Z plane, 0 the axial view; 1 and 6
// are accepted but no plane of this program maps to them.
//
// Kind words of the copies (category = kind / 256): single loads 0 force
// across, 256 deformation across, 512 force along the axis, 768 deformation
// along the axis, 1024 jump across, 1280 jump along; line loads 4 trapezoid
// and 6 other shapes across, 256 self weight, 512 temperature, 768 along the
// axis or line moment.
//
// Layout fields: line-load copy layout[] = x1, x2, xr1, xr2, h0, h1, h2,
// flags (bit 0 other side, bit 1 arrowheads at the outline); single-load
// copy layout[] = X, W, A, B, flags (bit 0 other side, bit 1 arrow reversed
// or pictogram mirrored, bit 2 sense of the moment arc).
//
//   Project_Einzellast_To_View, Project_Linienlast_To_View,
//   Linienlast_Plane_Hook, Einzellast_Plane_Hook, View_Code_Of_Plane
//   For_Each_Drawn_Load, Current_Drawn_Band, Load_Flip_Mode, Set_Load_Flip_Mode
//   Load_Drawing_Factor, Layout_Load_Glyphs
#pragma once

struct Einzellast;
struct Linienlast;

// Line-load layout indices.
inline constexpr int kLlX1 = 0, kLlX2 = 1, kLlXr1 = 2, kLlXr2 = 3, kLlH0 = 4, kLlH1 = 5, kLlH2 = 6, kLlFlags = 7;
// Single-load layout indices.
inline constexpr int kSlX = 0, kSlW = 1, kSlA = 2, kSlB = 3, kSlFlags = 4;

// 1 shown, -1 shown with a further piece (pictures 20 to 22: piece 0 along
// the axis, piece 1 across), 0 nothing; the copy's kind word and values.
int Project_Einzellast_To_View(Einzellast* copy, const Einzellast* source, int view, int piece);
// 1 or 0; kind word, ordinates (q1, q2), start x, length, a and b.
int Project_Linienlast_To_View(Linienlast* copy, const Linienlast* source, int view);

// Plane 0 -> 3, plane 2 -> 5, others 0.
int View_Code_Of_Plane(int plane);
// The load variant's plane (View_Hooks) to its view code, then the projection.
int Linienlast_Plane_Hook(Linienlast* copy, const Linienlast* record, int variant, int piece);
int Einzellast_Plane_Hook(Einzellast* copy, const Einzellast* record, int variant, int piece);

// For every band (load variant) in order: its line-load copies whose view
// bits meet the mask to line(copy, band, argument), then its single-load
// copies to single(...). 1, or 0 when a callback answered 0.
int For_Each_Drawn_Load(int (*line)(Linienlast* copy, int band, void* argument),
                        int (*single)(Einzellast* copy, int band, void* argument), void* argument, int mask);
// The band of the walk or layout running.
int Current_Drawn_Band();

// Bit 0 set: a load pointing the other way goes to the other side of the
// band; clear: its arrowheads go to the outline. 0 at start.
int Load_Flip_Mode();
void Set_Load_Flip_Mode(int mode);

// Pixels per load unit: 50 over the largest drawable value (1 when there is
// none). Builds the load copies first.
double Load_Drawing_Factor();
// Fills the layout fields of all copies.
void Layout_Load_Glyphs();
