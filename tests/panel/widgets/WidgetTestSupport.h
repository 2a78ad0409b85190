// What the window tests share: one QApplication for the whole run (fakes/QtEnvironment.h),
// waiting on the event loop for a condition, and finding a control by its name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <functional>

#include "fakes/QtEnvironment.h"

namespace tarn::panel::test {

// Included once per test program, so the environment is registered once.
[[maybe_unused]] inline const auto* const kQtEnvironment = fakes::addQtEnvironment<QApplication>();

// Runs the event loop until the condition holds; generous, since the machine may be loaded.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// A control of the window, found by its object name; a missing one fails the test.
template <class T>
T* part(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

}  // namespace tarn::panel::test
