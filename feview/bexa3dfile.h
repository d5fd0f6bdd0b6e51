// The beam engine's 3D result file: while the component's output list is
// written, the output-list chapters ask for the result file (the component
// identifier followed by "_ERG.OLI", or the suffix given). A transient
// result view of the beam is built from the engine's result points, made
// the current view, and the caller's writer fills the open file through it
// (in the program: the result tables of every result node, laid out by the
// result viewer); the view is then deleted, also when the writer throws,
// and the file, written beside the old one, takes its place only when the
// writer succeeded and every byte went in. The table formats are loaded
// once per process from "BEXATAB.DEF" in the program directory.
//
//   Bexa3DViewProvider, Bexa3DLocatorFn, Bexa3DWriterFn
//   writeBexa3DResultFile, runBexa3DViewWriter, buildBexa3DView,
//   deleteBexa3DView, loadBexaTableDef
#pragma once

#include <cstdio>

#include "feview/bexa3d.h"

struct Abschnitt;

// (index, x, relative position, section position) -> section or null.
using Bexa3DLocatorFn = Abschnitt* (*)(int index, double* x, double* rel, int* sectionIndex);
// (open file, user argument) -> non-zero for success.
using Bexa3DWriterFn = int (*)(FILE* file, int userArg);

// What a view is built from; writeBexa3DResultFile fills it from the beam
// engine, tests from their own tables.
struct Bexa3DViewProvider {
  const char* title = nullptr;
  Bexa3DValueFn valueFunction = nullptr;
  int axisPointCount = 0;
  Bexa3DLocatorFn axisLocator = nullptr;
  // -1 for null.
  int (*sectionNumber)(const Abschnitt* section) = nullptr;
  double mergeTolerance = 0;
  int supportPointCount = 0;
  Bexa3DLocatorFn supportLocator = nullptr;
  int springPointCount = 0;
  Bexa3DLocatorFn springLocator = nullptr;
};

// The result file with that suffix (null: "_ERG.OLI") written by the writer
// over a view of the engine's current results with that title and value
// function. The writer's non-zero result, or 0 when anything failed (the
// file is then removed; cut short by the disk, the old file stays and the
// box of Close_Component_List names it). A writer that throws: the file is
// removed, the view deleted, the exception passed on.
int writeBexa3DResultFile(const char* suffix, const char* title, Bexa3DValueFn valueFunction,
                          Bexa3DWriterFn writer, int userArg);
// Builds the view, calls the writer (none: 1), deletes the view; 0 for a
// null file, missing table formats or a failed build.
int runBexa3DViewWriter(FILE* file, const Bexa3DViewProvider* provider, Bexa3DWriterFn writer, int userArg);
// The view (id 1, the title as name) with its beam group "Stabzug 0", one
// beam per run of axis points in one section, a support node per support
// point and a spring node per spring point; it becomes the reference and
// the current view where those are empty. Null for a null provider, a
// point the locator finds no section for, or a refused member.
BEXA3DView* buildBexa3DView(const Bexa3DViewProvider* provider);
// 0 for null; else the globals that point at it cleared, the view deleted, 1.
int deleteBexa3DView(BEXA3DView* view);
// The table formats of "BEXATAB.DEF" in the program directory, tried once
// per process (later calls answer true). A failure shows "Die Datei
// BEXATAB.DEF kann nicht geöffnet werden !!!" and answers false.
bool loadBexaTableDef();
