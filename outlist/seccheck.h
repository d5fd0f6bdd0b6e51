// The section check view of the member editor ("optische Kontrolle"): the
// cross-section of a beam section's member at a chosen position, with its
// axes, a ruler along the edges, the member's own outline drawing and the
// symbols of the point springs, line springs and further attachments
// acting there. The view keeps its transform between section coordinates
// and pixels, so that the ruler and the member's drawing convert through
// the operations below.
//
// View coordinates: h = cos (y + ey) - sin (z + ez), v = sin (y + ey) +
// cos (z + ez) with the member's turn and eccentricity at x; screen x =
// kx h + bx (h grows to the left), screen y = ky v + by (v grows down).
//
//   SectionViewTransform, Section_View_Transform, Draw_Section_Check_View,
//   Draw_Bond_Symbol, Section_View_To_Screen_X/_Y, Section_View_From_Screen_X/_Y,
//   Section_Point_To_Screen, Section_Point_From_Screen, Section_View_Hundred_Pixels
#pragma once

struct BeamBond;
struct BeamMember;

struct SectionViewTransform {
  float cos = 1.0f, sin = 0.0f;
  float ey = 0.0f, ez = 0.0f;
  float kx = 0.0f, bx = 0.0f;
  float ky = 0.0f, by = 0.0f;
  float ix = 1.0f, iox = 0.0f;
  float iy = 1.0f, ioy = 0.0f;
};
const SectionViewTransform& Section_View_Transform();
// View units that 100 pixels cover (truncated), of the last drawing.
int Section_View_Hundred_Pixels();

// Draws the view of member (null: the background only) with its
// attachment (may be null) at relative x into the rectangle.
void Draw_Section_Check_View(BeamMember* member, const BeamBond* attachment, double x, int x0, int y0, int x1,
                             int y1);

// One attachment item (a Punktfeder_Item, Bettung_Item or Kopplungsfeder_Item
// by kind 0, 1, 2) with its symbol pointing away from the centre.
void Draw_Bond_Symbol(const BeamMember* member, const void* item, int kind, double x, double centre_y,
                      double centre_z, double width, double height, int halo, int colour, int marker, int forced);

int Section_View_To_Screen_X(float h);
int Section_View_To_Screen_Y(float v);
float Section_View_From_Screen_X(int pixel);
float Section_View_From_Screen_Y(int pixel);
void Section_Point_To_Screen(double y, double z, int* sx, int* sy);
void Section_Point_From_Screen(int sx, int sy, double* y, double* z);
