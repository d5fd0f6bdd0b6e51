// The chapter contents of the output list and the print output selection.
// A chapter sets its title when it begins; the first piece of it that is
// written first writes the chapter's contents entry, so that a chapter of
// which nothing is selected leaves no entry. Every piece asks its key in the
// print selection (keys below) before it writes.
//
//   Oli_Set_Contents_Title, Oli_Contents_Title, Oli_Contents_Written
//   Oli_Ensure_Contents_Entry, Is_Output_Selected, Set_Output_Selected
//   Set_Skizze_Switch, Get_Skizze_Switch
//   Oli_Print_Caption
#pragma once

#include <cstdio>

// Keys of the print output selection.
inline constexpr int kSelAllgemein = 1001;           // general information
inline constexpr int kSelBemessung = 1002;           // design properties and options
inline constexpr int kSelAbschnitte = 1003;          // table of the sections
inline constexpr int kSelQuerschnitte = 1004;        // cross-section chapter
inline constexpr int kSelLager = 1005;               // supports at the section ends
inline constexpr int kSelFedern = 1006;              // point and line springs
inline constexpr int kSelLasttabellen = 1007;        // load tables
inline constexpr int kSelImperfektionen = 1008;      // imperfection tables
inline constexpr int kSelNachweise = 1009;           // required verifications
inline constexpr int kSelNationaleAnhaenge = 1010;   // national annexes (Eurocodes)
inline constexpr int kSelFaktortabellen = 1011;      // factor tables of generation rules
inline constexpr int kSelSkizze = 1101;              // system sketch
inline constexpr int kSelLastbilder = 1102;          // load pictures
inline constexpr int kSelStruktur = 1103;            // structure of the loading
inline constexpr int kSelAbschnitteGrafik = 1201;    // graphic above the sections table
inline constexpr int kSelQuerschnittGrafik = 1202;   // drawings of the cross-sections
inline constexpr int kSelLagerErlaeuterung = 1203;   // explanations of supports and springs
inline constexpr int kSelLastGrafik = 1204;          // graphics above the load tables
inline constexpr int kSelImperfGrafik = 1205;        // explanation of the imperfection types
inline constexpr int kSelBemessungErlaeuterung = 1206;  // explanation lines, buckling options
inline constexpr int kSelStrukturLegende = 1207;     // legend of the loading structure
inline constexpr int kSelNachweisErlaeuterung = 1208;   // explanation of the verifications
inline constexpr int kSelZusammenstellung = 5259;    // section-wise summary
inline constexpr int kSelBemerkung = 5260;           // remark line of the summary

// Begins a chapter: its title (null: none) with no entry written yet.
void Oli_Set_Contents_Title(const char* title);
const char* Oli_Contents_Title();
int Oli_Contents_Written();

// Writes "#CONTENTS" with the title once per chapter; a null file only
// clears the written flag.
void Oli_Ensure_Contents_Entry(FILE* file);
// 1 when the item is selected in the print selection, having first ensured
// the chapter's entry; 0 otherwise.
int Is_Output_Selected(FILE* file, int key);
// Sets the item's state in the print selection.
void Set_Output_Selected(int key, int state);

// The switch of the sketch and the load pictures (1 at start).
void Set_Skizze_Switch(int value);
int Get_Skizze_Switch();

// A table caption: a one-line title block, then 0.9 cm up (nothing for a
// null file).
void Oli_Print_Caption(FILE* file, const char* text);
