// A small scene for the simulated host's tests: an object with a chain of
// three bones, a null object, a light, a camera and a second object.
#ifndef TARVELO_TESTS_SIM_RIG_H
#define TARVELO_TESTS_SIM_RIG_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/global.h"
#include "sim/host.h"
#include "sim/scene/scene.h"

namespace simtest {

struct Rig {
  sim::Scene scene;
  std::uint64_t rig = 0, spine = 0, armL = 0, handL = 0, goal = 0, key = 0, cam = 0, prop = 0;
};

inline Rig makeRig() {
  Rig r;
  sim::Scene &s = r.scene;
  r.rig = s.add(sim::Kind::Object, "Rig", 0).id;
  s.items.back().pointCount = 120;
  r.spine = s.add(sim::Kind::Bone, "Spine", r.rig).id;
  s.items.back().object = r.rig;
  r.armL = s.add(sim::Kind::Bone, "Arm_L", r.spine).id;
  s.items.back().object = r.rig;
  r.goal = s.add(sim::Kind::Object, "Goal_L", r.armL).id;
  r.handL = s.add(sim::Kind::Bone, "Hand_L", r.armL).id;
  s.items.back().object = r.rig;
  r.key = s.add(sim::Kind::Light, "Key", 0).id;
  s.items.back().lightType = 2;
  r.cam = s.add(sim::Kind::Camera, "Cam", 0).id;
  r.prop = s.add(sim::Kind::Object, "Prop", 0).id;
  s.items.back().pointCount = 8;
  s.select({r.armL});
  s.editMode = sim::EditMode::Bones;
  return r;
}

// The eight upper-case hexadecimal digits of an identifier's low 32 bits.
inline std::string hex8(std::uint64_t id) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id & 0xFFFFFFFFu));
  return text;
}

template <class Service>
Service *service(const sim::Host &host, const char *name) {
  return static_cast<Service *>(host.global()(name, 0));
}

}  // namespace simtest

#endif
