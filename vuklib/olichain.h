// Dimension chains over points collected one by one: the caller adds the
// points of a drawing (edges of a section, ends of members) to a chain and
// then dimensions all gaps along one line in one call. The chain lives here,
// beside the pointer arrays it is made of, and draws through the dimension
// lines of itools/olidim.h into the open output-list drawing.
//
// A chain is a PtrArr of points, each a block of two doubles (x, y) from
// malloc, owned by the chain. Drawing consumes the chain: every point is
// freed and the array emptied. A single dimension is chosen by the unit
// text: NULL or any other text gives OliPlot_Dimension (cm below 1 m, m
// above), "cm" OliPlot_Dimension_Units in multiples of the unit u, "mm"
// OliPlot_Dimension_Tenths.
//
//   OliPlot_Point_Chain_Add         append a point
//   OliPlot_Chain_Dimension_Along   gaps along a line through a point at an angle
//   OliPlot_Chain_Dimension_Axis    gaps along x or y on a line x = c or y = c
#pragma once

#include "vuklib/ptrarr.h"

// Appends (x, y) at the end of chain. Returns 1, or 0 (chain unchanged) when
// memory runs out or chain is NULL.
int OliPlot_Point_Chain_Add(PtrArr* chain, double x, double y);

// Moves every point onto the line through (x, y) in the direction angle
// (radians), orders them along it and dimensions each gap with size r, unit
// u and mode. Returns the largest value the single dimensions returned (0 at
// least); a NULL chain or one of fewer than 2 points draws nothing, returns 0
// and stays as it is.
double OliPlot_Chain_Dimension_Along(PtrArr* chain, const char* unit_text, double x, double y,
                                     double angle, double r, double u, int mode);
// Orders the points by direction (0 descending x, 1 descending y, 2
// ascending x, 3 ascending y) and dimensions each gap on the line y = c
// (directions 0 and 2) or x = c (1 and 3); gaps of less than 0.00001 are
// skipped. Result as above; another direction draws nothing and leaves the
// chain as it is.
double OliPlot_Chain_Dimension_Axis(PtrArr* chain, const char* unit_text, int direction, double c,
                                    double r, double u, int mode);
