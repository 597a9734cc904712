// The plug-in loader, on stand-in modules built for the purpose: one that
// is right, and one for each way a library can be wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sim/loader/loader.h"
#include "support/test_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The record that every stand-in module exports as fakeProbe.
struct FakeProbe {
  int startups;
  int shutdowns;
  void *shutdownData;
  int activations;
  std::int32_t version;
  GlobalFunc global;
  void *local;
  void *serverData;
};

void *const kFakeStartupData = reinterpret_cast<void *>(0x5EED);

// Holds the stand-in open on its own, so that its probe can still be read
// after the loader has shut the module down and let go of the library.
class ProbedModule {
 public:
  explicit ProbedModule(const char *path) : library_(path) {
    probe_ = static_cast<FakeProbe *>(library_.symbol("fakeProbe"));
    if (probe_ != nullptr) *probe_ = FakeProbe{};
  }
  FakeProbe *probe() const { return probe_; }

 private:
  sim::SharedLibrary library_;
  FakeProbe *probe_ = nullptr;
};

void *fakeGlobal(const char *, int) { return nullptr; }

TEST(LoaderModuleTest, RunsTheGenericServerNamedVxTarveloAndShutsDownOnce) {
  ProbedModule watch(TARVELO_LOADER_FAKE_GOOD);
  FakeProbe &probe = *watch.probe();
  int local = 0;
  {
    sim::PluginModule module(TARVELO_LOADER_FAKE_GOOD);
    EXPECT_EQ(probe.startups, 1);
    EXPECT_EQ(probe.shutdowns, 0);
    EXPECT_EQ(module.descriptor().syncWord, MODULE_SYNC_WORD);
    EXPECT_EQ(module.activate()(0, fakeGlobal, &local, nullptr), 7);
    // The two servers before it match in class or in name only; their
    // activation would give -1.
    EXPECT_EQ(module.run(fakeGlobal, &local), 7);
    EXPECT_EQ(module.run(fakeGlobal, &local), 7);
  }
  EXPECT_EQ(probe.activations, 3);
  EXPECT_EQ(probe.version, sim::kGenericActivationVersion);
  EXPECT_EQ(probe.global, &fakeGlobal);
  EXPECT_EQ(probe.local, &local);
  EXPECT_EQ(probe.serverData, nullptr);
  EXPECT_EQ(probe.startups, 1);
  EXPECT_EQ(probe.shutdowns, 1);
  EXPECT_EQ(probe.shutdownData, kFakeStartupData);
}

struct BrokenModule {
  const char *name;
  const char *path;
  std::string message;  // after "PATH: "
  int startups;         // what the loader called before it gave up
  int shutdowns;
};

std::ostream &operator<<(std::ostream &out, const BrokenModule &broken) { return out << broken.name; }

class BrokenModuleTest : public testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenModuleTest, IsRefusedWithWhatIsWrong) {
  const BrokenModule &broken = GetParam();
  ProbedModule watch(broken.path);
  ASSERT_NE(watch.probe(), nullptr);
  try {
    sim::PluginModule module(broken.path);
    FAIL() << "the module was loaded";
  } catch (const sim::LoadError &error) {
    EXPECT_EQ(std::string(error.what()), std::string(broken.path) + ": " + broken.message);
  }
  EXPECT_EQ(watch.probe()->startups, broken.startups);
  EXPECT_EQ(watch.probe()->shutdowns, broken.shutdowns);
  EXPECT_EQ(watch.probe()->activations, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenModuleTest,
    testing::Values(
        BrokenModule{"NoDescriptor", TARVELO_LOADER_FAKE_NO_DESCRIPTOR,
                     "not a plug-in module: it exports no _mod_descrip", 0, 0},
        BrokenModule{"BadSyncWord", TARVELO_LOADER_FAKE_BAD_SYNC,
                     "bad synchronisation word 0x19941204 in _mod_descrip, expected 0x04121994", 0, 0},
        BrokenModule{"StartupRefuses", TARVELO_LOADER_FAKE_REFUSING,
                     "the module's startup refused to start (it returned 0)", 1, 0},
        BrokenModule{"NoSuchServer", TARVELO_LOADER_FAKE_NO_SERVER,
                     "no LayoutGeneric server named VX_Tarvelo (the module offers: ImageFilterHandler VX_Tarvelo, "
                     "LayoutGeneric VX_Other, LayoutGeneric VX_Tarvelo2)",
                     1, 1}),
    [](const testing::TestParamInfo<BrokenModule> &info) { return std::string(info.param.name); });

TEST(LoaderFileTest, MissingFile) {
  try {
    sim::PluginModule module(TARVELO_LOADER_MISSING);
    FAIL() << "a missing file was loaded";
  } catch (const sim::LoadError &error) {
    EXPECT_EQ(std::string(error.what()), std::string("plug-in library not found: ") + TARVELO_LOADER_MISSING);
  }
}

#ifndef _WIN32
// A link that leads back to itself is no missing file: the system says why.
TEST(LoaderFileTest, LinkLoop) {
  const std::filesystem::path folder = testfiles::freshTestFolder("loader_module_");
  const std::filesystem::path loop = folder / "tarvelo-loader-loop.so";
  const std::filesystem::path other = folder / "tarvelo-loader-loop-back.so";
  std::filesystem::create_symlink(other, loop);
  std::filesystem::create_symlink(loop, other);
  try {
    sim::PluginModule module(loop);
    FAIL() << "a link loop was loaded";
  } catch (const sim::LoadError &error) {
    EXPECT_EQ(std::string(error.what()),
              "plug-in library cannot be looked at: " + loop.string() + ": Too many levels of symbolic links");
  }
  std::filesystem::remove_all(folder);
}

// A FIFO would keep the system's loader waiting for a writer; a device is
// no library either.  Both are refused before the loader opens them.
TEST(LoaderFileTest, NoPlainFile) {
  const std::filesystem::path folder = testfiles::freshTestFolder("loader_module_");
  const std::filesystem::path fifo = folder / "tarvelo-loader-fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path &path : {std::filesystem::path("/dev/null"), fifo}) {
    try {
      sim::PluginModule module(path);
      FAIL() << path << " was loaded";
    } catch (const sim::LoadError &error) {
      EXPECT_EQ(std::string(error.what()),
                "plug-in library is not a plain file (a pipe, a device or a socket): " + path.string());
    }
  }
  std::filesystem::remove_all(folder);
}
#endif

TEST(LoaderFileTest, FileThatIsNotALibrary) {
  try {
    sim::PluginModule module(TARVELO_LOADER_NOT_A_LIBRARY);
    FAIL() << "a text file was loaded";
  } catch (const sim::LoadError &error) {
    // The system's own words for why follow the path.
    const std::string expected = std::string("not a loadable library: ") + TARVELO_LOADER_NOT_A_LIBRARY + ": ";
    EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
  }
}

}  // namespace
