#pragma once

namespace torsanel::sample {

class SampleBuilder;

// The generators of the sample body, one file each, all placing their parts by the body plan.
void AddSkin(SampleBuilder& builder);
void AddSkull(SampleBuilder& builder);
// Vertebrae, sacrum and coccyx.
void AddSpine(SampleBuilder& builder);
// Ribs, costal cartilages and sternum.
void AddThorax(SampleBuilder& builder);
// Clavicles, scapulae, arm and hand bones.
void AddUpperLimbs(SampleBuilder& builder);
// Hip bones, leg and foot bones.
void AddLowerLimbs(SampleBuilder& builder);
void AddOrgans(SampleBuilder& builder);
// Muscle groups; they start hidden.
void AddMuscles(SampleBuilder& builder);

} // namespace torsanel::sample
