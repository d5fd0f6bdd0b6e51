// One line of text per load, as the object tree and the output lists show
// it: what the load is, its values with units, offsets and angle, and where
// it acts. Code page 850 with the output list's format codes (byte 0xCE and
// a letter: "\" index, "/" exponent, "r" regular type).
//
//   Einzellast_Text, Linienlast_Text, Lastobjekt_Text
#pragma once

struct Einzellast;
struct Lastobjekt;
struct Linienlast;

// The text of the load into buffer (cut at size); 1 when one was made, 0 for
// NULL, a record without values or a picture without text (the buffer then
// empty).
int Einzellast_Text(const Einzellast* record, char* buffer, int size);
int Linienlast_Text(const Linienlast* record, char* buffer, int size);
// The text of the load object's load; "unbekanntes Lastbild" for another
// load type or none.
int Lastobjekt_Text(const Lastobjekt* load, char* buffer, int size);
