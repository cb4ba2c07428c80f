#pragma once

namespace torsanel::test {

// Registers the node types that need no graphics and the plain mesh reader, undoing what a test may
// have replaced.
void RegisterPlainTypes();
// Registers a reader of vertex-program materials that are available, as the OpenGL layer's are
// where the driver offers vertex programs. RegisterPlainTypes undoes it.
void RegisterAvailableShaderType();

} // namespace torsanel::test
