// Labels of actions, load cases and verification objects for result
// windows, output lists and messages: short ones such as E3/L12, I2 or
// NW2/LK5, long ones such as "Nachweis 2: Lastkollektiv 5: Wind links".
//
// Every label goes into a caller buffer of a given length (at most length
// - 1 characters, always terminated); it is built in a work buffer of 300
// characters, cut there and never overrun. A missing record leaves the
// placeholder "?????" and answers 0, a present one answers 1. Parts are
// joined by ": "; names only when present and not empty. The words
// "Lastfall" and "Imperfektion" can be replaced (their first letters make
// the short forms L and I).
//
// Flags of the long labels: 1 the record's number part, 2 its name, 4 and 8
// the owner's number and name in front (the action of a load case, the
// verification of an extreme set, collective or group).
//
//   Short_Label_Einwirkung, Short_Label_Nachweis, Short_Label_Extremierung,
//   Short_Label_LastkollektivGruppe, Short_Label_Lastkollektiv,
//   Short_Label_Lastfall
//   Label_Einwirkung(_Guarded), Label_Nachweis(_Guarded), Label_Lastfall,
//   Label_Extremierung, Label_LastkollektivGruppe, Label_Lastkollektiv
//   Set_Label_Words
#pragma once

#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

inline constexpr int kLabelWork = 300;
inline constexpr const char* kLabelPlaceholder = "?????";

// Short labels; a NULL buffer or a length below 1 answers 0 and writes
// nothing.
int Short_Label_Einwirkung(char* buffer, int length, const Einwirkung* action);
int Short_Label_Nachweis(char* buffer, int length, const Nachweis* verification);
int Short_Label_Extremierung(char* buffer, int length, const Extremierung* set);
int Short_Label_LastkollektivGruppe(char* buffer, int length, const LastkollektivGruppe* group);
int Short_Label_Lastkollektiv(char* buffer, int length, const Lastkollektiv* collective);
int Short_Label_Lastfall(char* buffer, int length, const Lastfall* load_case);

// Long labels with the flags above; the same buffer rules.
int Label_Einwirkung(char* buffer, int length, const Einwirkung* action, int flags);
int Label_Einwirkung_Guarded(char* buffer, int length, const Einwirkung* action, int flags);
int Label_Nachweis(char* buffer, int length, const Nachweis* verification, int flags);
int Label_Nachweis_Guarded(char* buffer, int length, const Nachweis* verification, int flags);
int Label_Lastfall(char* buffer, int length, const Lastfall* load_case, int flags);
int Label_Extremierung(char* buffer, int length, const Extremierung* set, int flags);
int Label_LastkollektivGruppe(char* buffer, int length, const LastkollektivGruppe* group, int flags);
int Label_Lastkollektiv(char* buffer, int length, const Lastkollektiv* collective, int flags);

// Replaces the words for load cases and imperfections (NULL: "Lastfall",
// "Imperfektion"); the texts must outlive their use.
void Set_Label_Words(const char* lastfall, const char* imperfektion);
