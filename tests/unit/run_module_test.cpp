// The module descriptor and server list that a host reads from the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "shell/module_entry.h"

namespace {

// The values are compared as literals, so an accidental change to the descriptor shows up here.
// Startup must return 4 as a pointer value, and shutdown is called with null and only has to
// return.
TEST(RunModule, DescriptorCarriesTheHostWords) {
  EXPECT_EQ(_mod_descrip.syncWord, 0x04121994u);
  EXPECT_EQ(_mod_descrip.systemVersion, 3u);
  EXPECT_EQ(_mod_descrip.machineType, 0x300u);
  EXPECT_EQ(_mod_descrip.startup(), reinterpret_cast<void *>(std::uintptr_t{4}));
  _mod_descrip.shutdown(nullptr);
}

// Both lists are read up to an end entry: a server record with all four fields null, and a tag
// with null text and code 0.
TEST(RunModule, ListsOneLayoutGenericServerWithItsTag) {
  const ServerRecord *servers = _mod_descrip.servers;
  EXPECT_STREQ(servers[0].className, "LayoutGeneric");
  EXPECT_STREQ(servers[0].name, "VX_Tarvelo");
  EXPECT_NE(servers[0].activate, nullptr);
  EXPECT_STREQ(servers[0].tags[0].text, "VXtools");
  EXPECT_EQ(servers[0].tags[0].code, 0x00020000u);
  EXPECT_EQ(servers[0].tags[1].text, nullptr);
  EXPECT_EQ(servers[0].tags[1].code, 0u);
  const ServerRecord end = servers[1];
  EXPECT_EQ(end.className, nullptr);
  EXPECT_EQ(end.name, nullptr);
  EXPECT_EQ(end.activate, nullptr);
  EXPECT_EQ(end.tags, nullptr);
}

}  // namespace
