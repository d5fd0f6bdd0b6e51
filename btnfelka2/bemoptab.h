// The design options of a verification kind and the material values of a
// user-defined grade, as tables of an output list (the pile's result list
// writes them under "Nachweisparameter" and "Materialdaten").
//
//   Print_Nachweisparameter            the options of one verification code
//   Write_Bemessungsoptionen_Tabelle   older name
//   Bemop_Freie_Guete                  a grade of the record is " frei"
//   Print_Materialdaten_DIN, Print_Materialdaten_EC2   material values of a set
//   Print_Bewehrung_Text, Print_Bewehrung_Rund_Text     reinforcement layout
//   Write_Materialdaten_DIN1045, Write_Materialdaten_EC2   older names
#pragma once

#include <cstdio>

struct Stbemop;

// The options of the record that the verification code uses (1-9 the old
// DIN 1045 set, 31-39 and 71/72 DIN 1045-1, 41-49 and 81/82 EC 2: grades,
// minimum and shear reinforcement, crack, fatigue, stress and fire values)
// as a text block. Every call ends with "#END_OF_TEXT", also when the record
// is null or not in use, the check's switch is off or the code has no
// block. The second argument is unused.
void Print_Nachweisparameter(FILE* file, int unused, const Stbemop* options, int code);
void Write_Bemessungsoptionen_Tabelle(FILE* file, int unused, const Stbemop* options, int kind);

// 1 when the concrete or one of the two reinforcing steels of the family
// (ec2 0: DIN 1045-1, 1: EC 2) is the list entry " frei".
int Bemop_Freie_Guete(const Stbemop* options, int ec2);

// The concrete and longitudinal-steel values of the DIN 1045-1 (EC 2) set as
// a text block; nothing when the family is not offered (norm-family bit 4,
// 16) or the record is null or not in use.
void Print_Materialdaten_DIN(FILE* file, const Stbemop* options);
void Print_Materialdaten_EC2(FILE* file, const Stbemop* options);
void Write_Materialdaten_DIN1045(FILE* file, const Stbemop* options);
void Write_Materialdaten_EC2(FILE* file, const Stbemop* options);

// Covers, base reinforcement, arrangement and maximum ratio of a member as a
// text block (layout by application number; kind 4 circle, 5 ring for the
// round form). Nothing for a null record or one not in use; a negative
// section kind of the record takes the kind argument. Returns the record's
// section kind (-1 for null).
int Print_Bewehrung_Text(FILE* file, int kind, Stbemop* options);
int Print_Bewehrung_Rund_Text(FILE* file, int kind, Stbemop* options);
