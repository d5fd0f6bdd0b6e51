// Check of the earth support of one load collective: the design value of the
// horizontal resultant of the bedding reaction down to the pivot point
// against the design value of the horizontal resultant of the spatial earth
// resistance down to the same level. The run calls it once per solved
// collective and keeps one record per verification and collective; the
// result list prints the check when earth_support_check is set.
//
//   Pfh_Erdwiderlager, Check_Erdwiderlager
#pragma once

struct Lastkollektiv;

struct Pfh_Erdwiderlager {
  int nachweis;       // verification number
  int kollektiv_id;
  int kollektiv_nummer;
  double z;    // level of the resultant's point of application (m)
  double E_d;  // design resistance (kN)
  double R_d;  // design action (kN)
};

// Computes z, E_d and R_d of the record from the collective's stored result
// points; nothing for a null record.
void Check_Erdwiderlager(const Lastkollektiv* collective, Pfh_Erdwiderlager* record);
