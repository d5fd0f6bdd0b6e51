// Steel grades: the names of the built-in grades by their Stahlguete_Code.
//
// A code's low 16 bits are the row (0..43) and its upper 16 bits choose the
// table: 1 the Eurocode table, any other the DIN 18800 table (three names
// differ). User-defined grades (bit 0x8000) and the material values come
// with the steel library.
//
//   Get_Stahlguete_Name   the grade's name, "?????" for none
#pragma once

// The name of the grade; "?????" when the code names no built-in grade.
const char* Get_Stahlguete_Name(int code);
