/*
 * Checks how the application fits its picture to displays of different shapes, what it does on
 * pause and resume, how a notch is filled, and how a frame animation picks its sprites. BootOn()
 * starts the host on a display of a given size and removes the update panel, so that the UI and
 * the course are left to look at. The tests then compare sizes and camera settings, or single
 * pixels of a screenshot, with worked values.
 */
#include "core/UiRoot.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "net/HttpRequestHelper.h"
#include "support/host/HostTest.h"
#include "support/http/HttpServer.h"
#include "support/render/Pixels.h"
#include "ui/IphoneXScreenFit.h"

namespace dischost {
namespace {

class Screen : public HostTest {
protected:
    void BootOn(glm::ivec2 display)
    {
        // The size has to be set before Boot(), which starts the application with these options. A
        // test may call this more than once to start again on another display.
        options.screenWidth = display.x;
        options.screenHeight = display.y;
        Boot();
        Lua("UICheckHotfix.Instance:OnDetroy()");
        Frames(20);
    }

    // The size the application renders at, which can be lower than that of the display.
    static glm::ivec2 Resolution() { return {Global<Application>().screenWidth, Global<Application>().screenHeight}; }
    static std::string Png(Color color) { return Bitmap(4, 4, ToColor32(color)).EncodePng(); }
};

TEST_F(Screen, IsFittedToTheDesignSize)
{
    // The course is drawn as wide as the display, in the shape of the lowered screen.
    const struct {
        // Displays above the design size are lowered, and the width is cut to a whole number plus
        // one. For 1080 by 1920 that is 1080 * 1280 / 1920 + 1 = 721; for 2048 by 1536 it is 1706
        // + 1 = 1707. The texture keeps the display's width and takes the lowered shape: 1080 *
        // 1280 / 721 gives 1917.
        glm::ivec2 display, resolution, texture;
        // In UI units. For 1080 by 2340 the width is held at 720, and the height becomes 1560 *
        // 720 / 721 = 1557.8.
        Vec2 canvas;
        // Not zero for just one of these displays, 1125 by 2436. There the 2D canvas loses twice
        // the offset in height: 1556.8 - 46.7 = 1510.1.
        float viewOffset;
    } cases[] = {
        {{720, 1280}, {720, 1280}, {720, 1280}, {720, 1280}, 0},
        {{360, 640}, {360, 640}, {360, 640}, {720, 1280}, 0},
        {{1080, 1920}, {721, 1280}, {1080, 1917}, {721, 1280}, 0},
        {{1080, 2340}, {721, 1560}, {1080, 2336}, {720, 1557.8f}, 0},
        {{1125, 2436}, {721, 1559}, {1125, 2432}, {720, 1556.8f}, 23.35f},
        {{1536, 2048}, {961, 1280}, {1536, 2045}, {961, 1280}, 0},
        {{2048, 1536}, {1707, 1280}, {2048, 1535}, {1707, 1280}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display.y);
        BootOn(c.display);
        const auto& fit = Global<IphoneXScreenFit::Statics>();
        EXPECT_EQ(Resolution(), c.resolution);
        EXPECT_EQ(fit.renderTexture->size(), Vec2(c.texture));
        // UI units per pixel, for example 720 / 360 = 2 on the smallest display.
        EXPECT_THAT(Vec2(fit.CanvasRectDivScreenWidth, fit.CanvasRectDivScreenHeight),
                    IsNear(c.canvas / Vec2(c.resolution)));
        EXPECT_THAT(fit.Fix3DCameraToUICamera, IsWithin(0.01f, Vec3(0, c.viewOffset, 0)));
        EXPECT_THAT(UiRoot::FindCanvas("2DCanvas")->rect().size(), IsWithin(1, c.canvas - Vec2(0, 2 * c.viewOffset)));
    }

    // Runs on from the last display, which left a width of 1707. Each resume fits the screen again
    // and changes the width by one pixel, first down and then up.
    for (const int width : {1706, 1707}) {
        Global<World>().SetPaused(true);
        Global<World>().SetPaused(false);
        EXPECT_EQ(Resolution().x, width);
    }
}

TEST_F(Screen, PausesAfterTheFirstNotificationAreLogged)
{
    HttpServer collector;
    collector.On("/", HttpServer::Reply());
    Boot();
    Lua("package.loaded.ServerDataUtils = setmetatable({}, { __index = function() return os.time end })");
    Global<Settings>().logCollectorUrl = collector.Url("/");
    // Two pauses and two resumes, of which the first notification must not be logged.
    for (const bool paused : {true, false, true, false})
        Global<World>().SetPaused(paused);

    std::string rows;
    EXPECT_TRUE(RunUntil([&] {
        // Asks for the log to be sent on each round, as entries may still be waiting.
        HttpRequestHelper::Instance().logQueue.StartLogRequire(true);
        // Requests() returns all requests so far, so the text is built afresh each time. Otherwise
        // one request would be added repeatedly and "pause" would seem to occur twice.
        rows.clear();
        for (const HttpServer::Request& request : collector.Requests())
            rows += request.fields.at("rows");
        return rows.find("resume") != rows.npos;
    }));
    EXPECT_NE(rows.find("pause"), rows.npos);
    // The first and the last occurrence are the same, so one of the two pauses was logged.
    EXPECT_EQ(rows.find("pause"), rows.rfind("pause")) << rows;
}

TEST_F(Screen, TheNotchShowsTheCourseOfTheLatestSceneAndNoUi)
{
    BootOn({1125, 2436});
    Lua(R"(Engine.Task.Run(Engine.SceneObject.Find("UISystem"):GetComponent(IphoneXScreenFit):NextFrameDo()))");
    Frames(20);
    // Only a scene load hands the view to a new main camera.
    Camera::Main()->SetEnabled(false);
    SceneObject& stray = SceneObject::Create("stray");
    stray.tag = "MainCamera";
    const Camera& strayCamera = stray.AddComponent<Camera>();
    Frames();
    // The stray camera does become the main one, but it gets no texture to draw the course into.
    EXPECT_EQ(Camera::Main(), &strayCamera);
    EXPECT_FALSE(strayCamera.targetTexture);
    std::make_shared<SceneAsset>(
        R"({"objects": [{"tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#00ff00"}]}]})")
        ->Open();
    // A red image over the left half of the UI, from bottom to top, against the green background
    // of the new scene.
    std::make_shared<Template>(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]},
                 "components": [{"type": "Image", "color": "#ff0000"}]})")
        ->Instantiate(&SceneObject::Find("LayerBottom")->transform());
    Frames();

    const Bitmap picture = Screenshot();
    // The UI is 1510.1 units high, about 1512 pixels at 721 / 720, and starts at the bottom. At x
    // = 100 the red must therefore reach 1505 but not 1520.
    EXPECT_THAT(picture.At(100, 1505), Shows(kRed));
    // The first point is in the notch above the red image. The others are in the right half, where
    // the course must show from the bottom edge up into the notch.
    for (const glm::ivec2 at : {glm::ivec2(100, 1520), {600, 1555}, {600, 1505}, {600, 2}})
        EXPECT_THAT(picture.At(at.x, at.y), Shows(kGreen)) << at.y;
}

TEST_F(Screen, ABackdropCoversTheNotchWhileItsObjectIsEnabled)
{
    const auto backdrop = R"({"children": [{"name": "picture", "components": [{"type": "Image"}]}]})";
    Source("assets/ImageMask.template", backdrop);
    Source("assets/WorldImageBG.template", backdrop);
    Source("assets/atlas_new_common.atlas/sky.png", Png(kBlue));
    // The type goes into both the object's name and BGType, so the pages can be told apart as
    // page0 and page1.
    const auto page = [](int type) -> SceneObject& {
        return std::make_shared<Template>(fmt::format(R"({{"name": "page{0}", "components": [
            {{"type": "Image", "color": "#ff0000"}}, {{"type": "IphoneXBGManager", "BGType": {0}}}]}})",
                                                      type))
            ->Instantiate();
    };
    BootOn({1125, 2436});
    page(0);
    EXPECT_EQ(UiRoot::FindCanvas("IphoneX2DCanvas")->childCount(), 0) << "on Android";

    // Takes effect with the next BootOn(), which starts the host again.
    options.platform = Platform::Ios;
    BootOn({1125, 2436});
    // Destroying the page must take its backdrop along; the count of 1 further down would also
    // show one left behind.
    page(0).DestroyNow();
    EXPECT_FALSE(SceneObject::Find("IphoneX2DCanvas/page0"));
    page(0);
    EXPECT_EQ(UiRoot::FindCanvas("IphoneX2DCanvas")->childCount(), 1);
    // The backdrop's picture takes over the colour of the page's own image.
    EXPECT_EQ(SceneObject::Find("IphoneX2DCanvas/page0/picture")->GetComponent<Image>()->color(), kRed);

    const Camera& camera = *SceneObject::Find("IphoneX3DCamera")->GetComponent<Camera>();
    // For type 1 the page's own image is switched off, and the backdrop's camera is raised to
    // depth 0. It drops back to -10 as soon as the page is inactive.
    SceneObject& world = page(1);
    EXPECT_FALSE(world.GetComponent<Image>()->enabled());
    EXPECT_EQ(camera.depth, 0);
    world.SetActive(false);
    EXPECT_EQ(camera.depth, -10);
}

TEST_F(Screen, AFrameAnimationGoesRoundTheSpritesOfItsAtlas)
{
    // Just three of the twelve frames have a picture, with the number written in two digits after
    // the prefix.
    for (const char* frame : {"00", "01", "11"})
        Source(fmt::format("assets/coin.atlas/p{}.png", frame), Png(kRed));
    Boot();
    Lua(R"(local object = Engine.SceneObject.New("coin")
           spin = object:AddComponent(FrameAnimation)
           spin.image, spin.atlasName, spin.prefix = object:AddComponent(Engine.Image), "coin", "p"
           spin.count, spin.frameTime = 12, 0.1)");
    const struct {
        int frames;
        const char* sprite;
    } steps[] = {{1, "p00"}, {1, "p01"}, {2, "none"}, {18, "p11"}, {2, "p00"}};
    // The steps end after 0.05, 0.1, 0.2, 1.1 and 1.2 s. At 0.1 s a frame these are frames 0, 1,
    // 2, 11 and 12, and the last goes round to 0. Frame 2 has no picture, so the image is left
    // without a sprite instead of keeping p01.
    for (const auto& step : steps) {
        Frames(step.frames, 0.05);
        EXPECT_EQ(Eval<std::string>("spin.image.sprite and spin.image.sprite.name or 'none'"), step.sprite);
    }
    // Neither a count nor a frame time of 0 may lead to a division by zero; the sprite stays as it
    // is. The second case sets the count back to 12, so that the frame time alone is 0.
    for (const char* still : {"spin.count = 0", "spin.count, spin.frameTime = 12, 0"}) {
        Lua(still);
        Frames(5, 0.05);
        Lua("assert(spin.image.sprite.name == 'p00')");
    }
}

} // namespace
} // namespace dischost
