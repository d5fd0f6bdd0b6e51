// Kinds of timber materials and of fasteners, the codes every rule of the
// timber library branches on.
//
// Material kinds (the numbering of the timber materials): 0 softwood,
// 1 hardwood, 2 and 3 glued laminated timber (EN and DIN classes), 4 OSB,
// 5 gypsum plasterboard, 6 plywood, 7 particleboard, 8 fibreboard,
// 9 Fermacell, 10 Kerto-S, 11 Kerto-Q, 12 steel plate, 14 user-defined,
// 15 none, 16 aluminium plate, 17 Baubuche GL75, 18 Baubuche panel,
// 19 Steico LVL, -11 to -13 further Steico products; -10 is solid timber
// without a name of its own and counts as solid timber and as a wood-based
// product alike.
//
// Fastener kinds (Fastener_Kind, 0 to 46): 0 nail, 1 staple, 2 to 10 plain
// screws, 11 to 13 and 44 approved screws, 14, 15 and 43 full-thread screws,
// 16 to 24, 34 to 42, 45, 46 special nails, 25 to 28 and 31 to 33 ring and
// disc connectors, 29 dowel, 30 bolt; -2 and -1 are the pseudo-kinds of the
// selection groups 0 and 1. A fastener is chosen in two levels: a group
// (0 to 19) and, for screws and special nails, two sub-choices a and b.
//
// Material kind tests (1 or 0): Is_Vollholz_Material, Is_Brettschicht_Material,
//   Is_Holz_Material, Is_Blech_Material, Is_Holzwerkstoff_Material,
//   Is_Plattenwerkstoff_Material, Is_Stegtraeger_Material; Get_Material_Gruppe
// Fastener kind tests (1 or 0): Is_Schraube, Is_Zulassungsschraube,
//   Is_Vollgewindeschraube, Is_Sondernagel, Is_Nagel, Is_Nagel_Oder_Schraube,
//   Is_Nagelartig, Is_Nagelartig_2, Is_Duebel_Besonderer_Bauart,
//   Is_Stiftfoermig
// Screw catalogue choices: Has_Gewinde_Unter_Kopf, Has_Senkkopf,
//   Get_Mindest_Einschraubwinkel
// Selection: Get_VM_Art, Get_VM_Gruppe; connector partners
//   Get_Einseitiger_Duebel, Get_Zweiseitiger_Duebel; Get_Zulassung_Text
//   (approval suffix of the name); Add_VM_Bild (picture of a kind)
#pragma once

using Fastener_Kind = int;

inline constexpr Fastener_Kind kVmNagel = 0;
inline constexpr Fastener_Kind kVmKlammer = 1;
inline constexpr Fastener_Kind kVmStabduebel = 29;
inline constexpr Fastener_Kind kVmBolzen = 30;
// Kinds 0 to 46; everything else names no fastener.
inline constexpr int kVmArten = 47;

// --- Material kinds ----------------------------------------------------------

int Is_Vollholz_Material(int kind);          // 0, 1, -10
int Is_Brettschicht_Material(int kind);      // 2, 3, 17
int Is_Holz_Material(int kind);              // -10, 0, 1, 2, 3, 17
int Is_Blech_Material(int kind);             // 12, 16
int Is_Holzwerkstoff_Material(int kind);     // -13 to -10, 4 to 11, 18, 19
int Is_Plattenwerkstoff_Material(int kind);  // 4, 5, 7, 8, 9
int Is_Stegtraeger_Material(int kind);       // -13, -12

// 5 for kinds -11, 7 to 11, 18, 19; 6 for timber (0, 1, 2, 3, 17) when
// -1 < x < 1, else 7; 2 for kinds 4, 5, 6 when -1 < x < 1, else 3; -1 for
// every other kind.
int Get_Material_Gruppe(int kind, double x);

// --- Fastener kinds ----------------------------------------------------------

int Is_Schraube(int kind);                  // 2 to 10
int Is_Zulassungsschraube(int kind);        // 11, 12, 13, 44
int Is_Vollgewindeschraube(int kind);       // 14, 15, 43
int Is_Sondernagel(int kind);               // 16 to 24, 34 to 42, 45, 46
int Is_Nagel(int kind);                     // 0 and the special nails
int Is_Nagel_Oder_Schraube(int kind);       // nails, 2 to 15, 43, 44
int Is_Nagelartig(int kind);                // as above and the staple
int Is_Nagelartig_2(int kind);              // the same test
int Is_Duebel_Besonderer_Bauart(int kind);  // 25 to 28, 31 to 33
int Is_Stiftfoermig(int kind);              // 0 to 46 but 25 to 33

// 1 for kinds 13, 14, 15; for kind 43 when the thread choice of catalogue A is
// 1, 2 or 3; for kind 44 when that of catalogue B is 1 or 2; else 0.
int Has_Gewinde_Unter_Kopf(int kind, int gewinde_a, int gewinde_b);
// 1 for kinds 11, 13, 15; for kind 43 when the head choice is 0 to 3; for
// kind 44 when it is 2 or 4; else 0.
int Has_Senkkopf(int kind, int kopf);
// Smallest angle between screw axis and grain in degrees: 30 for screws
// (2 to 15, 43, 44) thicker than 6.001 mm, else 0.
double Get_Mindest_Einschraubwinkel(int kind, double d);

// --- Selection groups ----------------------------------------------------------

// The kind of the choice (group gruppen[index], sub-choices a and b): group 0
// -2, 1 -1, 2 the nail, 3 the staple, 4 the screws 2 + 3a + b (a, b 0 to 2),
// 5 to 9 the kinds 11 to 15, 10 the special nails 16 + 3a + b (a, b 0 to 2)
// and 34 + 3(a - 1) + (b - 3) (a 1 to 3, b 3 to 5), 11 to 19 the kinds 25 to
// 33; -1 for any other choice.
Fastener_Kind Get_VM_Art(int index, int a, int b, const int* gruppen);
// The group of a kind (-1 when it has none); for screws and special nails
// also their sub-choices in *a and *b, which stay untouched otherwise.
int Get_VM_Gruppe(Fastener_Kind kind, int* a, int* b);

// One-sided connector of a two-sided one (25 -> 31, 26 -> 32, 28 -> 33) and
// back; every other kind unchanged.
Fastener_Kind Get_Einseitiger_Duebel(Fastener_Kind kind);
Fastener_Kind Get_Zweiseitiger_Duebel(Fastener_Kind kind);

// The approval that follows the fastener's name (", ETA-11/0190"), by code
// mode; the empty text for kinds without one. The text is overwritten by the
// next call.
const char* Get_Zulassung_Text(Fastener_Kind kind);

// Adds the kind's picture to the view area as a bitmap item spanning (x, y)
// to (x + 153, y + 100), value passed on as the item's colour. Returns 1 when
// added; 0 for kinds without a picture (1, 43, 44, outside 0 to 46) or an
// area that is not open.
int Add_VM_Bild(Fastener_Kind kind, int area, int x, int y, int value);
