// Every test of the main program runs on a session bus of its own: the document offers itself
// there as it does on the user's bus, and the tests call it as other programs would.

#include "PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AutomationBusEnvironment : public ::testing::Environment {
public:
    // Before the first test, so before anything has asked for the session bus.
    void SetUp() override {
        m_bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(m_bus->IsRunning()) << "dbus-daemon could not be started";
    }
    void TearDown() override { m_bus.reset(); }

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new AutomationBusEnvironment);

} // namespace
