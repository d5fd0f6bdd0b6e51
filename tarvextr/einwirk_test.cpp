/*
 * Checks that a load case's extension data is made, written, read back and freed together with it,
 * through a small extension table that counts its records, and that the default provider gives the
 * same tables for different type ids. The table's functions keep g_alive at the number of living
 * records, so a record that is lost or freed twice shows as a wrong count. A last test covers the
 * steel grade names.
 */
#include "tarvextr/einwirk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_files.h"
#include "tarvextr/loadcase_text.h"
#include "tarvextr/stguete.h"

namespace {

using testing_files::Stream;
using testing_files::Written;

// An extension table that counts its records and writes one number.
struct Extension {
  int value;
};
int g_alive = 0;
// The value 7 marks a record that came from create; the 42 seen later can only come from an
// assignment or a read.
void* Ext_Create(void*) { return ++g_alive, new Extension{7}; }
void Ext_Free(void* data, const Einw_Type_Ops*) {
  --g_alive;
  delete static_cast<Extension*>(data);
}
// Text without the E prefix gives NULL before g_alive is touched, so a failed read leaves the
// count unchanged.
void* Ext_Read(FILE* file, void*) {
  int v;
  if (std::fscanf(file, " E%d", &v) != 1) return nullptr;
  return ++g_alive, new Extension{v};
}
// Success is 1 here, while Write_Lastfall_Host_Data answers 0 for it.
int Ext_Write(FILE* file, void* data, const Einw_Type_Ops*) {
  return std::fprintf(file, "E%d\n", static_cast<Extension*>(data)->value) > 0;
}
const Einw_Type_Ops kExt = {5, Ext_Create, Ext_Free, Ext_Read, Ext_Write, nullptr, nullptr};

int Extension_Of(const Lastfall* lf) {
  const Lastfall_Host_Data* host = Get_Lastfall_Host_Data(lf);
  return host && host->extension ? static_cast<Extension*>(host->extension)->value : -1;
}

TEST(HostTypes, LoadCaseExtensionLivesWithTheLoadCase) {
  g_alive = 0;
  Set_Lastfall_Ext_Ops(&kExt);
  Einwirkungen* c = New_Einwirkungen();
  Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  Lastfall* lf = Add_New_Lastfall(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
  ASSERT_NE(Get_Lastfall_Host_Data(lf), nullptr);
  EXPECT_EQ(Get_Lastfall_Host_Data(lf)->load_case, lf);
  EXPECT_EQ(Get_Lastfall_Host_Data(lf)->word0, -1);
  EXPECT_EQ(Extension_Of(lf), 7);
  static_cast<Extension*>(Get_Lastfall_Host_Data(lf)->extension)->value = 42;
  EXPECT_EQ(g->data, nullptr) << "actions carry no host data yet";

  // The chapter carries the extension after the load case's type line.
  const std::string bytes = Written([&](FILE* f) { ASSERT_EQ(Write_Einwirkungen(f, c), 1); });
  EXPECT_NE(bytes.find("-1\n0\nE42\n0\n"), std::string::npos) << bytes;
  Stream s(bytes);
  Einwirkungen* back = Read_Einwirkungen(s.f);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Extension_Of(Get_Lastfall_By_Index(back, 0)), 42);
  // One record belongs to c and one to back.
  EXPECT_EQ(g_alive, 2);
  Free_Einwirkungen(back);
  // A damaged extension fails the chapter instead of losing the record.
  std::string damaged = bytes;
  damaged.replace(damaged.find("E42"), 3, "X42");
  Stream d(damaged);
  EXPECT_EQ(Read_Einwirkungen(d.f), nullptr);

  // Read and write through the host record alone.
  const std::string one = Written([&](FILE* f) { EXPECT_EQ(Write_Lastfall_Host_Data(f, lf), 0); });
  EXPECT_EQ(one, "E42\n");
  Lastfall* other = Add_New_Lastfall(g, 1, 2, 2, "g2", 0, nullptr, nullptr);
  Stream o(one);
  // g2 was created with 7; the read replaces that record by one with 42, so the count stays at 2.
  EXPECT_EQ(Read_Lastfall_Host_Data(o.f, other), 0);
  EXPECT_EQ(Extension_Of(other), 42);

  // A table changed later does not free what an earlier one made.
  Set_Lastfall_Ext_Ops(nullptr);
  // Two records still live, g1's and g2's. Both must be freed through the table each host record
  // remembers, as none is installed now.
  Free_Einwirkungen(c);
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(Get_Lastfall_Host_Data(nullptr), nullptr);
}

TEST(HostTypes, ProviderAnswersTheHostTables) {
  const Einw_Type_Provider* p = Host_Einw_Type_Provider();
  EXPECT_EQ(Get_Einw_Type_Provider(), p) << "active at start";
  for (int id : {0, 1, 77}) {
    EXPECT_EQ(p->einwirkung(id)->type_id, 0) << id;
    EXPECT_EQ(p->ordner(id)->type_id, 0) << id;
    EXPECT_EQ(p->ordner(id)->create, nullptr) << id;
    EXPECT_EQ(p->lastfall(id), Host_Lastfall_Type()) << id;
    EXPECT_EQ(p->lastobjekt(id), nullptr) << "no load types yet: " << id;
  }
}

TEST(Stahlguete, Names) {
  EXPECT_STREQ(Get_Stahlguete_Name(5), "S235 (St37)");
  // Bit 0x10000 drops the bracketed part of the name.
  EXPECT_STREQ(Get_Stahlguete_Name(5 | 0x10000), "S235");
  EXPECT_STREQ(Get_Stahlguete_Name(43), "S550GD");
  EXPECT_STREQ(Get_Stahlguete_Name(44), "?????");
  EXPECT_STREQ(Get_Stahlguete_Name(0x8001), "?????");
}

}  // namespace
