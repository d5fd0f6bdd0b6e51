// Reading the conversion text of an imported cross-section: the lookup of a
// block by its word and a cursor that hands out the block's lines one by
// one. The text begins with a line break; a block line is a line after a
// line break that starts with the block's word ("OBJECT", "NODES",
// "LINES", "NEWLINES", "FEMVALUES", "POLYS", ...). There is one cursor per
// process.
//
//   Find_QImport_Block, Next_QImport_Line
//   QImport_Vector, Get_QImport_Value, Forget_QImport_Models
//   Prepare_QImport_Line_Model, Count_QImport_Line_Points,
//   Get_QImport_Line_Direction, Get_QImport_Line_Corner
//   Prepare_QImport_Polygon_Model, Count_QImport_Polygon_Points,
//   Get_QImport_Polygon_Edge_Normal, Get_QImport_Polygon_Corner
#pragma once

struct QImport_Entry;

// 1 when a line after a line break of the entry's text begins with the word,
// else 0. With an out pointer the integer right after the word is read into
// it (left as it was when none follows). The cursor moves to the line after
// the block line (none at the end of the text, or when nothing was found).
int Find_QImport_Block(const QImport_Entry* entry, const char* word, int* value);
// The line at the cursor (without its line feed), advancing the cursor;
// null when there is none. The text stays valid until the next call.
const char* Next_QImport_Line();

// A vector or point of the prepared models: {0, y, z}.
struct QImport_Vector {
  double w = 0, y = 0, z = 0;
};

// The number after the four key characters on the first line after "VALUES"
// that begins with them; 1 when read (0: no VALUES line, no such line, or no
// number after the first match).
int Get_QImport_Value(const QImport_Entry* entry, const char* key, double* value);

// Prepared models, one line model and one polygon model at a time, with
// coordinates relative to the centroid (.EY_, .EZ_). Lines and polygons are
// counted from 0. Freeing an entry forgets its models.
void Forget_QImport_Models(const QImport_Entry* entry);
// The wall lines of a thin-walled entry (NODES, LINES): the line count, 0
// when a block or a line is missing or a line names an unknown node. An
// entry already prepared returns at once.
int Prepare_QImport_Line_Model(const QImport_Entry* entry);
// 4 for a line of the prepared entry, else 0.
int Count_QImport_Line_Points(const QImport_Entry* entry, int line);
// Type 0 and 4: the right normal, 1 the direction, 2 the left normal, 3
// backwards. 0 for a line of zero length or a bad argument.
int Get_QImport_Line_Direction(const QImport_Entry* entry, int line, int type, QImport_Vector* vector);
// A corner of the wall rectangle (type 0 and 4 start right, 1 end right, 2
// end left, 3 start left) with its diagonal direction; corner flag 1.
int Get_QImport_Line_Corner(const QImport_Entry* entry, int line, int type, int* corner, QImport_Vector* point,
                            QImport_Vector* direction);
// The polygons of a thick-walled entry (POLYS n: n + 1 polygons, at most
// 100), arcs expanded into points; the polygon count, 0 on failure.
int Prepare_QImport_Polygon_Model(const QImport_Entry* entry);
int Count_QImport_Polygon_Points(const QImport_Entry* entry, int polygon);
// The outer unit normal of the edge from point edge to the next.
int Get_QImport_Polygon_Edge_Normal(const QImport_Entry* entry, int polygon, int edge, QImport_Vector* vector);
// The point (corner 0 and count: the first) and the unit bisector of its
// corner; flag -1 when the bisector was turned round, 0 for a nearly
// straight corner (no direction given), else 1.
int Get_QImport_Polygon_Corner(const QImport_Entry* entry, int polygon, int corner, int* flag, QImport_Vector* point,
                               QImport_Vector* direction);
