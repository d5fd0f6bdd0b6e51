#include "vuklib/vukexport.h"

#include <cstdlib>
#include <cstring>

#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "vuklib/txb.h"

namespace {

constexpr int kCommentBit = 0x10000000;

void* Create_Default(VUKExportObject*) { return Create_VUKExportData(); }

void Free_Default(void* data, const VUKExportDataOps*) { Free_VUKExportData(static_cast<VUKExportData*>(data)); }

int Write_Default(FILE* file, void* data, const VUKExportDataOps*) {
  return Write_VUKExportData(file, static_cast<const VUKExportData*>(data));
}

const VUKExportDataOps kDefaultOps = {1, Create_Default, Free_Default, nullptr, Write_Default};

// The end-of-block object, made on first use and reused for every section.
struct Export_State {
  VUKExportObject* end_of_block = nullptr;
};

Export_State& S() {
  static Export_State s;
  return s;
}

const int kReset = Register_State_Reset([] {
  Free_VUKExportObject(S().end_of_block);
  S() = Export_State{};
});

char* Vukexport_Copy_Text(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

const VUKExportDataOps* VUKExport_Default_Data_Ops() { return &kDefaultOps; }

VUKExportData* Create_VUKExportData() {
  auto* data = static_cast<VUKExportData*>(std::calloc(1, sizeof(VUKExportData)));
  if (data) Init_VUKParamBlock(&data->block);
  return data;
}

void Free_VUKExportData(VUKExportData* data) {
  if (!data) return;
  Free_VUKParamBlock(&data->block);
  std::free(data);
}

int Write_VUKExportData(FILE* file, const VUKExportData* data) {
  if (!file || !data) return 0;
  if (std::fprintf(file, "%d\n", data->flags) < 0) return 0;
  if ((data->flags & 1) && !Write_VUKParamBlock(file, &data->block)) return 0;
  return 1;
}

VUKExportObject* New_VUKExportObject(int type, int number, int id, const char* name, int data_flag, void* data) {
  auto* object = static_cast<VUKExportObject*>(std::calloc(1, sizeof(VUKExportObject)));
  if (!object) return nullptr;
  Init_VUKParam(&object->param);
  Init_VUKParamBlock(&object->block);
  if (data_flag == 1) {
    object->ops = &kDefaultOps;
    object->data = data ? data : Create_VUKExportData();
    if (!object->data) {
      Free_VUKExportObject(object);
      return nullptr;
    }
  } else {
    object->data = data;
  }
  if (!Set_VUKParam(type, number, id, name, &object->param) && name) {
    Free_VUKExportObject(object);
    return nullptr;
  }
  return object;
}

void Free_VUKExportObject(VUKExportObject* object) {
  if (!object) return;
  if (object->ops && object->ops->free && object->data) object->ops->free(object->data, object->ops);
  Free_VUKParam(&object->param);
  Free_VUKParamBlock(&object->block);
  std::free(object->comment);
  std::free(object);
}

int Write_VUKExportObject(FILE* file, const VUKExportObject* object) {
  if (!file || !object) return 0;
  const int kind = object->ops ? object->ops->kind : 0;
  if (std::fputc('\n', file) == EOF) return 0;
  if (!Write_VUKParam(file, &object->param)) return 0;
  if (std::fprintf(file, "%d\n", kind | (object->comment ? kCommentBit : 0)) < 0) return 0;
  if (!Write_VUKParamBlock(file, &object->block)) return 0;
  if (object->comment &&
      (Write_Text_Block(file, object->comment) < 0 || std::fputs("#VXP_OBJECT_EOC\n", file) == EOF))
    return 0;
  if (object->ops) {
    if (object->ops->write && !object->ops->write(file, object->data, object->ops)) return 0;
    if (kind != 0 && std::fputs("\n#VXP_OBJECT_EOD\n", file) == EOF) return 0;
  }
  return std::ferror(file) ? 0 : 1;
}

int Set_VUKExportObject_Comment(VUKExportObject* object, const char* text) {
  if (!object) return 0;
  std::free(object->comment);
  object->comment = Vukexport_Copy_Text(text);
  return text && !object->comment ? 0 : 1;
}

const char* Get_VUKExportObject_Comment(const VUKExportObject* object) { return object ? object->comment : nullptr; }

VUKExportObject* New_VUKExportObject_Header() {
  VUKExportObject* header = New_VUKExportObject(2, 1, 0, "VUKExportObject_Header", 0, nullptr);
  if (!header) return nullptr;
  if (!Resize_VUKParamBlock(&header->block, 3, 0, 6)) {
    Free_VUKExportObject(header);
    return nullptr;
  }
  header->block.ints[0] = 1;
  header->block.ints[1] = CurOb_Application_Number();
  header->block.ints[2] = CurOb_Object_Id();
  // Each getter may reuse its buffer, so every text is copied at once.
  const char* (*const texts[6])() = {CurOb_Filername,    CurOb_Basicname,     CurOb_Suffixname,
                                     CurOb_Programname, CurOb_Programstring, CurOb_Versionstring};
  for (int i = 0; i < 6; ++i) {
    const char* text = texts[i]();
    header->block.strings[i] = Vukexport_Copy_Text(text);
    if (text && !header->block.strings[i]) {
      Free_VUKExportObject(header);
      return nullptr;
    }
  }
  return header;
}

int Write_VUKExportObject_Header(FILE* file, const VUKExportObject* header) {
  if (header) return Write_VUKExportObject(file, header);
  VUKExportObject* made = New_VUKExportObject_Header();
  const int ok = made ? Write_VUKExportObject(file, made) : 0;
  Free_VUKExportObject(made);
  return ok;
}

int Write_End_Of_VUKExportBlock(FILE* file, int section) {
  if (!file) return 0;
  if (!S().end_of_block) S().end_of_block = New_VUKExportObject(1, section, -1, "End_Of_VUKExportBlock", 0, nullptr);
  if (!S().end_of_block) return 0;
  S().end_of_block->param.number = section;
  return Write_VUKExportObject(file, S().end_of_block);
}

const char* VUKExport_Section_Name(int index) {
  static const char* const kNames[] = {"#VXP_??????", "#VXP_HEADER", "#VXP_EINWNCHW", "#VXP_OBJECTS", "#VXP_PARAM"};
  return index >= 1 && index <= 4 ? kNames[index] : kNames[0];
}

int Write_VUKExport_Section(FILE* file, int index) {
  if (!file) return 0;
  return std::fprintf(file, "\n%s\n", VUKExport_Section_Name(index)) < 0 ? 0 : 1;
}
