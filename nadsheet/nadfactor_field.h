// The number fields of the annex sheets that hold a material partial
// factor: a value typed below the least one an annex file may hold
// (kNadMaterialFactorMin) is answered at the field with the limit's message
// "Der Teilsicherheitsbeiwert darf den Wert 1.00 nicht unterschreiten" and
// raised to it, so that a sheet never leaves a set its file would refuse.
// Which fields hold one each part's list in nad/ says.
//
//   Check_Material_Factor_Field
#pragma once

// Gives the area's last number field that check when factor is true;
// nothing otherwise.
void Check_Material_Factor_Field(int area, bool factor);
