// Drawing in model coordinates: the one drawing transform of the process
// from model units (metres or centimetres, as the caller chooses) to screen
// pixels, with its inverse, the line width and line style, and the shapes
// drawn through them in the current colour: lines, dots, bands, rectangles,
// circles (72-gons), closed outlines and filled polygons, and three fill
// patterns. The transform turns the model by an angle and scales each axis;
// a caller wanting y upwards passes a negative y scale. Every pixel
// coordinate is rounded half away from zero (2.5 -> 3, -2.5 -> -3).
//
// Each drawing routine sets the transform (and usually the width) before it
// draws; the last values stay for whoever draws next.
//
//   Set_Drawing_Transform, Drawing_Transform_Guard, Get_Drawing_Scale_X/_Y
//   Set_Drawing_Line_Width, Set_Drawing_Line_Style, Get_Drawing_Line_Style
//   Transform_To_Drawing, Transform_From_Drawing, Model_Segment_Screen_Length
//   Drawing_Pixel                         a screen coordinate to its pixel
//   Draw_Model_Line, Draw_Model_Dot, Fill_Model_Band
//   Draw_Model_Rectangle(_Centred), Fill_Model_Rectangle(_Centred),
//   Clear_Model_Rectangle
//   Draw_Model_Circle, Fill_Model_Circle, Draw_Model_Polyline, Fill_Model_Polygon
//   Set_Fill_Pattern_Dots, Set_Fill_Pattern_Weave, Set_Fill_Pattern_Stripes
#pragma once

// Sets the transform: model (x0, y0) goes to screen (0, 0), the model is
// turned by angle (radians) and scaled by sx, sy pixels per model unit.
void Set_Drawing_Transform(double x0, double y0, double angle, double sx, double sy);
// Keeps the transform and puts it back when it goes out of scope, for a
// drawing that sets its own in between.
class Drawing_Transform_Guard {
 public:
  Drawing_Transform_Guard();
  ~Drawing_Transform_Guard();
  Drawing_Transform_Guard(const Drawing_Transform_Guard&) = delete;
  Drawing_Transform_Guard& operator=(const Drawing_Transform_Guard&) = delete;

 private:
  double x0_, y0_, angle_, sx_, sy_;
};
double Get_Drawing_Scale_X();
double Get_Drawing_Scale_Y();
// Line width in pixels; 0 (and below) draws no lines, outlines or circles.
void Set_Drawing_Line_Width(int width);
// Stores the line style and makes it the screen's at once (pxSLn).
void Set_Drawing_Line_Style(int style);
int Get_Drawing_Line_Style();

// In place, model to screen (not rounded). With y NULL only x = x·sx, with x
// NULL only y = y·sy (a length, without origin and turn); both NULL: nothing.
void Transform_To_Drawing(double* x, double* y);
// In place, screen to model: the exact inverse of Transform_To_Drawing with
// both coordinates. Both pointers required.
void Transform_From_Drawing(double* x, double* y);
// The distance in pixels of the two model points on the screen.
double Model_Segment_Screen_Length(double x1, double y1, double x2, double y2);
// A screen coordinate rounded half away from zero to its pixel. Values
// beyond the int range (and NaN) give the nearest end of +-1e9, which lies
// far off any screen.
int Drawing_Pixel(double v);

// A line in the current width and style (width 1: one pixel; solid or 4 and
// more: the thick line; width 2 or 3 dashed: parallel one-pixel lines).
void Draw_Model_Line(double x1, double y1, double x2, double y2);
// A filled disc whose diameter is the line width (one pixel for a radius of
// at most 1).
void Draw_Model_Dot(double x, double y);
// The segment as a filled band of the model thickness, with the fill
// pattern when one is given (NULL: solid).
void Fill_Model_Band(double x1, double y1, double x2, double y2, double thickness,
                     const int* pattern);
// Outline through (x1,y1), (x2,y1), (x2,y2), (x1,y2).
void Draw_Model_Rectangle(double x1, double y1, double x2, double y2);
// The outline of the w x h rectangle centred at (xc, yc).
void Draw_Model_Rectangle_Centred(double xc, double yc, double w, double h);
// The filled rectangle of the two corners.
void Fill_Model_Rectangle(double x1, double y1, double x2, double y2);
// The filled w x h rectangle centred at (xc, yc).
void Fill_Model_Rectangle_Centred(double xc, double yc, double w, double h);
// The rectangle filled in the desktop's background; the colour is given back.
void Clear_Model_Rectangle(double x1, double y1, double x2, double y2);
// The circle's outline as 72 lines (an ellipse when |sx| != |sy|).
void Draw_Model_Circle(double xc, double yc, double r);
// The circle filled as a 72-gon.
void Fill_Model_Circle(double xc, double yc, double r);
// The closed outline of the n points (n lines, the last back to the first).
void Draw_Model_Polyline(int n, const double* x, const double* y);
// The filled polygon of the n points.
void Fill_Model_Polygon(int n, const double* x, const double* y);
// Hand one of the built-in fill patterns to the screen (pxSUFA).
void Set_Fill_Pattern_Dots();
void Set_Fill_Pattern_Weave();
void Set_Fill_Pattern_Stripes();
