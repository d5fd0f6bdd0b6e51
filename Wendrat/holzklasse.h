// Timber strength classes named by one integer, the class identifier
// Holzklasse_Id: groups 0, 1, 2 take 1000, 2000, 3000 plus the index, groups
// 4 to 9 their number × 1000 plus the index, group 3 (the classes of
// DIN 1052 (1988)) the bare index 0 to 14. Groups: 0 softwood, 1
// hardwood, 2 glulam (DIN 1052:2008 values), 3 the old classes (names only),
// 4 softwood, 5 hardwood (EN 338), 6 glulam (EN 1194), 7 glulam (EN 14080),
// 8 veneer products, 9 Kerto. The class table is constant.
//
//   Holzklasse, Holzklasse_Id
//   Get_Klassengruppe, Make_Holzklasse_Id, Get_Holzklasse, Get_Holzklasse_Name,
//   Get_Holzklasse_Zero, Fill_Holzklassen_Stringlist, Get_Holzklasse_Id_At,
//   Get_Klassengruppe_Name, Klassengruppe_of_Holzart, Holzart_of_Klassengruppe,
//   Klassenindex_of_Klasse
#pragma once

#include <cstdint>

using Holzklasse_Id = int32_t;

// One class: moduli and strengths in MN/m², ρ_k in kg/m³.
struct Holzklasse {
  Holzklasse_Id id;
  const char* name;
  double e_0_mean, e_90_mean, g_mean, rho_k, f_m_k, f_t_0_k, f_t_90_k, f_c_0_k, f_c_90_k, f_v_k;
};

// The group 0 to 9 of a valid identifier, -1 otherwise.
int Get_Klassengruppe(Holzklasse_Id id);
// The identifier of the index in the group (group 3: the index itself), -1
// for a group outside 0 to 9; the index is not tested.
Holzklasse_Id Make_Holzklasse_Id(int group, int index);
// The class row; for an identifier that is no class the row of C14 (1000),
// the weakest softwood, so that a wrong identifier errs on the safe side.
const Holzklasse* Get_Holzklasse(Holzklasse_Id id);
const char* Get_Holzklasse_Name(Holzklasse_Id id);
int Get_Holzklasse_Zero();
// Adds the names of the count identifiers to the property-sheet list;
// returns the position of the last one equal to current, 0 when none is.
int Fill_Holzklassen_Stringlist(int list, const Holzklasse_Id* ids, int count,
                                Holzklasse_Id current);
// ids[position] for 0 ≤ position < count, else 1001 ("C16 (S7)").
Holzklasse_Id Get_Holzklasse_Id_At(int position, const Holzklasse_Id* ids, int count);
// "Nadelholz", "Laubholz", "Brettschichtholz", "" (group 3), "Furnier",
// "Kerto"; "nicht definiertes Material" above 9 (and for negative groups).
const char* Get_Klassengruppe_Name(int group);
// Material kind 0 → 4, 1 → 5, 2 → 7, 3 → 6, others → 4; and back (5 → 1,
// 6 → 3, 7 → 2, others → 0).
int Klassengruppe_of_Holzart(int kind);
int Holzart_of_Klassengruppe(int group);
// The index within the mapped group of a grade of the material kind.
int Klassenindex_of_Klasse(int kind, int grade);
