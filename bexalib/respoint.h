// Result points and sections: the solver keeps its results at points along
// its axis (axis points, support points, spring-condition points), each
// lying in one solver segment. The result lists need to know, for a result
// point, which section of the chain it belongs to and where in it; and for a
// position in a section, which result point stands for it. One function of
// each direction per family; they differ only in the solver tables read.
//
// A segment belongs to a section when it lies inside it with half a grid
// step to spare at each end; sections are tried in chain order, so a segment
// ending at a joint belongs to the earlier section, one starting there to
// the later one.
//
// Point to section:  Find_Abschnitt_At_ResultPoint, Find_Abschnitt_At_BoundCondPoint,
//                    Find_Abschnitt_At_SpringCondPoint
// Section to point:  Find_ResultPoint_In_Abschnitt, Find_BoundCondPoint_In_Abschnitt,
//                    Find_SpringCondPoint_In_Abschnitt
#pragma once

struct Abschnitt;

// The section of result point k (null when there is none or k is out of
// range); x its position, local the relative position in the section (0 for
// a section of length 0), index the section's 0-based index. Outputs are
// written only when given and only on success.
Abschnitt* Find_Abschnitt_At_ResultPoint(int k, double* x, double* local, int* index);
Abschnitt* Find_Abschnitt_At_BoundCondPoint(int k, double* x, double* local, int* index);
Abschnitt* Find_Abschnitt_At_SpringCondPoint(int k, double* x, double* local, int* index);

// The result point of the section nearest to the chain position x (clamped
// into the section); its x and relative position written when given. The
// 0-based point index, -1 when there is none.
int Find_ResultPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                  double* local);
int Find_BoundCondPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                     double* local);
int Find_SpringCondPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                      double* local);
