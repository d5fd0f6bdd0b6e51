// The pile's longitudinal sections: the members' outlines as bands along the
// axis with their line springs (yellow) and point springs (red squares) and a
// height scale, in the plane Y-Z (first section direction) or X-Z (second).
// View callbacks of the result windows; no view list of the pile uses them.
//
//   Draw_Pile_Section_YZ, Draw_Pile_Section_XZ,
//   Pile_Section_View_Height, Pile_Section_View_Height_X
#pragma once

void Draw_Pile_Section_YZ(int x0, int y0, int x1, int y1);
void Draw_Pile_Section_XZ(int x0, int y0, int x1, int y1);
// Heights in pixels the two views need.
int Pile_Section_View_Height();
int Pile_Section_View_Height_X();
