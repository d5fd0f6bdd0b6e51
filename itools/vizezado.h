// The VizeZado side file: a drawing of the output list written a second
// time as a plot export that the desktop's drawing programs read.
//
// The caller opens the side file on a stream of its own beside an output-list
// drawing; while it is open, every line, area and text that the graphics
// writer (oliplot*.h) puts into the drawing is also written here as an entity
// in drawing coordinates (turned by the drawing's rotation, not scaled). The
// file has a head line group, the tables (colours, pens, line types, fonts,
// fillings, coordinate system, layers), the entities in drawing order and
// "*EOI". The current pen, line type, font and area attribute apply to the
// entities written next; entity and point numbers run from 1 in every file.
//
//   VizeZado_Begin, VizeZado_Begin_Grey     open with the colour or grey head
//   VizeZado_Begin_With                     open with a caller's head writer
//   VizeZado_Write_Header(_Grey)            the two heads
//   VizeZado_End                            "*EOI" and close
//   VizeZado_Set_Pen, _Area_Attribute, _Line_Type, _Font, _Layer
#pragma once

#include <cstdio>

// A head writer: (stream, title, origin x offset, origin y offset, width,
// height). The offsets are in drawing units, width and height in page units.
using VizeZado_Head_Writer = void (*)(FILE* stream, const char* title, double origin_x,
                                      double origin_y, double width, double height);

// Opens the side file on stream for the window (x1, y1)-(x2, y2) with the plot
// scale and rotation, the title formatted (at most 255 characters), with the
// colour head. A NULL stream only stores the scale.
void VizeZado_Begin(FILE* stream, double x1, double y1, double x2, double y2, double plot_scale,
                    double rotation, const char* fmt, ...) __attribute__((format(printf, 8, 9)));
// The same with the grey head.
void VizeZado_Begin_Grey(FILE* stream, double x1, double y1, double x2, double y2,
                         double plot_scale, double rotation, const char* fmt, ...)
    __attribute__((format(printf, 8, 9)));
// The same with the title as it is and the caller's head writer.
void VizeZado_Begin_With(FILE* stream, double x1, double y1, double x2, double y2,
                         double plot_scale, double rotation, const char* title,
                         VizeZado_Head_Writer head);

// The head line group and the tables of the colour and of the grey head;
// entity and point numbers start again at 1.
void VizeZado_Write_Header(FILE* stream, const char* title, double origin_x, double origin_y,
                           double width, double height);
void VizeZado_Write_Header_Grey(FILE* stream, const char* title, double origin_x,
                                double origin_y, double width, double height);

// "*EOI\n\n", closes the stream and forgets it; nothing while none is open.
void VizeZado_End();

// Pen of lines and vertices, clamped to 0 .. 7 x colour count + 6.
void VizeZado_Set_Pen(int pen);
// Filling of areas, at most 3 x colour count + 2; below 0 gives -1, which
// suppresses area entities. Returns the value after the upper clamp.
int VizeZado_Set_Area_Attribute(int attribute);
// Line type, clamped to 0 .. 3.
void VizeZado_Set_Line_Type(int type);
// Font of texts, clamped to 0 .. 11.
void VizeZado_Set_Font(int font);
// "-setlayer %d" with the layer clamped to 0 .. 4, while a side file is open.
void VizeZado_Set_Layer(int layer);
