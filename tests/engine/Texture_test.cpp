/*
 * Checks how the director's texture cache loads, shares, reloads and lets go of pictures. The
 * platform's image loader knows sizes by name, so no picture file is needed; results show in the
 * cache's counts, the loader's record and the observer's error lines. The later tests follow
 * ownership: scenes and animations hold textures, and what nothing holds any more can be released.
 */
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include "TestPlatform.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace eng::test {
namespace {

class TextureTest : public ::testing::Test {
protected:
    TestPlatform platform;
    // Declared after platform, so the director has been purged and given its frame size before its
    // cache is taken.
    TextureCache& cache = Director::instance().textureCache();
};

TEST_F(TextureTest, EachFileIsDecodedOnceAndShared) {
    platform.images.add("a.png", 12, 7);
    // Checks use the difference from this reading, so loads made earlier do not matter.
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
    // The loader counts an attempt before looking the name up, so an empty record proves the names
    // were refused before reaching it.
    EXPECT_TRUE(platform.images.loads.empty());
    // Dots inside a name are fine; it is a whole ".." path part that gets refused.
    EXPECT_TRUE(cache.addImage("..dots..png")->path() == "assets/..dots..png");
}

TEST_F(TextureTest, ReloadingKeepsTheTextureAndBumpsItsGeneration) {
    platform.images.add("a.png", 3, 3);
    const size_t loadsBefore = cache.loadsPerformed();
    Texture* t = cache.addImage("a.png");
    cache.reloadAllTextures();
    EXPECT_EQ(cache.addImage("a.png"), t);
    EXPECT_EQ(t->generation(), 1u);
    // One load for the first request and one for the reload; the second addImage finds the texture
    // already there.
    EXPECT_EQ(cache.loadsPerformed() - loadsBefore, 2u);
    EXPECT_TRUE(t->valid());
}

// Hears which pictures renderers are told about.
class TexturePlatformRenderer : public RecordingRenderer {
public:
    void textureLoaded(Texture& t) override { loaded.push_back(t.file()); }
    void textureReleased(const Texture& t) override { released.push_back(t.file()); }
    std::vector<std::string> loaded, released;
};

Scene* sceneShowing(std::initializer_list<const char*> pictures) {
    Scene* s = Scene::create("S");
    for (const char* p : pictures) s->addChild(Sprite::create(p));
    return s;
}

// Once a switch is complete, the pictures only the screen that left used are
// let go (renderers hear of it); shared ones, those of the incoming screen and
// a missing one (reported once per run) stay.
TEST_F(TextureTest, PicturesNoScreenUsesAreReleasedAfterASwitch) {
    for (const char* f : {"old.png", "both.png", "new.png"}) platform.images.add(f, 4, 4);
    // Never set as the platform's renderer: being alive is enough to be told, so it must exist
    // before the first scene loads its pictures.
    TexturePlatformRenderer watcher;
    Director& d = Director::instance();
    d.runWithScene(sceneShowing({"old.png", "both.png", "gone.png"}));
    TestPlatform::frames(2);
    EXPECT_EQ(watcher.loaded, (std::vector<std::string>{"old.png", "both.png"}));
    d.replaceSceneWithFade(1.0f, sceneShowing({"both.png", "new.png"}));
    // 30 frames of 1/60 s are half of the 1 s fade, so old, both, gone and new are all cached. The
    // 32 frames below bring the total to 62, about 1.03 s.
    TestPlatform::frames(30);  // the old screen still shows
    EXPECT_EQ(cache.count(), 4u);
    EXPECT_TRUE(watcher.released.empty());
    TestPlatform::frames(32);  // the fade is over
    ASSERT_FALSE(d.isFading());
    EXPECT_EQ(watcher.released, (std::vector<std::string>{"old.png"}));
    EXPECT_EQ(cache.count(), 3u);
    d.replaceScene(sceneShowing({"gone.png"}));
    TestPlatform::frames(2);
    EXPECT_EQ(cache.count(), 1u);
    // Two scenes asked for gone.png, but its entry stayed cached, so the failure was not reported
    // again.
    EXPECT_EQ(platform.observer.with("error").size(), 1u);
}

// Every frame's picture is loaded when the animation is made, before any is shown.
TEST_F(TextureTest, AnAnimationLoadsItsFramesWhenMade) {
    for (const char* f : {"f1.png", "f2.png", "f3.png"}) platform.images.add(f, 4, 4);
    Animation* a = Animation::create({"f1.png", "f2.png", "f3.png"}, 0.3f, 1);
    // Our own reference keeps the animation alive through the first clean-up. Later both the
    // release and the pool's drain are needed before its pictures count as unused.
    a->retain();
    EXPECT_EQ(cache.count(), 3u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 3u);  // held by the animation
    a->release();
    AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
}  // namespace eng::test
