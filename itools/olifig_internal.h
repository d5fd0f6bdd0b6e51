// Internal to the figure files of the graphics writer (oliplot_more, olidim,
// olisym, oliload, olidiag, olicallout): the small pieces they share. No
// other file includes this.
//
//   olifig_internal::Figure_Group          one command group, state given back
//   olifig_internal::Direction_Angle       direction of a segment in [0, 2 pi)
//   olifig_internal::Oblique_Tick          the end mark of dimension lines
//   olifig_internal::Vz_Pen, _Line_Type, _Font, _Area   side-file attributes
//                                          set only while the side file is open
#pragma once

namespace olifig_internal {

// Opens a command group as OliPlot_Begin_Group does and closes it when it
// goes out of scope. Text angle and rotation are also kept here, so that a
// group nested inside (whose begin overwrites the writer's one saved set)
// cannot leave them changed.
class Figure_Group {
 public:
  Figure_Group();
  ~Figure_Group();
  Figure_Group(const Figure_Group&) = delete;
  Figure_Group& operator=(const Figure_Group&) = delete;

 private:
  double text_angle_;
  double rotation_;
};

// Direction of the segment from 1 to 2 in [0, 2 pi); a segment with
// |x2 - x1| < 1e-5 gives pi/2 upwards and 3 pi/2 otherwise.
double Direction_Angle(double x1, double y1, double x2, double y2);

// Oblique tick through (x, y) for a line of direction a (radians) and
// dimension size r: half extent 0.5656854 r times 1.5 along a + pi/4, scaled
// per axis; mirrored while the drawing's y axis runs downwards.
void Oblique_Tick(double x, double y, double a, double r);

// The side-file attributes, changed only while a side file is open (a group
// saves and restores them only then).
void Vz_Pen(int pen);
void Vz_Line_Type(int type);
void Vz_Font(int font);
void Vz_Area(int attribute);

}  // namespace olifig_internal
