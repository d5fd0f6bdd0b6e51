/*
 * Decides by Count_Nachweis_Items whether a table of extremes is wanted; kind 1 is answered first
 * and so needs no verification.
 */
#include "tarvextr/superpos/nwextab.h"

#include "tarvextr/actions/loadnchw.h"

int Needs_Extremal_Table(int /*unused*/, int kind, const Nachweis* verification) {
  if (kind == 1) return 1;
  if (!verification) return 0;
  const int items = Count_Nachweis_Items(
      verification, kCount_Extremierungen | kCount_Lastkollektive | kCount_Gruppen | kCount_Unterextremierungen);
  if (items > 1) return 1;
  return Count_Nachweis_Items(verification, kCount_Lastkollektive) > 1 ? 1 : 0;
}
