// The exchange of a section's polygon with the cross-section program
// KX-LIRO: the outline and the openings go out in a text file
// (<component id>_KXQ.tmp, sections OBJECT and POLYS, cm), the program is
// started and waited for, and the section it hands back is read from the
// same file and taken over into the section record. Arcs are refused, as are
// more than 32 outline points, more than 3 openings or openings of more than
// 32 points; the reader refuses them before it holds anything.
//
//   Set_Liro_Exchange      buffers from a record's outline and openings
//   Write_Liro_Exchange    the buffers as the exchange file
//   Read_Liro_Answer(_File) the program's answer into the buffers
//   Run_Liro_Editor        write, start, wait, read back
//   Store_Liro_Section     the buffers into a record
//   Liro_Exchange_Points   what the buffers hold (tests)
//   Reset_Liro_Exchange
#pragma once

#include <cstdio>

struct AbschnittQuerschnitt;

inline constexpr int kLiroNameChars = 27;

// Fills the buffers from the record's outline and openings at the start,
// coordinates times factor, identifiers from 1, the record's two exchange
// integers and the name (cut to 27 characters).
void Set_Liro_Exchange(const char* name, const AbschnittQuerschnitt* q, double factor);
// 0 on success; 1 without file, without outline points or when a write fails.
int Write_Liro_Exchange(FILE* f);
// Reads an answer into the buffers: 0 on success, 1 on a format error, a
// missing keyword or a count beyond the limits (with the take-over's
// message), 2 when the section holds arcs (after the message).
int Read_Liro_Answer(FILE* f);
// Read_Liro_Answer for a file that is there, else 1.
int Read_Liro_Answer_File(FILE* f);
// Writes the buffers, starts the program with the caller's tag, waits and
// reads the answer back; 0 when a valid section is in the buffers, else 1
// (with a message).
int Run_Liro_Editor(const char* caller);
// Takes the buffers into the record, coordinates divided by factor: the
// outline at start and end counter-clockwise, the openings at start and end
// clockwise. 0, or 1 when a limit is exceeded (the record may be changed by
// then: the caller keeps a copy).
int Store_Liro_Section(AbschnittQuerschnitt* q, double factor);

// The buffers as read: outline count, opening count, the point counts of
// the openings (3), the two program values and the name.
struct Liro_Exchange_View {
  int outline;
  int openings;
  const int* opening_points;
  int values[2];
  const char* name;
};
Liro_Exchange_View Liro_Exchange_Points();
void Reset_Liro_Exchange();
