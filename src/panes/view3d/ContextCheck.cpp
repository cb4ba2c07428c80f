/*
 * Checks a view's OpenGL context in order: created and valid, able to run the fixed-function
 * calls, then current; the first step that fails names the message.
 */
#include "panes/view3d/ContextCheck.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace torsanel {

const char* ContextFailure(const QOpenGLContext* context) {
    if (!context || !context->isValid())
        return "Failed to create a rendering context";
    const QSurfaceFormat format = context->format();
    // Profiles exist from 3.2 on; before that every context has the fixed-function calls.
    const bool profiled = format.version() >= qMakePair(3, 2);
    if (format.renderableType() == QSurfaceFormat::OpenGLES ||
        (profiled && format.profile() != QSurfaceFormat::CompatibilityProfile))
        return "Failed to find a valid pixel format";
    // Runs last, so a context that is valid and suitable but not current is reported as failing to
    // activate.
    if (QOpenGLContext::currentContext() != context)
        return "Failed to activate the rendering context";
    return nullptr;
}

} // namespace torsanel
