// Device information read from the host's files: the parsers over sample texts, the override of
// the memory size, and the null graphics device of a headless world.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"

namespace {

using engine::SystemInfo;

TEST(SystemInfo, ParsesMemoryProcessorAndDistribution) {
  EXPECT_EQ(SystemInfo::parseMemTotalMegabytes("MemTotal:        3072000 kB\nMemFree:  100 kB\n"), 3000);
  EXPECT_EQ(SystemInfo::parseMemTotalMegabytes("MemFree:  100 kB\n"), 0);
  EXPECT_EQ(SystemInfo::parseMemTotalMegabytes(""), 0);

  const char* x86 =
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Example CPU @ 2.40GHz\ncpu MHz\t\t: 2399.6\n\n"
      "processor\t: 1\nmodel name\t: Example CPU @ 2.40GHz\ncpu MHz\t\t: 800.0\n";
  EXPECT_EQ(SystemInfo::parseProcessorType(x86), "Example CPU @ 2.40GHz");
  EXPECT_EQ(SystemInfo::parseProcessorMhz(x86), 2400);
  const char* arm = "processor\t: 0\nBogoMIPS\t: 48.00\nHardware\t: Example SoC\n";
  EXPECT_EQ(SystemInfo::parseProcessorType(arm), "Example SoC");
  EXPECT_EQ(SystemInfo::parseProcessorMhz(arm), 0);

  EXPECT_EQ(SystemInfo::parseOsReleaseName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(SystemInfo::parseOsReleaseName("NAME=x\n"), "");
}

TEST(SystemInfo, ReadsTheMachineUnlessTheMemoryIsOverridden) {
  engine::World w;
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
  EXPECT_FALSE(SystemInfo::deviceName().empty());
  EXPECT_FALSE(SystemInfo::processorType().empty());
  SystemInfo::SetSystemMemorySizeOverride(1001);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 1001);
  SystemInfo::SetSystemMemorySizeOverride(std::nullopt);
  EXPECT_NE(SystemInfo::systemMemorySize(), 1001);
  EXPECT_EQ(SystemInfo::graphicsDeviceType(), engine::GraphicsDeviceType::Null);
  EXPECT_STREQ(engine::GraphicsDeviceTypeName(SystemInfo::graphicsDeviceType()), "Null");
  EXPECT_STREQ(engine::DeviceTypeName(SystemInfo::deviceType()), "Desktop");
}

// The processor facts read only the first processor's block of /proc/cpuinfo when it answers:
// what they report must be what the whole file says.
TEST(SystemInfo, ProcessorFactsMatchTheWholeCpuinfo) {
  engine::World w;
  std::ifstream in("/proc/cpuinfo");
  if (!in) GTEST_SKIP() << "no /proc/cpuinfo";
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string fromFile = SystemInfo::parseProcessorType(whole.str());
  if (!fromFile.empty()) {
    EXPECT_EQ(SystemInfo::processorType(), fromFile);
  }
  // The clock changes between reads; whether the file gives one does not.
  if (SystemInfo::parseProcessorMhz(whole.str()) > 0) {
    EXPECT_GT(SystemInfo::processorFrequency(), 0);
  }
}

}  // namespace
