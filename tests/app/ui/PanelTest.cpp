/*
 * Runs the application up to its update panel and works that panel as a player or a script would.
 * The tests cover the retry prompt and download bar, the character animation, the server picker
 * and the creation of the panel anew. Buttons are clicked by object name at their place on the
 * screen, and the results are read from the panel, the stored preferences and the files in the
 * data folder. A test server stands in for the download source and can hold replies back.
 */
#include "app/BootStates.h"
#include "app/UICheckHotfix.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "net/TcpClientHelper.h"
#include "support/host/HostTest.h"
#include "support/http/HttpServer.h"
#include "support/render/Pixels.h"
#include "ui/UIMessageBox.h"

namespace dischost {
namespace {

class Panel : public HostTest {
protected:
    // The object must have a Canvas above it, since the result of the lookup is used without a
    // check.
    static Vec2 ScreenPointOf(const Transform& rect)
    {
        return rect.sceneObject().GetComponentInParent<Canvas>()->WorldToScreen(rect.position());
    }

    static void Click(std::string_view name)
    {
        // A frame first lets a panel that was just opened or changed take its place; the three
        // after the click let its effects show before the caller looks.
        Frames();
        const SceneObject* button = SceneObject::Find(name);
        // A failed ASSERT leaves this helper alone, and the calling test goes on to its next line.
        ASSERT_TRUE(button) << name;
        Global<Input>().Click(ScreenPointOf(button->transform()));
        Frames(3);
    }

    // Asked for anew at each use, because the panel can be destroyed and made again, which would
    // leave a stored reference dangling.
    static UICheckHotfix& panel() { return UICheckHotfix::Instance(); }

    void OpenPicker()
    {
        Boot();
        GameManager::Instance().stateMachine->ChangeState(StateType::GAME_STATE_SELECT_SERVER);
    }

    HttpServer server;
};

TEST_F(Panel, PromptsWhileTheServerIsDownAndThenShowsTheDownload)
{
    // The second pack adds two files to the first, which gives the launched application something
    // to download.
    Pack("1.0.0", {server.Url()});
    Source("assets/quick.txt", "1");
    Source("assets/slow.txt", "2");
    Pack("1.0.1", {server.Url()});
    options.headless = false;
    Launch();
    // The server has no handler yet, so the check fails and the message box appears.
    ASSERT_TRUE(RunUntil(&UIMessageBox::Instance)) << log.text();
    EXPECT_THAT(UIMessageBox::Instance()->contentText->text(), HasSubstr("Please try again"));
    // Discards the errors logged up to the prompt, which this test provokes on purpose.
    log.TakeErrors();

    // The folder is captured by value because the handler runs later, on requests. Holding the
    // reply for "slow" freezes the download part of the way, so the bar stands still while it is
    // measured.
    server.On("/", [root = folder / "out/server"](const HttpServer::Request& request) {
        HttpServer::Reply reply = HttpServer::FileReply(root, request);
        reply.hold = request.path.ends_with("/slow");
        return reply;
    });
    Click("Btn_OK");
    EXPECT_FALSE(UIMessageBox::Instance());
    ASSERT_TRUE(RunUntil([] { return panel().progressBar->fillAmount() == 0.75f; })) << log.text();
    EXPECT_EQ(panel().hintText->text(), "Downloading");
    const glm::ivec2 middle = ScreenPointOf(panel().progressBar->transform());
    const Bitmap picture = Screenshot();
    // At 0.75 the filled part ends a quarter of the bar's width to the right of its middle. That
    // edge lies between 125 and 150 pixels, so the first point shows the bar's colour and the
    // second does not.
    EXPECT_THAT(picture.At(middle.x + 125, middle.y), Shows(panel().progressBar->color()));
    EXPECT_THAT(picture.At(middle.x + 150, middle.y), Not(Shows(panel().progressBar->color())));

    // Lets the held reply go, without which the update could not finish.
    server.Release();
    EXPECT_TRUE(RunUntilMain());
}

TEST_F(Panel, TheCharacterEntersAndThenIdles)
{
    Launch();
    Frames(3);
    SkeletonTracks& tracks = panel().armatureView->m_SkeletonGraphic->animationState();
    EXPECT_EQ(tracks.GetCurrent(0)->animationName(), "enter");
    // Twenty frames of 0.25 s make 5 s, enough for "enter" to end and the looping "idle" to
    // follow.
    Frames(20, 0.25);
    EXPECT_EQ(tracks.GetCurrent(0)->animationName(), "idle");
    EXPECT_TRUE(tracks.GetCurrent(0)->loop());
}

TEST_F(Panel, ThePickerStoresTheChoiceAndStartsACheck)
{
    OpenPicker();
    EXPECT_EQ(GameManager::Instance().serverType, 3);
    int type = 0;
    // The order of the names matters: a button's index, 0 to 3, is the server type it must set.
    // The marker moves to the height of the chosen button.
    for (const char* button : {"Btn_Product", "Btn_SandBox", "Btn_Test", "Btn_Dev"}) {
        Click(button);
        EXPECT_EQ(GameManager::Instance().serverType, type++);
        EXPECT_EQ(panel().Img_Selected->transform().localPosition().y,
                  SceneObject::Find(button)->transform().localPosition().y);
    }

    Click("Btn_Test");
    Click("Input_Host");
    Global<Input>().TypeText("game.test");
    Click("Input_Port");
    // The host is valid and the port is not. Nothing may be stored then, neither the address nor
    // the server type, and the picker stays open.
    Global<Input>().TypeText("-");
    Click("Btn_Confirm");
    EXPECT_TRUE(panel().selectBG->activeSelf()) << "the port is no number";
    EXPECT_EQ(TcpClientHelper::Instance().address, "");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("api_server_type"));

    // Sets the whole text, where typing would add to the "-" already there.
    panel().inputPost->SetText("7000");
    Click("Btn_Confirm");
    EXPECT_FALSE(panel().selectBG->activeSelf());
    EXPECT_EQ(TcpClientHelper::Instance().address, "game.test");
    EXPECT_EQ(TcpClientHelper::Instance().port, 7000);
    // The stored type 2 belongs to Btn_Test, the last server button clicked.
    EXPECT_EQ(PlayerPrefsManager::GetInt("api_server_type"), 2);
    EXPECT_EQ(panel().state(), UICheckHotfix::State::Checking);
}

TEST_F(Panel, TheScriptsStepThePanelAndMakeItAgain)
{
    Boot();
    const auto dotsAfter = [](double seconds) {
        // 0.9 s becomes nine frames of 0.1 s.
        Frames(static_cast<int>(seconds / 0.1), 0.1);
        return Eval<std::string>("UICheckHotfix.Instance.dotText.text");
    };
    // The picker parts are nil until SelectServer() makes them. The marker starts at 87 and moves
    // to -3 for Btn_Product; a click on the panel itself, which is no button, leaves type and
    // marker as they are.
    Lua(R"(panel = UICheckHotfix.Instance
           assert(panel.selectBG == nil and panel.Img_Selected == nil)
           panel:SelectServer()
           assert(panel.hintText.text == "Select server" and panel.selectBG.activeSelf)
           assert(panel.Img_Selected.transform.localPosition.y == 87)
           panel:OnClick(Engine.SceneObject.Find("Btn_Product"))
           panel:OnClick(panel.sceneObject)
           assert(GameManager.serverType == 0 and panel.Img_Selected.transform.localPosition.y == -3))");
    const std::string still = dotsAfter(0.9);
    EXPECT_EQ(dotsAfter(0.9), still) << "no dots while the picker is open";

    Lua(R"(panel:ForceClearAll()
           assert(panel.hintText.text == "Clearing" and not panel.progressBar.transform.parent.sceneObject.activeSelf))");
    EXPECT_EQ(PlayerPrefsManager::GetString("buildGUID"), "0");
    EXPECT_FALSE(Files::IsFile(folder / "data/files/fileList.txt"));
    // The dots run again once the picker is gone. The two calls may be evaluated in either order,
    // which makes no difference to a test for inequality.
    EXPECT_NE(dotsAfter(0.9), dotsAfter(0.9));

    // After OnDetroy() the next use of Instance makes a new panel, first among its siblings and
    // without a picker. CreatePanel() makes another one and leaves Instance as it was.
    Lua(R"(panel:OnDetroy()
           local again = UICheckHotfix.Instance
           assert(again.transform:GetSiblingIndex() == 0 and again.selectBG == nil)
           local other = UICheckHotfix.CreatePanel()
           assert(other ~= again and other.transform:GetSiblingIndex() == 0 and UICheckHotfix.Instance == again))");

    // Comes last because it replaces the panel's template with an empty one, and each later
    // CreatePanel() in this test would fail as well.
    Global<AssetLibrary>().AddBuiltin("Internal/Prefabs/UICheckHotfix", std::make_shared<Template>("{}"));
    EXPECT_THAT(LuaError("UICheckHotfix.CreatePanel()"), HasSubstr("has no UICheckHotfix"));
}

TEST_F(Panel, ThePickerClearsPreferencesAndContent)
{
    OpenPicker();
    Click("Btn_Skip");
    // The default of 1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefsManager::GetInt("newbee", 1), 0);
    Click("Btn_Product");
    // Clearing the preferences also puts the server type back from 0 to 3, the type the picker
    // opens with.
    Click("Btn_ClearPrefs");
    EXPECT_FALSE(PlayerPrefsManager::HasKey("newbee"));
    EXPECT_EQ(GameManager::Instance().serverType, 3);

    // Leaves the same traces as ForceClearAll(): a build id of "0" and no file list.
    Click("Btn_ClearCache");
    EXPECT_EQ(PlayerPrefsManager::GetString("buildGUID"), "0");
    EXPECT_FALSE(Files::IsFile(folder / "data/files/fileList.txt"));
    // No host or port has been typed this time, and the picker accepts that. The check then
    // restores the file list, while no server type is stored and the port stays -1.
    Click("Btn_Confirm");
    EXPECT_TRUE(RunUntil([] { return !GameStateHotUpdate::Current(); }));
    EXPECT_TRUE(Files::IsFile(folder / "data/files/fileList.txt"));
    EXPECT_FALSE(PlayerPrefsManager::HasKey("api_server_type"));
    EXPECT_EQ(TcpClientHelper::Instance().port, -1);
}

} // namespace
} // namespace dischost
