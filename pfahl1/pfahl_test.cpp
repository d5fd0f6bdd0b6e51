/*
 * Exercises the writing and reading of the pile chapter: records are filled, written to a string,
 * reset, read back and compared. The records are shared state reached through calls such as
 * Current_Pfahl() and Current_PfhParam(), and the reader fills those same records, so a test has
 * to restore the start values between writing and reading if it wants to see what came from the
 * bytes. Other tests edit the written text to get older versions, impossible counts or cut files,
 * or read stored documents from the test data folder. The last two tests leave the file format
 * aside and check copying of pile records and the tables of head loads.
 */
#include "pfahl1/pfahl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/importopt.h"

namespace pfahl_test {

using testing_files::Read_All;
using testing_files::Stream;
using testing_files::Written;

// Without MORA_SOURCE_DIR the path is relative, for example "../pfahl1/testdata/pfahl_v1_2.txt",
// so the tests then have to run in a directory directly below the source root.
std::string Testdata(const char* name) {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : "..") + "/pfahl1/testdata/" + name;
}

// The check sits in a lambda that returns void because ASSERT_EQ needs a void function. A failed
// write therefore ends the lambda and marks the test as failed, but the caller still gets whatever
// Written collected.
std::string Write_Chapter() {
  return Written([](FILE* f) { ASSERT_EQ(Write_Pfahl_Globaldaten(f), 0); });
}

// Hands back the reader's own result, 0 for success and 1 for a refused or broken document, so
// that tests can expect either. Nothing is reset here: a field the reader leaves alone keeps the
// value it had before the call.
int Read_Chapter(const std::string& bytes) {
  Stream s(bytes);
  return Read_Pfahl_Globaldaten(s.f);
}

// Replaces the only occurrence of what in text; fails the test otherwise.
std::string Replace_Once(std::string text, const std::string& what, const std::string& with) {
  // A missing text is reported with EXPECT because ASSERT cannot be used in a function that
  // returns a string. The early return that follows is needed: replace() at npos would throw
  // std::out_of_range.
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << "missing: " << what;
  if (at == std::string::npos) return text;
  // Searching on from at + 1 also finds a second match that overlaps the first. Two matches would
  // leave it open which field the test has changed.
  EXPECT_EQ(text.find(what, at + 1), std::string::npos) << "twice: " << what;
  text.replace(at, what.size(), with);
  return text;
}

// A pile and parameters that differ from the defaults in every part of the
// blocks: arrays, nested blocks, texts and options.
void Fill_Current_Records() {
  // The pointers assigned below replace the old ones without releasing them, so this is meant to
  // run right after the start values are set, while the record holds no tables.
  PfahlDaten* p = Current_Pfahl();
  p->number = 7;
  p->name[0] = '\0';
  p->aux_number = 12;
  p->inclined = 1;
  p->transverse_loading = 0;  // an inclined pile is loaded along its axis
  p->head[0] = 0.5;
  p->foot[2] = 14.25;
  p->specific_weight_steel = 77.0;
  p->head_support[2] = -1;
  p->head_spring[1] = 1234.5;
  p->base_friction_mode = 2;
  p->base_friction_angle = 17.5;
  // Kind, subtype and steel flag have to agree, or the reader refuses the pile: subtype 3 goes
  // with steel_profile 1. The kind also matters for the inclination and head[0] = 0.5 above, which
  // a driven pile keeps but a bored pile or micropile loses on reading.
  p->pile_kind = kRammpfahl;
  p->steel_profile = 1;
  p->pile_subtype = 3;
  p->enlarged_base = 0;  // a driven pile has none
  // bedding_count is the length of both arrays, so the count and the two allocations change
  // together.
  p->bedding_count = 2;
  p->bedding_values = static_cast<double*>(std::malloc(2 * sizeof(double)));
  p->bedding_depths = static_cast<double*>(std::malloc(2 * sizeof(double)));
  p->bedding_values[0] = 11.0, p->bedding_values[1] = 22.0;
  p->bedding_depths[0] = 1.5, p->bedding_depths[1] = 6.5;
  p->shadow_reduction_y = 0.25;
  p->casing_reduction = 0.4;
  p->head_deflection = 0.013;
  p->steel_section.shape_kind = 6;
  p->steel_section.typed = 0;
  std::strcpy(p->steel_section.profile_name, "HEB 300");
  p->steel_section.dimensions[35] = 9.5;
  p->steel_section.closed_foot = 1;
  p->steel_design.options[8] = 4;
  p->negative_skin_friction = 1;
  p->limit_depth = 8.5;
  // The reader turns 0 into 2 for a driven pile that works from the tables. Starting with 2 lets
  // the record come back unchanged.
  p->resistance_options[1] = 2;
  p->resistance_options[2] = 1;
  p->given_values[4] = 0.07;
  p->given_count = 3;
  p->given_a = static_cast<double*>(std::malloc(3 * sizeof(double)));
  p->given_b = static_cast<double*>(std::malloc(3 * sizeof(double)));
  // Gives the rows (100, 0.01), (200, 0.02) and (300, 0.03). The first one, written as
  // 1.000000e+002 behind the count 3, is the text by which CountsOutOfRangeFailTheRead finds this
  // table.
  for (int i = 0; i < 3; ++i) p->given_a[i] = 100.0 * (i + 1), p->given_b[i] = 0.01 * (i + 1);
  p->reserve_values[3] = 0.012;
  p->reserve_value = 1.5;

  PfhParam* q = Current_PfhParam();
  q->din1054_edition = 2;
  q->e_modulus = 30000000.0;
  // A value without a finite decimal form, to exercise the rounding: it is written as
  // 3.333333e-001 and comes back about 3.3e-8 smaller, well within the 1e-6 that EXPECT_D allows.
  q->wall_friction_ratio = 1.0 / 3.0;
  q->buckling_check = 1;
  q->rc_factors.values[3] = 1.25;
  q->factors_2010.resistances[13][1] = 1.45;
  q->factors_2005.actions[2][0] = 1.4;
  q->factors_1976.factors[8][2] = 1.6;
  q->display_value = 33.0;
  q->range[5] = 45.0;
  // Written as one number: 12 + 34 * 256 + 56 * 65536 + 16777216 = 20455948.
  q->colours[2] = Pfahl_Farbe(12, 34, 56);
  q->colour_order[4] = 9;
  q->preliminary_remark = 1;
  // The text takes 24 characters and its terminator, 25 of the 32 bytes. Its line break checks
  // that a text of several lines survives the file.
  q->preliminary_text = static_cast<char*>(std::malloc(32));
  std::strcpy(q->preliminary_text, "Vorbemerkung\nzwei Zeilen");
  q->graphic_value = 2.5;
  q->graphics_height_factor = 0.6;
  // Four different values, 1 to 4, make the order in the file visible: the third and fourth are
  // written swapped, as 1 2 4 3.
  for (int i = 0; i < 4; ++i) q->print_support_reactions[i] = i + 1;
  q->print_summary = 0;
  q->detail_count = 2;
  // One block holds all pairs, two doubles per point, so a single pointer and detail_count
  // describe the whole list.
  q->detail_points = static_cast<double(*)[2]>(std::malloc(2 * sizeof(double[2])));
  q->detail_points[0][0] = 1.25, q->detail_points[0][1] = 3.5;
  q->detail_points[1][0] = 2.75, q->detail_points[1][1] = 5.0;
  // From here on the values lie outside the two records. The comparison functions below do not
  // cover them, so the round trip test checks them one by one.
  Pfh_Hinweis_Flags()[20] = 0;
  Current_Situation_Optionen()->situation_default = 1;
  Current_Pfahl_Boden()->z0 = 0.75;
  Set_Import_Text("Schnittgrößen aus Datei");
  Get_Import_Optionen()[5] = 3;
}

// Doubles pass the document as " %e " (seven digits); the comparison allows
// for that.
#define EXPECT_D(f) EXPECT_NEAR(a.f, b.f, 1e-6 * std::max(1.0, std::fabs(a.f))) << #f
// Both macros pick up the names a and b from the function they stand in, so its two records must
// be called that. The tolerance of EXPECT_D grows with a: a modulus of 30000000 may differ by 30,
// while a value below 1 may differ by 1e-6.
#define EXPECT_I(f) EXPECT_EQ(a.f, b.f) << #f

// Compares field by field with a as the expected side. A new field of the record has to be added
// here as well, or a loss in the file shows up at most in the comparison of bytes.
void Expect_Same_Pile(const PfahlDaten& a, const PfahlDaten& b) {
  EXPECT_I(number); EXPECT_STREQ(a.name, b.name); EXPECT_I(aux_number); EXPECT_I(inclined);
  for (int i = 0; i < 3; ++i) {
    EXPECT_D(head[i]);
    EXPECT_D(foot[i]);
  }
  EXPECT_D(specific_weight); EXPECT_D(specific_weight_steel); EXPECT_I(auto_length);
  for (int i = 0; i < 4; ++i) {
    EXPECT_I(head_support[i]);
    EXPECT_D(head_spring[i]);
  }
  EXPECT_I(foot_fixed); EXPECT_I(base_friction_mode); EXPECT_D(base_friction_angle); EXPECT_I(pile_kind);
  EXPECT_I(steel_profile); EXPECT_I(pile_subtype); EXPECT_I(pile_subtype_option); EXPECT_I(transverse_loading);
  EXPECT_I(torsion); EXPECT_I(eccentricity_mode); EXPECT_D(eccentricity); EXPECT_I(bedding_from_soil);
  EXPECT_I(bedding_table); EXPECT_D(bedding_exponent); EXPECT_D(bedding_foot); EXPECT_I(shadow_x);
  EXPECT_I(shadow_y); EXPECT_D(shadow_reduction_x); EXPECT_D(shadow_reduction_y); EXPECT_I(section_shape);
  EXPECT_D(shaft_diameter); EXPECT_I(reinforcement_layout); EXPECT_I(enlarged_base); EXPECT_D(base_length);
  EXPECT_D(base_diameter); EXPECT_I(casing); EXPECT_D(casing_top_z); EXPECT_D(casing_bottom_z);
  EXPECT_D(angle_x); EXPECT_D(angle_y); EXPECT_D(casing_reduction); EXPECT_I(min_reinforcement);
  EXPECT_D(min_reinforcement_given); EXPECT_I(imperfection_mode); EXPECT_D(effective_length_factor);
  EXPECT_D(head_deflection);
  EXPECT_I(steel_section.shape_kind); EXPECT_I(steel_section.typed); EXPECT_I(steel_section.grade_code);
  EXPECT_STREQ(a.steel_section.profile_name, b.steel_section.profile_name);
  for (int i = 0; i < kPfhStahlDimensionen; ++i) EXPECT_D(steel_section.dimensions[i]);
  EXPECT_I(steel_section.closed_foot); EXPECT_I(steel_section.turned);
  for (int i = 0; i < 10; ++i) EXPECT_I(steel_design.options[i]);
  EXPECT_I(skin_reaction); EXPECT_I(negative_skin_friction); EXPECT_I(pile_group); EXPECT_D(spacing_x);
  EXPECT_D(spacing_y); EXPECT_I(neg_friction_limit_mode); EXPECT_D(neg_friction_limit); EXPECT_I(limit_depth_auto);
  EXPECT_D(limit_depth); EXPECT_I(resistance_mode); EXPECT_I(resistance_options[0]);
  EXPECT_I(resistance_options[1]); EXPECT_I(resistance_options[2]); EXPECT_D(interpolation_factor);
  EXPECT_D(tension_reduction); EXPECT_I(model_factors); EXPECT_D(eta_b); EXPECT_D(eta_s); EXPECT_I(base_values_mode);
  for (int i = 0; i < 5; ++i) EXPECT_D(given_values[i]);
  EXPECT_I(reserve_flag);
  for (int i = 0; i < 4; ++i) EXPECT_D(reserve_values[i]);
  EXPECT_D(permissible_head_displacement); EXPECT_D(reserve_value);
  // ASSERT leaves the function on different counts, since the loop would otherwise read past the
  // end of the shorter arrays. The caller carries on after that.
  ASSERT_EQ(a.bedding_count, b.bedding_count);
  for (int i = 0; i < a.bedding_count; ++i) {
    EXPECT_D(bedding_values[i]);
    EXPECT_D(bedding_depths[i]);
  }
  ASSERT_EQ(a.given_count, b.given_count);
  for (int i = 0; i < a.given_count; ++i) {
    EXPECT_D(given_a[i]);
    EXPECT_D(given_b[i]);
  }
}

// Turns the four factor tables into text with the same writers the chapter uses, so they can be
// compared without listing their fields. Differences beyond the printed digits do not show.
std::string Factor_Bytes(const PfhParam& q) {
  return Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    Write_Teilsicherheitsbeiwerte(&q.rc_factors);
    Write_Teilsicherheiten_DIN1054_2010(&q.factors_2010);
    Write_Teilsicherheiten_DIN1054_2005(&q.factors_2005);
    Write_Sicherheiten_DIN1054_1976(&q.factors_1976);
  });
}

// Works like Expect_Same_Pile, except for the factor tables, which are compared as written text
// and so without a tolerance.
void Expect_Same_Param(const PfhParam& a, const PfhParam& b) {
  EXPECT_I(internal_stability); EXPECT_I(external_stability); EXPECT_I(concrete_code); EXPECT_I(steel_code);
  EXPECT_I(din1054_edition); EXPECT_I(e_modulus_mode); EXPECT_I(e_modulus_grade); EXPECT_D(e_modulus);
  EXPECT_I(spatial); EXPECT_I(layer_constant); EXPECT_I(earth_pressure_basis); EXPECT_D(min_friction_angle);
  EXPECT_D(wall_friction_ratio); EXPECT_I(cohesion_mode); EXPECT_D(cohesion_reduction);
  EXPECT_I(bedding_adaptation); EXPECT_I(earth_support_check); EXPECT_I(buckling_check); EXPECT_I(buckling_steps);
  EXPECT_D(buckling_step_area); EXPECT_D(buckling_tolerance);
  EXPECT_EQ(Factor_Bytes(a), Factor_Bytes(b));
  EXPECT_I(display_option); EXPECT_D(display_value); EXPECT_I(range_mode);
  for (int i = 0; i < 6; ++i) EXPECT_D(range[i]);
  EXPECT_I(layer_display_mode); EXPECT_D(page_width); EXPECT_I(preliminary_remark);
  EXPECT_I(print_nad_parameters); EXPECT_I(print_nad_if_foreign); EXPECT_I(print_system_graphic);
  EXPECT_I(graphic_size_mode); EXPECT_I(graphic_scale); EXPECT_D(graphic_height); EXPECT_D(graphic_width);
  EXPECT_I(graphic_option); EXPECT_D(graphic_value); EXPECT_I(print_fill_patterns); EXPECT_I(print_rs_line);
  EXPECT_D(rs_height); EXPECT_D(rs_width); EXPECT_I(print_section_numbers); EXPECT_I(print_collective_factors);
  EXPECT_I(compact_factors); EXPECT_I(print_design_loads); EXPECT_I(print_misc); EXPECT_I(print_extreme_graphics);
  EXPECT_I(graphics_height_auto); EXPECT_D(graphics_height_factor); EXPECT_D(graphics_height);
  EXPECT_I(print_extreme_tables); EXPECT_I(print_bedding_extremes);
  for (int i = 0; i < 4; ++i) EXPECT_I(print_support_reactions[i]);
  EXPECT_I(print_explanations); EXPECT_I(print_summary);
  ASSERT_EQ(a.colour_count, b.colour_count);
  for (int i = 0; i < a.colour_count; ++i) {
    EXPECT_I(colours[i]);
    EXPECT_I(colour_order[i]);
  }
  // EXPECT_STREQ tells a null pointer from an empty string. For this record both mean that there
  // is no text, so null is replaced by "" on both sides.
  EXPECT_STREQ(a.preliminary_text ? a.preliminary_text : "", b.preliminary_text ? b.preliminary_text : "");
  ASSERT_EQ(a.detail_count, b.detail_count);
  for (int i = 0; i < a.detail_count; ++i) {
    EXPECT_D(detail_points[i][0]);
    EXPECT_D(detail_points[i][1]);
  }
}

// Sets the start values before each test of the fixture. Tests that depend on the import text or
// the remembered component set or clear those themselves.
class PfahlChapter : public ::testing::Test {
 protected:
  void SetUp() override { Init_Pfahl_Startwerte(); }
};

TEST_F(PfahlChapter, RoundTripGivesEqualRecordsAndSameBytes) {
  Fill_Current_Records();
  // The expected values have to be deep copies, because the read overwrites the current records.
  // Each copy is initialised first: Copy_Pfahl releases arrays the destination already holds, so
  // its pointers must be valid or null.
  PfahlDaten pile{};
  Init_Pfahl(0, &pile);
  Copy_Pfahl(&pile, Current_Pfahl());
  PfhParam param{};
  Init_PfhParam(&param);
  Copy_PfhParam(&param, Current_PfhParam());

  const std::string bytes = Write_Chapter();
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // that the document begins with this text.
  EXPECT_EQ(bytes.rfind(" 8.020000  # Datenversionsnummer\n# PFH_PARAM\n 8.020000 # Strukturversionsnummer\n", 0), 0u)
      << bytes.substr(0, 120);
  // The empty name is the blank mark alone.
  EXPECT_NE(bytes.find("# PFAHL\n 8.020000 # Strukturversionsnummer\n 7  \x8c  12 \n"), std::string::npos);
  // Support reactions: head characteristic, head design, foot design, foot
  // characteristic.
  EXPECT_NE(bytes.find(" 1  2  4  3  1  0 \n"), std::string::npos);

  // Puts the defaults back, so a field the reader skips shows its start value and fails the
  // comparison instead of passing with the value left from Fill_Current_Records. The import text
  // is cleared separately for the same reason.
  Init_Pfahl_Startwerte();
  Set_Import_Text("");
  ASSERT_EQ(Read_Chapter(bytes), 0);
  Expect_Same_Pile(pile, *Current_Pfahl());
  Expect_Same_Param(param, *Current_PfhParam());
  EXPECT_STREQ(Current_Pfahl()->name, "");
  EXPECT_EQ(Pfh_Hinweis_Flags()[20], 0);
  EXPECT_EQ(Current_Situation_Optionen()->situation_default, 1);
  EXPECT_EQ(Current_Pfahl_Boden()->z0, 0.75);
  EXPECT_STREQ(Get_Import_Text(), "Schnittgrößen aus Datei");
  EXPECT_EQ(Get_Import_Optionen()[5], 3);
  // Writing again after the read also covers fields that the comparisons above do not list, as
  // long as they reach the file.
  EXPECT_EQ(Write_Chapter(), bytes);

  Free_Pfahl_Data(&pile);
  Free_PfhParam_Data(&param);
}

TEST_F(PfahlChapter, NameWithATabReopensWithABlank) {
  // The tab would end the name's word and shift every later field.
  Fill_Current_Records();
  std::snprintf(Current_Pfahl()->name, sizeof Current_Pfahl()->name, "Pfahl\tA");
  const std::string bytes = Write_Chapter();
  Init_Pfahl_Startwerte();
  ASSERT_EQ(Read_Chapter(bytes), 0);
  EXPECT_STREQ(Current_Pfahl()->name, "Pfahl A");
  EXPECT_EQ(Current_Pfahl()->number, 7);
  // The record now holds a blank where the tab was and still gives the same bytes, so the tab was
  // already replaced when the chapter was first written.
  EXPECT_EQ(Write_Chapter(), bytes);
}

TEST_F(PfahlChapter, NewerDataIsRefused) {
  std::string bytes = Write_Chapter();
  // The label belongs to the search text: 8.020000 also stands in the lines with the structure
  // version, and the number alone would be found several times.
  bytes = Replace_Once(bytes, " 8.020000  # Datenversionsnummer", " 8.030000  # Datenversionsnummer");
  EXPECT_EQ(Read_Chapter(bytes), 1);
  // back() on an empty vector is undefined, so the test stops here if no message was shown. Taking
  // the last box makes any earlier ones irrelevant.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_EQ(Shown_Message_Boxes().back().lines[0], "Alte Programmversion -> kann Daten nicht lesen!");
}

// The chapter ends with the import's file name, conversion rules and
// remembered component; older documents lack them.
TEST_F(PfahlChapter, ImportItemsAndTheirVersions) {
  // With no import text and no component, the end of the chapter shows the defaults. The first
  // rule is 4, the value the older versions in the table below must fall back to.
  Set_Import_Text("");
  EXPECT_TRUE(testing_files::Has(Write_Chapter(), " \x8c \n"
                                                  " 1.000000 # Strukturversionsnummer\n 4  0  2  0  2  4 \n"
                                                  " 1.000000 # Strukturversionsnummer\n 0 \n"))
      << "an empty name is the blank mark alone; default rules; no component";
  Set_Import_Text("Schnittgrößen aus Datei");
  Get_Import_Optionen()[0] = 5;
  ComponentSelection c{};
  c.second = 220;
  std::strcpy(c.name, "Stütze");
  Set_Import_Quelle(&c);
  const std::string bytes = Write_Chapter();
  // Only the version number changes between the rows, while the bytes behind it stay those of
  // 8.02. The reader must therefore decide by version which items to take: 7.95 takes the file
  // name but leaves rule and component alone, and 7.94 takes none of the three.
  struct Case {
    const char* version;
    const char* file;
    int rule;
    bool component;
  } cases[] = {{" 8.020000", "Schnittgrößen aus Datei", 5, true},
               {" 7.950000", "Schnittgrößen aus Datei", 4, false},
               {" 7.940000", "", 4, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    // Clears the import state as well. Without it, the component read at 8.02 could still be there
    // when the 7.95 row expects none.
    Reset_All_State();
    Init_Pfahl_Startwerte();
    ASSERT_EQ(Read_Chapter(Replace_Once(bytes, " 8.020000  # Datenversionsnummer",
                                        std::string(k.version) + "  # Datenversionsnummer")),
              0);
    EXPECT_STREQ(Get_Import_Text(), k.file);
    EXPECT_EQ(Get_Import_Optionen()[0], k.rule);
    // Stops the test on a mismatch, so the next line does not follow a null pointer.
    ASSERT_EQ(Get_Import_Quelle() != nullptr, k.component);
    if (k.component) EXPECT_STREQ(Get_Import_Quelle()->name, "Stütze");
  }
}

// Counts in the document drive allocations: impossible ones fail the read.
TEST_F(PfahlChapter, CountsOutOfRangeFailTheRead) {
  // The search texts below rely on these values, for example detail_count 2 followed by the first
  // coordinate 1.25.
  Fill_Current_Records();
  const std::string bytes = Write_Chapter();
  // Each search text holds the number to be changed together with its neighbours, because a lone "
  // 2 " would occur more than once. For the scale index, -1 means none, so -2 is too low, and 18
  // is already past the end of the list.
  struct Case {
    const char* name;
    const char* what;
    const char* with;
  } cases[] = {
      {"detail points negative", " 2 \n 1.250000e+000", " -2 \n 1.250000e+000"},
      {"detail points huge", " 2 \n 1.250000e+000", " 2000000000 \n 1.250000e+000"},
      {"given rows negative", " 3  1.000000e+002", " -3  1.000000e+002"},
      {"given rows huge", " 3  1.000000e+002", " 900000000  1.000000e+002"},
      {"bedding points negative", " 2  1.100000e+001", " -2  1.100000e+001"},
      {"bedding points huge", " 2  1.100000e+001", " 1000000000  1.100000e+001"},
      {"colours huge", " 1  5  ", " 1  500000000  "},
      {"scale index beyond the scale list", " 1  1  -1  1.200000e+001", " 1  1  18  1.200000e+001"},
      {"scale index below none", " 1  1  -1  1.200000e+001", " 1  1  -2  1.200000e+001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused read may have filled part of the records, so every case starts again from the
    // defaults.
    Init_Pfahl_Startwerte();
    EXPECT_EQ(Read_Chapter(Replace_Once(bytes, c.what, c.with)), 1);
  }
}

TEST_F(PfahlChapter, NegativeColourCountKeepsTheFiveColoursAndReadsNoPairs) {
  const PfhParam& q = *Current_PfhParam();
  int colours[5], order[5];
  // q refers to the live record, whose arrays the read may change, so the expected colours and
  // their order are saved beforehand.
  std::memcpy(colours, q.colours, sizeof colours);
  std::memcpy(order, q.colour_order, sizeof order);
  std::string bytes = Write_Chapter();
  // Rebuilds the list exactly as written, the count 5 and then five pairs of colour and order. All
  // of it is replaced by " 1  -1 ": with a negative count the reader takes no pairs, and any left
  // in the text would be read as the fields that follow.
  std::string pairs = " 1  5 ";
  for (int i = 0; i < 5; ++i) pairs += " " + std::to_string(colours[i]) + "  " + std::to_string(order[i]) + " ";
  bytes = Replace_Once(bytes, pairs, " 1  -1 ");
  Current_PfhParam()->colour_order[0] = 77;  // must not be taken from the file
  ASSERT_EQ(Read_Chapter(bytes), 0);
  ASSERT_EQ(q.colour_count, 5);
  EXPECT_EQ(q.colour_order[0], 77);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(q.colour_order[i], order[i]) << i;
  EXPECT_EQ(q.print_summary, 1);  // the fields after the list are in step
}

// A layer colour is stored as itself: written red | green << 8 | blue << 16
// above 1 << 24 and read back whatever the screen's palette holds. A screen
// index below 256 of earlier documents is read as the colour it shows.
TEST_F(PfahlChapter, LayerColoursAreStoredAsTheColours) {
  PfhParam* q = Current_PfhParam();
  q->colours[0] = Pfahl_Farbe(120, 0, 0);
  const std::string bytes = Write_Chapter();
  // 16777216 + 120 for red 120.
  EXPECT_NE(bytes.find(" 1  5  16777336  1 "), std::string::npos);
  Init_Pfahl_Startwerte();
  // Asks for 40 other colours, with red running from 0 to 117, so that the palette changes. Had
  // the file stored a palette index, it could now show a different colour.
  for (int i = 0; i < 40; ++i) Nearest_RGB_Color(3 * i, 7, 11);  // another palette
  ASSERT_EQ(Read_Chapter(bytes), 0);
  // -1 is no valid colour part, so an output that was not set would be noticed.
  int r = -1, g = -1, b = -1;
  Pfahl_Farbe_Rgb(q->colours[0], &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({120, 0, 0}));
  Pfahl_Farbe_Rgb(q->colours[1], &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({208, 208, 179})) << "a default colour";

  const int shown = Nearest_RGB_Color(10, 20, 30);
  // The reader tells the two forms apart by size: numbers below 256 are palette indices, while
  // stored colours start at 16777216. The case below makes sense only with an index in the lower
  // range.
  ASSERT_LT(shown, 256);
  ASSERT_EQ(Read_Chapter(Replace_Once(bytes, " 1  5  16777336  1 ", " 1  5  " + std::to_string(shown) + "  1 ")), 0);
  Pfahl_Farbe_Rgb(q->colours[0], &r, &g, &b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({10, 20, 30})) << "an index of earlier documents";
}

// The counterpart to the test with existing colours: here the record holds none, so a negative
// count has to bring back the five defaults with their order.
TEST_F(PfahlChapter, NegativeColourCountFillsMissingColours) {
  PfhParam* q = Current_PfhParam();
  const int first = q->colours[0];
  // Count and both pointers are cleared together, so the writer puts out a count of 0 and no
  // pairs. The text can then be given -1 without removing anything behind it.
  q->colour_count = 0;
  std::free(q->colours);
  std::free(q->colour_order);
  q->colours = q->colour_order = nullptr;
  std::string bytes = Write_Chapter();
  // The 99.0 in front of the two numbers makes the match unique. Of " 1  0 ", the second number is
  // the colour count.
  bytes = Replace_Once(bytes, " 9.900000e+001  1  0 \n", " 9.900000e+001  1  -1 \n");
  ASSERT_EQ(Read_Chapter(bytes), 0);
  ASSERT_EQ(q->colour_count, 5);
  EXPECT_EQ(q->colours[0], first);
  EXPECT_EQ(q->colour_order[4], 5);
}

TEST_F(PfahlChapter, EmptyBeddingTableReleasesTheArrays) {
  PfahlDaten* p = Current_Pfahl();
  // Written while the table is still empty. The one-row table is added afterwards, so the read
  // meets a record that holds more than the document does.
  const std::string bytes = Write_Chapter();
  p->bedding_count = 1;
  p->bedding_values = static_cast<double*>(std::malloc(sizeof(double)));
  p->bedding_depths = static_cast<double*>(std::malloc(sizeof(double)));
  ASSERT_EQ(Read_Chapter(bytes), 0);
  // Count and pointers have to be cleared together: a pointer left behind after its block is
  // released would be used again by the next copy or release.
  EXPECT_EQ(p->bedding_count, 0);
  EXPECT_EQ(p->bedding_values, nullptr);
  EXPECT_EQ(p->bedding_depths, nullptr);
}

TEST_F(PfahlChapter, DamagedDetailPairEndsTheList) {
  PfhParam* q = Current_PfhParam();
  q->detail_count = 2;
  q->detail_points = static_cast<double(*)[2]>(std::malloc(2 * sizeof(double[2])));
  q->detail_points[0][0] = 1.0, q->detail_points[0][1] = 2.0;
  q->detail_points[1][0] = 3.0, q->detail_points[1][1] = 4.0;
  const std::string whole = Write_Chapter();
  // The file ends inside the second pair.
  const std::string cut = whole.substr(0, whole.find(" 3.000000e+000  4.000000e+000"));
  Init_Pfahl_Startwerte();
  EXPECT_EQ(Read_Chapter(cut), 1);  // the pile block is missing
  // The count shrinks from the announced 2 to the 1 pair that was read completely, so loops over
  // detail_count do not touch unset values. The pair is kept although the read as a whole fails.
  EXPECT_EQ(q->detail_count, 1);
  EXPECT_EQ(q->detail_points[0][1], 2.0);
}

// A document of data version 7.1 holds no structure lines and no pile name;
// older ones lack every later field, which take the defaults of older data.
TEST_F(PfahlChapter, OldVersionsReadWithDefaults) {
  // The expected columns show where the defaults for older data differ: layer_constant is 1 for
  // versions 5.0 and 1.2 but 0 for 7.1, and transverse_loading and bedding_from_soil are 1 for
  // version 1.2 alone.
  struct Case {
    const char* file;
    int number;
    double shaft_diameter;
    int transverse_loading;
    int bedding_from_soil;
    int model_factors;
    double graphics_height_factor;
    int layer_constant;
  } cases[] = {
      {"pfahl_v7_1.txt", 4, 0.9, 0, 0, 0, 0.75, 0},
      // Before 5.5 a model factor other than 1 switches the model factors on.
      {"pfahl_v5_0.txt", 5, 1.2, 0, 0, 1, 0.75, 1},
      {"pfahl_v1_2.txt", 3, 0.6, 1, 1, 0, 0.75, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Init_Pfahl_Startwerte();
    // These documents carry no name, so the reader must leave this one in place. An empty name
    // after the read would mean that it had been reset.
    std::strcpy(Current_Pfahl()->name, "vorher");
    ASSERT_EQ(Read_Chapter(Read_All(Testdata(c.file))), 0);
    const PfahlDaten& p = *Current_Pfahl();
    const PfhParam& q = *Current_PfhParam();
    EXPECT_STREQ(p.name, "vorher");
    EXPECT_EQ(p.number, c.number);
    EXPECT_EQ(p.shaft_diameter, c.shaft_diameter);
    EXPECT_EQ(p.transverse_loading, c.transverse_loading);
    EXPECT_EQ(p.bedding_from_soil, c.bedding_from_soil);
    EXPECT_EQ(p.model_factors, c.model_factors);
    EXPECT_EQ(q.graphics_height_factor, c.graphics_height_factor);
    EXPECT_EQ(q.layer_constant, c.layer_constant);
  }
}

// A bored pile and a micropile are read as their dialog sets them:
// vertical, also where data older than 1.8 leave the inclination to its
// default 1. A square shaft, which the dialog offers neither, is refused. A
// driven pile keeps both.
TEST_F(PfahlChapter, APileOtherThanADrivenOneIsReadAsItsDialogSetsIt) {
  // kind, shape, inclined and head_x go into the file; result and the read_ values are what must
  // come out. An inclined bored pile with head_x 0.5 comes back with inclined 0 and head_x 0,
  // while a driven pile keeps 1 and 0.5.
  struct Case {
    const char* name;
    int kind, shape, inclined;
    double head_x;
    int result, read_inclined;
    double read_head_x;
  };
  const Case cases[] = {
      {"inclined bored pile", kBohrpfahl, 0, 1, 0.5, 0, 0, 0.0},
      {"inclined driven pile", kRammpfahl, 0, 1, 0.5, 0, 1, 0.5},
      {"square driven pile", kRammpfahl, 1, 0, 0.0, 0, 0, 0.0},
      {"square bored pile", kBohrpfahl, 1, 0, 0.0, 1, 0, 0.0},
      {"inclined micropile", kMikropfahl, 0, 1, 0.5, 0, 0, 0.0},
      {"square micropile", kMikropfahl, 1, 0, 0.0, 1, 0, 0.0},
  };
  for (const Case& c : cases) {
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.pile_kind = c.kind;
    p.section_shape = c.shape;
    p.inclined = c.inclined;
    p.head[0] = c.head_x;
    // A micropile is also refused for transverse load or too large a diameter. Setting both to
    // accepted values leaves inclination and shape as what the case tests.
    if (c.kind == kMikropfahl) {  // as its dialog sets it
      p.transverse_loading = 0;
      p.shaft_diameter = 0.3;
    }
    const std::string bytes = Write_Chapter();
    Init_Pfahl_Startwerte();
    ASSERT_EQ(Read_Chapter(bytes), c.result) << c.name;
    if (c.result != 0) {
      // The reader keeps the name of the record it refused, and the square shaft belongs to the
      // pile block.
      EXPECT_EQ(Read_Failure_Record(), "PFAHL") << c.name;
      continue;
    }
    EXPECT_EQ(p.inclined, c.read_inclined) << c.name;
    EXPECT_EQ(p.head[0], c.read_head_x) << c.name;
    EXPECT_EQ(p.section_shape, c.shape) << c.name;
  }
  Init_Pfahl_Startwerte();
  ASSERT_EQ(Read_Chapter(Read_All(Testdata("pfahl_v1_2.txt"))), 0);
  // The kind is checked first because a driven pile would rightly keep the inclination, and the
  // next check would then prove nothing.
  ASSERT_EQ(Current_Pfahl()->pile_kind, kBohrpfahl);
  EXPECT_EQ(Current_Pfahl()->inclined, 0) << "a bored pile of version 1.2";
}

// What no dialog writes is read as the dialogs and the calculation set it
// where the design stays the same, and refused (with the record for the
// message) where reading it so would change the design.
TEST_F(PfahlChapter, StatesNoDialogWritesAreReadAsTheDialogSetsThemOrRefused) {
  // set_up changes the defaults before writing, and check looks at the pile after a successful
  // read. Parameters are not passed in, so the cases reach them through Current_PfhParam(). The
  // lambdas must not capture anything, or they would not convert to these function pointers.
  struct Case {
    const char* name;
    void (*set_up)(PfahlDaten&, BodenProfil&);
    int result;
    void (*check)(const PfahlDaten&);
  };
  const Case cases[] = {
      {"a driven pile with a widened foot and a sleeve",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.enlarged_base = p.casing = 1;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.enlarged_base, 0);
         EXPECT_EQ(p.casing, 0);
         EXPECT_EQ(p.base_diameter, 1.4) << "the foot's values stay for a change of kind";
       }},
      {"a bored pile keeps its widened foot and sleeve",
       [](PfahlDaten& p, BodenProfil&) { p.enlarged_base = p.casing = 1; }, 0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.enlarged_base, 1);
         EXPECT_EQ(p.casing, 1);
       }},
      {"a driven pile on the tables of DIN 1054:2005",
       [](PfahlDaten& p, BodenProfil&) {
         // resistance_mode 0 works from the tables and there edition 0 becomes 2. The next case
         // differs in mode 1, where the resistances are given and the edition stays as written.
         p.pile_kind = kRammpfahl;
         p.resistance_mode = 0;
         p.resistance_options[1] = 0;
       },
       0, [](const PfahlDaten& p) { EXPECT_EQ(p.resistance_options[1], 2) << "EA-Pfähle 2012"; }},
      {"a driven pile with given resistances keeps the edition",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.resistance_mode = 1;
         p.resistance_options[1] = 0;
       },
       0, [](const PfahlDaten& p) { EXPECT_EQ(p.resistance_options[1], 0); }},
      {"a micropile of 0.88 m",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kMikropfahl;
         p.transverse_loading = 0;
         // The diameter limits depend on the kind: 0.88 is too large for a micropile and 0.25 too
         // small for a bored pile, while 0.3 is accepted for both.
         p.shaft_diameter = 0.88;
       },
       1, nullptr},
      {"a micropile of 0.3 m", [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kMikropfahl;
         p.transverse_loading = 0;
         p.shaft_diameter = 0.3;
       },
       0, [](const PfahlDaten& p) { EXPECT_EQ(p.shaft_diameter, 0.3); }},
      {"a bored pile of 0.25 m", [](PfahlDaten& p, BodenProfil&) { p.shaft_diameter = 0.25; }, 1, nullptr},
      {"a bored pile of 0.3 m", [](PfahlDaten& p, BodenProfil&) { p.shaft_diameter = 0.3; }, 0,
       [](const PfahlDaten& p) { EXPECT_EQ(p.shaft_diameter, 0.3); }},
      {"a micropile loaded transversely",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kMikropfahl;
         p.shaft_diameter = 0.3;
         p.transverse_loading = 1;
       },
       1, nullptr},
      {"a steel flag on a precast pile",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         // The steel flag and subtype 3 must occur together. This case sets the flag without the
         // subtype and the next one the subtype without the flag; both are refused, since dropping
         // or adding steel would change the design.
         p.pile_subtype = 2;
         p.steel_profile = 1;
       },
       1, nullptr},
      {"a steel profile without the steel flag",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.pile_subtype = 3;
         p.steel_profile = 0;
       },
       1, nullptr},
      {"a steel grade beyond the list", [](PfahlDaten& p, BodenProfil&) { p.steel_section.grade_code = 65541; },
       1, nullptr},
      {"a steel grade below the list", [](PfahlDaten& p, BodenProfil&) { p.steel_section.grade_code = 4; }, 1,
       nullptr},
      {"the list's last steel grade", [](PfahlDaten& p, BodenProfil&) { p.steel_section.grade_code = 13; }, 0,
       [](const PfahlDaten& p) { EXPECT_EQ(p.steel_section.grade_code, 13); }},
      {"ground water 2 m above the ground",
       [](PfahlDaten&, BodenProfil& b) {
         // Depths grow downwards: with the ground at 1.0, a water level of -1.0 lies 2 m above it.
         // Both water levels are set alike, so that their order cannot be the reason for the
         // refusal.
         b.z0 = 1.0;
         b.Grundwasser_Tiefe = b.Grundwasser_Tiefe_Unten = -1.0;
       },
       1, nullptr},
      {"ground water at the ground",
       [](PfahlDaten&, BodenProfil& b) {
         b.z0 = 1.0;
         b.Grundwasser_Tiefe = b.Grundwasser_Tiefe_Unten = 1.0;
       },
       0, nullptr},
      {"a constant water level with a lowest level below it",
       [](PfahlDaten&, BodenProfil& b) {
         // With a constant level the lowest one has no meaning of its own and is read as equal to
         // the level, here 3.0 instead of 5.0. With Grundwasser_Variabel = 1, in the case after
         // this, the 5.0 stays.
         b.Grundwasser_Variabel = 0;
         b.Grundwasser_Tiefe = 3.0;
         b.Grundwasser_Tiefe_Unten = 5.0;
       },
       0, [](const PfahlDaten&) { EXPECT_EQ(Current_Pfahl_Boden()->Grundwasser_Tiefe_Unten, 3.0); }},
      {"a varying water level keeps its lowest level",
       [](PfahlDaten&, BodenProfil& b) {
         b.Grundwasser_Variabel = 1;
         b.Grundwasser_Tiefe = 3.0;
         b.Grundwasser_Tiefe_Unten = 5.0;
       },
       0, [](const PfahlDaten&) { EXPECT_EQ(Current_Pfahl_Boden()->Grundwasser_Tiefe_Unten, 5.0); }},
      {"a varying water level whose lowest lies above the highest",
       [](PfahlDaten&, BodenProfil& b) {
         // The highest level at 5.0 lies deeper than the lowest at 3.0. Which of the two was meant
         // cannot be told, so the document is refused instead of being adapted.
         b.Grundwasser_Variabel = 1;
         b.Grundwasser_Tiefe = 5.0;
         b.Grundwasser_Tiefe_Unten = 3.0;
       },
       1, nullptr},
      {"a vertical driven pile off the origin",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.inclined = 0;
         // Head and foot are displaced by the same amount, so the pile is still vertical. Moving
         // both to 0 in the two horizontal directions leaves its design as it is.
         p.head[0] = p.foot[0] = 1.5;
         p.head[1] = p.foot[1] = -0.5;
       },
       0,
       [](const PfahlDaten& p) {
         for (int i = 0; i < 2; ++i) {
           EXPECT_EQ(p.head[i], 0.0);
           EXPECT_EQ(p.foot[i], 0.0);
         }
       }},
      {"an inclined driven pile loaded transversely, spatial, with torsion",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.inclined = 1;
         p.foot[0] = 2.0;
         // One setting depends on another: an inclined pile carries load along its axis only,
         // without transverse load there is no spatial view, and without that no torsion. All
         // three are therefore read as 0. The next case keeps them, as its pile is vertical.
         p.transverse_loading = p.torsion = Current_PfhParam()->spatial = 1;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.transverse_loading, 0) << "along its axis only";
         EXPECT_EQ(p.torsion, 0);
         EXPECT_EQ(Current_PfhParam()->spatial, 0);
         EXPECT_EQ(p.foot[0], 2.0) << "its axis stays";
       }},
      {"a vertical driven pile keeps transverse load, spatial view and torsion",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kRammpfahl;
         p.transverse_loading = p.torsion = Current_PfhParam()->spatial = 1;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.transverse_loading, 1);
         EXPECT_EQ(p.torsion, 1);
         EXPECT_EQ(Current_PfhParam()->spatial, 1);
       }},
      {"torsion without transverse load, spatial",
       [](PfahlDaten& p, BodenProfil&) {
         p.transverse_loading = 0;
         p.torsion = Current_PfhParam()->spatial = 1;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.torsion, 0);
         EXPECT_EQ(Current_PfhParam()->spatial, 0) << "an axially loaded pile is seen in the plane";
       }},
      {"torsion in the plane",
       [](PfahlDaten& p, BodenProfil&) {
         // Torsion needs the spatial view even if the pile is loaded transversely, so here it is
         // the torsion alone that is dropped.
         p.transverse_loading = p.torsion = 1;
         Current_PfhParam()->spatial = 0;
       },
       0, [](const PfahlDaten& p) { EXPECT_EQ(p.torsion, 0); }},
      {"torsion on a steel profile",
       [](PfahlDaten& p, BodenProfil&) {
         // Subtype, steel flag, transverse load and spatial view are all in order, which leaves
         // torsion on a steel section as the reason for the refusal.
         p.pile_kind = kRammpfahl;
         p.pile_subtype = 3;
         p.steel_profile = 1;
         p.transverse_loading = p.torsion = Current_PfhParam()->spatial = 1;
       },
       1, nullptr},
      {"a pile loaded along its axis without its external stability",
       [](PfahlDaten& p, BodenProfil&) {
         // For a pile loaded along its axis the external stability check must be on. The last case
         // of the table has the same two flags with transverse load and is accepted with the flag
         // still 0.
         p.transverse_loading = 0;
         Current_PfhParam()->external_stability = 0;
         Current_PfhParam()->internal_stability = 1;
       },
       1, nullptr},
      {"a bored pile's widened foot narrower than its shaft",
       [](PfahlDaten& p, BodenProfil&) {
         // The foot at 0.8 is narrower than the shaft at 0.88. A micropile with a foot of 0.2
         // under a shaft of 0.3 passes in the next case, because its widened foot is switched off
         // and the width no longer counts.
         p.shaft_diameter = 0.88;
         p.enlarged_base = 1;
         p.base_diameter = 0.8;
       },
       1, nullptr},
      {"a micropile with a widened foot and a sleeve",
       [](PfahlDaten& p, BodenProfil&) {
         p.pile_kind = kMikropfahl;
         p.transverse_loading = 0;
         p.shaft_diameter = 0.3;
         p.enlarged_base = p.casing = 1;
         p.base_diameter = 0.2;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.enlarged_base, 0);
         EXPECT_EQ(p.casing, 0);
         EXPECT_EQ(p.base_diameter, 0.2);
       }},
      // Head at 0, foot at 11: along the vertical axis the sleeve from 1.5 m
      // to 4 m starts 1.5 m below the head and is 2.5 m long.
      {"a sleeve's distance and length along the axis",
       [](PfahlDaten& p, BodenProfil&) {
         p.head[2] = 0.0;
         p.foot[2] = 11.0;
         p.casing = 1;
         p.casing_top_z = 1.5;
         p.casing_bottom_z = 4.0;
         // 9.0 is a deliberately wrong value for both fields. It goes into the file, and the
         // reader must replace it by 1.5 - 0 = 1.5 and 4 - 1.5 = 2.5, worked out from the two
         // depths.
         p.angle_x = p.angle_y = 9.0;
       },
       0,
       [](const PfahlDaten& p) {
         EXPECT_EQ(p.angle_x, 1.5);
         EXPECT_EQ(p.angle_y, 2.5);
       }},
      {"a pile loaded transversely without its external stability",
       [](PfahlDaten& p, BodenProfil&) {
         p.transverse_loading = 1;
         Current_PfhParam()->external_stability = 0;
         Current_PfhParam()->internal_stability = 1;
       },
       0, [](const PfahlDaten&) { EXPECT_EQ(Current_PfhParam()->external_stability, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Init_Pfahl_Startwerte();
    c.set_up(*Current_Pfahl(), *Current_Pfahl_Boden());
    const std::string bytes = Write_Chapter();
    // Clears pile, soil and parameters, so check sees what the reader made of the bytes and not
    // what set_up left behind.
    Init_Pfahl_Startwerte();
    ASSERT_EQ(Read_Chapter(bytes), c.result);
    if (c.result != 0) {
      // The name itself is not compared, since the cases set values in the pile, the soil and the
      // parameters, and the refusal need not come from the same record.
      EXPECT_NE(Read_Failure_Record(), "");
      continue;
    }
    // Some accepted cases, such as ground water at the ground, have no check: reading without
    // refusal is the whole expectation.
    if (c.check) c.check(*Current_Pfahl());
  }
}

// Uses records of its own rather than the current ones and so needs no fixture. The records are
// initialised before the first copy because Copy_Pfahl releases what the destination holds.
TEST(PfahlRecords, CopyGivesOwnArraysAndCutsNames) {
  PfahlDaten a{}, b{};
  Init_Pfahl(1, &a);
  Init_Pfahl(2, &b);
  std::memset(a.name, 'x', sizeof a.name);  // unterminated on purpose
  a.bedding_count = 1;
  a.bedding_values = static_cast<double*>(std::malloc(sizeof(double)));
  a.bedding_depths = static_cast<double*>(std::malloc(sizeof(double)));
  a.bedding_values[0] = 5.0, a.bedding_depths[0] = 1.0;
  Copy_Pfahl(&b, &a);
  // The source has no terminator, so the copy must stop by size: 99 characters and the terminator
  // it adds itself.
  EXPECT_EQ(std::strlen(b.name), 99u);
  // With a shared array, a change in one record would show in the other, and the two
  // Free_Pfahl_Data calls at the end would release the same block twice.
  ASSERT_NE(b.bedding_values, a.bedding_values);
  EXPECT_EQ(b.bedding_values[0], 5.0);
  // A source without table releases the destination's.
  PfahlDaten c{};
  Init_Pfahl(3, &c);
  Copy_Pfahl(&b, &c);
  EXPECT_EQ(b.bedding_values, nullptr);
  EXPECT_EQ(b.bedding_count, 0);
  Free_Pfahl_Data(&a);
  Free_Pfahl_Data(&b);
}

TEST(PfahlRecords, HeadLoadTablesAndTension) {
  // The tables are global, so the test starts by resetting them and ends by releasing its rows.
  Reset_Bemessungslasten_Tabellen();
  EXPECT_STREQ(Bemessungslasten_Tabelle(7)->name, "GZ 2");
  EXPECT_EQ(Bemessungslasten_Tabelle(5)->geotechnical, 1);
  // Index 7 is the last table; the one after it gives null instead of reading past the end.
  EXPECT_EQ(Bemessungslasten_Tabelle(8), nullptr);
  EXPECT_EQ(Has_Zugbelastung(), 0);
  // Appends one row to a table. realloc on a null pointer acts like malloc, so the first row needs
  // no special case.
  auto add_row = [](int table, double axial) {
    Kopflast_Record* t = Bemessungslasten_Tabelle(table);
    t->rows = static_cast<Kopflast_Zeile*>(std::realloc(t->rows, sizeof(Kopflast_Zeile) * (t->count + 1)));
    // The new row is raw memory from realloc, so it has to be initialised before single fields are
    // set. The count goes up last, once the row is complete.
    Init_Bemessungslasten_Eintraege(1, &t->rows[t->count]);
    t->rows[t->count].loads[2] = axial;
    t->rows[t->count].factors = static_cast<double*>(std::malloc(sizeof(double)));
    ++t->count;
  };
  // A negative axial load is tension. Table 5 has no rows yet, so table 0 decides and its -10
  // gives 1.
  add_row(0, -10.0);
  EXPECT_EQ(Has_Zugbelastung(), 1);
  // The -10 in table 0 still exists but no longer counts, and the 20 in table 5 is compression, so
  // the answer changes to 0.
  add_row(5, 20.0);  // "GZ 1B" governs once it has rows
  EXPECT_EQ(Has_Zugbelastung(), 0);
  EXPECT_STREQ(Bemessungslasten_Tabelle(5)->rows[0].name, "neues Lastkollektiv");
  // Table 7 is looked at as well as table 5: its -1 is enough for tension although table 5 holds
  // compression only.
  add_row(7, -1.0);
  EXPECT_EQ(Has_Zugbelastung(), 1);
  Free_Bemessungslasten_Tabellen();
  // Count and pointer are both cleared, so the tables can be filled again from the start.
  EXPECT_EQ(Bemessungslasten_Tabelle(0)->count, 0);
  EXPECT_EQ(Bemessungslasten_Tabelle(0)->rows, nullptr);
}

}  // namespace
