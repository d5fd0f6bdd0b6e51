// The column verification's design of one point, as the verification run
// of the calculation calls it for the reinforced-concrete verification
// kinds, and its three texts (section parameters, calculation parameters,
// summary rows).
//
// The column verification itself is not built yet: the kernel designs
// nothing (every state stays undesigned, no node values, no bits) and the
// texts write nothing.
//
//   Rc_Kernel_Row, Run_Nachweis_Kernel, RC_Nachweis_Texts, Get_RC_Nachweis_Texts
#pragma once

#include <cstdio>

struct Nachweis;

// One state of a point handed to the kernel: the extreme row (component,
// 1 MAX / 0 MIN) or a collective (component -1), its axis values, the
// kind's own values to fill and the bits to set.
struct Rc_Kernel_Row {
  int component;
  int state;
  const double* values;
  double* node;
  int* bits;
};

// The design of every state of the point for a verification of that kind.
// 1 when the point could be handled.
int Run_Nachweis_Kernel(int kind, int point, Rc_Kernel_Row* rows, int n_rows);

// The texts of the reinforced-concrete kinds; each answers nonzero when it
// wrote something.
struct RC_Nachweis_Texts {
  int (*section)(FILE* file, int point, int kind);
  int (*parameter)(FILE* file, int point, Nachweis* verification);
  int (*summary)(FILE* file, int point, int n, Nachweis* verification);
};
const RC_Nachweis_Texts* Get_RC_Nachweis_Texts();
