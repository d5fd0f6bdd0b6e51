// The verification kinds of the axis run: the kind table binds each
// cross-section verification kind to the operations that compute its own
// values at the axis points (reinforced concrete: the column
// verification's design kernel and texts; steel: the steel checks; timber:
// the timber member checks) and their number. Its 16 rows fill the 32
// node-operation descriptors (row i into descriptors i and 16 + i); the
// type filter gives a kind code's descriptor, and the axis run binds each
// listed kind to it (Set_Nachweisart_Node_Ops). A kind a design driver
// has bound otherwise keeps that binding.
//
//   Nachweisart_Zeile, Nachweisart_Tabelle, Objekt_Result_Type_Filter,
//   Nachweisart_Descriptor, Install_Nachweisart_Tabelle
//   Rc_Nachweis_Driver, Rc_Kernel_Zeilen, Install_Rc_Umgebung, Rc_Merge_Zustand,
//   Rc_Zustandsflags, Rc_Extremwerte
//   Steel_Nachweis_Driver, Steel_Kollektiv_Check, Steel_Kombination_Check,
//   Steel_Extremal_Check
//   Timber_Check_Active, Timber_Kombination_Check, Timber_Kollektiv_Check,
//   Timber_Extremal_Check
#pragma once

#include <vector>

#include "tarvextr/superpos/nwcalc.h"
#include "stbem/stbfr_15.h"
#include "vank/rckern.h"

struct NachweisDaten;
struct Nachweis_Layout;
struct Extremierung;
struct Lastkollektiv;
struct ExtrSlot;
struct ExtrInfo;
struct RC_Nachweis_Texts;

inline constexpr int kNachweisartZeilen = 16;
inline constexpr int kNachweisartDescriptors = 32;

// A row: the number of the kind's own values, the per-verification driver
// (all states of a point at once), the checks of an extreme row and of a
// collective, the extremal check that keeps the governing values of a
// point, the kind's texts (reinforced concrete), and the checks of the
// point's extreme rows and of its two extreme blocks after all states.
struct Nachweisart_Zeile {
  int count;
  int (*driver)(NachweisDaten* data, int point, Nachweis_Layout* table);
  int (*row_check)(NachweisDaten* data, int point, int component, int state, const double* row, double* node_row,
                   Extremierung* set, const ExtrSlot* origin);
  int (*collective_check)(NachweisDaten* data, int point, const double* row, double* node_row,
                          Lastkollektiv* collective, const ExtrSlot* origin);
  Store_Node_Fn extremal;
  const RC_Nachweis_Texts* texts;
  Check_Row_Fn row_flags = nullptr;
  Check_Point_Fn point_finish = nullptr;
};

// The 16 rows.
const Nachweisart_Zeile* Nachweisart_Tabelle();
// The descriptor of a kind code (0 .. 31), -1 for the library's default
// (no own values). Timber codes are normalised first.
int Objekt_Result_Type_Filter(int kind);
// Descriptor 0 .. 31; null otherwise.
Node_Ops* Nachweisart_Descriptor(int index);
// Refreshes the descriptors from the rows and binds every kind code of the
// rows to its descriptor, unless a driver bound the kind to operations of
// its own.
void Install_Nachweisart_Tabelle();

// Reinforced concrete: every state of the point through the column
// verification's point driver, with the verification's factors, settings
// and number.
int Rc_Nachweis_Driver(NachweisDaten* data, int point, Nachweis_Layout* table);
// The point's states as the point driver takes them: every used row of the
// table with its design situation (1 in accidental or earthquake when the
// row's own object, an extreme set, a collective or a group's generated
// collective, carries that situation, or when the collective its origin
// record names does: a group's envelope rows).
std::vector<Rc_Kernel_Row> Rc_Kernel_Zeilen(Nachweis_Layout* table);
// What the point driver takes from the run: the point count, the window's
// point row, its messages and the fatal exit (done by the table's install).
void Install_Rc_Umgebung();
// The verification's type data as the column verification takes it: code,
// material factors, optional settings and the verification's number.
Stb_Nachweis Rc_Typdaten(const NachweisDaten* data);
// The reinforced-concrete result callbacks as the library calls them: the
// point's states folded into the group result's row of the point (one row
// for all verifications: the point's governing values), the point's result
// bits turned into markers and section messages in every extreme row, and
// the ratio and shear rows of the point's two blocks.
int Rc_Merge_Zustand(int merge, NachweisDaten* data, int point, const double* node_row, double* group_row,
                     ExtrInfo* origins, ExtrInfo* group_origins);
int Rc_Zustandsflags(NachweisDaten* data, int point, int* flags, double* node_row);
int Rc_Extremwerte(NachweisDaten* data, int point, int* flags, int n_nw, double* min_block, double* max_block);

// Steel: every used state of the point checked; a collective as a whole,
// an extreme row of the components 7 .. 15 as a combination row. The check
// record (own values 0 .. 9: σmin, σmax, τ, σv, σel, U(el), U(pl), the two
// c/t ratios, U) is the state's own values, the result flags its bits. The
// first point writes the steel description list of the run.
int Steel_Nachweis_Driver(NachweisDaten* data, int point, Nachweis_Layout* table);
int Steel_Kollektiv_Check(NachweisDaten* data, int point, const double* row, double* out, Lastkollektiv* collective,
                          const ExtrSlot* origin);
int Steel_Kombination_Check(NachweisDaten* data, int point, int component, int state, const double* row, double* out,
                            Extremierung* set, const ExtrSlot* origin);
// Keeps U(el), U(pl), the c/t ratios and U of the point at their largest
// (all of them on the first call); 256.
int Steel_Extremal_Check(int merge, NachweisDaten* data, int point, const double* node_row, double* kept,
                         ExtrInfo* origins, ExtrInfo* kept_origins);

// Timber: whether the kind is checked at the point (kinds 21 .. 25 without
// the section test), the checks of a combination row (7 .. 12; 1 and 2 for
// the deflection kinds 122, 123, 222) and of a collective (the utilisation
// as own value 0), the largest utilisation kept (0x100000 when kept).
int Timber_Check_Active(int kind, int point);
int Timber_Kombination_Check(NachweisDaten* data, int point, int component, int state, const double* row,
                             double* node_row, Extremierung* set, const ExtrSlot* origin);
int Timber_Kollektiv_Check(NachweisDaten* data, int point, const double* row, double* node_row,
                           Lastkollektiv* collective, const ExtrSlot* origin);
int Timber_Extremal_Check(int merge, NachweisDaten* data, int point, const double* node_row, double* kept,
                          ExtrInfo* origins, ExtrInfo* kept_origins);
