/*
 * Holds fixed tables describing result values (symbol, German description, unit) and joins them
 * into the list that fits a result type. Result_Type_Group turns a kind and type into a group,
 * Result_Value_Pieces picks the tables for that group, and Assemble_Result_Values copies their
 * rows one after another into the caller's vector. In the assembled lists the first number of a
 * row is its position in the joined list, or -1, so a table fits only behind the tables it was
 * numbered for. The remaining functions hand out single tables directly, without copying. The data
 * is constant, so the functions share no changing state.
 */
#include "outlist/resdesc.h"

#include <iterator>

namespace {

// Kinds 7, 15 and 21 hold minimum and maximum: the extremes are the minima
// (0..41) followed by their maxima (42..83).
const ResultValueDescriptor kExtremes[] = {
    {0, 0x6020, 0, "min ux", "min. Verschiebung in x-Richtung", "mm", 1.0},  // 0
    {1, 0x6020, 1, "min ux", "min. Durchbiegung in x-Richtung", "mm", 1.0},  // 1
    {2, 0x6021, 1, "min uy", "min. Durchbiegung in y-Richtung", "mm", 1.0},  // 2
    {3, 0x6020, 3, "min \332x", "min. Verdrehung um die x-Achse", "\211", 1.0},  // 3
    {4, 0x6020, 4, "min \332y", "min. Verdrehung um die y-Achse", "\211", 1.0},  // 4
    {5, 0x6020, 4, "min \332z", "min. Verdrehung um die z-Achse", "\211", 1.0},  // 5
    {-1, 0x6020, 6, "min \322x", "min. Verwindung um die x-Achse", "\211/m", 1.0},  // 6
    {7, 0x6020, 7, "min N", "min. Normalkraft in l-Richtung", "kN", 1.0},  // 7
    {8, 0x6020, 8, "min Vx", "min. Querkraft in X-Richtung", "kN", 1.0},  // 8
    {9, 0x6021, 8, "min Vy", "min. Querkraft in Y-Richtung", "kN", 1.0},  // 9
    {10, 0x6020, 10, "min T", "min. Torsionsmoment um die l-Achse", "kNm", 1.0},  // 10
    {11, 0x6020, 11, "min Mx", "min. Moment um die X-Achse", "kNm", 1.0},  // 11
    {12, 0x6020, 11, "min My", "min. Moment um die Y-Achse", "kNm", 1.0},  // 12
    {-1, 0x6020, 13, "min M\320", "min. Wölbmoment bzgl. der l-Achse", "kNm2", 1.0},  // 13
    {-1, 0x6020, 14, "min Tp", "min. primäres Torsionsmoment", "kNm", 1.0},  // 14
    {-1, 0x6020, 14, "min Ts", "min. sekundäres Torsionsmoment", "kNm", 1.0},  // 15
    {-1, 0x6020, 14, "min T\345", "min. Wagner-Torsionsmoment", "kNm", 1.0},  // 16
    {-1, 0x6020, -1, "min K\345", "min. Wagner-Koeffizient", "kNm2", 1.0},  // 17
    {18, 0x6021, 19, "min uX", "min. Durchbiegung in X-Richtung", "mm", 1.0},  // 18
    {19, 0x6020, 19, "min uY", "min. Durchbiegung in Y-Richtung", "mm", 1.0},  // 19
    {20, 0x6020, 20, "min uZ", "min. Verschiebung in Z-Richtung", "mm", 1.0},  // 20
    {21, 0x6020, 22, "min \332X", "min. Verdrehung um die X-Achse", "\211", 1.0},  // 21
    {22, 0x6020, 22, "min \332Y", "min. Verdrehung um die Y-Achse", "\211", 1.0},  // 22
    {23, 0x6020, 23, "min \332Z", "min. Verdrehung um die Z-Achse", "\211", 1.0},  // 23
    {-1, 0x6020, -1, "min \322X", "min. Verwindung um die X-Achse", "\211/m", 1.0},  // 24
    {25, 0x6021, 26, "min FX", "min. Schnittkraft in X-Richtung", "kN", 1.0},  // 25
    {26, 0x6020, 26, "min FY", "min. Schnittkraft in Y-Richtung", "kN", 1.0},  // 26
    {27, 0x6020, 27, "min FZ", "min. Schnittkraft in Z-Richtung", "kN", 1.0},  // 27
    {28, 0x6020, 29, "min MX", "min. Moment um die X-Achse", "kNm", 1.0},  // 28
    {29, 0x6020, 29, "min MY", "min. Moment um die Y-Achse", "kNm", 1.0},  // 29
    {30, 0x6020, 30, "min MZ", "min. Moment um die Z-Achse", "kNm", 1.0},  // 30
    {-1, 0x6020, -1, "min M\266", "min. Wölbmoment bzgl. der X-Achse", "kNm2", 1.0},  // 31
    {32, 0x6020, 32, "min bfx", "min. Bettungskraft in x-Richtung", "kN/m", 1.0},  // 32
    {33, 0x6020, 33, "min \314bx", "min. Bettungsspannung in x-Richtung", "kN/m2", 1.0},  // 33
    {34, 0x6021, 33, "min \314by", "min. Bettungsspannung in y-Richtung", "kN/m2", 1.0},  // 34
    {35, 0x6020, 35, "min bmx", "min. Einspannmoment um die x-Achse", "kNm/m", 1.0},  // 35
    {36, 0x6020, 36, "min bmy", "min. Einspannmoment um die y-Achse", "kNm/m", 1.0},  // 36
    {37, 0x6020, 36, "min bmz", "min. Einspannmoment um die z-Achse", "kNm/m", 1.0},  // 37
    {-1, 0x6020, -1, "bm\320", nullptr, "kNm2/m", 1.0},  // 38
    {39, 0x6020, 39, "min ksx", "min. Bettungsmodul in X-Richtung", "kN/m3", 1.0},  // 39
    {40, 0x6021, 39, "min ksy", "min. Bettungsmodul in Y-Richtung", "kN/m3", 1.0},  // 40
    {41, 0x6021, 39, "min ks(u)", "min. effektiver Bettungsmodul in Richtung der Verformung", "kN/m3", 1.0},  // 41
    {42, 0x6020, 0, "max ux", "max. Verschiebung in x-Richtung", "mm", 1.0},  // 42
    {43, 0x6020, 1, "max ux", "max. Durchbiegung in x-Richtung", "mm", 1.0},  // 43
    {44, 0x6021, 1, "max uy", "max. Durchbiegung in y-Richtung", "mm", 1.0},  // 44
    {45, 0x6020, 3, "max \332x", "max. Verdrehung um die x-Achse", "\211", 1.0},  // 45
    {46, 0x6020, 4, "max \332y", "max. Verdrehung um die y-Achse", "\211", 1.0},  // 46
    {47, 0x6020, 4, "max \332z", "max. Verdrehung um die z-Achse", "\211", 1.0},  // 47
    {-1, 0x6020, 6, "max \322x", "max. Verwindung um die x-Achse", "\211/m", 1.0},  // 48
    {49, 0x6020, 7, "max N", "max. Normalkraft in l-Richtung", "kN", 1.0},  // 49
    {50, 0x6020, 8, "max Vx", "max. Querkraft in X-Richtung", "kN", 1.0},  // 50
    {51, 0x6021, 8, "max Vy", "max. Querkraft in Y-Richtung", "kN", 1.0},  // 51
    {52, 0x6020, 10, "max T", "max. Torsionsmoment um die l-Achse", "kNm", 1.0},  // 52
    {53, 0x6020, 11, "max Mx", "max. Moment um die X-Achse", "kNm", 1.0},  // 53
    {54, 0x6020, 11, "max My", "max. Moment um die Y-Achse", "kNm", 1.0},  // 54
    {-1, 0x6020, 13, "max M\320", "max. Wölbmoment bzgl. der l-Achse", "kNm2", 1.0},  // 55
    {-1, 0x6020, 14, "max Tp", "max. primäres Torsionsmoment", "kNm", 1.0},  // 56
    {-1, 0x6020, 14, "max Ts", "max. sekundäres Torsionsmoment", "kNm", 1.0},  // 57
    {-1, 0x6020, 14, "max T\345", "max. Wagner-Torsionsmoment", "kNm", 1.0},  // 58
    {-1, 0x6020, -1, "max K\345", "max. Wagner-Koeffizient", "kNm2", 1.0},  // 59
    {60, 0x6021, 19, "max uX", "max. Durchbiegung in X-Richtung", "mm", 1.0},  // 60
    {61, 0x6020, 19, "max uY", "max. Durchbiegung in Y-Richtung", "mm", 1.0},  // 61
    {62, 0x6020, 20, "max uZ", "max. Verschiebung in Z-Richtung", "mm", 1.0},  // 62
    {63, 0x6020, 22, "max \332X", "max. Verdrehung um die X-Achse", "\211", 1.0},  // 63
    {64, 0x6020, 22, "max \332Y", "max. Verdrehung um die Y-Achse", "\211", 1.0},  // 64
    {65, 0x6020, 23, "max \332Z", "max. Verdrehung um die Z-Achse", "\211", 1.0},  // 65
    {-1, 0x6020, -1, "max \322X", "max. Verwindung um die X-Achse", "\211/m", 1.0},  // 66
    {67, 0x6021, 26, "max FX", "max. Schnittkraft in X-Richtung", "kN", 1.0},  // 67
    {68, 0x6020, 26, "max FY", "max. Schnittkraft in Y-Richtung", "kN", 1.0},  // 68
    {69, 0x6020, 27, "max FZ", "max. Schnittkraft in Z-Richtung", "kN", 1.0},  // 69
    {70, 0x6020, 29, "max MX", "max. Moment um die X-Achse", "kNm", 1.0},  // 70
    {71, 0x6020, 29, "max MY", "max. Moment um die Y-Achse", "kNm", 1.0},  // 71
    {72, 0x6020, 30, "max MZ", "max. Moment um die Z-Achse", "kNm", 1.0},  // 72
    {-1, 0x6020, -1, "max M\266", "max. Wölbmoment bzgl. der X-Achse", "kNm2", 1.0},  // 73
    {74, 0x6020, 32, "max bfx", "max. Bettungskraft in x-Richtung", "kN/m", 1.0},  // 74
    {75, 0x6020, 33, "max \314bx", "max. Bettungsspannung in x-Richtung", "kN/m2", 1.0},  // 75
    {76, 0x6021, 33, "max \314by", "max. Bettungsspannung in y-Richtung", "kN/m2", 1.0},  // 76
    {77, 0x6020, 35, "max bmx", "max. Einspannmoment um die x-Achse", "kNm/m", 1.0},  // 77
    {78, 0x6020, 36, "max bmy", "max. Einspannmoment um die y-Achse", "kNm/m", 1.0},  // 78
    {79, 0x6020, 36, "max bmz", "max. Einspannmoment um die z-Achse", "kNm/m", 1.0},  // 79
    {-1, 0x6020, -1, "bm\320", nullptr, "kNm2/m", 1.0},  // 80
    {81, 0x6020, 39, "max ksx", "max. Bettungsmodul in X-Richtung", "kN/m3", 1.0},  // 81
    {82, 0x6021, 39, "max ksy", "max. Bettungsmodul in Y-Richtung", "kN/m3", 1.0},  // 82
    {83, 0x6021, 39, "max ks(u)", "max. effektiver Bettungsmodul in Richtung der Verformung", "kN/m3", 1.0},  // 83
};
// Follows the 84 rows of kExtremes, hence the start at 84. The third number ties related rows
// together: the areas carry 84, whether in cm2 or cm2/m, while µs and U,Asl carry their own 87 and
// 94. Rows in kDesign and kStateII refer back to 84, and rows in kShearDesign and kFatigue to 94.
// Adding a row here moves the start of the tables placed behind it from 95 to 96, so their numbers
// have to move too.
const ResultValueDescriptor kReinforcement[] = {
    {84, 0x6022, 84, "Asl", "Bewehrung", "cm2", 1.0},  // 84
    {85, 0x6022, 84, "Aslp", "Punktbewehrung", "cm2", 1.0},  // 85
    {86, 0x6022, 84, "asll", "Linienbewehrung", "cm2/m", 1.0},  // 86
    {87, 0x6022, 87, "µs", "Bewehrungsgrad", "%", 1.0},  // 87
    {88, 0x6022, 84, "\243Asl", "Zusatzbewehrung", "cm2", 1.0},  // 88
    {89, 0x6022, 84, "\243Aslp", "Zusatzpunktbewehrung", "cm2", 1.0},  // 89
    {90, 0x6022, 84, "\243asll", "Zusatzlinienbewehrung", "cm2/m", 1.0},  // 90
    {91, 0x6022, 84, "As0l", "Grundbewehrung des Nachweises", "cm2", 1.0},  // 91
    {92, 0x6022, 84, "As0lp", "Grundpunktbewehrung des Nachweises", "cm2", 1.0},  // 92
    {93, 0x6022, 84, "as0ll", "Grundlinienbewehrung des Nachweises", "cm2/m", 1.0},  // 93
    {94, 0x6022, 94, "U,Asl", "Ausnutzung der Querschnittstragfähigkeit", nullptr, 1.0},  // 94
};
// Starts at 84 + 11 = 95, behind kExtremes and kReinforcement. The longitudinal areas point back
// to 84, the first row of kReinforcement, so they belong with the areas there; the two stirrup
// rows form their own set under 101. The nine rows end at 103, which lets either kShear or
// kShearDesign continue at 104.
const ResultValueDescriptor kDesign[] = {
    {95, 0x6022, 84, "Asbl", "erf. Bewehrung", "cm2", 1.0},  // 95
    {96, 0x6022, 84, "Asblp", "erf. Punktbewehrung", "cm2", 1.0},  // 96
    {97, 0x6022, 84, "asbll", "erf. Linienbewehrung", "cm2/m", 1.0},  // 97
    {98, 0x6022, 84, "Asdl", "Druckbewehrung", "cm2", 1.0},  // 98
    {99, 0x6022, 84, "Asdlp", "Punktdruckbewehrung", "cm2", 1.0},  // 99
    {100, 0x6022, 84, "asdll", "Liniendruckbewehrung", "cm2/m", 1.0},  // 100
    {101, 0x6022, 101, "asw", "Bügelbewehrung infolge Querkraft (gesamt)", "cm2/m", 1.0},  // 101
    {102, 0x6022, 84, "AsT", "Längsbewehrung infolge Torsion", "cm2", 1.0},  // 102
    {103, 0x6022, 101, "aswT", "Bügelbewehrung infolge Torsion (je Seite)", "cm2/m", 1.0},  // 103
};
// Closes the Type1 list at positions 104 to 107, giving 108 rows in total. An octal escape takes
// at most three digits, so "\3470" is the one byte \347 followed by the character 0, not a longer
// code.
const ResultValueDescriptor kShear[] = {
    {104, 0x6022, 104, "SB", "Schubbereich", nullptr, 1.0},  // 104
    {105, 0x6022, 105, "\347", "Bemessungsschubspannung infolge Querkraft", "MN/m2", 1.0},  // 105
    {106, 0x6022, 105, "\3470", "Schubspannung infolge Querkraft", "MN/m2", 1.0},  // 106
    {107, 0x6022, 105, "\347T", "Schubspannung infolge Torsion", "MN/m2", 1.0},  // 107
};
// Takes the place of kDesign behind kReinforcement, so 95 means Asl,Min here but Asbl there. A
// position therefore identifies a value only together with its group. The same three rows open
// kCracks; a change to one table normally belongs in the other as well.
const ResultValueDescriptor kMinReinforcement[] = {
    {95, 0x6022, 95, "Asl,Min", "Mindestbewehrung (Rissnachweis)", "cm2", 1.0},  // 95
    {96, 0x6022, 95, "Aslp,Min", "Mindestpunktbewehrung (Rissnachweis)", "cm2", 1.0},  // 96
    {97, 0x6022, 95, "asll,Min", "Mindestlinienbewehrung (Rissnachweis)", "cm2/m", 1.0},  // 97
};
// Minima at 96 to 101 have their maxima six rows later, for example 97 and 103 for the first
// curvature; the safety at 95 has a minimum only. Both curvature directions and both extremes
// share the third number 97, the ratios share 99, and the strains have none (-1). The last three
// rows return to 84, joining the areas of kReinforcement. Octal escapes end after three digits, so
// in "\301eff" the letters stay text, whereas a hexadecimal escape would swallow them.
const ResultValueDescriptor kStateII[] = {
    {95, 0x6022, 95, "min \301", "min. Sicherheit", nullptr, 1.0},  // 95
    {96, 0x6020, -1, "min \2760", "min. Dehnung im Schwerpunkt", "\211", 1.0},  // 96
    {97, 0x6020, 97, "min \325\301", "min. Krümmung um die \301-Achse", "\211/m", 1.0},  // 97
    {98, 0x6020, 97, "min \325\323", "min. Krümmung um die \323-Achse", "\211/m", 1.0},  // 98
    {99, 0x6022, 99, "min Aeff/Ac", "min. effektive Querschnittsfläche", nullptr, 1.0},  // 99
    {100, 0x6022, 99, "min Ixeff/Ixc", "min. effektives Trägheitsmoment um die X-Achse", nullptr, 1.0},  // 100
    {101, 0x6022, 99, "min Iyeff/Iyc", "min. effektives Trägheitsmoment um die Y-Achse", nullptr, 1.0},  // 101
    {102, 0x6020, -1, "max \2760", "max. Dehnung im Schwerpunkt", "\211", 1.0},  // 102
    {103, 0x6020, 97, "max \325\301", "max. Krümmung um die \301-Achse", "\211/m", 1.0},  // 103
    {104, 0x6020, 97, "max \325\323", "max. Krümmung um die \323-Achse", "\211/m", 1.0},  // 104
    {105, 0x6020, 99, "max Aeff/Ac", "max. effektive Querschnittsfläche", nullptr, 1.0},  // 105
    {106, 0x6020, 99, "max I\301eff/I\301c", "max. effektives Trägheitsmoment um die \301-Achse", nullptr, 1.0},  // 106
    {107, 0x6020, 99, "max I\323eff/I\323c", "max. effektives Trägheitsmoment um die \323-Achse", nullptr, 1.0},  // 107
    {108, 0x6022, 84, "Asbl", "erf. Bewehrung", "cm2", 1.0},  // 108
    {109, 0x6022, 84, "Asblp", "erf. Punktbewehrung", "cm2", 1.0},  // 109
    {110, 0x6022, 84, "asbll", "erf. Linienbewehrung", "cm2/m", 1.0},  // 110
};
// Stands directly behind kExtremes, because the steel list has no reinforcement rows; its 84 to 93
// thus overlap the numbers of kReinforcement. The third number names the last row of a set here,
// not the first: 84 and 85 carry 85, 86 to 88 carry 88, 89 to 93 carry 93. Code that reads it must
// not assume that the row it names comes before the others.
const ResultValueDescriptor kSteel[] = {
    {84, 0x6020, 85, "min \345", "min. elastische Randspannung", "MN/m2", 1.0},  // 84
    {85, 0x6020, 85, "max \345", "max. elastische Randspannung", "MN/m2", 1.0},  // 85
    {86, 0x6022, 88, "\345el", "elastische Nachweisspannung", "MN/m2", 1.0},  // 86
    {87, 0x6022, 88, "\347", "max. elastische Schubspannung", "MN/m2", 1.0},  // 87
    {88, 0x6022, 88, "\345V", "max. elastische Vergleichsspannung", "MN/m2", 1.0},  // 88
    {89, 0x6022, 93, "U\345,el", "elastische Querschnittsausnutzung", nullptr, 1.0},  // 89
    {90, 0x6022, 93, "U\345,pl", "plastische Querschnittsausnutzung", nullptr, 1.0},  // 90
    {91, 0x6022, 93, "c/t 0-0", "vorh(c/t)/grenz(c/t), beidseitig gelenkig", nullptr, 1.0},  // 91
    {92, 0x6022, 93, "c/t --0", "vorh(c/t)/grenz(c/t), einseitig gelenkig", nullptr, 1.0},  // 92
    {93, 0x6022, 93, "U", "Ausnutzung", nullptr, 1.0},  // 93
};
// Alternative to kShear behind kDesign, again from 104. The row for the largest angle has -1 as
// its first number but still occupies position 111, which is why the next row is 112. It stays
// linked to the smallest angle through the shared third number 110. The utilisation at 112 points
// back to 94, the utilisation row of kReinforcement.
const ResultValueDescriptor kShearDesign[] = {
    {104, 0x6022, 104, "VEd", "zug. Bemessungsquerkraft", "kN", 1.0},  // 104
    {105, 0x6022, 104, "VRdct", "zug. Bemessungswert der Querkrafttragfähigkeit", "kN", 1.0},  // 105
    {106, 0x6022, 106, "VRdmax", "zug. Bemessungswert der max. Querkrafttragfähigkeit", "kN", 1.0},  // 106
    {107, 0x6022, 107, "AB", "Ausnutzungsbereich", nullptr, 1.0},  // 107
    {108, 0x6022, 108, "TEd", "zug. Bemessungstorsionmoment", "kNm", 1.0},  // 108
    {109, 0x6022, 109, "TRdmax", "zug. Bemessungswert der max. Torsionstragfähigkeit", "kNm", 1.0},  // 109
    {110, 0x6022, 110, "min \312", "min. zug. Druckstrebenwinkel", "°", 1.0},  // 110
    {-1, 0x6020, 110, "max \312", "max. zug. Druckstrebenwinkel", "°", 1.0},  // 111
    {112, 0x6022, 94, "U,V+T", "Ausnutzung der Druckstrebentragfähigkeit", nullptr, 1.0},  // 112
};
// Repeats the three rows of kMinReinforcement and adds the limit diameters, which share 98. With
// 84 + 11 + 6 rows the list for this group has 101 entries, the last at position 100.
const ResultValueDescriptor kCracks[] = {
    {95, 0x6022, 95, "Asl,Min", "Mindestbewehrung (Rissnachweis)", "cm2", 1.0},  // 95
    {96, 0x6022, 95, "Aslp,Min", "Mindestpunktbewehrung (Rissnachweis)", "cm2", 1.0},  // 96
    {97, 0x6022, 95, "asll,Min", "Mindestlinienbewehrung (Rissnachweis)", "cm2/m", 1.0},  // 97
    {98, 0x6022, 98, "zul dsR", "zulässiger Grenzdurchmesser", "mm", 1.0},  // 98
    {99, 0x6022, 98, "zul dsRp", "zulässiger Grenzdurchmesser (Punkte)", "mm", 1.0},  // 99
    {100, 0x6022, 98, "zul dsRl", "zulässiger Grenzdurchmesser (Linien)", "mm", 1.0},  // 100
};
// Minima come first and the matching maxima four rows later: steel stress at 95 and 99, concrete
// stress at 98 and 102. The third number ignores minimum and maximum, so the six steel rows share
// 95 and the two concrete rows share 98.
const ResultValueDescriptor kStresses[] = {
    {95, 0x6020, 95, "min \345s", "min. Stahlspannung", "MN/m2", 1.0},  // 95
    {96, 0x6020, 95, "min \345sp", "min. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 96
    {97, 0x6020, 95, "min \345sl", "min. Stahlspannung (Linien)", "MN/m2", 1.0},  // 97
    {98, 0x6020, 98, "min \345c", "min. Betonspannung", "MN/m2", 1.0},  // 98
    {99, 0x6020, 95, "max \345s", "max. Stahlspannung", "MN/m2", 1.0},  // 99
    {100, 0x6020, 95, "max \345sp", "max. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 100
    {101, 0x6020, 95, "max \345sl", "max. Stahlspannung (Linien)", "MN/m2", 1.0},  // 101
    {102, 0x6020, 98, "max \345c", "max. Betonspannung", "MN/m2", 1.0},  // 102
};
// Used only for Result_Group::Fatigue without a collective. Unlike in kStresses, minima and maxima
// are kept apart by the third number: steel has 99 for the minima and 103 for the maxima, concrete
// 102 and 106. The concrete utilisation at 98 refers to 94 in kReinforcement, and the three
// stirrup areas at the end share 108.
const ResultValueDescriptor kFatigue[] = {
    {95, 0x6022, 95, "\243\345s", "Schwingbreite", "MN/m2", 1.0},  // 95
    {96, 0x6022, 95, "\243\345sp", "Schwingbreite (Punkte)", "MN/m2", 1.0},  // 96
    {97, 0x6022, 95, "\243\345sl", "Schwingbreite (Linien)", "MN/m2", 1.0},  // 97
    {98, 0x6022, 94, "Uc", "Betonausnutzung aus Ermüdung", nullptr, 1.0},  // 98
    {99, 0x6020, 99, "min \345s", "min. Stahlspannung", "MN/m2", 1.0},  // 99
    {100, 0x6020, 99, "min \345sp", "min. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 100
    {101, 0x6020, 99, "min \345sl", "min. Stahlspannung (Linien)", "MN/m2", 1.0},  // 101
    {102, 0x6020, 102, "min \345c", "min. Betonspannung", "MN/m2", 1.0},  // 102
    {103, 0x6020, 103, "max \345s", "max. Stahlspannung", "MN/m2", 1.0},  // 103
    {104, 0x6020, 103, "max \345sp", "max. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 104
    {105, 0x6020, 103, "max \345sl", "max. Stahlspannung (Linien)", "MN/m2", 1.0},  // 105
    {106, 0x6020, 106, "max \345c", "max. Betonspannung", "MN/m2", 1.0},  // 106
    {107, 0x6022, 107, "\243\345sw", "Schwingbreite der Bügelbewehrung", "MN/m2", 1.0},  // 107
    {108, 0x6022, 108, "asw", "Bügelbewehrung inkl. Ermüdung (gesamt)", "cm2/m", 1.0},  // 108
    {109, 0x6022, 108, "\243asw", "Zusatzbügelbewehrung aus Ermüdungsnachweis (gesamt)", "cm2/m", 1.0},  // 109
    {110, 0x6022, 108, "as0w", "Anfangsbügelbewehrung für Ermüdungsnachweis (gesamt)", "cm2/m", 1.0},  // 110
};
// One row per value instead of a minimum and a maximum, in the same order as both halves of
// kExtremes: N is row 7 here, and rows 7 and 49 there. Where the third number linked only the two
// extremes of one value, as for N, it is -1 here; where it links two directions it stays, as 8 for
// Vx and Vy. The table starts the lists for a collective and also serves
// Loadcase_Value_Descriptors and Action_Value_Descriptors, so moving a row affects all three uses.
const ResultValueDescriptor kLkValues[] = {
    {0, 0x6020, -1, "ux", "Verschiebung in x-Richtung", "mm", 1.0},  // 0
    {1, 0x6020, 1, "ux", "Durchbiegung in X-Richtung", "mm", 1.0},  // 1
    {2, 0x6021, 1, "uy", "Durchbiegung in Y-Richtung", "mm", 1.0},  // 2
    {3, 0x6020, -1, "\332x", "Verdrehung um die x-Achse", "\211", 1.0},  // 3
    {4, 0x6020, 4, "\332y", "Verdrehung um die y-Achse", "\211", 1.0},  // 4
    {5, 0x6020, 4, "\332z", "Verdrehung um die z-Achse", "\211", 1.0},  // 5
    {-1, 0x6020, -1, "\322x", "Verwindung um die x-Achse", "\211/m", 1.0},  // 6
    {7, 0x6020, -1, "N", "Normalkraft in l-Richtung", "kN", 1.0},  // 7
    {8, 0x6020, 8, "Vx", "Querkraft in X-Richtung", "kN", 1.0},  // 8
    {9, 0x6021, 8, "Vy", "Querkraft in Y-Richtung", "kN", 1.0},  // 9
    {10, 0x6020, -1, "T", "Torsionsmoment um die l-Achse", "kNm", 1.0},  // 10
    {11, 0x6020, 11, "Mx", "Moment um die X-Achse", "kNm", 1.0},  // 11
    {12, 0x6020, 11, "My", "Moment um die Y-Achse", "kNm", 1.0},  // 12
    {-1, 0x6020, -1, "M\320", "Wölbmoment bzgl. der l-Achse", "kNm2", 1.0},  // 13
    {-1, 0x6020, 14, "Tp", "primäres Torsionsmoment", "kNm", 1.0},  // 14
    {-1, 0x6020, 14, "Ts", "sekundäres Torsionsmoment", "kNm", 1.0},  // 15
    {-1, 0x6020, 14, "T\345", "Wagner-Torsionsmoment", "kNm", 1.0},  // 16
    {-1, 0x6020, -1, "K\345", "Wagner-Koeffizient", "kNm2", 1.0},  // 17
    {18, 0x6021, 19, "uX", "Durchbiegung in X-Richtung", "mm", 1.0},  // 18
    {19, 0x6020, 19, "uY", "Durchbiegung in Y-Richtung", "mm", 1.0},  // 19
    {20, 0x6020, -1, "uZ", "Verschiebung in Z-Richtung", "mm", 1.0},  // 20
    {21, 0x6020, 22, "\332X", "Verdrehung um die X-Achse", "\211", 1.0},  // 21
    {22, 0x6020, 22, "\332Y", "Verdrehung um die Y-Achse", "\211", 1.0},  // 22
    {23, 0x6020, -1, "\332Z", "Verdrehung um die Z-Achse", "\211", 1.0},  // 23
    {-1, 0x6020, -1, "\322X", "Verwindung um die X-Achse", "\211/m", 1.0},  // 24
    {25, 0x6021, 26, "FX", "Schnittkraft in X-Richtung", "kN", 1.0},  // 25
    {26, 0x6020, 26, "FY", "Schnittkraft in Y-Richtung", "kN", 1.0},  // 26
    {27, 0x6020, -1, "FZ", "Schnittkraft in Z-Richtung", "kN", 1.0},  // 27
    {28, 0x6020, 29, "MX", "Moment um die X-Achse", "kNm", 1.0},  // 28
    {29, 0x6020, 29, "MY", "Moment um die Y-Achse", "kNm", 1.0},  // 29
    {30, 0x6020, -1, "MZ", "Moment um die Z-Achse", "kNm", 1.0},  // 30
    {-1, 0x6020, -1, "M\266", "Wölbmoment bzgl. der X-Achse", "kNm2", 1.0},  // 31
    {32, 0x6020, -1, "bfx", "Bettungskraft in x-Richtung", "kN/m", 1.0},  // 32
    {33, 0x6020, 33, "\314bx", "Bettungsspannung in X-Richtung", "kN/m2", 1.0},  // 33
    {34, 0x6021, 33, "\314by", "Bettungsspannung in Y-Richtung", "kN/m2", 1.0},  // 34
    {35, 0x6020, -1, "bmx", "Einspannmoment um die x-Achse", "kNm/m", 1.0},  // 35
    {36, 0x6020, 36, "bmy", "Einspannmoment um die y-Achse", "kNm/m", 1.0},  // 36
    {37, 0x6020, 36, "bmz", "Einspannmoment um die z-Achse", "kNm/m", 1.0},  // 37
    {-1, 0x6020, -1, "bm\320", nullptr, "kNm2/m", 1.0},  // 38
    {39, 0x6020, 39, "cal ksx", "effektiver Bettungsmodul in X-Richtung", "kN/m3", 1.0},  // 39
    {40, 0x6021, 39, "cal ksy", "effektiver Bettungsmodul in Y-Richtung", "kN/m3", 1.0},  // 40
    {41, 0x6021, 39, "cal ks(u)", "effektiver Bettungsmodul in Richtung der Verformung", "kN/m3", 1.0},  // 41
};
// The rows of kReinforcement moved down by 42, since kLkValues has 42 rows where kExtremes has 84.
// First and third numbers move together: 84 becomes 42, 87 becomes 45 and 94 becomes 52.
const ResultValueDescriptor kLkReinforcement[] = {
    {42, 0x6022, 42, "Asl", "Bewehrung", "cm2", 1.0},  // 42
    {43, 0x6022, 42, "Aslp", "Punktbewehrung", "cm2", 1.0},  // 43
    {44, 0x6022, 42, "asll", "Linienbewehrung", "cm2/m", 1.0},  // 44
    {45, 0x6022, 45, "µs", "Bewehrungsgrad", "%", 1.0},  // 45
    {46, 0x6022, 42, "\243Asl", "Zusatzbewehrung", "cm2", 1.0},  // 46
    {47, 0x6022, 42, "\243Aslp", "Zusatzpunktbewehrung", "cm2", 1.0},  // 47
    {48, 0x6022, 42, "\243asll", "Zusatzlinienbewehrung", "cm2/m", 1.0},  // 48
    {49, 0x6022, 42, "As0l", "Grundbewehrung des Nachweises", "cm2", 1.0},  // 49
    {50, 0x6022, 42, "As0lp", "Grundpunktbewehrung des Nachweises", "cm2", 1.0},  // 50
    {51, 0x6022, 42, "as0ll", "Grundlinienbewehrung des Nachweises", "cm2/m", 1.0},  // 51
    {52, 0x6022, 52, "U,Asl", "Ausnutzung der Querschnittstragfähigkeit", nullptr, 1.0},  // 52
};
// Counterpart of kDesign, again 42 lower: it starts at 42 + 11 = 53, and the stirrup set 101
// becomes 59. The third number 42 reaches back to the first row of kLkReinforcement.
const ResultValueDescriptor kLkDesign[] = {
    {53, 0x6022, 42, "Asbl", "erf. Bewehrung", "cm2", 1.0},  // 53
    {54, 0x6022, 42, "Asblp", "erf. Punktbewehrung", "cm2", 1.0},  // 54
    {55, 0x6022, 42, "asbll", "erf. Linienbewehrung", "cm2/m", 1.0},  // 55
    {56, 0x6022, 42, "Asdl", "Druckbewehrung", "cm2", 1.0},  // 56
    {57, 0x6022, 42, "Asdlp", "Punktdruckbewehrung", "cm2", 1.0},  // 57
    {58, 0x6022, 42, "asdll", "Liniendruckbewehrung", "cm2/m", 1.0},  // 58
    {59, 0x6022, 59, "asw", "Bügelbewehrung infolge Querkraft (gesamt)", "cm2/m", 1.0},  // 59
    {60, 0x6022, 42, "AsT", "Längsbewehrung infolge Torsion", "cm2", 1.0},  // 60
    {61, 0x6022, 59, "aswT", "Bügelbewehrung infolge Torsion (je Seite)", "cm2/m", 1.0},  // 61
};
// Counterpart of kShear, 104 to 107 becoming 62 to 65. It relies on the nine rows of kLkDesign
// standing before it.
const ResultValueDescriptor kLkShear[] = {
    {62, 0x6022, 62, "SB", "Schubbereich", nullptr, 1.0},  // 62
    {63, 0x6022, 63, "\347", "Bemessungsschubspannung infolge Querkraft", "MN/m2", 1.0},  // 63
    {64, 0x6022, 63, "\3470", "Schubspannung infolge Querkraft", "MN/m2", 1.0},  // 64
    {65, 0x6022, 63, "\347T", "Schubspannung infolge Torsion", "MN/m2", 1.0},  // 65
};
// Counterpart of kMinReinforcement, with 95 to 97 becoming 53 to 55. It follows kLkReinforcement
// directly, in the place kLkDesign has in other groups.
const ResultValueDescriptor kLkMinReinforcement[] = {
    {53, 0x6022, 53, "Asl,Min", "Mindestbewehrung (Rissnachweis)", "cm2", 1.0},  // 53
    {54, 0x6022, 53, "Aslp,Min", "Mindestpunktbewehrung (Rissnachweis)", "cm2", 1.0},  // 54
    {55, 0x6022, 53, "asll,Min", "Mindestlinienbewehrung (Rissnachweis)", "cm2/m", 1.0},  // 55
};
// Has no block of maxima, so it is six rows shorter than kStateII. The first seven rows are 42
// lower than there (95 becomes 53), but the required areas at the end are 48 lower (108 becomes
// 60). A fixed offset of 42 therefore cannot translate positions between the two tables
// throughout.
const ResultValueDescriptor kLkStateII[] = {
    {53, 0x6022, 53, "\301", "Sicherheit", nullptr, 1.0},  // 53
    {54, 0x6020, -1, "\2760", "Dehnung im Schwerpunkt", "\211", 1.0},  // 54
    {55, 0x6020, 55, "\325\301", "Krümmung um die \301-Achse", "\211/m", 1.0},  // 55
    {56, 0x6020, 55, "\325\323", "Krümmung um die \323-Achse", "\211/m", 1.0},  // 56
    {57, 0x6022, 57, "Aeff/Ac", "effektive Querschnittsfläche", nullptr, 1.0},  // 57
    {58, 0x6022, 57, "Ixeff/Ixc", "effektives Trägheitsmoment um die X-Achse", nullptr, 1.0},  // 58
    {59, 0x6022, 57, "Iyeff/Iyc", "effektives Trägheitsmoment um die Y-Achse", nullptr, 1.0},  // 59
    {60, 0x6022, 42, "Asbl", "erf. Bewehrung", "cm2", 1.0},  // 60
    {61, 0x6022, 42, "Asblp", "erf. Punktbewehrung", "cm2", 1.0},  // 61
    {62, 0x6022, 42, "asbll", "erf. Linienbewehrung", "cm2/m", 1.0},  // 62
};
// Follows kLkValues without reinforcement rows, so it starts at 42. The edge stress keeps separate
// rows for minimum and maximum even though kLkValues has one row per value. As in kSteel, the
// third number names the last row of each set: 43, 46 and 51.
const ResultValueDescriptor kLkSteel[] = {
    {42, 0x6020, 43, "min \345", "min. elastische Randspannung", "MN/m2", 1.0},  // 42
    {43, 0x6020, 43, "max \345", "max. elastische Randspannung", "MN/m2", 1.0},  // 43
    {44, 0x6022, 46, "\345el", "elastische Nachweisspannung", "MN/m2", 1.0},  // 44
    {45, 0x6022, 46, "\347", "max. elastische Schubspannung", "MN/m2", 1.0},  // 45
    {46, 0x6022, 46, "\345V", "max. elastische Vergleichsspannung", "MN/m2", 1.0},  // 46
    {47, 0x6022, 51, "U\345,el", "elastische Querschnittsausnutzung", nullptr, 1.0},  // 47
    {48, 0x6022, 51, "U\345,pl", "plastische Querschnittsausnutzung", nullptr, 1.0},  // 48
    {49, 0x6022, 51, "c/t 0-0", "vorh(c/t)/grenz(c/t), beidseitig gelenkig", nullptr, 1.0},  // 49
    {50, 0x6022, 51, "c/t --0", "vorh(c/t)/grenz(c/t), einseitig gelenkig", nullptr, 1.0},  // 50
    {51, 0x6022, 51, "U", "Ausnutzung", nullptr, 1.0},  // 51
};
// Has a single row for the strut angle where kShearDesign has two. The numbers are 42 lower up to
// that angle (110 becomes 68), but the utilisation behind it drops by 43, from 112 to 69. Its
// third number 52 is the utilisation row of kLkReinforcement.
const ResultValueDescriptor kLkShearDesign[] = {
    {62, 0x6022, 62, "VEd", "zug. Bemessungsquerkraft", "kN", 1.0},  // 62
    {63, 0x6022, 62, "VRdct", "zug. Bemessungswert der Querkrafttragfähigkeit", "kN", 1.0},  // 63
    {64, 0x6022, 64, "VRdmax", "zug. Bemessungswert der max. Querkrafttragfähigkeit", "kN", 1.0},  // 64
    {65, 0x6022, 65, "AB", "Ausnutzungsbereich", nullptr, 1.0},  // 65
    {66, 0x6022, 66, "TEd", "zug. Bemessungstorsionmoment", "kNm", 1.0},  // 66
    {67, 0x6022, 67, "TRdmax", "zug. Bemessungswert der max. Torsionstragfähigkeit", "kNm", 1.0},  // 67
    {68, 0x6022, 68, "\312", "zug. Druckstrebenwinkel", "°", 1.0},  // 68
    {69, 0x6022, 52, "U,V+T", "Ausnutzung der Druckstrebentragfähigkeit", nullptr, 1.0},  // 69
};
// Counterpart of kCracks, 42 lower throughout; its first three rows equal kLkMinReinforcement. The
// list for this group ends at position 58, which makes 59 rows.
const ResultValueDescriptor kLkCracks[] = {
    {53, 0x6022, 53, "Asl,Min", "Mindestbewehrung (Rissnachweis)", "cm2", 1.0},  // 53
    {54, 0x6022, 53, "Aslp,Min", "Mindestpunktbewehrung (Rissnachweis)", "cm2", 1.0},  // 54
    {55, 0x6022, 53, "asll,Min", "Mindestlinienbewehrung (Rissnachweis)", "cm2/m", 1.0},  // 55
    {56, 0x6022, 56, "zul dsR", "zulässiger Grenzdurchmesser", "mm", 1.0},  // 56
    {57, 0x6022, 56, "zul dsRp", "zulässiger Grenzdurchmesser (Punkte)", "mm", 1.0},  // 57
    {58, 0x6022, 56, "zul dsRl", "zulässiger Grenzdurchmesser (Linien)", "mm", 1.0},  // 58
};
// The symbols leave out min and max, so "\345s" occurs at 53 and again at 57 and only the
// description tells the two apart. A search by symbol would stop at the first, so rows here have
// to be told apart by position.
const ResultValueDescriptor kLkStresses[] = {
    {53, 0x6020, 53, "\345s", "min. Stahlspannung", "MN/m2", 1.0},  // 53
    {54, 0x6020, 53, "\345sp", "min. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 54
    {55, 0x6020, 53, "\345sl", "min. Stahlspannung (Linien)", "MN/m2", 1.0},  // 55
    {56, 0x6020, 56, "\345c", "min. Betonspannung", "MN/m2", 1.0},  // 56
    {57, 0x6020, 53, "\345s", "max. Stahlspannung", "MN/m2", 1.0},  // 57
    {58, 0x6020, 53, "\345sp", "max. Stahlspannung (Punkte)", "MN/m2", 1.0},  // 58
    {59, 0x6020, 53, "\345sl", "max. Stahlspannung (Linien)", "MN/m2", 1.0},  // 59
    {60, 0x6020, 56, "\345c", "max. Betonspannung", "MN/m2", 1.0},  // 60
};
// Not part of an assembled list. The numbers begin at 10, not at 0, so they are no offsets into
// this array: the row numbered 12 is element 2. All five rows share the third number 10. Since the
// other summary table uses 10 for U,Asl, a number alone does not tell which summary a row comes
// from.
const ResultValueDescriptor kSteelSummary[] = {
    {10, 0x6022, 10, "U", "Ausnutzung", nullptr, 1.0},  // 0
    {11, 0x6022, 10, "U\345,el", "elastische Querschnittsausnutzung", nullptr, 1.0},  // 1
    {12, 0x6022, 10, "U\345,pl", "plastische Querschnittsausnutzung", nullptr, 1.0},  // 2
    {13, 0x6022, 10, "c/t 0-0", "vorh(c/t)/grenz(c/t), beidseitig gelenkig", nullptr, 1.0},  // 3
    {14, 0x6022, 10, "c/t --0", "vorh(c/t)/grenz(c/t), einseitig gelenkig", nullptr, 1.0},  // 4
};
// Here the numbers are the array offsets, 0 to 10. The basic areas come first, yet their third
// number is 3, the row of Asl further down, so the set is named after a row in its middle. AsT at
// 8 belongs to that set too, while the two stirrup rows around it share 7.
const ResultValueDescriptor kReinforcementSummary[] = {
    {0, 0x6022, 3, "As0l", "Grundbewehrung", "cm2", 1.0},  // 0
    {1, 0x6022, 3, "As0lp", "Grundpunktbewehrung", "cm2", 1.0},  // 1
    {2, 0x6022, 3, "as0ll", "Grundlinienbewehrung", "cm2/m", 1.0},  // 2
    {3, 0x6022, 3, "Asl", "Bewehrung", "cm2", 1.0},  // 3
    {4, 0x6022, 3, "Aslp", "Punktbewehrung", "cm2", 1.0},  // 4
    {5, 0x6022, 3, "asll", "Linienbewehrung", "cm2/m", 1.0},  // 5
    {6, 0x6022, 6, "µs", "Bewehrungsgrad", "%", 1.0},  // 6
    {7, 0x6022, 7, "asw", "Bügelbewehrung infolge Querkraft (gesamt)", "cm2/m", 1.0},  // 7
    {8, 0x6022, 3, "AsT", "Längsbewehrung infolge Torsion", "cm2", 1.0},  // 8
    {9, 0x6022, 7, "aswT", "Bügelbewehrung infolge Torsion (je Seite)", "cm2/m", 1.0},  // 9
    {10, 0x6022, 10, "U,Asl", "Ausnutzung der Querschnittstragfähigkeit", nullptr, 1.0},  // 10
};

// Takes the array by reference so that the compiler deduces N from the table itself; a row added
// to a table is counted without further changes. A plain pointer would not match this parameter,
// which rules out passing a table whose length has been lost.
template <size_t N>
Result_Value_Piece P(const ResultValueDescriptor (&items)[N]) {
  // Only the address and the row count are passed on. The tables have static storage, so the piece
  // stays usable after the call and nobody has to free anything.
  return {items, static_cast<int>(N)};
}

}  // namespace

// Reduces the many type numbers to the groups for which tables exist. The kind matters for types
// 33, 43 and 63 only; for other types it is ignored. Unknown types are no error but end in
// Envelopes. A new type that needs more than the basic values must be listed here, or its extra
// rows will not appear.
Result_Group Result_Type_Group(int kind, int type) {
  switch (type) {
    case 1: return Result_Group::Type1;
    case 2: return Result_Group::Type2;
    case 7: case 37: case 47: case 67: case 72: case 82: return Result_Group::StateII;
    // Gets the same tables as StateII in Result_Value_Pieces; the separate group value merely
    // keeps these types distinguishable for a caller.
    case 8: case 38: case 48: case 68: return Result_Group::StateII_8;
    // The only types whose list leaves out the reinforcement rows.
    case 11: case 12: case 211: case 212: return Result_Group::Steel;
    case 31: case 39: case 41: case 49: case 61: case 69: case 71: case 81: return Result_Group::Design;
    case 32: case 42: case 62: return Result_Group::Cracks;
    case 34: case 44: case 64: return Result_Group::Stresses;
    // The same type leads to different lists: type 33 with kind 15 gives Fatigue and, without a
    // collective, 111 rows; with kind 7 or 21 it gives Envelopes and just the 84 extremes.
    case 33: case 43: case 63: return kind == 15 ? Result_Group::Fatigue : Result_Group::Envelopes;
    // Also reached by types such as 0 or negative numbers, so the result is a valid group for
    // every input.
    default: return Result_Group::Envelopes;
  }
}

// Returns the tables in the order in which their rows must be joined. That order is part of the
// numbering: kDesign has to come after kReinforcement because its rows start at 95. The vector
// holds pieces that point into the tables, not copies of the rows.
std::vector<Result_Value_Piece> Result_Value_Pieces(Result_Group group, int collective) {
  using G = Result_Group;
  // Any value other than 0 selects the tables with one row per value, which start with 42 rows
  // instead of 84. The two sets must not be mixed, because their numbers assume different starts:
  // kReinforcement at 84, kLkReinforcement at 42.
  if (collective) {
    switch (group) {
      // Gives 42 + 11 + 9 + 4 = 66 rows, the last numbered 65.
      case G::Type1: return {P(kLkValues), P(kLkReinforcement), P(kLkDesign), P(kLkShear)};
      case G::Type2: return {P(kLkValues), P(kLkReinforcement), P(kLkMinReinforcement)};
      case G::StateII:
      case G::StateII_8: return {P(kLkValues), P(kLkReinforcement), P(kLkStateII)};
      case G::Steel: return {P(kLkValues), P(kLkSteel)};
      // Differs from Type1 only in the last table. With 42 + 11 + 9 + 8 rows the list has 70
      // entries, the last at 69.
      case G::Design: return {P(kLkValues), P(kLkReinforcement), P(kLkDesign), P(kLkShearDesign)};
      case G::Cracks: return {P(kLkValues), P(kLkReinforcement), P(kLkCracks)};
      case G::Stresses: return {P(kLkValues), P(kLkReinforcement), P(kLkStresses)};
      // Takes Fatigue as well as Envelopes, since there is no fatigue table for a collective. Both
      // then yield the 42 basic values alone.
      default: return {P(kLkValues)};
    }
  }
  // Reached with collective equal to 0; the lists from here on begin with minima at 0 to 41 and
  // maxima at 42 to 83.
  switch (group) {
    case G::Type1: return {P(kExtremes), P(kReinforcement), P(kDesign), P(kShear)};
    case G::Type2: return {P(kExtremes), P(kReinforcement), P(kMinReinforcement)};
    case G::StateII:
    // Adds up to 84 + 11 + 16 = 111 rows, the last at position 110.
    case G::StateII_8: return {P(kExtremes), P(kReinforcement), P(kStateII)};
    case G::Steel: return {P(kExtremes), P(kSteel)};
    // The longest list: 84 + 11 + 9 + 9 = 113 rows, ending with the utilisation at position 112.
    case G::Design: return {P(kExtremes), P(kReinforcement), P(kDesign), P(kShearDesign)};
    case G::Cracks: return {P(kExtremes), P(kReinforcement), P(kCracks)};
    case G::Stresses: return {P(kExtremes), P(kReinforcement), P(kStresses)};
    case G::Fatigue: return {P(kExtremes), P(kReinforcement), P(kFatigue)};
    // Leaves Envelopes, and any value without a case of its own, with the extremes only.
    default: return {P(kExtremes)};
  }
}

// Builds the joined list in the caller's vector and returns its length. Afterwards (*out)[i] is
// the row numbered i, unless that row carries -1. For Steel without a collective this gives 84 +
// 10 = 94 rows. The pointer is used unchecked, so out must not be null, in contrast to the count
// arguments of the functions below.
int Assemble_Result_Values(Result_Group group, int collective, std::vector<ResultValueDescriptor>* out) {
  // Drops rows from an earlier call; without this, a reused vector would keep the old list in
  // front and the positions would no longer match the numbers.
  out->clear();
  // Appends the pieces in the order given, which is what turns a table's start number into its
  // real position: after kExtremes the vector holds 84 rows, so the first row of the next table
  // lands at 84. The rows are copied, so changes to the vector leave the tables as they are.
  for (const Result_Value_Piece& p : Result_Value_Pieces(group, collective)) out->insert(out->end(), p.items, p.items + p.count);
  return static_cast<int>(out->size());
}

// Gives direct access to the 42 basic values without building a vector. The caller receives a
// pointer to constant static data and must not free it. A null count is allowed for callers that
// do not need the length.
const ResultValueDescriptor* Loadcase_Value_Descriptors(int* count) {
  if (count) *count = static_cast<int>(std::size(kLkValues));
  return kLkValues;
}

// Returns the same array as Loadcase_Value_Descriptors but reports a shorter length, so callers
// must keep to the count and not assume the full table.
const ResultValueDescriptor* Action_Value_Descriptors(int* count) {
  // Covers rows 0 to 38 and so stops before the three subgrade modulus rows at 39 to 41. The
  // number is written out, not derived from the table: if a row is added or removed ahead of them,
  // it has to be adjusted by hand.
  if (count) *count = 39;
  return kLkValues;
}

// Returns the five steel rows. Walk them by array index from 0 to count - 1; the numbers stored in
// the rows start at 10 and would lead past the end if used as an index.
const ResultValueDescriptor* Steel_Summary_Descriptors(int* count) {
  if (count) *count = static_cast<int>(std::size(kSteelSummary));
  return kSteelSummary;
}

// Returns the eleven reinforcement rows, whose stored numbers do match the array index. As with
// the other accessors, count may be null and the table stays owned by this module.
const ResultValueDescriptor* Reinforcement_Summary_Descriptors(int* count) {
  if (count) *count = static_cast<int>(std::size(kReinforcementSummary));
  return kReinforcementSummary;
}
