// The plug-in's code reading records that C filled at the host's own
// offsets (host_records.c): each member the plug-in uses is found where
// the host puts it, and no other slot is called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene_services.h"
#include "host_records.h"
#include "naming/clone_name.h"
#include "panel/control_values.h"
#include "shell/confirm_run.h"
#include "run/run_context.h"
#include "run/send_command.h"
#include "shell/suspended_modes.h"
#include "transfer/channel_values.h"

namespace {

std::vector<std::string> gLines;
void *gData = nullptr;
int gQuestions = 0;

// Copies the line, so the test can compare it after the sender's buffer is gone, and keeps the
// data pointer that came with it.
int keepLine(void *data, const char *line) {
  gData = data;
  gLines.emplace_back(line);
  return 1;
}

// Each question is counted and agreed to, so a run that asks two of them gets past both.
int answerYes(const char *, const char *, const char *) {
  ++gQuestions;
  return 1;
}

void showNothing(const char *, const char *) {}

class HostLayout : public testing::Test {
 protected:
  // The globals and the trap counter outlive a single test, so both are cleared before the record
  // is filled.
  HostLayout() {
    gLines.clear();
    gData = nullptr;
    gQuestions = 0;
    resetHostTraps();
    fillGenericRecord(generic, &hostData, keepLine);
  }
  // Runs after each test's body, so the tests need no trap check of their own.
  ~HostLayout() override { EXPECT_EQ(hostTrapCalls(), 0) << "a slot the host does not offer there was called"; }

  const CommandSink &sink() const { return *reinterpret_cast<const CommandSink *>(generic); }

  // Only its address matters: it must come back unchanged as the data argument of keepLine.
  int hostData = 0;
  // The bytes are read through a struct holding pointers, hence the 8-byte alignment; the other
  // records need it too.
  alignas(8) unsigned char generic[48];
};

TEST_F(HostLayout, CommandLinesGoToEvaluateWithTheRecordsData) {
  tarvelo::sendCommand(sink(), "RefreshNow");
  EXPECT_EQ(gLines, std::vector<std::string>{"RefreshNow"});
  EXPECT_EQ(gData, &hostData);
}

// A bone selected at time 1 with IK on: both questions go to yesNo, and
// the modes that dynaUpdate and generalFlags report are switched off.
TEST_F(HostLayout, InterfaceFlagsAndQuestionsAreReadAtTheHostsOffsets) {
  // One made-up item identifier, then a null entry.
  void *const selection[] = {reinterpret_cast<void *>(0x40000001), nullptr};
  alignas(8) unsigned char interface[104];
  alignas(8) unsigned char messages[56];
  fillInterfaceRecord(interface, 1.0, selection, 2, GENERAL_PARENT_IN_PLACE | GENERAL_IK_ENABLED);
  fillMessageRecord(messages, showNothing, answerYes);
  tarvelo::RunContext run;
  run.interfaceInfo = reinterpret_cast<const InterfaceInfoService *>(interface);
  run.messages = reinterpret_cast<const MessageService *>(messages);
  run.buildNumber = 1447;

  EXPECT_TRUE(tarvelo::confirmRun(sink(), run));
  tarvelo::suspendModes(sink(), *run.interfaceInfo);

  // The record holds 0 at 56 and 64, on both sides of generalFlags at 60, so flags read from a
  // neighbour would lose EnableIK and ParentInPlace.
  EXPECT_EQ(gQuestions, 2);
  EXPECT_EQ(gLines, (std::vector<std::string>{"EnableIK", "DynamicUpdate 0", "ParentInPlace"}));
}

// Nine characters, of which the test expects the first five back: the " (2)" is dropped.
const char *nameOf(void *) { return "Arm_L (2)"; }

TEST_F(HostLayout, TheItemNameIsReadFromItsSlot) {
  alignas(8) unsigned char items[272];
  fillItemRecord(items, nameOf);
  tarvelo::RunContext run;
  run.itemInfo = reinterpret_cast<const ItemInfoService *>(items);
  std::int32_t length = 0;
  tarvelo::OwnedText name = tarvelo::deriveCloneName(run, reinterpret_cast<ItemId>(0x40000001), length);
  ASSERT_TRUE(name);
  EXPECT_STREQ(name.get(), "Arm_L");
  // The length excludes the terminating zero.
  EXPECT_EQ(length, 5);
}

struct KeyCall {
  double time;
  double value;
};
std::vector<KeyCall> gCreated;
std::vector<double> gSet;
// What findKeyAt reports: null makes the code under test create a key, anything else makes it set
// the value of the key found.
void *gKeyAtTime = nullptr;

void *firstChannelOnly(void *, void *previous) { return previous == nullptr ? reinterpret_cast<void *>(0x10) : nullptr; }
void *envelopeOf(void *) { return reinterpret_cast<void *>(0x20); }
void *findKeyAt(void *, double) { return gKeyAtTime; }
void *createKeyAt(void *, double time, double value) {
  gCreated.push_back({time, value});
  return reinterpret_cast<void *>(0x30);
}
// Settings under other tags are accepted but not recorded, so gSet lists values alone.
int setKey(void *, void *, int tag, void *value) {
  if (tag == KEY_TAG_VALUE) gSet.push_back(*static_cast<const double *>(value));
  return 1;
}

// A new key gets its time and value as two doubles; an existing one its
// value by address, as a double.
TEST_F(HostLayout, KeysAreCreatedAndSetAsTheHostTakesThem) {
  alignas(8) unsigned char channels[120];
  alignas(8) unsigned char envelopes[160];
  fillChannelRecord(channels, firstChannelOnly, envelopeOf);
  fillEnvelopeRecord(envelopes, createKeyAt, findKeyAt, setKey);
  const auto &channelService = *reinterpret_cast<const ChannelService *>(channels);
  const auto &envelopeService = *reinterpret_cast<const EnvelopeService *>(envelopes);
  tarvelo::ChannelValues values{};
  // This value, the later 1.5 and the time 0.5 are exact in binary, so the checks can compare
  // doubles for equality.
  values[0] = -0.625;
  gCreated.clear();
  gSet.clear();

  // No key at 0.5 yet: -0.625 must arrive through createKeyAt.
  gKeyAtTime = nullptr;
  tarvelo::writeChannelKeys(channelService, envelopeService, 0.5, reinterpret_cast<ChannelGroupId>(0x8), values, 1);
  // Now a key is found: 1.5 must arrive through setKey, and gCreated must stay at one entry.
  gKeyAtTime = reinterpret_cast<void *>(0x40);
  values[0] = 1.5;
  tarvelo::writeChannelKeys(channelService, envelopeService, 0.5, reinterpret_cast<ChannelGroupId>(0x8), values, 1);

  // An assertion rather than an expectation, since the next lines index the first entry.
  ASSERT_EQ(gCreated.size(), 1u);
  EXPECT_EQ(gCreated[0].time, 0.5);
  EXPECT_EQ(gCreated[0].value, -0.625);
  EXPECT_EQ(gSet, std::vector<double>{1.5});
}

// Pointers go in the value record's pointer member at 8, integers at 4,
// each under the integer kind.
TEST_F(HostLayout, ControlValuesPutPointersAtEightAndIntegersAtFour) {
  alignas(8) unsigned char control[32];
  fillControlRecord(control);
  auto *record = reinterpret_cast<PanelControl *>(control);
  int userData = 0;

  tarvelo::setPointer(record, CONTROL_USER_DATA, &userData);
  // Taken as a copy before the next call, which overwrites the one record that the set function
  // keeps.
  const ControlSet pointer = lastControlSet();
  tarvelo::setInteger(record, CONTROL_VALUE, 7);
  const ControlSet integer = lastControlSet();

  EXPECT_EQ(pointer.code, CONTROL_USER_DATA);
  EXPECT_EQ(pointer.type, CONTROL_VALUE_INTEGER);
  EXPECT_EQ(pointer.pointer, &userData);
  EXPECT_EQ(integer.code, CONTROL_VALUE);
  EXPECT_EQ(integer.type, CONTROL_VALUE_INTEGER);
  EXPECT_EQ(integer.integer, 7);
}

}  // namespace
