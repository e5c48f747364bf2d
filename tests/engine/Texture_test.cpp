#include "engine/Texture.h"

#include <gtest/gtest.h>

#include "TestPlatform.h"
#include "engine/Director.h"

namespace eng::test {
namespace {

class TextureTest : public ::testing::Test {
protected:
    TestPlatform platform;
    TextureCache& cache = Director::instance().textureCache();
};

TEST_F(TextureTest, EachFileIsDecodedOnceAndShared) {
    platform.images.add("a.png", 12, 7);
    const size_t loadsBefore = cache.loadsPerformed();
    Texture* first = cache.addImage("a.png");
    Texture* again = cache.addImage("a.png");
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->size(), Size(12, 7));
    EXPECT_EQ(first->path(), "assets/a.png");
    EXPECT_EQ(cache.loadsPerformed() - loadsBefore, 1u);
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(TextureTest, AMissingFileIsReportedOnceAndGivesAnInvalidTexture) {
    Texture* t = cache.addImage("gone.png");
    cache.addImage("gone.png");
    EXPECT_FALSE(t->valid());
    EXPECT_EQ(platform.observer.with("error").size(), 1u);
    EXPECT_NE(platform.observer.lines.front().find("gone.png"), std::string::npos);
}

TEST_F(TextureTest, NamesLeavingTheAssetFolderAreRefusedUnread) {
    for (const char* name : {"/etc/passwd", "../secret.png", "a/../../b.png", ".."}) {
        SCOPED_TRACE(name);
        platform.observer.lines.clear();
        EXPECT_FALSE(cache.addImage(name)->valid());
        EXPECT_EQ(platform.observer.with("error").size(), 1u);
    }
    EXPECT_TRUE(platform.images.loads.empty());
    EXPECT_TRUE(cache.addImage("..dots..png")->path() == "assets/..dots..png");
}

TEST_F(TextureTest, ReloadingKeepsTheTextureAndBumpsItsGeneration) {
    platform.images.add("a.png", 3, 3);
    const size_t loadsBefore = cache.loadsPerformed();
    Texture* t = cache.addImage("a.png");
    cache.reloadAllTextures();
    EXPECT_EQ(cache.addImage("a.png"), t);
    EXPECT_EQ(t->generation(), 1u);
    EXPECT_EQ(cache.loadsPerformed() - loadsBefore, 2u);
    EXPECT_TRUE(t->valid());
}

}  // namespace
}  // namespace eng::test
