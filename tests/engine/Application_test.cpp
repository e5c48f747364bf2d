/*
 * Checks that the shared application is the first one constructed, even while a second exists, and
 * that run launches only the object it is called on.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class CountingApp : public Application {
public:
    // Counts the call and reports success, as the count is then above 0.
    bool applicationDidFinishLaunching() override { return ++launches > 0; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

TEST(Application, TheFirstConstructedIsSharedAndRunReportsLaunching) {
    CountingApp first;
    CountingApp second;
    EXPECT_EQ(Application::shared(), &first);
    EXPECT_EQ(first.run(), 0);
    EXPECT_EQ(first.launches, 1);
    EXPECT_EQ(second.launches, 0);
}

}  // namespace
}  // namespace eng
