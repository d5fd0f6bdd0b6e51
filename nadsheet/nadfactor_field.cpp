/*
 * Attaches a lower limit to a material factor's number field; the largest double as upper limit
 * leaves high values as typed.
 */
#include "nadsheet/nadfactor_field.h"

#include <limits>

#include "nad/nadmaterial.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"

namespace {

void Nadfactor_Field_Changed(double* value) {
  Form_Limit_Value(value, 2, kNadMaterialFactorMin, std::numeric_limits<double>::max(), "Der Teilsicherheitsbeiwert");
}

}  // namespace

void Check_Material_Factor_Field(int area, bool factor) {
  if (factor) View_Area_Set_Item_Callback(area, Nadfactor_Field_Changed);
}
