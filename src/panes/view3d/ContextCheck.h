#pragma once

class QOpenGLContext;

namespace torsanel {

// Why a view's context cannot draw the model, as the message the user sees, or null when it can.
// The model needs the fixed-function pipeline: a context that is missing, not created, or of a core
// profile does not serve.
const char* ContextFailure(const QOpenGLContext* context);

// The caption of every context failure message.
inline constexpr const char* kCriticalFailure = "Critical Failure";

} // namespace torsanel
