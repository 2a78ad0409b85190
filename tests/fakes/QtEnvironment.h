// One Qt application object for a whole test program, on the offscreen platform unless the
// environment chooses another: QApplication for the window tests, QGuiApplication for drawing.
#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>
#include <memory>

namespace tarn::fakes {

template <class Application>
class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_app = std::make_unique<Application>(m_argc, m_argv);
    }
    // Before static destruction, while Qt's own globals still live.
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "tarn_qt_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<Application> m_app;
};

// Called once per test program, from the one file that owns its application object.
template <class Application>
const ::testing::Environment* addQtEnvironment() {
    return ::testing::AddGlobalTestEnvironment(new QtEnvironment<Application>);
}

}  // namespace tarn::fakes
