// Every text the beam solver prints or formats, in one table.
//
// The solver's argument errors go to standard output in code page 1252 (the
// Windows code page: ä is 0xE4, ü is 0xFC), unlike every other text of the
// program. The compiler turns narrow literals into code page 850, so the
// 1252 texts are written as u8"" literals here and converted at compile time
// by Cp1252_Text; a character outside Latin-1 stops the build. The texts of
// the calculation protocol and the component names are code page 850 and are
// plain literals.
//
//   clcbexa_texts::k...   the refusal lines, memory messages and check lines
//   clcbexa_texts::kProtocol...   protocol formats (code page 850)
//   clcbexa_texts::kDisplacementNames, kForceNames   built-in component names
#pragma once

#include "platform/cp1252.h"

namespace clcbexa_texts {

// ---- standard output, code page 1252: argument errors of the definitions
inline constexpr char kSectionRange[] = "ClcBexa_DefineSection_Ex: xa and|or xe out of Range";
inline constexpr char kBoundCondRange[] = "ClcBexa_DefineBoundCond: x out of Range";
inline constexpr char kSpringCondRange[] = "ClcBexa_DefineSpringCond: x out of Range";
inline constexpr char kSpringXaRange[] = "ClcBexa_DefineSpring: xa out of Range";
inline constexpr char kSpringXeRange[] = "ClcBexa_DefineSpring: xe out of Range";
inline constexpr char kSpringSamePoint[] = "ClcBexa_DefineSpring: xa == xe";
inline constexpr char kLoadXaRange[] = "ClcBexa_DefineLoad: xa out of Range";
inline constexpr char kLoadXeRange[] = "ClcBexa_DefineLoad: xe out of Range";
inline constexpr char kLoadSamePoint[] = "ClcBexa_DefineLoad: xa == xe";
inline constexpr char kLoadNoLoadcase[] = "ClcBexa_DefineLoad: ilf < 0";
inline constexpr char kStuevRange[] = "ClcBexa_DefineStuev: x out of Range";
inline constexpr char kStuevNoLoadcase[] = "ClcBexa_DefineStuev: ilf < 0";
// ä: 0xE4
inline constexpr Cp1252_Text kRegistryFull{u8"maximale Anzahl von Lastfällen erreicht"};

// ---- standard output: the check before the solve
inline constexpr char kCheckNoProblem[] = "Check_System_and_Loadcases: no Problem defined";
inline constexpr char kCheckNoSection[] = "Check_System_and_Loadcases: undefined Section:";
inline constexpr char kCheckNoSectionRange[] = "xa=%.3f, xe=%.3f\n";

// ---- standard output, code page 1252: memory of the solve (ü: 0xFC)
inline constexpr Cp1252_Text kNoEquationMemory{u8"Speicher für Gleichungssystem kann nicht allokiert werden"};
inline constexpr Cp1252_Text kNoResultMemory{u8"Speicher für Ergebnisse kann nicht allokiert werden"};
inline constexpr Cp1252_Text kResultMemoryMissing{u8"Speicher für Ergebnisse ist nicht allokiert"};

// ---- calculation protocol, code page 850 (╬ is the format-code byte 0xCE,
// Ð the local-coordinate letter 0xD1, ú the difference sign 0xA3)
inline constexpr char kProtocolHeadingCode[] = "╬_";
inline constexpr char kProtocolCollective[] = "Lastkollektiv: ";
inline constexpr char kProtocolLoadcases[] = "Berechnung der Lastfälle";
inline constexpr char kProtocolTableStart[] = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
inline constexpr char kProtocolEnd[] = "#END_OF_TEXT\n";
inline constexpr char kProtocolInitResults[] = "Ergebnisse für %d Lastfälle initialisieren ...";
inline constexpr char kProtocolSolve[] = "Gleichungssystem mit %d rechten Seiten lösen ...";
inline constexpr char kProtocolDone[] = "";
inline constexpr char kProtocolSingular[] = "Gleichungssystem singulär bei x = %.2f [%s]: Diagonalelement < %.2E";
inline constexpr char kProtocolUnstable[] = "Gleichungssystem instabil bei x = %.2f [%s]: Diagonalelement = %.2E";
inline constexpr char kProtocolNoConvergence[] = "Keine ausreichende Konvergenz nach %d Schritten";
inline constexpr char kProtocolDeviation[] = "Max. Abweichung in den %s bei x = %.2f: ú%s = %.2E > %.2E";
inline constexpr char kProtocolDeformations[] = "Verformungen";
inline constexpr char kProtocolForces[] = "Schnittgrössen";
inline constexpr char kProtocolUnknown[] = "???";
inline constexpr char kProtocolIteration[] =
    "Iteration %d: xa = %.2f, xe = %.2f: relerr %s = %.2E, relerr %s = %.2E";
inline constexpr char kProtocolDivide[] = "Teilen: xa = %.2f, xe = %.2f: %d";
inline constexpr char kProtocolInterval[] =
    "Abschnitt %d: xa = %.2f, xe = %.2f, %sa = %.2f, %se = %.2f, type = 0x%x";
inline constexpr char kProtocolLocalLetter[] = "Ð";

// ---- component names 0..10, code page 850 (┌ is the rotation sign 0xDA,
// ª the warping sign 0xA6, ð the bimoment sign 0xD0)
inline constexpr const char* kDisplacementNames[11] = {
    "uX", "uY", "uZ", "┌X", "┌Y", "┌Z", "ªX", "uZ2", "┌Y2", "uZ3", "┌Y3"};
inline constexpr const char* kForceNames[11] = {
    "FX", "FY", "FZ", "MX", "MY", "MZ", "Mð", "FZ2", "MY2", "FZ3", "MY3"};
inline constexpr char kNoName[] = "???";

}  // namespace clcbexa_texts
