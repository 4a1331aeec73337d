// One QApplication for every test of the executable, with the program's look, made before
// the first test and deleted after the last.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "ui/qt/DesktopLook.h"

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
#ifdef ORVANTA_TEST_SCALE_FACTOR
        qputenv("QT_SCALE_FACTOR", ORVANTA_TEST_SCALE_FACTOR);
#endif
#ifdef ORVANTA_TEST_SCREEN_CONFIG
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_TEST_SCREEN_CONFIG);
#endif
        application_ = std::make_unique<QApplication>(argc_, argv_);
        orvanta::gui::applyDesktopLook(*application_);
    }
    void TearDown() override {
        application_.reset();
    }

  private:
    int argc_ = 1;
    char name_[16] = "orvanta-tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
