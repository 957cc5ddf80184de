-- The sample game: downloads the hole (stage 1), opens it, and plays it again and again.
-- Without a display it plays two rounds by itself and quits, which is how it is tested.
local Task = Engine.Task
local Course, Hole = require "course", require "hole"

-- Waits for the first call of the callback that `start` is given, and returns what that call got.
local function Await(start)
  local answer
  start(function(...) answer = answer or { ... } end)
  Task.WaitUntil(function() return answer end)
  return unpack(answer)
end

-- A stage's content is downloaded once from the content root, then kept in the data folder.
local function OpenStage(stage, scene)
  local stages = SceneHotfixManager.Instance
  if Await(function(done) stages:Check(stage, done) end) == SceneHotfixState.NeedDownload then
    local state = Await(function(done) stages:StartDownload(stage, done) end)
    assert(state == SceneHotfixState.DownloadOver, "stage " .. stage .. " could not be downloaded")
    print(("Downloaded stage %d"):format(stage))
  end
  Await(function(done)
    SceneLoadManager.OnLevelWasLoaded = done
    SceneLoadManager.LoadSceneAsync(scene, stage)
  end)
end

local function PlayTheHole()
  OpenStage(1, "Hole")
  Hole.Prepare(Course.Build())
  -- The start-up panel has covered the screen since launch; the hole is ready beneath it now.
  UICheckHotfix.Instance:OnDetroy()
  -- Played by itself, it plays twice, to see that Play again starts afresh; and with the same winds every time,
  -- so that such a run can be repeated exactly.
  local headless, round = Engine.Application.headless, 0
  if headless then Engine.Random.Seed(1) end
  repeat
    round = round + 1
    Hole.Play(headless and round == 2)
  until headless and round == 2
  Task.Wait(0.5) -- so that the last picture shows the result
  Engine.Application.Quit(0)
end

function Main()
  print(("The sample hole, content %s"):format(SystemInfoHelper.getVersionCode()))
  Task.Start(function()
    -- A failure ends the game with status 1 and the traceback in the log, rather than leaving it waiting.
    local ok, failure = xpcall(PlayTheHole, debug.traceback)
    if not ok then
      Logger.LogError(failure)
      Engine.Application.Quit(1)
    end
  end)
end
