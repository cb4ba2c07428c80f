#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace torsanel::test {

// Runs the event loop until condition holds; false when it still does not after milliseconds. The
// bound is generous: software OpenGL under a loaded machine is slow, and a passing test never reaches it.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace torsanel::test
