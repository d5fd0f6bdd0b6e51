// Whether a point's result list gets the table of the extremes of a
// verification's combinations: always for the full output kind 1; for the
// short kind 2 only when the verification has more than one thing to
// extremise (more than one item or more than one combination).
//
//   Needs_Extremal_Table
#pragma once

struct Nachweis;

// 1 when the table is wanted, else 0 (also for a NULL verification of kind 2).
int Needs_Extremal_Table(int unused, int kind, const Nachweis* verification);
