// The chapter "Beschreibung der geforderten Nachweise": every active
// verification of the verification management with its kind, a remark when
// nothing is assigned to it, a graphic of its options, its extreme rules
// with their factors, its load collectives as factor tables and its
// generation rules with the collectives they generate. It reads the
// management's model and tables as they were last loaded.
//
//   Set_Nachweis_Output_Flags, Write_Geforderte_Nachweise,
//   Write_Lastkollektiv_Faktoren, Print_Nachweise_Soll_Ist
#pragma once

#include <cstdio>

struct Xnchw_Nachweis;
struct Xnchw_Generierungsvorschrift;

// Options graphic, rules and collectives, detail lists, explanation lines.
void Set_Nachweis_Output_Flags(int options, int rules, int details, int explanations);
void Write_Geforderte_Nachweise(FILE* file);
// The factor table of the set's collectives: a verification's own, or those
// just generated for the rule (the set then carries the verification's
// number). Always 1.
int Write_Lastkollektiv_Faktoren(const Xnchw_Nachweis* set, const Xnchw_Generierungsvorschrift* rule, FILE* file);
// Test print to standard output: the names of the list's active
// verifications, and those of the verification tree when the counts
// differ. Returns the count of the list's.
int Print_Nachweise_Soll_Ist(const Xnchw_Nachweis* list);
