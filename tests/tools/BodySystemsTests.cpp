/*
 * Checks that BodySystems::Classify picks a body system from a structure's names, and that
 * BodySystems::FolderOf turns a system into a dotted folder path. Each classification case is run
 * once through a parameterised test. Most cases are names in which some word would point to the
 * wrong system, so each is a trap the classifier must step around. FolderOf is also given names,
 * which for the nervous system choose between the brain folder and the spinal cord folder.
 */
#include "BodySystems.h"

#include <gtest/gtest.h>

namespace torsanel {
namespace {

// One classification case: the names of a structure and of what it lies in, and the system
// expected for it.
struct SystemCase {
    std::vector<std::string> names; // most specific first
    BodySystem system;
};

// Parameterised fixture: FindsTheSystem runs once for each SystemCase in the Values list below.
class Classify : public ::testing::TestWithParam<SystemCase> {};

TEST_P(Classify, FindsTheSystem) {
    EXPECT_EQ(BodySystems::Classify(GetParam().names), GetParam().system);
}

// The last case has no names at all and expects Muscle.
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
        // Words that would misplace these: "retina", "caudate", heart "ventricles", "lobe of",
        // "scapula", "palate", "pubis", "eye", "anal".
        SystemCase{{"flexor retinaculum of left wrist", "investing fascia of left wrist"},
                   BodySystem::Connective},
        SystemCase{{"caudate lobe of liver", "liver"}, BodySystem::Digestive},
        SystemCase{{"caudate lobe branch of left hepatic artery"}, BodySystem::Artery},
        SystemCase{{"caudate lobe tributary of left hepatic biliary tree"}, BodySystem::Digestive},
        SystemCase{{"left caudate nucleus", "left basal ganglia"}, BodySystem::Nervous},
        SystemCase{{"fourth ventricle", "hindbrain"}, BodySystem::Nervous},
        SystemCase{{"right lateral ventricle", "right cerebral hemisphere"}, BodySystem::Nervous},
        SystemCase{{"left lobe of thymus", "thymus"}, BodySystem::Endocrine},
        SystemCase{{"left levator scapulae", "scapular part of left pectoral girdle"}, BodySystem::Muscle},
        SystemCase{{"left rhomboid major", "left pectoral girdle"}, BodySystem::Muscle},
        SystemCase{{"left levator veli palatini", "soft palate"}, BodySystem::Muscle},
        SystemCase{{"left inferior oblique", "left eye"}, BodySystem::Muscle},
        SystemCase{{"pubic hair", "mons pubis", "pelvis"}, BodySystem::Skin},
        SystemCase{{"external anal sphincter", "perineum"}, BodySystem::Muscle},
        SystemCase{{"left submandibular gland"}, BodySystem::Digestive},
        SystemCase{{"occipital bone", "occipital part of head", "head"}, BodySystem::Bone},
        SystemCase{{}, BodySystem::Muscle}));

// Bone, artery and digestive are asked with no names. For the nervous system, a list holding
// "brain" gives the brain folder, while the spinal cord or a lone nerve gives "spinal cord and
// nerves". Organ systems sit under "organs", and vessels under "cardiovascular system".
TEST(BodySystems, FolderOfGroupsOrgansAndSplitsTheNervousSystem) {
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Bone, {}), "skeleton");
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Artery, {}), "cardiovascular system.arteries");
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Digestive, {}), "organs.digestive system");
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Nervous, {"left hippocampus", "brain"}),
              "nervous system.brain");
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Nervous, {"spinal cord", "neuraxis"}),
              "nervous system.spinal cord and nerves");
    EXPECT_EQ(BodySystems::FolderOf(BodySystem::Nervous, {"left sciatic nerve"}),
              "nervous system.spinal cord and nerves");
}

} // namespace
} // namespace torsanel
