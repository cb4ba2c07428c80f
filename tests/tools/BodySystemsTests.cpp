#include "BodySystems.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

struct SystemCase {
    std::vector<std::string> names; // most specific first
    BodySystem system;
};

class Classify : public ::testing::TestWithParam<SystemCase> {};

TEST_P(Classify, FindsTheSystem) {
    EXPECT_EQ(BodySystems::Classify(GetParam().names), GetParam().system);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Classify,
    ::testing::Values(
        SystemCase{{"right lateral tarsal artery", "right dorsalis pedis artery"}, BodySystem::Artery},
        // "tarsal" and "rib" must not make a bone of these.
        SystemCase{{"medial inferior tributary of left hepatic biliary tree", "liver"},
                   BodySystem::Digestive},
        SystemCase{{"first posterior ventricular branch of right coronary artery"}, BodySystem::Artery},
        SystemCase{{"left cuboid bone", "left foot"}, BodySystem::Bone},
        SystemCase{{"left capitate", "skeleton of left hand"}, BodySystem::Bone},
        SystemCase{{"right anterior basal segmental bronchial tree", "lower lobe of right lung"},
                   BodySystem::Respiratory},
        SystemCase{{"right occipital lobe", "right cerebral hemisphere", "brain"}, BodySystem::Nervous},
        SystemCase{{"papillary muscle of left ventricle", "heart"}, BodySystem::Heart},
        SystemCase{{"left pectoralis minor", "superficial chest wall", "thorax"}, BodySystem::Muscle},
        SystemCase{{}, BodySystem::Muscle}));

} // namespace
} // namespace torsanel
