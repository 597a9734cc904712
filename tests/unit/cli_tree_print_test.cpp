// The hierarchy as `tarvelo tree` prints it: a chain of bones deeper than
// the call stack goes is printed whole, each level two blanks further in
// down to level 64, and each deeper one as level 64 with its level written
// out, so that the text grows with the chain and not with its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <pthread.h>
#endif

#include "cli/scene/tree_print.h"

namespace {

#ifndef _WIN32

constexpr std::size_t kChainBones = 4000;

struct ChainPrint {
  sim::Scene scene;
  std::string text;
};

void *printChain(void *data) {
  auto *print = static_cast<ChainPrint *>(data);
  std::ostringstream out;
  cli::printTree(out, print->scene);
  print->text = out.str();
  return nullptr;
}

// Printed on a thread with a small stack, so that a walk that recursed once
// a level would overflow it at a depth that keeps the text small.
TEST(TreePrint, AChainDeeperThanTheStackIsPrintedWhole) {
  ChainPrint print;
  std::uint64_t parent = print.scene.add(sim::Kind::Object, "Body", 0).id;
  for (std::size_t i = 0; i < kChainBones; ++i)
    parent = print.scene.add(sim::Kind::Bone, "B" + std::to_string(i), parent).id;
  const std::uint64_t lastBone = parent;
  const std::uint64_t lamp = print.scene.add(sim::Kind::Light, "Lamp", 0).id;

  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 128 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, printChain, &print), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);

  const std::string &text = print.text;
  const std::string start = "10000001 Body\n  40000002 B0\n    40000003 B1\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  // B62 is level 63, B63 level 64, B64 level 65.
  const std::string deepest = std::string(128, ' ');
  for (const std::string &line : {std::string(126, ' ') + "40000040 B62\n", deepest + "40000041 B63\n",
                                 deepest + "(level 65) 40000042 B64\n"}) {
    EXPECT_NE(text.find("\n" + line), std::string::npos) << line;
  }
  const std::string end = deepest + "(level " + std::to_string(kChainBones) + ") " + cli::itemIdText(lastBone) +
                          " B" + std::to_string(kChainBones - 1) + "\n" + cli::itemIdText(lamp) + " Lamp\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  std::size_t lines = 0;
  std::size_t longest = 0;
  for (std::size_t start = 0, stop; (stop = text.find('\n', start)) != std::string::npos; start = stop + 1) {
    ++lines;
    longest = std::max(longest, stop - start);
  }
  EXPECT_EQ(lines, kChainBones + 2);
  EXPECT_EQ(longest, end.find('\n'));
}

#endif

// --long: links by name, the position at the scene's time, every key
// counted, the weight map of a bone, the flags by name, an IK anchor.
TEST(TreePrint, LongLinesShowLinksPositionKeysWeightMapFlagsAndAnchor) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  const std::uint64_t goal = scene.add(sim::Kind::Object, "Goal_L", 0).id;
  sim::Item &arm = scene.add(sim::Kind::Bone, "Arm_L", body);
  arm.goal = goal;
  arm.channels[0].keys = {{0.0, 0.0}, {2.0, 0.5}};
  arm.channels[1].value = 1.25;
  arm.channels[3].keys = {{1.0, 0.3}};
  arm.weightMap = "Arm\tL";
  arm.flags = 0x1 | 0x4 | 0x10;
  scene.find(goal)->flags = 0;
  scene.find(body)->ikAnchor = true;
  scene.time = 1.0;

  std::ostringstream out;
  cli::printTree(out, scene, true);
  EXPECT_EQ(out.str(),
            "10000001 Body  goal: none; target: none; position: 0 0 0; keys: 0; flags: active; IK anchor\n"
            "  40000003 Arm_L  goal: Goal_L; target: none; position: 0.25 1.25 0; keys: 3; weight map: Arm\\tL; "
            "flags: active, full-time IK, keep goal within reach\n"
            "10000002 Goal_L  goal: none; target: none; position: 0 0 0; keys: 0; flags: none\n");
}

// Flag bits that have no name are shown as a number, never as none.
TEST(TreePrint, LongLinesShowFlagBitsWithoutANameAsANumber) {
  sim::Scene scene;
  scene.add(sim::Kind::Object, "Odd", 0).flags = 0x20;
  scene.add(sim::Kind::Object, "All", 0).flags = 0xFFFFFFFF;
  std::ostringstream out;
  cli::printTree(out, scene, true);
  EXPECT_EQ(out.str(),
            "10000001 Odd  goal: none; target: none; position: 0 0 0; keys: 0; flags: other bits 0x00000020\n"
            "10000002 All  goal: none; target: none; position: 0 0 0; keys: 0; flags: active, unaffected by IK, "
            "full-time IK, match goal orientation, keep goal within reach, other bits 0xFFFFFFE0\n");
}

}  // namespace
