/*
 * Packs a game whose one scene holds many kinds of component, boots it and checks that what the
 * files say has arrived. `WriteSource` writes the assets, the scene and a script. The constructor
 * then boots the game, waits for the scene and lets it run for a while. The test asks the scripts
 * for field values first and then compares pixels of a screenshot. Names tie the pieces together:
 * the scene refers to assets by file name without the suffix, so a file renamed in one place must
 * be renamed in the other.
 */
#include "engine/render/Bitmap.h"
#include "engine/storage/Files.h"
#include "support/Wav.h"
#include "support/host/HostTest.h"
#include "support/render/Pixels.h"

#include <sstream>

namespace dischost {
namespace {

// The same colour as the camera's `backgroundColor`, #203040. A pixel with this colour shows that
// nothing was drawn there.
constexpr Color kSky{0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f};

/// Every kind of part that a screen is made of, in one scene file, each with fields set.
constexpr const char* kScene = R"({"objects": [
  {"name": "camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#203040", "fieldOfView": 60},
    {"type": "PostEffect", "material": {"asset": "plain"}}]},
  {"name": "sun", "rotation": [50, -40, 0], "components": [{"type": "Light", "color": "#ffffff", "intensity": 1}]},
  {"name": "air", "components": [{"type": "Atmosphere", "ambientAbove": "#404040", "fogDensity": 0}]},
  {"name": "sign", "position": [-2, 2, 0], "scale": [2, 2, 1], "components": [
    {"type": "MeshFilter", "primitive": "Quad"}, {"type": "MeshRenderer", "materials": [{"asset": "sign"}]}]},
  {"name": "ball", "position": [2, 2, 0], "components": [
    {"type": "MeshFilter", "primitive": "Sphere"}, {"type": "MeshRenderer", "materials": [{"asset": "stone"}]}]},
  {"name": "shape", "position": [0, 0, 50], "components": [
    {"type": "MeshFilter", "mesh": {"asset": "shape"}}, {"type": "MeshRenderer", "sortingOrder": 2}]},
  {"name": "line", "components": [{"type": "LineRenderer", "positions": [[-3, -1, 0], [3, -1, 0]],
    "startWidth": 0.4, "endWidth": 0.4, "facing": "Back",
    "colorGradient": {"colorKeys": [{"color": "#00ff00", "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}]}}]},
  {"name": "trail", "components": [{"type": "TrailRenderer", "time": 2, "minVertexDistance": 0.5}]},
  {"name": "sparks", "position": [0, -20, 0], "components": [{"type": "ParticleSystem", "emissionRate": 0,
    "bursts": [{"time": 0, "count": 12}], "startLifetime": 60, "startSpeed": 0, "maxParticles": 50}]},
  {"name": "flag", "components": [{"type": "KeyframeAnimation", "playOnEnable": true,
    "clips": [{"name": "wave", "clip": {"asset": "wave"}}]}]},
  {"name": "noise", "components": [{"type": "AudioSource", "clip": {"asset": "beep"}, "loop": true,
    "playOnEnable": true, "volume": 0.5}]},
  {"name": "ui", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [720, 1280]},
    {"type": "GraphicRaycaster"}], "children": [
    {"name": "panel", "rect": {"position": [0, -400], "size": [400, 120]}, "components": [
      {"type": "Image", "sprite": {"asset": "frame"}, "imageType": "Sliced", "color": "#ff0000"},
      {"type": "CanvasGroup", "alpha": 1}]},
    {"name": "coin", "rect": {"position": [-250, -400], "size": [64, 64]}, "components": [
      {"type": "Image", "sprite": {"asset": "icons/coin"}}]},
    {"name": "photo", "rect": {"position": [250, -400], "size": [64, 64]}, "components": [
      {"type": "RawImage", "texture": {"asset": "checker"}, "uvRect": [0, 0, 0.5, 0.5]}]},
    {"name": "title", "rect": {"position": [0, 500], "size": [600, 80]}, "components": [
      {"type": "Text", "text": "Scene", "font": {"asset": "words"}, "fontSize": 40, "alignment": "MiddleCenter"}]},
    {"name": "play", "rect": {"position": [0, 300], "size": [200, 60]}, "components": [
      {"type": "Image"}, {"type": "Button", "colors": {"normal": "#ffffff", "pressed": "#808080"}}]},
    {"name": "sound", "rect": {"position": [0, 200], "size": [60, 60]}, "components": [
      {"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": {"object": "ui/sound/check"}}],
     "children": [{"name": "check", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]}]},
    {"name": "volume", "rect": {"position": [0, 100], "size": [400, 20]}, "components": [
      {"type": "Image"}, {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 3,
       "fillRect": {"object": "ui/volume/fill"}}],
     "children": [{"name": "fill", "rect": {"size": [0, 20]}, "components": [{"type": "Image"}]}]},
    {"name": "club", "rect": {"position": [0, 0], "size": [300, 60]}, "components": [
      {"type": "Image"}, {"type": "Dropdown", "options": ["Driver", "Midrange", "Putter"], "value": 1,
       "captionText": {"object": "ui/club/caption"}, "visibleRows": 2}],
     "children": [{"name": "caption", "rect": {"size": [300, 60]}, "components": [{"type": "Text"}]}]},
    {"name": "name", "rect": {"position": [0, -100], "size": [300, 60]}, "components": [
      {"type": "Image"}, {"type": "InputField", "text": "Ace", "textComponent": {"object": "ui/name/label"},
       "characterLimit": 8, "contentType": "Alphanumeric"}],
     "children": [{"name": "label", "rect": {"size": [300, 60]}, "components": [{"type": "Text"}]}]},
    {"name": "club name", "rect": {"position": [0, -200], "size": [300, 60]}, "components": [
      {"type": "Image"}, {"type": "NativeInputField", "textComponent": {"object": "ui/club name/label"},
       "nextField": {"object": "ui/name"}}],
     "children": [{"name": "label", "rect": {"size": [300, 60]}, "components": [{"type": "Text"}]}]},
    {"name": "list", "rect": {"position": [250, 0], "size": [150, 150]}, "components": [
      {"type": "Image"}, {"type": "RectClip"}, {"type": "ScrollView", "content": {"object": "ui/list/content"},
       "horizontal": false, "movementType": "Clamped"}],
     "children": [{"name": "content", "rect": {"size": [150, 600]}}]}]}
]})";

// A shader that fills its shape with `_Tint`, whatever the light. The material sets the same
// orange as the default here, since #ff8000 is about (1, 0.5, 0).
constexpr const char* kShader = R"(@name Test/Sign
@property _Tint 1 0.5 0 1
@cull Off
@vertex
void main() { StandardVertex(); }
@fragment
uniform vec4 _Tint;
void main() { o_Color = _Tint; }
)";

// `Main` closes the start-up panel before it loads the scene, so that the panel does not cover the
// picture. The name "Everything" must match the scene's file. `PixelOf` returns text because the
// test reads both numbers from a single string.
constexpr const char* kGame = R"(function Main()
    UICheckHotfix.Instance:OnDetroy()
    SceneLoadManager.LoadSceneAsync("Everything", 0)
end
-- The pixel that shows a point of the world, as "x y".
function PixelOf(point)
    local pixel = Engine.Camera.main:WorldToScreenPoint(point)
    return math.floor(pixel.x) .. " " .. math.floor(pixel.y)
end)";

// The packed scene, loaded and running when a test begins.
struct SceneFile : HostTest {
    SceneFile()
    {
        // The order is fixed: the sources must exist before the boot, and the scene must be there
        // before its frames count.
        WriteSource();
        Boot();
        // "ui" is the last root object of the scene file. A throw here stops the test before it
        // can look up objects that are missing, and shows the log with the reason.
        if (!RunUntil([] { return SceneObject::Find("ui") != nullptr; }))
            throw std::runtime_error("the scene did not load:\n" + log.text());
        // These frames let the clip of "flag" pass its last key at 0.5 seconds, where it holds x =
        // 4. The sparks live for 60 seconds, so the burst of 12 is still whole.
        Frames(60);
    }

    void WriteSource() const
    {
        const GlobalScope encoding;
        Bitmap checker(16, 16, {255, 255, 255, 255});
        // Two quarters stay white and two turn blue. Pixel (0, 0) is below 8 both ways and stays
        // white, while (0, 8) differs in y and turns blue.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x < 8) != (y < 8))
                    checker.At(x, y) = {0, 0, 255, 255};
        Source("assets/checker.png", checker.EncodePng());
        // White, so that the panel's red tint comes out as plain red.
        Source("assets/blank.png", Bitmap(32, 32, {255, 255, 255, 255}).EncodePng());
        Source("assets/frame.sprite", R"({"texture": {"asset": "blank"}, "border": [8, 8, 8, 8]})");
        // A folder that ends in `.atlas` gives its pictures a common name, so the scene asks for
        // "icons/coin".
        Source("assets/icons.atlas/coin.png", Bitmap(8, 8, {255, 255, 0, 255}).EncodePng());
        Source("assets/icons.atlas/gem.png", Bitmap(8, 8, {0, 255, 255, 255}).EncodePng());
        Source("assets/flat.shader", kShader);
        // The shader is an asset of the game here, whereas the two materials below name a shader
        // by a plain string.
        Source("assets/sign.material", R"({"shader": {"asset": "flat"}, "colors": {"_Tint": "#ff8000"}})");
        Source("assets/stone.material", R"({"shader": "Lit", "textures": {"_MainTex": {"asset": "checker"}}})");
        Source("assets/plain.material", R"({"shader": "Unlit"})");
        Source("assets/shape.gltf", Files::Read(MESH_SAMPLE));
        Source("assets/words.ttf", Files::Read(TEXT_FONT));
        Source("assets/beep.wav", WavFile(44100, 1000));
        // Each key is a time followed by x, y and z, so the object goes from x = 0 to x = 4 in
        // half a second and "Hold" keeps it there.
        Source("assets/wave.keyframes", R"({"playMode": "Hold", "tracks": [
            {"property": "Position", "keys": [[0, 0, 0, 0], [0.5, 4, 0, 0]]}]})");
        Source("scenes/Everything.scene", kScene);
        Source("scripts/game.lua", kGame);
    }
};

// The values come first and the picture second. Both are taken from the one scene that the
// constructor loaded, and nothing in between changes it.
TEST_F(SceneFile, HoldsEveryPartAndEachShowsWhatItWasGiven)
{
    // Some values can only come through a link between objects. The scene gives "caption" and
    // "label" no text, so "Midrange" must come from the dropdown, whose value 1 counts from zero,
    // and "Ace" from the input field. The `nextField` of "club name" reaches the same "Ace"
    // through a reference to another object.
    const struct {
        const char* expression;
        std::string value;
    } cases[] = {
        {"Engine.Camera.main.clearFlags == Engine.ClearFlags.SolidColor", "true"},
        {"Engine.SceneObject.Find('shape'):GetComponent(Engine.MeshFilter).sharedMesh.vertexCount", "6"},
        {"Engine.SceneObject.Find('shape'):GetComponent(require 'Engine.MeshRenderer').sortingOrder", "2"},
        {"Engine.SceneObject.Find('trail'):GetComponent(Engine.TrailRenderer).time", "2"},
        {"Engine.SceneObject.Find('sparks'):GetComponent(Engine.ParticleSystem).particleCount", "12"},
        {"Engine.SceneObject.Find('flag').transform.position.x", "4"},
        {"Engine.SceneObject.Find('noise'):GetComponent(Engine.AudioSource).isPlaying", "true"},
        {"Engine.SceneObject.Find('ui/title'):GetComponent(Engine.Text).text", "Scene"},
        {"Engine.SceneObject.Find('ui/sound'):GetComponent(Engine.Toggle).isOn", "false"},
        {"Engine.SceneObject.Find('ui/volume'):GetComponent(Engine.Slider).value", "3"},
        {"Engine.SceneObject.Find('ui/club/caption'):GetComponent(Engine.Text).text", "Midrange"},
        {"Engine.SceneObject.Find('ui/name/label'):GetComponent(Engine.Text).text", "Ace"},
        {"Engine.SceneObject.Find('ui/club name'):GetComponent(Engine.NativeInputField).nextField.text", "Ace"},
        {"Engine.SceneObject.Find('ui/list'):GetComponent(Engine.ScrollView).horizontal", "false"},
        {"Engine.SceneObject.Find('ui/list'):GetComponent(Engine.ScrollView).movementType == "
         "Engine.ScrollMovement.Clamped",
         "true"},
    };
    // `tostring` turns numbers, booleans and strings alike into text, so one table serves them
    // all.
    for (const auto& c : cases)
        EXPECT_EQ(Eval<std::string>("tostring(" + std::string(c.expression) + ")"), c.value) << c.expression;

    const Bitmap picture = Screenshot();
    // Finds the pixel through the game's own camera, so the points below can be given in world
    // units and don't depend on the camera's position or field of view.
    const auto at = [&](const std::string& point) {
        int x = 0, y = 0;
        std::istringstream(Eval<std::string>("PixelOf(" + point + ")")) >> x >> y;
        return picture.At(x, y);
    };
    // The quad is 2 units wide around (-2, 2), so this is its middle.
    EXPECT_THAT(at("Vector3.New(-2, 2, 0)"), Shows({1, 0.5f, 0}, 4)) << "the shader of the material's own";
    // The ball's shade depends on light and texture, so it only has to differ from the sky.
    EXPECT_THAT(at("Vector3.New(2, 2, 0)"), Not(Shows(kSky, 8))) << "the ball";
    // The line runs from x = -3 to 3 and is 0.4 wide. This point lies just inside its left end.
    EXPECT_THAT(at("Vector3.New(-2.8, -1, 0)"), Shows(kGreen, 4)) << "the line";
    // The canvas is as large as the screen, and its middle is the screen's.
    EXPECT_THAT(picture.At(360 - 190, 240), Shows(kRed)) << "the sliced panel";
    // The screen is 720 by 1280, so its middle is (360, 640). The coin sits at (-250, -400) from
    // there, which is pixel (110, 240).
    EXPECT_THAT(picture.At(360 - 250, 240), Shows({1, 1, 0})) << "the coin from the atlas";
    // The point is in the upper left part of the photo. With the whole checker shown it would be
    // blue, so white proves that `uvRect` cut out one quarter.
    EXPECT_THAT(picture.At(360 + 250 - 16, 240 + 16), Shows(kWhite)) << "the lower left quarter of the checker";
    // The corner shows the clear colour, so neither the canvas nor fog has covered the background.
    EXPECT_THAT(picture.At(2, 2), Shows(kSky));
}

} // namespace
} // namespace dischost
