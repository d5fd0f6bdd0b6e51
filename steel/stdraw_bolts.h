// Symbols of bolted connections and labels for the section drawings.
//
// Screen (pixels, palette colours): hexagons and 16-gons, bolts in plan and
// in side view (axis-parallel or turned), their heads, nuts and ends, and
// slotted holes. Several symbols take a fill colour, a flag and a line
// colour: their outline is in the line colour when the flag is not
// negative, else in the fill colour.
//
// Print (model units, print colour indices): the same bolt symbols as
// output-list graphic commands, a turned rectangle, the label of a fillet
// weld (leader, shelf, "a5" and the weld triangle; also on both sides) and
// of a radius ("r8").
//
//   Draw_Hexagon, Draw_Circle16, Draw_Circle16_Sized, Draw_Bolt_Plan,
//   Draw_Bolt_Plan_Outline, Draw_Bolt_Head, Draw_Bolt_Head_Rotated,
//   Draw_Bolt_End, Draw_Bolt_Side, Draw_Bolt_Side_Rotated, Draw_Slotted_Hole
//   Plot_Fillet_Weld_Label, Plot_Double_Fillet_Weld_Label, Plot_Radius_Label
//   Plot_Bolt_End, Plot_Bolt_Head, Plot_Bolt_Side, Plot_Bolt_Side_Rotated,
//   Plot_Rectangle_Rotated, Plot_Bolt_Plan_Filled, Plot_Bolt_Plan,
//   Plot_Slotted_Hole
#pragma once

void Draw_Hexagon(int cx, int cy, int r, int fill, int width, int line);
void Draw_Circle16(int cx, int cy, int r, int fill, int width, int line);
void Draw_Circle16_Sized(int cx, int cy, int r, int fill, int width, int line);
void Draw_Bolt_Plan(int x, int y, int r_hidden, int r_hex, int r_circle, int fill, int hidden_colour);
void Draw_Bolt_Plan_Outline(int x, int y, int r_third, int r_hex, int r_circle, int width, int line);
// Head or nut standing on (x, y): body hm, chamfers a1 (far end) and a2
// (at y), width w; modes 0 and 2 turn it to point in +x.
void Draw_Bolt_Head(int x, int y, int hm, int a1, int a2, int w, int mode, int fill, int flag, int line);
void Draw_Bolt_Head_Rotated(int x, int y, int hm, int a1, int a2, int w, double angle, int fill, int flag,
                            int line);
void Draw_Bolt_End(int x, int y, int w, int len, int mode, int fill, int flag, int line);
// Bolt between the plate faces (x1, y1) and (x2, y2): shank radius r, half
// width e of head and nut, head size k, nut height m, washers t1, t2 of half
// width s; orientation 0 to 3 puts the head towards +x, -y, -x, +y.
void Draw_Bolt_Side(int x1, int y1, int x2, int y2, int r, int e, int k, int m, int t1, int t2, int s,
                    int orientation, int fill, int flag, int line);
void Draw_Bolt_Side_Rotated(int x, int y, int l, int r, int e, int k, int m, int t1, int t2, int s, double angle,
                            int fill, int flag, int line);
void Draw_Slotted_Hole(int x, int y, int r, int l, double angle_deg, int fill, int width, int line);

// dir 0 to 3: shelf to the right (0, 3) or left (1, 2), knee above (0, 1)
// or below (2, 3) the point; s the symbol size. Nothing for a below 0.001.
void Plot_Fillet_Weld_Label(double x, double y, double a, int dir, double s, int fill, int pen, int outline);
void Plot_Double_Fillet_Weld_Label(double x, double y, double a, int dir, double s, int fill, int pen,
                                   int outline);
void Plot_Radius_Label(double x, double y, double r, int dir, double s);

void Plot_Bolt_End(int mode, int fill, int hatch, double x, double y, double w, double h, int flag);
void Plot_Bolt_Head(int mode, int fill, int hatch, double x, double y, double a, double b, double c, double w,
                    int flag);
// Bolt set between the plate faces P1 and P2: shank radius e, half width f
// of head and nut, head height g, nut height h, washers l (head) and m
// (nut) of half width o; dir 0 to 3.
void Plot_Bolt_Side(double x1, double y1, double x2, double y2, double e, double f, double g, double h, double l,
                    double m, double o, int dir, int fill, int hatch, int flag);
void Plot_Bolt_Side_Rotated(double x, double y, double L, double e, double f, double g, double h, double l,
                            double m, double o, double angle, int fill, int hatch, int flag);
void Plot_Rectangle_Rotated(double cx, double cy, double w, double h, double angle, int fill, int hatch, int pen,
                            int outline);
// c the hole's radius, d the hexagon's, e the washer's.
void Plot_Bolt_Plan_Filled(double x, double y, double c, double d, double e, int fill, int hatch, int colour,
                           int pen);
void Plot_Bolt_Plan(double x, double y, double c, double d, double e, int pen, int colour);
// Two half circles of radius r whose centres lie t apart.
void Plot_Slotted_Hole(double x, double y, double r, double t, double angle_deg, int fill, int hatch, int pen,
                       int outline);
