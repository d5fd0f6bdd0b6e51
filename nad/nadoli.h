// Output-list chapters of the active annex's EN 1990 load factors and EN 1992
// design parameters, as the pile's result list and the component's list
// write them after the design chapters.
//
//   Write_NAD_Lastfaktoren_Oli   " Lastfaktoren (Hochbau) des nationalen Anhangs",
//                                " Lastfaktoren (Brückenbau) des nationalen Anhangs"
//   Write_NAD_EC2_Oli            " Ausgewählte Bemessungsparameter des nationalen Anhangs"
#pragma once

#include <cstdio>

// The building chapter (when EN 1990 rule 0 is shown): the partial factors
// of the four design situations and the combination factors; the bridge
// chapter (rule 1): the partial factors of the bridge kinds and the
// combination factors of road, foot and railway bridges with the factors α
// of the loaded tracks. Returns 1 when the bridge chapter was written, else
// 0 (nothing or only the building chapter).
int Write_NAD_Lastfaktoren_Oli(FILE* file);

// The chapter's title and the tables of EN 1992-1-1, EN 1992-1-2 (fire) and
// EN 1992-2 (bridges) with the rows the EN 1992 rule flags show. Nothing for
// a null file.
void Write_NAD_EC2_Oli(FILE* file);
// The EN 1992-1-1 table alone (the rule flags computed anew).
void Write_EC2_Param_Table(FILE* file);
