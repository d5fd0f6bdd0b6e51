// Imported sections shown to the user: the preview picture of a dialog
// (from the PICTURE block of the conversion text) and the output-list pages:
// the dimensioned drawing of a thin-walled section with its point and line
// tables, and the value table of a thick-walled one.
//
//   Draw_QImport_Picture, Set_QImport_Graphic_Scale
//   Print_QImport_Line_Graphic, Print_QImport_Centroid_Arrow,
//   Print_QImport_Wall_Page, Print_QImport_Values_Table
//   Print_QImport_Section(_Ex), Print_Marked_QImport_Sections(_Ex)
#pragma once

#include <cstdio>

struct QImport_Entry;

// Page flags.
inline constexpr int kQImportPageValues = 0x1;
inline constexpr int kQImportPageShearCentre = 0x2;
inline constexpr int kQImportPageNoTitle = 0x4;
inline constexpr int kQImportPageMillimetres = 0x8;

// Draws the entry's picture into the screen rectangle; kind filter 3 takes
// every kind, else only that kind.
void Draw_QImport_Picture(const QImport_Entry* entry, int x0, int y0, int x1, int y1, int margin, int kind_filter);
// The graphic scale of the line graphic (1710 at start).
void Set_QImport_Graphic_Scale(int value);

// The drawing with its point and line tables; nothing when a block is
// missing or a line names an unknown node.
void Print_QImport_Line_Graphic(FILE* file, const QImport_Entry* entry, int flags);
// One axis arrow from (y0, z0) towards (y1, z1) within the extent.
void Print_QImport_Centroid_Arrow(FILE* file, double y0, double z0, double y1, double z1, const char* label,
                                  double ymin, double ymax, double zmin, double zmax, double factor, double size);
// The page with dimensions, drawing and section values; the line graphic
// when the wall model cannot be made.
void Print_QImport_Wall_Page(FILE* file, const QImport_Entry* entry, int flags);
void Print_QImport_Values_Table(FILE* file, const QImport_Entry* entry);
void Print_QImport_Section(FILE* file, const QImport_Entry* entry);
void Print_QImport_Section_Ex(FILE* file, const QImport_Entry* entry, int flags);
// Every marked entry in list order: thin-walled by the flags, others as
// their value table.
void Print_Marked_QImport_Sections(FILE* file);
void Print_Marked_QImport_Sections_Ex(FILE* file, int flags);
