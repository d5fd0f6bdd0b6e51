// The export file of another component: header, actions and verifications,
// location objects and parameter records, each record linked and labelled.
// Every object that reads is written, read again and written again: both
// writings must be the same bytes; so must every record.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/results/vxpfile.h"
#include "vuklib/vukexport_values.h"

namespace {

VUKExportObject* g_object = nullptr;
VUKExportParam g_record{};

// The file's own object is only written here, never freed; the copies read back are held in
// g_object, and each read frees the copy before it.
void Check_Object(const VUKExportObject* object) {
  g_object = nullptr;
  const auto read = [](FILE* f) {
    Free_VUKExportObject(g_object);
    g_object = Read_VUKExportObject(f);
    return g_object != nullptr;
  };
  // While g_object is null, nothing has been read back yet and the caller's object is written;
  // after a successful read its copy is written instead.
  const auto write = [&](FILE* f) { return Write_VUKExportObject(f, g_object ? g_object : object) == 1; };
  mora_fuzz::Check_Rewrite("VUKExportObject", read, write);
  Free_VUKExportObject(g_object);
  g_object = nullptr;
}

// g_record is a value with no null state to tell whether it was filled, so the flag first selects
// the source: the caller's record until a read begins, g_record from then on.
void Check_Record(const VUKExportParam* record) {
  Init_VUKExportParam(&g_record);
  bool first = true;
  const auto read = [&](FILE* f) {
    first = false;
    return Read_VUKExportParam(f, nullptr, &g_record) == 1;
  };
  const auto write = [&](FILE* f) { return Write_VUKExportParam(f, first ? record : &g_record) == 1; };
  mora_fuzz::Check_Rewrite("VUKExportParam", read, write);
  Free_VUKExportParam_Block(&g_record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string path = mora_fuzz::Sandbox_Path("P.EX2");
  // The reader takes a path, not a stream, so the bytes go through a file in the sandbox.
  if (!mora_fuzz::Write_File(path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  VUKExportFile file;
  if (Read_VUKExportFile(path.c_str(), nullptr, &file, nullptr, nullptr)) {
    for (int i = 0; i < VUKExportFile_Count_Objects(&file); ++i) {
      const VUKExportObject* object = VUKExportFile_Get_Object(&file, i);
      Check_Object(object);
      double axes[12];
      Get_VUKExportObject_Axes(object, axes, 1, 1);
    }
    char label[40];
    for (int i = 0; i < VUKExportFile_Count_Params(&file); ++i) {
      const VUKExportParam* record = VUKExportFile_Get_Param(&file, i);
      Check_Record(record);
      // The labels and components are computed only to run that code on whatever was read; their
      // results are not compared.
      VUKExportParam_Location_Label(record, label, sizeof label);
      VUKExportParam_Owner_Label(record, label, sizeof label, 0);
      VUKExportParam_Item_Label(record, nullptr, 0, 4);
      // Three ids, matching the count passed and the size of values.
      const int ids[] = {6, 18, 24};
      double values[3];
      Get_VUKExportParam_Components(record, ids, 3, values);
    }
  }
  // Runs after a failed read too, so file is released on both paths.
  Free_VUKExportFile(&file);
  return 0;
}
