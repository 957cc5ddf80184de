/*
 * Drives message boxes, depth and follow components, a debug panel and looping sounds through Lua
 * snippets and simulated clicks. Lua callbacks made with say or echo leave words that Heard()
 * hands back, so a test reads in one string which callbacks ran and in what order. Frames and
 * Settle move the game on between an action and its check. The sound tests instead look at the
 * objects under SoundManager, whose names and playing state tell what the switch did.
 */
#include "UiTest.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "core/Utils.h"
#include "device/desktop/Journal.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Application.h"
#include "support/TempFolder.h"
#include "support/Wav.h"
#include "ui/DebugWidgets.h"
#include "ui/SoundManager.h"
#include "ui/UIMessageBox.h"

namespace dischost {
namespace {

class MessageBox : public UiTest {
protected:
    // Gives empty text when no box exists, so a test can expect "" after a box has gone instead of
    // following a null instance.
    static std::string Content()
    {
        return UIMessageBox::Instance() ? UIMessageBox::Instance()->contentText->text() : "";
    }

    void ClickOk()
    {
        // Frames run before the click and Settle after it, so a caller can open a box, call this
        // and check the outcome at once. With no box open, the click goes to whatever lies at that
        // point.
        Frames();
        input.Click({360, 530});
        Settle();
    }
};

TEST_F(MessageBox, ShowsOneMessageAndShieldsWhatIsBehindIt)
{
    // The second message is asked for while the first is open and is dropped, not queued. The
    // first callback also fails after its echo, to show that a broken callback does not keep the
    // box open.
    Lua(R"(UIEventManager.Get(box("behind", layer, 0, 0, 720, 1280)):onClick(say "behind")
           PromptManager.ShowMessageBox("Hint", "first", "OK", function() echo("first") error("broken") end)
           PromptManager.ShowMessageBox("Hint", "second", "OK", say "second"))");
    EXPECT_EQ(Content(), "first");
    // This point is inside "behind" but off the OK button. "behind " is missing from the next
    // Heard(), so the box swallowed the click.
    input.Click({10, 10});
    ClickOk();
    EXPECT_EQ(Heard(), "first ");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("broken"));
    // No box is left now, so the same click reaches what was behind it. Had the second message
    // been queued, "second " would be heard here.
    ClickOk();
    EXPECT_EQ(Heard(), "behind ");

    // A box destroyed from outside must not count as still open, or the long message after it
    // would be dropped like "second" above. That message has 500 characters, to force the content
    // to grow.
    Lua(R"(PromptManager.ShowMessageBox("", "destroyed", "", nil)
           E.Object.DestroyImmediate(E.SceneObject.Find("UIMessageBox"))
           PromptManager.ShowMessageBox("", string.rep("long ", 100), "", nil))");
    const UIMessageBox& box = *UIMessageBox::Instance();
    EXPECT_EQ(box.contentTrans->rect().size(), box.contentTrans->parent()->rect().size()) << "the window makes room";
}

// The time scale is 0 throughout, so a countdown that used scaled time would stand still and fail
// the second text of the first two cases.
TEST_F(MessageBox, CountsDownInRealTime)
{
    Lua(R"(E.Time.timeScale = 0
           function count(content, seconds)
               PromptManager.ShowCountDownMessageBox("", content, seconds, "OK", say "button", say "timeUp")
           end)");
    // 3700 seconds are 1 h 1 min 40 s, and 2.5 seconds later 3697.5 is shown rounded down as
    // 01:01:37. 90000 seconds are 25 hours: the hours wrap at 24 and show 01, then 00 once the
    // rest drops below 24 hours. A fourth %s has no value and stays as it is. At 0 the text still
    // shows "00" before the time runs out.
    const struct {
        const char *call, *first, *later, *heard;
    } cases[] = {
        {"count('Wait %s:%s:%s', 3700)", "Wait 01:01:40", "Wait 01:01:37", "button "},
        {"count('%s h %s m %s s %s', 90000)", "01 h 00 m 00 s %s", "00 h 59 m 57 s %s", "button "},
        {"count('%s', 0)", "00", "", "timeUp "},
    };
    for (const auto& c : cases) {
        Lua(c.call);
        EXPECT_EQ(Content(), c.first);
        Frames(1, 2.5);
        EXPECT_EQ(Content(), c.later);
        // In the last case the box has already closed by itself, so this click finds no button and
        // "timeUp " is heard alone.
        ClickOk();
        EXPECT_EQ(Heard(), c.heard);
    }

    // A brace in the content and a negative time are refused with an error that names the cause,
    // and neither attempt leaves a box behind.
    EXPECT_THAT(LuaError("count('{name} %s', 5)"), HasSubstr("brace"));
    EXPECT_THAT(LuaError("count('%s', -1)"), HasSubstr("-1"));
    EXPECT_EQ(UIMessageBox::Instance(), nullptr);
}

TEST_F(MessageBox, WithoutItsLayerOrItsTemplateItIsAnError)
{
    const SceneObject& layer = *SceneObject::Find("LayerHighest");
    // An empty template under the box's own asset path can be instantiated but has no UIMessageBox
    // component, which is the case wanted here.
    Global<AssetLibrary>().AddBuiltin("Internal/Prefabs/UIMessageBox", std::make_shared<Template>("{}"));
    EXPECT_THAT(LuaError("PromptManager.ShowMessageBox('', 'no box', '', nil)"), HasSubstr("has no UIMessageBox"));
    // The object made from the unusable template must be removed again, or each failed call would
    // leave a child in the layer.
    EXPECT_EQ(layer.transform().childCount(), 0);

    // From here on the layer reference above must not be used, since its object is gone.
    Lua("E.Object.DestroyImmediate(E.SceneObject.Find('LayerHighest'))");
    EXPECT_THAT(LuaError("PromptManager.ShowCountDownMessageBox('', 'no layer', 5, '', nil, nil)"),
                HasSubstr("LayerHighest"));
}

using Decorations = UiTest;

TEST_F(Decorations, DepthDecidesWhatIsHitAndAFollowerKeepsUp)
{
    // Both boxes cover the same square. The depth of 5 on low, which was made first, is what lets
    // it take the click instead of high.
    Lua(R"(low, high = box("low", layer, 0, 0, 100, 100), box("high", layer, 0, 0, 100, 100)
           UIEventManager.Get(low):onClick(say "low")
           UIEventManager.Get(high):onClick(say "high")
           low:AddComponent(UIDepthControl):SetDepth(5))");
    input.Click({50, 50});
    EXPECT_EQ(Heard(), "low ");

    // With isUI off, the depth goes to the sortingOrder of the object's renderer. The second half
    // ties high to low and then moves low, so that the follower has a distance to catch up.
    Lua(R"(local ball = E.SceneObject.NewPrimitive(E.Primitive.Sphere)
           local depth = ball:AddComponent(UIDepthControl)
           depth.isUI = false
           depth:SetDepth(7)
           assert(ball:GetComponent(E.Renderer).sortingOrder == 7)
           high:AddComponent(FollowUI):SetFollowTransform(low.transform)
           low.transform.anchoredPosition = V(300, 400))");
    Frames();
    EXPECT_THAT(Eval<Vec3>("high.transform.position"), IsNear(Eval<Vec3>("low.transform.position")));
    // One more frame runs with the followed object gone, which the follower has to survive.
    Lua("E.Object.DestroyImmediate(low)");
    Frames();
}

TEST_F(Decorations, ATextIsTranslatedOnce)
{
    // Upper case turns the key "play" into "PLAY". The function is then swapped for one that
    // reverses, so a second translation would show as "YALP" or "yalp".
    Lua("CLanguageManager.GetStringByKeyLuaFunc = string.upper");
    const auto layout =
        std::make_shared<Template>(R"({"components": [{"type": "Text"}, {"type": "Localization", "key": "play"}]})");
    const Text& text = *layout->Instantiate().GetComponent<Text>();
    Frames();
    Lua("CLanguageManager.GetStringByKeyLuaFunc = string.reverse");
    Frames();
    EXPECT_EQ(text.text(), "PLAY");
}

TEST_F(Decorations, TheDebugPanelLogsClearsTheLayersAndRestarts)
{
    // The panel is 200 by 200 from its parent's corner, and its button is 100 by 100, so the later
    // click at (100, 100) reaches the button. That click calls OnBtnClearClicked by its name in
    // the template.
    const auto layout = std::make_shared<Template>(R"({"name": "debug",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 200]},
        "components": [{"type": "DebugUtilsPanel", "txtLog": {"object": "log"}, "btnClearLua": {"object": "clear"}},
                       {"type": "Test"}],
        "children": [
            {"name": "log", "components": [{"type": "Text"}]},
            {"name": "clear", "rect": {"size": [100, 100]},
             "components": [{"type": "Image"}, {"type": "MeshRenderer"}, {"type": "Test"},
                            {"type": "Button", "onClick": [{"target": {"object": ""}, "message": "OnBtnClearClicked"}]}]}]})");
    SceneObject& debug = layout->Instantiate(&SceneObject::Find("LayerTop")->transform());
    auto& panel = *debug.GetComponent<DebugUtilsPanel>();
    constexpr Color kRed{1, 0, 0};
    panel.Log("hello", kRed);
    EXPECT_EQ(panel.txtLog->text(), "hello");
    EXPECT_EQ(panel.txtLog->color(), kRed);
    panel.ShowLogText(false);
    EXPECT_FALSE(panel.txtLog->sceneObject().activeSelf());

    std::vector<RestartKind> restarts;
    // The hook only records the kind, so the test process itself is not restarted. The request
    // waits until GameManager's Update, which is why the test calls it before looking.
    GameManager::Instance().restart = [&](RestartKind kind) { restarts.push_back(kind); };
    Frames();
    input.Click({100, 100});
    Settle();
    GameManager::Instance().Update();
    EXPECT_THAT(restarts, ElementsAre(RestartKind::KeepContent));

    // "kept" hangs directly on the canvas and not in a layer. DestroyAllUI empties the layers,
    // which takes the panel itself in LayerTop, but leaves this box.
    Lua("box('kept', E.SceneObject.Find('2DCanvas'), 0, 0, 10, 10)");
    // Without a log text, ShowLogText has nothing to show and must still return normally.
    panel.txtLog = nullptr;
    panel.ShowLogText(true);
    panel.DestroyAllUI();
    EXPECT_TRUE(debug.IsDestroyed());
    EXPECT_TRUE(SceneObject::Find("kept"));
}

class Sounds : public UiTest {
protected:
    // Both folders point into the temporary one, so the stored sound switch and the journal start
    // empty for each test. The member folder is declared last but is built before this body runs.
    Sounds()
    {
        Global<Application>().privateFolder = Global<Application>().dataFolder = folder / "";
        for (const std::string name : {"a", "b"})
            Global<AssetLibrary>().AddBuiltin("Internal/Audio/" + name, std::make_shared<AudioClip>(WavFile(22050, 1)));
    }

    /// The names of the sounds' objects, in brackets where they are silent.
    static std::string Playing()
    {
        // Names come in the order of the children, so a test also sees that an object kept its
        // place. Finished or destroyed sounds have no object and are absent, unlike silent ones.
        std::string names;
        for (const Transform* sound : SceneObject::Find("SoundManager")->transform().children())
            names += sound->sceneObject().GetComponent<AudioSource>()->isPlaying() ? sound->name() + " "
                                                                                   : "(" + sound->name() + ") ";
        return names;
    }

    TempFolder folder;
};

TEST_F(Sounds, FollowTheSwitchAndOutliveARestart)
{
    // An unknown name and an empty one make no object. The one for "a" is removed by itself once
    // the clip has ended, within the 40 frames below.
    for (const char* name : {"a", "missing", ""})
        SoundManager::PlaySound(name);
    EXPECT_EQ(Playing(), "clipObj_a ");
    Frames(40);
    EXPECT_EQ(Playing(), "");

    // A loop that already plays is not doubled, so two objects come from four calls. Switching on
    // what is on changes nothing either.
    for (const char* name : {"a", "b", "a", "missing"})
        SoundManager::PlayLoopSound(name);
    SoundManager::SwitchSound(true);
    Frames(40);
    EXPECT_EQ(Playing(), "clipObj_a clipObj_b ");

    // Switching off silences the loops but keeps their objects, and a one-shot sound asked for
    // meanwhile makes none. The choice is stored as 0, where the default of 1 would show a missing
    // entry.
    SoundManager::SwitchSound(false);
    SoundManager::PlaySound("a");
    SoundManager::PlayLoopSound("a");
    EXPECT_EQ(Playing(), "(clipObj_a) (clipObj_b) ");
    EXPECT_EQ(PlayerPrefsManager::GetInt("soundswitch", 1), 0);
    // Loop b sounds again, while a, which was asked for again during the silence, stays silent.
    SoundManager::SwitchSound(true);
    EXPECT_EQ(Playing(), "(clipObj_a) clipObj_b ");

    SoundManager::DestroyLoopSound("a");
    Frames();
    EXPECT_EQ(Playing(), "clipObj_b ");
    // The sounds go, but SoundManager can still start a new loop afterwards.
    Utils::DestroyAllSound();
    Frames();
    SoundManager::PlayLoopSound("b");
    EXPECT_EQ(Playing(), "clipObj_b ");
}

TEST_F(Sounds, CanBeLeftToTheAndroidActivity)
{
    // On the desktop the call to the Android side ends up as a line in the journal, holding the
    // method's name and its argument.
    SoundManager::Android_PlayLoopSound("wind");
    EXPECT_THAT(folder.Read(Journal::kPath), testing::ContainsRegex("PlayLoopSound.*wind"));
}

} // namespace
} // namespace dischost
