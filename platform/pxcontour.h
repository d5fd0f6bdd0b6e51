// Contour bands of the desktop's drawing library: the levels and colours
// that later filled contour drawings of a plot slot use. On the stand-in
// screen the call is recorded (Px_Calls) with the slot, the level count,
// the colour count, the subdivision word and the level values.
//
//   pxSCnt
#pragma once

// n levels (with bit 8 of subdivisions clear, levels holds the n values;
// set, it holds the first level and the step), colourCount colours, and
// (subdivisions & 0xFF) extra bands per colour interval. 1, or 0 for n < 1
// or null arrays.
int pxSCnt(int slot, int n, const float* levels, int colourCount, const int* colours, int subdivisions);
