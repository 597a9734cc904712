// A run on a selection of several bones: the host's commands act on the
// current item, the last one selected, so the root clone is made under the
// root source's parent even when the first selected bone belongs to
// another object.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

TEST(RunCurrentItem, RootCloneUnderTheRootParentWhenAnotherObjectsBoneIsSelectedFirst) {
  sim::Scene scene;
  const std::uint64_t body = scene.add(sim::Kind::Object, "Body", 0).id;
  const std::uint64_t head = scene.add(sim::Kind::Object, "Head", 0).id;
  sim::Item &spine = scene.add(sim::Kind::Bone, "Spine", body);
  spine.object = body;
  const std::uint64_t spineId = spine.id;
  sim::Item &root = scene.add(sim::Kind::Bone, "Ear_L", head);
  root.object = head;
  const std::uint64_t rootId = root.id;
  scene.add(sim::Kind::Bone, "Tip_L", rootId).object = head;
  scene.dynamicUpdate = 0;
  scene.select({spineId, rootId});

  sim::Host host(scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
  EXPECT_EQ(run_test::runServer(host), 0);

  EXPECT_EQ(run_test::messageTexts(host), std::vector<std::string>{});
  EXPECT_EQ(run_test::childNames(host.scene(), head), (std::vector<std::string>{"Ear_L", "Ear_R"}));
  EXPECT_EQ(run_test::childNames(host.scene(), body), std::vector<std::string>{"Spine"});
  const sim::Item *clone = host.scene().findByName("Ear_R");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->object, head);
  EXPECT_EQ(run_test::childNames(host.scene(), clone->id), std::vector<std::string>{"Tip_R"});
}

}  // namespace
