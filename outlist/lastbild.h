// The load pictures of the output list: one small picture per load, the
// beam chain as an upright axis in one or two views with its supports and
// springs, the load on it with its value and the dimension lines that place
// it. Pictures are set side by side in rows across the page, each with a
// caption naming the load case (or the imperfection) and numbering it.
//
//   Lastbild_Frame, Place_Lastbild, Draw_Lastbild_System,
//   Draw_Punktlast_Bild, Draw_Streckenlast_Bild, Draw_Streckenlast_Figur,
//   Reset_Punktlast_Bilder, Reset_Streckenlast_Bilder, Lastbild_Arrow_Factor,
//   Streckenlast_Pfeil, Streckenlast_Figur_Pfeile
#pragma once

#include <cstdio>
#include <vector>

struct Lastfall;
struct Lastobjekt;

// Modes of a frame.
inline constexpr int kLastbildMeasure = -1;
inline constexpr int kLastbildDraw = 0;
inline constexpr int kLastbildClose = 1;

// One picture; lengths in cm of paper.
struct Lastbild_Frame {
  int mode = kLastbildMeasure;
  int view_a = 0;       // the load has a component in the plane of Y and Z
  int view_b = 0;       // in the plane of X and Z
  double scale = 0.0;   // cm per m of beam
  double left = 0.0;
  double column_a = 0.0;
  double column_b = 0.0;
  double gap = 0.0;
  double bottom = 0.0;
  double top = 0.0;
};

// Measures the picture, starts a new row when it does not fit, writes the
// caption and draws the system figure.
void Place_Lastbild(Lastbild_Frame* frame, int* counter, int* row_started, const Lastfall* load_case);
// Measures, draws or closes the system figure by the frame's mode.
void Draw_Lastbild_System(FILE* file, Lastbild_Frame* frame);
// The arrow factor k of the last measured picture: the shortest section in
// cm of paper, at most 1.
double Lastbild_Arrow_Factor();

// Load-object callbacks of the picture walks: 1 always. Without load object
// they reset the row of their pictures.
int Draw_Punktlast_Bild(Lastobjekt* object, int* position, void* user);
int Draw_Streckenlast_Bild(Lastobjekt* object, int* position, void* user);
// A new walk: counter and row of the single-load or line-load pictures.
void Reset_Punktlast_Bilder();
void Reset_Streckenlast_Bilder();

// A distributed-load figure along the vertical segment P1-P2 with the
// ordinates o1, o2: mode 0 arrows across it, mode 1 arrows along it inside a
// narrow rectangle.
void Draw_Streckenlast_Figur(int mode, double x1, double y1, double x2, double y2, double o1, double o2, double hl,
                             double hw);

// One arrow of a distributed-load figure: its tip at distance `at` from P1
// towards P2, its length and head (0 and 0 for an arrow without head).
struct Streckenlast_Pfeil {
  double at;
  double length;
  double head_length, head_width;
};
// The arrows Draw_Streckenlast_Figur draws on a segment of length l; none
// when nothing is drawn.
std::vector<Streckenlast_Pfeil> Streckenlast_Figur_Pfeile(int mode, double l, double o1, double o2, double hl,
                                                        double hw);
