// The verification input file of a calculation run (NWIN.TMP): the actions,
// folders and load cases of the current container and the active
// verifications of the current tree in a flat text form, each record line
// ending with " /", names between apostrophes. Writing it sets the
// program's own container and tree aside (the saved slots) and leaves the
// current slots to the verification library, which reads the file back;
// Restore_Nachweis_Eingabe frees the library's and puts the program's back.
// Timber verifications get their modification and creep factors expanded
// into the lines of their extreme sets and load collectives.
//
//   Nw_Eingabe_Options, Nw_Eingabe_Flags, Holz_Nachweis_Param
//   Write_Nachweis_Eingabe, Restore_Nachweis_Eingabe, Nachweis_Eingabe_Swapped,
//   Free_Nachweis_Param_Data
//   Write_Einwirk_Sections, Write_Nachweise_Section, Write_Nw_Lastkollektiv
//   Holz_Kmod_Case, Default_Holz_Param, Call_Holz_Param
//   Read_Einwirk_Sections, Read_Nachweise_Section(_Kinds), Read_Nachweis_Eingabe,
//   Read_Nachweise_Section_File
#pragma once

#include <cstdio>

struct Einwirkungen;
struct Nachweise;
struct Extremierung;
struct Lastkollektiv;
struct Lastfall;
struct Nachweis_Kind;
using Nachweis_Kind_Getter = const Nachweis_Kind* (*)(int kind);

// The load cases of the solver. Without options (NULL, or no getter) every
// load case of every action is written.
struct Nw_Eingabe_Options {
  int count;
  Lastfall* (*get)(void* user, int index);
  int (*index)(void* user, const Lastfall* load_case);  // -1: rejected
  void* user;
};

// The factors timber verifications need. psi2 and psi2_122 hold ψ2 of the
// action categories 1 to 11 (the second table serves kind 122).
struct Holz_Nachweis_Param {
  double kmod[5];          // load-duration classes 0..4
  double kmod_special;     // the special case
  double unused;           // carried, read by nobody
  double kmod_accidental;
  double kmod_earthquake;
  double kmod_124;         // kinds 124 and 224
  double a[4];             // persistent/transient, accidental, earthquake, kinds 124/224
  double b[4];
  double kdef;             // creep factor
  int n_cases;             // load-duration cases asked
  int service_class;       // 0..2
  int use_special;         // 1: the special-case kmod applies
  int flag_word;           // low 16 bits: form of part C; bit 16 creep-adjusted collectives
  double psi2[11];
  double psi2_122[11];
};

using Holz_Param_Fn = void (*)(Holz_Nachweis_Param* out, const Nachweise* tree, int kind);

// Bit 0 of value: compute timber parameters (with fn, or Default_Holz_Param
// when fn is NULL); bit 1: creep-adjusted collectives of kind 222.
struct Nw_Eingabe_Flags {
  int value;
  Holz_Param_Fn fn;
};

// Writes the component file with the suffix and swaps the instances (a NULL
// suffix only swaps). 1 on success; 0 after "Fehler beim Schreiben der
// Nachweis-Eingabedatei !!!" with the instances restored and the file
// removed; a file the disk refused (opened, written or closed) also fails
// the run (Close_Work_File). Rule groups of the current tree are generated
// first; one that yields no collective is written empty with a calculation
// warning.
int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options,
                           int (*further)(FILE* file), const Nw_Eingabe_Flags* flags);
int Write_Nachweis_Eingabe(const char* suffix, const Nw_Eingabe_Options* options, int (*further)(FILE* file));
// Undoes the swap: frees the current container and tree, makes the saved
// ones current, removes the file (suffix not NULL). 1, or 0 when nothing
// was swapped.
int Restore_Nachweis_Eingabe(const char* suffix);
int Nachweis_Eingabe_Swapped();
// Frees the verification data of every verification of the tree.
void Free_Nachweis_Param_Data(Nachweise* tree);

// Sections EINWIRK, LOADBOXES and LOADCASES; 1, or 0 when a write fails or a
// record is missing.
int Write_Einwirk_Sections(FILE* file, const Einwirkungen* actions, const Nw_Eingabe_Options* options);
// Section #NACHWEISE closed by "0 /"; 0 for a verification without data.
int Write_Nachweise_Section(FILE* file, const Nachweise* tree, const Nw_Eingabe_Options* options,
                            const Nw_Eingabe_Flags* flags);
// One load collective; holz NULL writes the plain form.
int Write_Nw_Lastkollektiv(FILE* file, int kind, const Lastkollektiv* collective, const Nw_Eingabe_Options* options,
                           const Holz_Nachweis_Param* holz);

// 1 when load-duration case k applies to the set (kmod, factors a and b
// out), else -1.
int Holz_Kmod_Case(int kind, const Extremierung* set, int k, double* kmod, double* a, double* b,
                   const Nw_Eingabe_Options* options, const Holz_Nachweis_Param* holz);
void Default_Holz_Param(Holz_Nachweis_Param* out, const Nachweise* tree, int kind);
void Call_Holz_Param(const Nw_Eingabe_Flags* flags, Holz_Nachweis_Param* out, const Nachweise* tree, int kind);

// Frees the container in the slot and reads sections 1 to 3 (and ADDLOADS)
// into a new one stored there. 0 with a message, nothing stored, on failure.
int Read_Einwirk_Sections(FILE* file, Einwirkungen** slot);

// Reads section 4 (keyword NULL: "#NACHWEISE") into the tree in the slot.
// Mode bit 0 selects every object of each verification, bit 1 adds to the
// tree in the slot instead of replacing it. Objects whose kind is not among
// the given kinds (none given: all) are ignored. A missing section is no
// error. 0 with a message on failure (a replaced tree is freed).
int Read_Nachweise_Section(FILE* file, Einwirkungen* actions, Nachweise** slot, Nachweis_Kind_Getter getter,
                           const char* keyword, const int* kinds, int n_kinds, int mode);
int Read_Nachweise_Section_Kinds(FILE* file, Einwirkungen* actions, Nachweise** slot, Nachweis_Kind_Getter getter,
                                 const char* keyword, int kind, int mode);
// Sections 1 to 4; on failure both slots are freed and 0 returned.
int Read_Nachweis_Eingabe(FILE* file, Einwirkungen** actions, Nachweise** tree, Nachweis_Kind_Getter getter);
// Section 4 of the component file into the current tree (one kind, mode 1);
// 0 after "Fehler beim Lesen der Nachweisinformationen !!!".
int Read_Nachweise_Section_File(const char* suffix, Nachweis_Kind_Getter getter, int kind);
