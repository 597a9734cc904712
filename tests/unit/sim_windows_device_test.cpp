// Windows devices told by the full path the system gives a name: a
// reserved name, also with an extension, is its device wherever it is
// written; NUL takes an output as the sink it is, and the others are
// refused as outputs and as scenes (reading AUX would wait with no end).
#include <gtest/gtest.h>

#ifdef _WIN32

#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "cli/outputs/output_file.h"
#include "cli/scene/scene_input.h"
#include "sim/files/utf8_path.h"
#include "sim/files/windows_device.h"

namespace {

struct DeviceName {
  const char *name;
  const char *path;
  const char *device;  // null: a file
};

class WindowsDeviceTest : public testing::TestWithParam<DeviceName> {};

TEST_P(WindowsDeviceTest, IsTheDeviceTheSystemSays) {
  const std::optional<std::string> device = sim::windowsDeviceOf(sim::pathFromUtf8(GetParam().path));
  if (GetParam().device == nullptr) {
    EXPECT_EQ(device, std::nullopt);
  } else {
    EXPECT_EQ(device, std::string(GetParam().device));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsDeviceTest,
    testing::Values(DeviceName{"Aux", "AUX", "AUX"}, DeviceName{"LowerCaseWithAnExtension", "aux.json", "aux"},
                    DeviceName{"Nul", "NUL", "NUL"}, DeviceName{"NulWithAnExtension", "nul.txt", "nul"},
                    DeviceName{"SerialPort", "COM1", "COM1"}, DeviceName{"DeviceSpace", "\\\\.\\COM2", "COM2"},
                    DeviceName{"Console", "CON", "CON"}, DeviceName{"AFile", "scene.json", nullptr},
                    DeviceName{"ALongerName", "auxiliary.json", nullptr}, DeviceName{"ANameWithADevicesStart", "nul_x", nullptr}),
    [](const testing::TestParamInfo<DeviceName> &info) { return std::string(info.param.name); });

TEST(WindowsDevices, NulTakesAnOutputAndNothingIsMade) {
  const auto plan = cli::planOutput("nul.json");
  ASSERT_TRUE(std::holds_alternative<cli::OutputPlan>(plan));
  EXPECT_EQ(std::get<cli::OutputPlan>(plan).way, cli::OutputPlan::Way::InPlace);
  EXPECT_EQ(cli::writeOutput("nul.json", "into the sink\n"), std::nullopt);
  EXPECT_EQ(cli::writeOutput("CON", "x"), "is the Windows device CON, not a file; of the devices, tarvelo writes only NUL");
}

TEST(WindowsDevices, ADeviceOtherThanNulIsNoScene) {
  std::ostringstream err;
  EXPECT_FALSE(cli::readSceneInput("AUX", "", err).has_value());
  EXPECT_EQ(err.str(), "tarvelo: AUX: is the Windows device AUX, not a scene file\n");
}

}  // namespace

#endif
