// The column verification's design of one point, as the verification run
// of the calculation calls it for the reinforced-concrete verification
// kinds: the point's rows handed over as the result states of the point
// driver (stbnwpkt), and the kinds' texts: the section description, the
// design-method description, the summary rows.
//
//   Rc_Kernel_Row, Run_Nachweis_Kernel, RC_Nachweis_Texts, Get_RC_Nachweis_Texts,
//   Report_Design_Error
#pragma once

#include <cstdio>

struct Nachweis;
struct Stb_Nachweis;

// One state of a point handed to the kernel: the extreme row (component,
// 1 MAX / 0 MIN) or a collective (component -1), its axis values, the
// kind's own values to fill (n_node of them) and the bits to set, the
// object it comes from and its design situation.
struct Rc_Kernel_Row {
  int component;
  int state;
  const double* values;
  double* node;
  int* bits;
  int n_node = 0;
  const void* origin = nullptr;
  int accidental = 0, earthquake = 0;
};

// Every state of the point through the point driver for the verification
// (Calc_Stb_Nachweispunkt); its result (1 when the point was handled or
// skipped).
int Run_Nachweis_Kernel(Stb_Nachweis* verification, int point, Rc_Kernel_Row* rows, int n_rows);

// The texts of the reinforced-concrete kinds; each answers nonzero when it
// wrote something. The design method takes the verification's type data
// (the caller converts its verification object). The summary of a verification at a point takes the
// point's result bits and its values (value k at k × a); the summary of all
// verifications the point's row of the group result.
struct RC_Nachweis_Texts {
  int (*section)(FILE* file, int point, int kind);
  int (*parameter)(FILE* file, int point, const Stb_Nachweis* verification);
  int (*summary)(FILE* file, int point, int bits, const Stb_Nachweis* verification, int a, const double* values);
  int (*all_summary)(FILE* file, int point, int bits, const Stb_Nachweis* verification, const double* row);
};
const RC_Nachweis_Texts* Get_RC_Nachweis_Texts();

// The design-error handler: a failed state at a section goes out as the
// calculation warnings of its reason (Report_Stb_Fehler); 1.
int Report_Design_Error(int section, double value, int reason, int a, const char* text, int b);
